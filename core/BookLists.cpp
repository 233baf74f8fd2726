#include "BookLists.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <thread>
#include <utility>
#include <vector>

#include "DateKey.h"
#include "NumberIndex.h"
#include "OtherThread.h"
#include "Prefetch.h"
#include "RecalcWalk.h"
#include "TransSelect.h"

void TBookLists::Clear() {
  Transfers.Clear();
  Trans.Clear();
  SubActs.Clear();
  MainActs.Clear();
  Groups.Clear();
  Cats.Clear();
  Books.Clear();
}

namespace {
// Lookups of one list by number, built once per pass.
template <class TList, class TGetNo>
TNumberIndex NumberIndexOf(const TList& List, TGetNo GetNo) {
  TNumberIndex Index;
  const auto& Recs = List.MasterList();
  Index.Build(List.Count(), [&](int I) { return static_cast<std::int64_t>(GetNo(*Recs[I])); });
  return Index;
}

// Sub accounts by (main account slot, sub number).
struct TSubIndex {
  std::vector<TNumberIndex> ByMain;  // per main account slot
  std::vector<std::vector<TSubActRec*>> Recs;

  TSubIndex(const TMainActList& Mains, const TNumberIndex& MainIndex, const TSubActList& Subs) {
    ByMain.resize(Mains.Count());
    Recs.resize(Mains.Count());
    for (TSubActRec* S : Subs.MasterList()) {
      int Slot = MainIndex.Find(S->MainActNo);
      if (Slot >= 0) Recs[Slot].push_back(S);
    }
    for (std::size_t M = 0; M < Recs.size(); ++M) {
      const auto& List = Recs[M];
      ByMain[M].Build(static_cast<int>(List.size()), [&](int I) { return static_cast<std::int64_t>(List[I]->ActNo); });
    }
  }
  TSubActRec* Find(int MainSlot, std::int32_t ActNo) const {
    if (MainSlot < 0) return nullptr;
    int I = ByMain[MainSlot].Find(ActNo);
    return I < 0 ? nullptr : Recs[MainSlot][I];
  }
};

// The record in Slot of List, nullptr for -1 (a number that matched nothing).
template <class TList>
auto* Lookup(const TList& List, int Slot) {
  return Slot < 0 ? nullptr : &List.Items(Slot);
}

// The lookups of one linking pass; Link only reads them, so two threads may link at once.
struct TLinker {
  TNumberIndex Mains, Groups, Books, Cats;
  TSubIndex Subs;
  // The lists' records by slot (an index's slots are within its list).
  TBookRec* const* BookAt;
  TMainActRec* const* MainAt;
  TGroupRec* const* GroupAt;

  explicit TLinker(const TBookLists& Lists)
      : Mains(NumberIndexOf(Lists.MainActs, [](const TMainActRec& R) { return R.ActNo; })),
        Groups(NumberIndexOf(Lists.Groups, [](const TGroupRec& R) { return R.GroupNo; })),
        Books(NumberIndexOf(Lists.Books, [](const TBookRec& R) { return R.BookNo; })),
        Cats(NumberIndexOf(Lists.Cats, [](const TCatRec& R) { return R.CatID; })),
        Subs(Lists.MainActs, Mains, Lists.SubActs),
        BookAt(Lists.Books.MasterList().data()),
        MainAt(Lists.MainActs.MasterList().data()),
        GroupAt(Lists.Groups.MasterList().data()) {}
  template <class TRec>
  static TRec* At(TRec* const* Recs, int Slot) {
    return Slot < 0 ? nullptr : Recs[Slot];
  }

