/*
 * A push button with two looks. Inactive, it draws the style's bevel and a click emits
 * NewRequested. Active, it paints itself blue with a down arrow, and a click drops its menu below
 * its bottom-left corner. SetActive switches the look and emits LookChanged, and TSelectionPanels
 * lays out again on that signal because NeededWidth depends on the look.
 */
#include "SelectionButton.h"

#include <QMenu>
#include <QPainter>
#include <QStyle>
#include <QStyleOptionButton>
#include <QStyleOptionFocusRect>

TSelectionButton::TSelectionButton(const QString& caption, const QString& hint, QWidget* parent)
    : QPushButton(caption, parent) {
  setToolTip(hint);
  setFocusPolicy(Qt::TabFocus);
  connect(this, &QPushButton::clicked, this, [this] {
    // An active button given no menu does nothing on a click.
    if (active_ && popup_) popup_->popup(mapToGlobal(QPoint(0, height())));
    else if (!active_) emit NewRequested();
  });
}

void TSelectionButton::SetActive(bool active, QMenu* popup) {
  active_ = active;
  popup_ = active ? popup : nullptr;
  update();
  emit LookChanged();
}

int TSelectionButton::NeededWidth() const {
  const QString plain = QString(text()).remove(QLatin1Char('&'));
  // Ampersands are not drawn, so they are removed before measuring. The 8 is the 4-pixel text
  // margin on each side in paintEvent, 12 is the arrow's room and 2 is the edge. A 100-pixel
  // caption needs 110 inactive and 122 active.
  return QFontMetrics(font()).horizontalAdvance(plain) + 8 + (active_ ? 12 : 0) + 2;
}

void TSelectionButton::paintEvent(QPaintEvent*) {
  QPainter p(this);
  // One pixel in from the right and bottom, so the edge lines and the focus rectangle fall inside
  // the widget.
  const QRect r = rect().adjusted(0, 0, -1, -1);
  QColor textColour = palette().color(isEnabled() ? QPalette::Active : QPalette::Disabled, QPalette::ButtonText);
  int rightRoom = 0;
  if (!active_) {
    QStyleOptionButton option;
    initStyleOption(&option);
    style()->drawControl(QStyle::CE_PushButtonBevel, &option, &p, this);
    if (hasFocus()) {
      QStyleOptionFocusRect focus;
      focus.initFrom(this);
      focus.rect = r.adjusted(3, 3, -3, -3);
      style()->drawPrimitive(QStyle::PE_FrameFocusRect, &focus, &p, this);
    }
  } else {
    // Light top and left edges with dark bottom and right edges give a raised look in blue.
    p.fillRect(r, QColor(0, 0, 255));
    p.setPen(QColor(120, 120, 255));
    p.drawLine(r.topLeft(), r.topRight());
    p.drawLine(r.topLeft(), r.bottomLeft());
    p.setPen(QColor(0, 0, 110));
    p.drawLine(r.bottomLeft(), r.bottomRight());
    p.drawLine(r.topRight(), r.bottomRight());
    // A small down arrow says that a click drops the pop-up.
    const int ax = r.right() - 12, ay = r.center().y() - 1;
    p.setPen(Qt::NoPen);
    p.setBrush(Qt::white);
    // A 7-by-4 triangle twelve pixels from the right edge, inside the room kept by rightRoom.
    const QPoint tri[3] = {{ax, ay}, {ax + 7, ay}, {ax + 3, ay + 4}};
    p.drawPolygon(tri, 3);
    textColour = Qt::white;
    rightRoom = 12;
    if (hasFocus()) {
      p.setPen(QPen(Qt::white, 1, Qt::DotLine));
      p.setBrush(Qt::NoBrush);
      p.drawRect(r.adjusted(3, 3, -3, -3));
    }
  }
  // Narrow windows squeeze the buttons: the caption then ends in an ellipsis (without its
  // underlined letter, which cannot survive the cut).
  const QRect textRect = r.adjusted(4, 0, -4 - rightRoom, 0);
  QString caption = text();
  const QString plain = QString(caption).remove(QLatin1Char('&'));
  const QFontMetrics fm(font());
  int flags = Qt::AlignCenter | Qt::TextShowMnemonic;
  if (fm.horizontalAdvance(plain) > textRect.width()) {
    // The ellipsis version is built from the caption without ampersands and is left-aligned, so
    // the cut shows at the end.
    caption = fm.elidedText(plain, Qt::ElideRight, textRect.width());
    flags = Qt::AlignVCenter | Qt::AlignLeft;
  }
  p.setPen(textColour);
  p.setFont(font());
  p.drawText(textRect, flags, caption);
}
