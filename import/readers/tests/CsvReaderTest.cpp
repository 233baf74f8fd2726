// CSV statements: the fixture layouts of different banks, the mapped cells that do not parse, and
// the preview rows.
#include <gtest/gtest.h>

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

struct TErrorCase {
  const char* Csv;
  TCsvMapping Mapping;
  int Line;            // 0: no line
  const char* Text;    // the line's text as the error gives it
  const char* Message;
};

TEST(CsvReader, RefusesWhatDoesNotParseNamingTheLine) {
  TCsvMapping NoAmount;
  NoAmount.AmountColumn = -1;
  TCsvMapping NoDate;
  NoDate.DateColumn = -1;
  const TErrorCase Cases[] = {
      {"Date,Amount,Text\n01/12/2025,1.00,a\n2025-12-02,2.00,b\n", {}, 3, "2025-12-02,2.00,b",
       "\"2025-12-02\" in column 1 is not a date in the form dd/MM/yyyy."},
      {"Date,Amount,Text\n01/12/2025,abc,a\n", {}, 2, "01/12/2025,abc,a",
       "\"abc\" in column 2 is not an amount."},
      {"Date,Amount,Text\n01/12/2025\n", {}, 2, "01/12/2025", "There is no column 2 (an amount)."},
      // A record with a line break inside: the error names the line after it correctly.
      {"Date,Amount,Text\n01/12/2025,1.00,\"two\nlines\"\r\n02/12/2025,x,b\r\n", {}, 4, "02/12/2025,x,b",
       "\"x\" in column 2 is not an amount."},
      {"Date,Amount,Text\n01/12/2025,1.00,\"open\n02/12/2025,2.00,b\n", {}, 2, "01/12/2025,1.00,\"open",
       "A quoted cell is not closed."},
      {"Konto;1;;\nDatum;Text;Soll;Haben\n02.12.2025;x;;\n", DebitCredit(), 3, "02.12.2025;x;;",
       "Neither column 3 nor column 4 holds an amount."},
      {"Konto;1;;\n\nDatum;Text;Soll;Haben\n02.12.2025;x;12.50;\n", DebitCredit(), 4, "02.12.2025;x;12.50;",
       "\"12.50\" in column 3 is not an amount."},
      {"a,b\n", NoAmount, 0, "", "The column mapping names no amount column (or debit and credit columns)."},
      {"a,b\n", NoDate, 0, "", "The column mapping names no date column."},
  };
  for (const TErrorCase& C : Cases) {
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

TEST(CsvReader, SkipsBlankLinesAndHeadersAlike) {
  // Blank lines and rows of empty cells carry no movement; header lines are counted without blanks.
  TCsvMapping M;
  M.SkipLines = 2;
  const TStatement S = ReadCsv("Bank,,\n\nDate,Amount,Text\n01/12/2025,1.00,a\n,,\n\n02/12/2025,-2,b", M);
  ASSERT_EQ(S.Lines.size(), 2u);
  EXPECT_EQ(S.Lines[0].SourceLine, 4);
  EXPECT_EQ(S.Lines[1].SourceLine, 7);
  EXPECT_EQ(S.Lines[1].Amount, -20000);  // the last line has no line end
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
