/*
 * Holds the editing rules of a number box, free of any window. TypeKey applies one character to a
 * TBoxEdit text-and-selection record, and PasteText feeds pasted text through the same rules. Text
 * and number boxes limit raw length through Insert, while amount boxes keep every printable key
 * and limit only counted characters through InsertCounted. Every edit leaves SelLength 0.
 */
#include "NumberBoxLogic.h"

#include <limits>

#include "AmountReader.h"
#include "MoneyFormat.h"

int DefaultMaxLength(TBoxState State) {
  switch (State) {
    case bsCurrency: return 12;
    case bsNumber: return 9;
    default: return 0;
  }
}

namespace {

QChar RegionalDecimalSep() {
  QString Sep = QString::fromStdString(Regional().DecimalSeparator);
  return Sep.isEmpty() ? QChar(u'.') : Sep.at(0);
}

bool Backspace(TBoxEdit& E) {
  if (E.SelLength > 0) {
    E.Text.remove(E.SelStart, E.SelLength);
  } else if (E.SelStart > 0) {
    E.Text.remove(--E.SelStart, 1);
  } else {
    return false;
  }
  E.SelLength = 0;
  return true;
}

bool Insert(TBoxEdit& E, QChar Ch, int MaxLength) {
  // The length is measured after the selection is replaced: "12345" with 2 selected and a limit of
  // 4 gives 5-2+1 = 4, which is allowed.
  if (MaxLength > 0 && E.Text.size() - E.SelLength + 1 > MaxLength) return false;
  E.Text.replace(E.SelStart, E.SelLength, Ch);
  ++E.SelStart;
  E.SelLength = 0;
  return true;
}

// Characters an amount's length limit counts: all but thousands separators and spaces.
int Counted(const QString& Text, const QString& Thousands) {
  int N = 0;
  for (QChar C : Text)
    if (!C.isSpace() && C != u'\'' && C != QChar(0x2019) && !Thousands.contains(C)) ++N;
  return N;
}

// Replaces the selection with Typed when the amount stays within the limit.
bool InsertCounted(TBoxEdit& E, const QString& Typed, const TNumberKeyRules& R) {
  QString Text = E.Text;
  Text.replace(E.SelStart, E.SelLength, Typed);
  if (R.MaxLength > 0 && Counted(Text, R.ThousandsSep) > R.MaxLength) return false;
  E.Text = Text;
  E.SelStart += static_cast<int>(Typed.size());
  E.SelLength = 0;
  return true;
}

// |Value| (scaled by 10000) rounded half away from zero to Decimals places, trailing zeros cut.
QString PlainDecimal(Currency Value, int Decimals, QChar Sep, bool& RoundsToZero) {
  unsigned long long Abs = Value < 0 ? 0ULL - static_cast<unsigned long long>(Value)
                                     : static_cast<unsigned long long>(Value);
  unsigned long long Unit = 1;
  for (int I = Decimals; I < 4; ++I) Unit *= 10;
  // Unit is 10^(4-Decimals). At two places, 123450 (12.345) becomes (123450+50)/100*100 = 123500,
  // which is 12.35.
  Abs = (Abs + Unit / 2) / Unit * Unit;
  RoundsToZero = Abs == 0;
  QString Text = QString::number(Abs / CurrencyScale);
  // The remainder is zero-padded to four digits and then cut: 123500 gives "3500", then "35".
  QString Frac = QStringLiteral("%1").arg(Abs % CurrencyScale, 4, 10, QChar(u'0')).left(Decimals);
  while (!Frac.isEmpty() && Frac.endsWith(u'0')) Frac.chop(1);
  if (!Frac.isEmpty()) Text += Sep + Frac;
  return Text;
}

}  // namespace

