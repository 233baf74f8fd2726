#pragma once
// The small index file in a book's backups folder ("index.txt"): the book's full path, and what
// is known of each copy - how it came to be, the book file it was taken from, and its check's
// verdict with the copy's size and time, so a copy is checked again only when it has changed.
// A missing or unreadable index loses nothing but that knowledge: the copies are found by name.
#include <cstdint>
#include <map>
#include <string>

// How a copy came to be.
enum class TBackupKind { Unknown, Closed, Hourly, BeforeRestore, Manual };
const char* BackupKindName(TBackupKind Kind);  // "closed", "hourly", "before restore", "made", ""

// The size and modification time (nanoseconds) of a file; equal when unchanged.
struct TFileState {
  std::uint64_t Size = 0;
  std::int64_t MTimeNs = 0;
  bool Exists = false;
  friend bool operator==(const TFileState& A, const TFileState& B) {
    return A.Exists == B.Exists && A.Size == B.Size && A.MTimeNs == B.MTimeNs;
  }
};
TFileState StateOfFile(const std::string& Path);

struct TIndexEntry {
  TBackupKind Kind = TBackupKind::Unknown;
  TFileState Copy;      // the copy when it was last checked
  TFileState Source;    // the book file it was taken from
  bool Checked = false;
  bool Sound = false;
  int Transactions = 0;
  std::string Verdict;  // "sound" or "damaged: ..."
};

struct TBackupIndex {
  std::string BookPath;
  std::map<std::string, TIndexEntry> Copies;  // by file name

  static const char* FileName() { return "index.txt"; }
  // False when there is no index or it is not one (the index is then empty).
  bool Read(const std::string& Folder);
  // Written beside and renamed over the old one; 0 or errno.
  int Write(const std::string& Folder) const;
};
