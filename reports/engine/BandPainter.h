#pragma once
// Draws one planned page of a band report on a painter whose origin is the top left corner of
// the printable area (as QPdfWriter and QPrinter give it).
#include "BandFonts.h"
#include "BandReport.h"
#include "PagePlan.h"
#include "PageSetup.h"

class QPainter;

class TBandPainter {
 public:
  static constexpr double ColumnGap = 2;  // millimetres after each column

  TBandPainter(const TBandReport& Report, const TReportPageSetup& Setup, const QPaintDevice* Device);
  const TPagePlan& Plan() const { return PagePlan; }
  // The N of "Page n of N": the report's estimate when it gives one, else the planned count.
  int FooterPageCount() const;
  void DrawPage(QPainter& Painter, int Page) const;  // Page counts from 0

 private:
  struct TColumnSpan {
    double Left, Width;
    Qt::Alignment Alignment;
  };
  void DrawCells(QPainter& Painter, double Top, double Height, const QStringList& Texts,
                 const QFont& Font) const;
  void DrawLine(QPainter& Painter, double Y) const;
  QRectF Px(double Left, double Top, double Width, double Height) const;

  const TBandReport& Report;
  TReportPageSetup Setup;
  TBandFonts Fonts;
  TBandHeights Heights;
  TPagePlan PagePlan;
  QVector<TColumnSpan> Spans;
  QStringList Titles;
  QStringList TotalTexts;
  double PxPerMm = 1;
  double Width = 0, Height = 0;
};
