// The reports dialog's rules: narrowing the dates and restoring them exactly, the check boxes,
// copies, sub title and "Reset Dates".
#include <gtest/gtest.h>

#include "GeneratedBook.h"
#include "ReportsLogic.h"

namespace {

// Every figure the worksheets show from the lists.
struct TSnapshot {
  // Each total and balance in list order: main accounts, sub accounts, each group's income then
  // expense, categories, transactions, then the transaction list's two totals, so one changed
  // figure makes the vectors differ.
  std::vector<Currency> Figures;
  // The view index of each main account, sub account and transaction, then the visible count, so a
  // change in what a worksheet shows is caught even when no figure moves.
  std::vector<int> Views;
  bool DateRange;
  TDateTime From, To;
  bool operator==(const TSnapshot&) const = default;
};

// Reads the globals and lists as they stand, so a snapshot before the dialog and one after closing
// compare equal only when every figure, view, the DateRangeActive flag and both limits came back.
TSnapshot Take(const TBookLists& L) {
  TSnapshot S{{}, {}, DateRangeActive, L.Trans.DateFrom, L.Trans.DateTo};
  for (const TMainActRec* M : L.MainActs.MasterList()) S.Figures.push_back(M->Total), S.Views.push_back(M->ViewIndex);
  for (const TSubActRec* R : L.SubActs.MasterList()) S.Figures.push_back(R->Total), S.Views.push_back(R->ViewIndex);
  for (const TGroupRec* G : L.Groups.MasterList()) S.Figures.push_back(G->IncomeTotal), S.Figures.push_back(G->ExpenseTotal);
  for (const TCatRec* C : L.Cats.MasterList()) S.Figures.push_back(C->Total);
  for (const TTransRec* T : L.Trans.MasterList()) S.Figures.push_back(T->Balance), S.Views.push_back(T->ViewIndex);
  S.Figures.push_back(L.Trans.IncomeTotal);
  S.Figures.push_back(L.Trans.ExpenseTotal);
  S.Views.push_back(L.Trans.VisibleCount);
  return S;
}

class ReportsLogic : public ::testing::Test {
 protected:
  TRegionalScope Regional;
  GeneratedBook B;
};

TEST_F(ReportsLogic, NarrowedDatesAreRestoredExactlyOnClose) {
  // The starting state is itself narrowed, so the restore must bring back limits that differ from
  // the data's full span.
  DateRangeActive = true;  // the main window's own range, narrower than the data
  B.L.Trans.SetDateLimit(1, BookFixture::D0 + 50);
  B.L.Trans.SetDateLimit(2, BookFixture::D0 + 600);
  B.Recalc();
  const TSnapshot Before = Take(B.L);

  TReportsLogic R(B.L);
  // The logic starts From and To at the list's current limits, here D0+50 and D0+600.
  EXPECT_EQ(R.From, BookFixture::D0 + 50);
  EXPECT_EQ(R.To, BookFixture::D0 + 600);
  // Traced: D0+200.7 is applied as DateFrom D0+200, the fraction of a day dropped.
  R.From = BookFixture::D0 + 200.7;  // pickers are cut to whole days
  R.To = BookFixture::D0 + 300;
  // Close restores the flag as it was at construction, not as it is at closing.
  DateRangeActive = false;  // whatever happens to the flag meanwhile, closing puts it back
  EXPECT_TRUE(R.ApplyDates());
  EXPECT_EQ(B.L.Trans.DateFrom, BookFixture::D0 + 200);
  const TSnapshot Narrowed = Take(B.L);
  EXPECT_NE(Narrowed.Figures, Before.Figures);
  // ApplyDates compares against the dates it last applied, so unchanged From and To return false.
  EXPECT_FALSE(R.ApplyDates()) << "the same dates again recompute nothing";

  // The narrowed totals are those of the narrowed transactions.
  const TExpected E = B.Expect();
  // Accounts with no transaction inside the narrowed limits are absent from E.Main and must total
  // 0.
  for (const TMainActRec* M : B.L.MainActs.MasterList())
    EXPECT_EQ(M->Total, E.Main.count(M->ActNo) ? E.Main.at(M->ActNo) : 0);

  EXPECT_TRUE(R.Close());
  EXPECT_EQ(Take(B.L), Before);
}

// Run narrowed, "&Clear Selection" (the main window recalculates everything under the narrowed
// dates), "&Reset Dates", run again and Close: the dates end as they began, and the worksheet's
// running balances must again count what lies before the narrowed start.
TEST_F(ReportsLogic, BalancesComeBackAfterClearingTheSelectionUnderNarrowedDates) {
  // Taken before any selection, so it holds every date and the full balances the sequence must end
  // with.
  const TSnapshot Want = Take(B.L);  // no selection, every date
  AccountSelActive = true;
  B.L.MainActs.Items(0).InSelection = false;
  B.Recalc();

  TReportsLogic R(B.L);
  // Stands in for the main window: it recalculates under whatever limits are set at that moment,
  // here the narrowed D0+300 to D0+400.
  R.OnClearSelections = [this] {
    AccountSelActive = false;
    for (TMainActRec* M : B.L.MainActs.MasterList()) M->InSelection = true;
    for (TSubActRec* S : B.L.SubActs.MasterList()) S->InSelection = true;
    B.Recalc();
  };
  R.From = BookFixture::D0 + 300;
  R.To = BookFixture::D0 + 400;
  EXPECT_TRUE(R.ApplyDates());
  R.ClearSelection();
  std::string Message;
  // ResetDates sets From and To to the first and last transaction dates, which equal the
  // unnarrowed limits in Want.
  ASSERT_TRUE(R.ResetDates(Message));
  ASSERT_EQ(R.From, Want.From);
  ASSERT_EQ(R.To, Want.To);
  // True because these dates differ from the narrowed ones applied last.
  EXPECT_TRUE(R.ApplyDates());
  EXPECT_TRUE(R.Close());
  EXPECT_EQ(Take(B.L), Want);
}

TEST_F(ReportsLogic, NothingChangedRecomputesNothing) {
  TReportsLogic R(B.L);
  TMainActRec& Probe = B.L.MainActs.Items(0);
  // Any recalculation would replace this value, so finding it afterwards shows none ran.
  Probe.Total = 123456789;  // a recomputation would overwrite it
  EXPECT_FALSE(R.ApplyDates());
  EXPECT_FALSE(R.Close());
  EXPECT_EQ(Probe.Total, 123456789);
}

TEST_F(ReportsLogic, CheckBoxesCopiesAndSubTitle) {
  TReportsLogic R(B.L);
  EXPECT_TRUE(R.ShowZero);
  EXPECT_FALSE(R.SortEnabled());
  R.SetSortByNumbers(true);
  // SetSortByNumbers is ignored while numbers are hidden, and hiding them clears a sort already
  // set.
  EXPECT_FALSE(R.SortByNumbers()) << "no sorting by numbers while numbers are not shown";
  R.SetShowNumbers(true);
  R.SetSortByNumbers(true);
  EXPECT_TRUE(R.SortByNumbers());
  R.SetShowNumbers(false);
  EXPECT_FALSE(R.SortByNumbers());
  EXPECT_FALSE(R.SortEnabled());

  struct {
    const char* Typed;
    int Copies;
  } const Typed[] = {{"0", 1}, {"", 1}, {"3", 3}, {"999999999", 999999999}};
  for (const auto& T : Typed) {
    R.SetCopiesText(T.Typed);
    EXPECT_EQ(R.Copies(), T.Copies) << T.Typed;
  }
  R.SetCopiesText("2");
  // From 2, two steps down stop at 1, not 0.
  R.CopiesDown();
  R.CopiesDown();
  EXPECT_EQ(R.Copies(), 1);
  R.CopiesUp();
  EXPECT_EQ(R.Copies(), 2);

  R.From = EncodeDate(2023, 1, 1);
  R.To = EncodeDate(2023, 12, 31);
  EXPECT_EQ(R.SubTitle(), "1/1/2023 Through 12/31/2023");
  // The "Selected Transactions - " prefix comes only when ReportSubTitle's first argument is true.
  EXPECT_EQ(ReportSubTitle(true, R.From, R.To), "Selected Transactions - 1/1/2023 Through 12/31/2023");

  struct {
    int Index;
    TReportKind Kind;
    bool Detailed;
  } const Reports[] = {{0, TReportKind::ProfitLoss, false}, {1, TReportKind::ProfitLoss, true},
                       {2, TReportKind::Asset, false}, {3, TReportKind::Asset, true}};
  for (const auto& Case : Reports) {
    R.Report = Case.Index;
    EXPECT_EQ(R.Kind(), Case.Kind);
    EXPECT_EQ(R.Options().Detailed, Case.Detailed);
  }
}

TEST_F(ReportsLogic, SelectionPanelAndClearKeepTheDates) {
  // Group 1 left out of the selection, which makes the selection panel show.
  for (TGroupRec* G : B.L.Groups.MasterList()) G->InSelection = G->GroupNo != 1;
  GroupSelActive = true;
  DateRangeActive = true;
  B.L.Trans.SetDateLimit(1, BookFixture::D0 + 10);
  B.Recalc();
  TReportsLogic R(B.L);
  EXPECT_TRUE(R.SelectionShown());
  EXPECT_EQ(R.SubTitle().rfind("Selected Transactions - ", 0), 0u);
  R.ClearSelection();
  EXPECT_FALSE(R.SelectionShown());
  EXPECT_FALSE(GroupSelActive);
  EXPECT_TRUE(B.L.Groups.Items(1).InSelection);
  // ClearSelection recalculates without the selection but keeps the narrowed start and the range
  // flag.
  EXPECT_EQ(B.L.Trans.DateFrom, BookFixture::D0 + 10) << "the reports keep the date range";
  EXPECT_TRUE(DateRangeActive);
  const TExpected E = B.Expect();
  for (const TMainActRec* M : B.L.MainActs.MasterList())
    EXPECT_EQ(M->Total, E.Main.count(M->ActNo) ? E.Main.at(M->ActNo) : 0);
}

TEST(ReportsLogicEmpty, ResetDatesOnAnEmptyBookSaysSo) {
  TRegionalScope Regional;
  BookFixture F;
  F.Open();
  TReportsLogic R(F.L);
  R.From = 100;
  std::string Message;
  // With no transactions ResetDates returns false with a message and leaves From at 100.
  EXPECT_FALSE(R.ResetDates(Message));
  EXPECT_FALSE(Message.empty());
  EXPECT_EQ(R.From, 100);

  GeneratedBook B;
  TReportsLogic G(B.L);
  G.From = G.To = BookFixture::D0 + 300;
  EXPECT_TRUE(G.ResetDates(Message));
  // Items(0) and the last item are expected to hold the first and last dates.
  EXPECT_EQ(G.From, B.L.Trans.Items(0).Date);
  EXPECT_EQ(G.To, B.L.Trans.Items(B.L.Trans.Count() - 1).Date);
}

}  // namespace
