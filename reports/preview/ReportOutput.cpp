#include "ReportOutput.h"

#include <QDir>
#include <QEventLoop>
#include <QFile>
#include <QFileInfo>
#include <QFileDialog>
#include <QMessageBox>
#include <QPrinter>
#include <QPrinterInfo>
#include <QProgressDialog>
#include <QPointer>
#include <memory>

#include "OutputFileName.h"
#include "PageRun.h"
#include "QRSpecPreview.h"
#include "ReportPdf.h"

QString PdfPrinterName() { return QStringLiteral("Print to PDF"); }

QString ResolvedPrinterName(const QString& PrinterName) {
  if (!PrinterName.isEmpty()) return PrinterName;
  QPrinterInfo Default = QPrinterInfo::defaultPrinter();
  return Default.isNull() ? PdfPrinterName() : Default.printerName();
}

namespace {
// A new run lays its report out anew, so a preview opened from the same window would show pages
// the report no longer holds: it closes before anything else can happen.
void ClosePreviewsOf(QWidget* Parent) { TQRSpecPreview::ClosePreviewsOf(Parent); }
}  // namespace

bool ShowReportPreview(const TBandReport& Report, const TReportPageSetup& Setup,
                       const TPrintJob& Job, QWidget* Parent) {
  ClosePreviewsOf(Parent);
  QPointer<TQRSpecPreview> Preview = new TQRSpecPreview(Report, Setup, Job, Parent);
  QEventLoop Loop;
  QObject::connect(Preview, &QDialog::finished, &Loop, &QEventLoop::quit);
  Preview->show();
  Loop.exec();
  const bool Printed = Preview && Preview->Printed();
  delete Preview;
  return Printed;
}

namespace {
// A short print is over before a progress window could be read: it runs at once.
constexpr int QuietPages = 5;

void SetUpProgress(QProgressDialog& Progress, const TPrintJob& Job, int Total) {
  Progress.setWindowTitle(Job.Title);
  Progress.setWindowModality(Qt::WindowModal);
  Progress.setAutoReset(false);
  Progress.setAutoClose(false);
  Progress.setMinimumDuration(0);
  Progress.setRange(0, Total);
  Progress.setValue(0);
}

void ShowProgress(QProgressDialog& Progress, int Done, int Total) {
  Progress.setLabelText(QObject::tr("Printing page %1 of %2").arg(std::min(Done + 1, Total)).arg(Total));
  Progress.setValue(Done);
}

// The pages under a progress window, between events; false when the user cancelled.
bool RunWithProgress(TPageRun& Run, QPrinter& Printer, const TPrintJob& Job, QWidget* Parent) {
  QProgressDialog Progress(Parent);
  SetUpProgress(Progress, Job, Run.PagesToProduce());
  auto Label = [&] { ShowProgress(Progress, Run.PagesProduced(), Run.PagesToProduce()); };
  Label();
  bool Completed = false;
  QEventLoop Loop;
  QObject::connect(&Run, &TPageRun::PageProduced, &Progress, Label);
  QObject::connect(&Run, &TPageRun::Finished, &Loop, [&](bool Done) {
    Completed = Done;
    Loop.quit();
  });
  QObject::connect(&Progress, &QProgressDialog::canceled, &Run, [&] {
    if (!Run.Busy()) return;
    // A system printer drops the job; the PDF file is removed by the caller.
    if (Printer.outputFormat() == QPrinter::NativeFormat) Printer.abort();
    Run.Cancel();
  });
  Progress.show();
  if (Run.Busy()) Loop.exec();
  Progress.hide();
  return Completed;
}

// A PDF by our own writer, with the copies as pages of the file, under a progress window when
// the print is long enough to need one. Cancelled or failed, no part of the file is left.
bool WriteDirectPdf(const TBandReport& Report, const TReportPageSetup& Setup, const TPrintJob& Job,
                    const QString& File, QWidget* Parent) {
  std::unique_ptr<QProgressDialog> Progress;
  bool Cancelled = false;
  const bool Written = WriteReportPdf(
      Report, Setup, File, Job.Title, Job.FirstPage, Job.LastPage, Job.Copies, [&](int Done, int Total) {
        if (!Parent || Total <= QuietPages) return true;
        if (!Progress) {
          Progress = std::make_unique<QProgressDialog>(Parent);
          SetUpProgress(*Progress, Job, Total);
          Progress->show();
        }
        ShowProgress(*Progress, Done, Total);  // a window-modal progress runs the events here
        Cancelled = Progress->wasCanceled();
        return !Cancelled;
      });
  if (Written) return true;
  QFile::remove(File);
  if (Parent && !Cancelled)
    QMessageBox::warning(Parent, QObject::tr("Print"),
                         QObject::tr("The file \"%1\" could not be written.").arg(QDir::toNativeSeparators(File)));
  return false;
}
}  // namespace

bool PrintReport(const TBandReport& Report, const TReportPageSetup& Setup, const TPrintJob& Job,
                 QWidget* Parent) {
  ClosePreviewsOf(Parent);
  const QString Name = ResolvedPrinterName(Setup.PrinterName);
  const bool Pdf = Name == PdfPrinterName();
  QPrinter Printer(QPrinter::HighResolution);
  Printer.setDocName(Job.Title);
  QString File;
  if (Pdf) {
    File = Job.PdfFile;
    if (File.isEmpty()) {
      if (!Parent) return false;
      File = QFileDialog::getSaveFileName(Parent, PdfPrinterName(),
                                          ProposedOutputPath(Job.FileTitle.isEmpty() ? Job.Title : Job.FileTitle,
                                                             QStringLiteral("pdf")),
                                          QObject::tr("PDF files (*.pdf)"));
      if (File.isEmpty()) return false;
      if (QFileInfo(File).suffix().isEmpty()) File += QStringLiteral(".pdf");
      RememberOutputFolder(File);
    }
    // Worksheets go through our own PDF writer, several times faster than Qt's.
    if (DirectPdfFits(Report, Setup)) return WriteDirectPdf(Report, Setup, Job, File, Parent);
    Printer.setOutputFormat(QPrinter::PdfFormat);
    Printer.setOutputFileName(File);
  } else {
    Printer.setPrinterName(Name);
  }
  const int Copies = std::max(1, Job.Copies);
  TPageRun Run(Report, Setup);
  Run.SetPageRange(Job.FirstPage, Job.LastPage);
  // A PDF file has no copy count: its copies are pages of the file.
  if (Pdf || !Printer.supportsMultipleCopies()) {
    Run.SetCopies(Copies);
  } else {
    Printer.setCopyCount(Copies);
    Printer.setCollateCopies(true);
  }
  if (!Run.Start(&Printer)) {
    if (Parent)
      QMessageBox::warning(Parent, QObject::tr("Print"),
                           QObject::tr("The printer \"%1\" could not be used.").arg(Name));
    return false;
  }
  if (!Parent || Run.PagesToProduce() <= QuietPages) {
    Run.Finish();
    return true;
  }
  if (!RunWithProgress(Run, Printer, Job, Parent)) {
    if (Pdf) QFile::remove(File);  // a cancelled print leaves no half a file
    return false;
  }
  return true;
}
