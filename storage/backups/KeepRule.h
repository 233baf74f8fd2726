#pragma once
// Which dated backup copies of a book are kept after a new one is written: the newest Last copies,
// the newest copy of each of the last Days days (today counted), and the newest copy of each of
// the last Months calendar months (this month counted). Every other copy is deleted.
#include <vector>

#include "BackupClock.h"

struct TKeepRule {
  int Last = 10;    // the option "Keep the last N copies"; at least 1
  int Days = 30;
  int Months = 12;
};

// Keep[i] for Stamps[i] (in any order) at the time Now. Copies dated after Now (the clock was set
// back) are kept and take no place in the rule.
std::vector<bool> CopiesToKeep(const std::vector<TCivilTime>& Stamps, const TCivilTime& Now, const TKeepRule& Rule);
