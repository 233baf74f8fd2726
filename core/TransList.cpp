/*
 * Implements the transaction list: its global selection flags, per-column worksheet texts, date
 * limits that widen as records arrive, the visibility filter, the running balances, incremental
 * totals on enabling, and navigation over income and expense records. ApplyFilter and
 * ComputeBalances are each split into a Begin, a per-record step and an End, so a caller can fuse
 * them into one walk. The filter walks the display order, giving each visible record its ViewIndex
 * and summing the totals. The balance walk then reads those ViewIndex values in master order, so
 * the filter must run first. SortBy reorders the display and refilters.
 */
#include "TransList.h"

#include <algorithm>
#include <cstddef>

#include "MoneyFormat.h"
#include "Prefetch.h"

bool DateRangeActive = false;
bool AccountSelActive = false;
bool GroupSelActive = false;
bool TransSelActive = false;
bool UseOpenBalInSel = false;
bool IncludeDisabledInCalc = false;
bool NewTransDisabled = false;
bool BalanceEndDay = false;
bool CarryBalanceForward = false;

bool AnySelectionActive() { return DateRangeActive || AccountSelActive || GroupSelActive || TransSelActive; }

void TTransRec::Assign(const TTransRec& Other) {
  // A whole-object assignment also copies StreamPos, so it is saved and put back to keep this
  // record's slot in the stream.
  std::int64_t Keep = StreamPos;
  *this = Other;
  StreamPos = Keep;
}

std::string TTransRec::BookName() const { return Book ? Book->Name : std::string(); }

std::string TTransRec::SubNumberText() const {
  return std::to_string(MainActNo) + "-" + std::to_string(SubActNo);
}

std::string TTransRec::ColumnText(int Column) const {
  switch (Column) {
    case 0: {
      std::string Text = std::to_string(TransNo);
      // '0' marks an unsplit record: TransNo 42 with part 'b' shows "42b", unsplit shows "42".
      if (SplitLetter != '0') Text += SplitLetter;
      return Text;
    }
    case 1: return FormatDate(Date);
    case 2: return Reference;
    case 3: return std::to_string(MainActNo);
    case 4:
      switch (Kind) {
        case tkOpenBal: return "Opening Balance";
        case tkTransferFrom: return "Transfer From";
        case tkTransferTo: return "Transfer To";
        default: return MainAct ? MainAct->Name : std::string();
      }
    case 5: return SubNumberText();
    case 6:
      if (Kind == tkOpenBal) return BookName();
      if (Kind == tkTransferFrom || Kind == tkTransferTo) return OtherBook ? OtherBook->Name : std::string();
      return SubAct ? SubAct->Name : std::string();
    case 7: return "G" + std::to_string(GroupNo);
    case 8:
      if (Kind == tkOpenBal || Kind == tkTransferFrom || Kind == tkTransferTo) return {};
      return Group ? Group->Name : std::string();
    case 9:
      // Column 9 takes income, transfers from, and opening balances of zero or more; column 10
      // takes the rest, showing a negative opening balance of -50 as 50.
      if (Kind == tkIncome || Kind == tkTransferFrom || (Kind == tkOpenBal && Amount >= 0)) return FormatMoney(Amount);
      return {};
    case 10:
      if (Kind == tkExpense || Kind == tkTransferTo) return FormatMoney(Amount);
      if (Kind == tkOpenBal && Amount < 0) return FormatMoney(-Amount);
      return {};
    // Uncounted (disabled, not included by option) records show an empty balance.
    case 11: return IsCounted(*this) ? FormatMoney(Balance) : std::string();
    default: return {};
  }
}

void TTransList::IndexError(int) const { throw ETransDBException("List index out of bounds"); }

void TTransList::WidenLimits(TDateTime Date) {
  if (Date > DateTo) DateTo = Date;
  if (Date < DateFrom) DateFrom = Date;
}

int TTransList::Add(std::unique_ptr<TTransRec> Rec) {
  TDateTime Date = Rec->Date;
  int Index = TBaseDBList::Add(std::move(Rec));
  WidenLimits(Date);
  return Index;
}

int TTransList::Add(TTransRec* Rec) { return Add(std::unique_ptr<TTransRec>(Rec)); }

