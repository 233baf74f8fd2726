#pragma once
// Sheets to an .xlsx workbook (through libxlsxwriter) or to CSV text, the same cells either way:
// money as numbers in the regional money format, dates as dates, percents as percents, bold
// subtotal rows, the column widths and a frozen header row.
#include <ostream>
#include <string>
#include <vector>

#include "Sheet.h"

// One sheet per source, in order. False with a message in Error when the file cannot be
// written; a partly written file is removed.
bool WriteXlsx(const std::vector<const TSheetSource*>& Sheets, const std::string& Path, std::string& Error);

// The sheets one after the other, each its header line and rows, an empty line between two
// sheets. Fields separated by commas, quoted where they hold a comma, quote or line break; money
// and numbers with a point and no grouping ("-1234.50"), dates as YYYY-MM-DD, percents with a
// "%" ("12.50%"); lines end in CR LF. UTF-8 without a byte-order mark.
void WriteCsv(const std::vector<const TSheetSource*>& Sheets, std::ostream& Out);
bool WriteCsv(const std::vector<const TSheetSource*>& Sheets, const std::string& Path, std::string& Error);

// By the name's suffix: ".csv" (any case) writes CSV, anything else .xlsx.
bool WriteSpreadsheet(const std::vector<const TSheetSource*>& Sheets, const std::string& Path, std::string& Error);

// The workbook's number formats for the regional settings in force (MoneyFormat.h):
// "$#,##0.00;($#,##0.00)" and the like, and the short date picture ("m/d/yyyy").
std::string XlsxMoneyFormat();
std::string XlsxDateFormat();

// A valid sheet name: at most 31 characters, none of []:*?/\, not empty.
std::string SheetName(const std::string& Wanted);
