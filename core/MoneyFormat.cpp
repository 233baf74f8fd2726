/*
 * Turns Currency amounts, doubles, dates and times into text under one set of regional settings,
 * and turns typed money text back into numbers. InitMoneyFormat copies the settings into a
 * function-local static state. It also strips the decimal separator from the currency symbol,
 * clamps both format codes and splits the chosen positive and negative pictures into a prefix and
 * suffix around the number. FormatMoney then only joins prefix, grouped number and suffix. Every
 * function that reads the settings goes through Regional(), which first runs InitMoneyFormat with
 * default settings while MoneyFormat is still empty. Dates are whole-day serials, offset by
 * UnixEpochSerial from a day count since 1970 and converted to and from civil dates by arithmetic
 * alone.
 */
#include "MoneyFormat.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <ctime>

#include "DBExceptions.h"
#include "FixedText.h"

// Set only by InitMoneyFormat and never empty afterwards, since it always holds the ';';
// Regional() reads an empty value as "not initialised yet".
std::string MoneyFormat;

namespace {
// The number part of every section; '\1' stands for the currency symbol, '\2' for the number.
const char* const PositiveSections[4] = {"\1\2", "\2\1", "\1 \2", "\2 \1"};
// Indexed by the clamped NegativeCurrencyFormat (0..15), as PositiveSections is by
// PositiveCurrencyFormat (0..3); for example code 1 with symbol "$" splits into prefix "-$" and an
// empty suffix.
const char* const NegativeSections[16] = {
    "(\1\2)", "-\1\2", "\1-\2", "\1\2-", "(\2\1)", "-\2\1", "\2-\1", "\2\1-",
    "-\2 \1", "-\1 \2", "\2 \1-", "\1 \2-", "\1 -\2", "\2- \1", "(\1 \2)", "(\2 \1)"};
// Used only to build the MoneyFormat text; FormatMoney produces its digits itself.
const char* const NumberPicture = "#,##0.00";

struct TSection {
  std::string Prefix, Suffix;
};

struct TState {
  TRegionalSettings Settings;
  TSection Positive, Negative;
  // First code point of DecimalSeparator; used to strip the symbol and to recognise the separator
  // in typed text.
  char32_t DecimalChar = '.';
};

TState& State() {
  static TState S;
  return S;
}

// Example: "\2 \1" with symbol "kr" and number "#,##0.00" gives "#,##0.00 kr".
std::string Expand(const char* Picture, const std::string& Symbol, const std::string& Number) {
  std::string Out;
  for (const char* P = Picture; *P; ++P) {
    if (*P == '\1') Out += Symbol;
    else if (*P == '\2') Out += Number;
    else Out += *P;
  }
  return Out;
}

// Everything before the first '\2' becomes the prefix and everything after it the suffix; example:
// "(\1 \2)" with "$" gives prefix "($ " and suffix ")".
TSection Split(const char* Picture, const std::string& Symbol) {
  TSection S;
  const char* P = Picture;
  for (; *P && *P != '\2'; ++P) {
    if (*P == '\1') S.Prefix += Symbol; else S.Prefix += *P;
  }
  if (*P) ++P;
  for (; *P; ++P) {
    if (*P == '\1') S.Suffix += Symbol; else S.Suffix += *P;
  }
  return S;
}

// Digits of an unsigned integer grouped by thousands.
std::string GroupDigits(std::uint64_t Value, bool Thousands, const std::string& Sep) {
  std::string Digits = std::to_string(Value);
  if (!Thousands || Sep.empty() || Digits.size() <= 3) return Digits;
  std::string Out;
  // Lead is the length of the first group; a multiple of 3 gives a full group of 3 rather than an
  // empty one. Example: 1234567 has Lead 1 and gives "1,234,567".
  std::size_t Lead = Digits.size() % 3;
  if (Lead == 0) Lead = 3;
  Out.append(Digits, 0, Lead);
  for (std::size_t I = Lead; I < Digits.size(); I += 3) {
    Out += Sep;
    Out.append(Digits, I, 3);
  }
  return Out;
}

// Fixed-point text of a double rounded half away from zero on its 15 significant digits.
std::string FixedText(double Value, int Decimals, bool Thousands, const std::string& DecSep,
                      const std::string& ThouSep) {
  // Handled first because "%e" writes no digits for these, so the positions read below would be
  // meaningless.
  if (std::isnan(Value)) return "NAN";
  if (std::isinf(Value)) return Value < 0 ? "-INF" : "INF";
  if (Decimals < 0) Decimals = 0;
  bool Negative = Value < 0;
  char Buf[40];
  // Fifteen significant digits: Buf[0] is the leading digit, Buf+2 holds the 14 digits after the
  // point, and Buf+17 is the signed exponent after the 'e'.
  std::snprintf(Buf, sizeof Buf, "%.14e", std::fabs(Value));
  // Buf: d.dddddddddddddde+XX
  std::string Digits;
  Digits += Buf[0];
  Digits.append(Buf + 2, 14);
  int Exponent = std::atoi(Buf + 17);
  // Example: 123.456 with 2 decimals has exponent 2, IntDigits 3 and Keep 5, so Kept is "12345";
  // the next digit '6' rounds it to "12346", which becomes "123" and "46".
  int IntDigits = Exponent + 1;  // digits before the point (may be <= 0)
  int Keep = IntDigits + Decimals;
  std::string Kept;  // all digits of the rounded value, Decimals of them after the point
  // The value is below a tenth of the last kept place, so it rounds to zero.
  if (Keep < 0) {
    Kept = "0";
  } else {
    // Zero digits are appended so that Digits[Keep], the rounding digit, exists even past the 15
    // significant ones.
    if (static_cast<int>(Digits.size()) < Keep + 1) Digits.append(Keep + 1 - Digits.size(), '0');
    Kept = Digits.substr(0, Keep);
    if (Digits[Keep] >= '5') {
      int I = Keep - 1;
      for (; I >= 0; --I) {
        if (Kept[I] == '9') {
          Kept[I] = '0';
        } else {
          ++Kept[I];
          break;
        }
      }
      // A carry out of every digit adds a leading 1. Example: 9.996 with 2 decimals gives Kept
      // "999" with rounding digit '6'; the result is "1000", shown as "10.00". With Keep 0, for
      // example 0.006 with 2 decimals, the carry alone gives "1", padded to "0.01".
      if (I < 0) Kept.insert(Kept.begin(), '1');
    }
  }
  // Pad so that there is at least one integer digit.
  if (static_cast<int>(Kept.size()) < Decimals + 1) Kept.insert(0, Decimals + 1 - Kept.size(), '0');
  std::string IntPart = Kept.substr(0, Kept.size() - Decimals);
  std::string FracPart = Kept.substr(Kept.size() - Decimals);
  std::size_t NonZero = IntPart.find_first_not_of('0');
  IntPart = NonZero == std::string::npos ? "0" : IntPart.substr(NonZero);
  // A negative value that rounds to zero gets no minus sign, so it prints as "0.00" and not
  // "-0.00".
  bool IsZero = IntPart == "0" && FracPart.find_first_not_of('0') == std::string::npos;
  std::string Out;
  if (Negative && !IsZero) Out += '-';
  // Grouped on the text rather than with GroupDigits, because IntPart can have more digits than a
  // 64-bit integer holds.
  if (Thousands && !ThouSep.empty() && IntPart.size() > 3) {
    std::size_t Lead = IntPart.size() % 3;
    if (Lead == 0) Lead = 3;
    Out.append(IntPart, 0, Lead);
    for (std::size_t I = Lead; I < IntPart.size(); I += 3) {
      Out += ThouSep;
      Out.append(IntPart, I, 3);
    }
  } else {
    Out += IntPart;
  }
  if (Decimals > 0) Out += DecSep + FracPart;
  return Out;
}

// Days since 1 January 1970 of a civil date, and back (proleptic Gregorian calendar).
long long DaysFromCivil(long long Y, unsigned M, unsigned D) {
  // January and February count as the last months of the previous year, so any leap day ends the
  // year.
  Y -= M <= 2;
  // Floor division, so negative years fall into the 400-year era that contains them.
  const long long Era = (Y >= 0 ? Y : Y - 399) / 400;
  const unsigned Yoe = static_cast<unsigned>(Y - Era * 400);
  // Day of the year counted from 1 March; for example 1 March gives 0 and 1 January gives 306.
  const unsigned Doy = (153 * (M + (M > 2 ? -3 : 9)) + 2) / 5 + D - 1;
  const unsigned Doe = Yoe * 365 + Yoe / 4 - Yoe / 100 + Doy;
  return Era * 146097 + static_cast<long long>(Doe) - 719468;
}

void CivilFromDays(long long Z, int& Year, int& Month, int& Day) {
  Z += 719468;
  const long long Era = (Z >= 0 ? Z : Z - 146096) / 146097;
  const unsigned Doe = static_cast<unsigned>(Z - Era * 146097);
  const unsigned Yoe = (Doe - Doe / 1460 + Doe / 36524 - Doe / 146096) / 365;
  const long long Y = static_cast<long long>(Yoe) + Era * 400;
  const unsigned Doy = Doe - (365 * Yoe + Yoe / 4 - Yoe / 100);
  const unsigned Mp = (5 * Doy + 2) / 153;
  Day = static_cast<int>(Doy - (153 * Mp + 2) / 5 + 1);
  Month = static_cast<int>(Mp < 10 ? Mp + 3 : Mp - 9);
  // January and February belong to the year after the March-based one.
  Year = static_cast<int>(Y + (Month <= 2));
}

constexpr long long UnixEpochSerial = 25569;  // 1 January 1970 as a TDateTime

// Walks a Windows date or time picture: text in single quotes and every character that is no
// field go to the result as they are; each run of one field letter is replaced by what Field
// gives for the letter and the run's length. FoldCase: "D" is the field "d" (date pictures).
template <class TField>
std::string WalkPicture(const std::string& F, const char* Letters, bool FoldCase, TField Field) {
  // With FoldCase, OR 0x20 lowercases ASCII letters, so "MM" and "mm" both become the field 'm'.
  auto Key = [FoldCase](char C) { return FoldCase ? static_cast<char>(C | 0x20) : C; };
  std::string Out;
  for (std::size_t I = 0; I < F.size();) {
    const char C = F[I];
    if (C == '\'') {
      std::size_t End = F.find('\'', I + 1);
      if (End == std::string::npos) End = F.size();
      Out.append(F, I + 1, End - I - 1);
      I = End + 1;
      continue;
    }
    const char Letter = Key(C);
    if (std::string_view(Letters).find(Letter) == std::string_view::npos) {
      Out += C;
      ++I;
      continue;
    }
    // Run counts the repeats of one field letter; for example "yyyy" gives Letter 'y' and Run 4.
    std::size_t Run = 1;
    while (I + Run < F.size() && Key(F[I + Run]) == Letter) ++Run;
    I += Run;
    Out += Field(Letter, Run);
  }
  return Out;
}

// Zero-pads to two digits; wider values print in full.
std::string TwoDigits(int V) {
  char Buf[8];
  std::snprintf(Buf, sizeof Buf, "%02d", V);
  return Buf;
}
}  // namespace

