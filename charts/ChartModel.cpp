/*
 * Turns cash flow, totals and group data into TChartModel series. Each Make* function adds one
 * label per point and one value per label to every series, converting fixed-point currency into
 * plain units for the value axis.
 */
#include "ChartModel.h"

#include "CashFlowData.h"
#include "TotalsData.h"

namespace {
const QColor Lime(0, 255, 0), Red(255, 0, 0), Blue(0, 0, 255);
double Units(Currency C) { return double(C) / double(CurrencyScale); }
}  // namespace

// Red sits in the low byte, so 0x000000FF gives QColor(255, 0, 0).
QColor ChartQColor(unsigned Colour) { return QColor(Colour & 0xFF, (Colour >> 8) & 0xFF, (Colour >> 16) & 0xFF); }

bool TChartModel::HasPoints() const {
  for (const TChartSeries& S : Series)
    for (double V : S.Values)
      if (!std::isnan(V)) return true;
  return false;
}

TChartModel MakeCashFlowModel(const TCashFlowData& D, const QString& Title, bool LineOnTop, bool ShowIncome,
                              bool ShowExpense, bool ShowBalance) {
  TChartModel M;
  M.Title = Title;
  for (int I = 0; I < D.Income->Count(); ++I) M.Labels << QString::fromStdString(D.Income->Label(I));
  auto Bars = [&](const TTimeSlice& S, const char* Name, QColor C, bool Visible) {
    TChartSeries R{QString::fromLatin1(Name), TSeriesKind::Bar, C, {}, {}, Visible, QString::fromLatin1(Name) + ' '};
    // Zero and negative periods become null points, so a period with no income keeps its label but
    // draws no bar.
    for (const TPeriod& P : S.Periods()) R.Values.push_back(P.Amount > 0 ? Units(P.Amount) : TChartSeries::Null());
    return R;
  };
  TChartSeries Line{QStringLiteral("Cash Flow"), TSeriesKind::Line, Blue, {}, {}, ShowBalance,
                    D.Kind == rkDaily ? QStringLiteral("Balance ") : QStringLiteral("Average Balance ")};
  // Only a balance of exactly zero is null; negative balances stay on the line.
  for (const TPeriod& P : D.Balance->Periods()) Line.Values.push_back(P.Amount != 0 ? Units(P.Amount) : TChartSeries::Null());
  // Series order is drawing order, so pushing the line last draws it over the bars.
  if (!LineOnTop) M.Series.push_back(Line);
  M.Series.push_back(Bars(*D.Expense, "Expense", Red, ShowExpense));
  M.Series.push_back(Bars(*D.Income, "Income", Lime, ShowIncome));
  if (LineOnTop) M.Series.push_back(Line);
  return M;
}

TChartModel MakeCatModel(const std::vector<TChartPoint>& Points, const QString& Title, bool Pie, QColor Top) {
  TChartModel M;
  M.Title = Title;
  M.Pie = Pie;
  M.ShowAxes = !Pie;
  M.GradientTop = Top;
  M.EmptyText = QStringLiteral("No to information to display");
  TChartSeries S{Pie ? QStringLiteral("Pie") : QStringLiteral("Bars"), TSeriesKind::Bar, Top, {}, {}, true, {}};
  for (const TChartPoint& P : Points) {
    M.Labels << QString::fromStdString(P.Label);
    // Every point keeps its value, zero included, and takes its own colour from its 0x00BBGGRR
    // field.
    S.Values.push_back(Units(P.Value));
    S.PointColours.push_back(ChartQColor(P.Colour));
  }
  M.Series.push_back(S);
  return M;
}

TChartModel MakeGrpModel(const std::vector<TGroupPoint>& Points, const QString& Title, QColor Top, bool ShowIncome,
                         bool ShowExpense, bool ShowDifference) {
  TChartModel M;
  M.Title = Title;
  M.GradientTop = Top;
  TChartSeries In{QStringLiteral("Income"), TSeriesKind::Bar, Lime, {}, {}, ShowIncome, {}};
  TChartSeries Out{QStringLiteral("Expense"), TSeriesKind::Bar, Red, {}, {}, ShowExpense, {}};
  TChartSeries Diff{QStringLiteral("Difference"), TSeriesKind::Bar, Blue, {}, {}, ShowDifference, {}};
  for (const TGroupPoint& P : Points) {
    M.Labels << QString::fromStdString(P.Label);
    In.Values.push_back(Units(P.Income));
    Out.Values.push_back(Units(P.Expense));
    // All three series are filled for every group; the Show options set only their Visible flags.
    Diff.Values.push_back(Units(P.Difference()));
  }
  M.Series = {In, Out, Diff};
  return M;
}
