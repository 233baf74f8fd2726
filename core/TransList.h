#pragma once
// Transactions: the list with its date limits, visibility filter, running balances and orders.
#include <cstdint>
#include <functional>
#include <string>

#include "BaseDBList.h"
#include "BookList.h"
#include "CompactText.h"
#include "DBExceptions.h"
#include "GroupList.h"
#include "MainActList.h"
#include "SubActList.h"
#include "Types.h"

// Transaction kinds.
enum : std::uint8_t { tkIncome = 1, tkExpense = 2, tkOpenBal = 3, tkTransferFrom = 4, tkTransferTo = 5 };

// Held by the million, so packed: the fields every walk reads (RecalcAll, the sorts, the charts)
// come first and fill the first 64 bytes; the numbers, the other links and the texts (eight
// bytes each, see CompactText.h) follow. StreamPos (as in every record) comes last.
struct TTransRec {
  TDateTime Date = 0;
  Currency Amount = 0;           // positive; kind 3 may be negative
  Currency Balance = 0;          // computed running balance
  TBookRec* Book = nullptr;
  TSubActRec* SubAct = nullptr;     // kinds 1, 2
  TGroupRec* Group = nullptr;       // kinds 1, 2
  std::int32_t ViewIndex = -1;   // row among the visible transactions in display order, -1 hidden
  std::int32_t TransNo = 0;      // split parts share one number
  std::uint8_t Kind = 0;         // tk* above
  bool InSelection = false;
  bool FindMatch = true;
  bool EndOfDay = true;
  bool Enabled = true;           // reconciled
  char SplitLetter = '0';        // '0' unsplit, else the part's letter
  std::int16_t GroupNo = 0;      // kinds 1, 2: the group; 4, 5: BookNo of the other book
  // Beyond the first 64 bytes.
  std::int16_t BookNo = 0;
  std::int32_t MainActNo = 0;    // kinds 1, 2: main account; 4, 5: TransNo of the other half; 3: 0
  std::int32_t SubActNo = 0;     // kinds 1, 2: the sub account within MainActNo
  TMainActRec* MainAct = nullptr;   // kinds 1, 2
  TBookRec* OtherBook = nullptr;    // kinds 4, 5: the book numbered GroupNo
  TCompactText Reference;        // string[20]
  TCompactText Details;          // at most 255 characters kept in the file
  std::int64_t StreamPos = 0;    // slot of the record in the "Transactions" stream

  // Copies every field, links included, except StreamPos.
  void Assign(const TTransRec& Other);
  bool IsNormal() const { return Kind == tkIncome || Kind == tkExpense; }

  // Worksheet column texts 0..11 (needs the links for names); see TransList.cpp.
  std::string ColumnText(int Column) const;
  std::string BookName() const;       // the book's name
  std::string SubNumberText() const;  // "MainActNo-SubActNo"
};

// Global selection and option flags (one of each per program).
extern bool DateRangeActive;
extern bool AccountSelActive;
extern bool GroupSelActive;
extern bool TransSelActive;
extern bool UseOpenBalInSel;
extern bool IncludeDisabledInCalc;
extern bool NewTransDisabled;
extern bool BalanceEndDay;
// With a date range in force the running balance starts from what the same books and rules give
// before the range, not from zero (an option beyond the nine, off by default).
extern bool CarryBalanceForward;
bool AnySelectionActive();

// Counted in balances and totals: reconciled, or disabled ones are included by option.
inline bool IsCounted(const TTransRec& Rec) { return Rec.Enabled || IncludeDisabledInCalc; }

class TTransList : public TBaseDBList<TTransRec> {
 public:
  using TTotalsProc = std::function<void(std::int32_t MainActNo, std::int32_t SubActNo,
                                         std::int32_t GroupNo, int Kind, Currency Amount)>;

  // An empty list's two orders are the same, and stay so while records are only added (a book
  // being loaded): no display order is held beside the master order until one of them changes.
  TTransList() { ShareDisplay(); }

  int DisabledCount = 0;
  TTotalsProc OnRemoveTotals;
  TTotalsProc OnAddTotals;
  TDateTime DateFrom = 0;
  TDateTime DateTo = 0;
  int VisibleCount = 0;
  bool FindIncludesDisabled = false;
  Currency IncomeTotal = 0;
  Currency ExpenseTotal = 0;
  Currency BroughtForward = 0;  // where the running balance started (0 unless carried forward)

