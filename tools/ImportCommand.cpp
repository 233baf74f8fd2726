#include "ImportCommand.h"

#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <exception>
#include <fstream>
#include <iostream>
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

const char* const ImportUsage =
    "usage: qbtool import BOOK FILE --book NAME [--format ofx|qif|csv]\n"
    "                     [--profile NAME | --map date=N,amount=N|debit=N,credit=N[,reference=N][,description=N]\n"
    "                      [--date-format FORMAT] [--skip N] [--delimiter C] [--decimal C] [--thousands C]\n"
    "                      [--encoding utf-8|windows-1252]]\n"
    "                     [--income MAIN-SUB/GROUP] [--expense MAIN-SUB/GROUP] [--dry-run]\n"
    "                     [--format-out text|json] [--password P]\n";

namespace {

int Fail(const std::string& File, const std::string& Text, int Code = 1) {
  std::fprintf(stderr, "qbtool: %s: %s\n", File.c_str(), Text.c_str());
  return Code;
}

int Usage(const std::string& What) { return UsageError(What, ImportUsage); }

struct TImportArgs {
  std::string Book, File, BookName, Profile, Income, Expense, Password;
  std::string Map, DateFormat, Encoding, FormatOut = "text";
  TStatementFormat Format = TStatementFormat::Auto;
  int Skip = -1;
  char Delimiter = 0, Decimal = 0, Thousands = 0;
  bool DryRun = false, PasswordGiven = false, MappingGiven = false;
};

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

// "date=1,amount=2,description=3": columns from 1 on the command line, from 0 in the mapping.
std::string ApplyMap(const std::string& Text, TCsvMapping& M) {
  M.AmountColumn = M.DebitColumn = M.CreditColumn = M.ReferenceColumn = M.DescriptionColumn = M.DateColumn = -1;
  std::stringstream S(Text);
  std::string Field;
  while (std::getline(S, Field, ',')) {
    const std::size_t Eq = Field.find('=');
    int N = 0;
    if (Eq == std::string::npos || !WholeNumber(Field.substr(Eq + 1), N) || N < 1)
      return "--map: '" + Field + "' is not NAME=COLUMN (columns count from 1)";
    const std::string Name = Field.substr(0, Eq);
    int* Column = Name == "date"          ? &M.DateColumn
                  : Name == "amount"      ? &M.AmountColumn
                  : Name == "debit"       ? &M.DebitColumn
                  : Name == "credit"      ? &M.CreditColumn
                  : Name == "reference"   ? &M.ReferenceColumn
                  : Name == "description" ? &M.DescriptionColumn
                                          : nullptr;
    if (!Column) return "--map: unknown column name '" + Name + "'";
    *Column = N - 1;
  }
  if (M.DateColumn < 0) return "--map needs date=N";
  const bool Signed = M.AmountColumn >= 0, Split = M.DebitColumn >= 0 || M.CreditColumn >= 0;
  if (Signed == Split || (Split && (M.DebitColumn < 0 || M.CreditColumn < 0)))
    return "--map needs amount=N, or debit=N and credit=N";
  return {};
}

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
                                         "--password"};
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
    else if (Opt == "--password") {
      A.Password = V;
      A.PasswordGiven = true;
    } else if (Opt == "--format") {
      if (V == "ofx") A.Format = TStatementFormat::Ofx;
      else if (V == "qif") A.Format = TStatementFormat::Qif;
      else if (V == "csv") A.Format = TStatementFormat::Csv;
      else return "unknown format '" + V + "' (ofx, qif or csv)";
    } else if (Opt == "--skip") {
      if (!WholeNumber(V, A.Skip)) return "--skip needs a whole number, not '" + V + "'";
    } else {
      char& Out = Opt == "--delimiter" ? A.Delimiter : Opt == "--decimal" ? A.Decimal : A.Thousands;
      if (!OneChar(V, Out)) return Opt + " needs one character, not '" + V + "'";
    }
    if (Opt != "--book" && Opt != "--format" && Opt != "--income" && Opt != "--expense" && Opt != "--format-out" &&
        Opt != "--password" && Opt != "--profile")
      A.MappingGiven = true;
  }
  if (A.BookName.empty()) return "--book NAME is needed";
  if (A.FormatOut != "text" && A.FormatOut != "json") return "unknown output format '" + A.FormatOut + "' (text or json)";
  if (!A.Profile.empty() && A.MappingGiven) return "--profile and the mapping options exclude each other";
  if (A.MappingGiven && A.Map.empty()) return "the mapping options need --map";
  if (!A.Encoding.empty() && A.Encoding != "utf-8" && A.Encoding != "windows-1252")
    return "unknown encoding '" + A.Encoding + "' (utf-8 or windows-1252)";
  return {};
}

