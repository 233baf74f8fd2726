#pragma once
// A frame in the style's focus colour around the control with the keyboard focus, for the kinds
// of control the style marks too faintly (tool buttons, check boxes, tab strips). Controls that
// draw their own mark (the grid's current row, the book bar, the month grid) set the property
// "ownFocusMark" and are left alone.
#include <QObject>
#include <QPointer>

class QWidget;

class TFocusRing : public QObject {
  Q_OBJECT
 public:
  // Follows the application's focus from now on; one is enough for the whole program.
  static TFocusRing* Install();
  QWidget* Ring() const { return ring_; }  // the frame in force, for tests (null when none)

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  explicit TFocusRing(QObject* parent);
  void Follow(QWidget* now);
  void Place();
  QPointer<QWidget> target_;
  QPointer<QWidget> ring_;
};
