#include "StatementText.h"

#include <cctype>
#include <cstdint>

#include "Cp1252.h"
#include "FixedText.h"
#include "MoneyFormat.h"

namespace {

constexpr std::string_view Bom = "\xEF\xBB\xBF";

// Length of the well-formed UTF-8 sequence at Pos, 0 when there is none.
std::size_t Utf8SequenceAt(std::string_view S, std::size_t Pos) {
  const auto B = [&](std::size_t I) { return static_cast<unsigned char>(S[Pos + I]); };
  const unsigned char Lead = B(0);
  if (Lead < 0x80) return 1;
  std::size_t Len;
  unsigned char Lo = 0x80, Hi = 0xBF;  // range of the second byte
  if (Lead >= 0xC2 && Lead <= 0xDF) Len = 2;
  else if (Lead >= 0xE0 && Lead <= 0xEF) {
    Len = 3;
    if (Lead == 0xE0) Lo = 0xA0;  // overlong
    if (Lead == 0xED) Hi = 0x9F;  // surrogates
  } else if (Lead >= 0xF0 && Lead <= 0xF4) {
    Len = 4;
    if (Lead == 0xF0) Lo = 0x90;
    if (Lead == 0xF4) Hi = 0x8F;
  } else return 0;
  if (Pos + Len > S.size()) return 0;
  if (B(1) < Lo || B(1) > Hi) return 0;
  for (std::size_t I = 2; I < Len; ++I)
    if (B(I) < 0x80 || B(I) > 0xBF) return 0;
  return Len;
}

bool IsDigit(char C) { return C >= '0' && C <= '9'; }

bool IsBlank(char C) { return static_cast<unsigned char>(C) <= ' '; }

// Drops spaces (also the no-break spaces) at both ends.
std::string_view TrimSpaces(std::string_view S) {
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

// Removes one currency symbol or three-letter code from the front or back of S.
bool StripCurrency(std::string_view& S) {
  static constexpr std::string_view Symbols[] = {"$", "\xE2\x82\xAC", "\xC2\xA3", "\xC2\xA5", "\xE2\x82\xA3"};
  for (std::string_view Sym : Symbols) {
    if (S.starts_with(Sym)) { S.remove_prefix(Sym.size()); S = TrimSpaces(S); return true; }
    if (S.ends_with(Sym)) { S.remove_suffix(Sym.size()); S = TrimSpaces(S); return true; }
  }
  const auto IsCode = [](std::string_view T) {
    return T.size() == 3 && T[0] >= 'A' && T[0] <= 'Z' && T[1] >= 'A' && T[1] <= 'Z' && T[2] >= 'A' && T[2] <= 'Z';
  };
  if (S.size() > 3 && IsCode(S.substr(0, 3))) { S.remove_prefix(3); S = TrimSpaces(S); return true; }
  if (S.size() > 3 && IsCode(S.substr(S.size() - 3))) { S.remove_suffix(3); S = TrimSpaces(S); return true; }
  return false;
}

// Takes one sign from the front or back of S; false when S has none there.
bool StripSign(std::string_view& S, bool& Negative) {
  if (S.empty()) return false;
  if (S.front() == '-' || S.front() == '+') { Negative = S.front() == '-'; S.remove_prefix(1); }
  else if (S.back() == '-' || S.back() == '+') { Negative = S.back() == '-'; S.remove_suffix(1); }
  else if (S.starts_with("\xE2\x88\x92")) { Negative = true; S.remove_prefix(3); }  // minus sign
  else return false;
  S = TrimSpaces(S);
  return true;
}

// The digits of an unsigned number with its separators checked; Amount is times 10000.
bool ParseDigits(std::string_view S, char Dec, char Thou, Currency& Amount) {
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
      if (Units == 0 && C == '0') continue;
      if (++IntDigits > MaxIntDigits) return false;
      Units = Units * 10 + (C - '0');
    } else if (Thou != 0 && C == Thou) {
      // Groups after a separator: three digits (two in the middle allowed for lakh grouping).
      if (Group == 0 || (Groups == 0 ? Group > 3 : (Group != 2 && Group != 3))) return false;
      ++Groups;
      Group = 0;
    } else return false;
  }
  if (Groups > 0 && Group != 3) return false;
  Currency Fraction = 0;
  int FracDigits = 0;
  if (I < S.size()) {  // at the decimal separator
    for (++I; I < S.size(); ++I) {
      const char C = S[I];
      if (!IsDigit(C)) return false;
      AnyDigit = true;
      if (FracDigits == 4) {
        if (C != '0') return false;
        continue;
      }
      Fraction = Fraction * 10 + (C - '0');
      ++FracDigits;
    }
  }
  if (!AnyDigit) return false;
  for (; FracDigits < 4; ++FracDigits) Fraction *= 10;
  Amount = Units * CurrencyScale + Fraction;
  return true;
}

}  // namespace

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
  if (Bytes.starts_with(Bom)) Bytes.remove_prefix(Bom.size());
  std::string Out;
  Out.reserve(Bytes.size());
  for (std::size_t I = 0; I < Bytes.size();) {
    const std::size_t Len = Utf8SequenceAt(Bytes, I);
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
  return IsWellFormedUtf8(Bytes) ? std::string(Bytes) : Cp1252ToUtf8(Bytes);
}

