/*
 * Builds and runs the print-screen dialog: a Layout tab for orientation, gridlines, colour, font
 * size, copies and page setup, and a Titles tab for two titles and report information. The
 * constructor makes a TPrintScreenRpt from the input's lists, grid and view, and seeds its page
 * with the default printer's paper and the shared setup's printer name. This report lives as long
 * as the dialog. Print and Print Preview both go through Run, which copies the widgets into the
 * report's options and page, lays it out, and hands it, with a copy of Job, to PrintReport or
 * ShowReportPreview.
 */
#include "PrintScreenDialog.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPainter>
#include <QPrinterInfo>
#include <QPushButton>
#include <QTabWidget>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>

#include "CentreOnWorkArea.h"
#include "MemoBox.h"
#include "NumberEdit.h"
#include "PageSetupLogic.h"
#include "PrintScreenLogic.h"
#include "QRSpecPreview.h"
#include "ReportHelp.h"
#include "SpecPageSetup.h"

namespace {
// The orientation pictures: a page with table lines when gridlines are on and coloured
// column text when colour is on.
QIcon PagePicture(bool Landscape, bool Lines, bool Coloured) {
  QPixmap Pix(48, 48);
  Pix.fill(Qt::transparent);
  QPainter P(&Pix);
  QRect Page = Landscape ? QRect(4, 11, 40, 28) : QRect(10, 4, 28, 40);
  P.fillRect(Page.translated(2, 2), Qt::gray);
  P.fillRect(Page, Qt::white);
  P.setPen(Qt::black);
  P.drawRect(Page);
  const QColor Text[] = {Coloured ? QColor(0, 0, 160) : Qt::black,
                         Coloured ? QColor(0, 128, 0) : Qt::black,
                         Coloured ? QColor(192, 0, 0) : Qt::black};
  // For a portrait page, 28 wide at x 10, Left is 13 and W is (28-6)/3 = 7, so the columns start
  // at 13, 20 and 27. Text lines run every 4 pixels down the page.
  const int Cols = 3, Left = Page.left() + 3, W = (Page.width() - 6) / Cols;
  for (int Y = Page.top() + 4; Y < Page.bottom() - 3; Y += 4) {
    for (int C = 0; C < Cols; ++C) {
      P.setPen(Text[C]);
      P.drawLine(Left + C * W + 1, Y, Left + C * W + W - 3, Y);
    }
    if (Lines) {
      P.setPen(QColor(120, 120, 120));
      // A grey rule is drawn 2 pixels under each text line.
      P.drawLine(Left, Y + 2, Page.right() - 3, Y + 2);
    }
  }
  if (Lines) {
    P.setPen(QColor(120, 120, 120));
    for (int C = 1; C < Cols; ++C)
      P.drawLine(Left + C * W - 1, Page.top() + 2, Left + C * W - 1, Page.bottom() - 2);
  }
  return QIcon(Pix);
}


// Turns a setup's page, taking its margins round with it.
void TurnPage(TReportPageSetup& Page, QPageLayout::Orientation To) {
  // If the page is already in the target orientation, the margins stay as they are.
  if (Page.Orientation == To) return;
  // The margins are loaded under the old orientation and read back after the second
  // SetOrientation. So whatever TPageSetupLogic does to margins when its orientation changes is
  // what lands in Page. Setting them after the switch would skip that.
  TPageSetupLogic Turn;
  Turn.SetOrientation(Page.Orientation == QPageLayout::Landscape ? TPaperOrientation::Landscape
                                                                  : TPaperOrientation::Portrait);
  Turn.SetMargin(TMarginSide::Left, Page.LeftMargin);
  Turn.SetMargin(TMarginSide::Right, Page.RightMargin);
  Turn.SetMargin(TMarginSide::Top, Page.TopMargin);
  Turn.SetMargin(TMarginSide::Bottom, Page.BottomMargin);
  Turn.SetOrientation(To == QPageLayout::Landscape ? TPaperOrientation::Landscape
                                                   : TPaperOrientation::Portrait);
  Page.LeftMargin = Turn.Margin(TMarginSide::Left);
  Page.RightMargin = Turn.Margin(TMarginSide::Right);
  Page.TopMargin = Turn.Margin(TMarginSide::Top);
  Page.BottomMargin = Turn.Margin(TMarginSide::Bottom);
  Page.Orientation = To;
}

QToolButton* OrientationButton(const QString& Text, int HelpContext, QWidget* Parent) {
  auto* B = new QToolButton(Parent);
  B->setText(Text);
  B->setCheckable(true);
  // With auto-exclusive set, the two buttons sharing a parent act as a radio pair.
  B->setAutoExclusive(true);
  B->setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
  B->setIconSize(QSize(48, 48));
  B->setProperty("HelpContext", HelpContext);
  return B;
}
}  // namespace

