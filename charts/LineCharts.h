#pragma once
// "Cash Flow": income and expense per period as bars, the average balance as a line, and the
// legend with the averages, shares and share difference.
#include "CashFlowData.h"
#include "ChartWindow.h"

class QComboBox;

class TLineCharts : public TChartWindow {
  Q_OBJECT
 public:
  explicit TLineCharts(QWidget* Parent = nullptr);

  QComboBox *AccuracyCombo = nullptr, *SeriesTopCombo = nullptr;
  QPushButton *IncomeBtn = nullptr, *ExpenseBtn = nullptr, *BalanceBtn = nullptr;
  const TCashFlowData& Data() const { return Data_; }

 protected:
  void Open(int Code) override;
  void Rebuild() override;
  void PrintChart() override;
  TSheetTable SheetData() const override;
  QString HintText(const TChartHit& Hit, QColor& Swatch) const override;
  void BooksClicked() override;

 private:
  TCashFlowData Data_;
  void Remodel();  // series, order and toggles into the picture
};
