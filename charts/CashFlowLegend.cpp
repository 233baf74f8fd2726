#include "CashFlowLegend.h"

#include <QFontMetricsF>
#include <algorithm>

#include "MoneyFormat.h"

namespace {
QFont LegendFont(double Scale, bool Bold, bool Italic, bool Underline = false) {
  QFont F(QStringLiteral("Arial"));
  F.setPixelSize(std::max(1, int(12 * Scale + 0.5)));
  F.setBold(Bold);
  F.setItalic(Italic);
  F.setUnderline(Underline);
  return F;
}

struct TRow {
  QColor Swatch;
  QString Name, Text, Value;
};

std::array<TRow, 3> Rows(const TCashFlowLegend& L) {
  const QString Average = L.Range + (L.Printed ? QStringLiteral(" Average") : QStringLiteral(" Average  "));
  const QString Balance = QStringLiteral("Average ") + L.Range + (L.Printed ? QStringLiteral(" Balance") : QStringLiteral(" balance  "));
  return {TRow{QColor(0, 255, 0), QStringLiteral("Income"), Average, L.AverageIncome},
          TRow{QColor(255, 0, 0), QStringLiteral("Expense"), Average, L.AverageExpense},
          TRow{QColor(0, 0, 255), QStringLiteral("Cash Flow"), Balance, L.AverageBalance}};
}

// Widths of the text block's columns: swatch, name, text, value.
struct TLayout {
  double Line, Swatch, Name, Text, Value, Block, Pie, Right, Width, Height;
};

TLayout Measure(const TCashFlowLegend& L, double Scale) {
  TLayout Y{};
  QFontMetricsF Bold(LegendFont(Scale, true, false)), Italic(LegendFont(Scale, false, true));
  Y.Line = Bold.height();
  Y.Swatch = 20 * Scale;
  for (const TRow& R : Rows(L)) {
    Y.Name = std::max(Y.Name, Bold.horizontalAdvance(R.Name) + 6 * Scale);
    Y.Text = std::max(Y.Text, Italic.horizontalAdvance(R.Text));
    Y.Value = std::max(Y.Value, Italic.horizontalAdvance(R.Value) + 4 * Scale);
  }
  Y.Block = 4 * Scale + Y.Swatch + 4 * Scale + Y.Name + Y.Text + Y.Value;
  Y.Pie = 47 * Scale;
  QFontMetricsF Share(LegendFont(Scale, true, false));
  Y.Right = 16 * Scale + 4 * Scale +
            std::max({Share.horizontalAdvance(L.IncomeShare), Share.horizontalAdvance(L.ExpenseShare),
                      Italic.horizontalAdvance(QStringLiteral("Difference")) + 4 * Scale + Share.horizontalAdvance(L.Difference) + 6 * Scale}) +
            6 * Scale;
  Y.Width = Y.Block + 8 * Scale + Y.Pie + 8 * Scale + Y.Right;
  Y.Height = std::max(3 * Y.Line + 4 * Scale, 46 * Scale) + 4 * Scale;
  return Y;
}
}  // namespace

TCashFlowLegend MakeCashFlowLegend(const TCashFlowData& D) {
  TCashFlowLegend L;
  L.Range = QString::fromLatin1(RangeText(D.Kind));
  L.AverageIncome = QString::fromStdString(FormatMoney(D.AverageIncome));
  L.AverageExpense = QString::fromStdString(FormatMoney(D.AverageExpense));
  L.AverageBalance = QString::fromStdString(FormatMoney(D.AverageBalance));
  L.IncomeShare = QString::fromStdString(ShareText(D.IncomeShare));
  L.ExpenseShare = QString::fromStdString(ShareText(D.ExpenseShare));
  L.Difference = QString::fromStdString(DifferenceText(D.ShareDifference));
  L.DifferenceNegative = D.ShareDifference < 0;
  L.IncomeTotal = double(D.Income->Total());
  L.ExpenseTotal = double(D.Expense->Total());
  return L;
}

QSizeF CashFlowLegendSize(const TCashFlowLegend& L, double Scale) {
  const TLayout Y = Measure(L, Scale);
  return {Y.Width, Y.Height};
}

