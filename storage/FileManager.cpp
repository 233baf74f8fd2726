/*
 * Opens, checks and writes the streams of a book kept as a compound file, and turns storage
 * failures into questions for the user. Every storage call goes through Guard, which lets FailHook
 * fail it by operation name; Retried repeats Guard for as long as ErrorRetry hears Retry,
 * reopening the streams first when asked to. Open releases any old storage, opens all streams,
 * removes temporaries left by a killed program, rolls back a cut-short change through the journal,
 * then loads the lists and builds the transfers. A book on CD or found damaged ends read-only with
 * its storage released, so every later write returns early on ReadOnly.
 */
#include "FileManager.h"

#include <unistd.h>

#include <cstdio>

#include "Helpers.h"
#include "ListOps.h"

// Indexed by the si ids: OpenStreams and CreateStreams pair Streams[I] with StreamNames[I], so
// this order decides which stream each id reaches.
const char* const TFileManager::StreamNames[siCount] = {
    StreamName::Transactions, StreamName::MainActs, StreamName::SubActs,
    StreamName::Groups,       StreamName::Categories, StreamName::Books,
    StreamName::FileInfo,     StreamName::FileSettings, StreamName::Comments};

namespace {
const char* const TextInUse = "Unable to access this file.  It may be in use by another application.";
const char* const TextAutosave =
    "Unable to write to the file. The Autosave feature is now OFF.  Use the Save As command from the "
    "file menu to save this file or close current file and revert to backup file.";
const char* const TextCDROM =
    "This file can will be opened in read only mode because it is\rbeing opened from CDROM.  Use the "
    "Save As command to save any\rchanges made to this file.";
const char* const TextDamaged =
    "Some records of this file could not be read; it may be damaged.  The file will be opened in read "
    "only mode.  Use the Save As command to save the records that could be read to a new file.";
const char* const TextCloseFailed =
    "There has been a problem saving current file.  Click the 'Ignore' button\rto close anyway.  Click "
    "the 'Abort' button to keep the file open - You may\rbe able to save the file in a different location "
    "by using the 'Save As'\rcommand from the 'File' menu.";
}  // namespace

TFileManager::TFileManager(TBookLists& L, TPrompts& P) : Lists(L), Prompts(P) {}

TFileManager::~TFileManager() { ReleaseStorage(); }

// ---------------------------------------------------------------- storage calls and retries

cfb::Result TFileManager::Guard(const char* Op, const std::function<cfb::Result()>& Call) {
  // FailHook sees the operation name ("open", "read", "write", "flush", "setsize", "create",
  // "copy", "rename") before the real call; anything but Ok from it is returned as if the storage
  // had failed, and the call never runs.
  if (FailHook) {
    cfb::Result R = FailHook(Op);
    if (R != cfb::Result::Ok) return R;
  }
  return Call();
}

std::string TFileManager::RetryText(cfb::Result Result, const std::string& What) {
  std::string Head = "Unable to save " + What + ": ";
  switch (Result) {
    case cfb::Result::InsufficientMemory:
      return Head + "There is insufficient memory available to complete the operation";
    case cfb::Result::WriteProtected: return Head + "Disk is write protected";
    case cfb::Result::WriteFault: return Head + "There was a problem writing to the disk";
    // Of all the cases, only a read fault is reported without the "Unable to save" heading.
    case cfb::Result::ReadFault: return "A disk error occurred during a read operation";
    case cfb::Result::MediumFull: return Head + "Disk is full!";
    case cfb::Result::CannotSave: return Head + "Storage device error!";
    default: return Head + "Unkown error";
  }
}

// Returns 0 when there is nothing to report, 1 to try again and 2 to give up. A failed Reopen
// counts as giving up, so a retry never runs on released streams.
int TFileManager::ErrorRetry(bool ReopenOnRetry, cfb::Result Result, const std::string& What) {
  if (Result == cfb::Result::Ok) return 0;
  TMsgButton Answer = Prompts.Ask(TMsgKind::Confirmation, RetryText(Result, What) + "\rDo you want to retry?",
                                  mbRetry | mbCancel);
  if (Answer != mbRetry) return 2;
  if (ReopenOnRetry && !Reopen()) return 2;
  return 1;
}