TPrintScreenDialog::TPrintScreenDialog(const TPrintScreenInput& In, TSpecPageSetup& Ps,
                                       QWidget* Parent)
    : QDialog(Parent), Input(In), PageSetup(Ps) {
  QApplication::setOverrideCursor(Qt::WaitCursor);
  Rpt = std::make_unique<TPrintScreenRpt>(*Input.Lists, *Input.Grid, Input.View);
  // The report takes the printer's current paper.
  if (QPrinterInfo Default = QPrinterInfo::defaultPrinter(); !Default.isNull())
    if (QPageSize Paper = Default.defaultPageSize(); Paper.isValid()) Rpt->Page.Paper = Paper;
  Rpt->Page.PrinterName = PageSetup.PrinterName;
  QApplication::restoreOverrideCursor();

  setWindowTitle(tr("Print Screen"));
  setProperty("HelpContext", 21000);
  Tabs = new QTabWidget(this);
  Tabs->setProperty("HelpContext", 21000);

  auto* LayoutPage = new QWidget;
  Portrait = OrientationButton(tr("Portrait"), 50, LayoutPage);
  Landscape = OrientationButton(tr("Landscape"), 60, LayoutPage);
  Portrait->setChecked(true);
  Gridlines = new QCheckBox(tr("Show &Gridlines"), LayoutPage);
  Gridlines->setProperty("HelpContext", 21090);
  Colour = new QCheckBox(tr("Print in Colo&ur"), LayoutPage);
  Colour->setProperty("HelpContext", 21100);
  Setup = new QPushButton(tr("Print &Setup && Margins..."), LayoutPage);
  Setup->setProperty("HelpContext", 21110);
  Setup->setAutoDefault(false);
  FontSize = new QComboBox(LayoutPage);
  FontSize->addItems({tr("Small"), tr("Normal"), tr("Large")});
  FontSize->setCurrentIndex(1);
  FontSize->setProperty("HelpContext", 21130);
  Copies = new TNumberEdit(LayoutPage);
  Copies->SetEditKind(TEditKind::Integer);
  Copies->SetMaxDigits(3);
  // Zero can be typed. The value goes through CopiesToPrint on focus-out and again in Run before
  // it is used.
  Copies->SetRange(0, 999);
  Copies->SetValue(1);
  Copies->setFixedWidth(50);
  Copies->setProperty("HelpContext", 21120);
  Copies->UpButton()->setProperty("HelpContext", 21120);
  Copies->DownButton()->setProperty("HelpContext", 21120);
  // The arrows never go below 1.
  Copies->DownButton()->disconnect(Copies);
  connect(Copies->DownButton(), &QToolButton::clicked, this,
          [this] { Copies->SetValue(std::max(1.0, Copies->Value() - 1)); });

  auto* OrientationBox = new QGroupBox(tr("Orientation"), LayoutPage);
  auto* OL = new QHBoxLayout(OrientationBox);
  OL->addWidget(Portrait);
  OL->addWidget(Landscape);
  auto* CopiesRow = new QHBoxLayout;
  CopiesRow->addWidget(new QLabel(tr("Copies"), LayoutPage));
  CopiesRow->addWidget(Copies);
  auto* Arrows = new QVBoxLayout;
  Arrows->setSpacing(0);
  // The edit's own arrow buttons are taken into this row and stacked beside it.
  Arrows->addWidget(Copies->UpButton());
  Arrows->addWidget(Copies->DownButton());
  CopiesRow->addLayout(Arrows);
  CopiesRow->addStretch();
  auto* FontRow = new QHBoxLayout;
  FontRow->addWidget(new QLabel(tr("Font Size"), LayoutPage));
  FontRow->addWidget(FontSize);
  FontRow->addStretch();
  auto* LG = new QGridLayout(LayoutPage);
  // The orientation box spans rows 0–3 beside the four option rows, and Setup spans both columns
  // in row 4.
  LG->addWidget(OrientationBox, 0, 0, 4, 1);
  LG->addWidget(Gridlines, 0, 1);
  LG->addWidget(Colour, 1, 1);
  LG->addLayout(FontRow, 2, 1);
  LG->addLayout(CopiesRow, 3, 1);
  LG->addWidget(Setup, 4, 0, 1, 2);
  Tabs->addTab(LayoutPage, tr("&Layout"));

  auto* TitlesPage = new QWidget;
  MainTitle = new QLineEdit(TitlesPage);
  MainTitle->setMaxLength(TPrintScreenRpt::MainTitleLength);
  MainTitle->setProperty("HelpContext", 21030);
  SubTitle = new QLineEdit(TitlesPage);
  SubTitle->setMaxLength(TPrintScreenRpt::SubTitleLength);
  SubTitle->setProperty("HelpContext", 21040);
  Info = new TMemoBox(TitlesPage, MemoChars::NoLimit);
  Info->setProperty("HelpContext", 21050);
  // Tab moves focus on rather than typing a tab into the memo.
  Info->setTabChangesFocus(true);
  auto* TG = new QGridLayout(TitlesPage);
  TG->addWidget(new QLabel(tr("Main Title"), TitlesPage), 0, 0);
  TG->addWidget(MainTitle, 0, 1);
  TG->addWidget(new QLabel(tr("Sub Title"), TitlesPage), 1, 0);
  TG->addWidget(SubTitle, 1, 1);
  TG->addWidget(new QLabel(tr("Report Information"), TitlesPage), 2, 0, Qt::AlignTop);
  TG->addWidget(Info, 2, 1);
  Tabs->addTab(TitlesPage, tr("&Titles"));
  // The title edits select their text on focus, and Copies is corrected when it loses focus.
  MainTitle->installEventFilter(this);
  SubTitle->installEventFilter(this);
  Copies->installEventFilter(this);

  Help = new QPushButton(tr("&Help"), this);
  Help->setProperty("HelpContext", 40);
  Print = new QPushButton(tr("&Print"), this);
  Print->setProperty("HelpContext", 21060);
  PreviewButton = new QPushButton(tr("P&rint Preview"), this);
  PreviewButton->setProperty("HelpContext", 21070);
  Close = new QPushButton(tr("&Close"), this);
  Close->setProperty("HelpContext", 30);
  // With autoDefault off, a focused button does not take over Enter from Close.
  for (QPushButton* B : {Help, Print, PreviewButton}) B->setAutoDefault(false);
  Close->setDefault(true);  // Enter closes, as Esc does
  auto* Buttons = new QHBoxLayout;
  Buttons->addWidget(Help);
  Buttons->addStretch();
  Buttons->addWidget(Print);
  Buttons->addWidget(PreviewButton);
  Buttons->addWidget(Close);

  auto* Main = new QVBoxLayout(this);
  Main->addWidget(Tabs);
  Main->addLayout(Buttons);

  connect(Gridlines, &QCheckBox::toggled, this, [this] { SetPictures(); });
  connect(Colour, &QCheckBox::toggled, this, [this] { SetPictures(); });
  connect(Setup, &QPushButton::clicked, this, [this] { RunPageSetup(); });
  connect(Print, &QPushButton::clicked, this, [this] { Run(false); });
  connect(PreviewButton, &QPushButton::clicked, this, [this] { Run(true); });
  connect(Close, &QPushButton::clicked, this, &QDialog::accept);
  connect(Help, &QPushButton::clicked, this, [] { ShowReportHelp(21000); });

  // Job holds only settings shared by every run. Run works on a copy, so copies, file title and
  // page range never build up in Job.
  Job.Title = QStringLiteral("Quimbel Books Report");
  // The titles start from the input's base name, view and tab caption, and from whether any
  // selection is active.
  MainTitle->setText(QString::fromStdString(PrintScreenMainTitle(Input.BaseName.toStdString())));
  SubTitle->setText(QString::fromStdString(
      PrintScreenSubTitle(Input.View, Input.TabCaption.toStdString(), Input.AnySelectionActive)));
  SetPictures();
  Tabs->setCurrentIndex(0);
  CentreOnWorkArea(this);
}

