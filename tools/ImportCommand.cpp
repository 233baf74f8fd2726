/*
 * Imports a bank statement into a book. Parse checks the command line. The statement is read and
 * its CSV mapping settled (from a profile, from --map or proposed from the file) before the book
 * is touched. The file's accounts are paired with books, and the book is opened read-only for a
 * dry run or for writing otherwise. A TImportReview is built for each account and book pair from
 * the book's rules, remembered bank ids and --income/--expense defaults. Lines are written only
 * when none is unassigned and it is not a dry run, and the remembered ids are saved only after the
 * book is saved. After the book is opened, exits go through the Close lambda, except the final
 * save and the early open failure.
 */
#include "ImportCommand.h"

#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <exception>
#include <fstream>
#include <iostream>
#include <iterator>
#include <set>
#include <sstream>

#include "BookJson.h"
#include "BookLists.h"
#include "CliPrompts.h"
#include "CliUsage.h"
#include "FileManager.h"
#include "JournalText.h"
#include "ImportReview.h"
#include "ImportRules.h"
#include "LoadSequence.h"
#include "MoneyFormat.h"
#include "Statement.h"
#include "StatementText.h"

const char* const ImportUsage =
    "usage: qbtool import BOOK FILE --book NAME [--format ofx|qif|csv|camt] [--account ID[=BOOK]]...\n"
    "                     [--profile NAME | --map date=N,amount=N|debit=N|credit=N[,flag=N][,sign=in|out]\n"
    "                                             [,reference=N][,description=N]\n"
    "                      [--date-format FORMAT] [--skip N] [--delimiter C] [--decimal C] [--thousands C]\n"
    "                      [--encoding utf-8|windows-1252]]\n"
    "                     [--income MAIN-SUB/GROUP] [--expense MAIN-SUB/GROUP] [--dry-run]\n"
    "                     [--format-out text|json] [--password P]\n";