void DrawCashFlowLegend(QPainter& P, const QRectF& Band, const TCashFlowLegend& L, double Scale) {
  const TLayout Y = Measure(L, Scale);
  const QRectF Box(Band.center().x() - Y.Width / 2, Band.center().y() - Y.Height / 2, Y.Width, Y.Height);
  P.save();
  P.setRenderHint(QPainter::Antialiasing, true);
  // Outline with a 2-pixel shadow on the right and bottom.
  P.fillRect(Box.translated(2 * Scale, 2 * Scale), Qt::black);
  P.fillRect(Box, Qt::white);
  P.setPen(QPen(Qt::black, Scale));
  P.drawRect(Box);
  double Top = Box.top() + 2 * Scale;
  for (const TRow& R : Rows(L)) {
    double X = Box.left() + 4 * Scale;
    P.fillRect(QRectF(X, Top + Y.Line * 0.15, Y.Swatch, Y.Line * 0.7), R.Swatch);
    X += Y.Swatch + 4 * Scale;
    P.setPen(Qt::black);
    P.setFont(LegendFont(Scale, true, false));
    P.drawText(QRectF(X, Top, Y.Name, Y.Line), Qt::AlignLeft | Qt::AlignVCenter, R.Name);
    X += Y.Name;
    P.setFont(LegendFont(Scale, false, true));
    P.drawText(QRectF(X, Top, Y.Text, Y.Line), Qt::AlignLeft | Qt::AlignVCenter, R.Text);
    X += Y.Text;
    P.setPen(QColor(0, 0, 128));
    P.drawText(QRectF(X, Top, Y.Value, Y.Line), Qt::AlignRight | Qt::AlignVCenter, R.Value);
    Top += Y.Line;
  }
  // The pie of income against expense.
  const QRectF Pie(Box.left() + Y.Block + 8 * Scale, Box.top() + (Y.Height - 46 * Scale) / 2, 47 * Scale, 46 * Scale);
  const double Sum = L.IncomeTotal + L.ExpenseTotal;
  P.setPen(QPen(Qt::black, 0.5 * Scale));
  if (Sum > 0) {
    const int In = int(L.IncomeTotal / Sum * 5760 + 0.5);
    P.setBrush(QColor(0, 255, 0));
    P.drawPie(Pie, 90 * 16, In);
    P.setBrush(QColor(255, 0, 0));
    P.drawPie(Pie, 90 * 16 + In, 5760 - In);
  } else {
    P.setBrush(Qt::white);
    P.drawEllipse(Pie);
  }
  // Shares and the difference.
  double X = Pie.right() + 8 * Scale, Row = Y.Line;
  Top = Box.top() + 2 * Scale;
  P.setFont(LegendFont(Scale, true, false));
  P.fillRect(QRectF(X, Top + Row * 0.15, 16 * Scale, Row * 0.7), QColor(0, 255, 0));
  P.setPen(Qt::black);
  P.drawText(QRectF(X + 20 * Scale, Top, Y.Right, Row), Qt::AlignLeft | Qt::AlignVCenter, L.IncomeShare);
  Top += Row;
  P.fillRect(QRectF(X, Top + Row * 0.15, 16 * Scale, Row * 0.7), QColor(255, 0, 0));
  P.drawText(QRectF(X + 20 * Scale, Top, Y.Right, Row), Qt::AlignLeft | Qt::AlignVCenter, L.ExpenseShare);
  Top += Row;
  P.setFont(LegendFont(Scale, false, false));
  const double DW = QFontMetricsF(P.font()).horizontalAdvance(QStringLiteral("Difference")) + 4 * Scale;
  P.drawText(QRectF(X, Top, DW, Row), Qt::AlignLeft | Qt::AlignVCenter, QStringLiteral("Difference"));
  P.setFont(LegendFont(Scale, true, false, true));
  const QRectF DiffBox(X + DW, Top, QFontMetricsF(P.font()).horizontalAdvance(L.Difference) + 6 * Scale, Row);
  P.fillRect(DiffBox, L.DifferenceNegative ? QColor(255, 0, 0) : QColor(0, 255, 0));
  P.setPen(L.DifferenceNegative ? Qt::white : Qt::black);
  P.drawText(DiffBox, Qt::AlignCenter, L.Difference);
  P.restore();
}
