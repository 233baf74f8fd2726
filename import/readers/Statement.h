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

enum class TStatementFormat { Auto, Ofx, Qif, Csv, Camt };

// One part of a split line (QIF "S"/"$" lines).
struct TStatementSplit {
  Currency Amount = 0;       // signed like the line
  std::string Category;      // the bank's or the user's category text ("S")
  std::string Memo;          // "E"
};

struct TStatementLine {
  int SourceLine = 0;        // 1-based line (CSV, QIF, CAMT) or transaction (OFX) number in the file
  int Account = 0;           // index into TStatement::Accounts
  TDateTime Date = 0;        // whole day
  Currency Amount = 0;       // signed: positive money in, negative money out
  std::string Reference;     // cheque number or bank reference (at most what the bank wrote)
  std::string Description;   // payee / name, with the memo after " - " when both exist; UTF-8
  std::string Category;      // QIF "L"; empty elsewhere
  std::string FitId;         // the bank's own number of the movement: OFX FITID, CAMT entry reference
  std::vector<TStatementSplit> Splits;  // empty when the line is not split
  // Not empty: the line cannot be read, and this says why (Date and Amount are 0 when they could
  // not be read either). Such a line is shown refused and never written.
  std::string Refusal;
  // What reading the line changed and the user should know (an amount rounded to the book's
  // precision); empty as a rule.
  std::string Note;
};

// One account's statement within a file (OFX files and CAMT documents may hold several, QIF files
// several accounts' sections). CSV files have one, without an id.
struct TStatementAccount {
  std::string Id;            // OFX ACCTID, QIF account name, CAMT IBAN or other id; may be empty
  std::string Currency;      // as the file gives it (OFX CURDEF, CAMT Ccy); may be empty
};

// A row of the file that is no transaction (a CSV preamble, continuation or "Pending" row, a CAMT
// entry not yet booked): passed over, with the reason said in the review and by qbtool.
struct TSkippedRow {
  int SourceLine = 0;
  std::string Text;          // the row as written (cut for the eye)
  std::string Why;
};

struct TStatement {
  TStatementFormat Format = TStatementFormat::Auto;
  std::string AccountId;     // the first account's id (see Accounts)
  std::vector<TStatementAccount> Accounts;  // at least one; every line's Account indexes it
  std::vector<TStatementLine> Lines;        // in file order, all accounts
  std::vector<TSkippedRow> Skipped;
  std::vector<std::string> Warnings;        // said once for the file (a library's fault overruled)
};

// The statement of one account of S (its lines, its skipped rows, the file's warnings); Account
// is 0 within it.
TStatement StatementOfAccount(const TStatement& S, int Account);
// Accounts of S that have lines, in file order.
std::vector<int> AccountsWithLines(const TStatement& S);

// How a CSV file's columns map onto statement lines. Columns count from 0; -1 is "not used".
// Either AmountColumn (signed) or DebitColumn/CreditColumn (both unsigned; debit is money out);
// the debit and credit columns are read when either is set, and an empty one counts as nothing,
// so one of them alone is a mapping too (a card statement of money out only).
struct TCsvMapping {
  char Delimiter = ',';              // ',', ';', '\t' or '|'
  int SkipLines = 1;                 // lines of the file before the first data line (blank ones too)
  int DateColumn = 0;
  std::string DateFormat = "dd/MM/yyyy";  // d, M, MMM/MMMM (month names), y (yy or yyyy); others literal
  int AmountColumn = 1;
  int DebitColumn = -1;
  int CreditColumn = -1;
  // The amount column writes money out as positive (card statements); else money in is positive.
  bool AmountsAreMoneyOut = false;
  // A column that says debit or credit ("DR"/"CR", "D"/"C", "S"/"H", "-"/"+", "Af"/"Bij"): where
  // it says so, it decides the sign of the line's amount; where it is empty the amount keeps its own.
  int FlagColumn = -1;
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

// A statement without lines is not worth a review: the message says so (else empty). The window's
// flow and qbtool say the same.
std::string EmptyStatementText(const TStatement& Statement);

// Guesses the format from the content (OFX header or <OFX>, QIF "!Type:", a camt.053 document,
// else CSV).
TStatementFormat DetectStatementFormat(std::string_view Bytes);

TStatement ReadOfx(std::string_view Bytes);
TStatement ReadQif(std::string_view Bytes);
TStatement ReadCsv(std::string_view Bytes, const TCsvMapping& Mapping);
TStatement ReadCamt(std::string_view Bytes);

// Reads a file's bytes; Format Auto detects it. Csv needs Mapping (a null Mapping throws).
TStatement ReadStatementBytes(std::string_view Bytes, TStatementFormat Format, const TCsvMapping* Mapping);

// Reads a file; Format Auto detects it. Csv needs Mapping (a null Mapping for a CSV file throws).
// A file that cannot be read throws TStatementError too.
TStatement ReadStatementFile(const std::string& Path, TStatementFormat Format,
                             const TCsvMapping* Mapping);

// The first rows of a CSV file split into cells (after decoding, before any mapping is applied,
// header lines included, blank lines left out) for the mapping dialog's live preview.
struct TCsvPreviewRecord {
  int Line = 0;                      // the line of the file it starts on
  std::vector<std::string> Cells;
};
std::vector<TCsvPreviewRecord> CsvPreviewRecords(std::string_view Bytes, char Delimiter, bool Windows1252,
                                                 int MaxRows);
std::vector<std::vector<std::string>> CsvPreviewRows(std::string_view Bytes, char Delimiter,
                                                     bool Windows1252, int MaxRows);

// What one data row of a CSV file is under a mapping: a line (perhaps refused, with the reason),
// or a row that is no transaction (with the reason), or a blank row.
struct TCsvRowResult {
  enum TKind { rkBlank, rkSkipped, rkLine } Kind = rkBlank;
  TStatementLine Line;               // Kind Line: the line, Refusal set when it cannot be read
  std::string Why;                   // Kind Skipped: why it is no transaction
  bool Continuation = false;         // Skipped: only text, the rest of the line above
};
TCsvRowResult ReadCsvRow(const std::vector<std::string>& Cells, const TCsvMapping& Mapping);

// What a debit/credit flag cell says (TCsvMapping::FlagColumn); letter case and accents aside.
enum class TCsvFlag { None, Credit, Debit, Unknown };
TCsvFlag ReadCsvFlag(std::string_view Cell);

// A mapping proposed for a CSV file from its header (date, amount, debit, credit, description,
// payee or memo, reference, balance: in English, German, French, Dutch and Spanish) and from its
// data (delimiter, encoding, header line, date format, separators, the date and amount columns
// when no header names them). Columns it cannot tell stay -1.
TCsvMapping ProposeCsvMapping(std::string_view Bytes);
