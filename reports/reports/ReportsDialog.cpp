/*
 * Builds the reports dialog, keeps its widgets and TReportsLogic in step, and runs the chosen
 * report. Picker edits flow into FLogic, and FUpdating guards the way back so that writing the
 * logic's dates into the pickers does not echo into FLogic again. Print, preview and export all go
 * through PrepareChosen. It commits typed dates, checks the comparison, applies the dates and
 * fills either the long-lived Profit & Loss report or a fresh Asset report. Host callbacks, where
 * set, replace the dialog's own output, busy check, page setup, landscape question and file
 * dialog. Closing waits while a report is busy and lets FLogic put the dates back.
 */
#include "ReportsDialog.h"

#include <QApplication>
#include <algorithm>
#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QFileDialog>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QPrinterInfo>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>
#include <cmath>

#include "BookLists.h"
#include "CentreOnWorkArea.h"
#include "DateBox.h"
#include "Helpers.h"
#include "InputCheck.h"
#include "MoneyFormat.h"
#include "MonthSelector.h"
#include "NumberBox.h"
#include "QRSpecPreview.h"
#include "ReportOutput.h"
#include "ReportSheet.h"
#include "SheetWriter.h"
#include "SpecPageSetup.h"

namespace {
// Days are counted from 30 December 1899, and flooring drops any fraction, so 45000.75 lands on
// the same day as 45000. FromQDate returns whole days only.
QDate ToQDate(TDateTime D) { return QDate(1899, 12, 30).addDays(qint64(std::floor(D))); }
TDateTime FromQDate(const QDate& D) { return TDateTime(QDate(1899, 12, 30).daysTo(D)); }

// Sets the widget's help topic in the "HelpContext" property and hands the widget back, so a
// widget is created and tagged in one expression.
template <class T>
T* Help(T* W, int Context) {
  W->setProperty("HelpContext", Context);
  return W;
}
}  // namespace

