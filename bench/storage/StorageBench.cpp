// Book file benchmarks on a 1,000,000-transaction example book:
//   open with the load sequence, in this process and in a fresh one (and, for comparison,
//   `cat FILE > /dev/null` in the same run), peak memory of a process that opened the book, one appended transaction with and without
//   sync, and closing after one change; RecalcAll, ResolveLinks and the date sort on the opened
//   book, and on a copy written in random order (the worst file order for linking and sorting).
// The book is made by `qbtool example` when missing (QB_BENCH_BOOK overrides its path; the write
// benchmarks work on a copy).
#include <benchmark/benchmark.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

#include "BenchBook.h"
#include "FileManager.h"
#include "LoadSequence.h"
#include "ScriptedPrompts.h"

namespace {
// A copy for the benchmarks that write.
const std::string& WritableCopy() {
  static const std::string Path = [] {
    std::string P = Book() + ".write-copy.qbk";
    std::filesystem::copy_file(Book(), P, std::filesystem::copy_options::overwrite_existing);
    return P;
  }();
  return Path;
}

struct TOpenBook {
  TBookLists Lists;
  TScriptedPrompts Prompts;
  TFileManager FM{Lists, Prompts};
  explicit TOpenBook(const std::string& Name, bool LoadSequence = true) {
    FM.DriveKindProbe = [](const std::string&) { return dkFixed; };
    FM.AutoBackup = false;
    Prompts.DefaultAnswer = mbNo;  // no backup on closing
    FM.InstallWriteThrough();
    if (!FM.Open(Name, true)) std::abort();
    if (LoadSequence && !RunLoadSequence(Lists)) std::abort();  // the bench books are sound
  }
};

// The book with its transactions written in a random order (made once, beside the book).
const std::string& RandomOrderCopy() {
  static const std::string Path = [] {
    std::string P = Book() + ".random-order.qbk";
    if (std::filesystem::exists(P)) return P;
    std::string Tmp = P + ".tmp";
    {
      TOpenBook B(Book());
      auto Mix = [](const TTransRec& R) {
        std::uint64_t X = static_cast<std::uint64_t>(R.TransNo) * 0x9E3779B97F4A7C15ull + static_cast<unsigned char>(R.SplitLetter);
        X ^= X >> 29;
        return X * 0xBF58476D1CE4E5B9ull;
      };
      B.Lists.Trans.SortMaster([&](const TTransRec& A, const TTransRec& C) { return Mix(A) < Mix(C); });
      B.FM.SyncWrites = false;
      if (!B.FM.SaveAsFresh(Tmp)) std::abort();
      B.FM.Close(true, false);
    }
    std::filesystem::rename(Tmp, P);
    return P;
  }();
  return Path;
}

void BM_CatFile(benchmark::State& State) {
  std::string Cmd = "cat '" + Book() + "' > /dev/null";
  for (auto _ : State)
    if (std::system(Cmd.c_str()) != 0) State.SkipWithError("cat failed");
  State.counters["file_MB"] = static_cast<double>(std::filesystem::file_size(Book())) / 1e6;
}

void BM_OpenWithLoadSequence(benchmark::State& State) {
  for (auto _ : State) {
    auto* B = new TOpenBook(Book());
    benchmark::DoNotOptimize(B->Lists.Trans.Count());
    State.PauseTiming();
    B->FM.Close(true, false);
    delete B;
    State.ResumeTiming();
  }
}

// What a fresh process measures opening the book once (this benchmark started again with
// --open-once): the open with the load sequence in milliseconds, and the peak resident memory.
struct TFreshOpen {
  double Ms = 0;
  long PeakKb = 0;
  long ResidentKb = 0;  // after opening: what the open book holds, without what loading needed on the way
};

TFreshOpen OpenOnceHere(const std::string& Name) {
  auto Start = std::chrono::steady_clock::now();
  TOpenBook B(Name);
  TFreshOpen Out;
  Out.Ms = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - Start).count();
  rusage Use{};
  getrusage(RUSAGE_SELF, &Use);
  Out.PeakKb = Use.ru_maxrss;
  if (FILE* Statm = std::fopen("/proc/self/statm", "r")) {
    long Size = 0, Resident = 0;
    if (std::fscanf(Statm, "%ld %ld", &Size, &Resident) == 2) Out.ResidentKb = Resident * (sysconf(_SC_PAGESIZE) / 1024);
    std::fclose(Statm);
  }
  return Out;
}

