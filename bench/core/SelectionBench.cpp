// The transaction selection on a book of a million transactions: a detailed search applied and
// recomputed (goal: at most 150 ms median), and a notes search over every record (at most 250 ms).
// Run with: build/bench/core/selection_bench
#include <benchmark/benchmark.h>

#include "SyntheticBook.h"
#include "TransFind.h"

namespace {
TBookLists& Book() {
  static TBookLists* L = [] {
    auto* Lists = new TBookLists;
    BuildSyntheticBook(*Lists, TBookSize{});
    // Notes as people write them: most transactions have a few words, some none.
    static const char* Words[] = {"Rent", "petrol", "Groceries for the week", "Invoice paid late",
                                  "Caf\xC3\xA9", "Monthly subscription", "", "Repairs to the van"};
    std::mt19937 Rng(7);
    for (TTransRec* R : Lists->Trans.MasterList()) R->Details = Words[Rng() % 8];
    return Lists;
  }();
  return *L;
}

void BM_DetailedSelectionAndRecalc(benchmark::State& State) {
  TBookLists& L = Book();
  TTransFindCriteria C;
  C.Detailed = true;
  C.AmountOp = foBetween;
  C.Amount1 = 1000000;
  C.Amount2 = 3000000;
  C.RefOp = foGreater;
  C.Ref1 = "5";
  for (auto _ : State) {
    ApplyTransactionSelection(L.Trans, C, true);
    TransSelActive = true;
    RecalcAll(L);
  }
  State.counters["visible"] = L.Trans.VisibleCount;
  TransSelActive = false;
}

void BM_NotesContain(benchmark::State& State) {
  TBookLists& L = Book();
  TTransFindCriteria C;
  C.Detailed = true;
  C.NotesContain = "WEEK";
  for (auto _ : State) ComputeFindMatch(L.Trans, C, true);
  int Matches = 0;
  for (const TTransRec* R : L.Trans.MasterList()) Matches += R->FindMatch;
  State.counters["matches"] = Matches;
}
}  // namespace

BENCHMARK(BM_DetailedSelectionAndRecalc)->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly(true);
BENCHMARK(BM_NotesContain)->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly(true);

BENCHMARK_MAIN();
