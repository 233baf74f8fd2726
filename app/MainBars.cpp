/*
 * Wires the selection panels and book bar it creates to handlers. Each handler changes the book
 * lists through free functions, then brings the panels up to date and resets the scroll positions.
 * It ends with RecalcAll, the report commands and a refresh of the main window. booksBeforeDrill_
 * is the shared state: it is set by the first drill that names a book and given back by a Reset
 * that clears the dates. It is dropped whenever the user or another window chooses books.
 */
#include "MainBars.h"

#include <QApplication>
#include <QMenu>
#include <QPushButton>

#include "BookBar.h"
#include "BookSession.h"
#include "DateRangePanel.h"
#include "EntryPoints.h"
#include "Grid3.h"
#include "MainWindow.h"
#include "MonthSelector.h"
#include "SelectionButton.h"
#include "SelectionPanels.h"
#include "SelectionSteps.h"

namespace {
// Lets pending paints and other queued events run before a long recalculation while keeping clicks
// and keys queued, so no other handler starts halfway through.
void ProcessPending() { QApplication::processEvents(QEventLoop::ExcludeUserInputEvents); }
}  // namespace

TMainBars::TMainBars(TMain* main, QWidget* panelsParent, QWidget* bookBarParent)
    : QObject(main), main_(main) {
  panels_ = new TSelectionPanels(panelsParent);
  bookBar_ = new TQBBookBar(bookBarParent);
  TSelectionPanels* p = panels_;

  // The user's toggle passes false; ClearSelections passes true so the panel is only redrawn.
  connect(p->DateRange, &TDateRangePanel::SwitchChanged, this, [this] { DateSwitchChanged(false); });
  connect(p->DateRange, &TDateRangePanel::DateChosen, this, [this](int which, TDateTime d) { DateChosen(which, d); });
  connect(p->DateRange, &TDateRangePanel::PeriodClicked, this, [this] { PeriodClicked(); });

  // The buttons and the "New" items pass true, the "Edit" items false.
  connect(p->FindSelBtn, &TSelectionButton::NewRequested, this, [this] { TransactionSelection(true); });
  connect(p->NewSearchItem, &QAction::triggered, this, [this] { TransactionSelection(true); });
  connect(p->EditSearchItem, &QAction::triggered, this, [this] { TransactionSelection(false); });
  connect(p->ClearSearchItem, &QAction::triggered, this, [this] { ClearTransactionSearch(); });
  connect(p->ActSelBtn, &TSelectionButton::NewRequested, this, [this] { AccountSelection(true); });
  connect(p->NewActSelItem, &QAction::triggered, this, [this] { AccountSelection(true); });
  connect(p->EditActSelItem, &QAction::triggered, this, [this] { AccountSelection(false); });
  connect(p->ClearActSelItem, &QAction::triggered, this, [this] { ClearAccountSel(); });
  connect(p->GrpSelBtn, &TSelectionButton::NewRequested, this, [this] { GroupSelection(true); });
  connect(p->NewGrpSelItem, &QAction::triggered, this, [this] { GroupSelection(true); });
  connect(p->EditGrpSelItem, &QAction::triggered, this, [this] { GroupSelection(false); });
  connect(p->ClearGrpSelItem, &QAction::triggered, this, [this] { ClearGroupSel(); });
  connect(p->ResetSelBtn, &QPushButton::clicked, this, [this] { ResetSelections(false); });

  connect(bookBar_, &TQBBookBar::Changed, this, [this] { BookBarChanged(); });
  connect(bookBar_, &TQBBookBar::BooksClicked, this, [this] { BooksClicked(); });
}

void TMainBars::Layout(const QRect& panels, const QRect& bookBar) {
  panels_->setGeometry(panels);
  bookBar_->setGeometry(bookBar);
  bookBar_->update();
}

