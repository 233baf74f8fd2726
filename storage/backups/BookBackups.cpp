/*
 * Keeps a book's dated copies. WriteCopy makes the book's folder, copies the book into a hidden
 * ".part" file, renames it into place, syncs the folder, checks the copy and records it in the
 * index; Prune then deletes what the keeping rule drops. List matches the copies found by name
 * against the index and checks again only those whose size or time changed. Restore checks the
 * chosen copy, holds an exclusive flock on the book, keeps the book as a copy and renames the
 * copy's bytes over it. Open_, LastSeconds_ and LastState_ drive the hourly copies, and Reported_
 * lets one failure per instance be reported.
 */
#include "BookBackups.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>

#include "BackupNames.h"
#include "BookFileCheck.h"
#include "FileCopy.h"
#include "FileManager.h"

namespace fs = std::filesystem;

namespace {
// Used whenever a null clock is given; shared by every instance.
const TBackupClock SystemClock;

std::string ErrorText(int Error) {
  // Both out-of-space errors get the same words; WriteCopy then leaves out its "cannot be written"
  // prefix.
  if (Error == ENOSPC || Error == EDQUOT) return "the disk is full";
  return std::strerror(Error);
}

// "/a/b" gives "/a", "/b" gives "/", and "b" gives ".".
std::string FolderPart(const std::string& Path) {
  std::size_t Slash = Path.find_last_of('/');
  if (Slash == std::string::npos) return ".";
  return Slash == 0 ? "/" : Path.substr(0, Slash);
}

// Copies of the folder by name (other files are not copies), oldest first.
std::vector<TBackupCopy> CopiesIn(const std::string& Folder) {
  std::vector<TBackupCopy> Out;
  std::error_code Ec;
  for (fs::directory_iterator It(Folder, Ec), End; !Ec && It != End; It.increment(Ec)) {
    TBackupCopy C;
    C.File = It->path().filename().string();
    // Files that are not regular or not named like a copy are skipped, so the index and ".part"
    // leftovers never show.
    if (!It->is_regular_file(Ec) || !ParseCopyFileName(C.File, C.Stamp, C.Sequence)) continue;
    C.Path = Folder + "/" + C.File;
    Out.push_back(C);
  }
  std::sort(Out.begin(), Out.end(), [](const TBackupCopy& A, const TBackupCopy& B) {
    // Copies of the same second are ordered by sequence, so "-2" follows the copy without a
    // suffix.
    return A.Stamp.Seconds() != B.Stamp.Seconds() ? A.Stamp.Seconds() < B.Stamp.Seconds() : A.Sequence < B.Sequence;
  });
  return Out;
}

// Files a copy was being written into when the program stopped.
void RemoveLeftovers(const std::string& Folder) {
  std::error_code Ec;
  for (fs::directory_iterator It(Folder, Ec), End; !Ec && It != End; It.increment(Ec)) {
    const std::string Name = It->path().filename().string();
    // Matches ".<name>.part", the temporary name WriteCopy uses; the length test needs at least
    // one character between the dot and ".part".
    if (Name.size() > 6 && Name[0] == '.' && Name.compare(Name.size() - 5, 5, ".part") == 0)
      fs::remove(It->path(), Ec);
  }
}

// The copy's file state is not set here: callers take it right after the check.
void RecordVerdict(TIndexEntry& E, const TBookVerdict& V) {
  E.Checked = true;
  E.Sound = V.Sound();
  E.Transactions = V.Transactions;
  E.Verdict = V.Summary();
}
}  // namespace

std::string BackupFailedText(const std::string& Error) {
  return "A dated backup copy of this book could not be made: " + Error +
         ".\rThe book itself has not been changed.  Until Quimbel Books is started again, no further "
         "failed copy is reported.";
}

// Trailing slashes are dropped so joined paths have one slash; "/" alone is kept.
TBookBackups::TBookBackups(std::string Root, const TBackupClock* Clock)
    : Root_(std::move(Root)), Clock_(Clock ? Clock : &SystemClock) {
  while (Root_.size() > 1 && Root_.back() == '/') Root_.pop_back();
}

