/*
 * Reads and writes the index as tab-separated text: a header line, a "book" line with the book's
 * path, and one "copy" line of ten fields for each copy. Read rebuilds BookPath and Copies from
 * scratch and skips any line it cannot parse, so a bad line costs only that copy's entry. Write
 * puts the same fields in a temporary file and renames it over the index. StateOfFile gives the
 * size and nanosecond time that the index stores and its callers compare to tell whether a file
 * changed.
 */
#include "BackupIndex.h"

#include <sys/stat.h>

#include <cerrno>
#include <cstdio>
#include <fstream>
#include <sstream>
#include <vector>

#include "FileCopy.h"

namespace {
const char* const Header = "Quimbel Books backups 1";

// Splits at every tab and keeps empty fields: "a\t\tb" gives three fields, so Read's field count
// sees the exact columns.
std::vector<std::string> SplitTabs(const std::string& Line) {
  std::vector<std::string> F;
  std::size_t Start = 0;
  for (;;) {
    std::size_t Tab = Line.find('\t', Start);
    F.push_back(Line.substr(Start, Tab == std::string::npos ? std::string::npos : Tab - Start));
    if (Tab == std::string::npos) return F;
    Start = Tab + 1;
  }
}

// A tab or line break would split a field or a record when read back, so each becomes a space; the
// text is changed, not escaped.
std::string OneLine(std::string S) {
  for (char& C : S)
    if (C == '\t' || C == '\n' || C == '\r') C = ' ';
  return S;
}

template <class T>
bool Number(const std::string& S, T& Out) {
  std::istringstream In(S);
  T V{};
  // The eof test refuses trailing text: "12" is read, "12x" is not. Out is left as it was on
  // failure.
  if (!(In >> V) || !In.eof()) return false;
  Out = V;
  return true;
}

// Reverses BackupKindName over the four named kinds; any other text gives Unknown.
TBackupKind KindOf(const std::string& S) {
  for (TBackupKind K : {TBackupKind::Closed, TBackupKind::Hourly, TBackupKind::BeforeRestore, TBackupKind::Manual})
    if (S == BackupKindName(K)) return K;
  return TBackupKind::Unknown;
}
}  // namespace

const char* BackupKindName(TBackupKind Kind) {
  switch (Kind) {
    case TBackupKind::Closed: return "closed";
    case TBackupKind::Hourly: return "hourly";
    case TBackupKind::BeforeRestore: return "before restore";
    case TBackupKind::Manual: return "made";
    default: return "";
  }
}

TFileState StateOfFile(const std::string& Path) {
  TFileState S;
  struct stat St {};
  // A file that cannot be stat'ed gives the default state, Exists false, which never equals the
  // state of an existing file.
  if (::stat(Path.c_str(), &St) != 0) return S;
  S.Exists = true;
  S.Size = static_cast<std::uint64_t>(St.st_size);
  // Seconds and nanoseconds are joined into one count, so two writes within one second still
  // differ where the file system keeps finer times.
  S.MTimeNs = static_cast<std::int64_t>(St.st_mtim.tv_sec) * 1000000000 + St.st_mtim.tv_nsec;
  return S;
}

bool TBackupIndex::Read(const std::string& Folder) {
  // Cleared first, so a failed read leaves an empty index.
  BookPath.clear();
  Copies.clear();
  std::ifstream In(Folder + "/" + FileName());
  std::string Line;
  // Without the exact header line the file is not taken as an index at all.
  if (!std::getline(In, Line) || Line != Header) return false;
  while (std::getline(In, Line)) {
    std::vector<std::string> F = SplitTabs(Line);
    if (F.size() == 2 && F[0] == "book") {
      BookPath = F[1];
      continue;
    }
    // copy, file, kind, size, mtime, source size, source mtime, checked, transactions, verdict
    if (F.size() != 10 || F[0] != "copy" || F[1].empty()) continue;
    TIndexEntry E;
    E.Kind = KindOf(F[2]);
    // Only states of existing files are stored, so Exists is set, not read.
    E.Copy.Exists = E.Source.Exists = true;
    int Checked = 0;
    // A line with any number that does not parse is dropped whole, so no half-filled entry is
    // kept.
    if (!Number(F[3], E.Copy.Size) || !Number(F[4], E.Copy.MTimeNs) || !Number(F[5], E.Source.Size) ||
        !Number(F[6], E.Source.MTimeNs) || !Number(F[7], Checked) || !Number(F[8], E.Transactions))
      continue;
    E.Checked = Checked != 0;
    E.Verdict = F[9];
    // Sound is derived, not stored: only a checked copy whose verdict is exactly "sound" counts.
    E.Sound = E.Checked && E.Verdict == "sound";
    // A later line for the same file name replaces an earlier one.
    Copies[F[1]] = E;
  }
  return true;
}

int TBackupIndex::Write(const std::string& Folder) const {
  const std::string Name = Folder + "/" + FileName(), Temp = Name + ".new";
  {
    // The stream lives in its own scope so it is closed before the rename.
    std::ofstream Out(Temp, std::ios::trunc);
    Out << Header << "\n" << "book\t" << OneLine(BookPath) << "\n";
    for (const auto& [File, E] : Copies)
      Out << "copy\t" << OneLine(File) << "\t" << BackupKindName(E.Kind) << "\t" << E.Copy.Size << "\t"
          << E.Copy.MTimeNs << "\t" << E.Source.Size << "\t" << E.Source.MTimeNs << "\t" << (E.Checked ? 1 : 0)
          << "\t" << E.Transactions << "\t" << OneLine(E.Verdict) << "\n";
    Out.flush();
    // The stream state after the flush catches a failed write anywhere in the loop; EIO is
    // returned when errno was not set.
    if (!Out) {
      std::remove(Temp.c_str());
      return errno ? errno : EIO;
    }
  }
  // The rename replaces the old index in one step, so a reader finds either the old file or the
  // new one, never half of one.
  if (std::rename(Temp.c_str(), Name.c_str()) != 0) {
    int E = errno;
    std::remove(Temp.c_str());
    return E;
  }
  return 0;
}