std::string Lower(std::string S) {
  for (char& C : S)
    if (C >= 'A' && C <= 'Z') C = static_cast<char>(C - 'A' + 'a');
  return S;
}

// MAIN-SUB/GROUP, each part a number or a name; the line's sign checks the kind.
std::string ParseAccount(const TBookLists& L, const std::string& Text, bool Income, int& Main, int& Sub, int& Group) {
  const std::size_t Slash = Text.rfind('/');
  const std::size_t Dash = Text.find('-');
  if (Slash == std::string::npos || Dash == std::string::npos || Dash > Slash)
    return "'" + Text + "' is not MAIN-SUB/GROUP";
  const std::string M = Text.substr(0, Dash), S = Text.substr(Dash + 1, Slash - Dash - 1), G = Text.substr(Slash + 1);
  int N = 0;
  Main = 0;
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
  const std::string GNo = G.size() > 1 && (G[0] == 'G' || G[0] == 'g') ? G.substr(1) : G;
  if (WholeNumber(GNo, N)) Group = N;
  else
    for (const TGroupRec* R : L.Groups.MasterList())
      if (Lower(R->Name) == Lower(G)) Group = R->GroupNo;
  if (Group < 0 || !L.Groups.FindPtr(Group)) return "no group '" + G + "'";
  return ProposalProblem(L, Income ? 1 : -1, Main, Sub, Group);
}

std::string AmountText(Currency A) {
  const bool Neg = A < 0;
  const std::uint64_t U = Neg ? 0 - static_cast<std::uint64_t>(A) : static_cast<std::uint64_t>(A);
  std::string Frac = std::to_string(U % CurrencyScale);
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
    default: break;
  }
  if (!Line.Assigned()) {
    Why = "no rule, sub account name or --income/--expense assigns it";
    return "unassigned";
  }
  return DryRun ? "would import" : "imported";
}

void PrintReview(const TImportReview& R, const std::string& BookName, bool DryRun, bool Json, bool Written) {
  const bool AsDry = DryRun || !Written;
  int Imported = 0, Duplicates = 0, Refused = 0, Unassigned = 0;
  std::ostringstream Lines;
  bool First = true;
  for (const TReviewLine& Line : R.Lines) {
    std::string Why;
    const std::string Status = StatusOf(Line, AsDry, Why);
    if (Status == "refused") ++Refused;
    else if (Status == "duplicate") ++Duplicates;
    else if (Status == "unassigned") ++Unassigned;
    else ++Imported;
    const TStatementLine& S = Line.Source;
    const std::string Account =
        Line.Assigned() ? std::to_string(Line.MainActNo) + "-" + std::to_string(Line.SubActNo) + "/G" + std::to_string(Line.GroupNo) : "";
    if (Json) {
      Lines << (First ? "\n" : ",\n") << "    {\"line\": " << S.SourceLine << ", \"date\": " << JsonString(IsoDate(S.Date))
            << ", \"amount\": " << JsonString(AmountText(S.Amount)) << ", \"reference\": " << JsonString(S.Reference)
            << ", \"description\": " << JsonString(S.Description) << ", \"status\": " << JsonString(Status)
            << ", \"account\": " << JsonString(Account) << ", \"from\": " << JsonString(FromText(Line.From))
            << ", \"why\": " << JsonString(Why) << "}";
    } else {
      Lines << "line " << S.SourceLine << ": " << Status << "  " << IsoDate(S.Date) << "  " << AmountText(S.Amount) << "  "
            << S.Description;
      if (!Account.empty() && Status != "refused") Lines << "  -> " << Account << " (" << FromText(Line.From) << ")";
      if (!Why.empty()) Lines << ": " << Why;
      Lines << "\n";
    }
    First = false;
  }
  if (Json) {
    std::cout << "{\n  \"book\": " << JsonString(BookName) << ",\n  \"dryRun\": " << (DryRun ? "true" : "false")
              << ",\n  \"written\": " << (Written ? Imported : 0) << ",\n  \"duplicates\": " << Duplicates
              << ",\n  \"refused\": " << Refused << ",\n  \"unassigned\": " << Unassigned << ",\n  \"lines\": [" << Lines.str()
              << (R.Lines.empty() ? "" : "\n  ") << "]\n}\n";
  } else {
    std::cout << Lines.str();
    std::cout << (Written ? std::to_string(Imported) + " imported" : std::to_string(Imported) + " to import") << ", "
              << Duplicates << " duplicate" << (Duplicates == 1 ? "" : "s") << ", " << Refused << " refused";
    if (Unassigned) std::cout << ", " << Unassigned << " unassigned";
    std::cout << (Written ? "" : "; nothing written") << (DryRun ? " (dry run)" : "") << "\n";
  }
}

