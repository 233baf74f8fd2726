/*
 * Decodes statement bytes to UTF-8 and reads the amounts, dates and texts that the format readers
 * take from them. An amount passes through ReadStatementAmount, which strips brackets, sign and
 * currency in up to three rounds and then gives the digits to ParseDigits, which returns a
 * fixed-point value scaled by CurrencyScale; ParseStatementAmount and RoundedAmountNote are built
 * on its result. A date reaches MakeStatementDate either directly or through ParseStatementDate,
 * which matches the text against a format pattern and uses MonthNamed for month names in English
 * or in the regional settings. The text helpers work on UTF-8 bytes and use Utf8SequenceAt's test
 * of a well-formed sequence.
 */
#include "StatementText.h"

#include <algorithm>
#include <cctype>
#include <cstdint>

#include "Cp1252.h"
#include "FixedText.h"
#include "MoneyFormat.h"

namespace {

constexpr std::string_view Bom = "\xEF\xBB\xBF";

// Length of the well-formed UTF-8 sequence at Pos, 0 when there is none.
std::size_t Utf8SequenceAt(std::string_view S, std::size_t Pos) {
  // B reads bytes relative to Pos; B(1) and beyond are called only after the length check below.
  const auto B = [&](std::size_t I) { return static_cast<unsigned char>(S[Pos + I]); };
  const unsigned char Lead = B(0);
  if (Lead < 0x80) return 1;
  std::size_t Len;
  unsigned char Lo = 0x80, Hi = 0xBF;  // range of the second byte
  // Leads 0x80..0xC1, 0xF5 and above fall through to the final else and return 0; C0 and C1 could
  // only start overlong two-byte forms.
  if (Lead >= 0xC2 && Lead <= 0xDF) Len = 2;
  else if (Lead >= 0xE0 && Lead <= 0xEF) {
    Len = 3;
    if (Lead == 0xE0) Lo = 0xA0;  // overlong
    if (Lead == 0xED) Hi = 0x9F;  // surrogates
  } else if (Lead >= 0xF0 && Lead <= 0xF4) {
    Len = 4;
    // An F0 lead needs a second byte of at least 0x90 to avoid overlong forms; an F4 lead capped
    // at 0x8F keeps code points at or below U+10FFFF.
    if (Lead == 0xF0) Lo = 0x90;
    if (Lead == 0xF4) Hi = 0x8F;
  } else return 0;
  // A sequence cut off by the end of the input counts as malformed.
  if (Pos + Len > S.size()) return 0;
  if (B(1) < Lo || B(1) > Hi) return 0;
  for (std::size_t I = 2; I < Len; ++I)
    if (B(I) < 0x80 || B(I) > 0xBF) return 0;
  return Len;
}

bool IsDigit(char C) { return C >= '0' && C <= '9'; }

// The cast makes bytes of 0x80 and above non-blank, so UTF-8 lead bytes are never taken for
// spaces.
bool IsBlank(char C) { return static_cast<unsigned char>(C) <= ' '; }

// Drops spaces (also the no-break spaces) at both ends.
std::string_view TrimSpaces(std::string_view S) {
  // The loop repeats because ordinary blanks and multi-byte spaces may alternate at either end.
  for (;;) {
    if (!S.empty() && IsBlank(S.front())) S.remove_prefix(1);
    else if (S.starts_with("\xC2\xA0")) S.remove_prefix(2);
    else if (S.starts_with("\xE2\x80\xAF")) S.remove_prefix(3);
    else break;
  }
  for (;;) {
    if (!S.empty() && IsBlank(S.back())) S.remove_suffix(1);
    else if (S.ends_with("\xC2\xA0")) S.remove_suffix(2);
    else if (S.ends_with("\xE2\x80\xAF")) S.remove_suffix(3);
    else break;
  }
  return S;
}

// ISO 4217: the currencies in use, and the ones the euro replaced (older statements name them).
constexpr std::string_view CurrencyCodes[] = {
    "AED", "AFN", "ALL", "AMD", "ANG", "AOA", "ARS", "ATS", "AUD", "AWG", "AZN", "BAM", "BBD", "BDT", "BEF", "BGN",
    "BHD", "BIF", "BMD", "BND", "BOB", "BOV", "BRL", "BSD", "BTN", "BWP", "BYN", "BZD", "CAD", "CDF", "CHE", "CHF",
    "CHW", "CLF", "CLP", "CNY", "COP", "COU", "CRC", "CUC", "CUP", "CVE", "CYP", "CZK", "DEM", "DJF", "DKK", "DOP",
    "DZD", "EEK", "EGP", "ERN", "ESP", "ETB", "EUR", "FIM", "FJD", "FKP", "FRF", "GBP", "GEL", "GHS", "GIP", "GMD",
    "GNF", "GRD", "GTQ", "GYD", "HKD", "HNL", "HRK", "HTG", "HUF", "IDR", "IEP", "ILS", "INR", "IQD", "IRR", "ISK",
    "ITL", "JMD", "JOD", "JPY", "KES", "KGS", "KHR", "KMF", "KPW", "KRW", "KWD", "KYD", "KZT", "LAK", "LBP", "LKR",
    "LRD", "LSL", "LTL", "LUF", "LVL", "LYD", "MAD", "MDL", "MGA", "MKD", "MMK", "MNT", "MOP", "MRU", "MTL", "MUR",
    "MVR", "MWK", "MXN", "MXV", "MYR", "MZN", "NAD", "NGN", "NIO", "NLG", "NOK", "NPR", "NZD", "OMR", "PAB", "PEN",
    "PGK", "PHP", "PKR", "PLN", "PTE", "PYG", "QAR", "RON", "RSD", "RUB", "RWF", "SAR", "SBD", "SCR", "SDG", "SEK",
    "SGD", "SHP", "SIT", "SKK", "SLE", "SLL", "SOS", "SRD", "SSP", "STN", "SVC", "SYP", "SZL", "THB", "TJS", "TMT",
    "TND", "TOP", "TRY", "TTD", "TWD", "TZS", "UAH", "UGX", "USD", "USN", "UYI", "UYU", "UYW", "UZS", "VED", "VES",
    "VND", "VUV", "WST", "XAF", "XCD", "XOF", "XPF", "YER", "ZAR", "ZMW", "ZWL"};

// Currency signs, the longer before the shorter that ends them ("US$" before "$").
constexpr std::string_view CurrencySigns[] = {
    "US$", "NZ$", "HK$", "A$", "C$", "S$", "R$", "kr.", "kr", "z\xC5\x82", "K\xC4\x8D", "Fr.", "$",
    "\xE2\x82\xAC", "\xC2\xA3", "\xC2\xA5", "\xE2\x82\xA3", "\xE2\x82\xB9", "\xE2\x82\xA9",
    "\xE2\x82\xBD", "\xE2\x82\xBA", "\xE2\x82\xAA", "\xE2\x82\xAB", "\xE2\x82\xB1", "\xE2\x82\xB4",
    "\xE2\x82\xA6"};

// ASCII letters only; accented UTF-8 letters count as non-letters in the separation tests below.
bool IsLetter(char C) { return (C >= 'A' && C <= 'Z') || (C >= 'a' && C <= 'z'); }
bool IsUpper(char C) { return C >= 'A' && C <= 'Z'; }

// Removes one currency sign or code from the front or back of S. A code must stand apart from
// further letters; three capitals that are no currency ("DEP-1001") set BadCode.
bool StripCurrency(std::string_view& S, std::string& BadCode) {
  // Signs are tried in array order, each at the front and then at the back, so the first one
  // listed that fits wins.
  for (std::string_view Sym : CurrencySigns) {
    const bool Lettered = IsLetter(Sym.front());
    // A sign must leave at least one byte. A sign that starts with a letter is not taken when
    // another letter follows it: "kr 12" gives "12", but "krone" is left as it is.
    if (S.size() > Sym.size() && S.starts_with(Sym) && !(Lettered && IsLetter(S[Sym.size()]))) {
      S.remove_prefix(Sym.size());
      S = TrimSpaces(S);
      return true;
    }
    if (S.size() > Sym.size() && S.ends_with(Sym) && !(IsLetter(Sym.back()) && IsLetter(S[S.size() - Sym.size() - 1]))) {
      S.remove_suffix(Sym.size());
      S = TrimSpaces(S);
      return true;
    }
  }
  // Both callers guarantee S.size() > 3, so T is always three bytes long.
  const auto CodeAt = [&](std::size_t At) {
    const std::string_view T = S.substr(At, 3);
    if (!IsUpper(T[0]) || !IsUpper(T[1]) || !IsUpper(T[2])) return false;
    const bool Apart = (At == 0 || !IsLetter(S[At - 1])) && (At + 3 >= S.size() || !IsLetter(S[At + 3]));
    if (!Apart) return false;
    if (IsCurrencyCode(T)) return true;
    // Only the first non-currency triple is kept, and it is used later in the failure message.
    if (BadCode.empty()) BadCode = std::string(T);
    return false;
  };
  // "EUR 12.50" gives "12.50". For "DEP-1001", "DEP" stands apart but is no code, so BadCode
  // becomes "DEP"; the back test fails because "001" are not capitals.
  if (S.size() > 3 && CodeAt(0)) {
    S.remove_prefix(3);
    S = TrimSpaces(S);
    return true;
  }
  if (S.size() > 3 && CodeAt(S.size() - 3)) {
    S.remove_suffix(3);
    S = TrimSpaces(S);
    return true;
  }
  return false;
}

// Takes one sign from the front or back of S; false when S has none there.
bool StripSign(std::string_view& S, bool& Negative) {
  if (S.empty()) return false;
  // The front is checked before the back, so "-12-" loses only its leading sign in one call; the
  // caller then refuses what is left.
  if (S.front() == '-' || S.front() == '+') { Negative = S.front() == '-'; S.remove_prefix(1); }
  else if (S.back() == '-' || S.back() == '+') { Negative = S.back() == '-'; S.remove_suffix(1); }
  else if (S.starts_with("\xE2\x88\x92")) { Negative = true; S.remove_prefix(3); }  // minus sign
  else return false;
  S = TrimSpaces(S);
  return true;
}

enum TDigits { dgOk, dgNotNumber, dgTooLarge };

// The digits of an unsigned number with its separators checked; Amount is times 10000, digits
// beyond the fourth decimal rounded half to even.
TDigits ParseDigits(std::string_view S, char Dec, char Thou, Currency& Amount, bool& Rounded) {
  constexpr int MaxIntDigits = 14;  // 10^14 * 10000 stays within int64
  Currency Units = 0;
  int IntDigits = 0, Group = 0, Groups = 0;
  std::size_t I = 0;
  bool AnyDigit = false;
  for (; I < S.size() && S[I] != Dec; ++I) {
    const char C = S[I];
    if (IsDigit(C)) {
      AnyDigit = true;
      ++Group;
      // Leading zeros do not count against MaxIntDigits, but Group still counts them, so "0,123"
      // groups correctly.
      if (Units == 0 && C == '0') continue;
      if (++IntDigits > MaxIntDigits) return dgTooLarge;
      Units = Units * 10 + (C - '0');
    } else if (Thou != 0 && C == Thou) {
      // Groups after a separator: three digits (two in the middle allowed for lakh grouping).
      if (Group == 0 || (Groups == 0 ? Group > 3 : (Group != 2 && Group != 3))) return dgNotNumber;
      ++Groups;
      Group = 0;
    } else return dgNotNumber;
  }
  if (Groups > 0 && Group != 3) return dgNotNumber;
  Currency Fraction = 0;
  int FracDigits = 0;
  int Beyond = -1;            // the first digit past the fourth decimal
  bool BeyondRest = false;    // any non-zero digit after that one
  // The integer loop stopped either at the end of S or at Dec; only the latter enters here, and a
  // second Dec is refused as a non-digit.
  if (I < S.size()) {  // at the decimal separator
    for (++I; I < S.size(); ++I) {
      const char C = S[I];
      if (!IsDigit(C)) return dgNotNumber;
      AnyDigit = true;
      // Past four decimals, digits are kept only for rounding: the first one in Beyond, and the
      // rest as a single flag.
      if (FracDigits == 4) {
        if (Beyond < 0) Beyond = C - '0';
        else if (C != '0') BeyondRest = true;
        continue;
      }
      Fraction = Fraction * 10 + (C - '0');
      ++FracDigits;
    }
  }
  // A bare separator such as "." has no digits and is refused.
  if (!AnyDigit) return dgNotNumber;
  // The fraction is padded to four places: "12.5" gives a fraction of 5000, so Amount is 125000.
  for (; FracDigits < 4; ++FracDigits) Fraction *= 10;
  Amount = Units * CurrencyScale + Fraction;
  // Rounded is set whenever any dropped digit is non-zero, even when the stored value does not
  // change ("0.00001").
  Rounded = Beyond > 0 || BeyondRest;
  // This is round half to even on the truncated value: "0.00005" stays 0, "0.00015" becomes 2, and
  // "0.000051" becomes 1.
  if (Beyond > 5 || (Beyond == 5 && (BeyondRest || Amount % 2 != 0))) ++Amount;
  return dgOk;
}

std::string SeparatorName(char C) {
  switch (C) {
    case ' ': return "a space";
    case '\'': return "an apostrophe";
    default: return std::string("\"") + C + "\"";
  }
}

}  // namespace

