// Closing, Save As, backup and new files of TFileManager.
#include <unistd.h>

#include <cstdio>
#include <memory>

#include "FileManager.h"
#include "ListOps.h"
#include "MoneyFormat.h"

namespace {
const char* const TextBackupFailed =
    "Unable to save backup file.  Data from your main file has NOT been lost.\rIt is recommended you "
    "make a copy of you main file as a temporary backup.";

// True only when S ends with Tail; a shorter S gives false. For example, EndsWith("Shop.~bk",
// "~bk") is true, and EndsWith("bk", "~bk") is false.
bool EndsWith(const std::string& S, const std::string& Tail) {
  return S.size() >= Tail.size() && S.compare(S.size() - Tail.size(), Tail.size(), Tail) == 0;
}


// Restores the lists' change hooks when a scope ends.
struct THookSaver {
  // The constructor copies the six lists' OnChange hooks and the destructor puts them all back, so
  // hooks installed inside the scope (as NewFile does with InstallWriteThrough) are dropped on
  // every way out of the scope.
  TBookLists& L;
  decltype(L.Trans.OnChange) T;
  decltype(L.MainActs.OnChange) M;
  decltype(L.SubActs.OnChange) S;
  decltype(L.Groups.OnChange) G;
  decltype(L.Cats.OnChange) C;
  decltype(L.Books.OnChange) B;
  explicit THookSaver(TBookLists& Lists)
      : L(Lists), T(L.Trans.OnChange), M(L.MainActs.OnChange), S(L.SubActs.OnChange), G(L.Groups.OnChange),
        C(L.Cats.OnChange), B(L.Books.OnChange) {}
  ~THookSaver() {
    L.Trans.OnChange = T;
    L.MainActs.OnChange = M;
    L.SubActs.OnChange = S;
    L.Groups.OnChange = G;
    L.Cats.OnChange = C;
    L.Books.OnChange = B;
  }
};
}  // namespace

// Writes the six lists whole, in list order, and stops at the first failure. Progress is fixed per
// list: 60 after each of the first two lists, then 70, 80, 90 and 100.
bool TFileManager::WriteAllLists(int) {
  static const int After[liCount] = {60, 60, 70, 80, 90, 100};
  for (int L = 0; L < liCount; ++L) {
    if (!WriteWhole(L)) return false;
    Progress(After[L]);
  }
  return true;
}

// Returns true when no file is open, and also after a normal close. Returns false only when a
// failed save is answered with Abort; the file then stays open and its state is untouched.
bool TFileManager::Close(bool ClearLists, bool Save) {
  if (!FileOpen) return true;
  Prompts.SetBusy(true);
  bool Saved = false;
  // Compaction runs only for a writable, changed book the caller wants saved, and only if the
  // drive check passes. Otherwise the book closes without being compacted.
  if (!ReadOnly && Changed && Save && CheckDrive()) {
    Progress(10);
    bool Ok = CompactOnClose();
    Progress(100);
    if (!Ok) {
      // The busy state is cleared while the question is up. Ignore falls through with Saved false,
      // so there is no backup and no AfterSavedClose call.
      Prompts.SetBusy(false);
      if (Prompts.Ask(TMsgKind::Warning,
                      "There has been a problem saving current file.  Click the 'Ignore' button\rto close anyway.  "
                      "Click the 'Abort' button to keep the file open - You may\rbe able to save the file in a "
                      "different location by using the 'Save As'\rcommand from the 'File' menu.",
                      mbAbort | mbIgnore) == mbAbort)
        return false;
      Prompts.SetBusy(true);
    }
    Saved = Ok;
  }
  // Only a save that succeeded offers a backup. A file whose name ends in "~bk" is itself a
  // backup, so it is never backed up again. With AutoBackup set, no question is asked.
  if (Saved && !EndsWith(FileName, "~bk")) {
    if (AutoBackup ||
        Prompts.Ask(TMsgKind::Confirmation, "The data in this file has changed.\rUpdate backup file?", mbYes | mbNo) ==
            mbYes)
      Backup();
    // Called before ReleaseStorage, so the book is still held while the dated copy is made.
    if (AfterSavedClose) AfterSavedClose(FileName);
  }
  if (ClearLists) Lists.Clear();
  ReleaseStorage();
  FileOpen = false;
  FileName.clear();
  // Bumping the epoch makes change records made against this file refer to nothing.
  ++SlotEpoch;
  for (bool& M : Modified) M = false;
  Changed = false;
  Prompts.SetBusy(false);
  return true;
}

