// The Profit & Loss and Asset report lines on a large book (1,000,000 transactions, 500 main and
// 2,000 sub accounts): a run's sorting, lines, page estimate and restore of the list orders.
// Goal: the detailed Profit & Loss at most 50 ms median.
// qbtool's whole report including the open is timed by qbtool_report_bench.sh beside this file.
#include <benchmark/benchmark.h>

#include "ReportLines.h"
#include "SyntheticBook.h"

namespace {

TBookLists& Book() {
  static TBookLists L;
  static bool Built = false;
  if (!Built) {
    BuildSyntheticBook(L, TBookSize{});
    Built = true;
  }
  return L;
}

void Run(benchmark::State& State, TReportKind Kind, bool Detailed) {
  TBookLists& L = Book();
  TReportOptions O;
  O.Detailed = Detailed;
  std::size_t Lines = 0;
  for (auto _ : State) {
    SortListsForReport(L, false);
    TReportContent C = BuildReport(L, Kind, O);
    int Pages = EstimatePages(C, 297, 15, 15);
    RestoreListOrders(L, false);
    Lines = C.Lines.size();
    benchmark::DoNotOptimize(Pages);
  }
  State.counters["lines"] = double(Lines);
}

void BM_ProfitLossDetailed(benchmark::State& S) { Run(S, TReportKind::ProfitLoss, true); }
void BM_ProfitLossBasic(benchmark::State& S) { Run(S, TReportKind::ProfitLoss, false); }
void BM_AssetDetailed(benchmark::State& S) { Run(S, TReportKind::Asset, true); }

}  // namespace

BENCHMARK(BM_ProfitLossDetailed)->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly(true);
BENCHMARK(BM_ProfitLossBasic)->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly(true);
BENCHMARK(BM_AssetDetailed)->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly(true);
BENCHMARK_MAIN();