TPrintScreenDialog::~TPrintScreenDialog() = default;

void TPrintScreenDialog::SetPictures() {
  Portrait->setIcon(PagePicture(false, Gridlines->isChecked(), Colour->isChecked()));
  Landscape->setIcon(PagePicture(true, Gridlines->isChecked(), Colour->isChecked()));
}

bool TPrintScreenDialog::eventFilter(QObject* Watched, QEvent* Event) {
  if (Event->type() == QEvent::FocusIn && (Watched == MainTitle || Watched == SubTitle)) {
    auto* Edit = static_cast<QLineEdit*>(Watched);
    // The zero timer defers selectAll until the focus event has been handled, so the edit's own
    // focus handling cannot undo the selection.
    QTimer::singleShot(0, Edit, [Edit] { Edit->selectAll(); });
  } else if (Event->type() == QEvent::FocusOut && Watched == Copies) {
    Copies->SetValue(CopiesToPrint(int(Copies->Value())));
  }
  // The base result is returned, so these events still reach the watched widgets.
  return QDialog::eventFilter(Watched, Event);
}

void TPrintScreenDialog::reject() {
  // If Esc closed any preview opened from this dialog, the dialog stays open; a second Esc then
  // closes it.
  if (TQRSpecPreview::ClosePreviewsOf(this)) return;
  QDialog::reject();
}

