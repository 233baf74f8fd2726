// Grabs the preview and the print range dialog to PNG: preview_shots <folder>
#include <QApplication>
#include <QDir>
#include <QEventLoop>
#include <QRadioButton>
#include <QTimer>

#include "PreviewTestReport.h"
#include "PrintDlg.h"
#include "QRSpecPreview.h"

int main(int argc, char** argv) {
  QApplication App(argc, argv);
  QDir Out(argc > 1 ? argv[1] : ".");
  TTestReport Report;
  Report.Rows = 5000;
  Report.Estimate = 110;
  TReportPageSetup Setup;
  {
    TQRSpecPreview Preview(Report, Setup, {});
    Preview.resize(1000, 760);
    Preview.show();
    QEventLoop Wait;
    QObject::connect(&Preview, &TQRSpecPreview::PagePainted, &Wait, &QEventLoop::quit);
    Wait.exec();
    Preview.grab().save(Out.filePath("preview_working.png"));
    QObject::connect(&Preview, &TQRSpecPreview::ProductionFinished, &Wait, &QEventLoop::quit);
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
  return 0;
}
