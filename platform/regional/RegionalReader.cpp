#include "RegionalReader.h"

#include <clocale>
#include <string_view>
#include <langinfo.h>
#include <locale.h>

namespace {
bool Given(int V) { return V >= 0 && V != 127; }

// A literal character of a Windows picture: one the picture would read as a field (one of
// Fields) goes in quotes.
void AppendLiteral(std::string& Out, char C, std::string_view Fields = "dMyg'") {
  if (Fields.find(C) != std::string_view::npos) {
    Out += '\'';
    Out += C;
    Out += '\'';
  } else {
    Out += C;
  }
}
// A literal run in a time picture (which cannot hold a quote).
void AppendTimeLiteral(std::string& Out, std::string& Literal) {
  for (char C : Literal)
    if (C != '\'') AppendLiteral(Out, C, "hHmst");
  Literal.clear();
}
}  // namespace

int PositiveCurrencyCode(bool SymbolFirst, bool Space) {
  if (SymbolFirst) return Space ? 2 : 0;
  return Space ? 3 : 1;
}

int NegativeCurrencyCode(bool SymbolFirst, bool Space, int SignPosition) {
  if (!Given(SignPosition) || SignPosition > 4) SignPosition = 1;
  // Rows: sign position 0 (brackets), 1 (before all), 2 (after all), 3 (just before the
  // symbol), 4 (just after the symbol).
  static const int SymbolFirstTight[5] = {0, 1, 3, 1, 2};     // ($1) -$1 $1- -$1 $-1
  static const int SymbolLastTight[5] = {4, 5, 7, 6, 7};      // (1$) -1$ 1$- 1-$ 1$-
  static const int SymbolFirstSpaced[5] = {14, 9, 11, 9, 12}; // ($ 1) -$ 1 $ 1- -$ 1 $ -1
  static const int SymbolLastSpaced[5] = {15, 8, 10, 13, 10}; // (1 $) -1 $ 1 $- 1- $ 1 $-
  if (SymbolFirst) return (Space ? SymbolFirstSpaced : SymbolFirstTight)[SignPosition];
  return (Space ? SymbolLastSpaced : SymbolLastTight)[SignPosition];
}

std::string ShortDateFromStrftime(const std::string& Picture) {
  std::string Out;
  bool AnyField = false;
  for (std::size_t I = 0; I < Picture.size(); ++I) {
    char C = Picture[I];
    if (C != '%' || I + 1 >= Picture.size()) {
      AppendLiteral(Out, C);
      continue;
    }
    char F = Picture[++I];
    bool NoPad = false;
    if ((F == '-' || F == '_' || F == '0' || F == '^' || F == '#') && I + 1 < Picture.size()) {
      NoPad = F == '-';
      F = Picture[++I];
    }
    if (F == 'E' || F == 'O') {  // alternative representations: use the plain field
      if (I + 1 >= Picture.size()) break;
      F = Picture[++I];
    }
    bool DateField = true;
    switch (F) {
      case 'd': Out += NoPad ? "d" : "dd"; break;
      case 'e': Out += "d"; break;
      case 'm': Out += NoPad ? "M" : "MM"; break;
      case 'y': Out += "yy"; break;
      case 'Y': Out += "yyyy"; break;
      case 'b':
      case 'h': Out += "MMM"; break;
      case 'B': Out += "MMMM"; break;
      case 'a': Out += "ddd"; break;
      case 'A': Out += "dddd"; break;
      case 'F': Out += "yyyy-MM-dd"; break;
      case 'D': Out += "MM/dd/yy"; break;
      case '%': AppendLiteral(Out, '%'); DateField = false; break;
      case 'n':
      case 't': Out += ' '; DateField = false; break;
      default: DateField = false; break;  // time fields and the like are dropped
    }
    AnyField = AnyField || DateField;
  }
  return AnyField ? Out : std::string();
}

std::string ShortTimeFromStrftime(const std::string& Picture) {
  // Expanded first: the combined fields stand for their parts.
  std::string In;
  for (std::size_t I = 0; I < Picture.size(); ++I) {
    if (Picture[I] == '%' && I + 1 < Picture.size()) {
      const char F = Picture[I + 1];
      if (F == 'T') { In += "%H:%M:%S"; ++I; continue; }
      if (F == 'R') { In += "%H:%M"; ++I; continue; }
      if (F == 'r') { In += "%I:%M:%S %p"; ++I; continue; }
    }
    In += Picture[I];
  }
  std::string Out, Literal;
  bool Hour = false;
  for (std::size_t I = 0; I < In.size(); ++I) {
    if (In[I] != '%' || I + 1 >= In.size()) {
      Literal += In[I];
      continue;
    }
    char F = In[++I];
    if ((F == '-' || F == '_' || F == '0') && I + 1 < In.size()) F = In[++I];
    if ((F == 'E' || F == 'O') && I + 1 < In.size()) F = In[++I];
    std::string Field;
    switch (F) {
      case 'H': Field = "HH"; Hour = true; break;
      case 'k': Field = "H"; Hour = true; break;
      case 'I': Field = "hh"; Hour = true; break;
      case 'l': Field = "h"; Hour = true; break;
      case 'M': Field = "mm"; break;
      case 'p':
      case 'P': Field = "tt"; break;
      case 'S': Literal.clear(); continue;  // seconds and the separator before them are dropped
      default: continue;
    }
    AppendTimeLiteral(Out, Literal);
    Out += Field;
  }
  AppendTimeLiteral(Out, Literal);
  return Hour ? Out : std::string();
}

