#pragma once
// A window that is hidden gives back the memory of its picture: the long-lived forms (the
// transaction form, the editors, the chart windows) are hidden, not destroyed, and each would
// otherwise keep an image of its whole size while it is not on screen. After a window has gone,
// the heap's free pages go back to the system, so that a big book's resident size does not grow
// with every window the user has looked at. A shown window is painted whole anyway.
#include <QObject>

class QWidget;

class TWindowMemory : public QObject {
 public:
  // Follows the application's windows from now on; one is enough for the whole program.
  static TWindowMemory* Install();
  // The picture of a hidden top-level window shrunk to a pixel; false for any other widget.
  static bool ReleasePicture(QWidget* window);

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  explicit TWindowMemory(QObject* parent) : QObject(parent) {}
  bool trimPending_ = false;
};
