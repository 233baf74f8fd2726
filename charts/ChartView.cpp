/*
 * A widget that paints a chart picture through its Drawer and reads positions back from that
 * Drawer to map the mouse to categories, values and hits. A press records the button and point.
 * Each move then hovers, rotates, stretches the zoom band or scrolls, depending on that button and
 * RotateMode. The release turns the band into a zoom or an undo. Press, Last, Dragging and Band
 * carry the state from one event to the next.
 */
#include "ChartView.h"

#include <QMouseEvent>
#include <QPainter>
#include <algorithm>

TChartCanvas::TChartCanvas(QWidget* Parent) : QWidget(Parent) {
  setMouseTracking(true);
  setMinimumSize(300, 200);
}

void TChartCanvas::paintEvent(QPaintEvent*) {
  QPainter P(this);
  // The Drawer is handed to the paint, and the mouse handlers later read categories, values and
  // hits from it.
  PaintChartPicture(P, rect(), Picture, &Drawer);
  if (!Band.isNull()) {
    P.setPen(QPen(Qt::black, 1, Qt::DashLine));
    P.setBrush(Qt::NoBrush);
    P.drawRect(Band.normalized());
  }
  ++Paints;
}

void TChartCanvas::UndoZoom() {
  Picture.View.Zoomed = false;
  ZoomCount = 0;
  update();
}

bool TChartCanvas::ZoomTo(const QRect& R) {
  // Refused for a pie, after MaxZooms (3) zooms, or for a rectangle under 4 pixels either way, so
  // a click that wobbles does not zoom.
  if (!ZoomAllowed || Picture.Model.Pie || ZoomCount >= MaxZooms || R.width() < 4 || R.height() < 4) return false;
  TChartView& V = Picture.View;
  V.XMin = Drawer.CategoryAt(R.left());
  V.XMax = Drawer.CategoryAt(R.right());
  // Screen y grows downward, so the top edge gives the highest value.
  V.YMax = Drawer.ValueAt(R.top());
  V.YMin = Drawer.ValueAt(R.bottom());
  V.Zoomed = true;
  ++ZoomCount;
  update();
  emit Zoomed();
  return true;
}

void TChartCanvas::mousePressEvent(QMouseEvent* E) {
  Press = Last = E->position().toPoint();
  // Dragging keeps whichever button was pressed; a move with a button other than left or right
  // only updates Last.
  Dragging = E->button();
  emit HoverEnd();
}

void TChartCanvas::mouseMoveEvent(QMouseEvent* E) {
  const QPoint Pos = E->position().toPoint();
  if (Dragging == Qt::NoButton) {
    emit Hover(Pos, HitAt(Pos));
    return;
  }
  if (Dragging == Qt::LeftButton && RotateMode) {
    TChartView& V = Picture.View;
    // Turns by half a pixel per pixel with integer division: 20 pixels right adds 10. Both angles
    // stay between 270 and 360.
    V.Rotation = std::clamp(V.Rotation + (Pos.x() - Last.x()) / 2, 270, 360);
    V.Elevation = std::clamp(V.Elevation - (Pos.y() - Last.y()) / 2, 270, 360);
    emit Rotated();
  } else if (Dragging == Qt::LeftButton) {
    Band = QRect(Press, Pos);
  } else if (Dragging == Qt::RightButton && !Picture.Model.Pie && ZoomAllowed) {
    // Scroll: the shown ranges move with the mouse.
    TChartView& V = Picture.View;
    // The step is measured from Last to Pos in chart units and added to the range shown now, so
    // the content follows the mouse.
    const double DX = Drawer.CategoryAt(Last.x()) - Drawer.CategoryAt(Pos.x());
    const double DY = Drawer.ValueAt(Last.y()) - Drawer.ValueAt(Pos.y());
    V.XMin = Drawer.XMin() + DX;
    V.XMax = Drawer.XMax() + DX;
    V.YMin = Drawer.YMin() + DY;
    V.YMax = Drawer.YMax() + DY;
    V.Zoomed = true;
    emit Scrolled();
  }
  Last = Pos;
  update();
}

void TChartCanvas::mouseReleaseEvent(QMouseEvent* E) {
  const QPoint Pos = E->position().toPoint();
  if (Dragging == Qt::LeftButton && !RotateMode) {
    Band = QRect();
    // Releasing left of or above the press undoes a zoom, if there is one; otherwise the
    // normalised rectangle goes to ZoomTo, which may refuse it.
    if (Pos.x() < Press.x() || Pos.y() < Press.y()) {
      if (Picture.View.Zoomed) {
        UndoZoom();
        emit ZoomUndone();
      }
    } else {
      ZoomTo(QRect(Press, Pos).normalized());
    }
  }
  // Cleared for every button, so the next move is a hover again.
  Dragging = Qt::NoButton;
  update();
}

void TChartCanvas::mouseDoubleClickEvent(QMouseEvent* E) {
  if (E->button() != Qt::LeftButton || RotateMode) return;
  const QPoint Pos = E->position().toPoint();
  emit DoubleClicked(Pos, HitAt(Pos));
}

void TChartCanvas::leaveEvent(QEvent*) { emit HoverEnd(); }
