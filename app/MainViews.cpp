// The five worksheet views: which list and column set each tab shows, the text of every row and
// total, row kinds and colours, sorting, the zero switches and the row and pop-up commands.
#include <QApplication>
#include <QMenu>
#include <QTabBar>

#include "AppSettings.h"
#include "BookSession.h"
#include "EntryPoints.h"
#include "Grid3.h"
#include "Helpers.h"
#include "MainBars.h"
#include "MainWindow.h"
#include "SelectionPanels.h"
#include "SelectionButton.h"
#include "MoneyFormat.h"
#include "UndoSteps.h"

namespace {
QString Q(const std::string& s) { return QString::fromStdString(s); }
// "... that total $0.00" with zero in the regional money format; an "&" of the format is shown,
// not taken as a mnemonic.
QString TotalZero(const QString& lead) { return lead + Q(FormatMoney(0)).replace(u'&', QStringLiteral("&&")); }
constexpr TColor ViewGrey = 0x999999;  // RGB(153,153,153)

// Runs queued paint and timer events but holds back user input, so clicks and keys made meanwhile
// wait and cannot start a second command halfway through this one.
void ProcessPending() { QApplication::processEvents(QEventLoop::ExcludeUserInputEvents); }
}  // namespace

// The tab bar reports -1 when it has no current tab; that maps to view 0 so indexing gridInfo_
// stays in range.
int TMain::CurrentView() const { return tabs_->currentIndex() < 0 ? 0 : tabs_->currentIndex(); }

// Each list keeps its own count of shown rows; an unknown view has none.
int TMain::ViewCount(int view) const {
  switch (view) {
    case vTransactions: return lists_.Trans.VisibleCount;
    case vMainAccounts: return lists_.MainActs.VisibleCount;
    case vSubAccounts: return lists_.SubActs.VisibleCount;
    case vGroups: return lists_.Groups.VisibleCount;
    case vCategories: return lists_.Cats.VisibleCount;
  }
  return 0;
}

// The lists are always sorted ascending; descending order exists only in this mapping.
int TMain::ViewRow(int row) const {
  // Example: ten shown rows sorted descending, so grid row 0 reads list item 9 and grid row 9
  // reads item 0.
  const int view = CurrentView();
  if (gridInfo_[std::size_t(view)].SortDirection == sdDescending) return ViewCount(view) - 1 - row;
  return row;
}

// The grid's text callback. A row outside the view gets the defaults and "-1" in the first text as
// a marker instead of any data; any other row is mapped through ViewRow before the texts are
// filled.
void TMain::RowTexts(int row, QStringList& t, TColor& rowColour, int& rowKind, bool& enabled) const {
  const int view = CurrentView();
  if (row < 0 || row >= ViewCount(view)) {
    rowKind = 0;
    enabled = true;
    rowColour = ViewGrey;
    t[0] = QStringLiteral("-1");
    return;
  }
  ViewRowTexts(view, ViewRow(row), t, rowColour, rowKind, enabled);
}

