#pragma once
// The legend under the cash flow chart: average income, expense and balance per period, the
// income and expense shares with a small pie, and the share difference.
#include <QColor>
#include <QPainter>
#include <QString>

#include "CashFlowData.h"

struct TCashFlowLegend {
  QString Range;  // "Weekly"
  QString AverageIncome, AverageExpense, AverageBalance;
  QString IncomeShare, ExpenseShare, Difference;
  bool DifferenceNegative = false;
  double IncomeTotal = 0, ExpenseTotal = 0;  // the pie's slices
  bool Printed = false;  // the printed legend words its rows a little differently
};

TCashFlowLegend MakeCashFlowLegend(const TCashFlowData& D);
// Size of the legend box at a scale (1 on screen).
QSizeF CashFlowLegendSize(const TCashFlowLegend& L, double Scale);
// Draws the box centred in Band.
void DrawCashFlowLegend(QPainter& P, const QRectF& Band, const TCashFlowLegend& L, double Scale);
