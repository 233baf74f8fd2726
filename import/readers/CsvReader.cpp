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

bool BlankCells(const std::vector<std::string>& Cells) {
  return std::all_of(Cells.begin(), Cells.end(), [](const std::string& C) { return SimplifyText(C).empty(); });
}

std::string Quoted(std::string_view Cell) { return "\"" + std::string(Cell) + "\""; }

std::string ColumnText(int Column) { return "column " + std::to_string(Column + 1); }

}  // namespace

TCsvFlag ReadCsvFlag(std::string_view Cell) {
  const std::string T = SimplifyText(Cell);
  if (T.empty()) return TCsvFlag::None;
  if (T == "+") return TCsvFlag::Credit;
  if (T == "-" || T == "\xE2\x88\x92") return TCsvFlag::Debit;
  static constexpr std::string_view Credit[] = {"cr", "c", "h", "credit", "haben", "bij", "crdt", "abono"};
  static constexpr std::string_view Debit[] = {"dr", "d", "s", "debit", "soll", "af", "dbit", "debet", "cargo"};
  const std::string W = FoldWords(T);
  for (std::string_view C : Credit)
    if (W == C) return TCsvFlag::Credit;
  for (std::string_view D : Debit)
    if (W == D) return TCsvFlag::Debit;
  return TCsvFlag::Unknown;
}

TCsvRowResult ReadCsvRow(const std::vector<std::string>& Cells, const TCsvMapping& M) {
  TCsvRowResult Out;
  if (BlankCells(Cells)) return Out;
  const int Count = static_cast<int>(Cells.size());
  const auto CellAt = [&](int Column) -> std::string {
    return Column >= 0 && Column < Count ? SimplifyText(Cells[Column]) : std::string();
  };
  const bool DebitCredit = M.DebitColumn >= 0 || M.CreditColumn >= 0;
  const std::string DateText = CellAt(M.DateColumn);
  const std::string AmountText = DebitCredit ? std::string() : CellAt(M.AmountColumn);
  const std::string Debit = DebitCredit ? CellAt(M.DebitColumn) : std::string();
  const std::string Credit = DebitCredit ? CellAt(M.CreditColumn) : std::string();
  const bool AnyAmount = !AmountText.empty() || !Debit.empty() || !Credit.empty();

  // Rows without a date are no transactions: preamble and footer rows, the rest of a line's text
  // on a row of its own, movements the bank has not booked yet ("Pending").
  if (std::none_of(DateText.begin(), DateText.end(), [](char C) { return C >= '0' && C <= '9'; })) {
    Out.Kind = TCsvRowResult::rkSkipped;
    if (DateText.empty() && !AnyAmount) {
      Out.Continuation = true;
      Out.Why = "no date or amount";
    } else if (DateText.empty()) {
      Out.Why = M.DateColumn >= Count ? "there is no " + ColumnText(M.DateColumn) + " (the date)" : "no date";
    } else {
      Out.Why = Quoted(DateText) + " in " + ColumnText(M.DateColumn) + " is no date";
    }
    return Out;
  }
  if (!AnyAmount) {
    Out.Kind = TCsvRowResult::rkSkipped;
    const int Column = DebitCredit ? std::max(M.DebitColumn, M.CreditColumn) : M.AmountColumn;
    Out.Why = Column >= Count ? "there is no " + ColumnText(Column) + " (the amount)" : "no amount";
    return Out;
  }

  Out.Kind = TCsvRowResult::rkLine;
  TStatementLine& L = Out.Line;
  L.Reference = CellAt(M.ReferenceColumn);
  L.Description = CellAt(M.DescriptionColumn);
  if (!ParseStatementDate(DateText, M.DateFormat, L.Date)) {
    L.Date = 0;
    // The form as the user typed it, shown as text even if it is not well-formed UTF-8.
    L.Refusal = Quoted(DateText) + " in " + ColumnText(M.DateColumn) + " is not a date in the form " +
                DecodeStatementBytes(M.DateFormat, false) + ".";
    return Out;
  }
  // One cell as an amount, or the refusal naming it.
  const auto Amount = [&](const std::string& Text, int Column, Currency& Value) {
    const TAmountRead A = ReadStatementAmount(Text, M.DecimalSeparator, M.ThousandsSeparator);
    if (!A.Ok) {
      L.Refusal = Quoted(Text) + " in " + ColumnText(Column) + " is not an amount: " + A.Why + ".";
      return false;
    }
    Value = A.Amount;
    if (A.Rounded) L.Note = RoundedAmountNote(Text, A.Amount);
    return true;
  };
  if (DebitCredit) {
    Currency D = 0, C = 0;
    if (!Debit.empty() && !Amount(Debit, M.DebitColumn, D)) return Out;
    if (!Credit.empty() && !Amount(Credit, M.CreditColumn, C)) return Out;
    // Both columns hold sizes; some banks still write the debit with a minus.
    L.Amount = (C < 0 ? -C : C) - (D < 0 ? -D : D);
  } else {
    if (!Amount(AmountText, M.AmountColumn, L.Amount)) return Out;
    if (M.AmountsAreMoneyOut) L.Amount = -L.Amount;
  }
  if (M.FlagColumn >= 0) {
    const std::string FlagText = CellAt(M.FlagColumn);
    const TCsvFlag F = ReadCsvFlag(FlagText);
    if (F == TCsvFlag::Unknown) {
      L.Refusal = Quoted(FlagText) + " in " + ColumnText(M.FlagColumn) + " says neither debit nor credit.";
      L.Amount = 0;  // a refused line carries no money
      return Out;
    }
    const Currency Size = L.Amount < 0 ? -L.Amount : L.Amount;
    if (F == TCsvFlag::Credit) L.Amount = Size;
    if (F == TCsvFlag::Debit) L.Amount = -Size;
  }
  return Out;
}