// The scan stops at the first malformed sequence; empty input counts as well formed.
bool IsWellFormedUtf8(std::string_view Bytes) {
  for (std::size_t I = 0; I < Bytes.size();) {
    const std::size_t Len = Utf8SequenceAt(Bytes, I);
    if (Len == 0) return false;
    I += Len;
  }
  return true;
}

std::string DecodeStatementBytes(std::string_view Bytes, bool Windows1252) {
  if (Windows1252) return Cp1252ToUtf8(Bytes);
  // The byte-order mark is removed only on the UTF-8 path; the Windows-1252 path above hands every
  // byte to Cp1252ToUtf8.
  if (Bytes.starts_with(Bom)) Bytes.remove_prefix(Bom.size());
  std::string Out;
  Out.reserve(Bytes.size());
  for (std::size_t I = 0; I < Bytes.size();) {
    const std::size_t Len = Utf8SequenceAt(Bytes, I);
    // Each malformed byte becomes one replacement character, and decoding resumes at the next
    // byte, so two bad bytes give two replacements.
    if (Len == 0) {
      Out += "\xEF\xBF\xBD";
      ++I;
    } else {
      Out.append(Bytes, I, Len);
      I += Len;
    }
  }
  return Out;
}

std::string DecodeGuessedBytes(std::string_view Bytes) {
  if (Bytes.starts_with(Bom)) Bytes.remove_prefix(Bom.size());
  // The choice is all or nothing: one malformed sequence anywhere sends the whole text through
  // Cp1252ToUtf8.
  return IsWellFormedUtf8(Bytes) ? std::string(Bytes) : Cp1252ToUtf8(Bytes);
}

