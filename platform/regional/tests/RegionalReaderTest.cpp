/*
 * Checks the mapping from C-library locale conventions to the regional settings by loading the
 * result with InitMoneyFormat and comparing what FormatMoney and FormatDate print. It also checks
 * the strftime-picture converters and the lookup of real locale names. InitMoneyFormat changes
 * shared formatting state, so every test that calls it holds a TScope that restores the defaults
 * afterwards. Amounts are passed in ten-thousandths: 12345000 prints as 1,234.50.
 */
#include <gtest/gtest.h>

#include "MoneyFormat.h"
#include "RegionalReader.h"

namespace {
struct TScope {
  // Resetting in a destructor also restores the defaults when an ASSERT leaves the test early.
  ~TScope() { InitMoneyFormat(TRegionalSettings{}); }
};

// Uses Dec for both the monetary and the numeric decimal point. PSignPosn, the time picture and
// all names keep their defaults, so the positive sign position reads as not given unless a test
// sets it.
TLocaleConventions Conventions(const char* Symbol, const char* Dec, const char* Thou, int PFirst, int PSpace,
                               int NFirst, int NSpace, int NSign, const char* DateFmt) {
  TLocaleConventions C;
  C.CurrencySymbol = Symbol;
  C.MonDecimalPoint = Dec;
  C.MonThousandsSep = Thou;
  C.DecimalPoint = Dec;
  C.PCsPrecedes = PFirst;
  C.PSepBySpace = PSpace;
  C.NCsPrecedes = NFirst;
  C.NSepBySpace = NSpace;
  C.NSignPosn = NSign;
  C.DateFormat = DateFmt;
  return C;
}
}  // namespace

// Each lconv placement of symbol, space and sign ends in the Windows code that shows the same.
TEST(RegionalReader, NegativePlacementsShowAsTheLocaleDoes) {
  TScope Scope;
  struct {
    bool First, Space;
    int Sign;
    const char* Shown;
  } Cases[] = {
      {true, false, 0, "($1,234.50)"},  {true, false, 1, "-$1,234.50"},  {true, false, 2, "$1,234.50-"},
      {true, false, 3, "-$1,234.50"},   {true, false, 4, "$-1,234.50"},  {false, false, 0, "(1,234.50$)"},
      {false, false, 1, "-1,234.50$"},  {false, false, 2, "1,234.50$-"}, {false, false, 3, "1,234.50-$"},
      {false, false, 4, "1,234.50$-"},  {true, true, 0, "($ 1,234.50)"}, {true, true, 1, "-$ 1,234.50"},
      {true, true, 2, "$ 1,234.50-"},   {true, true, 3, "-$ 1,234.50"},  {true, true, 4, "$ -1,234.50"},
      {false, true, 0, "(1,234.50 $)"}, {false, true, 1, "-1,234.50 $"}, {false, true, 2, "1,234.50 $-"},
      {false, true, 3, "1,234.50- $"},  {false, true, 4, "1,234.50 $-"}, {true, false, 127, "-$1,234.50"},
  };
  // The list covers every symbol-first, space and sign position combination. The last case, 127,
  // is "not given", which NegativeCurrencyCode treats as position 1, so it shows like {true,
  // false, 1}.
  for (auto& C : Cases) {
    TRegionalSettings S;
    S.NegativeCurrencyFormat = NegativeCurrencyCode(C.First, C.Space, C.Sign);
    InitMoneyFormat(S);
    // The three streamed values identify the failing case.
    EXPECT_EQ(FormatMoney(-12345000), C.Shown) << C.First << C.Space << C.Sign;
  }
  EXPECT_EQ(PositiveCurrencyCode(true, false), 0);
  EXPECT_EQ(PositiveCurrencyCode(false, false), 1);
  EXPECT_EQ(PositiveCurrencyCode(true, true), 2);
  EXPECT_EQ(PositiveCurrencyCode(false, true), 3);
}

TEST(RegionalReader, TypicalLocales) {
  TScope Scope;
  struct {
    TLocaleConventions C;
    const char* Positive;
    const char* Negative;
    const char* Date;
  } Cases[] = {
      {Conventions("$", ".", ",", 1, 0, 1, 0, 1, "%m/%d/%Y"), "$1,234.50", "-$1,234.50", "03/05/2024"},
      {Conventions("\u20AC", ",", ".", 0, 1, 0, 1, 1, "%d.%m.%Y"), "1.234,50 \u20AC", "-1.234,50 \u20AC",
       "05.03.2024"},
      {Conventions("CHF", ".", "'", 1, 1, 1, 1, 4, "%d.%m.%Y"), "CHF 1'234.50", "CHF -1'234.50", "05.03.2024"},
      {Conventions("\u00A3", ".", ",", 1, 0, 1, 0, 1, "%d/%m/%y"), "\u00A31,234.50", "-\u00A31,234.50", "05/03/24"},
      // A symbol holding the decimal separator loses it; no grouping separator groups nothing.
      {Conventions("kr.", ",", "", 0, 1, 0, 1, 1, "%Y-%m-%d"), "1234,50 kr.", "-1234,50 kr.", "2024-03-05"},
      {Conventions("kr.", ".", "", 0, 1, 0, 1, 1, "%e %b %Y"), "1234.50 kr", "-1234.50 kr", "5 Mar 2024"},
  };
  for (auto& C : Cases) {
    // Names stay empty in Conventions, so the default month names are kept. That is how "%e %b %Y"
    // becomes "d MMM yyyy" and prints "5 Mar 2024".
    InitMoneyFormat(MapLocaleConventions(C.C));
    EXPECT_EQ(FormatMoney(12345000), C.Positive);
    EXPECT_EQ(FormatMoney(-12345000), C.Negative);
    EXPECT_EQ(FormatDate(EncodeDate(2024, 3, 5)), C.Date);
  }
}

