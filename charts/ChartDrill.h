#pragma once
// From a chart element double-clicked to the transactions behind its figure: the date range and
// the accounts and groups that make it, for the main window to apply as its selections, and the
// income and expense its transactions worksheet then totals.
#include <optional>

#include "CashFlowData.h"
#include "Selections.h"
#include "TotalsData.h"

// The bar clicked: income, expense, or the whole period (the balance line's point, a group's
// difference bar).
enum class TDrillSeries { Income, Expense, Both };

struct TChartDrill {
  TDrillSelection Select;
  // The figure clicked, as the worksheet's income and expense totals show it; unset: not shown.
  std::optional<Currency> Income, Expense;
};

class TChartDrills {
 public:
  explicit TChartDrills(const TBookLists& L) : L_(L) {}

  // A period's bar (or the period, Both) of the cash flow chart built from the lists.
  std::optional<TChartDrill> CashFlow(const TCashFlowData& D, TDrillSeries Series, int Period) const;
  // A bar or slice of the account, sub account or category totals chart.
  std::optional<TChartDrill> Totals(const TCatChartChoice& C, const TChartPoint& P) const;
  // A group's bar, or a book's: that book alone shown (the worksheet totals both its bars).
  std::optional<TChartDrill> Group(const TGroupPoint& P, bool Books, TDrillSeries Series) const;

 private:
  const TBookLists& L_;
  TDrillSelection InRange() const;
};
