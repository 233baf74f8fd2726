// The rollback journal of TFileManager (format in Journal.h).
//
// In a change batch, rewrites of slots that existed when the batch began wait in Pending. At the
// end of the batch, when there are two or more rewrites in place (counting the counts record):
//   1. the records the batch appended are synced (they count for nothing yet);
//   2. the journal is written beside the book under a name of its own, synced, renamed to
//      BaseName.~jn, and the folder is synced: from now on the journal is there and whole;
//   3. the rewrites and the counts are written and the book is synced;
//   4. the journal is emptied and synced (an empty journal is no journal), then removed.
// A power loss before 2 leaves the book as it was; during 3 the journal rolls it back on opening;
// after 3 the journal finds the book holding the whole change and is only removed.
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>

#include "CfbIo.h"
#include "CfbResult.h"
#include "FileManager.h"
#include "Helpers.h"

namespace {
const char* const TextRolledBack =
    "The last change to this book was cut short when the program stopped or the power failed while it "
    "was being written. The records it had begun to change have been put back as they were before it: "
    "the book is whole, without that change.";
const char* const TextCompleted =
    "The last change to this book was written completely before the program stopped; the journal kept "
    "while it was written has been removed.";
const char* const TextReadOnlyPending =
    "This book has an unfinished change, which can only be rolled back when the book can be written. It "
    "is opened read-only as it stands.";

std::string LastPart(const std::string& Path) {
  const std::size_t Slash = Path.find_last_of('/');
  return Slash == std::string::npos ? Path : Path.substr(Slash + 1);
}

cfb::Result LastError() { return cfb::resultFromErrno(errno, true); }

// Writes all of Bytes into a new file Name (the book's permissions) and syncs it.
cfb::Result WriteNewFile(const std::string& Name, const std::string& Bytes, mode_t Mode) {
  const int Fd = ::open(Name.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, Mode);
  if (Fd < 0) return LastError();
  std::size_t Done = 0;
  cfb::Result R = cfb::Result::Ok;
  while (Done < Bytes.size()) {
    const ssize_t N = cfb::fileIo().pwrite(Fd, Bytes.data() + Done, Bytes.size() - Done, static_cast<off_t>(Done));
    if (N <= 0) {
      R = LastError();
      break;
    }
    Done += static_cast<std::size_t>(N);
  }
  if (R == cfb::Result::Ok && cfb::fileIo().fdatasync(Fd) != 0) R = LastError();
  ::close(Fd);
  return R;
}

// Empties the journal and makes that durable; then the name is removed (an empty journal left
// behind by a power loss is no journal).
cfb::Result EmptyJournal(const std::string& Name) {
  const int Fd = ::open(Name.c_str(), O_WRONLY | O_CLOEXEC);
  if (Fd < 0) return errno == ENOENT ? cfb::Result::Ok : LastError();
  cfb::Result R = cfb::Result::Ok;
  if (cfb::fileIo().ftruncate(Fd, 0) != 0 || cfb::fileIo().fdatasync(Fd) != 0) R = LastError();
  ::close(Fd);
  if (R == cfb::Result::Ok) ::unlink(Name.c_str());
  return R;
}

bool ReadWholeFile(const std::string& Name, std::string& Out) {
  std::ifstream In(Name, std::ios::binary);
  if (!In) return false;
  Out.assign(std::istreambuf_iterator<char>(In), std::istreambuf_iterator<char>());
  return !In.bad();
}
}  // namespace

std::string TFileManager::JournalName(const std::string& Name) {
  const std::size_t Slash = Name.find_last_of('/');
  return Name.substr(0, Slash == std::string::npos ? 0 : Slash + 1) + BaseFileName(Name) + ".~jn";
}

std::string TFileManager::JournalNameAside(const std::string& Name) { return Name + ".~jn"; }

std::string TFileManager::DamagedJournalName(const std::string& JournalFile) {
  const std::string Base = JournalFile + ".damaged";
  std::string Aside = Base;
  for (int N = 2; ::access(Aside.c_str(), F_OK) == 0; ++N) Aside = Base + "-" + std::to_string(N);
  return Aside;
}

