// Cash flow figures against sums and balances computed here, day by day, from the worksheet's
// own running balances.
#include <cmath>
#include <gtest/gtest.h>

#include "CashFlowData.h"
#include "ChartBook.h"

namespace {
// Balance the walk takes on a day: that of the last transaction, from the first selected one in
// master order, dated on or before it; none after the last transaction of the whole list.
bool DayBalance(const TTransList& T, TDateTime Day, Currency& Out) {
  if (T.Count() == 0 || Day > T.Items(T.Count() - 1).Date) return false;
  Out = 0;
  for (int I = T.FirstSelected(); I >= 0 && I < T.Count() && T.Items(I).Date <= Day; ++I) Out = T.Items(I).Balance;
  return true;
}

void ExpectWalk(const TTransList& T, const TCashFlowData& D) {
  const TTimeSlice Aligned(D.Kind, D.From, D.To);
  double SumOfAverages = 0;
  for (int P = 0; P < D.Balance->Count(); ++P) {
    const TPeriod& Per = D.Balance->Period(P);
    double Sum = 0;
    Currency B = 0;
    for (TDateTime Day = P == 0 ? Aligned.RangeStart() : Per.Start; Day <= Per.End; Day += 1)
      if (DayBalance(T, Day, B)) Sum += double(B);
    const double Want = std::nearbyint(Sum / (Per.End - Per.Start + 1));
    EXPECT_EQ(double(Per.Amount), Want) << RangeText(D.Kind) << " period " << P;
    SumOfAverages += Want;
  }
  EXPECT_EQ(double(D.AverageBalance), std::nearbyint(SumOfAverages / D.Balance->Count())) << RangeText(D.Kind);
}

// A period runs from the start of its first day to the end of its last.
void ExpectSums(const TTransList& T, const TTimeSlice& S, int Kind) {
  for (int P = 0; P < S.Count(); ++P) {
    Currency Want = 0;
    for (const TTransRec* R : T.MasterList())
      if (R->ViewIndex >= 0 && R->Kind == Kind && R->Date >= S.Period(P).Start && R->Date < S.Period(P).End + 1)
        Want += R->Amount;
    EXPECT_EQ(S.Period(P).Amount, Want) << "kind " << Kind << " period " << P;
  }
}
}  // namespace

TEST(CashFlowData, SumsAndAverageBalanceFollowTheSelection) {
  struct Case {
    const char* Name;
    bool HideCash, DateRange;
  } Cases[] = {{"everything", false, false}, {"Cash hidden", true, false}, {"March to April", false, true}};
  for (const Case& C : Cases) {
    SCOPED_TRACE(C.Name);
    ChartBook B;
    B.Open();
    if (C.HideCash) B.L.Books.Items(1).Shown = false;
    if (C.DateRange) {
      DateRangeActive = true;
      B.L.Trans.SetDateLimit(1, ChartBook::First + 61);
      B.L.Trans.SetDateLimit(2, ChartBook::First + 121);
    }
    RecalcAll(B.L);
    for (int Kind = rkDaily; Kind <= rkQuarterly; ++Kind) {
      TCashFlowData D = BuildCashFlow(B.L.Trans, Kind, 0);
      ASSERT_TRUE(D.HasData());
      ExpectSums(B.L.Trans, *D.Income, tkIncome);
      ExpectSums(B.L.Trans, *D.Expense, tkExpense);
      ExpectWalk(B.L.Trans, D);
      EXPECT_EQ(D.Balance->Period(0).Start, D.From);
      EXPECT_EQ(D.Balance->Period(D.Balance->Count() - 1).End, B.L.Trans.DateTo);
      // The averages are those of the bars: income and expense alone, not the opening balances
      // (or transfers) the list's totals hold as well.
      Currency Bars[2] = {0, 0};
      for (int P = 0; P < D.Income->Count(); ++P) Bars[0] += D.Income->Period(P).Amount, Bars[1] += D.Expense->Period(P).Amount;
      EXPECT_EQ(double(D.AverageIncome), std::nearbyint(double(Bars[0]) / D.Income->Count()));
      EXPECT_EQ(double(D.AverageExpense), std::nearbyint(double(Bars[1]) / D.Expense->Count()));
    }
  }
}

TEST(CashFlowData, DailyAverageIsTheWorksheetBalanceAtTheEndOfEachDay) {
  ChartBook B;
  B.Open();
  TCashFlowData D = BuildCashFlow(B.L.Trans, rkDaily, 0);
  for (int P = 0; P < D.Balance->Count(); ++P) {
    Currency Shown = 0;  // running balance of the day's last row in the date-ordered worksheet
    for (int V = 0; V < B.L.Trans.VisibleCount; ++V)
      if (B.L.Trans.ViewItems(V)->Date <= D.Balance->Period(P).Start) Shown = B.L.Trans.ViewItems(V)->Balance;
    EXPECT_EQ(D.Balance->Period(P).Amount, Shown) << D.Balance->Label(P);
  }
}

