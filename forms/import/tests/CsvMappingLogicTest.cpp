// The CSV mapping dialog's rules: the preview parsed row by row with the reader itself, what keeps
// a mapping from being used, the amount columns switching over, and the named profiles.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <tuple>

#include "CsvMappingLogic.h"
#include "MoneyFormat.h"
#include "TestSupport.h"

namespace {
std::string Fixture(const char* Name) {
  std::ifstream In(std::string(QB_IMPORT_DATA) + "/" + Name, std::ios::binary);
  std::ostringstream S;
  S << In.rdbuf();
  EXPECT_FALSE(S.str().empty()) << Name;
  return S.str();
}

// Profiles in memory; Fail makes the next saves fail as a full or read-only store would.
struct TMemoryStore {
  std::vector<TCsvProfile> Stored;
  bool Fail = false;
  TCsvProfileStore Store() {
    return {[this] { return Stored; },
            [this](const std::vector<TCsvProfile>& P) {
              if (Fail) return false;
              Stored = P;
              return true;
            }};
  }
};

TCsvMapping GermanDebitCredit() {
  TCsvMapping M;
  M.Delimiter = ';';
  M.SkipLines = 2;
  M.DateColumn = 0;
  M.DateFormat = "dd.MM.yyyy";
  M.AmountColumn = -1;
  M.DescriptionColumn = 1;
  M.DebitColumn = 2;
  M.CreditColumn = 3;
  M.DecimalSeparator = ',';
  M.ThousandsSeparator = '.';
  return M;
}
}  // namespace

TEST(CsvMappingLogic, PreviewParsesEachDataRowWithTheMapping) {
  TMemoryStore Mem;
  TCsvMappingLogic Map(Fixture("debit_credit_semicolon.csv"), Mem.Store());
  Map.SetMapping(GermanDebitCredit());
  EXPECT_FALSE(Map.SignedAmount());
  EXPECT_EQ(Map.Problem(), "");
  ASSERT_EQ(Map.Rows().size(), 7u);
  EXPECT_TRUE(Map.Rows()[0].Header);
  EXPECT_TRUE(Map.Rows()[1].Header);
  EXPECT_FALSE(Map.Rows()[1].Parsed);
  const TCsvPreviewRow& Salary = Map.Rows()[2];
  ASSERT_TRUE(Salary.Parsed) << Salary.Error;
  EXPECT_EQ(Salary.Date, FormatDate(EncodeDate(2025, 12, 2)));
  EXPECT_EQ(Salary.Amount, FormatMoney(Money(3150)));
  EXPECT_EQ(Map.Rows()[3].Amount, FormatMoney(Money(-87.45)));  // debit is money out
  EXPECT_EQ(Map.Rows()[4].Amount, FormatMoney(Money(-1100)));   // thousands separator
  EXPECT_EQ(Map.ErrorCount(), 0);
  EXPECT_EQ(Map.RoleOf(0), crDate);
  EXPECT_EQ(Map.RoleOf(1), crDescription);
  EXPECT_EQ(Map.RoleOf(2), crDebit);
  EXPECT_EQ(Map.RoleOf(3), crCredit);
}

// A wrong date format fails only the rows it cannot read, each with the reader's message.
TEST(CsvMappingLogic, RowsThatDoNotParseCarryTheReadersMessage) {
  TMemoryStore Mem;
  TCsvMappingLogic Map(Fixture("signed_ddmmyyyy.csv"), Mem.Store());
  Map.Mapping.DateFormat = "MM/dd/yyyy";
  Map.Refresh();
  ASSERT_EQ(Map.Rows().size(), 6u);
  EXPECT_TRUE(Map.Rows()[1].Parsed);  // 01/12/2025 reads as 12 January
  EXPECT_EQ(Map.Rows()[1].Date, FormatDate(EncodeDate(2025, 1, 12)));
  EXPECT_FALSE(Map.Rows()[3].Parsed);  // 15/12/2025: no month 15
  EXPECT_FALSE(Map.Rows()[3].Error.empty());
  EXPECT_EQ(Map.ErrorCount(), 3);
  // The mapping itself is sound: the user may go on, and the reader refuses those lines alone.
  EXPECT_EQ(Map.Problem(), "");
}

