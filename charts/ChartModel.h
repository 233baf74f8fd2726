#pragma once
// What one chart shows, independent of where it is drawn (a window, an image, a printed page):
// bar and line series over text categories, or one pie, and the view (2D/3D, depth, rotation,
// elevation, zoom). Built from the chart data by the Make* functions below.
#include <QColor>
#include <QString>
#include <QStringList>
#include <cmath>
#include <limits>
#include <vector>

struct TCashFlowData;
struct TChartPoint;
struct TGroupPoint;

enum class TSeriesKind { Bar, Line };

struct TChartSeries {
  QString Title;
  TSeriesKind Kind = TSeriesKind::Bar;
  QColor Colour;
  std::vector<double> Values;       // NaN: a null point (label, no bar or line point)
  std::vector<QColor> PointColours; // empty: every point in Colour
  bool Visible = true;
  QString HintText;                 // "Income " etc.: the hint reads label + "  -  " + this + value

  QColor PointColour(std::size_t I) const { return I < PointColours.size() ? PointColours[I] : Colour; }
  static double Null() { return std::numeric_limits<double>::quiet_NaN(); }
};

struct TChartView {
  bool ThreeD = true;
  int Depth = 5;          // percent
  int Elevation = 340;    // degrees, 270..360
  int Rotation = 355;     // degrees, 270..360
  bool Orthogonal = true;
  // Zoom: the shown part of the category axis (in categories) and of the value axis; not zoomed
  // when Zoomed is false.
  bool Zoomed = false;
  double XMin = 0, XMax = 0, YMin = 0, YMax = 0;
};

struct TChartModel {
  QString Title;
  QColor TitleColour = Qt::blue;
  QStringList Labels;                 // one per category
  std::vector<TChartSeries> Series;   // in drawing order, the last on top
  bool Pie = false;                   // draws the first series as a pie
  bool Gradient = true;
  QColor GradientTop = QColor(70, 130, 183);
  bool ShowAxes = true;
  QString EmptyText;                  // shown centred when no series has a point
  bool HasPoints() const;
};

// Cash flow series in the order "Show on top" asks for: line on top (LineOnTop) draws the
// expense bars, the income bars, then the balance line; otherwise the line first.
TChartModel MakeCashFlowModel(const TCashFlowData& D, const QString& Title, bool LineOnTop, bool ShowIncome,
                              bool ShowExpense, bool ShowBalance);
// The totals of one kind as coloured bars or a pie.
TChartModel MakeCatModel(const std::vector<TChartPoint>& Points, const QString& Title, bool Pie, QColor Top);
// Income, expense and difference bars per group or book.
TChartModel MakeGrpModel(const std::vector<TGroupPoint>& Points, const QString& Title, QColor Top, bool ShowIncome,
                         bool ShowExpense, bool ShowDifference);

// 0x00BBGGRR as a QColor (the grid widget has its own; qbtool does not link it).
QColor ChartQColor(unsigned Colour);
