#pragma once
// The worksheets as spreadsheet sheets: each list's rows as the worksheet shows them (its
// selection and sort), typed cells (money, dates, numbers), and a bold totals row with the
// worksheet's totals. Rows are read from the lists as the writer asks for them.
#include <memory>
#include <vector>

#include "ExportInfo.h"
#include "Sheet.h"

// One sheet per list of Choice (TExportSection bits), in the export's order.
std::vector<std::unique_ptr<TSheetSource>> WorksheetSheets(const TQBInfo& Info, unsigned Choice);
