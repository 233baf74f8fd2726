#pragma once
// The worksheets as spreadsheet sheets, as shown: the visible columns of each column set in their
// order with their captions, the rows in the worksheet's selection and sort (either direction),
// typed cells (money, dates, numbers, percents), and a bold totals row with the worksheet's totals
// and the row count. Rows are read from the lists as the writer asks for them.
#include <memory>
#include <vector>

#include "ExportInfo.h"
#include "Sheet.h"

// One sheet per list of Choice (TExportSection bits), in the export's order.
std::vector<std::unique_ptr<TSheetSource>> WorksheetSheets(const TQBInfo& Info, unsigned Choice);
