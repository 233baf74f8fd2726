#include "OpenTimes.h"

#include <QtGlobal>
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
  std::fprintf(stderr, "open: %-22s %7.1f ms (at %7.1f)\n", stage, double(now - t.last_) / 1e6, double(now) / 1e6);
  t.last_ = now;
}
