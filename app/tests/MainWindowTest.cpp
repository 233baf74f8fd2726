// Drives the real main window on a real book file written through the file manager.
#include <QBackingStore>
#include <QCheckBox>
#include "DateBox.h"
#include <QFileDialog>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QProgressBar>
#include <QTabBar>
#include <QTemporaryDir>
#include <QToolButton>
#include <QtTest>
#include <cstring>

#include "AppSettings.h"
#include "BookBar.h"
#include "ChartWindow.h"
#include "DateRangePanel.h"
#include "Grid3ScrollBar.h"
#include "SelectionButton.h"
#include "SelectionPanels.h"
#include "MainBars.h"
#include "MainActForm.h"
#include "MainForms.h"
#include "NewMainActForm.h"
#include "TransFindForm.h"
#include "TransactForm.h"
#include "BookSession.h"
#include "CfbStorage.h"
#include "FileManager.h"
#include "Grid3.h"
#include "MainToolBar.h"
#include "AboutBox.h"
#include "HelpPages.h"
#include "MainWindow.h"
#include "ModalScript.h"
#include "QtPrompts.h"
#include "MoneyFormat.h"
#include "RecentFiles.h"
#include "ScriptedPrompts.h"
#include "TestBook.h"
#include "TestSupport.h"
#include "TestWindow.h"
#include "WelcomeScreen.h"
#include "WindowMemory.h"

QString JoinCommandLine(const QStringList& arguments);

namespace {
QString M(double units) { return QString::fromStdString(FormatMoney(CurrencyFromDouble(units))); }
QString M(Currency c) { return QString::fromStdString(FormatMoney(c)); }

// The texts of one grid row as the grid asks for them.
QStringList Row(TMain& w, int row, int* kind = nullptr, bool* enabled = nullptr) {
  QStringList t(12);
  TColor colour = 0;
  int k = 0;
  bool e = true;
  w.RowTexts(row, t, colour, k, e);
  if (kind) *kind = k;
  if (enabled) *enabled = e;
  return t;
}

QString TotalOf(TMain& w, int view, int link) {
  const TColumns& c = w.GridInfo(view).ColInfo;
  for (int i = 0; i < c.Count(); ++i)
    if (c.Items(i).LinkIndex == link) return QString::fromStdString(c.Items(i).TotalText);
  return QStringLiteral("<no column>");
}

// Row of the transaction view showing transaction number no, -1 when none.
int RowOfTrans(TMain& w, int no) {
  for (int r = 0; r < w.ViewCount(0); ++r)
    if (Row(w, r)[0] == QString::number(no)) return r;
  return -1;
}
}  // namespace

class MainWindowTest : public QObject {
  Q_OBJECT
  QTemporaryDir dir_;
  QString book_;
  TScriptedPrompts prompts_;

  std::unique_ptr<TMain> OpenWindow() {
    return ShowTestWindow(&prompts_);
  }

 private slots:
  void initTestCase() {
    QVERIFY(dir_.isValid());
    UseOwnSettings(dir_.path());
    book_ = dir_.filePath(QStringLiteral("Shop Book.qbk"));
    QVERIFY(WriteTestBook(book_.toStdString()));
    prompts_.DefaultAnswer = mbNo;
  }

  void init() {
    // Disabled transactions count nowhere and every balance shows, unless a test says otherwise.
    WriteAppInt(QStringLiteral("IncludeDisabledInCalc"), 0);
    WriteAppInt(QStringLiteral("BalanceEndDay"), 0);
    // Each test starts from the file as written.
    QFile::remove(book_);
    QVERIFY(WriteTestBook(book_.toStdString()));
    prompts_.ClearShown();
  }

  void withoutBookOnlyFileOpenAndHelpAct() {
    auto w = OpenWindow();
    QCOMPARE(w->windowTitle(), QStringLiteral("Quimbel Books"));
    using B = TMainToolBar;
    for (B::TButton b : {B::TransBtn, B::ActBtn, B::GrpBtn, B::ToolsBtn, B::GraphBtn, B::PrintBtn, B::OptionBtn})
      QVERIFY2(!w->ToolBar()->Button(b)->isEnabled(), qPrintable(w->ToolBar()->Button(b)->objectName()));
    QVERIFY(w->ToolBar()->Button(B::HelpBtn)->isEnabled());
    QVERIFY(!w->ActionClose->isEnabled());
    QVERIFY(!w->ActionSaveAs->isEnabled());
    QVERIFY(w->ActionNew->isEnabled());
    QVERIFY(w->ActionOpen->isEnabled());
    QVERIFY(w->ActionExit->isEnabled());
    QVERIFY(!w->TabControl()->isEnabled());
    QCOMPARE(w->ActionOpen->shortcut(), QKeySequence(QStringLiteral("Ctrl+O")));
    QCOMPARE(w->ActionExit->shortcut(), QKeySequence(QStringLiteral("Ctrl+X")));
  }

