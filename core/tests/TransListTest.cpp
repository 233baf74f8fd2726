#include <gtest/gtest.h>

#include <functional>

#include "BookFixture.h"

namespace {
// Two books, an income and an expense account, a disabled income and a transfer.
class CashBook : public ::testing::Test, public BookFixture {
 protected:
  TRegionalScope Scope;
  CashBook() {
    AddBook(0, "Bank");
    AddBook(1, "Cash");
    AddMain(100, "Sales", 1, 0);
    AddMain(200, "Rent", 2, 6);
    AddSub(100, 1, "Shop", 1);
    AddSub(200, 1, "Landlord", 2);
    AddGroup(0, "General");
    AddGroup(1, "Office");
    // Loaded in file order, not by date.
    AddTrans({7, '0', tkTransferFrom, D2, 1, "", 6, 0, 0, 10});
    AddTrans({1, '0', tkOpenBal, D0, 0, "", 0, 0, 0, 1000});
    AddTrans({2, '0', tkOpenBal, D0, 1, "", 0, 0, 0, -100});
    AddTrans({3, '0', tkIncome, D1, 0, "", 100, 1, 0, 50});
    AddTrans({4, '0', tkExpense, D1, 0, "", 200, 1, 1, 20});
    AddTrans({5, '0', tkIncome, D2, 0, "", 100, 1, 0, 30, false});
    AddTrans({6, '0', tkTransferTo, D2, 0, "", 7, 0, 1, 10});
    Open();
  }
  std::vector<Currency> Balances() {
    std::vector<Currency> Out;
    for (TTransRec* R : L.Trans.MasterList()) Out.push_back(R->Balance);
    return Out;
  }
};
}  // namespace

TEST_F(CashBook, OpeningPutsMasterInDateOrderAndLinks) {
  EXPECT_EQ(MasterNos(), (std::vector<int>{1, 2, 3, 4, 5, 6, 7}));
  EXPECT_EQ(L.Books.Items(0).OpenBal, &ByNo(1));
  EXPECT_EQ(L.Books.Items(1).OpenBal, &ByNo(2));
  EXPECT_EQ(ByNo(3).MainAct, L.MainActs.FindByNo(100));
  EXPECT_EQ(ByNo(4).SubAct->Name, "Landlord");
  EXPECT_EQ(ByNo(4).Group->Name, "Office");
  EXPECT_EQ(ByNo(6).OtherBook->Name, "Cash");
  EXPECT_EQ(ByNo(6).Group, nullptr);
  EXPECT_EQ(ByNo(7).Book->Name, "Cash");
  EXPECT_EQ(L.SubActs.Items(1).MainAct->Name, "Rent");
  EXPECT_EQ(L.Trans.DateFrom, D0);
  EXPECT_EQ(L.Trans.DateTo, D2);
}

TEST_F(CashBook, RunningBalancesAndEndOfDay) {
  // A negative opening balance lowers the balance; the disabled income is not counted.
  EXPECT_EQ(Balances(), (std::vector<Currency>{Money(1000), Money(900), Money(950), Money(930), Money(930),
                                               Money(920), Money(930)}));
  std::vector<bool> EndOfDay;
  for (TTransRec* R : L.Trans.MasterList()) EndOfDay.push_back(R->EndOfDay);
  // The first of the master order and the last counted are always marked; the rest mark the
  // last counted transaction of each day (5 is not counted and keeps its value).
  EXPECT_EQ(EndOfDay, (std::vector<bool>{true, true, false, true, true, false, true}));
  EXPECT_EQ(L.Trans.DisabledCount, 1);
  EXPECT_EQ(ByNo(5).ColumnText(11), "");  // balance of a disabled transaction is not shown
  EXPECT_EQ(ByNo(4).ColumnText(11), "$930.00");
}