void InitMoneyFormat(const TRegionalSettings& Settings) {
  TState& S = State();
  S.Settings = Settings;
  std::size_t Pos = 0;
  S.DecimalChar = Settings.DecimalSeparator.empty() ? U'.' : NextCodePoint(Settings.DecimalSeparator, Pos);
  // A symbol may not contain the decimal separator ("kr." with "." becomes "kr").
  std::string Symbol;
  for (std::size_t P = 0; P < Settings.CurrencySymbol.size();) {
    char32_t Ch = NextCodePoint(Settings.CurrencySymbol, P);
    if (Ch != S.DecimalChar) AppendCodePoint(Symbol, Ch);
  }
  S.Settings.CurrencySymbol = Symbol;
  int PosCode = Settings.PositiveCurrencyFormat;
  int NegCode = Settings.NegativeCurrencyFormat;
  // Out-of-range codes fall back to 0 and are stored back, so MinusLeads and the tables see only
  // valid indexes.
  if (PosCode < 0 || PosCode > 3) PosCode = 0;
  if (NegCode < 0 || NegCode > 15) NegCode = 0;
  S.Settings.PositiveCurrencyFormat = PosCode;
  S.Settings.NegativeCurrencyFormat = NegCode;
  S.Positive = Split(PositiveSections[PosCode], Symbol);
  S.Negative = Split(NegativeSections[NegCode], Symbol);
  // Example: symbol "$" with codes 0 and 1 gives "$#,##0.00;-$#,##0.00".
  MoneyFormat = Expand(PositiveSections[PosCode], Symbol, NumberPicture) + ";" +
                Expand(NegativeSections[NegCode], Symbol, NumberPicture);
}