// The preview says of each row what the reader will do: read it, refuse it, or pass it over as no
// transaction; rows keep the file's line numbers (blank lines counted), and the proposal of
// columns reads a card statement with its flag column.
TEST(CsvMappingLogic, PreviewSaysWhichRowsAreRefusedOrNoTransactions) {
  TMemoryStore Mem;
  TCsvMappingLogic Map("Date Processed,Description,Amount,\n\nPending,SHOP,\xC2\xA3" "7.40,\n"
                       "12-Dec-2019,INSURANCE,\"\xC2\xA3" "1,183.23\",\n,MORE TEXT,,\n"
                       "13-Dec-2019,REFERENCE,DEP-1001,\n02-Dec-2019,PAYMENT,\"+ \xC2\xA3" "1,100.00\",CR\n",
                       Mem.Store());
  Map.Propose();
  EXPECT_EQ(Map.Problem(), "");
  EXPECT_EQ(Map.Mapping.FlagColumn, 3);
  EXPECT_TRUE(Map.Mapping.AmountsAreMoneyOut);
  ASSERT_EQ(Map.Rows().size(), 6u);
  std::vector<int> Lines;
  for (const TCsvPreviewRow& R : Map.Rows()) Lines.push_back(R.Line);
  EXPECT_EQ(Lines, (std::vector<int>{1, 3, 4, 5, 6, 7}));
  EXPECT_TRUE(Map.Rows()[0].Header);
  EXPECT_EQ(Map.Rows()[1].Skip, "\"Pending\" in column 1 is no date");
  EXPECT_EQ(Map.Rows()[2].Amount, FormatMoney(Money(-1183.23)));
  EXPECT_EQ(Map.Rows()[3].Skip, "the rest of the line above");
  EXPECT_EQ(Map.Rows()[4].Error, "\"DEP-1001\" in column 3 is not an amount: \"DEP\" is not a currency code.");
  EXPECT_EQ(Map.Rows()[5].Amount, FormatMoney(Money(1100)));
  EXPECT_EQ(Map.RoleOf(3), crFlag);
  EXPECT_EQ(std::tuple(Map.ParsedCount(), Map.ErrorCount(), Map.SkipCount()), std::tuple(2, 1, 2));
}

TEST(CsvMappingLogic, EncodingDecidesHowTheCellsRead) {
  TMemoryStore Mem;
  TCsvMappingLogic Map(Fixture("windows1252.csv"), Mem.Store());
  Map.Mapping.Delimiter = ';';
  Map.Mapping.Windows1252 = true;
  Map.Refresh();
  ASSERT_GE(Map.Rows().size(), 2u);
  EXPECT_EQ(Map.Rows()[1].Cells.at(1), "Caf\xC3\xA9 de la Gare");
}

