// Every file of the statement corpus (real files of other projects, with expectations found by an
// independent reader) through our readers: the same lines, days and amounts, or the sound
// outcome the expectations allow (nothing, or a refusal) for files without bank lines.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "StatementCorpus.h"

namespace {

TStatementFormat FormatNamed(const std::string& Name) {
  return Name == "ofx" ? TStatementFormat::Ofx : Name == "qif" ? TStatementFormat::Qif : TStatementFormat::Csv;
}

TEST(StatementCorpus, EveryFileReadsAsTheIndependentReaderFound) {
  const std::string Dir = StatementCorpusDir();
  if (Dir.empty()) GTEST_SKIP() << "the statement corpus is not at " << StatementCorpusWanted();
  const std::vector<TCorpusFile> Files = LoadStatementCorpus(Dir);
  ASSERT_FALSE(Files.empty());
  int Right = 0;
  for (const TCorpusFile& C : Files) {
    SCOPED_TRACE(C.Name);
    const std::string Bytes = CorpusFileBytes(Dir + "/" + C.Name);
    ASSERT_FALSE(Bytes.empty());
    const TStatementFormat Format = FormatNamed(C.Format);
    // The reader is the one the content asks for (a CSV file's needs its mapping).
    if (!C.IsCsv) {
      EXPECT_EQ(DetectStatementFormat(Bytes), Format);
    }
    TStatement S;
    std::string Refused;
    try {
      S = C.IsCsv ? ReadCsv(Bytes, C.Mapping) : Format == TStatementFormat::Ofx ? ReadOfx(Bytes) : ReadQif(Bytes);
    } catch (const TStatementError& E) {
      Refused = E.what();
    }
    std::vector<std::string> Got, Want, RefusedLines;
    for (const TStatementLine& L : S.Lines) {
      if (L.Refusal.empty()) Got.push_back(CorpusLineText(L.Date, L.Amount));
      else RefusedLines.push_back(std::to_string(L.SourceLine) + ": " + L.Refusal);
    }
    for (const auto& L : C.Lines) Want.push_back(CorpusLineText(L));
    const bool Refusal = !Refused.empty();
    bool Ok = false;
    if (C.Expect == "import") Ok = !Refusal && RefusedLines.empty() && Got == Want;
    else if (C.Expect == "nothing") Ok = !Refusal && S.Lines.empty();
    else if (C.Expect == "refuse-or-nothing") Ok = Refusal || S.Lines.empty();
    else if (C.Expect == "import-or-refuse") Ok = Refusal || (RefusedLines.empty() && Got == Want);
    EXPECT_TRUE(Ok) << "expect " << C.Expect << "; refused: " << Refused << "; got " << ::testing::PrintToString(Got)
                    << "; want " << ::testing::PrintToString(Want) << "; refused lines "
                    << ::testing::PrintToString(RefusedLines);
    // Rows that are no transactions are passed over and counted, not imported or fatal.
    if (C.IsCsv && C.Expect == "import") {
      EXPECT_EQ(static_cast<int>(S.Skipped.size()), C.RowsToSkip);
    }
    // One statement per account, with its own lines (an account without lines has none).
    if (C.Format == "ofx" && !Refusal && C.Expect != "refuse-or-nothing" && !C.AccountLines.empty()) {
      std::vector<int> PerAccount(S.Accounts.size(), 0);
      for (const TStatementLine& L : S.Lines) ++PerAccount.at(L.Account);
      EXPECT_EQ(PerAccount, C.AccountLines);
    }
    Right += Ok;
  }
  EXPECT_EQ(Right, static_cast<int>(Files.size()));
  std::printf("statement corpus: %d of %zu files read as expected\n", Right, Files.size());
}

// The mapping the program proposes for each CSV file reads it as the user's mapping does; on the
// card statement it also reads the "CR" flag of the payment, which the user's mapping cannot.
TEST(StatementCorpus, ProposedMappingsReadTheCsvFilesAsTheUsersMappings) {
  const std::string Dir = StatementCorpusDir();
  if (Dir.empty()) GTEST_SKIP() << "the statement corpus is not at " << StatementCorpusWanted();
  int Csv = 0;
  for (const TCorpusFile& C : LoadStatementCorpus(Dir)) {
    if (!C.IsCsv) continue;
    SCOPED_TRACE(C.Name);
    ++Csv;
    const std::string Bytes = CorpusFileBytes(Dir + "/" + C.Name);
    std::vector<std::string> Got, Want;
    for (const TStatementLine& L : ReadCsv(Bytes, ProposeCsvMapping(Bytes)).Lines)
      Got.push_back(L.Refusal.empty() ? CorpusLineText(L.Date, L.Amount) : L.Refusal);
    for (const auto& L : C.Lines) Want.push_back(CorpusLineText(L));
    if (C.Name.find("MS_JANE_SMITH") != std::string::npos) {
      ASSERT_EQ(Got.size(), Want.size());
      EXPECT_EQ(Got.back(), "2019-12-02 1100.00");  // "+ £1,100.00" flagged CR: a payment to the card
      Got.back() = Want.back();
    }
    EXPECT_EQ(Got, Want);
  }
  EXPECT_EQ(Csv, 11);
}

}  // namespace
