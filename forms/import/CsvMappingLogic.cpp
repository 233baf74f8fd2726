#include "CsvMappingLogic.h"

#include <algorithm>

#include "MoneyFormat.h"

namespace {
// One row written back as a CSV line, so that the reader itself judges it.
std::string CsvLine(const std::vector<std::string>& Cells, char Delimiter) {
  std::string Line;
  for (std::size_t I = 0; I < Cells.size(); ++I) {
    if (I > 0) Line += Delimiter;
    const std::string& C = Cells[I];
    if (C.find_first_of(std::string{Delimiter, '"', '\r', '\n'}) == std::string::npos) {
      Line += C;
      continue;
    }
    Line += '"';
    for (char Ch : C) {
      if (Ch == '"') Line += '"';
      Line += Ch;
    }
    Line += '"';
  }
  return Line;
}

bool HasLetter(const std::string& Format, char Letter) { return Format.find(Letter) != std::string::npos; }
}  // namespace

TCsvMappingLogic::TCsvMappingLogic(std::string FileBytes, TCsvProfileStore Store)
    : FBytes(std::move(FileBytes)), FStore(std::move(Store)) {
  if (FStore.Load) FProfiles = FStore.Load();
  Refresh();
}

void TCsvMappingLogic::SetSignedAmount(bool On) {
  if (On == FSigned) return;
  FSigned = On;
  if (On) {
    Mapping.AmountColumn = Mapping.DebitColumn >= 0 ? Mapping.DebitColumn : Mapping.CreditColumn;
    Mapping.DebitColumn = Mapping.CreditColumn = -1;
  } else {
    Mapping.DebitColumn = Mapping.AmountColumn;
    Mapping.CreditColumn = -1;
    Mapping.AmountColumn = -1;
  }
}

void TCsvMappingLogic::SetMapping(const TCsvMapping& M) {
  Mapping = M;
  FSigned = M.AmountColumn >= 0 || (M.DebitColumn < 0 && M.CreditColumn < 0);
  if (FSigned) Mapping.DebitColumn = Mapping.CreditColumn = -1;
  Refresh();
}

void TCsvMappingLogic::Refresh() {
  FRows.clear();
  FColumns = 0;
  std::vector<std::vector<std::string>> Cells;
  try {
    Cells = CsvPreviewRows(FBytes, Mapping.Delimiter, Mapping.Windows1252, PreviewRows);
  } catch (const std::exception&) {
    return;  // nothing to show; Problem() says so
  }
  TCsvMapping One = Mapping;
  One.SkipLines = 0;
  One.Windows1252 = false;  // the preview's cells are UTF-8 already
  for (std::size_t I = 0; I < Cells.size(); ++I) {
    TCsvPreviewRow Row;
    Row.Cells = std::move(Cells[I]);
    FColumns = std::max(FColumns, static_cast<int>(Row.Cells.size()));
    Row.Header = static_cast<int>(I) < Mapping.SkipLines;
    if (!Row.Header && Problem().empty()) {
      try {
        const TStatement S = ReadCsv(CsvLine(Row.Cells, Mapping.Delimiter), One);
        if (!S.Lines.empty()) {
          Row.Parsed = true;
          Row.Date = FormatDate(S.Lines.front().Date);
          Row.Amount = FormatMoney(S.Lines.front().Amount);
        }
      } catch (const std::exception& E) {
        Row.Error = E.what();
      }
    }
    FRows.push_back(std::move(Row));
  }
  // Rows parsed before the column count was known are judged again against it.
  if (!Problem().empty())
    for (TCsvPreviewRow& R : FRows) R.Parsed = false, R.Error.clear();
}

TCsvColumnRole TCsvMappingLogic::RoleOf(int Column) const {
  if (Column < 0) return crNone;
  if (Column == Mapping.DateColumn) return crDate;
  if (FSigned && Column == Mapping.AmountColumn) return crAmount;
  if (!FSigned && Column == Mapping.DebitColumn) return crDebit;
  if (!FSigned && Column == Mapping.CreditColumn) return crCredit;
  if (Column == Mapping.DescriptionColumn) return crDescription;
  if (Column == Mapping.ReferenceColumn) return crReference;
  return crNone;
}

std::string TCsvMappingLogic::Problem() const {
  const TCsvMapping& M = Mapping;
  if (FColumns == 0) return "The file has no rows to show.";
  if (M.DateColumn < 0) return "Choose the date column.";
  if (FSigned && M.AmountColumn < 0) return "Choose the amount column.";
  // A statement of money out only may have no credit column (and the other way round).
  if (!FSigned && M.DebitColumn < 0 && M.CreditColumn < 0) return "Choose the debit or the credit column.";
  if (!HasLetter(M.DateFormat, 'd') || !HasLetter(M.DateFormat, 'M') || !HasLetter(M.DateFormat, 'y'))
    return "The date format needs d, M and y.";
  if (M.ThousandsSeparator != 0 && M.ThousandsSeparator == M.DecimalSeparator)
    return "The decimal and thousands separators must differ.";
  const int Used[] = {M.DateColumn,  FSigned ? M.AmountColumn : M.DebitColumn, FSigned ? -1 : M.CreditColumn,
                      M.DescriptionColumn, M.ReferenceColumn};
  for (int C : Used)
    if (C >= FColumns) return "Column " + std::to_string(C + 1) + " is beyond the file's " + std::to_string(FColumns) + " columns.";
  return {};
}

int TCsvMappingLogic::ErrorCount() const {
  return static_cast<int>(std::count_if(FRows.begin(), FRows.end(), [](const TCsvPreviewRow& R) { return !R.Error.empty(); }));
}

std::vector<std::string> TCsvMappingLogic::ProfileNames() const {
  std::vector<std::string> Names;
  for (const TCsvProfile& P : FProfiles) Names.push_back(P.Name);
  return Names;
}

bool TCsvMappingLogic::LoadProfile(const std::string& Name) {
  for (const TCsvProfile& P : FProfiles)
    if (P.Name == Name) {
      SetMapping(P.Mapping);
      return true;
    }
  return false;
}

bool TCsvMappingLogic::SaveProfile(const std::string& Name) {
  if (Name.find_first_not_of(' ') == std::string::npos) return false;
  std::vector<TCsvProfile> Next = FProfiles;
  auto It = std::find_if(Next.begin(), Next.end(), [&](const TCsvProfile& P) { return P.Name == Name; });
  TCsvMapping Stored = Mapping;
  if (FSigned) Stored.DebitColumn = Stored.CreditColumn = -1;
  else Stored.AmountColumn = -1;
  if (It != Next.end()) It->Mapping = Stored;
  else Next.push_back({Name, Stored});
  if (FStore.Save && !FStore.Save(Next)) return false;
  FProfiles = std::move(Next);
  return true;
}

bool TCsvMappingLogic::DeleteProfile(const std::string& Name) {
  std::vector<TCsvProfile> Next = FProfiles;
  if (std::erase_if(Next, [&](const TCsvProfile& P) { return P.Name == Name; }) == 0) return false;
  if (FStore.Save && !FStore.Save(Next)) return false;
  FProfiles = std::move(Next);
  return true;
}
