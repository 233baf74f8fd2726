// Exporting a book of a million transactions (every list chosen) as text and as HTML, and its
// transactions worksheet (default columns) as an .xlsx workbook and as CSV.
// Goals: text at most 2 s, HTML at most 4 s, the workbook at most 10 s (qbtool's, with the open
// of the example book: qbtool_xlsx_bench.sh beside this file). The HTML file of such a book is about 790 MB, so the
// time depends on how fast the file system takes it; QB_BENCH_DIR=/dev/shm measures without a disk.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "DefaultColumnSets.h"
#include "ExportRunner.h"
#include "SheetWriter.h"
#include "WorksheetSheets.h"
#include "SyntheticBook.h"

namespace {

struct TBench {
  TBookLists L;
  TGridInfo Grids[ColumnSetCount];
  TQBInfo Info;
  std::string Dir;

  TBench() {
    TBookSize Size;
    Size.EntryOrder = true;  // as a book file is kept and compacted
    BuildSyntheticBook(L, Size);
    for (int S = 0; S < ColumnSetCount; ++S) LoadDefaultGridInfo(S, Grids[S]);
    L.SubActs.SortBy(Grids[2].SortIndex);
    L.Cats.SortBy(Grids[4].SortIndex);
    Info.IncludeDisabledInCalc = IncludeDisabledInCalc;
    Info.SortedByDateAscending = true;
    Info.Trans = &L.Trans;
    Info.MainActs = &L.MainActs;
    Info.SubActs = &L.SubActs;
    Info.Groups = &L.Groups;
    Info.Cats = &L.Cats;
    Info.TransGrid = &Grids[0];
    Info.MainActGrid = &Grids[1];
    Info.SubActGrid = &Grids[2];
    Info.GroupGrid = &Grids[3];
    Info.CatGrid = &Grids[4];
    Info.BaseName = "Benchmark";
    // QB_BENCH_DIR picks the file system written to (the temporary folder by default).
    const char* Where = std::getenv("QB_BENCH_DIR");
    std::filesystem::path Base = Where && *Where ? std::filesystem::path(Where) : std::filesystem::temp_directory_path();
    std::string Pattern = (Base / "qbexportbench-XXXXXX").string();
    Dir = mkdtemp(Pattern.data());
  }
  ~TBench() { std::filesystem::remove_all(Dir); }
};

TBench& Book() {
  static TBench B;
  return B;
}

void Export(benchmark::State& State, TExportKind Kind) {
  TBench& B = Book();
  const std::string Name = B.Dir + (Kind == ekText ? "/book.txt" : Kind == ekHtml ? "/book.htm" : "/book.xlsx");
  const unsigned Choice = Kind == ekXlsx ? unsigned(esTransactions) : unsigned(esAll);
  std::uintmax_t Bytes = 0;
  for (auto _ : State) {
    TExportResult R = WriteExport(Kind, B.Info, Choice, Name);
    if (!R.Written) State.SkipWithError(R.Message.c_str());
    Bytes = std::filesystem::file_size(Name);
  }
  State.counters["rows"] = B.L.Trans.VisibleCount;
  State.counters["MB"] = static_cast<double>(Bytes) / 1e6;
  State.SetBytesProcessed(static_cast<std::int64_t>(Bytes) * State.iterations());
}

void BM_ExportText(benchmark::State& State) { Export(State, ekText); }
void BM_ExportHtml(benchmark::State& State) { Export(State, ekHtml); }
void BM_ExportXlsx(benchmark::State& State) { Export(State, ekXlsx); }

void BM_ExportSheetCsv(benchmark::State& State) {
  TBench& B = Book();
  const std::string Name = B.Dir + "/book.csv";
  for (auto _ : State) {
    const auto Sheets = WorksheetSheets(B.Info, esTransactions);
    std::string Error;
    if (!WriteCsv({Sheets[0].get()}, Name, Error)) State.SkipWithError(Error.c_str());
  }
  State.counters["MB"] = static_cast<double>(std::filesystem::file_size(Name)) / 1e6;
}

// The transactions sheet's rows as the writers read them, without a writer: the part of the
// workbook's time that is ours. The rest is libxlsxwriter's cell XML and its deflate at close.
void BM_ExportSheetRows(benchmark::State& State) {
  TBench& B = Book();
  std::size_t Cells = 0;
  for (auto _ : State) {
    const auto Sheets = WorksheetSheets(B.Info, esTransactions);
    std::vector<TCell> Row;
    bool Bold = false;
    Cells = 0;
    for (std::size_t R = 0; R < Sheets[0]->RowCount(); ++R) {
      Sheets[0]->Row(R, Row, Bold);
      for (const TCell& C : Row) Cells += C.Kind != TCellKind::Empty;
    }
    benchmark::DoNotOptimize(Cells);
  }
  State.counters["cells"] = double(Cells);
}

}  // namespace

BENCHMARK(BM_ExportText)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_ExportHtml)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_ExportXlsx)->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK(BM_ExportSheetCsv)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_ExportSheetRows)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK_MAIN();
