/*
 * Keeps one line, one category and one group chart window and sends each chart code to one of
 * them. CreateChartForms makes the windows and gives them the book lists and chart menu. RunChart
 * runs the chosen window and passes back the books-changed flag, any drill-down and the next chart
 * code. The QPointers go null if a window is destroyed; RunChart then returns 0 for that code.
 */
#include "ChartRunner.h"

#include <QPointer>

#include "CatChart.h"
#include "ChartPrint.h"
#include "GrpChart.h"
#include "LineCharts.h"

namespace {
// Owned by the main window they were made for; a later main window (tests) gets its own.
QPointer<TLineCharts> Line;
QPointer<TCatChart> Cat;
QPointer<TGrpChart> Grp;
}  // namespace

void CreateChartForms(QWidget* MainWindow, TBookLists& Lists, QMenu* ChartsPopup) {
  // The windows are skipped only when all three exist; if any is gone, all three are made again.
  if (Line && Cat && Grp) return;
  Line = new TLineCharts(MainWindow);
  Cat = new TCatChart(MainWindow);
  Grp = new TGrpChart(MainWindow);
  for (TChartWindow* W : std::initializer_list<TChartWindow*>{Line, Cat, Grp}) W->SetContext(&Lists, ChartsPopup);
}

int RunChart(int Code, const QString& BookFile, bool& BooksChanged, std::optional<TChartDrill>* Drill) {
  // Set before the run, so the print dialog's file line names this book.
  ChartBookFile = BookFile;
  // Code 10 goes to the line charts, 13 and 16 go to the group chart, and any other code goes to
  // the category chart.
  TChartWindow* W = Code == 10 ? static_cast<TChartWindow*>(Line)
                    : Code == 13 || Code == 16 ? static_cast<TChartWindow*>(Grp)
                                               : static_cast<TChartWindow*>(Cat);
  if (!W) return 0;
  const int R = W->Run(Code);
  BooksChanged = BooksChanged || W->BooksChanged();
  if (Drill) *Drill = W->Drill();
  // A drill-down wins over a jump, and a plain close (1) falls outside 10 to 16, so both return 0.
  if (W->Drill()) return 0;
  return R >= 10 && R <= 16 ? R : 0;
}

TLineCharts* LineChartsForm() { return Line; }
TCatChart* CatChartForm() { return Cat; }
TGrpChart* GrpChartForm() { return Grp; }