TReports::TReports(TBookLists& L, const QString& BookFile, TReportsHost Host, QWidget* Parent)
    : QDialog(Parent), L(L), FBookFile(BookFile), FHost(std::move(Host)), FLogic(L) {
  setWindowTitle(QStringLiteral("Profit/(Loss) & Asset Reports"));
  setProperty("HelpContext", 18000);
  setMinimumWidth(720);
  // The logic clears selections through the main window's function from the host.
  FLogic.OnClearSelections = FHost.ClearSelections;
  auto* Top = new QVBoxLayout(this);

  // Dates.
  auto* DateBox = new QGroupBox(QStringLiteral("Date Range"), this);
  auto* DateLay = new QHBoxLayout(DateBox);
  MonthSelBtn = Help(new QToolButton(DateBox), 18010);
  MonthSelBtn->setText(QStringLiteral("Months"));
  MonthSelBtn->setToolTip(QStringLiteral("Choose whole months"));
  LoDateBtn = Help(new TDateBox(DateBox), 18020);
  HiDateBtn = Help(new TDateBox(DateBox), 18030);
  ResetDatesBtn = Help(new QPushButton(QStringLiteral("&Reset Dates"), DateBox), 18040);
  DateLay->addWidget(MonthSelBtn);
  DateLay->addWidget(new QLabel(QStringLiteral("From"), DateBox));
  DateLay->addWidget(LoDateBtn, 1);
  DateLay->addWidget(new QLabel(QStringLiteral("To"), DateBox));
  DateLay->addWidget(HiDateBtn, 1);
  DateLay->addWidget(ResetDatesBtn);
  Top->addWidget(DateBox);

  // A second column: the previous period, the year before, or a range of its own.
  auto* CompareGroup = new QGroupBox(QStringLiteral("Compare with"), this);
  auto* CompareLay = new QHBoxLayout(CompareGroup);
  CompareBox = Help(new QComboBox(CompareGroup), 18170);
  // The rows follow the logic's compare indices in order, so ChooseCompare turns a row index
  // straight into a TCompareMode.
  for (int I = 0; I < TReportsLogic::CompareCount; ++I) CompareBox->addItem(QString::fromUtf8(TReportsLogic::CompareName(I)));
  CmpLoDateBtn = Help(new TDateBox(CompareGroup), 18170);
  CmpHiDateBtn = Help(new TDateBox(CompareGroup), 18170);
  CompareLay->addWidget(CompareBox);
  CompareLay->addWidget(new QLabel(QStringLiteral("From"), CompareGroup));
  CompareLay->addWidget(CmpLoDateBtn, 1);
  CompareLay->addWidget(new QLabel(QStringLiteral("To"), CompareGroup));
  CompareLay->addWidget(CmpHiDateBtn, 1);
  Top->addWidget(CompareGroup);

  // Reports and their options.
  auto* Middle = new QHBoxLayout;
  auto* Left = new QVBoxLayout;
  ReportListBox = Help(new QListWidget(this), 18050);
  QFont Bold = ReportListBox->font();
  Bold.setBold(true);
  ReportListBox->setFont(Bold);
  for (int I = 0; I < TReportsLogic::ReportCount; ++I) ReportListBox->addItem(QString::fromUtf8(TReportsLogic::ReportName(I)));
  // Four rows show at once: four row heights, the frame on both sides and a small margin.
  ReportListBox->setFixedHeight(ReportListBox->sizeHintForRow(0) * 4 + 2 * ReportListBox->frameWidth() + 4);
  DescMemo = Help(new QPlainTextEdit(this), 18050);  // the chosen report's description
  DescMemo->setReadOnly(true);
  DescMemo->setFixedHeight(DescMemo->fontMetrics().height() * 3 + 12);
  Left->addWidget(ReportListBox);
  Left->addWidget(DescMemo);
  auto* SubLay = new QHBoxLayout;
  SubLay->addWidget(new QLabel(QStringLiteral("Sub Title"), this));
  DescEdit = Help(new QLineEdit(this), 180120);
  SubLay->addWidget(DescEdit, 1);
  Left->addLayout(SubLay);
  Middle->addLayout(Left, 3);

  auto* Right = new QVBoxLayout;
  auto* OrientBox = new QGroupBox(QStringLiteral("Orientation"), this);
  auto* OrientLay = new QHBoxLayout(OrientBox);
  PortBtn = Help(new QPushButton(QStringLiteral("P&ortrait"), OrientBox), 18060);
  LandBtn = Help(new QPushButton(QStringLiteral("&Landscape"), OrientBox), 18160);
  auto* Orientation = new QButtonGroup(this);
  for (QPushButton* B : {PortBtn, LandBtn}) {
    B->setCheckable(true);
    B->setAutoDefault(false);
    Orientation->addButton(B);
    OrientLay->addWidget(B);
  }
  PortBtn->setChecked(true);
  Right->addWidget(OrientBox);
  // The label carries zero as FormatMoney prints it, so it follows the program's money format.
  ShowZeroCheck = Help(new QCheckBox(QStringLiteral("Show Accounts that total ") + QString::fromStdString(FormatMoney(0)), this), 18070);
  ShowActCheck = Help(new QCheckBox(QStringLiteral("Show Account Numbers"), this), 18080);
  SortActCheck = Help(new QCheckBox(QStringLiteral("Sort by Account Numbers"), this), 18090);
  ShowZeroCheck->setChecked(true);
  // The box stays disabled until the ShowActCheck handler finds FLogic.SortEnabled() true.
  SortActCheck->setEnabled(false);
  Right->addWidget(ShowZeroCheck);
  Right->addWidget(ShowActCheck);
  Right->addWidget(SortActCheck);
  MarginsBtn = Help(new QPushButton(QStringLiteral("Print &Setup && Margins..."), this), 180180);
  MarginsBtn->setAutoDefault(false);
  Right->addWidget(MarginsBtn);
  auto* CopiesLay = new QHBoxLayout;
  CopiesLay->addWidget(new QLabel(QStringLiteral("Copies"), this));
  CopiesBox = Help(new TNumberBox(this, bsNumber), 180110);
  CopiesBox->SetMaxTextLength(9);
  CopiesUpBtn = Help(new QToolButton(this), 180110);
  CopiesUpBtn->setArrowType(Qt::UpArrow);
  CopiesDownBtn = Help(new QToolButton(this), 180110);
  CopiesDownBtn->setArrowType(Qt::DownArrow);
  CopiesLay->addWidget(CopiesBox, 1);
  CopiesLay->addWidget(CopiesUpBtn);
  CopiesLay->addWidget(CopiesDownBtn);
  Right->addLayout(CopiesLay);
  Right->addStretch(1);
  Middle->addLayout(Right, 2);
  Top->addLayout(Middle);

  // The selection panel: shown only while a selection is in force.
  SelPanel = new QFrame(this);
  SelPanel->setAutoFillBackground(true);
  QPalette Blue = SelPanel->palette();
  Blue.setColor(QPalette::Window, QColor(0, 0, 255));
  Blue.setColor(QPalette::WindowText, Qt::white);
  SelPanel->setPalette(Blue);
  auto* SelLay = new QHBoxLayout(SelPanel);
  auto* SelLabel = new QLabel(QStringLiteral("Report will be based on current selection"), SelPanel);
  QFont SelFont = SelLabel->font();
  SelFont.setBold(true);
  SelLabel->setFont(SelFont);
  SelLay->addWidget(SelLabel, 1);
  ClearSelBtn = Help(new QPushButton(QStringLiteral("&Clear Selection"), SelPanel), 18150);
  ClearSelBtn->setAutoDefault(false);
  SelLay->addWidget(ClearSelBtn);
  Top->addWidget(SelPanel);

  auto* Buttons = new QHBoxLayout;
  PrintBtn = Help(new QPushButton(QStringLiteral("&Print Report"), this), 18130);
  PreviewBtn = Help(new QPushButton(QStringLiteral("Pre&view Report"), this), 18140);
  ExportBtn = Help(new QPushButton(QStringLiteral("Export to Spreads&heet..."), this), 18180);
  HelpBtn = Help(new QPushButton(QStringLiteral("Help"), this), 40);
  CloseBtn = Help(new QPushButton(QStringLiteral("&Close"), this), 30);
  for (QPushButton* B : {PrintBtn, PreviewBtn, ExportBtn, HelpBtn}) B->setAutoDefault(false);
  CloseBtn->setDefault(true);
  Buttons->addWidget(PrintBtn);
  Buttons->addWidget(PreviewBtn);
  Buttons->addWidget(ExportBtn);
  Buttons->addStretch(1);
  Buttons->addWidget(HelpBtn);
  Buttons->addWidget(CloseBtn);
  Top->addLayout(Buttons);

  connect(LoDateBtn, &TDateBox::dateChanged, this, [this] { PickersChanged(); });
  connect(HiDateBtn, &TDateBox::dateChanged, this, [this] { PickersChanged(); });
  connect(MonthSelBtn, &QToolButton::clicked, this, [this] { MonthSelect(); });
  connect(ResetDatesBtn, &QPushButton::clicked, this, [this] { ResetDates(); });
  connect(ReportListBox, &QListWidget::currentRowChanged, this, [this](int Row) { ChooseReport(Row); });
  connect(ReportListBox, &QListWidget::itemDoubleClicked, this, [this] { PreviewBtnClick(true); });
  connect(ShowZeroCheck, &QCheckBox::toggled, this, [this](bool On) { FLogic.ShowZero = On; });
  // Showing numbers can change both whether sorting by them is allowed and its current value, so
  // the sort box is re-read from the logic each time.
  connect(ShowActCheck, &QCheckBox::toggled, this, [this](bool On) {
    FLogic.SetShowNumbers(On);
    SortActCheck->setEnabled(FLogic.SortEnabled());
    SortActCheck->setChecked(FLogic.SortByNumbers());
  });
  connect(SortActCheck, &QCheckBox::toggled, this, [this](bool On) { FLogic.SetSortByNumbers(On); });
  // The box's text reaches the logic before the step, so a number typed but not yet confirmed is
  // the base. CopiesToBox then shows the count the logic kept.
  connect(CopiesUpBtn, &QToolButton::clicked, this, [this] {
    FLogic.SetCopiesText(CopiesBox->text().toStdString());
    FLogic.CopiesUp();
    CopiesToBox();
  });
  connect(CopiesDownBtn, &QToolButton::clicked, this, [this] {
    FLogic.SetCopiesText(CopiesBox->text().toStdString());
    FLogic.CopiesDown();
    CopiesToBox();
  });
  connect(CopiesBox, &QLineEdit::editingFinished, this, [this] {
    FLogic.SetCopiesText(CopiesBox->text().toStdString());
    CopiesToBox();
  });
  connect(MarginsBtn, &QPushButton::clicked, this, [this] { PageSetup(); });
  connect(PrintBtn, &QPushButton::clicked, this, [this] { PreviewBtnClick(false); });
  connect(PreviewBtn, &QPushButton::clicked, this, [this] { PreviewBtnClick(true); });
  connect(ExportBtn, &QPushButton::clicked, this, [this] { ExportSpreadsheet(); });
  connect(CompareBox, &QComboBox::currentIndexChanged, this, [this](int Index) { ChooseCompare(Index); });
  // This is skipped while FUpdating is set, so CompareDatesToPickers writing the logic's dates
  // into the pickers cannot write them straight back.
  auto CompareDates = [this] {
    if (FUpdating) return;
    FLogic.CompareFrom = FromQDate(CmpLoDateBtn->date());
    FLogic.CompareTo = FromQDate(CmpHiDateBtn->date());
  };
  connect(CmpLoDateBtn, &TDateBox::dateChanged, this, CompareDates);
  connect(CmpHiDateBtn, &TDateBox::dateChanged, this, CompareDates);
  connect(HelpBtn, &QPushButton::clicked, this, [this] {
    if (FHost.ShowHelp) FHost.ShowHelp(18000);
  });
  connect(CloseBtn, &QPushButton::clicked, this, [this] { done(QDialog::Rejected); });
  // FSelectionCleared makes ShowReports tell its caller the totals changed even when no dates were
  // put back. The panel hides and the sub title is rewritten for the new state.
  connect(ClearSelBtn, &QPushButton::clicked, this, [this] {
    FLogic.ClearSelection();
    FSelectionCleared = true;
    ShowSelPanel(false);
    WriteSubTitle();
  });

  const std::pair<QWidget*, const char*> Names[] = {
      {MonthSelBtn, "MonthSelBtn"}, {LoDateBtn, "LoDateBtn"},       {HiDateBtn, "HiDateBtn"},
      {ResetDatesBtn, "ResetDatesBtn"}, {ReportListBox, "ReportListBox"}, {DescMemo, "DescMemo"},
      {PortBtn, "PortBtn"},         {LandBtn, "LandBtn"},           {ShowZeroCheck, "ShowZeroCheck"},
      {ShowActCheck, "ShowActCheck"}, {SortActCheck, "SortActCheck"}, {MarginsBtn, "MarginsBtn"},
      {CopiesBox, "CopiesBox"},     {DescEdit, "DescEdit"},         {PrintBtn, "PrintBtn"},
      {PreviewBtn, "PreviewBtn"},   {HelpBtn, "HelpBtn"},           {CloseBtn, "CloseBtn"},
      {SelPanel, "SelPanel"},       {ClearSelBtn, "ClearSelBtn"},   {CompareBox, "CompareBox"},
      {CmpLoDateBtn, "CmpLoDateBtn"}, {CmpHiDateBtn, "CmpHiDateBtn"}, {ExportBtn, "ExportBtn"}};
  for (const auto& [W, Name] : Names) W->setObjectName(QString::fromLatin1(Name));

  // The printer last chosen in the program's page setup, whichever printout chose it.
  FProfitLoss.Setup.PrinterName = ProgramPageSetup().PrinterName;
  FProfitLoss.FileName = QString::fromStdString(BaseFileName(FBookFile.toStdString()));
  // The filling below runs after every connection exists. The combo box got its rows before its
  // signal was connected, so ChooseCompare(0) is called directly to set the comparison pickers'
  // enabled state. setCurrentRow(0) reaches ChooseReport through its signal, because the list has
  // no current row until then. DatesToPickers runs under FUpdating, so the sub title is written
  // explicitly.
  DatesToPickers();
  CompareDatesToPickers();
  ChooseCompare(0);
  CopiesToBox();
  ShowSelPanel(FLogic.SelectionShown());
  ReportListBox->setCurrentRow(0);
  WriteSubTitle();
  CentreOnWorkArea(this);
  LoDateBtn->setFocus();
}