void TTransList::Leave(TTransRec& Rec) {
  if (Rec.Book && Rec.Book->OpenBal == &Rec) Rec.Book->OpenBal = nullptr;  // no dangling link to a freed record
}

std::int32_t TTransList::NextTransNo() const {
  std::int32_t Max = 0;
  for (const TTransRec* Rec : Master) Max = std::max(Max, Rec->TransNo);
  // Max starts at 0, so an empty list and one whose numbers are all 0 or less both give 1.
  return Master.empty() ? 1 : Max + 1;
}

int TTransList::FirstSelected() const {
  for (int I = 0; I < Count(); ++I)
    if (Master[I]->InSelection && Master[I]->FindMatch) return I;
  return -1;
}

void TTransList::SetDateLimit(int Which, TDateTime Date) {
  Touch();
  if (Which == 1) DateFrom = Date;
  else if (Which == 2) DateTo = Date;
}

void TTransList::SetDateRange(int Mode) {
  Touch();
  if (Master.empty()) return;
  // Mode 0 sets the limits only, 1 selects only, 2 does both; any other mode returns after Touch.
  const bool Limits = Mode == 0 || Mode == 2, Select = Mode == 1 || Mode == 2;
  if (!Limits && !Select) return;
  // One walk for both: on a big book each walk is a cache miss per record.
  TDateTime First = Master[0]->Date, Last = Master[0]->Date;
  // First and Last start from record 0, so min and max always compare against a real date.
  ForEachAhead(Master, [&](TTransRec& Rec) {
    First = std::min(First, Rec.Date);
    Last = std::max(Last, Rec.Date);
    if (Select) StoreIfChanged(Rec.InSelection, true);
  });
  if (Limits) {
    DateFrom = First;
    DateTo = Last;
  }
}

TTransList::TFilterWalk TTransList::BeginFilter() {
  Touch();
  IncomeTotal = ExpenseTotal = 0;
  ViewCache.clear();
  ViewCacheFrom = 0;
  // Opening balances are hidden only when a date range is active and UseOpenBalInSel is off.
  return TFilterWalk{DateFrom, DateTo, DateRangeActive && !UseOpenBalInSel,
                     FindIncludesDisabled || IncludeDisabledInCalc};
}

void TTransList::EndFilter(const TFilterWalk& W) {
  Touch();
  IncomeTotal = W.Income;
  ExpenseTotal = W.Expense;
  // W.Next counts the rows given a ViewIndex, so it is the number of visible records.
  VisibleCount = W.Next;
  // A narrower selection than the last one gives back what the last one needed.
  if (ViewCache.capacity() > 2 * ViewCache.size() + 65536) ViewCache.shrink_to_fit();
}

void TTransList::ApplyFilter() {
  TFilterWalk W = BeginFilter();
  // Walking the display order makes ViewIndex the row number in display order.
  ForEachAhead(DisplayList(), [&](TTransRec& Rec) { FilterOne(Rec, W); });
  EndFilter(W);
}

TTransList::TBalanceWalk TTransList::BeginBalances() {
  Touch();
  TBalanceWalk W{IncludeDisabledInCalc, DateRangeActive && CarryBalanceForward, DateFrom};
  // Starting Prev at the first master record gives BalanceOne a predecessor whose date it can
  // compare from the first counted record on.
  W.Prev = Master.empty() ? nullptr : Master.front();
  return W;
}

void TTransList::EndBalances(const TBalanceWalk& W) {
  Touch();
  DisabledCount = W.Disabled;
  BroughtForward = W.Forward;
  if (Master.empty()) return;
  // BalanceOne decides a record's EndOfDay only when a later counted record arrives, so the last
  // counted one is marked here.
  Master.front()->EndOfDay = true;
  W.Prev->EndOfDay = true;  // the last counted transaction (or the first, when none counted)
}

void TTransList::ComputeBalances() {
  TBalanceWalk W = BeginBalances();
  // Master order, and after a filter pass, since BalanceOne reads each ViewIndex.
  ForEachAhead(Master, [&](TTransRec& Rec) { BalanceOne(Rec, W); });
  EndBalances(W);
}

