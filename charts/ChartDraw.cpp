/*
 * Paints chart models with QPainter and remembers what it drew for hit testing. Draw fills the
 * background and the title, then shows the empty text, a pie, or an axis chart: it fixes the
 * category and value ranges, asks NiceTicks for the value grid, derives the 3D depth offset, sizes
 * Plot_ and draws axes, bars and lines. Px and Py map categories and values into Plot_; the bar,
 * line and pie painters push a TShape for each bar, dot and slice into Shapes, which Draw clears
 * first, so HitTest and PointAt see only the last paint.
 */
#include "ChartDraw.h"

#include <QFontMetricsF>
#include <QLinearGradient>
#include <algorithm>
#include <cmath>
#include <numbers>

namespace {
constexpr double Pi = std::numbers::pi;

QFont ArialFont(double Px, bool Bold = false, bool Italic = false) {
  QFont F(QStringLiteral("Arial"));
  F.setPixelSize(std::max(1, int(std::lround(Px))));
  F.setBold(Bold);
  F.setItalic(Italic);
  return F;
}

// NaN marks a missing value, and every painter skips it.
bool Shown(double V) { return !std::isnan(V); }
}  // namespace

// darker(200) halves the brightness, so even a white fill gets a grey edge.
QColor OutlineColour(const QColor& Colour) { return Colour.darker(200); }

void DrawSwatch(QPainter& P, const QRectF& Rect, const QColor& Colour) {
  P.save();
  P.setPen(QPen(OutlineColour(Colour), 0));
  P.setBrush(Colour);
  P.drawRect(Rect);
  P.restore();
}

// Widens Min and Max outward to multiples of a step of 1, 2, 5 or 10 times a power of ten and
// returns the ticks between: Min 0, Max 730 and Wanted 8 give Raw 91.25, Pow 10, Step 100 (10, 20
// and 50 are too small), and ticks 0 to 800. An empty or reversed range first becomes Min to Min +
// 1.
std::vector<double> NiceTicks(double& Min, double& Max, int Wanted) {
  if (!(Max > Min)) {
    Max = Min + 1;
  }
  const double Raw = (Max - Min) / std::max(1, Wanted);
  const double Pow = std::pow(10.0, std::floor(std::log10(Raw)));
  double Step = Pow;
  for (double F : {1.0, 2.0, 5.0, 10.0})
    if (F * Pow >= Raw) {
      Step = F * Pow;
      break;
    }
  Min = std::floor(Min / Step) * Step;
  Max = std::ceil(Max / Step) * Step;
  std::vector<double> T;
  // The half-step slack keeps the last tick despite rounding in the repeated adds, and a value
  // within a millionth of a step of zero becomes exactly 0, so DrawAxes draws that line solid.
  for (double V = Min; V <= Max + Step / 2; V += Step) T.push_back(std::abs(V) < Step / 1e6 ? 0 : V);
  return T;
}

double TChartDrawer::Px(double Category) const {
  return Plot_.left() + (Category - XMin_) / (XMax_ - XMin_) * Plot_.width();
}
double TChartDrawer::Py(double Value) const {
  return Plot_.bottom() - (Value - YMin_) / (YMax_ - YMin_) * Plot_.height();
}
double TChartDrawer::CategoryAt(double X) const {
  return XMin_ + (X - Plot_.left()) / std::max(1.0, Plot_.width()) * (XMax_ - XMin_);
}
double TChartDrawer::ValueAt(double Y) const {
  return YMin_ + (Plot_.bottom() - Y) / std::max(1.0, Plot_.height()) * (YMax_ - YMin_);
}

