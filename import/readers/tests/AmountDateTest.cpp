// Amount and date texts as banks write them: exact values, and refusal of what is not one.
#include <gtest/gtest.h>

#include "MoneyFormat.h"
#include "StatementText.h"

namespace {

struct TAmountCase {
  const char* Text;
  char Dec, Thou;
  const char* Why;  // nullptr: an amount of Value; else why it is none
  Currency Value;   // times 10000
  bool Rounded = false;
};

// A cell is an amount only when what is left after a currency sign or a real ISO 4217 code, a
// sign or brackets and the grouping is a number; otherwise the reader says why.
TEST(StatementAmount, CellsAreAmountsOrRefusedWithTheReason) {
  const char* const NoNumber = "it is no number with \".\" as decimal separator and no thousands separator";
  const TAmountCase Cases[] = {
      {"12.50", '.', 0, nullptr, 125000},
      {"-1.234,56", ',', '.', nullptr, -12345600},
      {"(12.50)", '.', 0, nullptr, -125000},
      {"12.50-", '.', 0, nullptr, -125000},
      {"+3", '.', 0, nullptr, 30000},
      {" 1,234,567.89 ", '.', ',', nullptr, 12345678900},
      {"1 234,56", ',', ' ', nullptr, 12345600},
      {"1\xC2\xA0" "234,56", ',', ' ', nullptr, 12345600},  // no-break space before the group
      {"11'373.94", '.', '\'', nullptr, 113739400},
      {"1,23,456.00", '.', ',', nullptr, 1234560000},      // lakh grouping
      {"$-7.05", '.', 0, nullptr, -70500},
      {"-\xE2\x82\xAC" "7,05", ',', '.', nullptr, -70500},
      {"+ \xC2\xA3" "1,100.00", '.', ',', nullptr, 11000000},  // sign, space, pound sign
      {"(\xC2\xA3" "5.00)", '.', ',', nullptr, -50000},
      {"R$ 24.783,31", ',', '.', nullptr, 247833100},
      {"7.05 EUR", '.', 0, nullptr, 70500},
      {"EUR-7.05", '.', 0, nullptr, -70500},
      {"CHF 1'000.00", '.', '\'', nullptr, 10000000},
      {"12,50 kr", ',', '.', nullptr, 125000},
      {"0.1234", '.', 0, nullptr, 1234},
      {"-3.77000", '.', 0, nullptr, -37700},               // more zeros than the book keeps: exact
      {".5", '.', 0, nullptr, 5000},
      {"99999999999999.99", '.', 0, nullptr, 999999999999999900},
      // More decimals than the book keeps: rounded half to even, and said.
      {"1.23455", '.', 0, nullptr, 12346, true},
      {"1.23445", '.', 0, nullptr, 12344, true},
      {"1.234451", '.', 0, nullptr, 12345, true},
      {"-0.00005", '.', 0, nullptr, 0, true},
      // References, codes that are no currency, letters.
      {"DEP-1001", '.', ',', "\"DEP\" is not a currency code", 0},
      {"CHQ 3001", '.', ',', "\"CHQ\" is not a currency code", 0},
      {"1001 ABC", '.', 0, "\"ABC\" is not a currency code", 0},
      {"INV2024", '.', 0, "\"INV\" is not a currency code", 0},
      {"12a", '.', 0, "it holds letters", 0},
      {"abc", '.', 0, "it holds letters", 0},
      {"EUR", '.', 0, "it holds letters", 0},
      // Separators that do not fit the mapping, signs twice, nothing at all.
      {"12,50", '.', ',', "it is no number with \".\" as decimal separator and \",\" between groups of thousands", 0},
      {"1,234.56", '.', 0, NoNumber, 0},
      {"1.2.3", '.', 0, NoNumber, 0},
      {"1,2345.00", '.', ',', "it is no number with \".\" as decimal separator and \",\" between groups of thousands", 0},
      {"--5", '.', 0, NoNumber, 0},
      {"(-5)", '.', 0, NoNumber, 0},
      {"-", '.', 0, "it has no digits", 0},
      {"", '.', 0, "it is empty", 0},
      {"999999999999999", '.', 0, "it is too large", 0},
  };
  for (const TAmountCase& C : Cases) {
    SCOPED_TRACE(C.Text);
    const TAmountRead R = ReadStatementAmount(C.Text, C.Dec, C.Thou);
    EXPECT_EQ(R.Ok, C.Why == nullptr);
    if (C.Why) {
      EXPECT_EQ(R.Why, C.Why);
    } else {
      EXPECT_EQ(R.Amount, C.Value);
      EXPECT_EQ(R.Rounded, C.Rounded);
    }
  }
  EXPECT_EQ(RoundedAmountNote("1.23455", 12346), "\"1.23455\" has more decimals than the book keeps; read as 1.2346");
  EXPECT_TRUE(IsCurrencyCode("EUR"));
  EXPECT_TRUE(IsCurrencyCode("DEM"));
  EXPECT_FALSE(IsCurrencyCode("DEP"));
  EXPECT_FALSE(IsCurrencyCode("eur"));
}

struct TDateCase {
  const char* Text;
  const char* Format;
  int Y, M, D;  // Y 0: refused
};

TEST(StatementDate, FollowsTheFormat) {
  const TDateCase Cases[] = {
      {"31/12/2025", "dd/MM/yyyy", 2025, 12, 31},
      {"1/2/2025", "dd/MM/yyyy", 2025, 2, 1},
      {"12/31/25", "MM/dd/yy", 2025, 12, 31},
      {"01.01.99", "dd.MM.yy", 1999, 1, 1},
      {"2025-12-31", "yyyy-MM-dd", 2025, 12, 31},
      {"2025-12-31T10:22:00", "yyyy-MM-dd", 2025, 12, 31},
      {"2025-12-31 10:22", "yyyy-MM-dd", 2025, 12, 31},
      {"31 Dec 2025", "dd MMM yyyy", 2025, 12, 31},
      {"31-dec-25", "dd-MMM-yy", 2025, 12, 31},
      {"12-Dec-2019", "dd-MMM-yyyy", 2019, 12, 12},
      {"3 September 2025", "d MMMM yyyy", 2025, 9, 3},
      {"March 5, 2025", "MMMM d, yyyy", 2025, 3, 5},
      {"5 Sept 2025", "d MMM yyyy", 0, 0, 0},        // no month is called so
      {"31 Foo 2025", "dd MMM yyyy", 0, 0, 0},
      {"20251231", "yyyyMMdd", 2025, 12, 31},
      {"29/02/2024", "dd/MM/yyyy", 2024, 2, 29},
      {"29/02/2025", "dd/MM/yyyy", 0, 0, 0},
      {"31/04/2025", "dd/MM/yyyy", 0, 0, 0},
      {"12/31/2025", "dd/MM/yyyy", 0, 0, 0},
      {"31.12.2025", "dd/MM/yyyy", 0, 0, 0},
      {"31/12/2025x", "dd/MM/yyyy", 0, 0, 0},
      {"31/12", "dd/MM/yyyy", 0, 0, 0},
      {"", "dd/MM/yyyy", 0, 0, 0},
      {"31/12/2025", "dd/MM", 0, 0, 0},  // a format without a year gives no day
  };
  for (const TDateCase& C : Cases) {
    TDateTime Date = 0;
    const bool Ok = ParseStatementDate(C.Text, C.Format, Date);
    EXPECT_EQ(Ok, C.Y != 0) << C.Text << " as " << C.Format;
    if (Ok && C.Y) {
      EXPECT_EQ(Date, EncodeDate(C.Y, C.M, C.D)) << C.Text;
    }
  }
}

// Month names of the user's language as well as English ones, with an abbreviation's dot.
TEST(StatementDate, MonthNamesInTheRegionalLanguage) {
  TRegionalSettings German;
  German.ShortMonthNames = {"Jan", "Feb", "M\xC3\xA4r", "Apr", "Mai", "Jun", "Jul", "Aug", "Sep", "Okt", "Nov", "Dez"};
  German.LongMonthNames = {"Januar", "Februar", "M\xC3\xA4rz", "April", "Mai", "Juni",
                           "Juli", "August", "September", "Oktober", "November", "Dezember"};
  TRegionalSettings French;
  French.ShortMonthNames = {"janv.", "f\xC3\xA9vr.", "mars", "avr.", "mai", "juin", "juil.", "ao\xC3\xBBt", "sept.", "oct.", "nov.", "d\xC3\xA9" "c."};
  French.LongMonthNames = {"janvier", "f\xC3\xA9vrier", "mars", "avril", "mai", "juin", "juillet", "ao\xC3\xBBt",
                           "septembre", "octobre", "novembre", "d\xC3\xA9" "cembre"};
  const struct {
    const TRegionalSettings* Regional;
    const char* Text;
    const char* Format;
    int M;  // 0: refused
  } Cases[] = {
      {&German, "12-Dez-2019", "dd-MMM-yyyy", 12},   {&German, "01. M\xC3\x84RZ 2024", "dd. MMMM yyyy", 3},
      {&German, "12-Dec-2019", "dd-MMM-yyyy", 12},   // English stays readable
      {&French, "12 f\xC3\xA9vr. 2024", "dd MMM yyyy", 2}, {&French, "12-F\xC3\xA9vr-2024", "dd-MMM-yyyy", 2},
      {&French, "12 d\xC3\xA9" "cembre 2024", "dd MMMM yyyy", 12}, {&French, "12 Dez 2024", "dd MMM yyyy", 0},
  };
  for (const auto& C : Cases) {
    SCOPED_TRACE(C.Text);
    InitMoneyFormat(*C.Regional);
    TDateTime Date = 0;
    const bool Ok = ParseStatementDate(C.Text, C.Format, Date);
    EXPECT_EQ(Ok, C.M != 0);
    if (Ok) {
      int Y, M, D;
      DecodeDate(Date, Y, M, D);
      EXPECT_EQ(M, C.M);
    }
  }
  InitMoneyFormat(TRegionalSettings());
}

TEST(StatementText, DecodesAndJoins) {
  EXPECT_EQ(DecodeStatementBytes("\xEF\xBB\xBF" "caf\xC3\xA9", false), "caf\xC3\xA9");
  EXPECT_EQ(DecodeStatementBytes("caf\xE9", false), "caf\xEF\xBF\xBD");  // not UTF-8: shown as such
  EXPECT_EQ(DecodeStatementBytes("caf\xE9 \x80", true), "caf\xC3\xA9 \xE2\x82\xAC");
  EXPECT_EQ(DecodeGuessedBytes("caf\xE9"), "caf\xC3\xA9");
  EXPECT_EQ(DecodeGuessedBytes("caf\xC3\xA9"), "caf\xC3\xA9");
  EXPECT_EQ(JoinDescription(" SHOP  12 ", "card 1234"), "SHOP 12 - card 1234");
  EXPECT_EQ(JoinDescription("", "memo"), "memo");
  EXPECT_EQ(JoinDescription("SAME", "SAME"), "SAME");
}

}  // namespace
