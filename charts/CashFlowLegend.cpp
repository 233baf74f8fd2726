/*
 * Turns the cash flow figures into legend strings and pie totals, then measures and paints them in
 * two layouts: a screen box with three stacked rows left of the pie and shares, and a printed box
 * with the three items side by side. Each size function and its draw function call the same
 * measuring helper, and both layouts share Rows, DrawPie and SharesWidth, so a size reported at
 * some Scale matches what is drawn at that Scale. MakeCashFlowLegend has to run first; the other
 * functions read only the TCashFlowLegend it returns.
 */
#include "CashFlowLegend.h"

#include <QFontMetricsF>
#include <algorithm>
#include <array>

#include "ChartDraw.h"
#include "MoneyFormat.h"

namespace {
// Pixel size is 12 at scale 1, rounded to nearest and never below 1; Scale 1.5 gives 18. Every
// legend text uses this Arial face, so measuring and drawing agree.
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

const QColor Lime(0, 255, 0), Red(255, 0, 0), Blue(0, 0, 255), Navy(0, 0, 128);

// Income, Expense, then Cash Flow, the order both layouts draw in; the two trailing spaces in the
// texts keep them apart from the right-aligned value column on screen.
std::array<TRow, 3> Rows(const TCashFlowLegend& L) {
  const QString Average = L.Range + QStringLiteral(" Average  ");
  const QString Balance = QStringLiteral("Average ") + L.Range + QStringLiteral(" balance  ");
  return {TRow{Lime, QStringLiteral("Income"), Average, L.AverageIncome},
          TRow{Red, QStringLiteral("Expense"), Average, L.AverageExpense},
          TRow{Blue, QStringLiteral("Cash Flow"), Balance, L.AverageBalance}};
}

// On paper: "Weekly Average", "Average Weekly Balance".
std::array<TRow, 3> PrintedRows(const TCashFlowLegend& L) {
  std::array<TRow, 3> R = Rows(L);
  // Printed texts sit on their own lines, so the trailing spaces of the screen rows are dropped.
  R[0].Text = R[1].Text = L.Range + QStringLiteral(" Average");
  R[2].Text = QStringLiteral("Average ") + L.Range + QStringLiteral(" Balance");
  return R;
}

// The pie of income against expense, 47 x 46 at scale 1.
void DrawPie(QPainter& P, const QRectF& Pie, const TCashFlowLegend& L, double Scale) {
  const double Sum = L.IncomeTotal + L.ExpenseTotal;
  P.setPen(QPen(Qt::black, 0.5 * Scale));
  if (Sum > 0) {
    // Angles are in sixteenths of a degree, so 5760 is a full turn: income 300 and expense 100
    // give In = int(0.75 * 5760 + 0.5) = 4320, a 270-degree lime slice counter-clockwise from 12
    // o'clock, and red fills the other 90 degrees.
    const int In = int(L.IncomeTotal / Sum * 5760 + 0.5);
    P.setBrush(Lime);
    P.drawPie(Pie, 90 * 16, In);
    P.setBrush(Red);
    P.drawPie(Pie, 90 * 16 + In, 5760 - In);
  } else {
    // With both totals at zero no slice can be sized, so a plain white disc is drawn instead.
    P.setBrush(Qt::white);
    P.drawEllipse(Pie);
  }
}

// The income and expense shares one under the other, then "Difference" and its coloured box.
double SharesWidth(const TCashFlowLegend& L, const QString& Difference, double Scale) {
  // The wider of the two kinds of row: a share after its 20-pixel swatch column, or "Difference"
  // with its 4-pixel gap and the underlined value padded by 6. Both layouts measure with it, so
  // the box fits either row.
  const QFontMetricsF Bold(LegendFont(Scale, true, false)), Regular(LegendFont(Scale, false, false)),
      Under(LegendFont(Scale, true, false, true));
  return std::max(20 * Scale + std::max(Bold.horizontalAdvance(L.IncomeShare), Bold.horizontalAdvance(L.ExpenseShare)),
                  Regular.horizontalAdvance(QStringLiteral("Difference")) + 4 * Scale + Under.horizontalAdvance(Difference) +
                      6 * Scale);
}

void DrawShares(QPainter& P, double X, double Top, double Row, const TCashFlowLegend& L, const QString& Difference,
                double Scale) {
  P.setFont(LegendFont(Scale, true, false));
  const double W = SharesWidth(L, Difference, Scale);
  DrawSwatch(P, QRectF(X, Top + Row * 0.15, 16 * Scale, Row * 0.7), Lime);
  P.setPen(Qt::black);
  P.drawText(QRectF(X + 20 * Scale, Top, W, Row), Qt::AlignLeft | Qt::AlignVCenter, L.IncomeShare);
  Top += Row;
  DrawSwatch(P, QRectF(X, Top + Row * 0.15, 16 * Scale, Row * 0.7), Red);
  P.drawText(QRectF(X + 20 * Scale, Top, W, Row), Qt::AlignLeft | Qt::AlignVCenter, L.ExpenseShare);
  Top += Row;
  P.setFont(LegendFont(Scale, false, false));
  const double DW = QFontMetricsF(P.font()).horizontalAdvance(QStringLiteral("Difference")) + 4 * Scale;
  P.drawText(QRectF(X, Top, DW, Row), Qt::AlignLeft | Qt::AlignVCenter, QStringLiteral("Difference"));
  P.setFont(LegendFont(Scale, true, false, true));
  // The box begins right after the "Difference" label, whose width DW already holds the 4-pixel
  // gap, and is 6 scaled pixels wider than its underlined text.
  const QRectF DiffBox(X + DW, Top, QFontMetricsF(P.font()).horizontalAdvance(Difference) + 6 * Scale, Row);
  P.fillRect(DiffBox, L.DifferenceNegative ? Red : Lime);
  P.setPen(L.DifferenceNegative ? Qt::white : Qt::black);
  P.drawText(DiffBox, Qt::AlignCenter, Difference);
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
    // Each column is as wide as its widest entry over the three rows, so the three values
    // right-align in one column.
    Y.Name = std::max(Y.Name, Bold.horizontalAdvance(R.Name) + 6 * Scale);
    Y.Text = std::max(Y.Text, Italic.horizontalAdvance(R.Text));
    Y.Value = std::max(Y.Value, Italic.horizontalAdvance(R.Value) + 4 * Scale);
  }
  // Block is the text part: a 4-pixel margin, the swatch, a 4-pixel gap and the three columns; the
  // pie and the shares follow, each after an 8-pixel gap.
  Y.Block = 4 * Scale + Y.Swatch + 4 * Scale + Y.Name + Y.Text + Y.Value;
  Y.Pie = 47 * Scale;
  Y.Right = SharesWidth(L, L.Difference, Scale) + 6 * Scale;
  Y.Width = Y.Block + 8 * Scale + Y.Pie + 8 * Scale + Y.Right;
  // Tall enough for three text lines plus 4 or the 46-pixel pie, whichever is taller, then 4 more.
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
  // Only the sign is kept here; DifferenceText shows the absolute value, so the box colour carries
  // the sign.
  L.DifferenceNegative = D.ShareDifference < 0;
  // Income and Expense are both dereferenced, so both must be set on D.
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
  // The box is centred on Band with no clamping, so a Band smaller than the box lets it spill over
  // on every side.
  const QRectF Box(Band.center().x() - Y.Width / 2, Band.center().y() - Y.Height / 2, Y.Width, Y.Height);
  P.save();
  P.setRenderHint(QPainter::Antialiasing, true);
  // Outline with a 2-pixel shadow on the right and bottom.
  P.fillRect(Box.translated(2 * Scale, 2 * Scale), Qt::black);
  // The white fill covers the black copy except the 2-pixel strip it was shifted by.
  P.fillRect(Box, Qt::white);
  P.setPen(QPen(Qt::black, Scale));
  P.drawRect(Box);
  double Top = Box.top() + 2 * Scale;
  for (const TRow& R : Rows(L)) {
    double X = Box.left() + 4 * Scale;
    DrawSwatch(P, QRectF(X, Top + Y.Line * 0.15, Y.Swatch, Y.Line * 0.7), R.Swatch);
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
  // The pie of income against expense, and the shares right of it.
  const QRectF Pie(Box.left() + Y.Block + 8 * Scale, Box.top() + (Y.Height - 46 * Scale) / 2, 47 * Scale, 46 * Scale);
  DrawPie(P, Pie, L, Scale);
  // The shares start at the rows' top with the same line height, so their three lines line up with
  // the income, expense and balance rows.
  DrawShares(P, Pie.right() + 8 * Scale, Box.top() + 2 * Scale, Y.Line, L, L.Difference, Scale);
  P.restore();
}

namespace {
struct TPrintedLayout {
  double Line, Pad, Gap, Swatch, Pie, Shares, Width, Height;
  std::array<double, 3> Blocks;
};

// The leading space widens the printed difference box; SharesWidth is given the same string, so
// the measured width still fits it.
QString PrintedDifference(const TCashFlowLegend& L) { return QStringLiteral(" ") + L.Difference; }

TPrintedLayout MeasurePrinted(const TCashFlowLegend& L, double Scale) {
  TPrintedLayout Y{};
  const QFontMetricsF Bold(LegendFont(Scale, true, false)), Italic(LegendFont(Scale, false, true));
  Y.Line = Bold.height();
  Y.Pad = 6 * Scale;
  Y.Gap = 14 * Scale;
  Y.Swatch = 20 * Scale;
  const std::array<TRow, 3> R = PrintedRows(L);
  for (std::size_t I = 0; I < R.size(); ++I)
    Y.Blocks[I] = std::max({Y.Swatch + 4 * Scale + Bold.horizontalAdvance(R[I].Name), Italic.horizontalAdvance(R[I].Text),
                            Italic.horizontalAdvance(R[I].Value)});
  Y.Pie = 47 * Scale;
  Y.Shares = SharesWidth(L, PrintedDifference(L), Scale);
  // Four gaps: between the three blocks, before the pie and before the shares; the shadow lies
  // outside Width and Height.
  Y.Width = 2 * Y.Pad + Y.Blocks[0] + Y.Blocks[1] + Y.Blocks[2] + Y.Pie + Y.Shares + 4 * Y.Gap;
  Y.Height = 2 * Y.Pad + std::max(3 * Y.Line, 46 * Scale);
  return Y;
}
}  // namespace

QSizeF PrintedLegendSize(const TCashFlowLegend& L, double Scale) {
  const TPrintedLayout Y = MeasurePrinted(L, Scale);
  return {Y.Width, Y.Height};
}

void DrawPrintedLegend(QPainter& P, QPointF TopLeft, const TCashFlowLegend& L, double Scale) {
  const TPrintedLayout Y = MeasurePrinted(L, Scale);
  const QRectF Box(TopLeft, QSizeF(Y.Width, Y.Height));
  P.save();
  P.setRenderHint(QPainter::Antialiasing, true);
  P.fillRect(Box.translated(PrintedLegendShadow * Scale, PrintedLegendShadow * Scale), Qt::black);
  P.fillRect(Box, Qt::white);
  P.setPen(QPen(Qt::black, Scale));
  P.setBrush(Qt::NoBrush);
  P.drawRect(Box);
  // The three text lines are centred vertically in the box, as the pie is on its own.
  const double Top = Box.top() + (Box.height() - 3 * Y.Line) / 2;
  double X = Box.left() + Y.Pad;
  const std::array<TRow, 3> R = PrintedRows(L);
  for (std::size_t I = 0; I < R.size(); ++I) {
    DrawSwatch(P, QRectF(X, Top + Y.Line * 0.15, Y.Swatch, Y.Line * 0.7), R[I].Swatch);
    P.setPen(Qt::black);
    P.setFont(LegendFont(Scale, true, false));
    P.drawText(QRectF(X + Y.Swatch + 4 * Scale, Top, Y.Blocks[I], Y.Line), Qt::AlignLeft | Qt::AlignVCenter, R[I].Name);
    P.setFont(LegendFont(Scale, false, true));
    P.drawText(QRectF(X, Top + Y.Line, Y.Blocks[I], Y.Line), Qt::AlignLeft | Qt::AlignVCenter, R[I].Text);
    P.setPen(Navy);
    P.drawText(QRectF(X, Top + 2 * Y.Line, Y.Blocks[I], Y.Line), Qt::AlignLeft | Qt::AlignVCenter, R[I].Value);
    X += Y.Blocks[I] + Y.Gap;
  }
  DrawPie(P, QRectF(X, Box.top() + (Box.height() - 46 * Scale) / 2, Y.Pie, 46 * Scale), L, Scale);
  X += Y.Pie + Y.Gap;
  DrawShares(P, X, Top, Y.Line, L, PrintedDifference(L), Scale);
  P.restore();
}
