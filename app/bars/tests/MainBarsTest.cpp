// The date range, selection buttons and book bar inside the real main window, on a real book file.
#include "DateBox.h"
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QTemporaryDir>
#include <QToolButton>
#include <QSignalSpy>
#include <QtTest>

#include "AppSettings.h"
#include "BookBar.h"
#include "DateRangePanel.h"
#include "EntryPoints.h"
#include "Grid3.h"
#include "MainBars.h"
#include "MainWindow.h"
#include "ModalScript.h"
#include "MonthSelector.h"
#include "MoneyFormat.h"
#include "ScriptedPrompts.h"
#include "SelectionButton.h"
#include "SelectionPanels.h"
#include "Selections.h"
#include "TestBook.h"
#include "TestSupport.h"
#include "ToggleSwitch.h"

namespace {
const TDateTime D0 = EncodeDate(2026, 3, 1);  // the test book's first day; its last is D0 + 10

// What a user sees of the data: the rows and the totals the views are built from.
struct TFigures {
  int rows = 0;
  int gridRows = 0;
  TDateTime from = 0, to = 0;
  Currency income = 0, expense = 0, groupExpense = 0;
  bool operator==(const TFigures&) const = default;
};

TFigures Figures(TMain& w) {
  TBookLists& L = w.Lists();
  return {L.Trans.VisibleCount, w.Grid()->RowCount(), L.Trans.DateFrom, L.Trans.DateTo,
          L.MainActs.IncomeTotal, L.MainActs.ExpenseTotal, L.Groups.ExpenseTotal};
}

int RowsOfBook(TMain& w, int bookNo) {
  int n = 0;
  for (const TTransRec* t : w.Lists().Trans.MasterList()) n += t->BookNo == bookNo;
  return n;
}

TSelectionPanels& Panels(TMain& w) { return *w.Bars().Panels(); }
TDateRangePanel& DatePanel(TMain& w) { return *w.Bars().Panels()->DateRange; }

void ClickBook(TMain& w, int index, bool ctrl = false) {
  TQBBookBar* bar = w.Bars().BookBar();
  QTest::mouseClick(bar, Qt::LeftButton, ctrl ? Qt::ControlModifier : Qt::NoModifier, bar->ButtonRect(index).center());
}
}  // namespace

class MainBarsTest : public QObject {
  Q_OBJECT
  QTemporaryDir dir_;
  QString book_;
  TScriptedPrompts prompts_;

  static void ResetSelectionFlags() {
    DateRangeActive = AccountSelActive = GroupSelActive = TransSelActive = UseOpenBalInSel = false;
  }

  std::unique_ptr<TMain> OpenBook() {
    auto w = std::make_unique<TMain>(nullptr, &prompts_);
    w->RestorePlacement = false;
    w->resize(1000, 600);
    w->show();
    if (!w->OpenBookFile(book_)) return nullptr;
    return w;
  }

 private slots:
  void initTestCase() {
    QVERIFY(dir_.isValid());
    UseOwnSettings(dir_.path());
    book_ = dir_.filePath(QStringLiteral("Bars Book.qbk"));
    prompts_.DefaultAnswer = mbNo;
  }

  // Each test starts from the file as written, no selection or range in force, and disabled
  // transactions counted nowhere unless it says otherwise.
  void init() {
    WriteAppInt(QStringLiteral("IncludeDisabledInCalc"), 0);
    QFile::remove(book_);
    QVERIFY(WriteTestBook(book_.toStdString()));
    ResetSelectionFlags();
  }
  void cleanup() { ResetSelectionFlags(); }

  void controlsFollowTheBook() {
    auto w = std::make_unique<TMain>(nullptr, &prompts_);
    w->RestorePlacement = false;
    w->show();
    // No book: nothing to narrow.
    QVERIFY(!DatePanel(*w).DateRangeBtn->isEnabled());
    QVERIFY(!Panels(*w).FindSelBtn->isEnabled());
    QVERIFY(!Panels(*w).ResetSelBtn->isEnabled());
    QVERIFY(!w->Bars().BookBar()->isEnabled());
    QVERIFY(w->OpenBookFile(book_));
    QVERIFY(DatePanel(*w).DateRangeBtn->isEnabled());
    QVERIFY(DatePanel(*w).DatePeriodBtn->isEnabled());
    QVERIFY(Panels(*w).ActSelBtn->isEnabled());
    QVERIFY(!Panels(*w).ResetSelBtn->isEnabled());
    QVERIFY(w->Bars().BookBar()->isEnabled());
    QCOMPARE(w->Bars().BookBar()->Model().Count(), 2);
    QCOMPARE(w->Bars().BookBar()->Model().Buttons[1].Name, std::string("Cash Tin"));
    // Closing empties the bar.
    w->CloseCommand();
    QCOMPARE(w->Bars().BookBar()->Model().Count(), 0);
    QVERIFY(!DatePanel(*w).DateRangeBtn->isEnabled());
  }