// The vi argument is a list index already mapped for sort direction. The defaults are set first so
// every early return leaves the grid a grey, enabled, plain row.
void TMain::ViewRowTexts(int view, int vi, QStringList& t, TColor& rowColour, int& rowKind, bool& enabled) const {
  rowKind = 0;
  enabled = true;
  rowColour = ViewGrey;
  // Texts are placed by column link index; a link beyond the size of t is skipped, so a column set
  // holding fewer columns than the list offers takes no harm.
  auto set = [&t](int link, const std::string& text) {
    if (link < t.size()) t[link] = Q(text);
  };
  switch (view) {
    case vTransactions: {
      const TTransRec* r = lists_.Trans.ViewItems(vi);
      // A missing record gets the same "-1" marker as an out-of-range row.
      if (!r) {
        t[0] = QStringLiteral("-1");
        return;
      }
      for (int c = 0; c <= 10; ++c) set(c, r->ColumnText(c));
      const TGridInfo& gi = gridInfo_[0];
      // The running balance in column 11 only means something in ascending order of sort code 1,
      // so it is left out otherwise; with BalanceEndDay set it shows only on a day's last row,
      // e.g. three rows on one day show one balance.
      if (gi.SortIndex == 1 && gi.SortDirection == sdAscending && (r->EndOfDay || !BalanceEndDay))
        set(11, r->ColumnText(11));
      // A disabled row is shaded as disabled whatever its kind: it counts nowhere until reconciled.
      rowKind = !r->Enabled ? 0 : r->Kind == tkOpenBal ? 1 : (r->Kind == tkTransferFrom || r->Kind == tkTransferTo) ? 2 : 0;
      // Kinds: 1 for an opening balance, 2 for either transfer half, 0 for the rest and for any
      // disabled row.
      enabled = r->Enabled;
      // The row takes its book's colour, grey when it has no book.
      rowColour = r->Book ? TColor(r->Book->Colour) : ViewGrey;
      return;
    }
    case vMainAccounts:
      // The summary lists give their own column texts; only transactions and categories are read
      // record by record.
      for (int c = 0; c <= 4; ++c) set(c, lists_.MainActs.RowText(vi, c));
      return;
    case vSubAccounts:
      for (int c = 0; c <= 5; ++c) set(c, lists_.SubActs.RowText(vi, c));
      return;
    case vGroups:
      for (int c = 0; c <= 6; ++c) set(c, lists_.Groups.RowText(vi, c));
      return;
    case vCategories: {
      const TCatRec* r = lists_.Cats.ViewItems(vi);
      if (!r) {
        t[0] = QStringLiteral("-1");
        return;
      }
      // A category's share is measured against the income total for kind 1 and against the expense
      // total for any other kind.
      for (int c = 0; c <= 2; ++c) set(c, r->ColumnText(c));
      set(3, r->ShareText(r->Kind == 1 ? lists_.Cats.IncomeTotal : lists_.Cats.ExpenseTotal));
      return;
    }
  }
}

// Only the transaction view colours rows by book; the other views all use the one RowShade, and an
// out-of-range or bookless transaction row stays grey.
void TMain::RowColour(int row, TColor& colour) const {
  if (CurrentView() != vTransactions) {
    colour = RowShade;
    return;
  }
  colour = ViewGrey;
  if (row < 0 || row >= ViewCount(vTransactions)) return;
  if (const TTransRec* r = lists_.Trans.ViewItems(ViewRow(row)); r && r->Book) colour = TColor(r->Book->Colour);
}

// Without a book the totals row is blank, not the totals of the book closed last.
void TMain::SetTotals() {
  // Only the shown view's totals are worked out; another view gets its totals when RefreshView
  // runs after it is selected.
  if (session_->FileOpen()) {
    SetViewTotals(CurrentView());
    return;
  }
  // Each column's total is cleared by its link index, in every view, not only the shown one.
  for (TGridInfo& gi : gridInfo_)
    for (int i = 0; i < gi.ColInfo.Count(); ++i) gi.ColInfo.SetTotalText(gi.ColInfo.Items(i).LinkIndex, std::string());
}

// Totals are set by link index. For transactions: 0 is the shown count, 9 income, 10 expense and
// 11 the closing balance, e.g. brought forward 100, income 50, expense 30 gives 120. Groups add a
// net total in 4.
void TMain::SetViewTotals(int view) {
  TColumns& c = gridInfo_[std::size_t(view)].ColInfo;
  switch (view) {
    case vTransactions: {
      const TTransList& l = lists_.Trans;
      c.SetTotalText(0, std::to_string(l.VisibleCount));
      c.SetTotalText(9, FormatMoney(l.IncomeTotal));
      c.SetTotalText(10, FormatMoney(l.ExpenseTotal));
      c.SetTotalText(11, FormatMoney(l.BroughtForward + l.IncomeTotal - l.ExpenseTotal));
      break;
    }
    case vMainAccounts:
      c.SetTotalText(2, FormatMoney(lists_.MainActs.IncomeTotal));
      c.SetTotalText(3, FormatMoney(lists_.MainActs.ExpenseTotal));
      break;
    case vSubAccounts:
      c.SetTotalText(3, FormatMoney(lists_.SubActs.IncomeTotal));
      c.SetTotalText(4, FormatMoney(lists_.SubActs.ExpenseTotal));
      break;
    case vGroups:
      c.SetTotalText(2, FormatMoney(lists_.Groups.IncomeTotal));
      c.SetTotalText(3, FormatMoney(lists_.Groups.ExpenseTotal));
      c.SetTotalText(4, FormatMoney(lists_.Groups.IncomeTotal - lists_.Groups.ExpenseTotal));
      break;
    case vCategories:
      c.SetTotalText(1, FormatMoney(lists_.Cats.IncomeTotal));
      c.SetTotalText(2, FormatMoney(lists_.Cats.ExpenseTotal));
      break;
  }
}