namespace {

// Writes one "qbtool: FILE: TEXT" line to stderr and returns Code, which is 1 unless given.
int Fail(const std::string& File, const std::string& Text, int Code = 1) {
  std::fprintf(stderr, "qbtool: %s: %s\n", File.c_str(), Text.c_str());
  return Code;
}

int Usage(const std::string& What) { return UsageError(What, ImportUsage); }

// Skip -1 and the zero characters mean "not given". Thousands 0 also means no thousands separator.
// FormatOut defaults to text.
struct TImportArgs {
  std::string Book, File, BookName, Profile, Income, Expense, Password;
  std::string Map, DateFormat, Encoding, FormatOut = "text";
  // The second part of each pair is empty when the option names no book, in which case --book is
  // used.
  std::vector<std::pair<std::string, std::string>> Accounts;  // --account ID[=BOOK]
  TStatementFormat Format = TStatementFormat::Auto;
  int Skip = -1;
  char Delimiter = 0, Decimal = 0, Thousands = 0;
  bool DryRun = false, PasswordGiven = false, MappingGiven = false;
};

// The limit of nine digits keeps stoi from overflowing. No sign is allowed, so "-1" and "+1" are
// refused as well as "1234567890".
bool WholeNumber(const std::string& Text, int& Out) {
  if (Text.empty() || Text.size() > 9 || Text.find_first_not_of("0123456789") != std::string::npos) return false;
  Out = std::stoi(Text);
  return true;
}

// A one-character option: the character itself, or "tab", "space", "none" (no thousands).
bool OneChar(const std::string& Text, char& Out) {
  if (Text == "tab") Out = '\t';
  else if (Text == "space") Out = ' ';
  else if (Text == "none") Out = 0;
  else if (Text.size() == 1) Out = Text[0];
  else return false;
  return true;
}

// "date=1,amount=2,description=3": columns from 1 on the command line, from 0 in the mapping;
// "sign=out" says the amount column writes money out as positive.
std::string ApplyMap(const std::string& Text, TCsvMapping& M) {
  // All columns are reset to -1 so only the columns named in Text are set.
  M.AmountColumn = M.DebitColumn = M.CreditColumn = M.ReferenceColumn = M.DescriptionColumn = M.DateColumn = -1;
  M.FlagColumn = -1;
  M.AmountsAreMoneyOut = false;
  std::stringstream S(Text);
  std::string Field;
  while (std::getline(S, Field, ',')) {
    const std::size_t Eq = Field.find('=');
    // A field without '=' becomes a name with an empty value and is refused below, unless it is
    // "sign".
    const std::string Name = Field.substr(0, Eq == std::string::npos ? Field.size() : Eq);
    const std::string Value = Eq == std::string::npos ? std::string() : Field.substr(Eq + 1);
    // sign is handled before the number check because its value is not a column.
    if (Name == "sign") {
      if (Value != "in" && Value != "out") return "--map: sign takes in or out, not '" + Value + "'";
      M.AmountsAreMoneyOut = Value == "out";
      continue;
    }
    int N = 0;
    // Example: "date=0" and "date" alone are both refused; columns start at 1.
    if (Eq == std::string::npos || !WholeNumber(Value, N) || N < 1)
      return "--map: '" + Field + "' is not NAME=COLUMN (columns count from 1)";
    int* Column = Name == "date"          ? &M.DateColumn
                  : Name == "amount"      ? &M.AmountColumn
                  : Name == "debit"       ? &M.DebitColumn
                  : Name == "credit"      ? &M.CreditColumn
                  : Name == "flag"        ? &M.FlagColumn
                  : Name == "reference"   ? &M.ReferenceColumn
                  : Name == "description" ? &M.DescriptionColumn
                                          : nullptr;
    if (!Column) return "--map: unknown column name '" + Name + "'";
    *Column = N - 1;
  }
  if (M.DateColumn < 0) return "--map needs date=N";
  // One signed amount column, or a debit column, a credit column or both (as in the window).
  const bool Signed = M.AmountColumn >= 0, Split = M.DebitColumn >= 0 || M.CreditColumn >= 0;
  // Exactly one style is allowed. "amount=2,debit=3" (both) and "date=1" alone (neither) are
  // refused.
  if (Signed == Split) return "--map needs amount=N, or debit=N and/or credit=N";
  if (M.AmountsAreMoneyOut && !Signed) return "--map: sign=out is for an amount column";
  return {};
}

// The mapping as the options that give it, to say what was proposed.
std::string MappingOptions(const TCsvMapping& M) {
  std::string Map;
  const auto Col = [&](const char* Name, int Column) {
    if (Column >= 0) Map += (Map.empty() ? "" : ",") + std::string(Name) + "=" + std::to_string(Column + 1);
  };
  Col("date", M.DateColumn);
  Col("amount", M.AmountColumn);
  Col("debit", M.DebitColumn);
  Col("credit", M.CreditColumn);
  Col("flag", M.FlagColumn);
  if (M.AmountsAreMoneyOut) Map += ",sign=out";
  Col("reference", M.ReferenceColumn);
  Col("description", M.DescriptionColumn);
  const auto Char = [](char C) {
    // Characters other than tab, space or none are quoted, so ';' prints as "';'".
    return C == 0 ? std::string("none") : C == '\t' ? std::string("tab") : C == ' ' ? std::string("space") : "'" + std::string(1, C) + "'";
  };
  return "--map " + Map + " --date-format " + M.DateFormat + " --skip " + std::to_string(M.SkipLines) + " --delimiter " +
         Char(M.Delimiter) + " --decimal " + Char(M.DecimalSeparator) + " --thousands " + Char(M.ThousandsSeparator) +
         " --encoding " + (M.Windows1252 ? "windows-1252" : "utf-8");
}

// Returns an empty string when the command line is accepted, otherwise the message for the usage
// error.
std::string Parse(int Argc, char** Argv, TImportArgs& A) {
  if (Argc < 4) return Argc < 3 ? "missing BOOK and FILE" : "missing FILE";
  A.Book = Argv[2];
  A.File = Argv[3];
  for (int I = 4; I < Argc; ++I) {
    const std::string Opt = Argv[I];
    if (Opt == "--dry-run") {
      A.DryRun = true;
      continue;
    }
    static const char* const Valued[] = {"--book", "--format", "--profile", "--map", "--date-format", "--skip", "--delimiter",
                                         "--decimal", "--thousands", "--encoding", "--income", "--expense", "--format-out",
                                         "--password", "--account"};
    // An unknown option is reported before a missing value, so a trailing "--bogus" says unknown,
    // not "needs a value".
    if (std::find(std::begin(Valued), std::end(Valued), Opt) == std::end(Valued)) return "unknown option '" + Opt + "'";
    if (I + 1 >= Argc) return Opt + " needs a value";
    const std::string V = Argv[++I];
    if (Opt == "--book") A.BookName = V;
    else if (Opt == "--profile") A.Profile = V;
    else if (Opt == "--map") A.Map = V;
    else if (Opt == "--date-format") A.DateFormat = V;
    else if (Opt == "--encoding") A.Encoding = V;
    else if (Opt == "--income") A.Income = V;
    else if (Opt == "--expense") A.Expense = V;
    else if (Opt == "--format-out") A.FormatOut = V;
    else if (Opt == "--account") {
      const std::size_t Eq = V.find('=');
      A.Accounts.emplace_back(V.substr(0, Eq), Eq == std::string::npos ? std::string() : V.substr(Eq + 1));
    }
    else if (Opt == "--password") {
      A.Password = V;
      A.PasswordGiven = true;
    } else if (Opt == "--format") {
      if (V == "ofx") A.Format = TStatementFormat::Ofx;
      else if (V == "qif") A.Format = TStatementFormat::Qif;
      else if (V == "csv") A.Format = TStatementFormat::Csv;
      else if (V == "camt") A.Format = TStatementFormat::Camt;
      else return "unknown format '" + V + "' (ofx, qif, csv or camt)";
    } else if (Opt == "--skip") {
      if (!WholeNumber(V, A.Skip)) return "--skip needs a whole number, not '" + V + "'";
    } else {
      // Only --delimiter, --decimal and --thousands remain by this point; each takes one
      // character.
      char& Out = Opt == "--delimiter" ? A.Delimiter : Opt == "--decimal" ? A.Decimal : A.Thousands;
      if (!OneChar(V, Out)) return Opt + " needs one character, not '" + V + "'";
    }
    // Every mapping option (--map, --date-format, --skip, --encoding and the three characters)
    // marks the mapping as given; --dry-run leaves earlier through continue.
    if (Opt != "--book" && Opt != "--format" && Opt != "--income" && Opt != "--expense" && Opt != "--format-out" &&
        Opt != "--password" && Opt != "--profile" && Opt != "--account")
      A.MappingGiven = true;
  }
  const bool EveryAccountItsBook =
      !A.Accounts.empty() && std::all_of(A.Accounts.begin(), A.Accounts.end(), [](const auto& P) { return !P.second.empty(); });
  // --book may be left out only when every --account names its own book.
  if (A.BookName.empty() && !EveryAccountItsBook) return "--book NAME is needed";
  if (A.FormatOut != "text" && A.FormatOut != "json") return "unknown output format '" + A.FormatOut + "' (text or json)";
  // A profile already holds a whole mapping, so mapping options next to it are refused; on their
  // own they need --map.
  if (!A.Profile.empty() && A.MappingGiven) return "--profile and the mapping options exclude each other";
  if (A.MappingGiven && A.Map.empty()) return "the mapping options need --map";
  if (!A.Encoding.empty() && A.Encoding != "utf-8" && A.Encoding != "windows-1252")
    return "unknown encoding '" + A.Encoding + "' (utf-8 or windows-1252)";
  return {};
}

// Only ASCII letters are folded; other bytes compare as they are.
std::string Lower(std::string S) {
  for (char& C : S)
    if (C >= 'A' && C <= 'Z') C = static_cast<char>(C - 'A' + 'a');
  return S;
}

// MAIN-SUB/GROUP, each part a number or a name; the line's sign checks the kind.
std::string ParseAccount(const TBookLists& L, const std::string& Text, bool Income, int& Main, int& Sub, int& Group) {
  // The first '-' splits MAIN from SUB and the last '/' splits off GROUP, so a main account name
  // cannot hold '-' but a sub account name can.
  const std::size_t Slash = Text.rfind('/');
  const std::size_t Dash = Text.find('-');
  if (Slash == std::string::npos || Dash == std::string::npos || Dash > Slash)
    return "'" + Text + "' is not MAIN-SUB/GROUP";
  const std::string M = Text.substr(0, Dash), S = Text.substr(Dash + 1, Slash - Dash - 1), G = Text.substr(Slash + 1);
  int N = 0;
  Main = 0;
  // A number is used as the account number; a name is matched without case, and when several main
  // accounts share it, the last one wins.
  if (WholeNumber(M, N)) Main = N;
  else
    for (const TMainActRec* R : L.MainActs.MasterList())
      if (Lower(R->Name) == Lower(M)) Main = R->ActNo;
  if (!L.MainActs.FindByNo(Main)) return "no main account '" + M + "'";
  Sub = 0;
  if (WholeNumber(S, N)) Sub = N;
  else
    for (const TSubActRec* R : L.SubActs.MasterList())
      if (R->MainActNo == Main && Lower(R->Name) == Lower(S)) Sub = R->ActNo;
  if (!L.SubActs.FindByNo(Main, Sub)) return "no sub account '" + S + "' in main account " + std::to_string(Main);
  Group = -1;
  // A leading G or g is dropped before reading a number, so "G2" and "2" both mean group 2. A lone
  // "G" stays a name.
  const std::string GNo = G.size() > 1 && (G[0] == 'G' || G[0] == 'g') ? G.substr(1) : G;
  if (WholeNumber(GNo, N)) Group = N;
  else
    for (const TGroupRec* R : L.Groups.MasterList())
      if (Lower(R->Name) == Lower(G)) Group = R->GroupNo;
  if (Group < 0 || !L.Groups.FindPtr(Group)) return "no group '" + G + "'";
  // Once all three parts exist, the caller treats any non-empty text from ProposalProblem as an
  // error; the sign passed is 1 for --income and -1 for --expense.
  return ProposalProblem(L, Income ? 1 : -1, Main, Sub, Group);
}

std::string AmountText(Currency A) {
  const bool Neg = A < 0;
  // The magnitude is taken in unsigned arithmetic, so negating the most negative amount does not
  // overflow.
  const std::uint64_t U = Neg ? 0 - static_cast<std::uint64_t>(A) : static_cast<std::uint64_t>(A);
  std::string Frac = std::to_string(U % CurrencyScale);
  // The remainder is padded to four digits and trimmed back to no fewer than two. Example: 1200
  // becomes "12", and 5 becomes "0005", which stays as it is.
  Frac.insert(0, 4 - Frac.size(), '0');
  while (Frac.size() > 2 && Frac.back() == '0') Frac.pop_back();
  return (Neg ? "-" : "") + std::to_string(U / CurrencyScale) + "." + Frac;
}

const char* FromText(TReviewLine::TProposalFrom F) {
  switch (F) {
    case TReviewLine::pfRule: return "rule";
    case TReviewLine::pfNameMatch: return "name match";
    case TReviewLine::pfDefault: return "default";
    case TReviewLine::pfUser: return "user";
    default: return "";
  }
}

// What became of a line, as the output says it.
std::string StatusOf(const TReviewLine& Line, bool DryRun, std::string& Why) {
  Why = Line.Why;
  switch (Line.State) {
    case TLineState::Refused: return "refused";
    case TLineState::LikelyDuplicate:
    case TLineState::AlreadyImported: return "duplicate";
    case TLineState::AlreadyTransfer: return "transfer";
    default: break;
  }
  if (!Line.Assigned()) {
    Why = "no rule, sub account name or --income/--expense assigns it";
    return "unassigned";
  }
  return DryRun ? "would import" : "imported";
}

std::string AccountText(const TPartProposal& P) {
  // Example: main 100, sub 1, group 0 gives "100-1/G0". If any part is unset the result is empty.
  return P.MainActNo != 0 && P.SubActNo != 0 && P.GroupNo >= 0
             ? std::to_string(P.MainActNo) + "-" + std::to_string(P.SubActNo) + "/G" + std::to_string(P.GroupNo)
             : std::string();
}

std::string BookName(const TBookLists& L, int BookNo) {
  const TBookRec* B = L.Books.FindPtr(BookNo);
  // A book number not in the list prints as the number itself.
  return B ? B->Name : std::to_string(BookNo);
}

// Where the line goes: "100-1/G0", "transfer to Savings", "split" (the parts say where).
std::string TargetOf(const TBookLists& L, const TReviewLine& Line) {
  // A negative amount is money leaving the book, so it reads "transfer to"; a positive one reads
  // "transfer from".
  if (Line.IsTransfer())
    return std::string(Line.Source.Amount < 0 ? "transfer to " : "transfer from ") + BookName(L, Line.TransferBookNo);
  // A line with its own parts shows "split" unless it still needs a proposal of its own; then its
  // line account is shown.
  if (!Line.Parts.empty() && !Line.NeedsLineProposal()) return "split";
  return AccountText({Line.MainActNo, Line.SubActNo, Line.GroupNo, Line.From, false});
}

// Written is true only after the lines were written; it turns "would import" into "imported" and
// sets the written count.
struct TPrintOptions {
  bool DryRun = false, Json = false, Written = false;
  std::string Proposed;  // the mapping proposed for a CSV file, as options
};

// Counts the lines by status while it formats each one in JSON or text, gathers the skipped rows,
// then prints either one JSON object or the text lines followed by a summary.
void PrintReview(const TBookLists& L, const TImportReview& R, const TPrintOptions& O) {
  const bool AsDry = O.DryRun || !O.Written;
  int Imported = 0, Duplicates = 0, Transfers = 0, Refused = 0, Unassigned = 0;
  std::set<int> Books;
  for (const TReviewLine& Line : R.Lines) Books.insert(Line.BookNo);
  // The book of each line is shown only when the lines go to more than one book.
  const bool ManyBooks = Books.size() > 1;
  std::ostringstream Lines;
  bool First = true;
  for (const TReviewLine& Line : R.Lines) {
    std::string Why;
    const std::string Status = StatusOf(Line, AsDry, Why);
    if (Status == "refused") ++Refused;
    else if (Status == "duplicate") ++Duplicates;
    else if (Status == "transfer") ++Transfers;
    else if (Status == "unassigned") ++Unassigned;
    else ++Imported;
    const TStatementLine& S = Line.Source;
    const std::string Day = S.Date != 0 ? IsoDate(S.Date) : std::string();
    const std::string Target = TargetOf(L, Line);
    if (O.Json) {
      Lines << (First ? "\n" : ",\n") << "    {\"line\": " << S.SourceLine << ", \"book\": " << JsonString(BookName(L, Line.BookNo))
            << ", \"date\": " << JsonString(Day) << ", \"amount\": " << JsonString(AmountText(S.Amount))
            << ", \"reference\": " << JsonString(S.Reference) << ", \"description\": " << JsonString(S.Description)
            << ", \"status\": " << JsonString(Status) << ", \"account\": " << JsonString(Target)
            << ", \"from\": " << JsonString(FromText(Line.From)) << ", \"why\": " << JsonString(Why)
            << ", \"note\": " << JsonString(S.Note);
      if (!S.Splits.empty()) {
        Lines << ", \"parts\": [";
        for (std::size_t P = 0; P < S.Splits.size(); ++P)
          Lines << (P ? ", " : "") << "{\"amount\": " << JsonString(AmountText(S.Splits[P].Amount))
                << ", \"category\": " << JsonString(S.Splits[P].Category) << ", \"memo\": " << JsonString(S.Splits[P].Memo)
                << ", \"account\": " << JsonString(AccountText(Line.PartAccounts(P)))
                << ", \"own\": " << (P < Line.Parts.size() && Line.Parts[P].Own ? "true" : "false") << "}";
        Lines << "]";
      }
      Lines << "}";
    } else {
      Lines << "line " << S.SourceLine << ": " << Status << "  " << (Day.empty() ? "-" : Day) << "  "
            << (S.Refusal.empty() ? AmountText(S.Amount) : "-") << "  " << S.Description;
      if (ManyBooks) Lines << "  [" << BookName(L, Line.BookNo) << "]";
      if (!Target.empty() && Status != "refused") Lines << "  -> " << Target << " (" << FromText(Line.From) << ")";
      if (!Why.empty()) Lines << ": " << Why;
      if (!S.Note.empty()) Lines << " (" << S.Note << ")";
      Lines << "\n";
      // Parts are printed only for lines that were not refused, lettered from A. A part without an
      // account of its own is marked as using the line's account.
      for (std::size_t P = 0; P < S.Splits.size() && Status != "refused"; ++P) {
        const bool Own = P < Line.Parts.size() && Line.Parts[P].Own;
        Lines << "    part " << static_cast<char>('A' + P) << ": " << AmountText(S.Splits[P].Amount) << "  "
              << JoinDescription(S.Splits[P].Category, S.Splits[P].Memo) << "  -> " << AccountText(Line.PartAccounts(P))
              << (Own ? "" : " (the line's)") << "\n";
      }
    }
    First = false;
  }
  std::ostringstream Rows;
  for (std::size_t I = 0; I < R.Skipped.size(); ++I) {
    const TSkippedRow& Row = R.Skipped[I];
    if (O.Json)
      Rows << (I ? ",\n" : "\n") << "    {\"line\": " << Row.SourceLine << ", \"text\": " << JsonString(Row.Text)
           << ", \"why\": " << JsonString(Row.Why) << "}";
    else
      Rows << "row " << Row.SourceLine << ": skipped: " << Row.Why << "  [" << Row.Text << "]\n";
  }
  const int Skipped = static_cast<int>(R.Skipped.size());
  if (O.Json) {
    std::ostringstream Warnings;
    for (std::size_t I = 0; I < R.Warnings.size(); ++I) Warnings << (I ? ", " : "") << JsonString(R.Warnings[I]);
    std::cout << "{\n  \"book\": " << JsonString(BookName(L, R.BookNo)) << ",\n  \"dryRun\": " << (O.DryRun ? "true" : "false")
              << ",\n  \"written\": " << (O.Written ? Imported : 0) << ",\n  \"duplicates\": " << Duplicates
              << ",\n  \"transfers\": " << Transfers << ",\n  \"refused\": " << Refused << ",\n  \"unassigned\": " << Unassigned
              << ",\n  \"skipped\": " << Skipped << ",\n  \"mapping\": " << JsonString(O.Proposed)
              << ",\n  \"warnings\": [" << Warnings.str() << "],\n  \"skippedRows\": [" << Rows.str()
              << (Skipped ? "\n  " : "") << "],\n  \"lines\": [" << Lines.str() << (R.Lines.empty() ? "" : "\n  ") << "]\n}\n";
  } else {
    if (!O.Proposed.empty()) std::cout << "columns proposed from the file: " << O.Proposed << "\n";
    for (const std::string& W : R.Warnings) std::cout << "warning: " << W << "\n";
    std::cout << Lines.str() << Rows.str();
    std::cout << (O.Written ? std::to_string(Imported) + " imported" : std::to_string(Imported) + " to import") << ", "
              << Duplicates << " duplicate" << (Duplicates == 1 ? "" : "s");
    if (Transfers) std::cout << ", " << Transfers << " already recorded as a transfer";
    std::cout << ", " << Refused << " refused";
    if (Unassigned) std::cout << ", " << Unassigned << " unassigned";
    if (Skipped) std::cout << ", " << Skipped << " row" << (Skipped == 1 ? "" : "s") << " skipped (no transaction)";
    std::cout << (O.Written ? "" : "; nothing written") << (O.DryRun ? " (dry run)" : "") << "\n";
  }
}

// Opens the book for writing as the program does: write-through installed before the load, a
// file that cannot be written or is damaged is refused before anything changes.
int OpenForWriting(const TImportArgs& A, TBookLists&, TCliPrompts& P, TFileManager& FM) {
  if (::access(A.Book.c_str(), F_OK) != 0) return Fail(A.Book, "no such file");
  P.Password = A.Password;
  P.PasswordGiven = A.PasswordGiven;
  FM.InstallWriteThrough();
  switch (FM.CheckFile(A.Book)) {
    case TFileManager::cfOk: break;
    case TFileManager::cfPassword:
      return Fail(A.Book, A.PasswordGiven ? "wrong password" : "the file is password protected; use --password", ExitUsage);
    case TFileManager::cfInUse: return Fail(A.Book, OneLine(P.LastMessage));
    // Every other CheckFile result is reported as not a valid book file.
    default: return Fail(A.Book, "not a valid Quimbel Books file");
  }
  if (!FM.Open(A.Book, true)) return Fail(A.Book, "not a valid Quimbel Books file (a stream is missing or unreadable)");
  // A change cut short was rolled back (or found complete) on opening, as the program does.
  if (const TJournalText J = JournalText(FM); !J.Text.empty())
    std::fprintf(stderr, "%s: note: %s\n", A.Book.c_str(), J.Text.c_str());
  if (FM.ReadOnly) return Fail(A.Book, "the file cannot be written" + (P.LastMessage.empty() ? "" : ": " + OneLine(P.LastMessage)));
  // When adding transactions is protected, the given password must equal the stored one, even if
  // opening the book needed none.
  if (FM.Settings.ProtectAdding && !FM.Settings.Password.empty() && !(A.PasswordGiven && A.Password == FM.Settings.Password))
    return Fail(A.Book, A.PasswordGiven ? "wrong password" : "adding transactions is password protected; use --password",
                ExitUsage);
  return 0;
}

}  // namespace

