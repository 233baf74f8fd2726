// From a chart element to its transactions: every bar, period and slice of the cash flow, totals
// and group charts, applied as the main window's selections, leaves a transactions worksheet
// that shows exactly the element's transactions and totals its figure; on its own and under an
// account, group and book narrowing.
#include <gtest/gtest.h>

#include "ChartBook.h"
#include "ChartDrill.h"
#include "Helpers.h"

namespace {

class ChartDrill : public ::testing::Test {
 protected:
  ChartBook B;
  TDateTime Today = ChartBook::First + 200;

  ChartDrill() {
    // Transfers and opening balances are in no chart's bars: a drill must keep them out.
    B.AddTrans({900, '0', tkTransferTo, ChartBook::First + 40, 0, "", 901, 0, 1, 75});
    B.AddTrans({901, '0', tkTransferFrom, ChartBook::First + 40, 1, "", 900, 0, 0, 75});
    B.Open();
  }
  ~ChartDrill() override {
    ClearAllSelections(B.L, true);
    IncludeDisabledInCalc = false;
  }

  // The state each drill starts from: everything, or income 100 and expense 300 without sub
  // account 300-2, group 1 out and the Cash book hidden, within 20 days to 150 days.
  void Start(bool Narrowed) {
    ClearAllSelections(B.L, true);
    for (TBookRec* Bk : B.L.Books.MasterList()) Bk->Shown = true;
    if (Narrowed) {
      BeginAccountSelection(B.L, true);
      B.L.MainActs.FindByNo(100)->SelPending = true;
      B.L.MainActs.FindByNo(300)->SelPending = true;
      B.L.SubActs.FindByNo(300, 2)->SelPending = false;
      CommitAccountSelection(B.L);
      for (TGroupRec* G : B.L.Groups.MasterList()) G->SelPending = G->GroupNo != 1;
      CommitGroupSelection(B.L);
      B.L.Books.Items(1).Shown = false;
      DateRangeActive = true;
      B.L.Trans.SetDateLimit(1, ChartBook::First + 20);
      B.L.Trans.SetDateLimit(2, ChartBook::First + 150);
    }
    RecalcAll(B.L);
  }

