#include "ReportOutput.h"

#include <QDir>
#include <QFileDialog>
#include <QMessageBox>
#include <QPrinter>
#include <QPrinterInfo>
#include <QStandardPaths>

#include "PageRun.h"
#include "QRSpecPreview.h"
#include "ReportPdf.h"

QString PdfPrinterName() { return QStringLiteral("Print to PDF"); }

QString ResolvedPrinterName(const QString& PrinterName) {
  if (!PrinterName.isEmpty()) return PrinterName;
  QPrinterInfo Default = QPrinterInfo::defaultPrinter();
  return Default.isNull() ? PdfPrinterName() : Default.printerName();
}

bool ShowReportPreview(const TBandReport& Report, const TReportPageSetup& Setup,
                       const TPrintJob& Job, QWidget* Parent) {
  TQRSpecPreview Preview(Report, Setup, Job, Parent);
  Preview.exec();
  return Preview.Printed();
}

bool PrintReport(const TBandReport& Report, const TReportPageSetup& Setup, const TPrintJob& Job,
                 QWidget* Parent) {
  const QString Name = ResolvedPrinterName(Setup.PrinterName);
  QPrinter Printer(QPrinter::HighResolution);
  Printer.setDocName(Job.Title);
  if (Name == PdfPrinterName()) {
    QString File = Job.PdfFile;
    if (File.isEmpty()) {
      if (!Parent) return false;
      QString Folder = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
      File = QFileDialog::getSaveFileName(Parent, PdfPrinterName(),
                                          QDir(Folder).filePath(Job.Title + ".pdf"),
                                          QObject::tr("PDF files (*.pdf)"));
      if (File.isEmpty()) return false;
    }
    // Worksheets go through our own PDF writer, several times faster than Qt's.
    if (DirectPdfFits(Report, Setup) &&
        WriteReportPdf(Report, Setup, File, Job.Title, Job.FirstPage, Job.LastPage))
      return true;
    Printer.setOutputFormat(QPrinter::PdfFormat);
    Printer.setOutputFileName(File);
  } else {
    Printer.setPrinterName(Name);
    Printer.setCopyCount(std::max(1, Job.Copies));
  }
  TPageRun Run(Report, Setup);
  Run.SetPageRange(Job.FirstPage, Job.LastPage);
  if (!Run.RunToEnd(&Printer)) {
    if (Parent)
      QMessageBox::warning(Parent, QObject::tr("Print"),
                           QObject::tr("The printer \"%1\" could not be used.").arg(Name));
    return false;
  }
  return true;
}
