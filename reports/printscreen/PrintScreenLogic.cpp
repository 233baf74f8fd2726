/*
 * Implements the print-screen rules that need no window or printer: the font sizes for each size
 * choice, the main and sub title texts, which grid columns print and in what order, the 25 mm per
 * column width check and a page count. The page count works on band heights rounded to tenths of a
 * millimetre, so values measured at layout resolution give the same result each time.
 */
#include "PrintScreenLogic.h"

#include <cmath>

namespace {
// Rounds to one decimal place, for example 15.34 gives 153.4, which rounds to 153 and then to
// 15.3.
double Round1(double V) { return std::round(V * 10) / 10; }
}  // namespace

const char* const PaperTooNarrowText =
    "Some data in this report may not be visible due to the width of the paper being printed "
    "on.\r\rTo fix this you can do one or all of the following:\r \xC2\xBB Choose larger paper to "
    "print on\r \xC2\xBB Print this report in landscape mode\r \xC2\xBB Reduce the amount of "
    "columns to be printed\r\rThe report will still print.";

// Only 0 and 2 have their own sizes; 1 and any other value, out of range included, get the Normal
// sizes.
TPrintFontSizes PrintFontSizes(int FontSize) {
  switch (FontSize) {
    case 0: return {10, 8, 8};
    case 2: return {14, 12, 10};
    default: return {12, 10, 10};
  }
}

std::string PrintScreenMainTitle(const std::string& BaseName) { return "Print Screen - " + BaseName; }

// The categories view prints its caption as it stands; every other view is prefixed "Selected " or
// "All ", depending on whether a selection is active.
std::string PrintScreenSubTitle(int View, const std::string& TabCaption, bool AnySelectionActive) {
  if (View == pvCategories) return TabCaption;
  return (AnySelectionActive ? "Selected " : "All ") + TabCaption;
}

bool BalanceColumnPrinted(int View, const TGridInfo& Grid) {
  return View != pvTransactions || (Grid.SortIndex == 1 && Grid.SortDirection == sdAscending);
}

std::vector<int> PrintedColumns(int View, const TGridInfo& Grid) {
  std::vector<int> Printed;
  // DropBalance is cleared once the first balance column is skipped, so any later column with the
  // same link still prints.
  bool DropBalance = !BalanceColumnPrinted(View, Grid);
  const TColumns& C = Grid.ColInfo;
  for (int N = 0, Count = C.VisibleCount(); N < Count; ++N) {
    int Pos = C.VisiblePosition(N);
    // A negative position has no column behind it and is skipped.
    if (Pos < 0) continue;
    if (DropBalance && C.Items(Pos).LinkIndex == 11) {
      DropBalance = false;  // only the first one
      continue;
    }
    Printed.push_back(Pos);
  }
  return Printed;
}

// Exactly 25 mm per column is not too narrow: 250 mm for 10 columns passes.
bool PaperTooNarrow(double PageWidthMm, int VisibleColumns) { return PageWidthMm < 25.0 * VisibleColumns; }

int PrintScreenPageEstimate(double PageLength, double TopMargin, double BottomMargin,
                            double TitleBand, double ColumnTitlesBand, double FooterBand,
                            double RowHeight, double TotalsBand, int Rows) {
  // The space left for rows on each page once the margins, column titles and footer are taken off.
  // With A4 and 15 mm margins and 5 mm bands this is 297 - 15 - 15 - 5 - 5 = 257.
  const double Usable = Round1(PageLength - TopMargin - BottomMargin - Round1(ColumnTitlesBand) -
                               Round1(FooterBand));
  const double Row = Round1(RowHeight);
  double Used = Round1(TitleBand);
  int Pages = 1;
  // A single row is counted as two, so a lone row near the page end still moves the estimate on.
  if (Rows == 1) Rows = 2;
  for (int R = 0; R < Rows; ++R) {
    Used += Row;
    // A row that overflows opens a new page holding just that row, because the title band is only
    // on page 1.
    if (Used > Usable) {
      ++Pages;
      Used = Row;
    }
  }
  // The totals band follows the last row and adds a page when it does not fit below it.
  if (Used + Round1(TotalsBand) > Usable) ++Pages;
  return Pages;
}
