#pragma once
// The print-screen report: the current worksheet's printed columns, one row per worksheet row
// in the worksheet's order, and its totals, laid out by the band engine.
#include <QDateTime>
#include <vector>

#include "BandReport.h"
#include "BookLists.h"
#include "GridInfo.h"
#include "PageSetup.h"

struct TPrintScreenOptions {
  bool Gridlines = false;
  bool Colour = false;
  int FontSize = 1;  // 0 "Small", 1 "Normal", 2 "Large"
  int Copies = 1;
  QString MainTitle;    // at most 45 characters
  QString SubTitle;     // at most 70 characters
  QString ReportInfo;   // several lines
};

class TPrintScreenRpt : public TBandReport {
 public:
  static constexpr int MainTitleLength = 45;
  static constexpr int SubTitleLength = 70;
  // The smallest share of its size a table is scaled to when it is too wide for its texts.
  static constexpr double MinTableScale = 0.4;
  static constexpr double MinTitleScale = 0.75;  // what a column title alone may ask for

  TPrintScreenRpt(const TBookLists& Lists, const TGridInfo& Grid, int View);

  // A4 portrait with 15 mm margins until the caller changes it.
  TReportPageSetup Page;
  TPrintScreenOptions Options;
  QDateTime PrintedAt = QDateTime::currentDateTime();

  // Lays the report out for a run: printed columns, fonts, table scale and page estimate.
  void Layout();
  int PrintedColumnCount() const { return int(Links.size()); }

  TReportTitles Titles() const override;
  QVector<TReportColumn> Columns() const override { return Cols; }
  int RowCount() const override { return Rows; }
  QStringList RowTexts(int Row) const override;
  QColor RowBackground(int Row) const override;
  TReportStyle Style() const override;
  QStringList Totals() const override { return TotalTexts; }
  int PageEstimate() const override { return Estimate; }
  bool DrawsOwnBands() const override { return false; }

 private:
  int ViewIndex(int Row) const;
  double ScaleToFit() const;

  const TBookLists& Lists;
  const TGridInfo& Grid;
  int View;
  QVector<TReportColumn> Cols;
  std::vector<int> Links;
  QStringList TotalTexts;
  int Rows = 0;
  int Estimate = 1;
};