// Running balances worked out by hand from the book above (master order 1..7: opening balances
// 1000 and -100, income 50, expense 20, disabled income 30, transfer 10 out of Bank and into Cash).
// A hidden or uncounted transaction carries the balance before it.
TEST_F(CashBook, RunningBalancesUnderSelectionsAndDateRanges) {
  struct Case {
    const char* Name;
    std::function<void()> Set;
    std::vector<double> Expected;
  } Cases[] = {
      {"Landlord left out: opening balances, its expense and the transfers hidden",
       [this] {
         AccountSelActive = true;
         L.SubActs.FindByNo(200, 1)->InSelection = false;
       },
       {0, 0, 50, 50, 50, 50, 50}},
      {"the same with opening balances in selections",
       [this] {
         AccountSelActive = UseOpenBalInSel = true;
         L.SubActs.FindByNo(200, 1)->InSelection = false;
       },
       {1000, 900, 950, 950, 950, 950, 950}},
      {"Office group left out: expense 4 and the transfers hidden",
       [this] {
         GroupSelActive = true;
         L.Groups.FindByNo(1).InSelection = false;
       },
       {0, 0, 50, 50, 50, 50, 50}},
      {"second and third day: the opening balances hidden by the range",
       [this] {
         DateRangeActive = true;
         L.Trans.SetDateLimit(1, D1);
       },
       {0, 0, 50, 30, 30, 20, 30}},
      {"second and third day, disabled counted",
       [this] {
         DateRangeActive = IncludeDisabledInCalc = true;
         L.Trans.SetDateLimit(1, D1);
       },
       {0, 0, 50, 30, 60, 50, 60}},
      {"first two days with opening balances",
       [this] {
         DateRangeActive = UseOpenBalInSel = true;
         L.Trans.SetDateLimit(2, D1);
       },
       {1000, 900, 950, 930, 930, 930, 930}},
      {"only the second day",
       [this] {
         DateRangeActive = true;
         L.Trans.SetDateLimit(1, D1);
         L.Trans.SetDateLimit(2, D1);
       },
       {0, 0, 50, 30, 30, 30, 30}},
      {"second and third day, Cash not shown",
       [this] {
         DateRangeActive = true;
         L.Trans.SetDateLimit(1, D1);
         L.Books.Items(1).Shown = false;
       },
       {0, 0, 50, 30, 30, 20, 20}},
      {"Cash not shown, no range",
       [this] { L.Books.Items(1).Shown = false; },
       {1000, 1000, 1050, 1030, 1030, 1020, 1020}},
  };
  for (const Case& C : Cases) {
    DateRangeActive = AccountSelActive = GroupSelActive = UseOpenBalInSel = IncludeDisabledInCalc = false;
    for (TSubActRec* S : L.SubActs.MasterList()) S->InSelection = true;
    for (TGroupRec* G : L.Groups.MasterList()) G->InSelection = true;
    for (TBookRec* B : L.Books.MasterList()) B->Shown = true;
    L.Trans.SetDateLimit(1, D0);
    L.Trans.SetDateLimit(2, D2);
    C.Set();
    RecalcAll(L);
    std::vector<Currency> Expected;
    for (double V : C.Expected) Expected.push_back(Money(V));
    EXPECT_EQ(Balances(), Expected) << C.Name;
  }
}

TEST_F(CashBook, TotalsOfAllLists) {
  EXPECT_EQ(L.Trans.VisibleCount, 7);
  EXPECT_EQ(L.Trans.IncomeTotal, Money(1060));   // 1000 + 50 + transfer in 10
  EXPECT_EQ(L.Trans.ExpenseTotal, Money(130));   // |-100| + 20 + transfer out 10
  EXPECT_EQ(L.MainActs.FindByNo(100)->Total, Money(50));
  EXPECT_EQ(L.MainActs.FindByNo(200)->Total, Money(20));  // expenses accumulate positive
  EXPECT_EQ(L.SubActs.FindByNo(100, 1)->Total, Money(50));
  EXPECT_EQ(L.MainActs.IncomeTotal, Money(50));
  EXPECT_EQ(L.Groups.FindByNo(0).IncomeTotal, Money(50));
  EXPECT_EQ(L.Groups.FindByNo(1).ExpenseTotal, Money(20));
  EXPECT_EQ(L.Cats.FindByID(0).Total, Money(50));
  EXPECT_EQ(L.Cats.FindByID(6).Total, Money(20));
  EXPECT_EQ(L.Cats.VisibleCount, 2);
  EXPECT_EQ(L.Cats.ExpenseTotal, Money(20));

  RecalcBookTotals(L);  // counts the disabled income too
  EXPECT_EQ(L.Books.Items(0).IncomeTotal, Money(1080));
  EXPECT_EQ(L.Books.Items(0).ExpenseTotal, Money(30));
  EXPECT_EQ(L.Books.Items(1).IncomeTotal, Money(10));
  EXPECT_EQ(L.Books.Items(1).ExpenseTotal, Money(100));
  EXPECT_EQ(L.Books.Items(1).Balance(), Money(-90));
}

TEST_F(CashBook, DisabledTransactionsByOption) {
  // The transaction selection's "Disabled" switch counts it in the list totals only.
  L.Trans.FindIncludesDisabled = true;
  RecalcAll(L);
  EXPECT_EQ(L.Trans.IncomeTotal, Money(1090));
  EXPECT_EQ(ByNo(7).Balance, Money(930));
  EXPECT_EQ(L.MainActs.FindByNo(100)->Total, Money(50));

  L.Trans.FindIncludesDisabled = false;
  IncludeDisabledInCalc = true;
  RecalcAll(L);
  EXPECT_EQ(L.Trans.IncomeTotal, Money(1090));
  EXPECT_EQ(ByNo(7).Balance, Money(960));
  EXPECT_EQ(L.MainActs.FindByNo(100)->Total, Money(80));
  EXPECT_EQ(L.Cats.FindByID(0).Total, Money(80));
  EXPECT_EQ(ByNo(5).ColumnText(11), "$960.00");
}

