/*
 * Draws and drives the book bar on top of TBookBarModel, which holds the buttons, their down
 * states and the horizontal layout. Resizes reach the model through SetWidth. Mouse input becomes
 * a part (a book index or a THot code) through HitTest, and keys act on the focused part. Press
 * applies a part to the model, repaints, and emits Changed when down states moved or BooksClicked
 * for the "Books" button. Painting and hit testing both read the model's spans through SpanRect,
 * so what is drawn and what is hit come from one layout.
 */
#include "BookBar.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>

namespace {
// TColor holds red in the low byte, then green, then blue. For example, 0x800000 gives QColor(0,
// 0, 128), the navy of PenColor.
QColor Windows(TColor c) { return QColor(int(c & 0xFF), int((c >> 8) & 0xFF), int((c >> 16) & 0xFF)); }

// White names read badly on pale book colours; those get black.
QColor TextOn(const QColor& face, TColor wanted) {
  // Weighted brightness in thousandths. Yellow (255, 255, 0) gives (76245 + 149685) / 1000 = 225,
  // above 170, so its name is drawn in black.
  const int lum = (face.red() * 299 + face.green() * 587 + face.blue() * 114) / 1000;
  return lum > 170 ? QColor(Qt::black) : Windows(wanted);
}
}  // namespace

TQBBookBar::TQBBookBar(QWidget* parent) : QWidget(parent) {
  setObjectName(QStringLiteral("QBBookBar"));
  setProperty("HelpContext", 26180);
  setMouseTracking(true);
  // paintEvent fills the whole rect before drawing anything, which is what this attribute
  // requires.
  setAttribute(Qt::WA_OpaquePaintEvent);
  setFocusPolicy(Qt::StrongFocus);  // Tab reaches the bar; the arrow keys walk its buttons
}

void TQBBookBar::Clear() {
  model_.Clear();
  update();
}

void TQBBookBar::AddButton(const QString& name, TColor colour, bool down) {
  model_.Add(name.toStdString(), colour, down);
  update();
}

QRect TQBBookBar::SpanRect(const TBarSpan& s) const {
  // A width of zero or less means the part is not shown. The empty rect contains no point and
  // isEmpty() is true, so hit tests and drawing skip it.
  if (s.Width <= 0) return {};
  // The one-pixel inset at top and bottom keeps every part inside the outline that paintEvent
  // draws.
  return {s.Left, 1, s.Width, height() - 2};
}

QRect TQBBookBar::ButtonRect(int index) const { return SpanRect(model_.ButtonSpan(index)); }
// "All" starts 2 px in and stops a Gap short of AllWidth, where the first book button begins.
QRect TQBBookBar::AllRect() const { return SpanRect({2, TBookBarModel::AllWidth - 2 - TBookBarModel::Gap}); }
QRect TQBBookBar::EndRect() const {
  const TBarSpan e = model_.EndSpan();
  return SpanRect({e.Left, e.Width - 2});
}
QRect TQBBookBar::PrevRect() const { return SpanRect(model_.PrevSpan()); }
QRect TQBBookBar::NextRect() const { return SpanRect(model_.NextSpan()); }

int TQBBookBar::HitTest(QPoint p) const {
  // The fixed parts are tested first. Only after that is the model asked, and it looks at x alone
  // among the shown buttons.
  if (AllRect().contains(p)) return hAll;
  if (EndRect().contains(p)) return hEnd;
  if (PrevRect().contains(p)) return hPrev;
  if (NextRect().contains(p)) return hNext;
  const int i = model_.ButtonAt(p.x());
  return i >= 0 ? i : hNone;
}

void TQBBookBar::resizeEvent(QResizeEvent*) {
  model_.SetWidth(width());
  update();
}

void TQBBookBar::mouseMoveEvent(QMouseEvent* e) {
  const int hot = HitTest(e->position().toPoint());
  // Repaints only when the hovered part changes, so moving within one part causes no redraw.
  if (hot != hot_) {
    hot_ = hot;
    update();
  }
}

void TQBBookBar::leaveEvent(QEvent*) {
  // Clearing the hover on leave keeps no part drawn in blue after the pointer is gone.
  hot_ = hNone;
  update();
}

void TQBBookBar::mousePressEvent(QMouseEvent* e) {
  // Other buttons, and any click on a disabled bar, do nothing.
  if (e->button() != Qt::LeftButton || !isEnabled()) return;
  Press(HitTest(e->position().toPoint()), e->modifiers() & Qt::ControlModifier);
}