// Opens the book for writing as the program does: write-through installed before the load, a
// file that cannot be written or is damaged is refused before anything changes.
int OpenForWriting(const TImportArgs& A, TBookLists& L, TCliPrompts& P, TFileManager& FM) {
  if (::access(A.Book.c_str(), F_OK) != 0) return Fail(A.Book, "no such file");
  P.Password = A.Password;
  P.PasswordGiven = A.PasswordGiven;
  FM.InstallWriteThrough();
  switch (FM.CheckFile(A.Book)) {
    case TFileManager::cfOk: break;
    case TFileManager::cfPassword:
      return Fail(A.Book, A.PasswordGiven ? "wrong password" : "the file is password protected; use --password", ExitUsage);
    case TFileManager::cfInUse: return Fail(A.Book, OneLine(P.LastMessage));
    default: return Fail(A.Book, "not a valid Quimbel Books file");
  }
  if (!FM.Open(A.Book, true)) return Fail(A.Book, "not a valid Quimbel Books file (a stream is missing or unreadable)");
  // A change cut short was rolled back (or found complete) on opening, as the program does.
  if (const TJournalText J = JournalText(FM); !J.Text.empty())
    std::fprintf(stderr, "%s: note: %s\n", A.Book.c_str(), J.Text.c_str());
  if (FM.ReadOnly) return Fail(A.Book, "the file cannot be written" + (P.LastMessage.empty() ? "" : ": " + OneLine(P.LastMessage)));
  if (FM.Settings.ProtectAdding && !FM.Settings.Password.empty() && !(A.PasswordGiven && A.Password == FM.Settings.Password))
    return Fail(A.Book, A.PasswordGiven ? "wrong password" : "adding transactions is password protected; use --password",
                ExitUsage);
  return 0;
}

}  // namespace

