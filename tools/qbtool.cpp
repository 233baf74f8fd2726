// qbtool: the command-line companion of Quimbel Books.
//   qbtool info FILE [--password P]
//   qbtool check FILE [--password P]
//   qbtool dump FILE [--password P] [--exclude-disabled]
//   qbtool example OUT [--transactions N] [--books B] [--seed S]
//   qbtool --version
//   (export, import, report, chart, backups, backup and restore: see ExportCommand.h,
//   ImportCommand.h, ReportCommand.h, ChartCommand.h and BackupCommand.h)
// Errors are one line on stderr and a non-zero exit: 1 for a file that cannot be used or has
// problems, 2 for a wrong or missing password or a command line that cannot be understood.
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <iostream>
#include <string>
#include <vector>

#include "BackupCommand.h"
#include "BookFileCheck.h"
#include "BookJson.h"
#ifdef QB_HAVE_CHARTS
#include "ChartCommand.h"
#endif
#include "CliPrompts.h"
#include "CliUsage.h"
#include "ExampleBook.h"
#include "ExportCommand.h"
#include "ImportCommand.h"
#ifdef QB_HAVE_REPORTS
#include "ReportCommand.h"
#endif
#include "FileManager.h"
#include "Helpers.h"
#include "LoadSequence.h"
#include "RegionalReader.h"