TReports::~TReports() = default;

// While FUpdating is set, PickersChanged returns at once, so loading the pickers from FLogic
// cannot round-trip into FLogic or the sub title.
void TReports::DatesToPickers() {
  FUpdating = true;
  LoDateBtn->setDate(ToQDate(FLogic.From));
  HiDateBtn->setDate(ToQDate(FLogic.To));
  FUpdating = false;
}

void TReports::CompareDatesToPickers() {
  FUpdating = true;
  CmpLoDateBtn->setDate(ToQDate(FLogic.CompareFrom));
  CmpHiDateBtn->setDate(ToQDate(FLogic.CompareTo));
  FUpdating = false;
}

// An index outside the modes, such as -1 from an emptied combo box, is clamped to a valid
// TCompareMode. The range pickers are enabled only when FLogic.CompareRangeEnabled() allows it.
void TReports::ChooseCompare(int Index) {
  FLogic.Compare = TCompareMode(std::clamp(Index, 0, TReportsLogic::CompareCount - 1));
  CmpLoDateBtn->setEnabled(FLogic.CompareRangeEnabled());
  CmpHiDateBtn->setEnabled(FLogic.CompareRangeEnabled());
}

// FromQDate yields whole days, so any time of day in FLogic.From or To is lost once a picker
// changes.
void TReports::PickersChanged() {
  if (FUpdating) return;
  FLogic.From = FromQDate(LoDateBtn->date());
  FLogic.To = FromQDate(HiDateBtn->date());
  WriteSubTitle();
}