TEST_F(CashBook, ToggleEnabledKeepsListTotalsInStep) {
  int View = ByNo(5).ViewIndex;
  L.Trans.ToggleEnabled(View);
  EXPECT_TRUE(ByNo(5).Enabled);
  EXPECT_EQ(L.Trans.IncomeTotal, Money(1090));
  EXPECT_EQ(L.Trans.DisabledCount, 0);
  Currency Income = L.Trans.IncomeTotal;
  L.Trans.ApplyFilter();  // the running figure agrees with a full filter pass
  EXPECT_EQ(L.Trans.IncomeTotal, Income);
  L.Trans.ToggleEnabled(ByNo(6).ViewIndex);  // a transfer leaves the list totals alone
  EXPECT_EQ(L.Trans.ExpenseTotal, Money(130));
  EXPECT_EQ(L.Trans.DisabledCount, 1);

  // With disabled transactions already counted, toggling moves nothing.
  L.Trans.FindIncludesDisabled = true;
  L.Trans.ApplyFilter();
  Income = L.Trans.IncomeTotal;
  L.Trans.ToggleEnabled(ByNo(3).ViewIndex);
  EXPECT_EQ(L.Trans.IncomeTotal, Income);
  L.Trans.ToggleEnabled(99);  // no such row: nothing
  EXPECT_EQ(L.Trans.DisabledCount, 2);
}

TEST_F(CashBook, SelectionAndFilterRules) {
  struct TCase {
    const char* Name;
    std::function<void(BookFixture&)> Set;
    std::vector<int> Visible;  // TransNos, master order
  };
  std::vector<TCase> Cases = {
      {"nothing", [](BookFixture&) {}, {1, 2, 3, 4, 5, 6, 7}},
      {"date range hides opening balances", [](BookFixture&) { DateRangeActive = true; }, {3, 4, 5, 6, 7}},
      {"unless opening balances are used",
       [](BookFixture&) { DateRangeActive = UseOpenBalInSel = true; }, {1, 2, 3, 4, 5, 6, 7}},
      {"date limits",
       [](BookFixture& F) {
         DateRangeActive = true;
         F.L.Trans.SetDateLimit(1, D1);
         F.L.Trans.SetDateLimit(2, D1);
       },
       {3, 4}},
      {"account selection drops transfers and opening balances",
       [](BookFixture& F) {
         AccountSelActive = true;
         F.L.SubActs.FindByNo(100, 1)->InSelection = false;
       },
       {4}},
      {"account selection with opening balances",
       [](BookFixture&) { AccountSelActive = UseOpenBalInSel = true; }, {1, 2, 3, 4, 5}},
      {"transaction selection keeps transfers",
       [](BookFixture& F) {
         TransSelActive = true;
         F.ByNo(3).FindMatch = false;
       },
       {4, 5, 6, 7}},
      {"group selection", [](BookFixture& F) {
         GroupSelActive = true;
         F.L.Groups.FindByNo(0).InSelection = false;
       }, {4}},
      {"book switched off", [](BookFixture& F) { F.L.Books.Items(1).Shown = false; }, {1, 3, 4, 5, 6}},
  };
  for (auto& C : Cases) {
    BookFixture F;  // fresh book per case
    F.AddBook(0, "Bank");
    F.AddBook(1, "Cash");
    F.AddMain(100, "Sales", 1, 0);
    F.AddMain(200, "Rent", 2, 6);
    F.AddSub(100, 1, "Shop", 1);
    F.AddSub(200, 1, "Landlord", 2);
    F.AddGroup(0, "General");
    F.AddGroup(1, "Office");
    for (auto* R : L.Trans.MasterList()) {
      TTransRow Row{R->TransNo, R->SplitLetter, R->Kind,     R->Date,      R->BookNo,
                    "",         R->MainActNo,   R->SubActNo, R->GroupNo,   static_cast<double>(R->Amount) / 10000,
                    R->Enabled};
      F.AddTrans(Row);
    }
    F.Open();
    C.Set(F);
    RecalcAll(F.L);
    std::vector<int> Visible;
    for (TTransRec* R : F.L.Trans.MasterList())
      if (R->ViewIndex != -1) Visible.push_back(R->TransNo);
    EXPECT_EQ(Visible, C.Visible) << C.Name;
    EXPECT_EQ(F.L.Trans.VisibleCount, static_cast<int>(C.Visible.size())) << C.Name;
  }
}

TEST_F(CashBook, HiddenAccountsLeaveCategoryTotals) {
  L.SubActs.FindByNo(200, 1)->InSelection = false;
  L.MainActs.FindByNo(200)->InSelection = false;  // the selection dialog folds main into subs
  AccountSelActive = true;
  RecalcAll(L);
  EXPECT_EQ(L.MainActs.FindByNo(200)->ViewIndex, -1);
  EXPECT_EQ(L.Cats.FindByID(6).Total, 0);
  EXPECT_EQ(L.Cats.FindByID(6).ViewIndex, -1);
  EXPECT_EQ(L.Groups.FindByNo(1).ViewIndex, -1);  // nothing left in Office
  EXPECT_EQ(L.Trans.IncomeTotal, Money(50));
}