void TPrintScreenDialog::RunPageSetup() {
  TPrintScreenRpt& R = *Rpt;
  // The setup starts from the orientation chosen on the buttons. If it is accepted, the buttons
  // follow its result.
  R.Page.Orientation = Portrait->isChecked() ? QPageLayout::Portrait : QPageLayout::Landscape;
  if (!PageSetup.Run(R.Page, this)) return;
  (R.Page.Orientation == QPageLayout::Landscape ? Landscape : Portrait)->setChecked(true);
}

bool TPrintScreenDialog::Run(bool Preview) {
  TPrintScreenRpt& R = *Rpt;
  // The count is corrected here too, so a value typed without a focus-out since is still lifted.
  Copies->SetValue(CopiesToPrint(int(Copies->Value())));
  if (ReportBusy(R)) return false;
  // The margins turn with the page only when the orientation really changes.
  TurnPage(R.Page, Landscape->isChecked() ? QPageLayout::Landscape : QPageLayout::Portrait);
  R.Options.Copies = int(Copies->Value());
  const double PageWidth = R.Page.Layout().fullRect(QPageLayout::Millimeter).width();
  // The page width in millimetres is checked against the grid's visible column count. A narrow
  // page only shows the notice; the run still goes on.
  if (PaperTooNarrow(PageWidth, Input.Grid->ColInfo.VisibleCount())) {
    QString Text = QString::fromUtf8(PaperTooNarrowText);
    // Carriage returns in the text become line feeds for the message box.
    Text.replace('\r', '\n');
    QMessageBox::information(this, tr("Information"), Text);
  }
  R.Options.Gridlines = Gridlines->isChecked();
  R.Options.Colour = Colour->isChecked();
  R.Options.FontSize = FontSize->currentIndex();
  R.Options.MainTitle = MainTitle->text();
  R.Options.SubTitle = SubTitle->text();
  R.Options.ReportInfo = Info->toPlainText();
  R.PrintedAt = QDateTime::currentDateTime();
  // Layout runs only after every option and the print time are set, since it works from them.
  R.Layout();
  TPrintJob RunJob = Job;
  RunJob.Copies = R.Options.Copies;
  // The main title only becomes the file title when Job has none of its own.
  if (RunJob.FileTitle.isEmpty()) RunJob.FileTitle = R.Options.MainTitle;  // a PDF is named after it
  if (Preview) {
    ShowReportPreview(R, R.Page, RunJob, this);
    return true;
  }
  // A straight print clears the page range to 0 in the copy; the preview keeps the range from Job.
  RunJob.FirstPage = RunJob.LastPage = 0;
  return PrintReport(R, R.Page, RunJob, this);
}

void ShowPrintScreenDialog(const TPrintScreenInput& Input, TSpecPageSetup& PageSetup,
                           QWidget* Parent) {
  // The dialog is run modally on the stack, and it and its report are destroyed on return.
  TPrintScreenDialog Dialog(Input, PageSetup, Parent);
  Dialog.exec();
}
