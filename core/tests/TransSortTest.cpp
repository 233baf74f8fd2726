#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <random>
#include <tuple>

#include "BookFixture.h"
#include "RecalcWalk.h"

namespace {
// Seven transactions whose keys differ in every sort column; names chosen so that name orders
// and number orders disagree.
class SortBook : public ::testing::Test, public BookFixture {
 protected:
  SortBook() {
    AddBook(0, "Bank");  // position 0
    AddBook(1, "Cash");  // position 1
    AddMain(100, "Sales", 1, 0);
    AddMain(200, "Rent", 2, 6);
    AddMain(300, "Interest", 1, 1);
    AddSub(100, 1, "Zed", 1);
    AddSub(200, 2, "Able", 2);
    AddSub(300, 3, "Mid", 1);
    AddGroup(0, "Zulu");
    AddGroup(1, "Alpha");
    Rows = {
        {8, '0', tkOpenBal, D0, 1, "", 0, 0, 0, 100},            // a
        {9, '0', tkOpenBal, D0, 0, "", 0, 0, 0, 200},            // b
        {5, 'b', tkIncome, D1, 0, "r2", 300, 3, 1, 30},          // c
        {5, 'a', tkIncome, D1, 0, "r1", 100, 1, 0, 40},          // d
        {3, '0', tkExpense, D1, 1, "R9", 200, 2, 1, 10},         // e
        {4, '0', tkTransferTo, D0, 1, "a", 6, 0, 0, 5},          // f
        {6, '0', tkTransferFrom, D0, 0, "b", 4, 0, 1, 5},        // g
    };
    for (const TTransRow& R : Rows) AddTrans(R);
    ResolveLinks(L);
    SetAppLimits();
  }
  void SetAppLimits() {
    L.Trans.SetDateRange(2);
    RecalcAll(L);
  }
  // Rows in display order as letters a..g.
  std::string DisplayOrder() {
    std::string Out;
    for (TTransRec* R : L.Trans.DisplayList())
      for (std::size_t I = 0; I < Rows.size(); ++I)
        if (Rows[I].TransNo == R->TransNo && Rows[I].Letter == R->SplitLetter) Out += static_cast<char>('a' + I);
    return Out;
  }
  std::vector<TTransRow> Rows;
};
}  // namespace

TEST_F(SortBook, EveryCode) {
  struct {
    int Code;
    const char* Order;
  } Cases[] = {
      {0, "baefdcg"},  // opening balances by book position, then number and letter
      {1, "bgafdce"},  // date, book position, opening balance first, number, letter
      {2, "baedcfg"},  // class; references byte-wise ("R9" before "r1")
      {3, "badecgf"},  // class; main account number; transfers by kind then position
      {4, "bacedgf"},  // main account name
      {5, "badecgf"},  // sub account number
      {6, "baecdgf"},  // sub account name
      {7, "badecgf"},  // group number
      {8, "baecdgf"},  // group name
      {9, "bafgecd"},  // amount, then number
  };
  for (auto& C : Cases) {
    L.Trans.SortBy(C.Code);
    EXPECT_EQ(DisplayOrder(), C.Order) << "code " << C.Code;
  }
  L.Trans.SortBy(10);  // letters alone: the '0' rows in any order, then a, b
  EXPECT_EQ(DisplayOrder().substr(5), "dc");
  // ApplyFilter ran: view indexes follow the display order.
  for (int I = 0; I < 7; ++I) EXPECT_EQ(L.Trans.DisplayList()[I]->ViewIndex, I);
  std::string Before = DisplayOrder();
  L.Trans.SortBy(42);  // unknown code: order kept, filter applied
  EXPECT_EQ(DisplayOrder(), Before);
}

