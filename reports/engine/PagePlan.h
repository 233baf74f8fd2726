#pragma once
// Where the pages break: which rows each page holds and where the totals band falls. Built from
// band heights only, so even a very long report is planned without drawing anything.
#include <QVector>

#include "BandReport.h"
#include "PageSetup.h"

class QPaintDevice;

// Band heights in millimetres.
struct TBandHeights {
  double Title = 0, Header = 0, Row = 0, Subtotal = 0, Totals = 0, Footer = 0;
  // From the fonts as the device renders them: a line of text plus a fifth for air.
  static TBandHeights Measure(const TReportPageSetup& Setup, const TBandReport& Report,
                              const QPaintDevice* Device);
};

class TPagePlan {
 public:
  void Build(const TBandReport& Report, const TBandHeights& Heights, double PrintableHeight);
  int PageCount() const { return int(FirstRows.size()); }
  int FirstRow(int Page) const { return FirstRows[Page]; }  // pages count from 0 here
  int EndRow(int Page) const;
  bool HasTotals(int Page) const { return TotalsBand && Page == PageCount() - 1; }

 private:
  QVector<int> FirstRows;
  int RowCount = 0;
  bool TotalsBand = false;
};

bool HasTotalsBand(const TBandReport& Report);
