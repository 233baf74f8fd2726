#pragma once
// A plain table report for the preview and print tests: rows "R000001".. with an amount.
#include "BandReport.h"

class TTestReport : public TBandReport {
 public:
  int Rows = 200;
  int Estimate = 0;
  bool Direct = false;  // goes to a PDF file by the program's own writer rather than Qt's
  QVector<TReportColumn> Columns() const override {
    return {{"Number", 1, Qt::AlignLeft, {}}, {"Amount", 1, Qt::AlignRight, {}}};
  }
  int RowCount() const override { return Rows; }
  QStringList RowTexts(int Row) const override {
    return {QStringLiteral("R%1").arg(Row + 1, 6, 10, QChar('0')), QStringLiteral("%1.00").arg(Row)};
  }
  QStringList Totals() const override { return {"Total", "1.00"}; }
  int PageEstimate() const override { return Estimate; }
  bool DrawsOwnBands() const override { return !Direct; }
};
