// From a chart element to its transactions: every bar, period and slice of the cash flow, totals
// and group charts, applied as the main window's selections, leaves a transactions worksheet
// that shows exactly the element's transactions and totals its figure; on its own and under an
// account, group and book narrowing, with disabled transactions counted by the option or not.
// Reset (the selections cleared) gives the totals back.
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

  // Totals row after Reset: the books as before the drill, no selection.
  Currency ResetIncome = 0, ResetExpense = 0;
  // Disabled rows the drills showed.
  int DisabledShown = 0;

  // The state each drill starts from: everything, or income 100 and expense 300 without sub
  // account 300-2, group 1 out and (unless BothBooks) the Cash book hidden, within 20 days to
  // 150 days.
  void Start(bool Narrowed, bool BothBooks = false) {
    ClearAllSelections(B.L, true);
    for (TBookRec* Bk : B.L.Books.MasterList()) Bk->Shown = true;
    if (Narrowed && !BothBooks) B.L.Books.Items(1).Shown = false;
    RecalcAll(B.L);
    ResetIncome = B.L.Trans.IncomeTotal;
    ResetExpense = B.L.Trans.ExpenseTotal;
    if (Narrowed) {
      BeginAccountSelection(B.L, true);
      B.L.MainActs.FindByNo(100)->SelPending = true;
      B.L.MainActs.FindByNo(300)->SelPending = true;
      B.L.SubActs.FindByNo(300, 2)->SelPending = false;
      CommitAccountSelection(B.L);
      for (TGroupRec* G : B.L.Groups.MasterList()) G->SelPending = G->GroupNo != 1;
      CommitGroupSelection(B.L);
      DateRangeActive = true;
      B.L.Trans.SetDateLimit(1, ChartBook::First + 20);
      B.L.Trans.SetDateLimit(2, ChartBook::First + 150);
    }
    RecalcAll(B.L);
  }

  // Applies the drill as the main window does, then checks the worksheet: its totals row against
  // the figure, and the rows it shows (enabled or not) against AllIncome and AllExpense, the
  // figure's transactions whatever their state. Returns the rows shown.
  // Reset (CheckReset) is left to the caller.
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
      DisabledShown += !R->Enabled;
    }
    if (AllIncome) EXPECT_EQ(In, *AllIncome);
    if (AllExpense) EXPECT_EQ(Out, *AllExpense);
    return T.VisibleCount;
  }

  // "R&eset": the selections cleared and the books shown before a book's drill shown again;
  // the totals row reads what it read without the drill's counting of disabled transactions.
  void CheckReset(const std::string& What, const TShownBooks* Books = nullptr) {
    ClearAllSelections(B.L, true);
    if (Books) RestoreShownBooks(B.L, *Books);
    RecalcAll(B.L);
    EXPECT_EQ(B.L.Trans.IncomeTotal, ResetIncome) << What << ": after Reset";
    EXPECT_EQ(B.L.Trans.ExpenseTotal, ResetExpense) << What << ": after Reset";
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
        // The bars count disabled transactions whatever the option; the worksheet after the drill
        // counts them too.
        int Shown = 0;
        DisabledShown = 0;
        for (int P = 0; P < D.Income->Count(); ++P)
          for (TDrillSeries S : {TDrillSeries::Income, TDrillSeries::Expense, TDrillSeries::Both}) {
            const std::string What = std::string(Narrowed ? "narrowed" : "all") + (Disabled ? " counting disabled" : "") +
                                     " kind " + std::to_string(Kind) + " period " + D.Income->Label(P) + " series " +
                                     std::to_string(int(S));
            std::optional<TChartDrill> Drill = TChartDrills(B.L).CashFlow(D, S, P);
            ASSERT_TRUE(Drill) << What;
            // The figure, worked out from the transactions of the period, enabled or not.
            std::optional<Currency> In, Out;
            if (S != TDrillSeries::Expense) In = 0;
            if (S != TDrillSeries::Income) Out = 0;
            for (const TTransRec* R : B.L.Trans.MasterList()) {
              if (R->ViewIndex < 0 || D.Income->IndexOf(R->Date) != P) continue;
              std::optional<Currency>& Sum = R->Kind == tkIncome ? In : Out;
              if ((R->Kind == tkIncome || R->Kind == tkExpense) && Sum) *Sum += R->Amount;
            }
            EXPECT_EQ(Drill->Income, In) << What;
            EXPECT_EQ(Drill->Expense, Out) << What;
            Shown += Check(*Drill, In, Out, What);
            CheckReset(What);
            Start(Narrowed);
          }
        EXPECT_EQ(Shown, 2 * D.Charted) << "each charted transaction once in its bar and once in its period";
        EXPECT_GT(DisabledShown, 0) << "the book's disabled transactions are in the bars";
      }
}