TEST_F(SortBook, MasterByDateFollowsBookPositionsAfterReordering) {
  L.Trans.SortMasterByDate();
  std::vector<int> Expected{9, 6, 8, 4, 5, 5, 3};
  EXPECT_EQ(MasterNos(), Expected);
  // Swap the books: Cash first.
  TBookRec* Bank = &L.Books.Items(0);
  TBookRec* Cash = &L.Books.Items(1);
  L.Books.Replace(0, Cash);
  L.Books.Replace(1, Bank);
  L.Books.Renumber();
  L.Trans.SortMasterByDate();
  EXPECT_EQ(MasterNos(), (std::vector<int>{8, 4, 9, 6, 3, 5, 5}));
}

// Loading sorts both orders in one go; the result is what the two sorts give on their own.
TEST_F(SortBook, BothOrdersByDateAsTheTwoSortsGiveThem) {
  L.Trans.SortBy(4);  // display and master orders differ from each other and from the date order
  L.Trans.SortBothByDate();
  EXPECT_EQ(MasterNos(), (std::vector<int>{9, 6, 8, 4, 5, 5, 3}));
  EXPECT_EQ(DisplayOrder(), "bgafdce");
  EXPECT_EQ(L.Trans.DisplayList(), L.Trans.MasterList());
}

// Loading leaves one order shared by both; adding and deleting keep them the same, and a sort of
// either makes them two again without changing the other.
TEST_F(SortBook, SharedOrdersPartWhenOneIsSorted) {
  L.Trans.SortBy(9);
  L.Trans.SortBothByDate();
  EXPECT_EQ(&L.Trans.DisplayList(), &L.Trans.MasterList());
  AddTrans({20, '0', tkIncome, D2, 0, "", 100, 1, 0, 1});
  EXPECT_EQ(L.Trans.DisplayList().back()->TransNo, 20);
  EXPECT_EQ(MasterNos(), (std::vector<int>{9, 6, 8, 4, 5, 5, 3, 20}));
  L.Trans.Delete(1);
  EXPECT_EQ(MasterNos(), (std::vector<int>{9, 8, 4, 5, 5, 3, 20}));
  EXPECT_EQ(&L.Trans.DisplayList(), &L.Trans.MasterList());
  L.Trans.SortBy(1);  // already so: still shared
  EXPECT_EQ(&L.Trans.DisplayList(), &L.Trans.MasterList());
  L.Trans.SortBy(9);
  EXPECT_NE(&L.Trans.DisplayList(), &L.Trans.MasterList());
  EXPECT_EQ(L.Trans.DisplayList()[2]->TransNo, 20);  // after the opening balances
  EXPECT_EQ(MasterNos(), (std::vector<int>{9, 8, 4, 5, 5, 3, 20}));
  L.Trans.SortBy(1);  // the master order is by date: the date order is the master order
  EXPECT_EQ(&L.Trans.DisplayList(), &L.Trans.MasterList());
  L.Trans.SortBothByDate();
  L.Trans.SortMaster([](const TTransRec& A, const TTransRec& B) { return A.TransNo > B.TransNo; });
  EXPECT_EQ(MasterNos(), (std::vector<int>{20, 9, 8, 5, 5, 4, 3}));
  EXPECT_EQ(DisplayOrder().substr(0, 2), "ba");  // still by date
  L.Trans.SortBy(9);
  L.Trans.SortBy(1);  // a master order not by date: the display is sorted on its own
  EXPECT_NE(&L.Trans.DisplayList(), &L.Trans.MasterList());
  EXPECT_EQ(DisplayOrder(), "bafdce");  // and the new one (20) last
}

// Rows are found by their view index whether hidden records come before them or not.
TEST_F(SortBook, RowsByViewIndexAroundHiddenOnes) {
  for (bool Shared : {true, false}) {
    L.Trans.SortBothByDate();
    if (!Shared) L.Trans.SortBy(9);
    L.Trans.SetDateLimit(1, D1);  // the D0 rows are hidden
    L.Trans.ApplyFilter();
    std::vector<TTransRec*> Visible;
    for (TTransRec* R : L.Trans.DisplayList())
      if (R->ViewIndex != -1) Visible.push_back(R);
    ASSERT_EQ(static_cast<int>(Visible.size()), L.Trans.VisibleCount);
    ASSERT_EQ(Visible.size(), 3u);
    for (int V = 0; V < L.Trans.VisibleCount; ++V) EXPECT_EQ(L.Trans.ViewItems(V), Visible[V]) << V;
    EXPECT_EQ(L.Trans.ViewItems(L.Trans.VisibleCount), nullptr);
    L.Trans.SetDateLimit(1, D0);
  }
}

