#pragma once
// "Print Chart": orientation, background, page setup, copies and the two title lines, then a
// preview or a print of a chart report.
#include <QDialog>
#include <QPageSize>
#include <QPointer>
#include <functional>

#include "SpecPageSetup.h"
#include "ChartReport.h"

class QCheckBox;
class QPushButton;
class QLineEdit;
class QRadioButton;
class QSpinBox;
struct TPrintJob;

// Printing to PDF always works, so a machine without printers still counts as ready.
bool ChartPrinterReady(QWidget* Parent);
// "Filename - " + the base name of the open book file (set by the main window).
QString ChartFileLine();
extern QString ChartBookFile;
// The default printer's current paper; invalid without a printer.
extern std::function<QPageSize()> ChartPrinterPaper;
// A custom paper takes the page setup's width and length (tenths of a millimetre, cut to whole
// millimetres); other papers, and a custom one before the page setup has run (0), stay as given.
QPageSize CustomPaperSize(const QPageSize& Paper, int WidthTenths, int LengthTenths);

class TChartPrintWnd : public QDialog {
  Q_OBJECT
 public:
  // Kind 1 for the cash flow and bar charts, 0 for a pie: it only picks the orientation pictures.
  TChartPrintWnd(TChartReport& Report, int Kind, QWidget* Parent = nullptr);

  QRadioButton *PortraitBtn = nullptr, *LandscapeBtn = nullptr;
  QCheckBox* BackgroundCheck = nullptr;
  QSpinBox* CopiesSpin = nullptr;
  QLineEdit *TitleEdit = nullptr, *SubTitleEdit = nullptr;
  QPushButton* HelpBtn = nullptr;

  // The report as it will print: orientation, background and titles from the controls.
  void Apply();
  // Prints to a PDF file (what "&Print" does when there is no printer).
  bool PrintToPdf(const QString& Path);
  // "P&rint Preview" and "&Print": the program's preview and printers, as for every report.
  void Preview();
  void Print();

 protected:
  // Esc: a preview opened from here closes first, and only it.
  void reject() override;

 private:
  TChartReport& Report;
  TPrintJob Job() const;
  void TellLegendLeftOut();
};
