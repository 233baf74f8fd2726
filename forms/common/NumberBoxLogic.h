#pragma once
// What a number box does with a key, its editing form and how its text is read. Kept apart from
// the widget so the rules can be tested without a window.
#include <QString>
#include <optional>

#include "Types.h"

enum TBoxState { bsText = 0, bsNumber = 1, bsCurrency = 2 };

// Longest text the user may type: 12 characters for amounts (thousands separators not counted),
// 9 for whole numbers; a text box keeps whatever its form gives it (0 here means "no limit of
// its own").
int DefaultMaxLength(TBoxState State);

// The editable text and the caret/selection inside it, in QString positions.
struct TBoxEdit {
  QString Text;
  int SelStart = 0;   // caret when SelLength is 0
  int SelLength = 0;
};

struct TNumberKeyRules {
  TBoxState State = bsText;
  bool AllowNegative = false;
  bool MinusLeads = true;
  QChar DecimalSep = u'.';  // the regional decimal separator
  QString ThousandsSep;     // the regional thousands separator, not counted in MaxLength
  int MaxLength = 0;        // 0: no limit
};

enum class TKeyResult {
  Ignored,   // dropped; the text is as before (apart from a moved caret)
  Changed,   // the text or caret changed
  Enter,     // Enter: nothing inserted, the box fires its Enter event
};

// Applies one typed character (backspace is '\b', Enter '\r') to Edit following the number box
// rules. A text box (bsText) inserts everything but Enter; a number box only digits.
//
// An amount box keeps every character as typed: whether the text is an amount is for the amount
// reader to say (AmountFromText), so "1.234,56", "(12.50)" or a mistyped "12o" stay as they were
// typed, to be read or refused as a whole, never shortened to something else by dropped keys.
// With AllowNegative the minus key puts a minus before or after the number, or takes it away.
TKeyResult TypeKey(TBoxEdit& Edit, QChar Key, const TNumberKeyRules& Rules);

// Pasted text: into an amount box as it is (line breaks and tabs left out), into a number box
// through the key filter, character by character. Nothing is pasted where the text would pass
// the length limit.
TKeyResult PasteText(TBoxEdit& Edit, const QString& Pasted, const TNumberKeyRules& Rules);

// The amount as it is shown while the user edits it: without MinusLeads "#0.##;#0.##-" (at most
// two decimals, trailing minus), with MinusLeads the shortest plain decimal text ("-12.5").
// Uses the regional decimal separator; no thousands separator and no currency symbol.
QString EditingForm(Currency Value, bool MinusLeads);

// The amount of a box's text under the regional settings in force (AmountReader.h): empty text
// is 0; nothing when the text is not an amount.
std::optional<Currency> AmountFromText(const QString& Text, bool AllowNegative);
// The refusal of such a text, naming the form expected.
QString NotAnAmount(const QString& Text, bool AllowNegative);

// Whole number of a bsNumber text; a leading or trailing minus makes it negative; empty or
// not a number gives 0.
int IntFromText(const QString& Text);
