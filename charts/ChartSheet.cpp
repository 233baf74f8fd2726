/*
 * Turns chart data into spreadsheet tables. Each builder sets the title and the named, sized
 * columns through Table, then adds one row per period or point. It ends with a summary row whose
 * second member is true. The cash flow rows read Expense and Balance at the same index as Income,
 * so those need at least as many periods. With no Income, the sheet holds only the Average row.
 */
#include "ChartSheet.h"

namespace {

TSheetTable Table(const std::string& Title, std::vector<TSheetColumn> Cols) {
  TSheetTable T;
  T.Title = Title;
  T.Cols = std::move(Cols);
  return T;
}

}  // namespace

TSheetTable CashFlowSheet(const TCashFlowData& D, const std::string& Title) {
  TSheetTable T = Table(Title, {{"Start", 11}, {"End", 11}, {"Period", 14}, {"Income", 16}, {"Expense", 16},
                                {"Average Balance", 16}});
  for (int I = 0; D.Income && I < D.Income->Count(); ++I) {
    const TPeriod& P = D.Income->Period(I);
    T.Rows.push_back({{TCell::Date(P.Start), TCell::Date(P.End), TCell::Of(D.Income->Label(I)), TCell::Money(P.Amount),
                       TCell::Money(D.Expense->Period(I).Amount), TCell::Money(D.Balance->Period(I).Amount)}});
  }
  T.Rows.push_back({{TCell::Of("Average"), {}, {}, TCell::Money(D.AverageIncome), TCell::Money(D.AverageExpense),
                     TCell::Money(D.AverageBalance)},
                    true});
  return T;
}

TSheetTable CatChartSheet(const std::vector<TChartPoint>& Points, const std::string& Title) {
  TSheetTable T = Table(Title, {{"Name", 30}, {"Amount", 16}});
  // The total row adds up every point; with no points it shows 0.
  Currency Total = 0;
  for (const TChartPoint& P : Points) {
    T.Rows.push_back({{TCell::Of(P.Label), TCell::Money(P.Value)}});
    Total += P.Value;
  }
  T.Rows.push_back({{TCell::Of("Total"), TCell::Money(Total)}, true});
  return T;
}

TSheetTable GrpChartSheet(const std::vector<TGroupPoint>& Points, const std::string& Title) {
  TSheetTable T = Table(Title, {{"Name", 30}, {"Income", 16}, {"Expense", 16}, {"Difference", 16}});
  Currency Income = 0, Expense = 0;
  for (const TGroupPoint& P : Points) {
    T.Rows.push_back({{TCell::Of(P.Label), TCell::Money(P.Income), TCell::Money(P.Expense), TCell::Money(P.Difference())}});
    Income += P.Income;
    Expense += P.Expense;
  }
  // The total difference is worked out from the summed income and expense, not by adding up each
  // point's Difference().
  T.Rows.push_back({{TCell::Of("Total"), TCell::Money(Income), TCell::Money(Expense), TCell::Money(Income - Expense)}, true});
  return T;
}