bool TFileManager::RemoveOwnJournals(const std::string& Name) {
  bool Ok = true;
  for (const std::string& JName : {JournalName(Name), JournalNameAside(Name)}) {
    std::string Bytes;
    TJournal J;
    if (!ReadWholeFile(JName, Bytes) || DecodeJournal(Bytes, J) != TJournalRead::Ok) continue;
    if (J.BookName != LastPart(Name)) continue;
    Ok = EmptyJournal(JName) == cfb::Result::Ok && Ok;
  }
  return Ok;
}

// ---------------------------------------------------------------- slots in a batch

bool TFileManager::ReadBytesAt(int Stream, std::uint64_t Pos, void* Data, std::size_t Size) {
  return Retried(true, "changes", "read", [&] {
    std::size_t Got = 0;
    cfb::Result R = Streams[Stream].seek(static_cast<std::int64_t>(Pos), cfb::SeekOrigin::Begin);
    if (R == cfb::Result::Ok) R = Streams[Stream].read(Data, Size, &Got);
    return R == cfb::Result::Ok && Got != Size ? cfb::Result::ReadFault : R;
  });
}

bool TFileManager::SlotBytes(int List, std::uint64_t Pos, unsigned char* Data, std::size_t Size) {
  auto It = Pending.find({List, Pos});
  if (It != Pending.end()) {
    std::copy(It->second.After.begin(), It->second.After.end(), Data);
    return true;
  }
  return ReadBytesAt(List, Pos, Data, Size);
}

bool TFileManager::WriteSlot(int List, std::uint64_t Pos, const unsigned char* Data, std::size_t Size) {
  if (!InBatch || Pos >= BatchSlotsEnd[List]) return WriteBytesAt(List, Pos, Data, Size, "changes", true);
  auto [It, New] = Pending.try_emplace({List, Pos});
  if (New) {
    It->second.Before.resize(Size);
    if (!ReadBytesAt(List, Pos, It->second.Before.data(), Size)) {
      Pending.erase(It);
      return false;
    }
  }
  It->second.After.assign(reinterpret_cast<const char*>(Data), Size);
  return true;
}

bool TFileManager::CommitBatch(bool Counts) {
  const bool Journal = SyncWrites && Pending.size() + (Counts ? 1 : 0) >= 2;
  // Records appended after the last one count for nothing until the counts say so: on the disk
  // first.
  if (SyncWrites && BatchAppended && !Sync()) return false;
  if (Journal && !WriteJournal(Counts)) return false;
  for (const auto& [Key, W] : Pending)
    if (!WriteBytesAt(Key.first, Key.second, W.After.data(), W.After.size(), "changes", true)) return false;
  if (Counts && !WriteCounts()) return false;
  if (SyncWrites && !Sync()) return false;
  return !Journal || EndJournal();
}

bool TFileManager::WriteJournal(bool Counts) {
  TJournal J;
  J.BookName = LastPart(FileName);
  J.CountsBefore.resize(CountsRecSize);
  if (!ReadBytesAt(siInfo, 0, J.CountsBefore.data(), CountsRecSize)) return false;
  if (Counts) {
    J.CountsAfter.resize(CountsRecSize);
    EncodeCounts(CurrentCounts(), reinterpret_cast<unsigned char*>(J.CountsAfter.data()));
  } else {
    J.CountsAfter = J.CountsBefore;
  }
  J.Entries.reserve(Pending.size());
  for (const auto& [Key, W] : Pending) J.Entries.push_back({Key.first, Key.second, W.Before, W.After});
  const std::string Bytes = EncodeJournal(J);
  // A journal already there (of another book sharing the base name, or one that could not be
  // read) is never overwritten: ours goes aside.
  std::error_code Ec;
  JournalInUse = JournalName(FileName);
  if (std::filesystem::file_size(JournalInUse, Ec) > 0 && !Ec) JournalInUse = JournalNameAside(FileName);
  const std::string& Name = JournalInUse;
  const std::string Temp = Name + ".new";
  struct stat St {};
  const mode_t Mode = ::stat(FileName.c_str(), &St) == 0 ? (St.st_mode & 0666) : 0600;
  return Retried(false, "changes", "write", [&] { return WriteNewFile(Temp, Bytes, Mode); }) &&
         Retried(false, "changes", "rename", [&] {
           return cfb::fileIo().rename(Temp.c_str(), Name.c_str()) == 0 ? cfb::Result::Ok : LastError();
         }) &&
         SyncFolderOf(Name, "changes");
}