const TRegionalSettings& Regional() {
  if (MoneyFormat.empty()) InitMoneyFormat(TRegionalSettings{});
  return State().Settings;
}

std::string FormatMoney(Currency Amount) {
  const TRegionalSettings& R = Regional();
  const TState& S = State();
  bool Negative = Amount < 0;
  // Taking the magnitude in unsigned arithmetic keeps the most negative Currency value from
  // overflowing.
  std::uint64_t Mag = Negative ? 0 - static_cast<std::uint64_t>(Amount) : static_cast<std::uint64_t>(Amount);
  // Amount is in ten-thousandths, so Mag / 100 gives hundredths and Mag % 100 is the part dropped.
  // Example: 12345 gives 123 ("1.23") and 12350 gives 124 ("1.24"). An amount of -49 gives 0 and
  // so uses the positive section.
  std::uint64_t Cents = Mag / 100 + (Mag % 100 >= 50 ? 1 : 0);  // half away from zero
  if (Cents == 0) Negative = false;
  std::string Number = GroupDigits(Cents / 100, true, R.ThousandSeparator) + R.DecimalSeparator +
                       TwoDigits(static_cast<int>(Cents % 100));
  const TSection& Sec = Negative ? S.Negative : S.Positive;
  return Sec.Prefix + Number + Sec.Suffix;
}

