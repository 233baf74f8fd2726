#include "ChartDrill.h"

#include <algorithm>

#include "BookLists.h"

TDrillSelection TChartDrills::InRange() const {
  TDrillSelection S;
  S.From = L_.Trans.DateFrom;
  S.To = L_.Trans.DateTo;
  return S;
}

std::optional<TChartDrill> TChartDrills::CashFlow(const TCashFlowData& D, TDrillSeries Series, int Period) const {
  if (!D.HasData() || Period < 0 || Period >= D.Income->Count()) return std::nullopt;
  const TPeriod& In = D.Income->Period(Period);
  TChartDrill R;
  R.Select = InRange();
  // The bars count every selected income and expense transaction, enabled or not.
  R.Select.CountDisabled = true;
  // The period's days within the range in force: the bars hold nothing from outside it.
  R.Select.From = std::max(R.Select.From, In.Start);
  R.Select.To = std::min(R.Select.To, In.End);
  // Only income and expense are charted: an account selection keeps transfers and opening
  // balances out of the worksheet too.
  switch (Series) {
    case TDrillSeries::Income: R.Select.Kind = 1; R.Income = In.Amount; break;
    case TDrillSeries::Expense: R.Select.Kind = 2; R.Expense = D.Expense->Period(Period).Amount; break;
    case TDrillSeries::Both:
      R.Select.Kind = 3;
      R.Income = In.Amount;
      R.Expense = D.Expense->Period(Period).Amount;
      break;
  }
  return R;
}

std::optional<TChartDrill> TChartDrills::Totals(const TCatChartChoice& C, const TChartPoint& P) const {
  if (P.No < 0) return std::nullopt;
  TChartDrill R;
  R.Select = InRange();
  if (C.Mode == ccQuickSummary) R.Select.CatID = P.No;
  else if (!C.SubAccounts) R.Select.MainActNo = P.No;
  else {
    R.Select.MainActNo = C.MainActNo;
    R.Select.SubActNo = P.No;
  }
  (C.Kind == 1 ? R.Income : R.Expense) = P.Value;
  return R;
}

std::optional<TChartDrill> TChartDrills::Group(const TGroupPoint& P, bool Books, TDrillSeries Series) const {
  if (P.No < 0) return std::nullopt;
  TChartDrill R;
  if (Books) {
    // The book alone, over the dates in force. Its bars hold its transfers and opening balance
    // too, which an account selection would drop: every bar leads to the whole book, whose
    // income and expense totals are its income and expense bars.
    R.Select.KeepDates = true;
    R.Select.BookNo = P.No;
    R.Select.CountDisabled = true;  // the book totals count disabled transactions too
    R.Income = P.Income;
    R.Expense = P.Expense;
    return R;
  }
  R.Select = InRange();
  R.Select.GroupNo = P.No;
  if (Series != TDrillSeries::Expense) R.Income = P.Income;
  if (Series != TDrillSeries::Income) R.Expense = P.Expense;
  if (Series == TDrillSeries::Income) R.Select.Kind = 1;
  if (Series == TDrillSeries::Expense) R.Select.Kind = 2;
  return R;
}
