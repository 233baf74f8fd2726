#pragma once
// A bank statement as the readers give it: one line per booked movement, money signed as the
// bank sees the account (money in positive, money out negative). No widgets, no Qt: the readers
// are also run by the fuzzer and by qbtool.
#include <cstdint>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "Types.h"

enum class TStatementFormat { Auto, Ofx, Qif, Csv };

// One part of a split line (QIF "S"/"$" lines).
struct TStatementSplit {
  Currency Amount = 0;       // signed like the line
  std::string Category;      // the bank's or the user's category text ("S")
  std::string Memo;          // "E"
};

struct TStatementLine {
  int SourceLine = 0;        // 1-based line (CSV, QIF) or transaction (OFX) number in the file
  TDateTime Date = 0;        // whole day
  Currency Amount = 0;       // signed: positive money in, negative money out
  std::string Reference;     // cheque number or bank reference (at most what the bank wrote)
  std::string Description;   // payee / name, with the memo after " - " when both exist; UTF-8
  std::string Category;      // QIF "L"; empty elsewhere
  std::string FitId;         // OFX FITID; empty for QIF and CSV
  std::vector<TStatementSplit> Splits;  // empty when the line is not split
};

struct TStatement {
  TStatementFormat Format = TStatementFormat::Auto;
  std::string AccountId;     // OFX ACCTID when given
  std::vector<TStatementLine> Lines;
};

// How a CSV file's columns map onto statement lines. Columns count from 0; -1 is "not used".
// Either AmountColumn (signed) or DebitColumn/CreditColumn (both unsigned; debit is money out);
// the debit and credit columns are read when either is set, and an empty one counts as nothing.
struct TCsvMapping {
  char Delimiter = ',';              // ',', ';', '\t' or '|'
  int SkipLines = 1;                 // header lines before the first data line
  int DateColumn = 0;
  std::string DateFormat = "dd/MM/yyyy";  // letters d, M, y (yy or yyyy), other characters literal
  int AmountColumn = 1;
  int DebitColumn = -1;
  int CreditColumn = -1;
  char DecimalSeparator = '.';
  char ThousandsSeparator = 0;       // 0: none expected
  int ReferenceColumn = -1;
  int DescriptionColumn = 2;
  bool Windows1252 = false;          // else UTF-8 (a UTF-8 byte-order mark is skipped)
};

// The one error every reader throws: the message is for the user as it stands; SourceLine and
// Text name the offending line where there is one (0 and empty otherwise). CSV and QIF messages
// leave the line number to SourceLine; OFX ones name the transaction (SourceLine is its number).
struct TStatementError : std::runtime_error {
  TStatementError(const std::string& Message, int SourceLine = 0, std::string Text = {})
      : std::runtime_error(Message), SourceLine(SourceLine), Text(std::move(Text)) {}
  int SourceLine;
  std::string Text;
};

// Guesses the format from the content (OFX header or <OFX>, QIF "!Type:", else CSV).
TStatementFormat DetectStatementFormat(std::string_view Bytes);

TStatement ReadOfx(std::string_view Bytes);
TStatement ReadQif(std::string_view Bytes);
TStatement ReadCsv(std::string_view Bytes, const TCsvMapping& Mapping);

// Reads a file; Format Auto detects it. Csv needs Mapping (a null Mapping for a CSV file throws).
// A file that cannot be read throws TStatementError too.
TStatement ReadStatementFile(const std::string& Path, TStatementFormat Format,
                             const TCsvMapping* Mapping);

// The first rows of a CSV file split into cells (after decoding, before any mapping is applied,
// header lines included) for the mapping dialog's live preview.
std::vector<std::vector<std::string>> CsvPreviewRows(std::string_view Bytes, char Delimiter,
                                                     bool Windows1252, int MaxRows);
