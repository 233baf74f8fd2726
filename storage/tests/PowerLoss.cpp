/*
 * Replays a log of recorded writes, truncates, syncs and renames to build every set of bytes a
 * file name could lead to after a power loss at each crash point. TIoRecorder does each write and
 * truncate for real and logs it against a file index keyed by device and inode, taking a copy of a
 * file's bytes the first time it is touched; syncs are only logged. WalkLog walks that log,
 * keeping per file the durable bytes and the ops pending since its last sync, and per name its
 * durable file plus files renamed onto it. At each sync, each folder sync and the end,
 * TVariantMaker expands pending ops into dropped, prefix, torn and reorder variants, and TStateSet
 * merges identical results.
 */
#include "PowerLoss.h"

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <random>
#include <stdexcept>
#include <unordered_map>

// Indexed by TCrashKind, so the order here must follow the enum's order.
const char* const CrashKindNames[ckKinds] = {"dropped", "prefix", "reorder", "torn"};

namespace {
// Units, sector indices and torn halves are all derived from this size.
constexpr std::uint64_t Sector = 512;

// Only the folder is resolved; the file name is appended as given, so a name that does not exist
// yet still compares equal as a string to the same name given in another form.
std::string Canonical(const std::string& Name) {
  std::filesystem::path P(Name);
  return (std::filesystem::weakly_canonical(P.parent_path()) / P.filename()).string();
}
}  // namespace

// ---------------------------------------------------------------- recording

int TIoRecorder::FileOf(const struct stat& St, int Fd) {
  // Keyed by device and inode, so one file reached through several descriptors or names gets one
  // index, and a renamed file keeps its index.
  auto Key = std::make_pair(St.st_dev, St.st_ino);
  auto It = Ids.find(Key);
  if (It != Ids.end()) return It->second;
  // First seen: what it holds now is its state before anything recorded.
  std::string Bytes(static_cast<std::size_t>(St.st_size), '\0');
  // pread reads from offset 0 without moving the descriptor's position; a short read loops, while
  // a zero return (end of file before st_size bytes) or an error throws.
  std::size_t Done = 0;
  while (Done < Bytes.size()) {
    ssize_t N = ::pread(Fd, Bytes.data() + Done, Bytes.size() - Done, static_cast<off_t>(Done));
    if (N <= 0) throw std::runtime_error("recorder: cannot read a file it first sees");
    Done += static_cast<std::size_t>(N);
  }
  // The index is the position in Initial, which TIoOp::File and TFileNow use.
  Initial.push_back(std::move(Bytes));
  Ids.emplace(Key, static_cast<int>(Initial.size() - 1));
  return static_cast<int>(Initial.size() - 1);
}

// Called before each recorded operation, so a file first seen here is copied before that operation
// changes it.
int TIoRecorder::FileOfFd(int Fd) {
  struct stat St {};
  if (::fstat(Fd, &St) != 0) throw std::runtime_error("recorder: fstat");
  return FileOf(St, Fd);
}

// The file is opened only to identify and copy it; WalkLog later looks up Names to find which file
// a name durably leads to when recording began.
void TIoRecorder::Track(const std::string& Name) {
  int Fd = ::open(Name.c_str(), O_RDONLY | O_CLOEXEC);
  if (Fd < 0) throw std::runtime_error("recorder: cannot open " + Name);
  int Id = FileOfFd(Fd);
  ::close(Fd);
  Names[Canonical(Name)] = Id;
}

ssize_t TIoRecorder::pwrite(int fd, const void* buffer, size_t count, off_t offset) {
  int Id = FileOfFd(fd);
  // Only bytes actually written are logged: a short write of 100 of 512 bytes logs those 100.
  ssize_t N = ::pwrite(fd, buffer, count, offset);
  if (N > 0)
    Log.push_back({TIoOp::Write, Id, static_cast<std::uint64_t>(offset),
                   std::string(static_cast<const char*>(buffer), static_cast<std::size_t>(N))});
  return N;
}