TStatement ReadCsv(std::string_view Bytes, const TCsvMapping& Mapping) {
  const TCsvMapping& M = Mapping;
  const bool DebitCredit = M.DebitColumn >= 0 || M.CreditColumn >= 0;
  if (M.DateColumn < 0) throw TStatementError("The column mapping names no date column.");
  if (!DebitCredit && M.AmountColumn < 0)
    throw TStatementError("The column mapping names no amount column (or debit and credit columns).");
  const std::string Text = DecodeStatementBytes(Bytes, M.Windows1252);
  TStatement Result;
  Result.Format = TStatementFormat::Csv;
  Result.Accounts.emplace_back();
  TCsvSplitter Splitter(Text, M.Delimiter);
  TCsvRecord R;
  bool AfterLine = false;  // the record before this one was a line
  while (Splitter.Next(R)) {
    if (R.Unclosed)  // the record runs to the end of the file: its first line is shown
      throw TStatementError("A quoted cell is not closed.", R.Line,
                            std::string(R.Text.substr(0, R.Text.find_first_of("\r\n"))));
    if (R.Line <= M.SkipLines || R.Text.empty()) continue;
    TCsvRowResult Row = ReadCsvRow(R.Cells, M);
    if (Row.Kind == TCsvRowResult::rkBlank) continue;
    if (Row.Kind == TCsvRowResult::rkLine) {
      Row.Line.SourceLine = R.Line;
      Result.Lines.push_back(std::move(Row.Line));
      AfterLine = true;
      continue;
    }
    std::string Why = std::move(Row.Why);
    if (Row.Continuation && AfterLine) {
      // The rest of the line above's text, on a row of its own.
      TStatementLine& Above = Result.Lines.back();
      std::string More;
      for (const std::string& Cell : R.Cells)
        if (const std::string T = SimplifyText(Cell); !T.empty()) More += (More.empty() ? "" : " ") + T;
      Above.Description = Above.Description.empty() ? More : Above.Description + " " + More;
      Why = "no date or amount: the rest of line " + std::to_string(Above.SourceLine) + "'s text";
    } else {
      AfterLine = false;
    }
    Result.Skipped.push_back({R.Line, SimplifyText(Utf8Prefix(R.Text, 200)), std::move(Why)});
  }
  return Result;
}

std::vector<TCsvPreviewRecord> CsvPreviewRecords(std::string_view Bytes, char Delimiter, bool Windows1252, int MaxRows) {
  std::vector<TCsvPreviewRecord> Rows;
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
      Rows.push_back({R.Line, R.Cells});
    }
    if (Whole || More) return Rows;
  }
}

std::vector<std::vector<std::string>> CsvPreviewRows(std::string_view Bytes, char Delimiter, bool Windows1252,
                                                     int MaxRows) {
  std::vector<std::vector<std::string>> Rows;
  for (TCsvPreviewRecord& R : CsvPreviewRecords(Bytes, Delimiter, Windows1252, MaxRows)) Rows.push_back(std::move(R.Cells));
  return Rows;
}