  // Base Add, then widens DateFrom/DateTo to the record's date; returns the master index.
  int Add(std::unique_ptr<TTransRec> Rec);
  int Add(TTransRec* Rec);
  // Base AddLoaded; Earliest and Latest: the least and greatest of their dates that are numbers
  // (what Add's widening of the limits looks at), found by whoever made the records.
  void AddLoaded(TTransRec* First, std::size_t N, TDateTime Earliest, TDateTime Latest) {
    TBaseDBList::AddLoaded(First, N);
    WidenLimits(Earliest);
    WidenLimits(Latest);
  }
  std::int32_t NextTransNo() const;  // 1 when empty, else highest + 1
  int FirstSelected() const;         // first with InSelection and FindMatch, -1 when none
  void SetDateLimit(int Which, TDateTime Date);  // 1 DateFrom, 2 DateTo
  // Mode 0 or 2: limits to the earliest and latest dates; mode 1 or 2: every InSelection true.
  void SetDateRange(int Mode);
  void ApplyFilter();
  void ComputeBalances();

  // The per-record steps of ApplyFilter (display order) and ComputeBalances (master order), for
  // recomputations that walk the list once for several purposes (RecalcAll). A Begin, one call
  // per record in the required order, then the End gives exactly what the whole pass gives. The
  // walk's state is the caller's local (the options it reads taken once), so a walk over a
  // million records keeps its sums in registers.
  struct TFilterWalk {
    TDateTime From, To;
    bool HideOpenBal;    // a date range in force hides opening balances
    bool CountDisabled;  // disabled transactions count in the list totals
    bool Hidden = false; // a hidden record met since the start
    int Next = 0;
    Currency Income = 0, Expense = 0;
  };
  struct TBalanceWalk {
    bool CountDisabled;  // IncludeDisabledInCalc
    bool CarryForward;   // DateRangeActive and CarryBalanceForward
    TDateTime From;
    int Disabled = 0;
    Currency Running = 0, Forward = 0;
    TTransRec* Prev = nullptr;
  };
  bool FilteredOut(const TTransRec& Rec) const {
    return Rec.Date < DateFrom || Rec.Date > DateTo || !Rec.InSelection || !Rec.FindMatch ||
           (DateRangeActive && Rec.Kind == tkOpenBal && !UseOpenBalInSel);
  }
  TFilterWalk BeginFilter();
  inline void FilterOne(TTransRec& Rec, TFilterWalk& W);
  void EndFilter(const TFilterWalk& W);
  // The rows cache of ViewItems (see TBaseDBList), for a filter walk done in parts on several
  // threads (RecalcAll): BeginFilter empties it, the walk fills it, EndFilter keeps it.
  std::vector<TTransRec*>& RowsCache() { return ViewCache; }
  void SetRowsCacheFrom(int ViewIndex) { ViewCacheFrom = ViewIndex; }
  TBalanceWalk BeginBalances();
  inline void BalanceOne(TTransRec& Rec, TBalanceWalk& W);  // Rec.ViewIndex must say whether it is visible
  void EndBalances(const TBalanceWalk& W);
  void ToggleEnabled(int ViewIndex);
  void RemoveFromTotals(const TTransRec& Rec);
  void AddToTotals(const TTransRec& Rec);
  // Sorts the display order by a code 0..10, then ApplyFilter.
  void SortBy(int Code) override;
  void SortMasterByDate();  // master order with code 1
  // Both orders by date (code 1) without recounting: the master order sorted, the display order
  // made the same (what SortBy(1) and SortMasterByDate give, for one walk over the records),
  // for a recomputation that follows anyway (loading a book). KnownInDateOrder: the caller has
  // just checked the master order (ResolveLinksForLoad), so it is not checked again.
  void SortBothByDate(bool KnownInDateOrder = false);
  void SortByID() override { SortMasterByDate(); }
  // Moves these records to where the date order puts them among the others (which must be in
  // date order): in the master order, and in the display order as well when that is the master
  // order. An undo putting back a few records needs no sort of the whole list.
  void MoveToDateOrder(const std::vector<TTransRec*>& Recs);
  // The display order by a code 0..10 without the filter, for a recomputation that follows.
  void OrderDisplay(int Code);
  void Recount() override { ApplyFilter(); }
  int NextNormalIndex(int Start) const;
  int PrevNormalIndex(int Start) const;
  void NormalIndexRange(int& First, int& Last) const;
  void VisibleDateRange(TDateTime& First, TDateTime& Last) const;
  bool AnyVisibleNormal() const;
  void Clear() override;

