/*
 * Shows income, expense and difference bars per group or per book, and can switch between the two
 * without closing. Open sets the mode from the chart code, ticks all three toggles and calls
 * Rebuild. Rebuild reads the points from the lists into Points_ and hands them to Remodel. Remodel
 * alone turns the points and the toggles into the canvas model. Hints, prints, sheets and drills
 * all read Points_ and the model, so both come from the same build.
 */
#include "GrpChart.h"

#include "ChartSheet.h"

#include <QBoxLayout>
#include <QPushButton>

#include "BookLists.h"
#include "ChartPrint.h"
#include "MoneyFormat.h"

TGrpChart::TGrpChart(QWidget* Parent) : TChartWindow(Parent) {
  IncomeBtn = ToggleButton(QStringLiteral("Show &Income"), QColor(0, 255, 0), this);
  ExpenseBtn = ToggleButton(QStringLiteral("Show &Expense"), QColor(255, 0, 0), this);
  DifferenceBtn = ToggleButton(QStringLiteral("Show &Difference"), QColor(0, 0, 255), this);
  for (QPushButton* B : {IncomeBtn, ExpenseBtn, DifferenceBtn}) {
    B->setAutoDefault(false);
    ControlRow->addWidget(B);
    // A toggle only remodels from the kept points. While Busy (set by Open) it does nothing, so
    // checking all three at opening does not build the model ahead of Rebuild.
    connect(B, &QPushButton::toggled, this, [this] {
      if (!Busy) Remodel();
    });
  }
  ControlRow->addStretch(1);
  Canvas->HitOrder = {2, 0, 1};  // difference, income, expense
  IncomeBtn->setProperty("HelpContext", 15010);
  ExpenseBtn->setProperty("HelpContext", 15020);
  DifferenceBtn->setProperty("HelpContext", 29010);
  HintOffset = 10;
}

void TGrpChart::Open(int Code) {
  Busy = true;
  // Code 16 gives the book chart; any other code gives the group chart.
  Books = Code == 16;
  setWindowTitle(Books ? QStringLiteral("Book Totals Chart") : QStringLiteral("Group Totals Chart"));
  SetHelpTopic(Books ? 31000 : 32000);
  FillBookBar();
  // All three series are shown at each opening, whatever was toggled before.
  for (QPushButton* B : {IncomeBtn, ExpenseBtn, DifferenceBtn}) B->setChecked(true);
  Rebuild();
  // The view is reset only once the model exists, at depth 15.
  ResetView(15);
}

void TGrpChart::Rebuild() {
  HideHint();
  Points_ = GrpChartPoints(*Lists, Books);
  Remodel();
}

void TGrpChart::Remodel() {
  // The view is taken before the model is replaced and set back after, so a toggle keeps the
  // current zoom, rotation and depth.
  const TChartView View = Canvas->Picture.View;
  Canvas->Picture.Model = MakeGrpModel(Points_, QString::fromStdString(GrpChartTitle(*Lists, Books)),
                                       Books ? QColor(231, 151, 3) : QColor(28, 162, 132), IncomeBtn->isChecked(),
                                       ExpenseBtn->isChecked(), DifferenceBtn->isChecked());
  Canvas->Picture.View = View;
  Redraw();
}

void TGrpChart::BooksClicked() {
  TChartWindow::BooksClicked();
  ResetView(15);
}

QString TGrpChart::HintText(const TChartHit& Hit, QColor& Swatch) const {
  // Hit.Index is used directly as an index into Points_. Series 0 is income, 1 is expense and any
  // other series is the difference. A hit on series 2 at index 3 shows the fourth point's income
  // minus expense.
  const TGroupPoint& P = Points_[std::size_t(Hit.Index)];
  const Currency V = Hit.Series == 0 ? P.Income : Hit.Series == 1 ? P.Expense : P.Difference();
  Swatch = Canvas->Picture.Model.Series[std::size_t(Hit.Series)].Colour;
  return QStringLiteral(" ") + QString::fromStdString(P.Label) + QStringLiteral("  -  ") + QString::fromStdString(FormatMoney(V));
}

void TGrpChart::JumpTo(int Code) {
  // Only the group (13) and book (16) codes stay in this window. Any other code closes it, and Run
  // returns that code.
  if (Code != 13 && Code != 16) return done(Code);
  // The chart being left is shown again in the main window's chart menu, and the one now opened is
  // hidden there.
  ChartsMenuVisible(Books ? 16 : 13, true);
  ChartsMenuVisible(Code, false);
  Open(Code);
}

void TGrpChart::PrintChart() {
  HideHint();
  if (!ChartPrinterReady(this)) return;
  TChartReport R;
  R.Mode = TChartReport::Plain;
  R.Picture = Canvas->Picture;
  R.FileLine = ChartFileLine();
  R.Title = Canvas->Picture.Model.Title;
  TChartPrintWnd Dlg(R, 1, this);
  Dlg.exec();
}

TSheetTable TGrpChart::SheetData() const { return GrpChartSheet(Points_, Canvas->Picture.Model.Title.toStdString()); }

// Income and expense bars lead to that side of the group; the difference bar to both.
std::optional<TChartDrill> TGrpChart::DrillFor(QPoint, const TChartHit& Hit) const {
  if (!Hit.Valid() || Hit.Index < 0 || std::size_t(Hit.Index) >= Points_.size()) return std::nullopt;
  // The side is chosen by the series' title. Any title other than Income or Expense drills into
  // both sides.
  const QString& Title = Canvas->Picture.Model.Series[std::size_t(Hit.Series)].Title;
  const TDrillSeries Series = Title == QLatin1String("Income")    ? TDrillSeries::Income
                              : Title == QLatin1String("Expense") ? TDrillSeries::Expense
                                                                  : TDrillSeries::Both;
  return TChartDrills(*Lists).Group(Points_[std::size_t(Hit.Index)], Books, Series);
}