bool TFileManager::EndJournal() {
  return Retried(false, "changes", "setsize", [&] { return EmptyJournal(JournalInUse); });
}

// ---------------------------------------------------------------- opening

TFileManager::TJournalFound TFileManager::InspectJournal(const std::string& Name, const std::string& Bytes,
                                                         TJournal& J) {
  switch (DecodeJournal(Bytes, J)) {
    case TJournalRead::Empty: return jfNone;
    case TJournalRead::Damaged: return jfDamaged;
    case TJournalRead::Ok: break;
  }
  if (J.BookName != LastPart(Name)) return jfForeign;
  std::vector<std::string> Now;
  Now.reserve(J.Entries.size());
  for (const TJournalEntry& E : J.Entries) {
    const std::size_t Size = E.Before.size();
    if (E.Pos + Size > Streams[E.List].size()) return jfDamaged;  // not a slot of this book
    std::string Slot(Size, '\0');
    if (!ReadBytesAt(E.List, E.Pos, Slot.data(), Size)) return jfDamaged;
    Now.push_back(std::move(Slot));
  }
  std::string Counts(CountsRecSize, '\0');
  if (!ReadBytesAt(siInfo, 0, Counts.data(), CountsRecSize)) return jfDamaged;
  JournalRecords = static_cast<int>(J.Entries.size());
  return JournalDigest(Now, Counts) == J.AfterDigest ? jfCompleted : jfPending;
}

bool TFileManager::RecoverJournal(const std::string& Name, bool Writable) {
  // Beside the book under its base name, or aside under its whole name when another book's
  // journal had the base name.
  JournalPath = JournalName(Name);
  const bool Ok = RecoverJournalAt(JournalPath, Name, Writable);
  if (JournalFound != jfNone && JournalFound != jfForeign) return Ok;
  const TJournalFound AtBase = JournalFound;
  JournalPath = JournalNameAside(Name);
  const bool AsideOk = RecoverJournalAt(JournalPath, Name, Writable);
  if (JournalFound == jfNone) {
    JournalFound = AtBase;
    JournalPath = JournalName(Name);
  }
  return Ok && AsideOk;
}

bool TFileManager::RecoverJournalAt(const std::string& JName, const std::string& Name, bool Writable) {
  JournalFound = jfNone;
  JournalRecords = 0;
  // Left by a program stopped while it wrote a journal: the book was not touched yet.
  if (Writable) ::unlink((JName + ".new").c_str());
  std::string Bytes;
  if (::access(JName.c_str(), F_OK) != 0) return true;
  TJournal J;
  JournalFound = ReadWholeFile(JName, Bytes) ? InspectJournal(Name, Bytes, J) : jfDamaged;
  switch (JournalFound) {
    case jfNone:
      if (Writable) ::unlink(JName.c_str());
      return true;
    case jfForeign: return true;
    case jfDamaged: {
      if (!Writable) return true;
      const std::string Aside = DamagedJournalName(JName);
      std::rename(JName.c_str(), Aside.c_str());
      Prompts.ShowMessage(TMsgKind::Warning, "A journal of an unfinished change was found beside this book, but it "
                                             "cannot be read. It has been kept as \"" + LastPart(Aside) +
                                             "\" and is not used; the book is opened as it stands.");
      return true;
    }
    case jfCompleted:
      if (!Writable) return true;
      if (!Retried(false, "file", "setsize", [&] { return EmptyJournal(JName); })) return false;
      Prompts.ShowMessage(TMsgKind::Information, TextCompleted);
      return true;
    case jfPending: break;
    case jfRolledBack: return true;
  }
  if (!Writable) {
    Prompts.ShowMessage(TMsgKind::Warning, TextReadOnlyPending);
    return false;
  }
  // Back to the records before the change, the counts that go with them, durable; then the journal
  // may go.
  for (const TJournalEntry& E : J.Entries)
    if (!WriteBytesAt(E.List, E.Pos, E.Before.data(), E.Before.size(), "file", true)) return false;
  if (!WriteBytesAt(siInfo, 0, J.CountsBefore.data(), J.CountsBefore.size(), "file", true) || !Sync() ||
      !Retried(false, "file", "setsize", [&] { return EmptyJournal(JName); }))
    return false;
  JournalFound = jfRolledBack;
  Prompts.ShowMessage(TMsgKind::Information, TextRolledBack);
  return true;
}
