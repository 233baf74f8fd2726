// File -> "Import Statement..." on a real book file: a CSV statement mapped, reviewed and written,
// the worksheets following; the same statement again finds only duplicates; a line that cannot be
// read is refused on its own with the reason, and the others are written.
#include <QComboBox>
#include <QLabel>
#include <QDialog>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTableView>
#include <QtTest>

#include "BookSession.h"
#include "CsvMappingForm.h"
#include "FileManager.h"
#include "Grid3.h"
#include "ImportReviewForm.h"
#include "ImportRules.h"
#include "MainWindow.h"
#include "ModalScript.h"
#include "MoneyFormat.h"
#include "ScriptedPrompts.h"
#include "TestBook.h"
#include "TestSupport.h"
#include "TestWindow.h"

namespace {
void WriteText(const QString& path, const QByteArray& text) {
  QFile f(path);
  QVERIFY(f.open(QIODevice::WriteOnly));
  f.write(text);
}

int CountRef(const TBookLists& L, const char* ref) {
  int n = 0;
  for (const TTransRec* t : L.Trans.MasterList()) n += t->Reference == ref;
  return n;
}
}  // namespace

class ImportMenuTest : public QObject {
  Q_OBJECT
  QTemporaryDir dir_;
  QString book_, csv_;
  TScriptedPrompts prompts_;

  // File dialog, the mapping (as proposed from the header, the reference column included), the
  // book (the first one offered).
  static void ChooseFileAndMap(TModalScript& script, const QString& file, bool mapReference) {
    script.File(file);
    script.Window("TCsvMappingForm", [mapReference](QWidget* w) {
      auto* f = static_cast<TCsvMappingForm*>(w);
      QCOMPARE(f->ReferenceColumnCombo->currentData().toInt(), mapReference ? 3 : -1);
      QVERIFY(f->OKBtn->isEnabled());
      f->OKBtn->click();
    });
    script.Window("QInputDialog", [](QWidget* w) { static_cast<QDialog*>(w)->accept(); });
  }

 private slots:
  void initTestCase() {
    QVERIFY(dir_.isValid());
    UseOwnSettings(dir_.path());
    book_ = dir_.filePath(QStringLiteral("Shop Book.qbk"));
    csv_ = dir_.filePath(QStringLiteral("statement.csv"));
    WriteText(csv_, "Date,Amount,Description,Reference\n"
                    "15/03/2026,-23.50,OFFICE WORLD 17,R1\n"
                    "16/03/2026,410.00,COUNTER TAKINGS,R2\n");
  }
  void init() {
    QFile::remove(book_);
    QVERIFY(WriteTestBook(book_.toStdString()));
    // Rules kept for this book file assign both lines.
    TImportRules rules;
    rules.Items = {{"OFFICE", false, 300, 1, 0}, {"counter", false, 100, 1, 0}};
    QVERIFY(rules.Save(book_.toStdString()));
  }

  void importWritesTheLinesAndTheWorksheetFollows() {
    auto w = ShowTestWindow(&prompts_);
    QVERIFY(!w->ActionImport->isEnabled());
    QVERIFY(w->OpenBookFile(book_));
    QVERIFY(w->ActionImport->isEnabled());
    TBookLists& L = w->Lists();
    const int rows = w->ViewCount(TMain::vTransactions);
    const Currency sales = L.MainActs.FindByNo(100)->Total;
    const std::int32_t firstNew = L.Trans.NextTransNo();

    TModalScript script;
    ChooseFileAndMap(script, csv_, true);
    script.Window("TImportReviewForm", [](QWidget* w) {
      auto* f = static_cast<TImportReviewForm*>(w);
      QCOMPARE(f->Model()->rowCount(), 2);
      QVERIFY(f->SummaryLabel->text().startsWith(QStringLiteral("2 lines to import")));
      f->ImportBtn->click();
    });
    script.Message();
    RunScript(script, [&] { w->ActionImport->trigger(); });
    QCOMPARE(script.Seen.last(), QStringLiteral("2 transactions written, 0 skipped."));

    QCOMPARE(CountRef(L, "R1") + CountRef(L, "R2"), 2);
    QCOMPARE(L.MainActs.FindByNo(100)->Total, sales + CurrencyFromDouble(410));
    QCOMPARE(w->ViewCount(TMain::vTransactions), rows + 2);
    QCOMPARE(w->Grid()->RowCount(), rows + 2);
    // The newest imported transaction is the worksheet's current row.
    const TTransRec* current = L.Trans.ViewItems(w->ViewRow(w->Grid()->CurrentRow()));
    QVERIFY(current);
    QCOMPARE(current->TransNo, firstNew + 1);

    // The same statement again: both lines are likely duplicates, unticked; nothing to import.
    TModalScript again;
    ChooseFileAndMap(again, csv_, true);
    again.Window("TImportReviewForm", [](QWidget* w) {
      auto* f = static_cast<TImportReviewForm*>(w);
      for (int r = 0; r < 2; ++r) {
        QCOMPARE(f->Model()->index(r, TImportReviewModel::colState).data().toString(), QStringLiteral("Likely duplicate"));
        QCOMPARE(f->Model()->index(r, TImportReviewModel::colTick).data(Qt::CheckStateRole).toInt(), int(Qt::Unchecked));
      }
      QVERIFY(!f->ImportBtn->isEnabled());
      f->CancelBtn->click();
    });
    RunScript(again, [&] { w->ActionImport->trigger(); });
    QCOMPARE(CountRef(L, "R1"), 1);

    // What was written is in the file.
    w->ActionClose->trigger();
    TBookLists back;
    TScriptedPrompts p;
    TFileManager fm(back, p);
    QVERIFY(fm.Open(book_.toStdString(), true));
    QCOMPARE(CountRef(back, "R1"), 1);
    for (const TTransRec* t : back.Trans.MasterList())
      if (t->Reference == "R1") {
        QCOMPARE(t->Amount, CurrencyFromDouble(23.50));
        QCOMPARE(int(t->Kind), int(tkExpense));
        QCOMPARE(t->MainActNo, 300);
      }
    fm.Close(true, false);
  }

