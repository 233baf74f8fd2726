/*
 * Runs the totals chart window in two modes picked from the open code: per-account totals with an
 * optional sub-account filter, and a quick summary. Open sets the controls under the Busy flag,
 * which keeps the checkbox and combo handlers from rebuilding mid-setup, then KindClicked refills
 * the account list and Rebuild turns the controls into Choice_, recomputes Points_ and replaces
 * the model and the legend list. Hints, legend clicks, printing, the sheet and drill-downs all
 * index Points_ with the point indices the drawer reports.
 */
#include "CatChart.h"

#include "ChartSheet.h"

#include <QBoxLayout>
#include <QCheckBox>
#include <QComboBox>
#include <QListWidget>
#include <QPainter>
#include <QPushButton>
#include <QSignalBlocker>
#include <QToolButton>

#include "ChartHint.h"

#include "BookLists.h"
#include "ChartPrint.h"
#include "MoneyFormat.h"

namespace {
// The rectangle runs from 0.5 to W - 0.5 across and 0.5 to 11.5 down, keeping its outline inside
// the W x 12 pixmap.
QIcon Swatch(QColor C, int W = 18) {
  QPixmap Pix(W, 12);
  Pix.fill(Qt::transparent);
  QPainter P(&Pix);
  DrawSwatch(P, QRectF(0.5, 0.5, W - 1, 11), C);
  return QIcon(Pix);
}
}  // namespace

TCatChart::TCatChart(QWidget* Parent) : TChartWindow(Parent) {
  BarBtn = ToggleButton(QStringLiteral("&Bar"), QColor(200, 200, 255), this);
  PieBtn = ToggleButton(QStringLiteral("P&ie"), QColor(200, 200, 255), this);
  IncomeBtn = ToggleButton(QStringLiteral("&Income"), QColor(0, 255, 0), this);
  ExpenseBtn = ToggleButton(QStringLiteral("&Expense"), QColor(255, 0, 0), this);
  SubAccountsCheck = new QCheckBox(QStringLiteral("Sub Accounts of"), this);
  AccountList = new QComboBox(this);
  AccountList->setMinimumWidth(200);
  for (QPushButton* B : {BarBtn, PieBtn, IncomeBtn, ExpenseBtn}) {
    B->setAutoDefault(false);
    ControlRow->addWidget(B);
  }
  ControlRow->addWidget(SubAccountsCheck);
  ControlRow->addWidget(AccountList);
  ControlRow->addStretch(1);
  LegendList = new QListWidget(this);
  LegendList->setFixedWidth(220);
  LegendList->setIconSize(QSize(18, 12));
  ChartRow->addWidget(LegendList);
  Canvas->HitOrder = {0};
  HintOffset = 20;
  const std::pair<QWidget*, int> Contexts[] = {{BarBtn, 16030},           {PieBtn, 16040},      {IncomeBtn, 16010},
                                               {ExpenseBtn, 16020},       {SubAccountsCheck, 16050},
                                               {AccountList, 16060},      {LegendList, 16070}};
  for (const auto& [W, Context] : Contexts) W->setProperty("HelpContext", Context);

  connect(BarBtn, &QPushButton::clicked, this, [this] { SetStyle(false, true); });
  connect(PieBtn, &QPushButton::clicked, this, [this] { SetStyle(true, true); });
  connect(IncomeBtn, &QPushButton::clicked, this, [this] { KindClicked(1); });
  connect(ExpenseBtn, &QPushButton::clicked, this, [this] { KindClicked(2); });
  connect(SubAccountsCheck, &QCheckBox::toggled, this, [this](bool On) {
    HideHint();
    AccountList->setEnabled(On);
    {
      // Blocked so setting the index does not fire the combo's own rebuild; the toggle then
      // rebuilds once, and not at all while Open holds Busy.
      const QSignalBlocker B(AccountList);
      AccountList->setCurrentIndex(On && AccountList->count() ? 0 : -1);
    }
    if (!Busy) Rebuild();
  });
  connect(AccountList, &QComboBox::currentIndexChanged, this, [this] {
    if (!Busy) Rebuild();
  });
  connect(LegendList, &QListWidget::currentRowChanged, this, [this](int Row) { LegendClicked(Row); });
}