  void dateSwitchDownAndUpWithoutADateChangesNothing() {
    auto w = OpenBook();
    QVERIFY(w);
    TDateRangePanel& d = DatePanel(*w);
    const TFigures before = Figures(*w);
    QCOMPARE(before.rows, TTestBookFigures::Transactions);
    QVERIFY(d.LoDateAllLabel->isVisible() && d.HiDateAllLabel->isVisible());
    QVERIFY(!d.LoDateBtn->isEnabled());

    QTest::mouseClick(d.DateRangeBtn, Qt::LeftButton);
    QVERIFY(d.SwitchDown());
    QVERIFY(d.LoDateBtn->isEnabled() && d.DateFromLabel->isEnabled());
    QVERIFY(!d.LoDateAllLabel->isVisible() && !d.HiDateAllLabel->isVisible());
    QCOMPARE(d.LoDateBtn->date(), QDate(2026, 3, 1));
    QCOMPARE(d.HiDateBtn->date(), QDate(2026, 3, 11));
    QVERIFY(!DateRangeActive);
    QVERIFY(!d.ActiveLook());
    QVERIFY(Figures(*w) == before);

    QTest::mouseClick(d.DateRangeBtn, Qt::LeftButton);
    QVERIFY(!d.SwitchDown());
    QVERIFY(d.LoDateAllLabel->isVisible() && d.HiDateAllLabel->isVisible());
    QVERIFY(!d.LoDateBtn->isEnabled());
    QVERIFY(!DateRangeActive);
    QVERIFY(!Panels(*w).ResetSelBtn->isEnabled());
    QVERIFY(Figures(*w) == before);
  }

  void chosenRangeNarrowsRowsAndTotalsAndClearingRestoresTheLimits_data() {
    QTest::addColumn<bool>("includeDisabled");
    QTest::addColumn<double>("expense");
    // Expense 6 (89.99) is disabled: it counts only when the option says so.
    QTest::newRow("disabled left out") << false << 650.0;
    QTest::newRow("disabled counted") << true << 739.99;
  }
  void chosenRangeNarrowsRowsAndTotalsAndClearingRestoresTheLimits() {
    QFETCH(bool, includeDisabled);
    QFETCH(double, expense);
    WriteAppInt(QStringLiteral("IncludeDisabledInCalc"), includeDisabled ? 1 : 0);
    auto w = OpenBook();
    QVERIFY(w);
    TDateRangePanel& d = DatePanel(*w);
    const TFigures all = Figures(*w);
    QTest::mouseClick(d.DateRangeBtn, Qt::LeftButton);

    // From the sixth day: disabled expense 6, the transfer halves, 7, 8 and 9.
    d.LoDateBtn->setDate(QDate(2026, 3, 6));
    QVERIFY(DateRangeActive);
    QVERIFY(d.ActiveLook());
    QVERIFY(Panels(*w).ResetSelBtn->isEnabled());
    TFigures narrowed = Figures(*w);
    QCOMPARE(narrowed.from, D0 + 5);
    QCOMPARE(narrowed.rows, 6);
    QCOMPARE(narrowed.gridRows, w->ViewCount(0));
    QCOMPARE(narrowed.income, CurrencyFromDouble(1325));
    QCOMPARE(narrowed.expense, CurrencyFromDouble(expense));
    // The grid's totals row shows the narrowed figures.
    w->SelectView(TMain::vMainAccounts);
    QCOMPARE(w->ViewCount(TMain::vMainAccounts), w->Lists().MainActs.VisibleCount);
    w->SelectView(TMain::vTransactions);

    // Typed as a person types it: the range takes the date on Enter; a date that cannot be read
    // stays in the box, marked, and changes nothing.
    QTest::mouseClick(d.HiDateBtn, Qt::LeftButton);
    QTRY_VERIFY(d.HiDateBtn->hasFocus() && d.HiDateBtn->selectedText() == d.HiDateBtn->text());
    QTest::keyClicks(d.HiDateBtn, "3/8/2026");
    QTest::keyClick(d.HiDateBtn, Qt::Key_Return);
    narrowed = Figures(*w);
    QCOMPARE(narrowed.to, D0 + 7);
    QCOMPARE(narrowed.rows, 4);
    QCOMPARE(narrowed.income, CurrencyFromDouble(125));
    d.HiDateBtn->selectAll();
    QTest::keyClicks(d.HiDateBtn, "2/30/2026");
    QTest::keyClick(d.HiDateBtn, Qt::Key_Return);
    QCOMPARE(d.HiDateBtn->text(), QStringLiteral("2/30/2026"));
    QCOMPARE(d.HiDateBtn->InputProblem(), QStringLiteral("'2/30/2026' is not a date. Type it as mm/dd/yyyy."));
    QVERIFY(Figures(*w) == narrowed);

    // Switch up: the data's limits and every row come back.
    QTest::mouseClick(d.DateRangeBtn, Qt::LeftButton);
    QVERIFY(!DateRangeActive);
    QVERIFY(!d.ActiveLook());
    QVERIFY(Figures(*w) == all);
    QCOMPARE(w->Lists().Trans.DateFrom, D0);
    QCOMPARE(w->Lists().Trans.DateTo, D0 + 10);
    QVERIFY(d.LoDateAllLabel->isVisible());
    QVERIFY(!Panels(*w).ResetSelBtn->isEnabled());
  }

