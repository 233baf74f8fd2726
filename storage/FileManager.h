#pragma once
// TFileManager: the connection between the in-memory lists and one open book file.
//
// Write-through: while a file is open and writable every record added, changed or deleted through
// a list (the lists' OnChange) is written to its slot at once - appended, rewritten in place, or
// marked deleted - and the counts record follows. Closing compacts the streams that were touched.
// When the file cannot be written (a read-only medium, or a write failed) the manager is in
// read-only mode: the data lives in memory and can be saved under a new name.
//
// Every storage call runs inside the retry question; every question goes through TPrompts.
#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "BookLists.h"
#include "BookRecords.h"
#include "ChangeRecord.h"
#include "CfbStorage.h"
#include "DriveKind.h"
#include "Journal.h"
#include "Prompts.h"

class TFileManager {
 public:
  // Stream slots, in the order the streams are opened.
  enum TStreamId { siTrans, siMainActs, siSubActs, siGroups, siCats, siBooks, siInfo, siSettings, siComments, siCount };
  // The six list streams, in the order of the modified flags.
  enum TListId { liTrans, liMainActs, liSubActs, liGroups, liCats, liBooks, liCount };
  static const char* const StreamNames[siCount];

  TFileManager(TBookLists& Lists, TPrompts& Prompts);
  ~TFileManager();
  TFileManager(const TFileManager&) = delete;
  TFileManager& operator=(const TFileManager&) = delete;

  // State.
  bool FileOpen = false;
  bool Modified[liCount] = {};
  bool ReadOnly = false;
  bool Changed = false;
  bool CheckDrives = true;
  int DriveKind = dkUnknown;
  bool Saving = false;
  std::string FileName;
  TFileSettings Settings;
  std::string CommentText;
  // The auto-backup option (kept by the options manager): back up on closing without asking.
  bool AutoBackup = false;
  // Called by Close after a changed book was saved (and its backup question answered), while the
  // book is still held: the program makes its dated copy of the file here. Not for ".~bk" files.
  std::function<void(const std::string& Name)> AfterSavedClose;
  // Force every single-record write to the disk (fdatasync) before the change counts as done,
  // so a change the user confirmed survives a power loss; the book is then also opened with the
  // engine's write barriers, so a power loss in the middle of a write leaves a file that opens.
  // Tools writing millions of records turn it off (before opening) and sync once at the end.
  bool SyncWrites = true;
  // True after a load that found a list stream shorter than its count or a negative count, or
  // after MarkDamaged (a damaged file): the records that could be read are kept, and the file is
  // opened read-only.
  bool Damaged = false;
  bool InBatch = false;

  // Progress 0..100 of long operations; the main window connects its progress bar.
  std::function<void(int Percent)> ShowProgress;
  // Seams for tests and tools: the drive kind of a file name, and a storage layer that fails on
  // demand (called before each storage call with its name: "create", "open", "read", "write",
  // "setsize", "copy", "rename", "flush"; a result other than Ok is taken as the call's result).
  std::function<TDriveKind(const std::string&)> DriveKindProbe;
  std::function<cfb::Result(const char* Op)> FailHook;

  // Results of CheckFile / CheckAndConvert.
  enum { cfOk = 0, cfPassword = 1, cfNotValid = 2, cfInUse = 3, cfConvertFailed = 4, cfConvertCancelled = 5 };
  int CheckFile(const std::string& Name);
  int CheckAndConvert(const std::string& Name);
  bool Open(const std::string& Name, bool Load);
  // The loaded book turned out damaged (RunLoadSequence found records that refer to nothing):
  // like a damaged load, the warning is shown and the file is read-only from now on, so nothing
  // is ever written to it. Call before anything is changed.
  void MarkDamaged();
  bool NewFile(const std::string& Name);
  bool NewFromExisting(const std::string& NewName, const std::string& SourceName);
  bool Close(bool ClearLists, bool Save);
  int SaveAsCopy(const std::string& NewName);  // 0 done, 1 failed, 2 copied but reopening failed
  bool SaveAsFresh(const std::string& NewName);
  void Backup();
  int AskSaveReadOnly();  // 0 no, 1 yes, 2 cancel
  std::string BaseName() const;
  std::string ReadComment();
  bool WriteComment(const std::string& Text);
  bool WriteSettings();
  bool WriteCounts();
  void MarkBooksChanged();
  // Read-only mode after a failure that escaped the storage calls' own checks: nothing more is
  // written, what is in memory stays and closing offers to save it under a new name.
  void KeepInMemory() {
    SwitchToReadOnly();
    Changed = true;
  }
  bool Reopen();

