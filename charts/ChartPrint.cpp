/*
 * The Print Chart dialog edits a TChartReport that it holds by reference. Preview, Print and
 * PrintToPdf first copy the controls into that report through Apply, then pass a TChartBandReport
 * built from it to the report output. The paper starts from the ChartPrinterPaper hook and can be
 * changed by the program page setup, whose custom sizes come back through CustomPaperSize. After a
 * preview or print, the dialog tells the user when the legend was left out.
 */
#include "ChartPrint.h"

#include <QBoxLayout>
#include <QCheckBox>
#include <QFileInfo>
#include <QFormLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPrinterInfo>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QTabWidget>

#include "CentreOnWorkArea.h"
#include "Helpers.h"
#include "QRSpecPreview.h"
#include "ReportHelp.h"
#include "ReportOutput.h"

// Empty until assigned; ChartFileLine prints only its base name.
QString ChartBookFile;
// This is a replaceable hook for the opening paper. It returns an invalid QPageSize when there is
// no default printer, which leaves the report's paper unchanged.
std::function<QPageSize()> ChartPrinterPaper = [] {
  const QPrinterInfo Printer = QPrinterInfo::defaultPrinter();
  return Printer.isNull() ? QPageSize() : Printer.defaultPageSize();
};

QPageSize CustomPaperSize(const QPageSize& Paper, int WidthTenths, int LengthTenths) {
  // Only a custom paper with both sizes positive is rebuilt, and named papers come back as they
  // are. Sizes are in tenths of a millimetre, so 2100 x 2970 gives 210 x 297 mm.
  if (Paper.id() != QPageSize::Custom || WidthTenths <= 0 || LengthTenths <= 0) return Paper;
  return QPageSize(QSizeF(WidthTenths / 10, LengthTenths / 10), QPageSize::Millimeter, Paper.name(),
                   QPageSize::ExactMatch);
}

bool ChartPrinterReady(QWidget*) { return true; }

QString ChartFileLine() {
  return QStringLiteral("Filename - ") + QString::fromStdString(BaseFileName(ChartBookFile.toStdString()));
}

TChartPrintWnd::TChartPrintWnd(TChartReport& R, int Kind, QWidget* Parent) : QDialog(Parent), Report(R) {
  setWindowTitle(QStringLiteral("Print Chart"));
  setProperty("HelpContext", 14000);
  auto* Outer = new QVBoxLayout(this);
  auto* Tabs = new QTabWidget(this);
  auto* Layout = new QWidget(Tabs);
  auto* LV = new QVBoxLayout(Layout);
  auto* Orient = new QGroupBox(QStringLiteral("Orientation"), Layout);
  auto* OV = new QHBoxLayout(Orient);
  PortraitBtn = new QRadioButton(QStringLiteral("P&ortrait"), Orient);
  LandscapeBtn = new QRadioButton(QStringLiteral("&Landscape"), Orient);
  OV->addWidget(PortraitBtn);
  OV->addWidget(LandscapeBtn);
  LV->addWidget(Orient);
  BackgroundCheck = new QCheckBox(QStringLiteral("Print Chart Backgroud"), Layout);
  LV->addWidget(BackgroundCheck);
  auto* Setup = new QPushButton(QStringLiteral("Print &Setup && Margins..."), Layout);
  LV->addWidget(Setup);
  auto* CopiesRow = new QHBoxLayout;
  CopiesRow->addWidget(new QLabel(QStringLiteral("Copies"), Layout));
  CopiesSpin = new QSpinBox(Layout);
  CopiesSpin->setRange(0, 999);
  CopiesSpin->setValue(1);
  CopiesRow->addWidget(CopiesSpin);
  CopiesRow->addStretch(1);
  LV->addLayout(CopiesRow);
  LV->addStretch(1);
  Tabs->addTab(Layout, QStringLiteral("L&ayout"));
  auto* Titles = new QWidget(Tabs);
  auto* TF = new QFormLayout(Titles);
  TitleEdit = new QLineEdit(R.Title, Titles);
  SubTitleEdit = new QLineEdit(R.SubTitle, Titles);
  TF->addRow(QStringLiteral("Chart Title"), TitleEdit);
  TF->addRow(QStringLiteral("Sub Title"), SubTitleEdit);
  Tabs->addTab(Titles, QStringLiteral("&Titles"));
  Outer->addWidget(Tabs);
  auto* Buttons = new QHBoxLayout;
  auto* PreviewBtn = new QPushButton(QStringLiteral("P&rint Preview"), this);
  auto* PrintBtn = new QPushButton(QStringLiteral("&Print"), this);
  auto* CloseBtn = new QPushButton(QStringLiteral("&Close"), this);
  HelpBtn = new QPushButton(QStringLiteral("&Help"), this);
  for (QPushButton* B : {PreviewBtn, PrintBtn, CloseBtn, HelpBtn}) Buttons->addWidget(B);
  Outer->addLayout(Buttons);
  // Help contexts: F1 on a control opens its place in the guide.
  const std::pair<QWidget*, int> Contexts[] = {
      {PortraitBtn, 50},     {LandscapeBtn, 60}, {BackgroundCheck, 14020}, {Setup, 14030},  {CopiesSpin, 14040},
      {TitleEdit, 14070},    {SubTitleEdit, 14080}, {PreviewBtn, 14060},    {PrintBtn, 14050}, {CloseBtn, 30},
      {HelpBtn, 40},         {Tabs, 14000}};
  for (const auto& [W, Context] : Contexts) W->setProperty("HelpContext", Context);
  (R.Setup.Orientation == QPageLayout::Landscape ? LandscapeBtn : PortraitBtn)->setChecked(true);
  (void)Kind;
  // The page at opening: the default printer's current paper (as given without a printer), but
  // the account chart report is A4 of its own; and the printer last chosen in the program's page
  // setup.
  if (const QPageSize Paper = ChartPrinterPaper ? ChartPrinterPaper() : QPageSize();
      Paper.isValid() && Report.Mode != TChartReport::List)
    Report.Setup.Paper = Paper;
  // The printer name always follows the program page setup, whatever happens to the paper.
  Report.Setup.PrinterName = ProgramPageSetup().PrinterName;

  connect(Setup, &QPushButton::clicked, this, [this] {
    TSpecPageSetup& PageSetup = ProgramPageSetup();
    // The orientation buttons are copied in first so the setup opens with the current choice; they
    // are set back afterwards because the setup may change the orientation.
    Report.Setup.Orientation = LandscapeBtn->isChecked() ? QPageLayout::Landscape : QPageLayout::Portrait;
    // A cancelled setup returns here and changes nothing.
    if (!PageSetup.Run(Report.Setup, this)) return;
    Report.Setup.Paper = CustomPaperSize(Report.Setup.Paper, PageSetup.PaperWidth, PageSetup.PaperLength);
    (Report.Setup.Orientation == QPageLayout::Landscape ? LandscapeBtn : PortraitBtn)->setChecked(true);
  });
  connect(PreviewBtn, &QPushButton::clicked, this, [this] { Preview(); });
  connect(PrintBtn, &QPushButton::clicked, this, [this] { Print(); });
  // Close accepts instead of rejecting, so it skips the preview check in reject.
  connect(CloseBtn, &QPushButton::clicked, this, &QDialog::accept);
  connect(HelpBtn, &QPushButton::clicked, this, [] { ShowReportHelp(14000); });
  CentreOnWorkArea(this);
}

