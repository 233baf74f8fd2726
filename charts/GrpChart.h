#pragma once
// "Group Totals Chart" and "Book Totals Chart": income, expense and difference bars per group or
// per book.
#include "ChartWindow.h"
#include "TotalsData.h"

class TGrpChart : public TChartWindow {
  Q_OBJECT
 public:
  explicit TGrpChart(QWidget* Parent = nullptr);

  QPushButton *IncomeBtn = nullptr, *ExpenseBtn = nullptr, *DifferenceBtn = nullptr;
  bool BooksMode() const { return Books; }
  const std::vector<TGroupPoint>& Points() const { return Points_; }

  void JumpTo(int Code) override;

 protected:
  void Open(int Code) override;
  void Rebuild() override;
  void PrintChart() override;
  TSheetTable SheetData() const override;
  QString HintText(const TChartHit& Hit, QColor& Swatch) const override;
  std::optional<TChartDrill> DrillFor(QPoint Pos, const TChartHit& Hit) const override;
  // The chart is built anew: the zoom and its counter start again, as at opening.
  void BooksClicked() override;

 private:
  bool Books = false;
  std::vector<TGroupPoint> Points_;
  void Remodel();
};
