#pragma once
// The one reader of typed amounts: the regional decimal and thousands separators, the currency
// symbol, and a minus sign or brackets where the box takes negative amounts. Text that is not an
// amount under these rules is refused as a whole, never cut short or guessed at.
#include <optional>
#include <string>
#include <string_view>

#include "Types.h"

struct TAmountRules {
  std::string Decimal = ".";
  std::string Thousands = ",";  // empty: no grouping
  std::string Symbol;           // taken before or after the number; empty: none
  bool AllowNegative = false;
  bool MinusLeads = true;       // only how the form in the message writes a negative amount
};

// The rules of the regional settings in force.
TAmountRules RegionalAmountRules(bool AllowNegative);

// The amount of Text, scaled by 10000; empty or blank text is 0. Nothing when Text is not an
// amount: a character other than digits, separators, the symbol and the sign; digits grouped
// other than by threes; a second decimal separator; more than four decimals; a sign where
// negatives are not taken; a number too large to keep.
// A thousands separator that is a space also matches the no-break spaces, an apostrophe the
// typographic one.
std::optional<Currency> ReadAmount(std::string_view Text, const TAmountRules& Rules);

// The form an amount is typed in: "1,234.56", or "1,234.56 or -1,234.56" where negatives are taken.
std::string AmountForm(const TAmountRules& Rules);
// "'12.5.6' is not an amount. Type it as 1,234.56."
std::string NotAnAmountMessage(std::string_view Text, const TAmountRules& Rules);