TAmountRead ReadStatementAmount(std::string_view Text, char DecimalSeparator, char ThousandsSeparator) {
  TAmountRead R;
  std::string_view S = TrimSpaces(Text);
  if (S.empty()) {
    R.Why = "it is empty";
    return R;
  }
  // Brackets, sign and currency in any order: "-$12.50", "$-12.50", "+ \xC2\xA3" "1,100.00", "12.50 EUR-".
  bool Negative = false, Signed = false, HadCurrency = false;
  std::string BadCode;
  // Three rounds let brackets or a sign and a currency appear in any order, each taken at most
  // once. "12.50 EUR-" loses "-" in round 0 and "EUR" in round 1, leaving "12.50".
  for (int Round = 0; Round < 3; ++Round) {
    // Brackets are taken only while no sign has been taken, so "(12.50)" is negative but
    // "-(12.50)" leaves the brackets for ParseDigits to refuse.
    if (!Signed && S.size() >= 2 && S.front() == '(' && S.back() == ')') {
      Negative = Signed = true;
      S = TrimSpaces(S.substr(1, S.size() - 2));
      continue;
    }
    if (!Signed && StripSign(S, Negative)) {
      Signed = true;
      continue;
    }
    if (!HadCurrency && StripCurrency(S, BadCode)) {
      HadCurrency = true;
      continue;
    }
    break;
  }
  // When both separators are the same, the thousands separator is ignored and the character is
  // read as the decimal one.
  if (ThousandsSeparator == DecimalSeparator) ThousandsSeparator = 0;
  std::string Spaced;
  if (ThousandsSeparator == ' ') {  // group separators written as no-break spaces
    for (std::size_t I = 0; I < S.size(); ++I) {
      // Together with the loop's own ++I, this skips the whole multi-byte space.
      if (S.substr(I).starts_with("\xC2\xA0")) { Spaced += ' '; I += 1; }
      else if (S.substr(I).starts_with("\xE2\x80\xAF")) { Spaced += ' '; I += 2; }
      else Spaced += S[I];
    }
    // From here on S views Spaced, which lives until the function returns.
    S = Spaced;
  }
  Currency Value = 0;
  // A sign still left after the stripping rounds (for example "--12") is refused without calling
  // ParseDigits.
  const TDigits D = S.empty() || S.front() == '-' || S.front() == '+' || S.back() == '-' || S.back() == '+'
                        ? dgNotNumber
                        : ParseDigits(S, DecimalSeparator, ThousandsSeparator, Value, R.Rounded);
  if (D == dgOk) {
    R.Ok = true;
    R.Amount = Negative ? -Value : Value;
    return R;
  }
  // The reasons are checked in this order, so an unknown code is reported ahead of the more
  // general "holds letters".
  if (D == dgTooLarge) R.Why = "it is too large";
  else if (!BadCode.empty()) R.Why = "\"" + BadCode + "\" is not a currency code";
  else if (std::any_of(S.begin(), S.end(), IsLetter)) R.Why = "it holds letters";
  else if (std::none_of(S.begin(), S.end(), IsDigit)) R.Why = "it has no digits";
  else
    R.Why = "it is no number with " + SeparatorName(DecimalSeparator) + " as decimal separator and " +
            (ThousandsSeparator ? SeparatorName(ThousandsSeparator) + " between groups of thousands"
                                : std::string("no thousands separator"));
  return R;
}