void TChartDrawer::Draw(QPainter& P, const QRectF& Area, const TChartModel& M, const TChartView& V) {
  // Cleared first so hit tests never see shapes from an earlier paint.
  Shapes.clear();
  P.save();
  P.setRenderHint(QPainter::Antialiasing, true);
  P.setClipRect(Area);
  if (M.Gradient) {
    QLinearGradient G(Area.topLeft(), Area.bottomLeft());
    G.setColorAt(0, M.GradientTop);
    G.setColorAt(1, Qt::white);
    P.fillRect(Area, G);
  } else {
    P.fillRect(Area, Qt::white);
  }
  // Sizes follow an 800 x 500 reference: a 1600 x 900 area gives min(2, 1.8) = 1.8, kept between
  // 0.6 and 4.
  const double Scale = std::clamp(std::min(Area.width() / 800.0, Area.height() / 500.0), 0.6, 4.0);
  Scale_ = Scale;
  const QFont TitleFont = ArialFont(15 * Scale, true);
  P.setFont(TitleFont);
  P.setPen(M.TitleColour);
  const double TitleH = QFontMetricsF(TitleFont).height() + 8 * Scale;
  P.drawText(QRectF(Area.left(), Area.top() + 4 * Scale, Area.width(), TitleH), Qt::AlignHCenter | Qt::AlignTop, M.Title);
  QRectF Body = Area.adjusted(8 * Scale, TitleH + 4 * Scale, -8 * Scale, -6 * Scale);

  if (!M.HasPoints()) {
    if (!M.EmptyText.isEmpty()) {
      P.setFont(ArialFont(14 * Scale, true));
      P.setPen(Qt::black);
      P.drawText(Body, Qt::AlignCenter, M.EmptyText);
    }
    Plot_ = Body;
    P.restore();
    return;
  }
  if (M.Pie) {
    DrawPie(P, Body, M, V);
    P.restore();
    return;
  }

  // Value range over the shown series; the axis always holds zero.
  double Lo = 0, Hi = 0;
  for (const TChartSeries& S : M.Series)
    if (S.Visible)
      for (double X : S.Values)
        if (Shown(X)) {
          Lo = std::min(Lo, X);
          Hi = std::max(Hi, X);
        }
  const int N = std::max<int>(1, int(M.Labels.size()));
  // Unzoomed, the x range is one unit per label, 0 to N; zoomed ranges get a minimum width so the
  // mappings never divide by zero.
  if (V.Zoomed) {
    XMin_ = V.XMin;
    XMax_ = std::max(V.XMax, V.XMin + 0.01);
    YMin_ = V.YMin;
    YMax_ = std::max(V.YMax, V.YMin + 1e-9);
  } else {
    XMin_ = 0;
    XMax_ = N;
    YMin_ = Lo;
    YMax_ = Hi;
  }
  std::vector<double> Ticks;
  // Zoomed limits must stay exact, so the nice ticks come from a copy and those outside the window
  // are dropped; unzoomed, NiceTicks widens YMin_ and YMax_ themselves.
  if (V.Zoomed) {
    double A = YMin_, B = YMax_;
    Ticks = NiceTicks(A, B, 8);
    std::erase_if(Ticks, [&](double T) { return T < YMin_ - 1e-9 || T > YMax_ + 1e-9; });
  } else {
    Ticks = NiceTicks(YMin_, YMax_, 8);
  }

  const QFont AxisFont = ArialFont(11 * Scale);
  QFontMetricsF FM(AxisFont);
  double LabelW = 0;
  for (double T : Ticks) LabelW = std::max(LabelW, FM.horizontalAdvance(ValueText ? ValueText(T) : QString::number(T)));
  // The depth is the Depth setting as a share of the body's width (Depth 20 on an 800-pixel body
  // gives 80), at least 1 and at most a third of the width.
  const double DepthPx = V.ThreeD ? std::clamp(Body.width() * V.Depth / 200.0, 1.0, Body.width() / 3) : 0;
  // Rotation turns the depth to the side, elevation tilts it up; the defaults give about 45 degrees.
  const double Turn = (360 - V.Rotation + 40) * Pi / 180, Tilt = std::clamp((360 - V.Elevation) / 20.0, 0.1, 4.0);
  Depth_ = V.ThreeD ? QPointF(DepthPx * std::cos(Turn), -DepthPx * std::sin(Turn) * Tilt) : QPointF();
  const double DX = std::abs(Depth_.x()), DY = std::abs(Depth_.y());
  // Plot_ leaves the widest tick label plus gaps on the left, the depth offset above and to the
  // right, and about one and a half label lines below for the category labels.
  Plot_ = QRectF(Body.left() + LabelW + 10 * Scale, Body.top() + DY + 4, Body.width() - LabelW - 14 * Scale - DX,
                 Body.height() - DY - FM.height() * 1.6 - 4);
  // Too small a plot shows only background and title, and Shapes stays empty.
  if (Plot_.width() < 10 || Plot_.height() < 10) {
    P.restore();
    return;
  }
  P.setFont(AxisFont);
  DrawAxes(P, M, Ticks);

  // The clip reaches past the plot by the depth so top faces and sides sticking up and to the
  // right are not cut off.
  QRectF Clip = Plot_.adjusted(-1, -DY - 2, DX + 2, 1);
  P.save();
  P.setClipRect(Clip);
  // Bars and lines in the model's order, so the last drawn is on top.
  bool BarsDone = false;
  for (std::size_t I = 0; I < M.Series.size(); ++I) {
    const TChartSeries& S = M.Series[I];
    if (S.Kind == TSeriesKind::Line) {
      if (S.Visible) DrawLine(P, S, int(I), V.ThreeD);
    } else if (!BarsDone) {
      DrawBars(P, M, V);  // side by side, drawn together
      BarsDone = true;
    }
  }
  P.restore();
  P.restore();
}

