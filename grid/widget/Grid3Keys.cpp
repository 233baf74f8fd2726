// The grid's current row and its keys: a frame in the style's focus colour marks the row, the
// arrow, page, Home and End keys move it (scrolling it into view), Enter opens it.
#include <QKeyEvent>
#include <QPainter>

#include "Grid3.h"
#include "Grid3ScrollBar.h"

void TGrid3::SetCurrentRow(int row) {
  if (row < 0 || row >= rowCount_) row = -1;
  if (row >= 0 && !locked_ && visibleRows_ > 0) {
    int to = firstRow_;
    if (row < firstRow_) to = row;
    else if (row >= firstRow_ + visibleRows_) to = row - visibleRows_ + 1;
    to = qBound(VertScrollBar()->Min(), to, qMax(VertScrollBar()->Min(), VertScrollBar()->Max()));
    if (to != firstRow_) MoveFirstRow(to);
  }
  if (row == currentRow_) return;
  currentRow_ = row;
  update();
}

void TGrid3::PaintCurrentRow(QPainter& p) {
  const int sr = currentRow_ - firstRow_;
  if (currentRow_ < 0 || sr < 0 || sr >= visibleRows_ || locked_ || blank_ || noData_) return;
  const QRect d = DataRect();
  const int w = qMin(d.width(), info_ ? int(info_->ColInfo.VisibleWidth()) - info_->ColInfo.WidthBefore(firstCol_) : d.width());
  const QRect r(d.left(), RowsTop() + sr * RowHeight, qMax(0, w), RowHeight);
  // Two pixels while the grid has the focus, one otherwise: the row stays findable either way.
  const int pen = hasFocus() ? 2 : 1;
  p.save();
  p.setClipRect(QRect(d.left(), RowsTop(), d.width(), visibleRows_ * RowHeight));
  p.setPen(QPen(palette().color(QPalette::Highlight), pen, Qt::SolidLine, Qt::SquareCap, Qt::MiterJoin));
  p.setBrush(Qt::NoBrush);
  p.drawRect(QRectF(r).adjusted(pen / 2.0, pen / 2.0, -pen / 2.0, -pen / 2.0));
  p.restore();
}

void TGrid3::keyPressEvent(QKeyEvent* e) {
  if (!info_ || locked_ || !enabled_ || noData_ || rowCount_ == 0) {
    TG3BtnScrollControl::keyPressEvent(e);
    return;
  }
  const int page = qMax(1, visibleRows_ - 1);
  const int from = currentRow_ < 0 ? firstRow_ : currentRow_;
  int to = -2;
  switch (e->key()) {
    case Qt::Key_Up: to = currentRow_ < 0 ? from : from - 1; break;
    case Qt::Key_Down: to = currentRow_ < 0 ? from : from + 1; break;
    case Qt::Key_PageUp: to = from - page; break;
    case Qt::Key_PageDown: to = from + page; break;
    case Qt::Key_Home: to = 0; break;
    case Qt::Key_End: to = rowCount_ - 1; break;
    case Qt::Key_Return:
    case Qt::Key_Enter:
      if (currentRow_ >= 0 && OnRowBtnClick) OnRowBtnClick(currentRow_);
      e->accept();
      return;
    default:
      TG3BtnScrollControl::keyPressEvent(e);
      return;
  }
  SetCurrentRow(qBound(0, to, rowCount_ - 1));
  e->accept();
}

void TGrid3::focusInEvent(QFocusEvent* e) {
  TG3BtnScrollControl::focusInEvent(e);
  update();
}

void TGrid3::focusOutEvent(QFocusEvent* e) {
  TG3BtnScrollControl::focusOutEvent(e);
  update();
}
