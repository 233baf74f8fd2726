#pragma once
// The rules of the numeric edit box of the print dialogs, without a window: what it shows with
// and without the focus, which keys it takes, how typed text sets the value and the steps.
#include <QString>

enum class TEditKind { Decimal, Integer };

class TNumberEditLogic {
 public:
  TEditKind Kind = TEditKind::Decimal;
  double MinValue = 0, MaxValue = 100, Increment = 1;
  QString MeasurmentUnit;
  int MaxLength = 0;  // characters the box takes; 0: no limit

  double Value() const { return FValue; }
  // Clamped to MinValue..MaxValue; true when the value changed.
  bool SetValue(double V);
  // "0" or "0.00", and the unit while the box does not have the focus.
  QString Text(bool Focused) const;
  // Digits, Backspace and Tab; "." once in the decimal kind. Text is the box's text as it
  // would be without the selection the key replaces.
  bool Accepts(QChar Key, const QString& Text) const;
  // A text typed while the box has the focus: a number other than the value sets it (clamped);
  // true when the value changed. The text itself is left alone.
  bool Typed(const QString& Text);
  bool StepUp() { return SetValue(std::min(FValue + Increment, MaxValue)); }
  bool StepDown() { return SetValue(std::max(FValue - Increment, MinValue)); }

 private:
  double FValue = 0;
};