void TQBBookBar::Press(int part, bool ctrl) {
  bool changed = false;
  switch (part) {
    case hNone: return;
    case hAll: changed = model_.All(); break;
    // "Books" only emits its signal and returns, with no repaint and no Changed.
    case hEnd: emit BooksClicked(); return;
    // The arrows only scroll the visible run and leave the down states alone, so they repaint
    // without emitting Changed.
    case hPrev: model_.Prev(); break;
    case hNext: model_.Next(); break;
    // Click returns false when nothing moved, so clicking the only book already down emits
    // nothing.
    default: changed = model_.Click(part, ctrl); break;
  }
  update();
  if (changed) emit Changed();
}

QRect TQBBookBar::PartRect(int part) const {
  switch (part) {
    case hAll: return AllRect();
    case hEnd: return EndRect();
    // The arrows and hNone have no focus frame; keyboard focus only ever lands on "All", a book or
    // "Books".
    case hNone: case hPrev: case hNext: return {};
  }
  // A book index at or past Count() gets an empty rect, because Clear does not reset focus_.
  return part < model_.Count() ? ButtonRect(part) : QRect();
}

void TQBBookBar::keyPressEvent(QKeyEvent* e) {
  // The parts in order: "All", the books, "Books".
  const int n = model_.Count();
  // Maps the focus to a position from -1 ("All") to n ("Books"). With 3 books, "Books" is 3, and
  // Left from it gives 2, the last book.
  const int at = focus_ == hAll ? -1 : focus_ == hEnd ? n : qBound(-1, focus_, n);
  switch (e->key()) {
    case Qt::Key_Left:
    case Qt::Key_Right: {
      const int to = qBound(-1, at + (e->key() == Qt::Key_Left ? -1 : 1), n);
      // Clamping means Left on "All" stays on "All" and Right on "Books" stays on "Books".
      focus_ = to < 0 ? hAll : to >= n ? hEnd : to;
      // A book scrolled out of the bar is brought in.
      while (focus_ >= 0 && focus_ < model_.FirstShown() && model_.PrevEnabled()) model_.Prev();
      while (focus_ >= 0 && focus_ >= model_.FirstShown() + model_.ShownCount() && model_.NextEnabled()) model_.Next();
      update();
      break;
    }
    case Qt::Key_Space:
    case Qt::Key_Return:
    case Qt::Key_Enter:
      // A stale book index is rejected by the model's Click, so the key then only repaints.
      Press(focus_, e->modifiers() & Qt::ControlModifier);
      break;
    default:
      // Other keys, Tab among them, go to QWidget so focus can still move on.
      QWidget::keyPressEvent(e);
      return;
  }
  e->accept();
}

void TQBBookBar::focusInEvent(QFocusEvent* e) {
  QWidget::focusInEvent(e);
  // Repaints on focus in and focus out so the focus frame in paintEvent appears and disappears.
  update();
}

void TQBBookBar::focusOutEvent(QFocusEvent* e) {
  QWidget::focusOutEvent(e);
  update();
}

void TQBBookBar::DrawPlainButton(QPainter& p, const QRect& r, const QString& text, bool enabled, bool hot) {
  p.setPen(Qt::NoPen);
  p.setBrush(palette().color(QPalette::Button));
  p.drawRect(r);
  p.setPen(palette().color(QPalette::Light));
  p.drawLine(r.topLeft(), r.topRight());
  p.drawLine(r.topLeft(), r.bottomLeft());
  p.setPen(palette().color(QPalette::Dark));
  p.drawLine(r.bottomLeft(), r.bottomRight());
  p.drawLine(r.topRight(), r.bottomRight());
  QColor c = !enabled ? palette().color(QPalette::Disabled, QPalette::ButtonText)
             : hot   ? QColor(Qt::blue)
                     : palette().color(QPalette::ButtonText);
  p.setPen(c);
  p.drawText(r, Qt::AlignCenter, text);
}