  // OFX: no mapping; the FITIDs written are remembered for the book, so the same file again
  // finds both lines already imported. A file that is not what its name claims is one message.
  void ofxFitIdsAreRememberedAndAFalseOfxIsRefused() {
    // The readers' OFX fixture moved into this book's year (its dates were before the opening balance).
    QFile fixture(QStringLiteral(QB_IMPORT_DATA "/statement_v1.ofx"));
    QVERIFY(fixture.open(QIODevice::ReadOnly));
    const QByteArray ofx = fixture.readAll().replace("2025", "2026");
    const int lines = int(ofx.count("<STMTTRN>"));
    QCOMPARE(lines, 4);
    TImportRules any;  // every line assigned: the first rule of its kind
    any.Items = {{".", true, 300, 1, 0}, {".", true, 100, 1, 0}};
    QVERIFY(any.Save(book_.toStdString()));
    const QString file = dir_.filePath(QStringLiteral("march.ofx"));
    WriteText(file, ofx);
    const QString fake = dir_.filePath(QStringLiteral("fake.ofx"));
    WriteText(fake, "Date,Amount,Description\n20/03/2026,-1.00,COFFEE\n");

    auto w = ShowTestWindow(&prompts_);
    QVERIFY(w->OpenBookFile(book_));
    const int count = w->Lists().Trans.Count();
    const auto chooseFile = [](TModalScript& script, const QString& f) {
      script.File(f);
      script.Window("QInputDialog", [](QWidget* d) { static_cast<QDialog*>(d)->accept(); });
    };
    TModalScript first;
    chooseFile(first, file);
    first.Window("TImportReviewForm", [](QWidget* d) { static_cast<TImportReviewForm*>(d)->ImportBtn->click(); });
    first.Message();
    RunScript(first, [&] { w->ActionImport->trigger(); });
    QCOMPARE(first.Seen.last(), QStringLiteral("4 transactions written, 0 skipped."));
    QCOMPARE(w->Lists().Trans.Count(), count + lines);

    TModalScript again;
    chooseFile(again, file);
    again.Window("TImportReviewForm", [](QWidget* d) {
      auto* f = static_cast<TImportReviewForm*>(d);
      QCOMPARE(f->Model()->rowCount(), 4);
      for (int r = 0; r < 4; ++r)
        QCOMPARE(f->Model()->index(r, TImportReviewModel::colState).data().toString(), QStringLiteral("Already imported"));
      QVERIFY(!f->ImportBtn->isEnabled());
      f->CancelBtn->click();
    });
    RunScript(again, [&] { w->ActionImport->trigger(); });

    TModalScript refused;
    refused.File(fake);  // refused before any book is asked for
    refused.Message();
    RunScript(refused, [&] { w->ActionImport->trigger(); });
    QVERIFY(!refused.Seen.last().isEmpty());
    QCOMPARE(w->Lists().Trans.Count(), count + lines);
  }

  void aLineThatCannotBeReadIsRefusedAloneAndTheOthersAreWritten() {
    // Past the preview's rows, so only the reader finds it.
    QByteArray text = "Date,Amount,Description\n";
    for (int i = 1; i <= 25; ++i)
      text += i == 23 ? QByteArray("17/03/2026,12.3x,BAD AMOUNT\n") : "17/03/2026,-1.00,OFFICE " + QByteArray::number(i) + "\n";
    const QString bad = dir_.filePath(QStringLiteral("bad.csv"));
    WriteText(bad, text);

    auto w = ShowTestWindow(&prompts_);
    QVERIFY(w->OpenBookFile(book_));
    const int count = w->Lists().Trans.Count();
    TModalScript script;
    ChooseFileAndMap(script, bad, false);
    script.Window("TImportReviewForm", [](QWidget* w) {
      auto* f = static_cast<TImportReviewForm*>(w);
      QCOMPARE(f->Model()->rowCount(), 25);
      QCOMPARE(f->Model()->index(22, TImportReviewModel::colState).data().toString(),
               QStringLiteral("Refused: \"12.3x\" in column 2 is not an amount: it holds letters."));
      QCOMPARE(f->Model()->index(22, TImportReviewModel::colTick).data(Qt::CheckStateRole).toInt(), int(Qt::Unchecked));
      QVERIFY(f->SummaryLabel->text().startsWith(QStringLiteral("24 lines to import")));
      f->ImportBtn->click();
    });
    script.Message();
    RunScript(script, [&] { w->ActionImport->trigger(); });
    QCOMPARE(script.Seen.last(), QStringLiteral("24 transactions written, 0 skipped, 1 refused."));
    QCOMPARE(w->Lists().Trans.Count(), count + 24);
  }
};

QTEST_MAIN(ImportMenuTest)
#include "ImportMenuTest.moc"
