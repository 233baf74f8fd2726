/*
 * Tests the logic behind the program's number boxes and number pad without any widget. It covers
 * how typed and pasted keys are filtered, how amounts turn into editable text and are read back,
 * and how the pad builds its display. Each filter case goes through Rules, which builds a
 * TNumberKeyRules with the default length for its box state. Type then feeds the keys one by one
 * into a TBoxEdit through TypeKey. RegionalScope swaps the money format for one block and restores
 * the defaults when the block ends, so later tests see the defaults again.
 */
#include <gtest/gtest.h>

#include "MoneyFormat.h"
#include "NumPadLogic.h"
#include "NumberBoxLogic.h"

namespace {

// Regional settings for one test, the defaults back afterwards.
struct RegionalScope {
  // Starts from default settings, so only the two separators and the negative currency format
  // differ from the defaults.
  explicit RegionalScope(const char* Decimal, const char* Thousand, int Negative = 1) {
    TRegionalSettings S;
    S.DecimalSeparator = Decimal;
    S.ThousandSeparator = Thousand;
    S.NegativeCurrencyFormat = Negative;
    InitMoneyFormat(S);
  }
  // The destructor runs when the enclosing block ends, so the defaults come back even after a
  // failed EXPECT.
  ~RegionalScope() { InitMoneyFormat(TRegionalSettings{}); }
};

// Types Keys one by one at the caret ('\b' backspace) into Start; returns the text.
QString Type(const QString& Keys, const TNumberKeyRules& Rules, const QString& Start = {}) {
  // The fields are text, caret and selection length, as the selection tests below use them; here
  // the caret sits after Start and nothing is selected.
  TBoxEdit E{Start, static_cast<int>(Start.size()), 0};
  for (QChar K : Keys) TypeKey(E, K, Rules);
  return E.Text;
}

TNumberKeyRules Rules(TBoxState State, bool AllowNegative = false, bool MinusLeads = true, QChar Sep = u'.') {
  TNumberKeyRules R;
  R.State = State;
  R.AllowNegative = AllowNegative;
  R.MinusLeads = MinusLeads;
  R.DecimalSep = Sep;
  // The grouping separator is whichever of point and comma is not the decimal separator, so a
  // comma decimal reads 1.234,56.
  R.ThousandsSep = Sep == u'.' ? QStringLiteral(",") : QStringLiteral(".");
  // The cases below show the default limits: 12 digits for an amount and 9 for a whole number.
  R.MaxLength = DefaultMaxLength(State);
  return R;
}

}  // namespace

TEST(NumberBoxFilter, KeysTypedIntoABox) {
  struct Case {
    const char* Name;
    TNumberKeyRules Rules;
    QString Keys, Expected;
  } Cases[] = {
      // An amount box keeps what is typed; the amount reader takes it or refuses it whole.
      {"second point kept", Rules(bsCurrency), "12.5.6", "12.5.6"},
      {"letters kept in an amount box", Rules(bsCurrency), "12o", "12o"},
      {"grouping kept", Rules(bsCurrency, false, true, u','), "1.234,56", "1.234,56"},
      {"letters dropped in a number box", Rules(bsNumber), "a1b2c", "12"},
      {"backspace works", Rules(bsNumber), "123\b\b4", "14"},
      {"no point in a number box", Rules(bsNumber), "1.5", "15"},
      {"minus kept without AllowNegative, to be refused", Rules(bsCurrency), "-12", "-12"},
      {"minus ignored in a number box without AllowNegative", Rules(bsNumber), "-7", "7"},
      {"trailing minus stays at the end", Rules(bsCurrency, true, false), "5-0", "50-"},
      {"trailing minus toggled off", Rules(bsCurrency, true, false), "5-0-", "50"},
      {"backspace before a trailing minus", Rules(bsCurrency, true, false), "12-\b", "1-"},
      {"leading minus", Rules(bsCurrency, true, true), "5-0", "-50"},
      {"leading minus typed first", Rules(bsCurrency, true, true), "-5", "-5"},
      {"leading minus toggled off", Rules(bsCurrency, true, true), "-5-", "5"},
      {"brackets", Rules(bsCurrency, true, true), "(12)", "(12)"},
      {"negative whole number", Rules(bsNumber, true, true), "4-2", "-42"},
      {"amount limit 12", Rules(bsCurrency), "1234567890123", "123456789012"},
      {"thousands separators not counted", Rules(bsCurrency), "123,456,789,012.5", "123,456,789,012"},
      {"number limit 9", Rules(bsNumber), "1234567890", "123456789"},
      {"text box filters nothing", Rules(bsText), "Ab-1.x", "Ab-1.x"},
  };
  // The case name is streamed into the failure message so that a failing row can be identified.
  for (const Case& C : Cases) EXPECT_EQ(Type(C.Keys, C.Rules), C.Expected) << C.Name;
}