TKeyResult TypeKey(TBoxEdit& E, QChar Key, const TNumberKeyRules& R) {
  if (Key == u'\r' || Key == u'\n') return TKeyResult::Enter;
  if (R.State == bsText) {
    bool Done = Key == u'\b' ? Backspace(E) : Insert(E, Key, R.MaxLength);
    return Done ? TKeyResult::Changed : TKeyResult::Ignored;
  }

  bool Moved = false;
  if (R.AllowNegative) {
    if (Key != u'-') {
      // Digits go in before a trailing minus. Only where the minus trails: with a leading minus
      // the text "-" would otherwise become "5-", and the next "-" would make it "-5-".
      if (!R.MinusLeads && E.SelLength == 0 && E.SelStart == E.Text.size() && E.Text.endsWith(u'-')) {
        --E.SelStart;
        Moved = true;
      }
    } else {
      if (R.MinusLeads) {
        if (E.Text.startsWith(u'-')) E.Text.remove(0, 1); else E.Text.prepend(u'-');
      } else {
        if (E.Text.endsWith(u'-')) E.Text.chop(1); else E.Text.append(u'-');
      }
      E.SelStart = E.Text.size();
      E.SelLength = 0;
      return TKeyResult::Changed;
    }
  }

  bool Done = false;
  if (Key == u'\b') {
    Done = Backspace(E);
  } else if (R.State == bsCurrency) {
    Done = Key.isPrint() && InsertCounted(E, QString(Key), R);
  } else if (Key >= u'0' && Key <= u'9') {
    Done = Insert(E, Key, R.MaxLength);
  }
  // A caret moved before a trailing minus counts as a change even when the key was dropped, so the
  // caller applies the new caret.
  return Done || Moved ? TKeyResult::Changed : TKeyResult::Ignored;
}

TKeyResult PasteText(TBoxEdit& E, const QString& Pasted, const TNumberKeyRules& R) {
  if (R.State == bsCurrency) {
    QString Text = Pasted;
    // Line breaks and tabs go before trimming, so the paste goes in whole or not at all.
    Text.remove(u'\r').remove(u'\n').remove(u'\t');
    return InsertCounted(E, Text.trimmed(), R) ? TKeyResult::Changed : TKeyResult::Ignored;
  }
  TKeyResult Result = TKeyResult::Ignored;
  for (QChar Ch : Pasted) {
    // A backspace in pasted text is skipped rather than erasing. Other characters are typed one by
    // one, so a number box keeps only digits and, with AllowNegative, minus toggles.
    if (Ch == u'\r' || Ch == u'\n' || Ch == u'\b') continue;
    if (TypeKey(E, Ch, R) == TKeyResult::Changed) Result = TKeyResult::Changed;
  }
  return Result;
}

QString EditingForm(Currency Value, bool MinusLeads) {
  bool Zero = false;
  QChar Sep = RegionalDecimalSep();
  if (MinusLeads) {
    QString Text = PlainDecimal(Value, 4, Sep, Zero);
    // At four places nothing rounds away, so a negative value never shows as "-0".
    return Value < 0 ? u'-' + Text : Text;
  }
  QString Text = PlainDecimal(Value, 2, Sep, Zero);
  // -0.004 rounds to 0 at two places, and Zero keeps it from showing as "0-".
  return Value < 0 && !Zero ? Text + u'-' : Text;
}

std::optional<Currency> AmountFromText(const QString& Text, bool AllowNegative) {
  return ReadAmount(Text.toStdString(), RegionalAmountRules(AllowNegative));
}

QString NotAnAmount(const QString& Text, bool AllowNegative) {
  return QString::fromStdString(NotAnAmountMessage(Text.toStdString(), RegionalAmountRules(AllowNegative)));
}

int IntFromText(const QString& Text) {
  QString T = Text.trimmed();
  // A minus at either end makes the number negative, and every minus is then dropped, so "-12-"
  // reads as -12.
  bool Negative = T.startsWith(u'-') || T.endsWith(u'-');
  T.remove(u'-');
  bool Ok = false;
  long long N = T.toLongLong(&Ok, 10);
  if (!Ok) return 0;
  if (Negative) N = -N;
  // Out-of-range values are clamped rather than wrapped: "9999999999" gives INT_MAX.
  if (N > std::numeric_limits<int>::max()) return std::numeric_limits<int>::max();
  if (N < std::numeric_limits<int>::min()) return std::numeric_limits<int>::min();
  return static_cast<int>(N);
}
