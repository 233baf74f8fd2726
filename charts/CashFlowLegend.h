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
};

TCashFlowLegend MakeCashFlowLegend(const TCashFlowData& D);
// Size of the legend box at a scale (1 on screen).
QSizeF CashFlowLegendSize(const TCashFlowLegend& L, double Scale);
// Draws the box centred in Band.
void DrawCashFlowLegend(QPainter& P, const QRectF& Band, const TCashFlowLegend& L, double Scale);

// The printed legend: one box with its items side by side (income, expense and balance each as
// swatch and name over the text and the average, then the pie, then the shares and the
// difference), and a black shadow box offset behind it. Sizes are 96-dpi pixels times Scale; the
// size leaves out the shadow, which reaches PrintedLegendShadow * Scale further right and down.
constexpr double PrintedLegendShadow = 3;
QSizeF PrintedLegendSize(const TCashFlowLegend& L, double Scale);
void DrawPrintedLegend(QPainter& P, QPointF TopLeft, const TCashFlowLegend& L, double Scale);