TEST(NumberBoxFilter, EnterInsertsNothing) {
  TBoxEdit E{"12", 2, 0};
  // TypeKey reports Enter to its caller instead of inserting it, in a text box as well as in an
  // amount box.
  EXPECT_EQ(TypeKey(E, u'\r', Rules(bsCurrency)), TKeyResult::Enter);
  EXPECT_EQ(TypeKey(E, u'\r', Rules(bsText)), TKeyResult::Enter);
  EXPECT_EQ(E.Text, "12");
}

TEST(NumberBoxFilter, TypingReplacesTheSelection) {
  // The whole text is selected on entering; its point does not stop a new one.
  TBoxEdit E{"12.5", 0, 4};
  // With all four characters selected, the typed point replaces them, so the old point does not
  // count against the new one.
  EXPECT_EQ(TypeKey(E, u'.', Rules(bsCurrency)), TKeyResult::Changed);
  EXPECT_EQ(E.Text, ".");
  // A full box takes a key that replaces selected characters.
  TBoxEdit Full{"123456789", 8, 1};
  EXPECT_EQ(TypeKey(Full, u'0', Rules(bsNumber)), TKeyResult::Changed);
  EXPECT_EQ(Full.Text, "123456780");
  // After the replacement the caret sits at the end with nothing selected, so a tenth digit goes
  // over the limit of 9 and is refused.
  EXPECT_EQ(TypeKey(Full, u'1', Rules(bsNumber)), TKeyResult::Ignored);
}

TEST(NumberBoxFilter, PastedAmountsStayWhole) {
  TBoxEdit E;
  // Spaces and the newline at the ends are trimmed, but the symbol, the grouping and the trailing
  // letter stay, so the amount reader refuses the text as a whole.
  PasteText(E, " $1,234.50 x\n", Rules(bsCurrency));
  EXPECT_EQ(E.Text, "$1,234.50 x");  // refused by the reader, not cut to 1234.50
  TBoxEdit Comma;
  PasteText(Comma, "1.234,50", Rules(bsCurrency, false, true, u','));
  EXPECT_EQ(Comma.Text, "1.234,50");
  TBoxEdit TooLong{"12", 2, 0};
  // 11 pasted digits plus the 2 already in the box exceed 12, so the paste is refused whole
  // instead of being cut.
  EXPECT_EQ(PasteText(TooLong, "12345678901", Rules(bsCurrency)), TKeyResult::Ignored);
  EXPECT_EQ(TooLong.Text, "12");
  TBoxEdit Long;
  // A number box, unlike the amount paste above, cuts pasted digits to its limit of 9.
  PasteText(Long, "12345678901234567", Rules(bsNumber));
  EXPECT_EQ(Long.Text, "123456789");
}

TEST(NumberBoxEditingForm, BothMinusPositions) {
  // Currency holds ten-thousandths: 12345000 is 1234.5 and -50 is -0.005. The leading form keeps
  // up to four decimals, while the trailing form rounds to two, so -0.005 gives 0.01- and -0.004
  // gives 0.
  struct Case {
    Currency Value;
    QString Leading, Trailing;
  } Cases[] = {
      {12345000, "1234.5", "1234.5"},
      {-125000, "-12.5", "12.5-"},
      {0, "0", "0"},
      {-50, "-0.005", "0.01-"},      // trailing form rounds to two decimals
      {-40, "-0.004", "0"},          // ... and a negative that rounds to nothing is plain 0
      {123456, "12.3456", "12.35"},
      {70000, "7", "7"},
  };
  for (const Case& C : Cases) {
    EXPECT_EQ(EditingForm(C.Value, true), C.Leading) << C.Value;
    EXPECT_EQ(EditingForm(C.Value, false), C.Trailing) << C.Value;
  }
  RegionalScope Comma(",", ".");
  // With a comma decimal, the trailing form uses the comma and no grouping: -1234.5 gives 1234,5-.
  EXPECT_EQ(EditingForm(-12345000, false), "1234,5-");
}