void TChartDrawer::DrawAxes(QPainter& P, const TChartModel& M, const std::vector<double>& Ticks) {
  const QPointF D = Depth_;
  const QRectF Back = Plot_.translated(D);
  // Back wall and floor in 3D; a plain frame in 2D.
  P.setPen(QPen(QColor(128, 128, 128), 1));
  P.setBrush(QColor(255, 255, 255, 90));
  if (!D.isNull()) {
    P.drawRect(Back);
    QPolygonF Floor{Plot_.bottomLeft(), Plot_.bottomRight(), Back.bottomRight(), Back.bottomLeft()};
    P.setBrush(QColor(200, 200, 200, 120));
    P.drawPolygon(Floor);
    QPolygonF Left{Plot_.topLeft(), Back.topLeft(), Back.bottomLeft(), Plot_.bottomLeft()};
    P.setBrush(QColor(230, 230, 230, 90));
    P.drawPolygon(Left);
  } else {
    P.drawRect(Plot_);
  }
  P.setBrush(Qt::NoBrush);
  QFontMetricsF FM(P.font());
  for (double T : Ticks) {
    const double Y = Py(T);
    P.setPen(QPen(QColor(160, 160, 160), 1, T == 0 ? Qt::SolidLine : Qt::DotLine));
    // Grid lines run across the back wall at the tick's height moved by the depth, joined in 3D by
    // a slant from the front's left edge.
    P.drawLine(QPointF(Back.left(), Y + D.y()), QPointF(Back.right(), Y + D.y()));
    if (!D.isNull()) P.drawLine(QPointF(Plot_.left(), Y), QPointF(Back.left(), Y + D.y()));
    P.setPen(Qt::black);
    const QString Text = ValueText ? ValueText(T) : QString::number(T);
    P.drawText(QRectF(Plot_.left() - 4 - FM.horizontalAdvance(Text) - 2, Y - FM.height() / 2, FM.horizontalAdvance(Text) + 2,
                      FM.height()),
               Qt::AlignRight | Qt::AlignVCenter, Text);
  }
  // Category labels, thinned so they do not overlap.
  double Widest = 0;
  for (const QString& L : M.Labels) Widest = std::max(Widest, FM.horizontalAdvance(L));
  const double PerCat = Plot_.width() / std::max(1e-9, XMax_ - XMin_);
  // Only every Every-th label is drawn: labels 52 pixels wide with 20 pixels per category give
  // ceil(60 / 20) = 3, so categories 0, 3, 6 and so on are labelled.
  const int Every = std::max(1, int(std::ceil((Widest + 8) / std::max(1.0, PerCat))));
  P.setPen(Qt::black);
  const int First = std::max(0, int(std::floor(XMin_))), Last = std::min<int>(int(M.Labels.size()) - 1, int(std::ceil(XMax_)));
  for (int I = First; I <= Last; ++I) {
    if (I % Every) continue;
    const double X = Px(I + 0.5);
    if (X < Plot_.left() - 1 || X > Plot_.right() + 1) continue;
    const double W = Widest + 8;
    P.drawText(QRectF(X - W / 2, Plot_.bottom() + 3, W, FM.height() * 1.4), Qt::AlignHCenter | Qt::AlignTop, M.Labels[I]);
  }
}