void TMainBars::SetCommandStates(bool fileOpen) {
  // The book bar needs an open file; the date and selection controls also need at least one
  // transaction.
  const bool any = main_->Lists().Trans.Count() > 0;
  bookBar_->setEnabled(fileOpen);
  panels_->DateRange->SetControlsEnabled(any);
  for (QWidget* b : {panels_->FindSelBtn, panels_->ActSelBtn, panels_->GrpSelBtn}) b->setEnabled(any);
  UpdateResetButton();
}

// A book's drill counts disabled transactions until Reset, even once the user chose books.
bool TMainBars::ResetEnabled() const {
  return AnySelectionActive() || booksBeforeDrill_.has_value() || main_->Lists().Trans.FindIncludesDisabled;
}

void TMainBars::UpdateResetButton() { panels_->ResetSelBtn->setEnabled(ResetEnabled()); }

void TMainBars::RecolourDatePanel() { panels_->DateRange->SetActiveLook(DateRangeActive); }

void TMainBars::SelectionChanged() {
  ProcessPending();
  RecalcAll(main_->Lists());
  main_->UpdateReportCommands();
  main_->RefreshView();
}

void TMainBars::ResetScroll(bool resetSort) {
  // Views are numbered 0 to 4; after every view's positions are reset the grid is handed the
  // current view's set again and scrolled to the top.
  std::array<TGridInfo*, 5> sets{};
  for (int v = 0; v < 5; ++v) sets[std::size_t(v)] = &main_->GridInfo(v);
  ResetScrollPositions(sets, resetSort);
  main_->Grid()->SetGridInfo(&main_->GridInfo(main_->CurrentView()));
  main_->Grid()->ScrollToTop();
}

void TMainBars::ClearSelections(bool resetSort, bool clearDates) {
  ClearSelectionFlags(main_->Lists(), clearDates);
  if (clearDates) booksBeforeDrill_.reset();  // a book opened or closed, or Reset put them back
  if (clearDates) {
    // SetSwitch(false) followed by DateSwitchChanged(true) only shows the cleared dates; the true
    // makes it return before its own clearing and refresh.
    panels_->DateRange->SetSwitch(false);
    DateSwitchChanged(true);
  }
  panels_->FindSelBtn->SetActive(false, nullptr);
  panels_->ActSelBtn->SetActive(false, nullptr);
  panels_->GrpSelBtn->SetActive(false, nullptr);
  panels_->EditSearchItem->setEnabled(false);
  panels_->ClearSearchItem->setEnabled(false);
  ResetScroll(resetSort);
}

void TMainBars::ResetSelections(bool fromReports) {
  TBookLists& L = main_->Lists();
  ResetSelectionRecords(L, fromReports);
  // The books a drill changed go back with the dates; the reports dialog keeps both.
  if (booksBeforeDrill_ && !fromReports) {
    // This must come before ClearSelections, which drops booksBeforeDrill_ when it clears the
    // dates.
    RestoreShownBooks(L, *booksBeforeDrill_);
    FillBookBar();
  }
  // From the reports dialog clearDates is false, so both the date range and the books shown before
  // a drill stay.
  ClearSelections(false, !fromReports);
  for (QWidget* b : {panels_->FindSelBtn, panels_->ActSelBtn, panels_->GrpSelBtn})
    if (b->hasFocus()) b->update();
  RecalcAll(L);
  main_->UpdateReportCommands();
  // With the date range kept the button still has something to reset.
  UpdateResetButton();
  main_->RefreshView();
}

// ---- date range ----

void TMainBars::DateSwitchChanged(bool byProgram) {
  TDateRangePanel* d = panels_->DateRange;
  TBookLists& L = main_->Lists();
  d->ShowDates(L.Trans.DateFrom, L.Trans.DateTo);
  d->ShowSwitchState();
  RecolourDatePanel();
  ProcessPending();
  // A change made by the program stops here: nothing is cleared and the view is not refreshed.
  if (byProgram) return;
  ProcessPending();
  // Only switching off a range in force clears it; any other case just refreshes the view.
  if (!d->SwitchDown() && DateRangeActive) {
    ClearDateRange(L);
    RecolourDatePanel();
    d->ShowDates(L.Trans.DateFrom, L.Trans.DateTo);
    UpdateResetButton();
    ResetScroll(false);
    main_->SetCommandStates();
  }
  main_->RefreshView();
}