void TTransList::ToggleEnabled(int ViewIndex) {
  Touch();
  TTransRec* Rec = ViewItems(ViewIndex);
  if (!Rec) return;
  Rec->Enabled = !Rec->Enabled;
  DisabledCount += Rec->Enabled ? -1 : 1;
  // The list totals follow only when ApplyFilter would count the change: with disabled
  // transactions included (by option or by the transaction selection) nothing moves.
  if (IncludeDisabledInCalc || FindIncludesDisabled) return;
  // Re-enabling adds the amount back, disabling removes it: disabling an income of 30 lowers
  // IncomeTotal by 30.
  Currency Delta = Rec->Enabled ? Rec->Amount : -Rec->Amount;
  if (Rec->Kind == tkIncome) IncomeTotal += Delta;
  else if (Rec->Kind == tkExpense) ExpenseTotal += Delta;
}

void TTransList::RemoveFromTotals(const TTransRec& Rec) {
  // Without a handler set, nothing is reported.
  if (OnRemoveTotals) OnRemoveTotals(Rec.MainActNo, Rec.SubActNo, Rec.GroupNo, Rec.Kind, Rec.Amount);
}

void TTransList::AddToTotals(const TTransRec& Rec) {
  if (OnAddTotals) OnAddTotals(Rec.MainActNo, Rec.SubActNo, Rec.GroupNo, Rec.Kind, Rec.Amount);
}

void TTransList::SortBy(int Code) {
  OrderDisplay(Code);
  ApplyFilter();
}

void TTransList::SortMasterByDate() {
  // Already in date order, the master and display orders are left untouched.
  if (InDateOrder(Master)) return;
  UnshareDisplay();
  SortRecords(Master, 1);
}

void TTransList::SortBothByDate(bool KnownInDateOrder) {
  // With the order vouched for, only the change mark is needed; SortRecords would also set it.
  if (KnownInDateOrder) Touch();
  else SortRecords(Master, 1);
  ShareDisplay();
}

int TTransList::NextNormalIndex(int Start) const {
  // The scan starts at Start + 1, clamped to 0; Start comes back when no later income or expense
  // exists.
  for (int I = std::max(Start + 1, 0); I < Count(); ++I)
    if (Master[I]->IsNormal()) return I;
  return Start;
}

int TTransList::PrevNormalIndex(int Start) const {
  // The scan starts at Start - 1, clamped to the last index; Start comes back when nothing earlier
  // qualifies.
  for (int I = std::min(Start - 1, Count() - 1); I >= 0; --I)
    if (Master[I]->IsNormal()) return I;
  return Start;
}

void TTransList::NormalIndexRange(int& First, int& Last) const {
  // Both stay -1 when the list has no income or expense.
  First = Last = -1;
  for (int I = 0; I < Count(); ++I) {
    if (!Master[I]->IsNormal()) continue;
    if (First < 0) First = I;
    Last = I;
  }
}

void TTransList::VisibleDateRange(TDateTime& First, TDateTime& Last) const {
  bool Any = false;
  for (const TTransRec* Rec : Master) {
    if (Rec->ViewIndex == -1) continue;
    if (!Any) First = Rec->Date;
    Last = Rec->Date;
    Any = true;
  }
  // With nothing visible, both dates are today.
  if (!Any) First = Last = Today();
}

bool TTransList::AnyVisibleNormal() const {
  return std::any_of(Master.begin(), Master.end(),
                     [](const TTransRec* Rec) { return Rec->ViewIndex != -1 && Rec->IsNormal(); });
}

void TTransList::Clear() {
  TBaseDBList::Clear();
  // Back to one shared order, as the constructor leaves a new list.
  ShareDisplay();  // as a new list
  Texts.Release();
  VisibleCount = 0;
  DisabledCount = 0;
  IncomeTotal = ExpenseTotal = 0;
}

// These assertions make any change to the record's size or to the layout of the walked fields fail
// the build.
static_assert(sizeof(TTransRec) == 120, "a transaction is 120 bytes");
static_assert(offsetof(TTransRec, GroupNo) + sizeof(TTransRec::GroupNo) <= 64, "the walked fields fill the first 64 bytes");