bool ParseStatementAmount(std::string_view Text, char DecimalSeparator, char ThousandsSeparator,
                          Currency& Amount) {
  const TAmountRead R = ReadStatementAmount(Text, DecimalSeparator, ThousandsSeparator);
  // On failure Amount is left untouched.
  if (R.Ok) Amount = R.Amount;
  return R.Ok;
}

std::string RoundedAmountNote(std::string_view Text, Currency Amount) {
  const bool Neg = Amount < 0;
  // The negation is done in unsigned arithmetic, so even the most negative value has a magnitude.
  const std::uint64_t U = Neg ? 0 - static_cast<std::uint64_t>(Amount) : static_cast<std::uint64_t>(Amount);
  std::string Frac = std::to_string(U % CurrencyScale);
  // The fraction is padded to four digits, and trailing zeros are then dropped down to two: 123450
  // reads "12.345", and 120000 reads "12.00".
  Frac.insert(0, 4 - Frac.size(), '0');
  while (Frac.size() > 2 && Frac.back() == '0') Frac.pop_back();
  return "\"" + std::string(TrimSpaces(Text)) + "\" has more decimals than the book keeps; read as " + (Neg ? "-" : "") +
         std::to_string(U / CurrencyScale) + "." + Frac;
}

bool IsCurrencyCode(std::string_view Code) {
  // binary_search needs CurrencyCodes to stay sorted, so any new code must be inserted in order.
  return Code.size() == 3 && std::binary_search(std::begin(CurrencyCodes), std::end(CurrencyCodes), Code);
}

