#pragma once
// Draws one planned page of a band report on a painter whose origin is the top left corner of
// the printable area (as QPdfWriter and QPrinter give it), in pixels of the resolution the
// painter was made for; a screen draws the same page by scaling its painter.
#include <QFontMetricsF>
#include <QHash>

#include "BandCanvas.h"
#include "BandFonts.h"
#include "BandReport.h"
#include "PagePlan.h"
#include "PageSetup.h"

class QPainter;
class QPaintDevice;

// A row (and the column within it) under a point of a page; -1 where there is none.
struct TBandHit {
  int Row = -1, Column = -1;
};

class TBandPainter {
 public:
  static constexpr double ColumnGap = 2;  // millimetres after each column

  TBandPainter(const TBandReport& Report, const TReportPageSetup& Setup, const QPaintDevice* Device);
  // PlanAll false: the plan is only started, and PlanMore builds it.
  TBandPainter(const TBandReport& Report, const TReportPageSetup& Setup, double Dpi,
               bool PlanAll = true);
  const TPagePlan& Plan() const { return PagePlan; }
  bool PlanMore(int MaxRows) { return PagePlan.Advance(MaxRows); }
  double Dpi() const { return PxPerMm * 25.4; }
  // The N of "Page n of N": the planned count once the plan is complete, before that the
  // report's estimate when it is higher.
  int FooterPageCount() const;
  void DrawPage(QPainter& Painter, int Page) const;  // Page counts from 0
  // Reports that draw bands themselves need a canvas with a painter.
  void DrawPage(TBandCanvas& Canvas, int Page) const;
  // The row drawn under a point of a laid-out page (millimetres from the printable area's top left).
  TBandHit HitAt(int Page, QPointF Mm) const;

 private:
  struct TColumnSpan {
    double Left, Width;
    Qt::Alignment Alignment;
    QColor Colour;
  };
  // A cell's text as drawn (cut with an ellipsis when too wide) and its advance in pixels.
  struct TFittedText {
    QString Text;
    double Advance;
  };
  struct TFontBox {
    QFont Font;
    QFontMetricsF Metrics;
    // Per column: measuring shapes the text, which costs as much as drawing it, and long
    // worksheets repeat their dates, names and amounts. Bounded, so memory stays level.
    mutable QVector<QHash<QString, TFittedText>> Fitted;
  };
  TFittedText Fit(const TBandCanvas& Canvas, const TFontBox& Font, int Column,
                  const QString& Text) const;
  bool OwnBand(TBandCanvas& Canvas, TBand Band, int Row, const QRectF& Rect) const;
  void DrawTitles(TBandCanvas& Canvas) const;
  void DrawCells(TBandCanvas& Canvas, double Top, double Height, const QStringList& Texts,
                 const TFontBox& Font) const;
  void DrawLine(TBandCanvas& Canvas, double Y) const;
  void DrawGrid(TBandCanvas& Canvas, double Top, double Height, bool Frame) const;
  void DrawTotalBoxes(TBandCanvas& Canvas, double Top) const;
  QRectF Px(double Left, double Top, double Width, double Height) const;

  const TBandReport& Report;
  TReportPageSetup Setup;
  TReportStyle Style;
  TBandHeights Heights;
  TPagePlan PagePlan;
  QVector<TColumnSpan> Spans;
  QStringList Titles;
  QStringList TotalTexts;
  double PxPerMm = 1;
  double Width = 0, Height = 0;
  TBandFonts Fonts;
  TFontBox Row, Bold;
};
