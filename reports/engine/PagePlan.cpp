#include "PagePlan.h"

#include <QFontMetricsF>
#include <QPaintDevice>
#include <cmath>

#include "BandFonts.h"

namespace {
double LineHeightMm(const QFont& Font, const QPaintDevice* Device) {
  QFontMetricsF Metrics(Font, Device);
  double Mm = Metrics.height() * 25.4 / Device->logicalDpiY() * 1.2;
  return std::round(Mm * 10) / 10;
}
}  // namespace

TBandHeights TBandHeights::Measure(const TReportPageSetup& Setup, const TBandReport& Report,
                                   const QPaintDevice* Device) {
  TBandFonts Fonts(Setup);
  TBandHeights H;
  H.Row = LineHeightMm(Fonts.Row, Device);
  H.Header = LineHeightMm(Fonts.Bold, Device);
  H.Subtotal = H.Header;
  H.Totals = HasTotalsBand(Report) ? H.Header : 0;
  H.Footer = LineHeightMm(Fonts.Footer, Device);
  TReportTitles Titles = Report.Titles();
  if (!Titles.Left.isEmpty() || !Titles.Centre.isEmpty() || !Titles.Right.isEmpty())
    H.Title += LineHeightMm(Fonts.Title, Device);
  H.Title += Titles.Info.size() * LineHeightMm(Fonts.Info, Device);
  if (H.Title > 0) H.Title += H.Row;  // a blank row between the titles and the table
  if (double Own = Report.BandHeight(TBand::Title, -1); Own >= 0) H.Title = Own;
  if (double Own = Report.BandHeight(TBand::Header, -1); Own >= 0) H.Header = Own;
  if (double Own = Report.BandHeight(TBand::Footer, -1); Own >= 0) H.Footer = Own;
  return H;
}

bool HasTotalsBand(const TBandReport& Report) {
  for (const QString& Text : Report.Totals())
    if (!Text.isEmpty()) return true;
  return false;
}

void TPagePlan::Build(const TBandReport& Report, const TBandHeights& Heights,
                      double PrintableHeight) {
  FirstRows = {0};
  RowCount = Report.RowCount();
  TotalsBand = Heights.Totals > 0;
  double Body = PrintableHeight - Heights.Header - Heights.Footer;
  double Used = Heights.Title;
  int RowsOnPage = 0;
  for (int Row = 0; Row < RowCount; ++Row) {
    double H = Report.BandHeight(TBand::Row, Row);
    if (H < 0) H = Report.RowKind(Row) == TRowKind::Subtotal ? Heights.Subtotal : Heights.Row;
    // A page always takes at least one row, so a page too small for any still ends.
    if (RowsOnPage > 0 && Used + H > Body) {
      FirstRows.push_back(Row);
      Used = 0;
      RowsOnPage = 0;
    }
    Used += H;
    ++RowsOnPage;
  }
  if (TotalsBand && RowsOnPage > 0 && Used + Heights.Totals > Body) FirstRows.push_back(RowCount);
}

int TPagePlan::EndRow(int Page) const {
  return Page + 1 < PageCount() ? FirstRows[Page + 1] : RowCount;
}