void TReports::WriteSubTitle() {
  DescEdit->setText(QString::fromStdString(FLogic.SubTitle()));
  DescEdit->setCursorPosition(0);
}

void TReports::ShowSelPanel(bool Show) {
  SelPanel->setVisible(Show);
  // The dialog grows by the panel's height or closes up over it.
  layout()->activate();
  // activate() first makes sizeHint reflect the panel's new visibility; only the height is
  // changed, and the width stays.
  resize(width(), sizeHint().height());
}

// Nothing changes when the selector returns false; it opens just below the Months button. The
// chosen dates go to FLogic first and then to the pickers under FUpdating. The sub title is
// therefore rewritten explicitly, because PickersChanged is skipped.
void TReports::MonthSelect() {
  TDateTime From = 0, To = 0;
  if (!ShowMonthSelector(L.Trans, MonthSelBtn->mapToGlobal(QPoint(0, MonthSelBtn->height())), From, To, this)) return;
  QApplication::processEvents();
  FLogic.From = From;
  FLogic.To = To;
  DatesToPickers();
  WriteSubTitle();
}

// When FLogic refuses the reset, its message is shown and the pickers keep their dates.
void TReports::ResetDates() {
  std::string Message;
  if (!FLogic.ResetDates(Message)) {
    QMessageBox::information(this, QStringLiteral("Information"), QString::fromStdString(Message));
    return;
  }
  DatesToPickers();
  WriteSubTitle();
}

