#pragma once
// A report as a spreadsheet sheet: one row per printed line in print order (a separator is an
// empty row), the label indented by its level, the amounts as money (with a comparison also the
// comparison, the difference and the change as a percent, "n/a" where the comparison is zero),
// the subtotal bars and category totals bold. No Qt.
#include "ReportLines.h"
#include "Sheet.h"

// The label column is titled with the sub title (the report's title when there is none).
TSheetTable ReportSheet(const TReportContent& C, const std::string& SubTitle);