  void openingShowsEveryViewWithItsTotals() {
    auto w = OpenWindow();
    QVERIFY(w->OpenBookFile(book_));
    QCOMPARE(w->windowTitle(), QStringLiteral("Quimbel Books - Shop Book"));
    // The keyboard starts on the worksheet, so the arrow keys move through its rows at once.
    QCOMPARE(w->focusWidget(), static_cast<QWidget*>(w->Grid()));
    TBookLists& L = w->Lists();
    QCOMPARE(L.Trans.Count(), TTestBookFigures::Transactions);

    // Transactions: every record visible, sorted by date, balances shown.
    QCOMPARE(w->CurrentView(), 0);
    QCOMPARE(w->Grid()->RowCount(), TTestBookFigures::Transactions);
    QCOMPARE(TotalOf(*w, 0, 0), QStringLiteral("12"));
    QCOMPARE(TotalOf(*w, 0, 9), M(L.Trans.IncomeTotal));
    QCOMPARE(TotalOf(*w, 0, 10), M(L.Trans.ExpenseTotal));
    QCOMPARE(TotalOf(*w, 0, 11), M(L.Trans.IncomeTotal - L.Trans.ExpenseTotal));
    int kind = -1;
    bool enabled = false;
    QStringList first = Row(*w, 0, &kind, &enabled);
    QCOMPARE(first[4], QStringLiteral("Opening Balance"));
    QCOMPARE(kind, 1);
    const int last = w->ViewCount(0) - 1;
    QStringList end = Row(*w, last);
    QCOMPARE(end[0], QStringLiteral("9"));
    // 1500 + 200 opening, + 2455.75 income, - 1342.80 counted expense (89.99 is disabled).
    QCOMPARE(end[11], M(2812.95));
    const int disabledRow = RowOfTrans(*w, 6);
    Row(*w, disabledRow, &kind, &enabled);
    QVERIFY(!enabled);
    QCOMPARE(Row(*w, RowOfTrans(*w, 10), &kind)[4], QStringLiteral("Transfer To"));
    QCOMPARE(kind, 2);
    QCOMPARE(Row(*w, w->ViewCount(0))[0], QStringLiteral("-1"));  // beyond the rows

    // Main accounts: the zero account is hidden by default.
    w->SelectView(1);
    QCOMPARE(w->Grid()->RowCount(), 3);
    QCOMPARE(L.MainActs.VisibleCount, 3);
    QCOMPARE(TotalOf(*w, 1, 2), M(2455.75));
    QCOMPARE(TotalOf(*w, 1, 3), M(1342.80));
    QStringList sales = Row(*w, 0);
    QCOMPARE(sales[1], QStringLiteral("Sales"));
    QCOMPARE(sales[2], M(2455.75));
    QCOMPARE(sales[4], QStringLiteral("100.00%"));
    QCOMPARE(Row(*w, 1)[4], QStringLiteral("96.81%"));  // rent 1300 of 1342.80

    w->SelectView(2);
    QCOMPARE(w->Grid()->RowCount(), L.SubActs.VisibleCount);
    QCOMPARE(L.SubActs.VisibleCount, 4);  // printer ink (only a disabled expense) and casual staff total 0
    QCOMPARE(TotalOf(*w, 2, 3), M(L.SubActs.IncomeTotal));
    QCOMPARE(Row(*w, 0)[0], QStringLiteral("Sales"));
    QCOMPARE(Row(*w, 0)[1], QStringLiteral("100-1"));

    w->SelectView(3);
    QCOMPARE(w->Grid()->RowCount(), 2);
    QCOMPARE(Row(*w, 0)[0], QStringLiteral("G0"));
    QCOMPARE(TotalOf(*w, 3, 2), M(2455.75));
    QCOMPARE(TotalOf(*w, 3, 4), M(2455.75 - 1342.80));

    w->SelectView(4);
    QCOMPARE(w->Grid()->RowCount(), L.Cats.VisibleCount);
    QVERIFY(L.Cats.VisibleCount > 0);
    QCOMPARE(TotalOf(*w, 4, 1), M(2455.75));
    QCOMPARE(TotalOf(*w, 4, 2), M(1342.80));

    // Command states with a book of two cash books and normal transactions.
    using B = TMainToolBar;
    for (B::TButton b : {B::TransBtn, B::ActBtn, B::GrpBtn, B::ToolsBtn, B::GraphBtn, B::PrintBtn, B::OptionBtn})
      QVERIFY2(w->ToolBar()->Button(b)->isEnabled(), qPrintable(w->ToolBar()->Button(b)->objectName()));
    QVERIFY(w->ActionTransfers->isEnabled());
    QVERIFY(w->ActionClose->isEnabled());
    QVERIFY(w->TabControl()->isEnabled());
  }

  void tabChangeGivesTheGridItsColumnSet() {
    auto w = OpenWindow();
    QVERIFY(w->OpenBookFile(book_));
    for (int v : {3, 1, 4, 0, 2}) {
      w->TabControl()->setCurrentIndex(v);
      QCOMPARE(w->Grid()->GridInfo(), &w->GridInfo(v));
      QCOMPARE(w->Grid()->RowCount(), w->ViewCount(v));
    }
    // Each worksheet keeps its own scroll position.
    w->resize(1000, 220);
    w->TabControl()->setCurrentIndex(0);
    QApplication::processEvents();
    QVERIFY(w->Grid()->ScrollBy(3));
    w->TabControl()->setCurrentIndex(2);
    QCOMPARE(w->Grid()->FirstRow(), 0);
    w->TabControl()->setCurrentIndex(0);
    QCOMPARE(w->Grid()->FirstRow(), 3);
  }

  void sortingAndReversingTheViews() {
    auto w = OpenWindow();
    QVERIFY(w->OpenBookFile(book_));
    // Descending date: rows reversed without re-sorting, and no balances.
    w->GridInfo(0).SortDirection = sdDescending;
    w->RefreshView();
    QCOMPARE(Row(*w, 0)[0], QStringLiteral("9"));
    QCOMPARE(Row(*w, 0)[11], QString());
    w->GridInfo(0).SortDirection = sdAscending;
    QCOMPARE(Row(*w, w->ViewCount(0) - 1)[11], M(2812.95));
    // Another sort column leaves the balance empty too.
    w->GridInfo(0).SortIndex = 2;  // reference
    w->SortCurrentView();
    for (int r = 0; r < w->ViewCount(0); ++r) QCOMPARE(Row(*w, r)[11], QString());

    // Main accounts by name, then reversed.
    w->SelectView(1);
    w->GridInfo(1).SortIndex = 1;
    w->SortCurrentView();
    QCOMPARE(Row(*w, 0)[1], QStringLiteral("Office Supplies"));
    QCOMPARE(Row(*w, 2)[1], QStringLiteral("Sales"));
    w->GridInfo(1).SortDirection = sdDescending;
    w->Grid()->OnColBtnClick(-1);
    QCOMPARE(Row(*w, 0)[1], QStringLiteral("Sales"));
    QCOMPARE(Row(*w, 2)[1], QStringLiteral("Office Supplies"));
  }

