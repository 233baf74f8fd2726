#pragma once
// The chart area of the chart windows: paints a chart picture and turns the mouse into zoom (left
// drag right and down; back up and left undoes it), scrolling (right drag), rotation (left drag
// in rotate mode) and hover look-ups.
#include <QWidget>

#include "ChartImage.h"

class TChartCanvas : public QWidget {
  Q_OBJECT
 public:
  explicit TChartCanvas(QWidget* Parent = nullptr);

  TChartPicture Picture;
  TChartDrawer Drawer;
  std::vector<int> HitOrder;  // series looked up first to last
  bool RotateMode = false;
  bool ZoomAllowed = true;
  int ZoomCount = 0;          // zooms since the last reset; the fourth is refused
  static constexpr int MaxZooms = 3;

  void UndoZoom();
  // Zooms to a rectangle in widget coordinates, as a left drag does; false when refused.
  bool ZoomTo(const QRect& R);
  TChartHit HitAt(QPoint Pos) const { return Drawer.HitTest(Pos, HitOrder); }
  int PaintCount() const { return Paints; }

 signals:
  void Zoomed();
  void ZoomUndone();
  void Scrolled();
  void Rotated();
  void Hover(QPoint Pos, TChartHit Hit);  // Hit invalid: nothing under the mouse
  void HoverEnd();
  void DoubleClicked(QPoint Pos, TChartHit Hit);  // Hit invalid: nothing there

 protected:
  void paintEvent(QPaintEvent*) override;
  void mousePressEvent(QMouseEvent*) override;
  void mouseMoveEvent(QMouseEvent*) override;
  void mouseReleaseEvent(QMouseEvent*) override;
  void mouseDoubleClickEvent(QMouseEvent*) override;
  void leaveEvent(QEvent*) override;

 private:
  QPoint Press, Last;
  Qt::MouseButton Dragging = Qt::NoButton;
  QRect Band;
  int Paints = 0;
};
