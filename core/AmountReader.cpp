/*
 * Turns typed amount text into a scaled Currency, or refuses the text as a whole. ReadAmount
 * decodes the text to code points and trims blanks. It peels one sign and one currency symbol from
 * either end, splits at the first decimal separator, checks the fraction and the grouped whole
 * part, then builds the value with an overflow check. RegionalAmountRules takes its rules from the
 * regional settings, and AmountForm and NotAnAmountMessage write the hint shown for refused text.
 */
#include "AmountReader.h"

#include <cstdint>

#include "FixedText.h"
#include "MoneyFormat.h"

namespace {

// Working on code points lets separators and symbols of several bytes be matched and counted as
// whole characters; the loop ends only because NextCodePoint moves Pos forward.
std::u32string Decode(std::string_view Text) {
  std::u32string Out;
  for (std::size_t Pos = 0; Pos < Text.size();) Out += NextCodePoint(Text, Pos);
  return Out;
}

bool IsBlank(char32_t C) { return C == U' ' || C == U'\t' || C == 0xA0 || C == 0x202F || C == 0x2007; }
bool IsApostrophe(char32_t C) { return C == U'\'' || C == 0x2019; }
bool IsDigit(char32_t C) { return C >= U'0' && C <= U'9'; }

// An empty prefix never matches, so rules without a symbol peel nothing.
bool StartsWith(const std::u32string& S, const std::u32string& P) {
  return !P.empty() && S.size() >= P.size() && S.compare(0, P.size(), P) == 0;
}
bool EndsWith(const std::u32string& S, const std::u32string& P) {
  return !P.empty() && S.size() >= P.size() && S.compare(S.size() - P.size(), P.size(), P) == 0;
}

void Trim(std::u32string& S) {
  std::size_t B = 0, E = S.size();
  while (B < E && IsBlank(S[B])) ++B;
  while (E > B && IsBlank(S[E - 1])) --E;
  S = S.substr(B, E - B);
}

// The length of a thousands separator at Pos, 0 when there is none.
struct TGrouping {
  std::u32string Exact;
  bool Blank = false, Apostrophe = false;
  // A blank or apostrophe separator accepts any member of its family, one character long;
  // otherwise the exact text must appear at Pos, and with no separator set nothing matches.
  std::size_t At(const std::u32string& S, std::size_t Pos) const {
    if (Pos >= S.size()) return 0;
    if (Blank) return IsBlank(S[Pos]) ? 1 : 0;
    if (Apostrophe) return IsApostrophe(S[Pos]) ? 1 : 0;
    if (Exact.empty()) return 0;
    return S.compare(Pos, Exact.size(), Exact) == 0 ? Exact.size() : 0;
  }
};

TGrouping GroupingOf(const std::string& Thousands) {
  TGrouping G;
  G.Exact = Decode(Thousands);
  // Only a separator of one character can widen to a family; a longer one is matched exactly.
  if (G.Exact.size() == 1) {
    G.Blank = IsBlank(G.Exact[0]);
    G.Apostrophe = IsApostrophe(G.Exact[0]);
  }
  return G;
}

// Whole units of an integer part: digits, or groups of three after a first group of one to
// three digits. False when it is neither.
bool ReadWhole(const std::u32string& S, const TGrouping& G, std::string& Digits) {
  Digits.clear();
  std::size_t Pos = 0;
  int Run = 0;          // digits since the last separator
  bool Grouped = false;
  // Example: "1,234,567" passes with Run 1, then 3 at the separators and 3 at the end, giving
  // 1234567; "1234,567" fails with Run 4 at the first separator, and "12,34" fails the end check.
  // Empty text is accepted with no digits, which leaves the decision to the caller.
  while (Pos < S.size()) {
    if (IsDigit(S[Pos])) {
      Digits += static_cast<char>(S[Pos]);
      ++Run;
      ++Pos;
      continue;
    }
    const std::size_t Sep = G.At(S, Pos);
    if (Sep == 0) return false;
    // A separator follows one to three digits first, exactly three after that.
    if (Grouped ? Run != 3 : (Run < 1 || Run > 3)) return false;
    Grouped = true;
    Run = 0;
    Pos += Sep;
  }
  return !Grouped || Run == 3;
}

}  // namespace

TAmountRules RegionalAmountRules(bool AllowNegative) {
  const TRegionalSettings& R = Regional();
  TAmountRules Rules;
  Rules.Decimal = R.DecimalSeparator.empty() ? "." : R.DecimalSeparator;
  // A thousands separator equal to the decimal one is dropped, so one character is never read both
  // ways.
  Rules.Thousands = R.ThousandSeparator == Rules.Decimal ? std::string() : R.ThousandSeparator;
  Rules.Symbol = R.CurrencySymbol;
  Rules.AllowNegative = AllowNegative;
  Rules.MinusLeads = MinusLeads();
  return Rules;
}

