/*
 * Turns a built report into a spreadsheet table with one row per line, in print order. The table
 * has a label column and either one amount column or, with a comparison, amount, comparison,
 * difference and change columns. Each line's kind decides whether its row is bold, and its label
 * indent decides the level. The column widths are fitted last, between 8 and 60.
 */
#include "ReportSheet.h"

#include <algorithm>

TSheetTable ReportSheet(const TReportContent& C, const std::string& SubTitle) {
  TSheetTable T;
  T.Title = C.Title;
  T.Cols.push_back({SubTitle.empty() ? C.Title : SubTitle, 40});
  if (C.Compared) {
    T.Cols.push_back({C.AmountTitle, 16});
    T.Cols.push_back({C.CompareTitle, 16});
    T.Cols.push_back({"Difference", 16});
    T.Cols.push_back({"Change", 9});
  } else {
    T.Cols.push_back({"Amount", 16});
  }
  auto Money = [](const std::optional<Currency>& A) { return A ? TCell::Money(*A) : TCell(); };
  for (const TReportLine& Line : C.Lines) {
    TSheetTable::TRow Row;
    Row.Bold = Line.Kind == TLineKind::Bar || Line.Kind == TLineKind::Header || Line.Kind == TLineKind::CategoryTotal;
    // Indents of 4, 7 and 10 "X" are levels 0, 1 and 2.
    Row.Cells.push_back(TCell::Of(Line.Label, std::max(0, (Line.LabelIndent - 4) / 3)));
    Row.Cells.push_back(Money(Line.Amount));
    if (C.Compared) {
      Row.Cells.push_back(Money(Line.Compare));
      Row.Cells.push_back(Money(LineDifference(Line)));
      // LinePercent is in percent, so 12.5 becomes 0.125 for the percent cell. With no percent but
      // a difference the comparison was zero and "n/a" shows; with neither, the cell stays empty.
      if (const auto P = LinePercent(Line)) Row.Cells.push_back(TCell::Percent(*P / 100));
      else Row.Cells.push_back(TCell::Of(LineDifference(Line) ? "n/a" : ""));
    }
    T.Rows.push_back(std::move(Row));
  }
  FitColumnWidths(T, T.Cols, 8, 60);
  return T;
}
