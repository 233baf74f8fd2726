/*
 * Builds the regional settings that the program would read from the C library for a few locales,
 * so that tests can check input and display for each one without the locales being installed.
 * LocaleSettings starts from a default TRegionalSettings and overwrites only the fields in which
 * the named locale differs. Any name it does not know, "C" included, returns the defaults
 * unchanged. TestLocales lists the names for tests to loop over.
 */
#pragma once
// Regional settings as the program reads them from the C library for a few locales (the test
// machine need not have the locales installed), for tests of what a user types and sees.
#include <string>

#include "RegionalSettings.h"

inline TRegionalSettings LocaleSettings(const std::string& Name) {
  TRegionalSettings S;  // "C": the program's defaults
  // Only the date order differs from the defaults; the currency, separators and time format stay
  // as they are.
  if (Name == "en_US") {
    S.ShortDateFormat = "MM/dd/yyyy";
  } else if (Name == "en_GB") {
    S.CurrencySymbol = "\u00A3";
    S.ShortDateFormat = "dd/MM/yy";
    S.ShortTimeFormat = "HH:mm";
  } else if (Name == "de_DE" || Name == "fr_FR") {
    const bool De = Name == "de_DE";
    S.CurrencySymbol = "\u20AC";
    S.PositiveCurrencyFormat = 3;  // 1.234,56 €
    S.NegativeCurrencyFormat = 8;  // -1.234,56 €
    S.DecimalSeparator = ",";
    // Germany groups thousands with a point, and France groups them with a narrow no-break space
    // (U+202F).
    S.ThousandSeparator = De ? "." : "\u202F";
    S.ShortDateFormat = De ? "dd.MM.yyyy" : "dd/MM/yyyy";
    S.ShortTimeFormat = "HH:mm";
    // Both use a 24-hour clock, so the AM and PM markers are emptied to match HH:mm.
    S.TimeAMString = S.TimePMString = "";
    if (De) {
      S.ShortMonthNames = {"Jan", "Feb", "M\u00E4r", "Apr", "Mai", "Jun", "Jul", "Aug", "Sep", "Okt", "Nov", "Dez"};
      S.LongMonthNames = {"Januar", "Februar", "M\u00E4rz", "April", "Mai", "Juni", "Juli", "August",
                          "September", "Oktober", "November", "Dezember"};
      // Day names start with Sunday, as the French list below does.
      S.ShortDayNames = {"So", "Mo", "Di", "Mi", "Do", "Fr", "Sa"};
    } else {
      S.ShortMonthNames = {"janv.", "f\u00E9vr.", "mars", "avril", "mai", "juin", "juil.", "ao\u00FBt", "sept.", "oct.", "nov.", "d\u00E9c."};
      S.LongMonthNames = {"janvier", "f\u00E9vrier", "mars", "avril", "mai", "juin", "juillet", "ao\u00FBt",
                          "septembre", "octobre", "novembre", "d\u00E9cembre"};
      S.ShortDayNames = {"dim.", "lun.", "mar.", "mer.", "jeu.", "ven.", "sam."};
    }
  } else if (Name == "de_CH") {
    S.CurrencySymbol = "CHF";
    S.PositiveCurrencyFormat = 2;   // CHF 1’234.56
    S.NegativeCurrencyFormat = 12;  // CHF -1’234.56
    // Only the grouping separator changes here; the decimal separator keeps the default.
    S.ThousandSeparator = "\u2019";
    S.ShortDateFormat = "dd.MM.yyyy";
    S.ShortTimeFormat = "HH:mm";
    S.TimeAMString = S.TimePMString = "";
  }
  return S;
}

// "C" comes first and falls through to the defaults in LocaleSettings.
inline const char* const TestLocales[] = {"C", "en_US", "en_GB", "de_DE", "fr_FR", "de_CH"};