int ImportCommand(int Argc, char** Argv, const TBookLoader& Load, const TRegionalSettings& Regional) {
  TImportArgs A;
  if (const std::string Wrong = Parse(Argc, Argv, A); !Wrong.empty()) return Usage(Wrong);
  // The regional settings are also in force while the statement is read.
  InitMoneyFormat(Regional);  // month names in dates are read in the user's language too

  // The statement first: bad input stops here, before the book is touched.
  TCsvMapping Mapping;
  bool HaveMapping = false;
  if (!A.Profile.empty()) {
    // The profile list is searched in full, so when several profiles share the name, the last one
    // wins.
    for (const TCsvProfile& P : LoadCsvProfiles())
      if (P.Name == A.Profile) {
        Mapping = P.Mapping;
        HaveMapping = true;
      }
    if (!HaveMapping) return Usage("no CSV profile named '" + A.Profile + "'");
  } else if (!A.Map.empty()) {
    if (const std::string Wrong = ApplyMap(A.Map, Mapping); !Wrong.empty()) return Usage(Wrong);
    // Only the settings that were given override those set up before; the columns come from --map.
    if (!A.DateFormat.empty()) Mapping.DateFormat = A.DateFormat;
    if (A.Skip >= 0) Mapping.SkipLines = A.Skip;
    if (A.Delimiter) Mapping.Delimiter = A.Delimiter;
    if (A.Decimal) Mapping.DecimalSeparator = A.Decimal;
    // Thousands is copied even when not given, so the default is 0, no thousands separator.
    Mapping.ThousandsSeparator = A.Thousands;
    Mapping.Windows1252 = A.Encoding == "windows-1252";
    HaveMapping = true;
  }
  TStatement Statement;
  std::string Proposed;
  try {
    std::ifstream In(A.File, std::ios::binary);
    if (!In) return Fail(A.File, "cannot read the statement");
    // The whole statement is read into memory as bytes, so format detection and every reader see
    // the same data.
    const std::string Bytes((std::istreambuf_iterator<char>(In)), std::istreambuf_iterator<char>());
    if (In.bad()) return Fail(A.File, "cannot read the statement");
    const TStatementFormat Format = A.Format == TStatementFormat::Auto ? DetectStatementFormat(Bytes) : A.Format;
    // A profile or --map with a statement detected or declared as OFX, QIF or CAMT is a usage
    // error.
    if (Format != TStatementFormat::Csv && HaveMapping) return Usage("--profile and --map are for CSV statements only");
    if (Format == TStatementFormat::Csv && !HaveMapping) {
      // The columns the header names (or the data shows), as the program's column window proposes.
      Mapping = ProposeCsvMapping(Bytes);
      // A proposed mapping needs a date column and some amount column; otherwise the user must
      // give the columns.
      if (Mapping.DateColumn < 0 || (Mapping.AmountColumn < 0 && Mapping.DebitColumn < 0 && Mapping.CreditColumn < 0))
        return Usage("the CSV statement's date and amount columns cannot be told from the file; give --map or --profile");
      // Proposed is set only for a proposed mapping, so the output tells the user which options
      // reproduce it.
      Proposed = MappingOptions(Mapping);
    }
    Statement = ReadStatementBytes(Bytes, Format, &Mapping);
  } catch (const TStatementError& E) {
    std::string Text = E.what();
    if (!Text.empty() && Text.back() == '.') Text.pop_back();  // more follows
    if (E.SourceLine > 0) Text += " (line " + std::to_string(E.SourceLine) + (E.Text.empty() ? "" : ": " + E.Text) + ")";
    return Fail(A.File, Text + "; nothing written");
  }

  // Which accounts of the file go where: each --account into its book (or --book), else the
  // file's one account; a file of several accounts needs the choice.
  std::vector<std::pair<int, std::string>> Chosen;  // account index, book name
  const std::vector<int> WithLines = AccountsWithLines(Statement);
  const auto AccountList = [&] {
    std::string List;
    for (int I : WithLines) {
      int Count = 0;
      // Each account is listed with the number of statement lines that name it.
      for (const TStatementLine& Ln : Statement.Lines) Count += Ln.Account == I;
      const std::string& Id = Statement.Accounts[I].Id;
      List += (List.empty() ? "" : ", ") + (Id.empty() ? std::string("(no id)") : Id) + " (" + std::to_string(Count) + " line" +
              (Count == 1 ? "" : "s") + ")";
    }
    return List;
  };
  if (!A.Accounts.empty()) {
    // Each --account is looked up by exact Id (the first account with it). Without its own book it
    // goes to --book.
    for (const auto& [Id, Book] : A.Accounts) {
      const auto It = std::find_if(Statement.Accounts.begin(), Statement.Accounts.end(),
                                   [&](const TStatementAccount& Acc) { return Acc.Id == Id; });
      if (It == Statement.Accounts.end()) return Usage("the file has no account '" + Id + "' (accounts: " + AccountList() + ")");
      Chosen.emplace_back(static_cast<int>(It - Statement.Accounts.begin()), Book.empty() ? A.BookName : Book);
    }
  } else if (WithLines.size() > 1) {
    return Usage("the file holds the statements of " + std::to_string(WithLines.size()) + " accounts: " + AccountList() +
                 "; choose one with --account ID, or give each its book with --account ID=BOOK");
  } else {
    // Index -1 stands for the whole statement, not one account of it.
    Chosen.emplace_back(-1, A.BookName);
  }

  TBookLists L;
  TCliPrompts P;
  TFileManager FM(L, P);
  if (A.DryRun) {
    // Read-only, as every command that only reads: the file stays byte for byte as it was.
    if (int E = Load(A.Book, A.Password, A.PasswordGiven, L, P, FM)) return E;
    if (FM.Damaged) return Fail(A.Book, DamagedText(FM));
  } else if (int E = OpenForWriting(A, L, P, FM)) {
    // A failed open is still closed before returning, so nothing stays open.
    FM.Close(true, false);
    return E;
  }
  // Every later exit closes through here. Automatic backup is turned off, and Close's second
  // argument is true only when Code is 0.
  auto Close = [&](int Code) {
    FM.AutoBackup = false;
    FM.Close(true, Code == 0);
    return Code;
  };
  // The lists as on a first start: nothing selected, every book shown.
  DateRangeActive = AccountSelActive = GroupSelActive = TransSelActive = UseOpenBalInSel = false;
  for (TBookRec* B : L.Books.MasterList()) B->Shown = true;
  if (!RunLoadSequence(L)) {
    // The book is marked damaged before closing, and this exit reports nothing written.
    FM.MarkDamaged();
    return Close(Fail(A.Book, "damaged: a record refers to a missing record (run qbtool check); nothing written"));
  }

  // Books are matched by name first, without case, then by number. A book named "2" wins over book
  // number 2.
  const auto FindBook = [&](const std::string& Name) -> const TBookRec* {
    for (const TBookRec* B : L.Books.MasterList())
      if (Lower(B->Name) == Lower(Name)) return B;
    int BookNo = 0;
    return WholeNumber(Name, BookNo) ? L.Books.FindPtr(BookNo) : nullptr;
  };
  std::vector<std::pair<int, int>> Targets;  // account index, book number
  for (const auto& [Account, Name] : Chosen) {
    const TBookRec* Book = FindBook(Name);
    if (!Book) {
      std::string Names;
      for (const TBookRec* B : L.Books.MasterList()) Names += (Names.empty() ? "" : ", ") + ("'" + B->Name + "'");
      // A book name that matches no book lists the book names and exits 2.
      return Close(Fail(A.Book, "no book '" + Name + "' (books: " + Names + ")", ExitUsage));
    }
    Targets.emplace_back(Account, Book->BookNo);
  }

  TImportDefaults Defaults;
  // The defaults are read only now because account and group names are resolved against the loaded
  // lists.
  if (!A.Income.empty())
    if (std::string E = ParseAccount(L, A.Income, true, Defaults.IncomeMainActNo, Defaults.IncomeSubActNo, Defaults.IncomeGroupNo);
        !E.empty())
      return Close(Fail(A.Book, "--income: " + E, ExitUsage));
  if (!A.Expense.empty())
    if (std::string E = ParseAccount(L, A.Expense, false, Defaults.ExpenseMainActNo, Defaults.ExpenseSubActNo,
                                     Defaults.ExpenseGroupNo);
        !E.empty())
      return Close(Fail(A.Book, "--expense: " + E, ExitUsage));

  // Rules and remembered bank ids are both loaded by the book's path.
  const TImportRules Rules = TImportRules::Load(A.Book);
  TFitIdMemory Seen = TFitIdMemory::Load(A.Book);
  TImportReview Review;
  // The reviews of all account and book pairs are joined into one before anything is printed or
  // written.
  for (const auto& [Account, BookNo] : Targets)
    AppendReview(Review, BuildImportReview(L, BookNo, Account < 0 ? Statement : StatementOfAccount(Statement, Account),
                                           Rules, Seen, Defaults));
  // A file without lines says so, as the window does, rather than only counting none.
  if (const std::string Empty = EmptyStatementText(Statement); !Empty.empty()) Review.Warnings.push_back(Empty);
  TPrintOptions Out;
  Out.DryRun = A.DryRun;
  Out.Json = A.FormatOut == "json";
  Out.Proposed = Proposed;
  // Unassigned lines stop a real import as well as a dry run; the review is printed first so the
  // user sees which lines they are.
  if (const TReviewCounts C = CountReview(Review); C.Unassigned > 0) {
    PrintReview(L, Review, Out);
    return Close(Fail(A.Book, std::to_string(C.Unassigned) + " line" + (C.Unassigned == 1 ? " has" : "s have") +
                                  " no account: add rules or give --income/--expense; nothing written"));
  }
  if (A.DryRun) {
    PrintReview(L, Review, Out);
    return Close(0);
  }
  const TImportResult Result = WriteImportReview(L, Review, Seen);
  // The file manager is checked again after writing, since a failed write can leave it read-only.
  if (!Result.Error.empty() || FM.ReadOnly)
    return Close(Fail(A.Book, "writing failed" + (Result.Error.empty() ? (P.LastMessage.empty() ? "" : ": " + OneLine(P.LastMessage))
                                                                       : ": " + Result.Error)));
  // What is printed needs the lists, which closing empties.
  Out.Written = true;
  std::ostringstream Printed;
  // The review is printed into a buffer and cout is restored before the book is closed. The text
  // is shown only after a successful save, so a failed save prints only the error.
  std::streambuf* Was = std::cout.rdbuf(Printed.rdbuf());
  PrintReview(L, Review, Out);
  std::cout.rdbuf(Was);
  // This close calls the file manager directly, not through the Close lambda, so AutoBackup is
  // left as it was.
  if (!FM.Close(true, true)) return Fail(A.Book, "cannot save the book" + (P.LastMessage.empty() ? "" : ": " + OneLine(P.LastMessage)));
  std::cout << Printed.str();
  // Remembered bank ids are saved only after the book was saved and at least one line was written;
  // a failure there only warns, and the exit stays 0.
  if (Result.Written > 0 && !Seen.Save(A.Book))
    Fail(A.Book, "warning: the imported bank numbers could not be remembered in the settings store");
  return 0;
}