// Creates Dest, copies the whole open storage into it and flushes it. New is released in every
// case. A Dest whose copy or flush failed is removed; a failed create returns before anything is
// removed.
bool TFileManager::CopyWholeStorageTo(const std::string& Dest, const std::string& What, bool ReopenOnRetry) {
  cfb::Storage New;
  if (!Retried(false, What, "create", [&] { return cfb::Storage::createFile(Dest, New); })) return false;
  bool Ok = Retried(ReopenOnRetry, What, "copy", [&] { return Root.copyTo(New); }) &&
            Retried(false, What, "flush", [&] { return New.flush(); });
  New.release();
  if (!Ok) std::remove(Dest.c_str());
  return Ok;
}

void TFileManager::Backup() {
  if (!CheckDrive()) {
    Prompts.ShowMessage(TMsgKind::Error, "Unable to save backup file: Drive not ready");
    return;
  }
  // Written beside the backup and renamed over it when complete: a program killed half-way, or a
  // copy given up, leaves the previous backup as it was. A backup that is open as a book elsewhere
  // is not replaced under that program: its lock is taken first and held across the rename.
  std::string Name = BackupName(FileName), Temp = BackupTempName(FileName);
  Progress(10);
  Prompts.SetBusy(true);
  cfb::Storage Old, New;
  // The old backup is opened read-only first, so that its lock is held until the rename.
  // AccessDenied (it is open elsewhere) is returned to the retry question. Any other result, such
  // as no backup existing yet, goes on to create the temp file. Old is released at the start of
  // each attempt so a retry never holds two handles.
  bool Ok = Retried(false, "backup file", "create", [&] {
    Old.release();
    cfb::Result R = cfb::Storage::openFile(Name, cfb::OpenMode::ReadOnly, Old);
    return R == cfb::Result::AccessDenied ? R : cfb::Storage::createFile(Temp, New);
  });
  if (Ok) {
    Progress(50);
    Ok = Retried(true, "backup file", "copy", [&] { return Root.copyTo(New); }) &&
         Retried(false, "backup file", "flush", [&] { return New.flush(); });
    Progress(80);
    // The complete temp file replaces the backup, and then the folder is synced. Old is still held
    // here, so no other program can open the backup in between.
    Ok = Ok && RenameOver(Temp, Name, "backup file") && SyncFolderOf(Name, "backup file");
  }
  Old.release();
  New.release();
  Prompts.SetBusy(false);
  if (!Ok) {
    // After any failure the temp file is removed and the previous backup is left as it was.
    std::remove(Temp.c_str());
    Prompts.ShowMessage(TMsgKind::Error, TextBackupFailed);
  }
  Progress(100);
}

// Saving under the current name does nothing and returns 0. Otherwise the whole storage is copied
// into NewName, the current storage is released and NewName is opened without loading, so the
// lists in memory stay as they are.
int TFileManager::SaveAsCopy(const std::string& NewName) {
  if (NewName == FileName) return 0;
  if (!CheckDrive()) {
    Prompts.ShowMessage(TMsgKind::Error, "Unable to save file: Drive not ready");
    return 1;
  }
  Saving = true;
  Progress(10);
  Progress(20);
  cfb::Storage New;
  if (!Retried(false, "file", "create", [&] { return cfb::Storage::createFile(NewName, New); })) {
    Progress(30);
    Prompts.ShowMessage(TMsgKind::Error, "Unable to save file");
    Progress(100);
    Saving = false;
    return 1;
  }
  Progress(30);
  bool Ok = Retried(true, "backup file", "copy", [&] { return Root.copyTo(New); }) &&
            Retried(false, "backup file", "flush", [&] { return New.flush(); });
  Progress(80);
  // Released before Open, so this handle's lock does not stand in the way of opening the same
  // file.
  New.release();
  if (!Ok) {
    std::remove(NewName.c_str());
    Progress(100);
    Saving = false;
    return 1;
  }
  ReleaseStorage();
  // A result of 2 means the copy is on disk but the old file is already released.
  bool Opened = Open(NewName, false);
  Progress(100);
  Saving = false;
  return Opened ? 0 : 2;
}

