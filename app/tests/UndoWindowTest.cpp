// Undo and redo from the main window on a real book file: the Edit menu names the step, Ctrl+Z,
// Ctrl+Shift+Z and Ctrl+Y typed into the window undo and redo it with the worksheet and its totals
// following, the password gate of the step's operation is asked, the history window undoes back to
// a chosen step, and the file holds what the window shows.
// QB_UNDO_SHOTS=DIR keeps pictures of the Edit menu and the history window there.
#include <QComboBox>
#include <QListWidget>
#include <QMenu>
#include <QPushButton>
#include <QTemporaryDir>
#include <QtTest>

#include "BookSession.h"
#include "CsvMappingForm.h"
#include "FileManager.h"
#include "Grid3.h"
#include "ImportReviewForm.h"
#include "ImportRules.h"
#include "MainWindow.h"
#include "MoneyFormat.h"
#include "ModalScript.h"
#include "ScriptedPrompts.h"
#include "TestBook.h"
#include "TestSupport.h"
#include "TestWindow.h"
#include "UndoHistory.h"
#include "UndoHistoryWindow.h"

namespace {
int CountRef(const TBookLists& L, const char* ref) {
  int n = 0;
  for (const TTransRec* t : L.Trans.MasterList()) n += t->Reference == ref;
  return n;
}

// The worksheet row of the transaction with that reference, -1 when not shown.
int RowOf(TMain* w, const char* ref) {
  for (int r = 0; r < w->Grid()->RowCount(); ++r) {
    const TTransRec* t = w->Lists().Trans.ViewItems(w->ViewRow(r));
    if (t && t->Reference == ref) return r;
  }
  return -1;
}

void Shot(QWidget* w, const char* name) {
  const QByteArray dir = qgetenv("QB_UNDO_SHOTS");
  if (!dir.isEmpty()) QVERIFY(w->grab().save(QString::fromLocal8Bit(dir) + QLatin1Char('/') + QLatin1String(name)));
}
}  // namespace

class UndoWindowTest : public QObject {
  Q_OBJECT
  QTemporaryDir dir_;
  QString book_, csv_;
  TScriptedPrompts prompts_;