TEST(NumberBoxText, AmountsAndNumbers) {
  // The box's own money format reads back; what is not an amount gives nothing.
  EXPECT_EQ(AmountFromText("$1,234.50", false), 12345000);
  EXPECT_EQ(AmountFromText("($1,234.50)", true), -12345000);
  // The second argument allows negatives; without it, the bracketed form is refused with nullopt.
  EXPECT_EQ(AmountFromText("($1,234.50)", false), std::nullopt);
  EXPECT_EQ(AmountFromText("12.5-", true), -125000);
  // Empty text reads as zero, not as a refusal.
  EXPECT_EQ(AmountFromText("", false), 0);
  EXPECT_EQ(AmountFromText("1.2.3", false), std::nullopt);
  // The message shows the current format as its example; with negatives allowed it adds the
  // negative form, as the comma block below shows.
  EXPECT_EQ(NotAnAmount("1.2.3", false), "'1.2.3' is not an amount. Type it as 1,234.56.");
  {
    // Negative format 8 puts the minus in front, as the message below shows with -1.234,56.
    RegionalScope Comma(",", ".", 8);
    EXPECT_EQ(AmountFromText("1.234,5", false), 12345000);
    EXPECT_EQ(AmountFromText("12,5", false), 125000);
    // Once the comma is the decimal separator, a point is no longer one, so 12.5 is refused.
    EXPECT_EQ(AmountFromText("12.5", false), std::nullopt);
    EXPECT_EQ(NotAnAmount("12.5", true), "'12.5' is not an amount. Type it as 1.234,56 or -1.234,56.");
  }
  EXPECT_EQ(IntFromText("42"), 42);
  EXPECT_EQ(IntFromText("-42"), -42);
  // A trailing minus is read as well as a leading one.
  EXPECT_EQ(IntFromText("42-"), -42);
  EXPECT_EQ(IntFromText(""), 0);
  // Unreadable text gives 0, not a refusal, unlike AmountFromText.
  EXPECT_EQ(IntFromText("4a"), 0);
}

TEST(NumPadLogic, Limits) {
  struct Case {
    bool CurrencyPad;
    QString Keys, Expected;
  } Cases[] = {
      {true, "12.345", "12.34"},          // two decimals
      {true, "1.2.3", "1.23"},            // one point
      {true, "1234567890123", "123456789012"},
      {true, "12345678901.5", "12345678901."},  // the point counts toward the 12
      {false, "1234567890", "123456789"},
      {false, "1.5", "15"},               // no point on a whole-number pad
      {true, "123<<4", "14"},
      {true, "12C3", "3"},
      {true, "<", ""},
  };
  for (const Case& C : Cases) {
    QString Display;
    // Each key updates Display in place: '<' removes the last character and 'C' clears the
    // display, as the last three cases show.
    for (QChar K : C.Keys) NumPadKey(Display, K, C.CurrencyPad);
    EXPECT_EQ(Display, C.Expected) << C.Keys.toStdString();
  }
  // NumPadAmount also returns ten-thousandths; a bare trailing point means no decimals, and a
  // leading point gives a fraction (.05 is 500).
  EXPECT_EQ(NumPadAmount("12.5"), 125000);
  EXPECT_EQ(NumPadAmount("12."), 120000);
  EXPECT_EQ(NumPadAmount(".05"), 500);
  // The 12-digit maximum, scaled by 10000, needs 64 bits, hence the LL literal.
  EXPECT_EQ(NumPadAmount("123456789012"), 123456789012LL * 10000);
}