// Big lists are sorted by date through buckets of days; the order is the same as the
// comparison of the whole key gives (date, book position, opening balance first, number,
// letter), and records with equal keys keep the order they had.
TEST(DateSort, BucketsOfDaysGiveTheKeyOrder) {
  struct TCase {
    const char* Name;
    std::function<TDateTime(int)> Date;
  };
  const TCase Cases[] = {
      {"whole days", [](int I) { return 45000.0 + (I * 7919) % 97; }},
      {"a time of day among them", [](int I) { return 45000.0 + (I * 7919) % 97 + (I == 300 ? 0.5 : 0); }},
      {"a date far out", [](int I) { return I == 5 ? 2.0e6 : 45000.0 + (I * 31) % 11; }},
      {"no date", [](int I) { return I == 7 ? std::nan("") : 45000.0 + I % 3; }},
  };
  for (const TCase& C : Cases) {
    BookFixture F;
    F.AddBook(0, "Bank");
    F.AddBook(1, "Cash");
    F.L.Books.Items(0).Position = 1;  // positions differ from the numbers
    F.L.Books.Items(1).Position = 0;
    for (int I = 0; I < 1000; ++I) {
      TTransRow Row{(I * 37) % 211, static_cast<char>(I % 5 == 0 ? '0' : 'a' + I % 3), I % 97 == 0 ? tkOpenBal : tkIncome,
                    C.Date(I), (I / 3) % 2, "", 100, 1, 0, static_cast<double>(I)};
      F.AddTrans(Row);
    }
    ResolveLinks(F.L);
    std::vector<TTransRec*> Expected = F.L.Trans.DisplayList();
    const auto Key = [](const TTransRec* R) {
      return std::make_tuple(std::isnan(R->Date) ? -1e300 : R->Date, R->Book->Position, R->Kind == tkOpenBal ? 0 : 1,
                             R->TransNo, static_cast<unsigned char>(R->SplitLetter));
    };
    std::stable_sort(Expected.begin(), Expected.end(), [&](auto* A, auto* B) { return Key(A) < Key(B); });
    F.L.Trans.SortBy(1);
    EXPECT_TRUE(F.L.Trans.DisplayList() == Expected) << C.Name;
    F.L.Trans.SortBy(9);
    F.L.Trans.SortMasterByDate();
    EXPECT_TRUE(F.L.Trans.MasterList() == Expected) << C.Name;
  }
}

namespace {
// Everything RecalcAll produces, to compare the fused walk with the steps one by one.
std::vector<std::int64_t> Snapshot(const TBookLists& L) {
  std::vector<std::int64_t> S;
  for (const TTransRec* R : L.Trans.MasterList())
    S.insert(S.end(), {R->ViewIndex, R->Balance, R->InSelection, R->EndOfDay});
  S.insert(S.end(), {L.Trans.VisibleCount, L.Trans.DisabledCount, L.Trans.IncomeTotal, L.Trans.ExpenseTotal});
  for (const TMainActRec* R : L.MainActs.MasterList()) S.insert(S.end(), {R->Total, R->ViewIndex});
  for (const TSubActRec* R : L.SubActs.MasterList()) S.insert(S.end(), {R->Total, R->ViewIndex});
  for (const TGroupRec* R : L.Groups.MasterList()) S.insert(S.end(), {R->IncomeTotal, R->ExpenseTotal, R->ViewIndex});
  for (const TCatRec* R : L.Cats.MasterList()) S.insert(S.end(), {R->Total, R->ViewIndex});
  S.insert(S.end(), {L.MainActs.IncomeTotal, L.MainActs.ExpenseTotal, L.SubActs.ExpenseTotal, L.Groups.IncomeTotal,
                     L.Cats.IncomeTotal, L.Cats.ExpenseTotal});
  return S;
}

void RecalcStepByStep(TBookLists& L) {
  ApplySelection(L);
  L.Trans.ApplyFilter();
  L.Trans.ComputeBalances();
  RecalcAccountTotals(L);
  L.MainActs.Recount();
  L.SubActs.Recount();
  RecalcGroupTotals(L);
  L.Groups.Recount();
  RecalcCategoryTotals(L);
  L.Cats.Recount();
}
}  // namespace