int ImportCommand(int Argc, char** Argv, const TBookLoader& Load, const TRegionalSettings& Regional) {
  TImportArgs A;
  if (const std::string Wrong = Parse(Argc, Argv, A); !Wrong.empty()) return Usage(Wrong);

  // The statement first: bad input stops here, before the book is touched.
  TCsvMapping Mapping;
  bool HaveMapping = false;
  if (!A.Profile.empty()) {
    for (const TCsvProfile& P : LoadCsvProfiles())
      if (P.Name == A.Profile) {
        Mapping = P.Mapping;
        HaveMapping = true;
      }
    if (!HaveMapping) return Usage("no CSV profile named '" + A.Profile + "'");
  } else if (!A.Map.empty()) {
    if (const std::string Wrong = ApplyMap(A.Map, Mapping); !Wrong.empty()) return Usage(Wrong);
    if (!A.DateFormat.empty()) Mapping.DateFormat = A.DateFormat;
    if (A.Skip >= 0) Mapping.SkipLines = A.Skip;
    if (A.Delimiter) Mapping.Delimiter = A.Delimiter;
    if (A.Decimal) Mapping.DecimalSeparator = A.Decimal;
    Mapping.ThousandsSeparator = A.Thousands;
    Mapping.Windows1252 = A.Encoding == "windows-1252";
    HaveMapping = true;
  }
  TStatement Statement;
  try {
    TStatementFormat Format = A.Format;
    if (Format == TStatementFormat::Auto) {
      std::ifstream In(A.File, std::ios::binary);
      if (!In) return Fail(A.File, "cannot read the statement");
      std::string Head(4096, '\0');
      In.read(Head.data(), static_cast<std::streamsize>(Head.size()));
      Head.resize(static_cast<std::size_t>(In.gcount()));
      Format = DetectStatementFormat(Head);
    }
    if (Format == TStatementFormat::Csv && !HaveMapping) return Usage("a CSV statement needs --profile or --map");
    if (Format != TStatementFormat::Csv && HaveMapping) return Usage("--profile and --map are for CSV statements only");
    Statement = ReadStatementFile(A.File, Format, HaveMapping ? &Mapping : nullptr);
  } catch (const TStatementError& E) {
    std::string Text = E.what();
    if (E.SourceLine > 0) Text += " (line " + std::to_string(E.SourceLine) + (E.Text.empty() ? "" : ": " + E.Text) + ")";
    return Fail(A.File, Text + "; nothing written");
  }

  InitMoneyFormat(Regional);
  TBookLists L;
  TCliPrompts P;
  TFileManager FM(L, P);
  if (A.DryRun) {
    // Read-only, as every command that only reads: the file stays byte for byte as it was.
    if (int E = Load(A.Book, A.Password, A.PasswordGiven, L, P, FM)) return E;
    if (FM.Damaged) return Fail(A.Book, DamagedText(FM));
  } else if (int E = OpenForWriting(A, L, P, FM)) {
    FM.Close(true, false);
    return E;
  }
  auto Close = [&](int Code) {
    FM.AutoBackup = false;
    FM.Close(true, Code == 0);
    return Code;
  };
  // The lists as on a first start: nothing selected, every book shown.
  DateRangeActive = AccountSelActive = GroupSelActive = TransSelActive = UseOpenBalInSel = false;
  for (TBookRec* B : L.Books.MasterList()) B->Shown = true;
  if (!RunLoadSequence(L)) {
    FM.MarkDamaged();
    return Close(Fail(A.Book, "damaged: a record refers to a missing record (run qbtool check); nothing written"));
  }

  const TBookRec* Book = nullptr;
  for (const TBookRec* B : L.Books.MasterList())
    if (Lower(B->Name) == Lower(A.BookName)) Book = B;
  int BookNo = 0;
  if (!Book && WholeNumber(A.BookName, BookNo)) Book = L.Books.FindPtr(BookNo);
  if (!Book) {
    std::string Names;
    for (const TBookRec* B : L.Books.MasterList()) Names += (Names.empty() ? "" : ", ") + ("'" + B->Name + "'");
    return Close(Fail(A.Book, "no book '" + A.BookName + "' (books: " + Names + ")", ExitUsage));
  }

  TImportDefaults Defaults;
  if (!A.Income.empty())
    if (std::string E = ParseAccount(L, A.Income, true, Defaults.IncomeMainActNo, Defaults.IncomeSubActNo, Defaults.IncomeGroupNo);
        !E.empty())
      return Close(Fail(A.Book, "--income: " + E, ExitUsage));
  if (!A.Expense.empty())
    if (std::string E = ParseAccount(L, A.Expense, false, Defaults.ExpenseMainActNo, Defaults.ExpenseSubActNo,
                                     Defaults.ExpenseGroupNo);
        !E.empty())
      return Close(Fail(A.Book, "--expense: " + E, ExitUsage));

  const TImportRules Rules = TImportRules::Load(A.Book);
  TFitIdMemory Seen = TFitIdMemory::Load(A.Book);
  const TImportReview Review = BuildImportReview(L, Book->BookNo, Statement, Rules, Seen, Defaults);
  const std::string BookName = Book->Name;  // the lists are emptied on closing
  const bool Json = A.FormatOut == "json";
  if (const TReviewCounts C = CountReview(Review); C.Unassigned > 0) {
    PrintReview(Review, BookName, A.DryRun, Json, false);
    return Close(Fail(A.Book, std::to_string(C.Unassigned) + " line" + (C.Unassigned == 1 ? " has" : "s have") +
                                  " no account: add rules or give --income/--expense; nothing written"));
  }
  if (A.DryRun) {
    PrintReview(Review, BookName, true, Json, false);
    return Close(0);
  }
  const TImportResult Result = WriteImportReview(L, Review, Seen);
  if (!Result.Error.empty() || FM.ReadOnly)
    return Close(Fail(A.Book, "writing failed" + (Result.Error.empty() ? (P.LastMessage.empty() ? "" : ": " + OneLine(P.LastMessage))
                                                                       : ": " + Result.Error)));
  if (!FM.Close(true, true)) return Fail(A.Book, "cannot save the book" + (P.LastMessage.empty() ? "" : ": " + OneLine(P.LastMessage)));
  PrintReview(Review, BookName, false, Json, true);
  if (Result.Written > 0 && !Seen.Save(A.Book))
    Fail(A.Book, "warning: the imported FITIDs could not be remembered in the settings store");
  return 0;
}