  // Write-through, one of each per list; the OnChange hooks call them.
  bool AppendRecord(TTransRec& R);
  bool AppendRecord(TMainActRec& R);
  bool AppendRecord(TSubActRec& R);
  bool AppendRecord(TGroupRec& R);
  bool AppendRecord(TCatRec& R);
  bool AppendRecord(TBookRec& R);
  bool UpdateRecord(TTransRec& R);
  bool UpdateRecord(TMainActRec& R);
  bool UpdateRecord(TSubActRec& R);
  bool UpdateRecord(TGroupRec& R);
  bool UpdateRecord(TCatRec& R);
  bool UpdateRecord(TBookRec& R);
  bool DeleteRecord(TTransRec& R);
  bool DeleteRecord(TMainActRec& R);
  bool DeleteRecord(TSubActRec& R);
  bool DeleteRecord(TGroupRec& R);
  bool DeleteRecord(TCatRec& R);
  bool DeleteRecord(TBookRec& R);

  // Installs the lists' OnChange (action 0 append, 1 update, 2 delete of that list) and their
  // batch hooks (BeginBatch, EndBatch).
  void InstallWriteThrough();
  void RemoveWriteThrough();

  // Many records changed as one confirmed change: the drive is checked once here, and while the
  // batch lasts neither checked nor synced per record; EndBatch syncs once. The counts of appends
  // and deletes in a batch are written at its end, after the records are synced, so a file cut
  // short by a power loss never counts a slot that was not written. When the check fails the
  // autosave failure is handled (read-only mode, with its message) and the changes of the batch
  // stay in memory. A batch begun within a batch is part of the outer one.
  void BeginBatch();
  void EndBatch();
  // Within a batch: the list's stream grown at once to hold Count more records after the last
  // live one (what Lists.Batch.ReserveTrans calls). Room left unused is cut off on closing, like
  // the slots of an append that never got its count.
  void ReserveAppends(int List, int Count);

  // Counts record as read by the last load (for checks).
  TFileCounts LoadedCounts;

  // --- change records and the rollback journal (FileJournal.cpp, Journal.h) ---
  // While set, every record, settings and comment write is noted here, with the record as it was
  // before (from the file) and as it is after (the undo history's change in progress).
  TChangeRecord* Recording = nullptr;
  // One-shot: the next record appended is written into this slot instead of after the last
  // record. Deleted slots are never reused while a book is open, so an undo or redo puts a
  // record back into the slot it had.
  std::int64_t RestoreSlot = -1;
  // Changes whenever the records' slots may have moved or another file is open (open, close, a
  // save as anew): change records made before refer to nothing any more.
  unsigned SlotEpoch = 0;
  // What opening the book found of a journal.
  enum TJournalFound { jfNone, jfRolledBack, jfCompleted, jfDamaged, jfPending, jfForeign };
  TJournalFound JournalFound = jfNone;
  int JournalRecords = 0;    // records the journal found held
  std::string JournalPath;  // the journal found (its name, for messages)
  // The journal beside a book: its folder, its base name, ".~jn". Books sharing a base name
  // (Shop.qbk and its backup Shop.~bk) share it; a book never overwrites another book's journal
  // there and writes its own under its whole name + ".~jn" instead (JournalNameAside).
  static std::string JournalName(const std::string& Name);
  static std::string JournalNameAside(const std::string& Name);
  // Removes the journals that belong to the book Name (beside it and aside), emptied and synced
  // first: a file about to take the book's place must not be "rolled back" with another file's
  // records. Another book's journal and a damaged one are left. False when one could not go.
  static bool RemoveOwnJournals(const std::string& Name);
  // Where a damaged journal is kept aside (not overwriting an earlier one).
  static std::string DamagedJournalName(const std::string& JournalFile);

  // Retry question for a failed storage call: 0 success, 1 retry, 2 give up.
  int ErrorRetry(bool ReopenOnRetry, cfb::Result Result, const std::string& What);
  // Text of the retry question (without "\rDo you want to retry?").
  static std::string RetryText(cfb::Result Result, const std::string& What);
  // The file a closing book is compacted into before it takes the book's place (same folder).
  static std::string CompactTempName(const std::string& Name);
  // The backup copy of a book: its folder, its base name, ".~bk"; and the file a new backup is
  // written into before it takes the backup's place (a name of its own: the backup can be opened
  // as a book and then has a compaction file of its own).
  static std::string BackupName(const std::string& Name);
  static std::string BackupTempName(const std::string& Name);

 private:
  template <class TRec> friend struct TListOps;
  TBookLists& Lists;
  TPrompts& Prompts;
  cfb::Storage Root;
  cfb::Stream Streams[siCount];
  int PendingDelete[liCount] = {};  // records being deleted that are still in their list
  // Where the next record of each list is appended: right after the last live record. Slots after
  // it are left-overs of an append that never got its count (a killed program); a reader would
  // take the first of them for the next counted record, so they are overwritten, never appended to.
  std::uint64_t AppendPos[liCount] = {};
  void SetAppendPositions();  // from the lists' slot positions (a file opened without loading)

