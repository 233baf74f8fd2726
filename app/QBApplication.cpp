#include "QBApplication.h"

#include <QAbstractButton>
#include <QAction>
#include <QMenu>
#include <exception>
#include <utility>

#include "BookSession.h"
#include "MainWindow.h"
#include "Prompts.h"

namespace {
thread_local int nesting = 0;
thread_local bool reporting = false;

// The scopes an exception left, from the innermost out: the outermost name is the user's command.
struct TFailure {
  QString name;
  bool storage = false;
};
thread_local TFailure failure;

QString Plain(QString caption) {
  caption.replace(QStringLiteral("&&"), QStringLiteral("\x01"));
  caption.remove(QLatin1Char('&'));
  caption.replace(QStringLiteral("\x01"), QStringLiteral("&"));
  return caption.trimmed();
}

// Without a named scope the operation is named after what the user worked: a menu item, a
// button, or the window it happened in.
QString OperationOf(QObject* receiver) {
  if (auto* a = qobject_cast<QAction*>(receiver)) return Plain(a->text());
  if (auto* m = qobject_cast<QMenu*>(receiver); m && m->activeAction()) return Plain(m->activeAction()->text());
  if (auto* b = qobject_cast<QAbstractButton*>(receiver)) {
    if (!Plain(b->text()).isEmpty()) return Plain(b->text());
    if (!b->toolTip().isEmpty()) return b->toolTip();
  }
  if (auto* w = qobject_cast<QWidget*>(receiver)) {
    if (!w->window()->windowTitle().isEmpty()) return w->window()->windowTitle();
  }
  return receiver && !receiver->objectName().isEmpty() ? receiver->objectName()
                                                       : QString::fromLatin1(receiver ? receiver->metaObject()->className() : "?");
}

struct TNesting {
  TNesting() {
    // A new event of the outermost loop: whatever a caught exception left behind is not ours.
    if (nesting++ == 0) failure = {};
  }
  ~TNesting() { --nesting; }
};
}  // namespace

int EventNesting() { return nesting; }

TOperationScope::TOperationScope(QString name, bool storage)
    : name_(std::move(name)), storage_(storage), uncaught_(std::uncaught_exceptions()) {}

TOperationScope::~TOperationScope() {
  if (std::uncaught_exceptions() <= uncaught_) return;
  if (!name_.isEmpty()) failure.name = name_;
  failure.storage = failure.storage || storage_;
}

void NoteStorageFailure() { failure.storage = true; }

void ReportEscapedException(QObject* receiver, const QString& what) {
  const TFailure f = std::exchange(failure, TFailure{});
  const QString operation = f.name.isEmpty() ? OperationOf(receiver) : f.name;
  if (reporting) {  // the message itself failed: nothing more can be shown
    qCritical("Unexpected error in '%s': %s", qPrintable(operation), qPrintable(what));
    return;
  }
  reporting = true;
  std::string text = "An unexpected error stopped '" + operation.toStdString() + "': " + what.toStdString();
  TMain* main = MainWindow();
  if (main && f.storage && main->Session().FileOpen()) {
    // What is in memory is kept; nothing more is written to a file whose last write failed.
    main->Session().KeepInMemory();
    if (main->Session().ReadOnly())
      text += "\rThe file is now in read only mode.  Use the Save As command from the file menu to save the changes.";
  }
  try {
    if (main) main->Session().Prompts().ShowMessage(TMsgKind::Error, text);
    else qCritical("%s", text.c_str());
  } catch (...) {
    qCritical("%s", text.c_str());
  }
  reporting = false;
}

bool TQBApplication::notify(QObject* receiver, QEvent* event) {
  TNesting level;
  try {
    return QApplication::notify(receiver, event);
  } catch (const std::exception& e) {
    ReportEscapedException(receiver, QString::fromLocal8Bit(e.what()));
  } catch (...) {
    ReportEscapedException(receiver, QStringLiteral("unknown error"));
  }
  return false;
}
