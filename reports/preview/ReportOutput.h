#pragma once
// Every printout of the program goes out through these two: to the "Print Preview" window or
// straight to a printer. A printer is one the system lists or the PDF printer, which always
// exists, so printing works on a machine without any printer installed.
#include <QString>
#include <functional>

#include "BandReport.h"
#include "PageSetup.h"

class QWidget;

struct TPrintJob {
  int FirstPage = 0, LastPage = 0;  // from 1, inclusive; 0 and 0: all pages
  int Copies = 1;
  QString Title = QStringLiteral("Quimbel Books Report");  // the print job's name
  // What a PDF file is proposed to be called (made safe for a file name); empty: the Title.
  QString FileTitle;
  // Where the PDF printer writes; empty: the user is asked for a file, proposed from the title in
  // the folder last used (OutputFileName.h).
  QString PdfFile;
  // Set: the preview leads a drillable row (TBandReport::RowDrillable) to its transactions on a
  // double click or its pop-up menu's "Show Transactions", with the row and the column clicked
  // (the column under the pointer, -1 beside every column), and then closes.
  std::function<void(int Row, int Column)> ShowTransactions;
};

// The PDF printer's name among the printers.
QString PdfPrinterName();
// The printer a setup's PrinterName stands for: itself, or the default printer (the PDF
// printer when the system has none).
QString ResolvedPrinterName(const QString& PrinterName);

// "Print Preview", not modal: page 1 shows while later pages are still laid out, and the window
// it is opened from (Parent) stays usable; the preview closes with that window, and an earlier
// preview opened from it closes first, as a new run lays its report out anew. Returns once the
// preview has closed, so the caller's report outlives it. "&Print" there asks for the range and
// copies (Job.Copies to start with) and prints with Job's title and PDF file. True when the
// report was printed from the preview.
bool ShowReportPreview(const TBandReport& Report, const TReportPageSetup& Setup,
                       const TPrintJob& Job = {}, QWidget* Parent = nullptr);

// Prints at once (a preview opened from Parent's window closes first, as for a new preview);
// false (after a message when Parent is given) when nothing could be printed:
// the printer cannot be opened, or the user cancelled the choice of a PDF file. With a Parent
// the pages are produced between events under a progress window whose Cancel stops the print
// (false, and no PDF file is left behind). Copies the printer cannot make itself (PDF) are
// drawn into the output, collated.
bool PrintReport(const TBandReport& Report, const TReportPageSetup& Setup, const TPrintJob& Job,
                 QWidget* Parent = nullptr);