void TChartDrawer::DrawBars(QPainter& P, const TChartModel& M, const TChartView& V) {
  std::vector<int> Bars;
  for (std::size_t I = 0; I < M.Series.size(); ++I)
    if (M.Series[I].Kind == TSeriesKind::Bar && M.Series[I].Visible) Bars.push_back(int(I));
  if (Bars.empty()) return;
  // A category is Cat wide; its bars share 75 percent of it with 12.5 percent free on each side,
  // each bar filling 92 percent of its slot: Cat 80 with two bar series gives slots of 30, with
  // bars from 10 to 37.6 and 40 to 67.6 past the category's left edge.
  const double Cat = Plot_.width() / (XMax_ - XMin_);
  const double Slot = Cat * 0.75 / double(Bars.size()), Gap = Cat * 0.125;
  const QPointF D = Depth_;
  // Bars grow from zero, or from the nearer edge of the value range when a zoom leaves zero
  // outside it.
  const double Zero = Py(std::clamp(0.0, YMin_, YMax_));
  const int First = std::max(0, int(std::floor(XMin_))), Last = std::min<int>(int(M.Labels.size()) - 1, int(std::ceil(XMax_)));
  // Left to right so a bar's side is covered by its right neighbour, as on a real prism row.
  for (int I = First; I <= Last; ++I)
    for (std::size_t K = 0; K < Bars.size(); ++K) {
      const TChartSeries& S = M.Series[std::size_t(Bars[K])];
      if (std::size_t(I) >= S.Values.size() || !Shown(S.Values[std::size_t(I)])) continue;
      const double L = Px(I) + Gap + Slot * double(K), R = L + Slot * 0.92;
      const double Top = Py(S.Values[std::size_t(I)]);
      const QRectF Front = QRectF(QPointF(L, std::min(Top, Zero)), QPointF(R, std::max(Top, Zero)));
      const QColor C = S.PointColour(std::size_t(I));
      if (!D.isNull()) {
        // Up is the bar's upper edge for positive and negative values alike, so the top face
        // always sits there.
        const double Up = std::min(Top, Zero);
        QPolygonF TopFace{QPointF(L, Up), QPointF(L, Up) + D, QPointF(R, Up) + D, QPointF(R, Up)};
        QPolygonF Side{QPointF(R, Up), QPointF(R, Up) + D, Front.bottomRight() + D, Front.bottomRight()};
        P.setPen(Qt::NoPen);
        P.setBrush(C.darker(150));
        P.drawPolygon(Side);
        P.setBrush(C.lighter(130));
        P.drawPolygon(TopFace);
      }
      // An outline a shade darker: a bar in the background's colour (white) still shows.
      P.setPen(QPen(OutlineColour(C), 0));
      P.setBrush(C);
      P.drawRect(Front);
      // The anchor is the bar's top centre, moved half the depth toward the back for an upward
      // bar; Front and Depth let Contains test the front, top face and side.
      Shapes.push_back({Bars[K], I, QPointF((L + R) / 2 + D.x() / 2, Top + (Top <= Zero ? D.y() / 2 : 0)), Front, D, {}});
    }
  (void)V;
}