TEST_F(CashBook, TotalsHooksAndGroupZero) {
  InstallTotalsHooks(L);
  TTransRec& Income = ByNo(3);
  L.Trans.RemoveFromTotals(Income);  // the form withdraws the old values ...
  EXPECT_EQ(L.MainActs.FindByNo(100)->Total, 0);
  EXPECT_EQ(L.SubActs.FindByNo(100, 1)->Total, 0);
  EXPECT_EQ(L.Groups.FindByNo(0).IncomeTotal, 0);  // group 0 included
  Income.Amount = Money(70);
  L.Trans.AddToTotals(Income);  // ... and adds the new ones
  EXPECT_EQ(L.MainActs.FindByNo(100)->Total, Money(70));
  EXPECT_EQ(L.Groups.FindByNo(0).IncomeTotal, Money(70));
  L.Trans.AddToTotals(ByNo(6));  // a transfer books nothing on accounts
  EXPECT_EQ(L.Groups.FindByNo(1).IncomeTotal, 0);
  RecalcAll(L);
  EXPECT_EQ(L.MainActs.FindByNo(100)->Total, Money(70));
  RemoveTotalsHooks(L);
  L.Trans.AddToTotals(Income);
  EXPECT_EQ(L.MainActs.FindByNo(100)->Total, Money(70));
}

TEST_F(CashBook, ColumnTexts) {
  struct {
    int TransNo, Column;
    const char* Text;
  } Cases[] = {
      {1, 0, "1"},           {1, 4, "Opening Balance"}, {1, 6, "Bank"},         {1, 8, ""},
      {1, 9, "$1,000.00"},   {1, 10, ""},               {2, 9, ""},             {2, 10, "$100.00"},
      {3, 4, "Sales"},       {3, 5, "100-1"},           {3, 6, "Shop"},         {3, 7, "G0"},
      {3, 8, "General"},     {3, 9, "$50.00"},          {4, 10, "$20.00"},      {6, 4, "Transfer To"},
      {6, 6, "Cash"},        {6, 10, "$10.00"},         {7, 4, "Transfer From"}, {7, 6, "Bank"},
      {7, 9, "$10.00"},      {7, 3, "6"},               {3, 1, "3/16/2023"},
  };
  for (auto& C : Cases) EXPECT_EQ(ByNo(C.TransNo).ColumnText(C.Column), C.Text) << C.TransNo << "/" << C.Column;
  ByNo(3).SplitLetter = 'b';
  EXPECT_EQ(ByNo(3, 'b').ColumnText(0), "3b");
  EXPECT_EQ(ByNo(7).BookName(), "Cash");
}

TEST_F(CashBook, ListQueries) {
  EXPECT_EQ(L.Trans.NextTransNo(), 8);
  EXPECT_EQ(L.Trans.FirstSelected(), 0);
  int First, Last;
  L.Trans.NormalIndexRange(First, Last);
  EXPECT_EQ(First, 2);
  EXPECT_EQ(Last, 4);
  EXPECT_EQ(L.Trans.NextNormalIndex(0), 2);
  EXPECT_EQ(L.Trans.NextNormalIndex(4), 4);  // none after: Start itself
  EXPECT_EQ(L.Trans.PrevNormalIndex(6), 4);
  EXPECT_EQ(L.Trans.PrevNormalIndex(2), 2);
  EXPECT_TRUE(L.Trans.AnyVisibleNormal());
  TDateTime From, To;
  L.Trans.VisibleDateRange(From, To);
  EXPECT_EQ(From, D0);
  EXPECT_EQ(To, D2);
  ByNo(1).FindMatch = ByNo(2).FindMatch = false;
  RecalcAll(L);
  EXPECT_EQ(L.Trans.ViewItems(0), &ByNo(3));
  EXPECT_EQ(L.Trans.ViewItems(4), &ByNo(7));
  EXPECT_EQ(L.Trans.ViewItems(5), nullptr);
  for (auto* R : L.Trans.MasterList()) R->FindMatch = false;
  RecalcAll(L);
  EXPECT_FALSE(L.Trans.AnyVisibleNormal());
  EXPECT_EQ(L.Trans.FirstSelected(), -1);
  L.Trans.VisibleDateRange(From, To);
  EXPECT_EQ(From, Today());
  EXPECT_EQ(To, Today());

  TTransList Empty;
  EXPECT_EQ(Empty.NextTransNo(), 1);
  Empty.ComputeBalances();  // harmless on an empty list
  Empty.SetDateRange(2);
  Empty.NormalIndexRange(First, Last);
  EXPECT_EQ(First, -1);
  EXPECT_EQ(Last, -1);
}