void TBookBackups::UseClock(const TBackupClock* Clock) { Clock_ = Clock ? Clock : &SystemClock; }

std::string TBookBackups::FolderOf(const std::string& Book) const { return Root_ + "/" + BackupFolderName(Book); }

bool TBookBackups::IsInBackups(const std::string& Path) const {
  const std::string Key = BookKeyPath(Path), RootKey = BookKeyPath(Root_);
  // The slash test keeps "/backups-old/x" from counting as inside "/backups"; the root itself is
  // not inside.
  return Key.size() > RootKey.size() && Key.compare(0, RootKey.size(), RootKey) == 0 && Key[RootKey.size()] == '/';
}

TBackupResult TBookBackups::MakeCopy(const std::string& Book, TBackupKind Kind) {
  // Only an hourly copy of the open book restarts the hour, and before the write, so a failing
  // copy is not tried again at every check.
  if (Kind == TBackupKind::Hourly && Book == Open_) {
    // The next one an hour from now, whether this one succeeds or not.
    LastSeconds_ = Clock_->Now().Seconds();
    LastState_ = StateOfFile(Book);
  }
  return WriteCopy(Book, Kind, true);
}

TBackupResult TBookBackups::WriteCopy(const std::string& Book, TBackupKind Kind, bool PruneAfter) {
  TBackupResult R;
  const std::string Folder = FolderOf(Book);
  std::error_code Ec;
  // FailHook can make this step fail; create_directories succeeds for an existing folder, and
  // is_directory catches a file of that name.
  int Err = Fail("folder");
  if (Err == 0) {
    fs::create_directories(Folder, Ec);
    if (Ec || !fs::is_directory(Folder, Ec)) Err = Ec ? Ec.value() : ENOTDIR;
  }
  if (Err != 0) {
    R.Error = "the backups folder " + Folder + " cannot be made (" + ErrorText(Err) + ")";
    return R;
  }
  // A part file left by an interrupted write is removed here.
  RemoveLeftovers(Folder);
  TBackupIndex Index;
  // The result is not needed: a missing index only means no entries.
  Index.Read(Folder);
  Index.BookPath = BookKeyPath(Book);

  const TCivilTime Now = Clock_->Now();
  const std::string Stem = BookStem(Book);
  std::string Name;
  // The sequence climbs to the first free name: when the plain name exists, "-2", then "-3", is
  // tried.
  for (int Seq = 1;; ++Seq) {
    Name = CopyFileName(Stem, Now, Seq);
    if (!fs::exists(Folder + "/" + Name, Ec)) break;
  }
  const std::string Final = Folder + "/" + Name, Temp = Folder + "/." + Name + ".part";
  TIndexEntry Entry;
  Entry.Kind = Kind;
  Entry.Source = StateOfFile(Book);
  struct stat St {};
  // The copy keeps the book's read and write bits but never execute, is always readable and
  // writable by its owner, and is 0644 when the book cannot be stat'ed.
  const unsigned Mode = ::stat(Book.c_str(), &St) == 0 ? (St.st_mode & 0666) : 0644;
  TFileCopyResult C = CopyFileBytes(Book, Temp, Mode | 0600, FailHook);
  R.Reflinked = C.Reflinked;
  Err = C.Error;
  if (Err == 0) Err = Fail("rename");
  // Renaming inside one folder makes the copy appear under its name only once it is complete.
  if (Err == 0 && std::rename(Temp.c_str(), Final.c_str()) != 0) Err = errno;
  if (Err == 0) Err = SyncFolder(Folder);
  if (Err != 0) {
    std::remove(Temp.c_str());
    // Both are removed because the failure may come after the rename, at the folder sync.
    std::remove(Final.c_str());
    R.Error = Err == ENOSPC || Err == EDQUOT ? ErrorText(Err) : "the copy cannot be written (" + ErrorText(Err) + ")";
    return R;
  }
  // Tests can change the copy on the disk here, before it is checked.
  if (AfterWrite) AfterWrite(Final);

  const TBookVerdict V = CheckBookFile(Final);
  // The book as it was before a restore is kept whatever its state: it may be what the user has.
  if (!V.Sound() && Kind != TBackupKind::BeforeRestore) {
    std::remove(Final.c_str());
    R.Error = "the copy failed its check (" + V.Summary() + ")";
    return R;
  }
  RecordVerdict(Entry, V);
  Entry.Copy = StateOfFile(Final);
  Index.Copies[Name] = Entry;
  // The new copy is protected, so this prune never deletes it whatever the rule says.
  if (PruneAfter) Prune(Folder, Index, {Final});
  Index.Write(Folder);  // only knowledge of the copies: losing it costs a check
  R.Ok = true;
  R.Copy = Final;
  return R;
}

