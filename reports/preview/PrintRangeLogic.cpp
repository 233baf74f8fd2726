/*
 * Holds the print choices as plain values; the dialog feeds it and reads Result.
 */
#include "PrintRangeLogic.h"

#include <algorithm>
#include <cmath>

TPrintRangeLogic::TPrintRangeLogic(int Pages, int Copies)
    : PageCount(std::clamp(Pages, 1, MaxPage)), ToValue(PageCount), CopiesValue(std::max(Copies, 1)) {}

void TPrintRangeLogic::SetFrom(double Value) { FromValue = std::clamp(Value, 1.0, double(PageCount)); }

void TPrintRangeLogic::SetTo(double Value) { ToValue = std::clamp(Value, 1.0, double(PageCount)); }

void TPrintRangeLogic::MendRange() {
  if (SelectionChosen && FromValue > ToValue) FromValue = ToValue;
}

void TPrintRangeLogic::CopiesDown() {
  if (CopiesValue > 1) --CopiesValue;
}

void TPrintRangeLogic::LeaveCopies() {
  if (CopiesValue < 1) CopiesValue = 1;
}

TPrintRange TPrintRangeLogic::Result() const {
  TPrintRange R;
  R.Copies = std::max(CopiesValue, 1);
  if (!SelectionChosen) {
    R.First = 1;
    R.Last = PageCount;
  } else {
    // The page boxes may hold fractions; 2.6 rounds to 3.
    R.First = int(std::lround(FromValue));
    R.Last = int(std::lround(ToValue));
  }
  return R;
}
