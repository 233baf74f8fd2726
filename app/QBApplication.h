#pragma once
// The program's application object. Its event delivery is the one guard at the top of the event
// loop: an exception that escapes a handler ends that operation with an error message naming it,
// not the program; when it escaped from the book file's storage the book stays open read-only.
#include <QApplication>
#include <QString>

class TQBApplication : public QApplication {
 public:
  TQBApplication(int& argc, char** argv) : QApplication(argc, argv) {}
  bool notify(QObject* receiver, QEvent* event) override;
};

// How many events this thread is delivering, one inside another: 0 outside any, 1 for an event
// of the outermost loop, more inside a nested loop (a modal window, pending events let run by a
// handler). Counted only under TQBApplication (0 otherwise).
int EventNesting();

// Names the operation an exception escapes from, for the guard's message, and marks calls into
// the book file (storage). Costs nothing unless the scope is left by an exception.
class TOperationScope {
 public:
  explicit TOperationScope(QString name, bool storage = false);
  ~TOperationScope();
  TOperationScope(const TOperationScope&) = delete;
  TOperationScope& operator=(const TOperationScope&) = delete;

 private:
  QString name_;
  bool storage_;
  int uncaught_;
};

// Marks the exception now leaving as a storage failure (for a scope that begins while it unwinds).
void NoteStorageFailure();

// What the guard does with an escaped exception (public for the program's other loops): the
// error message through the main window's prompts, read-only mode after a storage failure.
void ReportEscapedException(QObject* receiver, const QString& what);
