// Reconciliation benchmarks (run with QT_QPA_PLATFORM=offscreen):
//   opening "Reconcile Transactions" on a 1,000,000-transaction book with 100,000 disabled rows
//   visible (the form made, filled, shown and painted once);
//   reconciling 10,000 ticked rows of a 200,000-transaction book file with every write synced as
//   the program does (one batch: one sync at the end).
#include <benchmark/benchmark.h>

#include <QApplication>
#include <filesystem>

#include "FileManager.h"
#include "ReconcileForm.h"
#include "ScriptedPrompts.h"
#include "SyntheticBook.h"

namespace {

// Every Step-th transaction disabled, the others enabled; then the totals as after opening.
void DisableEvery(TBookLists& L, int Step) {
  int I = 0;
  for (TTransRec* R : L.Trans.MasterList()) R->Enabled = R->Kind == tkOpenBal || I++ % Step != 0;
  RecalcAll(L);
}

void BM_OpenReconcileForm(benchmark::State& State) {
  static TBookLists L;
  static const bool Built = [] {
    BuildSyntheticBook(L, TBookSize{});
    DisableEvery(L, 10);
    return true;
  }();
  (void)Built;
  TScriptedPrompts P;
  TTransactHost Host(L, P);
  int Rows = 0;
  for (auto _ : State) {
    TReconcile F(Host);
    F.Prepare();
    F.show();
    QApplication::processEvents();
    Rows = F.Logic().RowCount();
  }
  State.counters["rows"] = Rows;
}

void BM_ReconcileTickedSynced(benchmark::State& State) {
  const std::string Path = (std::filesystem::temp_directory_path() / "qb-reconcile-bench.qbk").string();
  TBookLists L;
  TBookSize Size;
  Size.Transactions = 200000;
  BuildSyntheticBook(L, Size);
  TScriptedPrompts P;
  P.DefaultAnswer = mbNo;
  TFileManager Fm(L, P);
  Fm.DriveKindProbe = [](const std::string&) { return dkFixed; };
  Fm.AutoBackup = false;
  Fm.CheckDrives = false;  // no file is open yet to check
  if (!Fm.SaveAsFresh(Path)) {
    State.SkipWithError("the book could not be written");
    return;
  }
  Fm.InstallWriteThrough();
  auto Reset = [&] {  // 10,000 rows disabled again, written without a sync
    Fm.SyncWrites = false;
    TChangeBatch Batch(L.Batch);
    int I = 0;
    for (int K = 0; K < L.Trans.Count(); ++K) {
      TTransRec& R = L.Trans.Items(K);
      const bool Enabled = R.Kind == tkOpenBal || I++ % 20 != 0;
      if (R.Enabled != Enabled) {
        R.Enabled = Enabled;
        L.Trans.NotifyChanged(K);
      }
    }
    RecalcAll(L);
    Fm.SyncWrites = true;
  };
  int Done = 0;
  for (auto _ : State) {
    State.PauseTiming();
    Reset();
    TReconcileLogic R;
    R.Fill(L.Trans);
    R.TickAll(true);
    State.ResumeTiming();
    Done = R.ReconcileTicked(L);
  }
  State.counters["rows"] = Done;
  if (Fm.ReadOnly) State.SkipWithError("a write failed");
  Fm.Close(true, false);
  std::filesystem::remove(Path);
}

}  // namespace

BENCHMARK(BM_OpenReconcileForm)->Unit(benchmark::kMillisecond)->Iterations(3)->Repetitions(5)->ReportAggregatesOnly(true);
BENCHMARK(BM_ReconcileTickedSynced)->Unit(benchmark::kMillisecond)->Iterations(3)->Repetitions(5)->ReportAggregatesOnly(true);

int main(int argc, char** argv) {
  QApplication App(argc, argv);
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