TEST_F(SortBook, RecalcAllEqualsTheStepsInOrder) {
  ByNo(3).Enabled = false;
  struct {
    int DisplayCode;
    std::function<void()> Set;
  } Cases[] = {
      {1, [] {}},
      {4, [] {}},  // display order differs from the master order
      {8, [this] {
         AccountSelActive = true;
         L.SubActs.FindByNo(300, 3)->InSelection = false;
       }},
      {1, [this] {
         DateRangeActive = true;
         L.Trans.SetDateLimit(1, D1);
       }},
      {9, [this] {
         IncludeDisabledInCalc = true;
         L.Books.Items(1).Shown = false;
       }},
  };
  L.Trans.SortMasterByDate();
  for (auto& C : Cases) {
    C.Set();
    L.Trans.SortBy(C.DisplayCode);
    RecalcStepByStep(L);
    std::vector<std::int64_t> Expected = Snapshot(L);
    for (TTransRec* R : L.Trans.MasterList()) R->ViewIndex = 5, R->Balance = 1, R->InSelection = !R->InSelection;
    RecalcAll(L);
    EXPECT_EQ(Snapshot(L), Expected) << "display code " << C.DisplayCode;
  }
}

namespace {
// A few thousand transactions of every kind at random (fixed seed) over two months, some
// disabled, some with a number that matches nothing: enough for RecalcAll to walk the list in
// parts on two threads once RecalcThreadsFrom is lowered.
class RandomBook : public ::testing::Test, public BookFixture {
 protected:
  RandomBook() {
    for (int B = 0; B < 3; ++B) AddBook(B, "Book " + std::to_string(B));
    for (int M = 1; M <= 4; ++M) {
      const int Kind = M % 2 ? tkIncome : tkExpense;
      AddMain(M * 100, "Main " + std::to_string(M), Kind, M % 2 ? 0 : 6);
      for (int S = 1; S <= 2; ++S) AddSub(M * 100, S, "Sub", Kind);
    }
    for (int G = 0; G < 3; ++G) AddGroup(G, "Group");
    std::mt19937 Random(7);
    auto Pick = [&](int N) { return static_cast<int>(Random() % static_cast<unsigned>(N)); };
    int No = 1;
    for (int B = 0; B < 3; ++B) AddTrans({No++, '0', tkOpenBal, D0, B, "", 0, 0, 0, B == 1 ? -100.0 : 500.0});
    for (int I = 0; I < 4000; ++I) {
      const TDateTime Date = D0 + Pick(60);
      const int Book = Pick(3), Roll = Pick(100);
      const bool Enabled = Pick(10) != 0;
      if (Roll < 4) {  // a transfer pair
        const int Other = (Book + 1) % 3;
        AddTrans({No, '0', tkTransferTo, Date, Book, "", No + 1, 0, Other, 25, Enabled});
        AddTrans({No + 1, '0', tkTransferFrom, Date, Other, "", No, 0, Book, 25, Enabled});
        No += 2;
      } else {
        // One in a few hundred names a sub account that does not exist.
        const int Sub = Roll == 99 && Pick(4) == 0 ? 9 : 1 + Pick(2);
        const int Main = 100 * (1 + Pick(4));
        AddTrans({No++, '0', Main % 200 ? tkIncome : tkExpense, Date, Book, "", Main, Sub, Pick(3), 1.0 + Pick(500), Enabled});
      }
    }
    Open();
  }
  ~RandomBook() override {
    RecalcThreadsFrom = KeptThreshold;
    CarryBalanceForward = false;
  }
  const int KeptThreshold = RecalcThreadsFrom;
};
}  // namespace