TEST_F(CashBook, AddWidensLimitsAndDeleteUnlinksOpeningBalance) {
  std::vector<std::pair<TChangeAction, int>> Events;
  L.Trans.OnChange = [&](TChangeAction A, int Index, TTransRec& Rec) {
    Events.emplace_back(A, Rec.TransNo);
    EXPECT_EQ(&L.Trans.Items(Index), &Rec);
  };
  AddTrans({8, '0', tkIncome, D2 + 5, 0, "", 100, 1, 0, 1});
  EXPECT_EQ(L.Trans.DateTo, D2 + 5);
  AddTrans({9, '0', tkIncome, D0 - 5, 0, "", 100, 1, 0, 1});
  EXPECT_EQ(L.Trans.DateFrom, D0 - 5);
  L.Trans.Delete(L.Trans.IndexOf(&ByNo(1)));
  EXPECT_EQ(L.Books.Items(0).OpenBal, nullptr);
  ASSERT_EQ(Events.size(), 3u);
  EXPECT_EQ(Events[2], std::make_pair(caDeleting, 1));
  // The same when deleted among others.
  ASSERT_NE(L.Books.Items(1).OpenBal, nullptr);
  const std::int32_t Other = L.Books.Items(1).OpenBal->TransNo;
  EXPECT_EQ(L.Trans.DeleteWhere([&](const TTransRec& R) { return R.TransNo == Other; }), 1);
  EXPECT_EQ(L.Books.Items(1).OpenBal, nullptr);
  EXPECT_EQ(Events.back(), std::make_pair(caDeleting, Other));
  EXPECT_THROW(L.Trans.Items(99), ETransDBException);
  L.Trans.Clear();
  EXPECT_EQ(L.Trans.VisibleCount, 0);
  EXPECT_EQ(L.Trans.IncomeTotal, 0);
  EXPECT_EQ(L.Trans.DateTo, D2 + 5);  // limits stay until the next SetDateRange
}

TEST_F(CashBook, Transfers) {
  L.Transfers.Build(L.Trans);
  ASSERT_EQ(L.Transfers.Count(), 1);
  EXPECT_EQ(L.Transfers.Get(0)->ToTrans, &ByNo(6));
  EXPECT_EQ(L.Transfers.Get(0)->FromTrans, &ByNo(7));
  EXPECT_EQ(L.Transfers.Get(1), nullptr);
  EXPECT_EQ(L.Transfers.Get(-1), nullptr);
  EXPECT_EQ(L.Transfers.UnpairedCount(), 0);
  EXPECT_EQ(L.Transfers.MismatchedCount(), 0);
  ByNo(7).Amount += 1;  // an edit that reached one half only
  L.Transfers.Build(L.Trans);
  EXPECT_EQ(L.Transfers.MismatchedCount(), 1);
  ByNo(7).Amount -= 1;
  ByNo(6).MainActNo = 42;  // partner missing
  L.Transfers.Build(L.Trans);
  ASSERT_EQ(L.Transfers.Count(), 1);
  EXPECT_EQ(L.Transfers.Get(0)->FromTrans, nullptr);
  EXPECT_EQ(L.Transfers.UnpairedCount(), 2);  // the kind-5 half, and the kind-4 half nobody names
}

// Pairing by number whatever the order of the halves: the kind-4 half with the kind-5's
// MainActNo, the first in master order where two carry it.
TEST(TransferPairs, EachKindFiveFindsTheFirstKindFourOfItsNumber) {
  struct TCase {
    const char* Name;
    std::vector<std::int32_t> FromNos;    // kind-4 halves' TransNo, in master order
    std::vector<std::int32_t> ToPartners;  // kind-5 halves' MainActNo, in master order
    std::vector<int> Expected;            // the From half each To pairs with, -1 none
    int Unpaired;
  };
  const TCase Cases[] = {
      {"halves in step", {2, 4, 6}, {2, 4, 6}, {0, 1, 2}, 0},
      {"numbers falling", {9, 7, 5}, {5, 9, 7}, {2, 0, 1}, 0},
      {"a To half without its partner, a From half nobody names", {2, 4, 6}, {2, 5, 6}, {0, -1, 2}, 2},
      // After the 10 is found, the next From half carries 20, but an earlier one does too.
      {"a number on two From halves", {20, 10, 20}, {10, 20}, {1, 0}, 1},
      {"the same number named twice", {3, 4}, {3, 3, 4}, {0, 0, 1}, 0},
  };
  for (const TCase& C : Cases) {
    std::vector<TTransRec> FromRecs(C.FromNos.size()), ToRecs(C.ToPartners.size());
    std::vector<TTransRec*> From, To;
    for (std::size_t I = 0; I < FromRecs.size(); ++I) {
      FromRecs[I].Kind = tkTransferFrom;
      FromRecs[I].TransNo = C.FromNos[I];
      From.push_back(&FromRecs[I]);
    }
    for (std::size_t I = 0; I < ToRecs.size(); ++I) {
      ToRecs[I].Kind = tkTransferTo;
      ToRecs[I].MainActNo = C.ToPartners[I];
      To.push_back(&ToRecs[I]);
    }
    TTransferList Pairs;
    Pairs.BuildFrom(From, To);
    ASSERT_EQ(Pairs.Count(), static_cast<int>(To.size())) << C.Name;
    for (std::size_t I = 0; I < To.size(); ++I) {
      EXPECT_EQ(Pairs.Get(static_cast<int>(I))->ToTrans, To[I]) << C.Name;
      EXPECT_EQ(Pairs.Get(static_cast<int>(I))->FromTrans, C.Expected[I] < 0 ? nullptr : From[static_cast<std::size_t>(C.Expected[I])])
          << C.Name << ", pair " << I;
    }
    EXPECT_EQ(Pairs.UnpairedCount(), C.Unpaired) << C.Name;
  }
}