  // Links R; false when a number matches nothing. An opening balance's book is given back in
  // OpenBalOf (the caller links the book to it: the last one of a book in master order wins).
  bool Link(TTransRec& R, TBookRec*& OpenBalOf) const {
    TMainActRec* Main = nullptr;
    TSubActRec* Sub = nullptr;
    TGroupRec* Group = nullptr;
    TBookRec* Other = nullptr;
    TBookRec* Book = At(BookAt, Books.Find(R.BookNo));
    bool Linked = Book != nullptr;
    OpenBalOf = nullptr;
    switch (R.Kind) {
      case tkOpenBal:
        OpenBalOf = Book;
        break;
      case tkTransferFrom:
      case tkTransferTo:
        Other = At(BookAt, Books.Find(R.GroupNo));
        Linked = Linked && Other;
        break;
      case tkIncome:
      case tkExpense: {
        int MainSlot = Mains.Find(R.MainActNo);
        Main = At(MainAt, MainSlot);
        Sub = Subs.Find(MainSlot, R.SubActNo);
        Group = At(GroupAt, Groups.Find(R.GroupNo));
        Linked = Linked && Main && Sub && Group;
        break;
      }
      default: break;
    }
    // Stored only where they differ: linking again leaves the records untouched.
    StoreIfChanged(R.MainAct, Main);
    StoreIfChanged(R.SubAct, Sub);
    StoreIfChanged(R.Group, Group);
    StoreIfChanged(R.OtherBook, Other);
    StoreIfChanged(R.Book, Book);
    return Linked;
  }

  // Sub accounts to their main account; returns the sub and main accounts that refer to nothing.
  int LinkAccounts(TBookLists& Lists) const {
    int Dangling = 0;
    for (TSubActRec* S : Lists.SubActs.MasterList()) {
      S->MainAct = Lookup(Lists.MainActs, Mains.Find(S->MainActNo));
      if (!S->MainAct) ++Dangling;
    }
    for (const TMainActRec* M : Lists.MainActs.MasterList())
      if (Cats.Find(M->CatID) < 0) ++Dangling;
    return Dangling;
  }
};

// One part of the load's walk (ResolveLinksForLoad): the transactions From..To-1 of the master
// order, linked and looked at. Two parts lie side by side, so each is a cache line apart from
// the other and the walk keeps its state in locals (a store per record into a line the other
// thread writes too would take the line from it at every record).
struct alignas(64) TSurveyPart {
  int Dangling = 0;
  bool InOrder = true;
  bool NotANumber = false;  // a date that is not a number
  TDateTime First = std::numeric_limits<TDateTime>::infinity();
  TDateTime Last = -std::numeric_limits<TDateTime>::infinity();
  datekey::TDateKey FirstKey{}, LastKey{};
  std::vector<std::pair<TBookRec*, TTransRec*>> OpenBals;  // in master order

  void Walk(const TLinker& Links, const std::vector<TTransRec*>& Recs, std::size_t From, std::size_t To) {
    if (From >= To) return;
    int Unlinked = 0;
    bool Ordered = true, Nan = false;
    TDateTime Earliest = First, Latest = Last;
    datekey::TDateKey Prev{};
    for (std::size_t I = From; I < To; ++I) {
      if (I + PrefetchDistance < To) PrefetchRecordNumbers(Recs[I + PrefetchDistance]);
      TTransRec* R = Recs[I];
      TBookRec* OpenBalOf = nullptr;
      if (!Links.Link(*R, OpenBalOf)) ++Unlinked;
      if (OpenBalOf) OpenBals.emplace_back(OpenBalOf, R);
      StoreIfChanged(R->InSelection, true);
      const TDateTime D = R->Date;
      if (std::isnan(D)) {
        Nan = true;
      } else {
        Earliest = std::min(Earliest, D);
        Latest = std::max(Latest, D);
      }
      const datekey::TDateKey Key = datekey::MakeDateKey(R);  // needs the book just linked
      if (I == From) FirstKey = Key;
      else if (datekey::DateKeyLess(Key, Prev)) Ordered = false;
      Prev = Key;
    }
    Dangling = Unlinked;
    InOrder = Ordered;
    NotANumber = Nan;
    First = Earliest;
    Last = Latest;
    LastKey = Prev;
  }
};

}  // namespace

