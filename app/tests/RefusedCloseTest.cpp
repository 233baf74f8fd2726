// A recent file chosen while a book is open, and the user refuses to close the open one: that
// book stays open and its worksheet works as before (rows shown, a transaction can be entered).
#include "DateBox.h"
#include <QMenu>
#include <QTemporaryDir>
#include <QToolButton>
#include <QtTest>
#include <cstring>

#include "AppSettings.h"
#include "BookSession.h"
#include "Choice.h"
#include "FileManager.h"
#include "Grid3.h"
#include "MainToolBar.h"
#include "MainWindow.h"
#include "ModalScript.h"
#include "MoneyFormat.h"
#include "NumberBox.h"
#include "RecentFiles.h"
#include "ScriptedPrompts.h"
#include "TestBook.h"
#include "TestSupport.h"
#include "TransactForm.h"

namespace {
// Every question is answered so that the file stays open: Cancel to the read-only question and
// to the retry question, Abort (keep it open) after a failed save.
class TKeepOpenPrompts : public TScriptedPrompts {
 public:
  TMsgButton Ask(TMsgKind Kind, const std::string& Text, TMsgButtons Buttons) override {
    const TMsgButton scripted = TScriptedPrompts::Ask(Kind, Text, Buttons);  // recorded
    if (Buttons & mbAbort) return mbAbort;
    const bool closing = Text.find("read only mode") != std::string::npos || Text.find("retry") != std::string::npos;
    return closing ? mbCancel : scripted;
  }
};
}  // namespace

class RefusedCloseTest : public QObject {
  Q_OBJECT
  QTemporaryDir dir_;

  QString Path(const char* name) const { return dir_.filePath(QString::fromLatin1(name)); }

 private slots:
  void initTestCase() {
    QVERIFY(dir_.isValid());
    UseOwnSettings(dir_.path());
  }

  void refusedCloseKeepsAWorkingWorksheet_data() {
    QTest::addColumn<bool>("readOnly");
    QTest::newRow("read-only question cancelled") << true;
    QTest::newRow("failed save kept open") << false;
  }
  void refusedCloseKeepsAWorkingWorksheet() {
    QFETCH(bool, readOnly);
    const QString open = Path("Open.qbk"), other = Path("Other.qbk");
    QFile::remove(open);
    QFile::remove(other);
    QVERIFY(WriteTestBook(open.toStdString()));
    QVERIFY(WriteTestBook(other.toStdString()));
    WriteRecentFiles({other});

    TKeepOpenPrompts prompts;
    prompts.DefaultAnswer = mbYes;  // the transaction form's own questions
    const TOptionsEnvironment env = TestOptionsEnv();
    auto w = std::make_unique<TMain>(nullptr, &prompts, &env);
    w->RestorePlacement = false;
    w->resize(1000, 600);
    w->show();
    TFileManager& fm = w->Session().FileManager();
    if (readOnly) fm.DriveKindProbe = [](const std::string&) { return dkCDROM; };
    QVERIFY(w->OpenBookFile(open));
    QCOMPARE(w->Session().ReadOnly(), readOnly);
    w->ToggleEnabledRow(0);  // a change, so closing has something to save or ask about
    // The disk takes no more writes; the other book can still be checked.
    if (!readOnly)
      fm.FailHook = [](const char* op) {
        const bool reading = std::strcmp(op, "open") == 0 || std::strcmp(op, "read") == 0;
        return reading ? cfb::Result::Ok : cfb::Result::WriteFault;
      };
    const int rows = w->ViewCount(TMain::vTransactions);
    QVERIFY(rows > 0);

    QAction* entry = nullptr;
    for (QAction* a : w->FileMenu->actions())
      if (a->data().toString() == other) entry = a;
    QVERIFY(entry);
    prompts.ClearShown();
    entry->trigger();

    QVERIFY(!prompts.Shown.empty());  // the user was asked and refused
    QCOMPARE(w->Session().FileName(), open);
    QCOMPARE(w->Recent->Paths(), QStringList{other});  // nothing was opened: the entry is back
    TGrid3* grid = w->Grid();
    QVERIFY(!grid->NoData());
    QVERIFY(!grid->Blank());
    QVERIFY(grid->GridEnabled());
    QCOMPARE(grid->RowCount(), rows);
    if (const QByteArray shots = qgetenv("QB_SCREENSHOTS"); !shots.isEmpty())
      w->grab().save(QString::fromLocal8Bit(shots) + QStringLiteral("/refused_close_") +
                     (readOnly ? QStringLiteral("readonly") : QStringLiteral("failedsave")) + QStringLiteral(".png"));

    // The kept book takes a new transaction, shown in its worksheet at once.
    fm.FailHook = nullptr;
    TModalScript script;
    script.Window("TChoice", [](QWidget* d) {
      static_cast<TChoice*>(d)->IncomeBtn()->click();
      QMetaObject::invokeMethod(d, "accept", Qt::QueuedConnection);
    });
    script.Window("TTransact", [](QWidget* d) {
      auto* f = static_cast<TTransact*>(d);
      QVERIFY(f->ChooseMain(100));
      QVERIFY(f->ChooseSub(2));
      QVERIFY(f->ChooseBook(0));
      f->DateEditBtn->setDate(QDate(2026, 3, 20));
      f->NbrBoxAmount->SetValue(CurrencyFromDouble(77.25));
      f->OKClick();
    });
    w->ToolBar()->Button(TMainToolBar::TransBtn)->click();
    QTRY_VERIFY_WITH_TIMEOUT(script.Done(), 30000);
    QVERIFY2(script.Unexpected.isEmpty(), qPrintable(script.Unexpected.join(QStringLiteral(" | "))));
    QCOMPARE(w->ViewCount(TMain::vTransactions), rows + 1);
    QCOMPARE(grid->RowCount(), rows + 1);
    QVERIFY(!grid->NoData());
  }
};

QTEST_MAIN(RefusedCloseTest)
#include "RefusedCloseTest.moc"