// Split over threads or not (the first hidden row early, late or in no part), every view number, balance, day end, rows cache entry and total is
// what the steps one by one give.
TEST_F(RandomBook, RecalcAllInPartsEqualsTheSteps) {
  const TDateTime First = L.Trans.DateFrom, Last = L.Trans.DateTo;
  struct {
    const char* Name;
    std::function<void()> Set;
  } Cases[] = {
      {"as opened", [] {}},
      {"disabled counted, a book hidden", [this] {
         IncludeDisabledInCalc = true;
         L.Books.Items(1).Shown = false;
       }},
      {"range from the middle, balance carried", [&] {
         DateRangeActive = CarryBalanceForward = true;
         L.Trans.SetDateLimit(1, First + 25);
       }},
      {"range ends at three quarters, opening balances shown", [&] {
         DateRangeActive = UseOpenBalInSel = true;
         L.Trans.SetDateLimit(2, First + 45);
       }},
      {"range ends early: the later parts show nothing", [&] {
         DateRangeActive = true;
         L.Trans.SetDateLimit(2, First + 10);
       }},
      {"search in the later half, disabled included", [&] {
         TransSelActive = UseOpenBalInSel = true;
         L.Trans.FindIncludesDisabled = true;
         for (TTransRec* R : L.Trans.MasterList()) R->FindMatch = R->TransNo % 3 != 0 || R->Date < First + 35;
       }},
      {"account and group selection", [this] {
         AccountSelActive = GroupSelActive = true;
         L.SubActs.FindByNo(300, 2)->InSelection = false;
         L.Groups.FindPtr(1)->InSelection = false;
       }},
  };
  for (auto& C : Cases) {
    DateRangeActive = AccountSelActive = GroupSelActive = TransSelActive = false;
    UseOpenBalInSel = IncludeDisabledInCalc = CarryBalanceForward = false;
    L.Trans.FindIncludesDisabled = false;
    L.Trans.SetDateLimit(1, First);
    L.Trans.SetDateLimit(2, Last);
    for (TTransRec* R : L.Trans.MasterList()) R->FindMatch = true;
    for (TSubActRec* S : L.SubActs.MasterList()) S->InSelection = true;
    for (TGroupRec* G : L.Groups.MasterList()) G->InSelection = true;
    for (TBookRec* B : L.Books.MasterList()) B->Shown = true;
    C.Set();
    RecalcStepByStep(L);
    const std::vector<std::int64_t> Expected = Snapshot(L);
    const Currency Forward = L.Trans.BroughtForward;
    const std::vector<TTransRec*> Rows = L.Trans.RowsCache();  // the visible rows after the first hidden one
    ASSERT_GT(L.Trans.Count(), 4000);
    for (int Threshold : {0, 1 << 30}) {
      RecalcThreadsFrom = Threshold;
      for (TTransRec* R : L.Trans.MasterList()) {
        // A day end is the walk's only for the rows it counts; the others keep theirs.
        if (R->ViewIndex != -1 && IsCounted(*R)) R->EndOfDay = !R->EndOfDay;
        R->ViewIndex = 5, R->Balance = 1, R->InSelection = !R->InSelection;
      }
      RecalcAll(L);
      const std::string Where = std::string(C.Name) + (Threshold ? ", one thread" : ", two threads");
      EXPECT_EQ(Snapshot(L), Expected) << Where;
      EXPECT_EQ(L.Trans.BroughtForward, Forward) << Where;
      EXPECT_TRUE(L.Trans.RowsCache() == Rows) << Where;
      // Every visible row is found by its view number.
      int Found = 0;
      for (TTransRec* R : L.Trans.MasterList())
        if (R->ViewIndex != -1) Found += L.Trans.ViewItems(R->ViewIndex) == R;
      EXPECT_EQ(Found, L.Trans.VisibleCount) << Where;
    }
  }
}
