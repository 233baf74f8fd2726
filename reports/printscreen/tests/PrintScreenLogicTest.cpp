/*
 * Checks the window-free print-screen rules against the default column sets. It covers which
 * transaction columns print under each sort, whether other views keep their display order, the
 * title texts, the width check at its boundary, and the page estimate around page breaks and the
 * totals band.
 */
#include <gtest/gtest.h>

#include "DefaultColumnSets.h"
#include "PrintScreenLogic.h"

namespace {
// Maps printed positions to link indexes so the cases can test by link rather than by collection
// position.
std::vector<int> Links(int View, const TGridInfo& G) {
  std::vector<int> Out;
  for (int Pos : PrintedColumns(View, G)) Out.push_back(G.ColInfo.Items(Pos).LinkIndex);
  return Out;
}
bool HasLink(const std::vector<int>& L, int Link) {
  return std::find(L.begin(), L.end(), Link) != L.end();
}
}  // namespace

// Only sort index 1 ascending keeps link 11; every other sort loses exactly that one column.
TEST(PrintScreenLogic, BalanceColumnOnlyInDateAscendingOrder) {
  struct Case {
    const char* Name;
    int SortIndex;
    TSortDirection Direction;
    bool Balance;
  } Cases[] = {
      {"date ascending", 1, sdAscending, true},
      {"date descending", 1, sdDescending, false},
      {"amount", 9, sdAscending, false},
      {"number", 0, sdAscending, false},
  };
  for (const Case& C : Cases) {
    TGridInfo G;
    LoadDefaultGridInfo(0, G);
    G.SortIndex = C.SortIndex;
    G.SortDirection = C.Direction;
    std::vector<int> L = Links(pvTransactions, G);
    EXPECT_EQ(HasLink(L, 11), C.Balance) << C.Name;
    // The dropped balance accounts for the only difference from the visible count.
    EXPECT_EQ(int(L.size()), G.ColInfo.VisibleCount() - (C.Balance ? 0 : 1)) << C.Name;
  }
  // Other views keep every visible column whatever their order, in display order.
  TGridInfo Groups;
  // The groups view is given a hidden column and a moved one, to show that visibility and display
  // order are followed there too.
  LoadDefaultGridInfo(3, Groups);
  Groups.SortIndex = 4;
  Groups.ColInfo.Items(1).Visible = false;
  Groups.ColInfo.MoveVisible(0, 2);
  std::vector<int> L = Links(pvGroups, Groups);
  ASSERT_EQ(int(L.size()), Groups.ColInfo.VisibleCount());
  for (int N = 0; N < int(L.size()); ++N) EXPECT_EQ(L[N], Groups.ColInfo.VisibleItem(N).LinkIndex);
}

TEST(PrintScreenLogic, Titles) {
  EXPECT_EQ(PrintScreenMainTitle("Household"), "Print Screen - Household");
  EXPECT_EQ(PrintScreenSubTitle(pvTransactions, "Transactions", false), "All Transactions");
  EXPECT_EQ(PrintScreenSubTitle(pvGroups, "Groups", true), "Selected Groups");
  EXPECT_EQ(PrintScreenSubTitle(pvCategories, "Quick Summary", true), "Quick Summary");
}

TEST(PrintScreenLogic, PaperWidthCheck) {
  EXPECT_FALSE(PaperTooNarrow(210, 6));  // 150 mm needed
  EXPECT_TRUE(PaperTooNarrow(210, 9));   // 225 mm
  EXPECT_FALSE(PaperTooNarrow(297, 9));  // landscape
  EXPECT_FALSE(PaperTooNarrow(250, 10));  // exactly enough
}

TEST(PrintScreenLogic, PageEstimate) {
  // A4, 15 mm margins: usable 297 - 30 - 5 - 5 = 257 mm; title band 15.3, rows 5 mm.
  auto Estimate = [](int Rows, double Totals = 5) {
    // Page 1 starts at 15.3 mm. After 48 rows Used is 255.3, within 257, and the 49th row reaches
    // 260.3 and breaks. Later pages start at 5, so 51 rows reach 255.
    return PrintScreenPageEstimate(297, 15, 15, 15.3, 5, 5, 5, Totals, Rows);
  };
  // Page 1 holds (257 - 15.3) / 5 = 48 rows, later pages 51.
  struct Case {
    const char* Name;
    int Rows;
    int Pages;
  } Cases[] = {
      {"no rows", 0, 1},
      {"one row counts as two", 1, 1},
      {"page 1 full but the totals fit", 47, 1},
      {"page 1 full, totals move on", 48, 2},
      {"row 49 starts page 2", 49, 2},
      {"two full pages and the totals", 48 + 51, 3},
      {"a thousand rows", 1000, 1 + (1000 - 48 + 50) / 51},
  };
  for (const Case& C : Cases) EXPECT_EQ(Estimate(C.Rows), C.Pages) << C.Name;
  // 48 rows end at 255.3; with a zero totals band nothing is added, so the estimate stays at 1.
  EXPECT_EQ(Estimate(48, 0), 1);  // no totals band
  // One row as two: with room for exactly one row on page 1, the estimate says 2.
  EXPECT_EQ(PrintScreenPageEstimate(297, 15, 15, 15.3 + 47 * 5, 5, 5, 5, 0, 1), 2);
  // With no rows the loop never runs and 250.3 stays within 257, so the estimate is one page.
  EXPECT_EQ(PrintScreenPageEstimate(297, 15, 15, 15.3 + 47 * 5, 5, 5, 5, 0, 0), 1);
}
