// CSV statements: the columns a TCsvMapping names, one statement line per data record.
#include <algorithm>

#include "CsvSplit.h"
#include "Statement.h"
#include "StatementText.h"

bool TCsvSplitter::Next(TCsvRecord& Record) {
  if (Pos >= Text.size()) return false;
  Record.Line = Line;
  Record.Cells.clear();
  Record.Unclosed = false;
  const std::size_t Start = Pos;
  std::string Cell;
  // Takes a line end at Pos (if any): true when one was there.
  const auto LineEnd = [&] {
    if (Text[Pos] == '\r') {
      Pos += (Pos + 1 < Text.size() && Text[Pos + 1] == '\n') ? 2 : 1;
    } else if (Text[Pos] == '\n') {
      ++Pos;
    } else return false;
    ++Line;
    return true;
  };
  std::size_t End = Text.size();
  for (;;) {
    // One cell from Pos. Spaces before an opening quote are not part of the cell.
    Cell.clear();
    std::size_t Q = Pos;
    while (Q < Text.size() && Text[Q] == ' ' && Delimiter != ' ') ++Q;
    if (Q < Text.size() && Text[Q] == '"') {
      Pos = Q + 1;
      for (;;) {
        if (Pos >= Text.size()) {
          Record.Unclosed = true;
          break;
        }
        const char C = Text[Pos];
        if (C == '"') {
          if (Pos + 1 < Text.size() && Text[Pos + 1] == '"') {
            Cell += '"';
            Pos += 2;
            continue;
          }
          ++Pos;
          break;
        }
        if (C == '\r' || C == '\n') {
          LineEnd();
          Cell += '\n';
          continue;
        }
        Cell += C;
        ++Pos;
      }
    }
    // Unquoted text, or what follows a closing quote, up to the delimiter or the line end.
    while (Pos < Text.size() && Text[Pos] != Delimiter && Text[Pos] != '\r' && Text[Pos] != '\n')
      Cell += Text[Pos++];
    Record.Cells.push_back(Cell);
    if (Pos >= Text.size()) break;
    if (Text[Pos] == Delimiter) {
      ++Pos;
      if (Pos >= Text.size()) {  // a delimiter at the very end opens one more, empty cell
        Record.Cells.emplace_back();
        break;
      }
      continue;
    }
    End = Pos;
    LineEnd();
    break;
  }
  Record.Text = Text.substr(Start, std::min(End, Text.size()) - Start);
  return true;
}

namespace {

bool BlankRecord(const TCsvRecord& R) {
  return std::all_of(R.Cells.begin(), R.Cells.end(), [](const std::string& C) { return SimplifyText(C).empty(); });
}

std::string Quoted(std::string_view Cell) { return "\"" + std::string(Cell) + "\""; }

}  // namespace