void TMainBars::DateChosen(int which, TDateTime date) {
  TBookLists& L = main_->Lists();
  // When ChooseDateLimit returns false none of the steps below run: no scroll reset, recalculation
  // or refresh.
  if (!ChooseDateLimit(L, which, date)) return;
  UpdateResetButton();
  RecolourDatePanel();
  ProcessPending();
  ResetScroll(false);
  main_->UpdateReportCommands();
  main_->RefreshView();
}

void TMainBars::PeriodClicked() {
  TDateRangePanel* d = panels_->DateRange;
  TDateTime from = 0, to = 0;
  // The month selector opens below the panel's bottom-left corner, in screen coordinates.
  const QPoint at = d->mapToGlobal(QPoint(0, d->height()));
  if (!ShowMonthSelector(main_->Lists().Trans, at, from, to, main_)) return;
  ApplyPeriod(from, to);
}

void TMainBars::ApplyPeriod(TDateTime from, TDateTime to) {
  TDateRangePanel* d = panels_->DateRange;
  TBookLists& L = main_->Lists();
  // A period always turns the switch on, so the panel shows the range as in force; the qualified
  // ::ApplyPeriod below is the free function on the lists, not this member.
  if (!d->SwitchDown()) {
    d->SetSwitch(true);
    d->ShowSwitchState();
  }
  ::ApplyPeriod(L, from, to);
  RecolourDatePanel();
  UpdateResetButton();
  d->ShowDates(L.Trans.DateFrom, L.Trans.DateTo);
  ProcessPending();
  ResetScroll(false);
  main_->UpdateReportCommands();
  main_->RefreshView();
}

// ---- selections ----

void TMainBars::SetTransSearchActive(bool active) {
  panels_->EditSearchItem->setEnabled(active);
  panels_->ClearSearchItem->setEnabled(active);
  panels_->FindSelBtn->SetActive(active, panels_->FindPopup);
  UpdateResetButton();
}

void TMainBars::TransactionSelection(bool quick) {
  // A cancelled dialog leaves everything as it was. Only a quick search marks the button active
  // here; the Edit item is enabled only while a search is already active.
  if (!ShowTransactionSelection(main_, quick)) return;
  TransSelActive = true;
  if (quick) {
    SetTransSearchActive(true);
    ResetScroll(false);
    ProcessPending();
  }
  // Progress goes 80, 95, 100 around the recalculation and the refresh.
  main_->ShowProgress(80);
  RecalcAll(main_->Lists());
  main_->ShowProgress(95);
  main_->UpdateReportCommands();  // an edited search too: what it shows may differ
  main_->RefreshView();
  main_->ShowProgress(100);
}

void TMainBars::ClearTransactionSearch() {
  ::ClearTransactionSelection(main_->Lists());
  SetTransSearchActive(false);
  SelectionChanged();
}

void TMainBars::AccountSelection(bool newSelection) {
  // A cancelled dialog changes nothing.
  if (!ShowAccountSelection(main_, newSelection)) return;
  ProcessPending();
  ResetScroll(false);
  panels_->ActSelBtn->SetActive(true, panels_->ActSelPopup);
  UpdateResetButton();
  SelectionChanged();
}