  void balanceEndDayShowsOnlyTheLastOfEachDay() {
    auto w = OpenWindow();
    QVERIFY(w->OpenBookFile(book_));
    BalanceEndDay = true;
    // Transactions 3 and 4 share a day; 3 comes first and shows no balance.
    const QStringList three = Row(*w, RowOfTrans(*w, 3));
    const QStringList four = Row(*w, RowOfTrans(*w, 4));
    BalanceEndDay = false;
    QCOMPARE(three[11], QString());
    QVERIFY(!four[11].isEmpty());
  }

  void zeroSwitchShowsAndHidesZeroAccounts() {
    auto w = OpenWindow();
    QVERIFY(w->OpenBookFile(book_));
    w->SelectView(1);
    QMenu* popup = w->PreparePopup(-1);
    QCOMPARE(popup, w->AccountsPopup);
    QCOMPARE(popup->actions()[0]->text(), QStringLiteral("&New/Edit Accounts"));
    QCOMPARE(popup->actions()[2]->text(), QStringLiteral("&Show Main Accounts that total $0.00"));
    popup->actions()[2]->trigger();
    QCOMPARE(w->Grid()->RowCount(), 4);
    QCOMPARE(w->Grid()->FirstRow(), 0);
    QCOMPARE(w->PreparePopup(0)->actions()[2]->text(), QStringLiteral("&Hide Main Accounts that total $0.00"));
    QCOMPARE(w->AccountsPopup->actions()[0]->text(), QStringLiteral("&New/Edit Account"));
    w->AccountsPopup->actions()[2]->trigger();
    QCOMPARE(w->Grid()->RowCount(), 3);

    w->SelectView(2);
    QCOMPARE(w->PreparePopup(-1)->actions()[2]->text(), QStringLiteral("&Show Sub Accounts that total $0.00"));
    w->AccountsPopup->actions()[2]->trigger();
    QCOMPARE(w->Grid()->RowCount(), 6);

    w->SelectView(3);
    QCOMPARE(w->PreparePopup(-1), w->GroupCatPopup);
    QCOMPARE(w->GroupCatPopup->actions()[0]->text(), QStringLiteral("&New/Edit Groups"));
    QCOMPARE(w->GroupCatPopup->actions()[1]->text(), QStringLiteral("&Show Groups that total $0.00"));
    w->SelectView(4);
    w->PreparePopup(1);
    QCOMPARE(w->GroupCatPopup->actions()[0]->text(), QStringLiteral("&New/Edit Category"));
    const int before = w->Grid()->RowCount();
    w->GroupCatPopup->actions()[1]->trigger();
    QCOMPARE(w->Grid()->RowCount(), w->Lists().Cats.Count());
    QVERIFY(w->Grid()->RowCount() > before);
    QCOMPARE(w->PreparePopup(-1)->actions()[1]->text(), QStringLiteral("&Hide Categories that total $0.00"));
  }

  void transactionPopupCaptionsFollowTheRow() {
    auto w = OpenWindow();
    QVERIFY(w->OpenBookFile(book_));
    struct Case {
      int trans;
      const char* edit;
      bool toggleShown;
      const char* toggle;
    };
    const Case cases[] = {{0, "&Edit Book", false, nullptr},
                          {2, "&Edit Transaction", true, "&Disable Transaction"},
                          {6, "&Edit Transaction", true, "&Reconcile Transaction"},
                          {10, "&Edit Transfer", false, nullptr}};
    for (const Case& c : cases) {
      QMenu* m = w->PreparePopup(RowOfTrans(*w, c.trans));
      QCOMPARE(m, w->TransPopup);
      QCOMPARE(m->actions()[0]->text(), QString::fromLatin1(c.edit));
      QCOMPARE(m->actions()[1]->isVisible(), c.toggleShown);
      if (c.toggle) QCOMPARE(m->actions()[1]->text(), QString::fromLatin1(c.toggle));
      QVERIFY(!m->actions().last()->isEnabled());  // no selection in force
    }
    QMenu* none = w->PreparePopup(-1);
    QVERIFY(!none->actions()[0]->isEnabled());
    QVERIFY(!none->actions()[1]->isEnabled());
  }

  // A disabled half of a transfer looks disabled, as any disabled row, and its pop-up offers
  // "&Reconcile Transaction"; the enabled half keeps its transfer shade and no such item.
  void disabledTransferHalfIsShadedAndReconciledFromThePopup() {
    auto w = OpenWindow();
    QVERIFY(w->OpenBookFile(book_));
    TTransRec* half = nullptr;
    for (int i = 0; i < w->Lists().Trans.Count(); ++i)
      if (w->Lists().Trans.Items(i).TransNo == 11) half = &w->Lists().Trans.Items(i);
    QVERIFY(half);
    half->Enabled = false;
    RecalcAll(w->Lists());
    w->RefreshView();
    const int disabledTransfer = RowOfTrans(*w, 11), enabledTransfer = RowOfTrans(*w, 10);
    const int disabledSale = RowOfTrans(*w, 6), enabledSale = RowOfTrans(*w, 2);
    // The background of the "Acct. No." cell (a transfer shows no text there) of a row.
    const QImage shot = w->Grid()->grab().toImage();
    const auto shade = [&](int row) {
      const QRect cell = w->Grid()->CellRect(row - w->Grid()->FirstRow(), 3);
      return shot.pixelColor(cell.left() + 3, cell.center().y());
    };
    QCOMPARE(shade(disabledTransfer), shade(disabledSale));
    QVERIFY(shade(enabledTransfer) != shade(disabledTransfer));
    QVERIFY(shade(enabledSale) != shade(disabledSale));

    QMenu* m = w->PreparePopup(enabledTransfer);
    QCOMPARE(m->actions()[0]->text(), QStringLiteral("&Edit Transfer"));
    QVERIFY(!m->actions()[1]->isVisible());
    m = w->PreparePopup(disabledTransfer);
    QCOMPARE(m->actions()[0]->text(), QStringLiteral("&Edit Transfer"));
    QVERIFY(m->actions()[1]->isVisible());
    QCOMPARE(m->actions()[1]->text(), QStringLiteral("&Reconcile Transaction"));
    m->actions()[1]->trigger();
    QVERIFY(half->Enabled);
    bool enabled = false;
    Row(*w, disabledTransfer, nullptr, &enabled);
    QVERIFY(enabled);
    QVERIFY(!w->PreparePopup(disabledTransfer)->actions()[1]->isVisible());
  }