  cfb::Result Guard(const char* Op, const std::function<cfb::Result()>& Call);
  // Runs Call until it succeeds or the user gives up.
  bool Retried(bool ReopenOnRetry, const std::string& What, const char* Op, const std::function<cfb::Result()>& Call);
  bool CheckDrive();
  void Progress(int Percent) { if (ShowProgress) ShowProgress(Percent); }
  TDriveKind ProbeDriveKind(const std::string& Name);
  void ReleaseStorage();
  void SwitchToReadOnly();
  void AutosaveFailure();
  bool OpenStreams(const std::string& Name, cfb::OpenMode Mode);
  bool CreateStreams(const std::string& Name);
  bool LoadLists();
  // The transfer halves (kind 4, kind 5) met by the last LoadLists, in master order: picked out
  // while each record is at hand (ReadListStream's collector).
  struct TTransferHalves {
    std::vector<TTransRec*> From, To;
    void operator()(TTransRec& Rec) {
      if (Rec.Kind == tkTransferFrom) From.push_back(&Rec);
      else if (Rec.Kind == tkTransferTo) To.push_back(&Rec);
    }
    // Room for every record to be one: a big list's vectors are mapped memory, which costs only
    // as far as it is filled, and none is left behind by growing.
    void Reserve(std::size_t Records) {
      From.reserve(Records);
      To.reserve(Records);
    }
    void Absorb(TTransferHalves&& Later) {
      From.insert(From.end(), Later.From.begin(), Later.From.end());
      To.insert(To.end(), Later.To.begin(), Later.To.end());
    }
  };
  TTransferHalves TransferHalves;
  TFileCounts CurrentCounts() const;
  bool WriteWhole(int List);
  // Compaction on closing (FileCompact.cpp): in place when no record moves, else a new file.
  bool CompactOnClose();
  bool RecordsInPlace(int List);
  bool TrimInPlace();
  bool CompactIntoNewFile();
  // Puts the complete file Temp in the place of Name (with the book's permissions); Temp's storage
  // must still be held, so its lock covers the new name at once. Then the folder is synced.
  bool RenameOver(const std::string& Temp, const std::string& Name, const std::string& What);
  bool SyncFolderOf(const std::string& Name, const std::string& What);
  template <class TFn> auto ForEachList(int List, TFn&& Fn) {
    switch (List) {
      case liTrans: return Fn(Lists.Trans);
      case liMainActs: return Fn(Lists.MainActs);
      case liSubActs: return Fn(Lists.SubActs);
      case liGroups: return Fn(Lists.Groups);
      case liCats: return Fn(Lists.Cats);
      default: return Fn(Lists.Books);
    }
  }
  bool WriteAllLists(int FirstProgress);
  bool WriteBytesAt(int Stream, std::uint64_t Pos, const void* Data, std::size_t Size, const std::string& What,
                    bool ReopenOnRetry);
  bool Sync();
  bool BatchSavedCheckDrives = true, BatchSavedSync = true;  // restored by EndBatch
  bool CountsPending = false;  // a batch appended or deleted: EndBatch writes the counts
  bool BatchAppended = false;  // a batch wrote records after the last one
  // In a batch, rewrites of slots that existed when it began wait here (by stream and position),
  // with the slot's bytes before the batch, until EndBatch journals and writes them together.
  struct TPendingWrite {
    std::string Before, After;
  };
  std::map<std::pair<int, std::uint64_t>, TPendingWrite> Pending;
  std::uint64_t BatchSlotsEnd[liCount] = {};  // AppendPos when the batch began
  // Writes a record's bytes into its slot, or keeps them for the end of the batch.
  bool WriteSlot(int List, std::uint64_t Pos, const unsigned char* Data, std::size_t Size);
  bool ReadBytesAt(int Stream, std::uint64_t Pos, void* Data, std::size_t Size);
  // The slot's latest bytes: pending in this batch, else in the file.
  bool SlotBytes(int List, std::uint64_t Pos, unsigned char* Data, std::size_t Size);
  template <class TRec> void NoteUpdate(TRec& R, int List);
  bool CommitBatch(bool Counts);
  bool WriteJournal(bool Counts);
  bool EndJournal();
  // Opening: a journal beside the book rolled back, completed, or kept aside (FileJournal.cpp).
  // False when the book could not be written back (it is then opened read-only).
  bool RecoverJournal(const std::string& Name, bool Writable);
  bool RecoverJournalAt(const std::string& JName, const std::string& Name, bool Writable);
  TJournalFound InspectJournal(const std::string& Name, const std::string& Bytes, TJournal& J);
  std::string JournalInUse;  // where the journal of the batch being written goes
  int BatchDepth = 0;
  // The counts after an append or a delete: at once, between two syncs, or at the end of a batch.
  bool CountsFollow();
  bool CopyWholeStorageTo(const std::string& Dest, const std::string& What, bool ReopenOnRetry);
  int ConvertVersion1(cfb::Storage& Stg, const std::string& Name);
  template <class TRec> bool AppendT(TRec& R, int List);
  template <class TRec> bool UpdateT(TRec& R, int List);
  template <class TRec> bool DeleteT(TRec& R, int List);
  template <class TRec> bool WriteRecord(TRec& R, int List);
};
