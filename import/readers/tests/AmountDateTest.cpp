// Amount and date texts as banks write them: exact values, and refusal of what is not one.
#include <gtest/gtest.h>

#include "MoneyFormat.h"
#include "StatementText.h"

namespace {

struct TAmountCase {
  const char* Text;
  char Dec, Thou;
  bool Ok;
  Currency Value;  // times 10000
};

TEST(StatementAmount, ParsesBankFormsExactly) {
  const TAmountCase Cases[] = {
      {"12.50", '.', 0, true, 125000},
      {"-1.234,56", ',', '.', true, -12345600},
      {"(12.50)", '.', 0, true, -125000},
      {"12.50-", '.', 0, true, -125000},
      {"+3", '.', 0, true, 30000},
      {" 1,234,567.89 ", '.', ',', true, 12345678900},
      {"1 234,56", ',', ' ', true, 12345600},
      {"1\xC2\xA0" "234,56", ',', ' ', true, 12345600},  // no-break space before the group
      {"$-7.05", '.', 0, true, -70500},
      {"-\xE2\x82\xAC" "7,05", ',', '.', true, -70500},
      {"7.05 EUR", '.', 0, true, 70500},
      {"0.1234", '.', 0, true, 1234},
      {"0.12340", '.', 0, true, 1234},
      {".5", '.', 0, true, 5000},
      {"1,23,456.00", '.', ',', true, 1234560000},  // lakh grouping
      {"0.0000001", '.', 0, false, 0},               // finer than the book keeps
      {"12,50", '.', ',', false, 0},                  // a decimal comma read with the wrong mapping
      {"1,234.56", '.', 0, false, 0},                 // separator not expected
      {"1.2.3", '.', 0, false, 0},
      {"", '.', 0, false, 0},
      {"-", '.', 0, false, 0},
      {"--5", '.', 0, false, 0},
      {"(-5)", '.', 0, false, 0},
      {"abc", '.', 0, false, 0},
      {"12a", '.', 0, false, 0},
      {"99999999999999.99", '.', 0, true, 999999999999999900},
      {"999999999999999", '.', 0, false, 0},          // would not fit
  };
  for (const TAmountCase& C : Cases) {
    Currency V = -1;
    EXPECT_EQ(ParseStatementAmount(C.Text, C.Dec, C.Thou, V), C.Ok) << C.Text;
    if (C.Ok) {
      EXPECT_EQ(V, C.Value) << C.Text;
    }
  }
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
