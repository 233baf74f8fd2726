/*
 * Value rules behind TNumberEdit with no widget involved: clamping, the text shown, key screening
 * and parsing of typed text.
 */
#include "NumberEditLogic.h"

#include <algorithm>

bool TNumberEditLogic::SetValue(double V) {
  V = std::max(MinValue, std::min(V, MaxValue));
  if (V == FValue) return false;
  FValue = V;
  return true;
}

QString TNumberEditLogic::Text(bool Focused) const {
  // No space goes before the unit: 3 in the decimal kind with the unit "mm" shows "3.00mm" without
  // the focus.
  QString Number = Kind == TEditKind::Integer ? QString::number(FValue, 'f', 0)
                                              : QString::number(FValue, 'f', 2);
  return Focused ? Number : Number + MeasurmentUnit;
}

bool TNumberEditLogic::Accepts(QChar Key, const QString& Text) const {
  if (Key == u'\b' || Key == u'\t') return true;
  if (MaxLength > 0 && Text.size() >= MaxLength) return false;
  if (Key.isDigit() && Key.unicode() < 128) return true;
  return Key == u'.' && Kind == TEditKind::Decimal && !Text.contains(u'.');
}

bool TNumberEditLogic::Typed(const QString& Text) {
  bool Ok = false;
  double V = Text.toDouble(&Ok);
  // Text that does not parse, such as an empty box, leaves the value as it was.
  if (!Ok || V == FValue) return false;
  return SetValue(V);
}