// The account and category totals count disabled transactions as the option says, as the
// worksheet's totals do.
TEST_F(ChartDrill, EveryTotalsBarAndSliceLeadsToItsTransactions) {
  for (bool Disabled : {false, true})
    for (bool Narrowed : {false, true}) {
      IncludeDisabledInCalc = Disabled;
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
          const std::string What = std::string(Narrowed ? "narrowed " : "all ") + (Disabled ? "counting disabled " : "") +
                                   std::to_string(C.Mode) + " " +
                                   std::to_string(C.Kind) + " " + std::to_string(C.MainActNo) + " " + P.Label;
          const std::optional<TChartDrill> Drill = TChartDrills(B.L).Totals(C, P);
          ASSERT_TRUE(Drill) << What;
          EXPECT_EQ(C.Kind == 1 ? Drill->Income : Drill->Expense, P.Value) << What;
          EXPECT_GT(Check(*Drill, {}, {}, What), 0) << What;
          CheckReset(What);
          Start(Narrowed);
          ++Points;
        }
      // Accounts 100 and 300 with a sub account or two each, and their two categories.
      EXPECT_GE(Points, Narrowed ? 7 : 16);
    }
}

TEST_F(ChartDrill, EveryGroupBarLeadsToItsTransactions) {
  for (bool Disabled : {false, true})
    for (bool Narrowed : {false, true}) {
      IncludeDisabledInCalc = Disabled;
      Start(Narrowed);
      const std::vector<TGroupPoint> Points = GrpChartPoints(B.L, false);
      ASSERT_EQ(Points.size(), Narrowed ? 1u : 2u);
      for (const TGroupPoint& P : Points)
        for (TDrillSeries S : {TDrillSeries::Income, TDrillSeries::Expense, TDrillSeries::Both}) {
          const std::string What = std::string(Narrowed ? "narrowed " : "all ") + (Disabled ? "counting disabled " : "") +
                                   P.Label + " series " + std::to_string(int(S));
          const std::optional<TChartDrill> Drill = TChartDrills(B.L).Group(P, false, S);
          ASSERT_TRUE(Drill) << What;
          EXPECT_EQ(Drill->Income, S == TDrillSeries::Expense ? std::nullopt : std::optional<Currency>(P.Income)) << What;
          EXPECT_EQ(Drill->Expense, S == TDrillSeries::Income ? std::nullopt : std::optional<Currency>(P.Expense))
              << What;
          EXPECT_GT(Check(*Drill, {}, {}, What), 0) << What;
          CheckReset(What);
          Start(Narrowed);
        }
    }
}

// A book's bars lead to the book alone over the dates in force: its transfers and (without a
// date range) its opening balance too, which its bars hold, and its disabled transactions
// whatever the option. Shown again as before on Reset.
TEST_F(ChartDrill, EveryBookBarLeadsToItsBook) {
  for (bool Disabled : {false, true})
    for (bool Narrowed : {false, true}) {
      IncludeDisabledInCalc = Disabled;
      Start(Narrowed, true);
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
          DisabledShown = 0;
          for (int I = 0; I < B.L.Trans.VisibleCount; ++I) DisabledShown += !B.L.Trans.ViewItems(I)->Enabled;
          EXPECT_GT(DisabledShown, 0) << What;
          CheckReset(What, &Before);
          EXPECT_EQ(ShownBooks(B.L), Before) << What;
          Start(Narrowed, true);
        }
    }
}

// One drill after another without Reset: each worksheet totals its own figure. A cash flow
// period (disabled transactions counted) then a group's bars within it (counted as the option
// says), also under a search whose own totals count disabled transactions.
TEST_F(ChartDrill, ADrillAfterAnotherTotalsItsOwnFigure) {
  for (bool Search : {false, true}) {
    const std::string What = Search ? "under a search including disabled" : "no search";
    Start(false);
    if (Search) {  // a search that matches everything, disabled transactions included
      TransSelActive = true;
      B.L.Trans.FindIncludesDisabled = true;
    }
    const TCashFlowData D = BuildCashFlow(B.L.Trans, rkMonthly, Today);
    ASSERT_TRUE(D.HasData());
    std::optional<TChartDrill> Period = TChartDrills(B.L).CashFlow(D, TDrillSeries::Both, 2);
    ASSERT_TRUE(Period);
    DisabledShown = 0;
    Check(*Period, Period->Income, Period->Expense, What);
    ASSERT_GT(DisabledShown, 0) << What;
    int GroupDisabled = 0;
    for (const TGroupPoint& P : GrpChartPoints(B.L, false)) {
      const std::optional<TChartDrill> Group = TChartDrills(B.L).Group(P, false, TDrillSeries::Both);
      ASSERT_TRUE(Group);
      SelectDrillTransactions(B.L, Group->Select);
      RecalcAll(B.L);
      Currency In = 0, Out = 0;
      for (int I = 0; I < B.L.Trans.VisibleCount; ++I) {
        const TTransRec* R = B.L.Trans.ViewItems(I);
        GroupDisabled += !R->Enabled;
        if (R->Enabled) (R->Kind == tkIncome ? In : Out) += R->Amount;
      }
      EXPECT_EQ(B.L.Trans.IncomeTotal, In) << What << " " << P.Label;
      EXPECT_EQ(B.L.Trans.ExpenseTotal, Out) << What << " " << P.Label;
      EXPECT_EQ(In, P.Income) << What << " " << P.Label;
      EXPECT_EQ(Out, P.Expense) << What << " " << P.Label;
      // Back to the period's worksheet for the next group.
      Start(false);
      if (Search) TransSelActive = B.L.Trans.FindIncludesDisabled = true;
      Check(*Period, Period->Income, Period->Expense, What);
    }
    EXPECT_GT(GroupDisabled, 0) << What << ": the groups' rows hold disabled ones";
    CheckReset(What);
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
