// The writers read back: the .xlsx by openpyxl (an independent reader), the CSV as text. Every
// kind of cell, bold rows, widths, the frozen header and the sheet names; German money and dates.
#include <gtest/gtest.h>

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QTemporaryDir>
#include <filesystem>
#include <sstream>

#include "MoneyFormat.h"
#include "SheetWriter.h"
#include "TestSupport.h"

namespace {

// Runs the dump script with python3 on the workbook and parses its standard output as one JSON
// object; a failing run is reported with its error output.
QJsonObject Dump(const QString& Path) {
  QProcess P;
  P.start(QStringLiteral("/usr/bin/python3"), {QStringLiteral(QB_XLSX_DUMP), Path});
  // -1 waits without a time limit.
  EXPECT_TRUE(P.waitForFinished(-1));
  EXPECT_EQ(P.exitCode(), 0) << P.readAllStandardError().toStdString();
  return QJsonDocument::fromJson(P.readAllStandardOutput()).object();
}

// Holds every kind of cell, signs on both sides, a title with characters sheet names refuse, and a
// bold total row with empty cells.
TSheetTable Sample() {
  TSheetTable T;
  T.Title = "Profit/(Loss) [2024]";  // "/" "[" "]" are not allowed in sheet names
  T.Cols = {{"Label", 30}, {"Amount", 14}, {"Date", 12}, {"Share", 9}, {"Count", 8}};
  // Money(12345678) is 1234.5678 currency units, and Date(45352) reads back as 2024-03-01.
  T.Rows.push_back({{TCell::Of("Café, \"sales\""), TCell::Money(12345678), TCell::Date(45352), TCell::Percent(0.125),
                     TCell::Number(42)},
                    false});
  T.Rows.push_back({{TCell::Of("Refunds"), TCell::Money(-505000), TCell::Date(45000), TCell::Percent(-0.5), TCell()}, false});
  T.Rows.push_back({{TCell::Of("TOTAL"), TCell::Money(11840678), TCell(), TCell(), TCell::Number(2.5)}, true});
  return T;
}

class SheetWriter : public ::testing::Test {
 protected:
  // Each test gets a fresh temporary directory, removed with the fixture.
  QTemporaryDir Dir;
  QString File(const char* Name) const { return Dir.filePath(QString::fromLatin1(Name)); }
};

TEST_F(SheetWriter, XlsxCellsReadBackWithTheirTypesFormatsAndLayout) {
  TRegionalSettings German;
  German.CurrencySymbol = "€";
  German.PositiveCurrencyFormat = 3;  // 1 €
  German.NegativeCurrencyFormat = 8;  // -1 €
  German.DecimalSeparator = ",";
  German.ThousandSeparator = ".";
  German.ShortDateFormat = "dd.MM.yyyy";
  // The German settings are in force while the workbook is written, and the expected formats below
  // follow from them.
  TRegionalScope Regional(German);
  const TSheetTable A = Sample();
  TSheetTable B;
  B.Title = A.Title;  // the same name twice: the second one numbered
  B.Cols = {{"Only", 10}};
  std::string Error;
  ASSERT_TRUE(WriteXlsx({&A, &B}, File("out.xlsx").toStdString(), Error)) << Error;

  const QJsonObject Book = Dump(File("out.xlsx"));
  // Every part deflated at zlib's fastest level: the zip records it as option bits 1 and 2.
  const QJsonArray Parts = Book[QStringLiteral("parts")].toArray();
  // At least 8 parts, so the loop below cannot pass on an almost empty zip.
  ASSERT_GE(Parts.size(), 8);
  for (const QJsonValue& Part : Parts) {
    const QJsonObject P = Part.toObject();
    // Method 8 is deflate.
    EXPECT_EQ(P[QStringLiteral("method")].toInt(), 8) << P[QStringLiteral("name")].toString().toStdString();
    EXPECT_EQ(P[QStringLiteral("option")].toInt(), 6) << P[QStringLiteral("name")].toString().toStdString();
  }
  const QJsonArray Sheets = Book[QStringLiteral("sheets")].toArray();
  ASSERT_EQ(Sheets.size(), 2);
  const QJsonObject S = Sheets[0].toObject();
  // [, ] and / each became a hyphen.
  EXPECT_EQ(S[QStringLiteral("name")].toString(), QStringLiteral("Profit-(Loss) -2024-"));
  EXPECT_EQ(Sheets[1].toObject()[QStringLiteral("name")].toString(), QStringLiteral("Profit-(Loss) -2024- (2)"));
  EXPECT_EQ(S[QStringLiteral("freeze")].toString(), QStringLiteral("A2"));
  const QJsonArray Widths = S[QStringLiteral("widths")].toArray();
  ASSERT_EQ(Widths.size(), 5);
  for (int C = 0; C < 5; ++C) EXPECT_NEAR(Widths[C].toDouble(), A.Cols[std::size_t(C)].Width, 0.8) << C;

  const QJsonArray Rows = S[QStringLiteral("rows")].toArray();
  // Four rows: the header and the three rows of A.
  ASSERT_EQ(Rows.size(), 4);
  auto Cell = [&](int R, int C) { return Rows[R].toArray()[C].toObject(); };
  for (int C = 0; C < 5; ++C) {
    EXPECT_EQ(Cell(0, C)[QStringLiteral("v")].toString(), QString::fromStdString(A.Cols[std::size_t(C)].Title));
    EXPECT_TRUE(Cell(0, C)[QStringLiteral("bold")].toBool()) << "the header row is bold";
  }
  EXPECT_EQ(Cell(1, 0)[QStringLiteral("v")].toString(), QStringLiteral("Café, \"sales\""));
  // Money: a number, not text, in the regional money format with its symbol.
  EXPECT_EQ(Cell(1, 1)[QStringLiteral("t")].toString(), QStringLiteral("number"));
  EXPECT_DOUBLE_EQ(Cell(1, 1)[QStringLiteral("v")].toDouble(), 1234.5678);
  // Money(-505000) reads back as -50.5.
  EXPECT_DOUBLE_EQ(Cell(2, 1)[QStringLiteral("v")].toDouble(), -50.5);
  const QString Money = Cell(1, 1)[QStringLiteral("fmt")].toString();
  // The euro after the number and the minus before it come from the positive and negative formats
  // 3 and 8.
  EXPECT_EQ(Money, QStringLiteral("#,##0.00 \"€\";-#,##0.00 \"€\""));
  // Dates: dates in the short date picture.
  EXPECT_EQ(Cell(1, 2)[QStringLiteral("t")].toString(), QStringLiteral("date"));
  EXPECT_EQ(Cell(1, 2)[QStringLiteral("v")].toString(), QStringLiteral("2024-03-01"));
  EXPECT_EQ(Cell(2, 2)[QStringLiteral("v")].toString(), QStringLiteral("2023-03-15"));
  // The points are escaped and M is written as m.
  EXPECT_EQ(Cell(1, 2)[QStringLiteral("fmt")].toString(), QStringLiteral("dd\\.mm\\.yyyy"));
  EXPECT_DOUBLE_EQ(Cell(1, 3)[QStringLiteral("v")].toDouble(), 0.125);
  EXPECT_EQ(Cell(1, 3)[QStringLiteral("fmt")].toString(), QStringLiteral("0.00%"));
  EXPECT_DOUBLE_EQ(Cell(1, 4)[QStringLiteral("v")].toDouble(), 42);
  // A plain empty cell is not written at all.
  EXPECT_EQ(Cell(2, 4)[QStringLiteral("t")].toString(), QStringLiteral("empty"));
  // The subtotal row is bold in every cell, the others are not.
  for (int C = 0; C < 5; ++C) {
    // This includes row 3's two empty cells, which a bold row writes as blanks.
    EXPECT_TRUE(Cell(3, C)[QStringLiteral("bold")].toBool()) << C;
    EXPECT_FALSE(Cell(1, C)[QStringLiteral("bold")].toBool()) << C;
  }
  EXPECT_DOUBLE_EQ(Cell(3, 4)[QStringLiteral("v")].toDouble(), 2.5);
}

TEST_F(SheetWriter, CsvHoldsTheSameCellsAsPlainNumbers) {
  TRegionalSettings German;
  German.DecimalSeparator = ",";
  // Only the decimal separator changes, and the CSV numbers must keep the point.
  TRegionalScope Regional(German);
  const TSheetTable A = Sample();
  TSheetTable B;
  B.Title = "Second";
  B.Cols = {{"X", 5}};
  // A zero amount shows as 0.00.
  B.Rows.push_back({{TCell::Money(0)}, false});
  std::ostringstream Out;
  WriteCsv({&A, &B}, Out);
  // 1234.5678 rounds to 1234.57 and -0.5 gives -50.00%; the empty last cell of the second row
  // still leaves its comma.
  EXPECT_EQ(Out.str(),
            "Label,Amount,Date,Share,Count\r\n"
            "\"Café, \"\"sales\"\"\",1234.57,2024-03-01,12.50%,42\r\n"
            "Refunds,-50.50,2023-03-15,-50.00%,\r\n"
            "TOTAL,1184.07,,,2.50\r\n"
            "\r\n"
            "X\r\n"
            "0.00\r\n");
}

TEST_F(SheetWriter, FailuresSayWhyAndLeaveNoFile) {
  const TSheetTable A = Sample();
  std::string Error;
  // A folder that does not exist makes the file impossible to create.
  const std::string Missing = File("no/such/folder/out.xlsx").toStdString();
  EXPECT_FALSE(WriteXlsx({&A}, Missing, Error));
  EXPECT_NE(Error.find("out.xlsx"), std::string::npos) << Error;
  EXPECT_FALSE(std::filesystem::exists(Missing));
  // Through WriteSpreadsheet, the .csv suffix takes the CSV path.
  EXPECT_FALSE(WriteSpreadsheet({&A}, File("no/such/folder/out.csv").toStdString(), Error));
  EXPECT_NE(Error.find("out.csv"), std::string::npos) << Error;

  // A sheet longer than a spreadsheet takes is refused before anything is written.
  struct TLong : TSheetSource {
    std::string Name() const override { return "Long"; }
    std::vector<TSheetColumn> Columns() const override { return {{"A", 8}}; }
    // 1048576 data rows plus the header is one row more than a sheet takes, so the limit 1048575
    // must appear in the message.
    std::size_t RowCount() const override { return 1048576; }
    void Row(std::size_t, std::vector<TCell>& Cells, bool&) const override { Cells = {TCell::Number(1)}; }
  } Long;
  const std::string Path = File("long.xlsx").toStdString();
  EXPECT_FALSE(WriteXlsx({&Long}, Path, Error));
  EXPECT_NE(Error.find("1048575"), std::string::npos) << Error;
  // The refusal comes before the worksheet is added, and the failed workbook file is removed.
  EXPECT_FALSE(std::filesystem::exists(Path));
}

TEST(SheetColumns, FitTheWidestShownText) {
  // Default regional settings, which FormatMoney uses for the expected width.
  TRegionalScope Regional;
  TSheetTable T = Sample();
  std::vector<TSheetColumn> Cols = T.Cols;
  FitColumnWidths(T, Cols);
  // 13 characters plus 2 of margin; é is two bytes counted as one.
  EXPECT_EQ(Cols[0].Width, double(std::string("Café, \"sales\"").size() - 1 + 2));  // é counts once
  // Bold adds one character, so the total row outgrows the first row's equally long amount.
  EXPECT_EQ(Cols[1].Width, double(FormatMoney(11840678).size() + 1 + 2));  // the bold total is widest
  EXPECT_EQ(Cols[4].Width, 7);  // "Count" and 2 spaces; the numbers are shorter
}

}  // namespace
