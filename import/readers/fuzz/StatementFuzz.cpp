// Fuzz target: arbitrary bytes through the statement readers. Every input must be read or refused
// with a TStatementError, without a crash, hang, other exception or sanitizer report; what is read
// must be sound (real days, texts in UTF-8).
//
// Input: the first byte picks the reader (0 OFX, 1 QIF, 2 CSV, by its value modulo 3). For CSV ten
// further bytes give the column mapping, then one byte the length of a date format and the format's
// bytes; the rest is the file. QB_FUZZ_READER=ofx|qif|csv in the environment fixes the reader, so
// that a run can spend its time on the quick text readers instead of libofx's file round trip.

#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "MoneyFormat.h"
#include "Statement.h"
#include "StatementText.h"

namespace {

void CheckLine(const TStatementLine& L) {
  int Y, M, D;
  DecodeDate(L.Date, Y, M, D);
  TDateTime Again;
  if (!MakeStatementDate(Y, M, D, Again) || Again != L.Date) std::abort();  // a real, whole day
  for (const std::string* Text : {&L.Reference, &L.Description, &L.Category, &L.FitId})
    if (!IsWellFormedUtf8(*Text)) std::abort();
  for (const TStatementSplit& S : L.Splits)
    if (!IsWellFormedUtf8(S.Category) || !IsWellFormedUtf8(S.Memo)) std::abort();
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
    return V == "ofx" ? 0 : V == "qif" ? 1 : V == "csv" ? 2 : -1;
  }();
  const int Reader = Fixed >= 0 ? Fixed : Data[0] % 3;
  TStatement S;
  try {
    if (Reader == 0) {
      S = ReadOfx(In);
    } else if (Reader == 1) {
      S = ReadQif(In);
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
  for (const TStatementLine& L : S.Lines) CheckLine(L);
  return 0;
}