bool OpenInFreshProcess(TFreshOpen& Out) {
  static const std::string Self = std::filesystem::read_symlink("/proc/self/exe").string();
  std::string Cmd = "'" + Self + "' --open-once '" + Book() + "'";
  FILE* Child = popen(Cmd.c_str(), "r");
  if (!Child) return false;
  bool Ok = std::fscanf(Child, "%lf %ld %ld", &Out.Ms, &Out.PeakKb, &Out.ResidentKb) == 3;
  return pclose(Child) == 0 && Ok;
}

// Opening as the program does it, once per process: all the memory the book needs is new to the
// process (the in-process benchmark above reuses what earlier iterations freed).
void BM_OpenInFreshProcess(benchmark::State& State) {
  for (auto _ : State) {
    TFreshOpen Out;
    if (!OpenInFreshProcess(Out)) State.SkipWithError("child failed");
    State.SetIterationTime(Out.Ms / 1000);
  }
}

// Peak resident memory of a fresh process that opened the book and ran the load sequence.
void BM_PeakMemory(benchmark::State& State) {
  double PeakBytes = 0, ResidentBytes = 0;
  for (auto _ : State) {
    TFreshOpen Out;
    if (!OpenInFreshProcess(Out)) State.SkipWithError("child failed");
    PeakBytes = static_cast<double>(Out.PeakKb) * 1024;
    ResidentBytes = static_cast<double>(Out.ResidentKb) * 1024;
  }
  double FileBytes = static_cast<double>(std::filesystem::file_size(Book()));
  State.counters["peak_MB"] = PeakBytes / 1e6;
  State.counters["peak_over_file"] = PeakBytes / FileBytes;
  State.counters["resident_MB"] = ResidentBytes / 1e6;
}

void AppendOne(benchmark::State& State, bool Sync) {
  TOpenBook B(WritableCopy());
  B.FM.SyncWrites = Sync;
  std::int32_t No = B.Lists.Trans.NextTransNo();
  TDateTime Date = B.Lists.Trans.DateTo;
  for (auto _ : State) {
    auto R = std::make_unique<TTransRec>();
    R->TransNo = No++;
    R->Date = Date;
    R->Kind = tkIncome;
    R->MainActNo = 100;
    R->SubActNo = 1;
    R->Amount = 1234500;
    R->Reference = "BENCH";
    R->Details = "Appended by the benchmark";
    B.Lists.Trans.Add(std::move(R));
  }
  if (B.FM.ReadOnly) State.SkipWithError("a write failed");
  // Take the appended records out again (after the timed loop) so the copy keeps its size.
  B.FM.SyncWrites = false;
  while (B.Lists.Trans.Count() > 0 && B.Lists.Trans.Items(B.Lists.Trans.Count() - 1).Reference == "BENCH")
    B.Lists.Trans.Delete(B.Lists.Trans.Count() - 1);
  B.FM.Close(true, true);
}
void BM_AppendTransaction(benchmark::State& State) { AppendOne(State, false); }
void BM_AppendTransactionSynced(benchmark::State& State) { AppendOne(State, true); }