void TCatChart::Open(int Code) {
  Busy = true;
  Code_ = Code;
  // Codes 14 and 15 open the quick summary and every other code the account totals; codes 11 and
  // 14 start as a pie.
  Choice_.Mode = Code == 14 || Code == 15 ? ccQuickSummary : ccAccounts;
  const bool Accounts = Choice_.Mode == ccAccounts;
  setWindowTitle(Accounts ? QStringLiteral("Account Totals Chart") : QStringLiteral("Quick Summary Chart"));
  SetHelpTopic(Accounts ? 16000 : 16001);
  SubAccountsCheck->setVisible(Accounts);
  AccountList->setVisible(Accounts);
  {
    // Unchecked under a blocker so opening never rebuilds through the toggle handler; the combo
    // stays disabled until the box is checked.
    const QSignalBlocker B(SubAccountsCheck);
    SubAccountsCheck->setChecked(false);
  }
  AccountList->setEnabled(false);
  const bool Pie = Code == 11 || Code == 14;
  BarBtn->setChecked(!Pie);
  PieBtn->setChecked(Pie);
  Canvas->Picture.Model.Pie = Pie;
  IncomeBtn->setEnabled(CatKindAvailable(*Lists, Choice_.Mode, 1));
  ExpenseBtn->setEnabled(CatKindAvailable(*Lists, Choice_.Mode, 2));
  FillBookBar();
  // Income unless it is unavailable while expense is available: income disabled with expense
  // enabled gives 2, both disabled still gives 1.
  KindClicked(IncomeBtn->isEnabled() || !ExpenseBtn->isEnabled() ? 1 : 2);
  // ByUser is false because KindClicked has already rebuilt; this only sets the axes, the zoom
  // button's text and the view.
  SetStyle(Pie, false);
  Busy = false;
}

void TCatChart::KindClicked(int Kind) {
  HideHint();
  Choice_.Kind = Kind;
  IncomeBtn->setChecked(Kind == 1);
  ExpenseBtn->setChecked(Kind == 2);
  // The account list depends on the kind, so it is refilled before Rebuild reads its selection.
  if (Choice_.Mode == ccAccounts) FillAccountList();
  Rebuild();
}

void TCatChart::FillAccountList() {
  const QSignalBlocker B(AccountList);
  AccountList->clear();
  // Each item keeps its account number as data, read back by Rebuild as MainActNo; the swatch is
  // lime for an account of Kind 1 and red otherwise.
  for (std::int32_t No : CatAccountList(*Lists, Choice_.Kind)) {
    const TMainActRec* M = Lists->MainActs.FindByNo(No);
    AccountList->addItem(Swatch(M->Kind == 1 ? QColor(0, 255, 0) : QColor(255, 0, 0)), QString::fromStdString(M->Name), No);
  }
  AccountList->setCurrentIndex(SubAccountsCheck->isChecked() && AccountList->count() ? 0 : -1);
}

void TCatChart::SetStyle(bool Pie, bool ByUser) {
  BarBtn->setChecked(!Pie);
  PieBtn->setChecked(Pie);
  ZoomBtn->setText(Pie ? QStringLiteral("Normal") : QStringLiteral("Zoom"));
  Canvas->Picture.Model.Pie = Pie;
  Canvas->Picture.Model.ShowAxes = !Pie;
  // Only a user change rebuilds, since Rebuild reads the pie flag from PieBtn.
  if (ByUser) Rebuild();
  ResetView(Pie ? 15 : 10);
}

void TCatChart::Rebuild() {
  HideHint();
  Choice_.SubAccounts = SubAccountsCheck->isChecked() && Choice_.Mode == ccAccounts;
  Choice_.MainActNo = AccountList->currentIndex() >= 0 ? AccountList->currentData().toInt() : -1;
  Points_ = CatChartPoints(*Lists, Choice_);
  // The view is saved and put back, so replacing the model keeps the user's zoom and rotation.
  const TChartView View = Canvas->Picture.View;
  Canvas->Picture.Model = MakeCatModel(Points_, QString::fromStdString(CatChartTitle(*Lists, Choice_)), PieBtn->isChecked(),
                                       Choice_.Kind == 1 ? QColor(0, 255, 0) : QColor(255, 0, 0));
  Canvas->Picture.View = View;
  // Signals are off while refilling, or clearing the list would reach LegendClicked.
  LegendList->blockSignals(true);
  LegendList->clear();
  for (const TLegendEntry& E : LegendEntries(Points_)) {
    auto* Item = new QListWidgetItem(Swatch(ChartQColor(Points_[std::size_t(E.Index)].Colour)),
                                     QString::fromStdString(Points_[std::size_t(E.Index)].Label), LegendList);
    // The entry's text goes on the item so LegendClicked can turn it back into a point index
    // through LegendIndex.
    Item->setData(Qt::UserRole, QString::fromStdString(E.Text));
  }
  LegendList->blockSignals(false);
  Redraw();
}

