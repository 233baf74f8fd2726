#pragma once
// Printed charts. The chart report: a title band ("Filename - " at the left, the print date
// and time at the right, the chart title and sub title), the chart across the printable width,
// and in legend mode the cash flow legend at the foot. The account chart report: the chart at the
// left and the sorted legend list at the right, as many entries a page as fit, "Page n of N".
#include <QColor>
#include <QDateTime>
#include <QPagedPaintDevice>
#include <QString>
#include <vector>

#include "BandReport.h"
#include "ChartImage.h"
#include "PageSetup.h"

extern const char* const LegendTooNarrowText;

struct TChartReport {
  // Image: the chart as its window shows it (title, legend) filling the page, nothing else; a
  // saved PDF image.
  enum TMode { Legend, Plain, List, Image };
  TMode Mode = Legend;
  TChartPicture Picture;  // Legend mode uses Picture.Legend
  QString FileLine;       // "Filename - " + the book's base name
  QString Title, SubTitle;
  bool Background = false;  // "Print Chart Backgroud"
  TReportPageSetup Setup;
  QDateTime Printed = QDateTime::currentDateTime();
  std::vector<std::pair<QColor, QString>> ListEntries;  // List mode

  // Set by Print: the legend did not fit the band and was left out.
  bool LegendLeftOut = false;
  // Set by DrawPage: the printed legend's box (without its shadow), in the page's coordinates.
  QRectF LegendBox;

  int EntriesPerPage() const;
  int PageCount() const;  // List mode: entries / entries per page, rounded up; else 1
  // Draws every page through the band engine; false when the device cannot be painted on.
  bool Print(QPagedPaintDevice* Device);
  // One page at a scale of device pixels per millimetre.
  void DrawPage(QPainter& P, int Page, double PxPerMm);
};

// A chart report as the band engine sees it, so charts preview and print like every other
// report: one row a page, filling the printable area, drawn by the chart report itself.
class TChartBandReport : public TBandReport {
 public:
  explicit TChartBandReport(TChartReport& Report) : Chart(Report) {}
  QVector<TReportColumn> Columns() const override { return {TReportColumn{}}; }
  int RowCount() const override { return Chart.PageCount(); }
  QStringList RowTexts(int) const override { return {}; }
  int PageEstimate() const override { return Chart.PageCount(); }
  double BandHeight(TBand Band, int Row) const override;
  bool DrawBand(QPainter& P, TBand Band, int Row, const QRectF& Rect, double PxPerMm,
                int PageCount) const override;

 private:
  TChartReport& Chart;  // DrawPage notes a legend left out
};