int ResolveLinks(TBookLists& L) {
  const TLinker Links(L);
  int Dangling = 0;
  const auto& Recs = L.Trans.MasterList();
  for (std::size_t I = 0; I < Recs.size(); ++I) {
    if (I + PrefetchDistance < Recs.size()) PrefetchRecordNumbers(Recs[I + PrefetchDistance]);
    TTransRec* R = Recs[I];
    TBookRec* OpenBalOf = nullptr;
    if (!Links.Link(*R, OpenBalOf)) ++Dangling;
    if (OpenBalOf) StoreIfChanged(OpenBalOf->OpenBal, R);
  }
  return Dangling + Links.LinkAccounts(L);
}

TLoadSurvey ResolveLinksForLoad(TBookLists& L) {
  const TLinker Links(L);
  const auto& Recs = L.Trans.MasterList();
  const std::size_t N = Recs.size();
  TSurveyPart Parts[2];
  if (N < static_cast<std::size_t>(std::max(RecalcThreadsFrom, 2)) || std::thread::hardware_concurrency() < 2) {
    Parts[0].Walk(Links, Recs, 0, N);
  } else {
    // Each half is linked on its own thread; no record is written by both, and the books'
    // opening balances are linked afterwards, in master order.
    const std::size_t Mid = N / 2;
    TOtherThread Other([&] { Parts[1].Walk(Links, Recs, Mid, N); });
    Parts[0].Walk(Links, Recs, 0, Mid);
    Other.Wait();
    if (Parts[0].InOrder && datekey::DateKeyLess(Parts[1].FirstKey, Parts[0].LastKey)) Parts[0].InOrder = false;
  }
  TLoadSurvey S;
  S.InDateOrder = true;
  bool NotANumber = false;
  TDateTime First = Parts[0].First, Last = Parts[0].Last;
  for (const TSurveyPart& P : Parts) {
    S.Dangling += P.Dangling;
    S.InDateOrder = S.InDateOrder && P.InOrder;
    NotANumber = NotANumber || P.NotANumber;
    First = std::min(First, P.First);
    Last = std::max(Last, P.Last);
    for (const auto& [Book, R] : P.OpenBals) StoreIfChanged(Book->OpenBal, R);
  }
  S.Dangling += Links.LinkAccounts(L);
  if (N > 0 && !NotANumber) {
    S.DatesKnown = true;
    S.First = First;
    S.Last = Last;
  }
  return S;
}

bool PlaceTransactionsInMasterOrder(TBookLists& L) {
  return L.Trans.PlaceInMasterOrder([&L](auto NewAddress) {
    for (TBookRec* B : L.Books.MasterList())
      if (B->OpenBal) B->OpenBal = NewAddress(B->OpenBal);
    L.Transfers.Relocate(NewAddress);
  });
}

bool LinkTransaction(TBookLists& L, TTransRec& R) {
  R.Book = L.Books.FindPtr(R.BookNo);
  R.MainAct = nullptr;
  R.SubAct = nullptr;
  R.Group = nullptr;
  R.OtherBook = nullptr;
  bool Linked = R.Book != nullptr;
  switch (R.Kind) {
    case tkOpenBal:
      if (R.Book) R.Book->OpenBal = &R;
      break;
    case tkTransferFrom:
    case tkTransferTo:
      R.OtherBook = L.Books.FindPtr(R.GroupNo);
      Linked = Linked && R.OtherBook;
      break;
    case tkIncome:
    case tkExpense:
      R.MainAct = L.MainActs.FindByNo(R.MainActNo);
      R.SubAct = L.SubActs.FindByNo(R.MainActNo, R.SubActNo);
      R.Group = L.Groups.FindPtr(R.GroupNo);
      Linked = Linked && R.MainAct && R.SubAct && R.Group;
      break;
    default: break;
  }
  return Linked;
}

