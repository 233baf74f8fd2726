/*
 * Keeps the CSV mapping being edited in step with a preview of the file's first rows and with the
 * saved profiles. Refresh reads up to PreviewRows records again with the current delimiter and
 * encoding, and parses each data row with ReadCsvRow only when Problem finds nothing wrong. The
 * preview counts are taken from the rows Refresh leaves. FSigned decides which amount columns
 * count: SetMapping infers it from a whole mapping, SetSignedAmount moves the chosen column
 * across, and SaveProfile clears the unused side before storing. Profile changes are offered to
 * the store first and reach FProfiles only when the store accepts them.
 */
#include "CsvMappingLogic.h"

#include <algorithm>

#include "MoneyFormat.h"

namespace {
bool HasLetter(const std::string& Format, char Letter) { return Format.find(Letter) != std::string::npos; }
}  // namespace

TCsvMappingLogic::TCsvMappingLogic(std::string FileBytes, TCsvProfileStore Store)
    : FBytes(std::move(FileBytes)), FStore(std::move(Store)) {
  // Without a Load function the profile list stays empty; Refresh runs here so the preview rows
  // and column count exist from construction on.
  if (FStore.Load) FProfiles = FStore.Load();
  Refresh();
}

void TCsvMappingLogic::SetSignedAmount(bool On) {
  // A repeated call with the same mode changes nothing, so the columns are not moved twice.
  if (On == FSigned) return;
  FSigned = On;
  if (On) {
    // The debit column wins over the credit column; e.g. debit -1 and credit 4 gives amount column
    // 4.
    Mapping.AmountColumn = Mapping.DebitColumn >= 0 ? Mapping.DebitColumn : Mapping.CreditColumn;
    Mapping.DebitColumn = Mapping.CreditColumn = -1;
  } else {
    Mapping.DebitColumn = Mapping.AmountColumn;
    Mapping.CreditColumn = -1;
    Mapping.AmountColumn = -1;
    Mapping.AmountsAreMoneyOut = false;  // a debit column is money out by its name
  }
}

void TCsvMappingLogic::SetMapping(const TCsvMapping& M) {
  Mapping = M;
  // A mapping with an amount column, or with no amount columns at all, reads as signed; only a
  // debit or credit column without an amount column makes it two-column.
  FSigned = M.AmountColumn >= 0 || (M.DebitColumn < 0 && M.CreditColumn < 0);
  if (FSigned) Mapping.DebitColumn = Mapping.CreditColumn = -1;
  Refresh();
}

void TCsvMappingLogic::Propose() { SetMapping(ProposeCsvMapping(FBytes)); }

void TCsvMappingLogic::Refresh() {
  FRows.clear();
  FColumns = 0;
  std::vector<TCsvPreviewRecord> Records;
  try {
    Records = CsvPreviewRecords(FBytes, Mapping.Delimiter, Mapping.Windows1252, PreviewRows);
  } catch (const std::exception&) {
    return;  // nothing to show; Problem() says so
  }
  for (TCsvPreviewRecord& R : Records) FColumns = std::max(FColumns, static_cast<int>(R.Cells.size()));
  // Each row as the reader takes it (the cells are decoded already).
  const bool Judge = Problem().empty();
  // Tells whether the last non-blank data row was a transaction line, so that a continuation row
  // is labelled as the rest of that line instead of with the reader's reason.
  bool AfterLine = false;
  for (TCsvPreviewRecord& R : Records) {
    TCsvPreviewRow Row;
    Row.Line = R.Line;
    Row.Cells = std::move(R.Cells);
    Row.Header = R.Line <= Mapping.SkipLines;
    if (!Row.Header && Judge) {
      const TCsvRowResult Read = ReadCsvRow(Row.Cells, Mapping);
      if (Read.Kind == TCsvRowResult::rkLine && Read.Line.Refusal.empty()) {
        Row.Parsed = true;
        Row.Date = FormatDate(Read.Line.Date);
        Row.Amount = FormatMoney(Read.Line.Amount);
        Row.Note = Read.Line.Note;
      } else if (Read.Kind == TCsvRowResult::rkLine) {
        Row.Error = Read.Line.Refusal;
      } else if (Read.Kind == TCsvRowResult::rkSkipped) {
        Row.Skip = Read.Continuation && AfterLine ? "the rest of the line above" : Read.Why;
      }
      // Blank rows leave AfterLine as it was, so a blank row between a line and its continuation
      // keeps the link.
      if (Read.Kind != TCsvRowResult::rkBlank) AfterLine = Read.Kind == TCsvRowResult::rkLine;
    }
    FRows.push_back(std::move(Row));
  }
}

