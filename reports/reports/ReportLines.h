#pragma once
// The printed lines of the Profit & Loss and Asset reports, built from the lists as they stand
// (selection flags, totals and the lists' current orders). No Qt: the same lines go to the
// printed page, to qbtool's text, csv and json, and to the benchmarks.
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "Types.h"

struct TBookLists;
struct TCatRec;

enum class TLineKind { Category, Main, MainHeading, Sub, MainTotal, CategoryTotal, Separator, Bar, Header };

// "category", "main", ... as qbtool writes them.
const char* LineKindName(TLineKind Kind);

// The record a line is made from (-1: none): the drill-down's way back to its transactions, and
// how the lines of two date ranges are matched.
struct TLineSource {
  int CatID = -1;
  std::int32_t MainActNo = -1, SubActNo = -1;
  int BookNo = -1;
  bool operator==(const TLineSource&) const = default;
};

struct TReportLine {
  TLineKind Kind = TLineKind::Separator;
  std::string Label;
  std::string Text;                // the amount as printed, sign prefix included
  std::optional<Currency> Amount;  // none where the line prints no amount
  int LabelIndent = 0;             // in widths of "X"
  int ValueIndent = 0;
  bool TotalLine = false;          // a rule above the amount
  bool LastBar = false;            // the closing bar of the Profit & Loss report (its own band)
  TLineSource Source;
  // With a comparison: the line's amount over the comparison range, as printed.
  std::optional<Currency> Compare;
  std::string CompareText;
};

// Amount less Compare, where the line has both.
std::optional<Currency> LineDifference(const TReportLine& Line);
// The change in percent of the comparison's magnitude; none where the comparison is zero.
std::optional<double> LinePercent(const TReportLine& Line);
// "12.5%" with the regional decimal separator, "n/a" where the comparison is zero, empty where
// the line prints no amount.
std::string PercentChangeText(const TReportLine& Line);
std::string DifferenceText(const TReportLine& Line);

struct TReportOptions {
  bool Detailed = false;
  bool ShowZero = true;       // "Show Accounts that total $0.00"
  bool ShowNumbers = false;   // "Show Account Numbers"
  bool SortByNumbers = false; // "Sort by Account Numbers"
};

enum class TReportKind { ProfitLoss, Asset };

struct TReportContent {
  std::string Title;  // "Profit/(Loss) Report" or "Asset Report"
  std::vector<TReportLine> Lines;
  // The subtotals of the bars: four for Profit & Loss (S1..S4 as the bars add them up), three
  // for the Asset report (-S5, S6, actual funds).
  std::vector<Currency> Subtotals;
  // With a comparison: the titles of the two amount columns and the comparison's subtotals.
  bool Compared = false;
  std::string AmountTitle, CompareTitle;
  std::vector<Currency> CompareSubtotals;
};

// A category's total as the report prints it: the totals of the selected main accounts reporting
// in it. Summed here rather than read from the category, whose total leaves out the accounts the
// main account worksheet hides, so that the printed lines always add up to it.
Currency ReportCategoryTotal(const TBookLists& L, const TCatRec& Cat);

// The lines of one category: heading, accounts, category total and separator.
void BuildCategoryLines(const TBookLists& L, const TCatRec& Cat, TReportKind Kind, const TReportOptions& O,
                        std::vector<TReportLine>& Out);

// Every line of a report, in print order, from the lists in their current orders (the caller
// sorts them first, see SortListsForReport). The Asset report reads the book totals as they are:
// run RecalcBookTotals first.
TReportContent BuildReport(const TBookLists& L, TReportKind Kind, const TReportOptions& O);

// A comparison: none, the previous period of the same length, the same period a year earlier,
// or a range of the user's own.
enum class TCompareMode { None, PreviousPeriod, LastYear, Range };
struct TDateSpan {
  TDateTime From = 0, To = 0;  // whole days, both included
  bool operator==(const TDateSpan&) const = default;
};
// The comparison range of a mode. The previous period of whole calendar months is as many whole
// months before them (March: February); of any other range as many days just before it. A year
// earlier, 29 February becomes the 28th.
TDateSpan ComparisonSpan(TCompareMode Mode, TDateSpan Chosen, TDateSpan Given);

// What the two amount columns of a compared report cover. The Profit & Loss report sums each
// range; the Asset report states the figures at each range's end: from the first transaction's
// day (FirstDay) to the end of the chosen range and to the end of the comparison range.
struct TCompareColumns {
  TDateSpan Main, Compare;
};
TCompareColumns CompareColumns(TReportKind Kind, TDateSpan Chosen, TDateSpan Comparison, TDateTime FirstDay);
// "1/1/2024 - 12/31/2024" (Profit & Loss) or "At 12/31/2024" (Asset).
std::string CompareColumnTitle(TReportKind Kind, TDateSpan Span);

// Puts the lists' date limits, and every total, to a range (ApplyReportDates).
using TNarrowDates = std::function<void(TDateSpan)>;
// A report with a comparison, by the one line builder run over each range. The lists are left as
// a report of the chosen range leaves them: both reports narrow them to the chosen range only and
// take the comparison's totals from one walk (RecalcAccountTotalsOver; for the Asset report
// RecalcTotalsOver, with the book and fund totals).
// The accounts shown are those with an amount in either range (or all, with ShowZero).
TReportContent BuildComparedReport(TBookLists& L, TReportKind Kind, const TReportOptions& O, const TCompareColumns& C,
                                   const TNarrowDates& Narrow);

// The page count the footer promises, worked out before printing by laying the lines out on the
// page with the layout's fixed band heights. Heights in millimetres; ColumnTitles is the band of
// column titles a compared report prints on every page.
struct TReportBands {
  double Line = 4.8, Bar = 13.0, BarBox = 7.1, LastBar = 8.7, Header = 8.7, Title = 15.3, Footer = 5.0;
  double ColumnTitles = 0;
};
int EstimatePages(const TReportContent& C, double PageLength, double TopMargin, double BottomMargin,
                  const TReportBands& Bands = {});

// The lists in report order while a report runs, and back in number order afterwards.
void SortListsForReport(TBookLists& L, bool SortByNumbers);
void RestoreListOrders(TBookLists& L, bool SortByNumbers);
