#pragma once
// What a report line double-clicked in the preview stands for: the line's kind and record, and
// the range of the column clicked. The main window finds the selection that makes its figure.
#include "ReportLines.h"

struct TReportDrill {
  TReportKind Report = TReportKind::ProfitLoss;
  TLineKind Kind = TLineKind::Separator;
  TLineSource Source;
  TDateSpan Range;
  std::optional<Currency> Figure;  // the amount of the column clicked
};
