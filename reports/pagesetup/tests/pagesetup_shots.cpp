// Grabs "Print Setup & Margins" in millimetres and in inches: pagesetup_shots <folder>
#include <QApplication>
#include <QDir>

#include "PageSetupDialog.h"
#include "ReportOutput.h"
#include "SpecPageSetup.h"

int main(int argc, char** argv) {
  QApplication App(argc, argv);
  QDir Out(argc > 1 ? argv[1] : ".");
  // Millimetres first, then inches, each through its own dialog.
  for (bool Inches : {false, true}) {
    TSpecPageSetup Setup(Inches, nullptr);
    Setup.PrinterName = PdfPrinterName();
    Setup.LeftMargin = 25;
    // When the dialog shows, it is grabbed to a file and rejected, which closes it.
    QObject::connect(&Setup, &TSpecPageSetup::DialogShown, [&](QWidget* D) {
      D->grab().save(Out.filePath(Inches ? "pagesetup_inches.png" : "pagesetup_mm.png"));
      static_cast<QDialog*>(D)->reject();
    });
    // Blocks until the handler's reject closes the dialog.
    Setup.Execute();
  }
  return 0;
}