// Builds NewName from the lists in memory, not from the old file. Counts, settings and comment are
// written first, then every list, then a flush. On failure the book stays in memory in read-only
// mode.
bool TFileManager::SaveAsFresh(const std::string& NewName) {
  if (!CheckDrive()) {
    Prompts.ShowMessage(TMsgKind::Error, "Unable to save file: Drive not ready");
    return false;
  }
  Progress(10);
  bool WasReadOnly = ReadOnly, WasChanged = Changed;
  // Bumped before anything is written: records written here take new slots.
  ++SlotEpoch;  // every record gets a new slot
  ReleaseStorage();
  auto Fail = [&] {
    Prompts.SetBusy(true);
    ReleaseStorage();
    if (::access(NewName.c_str(), F_OK) == 0) std::remove(NewName.c_str());
    Progress(100);
    Saving = false;
    ReadOnly = true;
    for (bool& M : Modified) M = false;
    // Nothing of the unsaved data was lost; closing still asks to save it.
    Changed = WasChanged || !WasReadOnly;
    Prompts.SetBusy(false);
    return false;
  };
  if (!CreateStreams(NewName)) return Fail();
  Progress(20);
  CheckDrives = false;
  Saving = true;
  // Must be cleared before the writes below, which write nothing in read-only mode.
  ReadOnly = false;
  Progress(25);
  std::string Comment = CommentText;
  if (!WriteCounts() || !WriteSettings() || !WriteComment(Comment)) return Fail();
  Progress(30);
  bool Ok = WriteAllLists(30) && Retried(false, "file", "flush", [&] { return Root.flush(); });
  if (!Ok) return Fail();
  // Written without barriers (nothing was acknowledged in it before the flush); from now on the
  // book is written through.
  Root.setWriteBarriers(SyncWrites);
  FileName = NewName;
  TDriveKind Kind = ProbeDriveKind(NewName);
  // A name with no drive root is kept as an unknown drive kind.
  DriveKind = Kind == dkNoRoot ? dkUnknown : Kind;
  Saving = false;
  for (bool& M : Modified) M = false;
  Changed = false;
  FileOpen = true;
  return true;
}

// Creates the file, fills it through the write-through hooks with a "General" group, the default
// categories and one book with its opening-balance transaction, then writes counts and settings.
// It then closes the file again, so on success no file is left open.
bool TFileManager::NewFile(const std::string& Name) {
  Settings = TFileSettings{};
  ReadOnly = false;
  FileOpen = true;
  FileName = Name;
  TDriveKind Kind = ProbeDriveKind(Name);
  DriveKind = Kind == dkNoRoot ? dkUnknown : Kind;
  auto Fail = [&] {
    ReleaseStorage();
    FileOpen = false;
    FileName.clear();
    CheckDrives = true;
    return false;
  };
  if (!CreateStreams(Name)) return Fail();
  CheckDrives = false;
  {
    // The hooks in place before are restored when this block ends, before Close runs.
    THookSaver Hooks(Lists);
    InstallWriteThrough();
    bool SavedSync = SyncWrites;
    SyncWrites = false;  // one sync when the file is closed below
    Lists.Groups.NewGroup("General");
    Lists.Cats.AddDefaults();
    auto OB = std::make_unique<TTransRec>();
    OB->TransNo = 0;
    OB->Date = Today();
    OB->Kind = tkOpenBal;
    OB->BookNo = 0;
    OB->Amount = 0;
    OB->Enabled = true;
    OB->SplitLetter = '0';
    // The pointer is taken before the move, which empties OB. The book's OpenBal then points at
    // the record now owned by the list.
    TTransRec* OBRec = OB.get();
    Lists.Trans.Add(std::move(OB));
    auto Book = std::make_unique<TBookRec>();
    Book->BookNo = 0;
    Book->Name = "Cashbook 1";
    Book->Colour = 0xFF0000;
    Book->OpenBalNo = 0;
    Book->OpenBal = OBRec;
    Lists.Books.Add(std::move(Book));
    SyncWrites = SavedSync;
    if (ReadOnly || !WriteCounts() || !WriteSettings()) {
      // A write given up above left the manager read-only.
      Lists.Clear();
      // The failed new file leaves neither read-only mode nor unsaved changes behind.
      ReadOnly = false;
      Changed = false;
      return Fail();
    }
  }
  bool SavedBackup = AutoBackup;
  // Forced on so that Close makes the first backup without asking; the option is restored after.
  AutoBackup = true;
  Close(true, true);
  AutoBackup = SavedBackup;
  CheckDrives = true;
  return true;
}

