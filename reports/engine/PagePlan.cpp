/*
 * Measures band heights from fonts and splits a report's rows into pages using those heights
 * alone. Start resets the plan. Each Advance places a slice of rows, opening a new page when the
 * next row would overflow the body. The final call adds a page for the totals when they do not
 * fit.
 */
#include "PagePlan.h"

#include <QFontMetricsF>
#include <climits>
#include <cmath>

#include "BandFonts.h"

namespace {
double LineHeightMm(const QFont& Font, double Dpi) {
  QFontMetricsF Metrics(Font);
  double Mm = Metrics.height() * 25.4 / Dpi * 1.2;
  // Rounded to a tenth of a millimetre. Example: 50 px at 300 dpi is 4.23 mm, times 1.2 is 5.08,
  // stored as 5.1.
  return std::round(Mm * 10) / 10;
}
}  // namespace

TBandHeights TBandHeights::Measure(const TReportPageSetup& Setup, const TBandReport& Report,
                                   double Dpi) {
  TBandFonts Fonts(Setup, Dpi);
  TBandHeights H;
  H.Row = LineHeightMm(Fonts.Row, Dpi);
  H.Header = LineHeightMm(Fonts.Bold, Dpi);
  H.Subtotal = H.Header;
  H.Totals = HasTotalsBand(Report) ? H.Header : 0;
  H.Footer = LineHeightMm(Fonts.Footer, Dpi);
  TReportTitles Titles = Report.Titles();
  if (!Titles.Left.isEmpty() || !Titles.Centre.isEmpty() || !Titles.Right.isEmpty())
    H.Title += LineHeightMm(Fonts.Title, Dpi);
  H.Title += Titles.Info.size() * LineHeightMm(Fonts.Info, Dpi);
  if (H.Title > 0) H.Title += H.Row;  // a blank row between the titles and the table
  // A report's own height, when 0 or more, replaces the measured one, including its blank row.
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

void TPagePlan::Build(const TBandReport& R, const TBandHeights& H, double PrintableHeight) {
  Start(R, H, PrintableHeight);
  Advance(INT_MAX);
}

void TPagePlan::Start(const TBandReport& R, const TBandHeights& H, double PrintableHeight) {
  Report = &R;
  Heights = H;
  FirstRows = {0};
  RowCount = R.RowCount();
  NextRow = 0;
  RowsOnPage = 0;
  TotalsBand = H.Totals > 0;
  // The first page starts with the title already counted as used, so it holds fewer rows than
  // later pages.
  Body = PrintableHeight - H.Header - H.Footer;
  Used = H.Title;
  Done = false;
}

bool TPagePlan::Advance(int MaxRows) {
  if (Done) return true;
  // MaxRows is compared with the remaining count, so a value of INT_MAX never overflows NextRow +
  // MaxRows.
  int End = MaxRows >= RowCount - NextRow ? RowCount : NextRow + MaxRows;
  for (; NextRow < End; ++NextRow) {
    double H = Report->BandHeight(TBand::Row, NextRow);
    if (H < 0) H = Report->RowKind(NextRow) == TRowKind::Subtotal ? Heights.Subtotal : Heights.Row;
    // A page always takes at least one row, so a page too small for any still ends.
    if (RowsOnPage > 0 && Used + H > Body) {
      FirstRows.push_back(NextRow);
      Used = 0;
      RowsOnPage = 0;
    }
    Used += H;
    ++RowsOnPage;
  }
  if (NextRow < RowCount) return false;
  // A totals page has no rows: it starts at RowCount, so its row range is empty.
  if (TotalsBand && RowsOnPage > 0 && Used + Heights.Totals > Body) FirstRows.push_back(RowCount);
  Done = true;
  return true;
}

int TPagePlan::EndRow(int Page) const {
  return Page + 1 < PageCount() ? FirstRows[Page + 1] : NextRow;
}