namespace {
void ZeroAccountTotals(TBookLists& L) {
  for (TMainActRec* M : L.MainActs.MasterList()) M->Total = 0;
  for (TSubActRec* S : L.SubActs.MasterList()) S->Total = 0;
  L.MainActs.IncomeTotal = L.MainActs.ExpenseTotal = 0;
  L.SubActs.IncomeTotal = L.SubActs.ExpenseTotal = 0;
}

void ZeroGroupTotals(TBookLists& L) {
  for (TGroupRec* G : L.Groups.MasterList()) G->IncomeTotal = G->ExpenseTotal = 0;
  L.Groups.IncomeTotal = L.Groups.ExpenseTotal = 0;
}

bool CountsOnAccounts(const TTransRec& R) { return R.ViewIndex != -1 && IsCounted(R) && R.IsNormal(); }

// The list totals a walk adds up (in locals, so they stay in registers), stored at its end.
// RecalcAll passes TNoSums: the lists' Recount that follows it sums them again.
struct TNoSums {
  Currency MainIn, MainEx, SubIn, SubEx, GroupIn, GroupEx;
  static constexpr bool Wanted = false;
};
struct TListSums {
  static constexpr bool Wanted = true;
  Currency MainIn = 0, MainEx = 0, SubIn = 0, SubEx = 0, GroupIn = 0, GroupEx = 0;
  void StoreAccounts(TBookLists& L) const {
    L.MainActs.IncomeTotal += MainIn;
    L.MainActs.ExpenseTotal += MainEx;
    L.SubActs.IncomeTotal += SubIn;
    L.SubActs.ExpenseTotal += SubEx;
  }
  void StoreGroups(TBookLists& L) const {
    L.Groups.IncomeTotal += GroupIn;
    L.Groups.ExpenseTotal += GroupEx;
  }
};

// Adds to the main and sub account totals, through the links when they are there; an account
// that does not exist (a damaged book) is left out.
template <class TSums>
inline void AccountOne(TBookLists& L, const TTransRec& R, TSums& Sums) {
  // The sub account's own link names the same main account and lies in a line already loaded.
  TMainActRec* Main = R.SubAct && R.SubAct->MainAct ? R.SubAct->MainAct : R.MainAct;
  if (!Main) Main = L.MainActs.FindByNo(R.MainActNo);
  // The list sums without a branch on the kind (see transwalk).
  using transwalk::MaskOf;
  if (Main) {
    Main->Total += R.Amount;
    if constexpr (TSums::Wanted) {
      const Currency Income = MaskOf(Main->Kind == 1);
      Sums.MainIn += R.Amount & Income;
      Sums.MainEx += R.Amount & ~Income;
    }
  }
  TSubActRec* Sub = R.SubAct ? R.SubAct : L.SubActs.FindByNo(R.MainActNo, R.SubActNo);
  if (Sub) {
    Sub->Total += R.Amount;
    if constexpr (TSums::Wanted) {
      const Currency Income = MaskOf(Sub->Kind == 1);
      Sums.SubIn += R.Amount & Income;
      Sums.SubEx += R.Amount & ~Income;
    }
  }
}

// AddAmount of the group list (a missing group is ignored).
template <class TSums>
inline void GroupOne(TBookLists& L, const TTransRec& R, TSums& Sums) {
  TGroupRec* G = R.Group ? R.Group : L.Groups.FindPtr(R.GroupNo);
  if (!G) return;
  const bool Income = R.Kind == tkIncome;
  *(Income ? &G->IncomeTotal : &G->ExpenseTotal) += R.Amount;
  if constexpr (TSums::Wanted) {
    const Currency Mask = transwalk::MaskOf(Income);
    Sums.GroupIn += R.Amount & Mask;
    Sums.GroupEx += R.Amount & ~Mask;
  }
}

// What a transaction adds to a book's (and the list's) income and expense totals: transfers
// count on their side, an opening balance by its sign.
void IncomeExpenseOf(const TTransRec& R, Currency& In, Currency& Out) {
  switch (R.Kind) {
    case tkIncome:
    case tkTransferFrom: In += R.Amount; break;
    case tkExpense:
    case tkTransferTo: Out += R.Amount; break;
    case tkOpenBal:
      if (R.Amount >= 0) In += R.Amount;
      else Out -= R.Amount;
      break;
    default: break;
  }
}

template <class TVisit>
void ForEachMaster(const TBookLists& L, TVisit Visit) {
  ForEachAhead(L.Trans.MasterList(), Visit);
}
}  // namespace

