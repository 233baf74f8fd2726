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

// What makes the whole file unreadable refuses it with one message.
TEST(QifReader, RefusesTheFileWithOneClearMessage) {
  const TErrorCase Cases[] = {
      {"!Type:Bank\nD13/01/2025\nT1\n^\nD01/13/2025\nT1\n^\n", 0,
       "The QIF file mixes dates written day first and month first; the order of its dates cannot be told."},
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

// A transaction that cannot be read is refused on its own; the others are read.
TEST(QifReader, RefusesTheTransactionThatCannotBeRead) {
  const TErrorCase Cases[] = {
      {"DDec 31, 2025\nT2\n^\n", 5, "The date \"Dec 31, 2025\" is in a form this reader does not know."},
      {"D2025/31/12\nT1\n^\n", 5, "The date \"2025/31/12\" is not a day of the calendar."},
      {"D02/30/2025\nT1\n^\n", 5, "The date \"02/30/2025\" is not a day of the calendar."},
      {"D01/01/2025\nPNo amount\n^\n", 5, "The transaction has no amount (\"T\" line)."},
      {"T5.00\nPNo date\n^\n", 5, "The transaction has no date (\"D\" line)."},
      {"D01/01/2025\nT12.5.0\n^\n", 6, "\"12.5.0\" is not an amount."},
  };
  for (const TErrorCase& C : Cases) {
    SCOPED_TRACE(C.Qif);
    const TStatement S = ReadQif(std::string("!Type:Bank\nD12/31/2025\nT1\n^\n") + C.Qif + "D12/30/2025\nT3\n^\n");
    ASSERT_EQ(S.Lines.size(), 3u);
    EXPECT_TRUE(S.Lines[0].Refusal.empty());
    EXPECT_EQ(S.Lines[1].Refusal, C.Message);
    EXPECT_EQ(S.Lines[1].SourceLine, C.Line);
    EXPECT_EQ(S.Lines[1].Amount, 0);
    EXPECT_EQ(S.Lines[2].Amount, 30000);
  }
}

// Some programs wrote the year as years since 1900 and ran the payee on after it.
TEST(QifReader, ReadsYearsSince1900) {
  const TStatement S = ReadQif("!Type:Bank\nD03/25/099Share Withdrawal\nT-99.99\n^\nD01/02/100\nT1\n^\n");
  ASSERT_EQ(S.Lines.size(), 2u);
  EXPECT_EQ(S.Lines[0].Date, EncodeDate(1999, 3, 25));
  EXPECT_EQ(S.Lines[1].Date, EncodeDate(2000, 1, 2));
}

// Each bank account's section is its own statement; the account is the last one named before it.
TEST(QifReader, SeveralAccountsAreSeveralStatements) {
  const TStatement S = ReadQif(
      "!Account\nNCheque\nTBank\n^\n!Type:Bank\nD01/02/2025\nT-1\n^\n"
      "!Account\nNVisa\nTCCard\n^\n!Type:CCard\nD01/03/2025\nT-2\n^\nD01/04/2025\nT-3\n^\n"
      "!Account\nNCheque\n^\n!Type:Bank\nD01/05/2025\nT-4\n^\n");
  ASSERT_EQ(S.Accounts.size(), 2u);
  EXPECT_EQ(S.Accounts[0].Id, "Cheque");
  EXPECT_EQ(S.Accounts[1].Id, "Visa");
  std::vector<int> Of;
  for (const TStatementLine& L : S.Lines) Of.push_back(L.Account);
  EXPECT_EQ(Of, (std::vector<int>{0, 1, 1, 0}));
  EXPECT_EQ(AccountsWithLines(S), (std::vector<int>{0, 1}));
  const TStatement Visa = StatementOfAccount(S, 1);
  ASSERT_EQ(Visa.Lines.size(), 2u);
  EXPECT_EQ(Visa.AccountId, "Visa");
  EXPECT_EQ(Visa.Lines[1].Amount, -30000);
  EXPECT_EQ(Visa.Lines[1].Account, 0);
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