ssize_t TIoRecorder::pwritev(int fd, const iovec* parts, int partCount, off_t offset) {
  std::string All;
  // Flattened and passed to this class's pwrite, so the parts are logged as one Write op: parts of
  // 100 and 412 bytes at offset 0 become one 512-byte write.
  for (int I = 0; I < partCount; ++I) All.append(static_cast<const char*>(parts[I].iov_base), parts[I].iov_len);
  return pwrite(fd, All.data(), All.size(), offset);
}

int TIoRecorder::ftruncate(int fd, off_t length) {
  int Id = FileOfFd(fd);
  int Rc = ::ftruncate(fd, length);
  // Logged only on success, with the new length stored in Offset.
  if (Rc == 0) Log.push_back({TIoOp::Truncate, Id, static_cast<std::uint64_t>(length)});
  return Rc;
}

// Syncs are recorded, not done: what the real disk keeps is not what is simulated.
int TIoRecorder::fdatasync(int fd) {
  // fdatasync and fsync log the same Sync op, so the difference between data and metadata syncs is
  // not simulated.
  Log.push_back({TIoOp::Sync, FileOfFd(fd)});
  return 0;
}

int TIoRecorder::fsync(int fd) {
  struct stat St {};
  // A failed fstat returns -1 and logs nothing.
  if (::fstat(fd, &St) != 0) return -1;
  // A folder sync carries no file index; WalkLog then makes pending renames durable for every name
  // it follows.
  if (S_ISDIR(St.st_mode)) Log.push_back({TIoOp::SyncFolder});
  else Log.push_back({TIoOp::Sync, FileOf(St, fd)});
  return 0;
}

int TIoRecorder::rename(const char* from, const char* to) {
  // The source is identified before renaming, because after the rename the old path no longer
  // opens; if it cannot be opened, ::rename is not called.
  int Fd = ::open(from, O_RDONLY | O_CLOEXEC);
  if (Fd < 0) return -1;
  int Id = FileOfFd(Fd);
  ::close(Fd);
  int Rc = ::rename(from, to);
  // The target is canonicalized so it matches TNameNow::Target by string compare.
  if (Rc == 0) Log.push_back({TIoOp::Rename, Id, 0, {}, Canonical(to)});
  return Rc;
}

// ---------------------------------------------------------------- crash states

namespace {
// Durable holds the bytes kept as of the file's last sync; Pending points into Rec.Log at writes
// and truncates since then, in issue order.
struct TFileNow {
  std::string Durable;
  std::vector<const TIoOp*> Pending;
};

// One write cut at sector boundaries, or a truncate.
struct TUnit {
  bool Trunc = false;
  std::uint64_t Off = 0;  // write: file offset; truncate: new length
  std::string Bytes;
};

// Each write is split so no unit crosses a sector boundary: 600 bytes at offset 500 become 12
// bytes at 500, 512 at 512 and 76 at 1024. Truncates pass through as one unit.
std::vector<TUnit> UnitsOf(const std::vector<const TIoOp*>& Ops) {
  std::vector<TUnit> Units;
  for (const TIoOp* Op : Ops) {
    if (Op->Kind == TIoOp::Truncate) {
      Units.push_back({true, Op->Offset, {}});
      continue;
    }
    std::uint64_t At = Op->Offset, Done = 0;
    while (Done < Op->Bytes.size()) {
      std::uint64_t N = std::min<std::uint64_t>(Op->Bytes.size() - Done, Sector - At % Sector);
      Units.push_back({false, At, Op->Bytes.substr(Done, N)});
      At += N;
      Done += N;
    }
  }
  return Units;
}

void Apply(std::string& File, const TUnit& U) {
  if (U.Trunc) {
    File.resize(U.Off, '\0');
    return;
  }
  // A write past the end first extends the file with zeros, as a hole would read.
  if (File.size() < U.Off + U.Bytes.size()) File.resize(U.Off + U.Bytes.size(), '\0');
  File.replace(U.Off, U.Bytes.size(), U.Bytes);
}

// The sector's bytes in File (fewer at the end of the file).
std::string SectorOf(const std::string& File, std::uint64_t S) {
  // A sector starting at or past the end yields an empty string.
  if (S * Sector >= File.size()) return {};
  return File.substr(S * Sector, std::min<std::uint64_t>(Sector, File.size() - S * Sector));
}

void PutSector(std::string& File, std::uint64_t S, const std::string& Bytes) {
  // An empty sector leaves the file as it is, so a sector that did not exist stays absent.
  if (Bytes.empty()) return;
  if (File.size() < S * Sector + Bytes.size()) File.resize(S * Sector + Bytes.size(), '\0');
  File.replace(S * Sector, Bytes.size(), Bytes);
}

// What one file may hold after a power loss at one point.
struct TVariant {
  std::string Bytes;
  bool Missing = false;
  TCrashKind Kind = ckDropped;
  std::string Note;
};

// One maker serves every crash point of a build, so Stats accumulate and the random sequence
// continues across points.
class TVariantMaker {
 public:
  TVariantMaker(int Limit, TCrashStats& Stats) : Limit(Limit), Stats(Stats), Rng(20261213) {}

