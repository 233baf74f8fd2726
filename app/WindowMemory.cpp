#include "WindowMemory.h"

#include <QApplication>
#include <QBackingStore>
#include <QEvent>
#include <QPointer>
#include <QTimer>
#include <QWidget>

#if defined(__GLIBC__)
#include <malloc.h>
#endif

namespace {
// Menus, tips and pop-ups come and go all the time and are small: left alone.
bool IsFormWindow(const QWidget* w) {
  if (!w->isWindow()) return false;
  const Qt::WindowType type = w->windowType();
  return type != Qt::Popup && type != Qt::ToolTip && type != Qt::SplashScreen;
}
}  // namespace

TWindowMemory* TWindowMemory::Install() {
  static QPointer<TWindowMemory> memory;
  if (!memory) {
    memory = new TWindowMemory(qApp);
    qApp->installEventFilter(memory);
  }
  return memory;
}

bool TWindowMemory::ReleasePicture(QWidget* window) {
  if (!window || !IsFormWindow(window) || window->isVisible()) return false;
  QBackingStore* store = window->backingStore();
  if (!store) return false;
  // Not empty: some window systems refuse a picture of no size. The next paint sizes it again.
  store->resize(QSize(1, 1));
  return true;
}

bool TWindowMemory::eventFilter(QObject* watched, QEvent* event) {
  if (event->type() == QEvent::Hide && watched->isWidgetType()) {
    auto* w = static_cast<QWidget*>(watched);
    if (ReleasePicture(w) && !trimPending_) {
      trimPending_ = true;
      // Once the closing command has finished with what it freed.
      QTimer::singleShot(0, this, [this] {
        trimPending_ = false;
#if defined(__GLIBC__)
        malloc_trim(0);
#endif
      });
    }
  }
  return QObject::eventFilter(watched, event);
}
