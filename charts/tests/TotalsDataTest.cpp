// Totals chart points against sums over the transactions the worksheets show.
#include <map>
#include <gtest/gtest.h>

#include "ChartBook.h"
#include "Helpers.h"
#include "Selections.h"
#include "TotalsData.h"

namespace {
// Income 100 and expense 300 with sub account 300-2 left out; the Cash book hidden.
void Narrow(ChartBook& B) {
  // The pending flags take effect only at CommitAccountSelection; sub account 300-2 is cleared
  // after 300 is ticked, which leaves it out while the rest of 300 stays selected.
  BeginAccountSelection(B.L, true);
  B.L.MainActs.FindByNo(100)->SelPending = true;
  B.L.MainActs.FindByNo(300)->SelPending = true;
  B.L.SubActs.FindByNo(300, 2)->SelPending = false;
  CommitAccountSelection(B.L);
  // Master index 1 is the book hidden here; RecalcAll runs after both changes, so the totals the
  // charts read already reflect the selection and the hidden book.
  B.L.Books.Items(1).Shown = false;
  RecalcAll(B.L);
}

// Only label and value are kept, so the comparisons below ignore colours and the other point
// fields.
std::vector<std::pair<std::string, Currency>> Pairs(const std::vector<TChartPoint>& P) {
  std::vector<std::pair<std::string, Currency>> Out;
  for (const TChartPoint& X : P) Out.push_back({X.Label, X.Value});
  return Out;
}
}  // namespace

TEST(TotalsData, PointsAreTheShownTotalsUnderASelection) {
  for (bool Narrowed : {false, true}) {
    SCOPED_TRACE(Narrowed ? "narrowed" : "everything");
    ChartBook B;
    B.Open();
    if (Narrowed) Narrow(B);
    std::map<int, Currency> Main, Cat, GroupIn, GroupOut, BookIn, BookOut;
    std::map<std::pair<int, int>, Currency> Sub;
    // The expected sums are built separately from the master list, keyed by account, sub account,
    // category, group and book.
    for (const TTransRec* R : B.L.Trans.MasterList()) {
      // A negative ViewIndex means the row is not shown under the current selection, so it counts
      // in no total.
      if (R->ViewIndex < 0) continue;
      // Book totals count every shown transaction, enabled or not, opening balances as income.
      if (R->Kind == tkOpenBal) BookIn[R->BookNo] += R->Amount;
      // Only normal transactions go on to the income and expense book split and the account
      // totals.
      if (!R->IsNormal()) continue;
      (R->Kind == tkIncome ? BookIn : BookOut)[R->BookNo] += R->Amount;
      // Disabled transactions still count in the book totals above, but not in the account,
      // category or group totals.
      if (!R->Enabled) continue;
      Main[R->MainActNo] += R->Amount;
      Sub[{R->MainActNo, R->SubActNo}] += R->Amount;
      Cat[B.L.MainActs.FindByNo(R->MainActNo)->CatID] += R->Amount;
      (R->Kind == tkIncome ? GroupIn : GroupOut)[R->GroupNo] += R->Amount;
    }
    // Kind 1 is income and kind 2 expense, as the titles in the last test show; each chart lists
    // only totals above zero, in master order.
    for (int Kind : {1, 2}) {
      std::vector<std::pair<std::string, Currency>> WantMain, WantCat, WantSub;
      for (const TMainActRec* M : B.L.MainActs.MasterList())
        if (M->Kind == Kind && Main[M->ActNo] > 0) WantMain.push_back({M->Name, Main[M->ActNo]});
      for (const TCatRec* C : B.L.Cats.MasterList())
        if (C->Kind == Kind && Cat[C->CatID] > 0) WantCat.push_back({C->Name, Cat[C->CatID]});
      // The sub account chart is checked for one main account per kind: 100 for income and 300 for
      // expense.
      const int First = Kind == 1 ? 100 : 300;
      for (const TSubActRec* S : B.L.SubActs.MasterList())
        if (S->MainActNo == First && Sub[{First, S->ActNo}] > 0) WantSub.push_back({S->Name, Sub[{First, S->ActNo}]});
      // The options are chart, kind, whether sub accounts are charted, and the main account they
      // belong to.
      EXPECT_EQ(Pairs(CatChartPoints(B.L, {ccAccounts, Kind, false, -1})), WantMain) << "kind " << Kind;
      EXPECT_EQ(Pairs(CatChartPoints(B.L, {ccQuickSummary, Kind, false, -1})), WantCat) << "kind " << Kind;
      EXPECT_EQ(Pairs(CatChartPoints(B.L, {ccAccounts, Kind, true, First})), WantSub) << "kind " << Kind;
      // This keeps an empty fixture from making the comparisons above pass trivially.
      EXPECT_FALSE(WantMain.empty());
    }
    const auto Groups = GrpChartPoints(B.L, false);
    ASSERT_EQ(Groups.size(), 2u);  // Group 2 has no transaction
    // Index G is compared with group number G, so points must come in group-number order.
    for (int G = 0; G < 2; ++G) {
      EXPECT_EQ(Groups[G].Label, "Group " + std::to_string(G));
      EXPECT_EQ(Groups[G].Income, GroupIn[G]);
      EXPECT_EQ(Groups[G].Expense, GroupOut[G]);
    }
    const auto Books = GrpChartPoints(B.L, true);
    ASSERT_EQ(Books.size(), Narrowed ? 1u : 2u);  // a hidden book has no totals
    // Book K is compared with book number K, so with book 1 hidden only book 0 remains; Difference
    // is income less expense, with opening balances counted as income.
    for (std::size_t K = 0; K < Books.size(); ++K) {
      EXPECT_EQ(Books[K].Income, BookIn[int(K)]);
      EXPECT_EQ(Books[K].Difference(), BookIn[int(K)] - BookOut[int(K)]);
    }
  }
}