// Closing after one changed transaction: counts, the transactions stream checked (no record moved,
// so it is only cut), sync, freeing the lists. No backup (answered No).
void BM_CloseAfterOneChange(benchmark::State& State) {
  for (auto _ : State) {
    State.PauseTiming();
    auto* B = new TOpenBook(WritableCopy());
    TTransRec& R = B->Lists.Trans.Items(B->Lists.Trans.Count() / 2);
    R.Details = R.Details == "changed" ? "changed again" : "changed";
    B->Lists.Trans.NotifyChanged(B->Lists.Trans.Count() / 2);
    State.ResumeTiming();
    if (!B->FM.Close(true, true)) State.SkipWithError("close failed");
    State.PauseTiming();
    delete B;
    State.ResumeTiming();
  }
}

// And the worst case: a delete near the start moves nearly every record, so the whole book is
// written into a new file that then replaces it.
void BM_CloseAfterDeleteNearStart(benchmark::State& State) {
  for (auto _ : State) {
    State.PauseTiming();
    auto* B = new TOpenBook(WritableCopy());
    // Re-add what is deleted so the copy keeps its size between iterations.
    TTransRec Copy;
    Copy.Assign(B->Lists.Trans.Items(10));
    B->Lists.Trans.Delete(10);
    auto Again = std::make_unique<TTransRec>();
    Again->Assign(Copy);
    B->Lists.Trans.Add(std::move(Again));
    State.ResumeTiming();
    if (!B->FM.Close(true, true)) State.SkipWithError("close failed");
    State.PauseTiming();
    delete B;
    State.ResumeTiming();
  }
}
}  // namespace

// The book opened once for the benchmarks that only recompute (file order, or a copy of the book
// in random order).
std::unique_ptr<TOpenBook> OpenedBooks[2];
TOpenBook& Opened(bool RandomOrder) {
  std::unique_ptr<TOpenBook>* Books = OpenedBooks;
  std::unique_ptr<TOpenBook>& B = Books[RandomOrder ? 1 : 0];
  if (!B) {
    Books[RandomOrder ? 0 : 1].reset();  // one big book in memory at a time
    B = std::make_unique<TOpenBook>(RandomOrder ? RandomOrderCopy() : Book());
  }
  return *B;
}

void BM_RecalcAll(benchmark::State& State) {
  TOpenBook& B = Opened(State.range(0) != 0);
  for (auto _ : State) RecalcAll(B.Lists);
}

// The floor under every walk of the list: one read of each transaction in master order.
void BM_WalkAmounts(benchmark::State& State) {
  TOpenBook& B = Opened(State.range(0) != 0);
  for (auto _ : State) {
    Currency Sum = 0;
    for (const TTransRec* R : B.Lists.Trans.MasterList()) Sum += R->Amount;
    benchmark::DoNotOptimize(Sum);
  }
}

void BM_ResolveLinks(benchmark::State& State) {
  TOpenBook& B = Opened(State.range(0) != 0);
  for (auto _ : State) benchmark::DoNotOptimize(ResolveLinks(B.Lists));
}

// From the amount order to the date order (sort code 1 of the worksheet), so each run sorts.
void BM_SortByDate(benchmark::State& State) {
  TOpenBook& B = Opened(State.range(0) != 0);
  for (auto _ : State) {
    State.PauseTiming();
    B.Lists.Trans.SortBy(9);
    State.ResumeTiming();
    B.Lists.Trans.SortBy(1);
  }
  B.Lists.Trans.SortBy(1);
}