  void periodButtonSetsTheMonthsChosen() {
    auto w = OpenBook();
    QVERIFY(w);
    TDateRangePanel& d = DatePanel(*w);
    const TFigures all = Figures(*w);
    // Cancelled: nothing changes.
    TModalScript cancel;
    cancel.Window("TMonthSelector", [](QWidget* dlg) { QTest::keyClick(dlg, Qt::Key_Escape); });
    QTest::mouseClick(d.DatePeriodBtn, Qt::LeftButton);
    QVERIFY(cancel.Done());
    QVERIFY(!DateRangeActive && !d.SwitchDown());
    QVERIFY(Figures(*w) == all);

    QPoint shownAt;
    TModalScript choose;
    choose.Window("TMonthSelector", [&shownAt](QWidget* w) {
      auto* dlg = static_cast<TMonthSelector*>(w);
      shownAt = dlg->pos();
      for (int r = 0; r < TMonthRange::Rows; ++r)
        for (int c = 0; c < TMonthRange::Cols; ++c)
          if (dlg->Range().Cell(r, c) == TYearMonth{2026, 2})
            QTest::mouseClick(dlg, Qt::LeftButton, Qt::NoModifier, dlg->CellRect(r, c).center());
      QTest::mouseClick(dlg->OkBtn(), Qt::LeftButton);
    });
    QTest::mouseClick(d.DatePeriodBtn, Qt::LeftButton);
    QVERIFY(choose.Done());
    QVERIFY(choose.Unexpected.isEmpty());
    QCOMPARE(shownAt, d.mapToGlobal(QPoint(0, d.height())));  // just below the date panel
    QVERIFY(d.SwitchDown());
    QVERIFY(DateRangeActive && d.ActiveLook());
    QVERIFY(Panels(*w).ResetSelBtn->isEnabled());
    QCOMPARE(w->Lists().Trans.DateFrom, EncodeDate(2026, 3, 1));
    QCOMPARE(w->Lists().Trans.DateTo, EncodeDate(2026, 3, 31));
    QCOMPARE(d.HiDateBtn->date(), QDate(2026, 3, 31));
    // The whole month holds every transaction but the two opening balances.
    QCOMPARE(w->Lists().Trans.VisibleCount, TTestBookFigures::Transactions - 2);
    QCOMPARE(w->Grid()->RowCount(), TTestBookFigures::Transactions - 2);
  }

