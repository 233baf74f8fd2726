#pragma once
// Power-loss simulation. TIoRecorder sits under the compound-file engine (cfb::setFileIo) and
// records every write, sync and rename of a file-manager session, with markers where a change
// began and where it was acknowledged. BuildCrashStates then makes the bytes the book's name could
// lead to after a power loss at each point: the writes since the file's last sync dropped, kept
// in issue order up to any 512-byte sector, kept in any subset at sector granularity (all of them
// when few, else a seeded sample), or with one sector torn half old, half new. Renames count only
// once the folder is synced (before that the old or the new file may hold the name).
#include <sys/stat.h>

#include <cstdint>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "CfbIo.h"

struct TIoOp {
  enum TKind { Write, Truncate, Sync, Rename, SyncFolder, Begin, Ack } Kind;
  int File = -1;             // Write, Truncate, Sync, Rename: which file (index in TIoRecorder::Initial)
  std::uint64_t Offset = 0;  // Write: where; Truncate: the new length
  std::string Bytes;         // Write
  std::string To;            // Rename: the new name
  TIoOp(TKind K, int F = -1, std::uint64_t Off = 0, std::string B = {}, std::string T = {})
      : Kind(K), File(F), Offset(Off), Bytes(std::move(B)), To(std::move(T)) {}
};

class TIoRecorder : public cfb::FileIo {
 public:
  std::vector<TIoOp> Log;
  std::vector<std::string> Initial;  // each file's bytes when it was first seen
  std::map<std::string, int> Names;  // names that led to a file when recording began (Track)

  // Records that Name leads to its file now (its bytes are taken as durable).
  void Track(const std::string& Name);
  void Begin() { Log.push_back({TIoOp::Begin}); }
  void Ack() { Log.push_back({TIoOp::Ack}); }

  ssize_t pwrite(int fd, const void* buffer, size_t count, off_t offset) override;
  ssize_t pwritev(int fd, const iovec* parts, int partCount, off_t offset) override;
  int ftruncate(int fd, off_t length) override;
  int fdatasync(int fd) override;
  int fsync(int fd) override;
  int rename(const char* from, const char* to) override;

 private:
  std::map<std::pair<dev_t, ino_t>, int> Ids;
  int FileOf(const struct stat& St, int Fd);
  int FileOfFd(int Fd);
};

// Installs a recorder for the life of the object.
struct TRecording {
  TIoRecorder Rec;
  TRecording() { cfb::setFileIo(&Rec); }
  ~TRecording() { cfb::setFileIo(nullptr); }
  TRecording(const TRecording&) = delete;
  TRecording& operator=(const TRecording&) = delete;
};

enum TCrashKind { ckDropped, ckPrefix, ckReorder, ckTorn, ckKinds };
extern const char* const CrashKindNames[ckKinds];

struct TCrashState {
  std::string Bytes;   // what the name leads to (Missing: nothing)
  bool Missing = false;
  int Required = 0;    // changes acknowledged before the power loss
  int Started = 0;     // changes begun before it
  TCrashKind Kind = ckDropped;
  std::string Note;    // torn: which sector
  // BuildCrashStatePairs: what the second name leads to at the same moment.
  std::string Second;
  bool SecondMissing = true;
};

struct TCrashStats {
  int Built[ckKinds] = {};  // states built, before identical ones were merged
  int CrashPoints = 0;
  int SampledEpochs = 0;    // write sets with too many subsets to build all of them
  int SubsetLimit = 0;
};

// Distinct states of the file at Name, each with the most changes it must hold (the latest
// crash point that can leave it). At most SubsetLimit subsets per set of unsynced writes.
std::vector<TCrashState> BuildCrashStates(const TIoRecorder& Rec, const std::string& Name, int SubsetLimit,
                                          TCrashStats& Stats);
// The same for two names at once (a book and its journal): every pair of states the two names
// could be left in by one power loss.
std::vector<TCrashState> BuildCrashStatePairs(const TIoRecorder& Rec, const std::string& Name,
                                              const std::string& Second, int SubsetLimit, TCrashStats& Stats);