// Row is -1 when the list has no current row; FLogic.Report then keeps its earlier index.
void TReports::ChooseReport(int Row) {
  if (Row < 0) return;
  FLogic.Report = Row;
  DescMemo->setPlainText(QString::fromUtf8(TReportsLogic::ReportDescription(Row)));
}

// The box shows whatever SetCopiesText made of the typed text, not the text itself.
void TReports::CopiesToBox() { CopiesBox->setText(QString::number(FLogic.Copies())); }

// The default printer's current paper (A4 without a printer), asked for once, when a page is
// first needed: asking loads the printing system's libraries, a few MB the dialog does without
// until then.
void TReports::PaperFromPrinter() {
  // FPaperAsked is set before asking, so a machine with no default printer is not asked again.
  // Without a valid default page size, the setup's paper stays as it was.
  if (FPaperAsked) return;
  FPaperAsked = true;
  if (const QPrinterInfo Printer = QPrinterInfo::defaultPrinter(); !Printer.isNull() && Printer.defaultPageSize().isValid())
    FProfitLoss.Setup.Paper = Printer.defaultPageSize();
}

// The orientation buttons reach the setup before the dialog opens. After OK, the buttons follow
// the setup's orientation; on cancel, neither changes.
void TReports::PageSetup() {
  PaperFromPrinter();
  FProfitLoss.SetOrientation(LandBtn->isChecked());
  if (!(FHost.PageSetup ? FHost.PageSetup(FProfitLoss.Setup, this) : ProgramPageSetup().Run(FProfitLoss.Setup, this)))
    return;
  (FProfitLoss.Landscape() ? LandBtn : PortBtn)->setChecked(true);
}