  void bookBarClickCtrlClickAndAll() {
    auto w = OpenBook();
    QVERIFY(w);
    TQBBookBar* bar = w->Bars().BookBar();
    TBookList& books = w->Lists().Books;
    QVERIFY(!bar->AllEnabled());

    ClickBook(*w, 1);
    QVERIFY(!books.Items(0).Shown && books.Items(1).Shown);
    QCOMPARE(w->Lists().Trans.VisibleCount, RowsOfBook(*w, 1));
    QCOMPARE(w->Grid()->RowCount(), RowsOfBook(*w, 1));
    QVERIFY(bar->AllEnabled());

    ClickBook(*w, 0, true);
    QVERIFY(books.Items(0).Shown && books.Items(1).Shown);
    QCOMPARE(w->Lists().Trans.VisibleCount, TTestBookFigures::Transactions);

    ClickBook(*w, 0);
    QVERIFY(books.Items(0).Shown && !books.Items(1).Shown);
    QCOMPARE(w->Lists().Trans.VisibleCount, RowsOfBook(*w, 0));
    ClickBook(*w, 0, true);  // already down: stays down, nothing else changes
    QVERIFY(books.Items(0).Shown && !books.Items(1).Shown);

    QTest::mouseClick(bar, Qt::LeftButton, Qt::NoModifier, bar->AllRect().center());
    QVERIFY(books.Items(0).Shown && books.Items(1).Shown);
    QVERIFY(!bar->AllEnabled());
    QCOMPARE(w->Lists().Trans.VisibleCount, TTestBookFigures::Transactions);

    // A chart switched a book off: the bar and the rows follow.
    books.Items(1).Shown = false;
    w->Bars().ShownBooksChanged();
    QCOMPARE(bar->DownStates(), std::vector<bool>({true, false}));
    QCOMPARE(w->Lists().Trans.VisibleCount, RowsOfBook(*w, 0));

    // "Books" opens the books window.
    TModalScript script;
    script.Window("QDialog", [](QWidget* w) { static_cast<QDialog*>(w)->reject(); });
    QTest::mouseClick(bar, Qt::LeftButton, Qt::NoModifier, bar->EndRect().center());
    QTRY_VERIFY(script.Done());
    QCOMPARE(script.Seen, QStringList{QStringLiteral("QDialog:Books")});
    QVERIFY(script.Unexpected.isEmpty());
  }

  void tenBooksOnANarrowBarScrollByOneBook() {
    TQBBookBar bar;
    for (int i = 0; i < 10; ++i) bar.AddButton(QStringLiteral("Book %1").arg(i), 0x00C08040, true);
    bar.resize(480, 22);
    bar.show();
    QVERIFY(!bar.PrevRect().isEmpty() && !bar.NextRect().isEmpty());
    QCOMPARE(bar.ButtonRect(0).left(), 59);
    const int shown = bar.Model().ShownCount();
    QVERIFY(bar.ButtonRect(shown).isEmpty());
    QSignalSpy changed(&bar, &TQBBookBar::Changed);
    QTest::mouseClick(&bar, Qt::LeftButton, Qt::NoModifier, bar.NextRect().center());
    QVERIFY(bar.ButtonRect(0).isEmpty());
    QCOMPARE(bar.ButtonRect(1).left(), 59);
    QVERIFY(!bar.ButtonRect(shown).isEmpty());
    QTest::mouseClick(&bar, Qt::LeftButton, Qt::NoModifier, bar.PrevRect().center());
    QCOMPARE(bar.ButtonRect(0).left(), 59);
    QCOMPARE(changed.count(), 0);  // scrolling changes no book
    // Wide again: no arrows, every book on the row.
    bar.resize(1400, 22);
    QVERIFY(bar.PrevRect().isEmpty());
    QVERIFY(!bar.ButtonRect(9).isEmpty());
  }

  void aBookWithAllBooksOffOpensWithAllOn() {
    auto w = OpenBook();
    QVERIFY(w);
    TBookLists& L = w->Lists();
    for (TBookRec* b : L.Books.MasterList()) b->Shown = false;
    RecalcAll(L);
    QCOMPARE(L.Trans.VisibleCount, 0);
    w->ShowLoadedBook(book_);
    for (TBookRec* b : L.Books.MasterList()) QVERIFY(b->Shown);
    QCOMPARE(w->Bars().BookBar()->DownStates(), std::vector<bool>({true, true}));
    QCOMPARE(L.Trans.VisibleCount, TTestBookFigures::Transactions);
    QCOMPARE(w->Grid()->RowCount(), TTestBookFigures::Transactions);
  }

