#pragma once
// Paper, orientation, margins (millimetres), font sizes and printer of one printout.
#include <QFont>
#include <QPageLayout>
#include <QPageSize>

struct TReportPageSetup {
  QPageSize Paper{QPageSize::A4};
  QPageLayout::Orientation Orientation = QPageLayout::Portrait;
  double LeftMargin = 15, RightMargin = 15, TopMargin = 15, BottomMargin = 15;
  double RowPointSize = 10;   // detail rows; column titles and totals take one point more
  double TitlePointSize = 14;
  double InfoPointSize = 10;
  QString FontFamily = QStringLiteral("Arial");
  // The table's fonts (column titles, rows, totals) times this: below 1 a table too wide for
  // its texts is scaled to the page instead of cutting them.
  double TableScale = 1;
  // A printer as the system lists it, or the PDF printer's name; empty: the default printer,
  // or PDF when the system has none.
  QString PrinterName;

  QPageLayout Layout() const;
  // Printable width and height in millimetres, after orientation and margins.
  double PrintableWidth() const;
  double PrintableHeight() const;
};
