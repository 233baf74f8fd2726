/*
 * Runs the backups, backup and restore commands. It reads the command line, passes the book
 * through the same password check as opening it, and builds a TBookBackups on the backups folder
 * with the keep-last rule set. "backup" makes a manual copy. "backups" loads the copies through
 * TRestoreLogic and prints them as a padded table. "restore" selects a listed copy and restores it
 * through TRestoreLogic, or hands a path straight to TBookBackups. Load must run before Copies is
 * read, and Select before Restore.
 */
#include "BackupCommand.h"

#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>

#include "AppPaths.h"
#include "BackupOptions.h"
#include "BookLists.h"
#include "CliPrompts.h"
#include "CliUsage.h"
#include "FileManager.h"
#include "RestoreLogic.h"

// BackupCommand picks one of these three usage texts by Argv[1], both for --help and for errors.
const char* const BackupsUsage = "usage: qbtool backups BOOK [--recheck] [--password P]\n";
const char* const BackupUsage = "usage: qbtool backup BOOK [--password P]\n";
const char* const RestoreUsage = "usage: qbtool restore BOOK COPY [--password P]\n";

namespace {
// Writes one "qbtool: FILE: TEXT" line to stderr, with Text flattened by OneLine, and returns Code
// (1 unless given).
int Fail(const std::string& File, const std::string& Text, int Code = 1) {
  std::fprintf(stderr, "qbtool: %s: %s\n", File.c_str(), OneLine(Text).c_str());
  return Code;
}

// The book's password gate, as opening it in the program: a book that is not a book file (or is
// gone) has no gate, so that it can still be restored.
int PassGate(const std::string& Book, const std::string& Password, bool PasswordGiven) {
  // A book path that does not exist passes the gate with 0, so a restore into a deleted book can
  // still go ahead.
  if (::access(Book.c_str(), F_OK) != 0) return 0;
  TBookLists L;
  TCliPrompts P;
  P.Password = Password;
  P.PasswordGiven = PasswordGiven;
  TFileManager FM(L, P);
  // Any CheckFile result other than a password or in-use answer (for example a file that is not a
  // book) also passes the gate.
  switch (FM.CheckFile(Book)) {
    case TFileManager::cfPassword:
      // A missing or wrong password exits with ExitUsage (2); a book in use exits with 1 and the
      // file manager's own message.
      return Fail(Book, PasswordGiven ? "wrong password" : "the file is password protected; use --password", ExitUsage);
    case TFileManager::cfInUse: return Fail(Book, P.LastMessage);
    default: return 0;
  }
}

// Builds every row first (titles plus "File", then one row per copy) so that column widths can be
// measured over all rows before printing.
void PrintRows(const TRestoreLogic& Logic) {
  std::vector<std::vector<std::string>> Rows;
  std::vector<std::string> Head(TRestoreLogic::ColumnTitles.begin(), TRestoreLogic::ColumnTitles.end());
  Head.push_back("File");
  Rows.push_back(Head);
  for (int I = 0; I < static_cast<int>(Logic.Copies().size()); ++I) {
    std::vector<std::string> R = Logic.RowTexts(I);
    R.push_back(Logic.Copies()[std::size_t(I)].File);
    Rows.push_back(R);
  }
  std::vector<std::size_t> Width(Head.size(), 0);
  for (const auto& R : Rows)
    for (std::size_t C = 0; C < R.size(); ++C) Width[C] = std::max(Width[C], R[C].size());
  for (const auto& R : Rows) {
    std::string Line;
    for (std::size_t C = 0; C < R.size(); ++C)
      Line += C + 1 < R.size() ? R[C] + std::string(Width[C] - R[C].size() + 2, ' ') : R[C];
    std::printf("%s\n", Line.c_str());
  }
}
}  // namespace

int BackupCommand(int Argc, char** Argv) {
  const std::string Command = Argv[1];
  // Any command other than "backups" or "backup" gets the restore usage.
  const char* Usage = Command == "backups" ? BackupsUsage : Command == "backup" ? BackupUsage : RestoreUsage;
  // Restore takes BOOK and COPY; the other two take only BOOK.
  const int Files = Command == "restore" ? 2 : 1;
  std::vector<std::string> Names;
  std::string Password;
  bool PasswordGiven = false, Recheck = false;
  for (int I = 2; I < Argc; ++I) {
    const std::string A = Argv[I];
    if (A == "--password") {
      if (I + 1 >= Argc) return UsageError("--password needs a value", Usage);
      Password = Argv[++I];
      PasswordGiven = true;
    } else if (A == "--recheck" && Command == "backups") {
      Recheck = true;
    } else if (A.size() > 1 && A[0] == '-') {
      return UsageError("unknown option '" + A + "'", Usage);
    } else {
      Names.push_back(A);
    }
  }
  // Example: "restore BOOK" gives one name against two and reports "missing BOOK or COPY"; three
  // names report "too many file names".
  if (static_cast<int>(Names.size()) != Files)
    return UsageError(Names.size() < std::size_t(Files) ? (Files == 2 ? "missing BOOK or COPY" : "missing BOOK")
                                                        : "too many file names",
                      Usage);
  const std::string& Book = Names[0];
  // The password gate runs before any copy is made, listed or restored; its non-zero exit code is
  // returned as it is.
  if (int E = PassGate(Book, Password, PasswordGiven)) return E;

  TBookBackups Backups(BackupsFolder(UserDataDir()));
  // The keep-last count is set before any copy is made or listed, so the rule applies to this run.
  Backups.Rule.Last = BackupsKept();
  TRestoreLogic Logic(Backups, Book);
  if (Command == "backup") {
    // The gate lets a missing book through, so backup checks for the file itself.
    if (::access(Book.c_str(), F_OK) != 0) return Fail(Book, "no such file");
    const TBackupResult R = Backups.MakeCopy(Book, TBackupKind::Manual);
    if (!R.Ok) return Fail(Book, "no copy made: " + R.Error);
    std::printf("%s: copied to %s%s\n", Book.c_str(), R.Copy.c_str(), R.Reflinked ? " (shared blocks)" : "");
    return 0;
  }
  // Only "backups" and "restore" reach here; Copies is empty until Load has run.
  Logic.Load(Recheck);
  if (Command == "backups") {
    std::string Head = Logic.FolderText();
    // Any carriage return in the folder text becomes a newline, so the terminal prints it as
    // separate lines.
    for (char& C : Head)
      if (C == '\r') C = '\n';
    std::printf("%s\n", Head.c_str());
    if (Logic.Copies().empty()) std::printf("%s\n", Logic.EmptyText().c_str());
    else PrintRows(Logic);
    return 0;
  }
  // restore: the copy by its file name in the list, or by a path.
  const std::string& Copy = Names[1];
  int Row = -1;
  for (int I = 0; I < static_cast<int>(Logic.Copies().size()); ++I)
    if (Logic.Copies()[std::size_t(I)].File == Copy || Logic.Copies()[std::size_t(I)].Path == Copy) Row = I;
  TBackupResult R;
  if (Row >= 0) {
    Logic.Select(Row);
    R = Logic.Restore();
  } else {
    // A COPY that matches no listed copy is taken as a path and restored by TBookBackups without a
    // selection.
    R = Backups.Restore(Book, Copy);
  }
  // ResultText words the outcome both for the failure line and, flattened to one line, for the
  // success line.
  if (!R.Ok) return Fail(Book, Logic.ResultText(R));
  std::printf("%s: %s\n", Book.c_str(), OneLine(Logic.ResultText(R)).c_str());
  return 0;
}