TEST(CashFlowData, WeeklyBalanceStartsOnTheFirstTransactionDay) {
  // Wednesday to the following Tuesday: two weeks; the balance set's first period starts on the
  // Wednesday, so its average divides by five days.
  BookFixture B;
  B.AddBook(0, "Bank");
  B.AddMain(100, "Sales", 1, 0);
  B.AddSub(100, 1, "Shop", 1);
  B.AddGroup(0, "G");
  const TDateTime Wed = EncodeDate(2024, 1, 3);
  B.AddTrans({1, '0', tkIncome, Wed, 0, "", 100, 1, 0, 10});
  B.AddTrans({2, '0', tkIncome, Wed + 6, 0, "", 100, 1, 0, 20});
  B.Open();
  TCashFlowData D = BuildCashFlow(B.L.Trans, rkWeekly, 0);
  ASSERT_EQ(D.Balance->Count(), 2);
  EXPECT_EQ(D.Balance->Period(0).Start, Wed);
  EXPECT_EQ(D.Income->Period(0).Start, Wed - 2);
  // 10 on each of Wednesday..Sunday; the second week counts its Monday (10) and Tuesday (30), the
  // day the last transaction is taken, over the days to DateTo (Tuesday).
  EXPECT_EQ(D.Balance->Period(0).Amount, Money(10));
  EXPECT_EQ(D.Balance->Period(1).Amount, Money(20));
  EXPECT_EQ(D.AverageBalance, Money(15));
}

TEST(CashFlowData, ATimeOfDayAfterTheLastWholeDayStillHasItsBar) {
  // A date with a time of day (a file may hold one) past the last period's whole day is beyond
  // the balance walk's last day; its amount is still in the bars.
  BookFixture B;
  B.AddBook(0, "Bank");
  B.AddMain(100, "Sales", 1, 0);
  B.AddSub(100, 1, "Shop", 1);
  B.AddGroup(0, "G");
  const TDateTime Wed = EncodeDate(2024, 1, 3);
  B.AddTrans({1, '0', tkIncome, Wed, 0, "", 100, 1, 0, 10});
  B.AddTrans({2, '0', tkIncome, Wed + 6.75, 0, "", 100, 1, 0, 20});
  B.Open();
  for (int Kind = rkDaily; Kind <= rkQuarterly; ++Kind) {
    TCashFlowData D = BuildCashFlow(B.L.Trans, Kind, 0);
    EXPECT_EQ(D.Charted, 2) << RangeText(Kind);
    EXPECT_EQ(D.Income->Total(), Money(30)) << RangeText(Kind);
    ExpectSums(B.L.Trans, *D.Income, tkIncome);
  }
}

TEST(CashFlowData, SharesAndDifference) {
  const struct {
    Currency Income, Expense;
    int IncomeShare, ExpenseShare;
    float Difference;
    const char *IncomeText, *DifferenceText;
  } Cases[] = {
      {300, 100, 7500, 2500, 50.0f, "75%", "50.00%"},
      {100, 300, 2500, 7500, -50.0f, "25%", "50.00%"},
      {0, 0, 0, 0, 0.0f, "0%", "0.00%"},
      {1, 2, 3333, 6667, -33.34f, "33.33%", "33.34%"},
      {33, 67, 3300, 6700, -34.0f, "33%", "34.00%"},
      {333, 667, 3330, 6670, -33.4f, "33.3%", "33.40%"},
  };
  for (const auto& C : Cases) {
    const int I = SharePart(C.Income, C.Expense), E = SharePart(C.Expense, C.Income);
    EXPECT_EQ(I, C.IncomeShare);
    EXPECT_EQ(E, C.ExpenseShare);
    EXPECT_FLOAT_EQ(float(I - E) / 100.0f, C.Difference);
    EXPECT_EQ(ShareText(I), C.IncomeText);
    EXPECT_EQ(DifferenceText(float(I - E) / 100.0f), C.DifferenceText);
  }
}

TEST(CashFlowData, OnlyOpeningBalancesAndTransfersChartNothing) {
  BookFixture B;
  B.AddBook(0, "Bank");
  B.AddBook(1, "Cash");
  B.AddTrans({1, '0', tkOpenBal, 45293, 0, "", 0, 0, 0, 100});
  B.AddTrans({2, '0', tkOpenBal, 45294, 1, "", 0, 0, 0, 10});
  B.L.Books.Items(0).OpenBalNo = 1;
  B.L.Books.Items(1).OpenBalNo = 2;
  B.Open();
  ASSERT_EQ(B.L.Trans.VisibleCount, 2);
  TCashFlowData D = BuildCashFlow(B.L.Trans, rkWeekly, 0);
  EXPECT_FALSE(D.HasData());
  EXPECT_EQ(D.IncomeShare + D.ExpenseShare, 0);
  EXPECT_NE(D.AverageBalance, 0);  // the balance line still has its points
}

TEST(CashFlowData, TitleNamesSelectionAndDateRange) {
  ChartBook B;
  B.Open();
  EXPECT_EQ(CashFlowTitle(B.L), "Cash Flow Chart -  All Transactions ");
  B.L.Books.Items(1).Shown = false;
  DateRangeActive = true;
  B.L.Trans.SetDateLimit(1, EncodeDate(2024, 3, 2));
  B.L.Trans.SetDateLimit(2, EncodeDate(2024, 4, 1));
  EXPECT_EQ(CashFlowTitle(B.L), "Cash Flow Chart -  Selected Transactions  between 3/2/2024 and 4/1/2024");
}