  void reconcilingFromThePopupUpdatesTotalsAndTheFile() {
    {
      auto w = OpenWindow();
      QVERIFY(w->OpenBookFile(book_));
      const int row = RowOfTrans(*w, 6);
      QMenu* m = w->PreparePopup(row);
      QCOMPARE(m->actions()[1]->text(), QStringLiteral("&Reconcile Transaction"));
      m->actions()[1]->trigger();
      bool enabled = false;
      Row(*w, row, nullptr, &enabled);
      QVERIFY(enabled);
      QCOMPARE(Row(*w, w->ViewCount(0) - 1)[11], M(2812.95 - 89.99));
      w->SelectView(1);
      QCOMPARE(TotalOf(*w, 1, 3), M(1342.80 + 89.99));
      w->SelectView(3);
      QCOMPARE(TotalOf(*w, 3, 3), M(1342.80 + 89.99));
      w->SelectView(4);
      QCOMPARE(TotalOf(*w, 4, 2), M(1342.80 + 89.99));
      QVERIFY(w->Session().Changed());

      // Disabling it again from the same row takes it back out.
      w->SelectView(0);
      m = w->PreparePopup(row);
      QCOMPARE(m->actions()[1]->text(), QStringLiteral("&Disable Transaction"));
      m->actions()[1]->trigger();
      w->SelectView(1);
      QCOMPARE(TotalOf(*w, 1, 3), M(1342.80));
      w->SelectView(0);
      w->PreparePopup(row)->actions()[1]->trigger();  // and enabled once more
    }
    // The window closed the book; the change reached the file.
    TBookLists L;
    TScriptedPrompts p;
    TFileManager fm(L, p);
    QVERIFY(fm.Open(book_.toStdString(), true));
    bool found = false;
    for (int i = 0; i < L.Trans.Count(); ++i)
      if (L.Trans.Items(i).TransNo == 6) {
        found = true;
        QVERIFY(L.Trans.Items(i).Enabled);
      }
    QVERIFY(found);
    fm.Close(true, false);
  }

  void withDisabledIncludedReconcilingChangesNoTotal() {
    WriteAppInt(QStringLiteral("IncludeDisabledInCalc"), 1);
    auto w = OpenWindow();
    QVERIFY(IncludeDisabledInCalc);
    QVERIFY(w->OpenBookFile(book_));
    w->SelectView(1);
    const QString before = TotalOf(*w, 1, 3);
    QCOMPARE(before, M(1342.80 + 89.99));
    w->SelectView(0);
    const int row = RowOfTrans(*w, 6);
    w->PreparePopup(row)->actions()[1]->trigger();
    bool enabled = false;
    Row(*w, row, nullptr, &enabled);
    QVERIFY(enabled);
    w->SelectView(1);
    QCOMPARE(TotalOf(*w, 1, 3), before);
  }

  void protectedWorksheetOpensLockedAndUnlocksWithThePassword() {
    {
      TBookLists L;
      TScriptedPrompts p;
      p.DefaultAnswer = mbNo;
      TFileManager fm(L, p);
      QVERIFY(fm.Open(book_.toStdString(), true));
      fm.Settings.Password = "open";
      fm.Settings.ProtectWorksheet = true;
      QVERIFY(fm.WriteSettings());
      QVERIFY(fm.Close(true, false));
    }
    auto w = OpenWindow();
    QVERIFY(w->OpenBookFile(book_));
    QVERIFY(w->Grid()->Locked());
    prompts_.PasswordAnswers = {false};
    QVERIFY(!w->Grid()->RequestUnlock());
    QVERIFY(w->Grid()->Locked());
    prompts_.PasswordAnswers = {true};
    QVERIFY(w->Grid()->RequestUnlock());
    QVERIFY(!w->Grid()->Locked());
  }

  void editingGateRefusedLeavesTheTransaction() {
    auto w = OpenWindow();
    QVERIFY(w->OpenBookFile(book_));
    // Protect editing with a password and refuse it.
    w->Session().FileManager().Settings.Password = "secret";
    w->Session().FileManager().Settings.ProtectEditing = true;
    prompts_.PasswordAnswers = {false};
    const int row = RowOfTrans(*w, 6);
    w->PreparePopup(row)->actions()[1]->trigger();
    bool enabled = true;
    Row(*w, row, nullptr, &enabled);
    QVERIFY(!enabled);
    QCOMPARE(prompts_.Shown.back().What, std::string("password"));
    w->Session().FileManager().Settings = TFileSettings();
  }

  void reportCommandsFollowVisibleIncomeAndExpense() {
    // A blank file: one book and its opening balance only.
    const QString blank = dir_.filePath(QStringLiteral("Blank.qbk"));
    {
      TBookLists L;
      TScriptedPrompts p;
      p.DefaultAnswer = mbNo;
      TFileManager fm(L, p);
      fm.InstallWriteThrough();
      QVERIFY(fm.NewFile(blank.toStdString()));
    }
    auto w = OpenWindow();
    QVERIFY(w->OpenBookFile(blank));
    using B = TMainToolBar;
    QVERIFY(w->ToolBar()->Button(B::TransBtn)->isEnabled());
    QVERIFY(!w->ToolBar()->Button(B::GraphBtn)->isEnabled());
    QVERIFY(!w->ToolBar()->Button(B::PrintBtn)->isEnabled());
    QVERIFY(!w->ActionTransfers->isEnabled());  // one cash book
    QCOMPARE(w->windowTitle(), QStringLiteral("Quimbel Books - Blank"));

    // New Transaction without main accounts warns and opens nothing.
    TMessageCatcher catcher;
    w->ToolBar()->Button(B::TransBtn)->click();
    QTRY_COMPARE(catcher.Texts.size(), 1);
    QCOMPARE(catcher.Texts[0], QStringLiteral("You must create at least one Main Account before you can enter any "
                                              "Transactions.  Click the 'Accounts' button to create a new Main Account"));

    // Opening the book with transactions enables them; the old book goes to the recent files.
    QVERIFY(w->OpenBookFile(book_));
    QVERIFY(w->ToolBar()->Button(B::GraphBtn)->isEnabled());
    QVERIFY(w->ToolBar()->Button(B::PrintBtn)->isEnabled());
    QCOMPARE(w->Recent->Paths().value(0), blank);
  }