TLineReport* TReports::PrepareChosen(bool AskOrientation) {
  if (RefuseUnreadable(this)) return nullptr;
  // A date typed and not yet left counts as well.
  if (LoDateBtn->Typed() || HiDateBtn->Typed()) PickersChanged();
  if (CmpLoDateBtn->Typed() || CmpHiDateBtn->Typed()) {
    FLogic.CompareFrom = FromQDate(CmpLoDateBtn->date());
    FLogic.CompareTo = FromQDate(CmpHiDateBtn->date());
  }
  // The comparison is checked before FLogic.ApplyDates runs, so a refused run leaves the lists'
  // dates and totals as they were.
  std::optional<TCompareColumns> Compare;
  std::string Message;
  if (!FLogic.Comparison(Compare, Message)) {
    QMessageBox::warning(this, QStringLiteral("Warning"), QString::fromStdString(Message));
    return nullptr;
  }
  FLogic.SetCopiesText(CopiesBox->text().toStdString());
  CopiesToBox();
  PaperFromPrinter();
  // Every path after this restores the cursor: Prepare's catch on failure, or the restore after
  // success.
  QApplication::setOverrideCursor(Qt::WaitCursor);
  FLogic.ApplyDates();
  TLineReport* Report = &FProfitLoss;
  // A new Asset report is built from FProfitLoss on each run, and its file name is copied
  // explicitly. The callers check Busy() first, so this never replaces an Asset report that a
  // preview still reads.
  if (FLogic.Kind() == TReportKind::Asset) {
    FAsset = std::make_unique<TAssetRep>(FProfitLoss);
    FAsset->FileName = FProfitLoss.FileName;
    Report = FAsset.get();
  }
  Report->SetOrientation(LandBtn->isChecked());
  Report->Copies = FLogic.Copies();
  Report->Options = FLogic.Options();
  Report->SubTitle = DescEdit->text();
  Report->Printed = QDateTime::currentDateTime();
  // Whole days only: 45000.5 to 45030.9 becomes 45000 to 45030.
  Report->Range = {std::floor(FLogic.From), std::floor(FLogic.To)};
  Report->Compare = Compare;
  auto Prepare = [&] {
    try {
      PrepareReport(L, *Report);
      return true;
    } catch (const std::exception& E) {
      QApplication::restoreOverrideCursor();
      QMessageBox::critical(this, QStringLiteral("Error"), QString::fromStdString(E.what()));
      return false;
    }
  };
  if (!Prepare()) return nullptr;
  QApplication::restoreOverrideCursor();
  // The comparison's columns may need more than a portrait page has.
  if (AskOrientation && Report->Compare && !Report->Landscape() && !Report->FitsWidth() && AskLandscape()) {
    LandBtn->setChecked(true);
    Report->SetOrientation(true);
    QApplication::setOverrideCursor(Qt::WaitCursor);
    if (!Prepare()) return nullptr;  // the page estimate follows the new page length
    QApplication::restoreOverrideCursor();
  }
  return Report;
}

// With no host answer, the question defaults to Yes.
bool TReports::AskLandscape() {
  if (FHost.AskLandscape) return FHost.AskLandscape();
  return QMessageBox::question(this, QStringLiteral("Confirm"),
                               QStringLiteral("The report with its comparison columns is wider than a portrait "
                                              "page.\r\rPrint it in landscape?"),
                               QMessageBox::Yes | QMessageBox::No, QMessageBox::Yes) == QMessageBox::Yes;
}

// While a report is still producing pages, nothing starts, so the report objects are not rebuilt
// under a running preview.
void TReports::PreviewBtnClick(bool Preview) {
  if (Busy()) return;
  TLineReport* Report = PrepareChosen(true);
  if (!Report) return;
  if (FHost.Output) FHost.Output(*Report, Preview, this);
  else Output(*Report, Preview);
}