TCsvColumnRole TCsvMappingLogic::RoleOf(int Column) const {
  if (Column < 0) return crNone;
  // The roles are tested in this order, so a column chosen for two roles shows as the first one
  // here.
  if (Column == Mapping.DateColumn) return crDate;
  if (FSigned && Column == Mapping.AmountColumn) return crAmount;
  if (!FSigned && Column == Mapping.DebitColumn) return crDebit;
  if (!FSigned && Column == Mapping.CreditColumn) return crCredit;
  if (Column == Mapping.FlagColumn) return crFlag;
  if (Column == Mapping.DescriptionColumn) return crDescription;
  if (Column == Mapping.ReferenceColumn) return crReference;
  return crNone;
}

std::string TCsvMappingLogic::Problem() const {
  const TCsvMapping& M = Mapping;
  // FColumns is 0 both when reading failed in Refresh and when the file gave no records.
  if (FColumns == 0) return "The file has no rows to show.";
  if (M.DateColumn < 0) return "Choose the date column.";
  if (FSigned && M.AmountColumn < 0) return "Choose the amount column.";
  // A statement of money out only may have no credit column (and the other way round).
  if (!FSigned && M.DebitColumn < 0 && M.CreditColumn < 0) return "Choose the debit or the credit column.";
  if (!HasLetter(M.DateFormat, 'd') || !HasLetter(M.DateFormat, 'M') || !HasLetter(M.DateFormat, 'y'))
    return "The date format needs d, M and y.";
  if (M.ThousandsSeparator != 0 && M.ThousandsSeparator == M.DecimalSeparator)
    return "The decimal and thousands separators must differ.";
  // Only the columns the current mode reads are checked; unused entries are -1 and never reach
  // FColumns. E.g. index 5 in a 5-column file gives "Column 6 is beyond the file's 5 columns."
  const int Used[] = {M.DateColumn,  FSigned ? M.AmountColumn : M.DebitColumn, FSigned ? -1 : M.CreditColumn,
                      M.DescriptionColumn, M.ReferenceColumn, M.FlagColumn};
  for (int C : Used)
    if (C >= FColumns) return "Column " + std::to_string(C + 1) + " is beyond the file's " + std::to_string(FColumns) + " columns.";
  return {};
}

int TCsvMappingLogic::ErrorCount() const {
  return static_cast<int>(std::count_if(FRows.begin(), FRows.end(), [](const TCsvPreviewRow& R) { return !R.Error.empty(); }));
}

int TCsvMappingLogic::SkipCount() const {
  return static_cast<int>(std::count_if(FRows.begin(), FRows.end(), [](const TCsvPreviewRow& R) { return !R.Skip.empty(); }));
}

int TCsvMappingLogic::ParsedCount() const {
  return static_cast<int>(std::count_if(FRows.begin(), FRows.end(), [](const TCsvPreviewRow& R) { return R.Parsed; }));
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
  // An empty name, or one of spaces only, is refused.
  if (Name.find_first_not_of(' ') == std::string::npos) return false;
  std::vector<TCsvProfile> Next = FProfiles;
  auto It = std::find_if(Next.begin(), Next.end(), [&](const TCsvProfile& P) { return P.Name == Name; });
  TCsvMapping Stored = Mapping;
  // The side the current mode does not use is cleared, so SetMapping reads the stored mapping back
  // in the same mode.
  if (FSigned) Stored.DebitColumn = Stored.CreditColumn = -1;
  else Stored.AmountColumn = -1, Stored.AmountsAreMoneyOut = false;
  if (It != Next.end()) It->Mapping = Stored;
  else Next.push_back({Name, Stored});
  // Without a Save function the change is kept in memory only; a failing Save leaves FProfiles as
  // it was.
  if (FStore.Save && !FStore.Save(Next)) return false;
  FProfiles = std::move(Next);
  return true;
}

bool TCsvMappingLogic::DeleteProfile(const std::string& Name) {
  std::vector<TCsvProfile> Next = FProfiles;
  // erase_if returns how many profiles were removed; none means there is no profile of that name.
  if (std::erase_if(Next, [&](const TCsvProfile& P) { return P.Name == Name; }) == 0) return false;
  if (FStore.Save && !FStore.Save(Next)) return false;
  FProfiles = std::move(Next);
  return true;
}