std::optional<Currency> ReadAmount(std::string_view Text, const TAmountRules& Rules) {
  std::u32string S = Decode(Text);
  Trim(S);
  // Blank text is zero, not a refusal.
  if (S.empty()) return Currency(0);

  // Sign and symbol, each once, from either end in any order: "-$1.00", "$-1.00", "(1,00 €)",
  // "1,00 €-", "$ (1.00)".
  const std::u32string Symbol = Decode(Rules.Symbol);
  bool Negative = false, Signed = false, Symbolled = false;
  // Each pass peels at most one sign form and one symbol, and the flags stop a second of either;
  // "$ (1.00)" loses the symbol on the first pass and the brackets on the second. In "(-1)" the
  // minus stays, and the whole part then refuses it.
  for (bool Peeled = true; Peeled;) {
    Peeled = false;
    Trim(S);
    if (!Signed && S.size() >= 2 && S.front() == U'(' && S.back() == U')') {
      S = S.substr(1, S.size() - 2);
      Negative = Signed = Peeled = true;
    } else if (!Signed && !S.empty() && (S.front() == U'-' || S.back() == U'-')) {
      // With a minus at both ends only the leading one is removed; the other is refused later.
      S = S.front() == U'-' ? S.substr(1) : S.substr(0, S.size() - 1);
      Negative = Signed = Peeled = true;
    }
    if (!Symbolled && StartsWith(S, Symbol)) {
      S = S.substr(Symbol.size());
      Symbolled = Peeled = true;
    } else if (!Symbolled && EndsWith(S, Symbol)) {
      S = S.substr(0, S.size() - Symbol.size());
      Symbolled = Peeled = true;
    }
  }
  // Text that was only a sign or a symbol, such as "-" or "$", is refused here.
  if (S.empty() || (Negative && !Rules.AllowNegative)) return std::nullopt;

  // The number: whole part, one decimal separator, up to four decimals.
  const std::u32string Decimal = Decode(Rules.Decimal.empty() ? "." : Rules.Decimal);
  const std::size_t Point = S.find(Decimal);
  std::u32string Whole = S.substr(0, Point);
  std::u32string Fraction = Point == std::u32string::npos ? std::u32string() : S.substr(Point + Decimal.size());
  if (Fraction.find(Decimal) != std::u32string::npos) return std::nullopt;
  if (Fraction.size() > 4) return std::nullopt;
  for (char32_t C : Fraction)
    if (!IsDigit(C)) return std::nullopt;
  std::string WholeDigits;
  if (!ReadWhole(Whole, GroupingOf(Rules.Thousands), WholeDigits)) return std::nullopt;
  // A bare decimal separator is refused, while ".5" passes with an empty whole part.
  if (WholeDigits.empty() && Fraction.empty()) return std::nullopt;

  // Up to 922,337,203,685,477 whole units fit the scaled 64-bit amount.
  const std::size_t First = WholeDigits.find_first_not_of('0');
  // Leading zeros are dropped before the length check, so "0001" counts as one digit and all zeros
  // become no digits.
  WholeDigits = First == std::string::npos ? std::string() : WholeDigits.substr(First);
  if (WholeDigits.size() > 15) return std::nullopt;
  std::uint64_t Units = 0;
  for (char C : WholeDigits) Units = Units * 10 + static_cast<std::uint64_t>(C - '0');
  std::uint64_t Frac = 0;
  // The fraction is padded to four places: "5" gives 5000, "25" gives 2500.
  for (std::size_t I = 0; I < 4; ++I)
    Frac = Frac * 10 + (I < Fraction.size() ? static_cast<std::uint64_t>(Fraction[I] - U'0') : 0);
  const std::uint64_t Max = static_cast<std::uint64_t>(INT64_MAX);
  // This bounds Units times the scale plus Frac exactly: at 922337203685477 units with a scale of
  // 10000, the fraction .5807 reaches INT64_MAX and .5808 is refused.
  if (Units > (Max - Frac) / static_cast<std::uint64_t>(CurrencyScale)) return std::nullopt;
  const Currency Value = static_cast<Currency>(Units * static_cast<std::uint64_t>(CurrencyScale) + Frac);
  // Negating cannot overflow, as Value is at most INT64_MAX.
  return Negative ? -Value : Value;
}

std::string AmountForm(const TAmountRules& Rules) {
  // With no thousands separator the sample is "1234.56"; the decimal falls back to a point, as it
  // does in ReadAmount.
  const std::string Sample = "1" + Rules.Thousands + "234" + (Rules.Decimal.empty() ? "." : Rules.Decimal) + "56";
  if (!Rules.AllowNegative) return Sample;
  // MinusLeads only decides where the minus goes in the form shown.
  return Sample + " or " + (Rules.MinusLeads ? "-" + Sample : Sample + "-");
}

std::string NotAnAmountMessage(std::string_view Text, const TAmountRules& Rules) {
  return "'" + std::string(Text) + "' is not an amount. Type it as " + AmountForm(Rules) + ".";
}
