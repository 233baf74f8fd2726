/*
 * Checks regional money, percent, date and time formatting against strings written out by hand.
 * Each test installs its settings through a TRegionalScope, which the formatters follow while it
 * lives. A default scope gives '$', '.' decimals and ',' grouping. Money is a Currency integer
 * scaled by 10000, so 12345000 is 1,234.50.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "DBExceptions.h"
#include "MoneyFormat.h"
#include "TestSupport.h"

namespace {
// What a user sees for 1,234.50 under each code, written out by hand ('$' as symbol).
const char* const PositiveShown[4] = {"$1,234.50", "1,234.50$", "$ 1,234.50", "1,234.50 $"};
// Indexed by negative format code, so NegativeShown[N] is exactly what code N must produce.
const char* const NegativeShown[16] = {"($1,234.50)",  "-$1,234.50",  "$-1,234.50",  "$1,234.50-",
                                       "(1,234.50$)",  "-1,234.50$",  "1,234.50-$",  "1,234.50$-",
                                       "-1,234.50 $",  "-$ 1,234.50", "1,234.50 $-", "$ 1,234.50-",
                                       "$ -1,234.50",  "1,234.50- $", "($ 1,234.50)", "(1,234.50 $)"};

// Swaps the shown number for #,##0.00, so '($1,234.50)' becomes '($#,##0.00)'. MoneyFormat must
// equal the positive and negative pictures joined by ';'.
std::string Picture(std::string Shown) { return Shown.replace(Shown.find("1,234.50"), 8, "#,##0.00"); }
}  // namespace

TEST(MoneyFormat, AllPositiveAndNegativeCodes) {
  for (int P = 0; P < 4; ++P) {
    for (int N = 0; N < 16; ++N) {
      TRegionalSettings S;
      S.PositiveCurrencyFormat = P;
      S.NegativeCurrencyFormat = N;
      TRegionalScope Scope(S);
      SCOPED_TRACE("positive " + std::to_string(P) + " negative " + std::to_string(N));
      EXPECT_EQ(MoneyFormat, Picture(PositiveShown[P]) + ";" + Picture(NegativeShown[N]));
      EXPECT_EQ(FormatMoney(12345000), PositiveShown[P]);
      EXPECT_EQ(FormatMoney(-12345000), NegativeShown[N]);
      // The six codes whose minus follows the number; for example, code 3 shows '$1,234.50-'.
      // Parenthesised codes count as leading.
      bool Trailing = N == 3 || N == 6 || N == 7 || N == 10 || N == 11 || N == 13;
      EXPECT_EQ(MinusLeads(), !Trailing);
    }
  }
}

// Rounding works on the scaled integer: 50 is half a cent and rounds up to $0.01, while 49 rounds
// down. INT64_MAX ends in .5807 and rounds to .58.
TEST(MoneyFormat, RoundsHalfAwayFromZeroOnTheInteger) {
  TRegionalSettings S;
  S.NegativeCurrencyFormat = 1;
  TRegionalScope Scope(S);
  struct {
    Currency Amount;
    const char* Text;
  } Cases[] = {
      {0, "$0.00"},          {50, "$0.01"},           {49, "$0.00"},         {10050, "$1.01"},
      {-50, "-$0.01"},       {-10050, "-$1.01"},      {-49, "$0.00"},  // rounds to zero: no minus
      {9999950, "$1,000.00"}, {12345678, "$1,234.57"}, {-12345000, "-$1,234.50"},
      {INT64_MAX, "$922,337,203,685,477.58"},           {INT64_MIN, "-$922,337,203,685,477.58"},
  };
  for (auto& C : Cases) EXPECT_EQ(FormatMoney(C.Amount), C.Text) << C.Amount;
  // Sums stay exact: a thousand times 0.10 is 100.00.
  Currency Sum = 0;
  // Money(0.10) is exactly 1000, so a thousand additions give exactly 1000000, shown as $100.00.
  for (int I = 0; I < 1000; ++I) Sum += Money(0.10);
  EXPECT_EQ(FormatMoney(Sum), "$100.00");
}

TEST(MoneyFormat, SymbolLosesTheDecimalSeparatorAndSeparatorsFollowTheSettings) {
  TRegionalSettings S;
  S.CurrencySymbol = "kr.";
  S.PositiveCurrencyFormat = 3;
  S.NegativeCurrencyFormat = 8;
  S.DecimalSeparator = ".";
  S.ThousandSeparator = " ";
  TRegionalScope Scope(S);
  // The symbol's trailing '.' matches the decimal separator and is stripped when the scope
  // installs the settings.
  EXPECT_EQ(Regional().CurrencySymbol, "kr");
  // -12345678900 is -1,234,567.89 scaled. Code 8 puts the minus first and the symbol last after a
  // space, with ' ' between groups.
  EXPECT_EQ(FormatMoney(-12345678900), "-1 234 567.89 kr");

  TRegionalSettings E;  // euro style with a multi-byte symbol
  E.CurrencySymbol = "\u20AC";
  E.PositiveCurrencyFormat = 3;
  E.NegativeCurrencyFormat = 8;
  E.DecimalSeparator = ",";
  E.ThousandSeparator = ".";
  // A second scope opened while the first lives; formatting follows this later one.
  TRegionalScope Euro(E);
  EXPECT_EQ(FormatMoney(12345000), "1.234,50 \u20AC");
}

TEST(ParseMoneyText, Cases) {
  TRegionalScope Scope;
  struct {
    const char* Text;
    double Value;
  } Cases[] = {{"($1,234.50)", -1234.5}, {"abc", 0}, {"12-", -12}, {"", 0},        {"$ 1,000", 1000},
               {"(5", 5},                {"-0.25", -0.25},        {".5", 0.5},    {"1.005", 1.005}};
  // ParseMoneyText is lenient: text without digits reads as 0, an unmatched '(' is ignored ('(5'
  // is 5), and a trailing minus negates ('12-' is -12).
  for (auto& C : Cases) EXPECT_DOUBLE_EQ(ParseMoneyText(C.Text), C.Value) << C.Text;
  // Two decimal separators throw EConvertError instead of returning a value.
  EXPECT_THROW(ParseMoneyText("1.2.3"), EConvertError);
  // Under '.' decimals the grouping ',' counts as non-numeric, while '.' and digits do not. The
  // comma-decimal test below swaps the two roles.
  EXPECT_TRUE(IsNonNumericChar(U','));
  EXPECT_FALSE(IsNonNumericChar(U'.'));
  EXPECT_FALSE(IsNonNumericChar(U'7'));
}

TEST(ParseMoneyText, CommaDecimalSeparator) {
  TRegionalSettings S;
  S.DecimalSeparator = ",";
  S.ThousandSeparator = ".";
  TRegionalScope Scope(S);
  EXPECT_DOUBLE_EQ(ParseMoneyText("1.234,56"), 1234.56);
  EXPECT_TRUE(IsNonNumericChar(U'.'));
  EXPECT_THROW(ParseMoneyText("1,2,3"), EConvertError);
}

TEST(Percent, PatternsAndRounding) {
  TRegionalScope Scope;
  // Only the category pattern groups thousands; the account and group patterns print the digits
  // ungrouped.
  EXPECT_EQ(FormatPercent(12345.678, ppCategory), "12,345.68%");
  EXPECT_EQ(FormatPercent(12345.678, ppAccount), "12345.68%");
  EXPECT_EQ(FormatPercent(12345.678, ppGroup), "12345.68%");
  EXPECT_EQ(FormatPercent(1.005, ppGroup), "1.01%");  // decimal half, not the binary value
  EXPECT_EQ(FormatPercent(-2.5, ppAccount), "-2.50%");
  EXPECT_EQ(PercentText(Money(1), Money(3), ppAccount), "33.33%");
  // A zero or negative whole gives 0.00% instead of a division.
  EXPECT_EQ(PercentText(Money(1), 0, ppAccount), "0.00%");
  EXPECT_EQ(PercentText(Money(1), Money(-3), ppAccount), "0.00%");
  // Halves round away from zero on the decimal value: 2.675 becomes 2.68, 2.5 becomes 3 and -2.5
  // becomes -3. At one place, 99.96 carries to 100.
  EXPECT_DOUBLE_EQ(RoundToDecimals(2, 2.675), 2.68);
  EXPECT_DOUBLE_EQ(RoundToDecimals(0, 2.5), 3.0);
  EXPECT_DOUBLE_EQ(RoundToDecimals(0, -2.5), -3.0);
  EXPECT_DOUBLE_EQ(RoundToDecimals(3, 0.0004), 0.0);
  EXPECT_DOUBLE_EQ(RoundToDecimals(1, 99.96), 100.0);
}

TEST(FormatDate, ShortDatePictures) {
  struct {
    const char* Picture;
    const char* Text;
  } Cases[] = {{"M/d/yyyy", "3/5/2024"},    {"dd/MM/yyyy", "05/03/2024"}, {"yyyy-MM-dd", "2024-03-05"},
               {"d.M.yy", "5.3.24"},         {"ddd dd MMM yyyy", "Tue 05 Mar 2024"},
               {"dddd, MMMM d", "Tuesday, March 5"}, {"'Day' d", "Day 5"}};
  for (auto& C : Cases) {
    TRegionalSettings S;
    S.ShortDateFormat = C.Picture;
    // The scope is made inside the loop, so each picture is tested alone and the previous scope is
    // gone first.
    TRegionalScope Scope(S);
    EXPECT_EQ(FormatDate(EncodeDate(2024, 3, 5)), C.Text) << C.Picture;
  }
}

TEST(FormatTime, ShortTimePictures) {
  struct Case {
    const char* Picture;
    int Hour, Minute;
    const char* Expected;
  } Cases[] = {{"h:mm tt", 13, 19, "1:19 PM"}, {"h:mm tt", 0, 5, "12:05 AM"}, {"hh:mm t", 9, 0, "09:00 A"},
               {"HH:mm", 13, 19, "13:19"},    {"H.mm", 7, 3, "7.03"},        {"HH 'h' mm", 7, 3, "07 h 03"}};
  for (const Case& C : Cases) {
    TRegionalSettings S;
    S.ShortTimeFormat = C.Picture;
    TRegionalScope Scope(S);
    EXPECT_EQ(FormatTime(C.Hour, C.Minute), C.Expected) << C.Picture;
  }
  TRegionalSettings NoDesignator;
  NoDesignator.TimeAMString = NoDesignator.TimePMString = "";
  TRegionalScope Scope(NoDesignator);
  // With empty AM and PM strings, 13:19 still shows as 1:19, with nothing after it.
  EXPECT_EQ(FormatTime(13, 19), "1:19");
}

TEST(FormatDate, SerialNumbers) {
  TRegionalSettings S;
  S.ShortDateFormat = "yyyy-MM-dd";
  TRegionalScope Scope(S);
  // Serial 0 is 1899-12-30 and each whole number is one day, so serial 2 is 1900-01-01 and -1 is
  // the day before serial 0.
  EXPECT_EQ(FormatDate(0), "1899-12-30");
  EXPECT_EQ(FormatDate(2), "1900-01-01");
  EXPECT_EQ(FormatDate(36526.75), "2000-01-01");  // time of day ignored
  EXPECT_EQ(FormatDate(-1), "1899-12-29");
  // Dates from a damaged file: held to years 1 to 9999.
  EXPECT_EQ(FormatDate(6.1e158), "9999-12-31");
  EXPECT_EQ(FormatDate(-1e300), "1-01-01");
  // A date that is not a number falls to the lowest year, like a huge negative serial.
  EXPECT_EQ(FormatDate(std::nan("")), "1-01-01");
  EXPECT_EQ(FormatDate(2958465.5), "9999-12-31");
  // 2000 is a leap year, so one day after February 29 is March 1.
  EXPECT_DOUBLE_EQ(EncodeDate(2000, 2, 29) + 1, EncodeDate(2000, 3, 1));
  int Y, M, D;
  DecodeDate(EncodeDate(1999, 12, 31), Y, M, D);
  // Year, month and day are packed into one number, so any wrong part fails a single comparison.
  EXPECT_EQ(Y * 10000 + M * 100 + D, 19991231);
}
