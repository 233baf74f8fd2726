/*
 * A lazily built singleton reads QB_OPEN_TIMES once and holds a clock. Start restarts it; each
 * later Mark prints the time since the previous mark, and a Mark before any Start prints nothing.
 */
#include "OpenTimes.h"

#include <QtGlobal>
#include <sys/resource.h>

#include <cstdio>

TOpenTimes& TOpenTimes::Instance() {
  static TOpenTimes times = [] {
    TOpenTimes t;
    t.on_ = qEnvironmentVariableIsSet("QB_OPEN_TIMES");
    return t;
  }();
  return times;
}

void TOpenTimes::Start() {
  TOpenTimes& t = Instance();
  if (!t.on_) return;
  t.clock_.start();
  t.last_ = 0;
}

void TOpenTimes::Mark(const char* stage) {
  TOpenTimes& t = Instance();
  if (!t.on_ || !t.clock_.isValid()) return;
  const qint64 now = t.clock_.nsecsElapsed();
  rusage use{};
  getrusage(RUSAGE_SELF, &use);  // the peak so far: which stage sets it
  // The factor 1024 treats ru_maxrss as kilobytes: 200000 of them print as 204.8 MB.
  std::fprintf(stderr, "open: %-22s %7.1f ms (at %7.1f), peak %6.1f MB\n", stage, double(now - t.last_) / 1e6,
               double(now) / 1e6, double(use.ru_maxrss) * 1024 / 1e6);
  t.last_ = now;
}