TEST(TotalsData, ColoursWrapPastTheTableAndLegendSortsByText) {
  BookFixture B;
  // Thirty categories of kind 1 with totals 100 to 129 give enough points for the colours to
  // repeat.
  for (int I = 0; I < 30; ++I) {
    B.L.Cats.AddCategory("C" + std::to_string(I), 1, 1, false).Total = 100 + I;
  }
  const auto P = CatChartPoints(B.L, {ccQuickSummary, 1, false, -1});
  ASSERT_EQ(P.size(), 30u);  // the eleven defaults total zero
  // The first and last colours differ, while point 28 repeats point 1's colour where the table
  // starts over.
  EXPECT_EQ(P[0].Colour, RGBColour(255, 0, 255));
  EXPECT_EQ(P[1].Colour, RGBColour(0, 0, 255));
  EXPECT_EQ(P[28].Colour, RGBColour(0, 0, 255));
  EXPECT_EQ(P[29].Colour, RGBColour(0, 255, 255));

  // Each legend text gets its input position after a bar, and entries sort by text in byte order,
  // capitals first, keeping input order for equal texts; "Z" was fourth, so it reads "Z|3".
  const auto E = LegendEntries({{"b", 1, 0}, {"a", 2, 0}, {"a", 3, 0}, {"Z", 4, 0}});
  std::vector<std::string> Texts;
  for (const auto& X : E) Texts.push_back(X.Text);
  EXPECT_EQ(Texts, (std::vector<std::string>{"Z|3", "a|1", "a|2", "b|0"}));
  // LegendIndex reads the number after the last bar and gives -1 when there is no bar.
  EXPECT_EQ(LegendIndex("a|b|12"), 12);
  EXPECT_EQ(LegendIndex("none"), -1);
}

TEST(TotalsData, KindTogglesAndTitles) {
  BookFixture B;
  B.AddBook(0, "Bank");
  B.AddMain(100, "Sales", 1, 0);
  B.AddSub(100, 1, "Shop", 1);
  B.AddMain(300, "Rent", 2, 6);
  B.AddSub(300, 1, "Office", 2);
  B.AddGroup(0, "G");
  B.AddTrans({1, '0', tkIncome, 45293, 0, "", 100, 1, 0, 10});
  B.Open();
  EXPECT_TRUE(CatKindAvailable(B.L, ccAccounts, 1));
  EXPECT_FALSE(CatKindAvailable(B.L, ccAccounts, 2));  // no expense above zero
  EXPECT_TRUE(CatKindAvailable(B.L, ccQuickSummary, 1));
  // Only main account 100 is listed for kind 1; the sub account option with -1 as main account
  // yields no points.
  EXPECT_EQ(CatAccountList(B.L, 1), std::vector<std::int32_t>{100});
  EXPECT_TRUE(CatChartPoints(B.L, {ccAccounts, 1, true, -1}).empty());  // ticked, empty list

  EXPECT_EQ(CatChartTitle(B.L, {ccAccounts, 1, false, -1}), "Main Account Totals - Income Accounts");
  EXPECT_EQ(CatChartTitle(B.L, {ccAccounts, 2, true, 100}), "Sub Account Totals of 'Sales'");
  EXPECT_EQ(CatChartTitle(B.L, {ccQuickSummary, 2, false, -1}), "Quick Summary - Expense");
  EXPECT_EQ(GrpChartTitle(B.L, false), "Group Totals Chart - All Totals");
  // GroupSelActive and DateRangeActive are globals read by the title functions; setting them
  // switches the titles to the Selected wording and then adds the date limits.
  GroupSelActive = true;
  EXPECT_EQ(CatChartTitle(B.L, {ccQuickSummary, 1, false, -1}), "Selected Quick Summary - Income");
  EXPECT_EQ(GrpChartTitle(B.L, true), "Book Totals Chart - Selected Totals ");
  DateRangeActive = true;
  // The limits are shown month first, as 1/2/2024 and 1/4/2024 in the expected title.
  B.L.Trans.SetDateLimit(1, EncodeDate(2024, 1, 2));
  B.L.Trans.SetDateLimit(2, EncodeDate(2024, 1, 4));
  EXPECT_EQ(GrpChartTitle(B.L, false), "Group Totals Chart - Selected Totals  between 1/2/2024 and 1/4/2024");
}