  void chartSequenceHidesTheChartOnShow() {
    auto w = OpenWindow();
    QVERIFY(w->OpenBookFile(book_));
    // The account totals chart opens with its own menu entry hidden; closing it restores the pop-up.
    {
      bool hiddenWhileOpen = false;
      TModalScript script;
      script.Window("TCatChart", [&](QWidget* d) {
        hiddenWhileOpen = !w->ChartItems[1]->isVisible() && w->ChartItems[0]->isVisible();
        static_cast<QDialog*>(d)->reject();
      });
      w->ChartItems[1]->trigger();
      QTRY_VERIFY(script.Done());
      QVERIFY(hiddenWhileOpen);
      QCOMPARE(script.Seen.value(0), QStringLiteral("TCatChart:Account Totals Chart"));
    }
    for (QAction* a : w->ChartsPopup->actions()) QVERIFY(a->isVisible());

    // From the cash flow chart to the group totals through "Jump To...".
    {
      TModalScript script;
      script.Window("TLineCharts", [](QWidget* d) { static_cast<TChartWindow*>(d)->JumpTo(13); });
      script.Window("TGrpChart", [](QWidget* d) { static_cast<QDialog*>(d)->reject(); });
      w->ChartItems[0]->trigger();
      QTRY_VERIFY(script.Done());
      QCOMPARE(script.Seen, (QStringList{QStringLiteral("TLineCharts:Cash Flow"), QStringLiteral("TGrpChart:Group Totals Chart")}));
    }
    for (QAction* a : w->ChartsPopup->actions()) QVERIFY(a->isVisible());

    // An empty selection: the cash flow chart refuses with its message.
    TMessageCatcher catcher;
    w->Lists().Trans.VisibleCount = 0;
    w->ChartItems[0]->trigger();
    QTRY_COMPARE(catcher.Texts.size(), 1);
    QCOMPARE(catcher.Texts[0], QStringLiteral("No Transactions selected to chart"));
  }

  // A chart's book bar changes which books are shown; the main window follows once, when the
  // chart sequence ends, not while "Jump To..." leads on to another chart.
  void chartBookChangesRefreshTheMainWindowWhenTheSequenceEnds() {
    auto w = OpenWindow();
    QVERIFY(w->OpenBookFile(book_));
    QCOMPARE(w->Lists().Books.Count(), 2);
    const std::vector<bool> before = w->Bars().BookBar()->DownStates();
    QCOMPARE(before, (std::vector<bool>{true, true}));
    std::vector<bool> whileGroups;
    TModalScript script;
    script.Window("TLineCharts", [](QWidget* d) {
      auto* chart = static_cast<TChartWindow*>(d);
      // The second book alone.
      QTest::mouseClick(chart->BookBar, Qt::LeftButton, {}, chart->BookBar->ButtonRect(1).center());
      chart->JumpTo(13);
    });
    script.Window("TGrpChart", [&](QWidget* d) {
      whileGroups = w->Bars().BookBar()->DownStates();
      static_cast<QDialog*>(d)->reject();
    });
    w->ChartItems[0]->trigger();
    QTRY_VERIFY(script.Done());
    QCOMPARE(w->Lists().Books.Items(0).Shown, false);
    QCOMPARE(whileGroups, before);
    QCOMPARE(w->Bars().BookBar()->DownStates(), (std::vector<bool>{false, true}));
  }

  void chartWindowsReplaceEachOtherThroughJumpTo() {
    auto w = OpenWindow();
    QVERIFY(w->OpenBookFile(book_));
    QList<int> codes;
    QList<QStringList> shown;
    w->ChartWindow = [&](int code) {
      codes << code;
      QStringList visible;
      for (QAction* a : w->ChartsPopup->actions())
        if (a->isVisible() && !a->isSeparator()) visible << a->text();
      shown << visible;
      return code == 10 ? 11 : 0;  // from the cash flow chart jump to the account totals chart
    };
    w->ChartItems[0]->trigger();
    QCOMPARE(codes, (QList<int>{10, 11}));
    QCOMPARE(shown[0], (QStringList{QStringLiteral("&Account Totals Chart"), QStringLiteral("&Book Totals Chart"),
                                   QStringLiteral("&Group Totals Chart"), QStringLiteral("&Quick Summary Chart")}));
    QCOMPARE(shown[1], (QStringList{QStringLiteral("&Cash Flow Chart"), QStringLiteral("&Book Totals Chart"),
                                   QStringLiteral("&Group Totals Chart"), QStringLiteral("&Quick Summary Chart")}));
    for (QAction* a : w->ChartsPopup->actions()) QVERIFY(a->isVisible());
  }

  void closeAndReopenFromRecentFiles() {
    auto w = OpenWindow();
    QVERIFY(w->OpenBookFile(book_));
    w->ActionClose->trigger();
    QCOMPARE(w->windowTitle(), QStringLiteral("Quimbel Books"));
    QVERIFY(!w->Session().FileOpen());
    QVERIFY(!w->ToolBar()->Button(TMainToolBar::TransBtn)->isEnabled());
    QCOMPARE(w->Recent->Paths().value(0), book_);
    // The recent entry opens the book again and leaves the list.
    QAction* entry = nullptr;
    for (QAction* a : w->FileMenu->actions())
      if (a->data().toString() == book_) entry = a;
    QVERIFY(entry);
    QVERIFY(entry->text().startsWith(QStringLiteral("&1  ")));
    entry->trigger();
    QVERIFY(w->Session().FileOpen());
    QVERIFY(!w->Recent->Paths().contains(book_));

    // Opening the open file again is refused by the file manager's check.
    prompts_.ClearShown();
    QVERIFY(!w->OpenBookFile(book_));
    QVERIFY(prompts_.Saw("File already open"));
  }