// sep_by_space 2 puts the space beside the sign, which no Windows code does: it shows only where
// the sign stands between symbol and number (as the C library's own strfmon shows these locales).
TEST(RegionalReader, SpaceBesideTheSignShowsOnlyBetweenSymbolAndNumber) {
  TScope Scope;
  struct {
    TLocaleConventions C;
    int PSign;
    const char* Positive;
    const char* Negative;
  } Cases[] = {
      // Danish: "kr. 1.234,50", "kr. -1.234,50".
      {Conventions("kr.", ",", ".", 1, 2, 1, 2, 4, ""), 4, "kr. 1.234,50", "kr. -1.234,50"},
      // Ukrainian: no space before the symbol of a positive amount.
      {Conventions("grn.", ",", " ", 0, 2, 0, 1, 1, ""), 1, "1 234,50grn.", "-1 234,50 grn."},
      // Sign before symbol and number: "- $1" has no code, the tight "-$1" is nearest.
      {Conventions("$", ".", ",", 1, 0, 1, 2, 1, ""), 1, "$1,234.50", "-$1,234.50"},
      {Conventions("$", ".", ",", 0, 2, 0, 2, 3, ""), 3, "1,234.50 $", "1,234.50- $"},
  };
  for (auto& C : Cases) {
    // Conventions does not take the positive sign position, and SymbolSpaced needs it for
    // sep_by_space 2. For Danish, symbol first with sign position 4 gives a space, code 2 and "kr.
    // 1.234,50". For Ukrainian, symbol last with sign position 1 (not 3) gives no space, code 1
    // and "1 234,50grn.".
    C.C.PSignPosn = C.PSign;
    InitMoneyFormat(MapLocaleConventions(C.C));
    EXPECT_EQ(FormatMoney(12345000), C.Positive);
    EXPECT_EQ(FormatMoney(-12345000), C.Negative);
  }
}

TEST(RegionalReader, StrftimePictures) {
  struct {
    const char* In;
    const char* Out;
  } Cases[] = {{"%m/%d/%Y", "MM/dd/yyyy"}, {"%F", "yyyy-MM-dd"},     {"%-d/%-m/%Y", "d/M/yyyy"},
               {"%A %d %B %Y", "dddd dd MMMM yyyy"}, {"day %d", "'d'a'y' dd"}, {"%H:%M", ""},
               {"%Ey", "yy"}};
  // Letters that would read as a date field are quoted and the others are not, as in "'d'a'y' dd".
  // A picture with only time fields gives an empty string.
  for (auto& C : Cases) EXPECT_EQ(ShortDateFromStrftime(C.In), C.Out) << C.In;
  // Only this part changes the formatting state, so the scope starts here. The quoted letters then
  // print as plain text.
  TScope Scope;
  TRegionalSettings S;
  S.ShortDateFormat = ShortDateFromStrftime("day %d");
  InitMoneyFormat(S);
  EXPECT_EQ(FormatDate(EncodeDate(2024, 3, 5)), "day 05");
}

TEST(RegionalReader, TimePictures) {
  struct {
    const char* In;
    const char* Out;
  } Cases[] = {{"%r", "hh:mm tt"}, {"%I:%M:%S %p", "hh:mm tt"}, {"%T", "HH:mm"}, {"%H.%M.%S", "HH.mm"},
               {"%H h %M", "HH 'h' mm"}, {"%l:%M %P", "h:mm tt"}, {"%d.%m.%Y", ""}};
  // "%r" and "%T" are expanded first and seconds are dropped with their separator. The 'h' in "%H
  // h %M" is quoted as an hour letter, and a picture without an hour gives an empty string.
  for (auto& C : Cases) EXPECT_EQ(ShortTimeFromStrftime(C.In), C.Out) << C.In;
  TLocaleConventions C;
  // A symbol is set so the mapping is not skipped as the unconfigured "C" locale.
  C.CurrencySymbol = "\u20AC";
  C.PCsPrecedes = 0;
  C.TimeFormat = "%T";
  const TRegionalSettings S = MapLocaleConventions(C);
  EXPECT_EQ(S.ShortTimeFormat, "HH:mm");
  // The AM string is copied whenever the time maps, even when the locale gives an empty one.
  EXPECT_EQ(S.TimeAMString, "");
}

TEST(RegionalReader, UnconfiguredOrMissingLocalesKeepTheDefaults) {
  TRegionalSettings Defaults;
  // The last name is not expected to be installed, so every category fails to open and the lookup
  // ends in the defaults, as for "C" and "POSIX".
  for (const char* Name : {"C", "POSIX", "xx_NOWHERE.UTF-8"}) {
    TRegionalSettings S = RegionalSettingsFor(Name);
    EXPECT_EQ(S.CurrencySymbol, Defaults.CurrencySymbol) << Name;
    EXPECT_EQ(S.DecimalSeparator, Defaults.DecimalSeparator) << Name;
    EXPECT_EQ(S.ShortDateFormat, Defaults.ShortDateFormat) << Name;
    EXPECT_EQ(S.NegativeCurrencyFormat, Defaults.NegativeCurrencyFormat) << Name;
  }
  // Reading the environment's locale always gives usable settings.
  TRegionalSettings Env = ReadRegionalSettings();
  EXPECT_FALSE(Env.DecimalSeparator.empty());
  // The 0 to 15 range covers every code NegativeCurrencyCode's tables can return.
  EXPECT_GE(Env.NegativeCurrencyFormat, 0);
  EXPECT_LE(Env.NegativeCurrencyFormat, 15);
}
