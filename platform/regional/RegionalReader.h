#pragma once
// Reads the regional settings once from the process locale (LC_MONETARY, LC_NUMERIC, LC_TIME of
// the environment) and maps them to the Windows currency format codes the money format uses.
#include <string>

#include "RegionalSettings.h"

// What the C library says about a locale, before mapping (kept apart so the mapping can be
// tested without installed locales). Sign and position values follow struct lconv; CHAR_MAX
// (127) means "not given".
struct TLocaleConventions {
  std::string CurrencySymbol;
  std::string MonDecimalPoint;
  std::string MonThousandsSep;
  std::string DecimalPoint;  // LC_NUMERIC, used when the monetary one is empty
  int PCsPrecedes = 127;
  int PSepBySpace = 127;
  int PSignPosn = 127;
  int NCsPrecedes = 127;
  int NSepBySpace = 127;
  int NSignPosn = 127;
  std::string DateFormat;  // strftime picture of the short date (D_FMT)
  std::string TimeFormat;  // strftime picture of the time (T_FMT)
  std::string AM, PM;      // AM_STR, PM_STR
  std::string ShortMonthNames[12], LongMonthNames[12], ShortDayNames[7], LongDayNames[7];
};

// The settings of the locale the environment selects; the defaults of TRegionalSettings where the
// locale gives nothing (the "C" locale).
TRegionalSettings ReadRegionalSettings();
// The same for a named locale ("de_DE.UTF-8"); the defaults when it is not installed.
TRegionalSettings RegionalSettingsFor(const std::string& LocaleName);

// What the Windows codes cannot express is mapped to the nearest code that keeps the order of
// sign, symbol and number:
// - sep_by_space 2 (a space next to the sign): the space shows only where the sign stands between
//   symbol and number ("kr. -1", "1- $"), where the codes put the same space; elsewhere it is
//   dropped ("- $1" shows as "-$1", "1 234,50 грн." positive shows as "1 234,50грн.").
// - A positive sign is never shown; groups are always of three digits and there are always two
//   decimals (the money format picture is fixed), whatever the locale's grouping and digits.
TRegionalSettings MapLocaleConventions(const TLocaleConventions& C);
// Whether the codes put a space between symbol and number for an lconv sep_by_space value.
bool SymbolSpaced(int SepBySpace, bool SymbolFirst, int SignPosition);
int PositiveCurrencyCode(bool SymbolFirst, bool Space);
int NegativeCurrencyCode(bool SymbolFirst, bool Space, int SignPosition);
// "%d.%m.%Y" -> "dd.MM.yyyy"; empty when the picture holds no date.
std::string ShortDateFromStrftime(const std::string& Picture);
// "%I:%M:%S %p" -> "hh:mm tt", "%T" -> "HH:mm": the short time shows no seconds; empty when the
// picture holds no hour.
std::string ShortTimeFromStrftime(const std::string& Picture);