void TMain::RefreshView() {
  // Rows added or shown since may need wider number and money columns.
  if (GrowTotalColumns(CurrentView())) grid_->SetGridInfo(&gridInfo_[std::size_t(CurrentView())]);
  SetTotals();
  grid_->SetRowCount(ViewCount(CurrentView()));
  grid_->RedrawRows();
}

void TMain::SortCurrentView() {
  const int view = CurrentView();
  // The sort code is the grid info's SortIndex; the list is sorted ascending by it and ViewRow
  // applies the direction.
  const int code = gridInfo_[std::size_t(view)].SortIndex;
  switch (view) {
    case vTransactions: lists_.Trans.SortBy(code); break;
    case vMainAccounts: lists_.MainActs.SortBy(code); break;
    case vSubAccounts: lists_.SubActs.SortBy(code); break;
    case vGroups: lists_.Groups.SortBy(code); break;
    case vCategories: lists_.Cats.SortBy(code); break;
  }
  RefreshView();
}

void TMain::SelectView(int view) {
  // Setting the tab in code would fire the tab handler, which does the same work; the flag stops
  // it so the view is set up once.
  suppressTabChange_ = true;
  tabs_->setCurrentIndex(view);
  suppressTabChange_ = false;
  grid_->SetGridInfo(&gridInfo_[std::size_t(view)]);
  // Only the transaction view has a balance column, at link 11.
  grid_->BalLinkIndex = view == vTransactions ? 11 : -1;
  RefreshView();
}

void TMain::ResetViews() {
  // Starting sort codes per view: 1 for transactions, sub accounts and categories, 0 for main
  // accounts and groups.
  static constexpr int sortCodes[5] = {1, 0, 1, 0, 1};
  suppressTabChange_ = true;
  tabs_->setCurrentIndex(0);
  suppressTabChange_ = false;
  // Walking down from view 4 leaves view 0's info in the grid last, matching tab 0; each view's
  // widths are reset with SetColumnWidths(2) while its info is installed.
  for (int v = 4; v >= 0; --v) {
    TGridInfo& gi = gridInfo_[std::size_t(v)];
    grid_->SetGridInfo(&gi);
    grid_->SetColumnWidths(2);
    gi.SortIndex = sortCodes[v];
  }
  grid_->BalLinkIndex = 11;
  RefreshView();
}

void TMain::PrepareColumnSets() {
  // Zero marks the transaction columns as not yet grown for this book or set.
  transGrownFor_ = 0;  // a book loaded or the sets changed: the columns are measured again
  TGridInfo* current = grid_->GridInfo();
  // Each set's row backgrounds are built while it is in the grid with its own balance link; the
  // transaction set gets two extra row kinds, the count of kinds 1 and 2 that ViewRowTexts gives.
  for (int v = 4; v >= 0; --v) {
    TGridInfo& gi = gridInfo_[std::size_t(v)];
    grid_->SetGridInfo(&gi);
    grid_->BalLinkIndex = v == vTransactions ? 11 : -1;
    if (v == vTransactions) gi.SetExtraRowKinds(2);
    grid_->BuildRowBackgrounds();
  }
  // The grid's info from before the loop is put back, with the balance link only if it is the
  // transaction set.
  grid_->SetGridInfo(current);
  grid_->BalLinkIndex = current == &gridInfo_[0] ? 11 : -1;
}

void TMain::SetCarryBalanceForward(bool on) {
  // The setting is stored on every call, but recalculation runs only when the value really changes
  // and a book is open.
  WriteAppInt(QStringLiteral("CarryBalanceForward"), on ? 1 : 0);
  if (CarryBalanceForward == on) return;
  CarryBalanceForward = on;
  if (!session_->FileOpen()) return;
  RecalcAll(lists_);
  RefreshView();
}

// firstNew is the number NextTransNo gave before the form opened, so every record numbered at or
// above it is new. A ViewIndex below zero means the record is not shown.
void TMain::ShowNewTransaction(std::int32_t firstNew) {
  if (CurrentView() != vTransactions) return;
  const TTransRec* newest = nullptr;
  for (int i = 0; i < lists_.Trans.Count(); ++i) {
    const TTransRec& r = lists_.Trans.Items(i);
    if (r.TransNo < firstNew || r.ViewIndex < 0) continue;
    // The newest number; of its split parts, the first shown.
    if (!newest || r.TransNo > newest->TransNo || (r.TransNo == newest->TransNo && r.ViewIndex < newest->ViewIndex))
      newest = &r;
  }
  if (!newest) return;
  const int vi = newest->ViewIndex;
  // The view index is mapped to a grid row the same way as in ViewRow: with 20 rows descending,
  // view index 3 is row 16.
  grid_->SetCurrentRow(gridInfo_[0].SortDirection == sdDescending ? ViewCount(vTransactions) - 1 - vi : vi);
}

