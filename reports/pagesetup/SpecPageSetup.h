#pragma once
// "Print Setup & Margins": printer, paper, orientation and the four margins of a printout. One
// instance lives as long as the program; callers hand in their margins and orientation each run,
// while the paper and the printer keep their last values between runs.
#include <QObject>
#include <QPageSize>

#include "PageSetupLogic.h"
#include "PageSetup.h"

class QWidget;

class TSpecPageSetup : public QObject {
  Q_OBJECT
 public:
  // Inches: the display units; by default those of the user's locale.
  explicit TSpecPageSetup(QObject* Parent = nullptr);
  TSpecPageSetup(bool Inches, QObject* Parent);

  // Millimetres.
  double LeftMargin = 15, RightMargin = 15, TopMargin = 15, BottomMargin = 15;
  double LeftMarginMin = 10, RightMarginMin = 10, TopMarginMin = 10, BottomMarginMin = 10;
  TPaperOrientation PaperOrientation = TPaperOrientation::Portrait;
  // The paper, in and out; its width and length in tenths of a millimetre (0 until run once).
  QPageSize Paper{QPageSize::A4};
  int PaperWidth = 0, PaperLength = 0;
  // The printer, in and out; empty: the default printer (PDF without one).
  QString PrinterName;
  bool Inches() const { return InInches; }

  // Runs the dialog; true for OK, with the margins, orientation and printer taken from it. The
  // paper becomes the one chosen last, whatever the result.
  bool Execute(QWidget* Parent = nullptr);

  // The whole hand-over for a printout: its orientation, margins, paper and printer in, and on
  // OK back into Setup. Cancel changes nothing, here or in Setup.
  bool Run(TReportPageSetup& Setup, QWidget* Parent = nullptr);

 signals:
  void DialogShown(QWidget* Dialog);  // each run, once the dialog is up (tests, screenshots)

 private:
  bool InInches;
};

// The program's one "Print Setup & Margins", which every printout runs (reports, print screen,
// charts), so a printer chosen for one is offered to the others. The main window hands its own
// in; without one, one kept for the program's life.
TSpecPageSetup& ProgramPageSetup();
void SetProgramPageSetup(TSpecPageSetup* Setup);
