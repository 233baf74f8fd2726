#pragma once
// The three long-lived chart windows, made once at start-up and shown for every chart code.
#include <QString>
#include <optional>

#include "ChartDrill.h"

class QMenu;
class QWidget;
struct TBookLists;

// Made at start-up, with the main window as parent; the chart menu answers "Jump To...".
void CreateChartForms(QWidget* MainWindow, TBookLists& Lists, QMenu* ChartsPopup);
// Shows the chart of a code (10 cash flow, 11/12 accounts, 13 groups, 14/15 quick summary, 16
// books); returns the code of another chart chosen from "Jump To...", else 0. BooksChanged is set
// when the user changed the shown books; Drill, when given, receives the transactions of an
// element double-clicked (the window closed for them).
int RunChart(int Code, const QString& BookFile, bool& BooksChanged, std::optional<TChartDrill>* Drill = nullptr);

class TLineCharts;
class TCatChart;
class TGrpChart;
TLineCharts* LineChartsForm();
TCatChart* CatChartForm();
TGrpChart* GrpChartForm();
