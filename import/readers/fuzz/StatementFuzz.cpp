// Fuzz target: arbitrary bytes through the statement readers. Every input must be read or refused
// with a TStatementError, without a crash, hang, other exception or sanitizer report; what is read
// must be sound (real days, texts in UTF-8).
//
// Input: the first byte picks the reader (0 OFX, 1 QIF, 2 CSV, 3 CAMT.053, 4 the CSV mapping
// proposal, by its value modulo 5). For CSV ten further bytes give the column mapping, then one
// byte the length of a date format and the format's bytes; the rest is the file. The proposal's
// mapping must read its file. QB_FUZZ_READER=ofx|qif|csv|camt|propose in the environment fixes the
// reader, so that a run can spend its time on the quick text readers instead of libofx's file
// round trip.

#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "MoneyFormat.h"
#include "Statement.h"
#include "StatementText.h"

namespace {

void CheckLine(const TStatement& St, const TStatementLine& L) {
  int Y, M, D;
  DecodeDate(L.Date, Y, M, D);
  TDateTime Again;
  if (!MakeStatementDate(Y, M, D, Again) || Again != L.Date) std::abort();  // a real, whole day
  for (const std::string* Text : {&L.Reference, &L.Description, &L.Category, &L.FitId, &L.Refusal, &L.Note})
    if (!IsWellFormedUtf8(*Text)) std::abort();
  for (const TStatementSplit& S : L.Splits)
    if (!IsWellFormedUtf8(S.Category) || !IsWellFormedUtf8(S.Memo)) std::abort();
  if (L.Account < 0 || L.Account >= static_cast<int>(St.Accounts.size())) std::abort();
  if (!L.Refusal.empty() && L.Amount != 0) std::abort();  // a refused line carries no money
}

TCsvMapping MappingFrom(std::string_view& In) {
  TCsvMapping M;
  if (In.size() < 11) {
    In = {};
    return M;
  }
  const auto B = [&](int I) { return static_cast<unsigned char>(In[I]); };
  static constexpr char Delimiters[] = {',', ';', '\t', '|'};
  static constexpr char Separators[][2] = {{'.', 0}, {'.', ','}, {',', '.'}, {',', ' '}, {'.', '\''}};
  const auto Column = [](unsigned char V) { return static_cast<int>(V % 6) - 1; };
  M.Delimiter = Delimiters[B(0) % 4];
  M.SkipLines = B(1) % 4;
  M.DateColumn = Column(B(2));
  M.AmountColumn = Column(B(3));
  M.DebitColumn = Column(B(4));
  M.CreditColumn = Column(B(5));
  M.DecimalSeparator = Separators[B(6) % 5][0];
  M.ThousandsSeparator = Separators[B(6) % 5][1];
  M.ReferenceColumn = Column(B(7));
  M.DescriptionColumn = Column(B(8));
  M.Windows1252 = B(9) & 1;
  M.AmountsAreMoneyOut = B(9) & 2;
  M.FlagColumn = Column(B(9) >> 2);
  const std::size_t FormatLen = std::min<std::size_t>(B(10) % 16, In.size() - 11);
  M.DateFormat = std::string(In.substr(11, FormatLen));
  In.remove_prefix(11 + FormatLen);
  return M;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* Data, std::size_t Size) {
  if (Size == 0) return 0;
  std::string_view In(reinterpret_cast<const char*>(Data) + 1, Size - 1);
  static const int Fixed = [] {
    const char* R = std::getenv("QB_FUZZ_READER");
    const std::string_view V = R ? R : "";
    return V == "ofx" ? 0 : V == "qif" ? 1 : V == "csv" ? 2 : V == "camt" ? 3 : V == "propose" ? 4 : -1;
  }();
  const int Reader = Fixed >= 0 ? Fixed : Data[0] % 5;
  TStatement S;
  try {
    if (Reader == 0) {
      S = ReadOfx(In);
    } else if (Reader == 1) {
      S = ReadQif(In);
    } else if (Reader == 3) {
      S = ReadCamt(In);
    } else if (Reader == 4) {
      // Whatever it proposes is a mapping the reader takes, or says why not.
      S = ReadCsv(In, ProposeCsvMapping(In));
    } else {
      const TCsvMapping M = MappingFrom(In);
      for (const auto& Row : CsvPreviewRows(In, M.Delimiter, M.Windows1252, 5))
        for (const std::string& Cell : Row)
          if (!IsWellFormedUtf8(Cell)) std::abort();
      S = ReadCsv(In, M);
    }
  } catch (const TStatementError& E) {
    if (std::string_view(E.what()).empty()) std::abort();  // every refusal says why
    return 0;
  }
  (void)DetectStatementFormat(In);
  for (const TStatementLine& L : S.Lines) CheckLine(S, L);
  for (const TSkippedRow& R : S.Skipped)
    if (!IsWellFormedUtf8(R.Text) || !IsWellFormedUtf8(R.Why) || R.Why.empty()) std::abort();
  return 0;
}
