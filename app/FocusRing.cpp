/*
 * Draws a rounded frame in the highlight colour around the focused tool button, check box or tab
 * bar. The single TFocusRing made by Install hears every focus change. Follow watches at most one
 * target through an event filter, and keeps a mouse-transparent TRingWidget as a sibling in the
 * target's parent. Place sizes, shows and raises that ring whenever the target moves, resizes,
 * shows, hides or paints.
 */
#include "FocusRing.h"

#include <QAbstractButton>
#include <QApplication>
#include <QCheckBox>
#include <QEvent>
#include <QPainter>
#include <QPushButton>
#include <QTabBar>
#include <QToolButton>

namespace {
constexpr int Pen = 2;

class TRingWidget : public QWidget {
 public:
  explicit TRingWidget(QWidget* parent) : QWidget(parent) {
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setAttribute(Qt::WA_NoSystemBackground);
    setFocusPolicy(Qt::NoFocus);
  }

 protected:
  void paintEvent(QPaintEvent*) override {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(palette().color(QPalette::Highlight), Pen));
    p.setBrush(Qt::NoBrush);
    // The rect is inset by half the pen width so the 2-pixel stroke lies wholly inside the widget;
    // the corners have a radius of 3.
    p.drawRoundedRect(QRectF(rect()).adjusted(Pen / 2.0, Pen / 2.0, -Pen / 2.0, -Pen / 2.0), 3, 3);
  }
};

bool WantsRing(const QWidget* w) {
  // A window has no parent widget to host the ring, and "ownFocusMark" opts a control out.
  if (!w || w->isWindow() || w->property("ownFocusMark").toBool()) return false;
  return qobject_cast<const QToolButton*>(w) || qobject_cast<const QCheckBox*>(w) || qobject_cast<const QTabBar*>(w);
}
}  // namespace

TFocusRing::TFocusRing(QObject* parent) : QObject(parent) {
  connect(qApp, &QApplication::focusChanged, this, [this](QWidget*, QWidget* now) { Follow(now); });
}

TFocusRing* TFocusRing::Install() {
  static QPointer<TFocusRing> ring;
  if (!ring) ring = new TFocusRing(qApp);
  return ring;
}

void TFocusRing::Follow(QWidget* now) {
  if (target_) target_->removeEventFilter(this);
  target_ = WantsRing(now) ? now : nullptr;
  if (!target_) {
    if (ring_) ring_->hide();
    return;
  }
  target_->installEventFilter(this);
  QWidget* host = target_->parentWidget();
  // A ring left in another parent is replaced, since geometry() is in the parent's coordinates and
  // the ring must share them.
  if (!ring_ || ring_->parentWidget() != host) {
    delete ring_;
    ring_ = new TRingWidget(host);
  }
  Place();
}

// Around the control (around the current tab of a tab strip), drawn over its neighbours.
void TFocusRing::Place() {
  if (!target_ || !ring_) return;
  QRect r = target_->geometry();
  if (auto* tabs = qobject_cast<QTabBar*>(target_.data()); tabs && tabs->currentIndex() >= 0)
    r = tabs->tabRect(tabs->currentIndex()).translated(tabs->pos());
  // One pixel beyond each edge: a control at (10,10) sized 20x20 gets a ring at (9,9) sized 22x22.
  ring_->setGeometry(r.adjusted(-1, -1, 1, 1));
  ring_->setVisible(target_->isVisible());
  ring_->raise();
}

bool TFocusRing::eventFilter(QObject* watched, QEvent* event) {
  if (watched == target_) {
    switch (event->type()) {
      case QEvent::Move:
      case QEvent::Resize:
      case QEvent::Show:
      case QEvent::Hide:
      case QEvent::Paint:  // a tab strip repaints when its current tab changes
        Place();
        break;
      default: break;
    }
  }
  return QObject::eventFilter(watched, event);
}