void TMainBars::ShowDrillTransactions(const TDrillSelection& drill) {
  TBookLists& L = main_->Lists();
  TDateRangePanel* d = panels_->DateRange;
  // Unless the drill keeps the dates, the switch is put on so its range shows as in force.
  if (!drill.KeepDates && !d->SwitchDown()) {
    d->SetSwitch(true);
    d->ShowSwitchState();
  }
  // Before the first of several drills: Reset goes back to what the user chose.
  if (drill.BookNo >= 0 && !booksBeforeDrill_) booksBeforeDrill_ = ShownBooks(L);
  ::SelectDrillTransactions(L, drill);
  // The bar is rebuilt because the drill changed which books are shown.
  if (drill.BookNo >= 0) FillBookBar();
  RecolourDatePanel();
  d->ShowDates(L.Trans.DateFrom, L.Trans.DateTo);
  // Each button is marked active only for a part the drill sets; the others keep their state.
  if (drill.Accounts()) panels_->ActSelBtn->SetActive(true, panels_->ActSelPopup);
  if (drill.GroupNo >= 0) panels_->GrpSelBtn->SetActive(true, panels_->GrpSelPopup);
  UpdateResetButton();
  ResetScroll(false);
  // One pass for the dates and the accounts together: on a big book each pass counts.
  RecalcAll(L);
  main_->UpdateReportCommands();
  if (main_->CurrentView() != TMain::vTransactions) main_->SelectView(TMain::vTransactions);
  else main_->RefreshView();
}

void TMainBars::ClearAccountSel() {
  ::ClearAccountSelection(main_->Lists());
  panels_->ActSelBtn->SetActive(false, nullptr);
  UpdateResetButton();
  SelectionChanged();
}

void TMainBars::GroupSelection(bool newSelection) {
  if (!ShowGroupSelection(main_, newSelection)) return;
  ResetScroll(false);
  panels_->GrpSelBtn->SetActive(true, panels_->GrpSelPopup);
  UpdateResetButton();
  SelectionChanged();
}

// Unlike ClearAccountSel it runs SelectionChanged's steps itself, with the Reset button updated
// after RecalcAll.
void TMainBars::ClearGroupSel() {
  ::ClearGroupSelection(main_->Lists());
  panels_->GrpSelBtn->SetActive(false, nullptr);
  ProcessPending();
  RecalcAll(main_->Lists());
  UpdateResetButton();
  main_->UpdateReportCommands();
  main_->RefreshView();
}

// ---- book bar ----

bool TMainBars::FillBookBar() {
  TBookList& books = main_->Lists().Books;
  bookBar_->Clear();
  // Every book is switched on, when none is shown, before the buttons are added, so their down
  // states match the list.
  const bool switchedOn = ShowAllBooksIfNoneShown(books);
  for (const TBookRec* b : books.MasterList())
    bookBar_->AddButton(QString::fromStdString(b->Name), TColor(b->Colour), b->Shown);
  return switchedOn;
}

void TMainBars::BookBarChanged() {
  // The user's own choice replaces the pre-drill books, so Reset no longer restores them; the
  // button is updated after dropping them because ResetEnabled checks them.
  booksBeforeDrill_.reset();
  UpdateResetButton();
  // The bar's states flow into the lists here, the opposite way to ShownBooksChanged.
  CopyBookStates(main_->Lists().Books, bookBar_->DownStates());
  ProcessPending();
  ResetScroll(false);
  RecalcAll(main_->Lists());
  main_->UpdateReportCommands();
  main_->RefreshView();
}

void TMainBars::ShownBooksChanged() {
  booksBeforeDrill_.reset();
  UpdateResetButton();
  FillBookBar();
  ProcessPending();
  ResetScroll(false);
  RecalcAll(main_->Lists());
  main_->UpdateReportCommands();
  main_->RefreshView();
}

void TMainBars::BooksClicked() {
  // A cancelled books form changes nothing.
  if (!ShowBooksForm(main_, -1)) return;
  booksBeforeDrill_.reset();
  UpdateResetButton();
  TBookLists& L = main_->Lists();
  main_->SetCommandStates();
  FillBookBar();
  L.Trans.SortBy(main_->GridInfo(TMain::vTransactions).SortIndex);  // a new book's opening balance, whichever tab shows
  if (!DateRangeActive) L.Trans.SetDateRange(0);
  RecalcAll(L);
  main_->SortCurrentView();
}

// Entry of "R&eset", the views' "&Clear All Selections" and the reports dialog's "&Clear Selection".
void ClearAllSelections(TMain* main, bool fromReports) { main->Bars().ResetSelections(fromReports); }