void TMain::OpenRow(int row) {
  const int view = CurrentView();
  // An empty view or a row outside it opens nothing.
  if (ViewCount(view) <= 0 || row < 0 || row >= ViewCount(view)) return;
  const int vi = ViewRow(row);
  switch (view) {
    case vTransactions: {
      TTransRec* r = lists_.Trans.ViewItems(vi);
      if (!r) return;
      // An opening balance opens the books form at its book (-1 with none); after a change the
      // transactions are sorted again, the date limits follow the data when no date range is set,
      // all totals are recalculated, the command states follow the book count, and the shown view
      // is sorted.
      if (r->Kind == tkOpenBal) {
        const int bookIndex = r->Book ? lists_.Books.IndexOf(r->Book) : -1;
        if (ShowBooksForm(this, bookIndex)) {
          lists_.Trans.SortBy(gridInfo_[0].SortIndex);
          if (!DateRangeActive) lists_.Trans.SetDateRange(0);
          RecalcAll(lists_);
          SetCommandStates();
          SortCurrentView();
        }
      } else if (r->IsNormal()) {
        // Mode 1 with a view index edits that row; NewTransaction uses mode 0 and -1.
        if (ShowTransactForm(this, 1, vi)) RefreshView();
      } else if (ShowTransfers(this, r)) {
        AfterTransferChange();
      }
      return;
    }
    case vMainAccounts: {
      const TMainActRec* m = lists_.MainActs.ViewItems(vi);
      // Mode 1 opens the editor at that account; -1 means no sub account.
      if (m && ShowAccountEditor(this, 1, lists_.MainActs.IndexOf(m), -1)) RefreshView();
      return;
    }
    case vSubAccounts: {
      const TSubActRec* s = lists_.SubActs.ViewItems(vi);
      if (!s) return;
      // A sub account is opened under its main account, found by number.
      const int mainIndex = lists_.MainActs.IndexOfNo(s->MainActNo);
      if (ShowAccountEditor(this, 1, mainIndex, lists_.SubActs.IndexOf(s))) RefreshView();
      return;
    }
    case vGroups:
      // The group and category editors take the view index itself.
      if (ShowGroupEditor(this, vi)) RefreshView();
      return;
    case vCategories:
      if (ShowCategoryEditor(this, vi)) RefreshView();
      return;
  }
}

// After a transfer changed: order, date limits and selection follow the data again. The
// transaction worksheet is sorted whichever tab shows: its running balances follow its order.
void TMain::AfterTransferChange() {
  // Sorting comes first since RecalcAll works out running balances in list order.
  lists_.Trans.SortBy(gridInfo_[0].SortIndex);
  if (!DateRangeActive) lists_.Trans.SetDateRange(0);
  if (TransSelActive) ReapplyTransactionSelection(this);
  // The bar advances to 90 and 99 and is hidden at 100.
  ShowProgress(90);
  RecalcAll(lists_);
  ShowProgress(99);
  RefreshView();
  ShowProgress(100);
}

void TMain::ToggleEnabledRow(int row) {
  // Only transaction rows can be toggled, and only past password check 2.
  if (CurrentView() != vTransactions || row < 0 || row >= lists_.Trans.VisibleCount) return;
  if (!CheckPassword(2)) return;
  // Lets the window repaint after the password dialog before the work starts.
  ProcessPending();
  const int vi = ViewRow(row);
  TTransRec* r = lists_.Trans.ViewItems(vi);
  if (!r) return;
  {
    TStepScope step(this, skToggle);
    lists_.Trans.ToggleEnabled(vi);
    session_->TransactionChanged(lists_.Trans.IndexOf(r));
  }
  // When disabled rows count in calculations, toggling leaves balances as they were; otherwise
  // they are worked out again.
  if (!IncludeDisabledInCalc) lists_.Trans.ComputeBalances();
  ProcessPending();
  // Only this row is redrawn, as normal or as disabled after the toggle.
  grid_->RedrawRow(row, r->Enabled ? TGrid3::dkNormal : TGrid3::dkDisabled);
  // With a selection in force it is applied again and the filter rerun; the bar flashes at 80 and
  // is hidden.
  if (TransSelActive) {
    ReapplyTransactionSelection(this);
    lists_.Trans.ApplyFilter();
    ShowProgress(80);
    ShowProgress(100);
  }
  // Every summary list gets new totals and a recount, since a list hiding zero totals may now show
  // or hide rows.
  RecalcAccountTotals(lists_);
  lists_.MainActs.Recount();
  lists_.SubActs.Recount();
  RecalcGroupTotals(lists_);
  lists_.Groups.Recount();
  RecalcCategoryTotals(lists_);
  lists_.Cats.Recount();
  RefreshView();
}