  // Where records made by NewRecord keep their texts while the list is loaded (TTextPool::Keep);
  // freed by Clear. AdoptTexts takes over a pool filled on another thread.
  TTextPool& LoadTexts() { return Texts; }
  void AdoptTexts(TTextPool& Other) { Texts.Absorb(Other); }

 protected:
  [[noreturn]] void IndexError(int Index) const override;
  // A deleted record clears a book's OpenBal link that points at it.
  void Leave(TTransRec& Rec) override;

 private:
  void WidenLimits(TDateTime Date);
  void SortRecords(std::vector<TTransRec*>& Recs, int Code);
  static bool InDateOrder(const std::vector<TTransRec*>& Recs);
  TTextPool Texts;
};

// The walks over every transaction work without branches on the kind: income and expense follow
// each other at random, and a mispredicted branch costs more than reading the record.
namespace transwalk {
// What a transaction adds to a running balance.
inline Currency SignedAmount(const TTransRec& Rec) {
  switch (Rec.Kind) {
    case tkIncome:
    case tkOpenBal:
    case tkTransferFrom: return Rec.Amount;
    case tkExpense:
    case tkTransferTo: return -Rec.Amount;
    default: return 0;
  }
}
inline Currency MaskOf(bool B) { return -static_cast<Currency>(B); }
inline unsigned KindBits(std::uint8_t Kind) { return Kind < 8 ? 1u << Kind : 0u; }
constexpr unsigned PlusKinds = (1u << tkIncome) | (1u << tkOpenBal) | (1u << tkTransferFrom);
constexpr unsigned MinusKinds = (1u << tkExpense) | (1u << tkTransferTo);
// SignedAmount without a branch.
inline Currency Signed(const TTransRec& Rec) {
  const unsigned Bit = KindBits(Rec.Kind);
  return (Rec.Amount & MaskOf(Bit & PlusKinds)) - (Rec.Amount & MaskOf(Bit & MinusKinds));
}
// What a counted transaction adds to the list's income and expense totals (ApplyFilter).
inline void AddToSides(const TTransRec& Rec, Currency& Income, Currency& Expense) {
  const unsigned Bit = KindBits(Rec.Kind);
  const bool OpenBal = Rec.Kind == tkOpenBal, Negative = Rec.Amount < 0;
  const bool In = (Bit & ((1u << tkIncome) | (1u << tkTransferFrom))) || (OpenBal && !Negative);
  const bool Out = (Bit & MinusKinds) || (OpenBal && Negative);
  Income += Rec.Amount & MaskOf(In);
  Expense += (OpenBal ? -Rec.Amount : Rec.Amount) & MaskOf(Out);
}
}  // namespace transwalk

inline void TTransList::FilterOne(TTransRec& Rec, TFilterWalk& W) {
  if (Rec.Date < W.From || Rec.Date > W.To || !Rec.InSelection || !Rec.FindMatch ||
      (W.HideOpenBal && Rec.Kind == tkOpenBal)) {
    if (Rec.ViewIndex != -1) Rec.ViewIndex = -1;
    // Rows before the first hidden one are found at their own place (ViewItems).
    if (!W.Hidden) ViewCacheFrom = W.Next;
    W.Hidden = true;
    return;
  }
  if (Rec.ViewIndex != W.Next) Rec.ViewIndex = W.Next;
  ++W.Next;
  if (W.Hidden) ViewCache.push_back(&Rec);
  if (Rec.Enabled || W.CountDisabled) transwalk::AddToSides(Rec, W.Income, W.Expense);
}

inline void TTransList::BalanceOne(TTransRec& Rec, TBalanceWalk& W) {
  const bool Counted = Rec.Enabled || W.CountDisabled;
  if (Rec.ViewIndex != -1 && Counted) {
    W.Running += transwalk::Signed(Rec);
    const bool Later = Rec.Date > W.Prev->Date;
    if (W.Prev->EndOfDay != Later) W.Prev->EndOfDay = Later;
    W.Prev = &Rec;
  } else if (W.CarryForward && Rec.Date < W.From && Rec.InSelection && Rec.FindMatch && Counted) {
    // Before the range: what the selection would count had the range started earlier. The
    // master order is by date, so all of it comes before the first shown row.
    const Currency Amount = transwalk::SignedAmount(Rec);
    W.Running += Amount;
    W.Forward += Amount;
  }
  if (Rec.Balance != W.Running) Rec.Balance = W.Running;  // unchanged lines stay clean
  if (!Rec.Enabled) ++W.Disabled;
}
