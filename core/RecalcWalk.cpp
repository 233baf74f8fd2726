#include "RecalcWalk.h"

#include <algorithm>
#include <cstddef>
#include <exception>
#include <system_error>
#include <thread>
#include <vector>

#include "OtherThread.h"
#include "Prefetch.h"
#include "TransSelect.h"

int RecalcThreadsFrom = 200000;

// Called once per counted record: out of line it costs a call per record.
#if defined(__GNUC__) || defined(__clang__)
#define QB_ALWAYS_INLINE inline __attribute__((always_inline))
#else
#define QB_ALWAYS_INLINE inline
#endif

namespace {
// What the walk reads of the options, taken once.
struct TRules {
  TSelectionRules Select;
  TDateTime From, To;
  bool HideOpenBal;         // a date range in force hides opening balances
  bool ListCountsDisabled;  // disabled transactions count in the list totals
  bool CountsDisabled;      // ... and in balances and account totals (IncludeDisabledInCalc)
  bool CarryForward;
};

// Account and group totals of one thread, by WalkSlot; added into the records at the end, so no
// thread writes a record another one reads. Each thread's sums lie in one block with a free cache
// line at each end: two threads adding to sums in one line would take it from each other at every
// record.
struct TTotals {
  static constexpr std::size_t Pad = 64 / sizeof(Currency);
  const std::size_t MainCount, SubCount, GroupCount;  // Group: income and expense of each slot
  std::vector<Currency> Block;
  Currency* const Main;
  Currency* const Sub;
  Currency* const Group;
  explicit TTotals(const TBookLists& L)
      : MainCount(static_cast<std::size_t>(L.MainActs.Count())),
        SubCount(static_cast<std::size_t>(L.SubActs.Count())),
        GroupCount(2 * static_cast<std::size_t>(L.Groups.Count())),
        Block(MainCount + SubCount + GroupCount + 2 * Pad, 0),
        Main(Block.data() + Pad),
        Sub(Main + MainCount),
        Group(Sub + SubCount) {}
  TTotals(const TTotals&) = delete;
  TTotals& operator=(const TTotals&) = delete;
  void Add(const TTotals& Other) {
    for (std::size_t I = 0; I < Block.size(); ++I) Block[I] += Other.Block[I];
  }
};

// What a walk over a run of the master order carries from one record to the next, and leaves.
struct TRun {
  int Next = 0;               // view numbers given
  bool Hidden = false;        // a hidden record met (in the run, or before it when known)
  int CacheFrom = -1;         // Next at the run's first hidden record; -1 none
  int CacheRows = 0;          // visible records after a hidden one
  Currency Running = 0, Forward = 0, Income = 0, Expense = 0;
  int Disabled = 0;
  TTransRec* Prev = nullptr;          // the last counted record; nullptr none yet in the run
  TTransRec* FirstCounted = nullptr;  // met while Prev was nullptr
};

// Whole: everything (the first run, or all of a small list). Sums: selection, the totals and
// what the run adds to the counts and the balance, without writing view numbers or balances.
// Numbers: view numbers, rows cache, balances and day ends of a run whose start is known and
// whose selection is done.
enum class TPass { Whole, Sums, Numbers };

// The slot of Rec in List, -1 for a record not in it (one linked from elsewhere counts nowhere).
template <class TRec>
QB_ALWAYS_INLINE std::ptrdiff_t SlotIn(const std::vector<TRec*>& List, const TRec* Rec) {
  const std::size_t Slot = static_cast<std::size_t>(Rec->WalkSlot);
  return Slot < List.size() && List[Slot] == Rec ? static_cast<std::ptrdiff_t>(Slot) : -1;
}

QB_ALWAYS_INLINE void AddTotals(const TBookLists& L, const TTransRec& R, TTotals& T) {
  // The sub account's own link names the same main account and lies in a line already loaded.
  const TMainActRec* Main = R.SubAct && R.SubAct->MainAct ? R.SubAct->MainAct : R.MainAct;
  if (!Main) Main = L.MainActs.FindByNo(R.MainActNo);
  if (Main)
    if (const std::ptrdiff_t Slot = SlotIn(L.MainActs.MasterList(), Main); Slot >= 0) T.Main[static_cast<std::size_t>(Slot)] += R.Amount;
  const TSubActRec* Sub = R.SubAct ? R.SubAct : L.SubActs.FindByNo(R.MainActNo, R.SubActNo);
  if (Sub)
    if (const std::ptrdiff_t Slot = SlotIn(L.SubActs.MasterList(), Sub); Slot >= 0) T.Sub[static_cast<std::size_t>(Slot)] += R.Amount;
  const TGroupRec* G = R.Group ? R.Group : L.Groups.FindPtr(R.GroupNo);
  if (G)
    if (const std::ptrdiff_t Slot = SlotIn(L.Groups.MasterList(), G); Slot >= 0)
      T.Group[2 * static_cast<std::size_t>(Slot) + (R.Kind == tkIncome ? 0 : 1)] += R.Amount;
}

// Walks Recs[Begin..End) of the master order. The state lives in locals while it runs (the
// records' fields could otherwise alias it and keep it in memory).
template <TPass Pass>
void Walk(const TBookLists& L, const TRules& Rules, std::size_t Begin, std::size_t End, TRun& Run,
          TTotals* Totals, std::vector<TTransRec*>* CacheVec, TTransRec** CacheAt) {
  constexpr bool Sums = Pass != TPass::Numbers, Numbers = Pass != TPass::Sums;
  const std::vector<TTransRec*>& Recs = L.Trans.MasterList();
  const std::size_t Size = Recs.size();
  int Next = Run.Next, CacheFrom = Run.CacheFrom, CacheRows = Run.CacheRows, Disabled = Run.Disabled;
  bool Hidden = Run.Hidden;
  Currency Running = Run.Running, Forward = Run.Forward, Income = Run.Income, Expense = Run.Expense;
  TTransRec* Prev = Run.Prev;
  TTransRec* FirstCounted = Run.FirstCounted;
  for (std::size_t I = Begin; I < End; ++I) {
    if (I + PrefetchDistance < Size) PrefetchRecordNumbers(Recs[I + PrefetchDistance]);
    TTransRec& R = *Recs[I];
    if constexpr (Sums) SelectOne(L, R, Rules.Select);
    const bool Visible = !(R.Date < Rules.From || R.Date > Rules.To || !R.InSelection || !R.FindMatch ||
                           (Rules.HideOpenBal && R.Kind == tkOpenBal));
    const bool Counted = R.Enabled || Rules.CountsDisabled;
    if (!Visible) {
      if constexpr (Numbers) StoreIfChanged(R.ViewIndex, -1);
      // Rows before the first hidden one are found at their own place (ViewItems).
      if (!Hidden) CacheFrom = Next;
      Hidden = true;
      if (Rules.CarryForward && R.Date < Rules.From && R.InSelection && R.FindMatch && Counted) {
        // Before the range: what the selection would count had the range started earlier. The
        // master order is by date, so all of it comes before the first shown row.
        const Currency Amount = transwalk::SignedAmount(R);
        Running += Amount;
        Forward += Amount;
      }
    } else {
      if constexpr (Numbers) StoreIfChanged(R.ViewIndex, Next);
      if (Hidden) {
        if constexpr (Pass == TPass::Whole) CacheVec->push_back(&R);
        else if constexpr (Pass == TPass::Numbers) *CacheAt++ = &R;
        ++CacheRows;
      }
      ++Next;
      if constexpr (Sums)
        if (R.Enabled || Rules.ListCountsDisabled) transwalk::AddToSides(R, Income, Expense);
      if (Counted) {
        Running += transwalk::Signed(R);
        if constexpr (Numbers) {
          if (Prev) StoreIfChanged(Prev->EndOfDay, R.Date > Prev->Date);
          else FirstCounted = &R;
        }
        Prev = &R;
        if constexpr (Sums)
          if (R.IsNormal()) AddTotals(L, R, *Totals);
      }
    }
    if constexpr (Numbers) StoreIfChanged(R.Balance, Running);  // unchanged lines stay clean
    if constexpr (Sums)
      if (!R.Enabled) ++Disabled;
  }
  Run.Next = Next;
  Run.CacheFrom = CacheFrom;
  Run.CacheRows = CacheRows;
  Run.Disabled = Disabled;
  Run.Hidden = Hidden;
  Run.Running = Running;
  Run.Forward = Forward;
  Run.Income = Income;
  Run.Expense = Expense;
  Run.Prev = Prev;
  Run.FirstCounted = FirstCounted;
}

// The first run's share of a list walked on two threads: it does everything where the other
// thread only sums, so it takes less than half.
constexpr double WholeShare = 0.46;
}  // namespace