void TChartDrawer::DrawLine(QPainter& P, const TChartSeries& S, int SeriesIndex, bool ThreeD) {
  std::vector<QPointF> Pts;
  std::vector<int> Idx;
  // Missing values are skipped, so the polyline joins the shown points on either side of a gap.
  for (std::size_t I = 0; I < S.Values.size(); ++I)
    if (Shown(S.Values[I])) {
      Pts.push_back(QPointF(Px(double(I) + 0.5), Py(S.Values[I])));
      Idx.push_back(int(I));
    }
  if (Pts.empty()) return;
  const QPointF D = Depth_ * 0.5;
  if (ThreeD && Pts.size() > 1) {
    // A ribbon half the depth deep: the top face lighter, the front edge in the series colour.
    P.setPen(Qt::NoPen);
    P.setBrush(S.Colour.lighter(160));
    for (std::size_t I = 1; I < Pts.size(); ++I)
      P.drawPolygon(QPolygonF{Pts[I - 1], Pts[I], Pts[I] + D, Pts[I - 1] + D});
  }
  P.setPen(QPen(S.Colour, 2));
  P.setBrush(Qt::NoBrush);
  if (Pts.size() > 1) P.drawPolyline(Pts.data(), int(Pts.size()));
  else P.drawEllipse(Pts[0], 2, 2);
  for (std::size_t I = 0; I < Pts.size(); ++I) {
    // Every shown point becomes a dot shape at its drawn position.
    TShape& Dot = Shapes.emplace_back(TShape{SeriesIndex, Idx[I], Pts[I], {}, {}, {}});
    Dot.Dot = true;
  }
}

void TChartDrawer::DrawPie(QPainter& P, const QRectF& Area, const TChartModel& M, const TChartView& V) {
  // Only the first series is drawn; values not above zero get no slice and do not count toward
  // Total.
  const TChartSeries& S = M.Series.front();
  double Total = 0;
  for (double X : S.Values)
    if (Shown(X) && X > 0) Total += X;
  if (Total <= 0) return;
  const QFont MarkFont = ArialFont(11 * Scale_);
  QFontMetricsF FM(MarkFont);
  double Widest = 0;
  for (const QString& L : M.Labels) Widest = std::max(Widest, FM.horizontalAdvance(L));
  const double Margin = std::min(Widest + 16, Area.width() / 4);
  // In 3D the disc is flattened by Tilt, so it may be up to 1.6 times wider than the free height.
  const double W = std::min(Area.width() - 2 * Margin, (Area.height() - 2 * FM.height()) * (V.ThreeD ? 1.6 : 1.0));
  // Elevation 360 gives a tilt of 0.35 and lower elevations raise it toward 1, a round disc:
  // elevation 290 gives 0.35 + 70 / 140 = 0.85.
  const double Tilt = V.ThreeD ? std::clamp(0.35 + (360 - V.Elevation) / 140.0, 0.3, 1.0) : 1.0;
  const double H = W * Tilt;
  // Thickness is Depth per 300 of the width, at least 2 pixels: Depth 20 on a 600-pixel disc gives
  // 40.
  const double Thick = V.ThreeD ? std::max(2.0, W * V.Depth / 300.0) : 0;
  const QRectF Disc(Area.center().x() - W / 2, Area.center().y() - (H + Thick) / 2, W, H);
  Plot_ = Disc;
  const double Start0 = (V.Rotation % 360) * 1.0;  // degrees, counter-clockwise from 3 o'clock
  P.setFont(MarkFont);
  // The side first (layers downwards), then the top.
  for (int Layer = int(Thick); Layer >= 1; --Layer) {
    double A = Start0;
    for (std::size_t I = 0; I < S.Values.size(); ++I) {
      if (!Shown(S.Values[I]) || S.Values[I] <= 0) continue;
      const double Span = S.Values[I] / Total * 360;
      P.setPen(Qt::NoPen);
      P.setBrush(S.PointColour(I).darker(140));
      // Spans are rounded up to whole sixteenths of a degree so neighbouring slices leave no
      // hairline gap.
      P.drawPie(Disc.translated(0, Layer), int(A * 16), int(std::ceil(Span * 16)));
      A += Span;
    }
  }
  double A = Start0;
  for (std::size_t I = 0; I < S.Values.size(); ++I) {
    if (!Shown(S.Values[I]) || S.Values[I] <= 0) continue;
    const double Span = S.Values[I] / Total * 360;
    P.setPen(QPen(Qt::black, 0.5));
    P.setBrush(S.PointColour(I));
    P.drawPie(Disc, int(A * 16), int(std::ceil(Span * 16)));
    QPainterPath Slice(Disc.center());
    Slice.arcTo(Disc, A, Span);
    Slice.closeSubpath();
    const double Mid = (A + Span / 2) * Pi / 180;
    const QPointF Arc(Disc.center().x() + W / 2 * std::cos(Mid), Disc.center().y() - H / 2 * std::sin(Mid));
    // Slice is the path hit tests use; Arc, the middle of the slice's outer edge, is both its
    // anchor and the start of its mark.
    Shapes.push_back({0, int(I), Arc, {}, {}, Slice});
    // Mark: the label outside the arc, joined by a short line.
    const QPointF Out(Disc.center().x() + (W / 2 + 12) * std::cos(Mid), Disc.center().y() - (H / 2 + 12) * std::sin(Mid));
    if (Span >= 4 && I < std::size_t(M.Labels.size())) {
      P.setPen(Qt::black);
      P.drawLine(Arc, Out);
      const QString L = M.Labels[int(I)];
      const double TW = FM.horizontalAdvance(L) + 6;
      // The label box goes right of the line's end on the disc's right half and left of it on the
      // left half.
      const bool Right = std::cos(Mid) >= 0;
      QRectF Box(Right ? Out.x() + 2 : Out.x() - 2 - TW, Out.y() - FM.height() / 2, TW, FM.height());
      P.setBrush(QColor(255, 255, 225));
      P.drawRect(Box);
      P.drawText(Box, Qt::AlignCenter, L);
    }
    A += Span;
  }
}

