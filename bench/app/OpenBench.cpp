// The program on the 1,000,000-transaction example book (bench/storage/BenchBook.h):
//   BM_OpenToIdle         - a fresh process: the main window (long-lived forms made, as behind
//                           the splash screen) opens the book; from the call until the last paint
//                           before the program is idle (nothing painted for a while).
//   BM_PeakAfterOpen      - that process's peak resident memory.
//   BM_PeakAfterRound     - the same after a round of every window: the five worksheets, the
//                           transaction form, account and group editors, transfers, reconcile,
//                           the five charts and the reports dialog, each shown and closed.
//   BM_CashFlowToLastPaint - in one process with the book open: the cash flow chart command (what
//                           its key runs) until the window's last paint; closed between runs.
//                           after_change:1 marks the list changed before each run (the data is
//                           built again, as after an edit); 0 opens it on the unchanged book.
// Run with QT_QPA_PLATFORM=offscreen (set when missing). QB_OPEN_TIMES=1 with --open-once BOOK
// prints where the open's time goes, stage by stage; QB_BENCH_VERBOSE=1 with --round-once BOOK the
// memory after each window (and by which mappings it grew), and QB_BENCH_SHOTS=DIR saves the main
// window and each window of the round as PNG files there.
#include <QApplication>
#include <QDialog>
#include <QElapsedTimer>
#include <QMessageBox>
#include <QScreen>
#include <QTabBar>
#include <QTemporaryDir>
#include <QTimer>
#include <benchmark/benchmark.h>
#include <malloc.h>
#include <sys/resource.h>

#include <cstdio>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <string>

#include "AppSettings.h"
#include "BenchBook.h"
#include "BookSession.h"
#include "Grid3.h"
#include "MainWindow.h"
#include "OpenTimes.h"
#include "ScriptedPrompts.h"
#include "SettingsStore.h"

namespace {
QTemporaryDir& Dir() {
  static QTemporaryDir dir;
  return dir;
}

// The resident memory now, for the verbose lines: how far below the peak a window starts, and
// how much of it is the heap and how much the libraries' pages.
std::string RssNow() {
  long anon = 0, file = 0, kb = 0;
  if (FILE* f = std::fopen("/proc/self/status", "r")) {
    char line[256];
    while (std::fgets(line, sizeof line, f)) {
      if (std::sscanf(line, "RssAnon: %ld kB", &kb) == 1) anon = kb;
      if (std::sscanf(line, "RssFile: %ld kB", &kb) == 1) file = kb;
    }
    std::fclose(f);
  }
  const struct mallinfo2 heap = mallinfo2();
  return "now " + std::to_string(anon + file) + " kB (anonymous " + std::to_string(anon) + ", files " +
         std::to_string(file) + "; heap in use " + std::to_string((heap.uordblks + heap.hblkhd) / 1024) +
         " kB, free in the heap " + std::to_string(heap.fordblks / 1024) + " kB)";
}

// Resident kB by mapping (a library, a font, the heap, anonymous memory), for the verbose lines:
// what each window added (or gave back) since the last call, by at least 64 kB. A window that
// loads libraries shows them here.
void MappingsChange() {
  static std::map<std::string, long> last;
  std::map<std::string, long> now;
  if (FILE* f = std::fopen("/proc/self/smaps", "r")) {
    char line[1024];
    std::string name;
    long kb = 0;
    while (std::fgets(line, sizeof line, f)) {
      char path[800] = "";
      unsigned long from = 0, to = 0;
      if (std::sscanf(line, "%lx-%lx %*s %*s %*s %*s %799[^\n]", &from, &to, path) >= 2)
        name = path[0] ? path : "[anonymous]";
      else if (std::sscanf(line, "Rss: %ld kB", &kb) == 1)
        now[name] += kb;
    }
    std::fclose(f);
  }
  for (const auto& [name, kbNow] : now)
    if (const long by = kbNow - last[name]; !last.empty() && (by >= 64 || by <= -64))
      std::fprintf(stderr, "  %+7ld kB %s\n", by, name.c_str());
  last = std::move(now);
}

long PeakKb() {
  rusage use{};
  getrusage(RUSAGE_SELF, &use);
  return use.ru_maxrss;
}

// Remembers when the last paint of any widget happened.
class TPaintWatch : public QObject {
 public:
  QElapsedTimer Clock;
  qint64 LastPaintNs = -1;
  int Paints = 0;
  TPaintWatch() {
    Clock.start();
    qApp->installEventFilter(this);
  }
  ~TPaintWatch() override { qApp->removeEventFilter(this); }
  bool eventFilter(QObject* o, QEvent* e) override {
    if (e->type() == QEvent::Paint) {
      LastPaintNs = Clock.nsecsElapsed();
      ++Paints;
    }
    return QObject::eventFilter(o, e);
  }
  // Processes events until nothing has been painted for QuietMs; false when nothing painted at all
  // within the limit.
  bool WaitIdle(int QuietMs = 150, int LimitMs = 20000) {
    QElapsedTimer limit;
    limit.start();
    for (;;) {
      QApplication::processEvents(QEventLoop::AllEvents, 10);
      const qint64 now = Clock.nsecsElapsed();
      if (Paints > 0 && now - LastPaintNs > qint64(QuietMs) * 1000000) return true;
      if (limit.elapsed() > LimitMs) return Paints > 0;
    }
  }
};

// Closes every modal window a command opens once it has been painted and is idle, then calls
// back; runs while the command's own event loop runs.
class TModalCloser : public QObject {
 public:
  explicit TModalCloser(TPaintWatch& w) : watch_(w) {
    timer_.setInterval(5);
    connect(&timer_, &QTimer::timeout, this, [this] { Poll(); });
    timer_.start();
  }
  std::function<void(QWidget*, qint64 lastPaintNs)> OnIdle;