bool TFileManager::Retried(bool ReopenOnRetry, const std::string& What, const char* Op,
                           const std::function<cfb::Result()>& Call) {
  // Each round runs the whole call again, so a call must be repeatable from the start. This is why
  // the callers seek inside the lambda before they read or write.
  for (;;) {
    cfb::Result R = Guard(Op, Call);
    if (R == cfb::Result::Ok) return true;
    if (ErrorRetry(ReopenOnRetry, R, What) != 1) return false;
  }
}

TDriveKind TFileManager::ProbeDriveKind(const std::string& Name) {
  return DriveKindProbe ? DriveKindProbe(Name) : BookFileDriveKind(Name);
}

bool TFileManager::CheckDrive() {
  // A read-only book writes nothing, so there is nothing to check. With the book closed, the
  // answer is false.
  if (ReadOnly || !CheckDrives) return true;
  if (!FileOpen) return false;
  if (DriveKind == dkNetwork) {
    // A network book is polled until the probe sees a network drive again, or until the user
    // cancels.
    while (ProbeDriveKind(FileName) != dkNetwork)
      if (Prompts.Ask(TMsgKind::Warning, "Unable to write to file: Lost network connection!", mbRetry | mbCancel) !=
          mbRetry)
        return false;
    return true;
  }
  // The range test depends on the order of TDriveKind: every kind from dkRemovable to dkUnknown is
  // polled with DriveReady.
  if (DriveKind >= dkRemovable && DriveKind <= dkUnknown) {
    while (!DriveReady(FileName))
      if (Prompts.Ask(TMsgKind::Warning, "Unable to write to file: Drive not ready!", mbRetry | mbCancel) != mbRetry)
        return false;
    return true;
  }
  return false;
}

void TFileManager::ReleaseStorage() {
  // The streams are released before the root storage that holds them.
  for (auto& S : Streams) S.release();
  Root.release();
}

bool TFileManager::OpenStreams(const std::string& Name, cfb::OpenMode Mode) {
  ReleaseStorage();
  cfb::Result R = Guard("open", [&] { return cfb::Storage::openFile(Name, Mode, Root); });
  for (int I = 0; R == cfb::Result::Ok && I < siCount; ++I)
    R = Guard("open", [&] { return Root.openStream(StreamNames[I], Streams[I]); });
  // After any failure everything is released, so no partial set of open streams is left behind.
  // Write barriers follow SyncWrites only on success.
  if (R != cfb::Result::Ok) ReleaseStorage();
  else Root.setWriteBarriers(SyncWrites);
  return R == cfb::Result::Ok;
}

bool TFileManager::CreateStreams(const std::string& Name) {
  ReleaseStorage();
  bool Ok = Retried(false, "new file", "create", [&] { return cfb::Storage::createFile(Name, Root); });
  for (int I = 0; Ok && I < siCount; ++I)
    Ok = Retried(false, "new file", "create", [&] { return Root.createStream(StreamNames[I], Streams[I]); });
  // Append positions start at 0 for the empty streams, and are reset even when creation failed.
  for (auto& P : AppendPos) P = 0;
  if (!Ok) ReleaseStorage();
  return Ok;
}

bool TFileManager::Reopen() {
  if (FileName.empty()) return false;
  // Always read-write, whatever mode the book was opened in. ErrorRetry calls this before a retry
  // that asked for a reopen.
  return OpenStreams(FileName, cfb::OpenMode::ReadWrite);
}

bool TFileManager::Sync() {
  return Retried(false, "changes", "flush", [&] { return Root.flush(); });
}

