#pragma once
// What the cash flow chart draws, computed from the transaction list alone: income and expense
// per period, the average balance per period, the averages, shares and share difference of the
// legend, and the title.
#include <memory>
#include <string>

#include "TimeSlice.h"

struct TBookLists;
class TTransList;

struct TCashFlowData {
  int Kind = rkWeekly;
  TDateTime From = 0, To = 0;       // first and last selected transaction's dates
  std::unique_ptr<TTimeSlice> Balance, Income, Expense;
  int Charted = 0;                  // selected income and expense transactions added
  Currency AverageBalance = 0;
  Currency AverageIncome = 0;       // the income bars' total / income periods
  Currency AverageExpense = 0;
  int IncomeShare = 0;              // hundredths of a percent of the two set totals
  int ExpenseShare = 0;
  float ShareDifference = 0;        // percentage points, income share - expense share

  bool HasData() const { return Charted > 0; }
  // A balance period gets a line point only when its average is not zero.
  bool BalancePoint(int I) const { return Balance->Period(I).Amount != 0; }
};

// What the cash flow window shows, and qbtool says, when the selection holds no income or expense.
extern const char* const NothingToChartText;

// Builds the three period sets over the selection and every figure of the legend. Today is the
// range when nothing is selected.
TCashFlowData BuildCashFlow(const TTransList& Trans, int Kind, TDateTime Today);

// The per-period average balance walk: each balance period's Amount becomes its average.
// Returns the average of the period averages.
Currency AverageBalanceWalk(const TTransList& Trans, TTimeSlice& Balance);

// Income share (hundredths of a percent) of Income against Income + Expense; 0 when both are 0.
int SharePart(Currency Part, Currency Other);

// "Cash Flow Chart - " with " Selected Transactions " or " All Transactions " and the date range.
std::string CashFlowTitle(const TBookLists& L);
// Share in hundredths of a percent as "#0.##%", and the difference's absolute value "#0.00%".
std::string ShareText(int Hundredths);
std::string DifferenceText(float Points);
