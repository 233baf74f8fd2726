#pragma once
// The rows of the undo history window, without the window: the steps done, oldest first, then the
// steps undone in the order a redo takes them; and what choosing a row does.
#include <string>
#include <vector>

class TUndoHistory;

class TUndoHistoryList {
 public:
  struct TRow {
    std::string Name;
    bool Undone = false;
  };
  explicit TUndoHistoryList(TUndoHistory& history) : history_(history) {}

  std::vector<TRow> Rows() const;
  // The row of the last step done (-1: none): the book is as that step left it.
  int CurrentRow() const;
  // Going back to a row: a done step is undone with every later one (back, count); an undone
  // step is redone with every undone one before it. Count 0: nothing to do.
  void Plan(int row, bool& back, int& count) const;

 private:
  TUndoHistory& history_;
};
