#pragma once
// A band report straight into a PDF file by our own writer, for reports made only of text,
// lines and filled rectangles in a font the standard PDF fonts stand for. Much faster than
// Qt's PDF output for long worksheets, and with no fonts embedded.
#include <QString>
#include <functional>

#include "BandReport.h"
#include "PageSetup.h"

// True when the writer can print Report as Qt's PDF output would: the report draws no band
// itself, its font maps onto a standard PDF font, and its titles, column titles, totals and
// the rows at either end are Windows-1252 text (the rows come from the book, which holds
// nothing else, and are formatted alike).
bool DirectPdfFits(const TBandReport& Report, const TReportPageSetup& Setup);

// Writes pages First..Last (from 1, inclusive; 0 and 0: all) into File, Copies times over
// (collated: the range, then the range again). After each page Progress hears the pages written
// so far and the total; when it answers false the writing stops. False when the file cannot be
// written or the writing was stopped; the caller removes what was written.
bool WriteReportPdf(const TBandReport& Report, const TReportPageSetup& Setup, const QString& File,
                    const QString& Title, int First = 0, int Last = 0, int Copies = 1,
                    const std::function<bool(int Done, int Total)>& Progress = {});