// A number that matches nothing is counted, leaves its link empty, and the record is neither
// shown nor counted; the recomputations that used to raise the list exceptions go on.
TEST(ResolveLinks, DanglingNumbersAreCountedAndLeftOutOfTheTotals) {
  struct TCase {
    const char* What;
    TTransRow Row;
    bool OddShown;  // the third transaction is shown (it has its own book and, if any, accounts)
    int MainCat = 0;
    int SubMain = 100;
    int Dangling = 1;
  } Cases[] = {
      {"main account", {3, '0', tkIncome, 1, 0, "", 999, 1, 0, 1}, false},
      {"sub account", {3, '0', tkIncome, 1, 0, "", 100, 9, 0, 1}, false},
      {"group", {3, '0', tkIncome, 1, 0, "", 100, 1, 7, 1}, false},
      {"book", {3, '0', tkIncome, 1, 3, "", 100, 1, 0, 1}, false},
      {"other book", {3, '0', tkTransferTo, 1, 0, "", 2, 0, 5, 1}, true},
      {"category", {3, '0', tkIncome, 1, 0, "", 100, 1, 0, 1}, true, 77},
      {"sub account's main account", {3, '0', tkIncome, 1, 0, "", 100, 1, 0, 1}, true, 0, 555},
      // Its sub account is there, its main account is not.
      {"main account of an orphan sub account", {3, '0', tkIncome, 1, 0, "", 555, 2, 0, 1}, false, 0, 555, 2},
  };
  for (const TCase& C : Cases) {
    SCOPED_TRACE(C.What);
    BookFixture F;
    F.AddBook(0, "Bank");
    F.AddMain(100, "Sales", 1, C.MainCat);
    F.AddSub(100, 1, "Shop", 1);
    F.AddSub(C.SubMain, 2, "Kiosk", 1);
    F.AddGroup(0, "General");
    F.AddTrans({1, '0', tkOpenBal, 1, 0, "", 0, 0, 0, 10});
    TTransRec* Sound = F.AddTrans({2, '0', tkIncome, 1, 0, "", 100, 1, 0, 5});
    TTransRec* Odd = F.AddTrans(C.Row);
    EXPECT_EQ(ResolveLinks(F.L), C.Dangling);
    EXPECT_EQ(Sound->MainAct, &F.L.MainActs.Items(0));
    ASSERT_NO_THROW(F.Open());
    ASSERT_NO_THROW(RecalcBookTotals(F.L));
    EXPECT_NE(Sound->ViewIndex, -1);
    EXPECT_EQ(Odd->ViewIndex != -1, C.OddShown);
    const int OddIncome = C.OddShown && Odd->Kind == tkIncome ? 1 : 0;
    EXPECT_EQ(F.L.Trans.IncomeTotal, Money(15 + OddIncome));
    EXPECT_EQ(F.L.MainActs.Items(0).Total, Money(5 + OddIncome));
    EXPECT_EQ(F.L.Books.Items(0).IncomeTotal, Money(15 + OddIncome));
    // The category gets nothing from a main account it does not know.
    EXPECT_EQ(F.L.Cats.IncomeTotal, Money(C.MainCat == 77 ? 0 : 5 + OddIncome));
  }
}

TEST(ResolveLinks, NumbersFarApart) {
  BookFixture F;
  F.AddBook(0, "Bank");
  F.AddBook(30000, "Far");
  F.AddMain(100, "Low", 1, 0);
  F.AddMain(2000000000, "High", 2, 6);
  F.AddSub(100, 1, "a", 1);
  F.AddSub(2000000000, 1000000, "b", 2);
  F.AddGroup(0, "G");
  F.AddGroup(32000, "Far group");
  TTransRec* Low = F.AddTrans({1, '0', tkIncome, 1, 0, "", 100, 1, 0, 5});
  TTransRec* High = F.AddTrans({2, '0', tkExpense, 1, 30000, "", 2000000000, 1000000, 32000, 7});
  ResolveLinks(F.L);
  EXPECT_EQ(Low->MainAct->Name, "Low");
  EXPECT_EQ(High->MainAct->Name, "High");
  EXPECT_EQ(High->SubAct->Name, "b");
  EXPECT_EQ(High->Group->Name, "Far group");
  EXPECT_EQ(High->Book->Name, "Far");
  F.AddTrans({3, '0', tkIncome, 1, 0, "", 2000000001, 1, 0, 1});
  EXPECT_EQ(ResolveLinks(F.L), 1);
}

