/*
 * Lists the history's done and undone steps as one set of rows and turns a chosen row into an undo
 * or redo count.
 */
#include "UndoHistoryList.h"

#include "UndoHistory.h"

std::vector<TUndoHistoryList::TRow> TUndoHistoryList::Rows() const {
  std::vector<TRow> rows;
  for (const TUndoStep& s : history_.Done()) rows.push_back({s.Name, false});
  const auto& undone = history_.Undone();
  for (auto it = undone.rbegin(); it != undone.rend(); ++it) rows.push_back({it->Name, true});
  return rows;
}

int TUndoHistoryList::CurrentRow() const { return static_cast<int>(history_.Done().size()) - 1; }

void TUndoHistoryList::Plan(int row, bool& back, int& count) const {
  const int done = static_cast<int>(history_.Done().size());
  const int all = done + static_cast<int>(history_.Undone().size());
  count = 0;
  back = row < done;
  if (row < 0 || row >= all) return;
  // With 3 done and 2 undone, row 1 undoes 3-1 = 2 steps and row 4 redoes 4-3+1 = 2; any row
  // outside 0..4 leaves count 0.
  count = back ? done - row : row - done + 1;
}
