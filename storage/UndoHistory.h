#pragma once
// The undo history of the open book. The file manager notes every record it writes into the change
// in progress (TFileManager::Recording); Seal makes the writes since the last step one step. Undo
// and redo put a step's before or after images back into the lists and write them through as one
// change batch, so that a step of several records is journaled like any other change; the caller
// then recomputes (orders, selections, RecalcAll) as after any change.
//
// The history lasts while one book is open and writable: opening, closing or saving a book anew
// and the read-only mode end it. Undo goes strictly back in order, redo forward again until a new
// step drops what was undone. Before a step is put back, every record it wrote must still be as
// the step left it (it is, unless something changed the lists without writing them through); if
// not, nothing is changed and the history ends.
#include <cstddef>
#include <string>
#include <vector>

#include "ChangeRecord.h"
#include "StepNames.h"

class TFileManager;

struct TUndoStep {
  std::string Name;      // "Delete Transaction 2681"
  unsigned GateOps = 0;  // StepGateOps
  TChangeRecord Change;
};

class TUndoHistory {
 public:
  enum TResult { urDone, urNothing, urRefused, urFailed };

  // Records through FM from now on; one history per file manager.
  TUndoHistory(TBookLists& L, TFileManager& FM);
  ~TUndoHistory();
  TUndoHistory(const TUndoHistory&) = delete;
  TUndoHistory& operator=(const TUndoHistory&) = delete;

  // The writes since the last step become a step named for the command Kind (nothing when they
  // changed nothing); what was undone can no longer be redone after a new step.
  void Seal(TStepKind Kind = skChange);
  void Clear();

  const std::vector<TUndoStep>& Done();    // oldest first: the next undo is the last
  const std::vector<TUndoStep>& Undone();  // the next redo is the last
  const TUndoStep* NextUndo();
  const TUndoStep* NextRedo();

  // The step before (urNothing when none). urRefused: its records are not as it left them, and
  // urFailed: the book could not be written (read-only now); both end the history.
  TResult Undo();
  TResult Redo();

  // Older steps are dropped beyond these.
  static constexpr std::size_t MaxSteps = 1000;
  static constexpr std::size_t MaxRecords = 2000000;

 private:
  TBookLists& L;
  TFileManager& FM;
  TChangeRecord Open;  // the change in progress (FM.Recording)
  std::vector<TUndoStep> DoneSteps, UndoneSteps;
  unsigned Epoch = 0;
  void Sync();      // ends the history when the file manager moved on to another file or state
  void Restart();   // an empty change in progress, from the lists as they are now
  void Trim();
  TResult Apply(const TChangeRecord& C, bool Back);
  // The last step of From applied backwards (undo) or forwards, and moved to To.
  TResult Step(std::vector<TUndoStep>& From, std::vector<TUndoStep>& To, bool Back);
};