void TChartPrintWnd::reject() {
  // While previews of this dialog are open, Escape or closing the window closes those previews and
  // keeps the dialog open.
  if (TQRSpecPreview::ClosePreviewsOf(this)) return;
  QDialog::reject();
}

void TChartPrintWnd::Apply() {
  Report.Setup.Orientation = LandscapeBtn->isChecked() ? QPageLayout::Landscape : QPageLayout::Portrait;
  Report.Background = BackgroundCheck->isChecked();
  Report.Title = TitleEdit->text();
  Report.SubTitle = SubTitleEdit->text();
  // The print time is stamped again at each preview or print.
  Report.Printed = QDateTime::currentDateTime();
}

bool TChartPrintWnd::PrintToPdf(const QString& Path) {
  Apply();
  TReportPageSetup Setup = Report.Setup;
  // Only a copy of the setup gets the PDF printer name, so the printer chosen in the report stays
  // for later prints.
  Setup.PrinterName = PdfPrinterName();
  TPrintJob J = Job();
  J.PdfFile = Path;
  return PrintReport(TChartBandReport(Report), Setup, J);
}

TPrintJob TChartPrintWnd::Job() const {
  TPrintJob J;
  // A copy count of 0 from the spin box still prints once.
  J.Copies = std::max(1, CopiesSpin->value());
  // An empty title leaves the job title unset.
  if (!Report.Title.isEmpty()) J.Title = Report.Title;
  return J;
}

void TChartPrintWnd::Preview() {
  Apply();
  const TChartBandReport Bands(Report);
  // The flag is reset after the band report is built and before output, so TellLegendLeftOut
  // reports only what this run set.
  Report.LegendLeftOut = false;
  ShowReportPreview(Bands, Report.Setup, Job(), this);
  TellLegendLeftOut();
}

void TChartPrintWnd::Print() {
  Apply();
  const TChartBandReport Bands(Report);
  Report.LegendLeftOut = false;
  PrintReport(Bands, Report.Setup, Job(), this);
  TellLegendLeftOut();
}

void TChartPrintWnd::TellLegendLeftOut() {
  if (Report.LegendLeftOut)
    QMessageBox::information(this, QStringLiteral("Information"),
                             QString::fromLatin1(LegendTooNarrowText).replace(QLatin1Char('\r'), QLatin1Char('\n')));
}
