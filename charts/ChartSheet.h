#pragma once
// A chart's figures as a spreadsheet sheet: what the bars, slices and periods stand for, as
// money, with the title above as the sheet's name. No Qt.
#include <vector>

#include "CashFlowData.h"
#include "Sheet.h"
#include "TotalsData.h"

// Periods: start, end, label, income, expense, average balance.
TSheetTable CashFlowSheet(const TCashFlowData& D, const std::string& Title);
// Slices or bars: label and amount, a bold total row.
TSheetTable CatChartSheet(const std::vector<TChartPoint>& Points, const std::string& Title);
// Groups or books: label, income, expense, difference, a bold total row.
TSheetTable GrpChartSheet(const std::vector<TGroupPoint>& Points, const std::string& Title);
