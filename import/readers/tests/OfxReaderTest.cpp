// OFX statements through libofx: both generations of the format, exact amounts and the bank's
// day in any time zone, and refusal of damaged files.
#include <gtest/gtest.h>

#include <clocale>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <stdlib.h>

#include "ReaderTestSupport.h"

namespace {

struct TOfxCase {
  const char* File;
  const char* AccountId;
  std::vector<TExpectLine> Lines;
  std::vector<std::string> FitIds;
};

const TOfxCase OfxCases[] = {
    {"statement_v1.ofx", "000123456789",
     {{2025, 12, 1, 250000, "", "ACME LTD - SALARY DECEMBER"},
      {2025, 12, 3, -4520, "1042", "Caf\xC3\xA9 Bistro & Bar"},  // Windows-1252 name, decimal comma
      {2025, 12, 15, -120000, "", "LANDLORD - RENT"},
      {2025, 12, 31, 35, "", "INTEREST"}},  // 23:59:59 at UTC+1 is still the 31st
     {"20251201-0001", "20251203-0002", "20251215-0003", "20251231-0004"}},
    {"statement_v2.ofx", "4111222233334444",
     {{2025, 12, 5, -123450, "REF778", "Hardware & Garden - Card 4444"},
      {2025, 12, 11, -1875, "", "Caf\xC3\xA9 Kr\xC3\xB6ne"},
      {2025, 12, 28, 50000, "", "PAYMENT THANK YOU"}},
     {"CC-0001", "CC-0002", "CC-0003"}},
};

void ExpectStatement(const TOfxCase& C, const TStatement& S) {
  EXPECT_EQ(S.Format, TStatementFormat::Ofx);
  EXPECT_EQ(S.AccountId, C.AccountId);
  ASSERT_EQ(S.Lines.size(), C.Lines.size());
  for (std::size_t I = 0; I < C.Lines.size(); ++I) {
    EXPECT_EQ(Show(S.Lines[I]), Show(C.Lines[I]));
    EXPECT_EQ(S.Lines[I].FitId, C.FitIds[I]);
    EXPECT_EQ(S.Lines[I].SourceLine, static_cast<int>(I) + 1);
  }
}

TEST(OfxReader, ReadsSgmlAndXmlStatements) {
  for (const TOfxCase& C : OfxCases) {
    SCOPED_TRACE(C.File);
    ExpectStatement(C, ReadOfx(ReadData(C.File)));
  }
}

// The day and the amount do not follow the process's time zone or number locale (the program
// runs under the user's locale, where a decimal comma is usual).
TEST(OfxReader, DayAndAmountIgnoreTimeZoneAndLocale) {
  const char* OldTz = std::getenv("TZ");
  const std::string Saved = OldTz ? OldTz : "";
  const std::string OldLocale = std::setlocale(LC_ALL, nullptr);
  std::setlocale(LC_ALL, "de_DE.UTF-8");  // where it exists
  for (const char* Tz : {"XST-14", "YST11"}) {
    setenv("TZ", Tz, 1);
    tzset();
    for (const TOfxCase& C : OfxCases) {
      SCOPED_TRACE(std::string(C.File) + " in " + Tz);
      ExpectStatement(C, ReadOfx(ReadData(C.File)));
    }
  }
  if (OldTz) setenv("TZ", Saved.c_str(), 1);
  else unsetenv("TZ");
  tzset();
  std::setlocale(LC_ALL, OldLocale.c_str());
}

std::string Replace(std::string S, const std::string& From, const std::string& To) {
  const std::size_t At = S.find(From);
  return At == std::string::npos ? S : S.replace(At, From.size(), To);
}

// The readers' temporary files go to a folder of this test only: other processes use /tmp too.
class TPrivateTempDir {
public:
  TPrivateTempDir() {
    std::string Pattern = (std::filesystem::temp_directory_path() / "qbofxtest-XXXXXX").string();
    Dir = ::mkdtemp(Pattern.data());
    const char* Old = std::getenv("TMPDIR");
    HadOld = Old != nullptr;
    if (Old) OldValue = Old;
    setenv("TMPDIR", Dir.c_str(), 1);
  }
  ~TPrivateTempDir() {
    if (HadOld) setenv("TMPDIR", OldValue.c_str(), 1);
    else unsetenv("TMPDIR");
    std::filesystem::remove_all(Dir);
  }
  bool Empty() const { return std::filesystem::is_empty(Dir); }

private:
  std::string Dir, OldValue;
  bool HadOld = false;
};

TEST(OfxReader, RefusesDamagedFilesWithOneMessage) {
  const TPrivateTempDir Temp;
  const std::string V1 = ReadData("statement_v1.ofx");
  const struct {
    const char* Name;
    std::string Bytes;
    const char* Message;
    int Line;
  } Cases[] = {
      {"truncated fixture", ReadData("truncated.ofx"), "The OFX file is cut short: it ends before its closing </OFX> tag.", 0},
      {"cut after the header", V1.substr(0, 200), "The OFX file is cut short: it ends before its closing </OFX> tag.", 0},
      {"a CSV file", ReadData("signed_ddmmyyyy.csv"), "The file is not an OFX file.", 0},
      {"empty", "", "The file is not an OFX file.", 0},
      {"no statement", "OFXHEADER:100\r\n\r\n<OFX>\r\n<SIGNONMSGSRSV1>\r\n</SIGNONMSGSRSV1>\r\n</OFX>\r\n",
       "The OFX file holds no bank or credit card statement.", 0},
      // libofx would go on and lose this transaction's FITID.
      {"unknown element", Replace(V1, "<NAME>LANDLORD", "<FOO>bar\r\n<NAME>LANDLORD"),
       "The OFX file is damaged: it does not follow the OFX layout, so its transactions cannot be read reliably.", 0},
      {"missing end tag", Replace(V1, "</STMTTRN>\r\n<STMTTRN>\r\n<TRNTYPE>DEBIT", "<STMTTRN>\r\n<TRNTYPE>DEBIT"),
       "The OFX file is damaged: it does not follow the OFX layout, so its transactions cannot be read reliably.", 0},
      {"amount", Replace(V1, "<TRNAMT>-1200.00", "<TRNAMT>-1200.0.0"), "Transaction 3: \"-1200.0.0\" is not an amount.", 3},
      {"date", Replace(V1, "<DTPOSTED>20251215000000", "<DTPOSTED>20251315000000"),
       "Transaction 3: \"20251315000000.000[-5:EST]\" is not a date.", 3},
  };
  for (const auto& C : Cases) {
    SCOPED_TRACE(C.Name);
    try {
      ReadOfx(C.Bytes);
      ADD_FAILURE() << "no error";
    } catch (const TStatementError& E) {
      EXPECT_STREQ(E.what(), C.Message);
      EXPECT_EQ(E.SourceLine, C.Line);
    }
  }
  ReadOfx(ReadData("statement_v2.ofx"));
  EXPECT_TRUE(Temp.Empty());  // nothing of the temporary files is left behind
}

// What real bank files do that the format does not allow, read when it costs nothing: blank lines
// and a byte-order mark before the header, a fault libofx reports though every transaction agrees
// with the file's text (said as a warning), more decimals than the book keeps (rounded, said).
TEST(OfxReader, ReadsWhatBanksWriteBesideTheFormat) {
  const TPrivateTempDir Temp;
  const std::string V1 = ReadData("statement_v1.ofx");
  const TStatement Padded = ReadOfx("\xEF\xBB\xBF\r\n\r\n  \r\n" + V1);
  ExpectStatement(OfxCases[0], Padded);
  EXPECT_TRUE(Padded.Warnings.empty());

  // No balance, which the format requires: libofx complains, the transactions are all there.
  const TStatement NoBalance = ReadOfx(Replace(V1, "<LEDGERBAL>\r\n<BALAMT>1255.15\r\n<DTASOF>20251231\r\n</LEDGERBAL>\r\n", ""));
  ExpectStatement(OfxCases[0], NoBalance);
  ASSERT_EQ(NoBalance.Warnings.size(), 1u);
  EXPECT_EQ(NoBalance.Warnings[0], "The OFX library found a fault in the file's layout; every transaction was checked "
                                   "against the file's own text and agrees with it.");

  const TStatement Fine = ReadOfx(Replace(V1, "<TRNAMT>-1200.00", "<TRNAMT>-1200.004999"));
  EXPECT_EQ(Fine.Lines[2].Amount, -12000050);
  EXPECT_EQ(Fine.Lines[2].Note, "\"-1200.004999\" has more decimals than the book keeps; read as -1200.005");
  EXPECT_EQ(ReadOfx(Replace(V1, "<TRNAMT>-1200.00", "<TRNAMT>-1200.00000")).Lines[2].Note, "");
}

// A file with a statement per account: each line knows its account, in file order.
TEST(OfxReader, OneStatementPerAccount) {
  const TPrivateTempDir Temp;
  const std::string V1 = ReadData("statement_v1.ofx");
  const std::size_t From = V1.find("<STMTTRNRS>"), To = V1.find("</STMTTRNRS>") + std::string("</STMTTRNRS>\r\n").size();
  std::string Second = V1.substr(From, To - From);
  Second = Replace(Second, "<ACCTID>000123456789", "<ACCTID>999");
  for (int I = 0; I < 4; ++I) Second = Replace(Second, "<FITID>2025", "<FITID>B-");
  Second = Replace(Second, "<CURDEF>EUR", "<CURDEF>CHF");
  const std::string Both = V1.substr(0, To) + Second + V1.substr(To);
  const TStatement S = ReadOfx(Both);
  ASSERT_EQ(S.Accounts.size(), 2u);
  EXPECT_EQ(S.Accounts[0].Id, "000123456789");
  EXPECT_EQ(S.Accounts[1].Id, "999");
  EXPECT_EQ(S.Accounts[1].Currency, "CHF");
  ASSERT_EQ(S.Lines.size(), 8u);
  for (std::size_t I = 0; I < 8; ++I) {
    EXPECT_EQ(S.Lines[I].Account, I < 4 ? 0 : 1);
    EXPECT_EQ(S.Lines[I].SourceLine, static_cast<int>(I) + 1);
  }
  EXPECT_EQ(S.Lines[4].FitId, "B-1201-0001");
  ExpectStatement(OfxCases[0], StatementOfAccount(S, 0));
}

TEST(StatementFile, DetectsAndReadsEveryFixture) {
  TCsvMapping Csv;
  const struct {
    const char* File;
    TStatementFormat Format;
    std::size_t Lines;
  } Cases[] = {
      {"statement_v1.ofx", TStatementFormat::Ofx, 4}, {"statement_v2.ofx", TStatementFormat::Ofx, 3},
      {"bank.qif", TStatementFormat::Qif, 4},         {"card_splits.qif", TStatementFormat::Qif, 3},
      {"signed_ddmmyyyy.csv", TStatementFormat::Csv, 5},
  };
  for (const auto& C : Cases) {
    SCOPED_TRACE(C.File);
    EXPECT_EQ(DetectStatementFormat(ReadData(C.File)), C.Format);
    const TStatement S = ReadStatementFile(DataPath(C.File), TStatementFormat::Auto, &Csv);
    EXPECT_EQ(S.Format, C.Format);
    EXPECT_EQ(S.Lines.size(), C.Lines);
  }
  EXPECT_EQ(DetectStatementFormat("\xEF\xBB\xBF\r\n<?xml version=\"1.0\"?>\n<?OFX OFXHEADER=\"200\"?><OFX>"),
            TStatementFormat::Ofx);
  // A file that is not what it is read as, a missing file, a CSV without a mapping: one message each.
  EXPECT_THROW(ReadStatementFile(DataPath("bank.qif"), TStatementFormat::Ofx, nullptr), TStatementError);
  EXPECT_THROW(ReadStatementFile(DataPath("statement_v1.ofx"), TStatementFormat::Qif, nullptr), TStatementError);
  EXPECT_THROW(ReadStatementFile(DataPath("missing.ofx"), TStatementFormat::Auto, nullptr), TStatementError);
  EXPECT_THROW(ReadStatementFile(DataPath(""), TStatementFormat::Auto, nullptr), TStatementError);  // a folder
  EXPECT_THROW(ReadStatementFile(DataPath("signed_ddmmyyyy.csv"), TStatementFormat::Auto, nullptr), TStatementError);
}

}  // namespace
