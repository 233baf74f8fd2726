#pragma once
// One step of the undo history for the life of the object: everything the command writes to the
// book meanwhile is undone and redone as one ("Undo Delete Transaction 2681"). Steps begun while
// another lasts are part of it.
#include "StepNames.h"

class TMain;

class TStepScope {
 public:
  TStepScope(TMain* main, TStepKind kind);
  ~TStepScope();
  TStepScope(const TStepScope&) = delete;
  TStepScope& operator=(const TStepScope&) = delete;

 private:
  TMain* main_;
  TStepKind kind_;
};