void RecalcWalkInMasterOrder(TBookLists& L) {
  TTransList& T = L.Trans;
  {
    int Slot = 0;
    for (TMainActRec* M : L.MainActs.MasterList()) M->WalkSlot = Slot++;
    Slot = 0;
    for (TSubActRec* S : L.SubActs.MasterList()) S->WalkSlot = Slot++;
    Slot = 0;
    for (TGroupRec* G : L.Groups.MasterList()) G->WalkSlot = Slot++;
  }
  TTransList::TFilterWalk Filter = T.BeginFilter();
  TTransList::TBalanceWalk Balances = T.BeginBalances();
  const TRules Rules{TSelectionRules(), Filter.From,           Filter.To,
                     Filter.HideOpenBal, Filter.CountDisabled, Balances.CountDisabled,
                     Balances.CarryForward};
  const std::size_t N = T.MasterList().size();
  std::vector<TTransRec*>& Cache = T.RowsCache();
  TTotals Totals(L);
  TRun First;
  First.Prev = Balances.Prev;  // the first record of the master order
  TRun Whole;  // the list's results
  if (N < static_cast<std::size_t>(std::max(RecalcThreadsFrom, 2)) || std::thread::hardware_concurrency() < 2) {
    Walk<TPass::Whole>(L, Rules, 0, N, First, &Totals, &Cache, nullptr);
    Whole = First;
  } else {
    // [0, M) whole here; [M, P) and [P, N) summed there, then numbered one here and one there.
    const std::size_t M = static_cast<std::size_t>(static_cast<double>(N) * WholeShare);
    const std::size_t P = M + (N - M) / 2;
    TTotals OtherTotals(L);
    TRun Sums[2];
    {
      TOtherThread Other([&] {
        Walk<TPass::Sums>(L, Rules, M, P, Sums[0], &OtherTotals, nullptr, nullptr);
        Walk<TPass::Sums>(L, Rules, P, N, Sums[1], &OtherTotals, nullptr, nullptr);
      });
      Walk<TPass::Whole>(L, Rules, 0, M, First, &Totals, &Cache, nullptr);
      Other.Wait();
    }
    Totals.Add(OtherTotals);
    // Where each summed run starts: the view number, the balance, whether a hidden row came before
    // (then all its visible rows go to the rows cache), and its place in the cache.
    TRun Numbered[2];
    TRun Before = First;
    std::size_t CacheRows = Cache.size();
    std::size_t CacheAt[2];
    Whole = First;
    for (int K = 0; K < 2; ++K) {
      const TRun& S = Sums[K];
      Numbered[K].Next = Before.Next;
      Numbered[K].Hidden = Before.Hidden;
      Numbered[K].Running = Before.Running;
      CacheAt[K] = CacheRows;
      CacheRows += static_cast<std::size_t>(Before.Hidden ? S.Next : S.CacheRows);
      if (Whole.CacheFrom < 0 && S.CacheFrom >= 0) Whole.CacheFrom = Before.Next + S.CacheFrom;
      Before.Next += S.Next;
      Before.Hidden = Before.Hidden || S.Hidden;
      Before.Running += S.Running;
      Whole.Forward += S.Forward;
      Whole.Income += S.Income;
      Whole.Expense += S.Expense;
      Whole.Disabled += S.Disabled;
    }
    Whole.Next = Before.Next;
    Whole.Running = Before.Running;
    Cache.resize(CacheRows);
    {
      TOtherThread Other([&] { Walk<TPass::Numbers>(L, Rules, P, N, Numbered[1], nullptr, nullptr, Cache.data() + CacheAt[1]); });
      Walk<TPass::Numbers>(L, Rules, M, P, Numbered[0], nullptr, nullptr, Cache.data() + CacheAt[0]);
      Other.Wait();
    }
    // The day ends across the runs' borders: the last counted record before a run ends its day
    // when the run's first counted one is later.
    for (const TRun& R : Numbered) {
      if (R.FirstCounted) StoreIfChanged(Whole.Prev->EndOfDay, R.FirstCounted->Date > Whole.Prev->Date);
      if (R.Prev) Whole.Prev = R.Prev;
    }
  }
  // Every total was zero before the walk: each is what the walk summed.
  for (TMainActRec* M : L.MainActs.MasterList()) M->Total = Totals.Main[static_cast<std::size_t>(M->WalkSlot)];
  for (TSubActRec* S : L.SubActs.MasterList()) S->Total = Totals.Sub[static_cast<std::size_t>(S->WalkSlot)];
  for (TGroupRec* G : L.Groups.MasterList()) {
    G->IncomeTotal = Totals.Group[2 * static_cast<std::size_t>(G->WalkSlot)];
    G->ExpenseTotal = Totals.Group[2 * static_cast<std::size_t>(G->WalkSlot) + 1];
  }
  L.MainActs.IncomeTotal = L.MainActs.ExpenseTotal = 0;
  L.SubActs.IncomeTotal = L.SubActs.ExpenseTotal = 0;
  L.Groups.IncomeTotal = L.Groups.ExpenseTotal = 0;
  T.SetRowsCacheFrom(Whole.CacheFrom < 0 ? 0 : Whole.CacheFrom);
  Filter.Next = Whole.Next;
  Filter.Income = Whole.Income;
  Filter.Expense = Whole.Expense;
  T.EndFilter(Filter);
  Balances.Running = Whole.Running;
  Balances.Forward = Whole.Forward;
  Balances.Disabled = Whole.Disabled;
  Balances.Prev = Whole.Prev;
  T.EndBalances(Balances);
}
