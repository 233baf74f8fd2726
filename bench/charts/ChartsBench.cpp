// Cash flow chart on the 1,000,000-transaction book: the chart data daily over the whole book
// (about 3,650 periods), and the window from opening to its first paint (offscreen).
#include <benchmark/benchmark.h>

#include "CashFlowData.h"
#include "SyntheticBook.h"

#ifdef QB_CHART_WINDOWS
#include <QApplication>
#include "LineCharts.h"
#endif

namespace {
TBookLists& Book() {
  static TBookLists* L = [] {
    auto* B = new TBookLists;
    BuildSyntheticBook(*B, TBookSize{});
    return B;
  }();
  return *L;
}

void BM_CashFlowDataDaily(benchmark::State& State) {
  TBookLists& L = Book();
  for (auto _ : State) {
    TCashFlowData D = BuildCashFlow(L.Trans, rkDaily, 0);
    benchmark::DoNotOptimize(D.AverageBalance);
    State.counters["periods"] = D.Income->Count();
  }
}
BENCHMARK(BM_CashFlowDataDaily)->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly(true);

#ifdef QB_CHART_WINDOWS
// Opening as the chart menu does (weekly, the window's own rebuild), until the chart has painted.
void BM_CashFlowWindowFirstPaint(benchmark::State& State) {
  TBookLists& L = Book();
  TLineCharts W;
  W.SetContext(&L, nullptr);
  W.resize(1100, 700);
  for (auto _ : State) {
    const int Painted = W.Canvas->PaintCount();
    W.ShowFor(10);
    while (W.Canvas->PaintCount() == Painted) QApplication::processEvents(QEventLoop::WaitForMoreEvents);
    State.PauseTiming();
    W.hide();
    QApplication::processEvents();
    State.ResumeTiming();
  }
}
BENCHMARK(BM_CashFlowWindowFirstPaint)->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly(true);
#endif
}  // namespace

int main(int Argc, char** Argv) {
#ifdef QB_CHART_WINDOWS
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication App(Argc, Argv);
#endif
  benchmark::Initialize(&Argc, Argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