namespace {
// Each usage string ends in a newline, so Usage can join them into one block by plain
// concatenation.
const char* const InfoUsage = "usage: qbtool info FILE [--password P]\n";
const char* const CheckUsage = "usage: qbtool check FILE [--password P]\n";
const char* const DumpUsage = "usage: qbtool dump FILE [--password P] [--exclude-disabled]\n";
const char* const ExampleUsage = "usage: qbtool example OUT [--transactions N] [--books B] [--seed S]\n";

// Every command's usage, for "qbtool --help" and a command line that names no known command.
std::string Usage() {
  std::string U = std::string(InfoUsage) + CheckUsage + DumpUsage + ExampleUsage + ExportUsage + ImportUsage;
#ifdef QB_HAVE_REPORTS
  U += ReportUsage;
#endif
#ifdef QB_HAVE_CHARTS
  U += ChartUsage;
#endif
  U += std::string(BackupsUsage) + BackupUsage + RestoreUsage;
  U += "       qbtool [COMMAND] --help\n       qbtool --version\n";
  return U;
}

// Returns the usage of one known command, or an empty string for an unknown one. main takes that
// empty answer as its test that the command exists, so a command added here must also be
// dispatched in main or FileCommand. report and chart count as known only when the build defines
// their feature macros.
std::string CommandUsage(const std::string& Command) {
  if (Command == "info") return InfoUsage;
  if (Command == "check") return CheckUsage;
  if (Command == "dump") return DumpUsage;
  if (Command == "example") return ExampleUsage;
  if (Command == "export") return ExportUsage;
  if (Command == "import") return ImportUsage;
  if (Command == "backups") return BackupsUsage;
  if (Command == "backup") return BackupUsage;
  if (Command == "restore") return RestoreUsage;
#ifdef QB_HAVE_REPORTS
  if (Command == "report") return ReportUsage;
#endif
#ifdef QB_HAVE_CHARTS
  if (Command == "chart") return ChartUsage;
#endif
  return {};
}

// Prints one error line on stderr as "qbtool: FILE: TEXT" and returns the exit code, so callers
// can write return Fail(...). The default 1 means an unusable file and 2 a password or
// command-line problem. main passes the command name in place of a file when no file is known.
int Fail(const std::string& File, const std::string& Text, int Code = 1) {
  std::fprintf(stderr, "qbtool: %s: %s\n", File.c_str(), Text.c_str());
  return Code;
}

// Holds the options of info, check, dump and example. PasswordGiven tells an explicit --password
// apart from none, which LoadReadOnly uses to choose its message. The three numbers are example's
// defaults: 2000 transactions, 2 books, seed 1.
struct TArgs {
  std::string Command, File, Password;
  bool PasswordGiven = false, ExcludeDisabled = false;
  long Transactions = 2000, Books = 2, Seed = 1;
};

// Accepts only a text that strtol consumes whole in base 10. For example, "12" gives 12, while "",
// "12x" and "1.5" are refused and Out keeps its previous value.
bool ParseNumber(const char* Text, long& Out) {
  char* End = nullptr;
  long V = std::strtol(Text, &End, 10);
  if (!*Text || *End) return false;
  Out = V;
  return true;
}

// Reads the arguments after the command; an empty answer, or what is wrong with them.
std::string Parse(int Argc, char** Argv, TArgs& A) {
  // main reaches this only with Argc of at least 2, so Argv[1] always exists.
  A.Command = Argv[1];
  if (Argc < 3) return "missing FILE";
  A.File = Argv[2];
  // example writes a new file, so it takes the three number options and no password. Every other
  // command here takes --password, and only dump also takes --exclude-disabled.
  const bool MakesFile = A.Command == "example";
  for (int I = 3; I < Argc; ++I) {
    const std::string Opt = Argv[I];
    const bool HasValue = I + 1 < Argc;
    const bool Known = MakesFile ? (Opt == "--transactions" || Opt == "--books" || Opt == "--seed")
                                 : (Opt == "--password" || (Opt == "--exclude-disabled" && A.Command == "dump"));
    if (!Known) return "unknown option '" + Opt + "'";
    if (Opt == "--exclude-disabled") {
      A.ExcludeDisabled = true;
      continue;
    }
    // Every known option except --exclude-disabled takes the next argument as its value, so a
    // trailing "--password" with nothing after it is an error rather than an empty password.
    if (!HasValue) return Opt + " needs a value";
    const char* Value = Argv[++I];
    if (Opt == "--password") {
      A.Password = Value;
      A.PasswordGiven = true;
      continue;
    }
    // Only the three number options can reach this line, so anything that is neither
    // --transactions nor --books is --seed.
    long& Out = Opt == "--transactions" ? A.Transactions : Opt == "--books" ? A.Books : A.Seed;
    if (!ParseNumber(Value, Out)) return Opt + " needs a whole number, not '" + Value + "'";
  }
  return {};
}

// What kind of file it is, without changing it: 0 version 2, 1 version 1, or an exit code after
// printing the error line.
int Probe(const std::string& File, int& Version) {
  // The existence test comes first so that a missing file gets its own message instead of a
  // generic open failure; opening read-only leaves the file untouched.
  if (::access(File.c_str(), F_OK) != 0) return Fail(File, "no such file");
  cfb::Storage Root;
  cfb::Result R = cfb::Storage::openFile(File, cfb::OpenMode::ReadOnly, Root);
  if (R == cfb::Result::AccessDenied)
    return Fail(File, "Unable to access this file.  It may be in use by another application.");
  if (R == cfb::Result::NotCompoundFile) return Fail(File, "not a Quimbel Books file (not a compound file, or damaged)");
  if (R != cfb::Result::Ok) return Fail(File, std::string("cannot open: ") + cfb::resultName(R));
  cfb::Stream S;
  // A Transactions stream marks a book of either version, but only a version-2 book has a Books
  // stream. Its absence (ElementNotFound) therefore means version 1, while any other failure to
  // open it is reported as not a book.
  if (Root.openStream(StreamName::Transactions, S) != cfb::Result::Ok)
    return Fail(File, "not a Quimbel Books file (no \"Transactions\" stream)");
  R = Root.openStream(StreamName::Books, S);
  if (R == cfb::Result::ElementNotFound) {
    Version = 1;
    return 0;
  }
  if (R != cfb::Result::Ok) return Fail(File, "not a Quimbel Books file");
  Version = 2;
  return 0;
}

// Opens a version-2 book read-only (nothing is ever written) and loads it.
int LoadReadOnly(const TArgs& A, TBookLists& L, TCliPrompts& P, TFileManager& FM) {
  // These are set before CheckFile runs, so the check and the open that follows both work with the
  // password from the command line.
  P.Password = A.Password;
  P.PasswordGiven = A.PasswordGiven;
  // Every path is reported as this drive kind, so the book is opened in read-only mode whatever
  // drive it sits on.
  FM.DriveKindProbe = [](const std::string&) { return dkCDROM; };  // read-only mode
  switch (FM.CheckFile(A.File)) {
    case TFileManager::cfOk: break;
    case TFileManager::cfPassword:
      // A missing password and a wrong one both exit with 2; the message depends on whether
      // --password was given.
      return Fail(A.File, A.PasswordGiven ? "wrong password" : "the file is password protected; use --password", 2);
    // The in-use text is taken from the prompts' last message and flattened to one line, keeping
    // the one-line error form.
    case TFileManager::cfInUse: return Fail(A.File, OneLine(P.LastMessage));
    default: return Fail(A.File, "not a valid Quimbel Books file");
  }
  if (!FM.Open(A.File, true)) return Fail(A.File, "not a valid Quimbel Books file (a stream is missing or unreadable)");
  (void)L;
  return 0;
}

int Info(const TArgs& A) {
  int Version = 0;
  // Probe has already printed its error, so a non-zero code is simply passed on.
  if (int E = Probe(A.File, Version)) return E;
  if (Version == 1) {
    std::string Info;
    cfb::Storage Root;
    cfb::Stream S;
    // Version-1 counts come from a fixed-size FileInfo stream. A short read is treated the same as
    // a missing stream.
    std::vector<unsigned char> Buf(V1FileInfoSize);
    std::size_t Got = 0;
    if (cfb::Storage::openFile(A.File, cfb::OpenMode::ReadOnly, Root) != cfb::Result::Ok ||
        Root.openStream(StreamName::V1FileInfo, S) != cfb::Result::Ok || S.read(Buf.data(), Buf.size(), &Got) != cfb::Result::Ok ||
        Got != Buf.size())
      return Fail(A.File, "version-1 file without a readable \"FileInfo\" stream");
    TFileCounts C;
    DecodeCounts(Buf.data(), C);
    std::printf("format: version 1 (converted to version 2 when opened in Quimbel Books)\n");
    std::printf("transactions: %d\nmain accounts: %d\nsub accounts: %d\ngroups: %d\ncategories: %d\n", C.Trans,
                C.MainActs, C.SubActs, C.Groups, C.Cats);
    return 0;
  }
  TBookLists L;
  TCliPrompts P;
  TFileManager FM(L, P);
  if (int E = LoadReadOnly(A, L, P, FM)) return E;
  std::printf("format: version 2\n");
  std::printf("transactions: %d\nmain accounts: %d\nsub accounts: %d\ngroups: %d\ncategories: %d\nbooks: %d\n",
              L.Trans.Count(), L.MainActs.Count(), L.SubActs.Count(), L.Groups.Count(), L.Cats.Count(),
              L.Books.Count());
  for (const TBookRec* B : L.Books.MasterList()) std::printf("  book %d: %s\n", B->BookNo, B->Name.c_str());
  // The date range spans the earliest and latest transaction in whatever order the list holds
  // them, seeded from the first item. An empty book prints no dates line.
  if (L.Trans.Count() > 0) {
    TDateTime First = L.Trans.Items(0).Date, Last = First;
    for (const TTransRec* T : L.Trans.MasterList()) {
      First = std::min(First, T->Date);
      Last = std::max(Last, T->Date);
    }
    std::printf("dates: %s to %s\n", IsoDate(First).c_str(), IsoDate(Last).c_str());
  }
  // Only whether a password is set is printed, never the password itself.
  std::printf("password: %s\n", FM.Settings.Password.empty() ? "none" : "set");
  if (FM.Damaged) std::printf("damaged: some records could not be read\n");
  return 0;
}

int Check(const TArgs& A) {
  int Version = 0;
  if (int E = Probe(A.File, Version)) return E;
  if (Version == 1) return Fail(A.File, "a version-1 file; open it in Quimbel Books to convert it");
  TBookVerdict V;
  // The compound-file check runs before loading, so its notes are printed even when loading fails
  // afterwards.
  ValidateCompoundFile(A.File, V);
  for (const std::string& N : V.Notes) std::printf("%s: note: %s\n", A.File.c_str(), N.c_str());
  TBookLists L;
  TCliPrompts P;
  TFileManager FM(L, P);
  if (int E = LoadReadOnly(A, L, P, FM)) return E;
  // Checks on the loaded lists add to the same verdict. The exit code is 0 only when the verdict
  // is sound and 1 otherwise, and the sound line carries the transaction count.
  CheckLoadedBook(L, FM, V);
  for (const std::string& Pr : V.Problems) std::printf("%s: %s\n", A.File.c_str(), Pr.c_str());
  if (V.Sound()) std::printf("%s: sound (%d transactions)\n", A.File.c_str(), V.Transactions);
  return V.Sound() ? 0 : 1;
}

int Dump(const TArgs& A) {
  int Version = 0;
  if (int E = Probe(A.File, Version)) return E;
  if (Version == 1) return Fail(A.File, "a version-1 file; open it in Quimbel Books to convert it");
  TBookLists L;
  TCliPrompts P;
  TFileManager FM(L, P);
  if (int E = LoadReadOnly(A, L, P, FM)) return E;
  // Unlike info, which only reports damage, dump refuses a damaged book outright.
  if (FM.Damaged) return Fail(A.File, "damaged: a list stream ends before its count of records");
  // Options as on a first start: everything shown, nothing selected.
  DateRangeActive = AccountSelActive = GroupSelActive = TransSelActive = false;
  // Disabled transactions count in the totals unless --exclude-disabled is given.
  IncludeDisabledInCalc = !A.ExcludeDisabled;
  for (TBookRec* B : L.Books.MasterList()) B->Shown = true;
  // Linking and totals can fail either by a false result or by an exception. Both become exit 1
  // with a hint to run check, and nothing has been written to stdout before that point.
  try {
    if (!RunLoadSequence(L)) return Fail(A.File, "damaged: a record refers to a missing record (run qbtool check)");
    RecalcBookTotals(L);
  } catch (const std::exception& E) {
    return Fail(A.File, std::string("damaged: ") + E.what() + " (run qbtool check)");
  }
  WriteBookJson(std::cout, L, FM.Settings, FM.CommentText);
  // The stream is flushed before its state is tested, so a failed write of the JSON gives exit 1.
  std::cout.flush();
  return std::cout.good() ? 0 : Fail(A.File, "cannot write the output");
}

int Example(const TArgs& A) {
  TExampleOptions O;
  O.Transactions = static_cast<int>(A.Transactions);
  O.Books = static_cast<int>(A.Books);
  O.Seed = static_cast<unsigned>(A.Seed);
  // The ranges are checked on the long values as parsed, and --seed is not limited. A count out of
  // range is a usage error, not a file error.
  if (A.Transactions < 1 || A.Transactions > 50000000 || A.Books < 1 || A.Books > 100)
    return Fail(A.File, "--transactions must be 1 to 50000000 and --books 1 to 100", ExitUsage);
  std::string Error;
  if (!MakeExampleBook(A.File, O, Error)) return Fail(A.File, Error);
  return 0;
}
// The loader of the commands in their own files (export, report): a version-2 book, read-only.
int LoadForCommand(const std::string& File, const std::string& Password, bool PasswordGiven, TBookLists& L,
                   TCliPrompts& P, TFileManager& FM) {
  // A TArgs is built only to reuse LoadReadOnly. Probe runs first, so commands in other files get
  // the same missing-file and version-1 refusals as dump.
  TArgs A;
  A.File = File;
  A.Password = Password;
  A.PasswordGiven = PasswordGiven;
  int Version = 0;
  if (int E = Probe(File, Version)) return E;
  if (Version == 1) return Fail(File, "a version-1 file; open it in Quimbel Books to convert it");
  return LoadReadOnly(A, L, P, FM);
}
// The commands in their own files: each reads its own options and loads the book through Load.
using TFileCommand = int (*)(int, char**, const TBookLoader&, const TRegionalSettings&);
// Returns the entry point of a command that parses its own options, or null for those that Parse
// handles. main tries this after the backup commands and before Parse.
TFileCommand FileCommand(const std::string& Command) {
  if (Command == "export") return ExportCommand;
  if (Command == "import") return ImportCommand;
#ifdef QB_HAVE_REPORTS
  if (Command == "report") return ReportCommand;
#endif
#ifdef QB_HAVE_CHARTS
  if (Command == "chart") return ChartCommand;
#endif
  return nullptr;
}
}  // namespace