void TReports::ExportSpreadsheet() {
  if (Busy()) return;
  // A sheet has no page width, so no landscape question is asked.
  TLineReport* Report = PrepareChosen(false);
  if (!Report) return;
  // A '/' cannot stand in a file name, so "Profit/(Loss) Report" is proposed as "Profit-(Loss)
  // Report.xlsx".
  const QString Proposed = QString::fromStdString(Report->Content().Title).replace(QLatin1Char('/'), QLatin1Char('-')) +
                           QStringLiteral(".xlsx");
  const QString File = FHost.AskExportFile
                           ? FHost.AskExportFile(Proposed)
                           : QFileDialog::getSaveFileName(this, QStringLiteral("Export to Spreadsheet"), Proposed,
                                                          QStringLiteral("Excel Workbook (*.xlsx);;CSV (*.csv)"));
  if (File.isEmpty()) return;
  // The label column takes the sub title as it stands in the box when exporting.
  const TSheetTable Sheet = ReportSheet(Report->Content(), DescEdit->text().toStdString());
  std::string Error;
  if (!WriteSpreadsheet({&Sheet}, File.toStdString(), Error)) {
    QMessageBox::critical(this, QStringLiteral("Error"), QString::fromStdString(Error));
    return;
  }
  QMessageBox::information(this, QStringLiteral("Information"), QStringLiteral("Spreadsheet file exported."));
}

void TReports::DrillRequested(const TLineReport& Report, int Row, int Column) {
  // Row indexes the report's lines directly, so it must be within them. Column 2 takes the
  // comparison figure; any other column takes the line's amount.
  const TReportLine& Line = Report.Content().Lines[std::size_t(Row)];
  TReportDrill D;
  D.Report = Report.ReportKind();
  D.Kind = Line.Kind;
  D.Source = Line.Source;
  D.Range = Report.ColumnRange(Column);
  D.Figure = Column == 2 ? Line.Compare : Line.Amount;
  FDrill = D;
  // Closed once the preview (whose click this is) has gone.
  QMetaObject::invokeMethod(this, [this] { done(QDialog::Rejected); }, Qt::QueuedConnection);
}

// The preview window or the printer, with the report's copies and title.
bool TReports::Output(TLineReport& Report, bool Preview) {
  TPrintJob Job;
  Job.Copies = Report.Copies;
  Job.Title = QString::fromStdString(Report.Content().Title);
  if (FHost.DrillDown)
    Job.ShowTransactions = [this, &Report](int Row, int Column) { DrillRequested(Report, Row, Column); };
  if (Preview) {
    ShowReportPreview(Report, Report.Setup, Job, this);
    return true;
  }
  return PrintReport(Report, Report.Setup, Job, this);
}

// Without a host check, both report objects are asked, the Asset one only once it exists.
bool TReports::Busy() const {
  if (FHost.Busy) return FHost.Busy();
  return ReportBusy(FProfitLoss) || (FAsset && ReportBusy(*FAsset));
}

void TReports::reject() {
  // A preview that was open takes this Esc, and the dialog stays open.
  if (TQRSpecPreview::ClosePreviewsOf(this)) return;
  QDialog::reject();
}

void TReports::done(int Result) {
  if (Busy()) return;  // a preview still reads the report
  // FLogic.Close() sits left of ||, so it runs on every close even once FRecomputed is already
  // true.
  FRecomputed = FLogic.Close() || FRecomputed;
  QDialog::done(Result);
}

// The cursor is restored before the dialog runs, so a wait cursor set by the caller does not stay
// over it. The result combines put-back dates with cleared selections.
bool ShowReports(TBookLists& L, const QString& BookFile, const TReportsHost& Host, QWidget* Parent,
                 std::optional<TReportDrill>* Drill) {
  TReports Dialog(L, BookFile, Host, Parent);
  QApplication::restoreOverrideCursor();
  Dialog.exec();
  if (Drill) *Drill = Dialog.Drill();
  return Dialog.Recomputed() || Dialog.SelectionCleared();
}
