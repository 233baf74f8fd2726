// A file of the statement corpus through `qbtool import --dry-run`, on a book that opens in 1990:
// the lines, days and amounts the independent reader found, each one to be imported, the rows
// that are no transactions counted, the book's bytes as they were. The card statement is the
// one whose debit column alone qbtool once refused as a mapping.
#include <gtest/gtest.h>

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "ImportTestBook.h"
#include "MoneyFormat.h"
#include "StatementCorpus.h"

namespace {

std::string Quote(const std::string& S) {
  std::string Out = "'";
  for (char C : S) Out += C == '\'' ? std::string("'\\''") : std::string(1, C);
  return Out + "'";
}

// Runs qbtool with Args; its standard output, and its exit code in Code.
std::string Qbtool(const std::vector<std::string>& Args, const std::string& Settings, int& Code) {
  std::string Command = "QB_SETTINGS_FILE=" + Quote(Settings) + " LC_ALL=C " + Quote(QBTOOL_PATH);
  for (const std::string& A : Args) Command += " " + Quote(A);
  FILE* P = ::popen((Command + " 2>/dev/null").c_str(), "r");
  std::string Out;
  char Buf[4096];
  for (std::size_t N; P && (N = std::fread(Buf, 1, sizeof Buf, P)) > 0;) Out.append(Buf, N);
  const int Status = P ? ::pclose(P) : -1;
  Code = WIFEXITED(Status) ? WEXITSTATUS(Status) : -1;
  return Out;
}

TEST(StatementCorpus, QbtoolDryRunReadsACorpusFileAsTheIndependentReader) {
  const std::string Corpus = StatementCorpusDir();
  if (Corpus.empty()) GTEST_SKIP() << "the statement corpus is not at " << StatementCorpusWanted();
  const std::string Dir = TempDir(), Book = Dir + "/1990.qbk";
  TFileBook::Create(Book, EncodeDate(1990, 1, 1));
  const std::string Before = CorpusFileBytes(Book);
  int Ran = 0;
  for (const TCorpusFile& C : LoadStatementCorpus(Corpus)) {
    if (C.Name.find("MS_JANE_SMITH") == std::string::npos && C.Name != "ofxsharp-secondluddite.ofx") continue;
    SCOPED_TRACE(C.Name);
    ++Ran;
    std::vector<std::string> Args = {"import", Book, Corpus + "/" + C.Name, "--book", "Cheque", "--income", "110-1/0",
                                     "--expense", "600-1/0", "--dry-run", "--format-out", "json"};
    Args.insert(Args.end(), C.MapArgs.begin(), C.MapArgs.end());
    std::vector<std::pair<std::string, std::string>> Want = C.Lines;
    int Skipped = C.RowsToSkip;
    if (!C.IsCsv) {
      // Seven accounts: the second one's statement is chosen.
      Args.insert(Args.end(), {"--account", "2222222222"});
      Want = {C.Lines.begin() + 3, C.Lines.begin() + 5};
    }
    int Code = -1;
    const std::string Out = Qbtool(Args, Dir + "/settings.conf", Code);
    EXPECT_EQ(Code, 0) << Out;
    const QJsonObject R = QJsonDocument::fromJson(QByteArray::fromStdString(Out)).object();
    const QJsonArray Lines = R["lines"].toArray();
    std::vector<std::string> Got;
    for (const QJsonValue& V : Lines) {
      const QJsonObject L = V.toObject();
      Got.push_back(CorpusLineText({L["date"].toString().toStdString(), L["amount"].toString().toStdString()}));
      EXPECT_EQ(L["status"].toString(), "would import") << L["why"].toString().toStdString();
    }
    std::vector<std::string> Expected;
    for (const auto& L : Want) Expected.push_back(CorpusLineText(L));
    EXPECT_EQ(Got, Expected);
    EXPECT_EQ(R["skipped"].toInt(), Skipped);
  }
  EXPECT_EQ(Ran, 2);
  EXPECT_EQ(CorpusFileBytes(Book), Before);  // a dry run writes nothing
  std::filesystem::remove_all(Dir);
}

}  // namespace