  // Applies the drill as the main window does, then checks the worksheet: its totals row against
  // the figure, and the rows it shows (enabled or not) against AllIncome and AllExpense, the
  // figure's transactions whatever their state. Returns the rows shown.
  int Check(const TChartDrill& D, std::optional<Currency> AllIncome, std::optional<Currency> AllExpense,
            const std::string& What) {
    SCOPED_TRACE(What);
    SelectDrillTransactions(B.L, D.Select);
    RecalcAll(B.L);
    const TTransList& T = B.L.Trans;
    EXPECT_EQ(T.IncomeTotal, D.Income.value_or(0));
    EXPECT_EQ(T.ExpenseTotal, D.Expense.value_or(0));
    Currency In = 0, Out = 0;
    for (int I = 0; I < T.VisibleCount; ++I) {
      const TTransRec* R = T.ViewItems(I);
      EXPECT_TRUE(R->Kind == tkIncome || R->Kind == tkExpense) << "kind " << R->Kind;
      (R->Kind == tkIncome ? In : Out) += R->Amount;
    }
    if (AllIncome) EXPECT_EQ(In, *AllIncome);
    if (AllExpense) EXPECT_EQ(Out, *AllExpense);
    return T.VisibleCount;
  }
};

TEST_F(ChartDrill, EveryCashFlowBarAndPeriodLeadsToItsTransactions) {
  for (bool Disabled : {false, true})
    for (bool Narrowed : {false, true})
      for (int Kind : {rkWeekly, rkMonthly}) {
        IncludeDisabledInCalc = Disabled;
        Start(Narrowed);
        const TCashFlowData D = BuildCashFlow(B.L.Trans, Kind, Today);
        ASSERT_TRUE(D.HasData());
        // The bars count what the worksheet's totals row counts: disabled transactions only when
        // they are included in calculations. The rows shown are the period's either way.
        int Shown = 0;
        for (int P = 0; P < D.Income->Count(); ++P)
          for (TDrillSeries S : {TDrillSeries::Income, TDrillSeries::Expense, TDrillSeries::Both}) {
            const std::string What = std::string(Narrowed ? "narrowed" : "all") + (Disabled ? " counting disabled" : "") +
                                     " kind " + std::to_string(Kind) + " period " + D.Income->Label(P) + " series " +
                                     std::to_string(int(S));
            std::optional<TChartDrill> Drill = TChartDrills(B.L).CashFlow(D, S, P);
            ASSERT_TRUE(Drill) << What;
            // The figure and the rows, worked out from the transactions of the period.
            std::optional<Currency> AllIn, AllOut, In, Out;
            if (S != TDrillSeries::Expense) AllIn = In = 0;
            if (S != TDrillSeries::Income) AllOut = Out = 0;
            for (const TTransRec* R : B.L.Trans.MasterList()) {
              if (R->ViewIndex < 0 || D.Income->IndexOf(R->Date) != P) continue;
              std::optional<Currency>& All = R->Kind == tkIncome ? AllIn : AllOut;
              std::optional<Currency>& Counted = R->Kind == tkIncome ? In : Out;
              if ((R->Kind != tkIncome && R->Kind != tkExpense) || !All) continue;
              *All += R->Amount;
              if (R->Enabled || Disabled) *Counted += R->Amount;
            }
            EXPECT_EQ(Drill->Income, In) << What;
            EXPECT_EQ(Drill->Expense, Out) << What;
            Shown += Check(*Drill, AllIn, AllOut, What);
            Start(Narrowed);
          }
        EXPECT_EQ(Shown, 2 * D.Charted) << "each charted transaction once in its bar and once in its period";
      }
}

TEST_F(ChartDrill, EveryTotalsBarAndSliceLeadsToItsTransactions) {
  for (bool Narrowed : {false, true}) {
    Start(Narrowed);
    std::vector<TCatChartChoice> Choices;
    for (int Kind : {1, 2}) {
      Choices.push_back({ccAccounts, Kind, false, -1});
      Choices.push_back({ccQuickSummary, Kind, false, -1});
      for (std::int32_t Main : CatAccountList(B.L, Kind)) Choices.push_back({ccAccounts, Kind, true, Main});
    }
    int Points = 0;
    for (const TCatChartChoice& C : Choices)
      for (const TChartPoint& P : CatChartPoints(B.L, C)) {
        const std::string What = std::string(Narrowed ? "narrowed " : "all ") + std::to_string(C.Mode) + " " +
                                 std::to_string(C.Kind) + " " + std::to_string(C.MainActNo) + " " + P.Label;
        const std::optional<TChartDrill> Drill = TChartDrills(B.L).Totals(C, P);
        ASSERT_TRUE(Drill) << What;
        EXPECT_EQ(C.Kind == 1 ? Drill->Income : Drill->Expense, P.Value) << What;
        EXPECT_GT(Check(*Drill, {}, {}, What), 0) << What;
        Start(Narrowed);
        ++Points;
      }
    // Accounts 100 and 300 with a sub account or two each, and their two categories.
    EXPECT_GE(Points, Narrowed ? 7 : 16);
  }
}

TEST_F(ChartDrill, EveryGroupBarLeadsToItsTransactions) {
  for (bool Narrowed : {false, true}) {
    Start(Narrowed);
    const std::vector<TGroupPoint> Points = GrpChartPoints(B.L, false);
    ASSERT_EQ(Points.size(), Narrowed ? 1u : 2u);
    for (const TGroupPoint& P : Points)
      for (TDrillSeries S : {TDrillSeries::Income, TDrillSeries::Expense, TDrillSeries::Both}) {
        const std::string What = (Narrowed ? "narrowed " : "all ") + P.Label + " series " + std::to_string(int(S));
        const std::optional<TChartDrill> Drill = TChartDrills(B.L).Group(P, false, S);
        ASSERT_TRUE(Drill) << What;
        EXPECT_EQ(Drill->Income, S == TDrillSeries::Expense ? std::nullopt : std::optional<Currency>(P.Income)) << What;
        EXPECT_EQ(Drill->Expense, S == TDrillSeries::Income ? std::nullopt : std::optional<Currency>(P.Expense))
            << What;
        EXPECT_GT(Check(*Drill, {}, {}, What), 0) << What;
        Start(Narrowed);
      }
  }
}

// A book's bars lead to the book alone over the dates in force: its transfers and (without a
// date range) its opening balance too, which its bars hold. Shown again as before on Reset.
TEST_F(ChartDrill, EveryBookBarLeadsToItsBook) {
  for (bool Disabled : {false, true})
    for (bool Narrowed : {false, true}) {
      IncludeDisabledInCalc = Disabled;
      Start(Narrowed);
      if (Narrowed) B.L.Books.Items(1).Shown = true;  // both books, under the rest of the narrowing
      RecalcAll(B.L);
      const TShownBooks Before = ShownBooks(B.L);
      const std::vector<TGroupPoint> Points = GrpChartPoints(B.L, true);
      ASSERT_EQ(Points.size(), 2u);
      for (const TGroupPoint& P : Points)
        for (TDrillSeries S : {TDrillSeries::Income, TDrillSeries::Expense, TDrillSeries::Both}) {
          const std::string What = std::string(Narrowed ? "narrowed " : "all ") + (Disabled ? "counting disabled " : "") +
                                   P.Label + " series " + std::to_string(int(S));
          // The bar against the book's rows as the worksheet shows them now.
          Currency In = 0, Out = 0;
          int Rows = 0, Kinds[6] = {};
          for (const TTransRec* R : B.L.Trans.MasterList()) {
            if (R->ViewIndex < 0 || R->BookNo != P.No) continue;
            ++Rows;
            ++Kinds[R->Kind];
            if (!R->Enabled && !Disabled) continue;
            const bool Adds = R->Kind == tkIncome || R->Kind == tkTransferFrom || (R->Kind == tkOpenBal && R->Amount >= 0);
            (Adds ? In : Out) += R->Kind == tkOpenBal && R->Amount < 0 ? -R->Amount : R->Amount;
          }
          EXPECT_EQ(P.Income, In) << What;
          EXPECT_EQ(P.Expense, Out) << What;
          EXPECT_GT(Kinds[tkTransferFrom] + Kinds[tkTransferTo], Narrowed ? -1 : 0) << What;
          EXPECT_EQ(Kinds[tkOpenBal], Narrowed ? 0 : 1) << What << ": a date range hides it";

          const std::optional<TChartDrill> Drill = TChartDrills(B.L).Group(P, true, S);
          ASSERT_TRUE(Drill) << What;
          const TDateTime From = B.L.Trans.DateFrom, To = B.L.Trans.DateTo;
          const bool Dates = DateRangeActive;
          SelectDrillTransactions(B.L, Drill->Select);
          RecalcAll(B.L);
          EXPECT_EQ(B.L.Trans.IncomeTotal, P.Income) << What;
          EXPECT_EQ(B.L.Trans.ExpenseTotal, P.Expense) << What;
          EXPECT_EQ(B.L.Trans.VisibleCount, Rows) << What;
          for (int I = 0; I < B.L.Trans.VisibleCount; ++I) EXPECT_EQ(B.L.Trans.ViewItems(I)->BookNo, P.No) << What;
          EXPECT_EQ(DateRangeActive, Dates) << What << ": the dates as they were";
          EXPECT_EQ(B.L.Trans.DateFrom, From) << What;
          EXPECT_EQ(B.L.Trans.DateTo, To) << What;
          RestoreShownBooks(B.L, Before);
          EXPECT_EQ(ShownBooks(B.L), Before) << What;
          RecalcAll(B.L);
        }
    }
}

TEST(ShownBooks, RestoredByNumberWithNewBooksKeptAndNeverNone) {
  ChartBook B;
  B.Open();
  B.L.Books.Items(0).Shown = false;
  const TShownBooks Before = ShownBooks(B.L);  // Bank hidden, Cash shown
  TDrillSelection D;
  D.KeepDates = true;
  D.BookNo = 0;
  SelectDrillTransactions(B.L, D);
  EXPECT_TRUE(B.L.Books.Items(0).Shown);
  EXPECT_FALSE(B.L.Books.Items(1).Shown);
  EXPECT_FALSE(DateRangeActive);
  B.AddBook(2, "Safe");
  B.L.Books.Items(2).Shown = false;
  RestoreShownBooks(B.L, Before);
  EXPECT_FALSE(B.L.Books.Items(0).Shown);
  EXPECT_TRUE(B.L.Books.Items(1).Shown);
  EXPECT_FALSE(B.L.Books.Items(2).Shown) << "a book added since keeps its own flag";
  // Remembered with only a book since deleted shown: all are shown rather than none.
  RestoreShownBooks(B.L, {{0, false}, {1, false}, {2, false}, {7, true}});
  EXPECT_TRUE(B.L.Books.Items(0).Shown && B.L.Books.Items(1).Shown && B.L.Books.Items(2).Shown);
}

}  // namespace