bool ParseStatementAmount(std::string_view Text, char DecimalSeparator, char ThousandsSeparator,
                          Currency& Amount) {
  std::string_view S = TrimSpaces(Text);
  bool Negative = false, Signed = false;
  if (S.size() >= 2 && S.front() == '(' && S.back() == ')') {
    Negative = Signed = true;
    S = TrimSpaces(S.substr(1, S.size() - 2));
  }
  // Sign and currency in either order: "-$12.50", "$-12.50", "12.50 EUR-".
  bool HadCurrency = false;
  for (int Round = 0; Round < 2; ++Round) {
    if (!Signed && StripSign(S, Negative)) Signed = true;
    if (!HadCurrency && StripCurrency(S)) HadCurrency = true;
  }
  if (S.empty() || S.front() == '-' || S.front() == '+' || S.back() == '-' || S.back() == '+') return false;
  if (ThousandsSeparator == DecimalSeparator) ThousandsSeparator = 0;
  std::string Spaced;
  if (ThousandsSeparator == ' ') {  // group separators written as no-break spaces
    for (std::size_t I = 0; I < S.size(); ++I) {
      if (S.substr(I).starts_with("\xC2\xA0")) { Spaced += ' '; I += 1; }
      else if (S.substr(I).starts_with("\xE2\x80\xAF")) { Spaced += ' '; I += 2; }
      else Spaced += S[I];
    }
    S = Spaced;
  }
  Currency Value;
  if (!ParseDigits(S, DecimalSeparator, ThousandsSeparator, Value)) return false;
  Amount = Negative ? -Value : Value;
  return true;
}

bool MakeStatementDate(int Year, int Month, int Day, TDateTime& Date) {
  static constexpr int Days[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  if (Year < 1 || Year > 9999 || Month < 1 || Month > 12 || Day < 1) return false;
  const bool Leap = (Year % 4 == 0 && Year % 100 != 0) || Year % 400 == 0;
  if (Day > Days[Month - 1] + (Month == 2 && Leap ? 1 : 0)) return false;
  Date = EncodeDate(Year, Month, Day);
  return true;
}

bool ParseStatementDate(std::string_view Text, std::string_view Format, TDateTime& Date) {
  static constexpr std::string_view MonthNames[] = {"jan", "feb", "mar", "apr", "may", "jun",
                                                    "jul", "aug", "sep", "oct", "nov", "dec"};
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
  for (std::size_t F = 0; F < Format.size();) {
    const char C = Format[F];
    std::size_t Run = 1;
    while (F + Run < Format.size() && Format[F + Run] == C) ++Run;
    if (C == 'd') {
      if (Run > 2 || Day >= 0 || !Number(1, 2, Day)) return false;
    } else if (C == 'M' && Run <= 2) {
      if (Month >= 0 || !Number(1, 2, Month)) return false;
    } else if (C == 'M') {
      if (Month >= 0 || P + 3 > S.size()) return false;
      std::string Name;
      for (std::size_t I = 0; I < 3; ++I) Name += static_cast<char>(S[P + I] | 0x20);
      for (int M = 0; M < 12 && Month < 0; ++M)
        if (Name == MonthNames[M]) Month = M + 1;
      if (Month < 0) return false;
      P += 3;
      while (Run > 3 && P < S.size() && ((S[P] | 0x20) >= 'a' && (S[P] | 0x20) <= 'z')) ++P;  // MMMM: whole name
    } else if (C == 'y') {
      if (Year >= 0) return false;
      if (Run == 2) {
        if (!Number(2, 2, Year)) return false;
        Year += Year < 70 ? 2000 : 1900;
      } else if (Run == 4) {
        if (!Number(4, 4, Year)) return false;
      } else return false;
    } else if (C == ' ') {
      if (P >= S.size() || S[P] != ' ') return false;
      while (P < S.size() && S[P] == ' ') ++P;
    } else {
      for (std::size_t I = 0; I < Run; ++I, ++P)
        if (P >= S.size() || S[P] != C) return false;
    }
    F += Run;
  }
  if (P < S.size() && S[P] != ' ' && S[P] != 'T') return false;
  if (Year < 0 || Month < 0 || Day < 0) return false;
  return MakeStatementDate(Year, Month, Day, Date);
}

std::string JoinDescription(std::string_view Payee, std::string_view Memo) {
  std::string P = SimplifyText(Payee), M = SimplifyText(Memo);
  if (P.empty()) return M;
  if (M.empty() || M == P) return P;
  return P + " - " + M;
}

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
  for (std::size_t I = From; I + Needle.size() <= S.size(); ++I)
    if (StartsWithNoCase(S.substr(I, Needle.size()), Needle)) return I;
  return std::string_view::npos;
}
