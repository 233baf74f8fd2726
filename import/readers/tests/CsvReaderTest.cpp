// CSV statements: the fixture layouts of different banks, the mapped cells that do not parse, and
// the preview rows.
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "ReaderTestSupport.h"

namespace {

TCsvMapping SignedDayFirst() { return {}; }  // the defaults: ',', one header line, dd/MM/yyyy

TCsvMapping DebitCredit() {
  TCsvMapping M;
  M.Delimiter = ';';
  M.SkipLines = 2;
  M.DateColumn = 0;
  M.DateFormat = "dd.MM.yyyy";
  M.AmountColumn = -1;
  M.DebitColumn = 2;
  M.CreditColumn = 3;
  M.DecimalSeparator = ',';
  M.ThousandsSeparator = '.';
  M.DescriptionColumn = 1;
  return M;
}

TCsvMapping QuotedIso() {
  TCsvMapping M;
  M.DateFormat = "yyyy-MM-dd";
  M.ReferenceColumn = 1;
  M.DescriptionColumn = 2;
  M.AmountColumn = 3;
  M.ThousandsSeparator = ',';
  return M;
}

TCsvMapping French1252() {
  TCsvMapping M;
  M.Delimiter = ';';
  M.DecimalSeparator = ',';
  M.ThousandsSeparator = ' ';
  M.Windows1252 = true;
  M.DescriptionColumn = 1;
  M.AmountColumn = 2;
  return M;
}

struct TFixtureCase {
  const char* File;
  TCsvMapping Mapping;
  std::vector<TExpectLine> Lines;
  std::vector<int> SourceLines;
};

TEST(CsvReader, ReadsTheBankLayouts) {
  const TFixtureCase Cases[] = {
      {"signed_ddmmyyyy.csv", SignedDayFirst(),
       {{2025, 12, 1, 250000, "", "SALARY ACME LTD"},
        {2025, 12, 3, -4520, "", "TESCO STORES 2231"},
        {2025, 12, 15, -120000, "", "RENT DECEMBER"},
        {2025, 12, 28, -999, "", "STREAMING SERVICE"},
        {2025, 12, 31, 35, "", "INTEREST"}},
       {2, 3, 4, 5, 6}},
      {"debit_credit_semicolon.csv", DebitCredit(),
       {{2025, 12, 2, 315000, "", "Gehalt Dezember"},
        {2025, 12, 5, -8745, "", "Supermarkt Filiale 12"},
        {2025, 12, 10, -110000, "", "Miete Wohnung"},
        {2025, 12, 18, 21230, "", "Erstattung Versicherung"},
        {2025, 12, 22, -6410, "", "Tankstelle"}},
       {3, 4, 5, 6, 7}},
      {"quoted_reference_iso.csv", QuotedIso(),
       {{2025, 12, 1, -125000, "CHK1001", "Smith, Jones & Co \"Rent\""},
        {2025, 12, 4, 340075, "DEP2002", "Payroll December"},
        {2025, 12, 9, -8990, "CHK1003", "Hardware, Inc."},
        {2025, 12, 20, 1500, "DEP2004", "Refund"}},
       {2, 3, 5, 6}},  // the second record spans two lines
      {"windows1252.csv", French1252(),
       {{2025, 12, 3, -450, "", "Caf\xC3\xA9 de la Gare"},
        {2025, 12, 7, 123456, "", "Virement re\xC3\xA7u Soci\xC3\xA9t\xC3\xA9 G\xC3\xA9n\xC3\xA9rale"},
        {2025, 12, 12, -1200, "", "P\xC3\xA2tisserie \xE2\x82\xAC offre"}},
       {2, 3, 4}},
  };
  for (const TFixtureCase& C : Cases) {
    SCOPED_TRACE(C.File);
    const TStatement S = ReadCsv(ReadData(C.File), C.Mapping);
    EXPECT_EQ(S.Format, TStatementFormat::Csv);
    ASSERT_EQ(S.Lines.size(), C.Lines.size());
    for (std::size_t I = 0; I < C.Lines.size(); ++I) {
      EXPECT_EQ(Show(S.Lines[I]), Show(C.Lines[I]));
      EXPECT_EQ(S.Lines[I].SourceLine, C.SourceLines[I]);
      EXPECT_TRUE(S.Lines[I].FitId.empty());
    }
  }
}

// Each data row as the reader takes it: "2 line -1.00", "3 refused: why", "4 skipped: why".
std::vector<std::string> Outcomes(const TStatement& S) {
  std::vector<std::pair<int, std::string>> Rows;
  for (const TStatementLine& L : S.Lines)
    Rows.emplace_back(L.SourceLine, L.Refusal.empty() ? "line " + std::to_string(L.Amount / 100) : "refused: " + L.Refusal);
  for (const TSkippedRow& R : S.Skipped) Rows.emplace_back(R.SourceLine, "skipped: " + R.Why);
  std::sort(Rows.begin(), Rows.end());
  std::vector<std::string> Out;
  for (const auto& [Line, Text] : Rows) Out.push_back(std::to_string(Line) + " " + Text);
  return Out;
}

struct TRowCase {
  const char* Csv;
  TCsvMapping Mapping;
  std::vector<std::string> Outcomes;
};

// A row that cannot be read is refused on its own with the reason; a row that is no transaction
// (no date: a preamble, a title, "Pending", the rest of a line's text) is passed over and said.
TEST(CsvReader, RefusesRowsThatDoNotReadAndSkipsRowsThatAreNoTransactions) {
  TCsvMapping DebitOnly = DebitCredit();
  DebitOnly.CreditColumn = -1;
  TCsvMapping Refs = QuotedIso();
  Refs.ThousandsSeparator = ',';
  const TRowCase Cases[] = {
      {"Date,Amount,Text\n01/12/2025,1.00,a\n2025-12-02,2.00,b\n", {},
       {"2 line 100", "3 refused: \"2025-12-02\" in column 1 is not a date in the form dd/MM/yyyy."}},
      {"Date,Amount,Text\n01/12/2025,abc,a\n", {}, {"2 refused: \"abc\" in column 2 is not an amount: it holds letters."}},
      {"Date,Amount,Text\n01/12/2025\n", {}, {"2 skipped: there is no column 2 (the amount)"}},
      // A record with a line break inside: the row after it is named by its own line.
      {"Date,Amount,Text\n01/12/2025,1.00,\"two\nlines\"\r\n02/12/2025,x,b\r\n", {},
       {"2 line 100", "4 refused: \"x\" in column 2 is not an amount: it holds letters."}},
      {"Konto;1;;\nDatum;Text;Soll;Haben\n02.12.2025;x;;\n", DebitCredit(), {"3 skipped: no amount"}},
      // Two lines skipped, the blank one counted: the title row below them is no transaction.
      {"Konto;1;;\n\nDatum;Text;Soll;Haben\n02.12.2025;x;12.50;\n", DebitCredit(),
       {"3 skipped: \"Datum\" in column 1 is no date",
        "4 refused: \"12.50\" in column 3 is not an amount: it is no number with \",\" as decimal separator and "
        "\".\" between groups of thousands."}},
      // A debit column alone is a mapping: a card statement of money out.
      {"K;;;\nDatum;Text;Soll;Haben\n02.12.2025;x;12,50;\n;;;\n03.12.2025;y;1.012,50;\n", DebitOnly,
       {"3 line -1250", "5 line -101250"}},
      // References and codes in the amount column are no amounts.
      {"Date,Ref,Text,Amount\n2025-12-01,DEP-1001,Deposit,DEP-1001\n2025-12-02,CHQ 3001,Cheque,CHQ 3001\n"
       "2025-12-03,X,Fee,EUR -3.00\n2025-12-04,X,Big,\"1,001.00\"\n",
       Refs,
       {"2 refused: \"DEP-1001\" in column 4 is not an amount: \"DEP\" is not a currency code.",
        "3 refused: \"CHQ 3001\" in column 4 is not an amount: \"CHQ\" is not a currency code.", "4 line -300",
        "5 line 100100"}},
      // A statement's preamble, a continuation row after each line, a pending row, a footer.
      {"Account,FRANK 666\nBalance,\"6,666.66\"\n\nDate,Value,Text,Out,In\n18/04/2018,18/04/2018,DEBIT PURCHASE,6.66,\n"
       ",,UBER EATS\nPending,,CARD,5.00,\n17/04/2018,17/04/2018,ATM,66.66,\nTotal,,,72.32,\n",
       [] {
         TCsvMapping M;
         M.SkipLines = 0;
         M.AmountColumn = -1;
         M.DebitColumn = 3;
         M.CreditColumn = 4;
         M.ThousandsSeparator = ',';
         return M;
       }(),
       {"1 skipped: \"Account\" in column 1 is no date", "2 skipped: \"Balance\" in column 1 is no date",
        "4 skipped: \"Date\" in column 1 is no date", "5 line -666",
        "6 skipped: no date or amount: the rest of line 5's text", "7 skipped: \"Pending\" in column 1 is no date",
        "8 line -6666", "9 skipped: \"Total\" in column 1 is no date"}},
  };
  for (const TRowCase& C : Cases) {
    SCOPED_TRACE(C.Csv);
    EXPECT_EQ(Outcomes(ReadCsv(C.Csv, C.Mapping)), C.Outcomes);
  }
  // The rest of a line's text on a row of its own joins the line's description.
  TCsvMapping M;
  M.DescriptionColumn = 2;
  const TStatement S = ReadCsv("Date,Amount,Text\n01/12/2025,-1.00,DEBIT PURCHASE\n,,UBER EATS  HELP\n", M);
  ASSERT_EQ(S.Lines.size(), 1u);
  EXPECT_EQ(S.Lines[0].Description, "DEBIT PURCHASE UBER EATS HELP");
}

// What still refuses the whole file: a quoted cell that swallows the rest, a mapping without its
// date or amount.
TEST(CsvReader, RefusesTheFileOnlyWhenItCannotBeSplitOrMapped) {
  TCsvMapping NoAmount;
  NoAmount.AmountColumn = -1;
  TCsvMapping NoDate;
  NoDate.DateColumn = -1;
  const struct {
    const char* Csv;
    TCsvMapping Mapping;
    int Line;
    const char* Text;
    const char* Message;
  } Cases[] = {
      {"Date,Amount,Text\n01/12/2025,1.00,\"open\n02/12/2025,2.00,b\n", {}, 2, "01/12/2025,1.00,\"open",
       "A quoted cell is not closed."},
      {"a,b\n", NoAmount, 0, "", "The column mapping names no amount column (or debit and credit columns)."},
      {"a,b\n", NoDate, 0, "", "The column mapping names no date column."},
  };
  for (const auto& C : Cases) {
    SCOPED_TRACE(C.Csv);
    try {
      ReadCsv(C.Csv, C.Mapping);
      ADD_FAILURE() << "no error";
    } catch (const TStatementError& E) {
      EXPECT_STREQ(E.what(), C.Message);
      EXPECT_EQ(E.SourceLine, C.Line);
      EXPECT_EQ(E.Text, C.Text);
    }
  }
}

// Which way the money goes: the amount column's own sign, a sign convention of money out, a flag
// column that says debit or credit in the banks' words.
TEST(CsvReader, SignConventionAndDebitCreditFlags) {
  TCsvMapping Card;  // purchases positive, the payment flagged "CR" (a card statement)
  Card.DateFormat = "dd-MMM-yyyy";
  Card.DescriptionColumn = 1;
  Card.AmountColumn = 2;
  Card.FlagColumn = 3;
  Card.AmountsAreMoneyOut = true;
  Card.ThousandsSeparator = ',';
  const TStatement S = ReadCsv(
      "\xEF\xBB\xBF" "Date Processed,Description,Amount,\nPending,SHOP,\xC2\xA3" "67.40,\n"
      "12-Dec-2019,INSURANCE,\"\xC2\xA3" "1,183.23\",\n02-Dec-2019,PAYMENT RECEIVED,\"+ \xC2\xA3" "1,100.00\",CR\n"
      "02-Dec-2019,REFUND,-\xC2\xA3" "5.00,\n",
      Card);
  EXPECT_EQ(Outcomes(S), (std::vector<std::string>{"2 skipped: \"Pending\" in column 1 is no date", "3 line -118323",
                                                    "4 line 110000", "5 line 500"}));

  const struct {
    const char* Flag;
    const char* Amount;
    Currency Cents;  // 0: refused
  } Flags[] = {
      {"CR", "10.00", 1000},  {"DR", "10.00", -1000}, {"C", "-10.00", 1000}, {"d", "10.00", -1000},
      {"H", "10.00", 1000},   {"S", "10.00", -1000},  {"+", "10.00", 1000},  {"-", "10.00", -1000},
      {"Bij", "10.00", 1000}, {"Af", "10.00", -1000}, {"", "-10.00", -1000},  // no flag: the amount's own sign
      {"X", "10.00", 0},
  };
  TCsvMapping M;
  M.FlagColumn = 2;
  M.DescriptionColumn = -1;
  for (const auto& F : Flags) {
    SCOPED_TRACE(F.Flag);
    const TStatement One = ReadCsv(std::string("Date,Amount,Flag\n01/12/2025,") + F.Amount + "," + F.Flag + "\n", M);
    ASSERT_EQ(One.Lines.size(), 1u);
    if (F.Cents) {
      EXPECT_EQ(One.Lines[0].Amount, F.Cents * 100);
    } else {
      EXPECT_EQ(One.Lines[0].Refusal, "\"X\" in column 3 says neither debit nor credit.");
    }
  }
}

TEST(CsvReader, PreviewShowsTheFirstRowsDecoded) {
  const auto Rows = CsvPreviewRows(ReadData("windows1252.csv"), ';', true, 2);
  ASSERT_EQ(Rows.size(), 2u);
  EXPECT_EQ(Rows[0], (std::vector<std::string>{"Date", "Libell\xC3\xA9", "Montant"}));
  EXPECT_EQ(Rows[1], (std::vector<std::string>{"03/12/2025", "Caf\xC3\xA9 de la Gare", "4,50-"}));

  const auto Quoted = CsvPreviewRows(ReadData("quoted_reference_iso.csv"), ',', false, 10);
  ASSERT_EQ(Quoted.size(), 5u);
  EXPECT_EQ(Quoted[2][2], "Payroll\nDecember");

  // A large file: the preview reads its start only, yet a long first row is whole.
  std::string Big = "h," + std::string(100000, 'x') + "\n";
  for (int I = 0; I < 200000; ++I) Big += "01/12/2025,1.00,row\n";
  const auto BigRows = CsvPreviewRows(Big, ',', false, 3);
  ASSERT_EQ(BigRows.size(), 3u);
  EXPECT_EQ(BigRows[0][1].size(), 100000u);
  EXPECT_TRUE(CsvPreviewRows("a,b\n", ',', false, 0).empty());
}

}  // namespace