void TQBBookBar::DrawBookButton(QPainter& p, int index) {
  const QRect r = ButtonRect(index);
  // Books scrolled out of the bar have an empty rect and are not drawn.
  if (r.isEmpty()) return;
  const TBookButton& b = model_.Buttons[std::size_t(index)];
  const QColor colour = Windows(b.Colour);
  const bool hot = hot_ == index && isEnabled();
  QFont f = font();
  // The name is kept 6 px in from each side of the button.
  QRect textRect = r.adjusted(6, 0, -6, 0);
  if (b.Down) {
    // Raised in the book's colour.
    p.setPen(Qt::NoPen);
    p.setBrush(colour);
    p.drawRect(r);
    p.setPen(colour.lighter(160));
    p.drawLine(r.topLeft(), r.topRight());
    p.drawLine(r.topLeft(), r.bottomLeft());
    p.setPen(colour.darker(200));
    p.drawLine(r.bottomLeft(), r.bottomRight());
    p.drawLine(r.topRight(), r.bottomRight());
    f.setBold(true);
    p.setPen(hot ? QColor(Qt::blue) : TextOn(colour, b.TextColour));
  } else {
    // Flat on the bar with a swatch of the book's colour at its right end.
    p.setPen(palette().color(QPalette::Mid));
    p.setBrush(palette().color(QPalette::Window));
    p.drawRect(r.adjusted(0, 0, -1, -1));
    // A 10 px swatch, 4 px from the right edge and centred vertically; the text stops 4 px before
    // it.
    const QRect swatch(r.right() - 14, r.top() + (r.height() - 10) / 2, 10, 10);
    p.setPen(palette().color(QPalette::Dark));
    p.setBrush(colour);
    p.drawRect(swatch);
    textRect.setRight(swatch.left() - 4);
    p.setPen(hot ? QColor(Qt::blue) : palette().color(isEnabled() ? QPalette::Active : QPalette::Disabled, QPalette::WindowText));
  }
  p.setFont(f);
  // A name too long for the text rect is cut with an ellipsis at its right end.
  const QString text = QFontMetrics(f).elidedText(QString::fromStdString(b.Name), Qt::ElideRight, textRect.width());
  p.drawText(textRect, Qt::AlignVCenter | Qt::AlignLeft, text);
  // Restores the widget font so that a bold down book does not leave the next button bold.
  p.setFont(font());
}

void TQBBookBar::DrawArrow(QPainter& p, const QRect& r, bool left, bool enabled, bool hot) {
  // The face is drawn without text and never hot; the hover colour goes to the triangle instead.
  DrawPlainButton(p, r, QString(), enabled, false);
  const QPointF c = QRectF(r).center();
  QPainterPath tri;
  // The triangle is 4 px wide and 8 px tall, with its point toward the scroll direction.
  const double s = 4;
  if (left) {
    tri.moveTo(c.x() - s / 2, c.y());
    tri.lineTo(c.x() + s / 2, c.y() - s);
    tri.lineTo(c.x() + s / 2, c.y() + s);
  } else {
    tri.moveTo(c.x() + s / 2, c.y());
    tri.lineTo(c.x() - s / 2, c.y() - s);
    tri.lineTo(c.x() - s / 2, c.y() + s);
  }
  tri.closeSubpath();
  p.setPen(Qt::NoPen);
  p.setBrush(!enabled ? palette().color(QPalette::Disabled, QPalette::ButtonText)
             : hot   ? QColor(Qt::blue)
                     : palette().color(QPalette::ButtonText));
  p.drawPath(tri);
}

void TQBBookBar::paintEvent(QPaintEvent*) {
  QPainter p(this);
  p.fillRect(rect(), palette().color(QPalette::Button));
  p.setPen(Windows(PenColor));
  p.setBrush(Qt::NoBrush);
  p.drawRect(rect().adjusted(0, 0, -1, -1));
  const bool on = isEnabled();
  // "All" is enabled only with at least one book and not every book down, which matches model_.All
  // doing nothing when all are down.
  DrawPlainButton(p, AllRect(), tr("All"), on && !model_.AllDown() && model_.Count() > 0, hot_ == hAll);
  for (int i = model_.FirstShown(); i < model_.FirstShown() + model_.ShownCount(); ++i) DrawBookButton(p, i);
  if (model_.ArrowsShown()) {
    DrawArrow(p, PrevRect(), true, on && model_.PrevEnabled(), hot_ == hPrev);
    DrawArrow(p, NextRect(), false, on && model_.NextEnabled(), hot_ == hNext);
  }
  QFont bold = font();
  bold.setBold(true);
  p.setFont(bold);
  // DrawPlainButton draws with the painter's current font, so the bold set just above applies only
  // to "Books".
  DrawPlainButton(p, EndRect(), tr("Books"), on, hot_ == hEnd);
  if (hasFocus()) {
    // The focus frame is a 2 px Highlight line drawn inside the focused part's rect.
    const QRect r = PartRect(focus_);
    if (!r.isEmpty()) {
      p.setPen(QPen(palette().color(QPalette::Highlight), 2));
      p.setBrush(Qt::NoBrush);
      p.drawRect(QRectF(r).adjusted(1, 1, -1, -1));
    }
  }
}