void ApplySelection(TBookLists& L) {
  TSelectionRules Rules;
  ForEachMaster(L, [&](TTransRec& R) { SelectOne(L, R, Rules); });
}

void RecalcAccountTotals(TBookLists& L) {
  ZeroAccountTotals(L);
  TListSums Sums;
  ForEachMaster(L, [&](TTransRec& R) {
    if (CountsOnAccounts(R)) AccountOne(L, R, Sums);
  });
  Sums.StoreAccounts(L);
}

void RecalcAccountTotalsOver(TBookLists& L, TDateTime From, TDateTime To) {
  From = std::floor(From);
  To = std::floor(To);
  ZeroAccountTotals(L);
  TListSums Sums;
  // What ApplyFilter would show with these limits, with the list's own limits left alone.
  ForEachMaster(L, [&](TTransRec& R) {
    if (R.Date >= From && R.Date <= To && R.InSelection && R.FindMatch && IsCounted(R) && R.IsNormal())
      AccountOne(L, R, Sums);
  });
  Sums.StoreAccounts(L);
}

void RecalcTotalsOver(TBookLists& L, TDateTime From, TDateTime To, Currency& Income, Currency& Expense) {
  From = std::floor(From);
  To = std::floor(To);
  ZeroAccountTotals(L);
  for (TBookRec* B : L.Books.MasterList()) B->IncomeTotal = B->ExpenseTotal = 0;
  Income = Expense = 0;
  const bool HideOpenBal = DateRangeActive && !UseOpenBalInSel;
  const bool CountDisabled = L.Trans.FindIncludesDisabled || IncludeDisabledInCalc;
  TListSums Sums;
  ForEachMaster(L, [&](TTransRec& R) {
    // Shown with these limits (TTransList::FilteredOut).
    if (R.Date < From || R.Date > To || !R.InSelection || !R.FindMatch || (HideOpenBal && R.Kind == tkOpenBal)) return;
    if (R.IsNormal() && IsCounted(R)) AccountOne(L, R, Sums);
    Currency In = 0, Out = 0;
    IncomeExpenseOf(R, In, Out);
    if (TBookRec* B = R.Book ? R.Book : L.Books.FindPtr(R.BookNo)) {
      B->IncomeTotal += In;
      B->ExpenseTotal += Out;
    }
    if (R.Enabled || CountDisabled) {
      Income += In;
      Expense += Out;
    }
  });
  Sums.StoreAccounts(L);
}

void RefilterWithTotals(TBookLists& L) {
  TTransList& T = L.Trans;
  if (&T.MasterList() != &T.DisplayList() && T.MasterList() != T.DisplayList()) {
    // View numbers follow the display order: a walk of their own.
    T.ApplyFilter();
    RecalcAccountTotals(L);
    RecalcGroupTotals(L);
    return;
  }
  ZeroAccountTotals(L);
  ZeroGroupTotals(L);
  TListSums Sums;
  TTransList::TFilterWalk Filter = T.BeginFilter();
  ForEachMaster(L, [&](TTransRec& R) {
    T.FilterOne(R, Filter);
    if (CountsOnAccounts(R)) {
      AccountOne(L, R, Sums);
      GroupOne(L, R, Sums);
    }
  });
  T.EndFilter(Filter);
  Sums.StoreAccounts(L);
  Sums.StoreGroups(L);
}

void RecalcGroupTotals(TBookLists& L) {
  ZeroGroupTotals(L);
  TListSums Sums;
  ForEachMaster(L, [&](TTransRec& R) {
    if (CountsOnAccounts(R)) GroupOne(L, R, Sums);
  });
  Sums.StoreGroups(L);
}

