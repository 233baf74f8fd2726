// The amount reader: typed text -> amount or refusal, under the separators of a few locales.
#include <gtest/gtest.h>

#include "AmountReader.h"
#include "TestSupport.h"

namespace {
// Builds reader rules from separator and symbol text. Negative defaults to true, so only rules
// built with false, such as Plain, refuse a minus sign or parentheses.
TAmountRules RulesOf(const char* Decimal, const char* Thousands, const char* Symbol, bool Negative = true) {
  TAmountRules R;
  R.Decimal = Decimal;
  R.Thousands = Thousands;
  R.Symbol = Symbol;
  R.AllowNegative = Negative;
  return R;
}

// Turns the result into one string, so each case compares with a single expected value: the amount
// scaled by 10000 (12.50 reads as 125000), or the word refused when ReadAmount returns no value.
std::string Read(const char* Text, const TAmountRules& R) {
  const std::optional<Currency> V = ReadAmount(Text, R);
  return V ? std::to_string(*V) : std::string("refused");
}
}  // namespace

// The same text is read under different rules, such as 1,234.56 under En, De and Ch, so the
// separators decide the outcome rather than the digits.
TEST(AmountReader, TypedTextPerLocale) {
  const TAmountRules En = RulesOf(".", ",", "$");
  const TAmountRules De = RulesOf(",", ".", "\u20AC");
  const TAmountRules Fr = RulesOf(",", "\u202F", "\u20AC");
  const TAmountRules Ch = RulesOf(".", "\u2019", "CHF");
  const TAmountRules Plain = RulesOf(".", ",", "$", false);
  struct Case {
    const char* Text;
    // Held by reference: the rules objects above live for the whole test, and so outlive this
    // table.
    const TAmountRules& Rules;
    const char* Expected;  // scaled by 10000, or "refused"
  } Cases[] = {
      {"1,234.56", En, "12345600"},
      {"1234.56", En, "12345600"},
      {"1,234,567.5", En, "12345675000"},
      {".5", En, "5000"},
      {"12.", En, "120000"},
      {"", En, "0"},
      {"  ", En, "0"},
      {"1.2345", En, "12345"},
      {"1.23456", En, "refused"},  // more decimals than an amount keeps
      {"1,23", En, "refused"},     // not grouped by threes
      {"12,5", En, "refused"},
      {"1,2345", En, "refused"},
      {",123", En, "refused"},
      {"1.2.3", En, "refused"},
      {"12o", En, "refused"},
      {"1 234.56", En, "refused"},
      {".", En, "refused"},
      {"-12.50", En, "-125000"},
      {"12.50-", En, "-125000"},
      {"(12.50)", En, "-125000"},
      {"-$12.50", En, "-125000"},
      {"$-12.50", En, "-125000"},
      {"($1,234.50)", En, "-12345000"},
      {"$ 1,234.50", En, "12345000"},
      {"--12", En, "refused"},
      {"-(12)", En, "refused"},
      {"(12", En, "refused"},
      {"$$12", En, "refused"},
      {"1$2", En, "refused"},
      {"-12", Plain, "refused"},  // no negatives in this box
      {"(12)", Plain, "refused"},
      {"1.234,56", De, "12345600"},
      {"1234,56", De, "12345600"},
      {"1.234", De, "12340000"},
      {"1,234.56", De, "refused"},
      {"12.5", De, "refused"},
      {"1.234,56 \u20AC", De, "12345600"},
      {"-1.234,56 \u20AC", De, "-12345600"},
      {"1.234,56-", De, "-12345600"},
      {"1 234,56", Fr, "12345600"},
      {"1\u00A0234,56", Fr, "12345600"},
      {"1\u202F234,56", Fr, "12345600"},
      {"1 234 567,5", Fr, "12345675000"},
      {"1 23,5", Fr, "refused"},
      {"1.234,56", Fr, "refused"},
      {"1'234.56", Ch, "12345600"},
      {"1\u2019234.56", Ch, "12345600"},
      {"CHF 1'234.56", Ch, "12345600"},
      {"CHF -1'234.56", Ch, "-12345600"},
      {"1'23.56", Ch, "refused"},
      {"1,234.56", Ch, "refused"},
      {"922337203685477", En, "9223372036854770000"},
      {"922337203685478", En, "refused"},  // too large to keep
  };
  // The typed text is streamed into the failure message, so a failing row names itself among the
  // many.
  for (const Case& C : Cases) EXPECT_EQ(Read(C.Text, C.Rules), C.Expected) << "'" << C.Text << "'";
}

TEST(AmountReader, RegionalRulesAndMessage) {
  TRegionalSettings S;
  S.DecimalSeparator = ",";
  S.ThousandSeparator = ".";
  S.CurrencySymbol = "\u20AC";
  S.NegativeCurrencyFormat = 7;  // 1,00€- : the minus trails
  TRegionalScope Scope(S);
  // RegionalAmountRules reads the scoped settings, so it must run while Scope lives. With true,
  // negatives are allowed and the message adds the negative example after 'or'.
  const TAmountRules R = RegionalAmountRules(true);
  // The symbol placed just before the trailing minus is still accepted.
  EXPECT_EQ(ReadAmount("1.234,50\u20AC-", R), -12345000);
  EXPECT_EQ(NotAnAmountMessage("12.5", R), "'12.5' is not an amount. Type it as 1.234,56 or 1.234,56-.");
  // With negatives refused, the message offers only the positive example.
  EXPECT_EQ(NotAnAmountMessage("x", RegionalAmountRules(false)), "'x' is not an amount. Type it as 1.234,56.");
}