  // Yields the durable bytes, then the file after each unit in issue order, two torn states per
  // unit that changes its sector, and finally states from sector subsets.
  std::vector<TVariant> Of(const TFileNow& F) {
    std::vector<TVariant> Out;
    auto Add = [&](std::string Bytes, TCrashKind Kind, std::string Note = {}) {
      ++Stats.Built[Kind];
      Out.push_back({std::move(Bytes), false, Kind, std::move(Note)});
    };
    const std::vector<TUnit> Units = UnitsOf(F.Pending);
    std::string Cache = F.Durable;
    Add(Cache, ckDropped);
    // Per sector: its contents after each unit that wrote it.
    std::map<std::uint64_t, std::vector<std::string>> Versions;
    // The reorder base is cut to the shortest length any pending truncate or the durable file had.
    std::uint64_t MinTrunc = F.Durable.size();
    for (const TUnit& U : Units) {
      if (U.Trunc) {
        MinTrunc = std::min<std::uint64_t>(MinTrunc, U.Off);
        Apply(Cache, U);
        Add(Cache, ckPrefix);
        continue;
      }
      // A unit lies within one sector, so its start fixes the sector: offset 1030 gives sector 2.
      const std::uint64_t S = U.Off / Sector;
      std::string Before = SectorOf(Cache, S);
      // Prev keeps the units before this one, so a torn state loses only part of this unit.
      std::string Prev = Cache;
      Apply(Cache, U);
      std::string After = SectorOf(Cache, S);
      Add(Cache, ckPrefix);
      // Recorded even when the sector did not change, so reorder states can pick it.
      Versions[S].push_back(After);
      if (Before == After) continue;
      // Torn: the earlier units kept, this sector half old and half new (either half).
      std::string OldFull = Before, NewFull = After;
      // Both sides are padded to a full sector so the halves can be split at the file's end, then
      // the mixture is cut back to the longer of the two lengths.
      OldFull.resize(Sector, '\0');
      NewFull.resize(Sector, '\0');
      const std::size_t Len = std::max(Before.size(), After.size());
      for (int FirstNew = 0; FirstNew < 2; ++FirstNew) {
        std::string Mix = FirstNew ? NewFull.substr(0, Sector / 2) + OldFull.substr(Sector / 2)
                                   : OldFull.substr(0, Sector / 2) + NewFull.substr(Sector / 2);
        Mix.resize(Len);
        std::string Torn = Prev;
        PutSector(Torn, S, Mix);
        Add(std::move(Torn), ckTorn,
            "sector " + std::to_string(S) + " of the file, " + (FirstNew ? "first" : "second") + " half new");
      }
    }
    // Any subset at sector granularity: each sector written holds its durable bytes or any
    // version it had since.
    std::string Base = F.Durable;
    Base.resize(MinTrunc);
    std::vector<std::pair<std::uint64_t, const std::vector<std::string>*>> Touched;
    // Total counts the durable choice too and is a double so a large product cannot overflow:
    // sectors with 2 and 1 versions give 3 × 2 = 6 states.
    double Total = 1;
    for (const auto& [S, V] : Versions) {
      Touched.push_back({S, &V});
      Total *= static_cast<double>(V.size() + 1);
    }
    if (Touched.empty()) return Out;
    auto Build = [&](const std::vector<std::size_t>& Pick) {
      std::string State = Base;
      for (std::size_t I = 0; I < Touched.size(); ++I)
        if (Pick[I] > 0) PutSector(State, Touched[I].first, (*Touched[I].second)[Pick[I] - 1]);
      Add(std::move(State), ckReorder);
    };
    std::vector<std::size_t> Pick(Touched.size(), 0);
    if (Total <= Limit) {
      for (;;) {
        Build(Pick);
        std::size_t I = 0;
        while (I < Pick.size() && ++Pick[I] > Touched[I].second->size()) Pick[I++] = 0;
        if (I == Pick.size()) break;
      }
      return Out;
    }
    ++Stats.SampledEpochs;
    for (int N = 0; N < Limit; ++N) {
      for (std::size_t I = 0; I < Touched.size(); ++I)
        Pick[I] = std::uniform_int_distribution<std::size_t>(0, Touched[I].second->size())(Rng);
      Build(Pick);
    }
    return Out;
  }