// Needs no file open. The copy keeps the source's account, group and category streams, its
// settings and its books. Transactions are replaced by one opening balance per book. On every path
// the lists are cleared again and no file is left open.
bool TFileManager::NewFromExisting(const std::string& NewName, const std::string& SourceName) {
  if (FileOpen) {
    Prompts.ShowPlain("Can't execute New From Exisitng while a file is open");
    return false;
  }
  cfb::Storage New, Src;
  bool Ok = Retried(false, "new file", "create", [&] { return cfb::Storage::createFile(NewName, New); });
  // Guard gives no retry question: a source that cannot be opened simply fails.
  if (Ok && Guard("open", [&] { return cfb::Storage::openFile(SourceName, cfb::OpenMode::ReadOnly, Src); }) !=
                cfb::Result::Ok)
    Ok = false;
  bool NotVersion2 = false;
  // Ok is tested in each pass, so after the first failure the remaining copies are skipped.
  for (const char* Name : {StreamName::MainActs, StreamName::SubActs, StreamName::Groups, StreamName::Categories}) {
    if (Ok) Ok = Retried(false, "new file", "copy", [&] { return Src.copyElementTo(Name, New); });
  }
  // A source with no books stream is not taken as a version 2 file.
  if (Ok && Guard("copy", [&] { return Src.copyElementTo(StreamName::Books, New); }) != cfb::Result::Ok) {
    Prompts.ShowMessage(TMsgKind::Error, "New files can only be created from Quimbel Books version 2 files.");
    Ok = false;
    NotVersion2 = true;
  }
  cfb::Stream Comments, Info, Trans, Books, NewInfo;
  TFileCounts Counts;
  if (Ok) Ok = Retried(false, "new file", "copy", [&] { return Src.copyElementTo(StreamName::FileSettings, New); });
  if (Ok) Ok = Retried(false, "new file", "create", [&] { return New.createStream(StreamName::Comments, Comments); });
  if (Ok) {
    unsigned char Buf[CountsRecSize];
    std::size_t Got = 0;
    // The counts come from the source's info stream. A short read fails like a read error.
    Ok = Guard("read", [&] {
           cfb::Result R = Src.openStream(StreamName::FileInfo, Info);
           return R == cfb::Result::Ok ? Info.read(Buf, sizeof Buf, &Got) : R;
         }) == cfb::Result::Ok &&
         Got == sizeof Buf;
    if (Ok) DecodeCounts(Buf, Counts);
  }
  if (Ok) Ok = Retried(false, "new file", "create", [&] { return New.createStream(StreamName::Transactions, Trans); });
  if (Ok) Ok = Guard("open", [&] { return New.openStream(StreamName::Books, Books); }) == cfb::Result::Ok;
  bool Notify = Lists.Books.NotifyEnabled;
  Lists.Books.NotifyEnabled = false;
  // Books are read from the copy just made in New, with notifications off; the previous setting is
  // restored below.
  if (Ok) Ok = ReadListStream(Books, Counts.Books, Lists.Books).Result == cfb::Result::Ok;
  if (Ok) {
    std::vector<unsigned char> TransBuf;
    const auto& Recs = Lists.Books.MasterList();
    for (std::size_t I = 0; I < Recs.size(); ++I) {
      Recs[I]->OpenBalNo = static_cast<std::int32_t>(I);
      Recs[I]->OpenBal = nullptr;
      TTransRec OB;
      OB.TransNo = static_cast<std::int32_t>(I);
      OB.Date = Today();
      OB.BookNo = static_cast<std::int16_t>(Recs[I]->BookNo);
      OB.Kind = tkOpenBal;
      OB.Enabled = true;
      OB.SplitLetter = '0';
      TransBuf.resize(TransBuf.size() + TransRecSize);
      EncodeTrans(OB, TransBuf.data() + TransBuf.size() - TransRecSize);
    }
    std::vector<unsigned char> BookBuf(Recs.size() * BookRecSize);
    for (std::size_t I = 0; I < Recs.size(); ++I) EncodeBook(*Recs[I], BookBuf.data() + I * BookRecSize);
    TFileCounts NewCounts = Counts;
    NewCounts.Trans = static_cast<std::int32_t>(Recs.size());
    NewCounts.Books = static_cast<std::int32_t>(Recs.size());
    unsigned char CountBuf[CountsRecSize];
    EncodeCounts(NewCounts, CountBuf);
    Ok = Retried(false, "file", "write", [&] { return Trans.write(TransBuf.data(), TransBuf.size()); }) &&
         Retried(false, "file", "write", [&] {
           // The books stream is rewritten from position 0 and then cut to exactly the new size.
           // With three books that is 3 * BookRecSize bytes, so the new OpenBalNo values replace
           // the copied bytes.
           cfb::Result R = Books.seek(0, cfb::SeekOrigin::Begin);
           if (R == cfb::Result::Ok) R = Books.write(BookBuf.data(), BookBuf.size());
           return R == cfb::Result::Ok ? Books.setSize(BookBuf.size()) : R;
         }) &&
         Retried(false, "new file", "create", [&] { return New.createStream(StreamName::FileInfo, NewInfo); }) &&
         Retried(false, "file", "write", [&] { return NewInfo.write(CountBuf, sizeof CountBuf); }) &&
         Retried(false, "file", "flush", [&] { return New.flush(); });
  }
  Lists.Trans.Clear();
  Lists.Books.Clear();
  Lists.Books.NotifyEnabled = Notify;
  Comments.release();
  Info.release();
  Trans.release();
  Books.release();
  NewInfo.release();
  Src.release();
  // Taken before release, so a file whose create failed is not removed.
  bool Created = New.isValid();
  New.release();
  FileName.clear();
  FileOpen = false;
  if (!Ok && Created) std::remove(NewName.c_str());
  (void)NotVersion2;
  return Ok;
}