bool SymbolSpaced(int SepBySpace, bool SymbolFirst, int SignPosition) {
  if (!Given(SepBySpace) || SepBySpace == 0) return false;
  if (SepBySpace == 1) return true;
  // 2: the space goes between the sign and what it touches; the codes have a space there only
  // when the sign sits between the symbol and the number.
  return SymbolFirst ? SignPosition == 4 : SignPosition == 3;
}

TRegionalSettings MapLocaleConventions(const TLocaleConventions& C) {
  TRegionalSettings S;
  // The "C" locale (nothing configured) says nothing about money and has a two-digit year:
  // keep the program's defaults altogether.
  if (C.CurrencySymbol.empty() && !Given(C.PCsPrecedes)) return S;
  if (!C.CurrencySymbol.empty()) S.CurrencySymbol = C.CurrencySymbol;
  if (!C.MonDecimalPoint.empty()) S.DecimalSeparator = C.MonDecimalPoint;
  else if (!C.DecimalPoint.empty()) S.DecimalSeparator = C.DecimalPoint;
  // A locale with currency rules but no grouping separator groups nothing.
  if (Given(C.PCsPrecedes)) S.ThousandSeparator = C.MonThousandsSep;
  else if (!C.MonThousandsSep.empty()) S.ThousandSeparator = C.MonThousandsSep;
  if (S.ThousandSeparator == S.DecimalSeparator) S.ThousandSeparator.clear();
  if (Given(C.PCsPrecedes))
    S.PositiveCurrencyFormat =
        PositiveCurrencyCode(C.PCsPrecedes != 0, SymbolSpaced(C.PSepBySpace, C.PCsPrecedes != 0, C.PSignPosn));
  if (Given(C.NCsPrecedes))
    S.NegativeCurrencyFormat = NegativeCurrencyCode(
        C.NCsPrecedes != 0, SymbolSpaced(C.NSepBySpace, C.NCsPrecedes != 0, C.NSignPosn), C.NSignPosn);
  std::string Date = ShortDateFromStrftime(C.DateFormat);
  if (!Date.empty()) S.ShortDateFormat = Date;
  std::string Time = ShortTimeFromStrftime(C.TimeFormat);
  if (!Time.empty()) {
    S.ShortTimeFormat = Time;
    S.TimeAMString = C.AM;
    S.TimePMString = C.PM;
  }
  for (int I = 0; I < 12; ++I) {
    if (!C.ShortMonthNames[I].empty()) S.ShortMonthNames[I] = C.ShortMonthNames[I];
    if (!C.LongMonthNames[I].empty()) S.LongMonthNames[I] = C.LongMonthNames[I];
  }
  for (int I = 0; I < 7; ++I) {
    if (!C.ShortDayNames[I].empty()) S.ShortDayNames[I] = C.ShortDayNames[I];
    if (!C.LongDayNames[I].empty()) S.LongDayNames[I] = C.LongDayNames[I];
  }
  return S;
}

TRegionalSettings RegionalSettingsFor(const std::string& LocaleName) {
  locale_t Loc = newlocale(LC_ALL_MASK, LocaleName.c_str(), static_cast<locale_t>(0));
  if (Loc == static_cast<locale_t>(0)) {
    // One category set wrongly must not lose the others: take each that opens.
    Loc = newlocale(LC_ALL_MASK, "C", static_cast<locale_t>(0));
    for (int Mask : {LC_MONETARY_MASK, LC_NUMERIC_MASK, LC_TIME_MASK}) {
      locale_t Next = newlocale(Mask, LocaleName.c_str(), Loc);
      if (Next != static_cast<locale_t>(0)) Loc = Next;
    }
  }
  if (Loc == static_cast<locale_t>(0)) return TRegionalSettings{};
  TLocaleConventions C;
  locale_t Old = uselocale(Loc);
  const lconv* L = localeconv();  // the thread's locale while uselocale is in force
  C.CurrencySymbol = L->currency_symbol ? L->currency_symbol : "";
  C.MonDecimalPoint = L->mon_decimal_point ? L->mon_decimal_point : "";
  C.MonThousandsSep = L->mon_thousands_sep ? L->mon_thousands_sep : "";
  C.DecimalPoint = L->decimal_point ? L->decimal_point : "";
  C.PCsPrecedes = static_cast<unsigned char>(L->p_cs_precedes);
  C.PSepBySpace = static_cast<unsigned char>(L->p_sep_by_space);
  C.PSignPosn = static_cast<unsigned char>(L->p_sign_posn);
  C.NCsPrecedes = static_cast<unsigned char>(L->n_cs_precedes);
  C.NSepBySpace = static_cast<unsigned char>(L->n_sep_by_space);
  C.NSignPosn = static_cast<unsigned char>(L->n_sign_posn);
  uselocale(Old);
  C.DateFormat = nl_langinfo_l(D_FMT, Loc);
  C.TimeFormat = nl_langinfo_l(T_FMT, Loc);
  C.AM = nl_langinfo_l(AM_STR, Loc);
  C.PM = nl_langinfo_l(PM_STR, Loc);
  for (int I = 0; I < 12; ++I) {
    C.ShortMonthNames[I] = nl_langinfo_l(ABMON_1 + I, Loc);
    C.LongMonthNames[I] = nl_langinfo_l(MON_1 + I, Loc);
  }
  for (int I = 0; I < 7; ++I) {
    C.ShortDayNames[I] = nl_langinfo_l(ABDAY_1 + I, Loc);
    C.LongDayNames[I] = nl_langinfo_l(DAY_1 + I, Loc);
  }
  freelocale(Loc);
  return MapLocaleConventions(C);
}

TRegionalSettings ReadRegionalSettings() { return RegionalSettingsFor(""); }