  void invalidFileIsReported() {
    const QString junk = dir_.filePath(QStringLiteral("junk.qbk"));
    QFile f(junk);
    QVERIFY(f.open(QIODevice::WriteOnly));
    f.write("not a book file at all");
    f.close();
    auto w = OpenWindow();
    TMessageCatcher catcher;
    QVERIFY(!w->OpenBookFile(junk));
    QTRY_COMPARE(catcher.Texts.size(), 1);
    QCOMPARE(catcher.Texts[0], QStringLiteral("Unable to open file: Not a vaild Quimbel Books file"));
    QCOMPARE(w->windowTitle(), QStringLiteral("Quimbel Books"));
  }

  // The forms made at start (account editor with its main account dialog, transaction form,
  // transaction selection) are the ones every later opening uses.
  void longLivedFormsAreMadeOnceAtStart() {
    auto w = OpenWindow();
    QVERIFY(!w->findChild<TTransact*>(QStringLiteral("Transact")));
    const QString editorName = QStringLiteral("AccountEditor");
    QVERIFY(!w->findChild<QDialog*>(editorName));
    w->CreateLongLivedForms();
    auto* form = w->findChild<TTransact*>(QStringLiteral("Transact"));
    QVERIFY(form);
    auto* editor = w->findChild<TMainActForm*>(editorName);
    QVERIFY(editor);
    QCOMPARE(editor->findChildren<TNewMainActForm*>().size(), 1);
    w->CreateLongLivedForms();
    QCOMPARE(w->findChildren<TTransact*>().size(), 1);
    QCOMPARE(&MainForms(w.get()).Transact(), form);
    QCOMPARE(w->findChildren<QDialog*>(editorName).size(), 1);
    QCOMPARE(&MainForms(w.get()).AccountEditor(), editor);
    QCOMPARE(w->findChildren<TTransFindForm*>().size(), 1);
    QCOMPARE(&TransFindFormOf(w.get()), w->findChild<TTransFindForm*>());

    // "&Accounts" opens that editor, and again after it was closed.
    QVERIFY(w->OpenBookFile(book_));
    for (int i = 0; i < 2; ++i) {
      QWidget* shown = nullptr;
      TModalScript script;
      script.Window("QDialog", [&shown](QWidget* d) {
        shown = d;
        static_cast<QDialog*>(d)->reject();
      });
      w->ToolBar()->Button(TMainToolBar::ActBtn)->click();
      QTRY_VERIFY(script.Done());
      QCOMPARE(shown, static_cast<QWidget*>(editor));
    }
    QCOMPARE(w->findChildren<QDialog*>(editorName).size(), 1);
  }

  // "&Find Transactions" acts as the "Transaction &Selection" button: a new search while none is
  // in force, the button's pop-up (new, edit, clear) while one is.
  void findTransactionsItemActsAsTheSelectionButton() {
    auto w = OpenWindow();
    QVERIFY(w->OpenBookFile(book_));
    TSelectionPanels* p = w->Bars().Panels();
    const auto findItem = [&] {
      for (QAction* a : w->PreparePopup(1)->actions())
        if (a->text() == QStringLiteral("&Find Transactions")) return a;
      return static_cast<QAction*>(nullptr);
    };
    {
      TModalScript script;  // the new search's window
      script.Window("TTransFindForm", [](QWidget* d) { static_cast<QDialog*>(d)->reject(); });
      QVERIFY(findItem());
      findItem()->trigger();
      QTRY_VERIFY(script.Done());
      QVERIFY2(script.Unexpected.isEmpty(), qPrintable(script.Unexpected.join(QStringLiteral(" | "))));
      QVERIFY(!p->FindPopup->isVisible());
    }
    p->FindSelBtn->SetActive(true, p->FindPopup);
    TMessageCatcher catcher;
    findItem()->trigger();
    QTRY_VERIFY(p->FindPopup->isVisible());
    QCOMPARE(catcher.Texts, QStringList());
    p->FindPopup->hide();
  }

  void firstShowSetsBothDateBoxesToToday() {
    auto w = OpenWindow();
    TDateRangePanel* d = w->Bars().Panels()->DateRange;
    QCOMPARE(d->LoDateBtn->date(), QDate::currentDate());
    QCOMPARE(d->HiDateBtn->date(), QDate::currentDate());
  }

  // A file taken by another program between the check and the opening: the file manager's
  // "in use" message is the only one.
  void fileTakenMeanwhileIsReportedOnce() {
    auto w = OpenWindow();
    int opens = 0;
    w->Session().FileManager().FailHook = [&](const char* op) {
      // The check's storage and stream opens pass; the next opening finds the file locked.
      return std::strcmp(op, "open") == 0 && ++opens == 3 ? cfb::Result::AccessDenied : cfb::Result::Ok;
    };
    TMessageCatcher catcher;
    QVERIFY(!w->OpenBookFile(book_));
    w->Session().FileManager().FailHook = nullptr;
    QVERIFY(prompts_.Saw("Unable to access this file.  It may be in use by another application."));
    QCOMPARE(catcher.Texts, QStringList());
    QVERIFY(!w->Session().FileOpen());
  }

  // Close leaves the worksheet at its top left corner, so the next book starts there.
  void closeScrollsTheWorksheetToTheTopLeft() {
    auto w = OpenWindow();
    QVERIFY(w->OpenBookFile(book_));
    w->resize(420, 220);
    QApplication::processEvents();
    QVERIFY(w->Grid()->ScrollBy(2));
    auto* hsb = w->Grid()->HorzScrollBar();
    QVERIFY(hsb->Max() > 0);
    QVERIFY(hsb->SetPosition(hsb->Max(), true));
    QVERIFY(w->Grid()->FirstCol() > 0);
    w->ActionClose->trigger();
    QCOMPARE(w->Grid()->FirstCol(), 0);
    QCOMPARE(hsb->Position(), 0);
    QCOMPARE(w->Grid()->FirstRow(), 0);
    QCOMPARE(w->CurrentView(), int(TMain::vTransactions));
  }

