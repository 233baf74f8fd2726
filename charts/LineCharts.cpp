/*
 * Shows cash flow: income and expense bars per period and a balance line, over a range from daily
 * to quarterly. Rebuild builds the period data from the transaction list and sets the legend. It
 * reuses the last build while the list, its revision, the range and today stay the same, then
 * undoes any zoom and calls Remodel. Remodel turns the data, the three toggles and the "Show on
 * top" choice into the canvas model. It also sets the hit order to where each series now sits.
 * Range changes go through Rebuild; the toggles and the top choice go only through Remodel.
 */
#include "LineCharts.h"

#include "ChartSheet.h"

#include <QBoxLayout>
#include <QComboBox>
#include <QLabel>
#include <QMessageBox>
#include <QPushButton>
#include <cmath>

#include "BookLists.h"
#include "ChartPrint.h"
#include "MoneyFormat.h"

TLineCharts::TLineCharts(QWidget* Parent) : TChartWindow(Parent) {
  setWindowTitle(QStringLiteral("Cash Flow"));
  SetHelpTopic(15000);
  AccuracyCombo = new QComboBox(this);
  AccuracyCombo->addItems({QStringLiteral("Daily"), QStringLiteral("Weekly"), QStringLiteral("Monthly"), QStringLiteral("Quarterly")});
  SeriesTopCombo = new QComboBox(this);
  SeriesTopCombo->addItems({QStringLiteral("Line"), QStringLiteral("Bars")});
  IncomeBtn = ToggleButton(QStringLiteral("Show &Income"), QColor(0, 255, 0), this);
  ExpenseBtn = ToggleButton(QStringLiteral("Show &Expense"), QColor(255, 0, 0), this);
  BalanceBtn = ToggleButton(QStringLiteral("Show Cash &Flow"), QColor(0, 0, 255), this);
  ControlRow->addWidget(new QLabel(QStringLiteral("Range"), this));
  ControlRow->addWidget(AccuracyCombo);
  ControlRow->addWidget(new QLabel(QStringLiteral("Show on top"), this));
  ControlRow->addWidget(SeriesTopCombo);
  for (QPushButton* B : {IncomeBtn, ExpenseBtn, BalanceBtn}) {
    B->setAutoDefault(false);
    ControlRow->addWidget(B);
    // Toggles remodel even while Busy. Before the first build, Remodel returns at once because
    // Data_ has no balance yet.
    connect(B, &QPushButton::toggled, this, [this] { Remodel(); });
  }
  ControlRow->addStretch(1);
  const std::pair<QWidget*, int> Contexts[] = {
      {AccuracyCombo, 15090}, {SeriesTopCombo, 15080}, {IncomeBtn, 15010}, {ExpenseBtn, 15020}, {BalanceBtn, 15030}};
  for (const auto& [W, Context] : Contexts) W->setProperty("HelpContext", Context);
  connect(AccuracyCombo, &QComboBox::currentIndexChanged, this, [this] {
    // Open sets the range while Busy, so that change does not build the data ahead of Open's own
    // Rebuild.
    if (!Busy) Rebuild();
  });
  connect(SeriesTopCombo, &QComboBox::currentIndexChanged, this, [this] { Remodel(); });
  // Left empty here because the positions depend on which series is on top.
  Canvas->HitOrder = {};  // set by Remodel: balance, income, expense
}

void TLineCharts::Open(int) {
  Busy = true;
  HideHint();
  // Every opening starts on the weekly range.
  AccuracyCombo->setCurrentIndex(rkWeekly);
  SeriesTopCombo->setCurrentIndex(0);
  for (QPushButton* B : {IncomeBtn, ExpenseBtn, BalanceBtn}) B->setChecked(true);
  FillBookBar();
  Rebuild();
  ResetView(5);
}

void TLineCharts::Rebuild() {
  Busy = true;
  HideHint();
  // Built once per change of what it shows: opening again on an unchanged book reuses it.
  const TBuiltFrom From{&Lists->Trans, Lists->Trans.Revision(), AccuracyCombo->currentIndex(), Today()};
  // No balance means nothing has been built yet.
  if (!Data_.Balance || !(From == BuiltFrom_)) {
    BuiltFrom_ = {};  // a build that throws leaves nothing to reuse
    Data_ = BuildCashFlow(Lists->Trans, From.Kind, From.Today);
    BuiltFrom_ = From;
    // Counted only when the data is really built; DataBuilds reports this.
    ++Builds_;
  }
  Canvas->Picture.Legend = MakeCashFlowLegend(Data_);
  // The zoom is undone at every rebuild, so a zoom over the old periods does not carry over to new
  // ones.
  UndoZoom();
  Remodel();
}

