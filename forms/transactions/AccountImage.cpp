/*
 * Draws the small coin picture beside the transaction form's account fields, and etched connector
 * lines between paired fields on a host widget. TAccountImage repaints only when SetLook changes
 * its look: blank fills the button face, while income and expense draw a coloured coin with an
 * arrow. TAccountConnectors watches its host's paint events and draws its lines there before the
 * host paints itself.
 */
#include "AccountImage.h"

#include <QEvent>
#include <QPainter>
#include <QPainterPath>

#include "FormColours.h"

TAccountImage::TAccountImage(QWidget* parent) : QWidget(parent) { setFixedSize(22, 22); }

void TAccountImage::SetLook(TLook look) {
  // An unchanged look returns early and skips the repaint.
  if (look == look_) return;
  look_ = look;
  update();
}

void TAccountImage::paintEvent(QPaintEvent*) {
  QPainter p(this);
  // For the fixed 22 by 22 size, r spans 1 to 21, so cx is 11, top is 5 and bottom is 17. The
  // income head then runs from y 5 to 11 and its shaft from 10 to 17.
  const QRectF r = QRectF(rect()).adjusted(1, 1, -1, -1);
  if (look_ == alBlank) {
    p.fillRect(rect(), palette().color(QPalette::Button));
    return;
  }
  p.setRenderHint(QPainter::Antialiasing);
  const bool income = look_ == alIncome;
  // A coin in the kind's colour with an arrow: up for money in, down for money out.
  p.setPen(QPen(QColor(40, 40, 40), 1));
  p.setBrush(income ? IncomeColour() : ExpenseColour());
  p.drawEllipse(r);
  const QColor arrow = income ? QColor(Qt::black) : QColor(Qt::white);
  const qreal cx = r.center().x(), top = r.top() + 4, bottom = r.bottom() - 4;
  QPainterPath path;
  if (income) {
    path.moveTo(cx, top);
    path.lineTo(cx + 5, top + 6);
    path.lineTo(cx - 5, top + 6);
  } else {
    path.moveTo(cx, bottom);
    path.lineTo(cx + 5, bottom - 6);
    path.lineTo(cx - 5, bottom - 6);
  }
  path.closeSubpath();
  p.setPen(Qt::NoPen);
  p.setBrush(arrow);
  p.drawPath(path);
  // The shaft overlaps the head's base by one pixel, at y 10 to 11 for income and 11 to 12 for
  // expense, so no gap shows between them.
  p.fillRect(QRectF(cx - 1.5, income ? top + 5 : top, 3, bottom - top - 5), arrow);
}

TAccountConnectors::TAccountConnectors(QWidget* host, QList<QPair<QWidget*, QWidget*>> pairs)
    : QObject(host), host_(host), pairs_(std::move(pairs)) {
  host->installEventFilter(this);
}

bool TAccountConnectors::eventFilter(QObject* watched, QEvent* event) {
  if (watched != host_ || event->type() != QEvent::Paint) return false;
  QPainter p(host_);
  const QColor dark = host_->palette().color(QPalette::Dark), light = host_->palette().color(QPalette::Light);
  for (const auto& [upper, lower] : pairs_) {
    if (!upper->isVisible() || !lower->isVisible()) continue;
    // Each field's geometry is in its parent's coordinates, so the lines land right only for
    // fields that are direct children of host. For example, upper at left 10 with widths 100 and
    // 60 gives x 40.
    const QRect a = upper->geometry(), b = lower->geometry();
    // From the middle of the upper field's lower edge down to the lower field's upper edge.
    const int x = a.left() + std::min(a.width(), b.width()) / 2;
    // Fields that touch or overlap leave no gap to draw in.
    if (b.top() <= a.bottom() + 1) continue;
    p.setPen(dark);
    // A dark line with a light one a pixel to its right gives the etched look.
    p.drawLine(x, a.bottom() + 1, x, b.top() - 1);
    p.setPen(light);
    p.drawLine(x + 1, a.bottom() + 1, x + 1, b.top() - 1);
  }
  return false;  // the widget paints itself as well
}