// Linking, sorting and placing as the load sequence meets them on a file in random order: the
// records as read (file order), then sorted by date, then moved into that order in memory.
void BM_LoadLinkAndSortRandomFile(benchmark::State& State) {
  for (auto& B : OpenedBooks) B.reset();  // the copy opens exclusively: not while another holds it
  for (auto _ : State) {
    State.PauseTiming();
    auto* B = new TOpenBook(RandomOrderCopy(), false);
    State.ResumeTiming();
    auto Start = std::chrono::steady_clock::now();
    benchmark::DoNotOptimize(ResolveLinks(B->Lists));
    auto Linked = std::chrono::steady_clock::now();
    B->Lists.Trans.SortBothByDate();
    auto Sorted = std::chrono::steady_clock::now();
    PlaceTransactionsInMasterOrder(B->Lists);
    auto Placed = std::chrono::steady_clock::now();
    State.counters["link_ms"] = std::chrono::duration<double, std::milli>(Linked - Start).count();
    State.counters["sort_ms"] = std::chrono::duration<double, std::milli>(Sorted - Linked).count();
    State.counters["place_ms"] = std::chrono::duration<double, std::milli>(Placed - Sorted).count();
    State.PauseTiming();
    B->FM.Close(true, false);
    delete B;
    State.ResumeTiming();
  }
}

BENCHMARK(BM_CatFile)->Unit(benchmark::kMillisecond)->Iterations(5)->Repetitions(3)->ReportAggregatesOnly(true);
BENCHMARK(BM_OpenWithLoadSequence)->Unit(benchmark::kMillisecond)->Iterations(1)->Repetitions(5)->ReportAggregatesOnly(true);
BENCHMARK(BM_OpenInFreshProcess)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(1)->Repetitions(5)->ReportAggregatesOnly(true);
BENCHMARK(BM_PeakMemory)->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK(BM_AppendTransaction)->Unit(benchmark::kMicrosecond)->Iterations(2000)->Repetitions(3)->ReportAggregatesOnly(true);
BENCHMARK(BM_AppendTransactionSynced)->Unit(benchmark::kMicrosecond)->Iterations(200)->Repetitions(3)->ReportAggregatesOnly(true);
BENCHMARK(BM_CloseAfterOneChange)->Unit(benchmark::kMillisecond)->Iterations(1)->Repetitions(3)->ReportAggregatesOnly(true);
BENCHMARK(BM_CloseAfterDeleteNearStart)->Unit(benchmark::kMillisecond)->Iterations(1)->Repetitions(3)->ReportAggregatesOnly(true);
// Argument: 0 the book as made (date order), 1 the copy in random order.
BENCHMARK(BM_RecalcAll)->Unit(benchmark::kMillisecond)->ArgName("random_file")->Arg(0)->Repetitions(3)->ReportAggregatesOnly(true);
BENCHMARK(BM_WalkAmounts)->Unit(benchmark::kMillisecond)->ArgName("random_file")->Arg(0)->Repetitions(3)->ReportAggregatesOnly(true);
BENCHMARK(BM_ResolveLinks)->Unit(benchmark::kMillisecond)->ArgName("random_file")->Arg(0)->Repetitions(3)->ReportAggregatesOnly(true);
BENCHMARK(BM_SortByDate)->Unit(benchmark::kMillisecond)->ArgName("random_file")->Arg(0)->Repetitions(3)->ReportAggregatesOnly(true);
BENCHMARK(BM_RecalcAll)->Unit(benchmark::kMillisecond)->ArgName("random_file")->Arg(1)->Repetitions(3)->ReportAggregatesOnly(true);
BENCHMARK(BM_ResolveLinks)->Unit(benchmark::kMillisecond)->ArgName("random_file")->Arg(1)->Repetitions(3)->ReportAggregatesOnly(true);
BENCHMARK(BM_SortByDate)->Unit(benchmark::kMillisecond)->ArgName("random_file")->Arg(1)->Repetitions(3)->ReportAggregatesOnly(true);
BENCHMARK(BM_LoadLinkAndSortRandomFile)->Unit(benchmark::kMillisecond)->Iterations(1)->Repetitions(3)->ReportAggregatesOnly(true);
int main(int argc, char** argv) {
  if (argc == 3 && std::string(argv[1]) == "--open-once") {
    TFreshOpen Out = OpenOnceHere(argv[2]);
    std::printf("%.3f %ld %ld\n", Out.Ms, Out.PeakKb, Out.ResidentKb);
    return 0;
  }
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