// The balance carried forward into a date range, against a running sum worked out here from the
// master order alone: three books with opening balances, daily income and expense (some
// disabled) and transfers between every pair, a range in the middle, the third book hidden.
TEST(CarryBalanceForward, RunningBalanceStartsFromEverythingBeforeTheRange) {
  TRegionalScope Scope;
  BookFixture F;
  F.AddBook(0, "Bank");
  F.AddBook(1, "Cash");
  F.AddBook(2, "Savings");
  F.AddMain(100, "Sales", 1, 0);
  F.AddMain(200, "Rent", 2, 6);
  F.AddSub(100, 1, "Shop", 1);
  F.AddSub(200, 1, "Landlord", 2);
  F.AddGroup(0, "General");
  int No = 1;
  for (int B = 0; B < 3; ++B) F.AddTrans({No++, '0', tkOpenBal, F.D0, B, "", 0, 0, 0, 100.0 * (B + 1)});
  for (int D = 0; D < 20; ++D) {
    const TDateTime Day = F.D0 + D;
    F.AddTrans({No++, '0', tkIncome, Day, D % 3, "", 100, 1, 0, 10.0 + D});
    F.AddTrans({No++, '0', tkExpense, Day, (D + 1) % 3, "", 200, 1, 0, 3.0 + D % 7, D % 5 != 0});
    if (D % 4 == 1) {  // out of book D % 3 into the next one
      const int From = D % 3, To = (D + 1) % 3;
      F.AddTrans({No, '0', tkTransferTo, Day, From, "", No + 1, 0, To, 5.0 + D});
      F.AddTrans({No + 1, '0', tkTransferFrom, Day, To, "", No, 0, From, 5.0 + D});
      No += 2;
    }
  }
  F.Open();
  const TDateTime From = F.D0 + 8, To = F.D0 + 15;
  auto Signed = [](const TTransRec& R) {
    switch (R.Kind) {
      case tkIncome: case tkOpenBal: case tkTransferFrom: return R.Amount;
      case tkExpense: case tkTransferTo: return -R.Amount;
    }
    return Currency(0);
  };

  for (const bool Carry : {true, false}) {
    SCOPED_TRACE(Carry ? "carried forward" : "from zero");
    CarryBalanceForward = Carry;
    DateRangeActive = true;
    F.L.Trans.SetDateLimit(1, From);
    F.L.Trans.SetDateLimit(2, To);
    F.L.Books.Items(2).Shown = false;
    RecalcAll(F.L);
    Currency Sum = 0, Before = 0;
    int Rows = 0;
    for (const TTransRec* R : F.L.Trans.MasterList()) {
      if (!R->Book->Shown || !R->Enabled) continue;
      if (!Carry && R->Date < From) continue;  // the Part's rule: the range starts from zero
      Sum += Signed(*R);
      if (R->Date < From) Before = Sum;
      if (R->ViewIndex == -1) continue;
      ASSERT_TRUE(R->Date >= From && R->Date <= To);
      EXPECT_EQ(R->Balance, Sum) << "transaction " << R->TransNo;
      ++Rows;
    }
    EXPECT_GT(Rows, 10);
    EXPECT_EQ(F.L.Trans.BroughtForward, Before);
    if (Carry) EXPECT_GT(Before, Money(300));  // the two shown books' opening balances and more
  }
  CarryBalanceForward = false;
}

// What is built from the list is kept while its revision stays: every way the records or what
// is shown of them change must move it.
TEST_F(CashBook, EveryChangeMovesTheRevision) {
  const std::pair<const char*, std::function<void()>> Changes[] = {
      {"add", [&] { AddTrans({8, '0', tkIncome, D2, 0, "", 100, 1, 0, 5}); }},
      {"notified edit", [&] {
         ByNo(3).Amount = Money(51);
         L.Trans.NotifyChanged(L.Trans.IndexOf(&ByNo(3)));
       }},
      {"delete", [&] { L.Trans.Delete(0); }},
      {"delete where", [&] { L.Trans.DeleteWhere([](const TTransRec& R) { return R.TransNo == 4; }); }},
      {"recalculation", [&] { RecalcAll(L); }},
      {"filter", [&] { L.Trans.ApplyFilter(); }},
      {"balances", [&] { L.Trans.ComputeBalances(); }},
      {"date limit", [&] { L.Trans.SetDateLimit(2, D1); }},
      {"date range", [&] { L.Trans.SetDateRange(2); }},
      {"toggle", [&] { L.Trans.ToggleEnabled(0); }},
      {"display sort", [&] { L.Trans.SortBy(2); }},
      {"master sort", [&] { L.Trans.SortBothByDate(); }},
      {"touch", [&] { L.Trans.Touch(); }},
      {"clear", [&] { L.Trans.Clear(); }},
  };
  for (const auto& [Name, Change] : Changes) {
    const std::uint64_t Before = L.Trans.Revision();
    Change();
    EXPECT_NE(L.Trans.Revision(), Before) << Name;
  }
  const std::uint64_t Still = L.Trans.Revision();
  (void)L.Trans.FirstSelected();  // reading changes nothing
  EXPECT_EQ(L.Trans.Revision(), Still);
}