  void resetFromTheReportsKeepsTheDateRange() {
    auto w = OpenBook();
    QVERIFY(w);
    TBookLists& L = w->Lists();
    TDateRangePanel& d = DatePanel(*w);
    TSelectionPanels& p = Panels(*w);
    QTest::mouseClick(d.DateRangeBtn, Qt::LeftButton);
    d.LoDateBtn->setDate(QDate(2026, 3, 3));
    const int dateRows = L.Trans.VisibleCount;

    // An account and a transaction selection in force, as their dialogs leave them.
    const auto pretendSelections = [&] {
      TSubActRec* online = L.SubActs.FindByNo(100, 2);
      online->InSelection = false;
      AccountSelActive = true;
      p.ActSelBtn->SetActive(true, p.ActSelPopup);
      for (TTransRec* t : L.Trans.MasterList())
        if (t->TransNo == 8) t->FindMatch = false;
      TransSelActive = true;
      p.FindSelBtn->SetActive(true, p.FindPopup);
      RecalcAll(L);
      w->RefreshView();
    };
    pretendSelections();
    QVERIFY(L.Trans.VisibleCount < dateRows);

    ClearAllSelections(w.get(), true);
    QVERIFY(!AccountSelActive && !TransSelActive);
    QVERIFY(L.SubActs.FindByNo(100, 2)->InSelection);
    QVERIFY(!p.ActSelBtn->Active() && !p.FindSelBtn->Active());
    QVERIFY(DateRangeActive);
    QVERIFY(d.ActiveLook() && d.SwitchDown());
    QCOMPARE(L.Trans.DateFrom, D0 + 2);
    QCOMPARE(L.Trans.VisibleCount, dateRows);
    QCOMPARE(w->Grid()->RowCount(), dateRows);
    QVERIFY(p.ResetSelBtn->isEnabled());  // the date range is still there to reset

    // "R&eset" of the main window ends the date range as well.
    pretendSelections();
    QTest::mouseClick(p.ResetSelBtn, Qt::LeftButton);
    QVERIFY(!DateRangeActive && !AccountSelActive && !TransSelActive);
    QVERIFY(!d.SwitchDown() && !d.ActiveLook());
    QVERIFY(d.LoDateAllLabel->isVisible());
    QCOMPARE(L.Trans.DateFrom, D0);
    QCOMPARE(L.Trans.VisibleCount, TTestBookFigures::Transactions);
    QVERIFY(!p.ResetSelBtn->isEnabled());
  }

  // A drill that showed one book: "R&eset" shows the books chosen before the first drill (the
  // reports dialog's reset leaves them), and a book chosen on the bar since is the user's own.
  void drilledBookGoesBackOnResetUnlessTheUserChoseBooks() {
    auto w = OpenBook();
    QVERIFY(w);
    TBookLists& L = w->Lists();
    TSelectionPanels& p = Panels(*w);
    TQBBookBar* bar = w->Bars().BookBar();
    TDrillSelection book;
    book.KeepDates = true;
    book.BookNo = 1;
    TDrillSelection group;
    group.From = D0;
    group.To = D0 + 10;
    group.GroupNo = 1;

    w->Bars().ShowDrillTransactions(book);
    w->Bars().ShowDrillTransactions(group);
    QCOMPARE(bar->DownStates(), std::vector<bool>({false, true}));
    QCOMPARE(L.Trans.VisibleCount, 2);  // the cash tin's two household transactions
    ClearAllSelections(w.get(), true);  // from the reports dialog: books and dates stay
    QCOMPARE(bar->DownStates(), std::vector<bool>({false, true}));
    QVERIFY(p.ResetSelBtn->isEnabled());
    QTest::mouseClick(p.ResetSelBtn, Qt::LeftButton);
    QCOMPARE(bar->DownStates(), std::vector<bool>({true, true}));
    QCOMPARE(L.Trans.VisibleCount, TTestBookFigures::Transactions);
    QVERIFY(!p.ResetSelBtn->isEnabled());

    w->Bars().ShowDrillTransactions(book);
    QVERIFY(p.ResetSelBtn->isEnabled() && !DateRangeActive);
    ClickBook(*w, 0, true);  // both books again, by the user's hand
    ClickBook(*w, 1);
    QCOMPARE(bar->DownStates(), std::vector<bool>({false, true}));
    QVERIFY2(!p.ResetSelBtn->isEnabled(), "nothing of the drill left to undo");
    ClearAllSelections(w.get(), false);  // the worksheet menu's "&Clear All Selections"
    QCOMPARE(bar->DownStates(), std::vector<bool>({false, true}));

    // A book's bars count disabled transactions, and so does the worksheet after its drill, the
    // books the user chooses since too, until "R&eset".
    IncludeDisabledInCalc = false;
    book.BookNo = 0;
    book.CountDisabled = true;
    w->Bars().ShowDrillTransactions(book);
    ClickBook(*w, 1, true);  // both books, by the user's hand
    QCOMPARE(bar->DownStates(), std::vector<bool>({true, true}));
    const Currency counted = L.Trans.ExpenseTotal;
    QVERIFY2(p.ResetSelBtn->isEnabled(), "the drill's counting of disabled transactions to undo");
    QTest::mouseClick(p.ResetSelBtn, Qt::LeftButton);
    QVERIFY(!p.ResetSelBtn->isEnabled());
    QCOMPARE(counted - L.Trans.ExpenseTotal, CurrencyFromDouble(89.99));  // CHQ 2002, disabled
  }

