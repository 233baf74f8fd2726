#pragma once
// The rules of the print range dialog: all pages or a selection of them, and the copies.
#include <limits>

struct TPrintRange {
  int First = 1, Last = 1, Copies = 1;
};

class TPrintRangeLogic {
 public:
  // No cap below what a report can have: a page holds at least one row, and a report has at most
  // as many rows as an int counts.
  static constexpr int MaxPage = std::numeric_limits<int>::max();
  static constexpr int MaxPageDigits = 10;

  TPrintRangeLogic(int PageCount, int Copies);

  bool Selection() const { return SelectionChosen; }
  void ChooseAllPages() { SelectionChosen = false; }
  void ChooseSelection() { SelectionChosen = true; }

  // The page boxes: From within 1..page count, To at most the page count.
  double From() const { return FromValue; }
  double To() const { return ToValue; }
  void SetFrom(double Value);
  void SetTo(double Value);
  // On leaving To, and on entering the copies box, its arrows or a button: a From beyond To
  // is brought back to To.
  void MendRange();

  int Copies() const { return CopiesValue; }
  void SetCopies(int Value) { CopiesValue = Value < 0 ? 0 : Value; }  // as typed; see LeaveCopies
  void CopiesUp() { ++CopiesValue; }
  void CopiesDown();
  void LeaveCopies();  // 0 copies becomes 1

  TPrintRange Result() const;

 private:
  int PageCount;
  bool SelectionChosen = false;
  double FromValue = 1, ToValue = 1;
  int CopiesValue = 1;
};