TDateTime EncodeDate(int Year, int Month, int Day) {
  return static_cast<TDateTime>(DaysFromCivil(Year, Month, Day) + UnixEpochSerial);
}

namespace {
// The day of a date, held to the days of years 1 to 9999: a date read from a damaged file may be
// any double, even one no integer can hold.
long long DaySerial(TDateTime Date) {
  constexpr double First = -693593, Last = 2958465;
  // NaN fails the comparison and is neither above nor below 0, so it maps to First; too-large
  // values are clamped to Last by the min below.
  if (!(Date >= First)) return Date > 0 ? static_cast<long long>(Last) : static_cast<long long>(First);
  // floor moves a negative serial with a time fraction to the earlier day.
  return static_cast<long long>(std::floor(std::min(Date, Last)));
}
}  // namespace

void DecodeDate(TDateTime Date, int& Year, int& Month, int& Day) {
  CivilFromDays(DaySerial(Date) - UnixEpochSerial, Year, Month, Day);
}

TDateTime Today() {
  std::time_t Now = std::time(nullptr);
  std::tm Local = *std::localtime(&Now);
  return EncodeDate(Local.tm_year + 1900, Local.tm_mon + 1, Local.tm_mday);
}

std::string FormatDate(TDateTime Date) { return FormatDate(Date, Regional().ShortDateFormat); }

std::string FormatDate(TDateTime Date, const std::string& F) {
  const TRegionalSettings& R = Regional();
  int Y, M, D;
  DecodeDate(Date, Y, M, D);
  long long Serial = DaySerial(Date);
  // Example: 1 January 1970 has serial 25569, and (25569 + 6) % 7 = 4 gives Thursday. The double
  // modulo keeps negative serials within 0..6.
  int WeekDay = static_cast<int>(((Serial + 6) % 7 + 7) % 7);  // 0 Sunday; day 0 was a Saturday
  return WalkPicture(F, "dmy", true, [&](char Letter, std::size_t Run) -> std::string {
    if (Letter == 'd') {
      if (Run == 1) return std::to_string(D);
      if (Run == 2) return TwoDigits(D);
      // Three letters give the short name and four or more give the long name.
      return Run == 3 ? R.ShortDayNames[WeekDay] : R.LongDayNames[WeekDay];
    }
    if (Letter == 'm') {
      if (Run == 1) return std::to_string(M);
      if (Run == 2) return TwoDigits(M);
      return Run == 3 ? R.ShortMonthNames[M - 1] : R.LongMonthNames[M - 1];
    }
    // Two letters give the year modulo 100, kept non-negative for negative years; three or more
    // give the full year.
    return Run <= 2 ? TwoDigits(((Y % 100) + 100) % 100) : std::to_string(Y);
  });
}