  // File -> "Import Statement..." of the two-line statement (columns, then the book), every line imported.
  void Import(TMain* w) {
    TModalScript script;
    script.File(csv_);
    script.Window("TCsvMappingForm", [](QWidget* d) {
      auto* f = static_cast<TCsvMappingForm*>(d);
      f->ReferenceColumnCombo->setCurrentIndex(f->ReferenceColumnCombo->findData(3));
      f->OKBtn->click();
    });
    script.Window("QInputDialog", [](QWidget* d) { static_cast<QDialog*>(d)->accept(); });
    script.Window("TImportReviewForm", [](QWidget* d) { static_cast<TImportReviewForm*>(d)->ImportBtn->click(); });
    script.Message();
    RunScript(script, [&] { w->ActionImport->trigger(); });
  }
  // Typed into the worksheet of the window in front.
  static void Keys(TMain* w, Qt::Key key, Qt::KeyboardModifiers mods) {
    w->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(w));
    QTest::keyClick(w->Grid(), key, mods);
  }

 private slots:
  void initTestCase() {
    QVERIFY(dir_.isValid());
    UseOwnSettings(dir_.path());
    book_ = dir_.filePath(QStringLiteral("Undo Book.qbk"));
    csv_ = dir_.filePath(QStringLiteral("statement.csv"));
    QFile f(csv_);
    QVERIFY(f.open(QIODevice::WriteOnly));
    f.write("Date,Amount,Description,Reference\n15/03/2026,-23.50,OFFICE WORLD 17,R1\n16/03/2026,410.00,COUNTER TAKINGS,R2\n");
  }
  void init() {
    QFile::remove(book_);
    QVERIFY(WriteTestBook(book_.toStdString()));
    TImportRules rules;
    rules.Items = {{"OFFICE", false, 300, 1, 0}, {"counter", false, 100, 1, 0}};
    QVERIFY(rules.Save(book_.toStdString()));
    prompts_.ClearShown();
    prompts_.PasswordAnswers.clear();
    prompts_.DefaultAnswer = mbNo;
  }

  void keysUndoAndRedoTheImportAndTheFileFollows() {
    auto w = ShowTestWindow(&prompts_);
    QVERIFY(!w->ActionUndo->isEnabled());
    QVERIFY(w->OpenBookFile(book_));
    QCOMPARE(w->ActionUndo->text(), QStringLiteral("&Undo"));
    QVERIFY(!w->ActionUndo->isEnabled());
    TBookLists& L = w->Lists();
    const int rows = w->Grid()->RowCount();
    const Currency sales = L.MainActs.FindByNo(100)->Total, income = L.Trans.IncomeTotal;

    Import(w.get());
    QCOMPARE(w->Grid()->RowCount(), rows + 2);
    QCOMPARE(w->ActionUndo->text(), QStringLiteral("&Undo Import of 2 lines"));
    QVERIFY(!w->ActionRedo->isEnabled());

    Keys(w.get(), Qt::Key_Z, Qt::ControlModifier);
    QCOMPARE(CountRef(L, "R1") + CountRef(L, "R2"), 0);
    QCOMPARE(w->Grid()->RowCount(), rows);
    QCOMPARE(L.MainActs.FindByNo(100)->Total, sales);
    QCOMPARE(L.Trans.IncomeTotal, income);
    QVERIFY(!w->ActionUndo->isEnabled());
    QCOMPARE(w->ActionRedo->text(), QStringLiteral("&Redo Import of 2 lines"));

    Keys(w.get(), Qt::Key_Y, Qt::ControlModifier);
    QCOMPARE(CountRef(L, "R1") + CountRef(L, "R2"), 2);
    QCOMPARE(w->Grid()->RowCount(), rows + 2);
    QCOMPARE(L.MainActs.FindByNo(100)->Total, sales + CurrencyFromDouble(410));
    Keys(w.get(), Qt::Key_Z, Qt::ControlModifier);
    Keys(w.get(), Qt::Key_Z, Qt::ControlModifier | Qt::ShiftModifier);
    QCOMPARE(CountRef(L, "R2"), 1);

    // A row disabled from the worksheet is the next step.
    const int row = RowOf(w.get(), "INV 101");
    QVERIFY(row >= 0);
    w->ToggleEnabledRow(row);
    QCOMPARE(w->ActionUndo->text(), QStringLiteral("&Undo Disable Transaction 2"));
    if (!qEnvironmentVariableIsEmpty("QB_UNDO_SHOTS")) {
      w->EditMenu->popup(w->mapToGlobal(QPoint(40, 20)));
      QTRY_VERIFY(w->EditMenu->isVisible());
      Shot(w->EditMenu, "undo_edit_menu.png");
      w->EditMenu->hide();
    }
    Keys(w.get(), Qt::Key_Z, Qt::ControlModifier);
    QVERIFY(L.Trans.ViewItems(w->ViewRow(row))->Enabled);

    // What the window shows is in the file: the import, not the disabling.
    prompts_.Answers.push_back(mbNo);  // no backup
    w->ActionClose->trigger();
    QVERIFY(!w->Session().FileOpen());
    TBookLists back;
    TScriptedPrompts p;
    TFileManager fm(back, p);
    QVERIFY(fm.Open(book_.toStdString(), true));
    QCOMPARE(CountRef(back, "R1") + CountRef(back, "R2"), 2);
    for (const TTransRec* t : back.Trans.MasterList())
      if (t->Reference == "INV 101") QVERIFY(t->Enabled);
    fm.Close(true, false);
  }

  void undoAsksThePasswordOfTheOperationItReverses() {
    auto w = ShowTestWindow(&prompts_);
    QVERIFY(w->OpenBookFile(book_));
    TFileManager& fm = w->Session().FileManager();
    fm.Settings.Password = "pw";
    fm.Settings.ProtectAdding = true;
    QVERIFY(fm.WriteSettings());
    prompts_.PasswordAnswers = {true};  // the import's own gate
    Import(w.get());
    QCOMPARE(CountRef(w->Lists(), "R1"), 1);
    prompts_.ClearShown();
    prompts_.PasswordAnswers = {false};
    Keys(w.get(), Qt::Key_Z, Qt::ControlModifier);
    QCOMPARE(CountRef(w->Lists(), "R1"), 1);  // refused: nothing undone, and it says so
    QCOMPARE(int(prompts_.Shown.size()), 2);
    QCOMPARE(QString::fromStdString(prompts_.Shown.front().What), QStringLiteral("password"));
    QCOMPARE(prompts_.Shown.back().Text, std::string("\"Import of 2 lines\" was not undone: the password was not given."));
    QCOMPARE(w->ActionUndo->text(), QStringLiteral("&Undo Import of 2 lines"));
    prompts_.PasswordAnswers = {true};
    Keys(w.get(), Qt::Key_Z, Qt::ControlModifier);
    QCOMPARE(CountRef(w->Lists(), "R1"), 0);
    // The step before it set the password: undoing that asks for the password as well.
    QCOMPARE(w->ActionUndo->text(), QStringLiteral("&Undo File Settings Change"));
    prompts_.PasswordAnswers = {true};
    w->ActionUndo->trigger();
    QVERIFY(fm.Settings.Password.empty());
    w->Session().Close(true, false);
  }

  void aReadOnlyBookSaysWhyNothingIsUndone() {
    auto w = ShowTestWindow(&prompts_);
    QVERIFY(w->OpenBookFile(book_));
    w->ToggleEnabledRow(RowOf(w.get(), "INV 101"));
    QVERIFY(w->ActionUndo->isEnabled());
    // A write failed: what is in memory stays there, the file is read-only, the history ends.
    w->Session().KeepInMemory();
    w->UpdateUndoCommands();
    QCOMPARE(w->ActionUndo->text(), QStringLiteral("&Undo"));
    prompts_.ClearShown();
    Keys(w.get(), Qt::Key_Z, Qt::ControlModifier);
    QVERIFY(!w->Lists().Trans.ViewItems(w->ViewRow(RowOf(w.get(), "INV 101")))->Enabled);
    QCOMPARE(prompts_.Texts(), std::vector<std::string>{"This file is in read only mode: nothing in it can be undone."});
    prompts_.Answers.push_back(mbNo);  // not saved anew
    w->Session().Close(true, false);
  }

  void historyWindowUndoesBackToAChosenStep() {
    auto w = ShowTestWindow(&prompts_);
    QVERIFY(w->OpenBookFile(book_));
    TBookLists& L = w->Lists();
    const int rows = w->Grid()->RowCount();
    w->ToggleEnabledRow(RowOf(w.get(), "INV 101"));
    Import(w.get());
    w->ToggleEnabledRow(RowOf(w.get(), "CHQ 2001"));
    QCOMPARE(w->Session().History().Done().size(), std::size_t(3));

    TModalScript script;
    script.Window("TUndoHistoryWindow", [&](QWidget* d) {
      auto* h = static_cast<TUndoHistoryWindow*>(d);
      QCOMPARE(h->StepList->count(), 3);
      QCOMPARE(h->StepList->item(1)->text(), QStringLiteral("Import of 2 lines"));
      QCOMPARE(h->StepList->currentRow(), 2);
      h->StepList->setCurrentRow(1);
      QCOMPARE(h->GoBtn->text(), QStringLiteral("&Undo Back to Here"));
      h->GoBtn->click();  // the import and the step after it
      QCOMPARE(h->StepList->currentRow(), 0);
      QVERIFY(h->StepList->item(1)->text().endsWith(QStringLiteral("(undone)")));
      Shot(h, "undo_history.png");
      h->StepList->setCurrentRow(1);
      QCOMPARE(h->GoBtn->text(), QStringLiteral("&Redo Up to Here"));
      h->CloseBtn->click();
    });
    RunScript(script, [&] { w->ActionHistory->trigger(); });
    QCOMPARE(CountRef(L, "R1"), 0);
    QCOMPARE(w->Grid()->RowCount(), rows);
    QVERIFY(!L.Trans.ViewItems(w->ViewRow(RowOf(w.get(), "INV 101")))->Enabled);  // the first step stays
    QVERIFY(L.Trans.ViewItems(w->ViewRow(RowOf(w.get(), "CHQ 2001")))->Enabled);
    QCOMPARE(w->Session().History().Undone().size(), std::size_t(2));
    QCOMPARE(w->ActionRedo->text(), QStringLiteral("&Redo Import of 2 lines"));
    // Closing the book ends the history.
    w->Session().Close(true, false);
    w->UpdateUndoCommands();
    QVERIFY(!w->ActionRedo->isEnabled());
  }
};

QTEST_MAIN(UndoWindowTest)
#include "UndoWindowTest.moc"
