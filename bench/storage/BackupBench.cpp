// The dated backup copy on the 1,000,000-transaction example book: closing the book after one
// change with the copy the program makes on closing (byte copy, sync, the check of the copy,
// the keeping rule), and the copy alone. The book is made by `qbtool example` when missing
// (QB_BENCH_BOOK overrides its path); the benchmarks write a copy of it and their own backups
// folder beside it, both removed at the end.
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "BenchBook.h"
#include "BookBackups.h"
#include "FileManager.h"
#include "LoadSequence.h"
#include "ScriptedPrompts.h"

namespace {
const std::string& WritableCopy() {
  static const std::string Path = [] {
    std::string P = Book() + ".backup-copy.qbk";
    std::filesystem::copy_file(Book(), P, std::filesystem::copy_options::overwrite_existing);
    return P;
  }();
  return Path;
}

std::string Root() { return Book() + ".backups"; }

TBookBackups& Backups() {
  static TBookBackups B(Root());
  B.Rule = TKeepRule{1, 0, 0};  // the benchmark keeps one copy of 300 MB, not ten
  return B;
}

// Closing after one change, as the main window closes a book: the book compacted in place, then
// the dated copy (no .~bk: that is BM_CloseAfterOneChange's measure in storage_bench).
void BM_CloseAfterOneChangeWithDatedCopy(benchmark::State& State) {
  double CopyMs = 0;
  for (auto _ : State) {
    State.PauseTiming();
    auto* L = new TBookLists;
    TScriptedPrompts P;
    P.DefaultAnswer = mbNo;
    auto* FM = new TFileManager(*L, P);
    FM->DriveKindProbe = [](const std::string&) { return dkFixed; };
    FM->AutoBackup = false;
    FM->InstallWriteThrough();
    if (!FM->Open(WritableCopy(), true) || !RunLoadSequence(*L)) std::abort();
    TTransRec& R = L->Trans.Items(L->Trans.Count() / 2);
    R.Details = R.Details == "changed" ? "changed again" : "changed";
    L->Trans.NotifyChanged(L->Trans.Count() / 2);
    bool Copied = false;
    FM->AfterSavedClose = [&](const std::string& Name) {
      const auto Start = std::chrono::steady_clock::now();
      Copied = Backups().MakeCopy(Name, TBackupKind::Closed).Ok;
      CopyMs += std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - Start).count();
    };
    State.ResumeTiming();
    if (!FM->Close(true, true) || !Copied) State.SkipWithError("close or copy failed");
    State.PauseTiming();
    delete FM;
    delete L;
    State.ResumeTiming();
  }
  State.counters["copy_ms"] = CopyMs / static_cast<double>(State.iterations());
}

void BM_DatedCopyAlone(benchmark::State& State) {
  for (auto _ : State)
    if (!Backups().MakeCopy(Book(), TBackupKind::Manual).Ok) State.SkipWithError("copy failed");
  State.counters["file_MB"] = static_cast<double>(std::filesystem::file_size(Book())) / 1e6;
}
}  // namespace

BENCHMARK(BM_CloseAfterOneChangeWithDatedCopy)->Unit(benchmark::kMillisecond)->Iterations(1)->Repetitions(3)->ReportAggregatesOnly(true);
BENCHMARK(BM_DatedCopyAlone)->Unit(benchmark::kMillisecond)->Iterations(1)->Repetitions(5)->ReportAggregatesOnly(true);

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  std::error_code Ec;
  std::filesystem::remove(WritableCopy(), Ec);
  std::filesystem::remove_all(Root(), Ec);
  return 0;
}