// After the load's date sort the records are moved so that memory holds them in master order;
// each keeps its values, and the links to transactions held by the books and the transfer pairs
// follow them. Records made by loading (the arena) and added later (operator new) mix.
TEST(PlaceInMasterOrder, RecordsMoveWithTheirValuesAndLinks) {
  BookFixture B;
  B.AddBook(0, "Bank");
  B.AddBook(1, "Cash");
  B.AddMain(100, "Sales", 1, 0);
  B.AddSub(100, 1, "Shop", 1);
  B.AddGroup(0, "General");
  B.FromArena = true;  // memory in file order, which is not the date order
  B.L.Trans.ReserveRecords(6);
  const TDateTime D0 = BookFixture::D0, D1 = BookFixture::D1, D2 = BookFixture::D2;
  B.AddTrans({7, '0', tkTransferFrom, D2, 1, "in", 6, 0, 0, 10});
  B.AddTrans({3, 'b', tkIncome, D1, 0, "r3b", 100, 1, 0, 50});
  B.AddTrans({2, '0', tkOpenBal, D0, 1, "", 0, 0, 0, -100});
  B.AddTrans({3, 'a', tkIncome, D1, 0, "a reference", 100, 1, 0, 5});
  B.AddTrans({1, '0', tkOpenBal, D0, 0, "", 0, 0, 0, 1000});
  B.AddTrans({6, '0', tkTransferTo, D2, 0, "out", 7, 0, 1, 10});
  B.FromArena = false;
  B.AddTrans({8, '0', tkIncome, D0, 0, "later", 100, 1, 0, 1});  // added after loading
  for (TTransRec* R : B.L.Trans.MasterList()) {
    R->Details = std::string(R->TransNo * 7, static_cast<char>('a' + R->TransNo));  // short and long texts
    R->StreamPos = R->TransNo * 320 + (R->SplitLetter == 'b');
  }
  ASSERT_EQ(ResolveLinks(B.L), 0);
  B.L.Trans.SortBothByDate();
  B.L.Transfers.Build(B.L.Trans);
  RecalcAll(B.L);
  B.L.Trans.SortBy(9);  // a display order of its own follows too
  const std::vector<int> Display = [&] {
    std::vector<int> Out;
    for (TTransRec* R : B.L.Trans.DisplayList()) Out.push_back(R->TransNo * 10 + (R->SplitLetter == 'b'));
    return Out;
  }();
  struct TSeen {
    std::int32_t No;
    char Letter;
    std::string Reference, Details;
    Currency Amount, Balance;
    std::int64_t StreamPos;
    const TBookRec* Book;
    const TSubActRec* Sub;
    bool operator==(const TSeen&) const = default;
  };
  const auto Seen = [&] {
    std::vector<TSeen> Out;
    for (TTransRec* R : B.L.Trans.MasterList())
      Out.push_back({R->TransNo, R->SplitLetter, R->Reference.str(), R->Details.str(), R->Amount, R->Balance, R->StreamPos, R->Book, R->SubAct});
    return Out;
  };
  const std::vector<TSeen> Before = Seen();

  ASSERT_TRUE(PlaceTransactionsInMasterOrder(B.L));
  const auto& M = B.L.Trans.MasterList();
  EXPECT_TRUE(std::is_sorted(M.begin(), M.end(), std::less<const TTransRec*>()));
  EXPECT_EQ(Seen(), Before);
  std::vector<int> DisplayAfter;
  for (TTransRec* R : B.L.Trans.DisplayList()) {
    EXPECT_NE(std::find(M.begin(), M.end(), R), M.end());
    DisplayAfter.push_back(R->TransNo * 10 + (R->SplitLetter == 'b'));
  }
  EXPECT_EQ(DisplayAfter, Display);
  EXPECT_EQ(B.L.Books.FindByNo(0).OpenBal, &B.ByNo(1));
  EXPECT_EQ(B.L.Books.FindByNo(1).OpenBal, &B.ByNo(2));
  ASSERT_EQ(B.L.Transfers.Count(), 1);
  EXPECT_EQ(B.L.Transfers.Get(0)->ToTrans, &B.ByNo(6));
  EXPECT_EQ(B.L.Transfers.Get(0)->FromTrans, &B.ByNo(7));
  EXPECT_FALSE(PlaceTransactionsInMasterOrder(B.L));  // in order now
  RecalcAll(B.L);
  EXPECT_EQ(Seen(), Before);

  // Records in places of either kind are freed as what their place is.
  B.L.Trans.Delete(B.L.Trans.IndexOf(&B.ByNo(8)));
  B.L.Trans.Delete(0);
  EXPECT_EQ(B.L.Books.FindByNo(0).OpenBal, nullptr);  // the deleted opening balance's link went
  B.L.Transfers.Clear();
  B.L.Trans.Clear();
  EXPECT_EQ(B.L.Trans.Count(), 0);
}