void TBookBackups::Prune(const std::string& Folder, TBackupIndex& Index, const std::vector<std::string>& Protect) {
  std::vector<TBackupCopy> Copies = CopiesIn(Folder);
  std::vector<TCivilTime> Stamps;
  for (const TBackupCopy& C : Copies) Stamps.push_back(C.Stamp);
  // Keep lines up with Copies, since Stamps was built in the same order.
  const std::vector<bool> Keep = CopiesToKeep(Stamps, Clock_->Now(), Rule);
  for (std::size_t I = 0; I < Copies.size(); ++I) {
    if (Keep[I] || std::find(Protect.begin(), Protect.end(), Copies[I].Path) != Protect.end()) continue;
    // The entry is erased only when the file was deleted; a copy that could not be removed keeps
    // its entry.
    if (std::remove(Copies[I].Path.c_str()) == 0) Index.Copies.erase(Copies[I].File);
  }
  // Entries of copies that are gone.
  for (auto It = Index.Copies.begin(); It != Index.Copies.end();)
    It = StateOfFile(Folder + "/" + It->first).Exists ? std::next(It) : Index.Copies.erase(It);
}

std::vector<TBackupCopy> TBookBackups::List(const std::string& Book, bool Recheck) {
  const std::string Folder = FolderOf(Book);
  std::vector<TBackupCopy> Copies = CopiesIn(Folder);
  // With no copies the index is neither read nor written.
  if (Copies.empty()) return Copies;
  TBackupIndex Index;
  Index.Read(Folder);
  // An empty book path means no index was read; filling it in forces a write.
  bool Dirty = Index.BookPath.empty();
  if (Dirty) Index.BookPath = BookKeyPath(Book);
  for (TBackupCopy& C : Copies) {
    const TFileState Now = StateOfFile(C.Path);
    // A copy the index does not know gets a new unchecked entry here, so it is checked below; its
    // Kind stays Unknown.
    TIndexEntry& E = Index.Copies[C.File];
    if (Recheck || !E.Checked || !(E.Copy == Now)) {
      RecordVerdict(E, CheckBookFile(C.Path));
      E.Copy = Now;
      Dirty = true;
    }
    C.Size = Now.Size;
    C.Kind = E.Kind;
    C.Sound = E.Sound;
    C.Transactions = E.Transactions;
    C.Verdict = E.Verdict;
  }
  if (Dirty) Index.Write(Folder);
  // CopiesIn gives oldest first; reversed for newest first.
  std::reverse(Copies.begin(), Copies.end());
  return Copies;
}

