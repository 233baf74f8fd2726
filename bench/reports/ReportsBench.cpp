// Print screen of the 1,000,000-transaction book's transaction worksheet: the time from the
// command to the first page painted in the preview, and all pages into a PDF with the resident
// memory sampled along the way (by our writer; BM_PrintScreenQtPdfEveryPage: by Qt's). Run
// with QT_QPA_PLATFORM=offscreen, e.g.
//   QT_QPA_PLATFORM=offscreen build/bench/reports/reports_bench --benchmark_repetitions=5
//     (add --benchmark_report_aggregates_only=true for the median alone)
// QB_BENCH_TRANSACTIONS=20000 builds a smaller book (for profiling under callgrind).
#include <QApplication>
#include <QEventLoop>
#include <QFile>
#include <QFileInfo>
#include <QPdfWriter>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

#include "DefaultColumnSets.h"
#include "MoneyFormat.h"
#include "PageRun.h"
#include "PrintScreenLogic.h"
#include "PrintScreenRpt.h"
#include "QRSpecPreview.h"
#include "ReportPdf.h"
#include "SyntheticBook.h"

namespace {

struct Book {
  TBookLists L;
  TGridInfo Grid;
  Book() {
    TBookSize Size;
    if (int N = qEnvironmentVariableIntValue("QB_BENCH_TRANSACTIONS"); N > 0) Size.Transactions = N;
    BuildSyntheticBook(L, Size);
    LoadDefaultGridInfo(0, Grid);
    Grid.SortIndex = 1;  // by date, so the running balance prints too
    Grid.SortDirection = sdAscending;
    TColumns& C = Grid.ColInfo;
    C.SetTotalText(0, std::to_string(L.Trans.VisibleCount));
    C.SetTotalText(9, FormatMoney(L.Trans.IncomeTotal));
    C.SetTotalText(10, FormatMoney(L.Trans.ExpenseTotal));
    C.SetTotalText(11, FormatMoney(L.Trans.IncomeTotal - L.Trans.ExpenseTotal));
  }
};

Book& TheBook() {
  static Book B;
  return B;
}

double ResidentMb() {
  QFile Status("/proc/self/status");
  if (!Status.open(QIODevice::ReadOnly)) return 0;
  for (const QByteArray& Line : Status.readAll().split('\n'))
    if (Line.startsWith("VmRSS:")) return Line.mid(6).trimmed().split(' ').value(0).toDouble() / 1024;
  return 0;
}

// From the command (the report laid out for the run) to page 1 painted in the preview.
void BM_PrintScreenFirstPageInPreview(benchmark::State& State) {
  Book& B = TheBook();
  for (auto _ : State) {
    TPrintScreenRpt Report(B.L, B.Grid, pvTransactions);
    Report.Layout();
    TQRSpecPreview Preview(Report, Report.Page, {});
    QEventLoop Wait;
    QObject::connect(&Preview, &TQRSpecPreview::PagePainted, &Wait, &QEventLoop::quit);
    Preview.resize(1200, 900);
    Preview.show();
    Wait.exec();
    State.PauseTiming();
    Preview.close();
    QCoreApplication::processEvents();
    State.ResumeTiming();
    State.counters["pages"] = Report.PageEstimate();
  }
}
BENCHMARK(BM_PrintScreenFirstPageInPreview)->Unit(benchmark::kMillisecond)->UseRealTime();

// Every page into a PDF file as "Print to PDF" writes it (our own writer); memory sampled at
// page 100 and along the way must stay level (no page is kept).
void BM_PrintScreenAllPagesToPdf(benchmark::State& State) {
  Book& B = TheBook();
  QTemporaryDir Dir;
  for (auto _ : State) {
    TPrintScreenRpt Report(B.L, B.Grid, pvTransactions);
    Report.Layout();
    if (!DirectPdfFits(Report, Report.Page)) {
      State.SkipWithError("the worksheet does not fit the direct PDF writer");
      return;
    }
    double At100 = 0, Peak = 0;
    int Pages = 0;
    WriteReportPdf(Report, Report.Page, Dir.filePath("all.pdf"), "bench", 0, 0, 1, [&](int Page, int) {
      Pages = Page;
      if (Page % 500 == 0 || Page == 100) {
        double Mb = ResidentMb();
        if (Page == 100) At100 = Mb;
        Peak = std::max(Peak, Mb);
      }
      return true;
    });
    State.counters["pages"] = Pages;
    State.counters["rss_mb_page100"] = At100;
    State.counters["rss_mb_peak"] = Peak;
    State.counters["file_mb"] = QFileInfo(Dir.filePath("all.pdf")).size() / 1e6;
  }
}
BENCHMARK(BM_PrintScreenAllPagesToPdf)->Unit(benchmark::kSecond)->UseRealTime()->Iterations(1);

// The same pages through Qt's PDF output, one page per turn as a print to a printer runs:
// the path of other fonts and of reports that draw bands themselves.
void BM_PrintScreenQtPdfEveryPage(benchmark::State& State) {
  Book& B = TheBook();
  QTemporaryDir Dir;
  for (auto _ : State) {
    TPrintScreenRpt Report(B.L, B.Grid, pvTransactions);
    Report.Layout();
    QPdfWriter Writer(Dir.filePath("all.pdf"));
    TPageRun Run(Report, Report.Page);
    double Peak = 0;
    QObject::connect(&Run, &TPageRun::PageProduced, [&](int Page) {
      if (Page % 500 == 0) Peak = std::max(Peak, ResidentMb());
    });
    Run.RunToEnd(&Writer);
    State.counters["pages"] = Run.PagesProduced();
    State.counters["rss_mb_peak"] = Peak;
  }
}
BENCHMARK(BM_PrintScreenQtPdfEveryPage)->Unit(benchmark::kSecond)->UseRealTime()->Iterations(1);

}  // namespace

int main(int argc, char** argv) {
  QApplication App(argc, argv);
  TheBook();  // built before any timing
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  return 0;
}
