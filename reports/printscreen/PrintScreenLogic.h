#pragma once
// The print-screen rules that need no window and no printer: titles, which columns print, the
// paper width check, the page estimate and the font sizes.
#include <string>
#include <vector>

#include "GridInfo.h"

// Worksheet views, as the main window's tabs number them.
enum TPrintView { pvTransactions = 0, pvMainAccounts, pvSubAccounts, pvGroups, pvCategories };

struct TPrintFontSizes {
  double Title, Row, Info;  // points
};
// 0 "Small", 1 "Normal", 2 "Large".
TPrintFontSizes PrintFontSizes(int FontSize);

std::string PrintScreenMainTitle(const std::string& BaseName);
std::string PrintScreenSubTitle(int View, const std::string& TabCaption, bool AnySelectionActive);

// The running balance prints only in the transaction view sorted by date ascending.
bool BalanceColumnPrinted(int View, const TGridInfo& Grid);
// Collection positions of the printed columns in display order: the visible ones, less the
// first running balance column when it does not print.
std::vector<int> PrintedColumns(int View, const TGridInfo& Grid);

// True when the page is narrower than 25 mm for each visible column (the information message).
bool PaperTooNarrow(double PageWidthMm, int VisibleColumns);
extern const char* const PaperTooNarrowText;

// The page total: rows of RowHeight under a title band on the first page, column titles and
// footer on every page, the totals band after the last row. One row counts as two.
int PrintScreenPageEstimate(double PageLength, double TopMargin, double BottomMargin,
                            double TitleBand, double ColumnTitlesBand, double FooterBand,
                            double RowHeight, double TotalsBand, int Rows);

// Copies as they go to the report: at least 1.
inline int CopiesToPrint(int Typed) { return Typed < 1 ? 1 : Typed; }