std::string FormatTime(int Hour, int Minute, int Second) {
  const TRegionalSettings& R = Regional();
  const std::string& Designator = Hour < 12 ? R.TimeAMString : R.TimePMString;
  std::string Out = WalkPicture(R.ShortTimeFormat, "hHmst", false, [&](char Letter, std::size_t Run) -> std::string {
    if (Letter == 't') {
      std::size_t FirstEnd = 0;
      if (!Designator.empty()) NextCodePoint(Designator, FirstEnd);
      // A single 't' gives only the designator's first code point and "tt" gives all of it.
      return Run == 1 ? Designator.substr(0, FirstEnd) : Designator;
    }
    int Value = Letter == 'm' ? Minute : Letter == 's' ? Second : Hour;
    // 'h' is a 12-hour clock on which hours 0 and 12 both show 12, for example 13 gives 1; 'H'
    // keeps the 24-hour value.
    if (Letter == 'h') Value = Hour % 12 == 0 ? 12 : Hour % 12;
    return Run == 1 ? std::to_string(Value) : TwoDigits(Value);
  });
  while (!Out.empty() && Out.back() == ' ') Out.pop_back();  // a locale without designators
  return Out;
}

std::string FormatDateTime(int Year, int Month, int Day, int Hour, int Minute) {
  return FormatDate(EncodeDate(Year, Month, Day)) + " " + FormatTime(Hour, Minute);
}

bool IsNonNumericChar(char32_t Ch) {
  Regional();
  return !((Ch >= '0' && Ch <= '9') || Ch == State().DecimalChar);
}

double ParseMoneyText(std::string_view Text) {
  Regional();
  // A '-' anywhere in the text makes the value negative, wherever the negative format puts it.
  bool Negative = Text.find('-') != std::string_view::npos ||
                  (Text.find('(') != std::string_view::npos && Text.find(')') != std::string_view::npos);
  std::string Remainder;  // digits, with '.' for the decimal separator
  for (std::size_t Pos = 0; Pos < Text.size();) {
    char32_t Ch = NextCodePoint(Text, Pos);
    if (IsNonNumericChar(Ch)) continue;
    // The regional separator becomes '.' because from_chars always reads '.' as the decimal point.
    Remainder += (Ch >= '0' && Ch <= '9') ? static_cast<char>(Ch) : '.';
  }
  if (Remainder.empty()) return 0.0;
  double Value = 0;
  auto [End, Err] = std::from_chars(Remainder.data(), Remainder.data() + Remainder.size(), Value);
  // The whole remainder must parse; for example "1.2.3" stops before ".3" and raises
  // EConvertError.
  if (Err != std::errc() || End != Remainder.data() + Remainder.size())
    throw EConvertError("'" + Remainder + "' is not a valid floating point value");
  return Negative ? -Value : Value;
}

bool MinusLeads() {
  switch (Regional().NegativeCurrencyFormat) {
    // These are the negative pictures in which the minus follows the number; the codes with
    // parentheses count as leading.
    case 3: case 6: case 7: case 10: case 11: case 13: return false;
    default: return true;
  }
}

double RoundToDecimals(int Decimals, double Value) {
  // No grouping and a '.' point, so from_chars can read the rounded text back.
  std::string Text = FixedText(Value, Decimals, false, ".", "");
  double Result = 0;
  std::from_chars(Text.data(), Text.data() + Text.size(), Result);
  return Result;
}

// llround rounds half away from zero after scaling by CurrencyScale.
Currency CurrencyFromDouble(double Value) { return static_cast<Currency>(std::llround(Value * CurrencyScale)); }

std::string FormatFloatFixed(double Value, int Decimals, bool Thousands) {
  const TRegionalSettings& R = Regional();
  return FixedText(Value, Decimals, Thousands, R.DecimalSeparator, R.ThousandSeparator);
}

std::string FormatPercent(double Percent, TPercentPattern Pattern) {
  // All patterns have 2 decimals; only ppCategory groups thousands.
  return FormatFloatFixed(Percent, 2, Pattern == ppCategory) + "%";
}

std::string PercentText(Currency Part, Currency Whole, TPercentPattern Pattern) {
  // Example: Part 2500 of Whole 10000 gives "25.00%".
  if (Whole <= 0) return FormatPercent(0, Pattern);
  return FormatPercent(static_cast<double>(Part) / static_cast<double>(Whole) * 100.0, Pattern);
}
