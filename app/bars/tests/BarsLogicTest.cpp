// The steps of the date range and the selection resets on the lists, without windows.
#include <gtest/gtest.h>

#include "BookFixture.h"
#include "SelectionSteps.h"

namespace {
// Two books, income and expense over five days, one opening balance per book.
class BarsBook : public BookFixture {
 public:
  BarsBook() {
    AddBook(0, "Cheque");
    AddBook(1, "Cash");
    AddMain(100, "Sales", 1, 0);
    AddMain(200, "Rent", 2, 6);
    AddSub(100, 1, "Counter", 1);
    AddSub(200, 1, "Premises", 2);
    AddGroup(0, "General");
    AddGroup(1, "Home");
    AddTrans({1, '0', tkOpenBal, D0, 0, "", 0, 0, 0, 1000});
    AddTrans({2, '0', tkOpenBal, D0, 1, "", 0, 0, 0, 50});
    AddTrans({3, '0', tkIncome, D0 + 1, 0, "A", 100, 1, 0, 300});
    AddTrans({4, '0', tkExpense, D0 + 2, 0, "B", 200, 1, 1, 120});
    AddTrans({5, '0', tkIncome, D0 + 3, 1, "C", 100, 1, 0, 40});
    AddTrans({6, '0', tkExpense, D0 + 4, 1, "D", 200, 1, 1, 15});
    L.Books.Items(0).OpenBalNo = 1;
    L.Books.Items(1).OpenBalNo = 2;
    Open();
  }
};

TEST(DateRangeSteps, ChosenRangeNarrowsRowsAndTotalsAndClearingRestoresTheDataLimits) {
  BarsBook b;
  TBookLists& L = b.L;
  ASSERT_EQ(L.Trans.VisibleCount, 6);
  const Currency allIncome = L.MainActs.IncomeTotal;
  EXPECT_EQ(allIncome, Money(340));

  // The left limit moved past the first income: it drops out of rows and totals, and the opening
  // balances go with the very first chosen date.
  EXPECT_TRUE(ChooseDateLimit(L, 1, BookFixture::D0 + 2 + 0.75));
  EXPECT_TRUE(DateRangeActive);
  EXPECT_EQ(L.Trans.DateFrom, BookFixture::D0 + 2);  // cut to the whole day
  EXPECT_EQ(L.Trans.VisibleCount, 3);
  EXPECT_EQ(L.MainActs.IncomeTotal, Money(40));
  EXPECT_EQ(L.MainActs.ExpenseTotal, Money(135));
  EXPECT_EQ(L.Groups.ExpenseTotal, Money(135));

  // The same date again recomputes nothing.
  L.Trans.VisibleCount = -7;
  EXPECT_FALSE(ChooseDateLimit(L, 1, BookFixture::D0 + 2));
  EXPECT_EQ(L.Trans.VisibleCount, -7);
  EXPECT_TRUE(ChooseDateLimit(L, 2, BookFixture::D0 + 3));
  EXPECT_EQ(L.Trans.VisibleCount, 2);
  EXPECT_EQ(L.MainActs.ExpenseTotal, Money(120));

  ClearDateRange(L);
  EXPECT_FALSE(DateRangeActive);
  EXPECT_EQ(L.Trans.DateFrom, BookFixture::D0);
  EXPECT_EQ(L.Trans.DateTo, BookFixture::D0 + 4);
  EXPECT_EQ(L.Trans.VisibleCount, 6);
  EXPECT_EQ(L.MainActs.IncomeTotal, allIncome);
}

TEST(DateRangeSteps, TheFirstChosenDateHidesOpeningBalancesAsEveryLaterOneDoes) {
  BarsBook b;
  // The right limit leaves the opening balances' day inside the range; only the flag hides them.
  EXPECT_TRUE(ChooseDateLimit(b.L, 2, BookFixture::D0 + 3));
  EXPECT_EQ(b.L.Trans.VisibleCount, 3);
  EXPECT_EQ(b.ByNo(1).ViewIndex, -1);
  EXPECT_TRUE(ChooseDateLimit(b.L, 2, BookFixture::D0 + 4));
  EXPECT_EQ(b.L.Trans.VisibleCount, 4);
}

TEST(DateRangeSteps, PeriodSetsBothLimitsAndKeepsOpeningBalancesByOption) {
  BarsBook b;
  UseOpenBalInSel = true;
  ApplyPeriod(b.L, BookFixture::D0, BookFixture::D0 + 1);
  EXPECT_TRUE(DateRangeActive);
  EXPECT_EQ(b.L.Trans.DateFrom, BookFixture::D0);
  EXPECT_EQ(b.L.Trans.DateTo, BookFixture::D0 + 1);
  EXPECT_EQ(b.L.Trans.VisibleCount, 3);  // two opening balances and the first income
}

TEST(ResetSteps, EachSelectionGivesItsRecordsBackAndTheReportsKeepTheDateRange) {
  for (bool keep : {false, true}) {
    SCOPED_TRACE(keep ? "from the reports dialog" : "from the main window");
    BarsBook b;
    TBookLists& L = b.L;
    ChooseDateLimit(L, 1, BookFixture::D0 + 1);
    AccountSelActive = GroupSelActive = TransSelActive = true;
    L.SubActs.Items(0).InSelection = false;
    L.MainActs.Items(0).InSelection = false;
    L.Groups.Items(1).InSelection = false;
    b.ByNo(4).FindMatch = false;
    L.Trans.FindIncludesDisabled = true;

    ResetSelectionRecords(L, keep);
    ClearSelectionFlags(L, !keep);
    RecalcAll(L);
    EXPECT_TRUE(L.SubActs.Items(0).InSelection && L.SubActs.Items(0).SelPending);
    EXPECT_TRUE(L.MainActs.Items(0).InSelection);
    EXPECT_TRUE(L.Groups.Items(1).InSelection);
    EXPECT_TRUE(b.ByNo(4).FindMatch);
    EXPECT_FALSE(AccountSelActive || GroupSelActive || TransSelActive || L.Trans.FindIncludesDisabled);
    EXPECT_EQ(DateRangeActive, keep);
    EXPECT_EQ(L.Trans.DateFrom, keep ? BookFixture::D0 + 1 : BookFixture::D0);
    EXPECT_EQ(L.Trans.VisibleCount, keep ? 4 : 6);
  }
}

TEST(ResetSteps, ScrollResetWithAndWithoutSort) {
  std::array<TGridInfo, 5> sets;
  std::array<TGridInfo*, 5> ptrs{};
  for (int v = 0; v < 5; ++v) {
    sets[std::size_t(v)].ScrollBarPos = 40 + v;
    sets[std::size_t(v)].SortIndex = 7;
    sets[std::size_t(v)].SortDirection = sdDescending;
    ptrs[std::size_t(v)] = &sets[std::size_t(v)];
  }
  ResetScrollPositions(ptrs, false);
  for (const TGridInfo& g : sets) {
    EXPECT_EQ(g.ScrollBarPos, 0);
    EXPECT_EQ(g.SortIndex, 7);
    EXPECT_EQ(g.SortDirection, sdDescending);
  }
  ResetScrollPositions(ptrs, true);
  const int codes[5] = {1, 0, 1, 0, 0};
  for (int v = 0; v < 5; ++v) {
    EXPECT_EQ(sets[std::size_t(v)].SortIndex, codes[v]);
    EXPECT_EQ(sets[std::size_t(v)].SortDirection, sdAscending);
  }
}

TEST(BookSteps, NoBookShownSwitchesAllOnAndTheBarStatesBecomeShown) {
  BarsBook b;
  TBookList& books = b.L.Books;
  EXPECT_FALSE(ShowAllBooksIfNoneShown(books));
  CopyBookStates(books, {false, true});
  EXPECT_FALSE(books.Items(0).Shown);
  EXPECT_FALSE(ShowAllBooksIfNoneShown(books));  // one still shown: left alone
  RecalcAll(b.L);
  EXPECT_EQ(b.L.Trans.VisibleCount, 3);  // the cash book's opening balance, income and expense
  CopyBookStates(books, {false, false});
  EXPECT_TRUE(ShowAllBooksIfNoneShown(books));
  EXPECT_TRUE(books.Items(0).Shown && books.Items(1).Shown);
}

}  // namespace