  // Options answer 3 (new column sets): every view's position goes back to the start and the
  // current view shows it at once with its column set.
  void optionsAnswerThreeScrollsEveryViewToItsStart() {
    auto w = OpenWindow();
    QVERIFY(w->OpenBookFile(book_));
    w->resize(1000, 220);
    QApplication::processEvents();
    QVERIFY(w->Grid()->ScrollBy(3));
    w->GridInfo(TMain::vSubAccounts).ScrollBarPos = 1;
    w->ApplyOptionsAnswer(3);
    QCOMPARE(w->Grid()->GridInfo(), &w->GridInfo(TMain::vTransactions));
    QCOMPARE(w->Grid()->FirstRow(), 0);
    for (int v = 0; v < 5; ++v) QCOMPARE(w->GridInfo(v).ScrollBarPos, 0);
    QCOMPARE(w->Grid()->RowCount(), w->ViewCount(TMain::vTransactions));
  }

  void welcomeScreenOpensTheLastFileAndStoresItsCheckBox() {
    WriteAppInt(QStringLiteral("ShowWelcome"), 1);
    WriteRecentFiles({book_});
    auto w = OpenWindow();
    bool sawLast = false;
    QString label;
    QTimer::singleShot(50, [&] {
      auto* ws = qobject_cast<TWelcomeScreen*>(QApplication::activeModalWidget());
      QVERIFY(ws);
      QCOMPARE(ws, w->WelcomeScreen());
      sawLast = ws->OpenLastBtn->isVisible();
      ws->CheckBox1->setChecked(false);
      ws->OpenLastBtn->click();
    });
    w->WelcomeScreenMessage();
    QVERIFY(sawLast);
    QVERIFY(w->Session().FileOpen());
    QCOMPARE(w->windowTitle(), QStringLiteral("Quimbel Books - Shop Book"));
    QCOMPARE(ReadAppInt(QStringLiteral("ShowWelcome")).value_or(-1), 0);
    QVERIFY(!w->Recent->Paths().contains(book_));
    // With the option off nothing is shown.
    w->ActionClose->trigger();
    w->WelcomeScreenMessage();
    QVERIFY(!w->Session().FileOpen());
  }

  // The brought-forward option from the Options pop-up: off by default; on, with a date range,
  // the totals row's balance starts from everything before the range; kept for the next start.
  void carryBalanceForwardFromTheOptionsPopup() {
    WriteAppInt(QStringLiteral("CarryBalanceForward"), 0);
    auto w = OpenWindow();
    QVERIFY(w->OpenBookFile(book_));
    QVERIFY(w->ActionCarryBalance && !w->ActionCarryBalance->isChecked());
    const TTransList& l = w->Lists().Trans;
    const TDateTime from = l.DateFrom + 1;
    w->Bars().ApplyPeriod(from, l.DateTo);
    auto balanceTotal = [&] {
      for (int i = 0; i < w->GridInfo(0).ColInfo.Count(); ++i)
        if (w->GridInfo(0).ColInfo.Items(i).LinkIndex == 11) return w->GridInfo(0).ColInfo.Items(i).TotalText;
      return std::string();
    };
    const std::string fromZero = balanceTotal();
    QCOMPARE(fromZero, FormatMoney(l.IncomeTotal - l.ExpenseTotal));
    w->ActionCarryBalance->trigger();
    QVERIFY(l.BroughtForward != 0);
    QCOMPARE(balanceTotal(), FormatMoney(l.BroughtForward + l.IncomeTotal - l.ExpenseTotal));
    QVERIFY(balanceTotal() != fromZero);
    QCOMPARE(ReadAppInt(QStringLiteral("CarryBalanceForward")).value_or(-1), 1);
    w.reset();
    auto again = OpenWindow();
    QVERIFY(again->ActionCarryBalance->isChecked());
    again->ActionCarryBalance->trigger();  // off again for the other tests
    QVERIFY(!CarryBalanceForward);
  }