void TMain::FlipZeroSwitch() {
  // Only the four summary views have a zero switch; the transaction view returns without a
  // refresh.
  switch (CurrentView()) {
    case vMainAccounts:
      lists_.MainActs.ShowZero = !lists_.MainActs.ShowZero;
      lists_.MainActs.Recount();
      break;
    case vSubAccounts:
      lists_.SubActs.ShowZero = !lists_.SubActs.ShowZero;
      lists_.SubActs.Recount();
      break;
    case vGroups:
      lists_.Groups.ShowZero = !lists_.Groups.ShowZero;
      lists_.Groups.Recount();
      break;
    case vCategories:
      lists_.Cats.ShowZero = !lists_.Cats.ShowZero;
      lists_.Cats.Recount();
      break;
    default: return;
  }
  // The row count may shrink, so the grid starts again at the top.
  grid_->ScrollToTop();
  RefreshView();
}

QMenu* TMain::PreparePopup(int row) {
  // The row is kept for the menu's actions, which run after this returns. Actions are found by
  // position, so the indexes here follow the order BuildPopups adds them.
  popupRow_ = row;
  const int view = CurrentView();
  const bool hasRow = row >= 0 && row < ViewCount(view);
  const auto acts = [](QMenu* m) { return m->actions(); };
  switch (view) {
    case vTransactions: {
      QList<QAction*> a = acts(TransPopup);
      QAction* edit = a[0];
      QAction* toggle = a[1];
      const TTransRec* r = hasRow ? lists_.Trans.ViewItems(ViewRow(row)) : nullptr;
      edit->setEnabled(r != nullptr);
      toggle->setEnabled(r != nullptr);
      toggle->setVisible(true);
      edit->setText(tr("&Edit Transaction"));
      // A disabled opening balance or transfer half keeps the toggle so it can be reconciled; an
      // enabled one hides it.
      if (r) {
        // An opening balance or a transfer half is reconciled here too, but never disabled.
        if (r->Kind == tkOpenBal) {
          edit->setText(tr("&Edit Book"));
          toggle->setVisible(!r->Enabled);
        } else if (!r->IsNormal()) {
          edit->setText(tr("&Edit Transfer"));
          toggle->setVisible(!r->Enabled);
        }
        toggle->setText(r->Enabled ? tr("&Disable Transaction") : tr("&Reconcile Transaction"));
      }
      // The last action, Clear All Selections, is enabled exactly when the bars' reset is.
      a.last()->setEnabled(bars_->ResetEnabled());
      return TransPopup;
    }
    case vMainAccounts:
    case vSubAccounts: {
      QList<QAction*> a = acts(AccountsPopup);
      // The singular caption when the menu was opened on a row, the plural over empty space.
      a[0]->setText(hasRow ? tr("&New/Edit Account") : tr("&New/Edit Accounts"));
      const bool main = view == vMainAccounts;
      const bool zero = main ? lists_.MainActs.ShowZero : lists_.SubActs.ShowZero;
      // The third action is the zero switch; it offers Hide while zero totals are shown and Show
      // while they are hidden.
      a[2]->setText(TotalZero(main ? (zero ? tr("&Hide Main Accounts that total ") : tr("&Show Main Accounts that total "))
                                   : (zero ? tr("&Hide Sub Accounts that total ") : tr("&Show Sub Accounts that total "))));
      a.last()->setEnabled(bars_->ResetEnabled());
      return AccountsPopup;
    }
    case vGroups:
    case vCategories: {
      QList<QAction*> a = acts(GroupCatPopup);
      const bool groups = view == vGroups;
      if (groups) {
        a[0]->setText(hasRow ? tr("&New/Edit Group") : tr("&New/Edit Groups"));
        a[1]->setText(TotalZero(lists_.Groups.ShowZero ? tr("&Hide Groups that total ") : tr("&Show Groups that total ")));
      } else {
        a[0]->setText(hasRow ? tr("&New/Edit Category") : tr("&New/Edit Categories"));
        a[1]->setText(TotalZero(lists_.Cats.ShowZero ? tr("&Hide Categories that total ") : tr("&Show Categories that total ")));
      }
      a.last()->setEnabled(bars_->ResetEnabled());
      return GroupCatPopup;
    }
  }
  return nullptr;
}

