#pragma once
// "TNumberEdit": a box for a number with a unit shown beside it while the box is left, keys
// filtered to digits (and one "."), the value clamped to its bounds, and optional arrows.
#include <QLineEdit>

#include "NumberEditLogic.h"

class QToolButton;

class TNumberEdit : public QLineEdit {
  Q_OBJECT
 public:
  explicit TNumberEdit(QWidget* Parent = nullptr);

  double Value() const { return Logic.Value(); }
  void SetValue(double V);  // from the program: rewrites the text, no signal
  void SetRange(double Min, double Max);
  double MinValue() const { return Logic.MinValue; }
  double MaxValue() const { return Logic.MaxValue; }
  void SetIncrement(double I) { Logic.Increment = I; }
  double Increment() const { return Logic.Increment; }
  void SetUnit(const QString& Unit);
  void SetEditKind(TEditKind Kind);
  void SetMaxDigits(int Count) { Logic.MaxLength = Count; }
  void StepUp();
  void StepDown();
  // Up and down arrows beside the box (made on first call, placed by the caller); they step the
  // value and raise ValueChanged when released.
  QToolButton* UpButton();
  QToolButton* DownButton();

 signals:
  void ValueChanged();

 protected:
  void focusInEvent(QFocusEvent* Event) override;
  void focusOutEvent(QFocusEvent* Event) override;
  void keyPressEvent(QKeyEvent* Event) override;

 private:
  void ShowValue();
  QToolButton* MakeArrow(Qt::ArrowType Arrow, bool Up);

  TNumberEditLogic Logic;
  QToolButton* Up = nullptr;
  QToolButton* Down = nullptr;
};
