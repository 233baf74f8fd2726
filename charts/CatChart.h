#pragma once
// "Account Totals Chart" and "Quick Summary Chart": the totals of one kind as coloured bars or a
// pie, with the sorted legend list beside the chart.
#include "ChartWindow.h"
#include "TotalsData.h"

class QCheckBox;
class QComboBox;
class QListWidget;

class TCatChart : public TChartWindow {
  Q_OBJECT
 public:
  explicit TCatChart(QWidget* Parent = nullptr);

  QPushButton *BarBtn = nullptr, *PieBtn = nullptr, *IncomeBtn = nullptr, *ExpenseBtn = nullptr;
  QCheckBox* SubAccountsCheck = nullptr;
  QComboBox* AccountList = nullptr;
  QListWidget* LegendList = nullptr;
  const TCatChartChoice& Choice() const { return Choice_; }
  const std::vector<TChartPoint>& Points() const { return Points_; }
  // A legend entry clicked: the hint at its point.
  void LegendClicked(int Row);

  void JumpTo(int Code) override;

 protected:
  void Open(int Code) override;
  void Rebuild() override;
  void PrintChart() override;
  TSheetTable SheetData() const override;
  QString HintText(const TChartHit& Hit, QColor& Swatch) const override;
  std::optional<TChartDrill> DrillFor(QPoint Pos, const TChartHit& Hit) const override;
  void BooksClicked() override;

 private:
  TCatChartChoice Choice_;
  std::vector<TChartPoint> Points_;
  int Code_ = 11;
  void KindClicked(int Kind);
  void SetStyle(bool Pie, bool ByUser);
  void FillAccountList();
};
