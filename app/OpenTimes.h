#pragma once
// Where the time of opening a book goes: with QB_OPEN_TIMES set, each stage of the open prints
// its milliseconds and the peak resident memory so far to standard error ("open: stage 12.3 ms
// ..., peak 190.2 MB"). A diagnostic for the open
// benchmark; unset, a mark costs one test of a flag.
#include <QElapsedTimer>

class TOpenTimes {
 public:
  static void Start();
  static void Mark(const char* stage);

 private:
  static TOpenTimes& Instance();
  bool on_ = false;
  QElapsedTimer clock_;
  qint64 last_ = 0;
};