bool MakeStatementDate(int Year, int Month, int Day, TDateTime& Date) {
  static constexpr int Days[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  // Years are limited to 1..9999; the upper day limit is checked next.
  if (Year < 1 || Year > 9999 || Month < 1 || Month > 12 || Day < 1) return false;
  // This is the Gregorian rule: 1900 is not a leap year, 2000 is.
  const bool Leap = (Year % 4 == 0 && Year % 100 != 0) || Year % 400 == 0;
  if (Day > Days[Month - 1] + (Month == 2 && Leap ? 1 : 0)) return false;
  Date = EncodeDate(Year, Month, Day);
  return true;
}

namespace {

// The month whose name (or abbreviation) starts S, English or regional, the longest that fits;
// Used is how many bytes it took. 0 when none.
int MonthNamed(std::string_view S, std::size_t& Used) {
  static constexpr std::string_view English[2][12] = {
      {"jan", "feb", "mar", "apr", "may", "jun", "jul", "aug", "sep", "oct", "nov", "dec"},
      {"january", "february", "march", "april", "may", "june", "july", "august", "september", "october", "november",
       "december"}};
  const TRegionalSettings& R = Regional();
  // Only the first 24 bytes are compared, so a name longer than that can never match.
  const std::string Lower = FoldCase(S.substr(0, 24));
  int Month = 0;
  std::size_t Best = 0;
  const auto Try = [&](std::string_view Name, int M) {
    std::string N = FoldCase(Name);
    while (!N.empty() && N.back() == '.') N.pop_back();  // "janv." is matched as "janv"
    // The longest match wins: "March 3" first matches "mar" and then "march", giving month 3 with
    // Used 5. Between names of equal length, the one tried first is kept.
    if (N.size() > Best && Lower.compare(0, N.size(), N) == 0) {
      Best = N.size();
      Month = M;
    }
  };
  for (int M = 0; M < 12; ++M) {
    Try(English[0][M], M + 1);
    Try(English[1][M], M + 1);
    Try(R.ShortMonthNames[M], M + 1);
    Try(R.LongMonthNames[M], M + 1);
  }
  // FoldCase keeps the length of what it lowers, so Best counts bytes of S.
  Used = Best;
  return Month;
}

}  // namespace

bool ParseStatementDate(std::string_view Text, std::string_view Format, TDateTime& Date) {
  const std::string_view S = TrimSpaces(Text);
  int Year = -1, Month = -1, Day = -1;
  std::size_t P = 0;
  // Reads between Min and Max digits at P.
  const auto Number = [&](std::size_t Min, std::size_t Max, int& Out) {
    std::size_t N = 0;
    Out = 0;
    while (N < Max && P < S.size() && IsDigit(S[P])) {
      Out = Out * 10 + (S[P++] - '0');
      ++N;
    }
    return N >= Min;
  };
  // The format is read in runs of one repeated character; each run either reads a field or matches
  // literal text.
  for (std::size_t F = 0; F < Format.size();) {
    const char C = Format[F];
    std::size_t Run = 1;
    while (F + Run < Format.size() && Format[F + Run] == C) ++Run;
    if (C == 'd') {
      // A day run reads one or two digits, so "d" and "dd" both accept "1" and "01". A field that
      // appears twice in the format fails.
      if (Run > 2 || Day >= 0 || !Number(1, 2, Day)) return false;
    } else if (C == 'M' && Run <= 2) {
      if (Month >= 0 || !Number(1, 2, Month)) return false;
    } else if (C == 'M') {
      std::size_t Used = 0;
      if (Month >= 0 || (Month = MonthNamed(S.substr(P), Used)) == 0) return false;
      P += Used;
      // An abbreviation's dot ("févr."), unless the format writes one itself.
      const bool FormatDot = F + Run < Format.size() && Format[F + Run] == '.';
      if (!FormatDot && P < S.size() && S[P] == '.') ++P;
    } else if (C == 'y') {
      if (Year >= 0) return false;
      if (Run == 2) {
        if (!Number(2, 2, Year)) return false;
        // The two-digit year pivots at 70: "69" gives 2069 and "70" gives 1970.
        Year += Year < 70 ? 2000 : 1900;
      } else if (Run == 4) {
        if (!Number(4, 4, Year)) return false;
      } else return false;
    } else if (C == ' ') {
      // One space in the format matches a run of one or more spaces in the text.
      if (P >= S.size() || S[P] != ' ') return false;
      while (P < S.size() && S[P] == ' ') ++P;
    } else {
      // Any other format character is a literal that must appear in the text exactly as often.
      for (std::size_t I = 0; I < Run; ++I, ++P)
        if (P >= S.size() || S[P] != C) return false;
    }
    F += Run;
  }
  // Text may continue only after a space or a 'T', so "2025-12-31T10:00" still matches the format
  // "yyyy-MM-dd".
  if (P < S.size() && S[P] != ' ' && S[P] != 'T') return false;
  if (Year < 0 || Month < 0 || Day < 0) return false;
  return MakeStatementDate(Year, Month, Day, Date);
}

// Lowers ASCII capitals and the two-byte Latin-1 capitals in place, so the output has the same
// byte length as the input.
std::string FoldCase(std::string_view Text) {
  std::string Out(Text);
  for (std::size_t I = 0; I < Out.size(); ++I) {
    const unsigned char C = static_cast<unsigned char>(Out[I]);
    if (C >= 'A' && C <= 'Z') Out[I] = static_cast<char>(C + 32);
    // U+00C0..U+00DE but U+00D7 (times): C3 80..C3 9E -> C3 A0..C3 BE.
    else if (C == 0xC3 && I + 1 < Out.size()) {
      const unsigned char N = static_cast<unsigned char>(Out[I + 1]);
      if (N >= 0x80 && N <= 0x9E && N != 0x97) Out[I + 1] = static_cast<char>(N + 0x20);
      // The second byte is always skipped, even when it is left unchanged, so it is never read as
      // a lead byte.
      ++I;
    }
  }
  return Out;
}

// Plain is indexed by the second byte minus 0xA0; an empty entry (the division sign) and unlisted
// bytes act as word breaks.
std::string FoldWords(std::string_view Text) {
  // Latin-1 letters U+00E0..U+00FF (after FoldCase) without their accents.
  static constexpr const char* Plain[32] = {"a", "a", "a", "a", "ae", "a", "ae", "c", "e", "e", "e", "e", "i", "i", "i", "i",
                                            "d", "n", "o", "o", "o", "o", "oe", "",  "o", "u", "u", "u", "ue", "y", "th", "y"};
  const std::string Lower = FoldCase(Text);
  std::string Out;
  bool Space = false;
  // A single space is written before a piece only if a break came since the last piece and Out is
  // not empty. Runs of punctuation thus collapse, and breaks at the ends are dropped: "Café, Bar!"
  // gives "cafe bar".
  const auto Put = [&](std::string_view Piece) {
    if (Space && !Out.empty()) Out += ' ';
    Space = false;
    Out += Piece;
  };
  for (std::size_t I = 0; I < Lower.size(); ++I) {
    const unsigned char C = static_cast<unsigned char>(Lower[I]);
    if ((C >= 'a' && C <= 'z') || (C >= '0' && C <= '9')) {
      Put(std::string_view(&Lower[I], 1));
    } else if (C == 0xC3 && I + 1 < Lower.size()) {
      const unsigned char N = static_cast<unsigned char>(Lower[++I]);
      // 0x9F is left unchanged by FoldCase, so here it still stands for the sharp s and becomes
      // "ss".
      if (N == 0x9F) Put("ss");
      else if (N >= 0xA0 && N <= 0xBF && *Plain[N - 0xA0]) Put(Plain[N - 0xA0]);
      else Space = true;
    } else if (C >= 0x80) {
      // Other letters of other scripts stay as they are, whole.
      const std::size_t Len = Utf8SequenceAt(Lower, I);
      // Because C is at least 0x80, Len is never 1; a malformed byte (Len 0) becomes a word break.
      if (Len > 1) {
        Put(std::string_view(&Lower[I], Len));
        I += Len - 1;
      } else {
        Space = true;
      }
    } else {
      Space = true;
    }
  }
  return Out;
}

// Both parts are simplified first. A memo equal to the payee is dropped, and an empty payee leaves
// the memo alone.
std::string JoinDescription(std::string_view Payee, std::string_view Memo) {
  std::string P = SimplifyText(Payee), M = SimplifyText(Memo);
  if (P.empty()) return M;
  if (M.empty() || M == P) return P;
  return P + " - " + M;
}

// Reading Text[Cut] is valid because Text is longer than MaxBytes. The loop backs off continuation
// bytes so that no sequence is split: a two-byte "é" with MaxBytes 1 gives an empty view.
std::string_view Utf8Prefix(std::string_view Text, std::size_t MaxBytes) {
  if (Text.size() <= MaxBytes) return Text;
  std::size_t Cut = MaxBytes;
  while (Cut > 0 && (static_cast<unsigned char>(Text[Cut]) & 0xC0) == 0x80) --Cut;
  return Text.substr(0, Cut);
}

// Runs of blanks, control bytes included, become a single space. Space is set only once Out has
// text, and it is written only before a later character, so leading and trailing blanks disappear.
std::string SimplifyText(std::string_view Text) {
  std::string Out;
  Out.reserve(Text.size());
  bool Space = false;
  for (char C : Text) {
    if (IsBlank(C)) {
      Space = !Out.empty();
      continue;
    }
    if (Space) Out += ' ';
    Space = false;
    Out += C;
  }
  return Out;
}

bool StartsWithNoCase(std::string_view S, std::string_view Prefix) {
  if (S.size() < Prefix.size()) return false;
  for (std::size_t I = 0; I < Prefix.size(); ++I)
    if (std::tolower(static_cast<unsigned char>(S[I])) != std::tolower(static_cast<unsigned char>(Prefix[I]))) return false;
  return true;
}

std::size_t FindNoCase(std::string_view S, std::string_view Needle, std::size_t From) {
  // This is a linear scan. An empty Needle returns From when From is within S; a From past the end
  // returns npos.
  for (std::size_t I = From; I + Needle.size() <= S.size(); ++I)
    if (StartsWithNoCase(S.substr(I, Needle.size()), Needle)) return I;
  return std::string_view::npos;
}