void RecalcCategoryTotals(TBookLists& L) {
  for (TCatRec* C : L.Cats.MasterList()) C->Total = 0;
  L.Cats.IncomeTotal = L.Cats.ExpenseTotal = 0;
  TNumberIndex Cats = NumberIndexOf(L.Cats, [](const TCatRec& R) { return R.CatID; });
  for (TMainActRec* M : L.MainActs.MasterList()) {
    if (M->ViewIndex == -1) continue;
    TCatRec* C = Lookup(L.Cats, Cats.Find(M->CatID));
    if (!C) continue;  // a category that does not exist (a damaged book) has no total to take it
    C->Total += M->Total;
    (C->Kind == 1 ? L.Cats.IncomeTotal : L.Cats.ExpenseTotal) += M->Total;
  }
}

// The steps run in the required order per transaction, fused into one walk of the master order:
// selection, visibility, running balance and account and group totals of a transaction depend
// only on that transaction and the ones before it (RecalcWalk.cpp). View numbers follow the
// display order, so when it differs from the master order they are given by a separate
// ApplyFilter pass.
void RecalcAll(TBookLists& L) {
  TTransList& T = L.Trans;
  if (&T.MasterList() == &T.DisplayList() || T.MasterList() == T.DisplayList()) {
    RecalcWalkInMasterOrder(L);
  } else {
    const TSelectionRules Rules;
    ZeroAccountTotals(L);
    ZeroGroupTotals(L);
    TNoSums Sums;  // the Recounts below sum the lists
    TTransList::TBalanceWalk Balances = T.BeginBalances();
    const bool CountDisabled = IncludeDisabledInCalc;
    ForEachMaster(L, [&](TTransRec& R) {
      SelectOne(L, R, Rules);
      if (T.FilteredOut(R)) StoreIfChanged(R.ViewIndex, -1);
      else if (R.ViewIndex == -1) R.ViewIndex = 0;  // numbered by ApplyFilter below
      T.BalanceOne(R, Balances);
      if (R.ViewIndex != -1 && (R.Enabled || CountDisabled) && R.IsNormal()) {
        AccountOne(L, R, Sums);
        GroupOne(L, R, Sums);
      }
    });
    T.ApplyFilter();
    T.EndBalances(Balances);
  }
  L.MainActs.Recount();
  L.SubActs.Recount();
  L.Groups.Recount();
  RecalcCategoryTotals(L);  // needs the main accounts' view indexes
  L.Cats.Recount();
}

void RecalcBookTotals(TBookLists& L) {
  for (TBookRec* B : L.Books.MasterList()) B->IncomeTotal = B->ExpenseTotal = 0;
  ForEachMaster(L, [&](const TTransRec& R) {
    if (R.ViewIndex == -1) return;
    TBookRec* B = R.Book ? R.Book : L.Books.FindPtr(R.BookNo);
    if (B) IncomeExpenseOf(R, B->IncomeTotal, B->ExpenseTotal);
  });
}

bool AllBooksShown(const TBookLists& L) { return L.Books.AllShown(); }

void InstallTotalsHooks(TBookLists& L) {
  // Only income and expense transactions sit on accounts and groups; for the other kinds the
  // numbers mean something else (transfer partner, other book) and must not be booked.
  L.Trans.OnAddTotals = [&L](std::int32_t MainActNo, std::int32_t SubActNo, std::int32_t GroupNo, int Kind,
                             Currency Amount) {
    if (Kind != tkIncome && Kind != tkExpense) return;
    L.MainActs.AddAmount(MainActNo, Amount);
    L.SubActs.AddAmount(MainActNo, SubActNo, Amount);
    L.Groups.AddAmount(GroupNo, Kind, Amount);
  };
  L.Trans.OnRemoveTotals = [&L](std::int32_t MainActNo, std::int32_t SubActNo, std::int32_t GroupNo, int Kind,
                                Currency Amount) {
    if (Kind != tkIncome && Kind != tkExpense) return;
    L.MainActs.SubtractAmount(MainActNo, Amount);
    L.SubActs.SubtractAmount(MainActNo, SubActNo, Amount);
    L.Groups.SubtractAmount(GroupNo, Kind, Amount);
  };
}

void RemoveTotalsHooks(TBookLists& L) {
  L.Trans.OnAddTotals = nullptr;
  L.Trans.OnRemoveTotals = nullptr;
}