bool TFileManager::WriteBytesAt(int Stream, std::uint64_t Pos, const void* Data, std::size_t Size,
                                const std::string& What, bool ReopenOnRetry) {
  return Retried(ReopenOnRetry, What, "write", [&] {
    // The seek is inside the retried call, so each attempt writes at Pos again instead of at
    // wherever a failed write left the stream.
    cfb::Result R = Streams[Stream].seek(static_cast<std::int64_t>(Pos), cfb::SeekOrigin::Begin);
    return R == cfb::Result::Ok ? Streams[Stream].write(Data, Size) : R;
  });
}

// ---------------------------------------------------------------- read-only mode

void TFileManager::SwitchToReadOnly() {
  Changed = false;
  ReadOnly = true;
  // Modified is cleared and storage released; WriteComment, WriteSettings and WriteCounts then
  // return early on ReadOnly.
  for (bool& M : Modified) M = false;
  ReleaseStorage();
}

void TFileManager::AutosaveFailure() {
  Prompts.Ask(TMsgKind::Warning, TextAutosave, mbOK | mbHelp);
  SwitchToReadOnly();
  // The change that could not be written lives only in memory now: closing must offer to save it.
  Changed = true;
}

int TFileManager::AskSaveReadOnly() {
  // Returns 0 when there is nothing to save or the user declines, 1 to save to a new file, and 2
  // for any other answer.
  if (!(ReadOnly && Changed)) return 0;
  switch (Prompts.AskSave(
      "Current file is in read only mode and has changed. Do you want to save the changes to a new file?")) {
    case mbYes: return 1;
    case mbNo: return 0;
    default: return 2;
  }
}

std::string TFileManager::BaseName() const { return BaseFileName(FileName); }

void TFileManager::MarkBooksChanged() {
  Changed = true;
  Modified[liBooks] = true;
}

// ---------------------------------------------------------------- checks before opening

int TFileManager::CheckFile(const std::string& Name) {
  // Only the exact same name string is caught here; another path to the same file is not.
  if (!FileName.empty() && Name == FileName) {
    Prompts.ShowMessage(TMsgKind::Information, "File already open");
    return cfInUse;
  }
  cfb::Storage Stg;
  cfb::Result R = Guard("open", [&] { return cfb::Storage::openFile(Name, cfb::OpenMode::ReadOnly, Stg); });
  if (R == cfb::Result::AccessDenied) {
    Prompts.ShowMessage(TMsgKind::Information, TextInUse);
    return cfInUse;
  }
  // Every open failure other than access denied reads as "not a book".
  if (R != cfb::Result::Ok) return cfNotValid;
  cfb::Stream S;
  unsigned char Buf[SettingsRecSize];
  std::size_t Got = 0;
  R = Guard("open", [&] { return Stg.openStream(StreamName::FileSettings, S); });
  if (R == cfb::Result::Ok) R = Guard("read", [&] { return S.read(Buf, sizeof Buf, &Got); });
  // A missing settings stream or a short read of its first record also makes the file invalid.
  if (R != cfb::Result::Ok || Got != sizeof Buf) return cfNotValid;
  TFileSettings FS;
  DecodeSettings(Buf, FS);
  S.release();
  Stg.release();
  // The password is asked only after the storage has been released.
  if (FS.ProtectOpening && !Prompts.AskPassword(FS.Password)) return cfPassword;
  return cfOk;
}