  // The captions beside the welcome screen's buttons are clickable like the buttons; the
  // "Open Last Used -" caption only while there is a last file.
  // "Open an Example file": the open dialog starts in the user's example folder, which holds the
  // example book made at build time; chosen there, it opens as a book of the user's.
  void exampleFileOpensFromTheExampleFolder() {
    WriteAppInt(QStringLiteral("ShowWelcome"), 1);
    TOptionsEnvironment env = TestOptionsEnv();
    env.ShowWelcome = [] { return 12; };
    TMain w(nullptr, &prompts_, &env);
    w.RestorePlacement = false;
    w.show();
    const QString folder = QString::fromStdString(w.Options().ExampleFolder());
    QFile::remove(folder + QStringLiteral("/Example Book.qbk"));
    QString shown;
    TModalScript script;
    script.Then([&](QWidget* d) {
      auto* dialog = qobject_cast<QFileDialog*>(d);
      if (!dialog) return false;
      shown = dialog->directory().absolutePath();
      const QString example = shown + QStringLiteral("/Example Book.qbk");
      if (!QFileInfo::exists(example)) {  // nothing to choose: the test fails below
        QMetaObject::invokeMethod(dialog, "reject", Qt::QueuedConnection);
        return true;
      }
      dialog->selectFile(example);
      // As a user types it: the dialog's list may still be loading the folder.
      if (auto* edit = dialog->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"))) edit->setText(example);
      QMetaObject::invokeMethod(dialog, "accept", Qt::QueuedConnection);
      return true;
    });
    w.WelcomeScreenMessage();
    QTRY_VERIFY(script.Done());
    QCOMPARE(QDir(shown).canonicalPath(), QDir(folder).canonicalPath());
    QVERIFY(w.Session().FileOpen());
    QCOMPARE(w.windowTitle(), QStringLiteral("Quimbel Books - Example Book"));
    QVERIFY(!w.Session().ReadOnly());
    QVERIFY(w.ViewCount(TMain::vTransactions) > 1000);
  }

  void welcomeScreenCaptionsActAsTheirButtons() {
    for (const bool withLast : {true, false}) {
      WriteRecentFiles(withLast ? QStringList{book_} : QStringList{});
      TWelcomeScreen ws;
      ws.show();
      QVERIFY(QTest::qWaitForWindowExposed(&ws));
      QSignalSpy finished(&ws, &QDialog::finished);
      QTest::mouseClick(&ws, Qt::LeftButton, {}, TWelcomeScreen::CaptionRect(3).center());
      if (withLast) {
        QCOMPARE(finished.count(), 1);
        QCOMPARE(finished.at(0).at(0).toInt(), 13);
      } else {
        QCOMPARE(finished.count(), 0);
        QTest::mouseClick(&ws, Qt::LeftButton, {}, TWelcomeScreen::CaptionRect(0).topLeft() + QPoint(10, 14));
        QCOMPARE(finished.count(), 1);
        QCOMPARE(finished.at(0).at(0).toInt(), 10);
      }
    }
  }

  void handOverEndsTheWelcomeScreenAndOpensTheFile() {
    WriteAppInt(QStringLiteral("ShowWelcome"), 1);
    auto w = OpenWindow();
    QTimer::singleShot(50, [&] {
      QVERIFY(w->WelcomeScreen() && w->WelcomeScreen()->isVisible());
      w->HandOver(book_);
    });
    w->WelcomeScreenMessage();  // returns once the hand-over ended the welcome screen
    QVERIFY(!w->WelcomeScreen());
    QVERIFY(w->Session().FileOpen());
    QCOMPARE(w->Session().FileName(), book_);
    WriteAppInt(QStringLiteral("ShowWelcome"), 0);
  }

  void qtPromptsAnswerWithThePressedButton() {
    TQtPrompts prompts;
    struct Case {
      QMessageBox::StandardButton press;
      TMsgButtons offered;
      TMsgButton expected;
    };
    const Case cases[] = {{QMessageBox::Retry, mbRetry | mbCancel, mbRetry},
                          {QMessageBox::Cancel, mbRetry | mbCancel, mbCancel},
                          {QMessageBox::Abort, mbAbort | mbIgnore, mbAbort},
                          {QMessageBox::Ignore, mbAbort | mbIgnore, mbIgnore},
                          {QMessageBox::No, mbYes | mbNo | mbCancel, mbNo},
                          {QMessageBox::Ok, mbOK | mbHelp, mbOK}};
    for (const Case& c : cases) {
      TMessageCatcher catcher(c.press);
      QCOMPARE(prompts.Ask(TMsgKind::Warning, "first line\rsecond line", c.offered), c.expected);
      QCOMPARE(catcher.Texts.value(0), QStringLiteral("first line\nsecond line"));
    }
  }

  void aboutBoxAndHelpPages() {
    TAboutBox about;
    auto* version = about.findChild<QLabel*>(QStringLiteral("VersionLabel"));
    QVERIFY(version);
    QCOMPARE(version->text(), QStringLiteral("Version ") + QStringLiteral(QB_VERSION));
    QVERIFY(QFileInfo::exists(HelpPage(26000)));
  }

  void commandLineIsJoinedIntoOneName() {
    QCOMPARE(JoinCommandLine({}), QString());
    QCOMPARE(JoinCommandLine({QStringLiteral("/tmp/a.qbk")}), QStringLiteral("/tmp/a.qbk"));
    QCOMPARE(JoinCommandLine({QStringLiteral("/tmp/My"), QStringLiteral("Shop"), QStringLiteral("Book.qbk")}),
             QStringLiteral("/tmp/My Shop Book.qbk"));
  }

  void colourModeFollowsTheDisplayDepth() {
    QCOMPARE(ColourModeOfDepth(32), cmHighColour);
    QCOMPARE(ColourModeOfDepth(16), cmHighColour);
    QCOMPARE(ColourModeOfDepth(8), cmPalette256);
    QCOMPARE(ColourModeOfDepth(4), cm16Colour);
  }

  void progressBarShowsAndHides() {
    auto w = OpenWindow();
    w->ShowProgress(40);
    QVERIFY(w->ProgressBar()->isVisible());
    QCOMPARE(w->ProgressBar()->value(), 40);
    // Drawn at once only now and then, but the bar always holds the latest step.
    w->ShowProgress(41);
    QCOMPARE(w->ProgressBar()->value(), 41);
    w->ShowProgress(100);
    QVERIFY(!w->ProgressBar()->isVisible());
  }

  void hiddenFormGivesBackItsPicture() {
    auto w = OpenWindow();
    // A long-lived form: hidden, not destroyed, between its uses.
    QDialog form(w.get());
    form.resize(420, 310);
    for (int round = 0; round < 2; ++round) {
      form.show();
      QVERIFY(QTest::qWaitForWindowExposed(&form));
      QTRY_COMPARE(form.backingStore()->size(), form.size());  // shown again: painted whole
      form.hide();
      QCOMPARE(form.backingStore()->size(), QSize(1, 1));
    }
    // A window on screen keeps its picture.
    QVERIFY(!TWindowMemory::ReleasePicture(w.get()));
    QCOMPARE(w->backingStore()->size(), w->size());
  }

  void toolBarLayoutFollowsScreenWidth() {
    TMainToolBar bar;
    bar.ApplyLayout(1024, true);
    QCOMPARE(bar.Button(TMainToolBar::ActBtn)->geometry(), QRect(161, 2, 94, 32));
    QCOMPARE(bar.TabsTop(), 70);
    bar.ApplyLayout(640, false);
    QCOMPARE(bar.Button(TMainToolBar::ActBtn)->geometry(), QRect(122, 2, 76, 40));
    QCOMPARE(bar.Button(TMainToolBar::ActBtn)->toolButtonStyle(), Qt::ToolButtonTextUnderIcon);
    QCOMPARE(bar.TabsTop(), 78);
  }

  void wheelScrollsTheWorksheet() {
    auto w = OpenWindow();
    QVERIFY(w->OpenBookFile(book_));
    w->resize(1000, 200);  // fewer rows on screen than the book has
    QApplication::processEvents();
    const int before = w->Grid()->FirstRow();
    QWheelEvent down(QPointF(10, 10), QPointF(10, 10), QPoint(), QPoint(0, -240), Qt::NoButton, Qt::NoModifier,
                     Qt::NoScrollPhase, false);
    QApplication::sendEvent(w.get(), &down);
    QCOMPARE(w->Grid()->FirstRow(), before + 2);
  }
};

QTEST_MAIN(MainWindowTest)
#include "MainWindowTest.moc"
