#pragma once
// A clock the test sets and moves.
#include "BackupClock.h"

struct TFakeClock : TBackupClock {
  TCivilTime T;
  TCivilTime Now() const override { return T; }
  void Set(int Y, int Mo, int D, int H = 12, int Mi = 0, int S = 0) { T = TCivilTime{Y, Mo, D, H, Mi, S}; }
  void Advance(std::int64_t Seconds) { T = TCivilTime::FromSeconds(T.Seconds() + Seconds); }
};