namespace {
// The z part of the 2D cross product; zero when A and B are parallel.
double Cross(QPointF A, QPointF B) { return A.x() * B.y() - A.y() * B.x(); }

// Whether Pos lies in the parallelogram at Origin spanned by A and B (edges included).
bool InParallelogram(QPointF Pos, QPointF Origin, QPointF A, QPointF B) {
  // Solves V = S * A + T * B by Cramer's rule, and the point is inside when both S and T lie in 0
  // to 1; parallel A and B give Det 0 and no hit.
  const double Det = Cross(A, B);
  if (Det == 0) return false;
  const QPointF V = Pos - Origin;
  const double S = Cross(V, B) / Det, T = Cross(A, V) / Det;
  return S >= 0 && S <= 1 && T >= 0 && T <= 1;
}
}  // namespace

// A dot is hit within DotRadius of its anchor, a bar on its front or, in 3D, its top face and
// side, and a slice on its path.
bool TChartDrawer::TShape::Contains(QPointF Pos) const {
  if (Dot) {
    const QPointF V = Pos - Anchor;
    return QPointF::dotProduct(V, V) <= DotRadius * DotRadius;
  }
  if (!Front.isNull()) {
    if (Front.contains(Pos)) return true;
    if (Depth.isNull()) return false;
    // The top face runs along the front's upper edge, the side up its right edge.
    const QPointF Top = Front.topLeft(), Right = Front.topRight();
    return InParallelogram(Pos, Top, Right - Top, Depth) ||
           InParallelogram(Pos, Right, Depth, Front.bottomRight() - Right);
  }
  return Path.contains(Pos);
}

// Series are tried in Order's sequence, so an earlier series wins even where a later one lies on
// top, and a series missing from Order is never hit.
TChartHit TChartDrawer::HitTest(QPointF Pos, const std::vector<int>& Order) const {
  for (int S : Order)
    for (auto It = Shapes.rbegin(); It != Shapes.rend(); ++It)  // the last drawn is on top
      if (It->Series == S && It->Contains(Pos)) return {It->Series, It->Index, It->Anchor};
  return {};
}

// Returns the first shape drawn for that series and index, or an invalid hit when none was drawn.
TChartHit TChartDrawer::PointAt(int Series, int Index) const {
  for (const TShape& S : Shapes)
    if (S.Series == Series && S.Index == Index) return {S.Series, S.Index, S.Anchor};
  return {};
}
