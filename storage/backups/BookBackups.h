#pragma once
// The dated backup copies of books in the program's backups folder: writing one (a byte copy of
// the book file, opened and checked after writing), keeping them by the keeping rule, listing a
// book's copies with their check's verdict, and restoring one in the book's place.
//
// The book is only ever read, except by Restore, which first keeps the book as it is as another
// copy. One instance lives as long as the main window (or one qbtool command): it also remembers
// the open book for the hourly copies and whether a failure has been reported in this session.
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "BackupClock.h"
#include "BackupIndex.h"
#include "KeepRule.h"

struct TBackupCopy {
  std::string Path;   // full path
  std::string File;   // file name
  TCivilTime Stamp;   // when it was made (local time, from its name)
  int Sequence = 1;
  std::uint64_t Size = 0;
  TBackupKind Kind = TBackupKind::Unknown;
  bool Sound = false;
  int Transactions = 0;
  std::string Verdict;  // "sound", or "damaged: " and the first problem
};

struct TBackupResult {
  bool Ok = false;
  std::string Copy;   // the copy written (for Restore: the copy the book was kept as)
  std::string Error;  // why it failed, for a message: "the disk is full"
  bool Reflinked = false;
};

class TBookBackups {
 public:
  // Root: the backups folder (made when the first copy is written). Clock: the local time (tests
  // give their own); the default reads the system's.
  explicit TBookBackups(std::string Root, const TBackupClock* Clock = nullptr);

  TKeepRule Rule;
  // Seams for tests: an errno for a step ("folder", "create", "copy", "sync", "rename"), taken as
  // that step's failure; and the copy on the disk before it is checked.
  std::function<int(const char* Step)> FailHook;
  std::function<void(const std::string& Copy)> AfterWrite;

  const std::string& Root() const { return Root_; }
  void UseClock(const TBackupClock* Clock);  // nullptr: the system's
  std::string FolderOf(const std::string& Book) const;
  // Path lies in the backups folder (a copy opened as a book is never backed up itself).
  bool IsInBackups(const std::string& Path) const;

  // Writes a dated copy of the book file as it is on the disk now, checks it, records it in the
  // index and deletes the copies the keeping rule no longer keeps. A copy that fails its check is
  // deleted again and the result says why.
  TBackupResult MakeCopy(const std::string& Book, TBackupKind Kind);
  // The book's copies, newest first. A copy is checked again when it changed since its last check
  // (size or time), or with Recheck always.
  std::vector<TBackupCopy> List(const std::string& Book, bool Recheck = false);
  // Puts the copy (a path, or a file name in the book's folder) in the book's place: the copy is
  // checked first and refused when not sound; the book, when it exists, must not be open
  // elsewhere and is kept as another copy first (unless a copy of it as it is exists already);
  // then the copy's bytes replace it in one rename.
  TBackupResult Restore(const std::string& Book, const std::string& Copy);

  // The open book, for the copies while it stays open: at most one an hour, and only when the
  // book's file changed since it was opened or since the last such copy.
  void BookOpened(const std::string& Book);
  void BookClosed() { Open_.clear(); }
  bool HourlyDue() const;
  const std::string& OpenBook() const { return Open_; }

  // The message for a failed copy, the first time in this session; empty after that and for a
  // copy that succeeded.
  std::string ReportOnce(const TBackupResult& Result);

 private:
  TBackupResult WriteCopy(const std::string& Book, TBackupKind Kind, bool Prune);
  void Prune(const std::string& Folder, TBackupIndex& Index, const std::vector<std::string>& Protect);
  // A sound copy taken from the book's file as it is now (same size and time), if there is one.
  std::string CopyOfBookAsItIs(const std::string& Book) const;
  int Fail(const char* Step) const { return FailHook ? FailHook(Step) : 0; }

  std::string Root_;
  const TBackupClock* Clock_;
  std::string Open_;
  std::int64_t LastSeconds_ = 0;  // when the open book was opened or last copied while open
  TFileState LastState_;          // its file then
  bool Reported_ = false;
};

// The text of a failed copy's message.
std::string BackupFailedText(const std::string& Error);
