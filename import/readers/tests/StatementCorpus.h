#pragma once
// The real statement files of other projects kept beside the project (../shared/statements from
// its source root, or QB_STATEMENT_CORPUS), with their independent expectations (expected.json).
// They are not part of the project: tests that use them say so and skip when the folder is missing.
#include <QByteArray>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "Statement.h"
#include "StatementText.h"
#include "MoneyFormat.h"

struct TCorpusFile {
  std::string Name, Format, Expect;  // Expect: import, nothing, refuse-or-nothing, import-or-refuse
  std::vector<std::pair<std::string, std::string>> Lines;  // ISO day, signed decimal amount
  bool IsCsv = false;
  TCsvMapping Mapping;                // for CSV: the mapping a user would give
  std::vector<std::string> MapArgs;   // the same as qbtool options
  int RowsToSkip = 0;                 // CSV rows that are no transactions
  std::vector<int> AccountLines;      // OFX: lines of each account
};

inline std::string CorpusFileBytes(const std::string& Path) {
  QFile F(QString::fromStdString(Path));
  return F.open(QIODevice::ReadOnly) ? F.readAll().toStdString() : std::string();
}

// The corpus folder, or "" when it is not there.
inline std::string StatementCorpusDir() {
  const char* Env = std::getenv("QB_STATEMENT_CORPUS");
  const std::string Dir = Env && *Env ? Env : QB_STATEMENT_CORPUS;
  return std::filesystem::exists(Dir + "/expected.json") ? Dir : std::string();
}

inline std::string StatementCorpusWanted() {
  const char* Env = std::getenv("QB_STATEMENT_CORPUS");
  return Env && *Env ? Env : QB_STATEMENT_CORPUS;
}

inline std::vector<TCorpusFile> LoadStatementCorpus(const std::string& Dir) {
  QFile F(QString::fromStdString(Dir + "/expected.json"));
  std::vector<TCorpusFile> Out;
  if (!F.open(QIODevice::ReadOnly)) return Out;
  const QJsonObject Root = QJsonDocument::fromJson(F.readAll()).object();
  for (auto It = Root.begin(); It != Root.end(); ++It) {
    const QJsonObject E = It.value().toObject();
    TCorpusFile C;
    C.Name = It.key().toStdString();
    C.Format = E["format"].toString().toStdString();
    C.Expect = E["expect"].toString().toStdString();
    for (const QJsonValue& L : E["transactions"].toArray())
      C.Lines.emplace_back(L.toArray()[0].toString().toStdString(), L.toArray()[1].toString().toStdString());
    C.RowsToSkip = E["lines_to_skip_or_refuse"].toArray().size();
    for (const QJsonValue& A : E["accounts"].toArray()) C.AccountLines.push_back(A.toObject()["lines"].toInt());
    if (E.contains("csv")) {
      const QJsonObject M = E["csv"].toObject();
      C.IsCsv = true;
      TCsvMapping& Map = C.Mapping;
      const auto Column = [&](const char* Key) { return M.contains(Key) ? M[Key].toInt() - 1 : -1; };
      const auto Char = [&](const char* Key) {
        const std::string V = M[Key].toString().toStdString();
        return V.empty() ? '\0' : V[0];
      };
      Map.Windows1252 = M["encoding"].toString() == "windows-1252";
      Map.Delimiter = Char("delimiter");
      Map.SkipLines = M["skip"].toInt();
      Map.DateColumn = Column("date");
      Map.DateFormat = M["date_format"].toString().toStdString();
      Map.AmountColumn = Column("amount");
      Map.DebitColumn = Column("debit");
      Map.CreditColumn = Column("credit");
      Map.DescriptionColumn = Column("description");
      Map.ReferenceColumn = Column("reference");
      Map.DecimalSeparator = Char("decimal");
      Map.ThousandsSeparator = Char("thousands");
      std::string Keys;
      for (const char* Key : {"date", "amount", "debit", "credit", "description", "reference"})
        if (M.contains(Key)) Keys += (Keys.empty() ? "" : ",") + std::string(Key) + "=" + std::to_string(M[Key].toInt());
      const auto OneChar = [](char Ch) { return Ch == 0 ? std::string("none") : std::string(1, Ch); };
      C.MapArgs = {"--map", Keys, "--date-format", Map.DateFormat, "--skip", std::to_string(Map.SkipLines),
                   "--delimiter", OneChar(Map.Delimiter), "--decimal", OneChar(Map.DecimalSeparator),
                   "--thousands", OneChar(Map.ThousandsSeparator), "--encoding", M["encoding"].toString().toStdString()};
    }
    Out.push_back(std::move(C));
  }
  return Out;
}

// A line as the corpus writes it: "2019-12-12 -1183.23" (amount to 1/10000, trailing zeros cut).
inline std::string CorpusLineText(TDateTime Date, Currency Amount) {
  int Y, M, D;
  DecodeDate(Date, Y, M, D);
  char Day[16];
  std::snprintf(Day, sizeof Day, "%04d-%02d-%02d", Y, M, D);
  const bool Neg = Amount < 0;
  const long long U = Neg ? -Amount : Amount;
  char Money[48];
  std::snprintf(Money, sizeof Money, "%s%lld.%04lld", Neg ? "-" : "", U / CurrencyScale, U % CurrencyScale);
  std::string A = Money;
  while (A.back() == '0' && A[A.size() - 3] != '.') A.pop_back();
  return std::string(Day) + " " + A;
}

inline std::string CorpusLineText(const std::pair<std::string, std::string>& L) {
  Currency A = 0;
  ParseStatementAmount(L.second, '.', 0, A);
  TDateTime D = 0;
  ParseStatementDate(L.first, "yyyy-MM-dd", D);
  return CorpusLineText(D, A);
}