int TFileManager::CheckAndConvert(const std::string& Name) {
  if (!FileName.empty() && Name == FileName) {
    Prompts.ShowMessage(TMsgKind::Information, "File already open");
    return cfInUse;
  }
  cfb::Storage Stg;
  cfb::Result R = Guard("open", [&] { return cfb::Storage::openFile(Name, cfb::OpenMode::ReadOnly, Stg); });
  if (R == cfb::Result::AccessDenied) {
    Prompts.ShowMessage(TMsgKind::Information, TextInUse);
    return cfInUse;
  }
  if (R != cfb::Result::Ok) return cfNotValid;
  cfb::Stream S;
  if (Guard("open", [&] { return Stg.openStream(StreamName::Transactions, S); }) != cfb::Result::Ok)
    return cfNotValid;
  S.release();
  R = Guard("open", [&] { return Stg.openStream(StreamName::Books, S); });
  // A Books stream marks the current format. Only its absence (ElementNotFound) leads to
  // conversion; any other failure means invalid.
  if (R == cfb::Result::Ok) return cfOk;
  if (R != cfb::Result::ElementNotFound) return cfNotValid;
  // Version 1: converted on a copy; Stg is released inside.
  return ConvertVersion1(Stg, Name);
}

// ---------------------------------------------------------------- open and load

bool TFileManager::Open(const std::string& Name, bool Load) {
  // The drive kind is probed only for an existing file; otherwise the kind from before is kept and
  // decides FromCD.
  if (::access(Name.c_str(), F_OK) == 0) {
    TDriveKind Kind = ProbeDriveKind(Name);
    if (Kind == dkNoRoot) return false;
    DriveKind = Kind;
  }
  bool FromCD = DriveKind == dkCDROM;
  if (!OpenStreams(Name, FromCD ? cfb::OpenMode::ReadOnly : cfb::OpenMode::ReadWrite)) return false;
  // Left by a program killed while it was compacting this book on closing; the book is complete.
  if (!FromCD) {
    // Errors are ignored here: usually neither temporary file exists.
    std::remove(CompactTempName(Name).c_str());
    std::remove(BackupTempName(Name).c_str());
  }
  CommentText.clear();
  FileName = Name;
  FileOpen = true;  // ReadComment needs the streams only
  ReadOnly = false;
  // Records keep their slots only in an exact copy of the book opened without loading (Save As).
  if (Load) ++SlotEpoch;
  // A change cut short is rolled back before anything is read.
  const bool JournalOk = RecoverJournal(Name, !FromCD);
  // ReadOnly is still false here, so the comment is read from its stream before a CD book turns
  // read-only and its storage is released.
  CommentText = ReadComment();
  if (FromCD) {
    Changed = false;
    ReadOnly = true;
    for (bool& M : Modified) M = false;
    if (!Saving) Prompts.ShowMessage(TMsgKind::Information, TextCDROM);
  }
  // A failed journal recovery marks the book damaged. The flag is reset at the end because
  // MarkDamaged acts only while it is false.
  Damaged = !JournalOk;
  if (!Load) SetAppendPositions();
  // The transfer halves met while loading are all of them only when the list was empty before.
  const bool LoadedFresh = Lists.Trans.Count() == 0;
  // A failed load leaves no book open: storage, lists, name and flags go back to closed.
  if (Load && !LoadLists()) {
    ReleaseStorage();
    Lists.Clear();
    FileOpen = false;
    FileName.clear();
    ReadOnly = false;
    return false;
  }
  if (Load && LoadedFresh) {
    Lists.Transfers.BuildFrom(TransferHalves.From, TransferHalves.To);
    // The halves are emptied once they are used, so the next load starts clean.
    TransferHalves = {};
  } else {
    Lists.Transfers.Build(Lists.Trans);
  }
  for (bool& M : Modified) M = false;
  Changed = false;
  CheckDrives = true;
  // Example: the rollback of a journal failed, so Damaged is true here. It is set back to false,
  // and MarkDamaged shows its warning and switches to read-only.
  if (Damaged) {
    Damaged = false;
    MarkDamaged();
  }
  // A read-only book is served from memory, including CommentText, so its file is not held open.
  if (ReadOnly) ReleaseStorage();
  return true;
}

void TFileManager::MarkDamaged() {
  if (!FileOpen || Damaged) return;
  Damaged = true;
  if (ReadOnly) return;  // nothing is written already (and the medium's message was shown)
  // Writing through would make the damage permanent; the user saves what was read elsewhere.
  Prompts.ShowMessage(TMsgKind::Warning, TextDamaged);
  SwitchToReadOnly();
}

