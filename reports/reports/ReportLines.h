#pragma once
// The printed lines of the Profit & Loss and Asset reports, built from the lists as they stand
// (selection flags, totals and the lists' current orders). No Qt: the same lines go to the
// printed page, to qbtool's text, csv and json, and to the benchmarks.
#include <optional>
#include <string>
#include <vector>

#include "Types.h"

struct TBookLists;
struct TCatRec;

enum class TLineKind { Category, Main, MainHeading, Sub, MainTotal, CategoryTotal, Separator, Bar, Header };

// "category", "main", ... as qbtool writes them.
const char* LineKindName(TLineKind Kind);

struct TReportLine {
  TLineKind Kind = TLineKind::Separator;
  std::string Label;
  std::string Text;                // the amount as printed, sign prefix included
  std::optional<Currency> Amount;  // none where the line prints no amount
  int LabelIndent = 0;             // in widths of "X"
  int ValueIndent = 0;
  bool TotalLine = false;          // a rule above the amount
  bool LastBar = false;            // the closing bar of the Profit & Loss report (its own band)
};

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

// The page count the footer promises, worked out before printing by laying the lines out on the
// page with the layout's fixed band heights. Heights in millimetres.
struct TReportBands {
  double Line = 4.8, Bar = 13.0, BarBox = 7.1, LastBar = 8.7, Header = 8.7, Title = 15.3, Footer = 5.0;
};
int EstimatePages(const TBookLists& L, TReportKind Kind, const TReportOptions& O, double PageLength,
                  double TopMargin, double BottomMargin, const TReportBands& Bands = {});

// The lists in report order while a report runs, and back in number order afterwards.
void SortListsForReport(TBookLists& L, bool SortByNumbers);
void RestoreListOrders(TBookLists& L, bool SortByNumbers);
