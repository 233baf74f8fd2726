// The Profit & Loss and Asset report lines on a large book (1,000,000 transactions, 500 main and
// 2,000 sub accounts): a run's sorting, lines, page estimate and restore of the list orders.
// Goal: the detailed Profit & Loss at most 50 ms median; compared with the previous period (the
// lists narrowed from the whole book to the chosen year, the comparison's totals summed, two runs
// of the lines) at most 100 ms, the Asset report likewise; a drill-down's selection of a
// line's transactions and the recalculation behind the worksheet at most 300 ms.
// qbtool's whole report including the open is timed by qbtool_report_bench.sh beside this file.
#include <benchmark/benchmark.h>

#include <cmath>

#include "ReportLines.h"
#include "ReportsLogic.h"
#include "Selections.h"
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

// The middle year of the book against the year before it, as the dialog runs it (the Asset
// report: the figures at the two years' ends).
void RunCompared(benchmark::State& State, TReportKind Kind) {
  TBookLists& L = Book();
  const TDateTime First = std::floor(L.Trans.DateFrom), Last = std::floor(L.Trans.DateTo);
  const TDateSpan Chosen{std::floor((First + Last) / 2), std::floor((First + Last) / 2) + 364};
  const TCompareColumns C =
      CompareColumns(Kind, Chosen, ComparisonSpan(TCompareMode::PreviousPeriod, Chosen, {}), First);
  TReportOptions O;
  O.Detailed = true;
  std::size_t Lines = 0;
  for (auto _ : State) {
    // The lists start at the whole book's dates, as when the dialog's range was just changed.
    State.PauseTiming();
    ApplyReportDates(L, First, Last);
    State.ResumeTiming();
    SortListsForReport(L, false);
    TReportContent R = BuildComparedReport(L, Kind, O, C,
                                           [&L](TDateSpan S) { ApplyReportDates(L, S.From, S.To); });
    int Pages = EstimatePages(R, 297, 15, 15);
    RestoreListOrders(L, false);
    Lines = R.Lines.size();
    benchmark::DoNotOptimize(Pages);
  }
  ApplyReportDates(L, First, Last);
  State.counters["lines"] = double(Lines);
}

// A main account line of a year: its dates and account become the worksheet's selection.
void BM_DrillDownSelection(benchmark::State& State) {
  TBookLists& L = Book();
  const TDateTime First = std::floor(L.Trans.DateFrom), Last = std::floor(L.Trans.DateTo);
  const TMainActRec* M = L.MainActs.MasterList()[7];
  int Shown = 0;
  for (auto _ : State) {
    SelectLineTransactions(L, First + 365, First + 729, M->CatID, M->ActNo, -1);
    RecalcAll(L);
    Shown = L.Trans.VisibleCount;
    State.PauseTiming();
    ClearAccountSelection(L);
    DateRangeActive = false;
    L.Trans.SetDateLimit(1, First);
    L.Trans.SetDateLimit(2, Last);
    RecalcAll(L);
    State.ResumeTiming();
  }
  State.counters["shown"] = double(Shown);
}

void BM_ProfitLossDetailed(benchmark::State& S) { Run(S, TReportKind::ProfitLoss, true); }
void BM_ProfitLossBasic(benchmark::State& S) { Run(S, TReportKind::ProfitLoss, false); }
void BM_AssetDetailed(benchmark::State& S) { Run(S, TReportKind::Asset, true); }
void BM_ProfitLossDetailedCompared(benchmark::State& S) { RunCompared(S, TReportKind::ProfitLoss); }
void BM_AssetDetailedCompared(benchmark::State& S) { RunCompared(S, TReportKind::Asset); }

}  // namespace

BENCHMARK(BM_ProfitLossDetailed)->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly(true);
BENCHMARK(BM_ProfitLossBasic)->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly(true);
BENCHMARK(BM_ProfitLossDetailedCompared)->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly(true);
BENCHMARK(BM_DrillDownSelection)->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly(true);
BENCHMARK(BM_AssetDetailed)->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly(true);
BENCHMARK(BM_AssetDetailedCompared)->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly(true);
BENCHMARK_MAIN();
