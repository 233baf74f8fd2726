#pragma once
// Draws a chart model on any QPainter (window, image, SVG, printed page) in 2D or in a
// pseudo-3D view (bars as prisms, the line as a ribbon, the pie as a disc) and remembers where
// each bar, line point and slice went, so a window can look up the point under the mouse.
#include <QPainter>
#include <QPainterPath>
#include <functional>
#include <vector>

#include "ChartModel.h"

struct TChartHit {
  int Series = -1;
  int Index = -1;
  QPointF Anchor;  // bar: middle of its top; line: the point; slice: middle of its arc
  bool Valid() const { return Series >= 0; }
};

class TChartDrawer {
 public:
  // Money on the value axis; plain numbers when not set.
  std::function<QString(double)> ValueText;

  void Draw(QPainter& P, const QRectF& Area, const TChartModel& M, const TChartView& V);
  // Forgets where the points went: after the model changed, until it is drawn again, nothing is
  // under the mouse (a point of the old model would name a point that is no more). Their
  // memory goes too: a closed window holds no outlines.
  void Clear() { std::vector<TShape>().swap(Shapes); }

  // The point under Pos, looking in the series in Order first to last.
  TChartHit HitTest(QPointF Pos, const std::vector<int>& Order) const;
  TChartHit PointAt(int Series, int Index) const;  // where a point was drawn; invalid when not drawn

  // The plot area of the last drawing and the axis ranges it showed (categories, values).
  QRectF Plot() const { return Plot_; }
  double XMin() const { return XMin_; }
  double XMax() const { return XMax_; }
  double YMin() const { return YMin_; }
  double YMax() const { return YMax_; }
  double CategoryAt(double X) const;
  double ValueAt(double Y) const;

 private:
  // Where a point went, as plain geometry (a path per bar or dot would cost its own memory and a
  // simplification per paint): a bar is its front and, in 3D, the top and side faces the depth
  // offset sweeps; a dot the circle of DotRadius round its anchor; only a slice keeps a path.
  struct TShape {
    int Series, Index;
    QPointF Anchor;
    QRectF Front;      // a bar's front; empty for a dot or a slice
    QPointF Depth;     // a bar's depth offset (none in 2D)
    QPainterPath Path;  // a slice's outline
    bool Dot = false;
    bool Contains(QPointF Pos) const;
  };
  static constexpr double DotRadius = 5;
  std::vector<TShape> Shapes;
  QRectF Plot_;
  double XMin_ = 0, XMax_ = 1, YMin_ = 0, YMax_ = 1;
  QPointF Depth_;  // offset of the back plane
  double Scale_ = 1;  // text size against an 800 x 500 chart

  void DrawPie(QPainter& P, const QRectF& Area, const TChartModel& M, const TChartView& V);
  void DrawAxes(QPainter& P, const TChartModel& M, const std::vector<double>& Ticks);
  void DrawBars(QPainter& P, const TChartModel& M, const TChartView& V);
  void DrawLine(QPainter& P, const TChartSeries& S, int SeriesIndex, bool ThreeD);
  double Px(double Category) const;
  double Py(double Value) const;
};

// A colour swatch (legend, hint, list entry): filled, with an outline a shade darker, so that a
// colour equal to the background (white) still shows.
void DrawSwatch(QPainter& P, const QRectF& Rect, const QColor& Colour);
// The outline of bars and swatches of a colour.
QColor OutlineColour(const QColor& Colour);

// Ticks for a value range, at 1, 2 or 5 times a power of ten; widens the range to them.
std::vector<double> NiceTicks(double& Min, double& Max, int Wanted);