TStatement ReadCsv(std::string_view Bytes, const TCsvMapping& Mapping) {
  const TCsvMapping& M = Mapping;
  const bool DebitCredit = M.DebitColumn >= 0 || M.CreditColumn >= 0;
  if (M.DateColumn < 0) throw TStatementError("The column mapping names no date column.");
  if (!DebitCredit && M.AmountColumn < 0)
    throw TStatementError("The column mapping names no amount column (or debit and credit columns).");
  const std::string Text = DecodeStatementBytes(Bytes, M.Windows1252);
  TStatement Result;
  Result.Format = TStatementFormat::Csv;
  TCsvSplitter Splitter(Text, M.Delimiter);
  TCsvRecord R;
  int Skipped = 0;  // header lines; blank lines count nowhere, as in the preview
  while (Splitter.Next(R)) {
    if (R.Unclosed)  // the record runs to the end of the file: its first line is shown
      throw TStatementError("A quoted cell is not closed.", R.Line,
                            std::string(R.Text.substr(0, R.Text.find_first_of("\r\n"))));
    if (R.Text.empty()) continue;
    if (Skipped < M.SkipLines) {
      ++Skipped;
      continue;
    }
    if (BlankRecord(R)) continue;
    const auto Fail = [&](int Column, std::string_view What) {
      std::string Msg;
      if (Column >= static_cast<int>(R.Cells.size()))
        Msg = "There is no column " + std::to_string(Column + 1) + " (" + std::string(What) + ").";
      else
        Msg = Quoted(SimplifyText(R.Cells[Column])) + " in column " + std::to_string(Column + 1) + " is not " +
               std::string(What) + ".";
      throw TStatementError(Msg, R.Line, std::string(R.Text));
    };
    const auto CellAt = [&](int Column) -> std::string {
      return Column >= 0 && Column < static_cast<int>(R.Cells.size()) ? SimplifyText(R.Cells[Column]) : std::string();
    };
    TStatementLine L;
    L.SourceLine = R.Line;
    if (M.DateColumn >= static_cast<int>(R.Cells.size()) || !ParseStatementDate(R.Cells[M.DateColumn], M.DateFormat, L.Date))
      Fail(M.DateColumn, "a date in the form " + M.DateFormat);
    if (DebitCredit) {
      const std::string Debit = CellAt(M.DebitColumn), Credit = CellAt(M.CreditColumn);
      Currency D = 0, C = 0;
      if (!Debit.empty() && !ParseStatementAmount(Debit, M.DecimalSeparator, M.ThousandsSeparator, D))
        Fail(M.DebitColumn, "an amount");
      if (!Credit.empty() && !ParseStatementAmount(Credit, M.DecimalSeparator, M.ThousandsSeparator, C))
        Fail(M.CreditColumn, "an amount");
      if (Debit.empty() && Credit.empty()) {
        if (M.DebitColumn < 0 || M.CreditColumn < 0) Fail(std::max(M.DebitColumn, M.CreditColumn), "an amount");
        throw TStatementError("Neither column " + std::to_string(M.DebitColumn + 1) +
                                  " nor column " + std::to_string(M.CreditColumn + 1) + " holds an amount.",
                              R.Line, std::string(R.Text));
      }
      // Both columns hold sizes; some banks still write the debit with a minus.
      L.Amount = (C < 0 ? -C : C) - (D < 0 ? -D : D);
    } else if (M.AmountColumn >= static_cast<int>(R.Cells.size()) ||
               !ParseStatementAmount(R.Cells[M.AmountColumn], M.DecimalSeparator, M.ThousandsSeparator, L.Amount)) {
      Fail(M.AmountColumn, "an amount");
    }
    L.Reference = CellAt(M.ReferenceColumn);
    L.Description = CellAt(M.DescriptionColumn);
    Result.Lines.push_back(std::move(L));
  }
  return Result;
}

std::vector<std::vector<std::string>> CsvPreviewRows(std::string_view Bytes, char Delimiter, bool Windows1252,
                                                     int MaxRows) {
  std::vector<std::vector<std::string>> Rows;
  if (MaxRows <= 0) return Rows;
  // Only the start of a large file is decoded, grown until it holds the rows wanted.
  for (std::size_t Enough = 65536;; Enough *= 4) {
    const bool Whole = Enough >= Bytes.size();
    std::size_t Cut = Whole ? Bytes.size() : Enough;
    if (!Whole && !Windows1252)
      while (Cut > 0 && (static_cast<unsigned char>(Bytes[Cut]) & 0xC0) == 0x80) --Cut;  // not inside a character
    const std::string Text = DecodeStatementBytes(Bytes.substr(0, Cut), Windows1252);
    TCsvSplitter Splitter(Text, Delimiter);
    TCsvRecord R;
    Rows.clear();
    bool More = false;
    while (Splitter.Next(R)) {
      if (R.Text.empty()) continue;
      if (static_cast<int>(Rows.size()) == MaxRows) {
        More = true;
        break;
      }
      Rows.push_back(R.Cells);
    }
    if (Whole || More) return Rows;
  }
}