int main(int Argc, char** Argv) {
  if (Argc < 2) return UsageError("no command given", Usage());
  const std::string Command = Argv[1];
  // Help for the whole tool is answered before any command lookup.
  if (Command == "--help" || Command == "-h" || Command == "help") return PrintHelp(Usage());
  // As the program answers it, so both say which release they belong to.
  if (Command == "--version" && Argc == 2) {
    std::printf("Quimbel Books %s\n", QB_VERSION);
    return 0;
  }
  // An empty usage means the command is unknown, including report or chart in a build without
  // them.
  const std::string Own = CommandUsage(Command);
  if (Own.empty()) return UsageError("unknown command '" + Command + "'", Usage());
  // AsksForHelp is given index 2, the first argument after the command, so a help request for one
  // command prints only that command's usage.
  if (AsksForHelp(Argc, Argv, 2)) return PrintHelp(Own);
  // The backup commands read their own arguments, and an exception from them becomes one error
  // line with exit 1.
  if (Command == "backups" || Command == "backup" || Command == "restore") {
    try {
      return BackupCommand(Argc, Argv);
    } catch (const std::exception& E) {
      return Fail(Command, std::string("unexpected error: ") + E.what());
    }
  }
  // Each file command receives the shared loader, so its book goes through the same Probe and
  // read-only open as info and dump.
  if (const TFileCommand Run = FileCommand(Command)) {
    try {
      // Money and dates as the program shows them to this user: read once, as at its start.
      return Run(Argc, Argv, LoadForCommand, ReadRegionalSettings());
    } catch (const std::exception& E) {
      return Fail(Command, std::string("unexpected error: ") + E.what());
    }
  }
  TArgs A;
  // Parse's complaint is printed with this command's usage only, as a usage error.
  if (const std::string Wrong = Parse(Argc, Argv, A); !Wrong.empty()) return UsageError(Wrong, Own);
  try {
    if (A.Command == "info") return Info(A);
    if (A.Command == "check") return Check(A);
    if (A.Command == "dump") return Dump(A);
    // Only example can remain here: CommandUsage accepted the command, and every other known
    // command has returned above.
    return Example(A);
  } catch (const std::exception& E) {
    return Fail(A.File, std::string("unexpected error: ") + E.what());
  }
}
