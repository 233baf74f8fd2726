#pragma once
// "Cash Flow": income and expense per period as bars, the average balance as a line, and the
// legend with the averages, shares and share difference.
#include <cstdint>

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
  int DataBuilds() const { return Builds_; }  // how often the data was built from the list

 protected:
  void Open(int Code) override;
  void Rebuild() override;
  void PrintChart() override;
  TSheetTable SheetData() const override;
  QString HintText(const TChartHit& Hit, QColor& Swatch) const override;
  std::optional<TChartDrill> DrillFor(QPoint Pos, const TChartHit& Hit) const override;
  void BooksClicked() override;

 private:
  TCashFlowData Data_;
  // What Data_ was built from: kept while the list, its revision, the range kind and today stay.
  struct TBuiltFrom {
    const TTransList* Trans = nullptr;
    std::uint64_t Revision = 0;
    int Kind = -1;
    TDateTime Today = 0;
    bool operator==(const TBuiltFrom&) const = default;
  } BuiltFrom_;
  int Builds_ = 0;
  void Remodel();  // series, order and toggles into the picture
};