void TMain::ShowViewPopup(int row, QPoint screenPoint) {
  // Views without a menu get nothing; popup() returns at once and the action runs later.
  if (QMenu* m = PreparePopup(row)) m->popup(screenPoint);
}

// The order of addAction calls fixes the indexes PreparePopup uses; moving an action means
// changing those indexes.
void TMain::BuildPopups() {
  TransPopup = new QMenu(this);
  TransPopup->setObjectName(QStringLiteral("TransPopup"));
  TransPopup->addAction(tr("&Edit Transaction"), this, [this] {
    // OpenRow checks the row's range itself; this also stops an edit on an empty list.
    if (lists_.Trans.VisibleCount > 0) OpenRow(popupRow_);
  });
  TransPopup->addAction(tr("&Disable Transaction"), this, [this] { ToggleEnabledRow(popupRow_); });
  TransPopup->addAction(tr("&New Transaction"), this, [this] { NewTransaction(); });
  // As the selection button: a new search, or the button's pop-up while a search is in force.
  TransPopup->addAction(tr("&Find Transactions"), this, [this] { Bars().Panels()->FindSelBtn->click(); });
  TransPopup->addAction(tr("&Clear All Selections"), this, [this] { ClearAllSelections(this); });

  AccountsPopup = new QMenu(this);
  AccountsPopup->setObjectName(QStringLiteral("AccountsPopup"));
  AccountsPopup->addAction(tr("&New/Edit Accounts"), this, [this] {
    const bool hasRow = popupRow_ >= 0 && popupRow_ < ViewCount(CurrentView());
    bool changed = false;
    // Over empty space the full editor opens in mode 2; on a row, mode 1 opens it at that main or
    // sub account.
    if (!hasRow) {
      changed = ShowAccountEditor(this, 2, 0, -1);
    } else if (CurrentView() == vMainAccounts) {
      const TMainActRec* m = lists_.MainActs.ViewItems(ViewRow(popupRow_));
      changed = m && ShowAccountEditor(this, 1, lists_.MainActs.IndexOf(m), -1);
    } else {
      const TSubActRec* s = lists_.SubActs.ViewItems(ViewRow(popupRow_));
      changed = s && ShowAccountEditor(this, 1, lists_.MainActs.IndexOfNo(s->MainActNo), lists_.SubActs.IndexOf(s));
    }
    if (changed) RefreshView();
  });
  AccountsPopup->addAction(tr("&Find an Account"), this, [this] { FindAccount(this, CurrentView() == vMainAccounts ? 0 : 1); });
  // This caption is only a start; PreparePopup sets the real one before every showing.
  AccountsPopup->addAction(TotalZero(tr("&Show Main Accounts that total ")), this, [this] { FlipZeroSwitch(); });
  AccountsPopup->addAction(tr("&Clear All Selections"), this, [this] { ClearAllSelections(this); });

  GroupCatPopup = new QMenu(this);
  GroupCatPopup->setObjectName(QStringLiteral("GroupCatPopup"));
  GroupCatPopup->addAction(tr("&New/Edit Groups"), this, [this] {
    // Over empty space the editors get -1, the same as GroupsCommand passes.
    const int vi = popupRow_ >= 0 && popupRow_ < ViewCount(CurrentView()) ? ViewRow(popupRow_) : -1;
    const bool changed = CurrentView() == vGroups ? ShowGroupEditor(this, vi) : ShowCategoryEditor(this, vi);
    if (changed) RefreshView();
  });
  GroupCatPopup->addAction(TotalZero(tr("&Show Groups that total ")), this, [this] { FlipZeroSwitch(); });
  GroupCatPopup->addAction(tr("&Clear All Selections"), this, [this] { ClearAllSelections(this); });
}
