// QIF statements: the date forms banks write, splits, and one clear error for what cannot be read.
#include <gtest/gtest.h>

#include "ReaderTestSupport.h"

namespace {

TEST(QifReader, ReadsBankStatementWithoutSplits) {
  const TStatement S = ReadQif(ReadData("bank.qif"));
  EXPECT_EQ(S.Format, TStatementFormat::Qif);
  const TExpectLine Want[] = {{2025, 12, 1, 250000, "", "ACME LTD - Salary December"},
                              {2025, 12, 3, -4520, "1042", "Corner Shop"},
                              {2025, 12, 15, -120000, "", "Landlord - Rent"},
                              {2025, 12, 31, 35, "", "Interest"}};
  ASSERT_EQ(S.Lines.size(), std::size(Want));
  for (std::size_t I = 0; I < S.Lines.size(); ++I) {
    EXPECT_EQ(Show(S.Lines[I]), Show(Want[I]));
    EXPECT_TRUE(S.Lines[I].Splits.empty());
  }
  EXPECT_EQ(S.Lines[0].Category, "Salary");
  EXPECT_EQ(S.Lines[0].SourceLine, 2);
  EXPECT_EQ(S.Lines[3].SourceLine, 20);  // the last record has no closing ^
}

TEST(QifReader, ReadsSplitsAndDecidesDayFirstFromTheFile) {
  const TStatement S = ReadQif(ReadData("card_splits.qif"));
  EXPECT_EQ(S.AccountId, "Visa Card");
  const TExpectLine Want[] = {{2025, 12, 3, -12000, "", "Hardware Store - Tools and paint"},
                              {2025, 12, 20, -3550, "", "Book Shop"},
                              {2025, 12, 28, 20000, "", "Payment - Thank You"}};
  ASSERT_EQ(S.Lines.size(), std::size(Want));
  for (std::size_t I = 0; I < S.Lines.size(); ++I) EXPECT_EQ(Show(S.Lines[I]), Show(Want[I]));
  ASSERT_EQ(S.Lines[0].Splits.size(), 2u);
  EXPECT_EQ(S.Lines[0].Splits[0].Category, "Home:Repairs");
  EXPECT_EQ(S.Lines[0].Splits[0].Memo, "Tools");
  EXPECT_EQ(S.Lines[0].Splits[0].Amount, -800000);
  EXPECT_EQ(S.Lines[0].Splits[1].Category, "Home:Decoration");
  EXPECT_EQ(S.Lines[0].Splits[1].Amount, -400000);
  EXPECT_EQ(S.Lines[1].Category, "Books");
}

struct TDateCase {
  const char* Dates;  // the D values of one file, ';' between
  int Y, M, D;        // the first one's day
};

TEST(QifReader, ReadsDateFormsBanksWrite) {
  const TDateCase Cases[] = {
      {"12/31/2025", 2025, 12, 31},
      {"31/12/2025", 2025, 12, 31},
      {"12/31'25", 2025, 12, 31},
      {" 1/ 2' 5", 2005, 1, 2},         // padded, apostrophe year
      {"1/ 2/25", 2025, 1, 2},          // month first when nothing tells
      {"1/2/99", 1999, 1, 2},
      {"02/01/2025;13/01/2025", 2025, 1, 2},  // a later day above 12 makes the file day first
      {"02/01/2025;01/13/2025", 2025, 2, 1},
      {"02.01.2025", 2025, 1, 2},       // dotted: day first
      {"2025-12-31", 2025, 12, 31},
      {"12-31-2025", 2025, 12, 31},
  };
  for (const TDateCase& C : Cases) {
    std::string Qif = "!Type:Bank\n";
    std::string_view Rest = C.Dates;
    while (!Rest.empty()) {
      const std::size_t Semi = Rest.find(';');
      Qif += "D" + std::string(Rest.substr(0, Semi)) + "\nT1.00\n^\n";
      Rest = Semi == std::string_view::npos ? std::string_view() : Rest.substr(Semi + 1);
    }
    SCOPED_TRACE(C.Dates);
    const TStatement S = ReadQif(Qif);
    ASSERT_FALSE(S.Lines.empty());
    EXPECT_EQ(S.Lines[0].Date, EncodeDate(C.Y, C.M, C.D));
  }
}

struct TErrorCase {
  const char* Qif;
  int Line;
  const char* Message;
};

TEST(QifReader, RefusesWithOneClearMessage) {
  const TErrorCase Cases[] = {
      {"!Type:Bank\nD12/31/2025\nT1\n^\nDDec 31, 2025\nT2\n^\n", 5,
       "The date \"Dec 31, 2025\" is in a form this reader does not know."},
      {"!Type:Bank\nD2025/31/12\nT1\n^\n", 2, "The date \"2025/31/12\" is not a day of the calendar."},
      {"!Type:Bank\nD02/30/2025\nT1\n^\n", 2, "The date \"02/30/2025\" is not a day of the calendar."},
      {"!Type:Bank\nD13/01/2025\nT1\n^\nD01/13/2025\nT1\n^\n", 0,
       "The QIF file mixes dates written day first and month first; the order of its dates cannot be told."},
      {"!Type:Bank\nD01/01/2025\nPNo amount\n^\n", 2, "The transaction has no amount (\"T\" line)."},
      {"!Type:Bank\nT5.00\nPNo date\n^\n", 2, "The transaction has no date (\"D\" line)."},
      {"!Type:Bank\nD01/01/2025\nT12.5.0\n^\n", 3, "\"12.5.0\" is not an amount."},
      {"Date,Amount\n01/01/2025,1\n", 1, "The file is not a QIF file: it does not begin with a \"!Type:\" line."},
      {"!Type:Invst\nD01/01/2025\nNBuy\n^\n", 0, "The QIF file holds no bank, credit card or cash transactions."},
  };
  for (const TErrorCase& C : Cases) {
    SCOPED_TRACE(C.Qif);
    try {
      ReadQif(C.Qif);
      ADD_FAILURE() << "no error";
    } catch (const TStatementError& E) {
      EXPECT_STREQ(E.what(), C.Message);
      EXPECT_EQ(E.SourceLine, C.Line);
    }
  }
}

TEST(QifReader, PassesOverOtherSectionsAndReadsDecimalComma) {
  const TStatement S = ReadQif(
      "!Type:Cat\nNFood\nE\n^\n!Type:Bank\nD01.12.2025\nT-1.234,56\nPMarkt\n^\nD02.12.2025\nT12,5\n^\n"
      "!Type:Memorized\nKC\nPShop\nT-1\n^\n");
  ASSERT_EQ(S.Lines.size(), 2u);
  EXPECT_EQ(S.Lines[0].Amount, -12345600);
  EXPECT_EQ(S.Lines[1].Amount, 125000);
  // Windows-1252 bytes are read as such when the file is not UTF-8.
  EXPECT_EQ(ReadQif("!Type:Bank\nD1/1/25\nT1\nPCaf\xE9\n^\n").Lines[0].Description, "Caf\xC3\xA9");
}

}  // namespace