bool TFileManager::LoadLists() {
  unsigned char Buf[CountsRecSize];
  std::size_t Got = 0;
  // Got is reset before each read, so a short read of the second record cannot pass on the count
  // of the first.
  auto ReadHead = [&](int Id, std::size_t Size) {
    Got = 0;
    return Guard("read", [&] {
             cfb::Result R = Streams[Id].seek(0, cfb::SeekOrigin::Begin);
             return R == cfb::Result::Ok ? Streams[Id].read(Buf, Size, &Got) : R;
           }) == cfb::Result::Ok &&
           Got == Size;
  };
  if (!ReadHead(siSettings, SettingsRecSize)) return false;
  DecodeSettings(Buf, Settings);
  if (!ReadHead(siInfo, CountsRecSize)) return false;
  DecodeCounts(Buf, LoadedCounts);

  Progress(10);
  bool Ok = true;
  auto ReadOne = [&](auto& List, int Id, std::int32_t Count, int ProgressAfter) {
    if (!Ok) return;
    std::function<void(int)> Step;
    if (Id == siTrans && ShowProgress && Count > 0)
      Step = [&](int I) { Progress(10 + static_cast<int>(static_cast<std::int64_t>(I) * 60 / Count)); };
    TReadOutcome Out;
    cfb::Result R = Guard("read", [&] {
      if constexpr (std::is_same_v<std::remove_reference_t<decltype(List)>, TTransList>) {
        // The transfer halves are picked out while each record is at hand, for Transfers.BuildFrom:
        // a walk over a million records less.
        TransferHalves = {};
        Out = ReadListStream(Streams[Id], Count, List, Step, ParallelReadSlots, TransferHalves);
      } else {
        Out = ReadListStream(Streams[Id], Count, List, Step);
      }
      return Out.Result;
    });
    if (R != cfb::Result::Ok) Ok = false;
    // A short stream marks the book damaged but does not fail the load; the records that could be
    // read are kept.
    if (Out.Short) Damaged = true;
    // Set even after a failed read, from whatever end position the reader reported.
    AppendPos[Id] = Out.EndPos;
    // A negative step (Groups, Cats) leaves the bar where it is.
    if (ProgressAfter >= 0) Progress(ProgressAfter);
  };
  ReadOne(Lists.Trans, siTrans, LoadedCounts.Trans, 70);
  ReadOne(Lists.MainActs, siMainActs, LoadedCounts.MainActs, 80);
  ReadOne(Lists.SubActs, siSubActs, LoadedCounts.SubActs, 90);
  ReadOne(Lists.Groups, siGroups, LoadedCounts.Groups, -1);
  ReadOne(Lists.Cats, siCats, LoadedCounts.Cats, -1);
  ReadOne(Lists.Books, siBooks, LoadedCounts.Books, 100);
  // Books are renumbered only when every list was read.
  if (Ok) Lists.Books.Renumber();
  return Ok;
}

void TFileManager::SetAppendPositions() {
  auto End = [&](const auto& List, int Id) {
    using TRec = typename std::remove_reference_t<decltype(List)>::TRecord;
    // With no records to place, appending starts at the stream's current size.
    if (List.Count() == 0) {
      AppendPos[Id] = Streams[Id].size();
      return;
    }
    std::int64_t Max = 0;
    for (const auto* R : List.MasterList()) Max = std::max(Max, R->StreamPos);
    // Appending goes one slot past the highest record, not past the count. Example: records at 0
    // and 2*Size with slot 1 free give 3*Size.
    AppendPos[Id] = static_cast<std::uint64_t>(Max) + TRecordLayout<TRec>::RecSize;
  };
  End(Lists.Trans, liTrans);
  End(Lists.MainActs, liMainActs);
  End(Lists.SubActs, liSubActs);
  End(Lists.Groups, liGroups);
  End(Lists.Cats, liCats);
  End(Lists.Books, liBooks);
}