  void selectionCaptionsAreWholeInASmallWindow() {
    auto w = OpenBook();
    QVERIFY(w);
    w->resize(800, 600);
    TSelectionPanels& p = Panels(*w);
    QTRY_VERIFY(p.width() <= 800);
    for (TSelectionButton* b : {p.FindSelBtn, p.ActSelBtn, p.GrpSelBtn})
      QVERIFY2(b->width() >= b->NeededWidth(), qPrintable(b->text()));
  }

  void selectionButtonsAskForTheirDialogsAndClearWorks() {
    auto w = OpenBook();
    QVERIFY(w);
    TSelectionPanels& p = Panels(*w);
    TBookLists& L = w->Lists();
    {
      // The account selection opens; cancelled, it leaves the button inactive.
      bool seen = false;
      QTimer poll;
      QObject::connect(&poll, &QTimer::timeout, [&seen] {
        auto* d = qobject_cast<QDialog*>(QApplication::activeModalWidget());
        if (!d || !d->isVisible() || !d->inherits("TActSelect")) return;
        seen = true;
        d->reject();
      });
      poll.start(10);
      QTest::mouseClick(p.ActSelBtn, Qt::LeftButton);
      QTRY_VERIFY(seen);
      QVERIFY(!p.ActSelBtn->Active());
      QVERIFY(!AccountSelActive);
    }
    // A group selection in force; "Clear Selection" of its pop-up ends it.
    L.Groups.Items(0).InSelection = false;
    GroupSelActive = true;
    p.GrpSelBtn->SetActive(true, p.GrpSelPopup);
    w->Bars().UpdateResetButton();
    RecalcAll(L);
    QVERIFY(L.Trans.VisibleCount < TTestBookFigures::Transactions);
    QVERIFY(p.ResetSelBtn->isEnabled());
    p.ClearGrpSelItem->trigger();
    QVERIFY(!GroupSelActive);
    QVERIFY(!p.GrpSelBtn->Active());
    QVERIFY(L.Groups.Items(0).InSelection);
    QCOMPARE(L.Trans.VisibleCount, TTestBookFigures::Transactions);
    QCOMPARE(w->Grid()->RowCount(), TTestBookFigures::Transactions);
    QVERIFY(!p.ResetSelBtn->isEnabled());

    // "Clear Search" likewise for the transaction selection.
    for (TTransRec* t : L.Trans.MasterList()) t->FindMatch = t->TransNo != 3;
    TransSelActive = true;
    p.FindSelBtn->SetActive(true, p.FindPopup);
    p.ClearSearchItem->setEnabled(true);
    RecalcAll(L);
    p.ClearSearchItem->trigger();
    QVERIFY(!TransSelActive && !p.FindSelBtn->Active());
    QVERIFY(!p.ClearSearchItem->isEnabled() && !p.EditSearchItem->isEnabled());
    QCOMPARE(L.Trans.VisibleCount, TTestBookFigures::Transactions);
  }
};

QTEST_MAIN(MainBarsTest)
#include "MainBarsTest.moc"