void TCatChart::BooksClicked() {
  TChartWindow::BooksClicked();
  // After the base class switches books, the style is reapplied without rebuilding, and
  // KindClicked refills the account list and rebuilds from the new lists.
  SetStyle(PieBtn->isChecked(), false);
  KindClicked(Choice_.Kind);
}

void TCatChart::LegendClicked(int Row) {
  if (Row < 0 || Row >= LegendList->count()) return HideHint();
  const int Index = LegendIndex(LegendList->item(Row)->data(Qt::UserRole).toString().toStdString());
  // Shapes exist only after a paint, so a chart not yet painted is painted at once before PointAt
  // looks for the point.
  if (Canvas->Drawer.Plot().isEmpty()) Canvas->repaint();
  const TChartHit Hit = Canvas->Drawer.PointAt(0, Index);
  if (!Hit.Valid()) return HideHint();
  const TChartPoint& P = Points_[std::size_t(Index)];
  const QString Text = QStringLiteral(" ") + QString::fromStdString(P.Label) + QStringLiteral(" - ") +
                       QString::fromStdString(FormatMoney(P.Value));
  Hint->ShowAt(Canvas->mapTo(this, Hit.Anchor.toPoint()), Text, ChartQColor(P.Colour));
}

QString TCatChart::HintText(const TChartHit& Hit, QColor& Swatch) const {
  const TChartPoint& P = Points_[std::size_t(Hit.Index)];
  Swatch = ChartQColor(P.Colour);
  return QStringLiteral(" ") + QString::fromStdString(P.Label) + QStringLiteral("  -  ") + QString::fromStdString(FormatMoney(P.Value));
}

void TCatChart::JumpTo(int Code) {
  // Codes 10, 13 and 16 end this window through done with the code, leaving them to its caller.
  if (Code == 10 || Code == 13 || Code == 16) return done(Code);
  // Another mode of this window: its menu entry hides, the old one shows again.
  const int Old = Code_ == 15 ? 14 : Code_ == 12 ? 11 : Code_;
  ChartsMenuVisible(Old, true);
  ChartsMenuVisible(Code == 15 ? 14 : Code == 12 ? 11 : Code, false);
  Open(Code);
}

void TCatChart::PrintChart() {
  HideHint();
  if (!ChartPrinterReady(this)) return;
  TChartReport R;
  R.Mode = TChartReport::List;
  R.Setup.Orientation = QPageLayout::Landscape;
  R.Picture = Canvas->Picture;
  R.FileLine = ChartFileLine();
  R.Title = Canvas->Picture.Model.Title;
  // The printed list follows LegendEntries' order, the same order as the list on screen.
  for (const TLegendEntry& E : LegendEntries(Points_))
    R.ListEntries.push_back({ChartQColor(Points_[std::size_t(E.Index)].Colour), QString::fromStdString(Points_[std::size_t(E.Index)].Label)});
  TChartPrintWnd Dlg(R, PieBtn->isChecked() ? 0 : 1, this);
  Dlg.exec();
}

TSheetTable TCatChart::SheetData() const { return CatChartSheet(Points_, Canvas->Picture.Model.Title.toStdString()); }

std::optional<TChartDrill> TCatChart::DrillFor(QPoint, const TChartHit& Hit) const {
  // An index outside Points_ gives no drill.
  if (!Hit.Valid() || Hit.Index < 0 || std::size_t(Hit.Index) >= Points_.size()) return std::nullopt;
  return TChartDrills(*Lists).Totals(Choice_, Points_[std::size_t(Hit.Index)]);
}
