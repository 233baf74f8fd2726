#pragma once
// Drives the modal windows a command opens: each step waits until a new window is the active
// modal one, acts on it and says whether it was the window it expected.
#include <QApplication>
#include <QElapsedTimer>
#include <QFileDialog>
#include <QLineEdit>
#include <QMessageBox>
#include <QPointer>
#include <QPushButton>
#include <QThread>
#include <QTimer>
#include <QtTest>
#include <deque>
#include <functional>
#include <vector>

class TModalScript : public QObject {
 public:
  using TStep = std::function<bool(QWidget*)>;
  TModalScript() {
    // Windows open before the script are the test's own: they are never closed as unexpected.
    for (QWidget* w : QApplication::topLevelWidgets())
      if (w->isVisible()) handled_.append(w);
    timer_.setInterval(10);
    QObject::connect(&timer_, &QTimer::timeout, this, [this] { Poll(); });
    timer_.start();
  }
  TModalScript& Then(TStep step) {
    steps_.push_back(std::move(step));
    return *this;
  }
  bool Done() const { return steps_.empty(); }
  QStringList Seen;  // class name, then the text or title of every window handled

  // A message box: records its text and presses the button (its default one when none given).
  TModalScript& Message(QMessageBox::StandardButton button = QMessageBox::NoButton) {
    return Then([this, button](QWidget* w) {
      auto* box = qobject_cast<QMessageBox*>(w);
      if (!box) return false;
      Seen << box->text();
      QAbstractButton* b = button != QMessageBox::NoButton ? box->button(button) : nullptr;
      if (!b) b = box->defaultButton() ? static_cast<QAbstractButton*>(box->defaultButton()) : box->buttons().value(0);
      b->click();
      return true;
    });
  }
  // A file dialog: the file typed and accepted, with the filter at index filter when given.
  TModalScript& File(const QString& path, int filter = -1) {
    return Then([this, path, filter](QWidget* w) {
      auto* d = qobject_cast<QFileDialog*>(w);
      if (!d) return false;
      Seen << d->windowTitle();
      if (filter >= 0) d->selectNameFilter(d->nameFilters().value(filter));
      d->selectFile(path);
      // selectFile leaves a focused name box alone: the name is typed there as a user would.
      if (auto* edit = d->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"))) edit->setText(path);
      QMetaObject::invokeMethod(d, "accept", Qt::QueuedConnection);
      return true;
    });
  }
  // Any window whose class is className: records the title and runs act.
  TModalScript& Window(const char* className, std::function<void(QWidget*)> act) {
    return Then([this, className, act](QWidget* w) {
      if (!w->inherits(className) && QByteArray(w->metaObject()->className()) != className) return false;
      Seen << QString::fromLatin1(className) + QLatin1Char(':') + w->windowTitle();
      act(w);
      return true;
    });
  }

 private:
  // A window becomes the active modal one again as soon as the window above it hides, but the
  // code that opened that window runs only once its modal loop has returned (a file dialog's
  // choice reaches the form after exec). So a window met before is handled only from its own
  // event loop or an outer one, never from a loop that is still unwinding above it.
  bool Settled(QWidget* w) {
    // A window shown again (a long-lived form) may run its loop at another level this time.
    std::erase_if(levels_, [](const auto& entry) { return !entry.first || !entry.first->isVisible(); });
    const int level = QThread::currentThread()->loopLevel();
    for (auto& [seen, seenLevel] : levels_)
      if (seen == w) return level <= seenLevel;
    levels_.emplace_back(w, level);
    return true;
  }

  void Poll() {
    QWidget* w = QApplication::activeModalWidget();
    if (!w || !w->isVisible() || !Settled(w)) return;
    if (w != last_ && !steps_.empty()) {
      // Taken off first: a step that opens a modal window of its own runs the next step from
      // inside its act.
      TStep step = std::move(steps_.front());
      steps_.pop_front();
      if (step(w)) {
        last_ = w;
        handled_.append(w);
        stuck_ = nullptr;
        if (steps_.empty()) timer_.stop();  // later windows belong to the next script
        return;
      }
      steps_.push_front(std::move(step));
    }
    // A window no step expects would hang the test: it is recorded and closed at once. A window a
    // step handled (or the test opened) may stay open while its own code runs; only one that never
    // moves on, say a step left it open by mistake, is closed, so that the test fails, not hangs.
    if (handled_.contains(w)) {
      if (w != stuck_) {
        stuck_ = w;
        since_.start();
      }
      if (since_.elapsed() < 60000) return;
    }
    Unexpected << QString::fromLatin1(w->metaObject()->className()) + QLatin1Char(':') + w->windowTitle();
    if (auto* box = qobject_cast<QMessageBox*>(w)) Unexpected << box->text();
    stuck_ = nullptr;
    if (auto* d = qobject_cast<QDialog*>(w)) d->reject();
    else w->close();
  }
  QPointer<QWidget> stuck_;
  QElapsedTimer since_;

 public:
  QStringList Unexpected;  // windows no step handled

 private:
  std::deque<TStep> steps_;
  QPointer<QWidget> last_;
  QList<QPointer<QWidget>> handled_;
  std::vector<std::pair<QPointer<QWidget>, int>> levels_;
  QTimer timer_;
};

// Runs a command and waits until the script has handled every window it expects; a window no step
// expected fails the test.
inline void RunScript(TModalScript& script, const std::function<void()>& command) {
  command();
  QTRY_VERIFY2_WITH_TIMEOUT(script.Done(), qPrintable((script.Seen + script.Unexpected).join(QStringLiteral(" | "))), 10000);
  QVERIFY2(script.Unexpected.isEmpty(), qPrintable(script.Unexpected.join(QStringLiteral(" | "))));
}