 private:
  int Limit;
  TCrashStats& Stats;
  // Fixed seed, so sampled subsets repeat between runs.
  std::mt19937 Rng;
};

class TStateSet {
 public:
  std::vector<TCrashState> States;
  void Add(const TVariant& First, const TVariant* Second, int Required, int Started) {
    // The first file's length ends its bytes in the key, so a first and second pair cannot be
    // confused with another split of the same text.
    std::string Key = (First.Missing ? "M" : "F") + std::to_string(First.Bytes.size()) + ":" + First.Bytes;
    if (Second) Key += (Second->Missing ? "M" : "F") + Second->Bytes;
    auto It = Seen.find(Key);
    if (It != Seen.end()) {
      TCrashState& S = States[It->second];
      // A state reached at several crash points keeps the highest counts, so it must hold the
      // changes acknowledged at the latest of them.
      S.Required = std::max(S.Required, Required);
      S.Started = std::max(S.Started, Started);
      return;
    }
    Seen.emplace(std::move(Key), States.size());
    TCrashState S;
    S.Bytes = First.Bytes;
    S.Missing = First.Missing;
    S.Required = Required;
    S.Started = Started;
    // The kind of the file that was being written.
    const bool SecondInFlight = Second && Second->Kind != ckDropped;
    S.Kind = SecondInFlight ? Second->Kind : First.Kind;
    S.Note = SecondInFlight ? "second file: " + Second->Note : First.Note;
    if (Second) {
      S.Second = Second->Bytes;
      S.SecondMissing = Second->Missing;
    }
    States.push_back(std::move(S));
  }