void TLineCharts::Remodel() {
  if (!Data_.Balance) return;
  // Combo index 0 is "Line", so any other index puts the bars on top.
  const bool LineOnTop = SeriesTopCombo->currentIndex() == 0;
  TChartModel M = MakeCashFlowModel(Data_, QString::fromStdString(CashFlowTitle(*Lists)), LineOnTop, IncomeBtn->isChecked(),
                                    ExpenseBtn->isChecked(), BalanceBtn->isChecked());
  // The series are cleared only after the model is built, so the title still comes from the model.
  if (!Data_.HasData()) {
    // Only transfers and opening balances: say so instead of an empty axis.
    M.Series.clear();
    M.EmptyText = QString::fromLatin1(NothingToChartText);
  }
  const TChartView View = Canvas->Picture.View;
  Canvas->Picture.Model = std::move(M);
  Canvas->Picture.View = View;
  // With the line on top, the model holds expense, income and balance as series 0, 1 and 2. With
  // the bars on top, balance is 0, expense 1 and income 2. Either way, hits try the line first,
  // then income, then expense.
  const int Line = LineOnTop ? 2 : 0, Expense = LineOnTop ? 0 : 1, Income = LineOnTop ? 1 : 2;
  Canvas->HitOrder = {Line, Income, Expense};
  Redraw();
}

void TLineCharts::BooksClicked() {
  TChartWindow::BooksClicked();  // rebuilds, and the title follows in Remodel
}

QString TLineCharts::HintText(const TChartHit& Hit, QColor& Swatch) const {
  const TChartSeries& S = Canvas->Picture.Model.Series[std::size_t(Hit.Series)];
  Swatch = S.Colour;
  const bool Line = S.Kind == TSeriesKind::Line;
  // The line reads the balance set; a bar reads income or expense by its title. Hit.Index is the
  // period index in that set.
  const TTimeSlice& Set = Line ? *Data_.Balance : S.Title == QLatin1String("Income") ? *Data_.Income : *Data_.Expense;
  return QStringLiteral(" ") + QString::fromStdString(Set.Label(Hit.Index)) + QStringLiteral("  -  ") + S.HintText +
         QString::fromStdString(FormatMoney(Set.Period(Hit.Index).Amount));
}

void TLineCharts::PrintChart() {
  HideHint();
  if (!ChartPrinterReady(this)) return;
  // With no income or expense there is only a message and nothing is printed.
  if (!Data_.HasData()) {
    QMessageBox::information(this, QStringLiteral("Information"), QStringLiteral("There are is data to print."));
    return;
  }
  TChartReport R;
  // Legend mode, because this chart's picture carries the cash flow legend.
  R.Mode = TChartReport::Legend;
  R.Picture = Canvas->Picture;
  R.FileLine = ChartFileLine();
  R.Title = Canvas->Picture.Model.Title;
  TChartPrintWnd Dlg(R, 1, this);
  Dlg.exec();
}

TSheetTable TLineCharts::SheetData() const { return CashFlowSheet(Data_, Canvas->Picture.Model.Title.toStdString()); }

// A bar leads to its income or expense, the balance line's point or the period's place on the
// axis (between the bars, or its label) to both.
std::optional<TChartDrill> TLineCharts::DrillFor(QPoint Pos, const TChartHit& Hit) const {
  TDrillSeries Series = TDrillSeries::Both;
  int Period = -1;
  if (Hit.Valid()) {
    const TChartSeries& S = Canvas->Picture.Model.Series[std::size_t(Hit.Series)];
    // Only bars narrow the drill to one side; the balance line keeps Both.
    if (S.Kind == TSeriesKind::Bar)
      Series = S.Title == QLatin1String("Income") ? TDrillSeries::Income : TDrillSeries::Expense;
    Period = Hit.Index;
  } else {
    // Off any point, a click counts only between the plot's left and right edges and not above it.
    // Below the plot, where the axis labels are, still counts. A pie model gives nothing.
    const QRectF Plot = Canvas->Drawer.Plot();
    if (Canvas->Picture.Model.Pie || Pos.x() < Plot.left() || Pos.x() > Plot.right() || Pos.y() < Plot.top())
      return std::nullopt;
    // The category position is floored to a period: x at category 3.6 gives period 3.
    Period = int(std::floor(Canvas->Drawer.CategoryAt(Pos.x())));
  }
  return TChartDrills(*Lists).CashFlow(Data_, Series, Period);
}