TBackupResult TBookBackups::Restore(const std::string& Book, const std::string& Copy) {
  TBackupResult R;
  // A name without a slash is taken from the book's folder; anything with a slash is a path.
  const std::string CopyPath = Copy.find('/') == std::string::npos ? FolderOf(Book) + "/" + Copy : Copy;
  if (!StateOfFile(CopyPath).Exists) {
    R.Error = "there is no copy " + CopyPath;
    return R;
  }
  const TBookVerdict V = CheckBookFile(CopyPath);
  if (!V.Sound()) {
    R.Error = "the copy failed its check (" + V.Summary() + ")";
    return R;
  }
  // A book reached through a symbolic link is replaced where it lies.
  std::error_code Ec;
  const fs::path Canon = fs::canonical(Book, Ec);
  // When canonical fails, as for a missing book, the path is used as given.
  const std::string Target = Ec ? Book : Canon.string();
  int Lock = -1;
  struct stat St {};
  const bool Exists = ::stat(Target.c_str(), &St) == 0;
  if (Exists) {
    // Not while the book is open in a program: its lock is held across the whole replacement.
    Lock = ::open(Target.c_str(), O_RDONLY | O_CLOEXEC);
    // LOCK_NB fails at once instead of waiting while another process holds a flock on the book.
    if (Lock < 0 || ::flock(Lock, LOCK_EX | LOCK_NB) != 0) {
      if (Lock >= 0) ::close(Lock);
      R.Error = "the book is open in another program";
      return R;
    }
    // A sound copy of the book at its current size and time makes a new one needless; otherwise
    // one is written without pruning, so the copy to be restored is not deleted before it is read.
    R.Copy = CopyOfBookAsItIs(Book);
    if (R.Copy.empty()) {
      TBackupResult Kept = WriteCopy(Book, TBackupKind::BeforeRestore, false);
      if (!Kept.Ok) {
        ::close(Lock);
        R.Error = "the book could not be kept as a copy first: " + Kept.Error;
        return R;
      }
      R.Copy = Kept.Copy;
    }
  }
  // The temporary file is removed first because CopyFileBytes creates it with O_EXCL.
  const std::string Temp = TFileManager::CompactTempName(Target);
  std::remove(Temp.c_str());
  TFileCopyResult C = CopyFileBytes(CopyPath, Temp, Exists ? (St.st_mode & 0666) | 0600 : 0644, FailHook);
  int Err = C.Error;
  if (Err == 0 && Exists) {
    ::chmod(Temp.c_str(), St.st_mode & 07777);
    (void)!::chown(Temp.c_str(), St.st_uid, St.st_gid);
  }
  // A journal of a change cut short in the book as it was would be applied to the copy on its
  // next open: it goes before the copy takes the book's place.
  // (Beside the link too: a book opened through one journals there.)
  if (Err == 0 && !(TFileManager::RemoveOwnJournals(Target) && TFileManager::RemoveOwnJournals(Book)))
    Err = EIO;
  if (Err == 0) Err = Fail("rename");
  if (Err == 0 && std::rename(Temp.c_str(), Target.c_str()) != 0) Err = errno;
  if (Err == 0) Err = SyncFolder(FolderPart(Target));
  // The lock is released only after the rename and the folder sync.
  if (Lock >= 0) ::close(Lock);
  if (Err != 0) {
    std::remove(Temp.c_str());
    R.Error = "the copy could not be put in the book's place (" + ErrorText(Err) + ")";
    return R;
  }
  const std::string Folder = FolderOf(Book);
  TBackupIndex Index;
  Index.Read(Folder);
  Index.BookPath = BookKeyPath(Book);
  // The kept copy and the restored copy are both protected; R.Copy is empty when the book did not
  // exist.
  Prune(Folder, Index, {R.Copy, CopyPath});
  Index.Write(Folder);
  R.Ok = true;
  return R;
}

std::string TBookBackups::CopyOfBookAsItIs(const std::string& Book) const {
  const std::string Folder = FolderOf(Book);
  TBackupIndex Index;
  Index.Read(Folder);
  const TFileState Now = StateOfFile(Book);
  for (const auto& [File, E] : Index.Copies)
    if (E.Sound && E.Source == Now && StateOfFile(Folder + "/" + File) == E.Copy) return Folder + "/" + File;
  return {};
}

void TBookBackups::BookOpened(const std::string& Book) {
  Open_ = Book;
  // Opening starts the hour, so the first hourly copy needs both an hour gone and the file
  // changed.
  LastSeconds_ = Clock_->Now().Seconds();
  LastState_ = StateOfFile(Book);
}

bool TBookBackups::HourlyDue() const {
  // Due only when an hour has passed since LastSeconds_ and the file's state differs from
  // LastState_.
  if (Open_.empty() || Clock_->Now().Seconds() - LastSeconds_ < 3600) return false;
  return !(StateOfFile(Open_) == LastState_);
}

std::string TBookBackups::ReportOnce(const TBackupResult& Result) {
  // Reported_ is never reset, so later failures of this instance stay silent.
  if (Result.Ok || Reported_) return {};
  Reported_ = true;
  return BackupFailedText(Result.Error);
}