// ---------------------------------------------------------------- small streams

std::string TFileManager::ReadComment() {
  // A read-only book has released its streams; the text read at opening, or set since, is
  // returned.
  if (ReadOnly) return CommentText;
  if (!Streams[siComments].isValid()) return {};
  // At most 1 << 20 bytes are read, however long the stream is.
  std::string Bytes(static_cast<std::size_t>(std::min<std::uint64_t>(Streams[siComments].size(), 1u << 20)), '\0');
  std::size_t Got = 0;
  cfb::Result R = Guard("read", [&] {
    cfb::Result S = Streams[siComments].seek(0, cfb::SeekOrigin::Begin);
    return S == cfb::Result::Ok ? Streams[siComments].read(Bytes.data(), Bytes.size(), &Got) : S;
  });
  if (R != cfb::Result::Ok) return {};
  // A shorter read trims the buffer, so no trailing zero bytes reach DecodeComment.
  Bytes.resize(Got);
  return DecodeComment(Bytes);
}

bool TFileManager::WriteComment(const std::string& Text) {
  if (ReadOnly) {
    CommentText = Text;
    return true;
  }
  std::string Bytes = EncodeComment(Text);
  if (Recording) {
    // Across several writes in one recording, the first "before" text is kept and the last "after"
    // text wins.
    if (!Recording->CommentBefore) Recording->CommentBefore = CommentText;
    Recording->CommentAfter = Text;
  }
  // The stream is cut after the new bytes, so a shorter comment leaves no tail of the old one.
  bool Ok = WriteBytesAt(siComments, 0, Bytes.data(), Bytes.size(), "file", true) &&
            Retried(true, "file", "setsize", [&] { return Streams[siComments].setSize(Bytes.size()); });
  // The cached text changes only once both the write and the cut succeed.
  if (Ok) CommentText = Text;
  return Ok;
}

bool TFileManager::WriteSettings() {
  if (ReadOnly) return true;
  unsigned char Buf[SettingsRecSize];
  EncodeSettings(Settings, Buf);
  if (Recording) {
    std::string Old(SettingsRecSize, '\0');
    // A failed read leaves SettingsBefore unset; a later write in the same recording tries again.
    if (!Recording->SettingsBefore && ReadBytesAt(siSettings, 0, Old.data(), Old.size())) Recording->SettingsBefore = Old;
    Recording->SettingsAfter = std::string(reinterpret_cast<const char*>(Buf), sizeof Buf);
  }
  return WriteBytesAt(siSettings, 0, Buf, sizeof Buf, "file", true);
}

TFileCounts TFileManager::CurrentCounts() const {
  TFileCounts C;
  // The stored count leaves out leaving records and pending deletes. Example: 10 in the list, 2
  // leaving and 1 pending gives 7.
  C.Trans = Lists.Trans.Count() - Lists.Trans.LeavingCount() - PendingDelete[liTrans];
  C.MainActs = Lists.MainActs.Count() - Lists.MainActs.LeavingCount() - PendingDelete[liMainActs];
  C.SubActs = Lists.SubActs.Count() - Lists.SubActs.LeavingCount() - PendingDelete[liSubActs];
  C.Groups = Lists.Groups.Count() - Lists.Groups.LeavingCount() - PendingDelete[liGroups];
  C.Cats = Lists.Cats.Count() - Lists.Cats.LeavingCount() - PendingDelete[liCats];
  C.Books = Lists.Books.Count() - Lists.Books.LeavingCount() - PendingDelete[liBooks];
  return C;
}

bool TFileManager::WriteCounts() {
  if (ReadOnly) return true;
  unsigned char Buf[CountsRecSize];
  EncodeCounts(CurrentCounts(), Buf);
  // The counts record sits at offset 0 of the info stream and is overwritten in place.
  return WriteBytesAt(siInfo, 0, Buf, sizeof Buf, "file", true);
}