TEST(CsvMappingLogic, ProblemsThatKeepTheMappingFromUse) {
  struct TCase {
    const char* Why;
    void (*Change)(TCsvMappingLogic&);
    const char* Problem;
  };
  const TCase Cases[] = {
      {"fine as it is", [](TCsvMappingLogic&) {}, ""},
      {"no date column", [](TCsvMappingLogic& M) { M.Mapping.DateColumn = -1; }, "Choose the date column."},
      {"no amount column", [](TCsvMappingLogic& M) { M.Mapping.AmountColumn = -1; }, "Choose the amount column."},
      {"debit without credit", [](TCsvMappingLogic& M) { M.SetSignedAmount(false); }, ""},
      {"neither debit nor credit",
       [](TCsvMappingLogic& M) {
         M.SetSignedAmount(false);
         M.Mapping.DebitColumn = -1;
       },
       "Choose the debit or the credit column."},
      {"column past the file", [](TCsvMappingLogic& M) { M.Mapping.DescriptionColumn = 3; },
       "Column 4 is beyond the file's 3 columns."},
      {"format without year", [](TCsvMappingLogic& M) { M.Mapping.DateFormat = "dd/MM"; }, "The date format needs d, M and y."},
      {"same separators",
       [](TCsvMappingLogic& M) {
         M.Mapping.DecimalSeparator = ',';
         M.Mapping.ThousandsSeparator = ',';
       },
       "The decimal and thousands separators must differ."},
  };
  for (const TCase& C : Cases) {
    TMemoryStore Mem;
    TCsvMappingLogic Map(Fixture("signed_ddmmyyyy.csv"), Mem.Store());
    C.Change(Map);
    Map.Refresh();
    EXPECT_EQ(Map.Problem(), C.Problem) << C.Why;
    // No row is judged by a mapping that cannot be used.
    if (*C.Problem) {
      EXPECT_EQ(Map.ErrorCount(), 0) << C.Why;
    }
  }
  TMemoryStore Mem;
  TCsvMappingLogic Empty("", Mem.Store());
  EXPECT_EQ(Empty.Problem(), "The file has no rows to show.");
}

TEST(CsvMappingLogic, AmountColumnsSwitchOverAndBack) {
  TMemoryStore Mem;
  TCsvMappingLogic Map(Fixture("signed_ddmmyyyy.csv"), Mem.Store());
  ASSERT_TRUE(Map.SignedAmount());
  Map.SetSignedAmount(false);
  EXPECT_EQ(Map.Mapping.AmountColumn, -1);
  EXPECT_EQ(Map.Mapping.DebitColumn, 1);
  EXPECT_EQ(Map.RoleOf(1), crDebit);
  Map.SetSignedAmount(true);
  EXPECT_EQ(Map.Mapping.AmountColumn, 1);
  EXPECT_EQ(Map.Mapping.DebitColumn, -1);
  EXPECT_EQ(Map.RoleOf(1), crAmount);
}

TEST(CsvMappingLogic, ProfilesAreSavedLoadedAndDeleted) {
  TMemoryStore Mem;
  {
    TCsvMappingLogic Map(Fixture("debit_credit_semicolon.csv"), Mem.Store());
    Map.SetMapping(GermanDebitCredit());
    EXPECT_TRUE(Map.SaveProfile("Sparkasse"));
    EXPECT_FALSE(Map.SaveProfile("  "));
    Map.SetMapping(TCsvMapping{});
    EXPECT_TRUE(Map.SaveProfile("Plain"));
    ASSERT_TRUE(Map.LoadProfile("Sparkasse"));
    EXPECT_TRUE(Map.SaveProfile("Sparkasse"));  // replaced, not added
  }
  ASSERT_EQ(Mem.Stored.size(), 2u);
  // A new opening reads what was kept and takes a profile's way of reading the amount.
  TCsvMappingLogic Map(Fixture("debit_credit_semicolon.csv"), Mem.Store());
  EXPECT_EQ(Map.ProfileNames(), (std::vector<std::string>{"Sparkasse", "Plain"}));
  ASSERT_TRUE(Map.LoadProfile("Plain"));
  EXPECT_TRUE(Map.SignedAmount());
  EXPECT_EQ(Map.Mapping.Delimiter, ',');
  EXPECT_FALSE(Map.LoadProfile("Nobody"));

  Mem.Fail = true;
  EXPECT_FALSE(Map.DeleteProfile("Plain"));
  EXPECT_EQ(Map.ProfileNames().size(), 2u);  // the store refused: nothing changed
  Mem.Fail = false;
  EXPECT_TRUE(Map.DeleteProfile("Plain"));
  EXPECT_FALSE(Map.DeleteProfile("Plain"));
  ASSERT_EQ(Mem.Stored.size(), 1u);
  EXPECT_EQ(Mem.Stored[0].Name, "Sparkasse");
  EXPECT_EQ(Mem.Stored[0].Mapping.DebitColumn, 2);
  EXPECT_EQ(Mem.Stored[0].Mapping.AmountColumn, -1);
}
