// Undo and redo on the 1,000,000-transaction example book, written through to a copy of the book
// file with every write synced as in the program, each followed by what the main window does after
// a change of the book (orders, date limits, RecalcAll):
//   an import of 50,000 lines undone and redone (goal: the undo within 2 s),
//   one new transaction undone and redone, an edit of one transaction undone (goal: 50 ms),
//   each with and without the recomputation, which every change of the book is followed by.
// The book is made by `qbtool example` when missing (QB_BENCH_BOOK overrides its path); each
// benchmark works on a fresh copy.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <random>

#include "BenchBook.h"
#include "ChangeBatch.h"
#include "FileManager.h"
#include "LoadSequence.h"
#include "ScriptedPrompts.h"
#include "UndoHistory.h"

namespace {
constexpr int ImportLines = 50000;

struct TOpenBook {
  TBookLists Lists;
  TScriptedPrompts Prompts;
  TFileManager FM{Lists, Prompts};
  std::unique_ptr<TUndoHistory> History;
  explicit TOpenBook(const std::string& Name) {
    FM.DriveKindProbe = [](const std::string&) { return dkFixed; };
    FM.AutoBackup = false;
    Prompts.DefaultAnswer = mbNo;
    FM.InstallWriteThrough();
    if (!FM.Open(Name, true) || !RunLoadSequence(Lists)) std::abort();
    History = std::make_unique<TUndoHistory>(Lists, FM);
  }
  ~TOpenBook() {
    History.reset();
    FM.Close(true, false);
  }
};

// A fresh copy of the book, opened writable.
std::unique_ptr<TOpenBook> FreshBook() {
  const std::string Copy = Book() + ".undo-copy.qbk";
  std::filesystem::copy_file(Book(), Copy, std::filesystem::copy_options::overwrite_existing);
  return std::make_unique<TOpenBook>(Copy);
}

// What the main window runs after an import or an undo (the worksheets' default orders); after
// an undo the transactions are in date order already.
void AfterChange(TBookLists& L, bool DateOrdered = false) {
  L.Trans.SetDateRange(0);
  L.MainActs.SortBy(0);
  L.SubActs.SortBy(1);
  L.Groups.SortBy(0);
  L.Cats.SortBy(1);
  if (!DateOrdered || L.Trans.MasterList() != L.Trans.DisplayList()) L.Trans.OrderDisplay(1);
  RecalcAll(L);
}

TTransRec* NewTrans(TBookLists& L, std::int32_t No, std::mt19937& Rng) {
  const TSubActRec& Sub = L.SubActs.Items(static_cast<int>(Rng() % static_cast<unsigned>(L.SubActs.Count())));
  auto* R = new TTransRec;
  R->TransNo = No;
  R->Kind = Sub.Kind;
  R->MainActNo = Sub.MainActNo;
  R->SubActNo = Sub.ActNo;
  R->GroupNo = static_cast<std::int16_t>(L.Groups.Items(0).GroupNo);
  R->BookNo = static_cast<std::int16_t>(L.Books.Items(0).BookNo);
  R->Date = L.Trans.DateFrom + 1 + Rng() % 1200;
  R->Amount = (1 + Rng() % 500000) * 100;
  R->Reference = "R" + std::to_string(No);
  R->Details = "imported line " + std::to_string(No);
  return R;
}

// An import as the statement import writes it: room made, every line added in one batch, then
// the list in date order and recalculated; one step.
void Import(TOpenBook& B) {
  TBookLists& L = B.Lists;
  std::mt19937 Rng(7);
  std::int32_t No = L.Trans.NextTransNo();
  {
    TChangeBatch Batch(L.Batch);
    L.Batch.ReserveTrans(ImportLines);
    for (int I = 0; I < ImportLines; ++I) {
      TTransRec* R = NewTrans(L, No++, Rng);
      L.Trans.Add(R);
      LinkTransaction(L, *R);
    }
  }
  L.Trans.SortMasterByDate();
  AfterChange(L);
  B.History->Seal(skImport);
}

void BM_UndoImport50kOn1M(benchmark::State& State) {
  for (auto _ : State) {
    State.PauseTiming();
    auto B = FreshBook();
    const int Before = B->Lists.Trans.Count();
    Import(*B);
    State.ResumeTiming();
    if (B->History->Undo() != TUndoHistory::urDone) State.SkipWithError("undo failed");
    AfterChange(B->Lists, true);
    State.PauseTiming();
    if (B->Lists.Trans.Count() != Before || B->FM.ReadOnly) State.SkipWithError("not undone");
    B.reset();
    State.ResumeTiming();
  }
  State.counters["lines"] = ImportLines;
}

void BM_RedoImport50kOn1M(benchmark::State& State) {
  for (auto _ : State) {
    State.PauseTiming();
    auto B = FreshBook();
    Import(*B);
    const int After = B->Lists.Trans.Count();
    if (B->History->Undo() != TUndoHistory::urDone) State.SkipWithError("undo failed");
    AfterChange(B->Lists);
    State.ResumeTiming();
    if (B->History->Redo() != TUndoHistory::urDone) State.SkipWithError("redo failed");
    AfterChange(B->Lists, true);
    State.PauseTiming();
    if (B->Lists.Trans.Count() != After || B->FM.ReadOnly) State.SkipWithError("not redone");
    B.reset();
    State.ResumeTiming();
  }
  State.counters["lines"] = ImportLines;
}

// One book for the small steps: each iteration makes a step untimed and times its undo (and redo).
TOpenBook& SmallStepBook() {
  static std::unique_ptr<TOpenBook> B = FreshBook();
  return *B;
}

// One new transaction as the transaction form saves it: one step.
void NewTransactionStep(TOpenBook& B, std::mt19937& Rng) {
  TTransRec* R = NewTrans(B.Lists, B.Lists.Trans.NextTransNo(), Rng);
  B.Lists.Trans.Add(R);
  LinkTransaction(B.Lists, *R);
  B.Lists.Trans.SortMasterByDate();
  AfterChange(B.Lists);
  B.History->Seal(skTransaction);
}

void BM_UndoNewTransactionOn1M(benchmark::State& State) {
  TOpenBook& B = SmallStepBook();
  std::mt19937 Rng(11);
  for (auto _ : State) {
    State.PauseTiming();
    NewTransactionStep(B, Rng);
    State.ResumeTiming();
    if (B.History->Undo() != TUndoHistory::urDone) State.SkipWithError("undo failed");
    if (State.range(0)) AfterChange(B.Lists, true);
  }
}

void BM_RedoNewTransactionOn1M(benchmark::State& State) {
  TOpenBook& B = SmallStepBook();
  std::mt19937 Rng(12);
  for (auto _ : State) {
    State.PauseTiming();
    NewTransactionStep(B, Rng);
    if (B.History->Undo() != TUndoHistory::urDone) State.SkipWithError("undo failed");
    AfterChange(B.Lists);
    State.ResumeTiming();
    if (B.History->Redo() != TUndoHistory::urDone) State.SkipWithError("redo failed");
    if (State.range(0)) AfterChange(B.Lists, true);
  }
}

void BM_UndoEditOfOneTransactionOn1M(benchmark::State& State) {
  TOpenBook& B = SmallStepBook();
  std::mt19937 Rng(13);
  for (auto _ : State) {
    State.PauseTiming();
    const int I = static_cast<int>(Rng() % static_cast<unsigned>(B.Lists.Trans.Count()));
    TTransRec& R = B.Lists.Trans.Items(I);
    R.Amount += 100;
    R.Details = "edited " + std::to_string(Rng() % 1000);
    B.Lists.Trans.NotifyChanged(I);
    AfterChange(B.Lists);
    B.History->Seal(skTransaction);
    State.ResumeTiming();
    if (B.History->Undo() != TUndoHistory::urDone) State.SkipWithError("undo failed");
    if (State.range(0)) AfterChange(B.Lists, true);
  }
}

// The recomputation alone, for comparison: what every change costs the main window.
void BM_AfterChangeOn1M(benchmark::State& State) {
  TOpenBook& B = SmallStepBook();
  for (auto _ : State) AfterChange(B.Lists);
}
}  // namespace

BENCHMARK(BM_UndoImport50kOn1M)->Unit(benchmark::kMillisecond)->Iterations(1)->Repetitions(3);
BENCHMARK(BM_RedoImport50kOn1M)->Unit(benchmark::kMillisecond)->Iterations(1)->Repetitions(3);
// Argument 1: with the main window's recomputation after it (what the user waits for); 0: the
// undo or redo alone (the lists, the write-through, the journal).
BENCHMARK(BM_UndoNewTransactionOn1M)->Unit(benchmark::kMillisecond)->Iterations(20)->Arg(1)->Arg(0);
BENCHMARK(BM_RedoNewTransactionOn1M)->Unit(benchmark::kMillisecond)->Iterations(20)->Arg(1)->Arg(0);
BENCHMARK(BM_UndoEditOfOneTransactionOn1M)->Unit(benchmark::kMillisecond)->Iterations(20)->Arg(1)->Arg(0);
BENCHMARK(BM_AfterChangeOn1M)->Unit(benchmark::kMillisecond)->Iterations(10);

BENCHMARK_MAIN();
