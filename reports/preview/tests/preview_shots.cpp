// Grabs the preview, the print range dialog and the progress window of a straight print to PNG:
// preview_shots <folder>
#include <QApplication>
#include <QDir>
#include <QEventLoop>
#include <QProgressBar>
#include <QProgressDialog>
#include <QPushButton>
#include <QRadioButton>
#include <QTimer>

#include "PreviewTestReport.h"
#include "PrintDlg.h"
#include "QRSpecPreview.h"

// Writes PNGs and two PDFs into the folder named by the first argument, or the current directory.
int main(int argc, char** argv) {
  QApplication App(argc, argv);
  QDir Out(argc > 1 ? argv[1] : ".");
  TTestReport Report;
  Report.Rows = 5000;
  Report.Estimate = 110;
  TReportPageSetup Setup;
  {
    // The braces end the preview's life before the print dialog is shown and grabbed.
    TQRSpecPreview Preview(Report, Setup, {});
    Preview.resize(1000, 760);
    Preview.show();
    QEventLoop Wait;
    QObject::connect(&Preview, &TQRSpecPreview::PagePainted, &Wait, &QEventLoop::quit);
    // The first painted page ends the wait, so preview_working.png can show production still
    // running.
    Wait.exec();
    Preview.grab().save(Out.filePath("preview_working.png"));
    QObject::connect(&Preview, &TQRSpecPreview::ProductionFinished, &Wait, &QEventLoop::quit);
    // ProductionFinished is only waited for while still producing; if it has already fired, exec
    // would wait for a signal that never comes.
    if (Preview.Producing()) Wait.exec();
    Preview.GoTo(2);
    Preview.grab().save(Out.filePath("preview_fit.png"));
    Preview.SetZoom(TQRSpecPreview::TZoom::Full);
    Preview.grab().save(Out.filePath("preview_100.png"));
  }
  TPrintDlg Dialog(24, 1);
  Dialog.show();
  Dialog.grab().save(Out.filePath("printdlg.png"));
  Dialog.SelectionBtn()->click();
  Dialog.grab().save(Out.filePath("printdlg_selection.png"));

  // A long print straight to PDF: the progress window at page 3, then its Cancel.
  struct TGrabProgress : QObject {
    QDir Out;
    // Installed on the whole application, this sees every progress dialog as it is shown and hooks
    // its bar. When the bar reaches 3 it grabs the dialog and clicks the first QPushButton that
    // findChild returns.
    bool eventFilter(QObject* Watched, QEvent* Event) override {
      auto* D = qobject_cast<QProgressDialog*>(Watched);
      if (!D || Event->type() != QEvent::Show) return false;
      QObject::connect(D->findChild<QProgressBar*>(), &QProgressBar::valueChanged, D, [this, D](int Value) {
        if (Value != 3) return;
        D->grab().save(Out.filePath("print_progress.png"));
        D->findChild<QPushButton*>()->click();
      });
      return false;
    }
  } Grab;
  Grab.Out = Out;
  App.installEventFilter(&Grab);
  QWidget Host;
  Host.resize(500, 300);
  Host.show();
  TPrintJob Job;
  Job.PdfFile = Out.filePath("cancelled.pdf");
  // Both print runs go to the PDF printer, so each writes the file named in Job.PdfFile.
  Setup.PrinterName = PdfPrinterName();
  PrintReport(Report, Setup, Job, &Host);
  // Pages 2 and 3 twice, collated, for a look with pdftoppm.
  Job.PdfFile = Out.filePath("copies.pdf");
  // The same Job is reused; only the file, page range and copy count change for the second run.
  Job.FirstPage = 2;
  Job.LastPage = 3;
  Job.Copies = 2;
  PrintReport(Report, Setup, Job, &Host);
  return 0;
}
