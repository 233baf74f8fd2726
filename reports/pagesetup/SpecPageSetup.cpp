/*
 * Runs the page setup dialog on this component's values and copies the results back. Execute
 * builds the dialog from *this and always takes the paper from it. Margins, orientation and
 * printer are taken only on OK. Run wraps Execute for a report's TReportPageSetup: it loads the
 * report's values, runs the dialog and, only on OK, writes them back. The program-wide instance is
 * a guarded pointer that falls back to a static component.
 */
#include "SpecPageSetup.h"

#include <QLocale>
#include <QPointer>
#include <QTimer>
#include <cmath>

#include "PageSetupDialog.h"

TSpecPageSetup::TSpecPageSetup(QObject* Parent)
    : TSpecPageSetup(QLocale::system().measurementSystem() == QLocale::ImperialUSSystem, Parent) {}

TSpecPageSetup::TSpecPageSetup(bool Inches, QObject* Parent) : QObject(Parent), InInches(Inches) {}

bool TSpecPageSetup::Execute(QWidget* Parent) {
  TPageSetupDialog Dialog(*this, Parent);
  // A zero-delay timer fires only once exec's event loop runs, that is after the dialog is shown.
  // With the dialog as its context, the call is dropped if the dialog goes first.
  QTimer::singleShot(0, &Dialog, [this, &Dialog] { emit DialogShown(&Dialog); });
  const bool Ok = Dialog.exec() == QDialog::Accepted;
  // The paper and its size are copied before the OK check, so a cancelled run still changes them.
  Paper = Dialog.ChosenPaper();
  const TPageSetupLogic& L = Dialog.Logic();
  PaperWidth = L.PaperWidth();
  PaperLength = L.PaperLength();
  if (Ok) {
    LeftMargin = L.Margin(TMarginSide::Left);
    RightMargin = L.Margin(TMarginSide::Right);
    TopMargin = L.Margin(TMarginSide::Top);
    BottomMargin = L.Margin(TMarginSide::Bottom);
    PaperOrientation = L.Orientation();
    PrinterName = Dialog.ChosenPrinter();
  }
  return Ok;
}

namespace {
QPointer<TSpecPageSetup>& ProgramSetup() {
  // The QPointer turns null when the handed-in component is destroyed, so ProgramPageSetup then
  // falls back to the static one.
  static QPointer<TSpecPageSetup> Setup;
  return Setup;
}
}  // namespace

TSpecPageSetup& ProgramPageSetup() {
  if (!ProgramSetup()) {
    // Built on the first fallback with the locale's units, and kept until the program exits.
    static TSpecPageSetup Own;
    return Own;
  }
  return *ProgramSetup();
}

void SetProgramPageSetup(TSpecPageSetup* Setup) { ProgramSetup() = Setup; }

bool TSpecPageSetup::Run(TReportPageSetup& Setup, QWidget* Parent) {
  // Kept because PrinterName is overwritten before the dialog runs, and a cancel puts it back.
  const QString EarlierPrinter = PrinterName;
  LeftMargin = Setup.LeftMargin;
  RightMargin = Setup.RightMargin;
  TopMargin = Setup.TopMargin;
  BottomMargin = Setup.BottomMargin;
  PaperOrientation = Setup.Orientation == QPageLayout::Landscape ? TPaperOrientation::Landscape
                                                                 : TPaperOrientation::Portrait;
  Paper = Setup.Paper;
  // An empty name in Setup keeps the printer chosen in an earlier run.
  if (!Setup.PrinterName.isEmpty()) PrinterName = Setup.PrinterName;
  // Returning here skips the write-back, so Setup is left untouched on cancel.
  if (!Execute(Parent)) {
    PrinterName = EarlierPrinter;
    return false;
  }
  Setup.LeftMargin = LeftMargin;
  Setup.RightMargin = RightMargin;
  Setup.TopMargin = TopMargin;
  Setup.BottomMargin = BottomMargin;
  Setup.Orientation = PaperOrientation == TPaperOrientation::Landscape ? QPageLayout::Landscape
                                                                        : QPageLayout::Portrait;
  Setup.Paper = Paper;
  Setup.PrinterName = PrinterName;
  return true;
}
