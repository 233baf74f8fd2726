#pragma once
// Where the pages break: which rows each page holds and where the totals band falls. Built from
// band heights only, so even a very long report is planned without drawing anything; a plan can
// be built a slice of rows at a time, so a preview shows page 1 before the last page is known.
#include <QVector>

#include "BandReport.h"
#include "PageSetup.h"

// Band heights in millimetres.
struct TBandHeights {
  double Title = 0, Header = 0, Row = 0, Subtotal = 0, Totals = 0, Footer = 0;
  // From the fonts at the given resolution: a line of text plus a fifth for air.
  static TBandHeights Measure(const TReportPageSetup& Setup, const TBandReport& Report, double Dpi);
};

class TPagePlan {
 public:
  void Build(const TBandReport& Report, const TBandHeights& Heights, double PrintableHeight);
  void Start(const TBandReport& Report, const TBandHeights& Heights, double PrintableHeight);
  // Plans up to MaxRows more rows; true once the whole report is planned.
  bool Advance(int MaxRows);
  bool Complete() const { return Done; }
  int PageCount() const { return int(FirstRows.size()); }
  // Pages whose rows are all known: every page once the plan is complete.
  int PagesReady() const { return Done ? PageCount() : PageCount() - 1; }
  int FirstRow(int Page) const { return FirstRows[Page]; }  // pages count from 0 here
  int EndRow(int Page) const;
  bool HasTotals(int Page) const { return Done && TotalsBand && Page == PageCount() - 1; }

 private:
  const TBandReport* Report = nullptr;
  TBandHeights Heights;
  QVector<int> FirstRows{0};
  int RowCount = 0;
  int NextRow = 0;
  int RowsOnPage = 0;
  double Body = 0, Used = 0;
  bool TotalsBand = false;
  bool Done = true;
};

bool HasTotalsBand(const TBandReport& Report);