 private:
  // Maps each key to its index in States.
  std::unordered_map<std::string, std::size_t> Seen;
};

// Where a name leads through the log: its durable file, and files renamed to it since the folder
// was last synced.
struct TNameNow {
  std::string Target;
  // Index into the files vector, or -1 when the name leads to no file.
  int Durable = -1;
  std::vector<int> Renamed;
  // The variants of the files the name may lead to after a power loss now.
  std::vector<TVariant> Variants(std::vector<TFileNow>& Files, TVariantMaker& Maker) const {
    std::vector<TVariant> Out;
    // Every file the name may lead to contributes all of its variants, since before a folder sync
    // the old or a renamed file may hold the name.
    if (Durable < 0) Out.push_back({{}, true, ckDropped, {}});
    else Out = Maker.Of(Files[Durable]);
    for (int F : Renamed) {
      std::vector<TVariant> More = Maker.Of(Files[F]);
      Out.insert(Out.end(), More.begin(), More.end());
    }
    return Out;
  }
};

// Runs the log; at each crash point Point(names now) is called.
template <class TPoint>
void WalkLog(const TIoRecorder& Rec, std::vector<TNameNow*> Names, std::vector<TFileNow>& Files, int& Acks,
             int& Begins, TCrashStats& Stats, TPoint Point) {
  // Only names given to Track start with a durable file; others start as Missing.
  for (TNameNow* N : Names) {
    auto It = Rec.Names.find(N->Target);
    N->Durable = It == Rec.Names.end() ? -1 : It->second;
  }
  // The point is taken before the sync or folder sync takes effect, so its pending ops still count
  // as in flight.
  auto CrashPoint = [&] {
    ++Stats.CrashPoints;
    Point();
  };
  for (const TIoOp& Op : Rec.Log) {
    switch (Op.Kind) {
      case TIoOp::Write:
      case TIoOp::Truncate: Files[Op.File].Pending.push_back(&Op); break;
      case TIoOp::Sync: {
        CrashPoint();
        TFileNow& F = Files[Op.File];
        // After the crash point, every pending unit is applied in issue order and becomes durable.
        for (const TUnit& U : UnitsOf(F.Pending)) Apply(F.Durable, U);
        F.Pending.clear();
        break;
      }
      case TIoOp::Rename:
        for (TNameNow* N : Names)
          if (Op.To == N->Target) N->Renamed.push_back(Op.File);
        break;
      case TIoOp::SyncFolder:
        CrashPoint();
        for (TNameNow* N : Names) {
          // The last file renamed onto a name becomes its durable file.
          if (!N->Renamed.empty()) N->Durable = N->Renamed.back();
          N->Renamed.clear();
        }
        break;
      case TIoOp::Begin: ++Begins; break;
      case TIoOp::Ack: ++Acks; break;
    }
  }
  // The final point covers ops left pending when the log ends.
  CrashPoint();
}
}  // namespace

std::vector<TCrashState> BuildCrashStates(const TIoRecorder& Rec, const std::string& Name, int SubsetLimit,
                                          TCrashStats& Stats) {
  // Stats are reset, so each build reports only its own counts.
  Stats = TCrashStats{};
  Stats.SubsetLimit = SubsetLimit;
  std::vector<TFileNow> Files(Rec.Initial.size());
  for (std::size_t I = 0; I < Files.size(); ++I) Files[I].Durable = Rec.Initial[I];
  TNameNow Book{Canonical(Name)};
  TVariantMaker Maker(SubsetLimit, Stats);
  TStateSet Set;
  int Acks = 0, Begins = 0;
  WalkLog(Rec, {&Book}, Files, Acks, Begins, Stats, [&] {
    // Acks and Begins hold the counts at this crash point when Point runs.
    for (const TVariant& V : Book.Variants(Files, Maker)) Set.Add(V, nullptr, Acks, Begins);
  });
  return std::move(Set.States);
}

// Each crash point adds the cross product of both names' variants: 10 states of the first name and
// 3 of the second give 30 adds before merging.
std::vector<TCrashState> BuildCrashStatePairs(const TIoRecorder& Rec, const std::string& Name,
                                              const std::string& Second, int SubsetLimit, TCrashStats& Stats) {
  Stats = TCrashStats{};
  Stats.SubsetLimit = SubsetLimit;
  std::vector<TFileNow> Files(Rec.Initial.size());
  for (std::size_t I = 0; I < Files.size(); ++I) Files[I].Durable = Rec.Initial[I];
  TNameNow Book{Canonical(Name)}, Other{Canonical(Second)};
  TVariantMaker Maker(SubsetLimit, Stats);
  TStateSet Set;
  int Acks = 0, Begins = 0;
  WalkLog(Rec, {&Book, &Other}, Files, Acks, Begins, Stats, [&] {
    const std::vector<TVariant> Firsts = Book.Variants(Files, Maker), Seconds = Other.Variants(Files, Maker);
    for (const TVariant& A : Firsts)
      for (const TVariant& B : Seconds) Set.Add(A, &B, Acks, Begins);
  });
  return std::move(Set.States);
}