 private:
  void Poll() {
    QWidget* w = QApplication::activeModalWidget();
    if (!w) {
      seen_ = nullptr;
      return;
    }
    if (w != seen_) {
      seen_ = w;
      paintsAtSight_ = watch_.Paints;
      return;
    }
    const qint64 now = watch_.Clock.nsecsElapsed();
    if (watch_.Paints == paintsAtSight_ && now - watch_.LastPaintNs < 150000000) return;
    if (now - watch_.LastPaintNs < 150000000) return;  // still painting
    if (OnIdle) OnIdle(w, watch_.LastPaintNs);
    if (auto* d = qobject_cast<QDialog*>(w)) d->reject();
    else w->close();
  }
  TPaintWatch& watch_;
  QTimer timer_;
  QWidget* seen_ = nullptr;
  int paintsAtSight_ = 0;
};

struct TProgram {
  TScriptedPrompts prompts;
  TMain main{nullptr, &prompts};
  TProgram() {
    prompts.DefaultAnswer = mbNo;  // no backup questions on closing
    // A user's opening, not the first start's (which fits the columns to the first book once).
    WriteAppInt(QStringLiteral("FitColumns"), 0);
    main.CreateLongLivedForms();
    main.RestorePlacement = false;
    main.resize(1280, 800);
    main.show();
    QApplication::processEvents();
  }
  ~TProgram() { main.CloseBook(); }
};

// The fresh process's part: prints "open_ms peak_kb_after_open peak_kb_after_round".
int OpenOnce(const std::string& book, bool round) {
  TProgram p;
  TPaintWatch watch;
  const qint64 start = watch.Clock.nsecsElapsed();
  if (!p.main.OpenBookFile(QString::fromStdString(book))) return 1;
  TOpenTimes::Mark("open returned");
  p.main.repaint();
  TOpenTimes::Mark("first paint");
  const qint64 returned = watch.Clock.nsecsElapsed();
  if (!watch.WaitIdle()) return 2;
  if (qEnvironmentVariableIsSet("QB_BENCH_VERBOSE"))
    std::fprintf(stderr, "open returned after %.1f ms, last paint %.1f ms, %d paints\n", double(returned - start) / 1e6,
                 double(watch.LastPaintNs - start) / 1e6, watch.Paints);
  const double openMs = double(watch.LastPaintNs - start) / 1e6;
  const long afterOpen = PeakKb();
  long afterRound = afterOpen;
  if (round) {
    for (int tab = 1; tab <= 5; ++tab) {
      p.main.TabControl()->setCurrentIndex(tab % 5);
      p.main.Grid()->repaint();
      QApplication::processEvents();
    }
    const bool Verbose = qEnvironmentVariableIsSet("QB_BENCH_VERBOSE");  // which window raises the peak
    if (Verbose) std::fprintf(stderr, "after the tabs: peak %ld kB, %s\n", PeakKb(), RssNow().c_str());
    if (Verbose) MappingsChange();
    TModalCloser closer(watch);
    // QB_BENCH_SHOTS=DIR: each window of the round as it was when idle, for a look.
    const QString shots = qEnvironmentVariable("QB_BENCH_SHOTS");
    int step = 0;
    if (!shots.isEmpty()) {
      p.main.grab().save(shots + QStringLiteral("/main.png"));
      closer.OnIdle = [&](QWidget* w, qint64) {
        w->grab().save(shots + QStringLiteral("/window-%1.png").arg(step));
        // What the window system shows (under X): a form shown again is drawn whole.
        if (QScreen* screen = QGuiApplication::primaryScreen())
          screen->grabWindow(0).save(shots + QStringLiteral("/screen-%1.png").arg(step));
      };
    }
    const std::function<void()> commands[] = {
        [&] { p.main.NewTransaction(); },   [&] { p.main.AccountsCommand(); },
        [&] { p.main.GroupsCommand(); },    [&] { p.main.TransfersCommand(); },
        [&] { p.main.ReconcileCommand(); }, [&] { p.main.ChartSequence(10); },
        [&] { p.main.ChartSequence(11); },  [&] { p.main.ChartSequence(16); },
        [&] { p.main.ChartSequence(13); },  [&] { p.main.ChartSequence(14); },
        [&] { p.main.ReportsCommand(); },
    };
    for (const auto& command : commands) {
      command();
      watch.WaitIdle(50);
      if (Verbose) std::fprintf(stderr, "after command %d: peak %ld kB, %s\n", step, PeakKb(), RssNow().c_str());
      if (Verbose) MappingsChange();
      ++step;
    }
    afterRound = PeakKb();
  }
  std::printf("%.3f %ld %ld\n", openMs, afterOpen, afterRound);
  return 0;
}

struct TFresh {
  double Ms = 0;
  long AfterOpenKb = 0, AfterRoundKb = 0;
};

bool RunFresh(bool round, TFresh& out) {
  static const std::string self = std::filesystem::read_symlink("/proc/self/exe").string();
  const std::string cmd = "'" + self + "' " + (round ? "--round-once '" : "--open-once '") + Book() + "'";
  FILE* child = popen(cmd.c_str(), "r");
  if (!child) return false;
  const bool ok = std::fscanf(child, "%lf %ld %ld", &out.Ms, &out.AfterOpenKb, &out.AfterRoundKb) == 3;
  return pclose(child) == 0 && ok;
}

void BM_OpenToIdle(benchmark::State& state) {
  for (auto _ : state) {
    TFresh out;
    if (!RunFresh(false, out)) state.SkipWithError("child failed");
    state.SetIterationTime(out.Ms / 1000);
  }
}
BENCHMARK(BM_OpenToIdle)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(1)->Repetitions(5)
    ->ReportAggregatesOnly(true);

void PeakCounters(benchmark::State& state, double kb) {
  const double bytes = kb * 1024, file = double(std::filesystem::file_size(Book()));
  state.counters["peak_MB"] = bytes / 1e6;
  state.counters["peak_MiB"] = bytes / 1048576;
  state.counters["peak_over_file"] = bytes / file;
}

void BM_PeakAfterOpen(benchmark::State& state) {
  TFresh out;
  for (auto _ : state)
    if (!RunFresh(false, out)) state.SkipWithError("child failed");
  PeakCounters(state, double(out.AfterOpenKb));
}
BENCHMARK(BM_PeakAfterOpen)->Unit(benchmark::kMillisecond)->Iterations(1);

void BM_PeakAfterRound(benchmark::State& state) {
  TFresh out;
  for (auto _ : state)
    if (!RunFresh(true, out)) state.SkipWithError("child failed");
  PeakCounters(state, double(out.AfterRoundKb));
}
BENCHMARK(BM_PeakAfterRound)->Unit(benchmark::kMillisecond)->Iterations(1);

// The window is opened as its menu item and key do (ChartSequence), on the open book; the first
// run builds what later runs may keep.
void BM_CashFlowToLastPaint(benchmark::State& state) {
  static TProgram* p = nullptr;
  if (!p) {
    p = new TProgram;
    if (!p->main.OpenBookFile(QString::fromStdString(Book()))) {
      state.SkipWithError("open failed");
      return;
    }
  }
  TPaintWatch watch;
  watch.WaitIdle(50);
  TModalCloser closer(watch);
  qint64 lastPaint = 0;
  closer.OnIdle = [&](QWidget*, qint64 ns) { lastPaint = ns; };
  const bool changed = state.range(0) != 0;
  for (auto _ : state) {
    // As after an edit: the chart's data is built again, not kept from the last opening.
    if (changed) p->main.Lists().Trans.Touch();
    const qint64 start = watch.Clock.nsecsElapsed();
    p->main.ChartSequence(10);
    state.SetIterationTime(double(lastPaint - start) / 1e9);
  }
}
BENCHMARK(BM_CashFlowToLastPaint)->ArgName("after_change")->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->UseManualTime()
    ->Iterations(1)->Repetitions(8)->ReportAggregatesOnly(true);
}  // namespace

int main(int argc, char** argv) {
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication app(argc, argv);
  SetSettingsStoreFile((Dir().path() + QStringLiteral("/settings.conf")).toStdString());
  qputenv("QB_USER_DATA_DIR", (Dir().path() + QStringLiteral("/user")).toUtf8());
  qputenv("XDG_DATA_HOME", (Dir().path() + QStringLiteral("/xdg")).toUtf8());
  if (argc == 3 && (std::string(argv[1]) == "--open-once" || std::string(argv[1]) == "--round-once"))
    return OpenOnce(argv[2], std::string(argv[1]) == "--round-once");
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
