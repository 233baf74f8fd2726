/*
 * Edits the printer, paper size, paper source, orientation and four margins for printing, with a
 * small page preview. One TPageSetupLogic, Rules, holds the paper size in tenths of a millimetre,
 * the orientation, and the margins with their minima and maxima; every control writes into it, and
 * ShowMargins copies it back into the margin boxes before the preview repaints. TPagePicture reads
 * the same Rules by reference, so it always draws the current state. The constructor fills the
 * controls from the caller's setup before connecting their signals. It sets the paper before the
 * margins because setting the paper resets them.
 */
#include "PageSetupDialog.h"

#include <QComboBox>
#include <QDialogButtonBox>
#include <QEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPrinter>
#include <QPrinterInfo>
#include <QPushButton>
#include <QRadioButton>
#include <QToolButton>
#include <QVBoxLayout>
#include <cmath>

#include "CentreOnWorkArea.h"
#include "NumberEdit.h"
#include "ReportOutput.h"
#include "SpecPageSetup.h"

namespace {
// The loop order for all four sides; int(Side) indexes Names, Decrease, Edits and Increase, and
// gives the row in the margins grid, so each value must lie in 0..3.
constexpr TMarginSide Sides[] = {TMarginSide::Left, TMarginSide::Right, TMarginSide::Top,
                                 TMarginSide::Bottom};

// Papers the PDF printer offers, and any printer whose driver lists none.
QList<QPageSize> StandardPapers() {
  // Used whenever a printer reports no sizes, and always for the PDF printer, which has no
  // QPrinterInfo.
  QList<QPageSize> List;
  for (auto Id : {QPageSize::A3, QPageSize::A4, QPageSize::A5, QPageSize::B5, QPageSize::Letter,
                  QPageSize::Legal, QPageSize::Executive, QPageSize::Tabloid})
    List << QPageSize(Id);
  return List;
}

// An unlisted state gives an empty string.
QString StateText(QPrinter::PrinterState State) {
  switch (State) {
    case QPrinter::Idle: return QObject::tr("Ready");
    case QPrinter::Active: return QObject::tr("Printing");
    case QPrinter::Aborted: return QObject::tr("Aborted");
    case QPrinter::Error: return QObject::tr("Error");
  }
  return {};
}

// Tenths of a millimetre, portrait.
QSize Tenths(const QPageSize& Paper) {
  // Example: A4 is 210 × 297 mm, giving 2100 × 2970.
  QSizeF Mm = Paper.size(QPageSize::Millimeter);
  return QSize(int(std::lround(Mm.width() * 10)), int(std::lround(Mm.height() * 10)));
}
}  // namespace

TPagePicture::TPagePicture(const TPageSetupLogic& R, QWidget* Parent) : QWidget(Parent), Rules(R) {
  // The fixed 130 px square is the frame that PageRect scales the page into.
  setFixedSize(130, 130);
}

QRect TPagePicture::PageRect() const {
  double W = Rules.PaperWidth(), L = Rules.PaperLength();
  if (Rules.Orientation() == TPaperOrientation::Landscape) std::swap(W, L);
  // A paper with no size gives an empty rect, and paintEvent then draws only the background.
  if (W <= 0 || L <= 0) return {};
  // The longer side becomes 120 px. Example: A4 portrait, 2100 × 2970, gives 85 × 120 at (19, 2).
  const double Scale = 120 / std::max(W, L);
  const int PW = int(std::lround(W * Scale)), PL = int(std::lround(L * Scale));
  // Near the centre, leaving room for the shadow.
  return QRect((130 - 6 - PW) / 2, (130 - 6 - PL) / 2, PW, PL);
}

QRect TPagePicture::MarginRect() const {
  QRect Page = PageRect();
  double W = Rules.PaperWidth(), L = Rules.PaperLength();
  if (Rules.Orientation() == TPaperOrientation::Landscape) std::swap(W, L);
  if (Page.isEmpty()) return {};
  // Example: on A4, a 20 mm margin insets by lround(20 × 1200 / 2970) = 8 px.
  const double Scale = 1200 / std::max(W, L);  // pixels per millimetre: 120 px on tenths
  auto Px = [&](TMarginSide S) { return int(std::lround(Rules.Margin(S) * Scale)); };
  return Page.adjusted(Px(TMarginSide::Left), Px(TMarginSide::Top), -Px(TMarginSide::Right),
                       -Px(TMarginSide::Bottom));
}

void TPagePicture::paintEvent(QPaintEvent*) {
  QPainter P(this);
  P.fillRect(rect(), palette().color(QPalette::Button));
  QRect Page = PageRect();
  if (Page.isEmpty()) return;
  // The shadow is offset by the same 6 px that PageRect leaves free.
  P.fillRect(Page.translated(6, 6), palette().color(QPalette::Shadow));
  P.fillRect(Page, Qt::white);
  P.setPen(Qt::black);
  P.drawRect(Page.adjusted(0, 0, -1, -1));
  QRect Inner = MarginRect();
  P.setPen(QPen(Qt::blue, 1, Qt::DotLine));
  P.drawRect(Inner.adjusted(0, 0, -1, -1));
  QFont Filler(QStringLiteral("Arial"));
  Filler.setPointSizeF(3);
  P.setFont(Filler);
  P.setPen(Qt::gray);
  static const QString Text = QString(
      "Cash book lines printed on the page: dates, references, accounts, groups and amounts "
      "in columns, with totals at the foot. ").repeated(12);
  // Filler text wrapped inside the margins shows roughly where printing will land.
  P.drawText(Inner.adjusted(1, 1, -1, -1), Qt::TextWordWrap | Qt::AlignTop | Qt::AlignLeft, Text);
}

TPageSetupDialog::TPageSetupDialog(TSpecPageSetup& Setup, QWidget* Parent)
    : QDialog(Parent), Rules(Setup.Inches()) {
  setWindowTitle(tr("Print Setup & Margins"));

  auto* PrinterBox = new QGroupBox(tr("Printer"), this);
  Printers = new QComboBox(PrinterBox);
  Printers->addItems(QPrinterInfo::availablePrinterNames());
  // The PDF printer always comes last, which the fallback to the last index when opening depends
  // on.
  Printers->addItem(PdfPrinterName());
  Properties = new QPushButton(tr("&Properties"), PrinterBox);
  Status = new QLabel(PrinterBox);
  Type = new QLabel(PrinterBox);
  Where = new QLabel(PrinterBox);
  Comment = new QLabel(PrinterBox);
  auto* NameLabel = new QLabel(tr("&Name:"), PrinterBox);
  NameLabel->setBuddy(Printers);
  auto* PG = new QGridLayout(PrinterBox);
  PG->addWidget(NameLabel, 0, 0);
  PG->addWidget(Printers, 0, 1);
  PG->addWidget(Properties, 0, 2);
  const char* Captions[] = {"Status:", "Type:", "Where:", "Comment:"};
  QLabel* Values[] = {Status, Type, Where, Comment};
  for (int I = 0; I < 4; ++I) {
    PG->addWidget(new QLabel(tr(Captions[I]), PrinterBox), I + 1, 0);
    PG->addWidget(Values[I], I + 1, 1, 1, 2);
  }
  PG->setColumnStretch(1, 1);

  auto* PaperBox = new QGroupBox(tr("Paper"), this);
  Papers = new QComboBox(PaperBox);
  Sources = new QComboBox(PaperBox);
  auto* SizeLabel = new QLabel(tr("Si&ze:"), PaperBox);
  SizeLabel->setBuddy(Papers);
  auto* SourceLabel = new QLabel(tr("&Source:"), PaperBox);
  SourceLabel->setBuddy(Sources);
  auto* PaG = new QGridLayout(PaperBox);
  PaG->addWidget(SizeLabel, 0, 0);
  PaG->addWidget(Papers, 0, 1);
  PaG->addWidget(SourceLabel, 1, 0);
  PaG->addWidget(Sources, 1, 1);
  PaG->setColumnStretch(1, 1);

  auto* OrientationBox = new QGroupBox(tr("Orientation"), this);
  Portrait = new QRadioButton(tr("P&ortrait"), OrientationBox);
  Landscape = new QRadioButton(tr("L&andscape"), OrientationBox);
  auto* OG = new QVBoxLayout(OrientationBox);
  OG->addWidget(Portrait);
  OG->addWidget(Landscape);

  MarginsBox = new QGroupBox(QString::fromStdString(Rules.MarginsGroupTitle()), this);
  auto* MG = new QGridLayout(MarginsBox);
  MG->setVerticalSpacing(2);
  const char* Names[] = {"Left", "Right", "Top", "Bottom"};
  for (TMarginSide Side : Sides) {
    const int I = int(Side);
    auto* Label = new QLabel(tr(Names[I]), MarginsBox);
    Label->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    Decrease[I] = new QToolButton(MarginsBox);
    Decrease[I]->setArrowType(Qt::LeftArrow);
    Decrease[I]->setToolTip(tr("Decrease Margin"));
    // Holding an arrow button repeats its click, so a margin keeps stepping.
    Decrease[I]->setAutoRepeat(true);
    Edits[I] = new TNumberEdit(MarginsBox);
    Edits[I]->SetUnit(QString::fromStdString(Rules.Suffix()));
    Edits[I]->SetIncrement(Rules.Increment());
    Edits[I]->setFixedWidth(80);
    // Focus leaving a margin box is caught in eventFilter, which settles the typed value.
    Edits[I]->installEventFilter(this);
    Increase[I] = new QToolButton(MarginsBox);
    Increase[I]->setArrowType(Qt::RightArrow);
    Increase[I]->setToolTip(tr("Increase Margin"));
    Increase[I]->setAutoRepeat(true);
    MG->addWidget(Label, I, 0);
    MG->addWidget(Decrease[I], I, 1);
    MG->addWidget(Edits[I], I, 2);
    MG->addWidget(Increase[I], I, 3);
    // Each step is done in Rules, and ShowMargins then reloads all the boxes, since a step can
    // change the other sides' bounds.
    connect(Decrease[I], &QToolButton::clicked, this, [this, Side] {
      Rules.StepDown(Side);
      ShowMargins();
    });
    connect(Increase[I], &QToolButton::clicked, this, [this, Side] {
      Rules.StepUp(Side);
      ShowMargins();
    });
    connect(Edits[I], &TNumberEdit::ValueChanged, this, [this, Side, I] {
      // A typed value is stored in Rules even when it is out of bounds; the other boxes' ranges
      // and the preview update only when every margin fits, and the rest waits for the focus-out
      // in eventFilter.
      Rules.SetMargin(Side, Rules.FromDisplay(Edits[I]->Value()));
      if (Rules.AllWithinBounds()) {
        for (TMarginSide S : Sides)  // the other boxes' maxima follow this one
          if (S != Side)
            Edits[int(S)]->SetRange(Rules.ToDisplay(Rules.Minimum(S)), Rules.ToDisplay(Rules.Maximum(S)));
        Redraw();
      }
    });
  }
  Reset = new QPushButton(tr("&Reset Margins"), MarginsBox);
  MG->addWidget(Reset, 4, 0, 1, 4);

  auto* PreviewBox = new QGroupBox(tr("Preview"), this);
  PagePicture = new TPagePicture(Rules, PreviewBox);
  auto* VG = new QHBoxLayout(PreviewBox);
  VG->addWidget(PagePicture, 0, Qt::AlignCenter);

  auto* Buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
  Buttons->button(QDialogButtonBox::Ok)->setProperty("HelpContext", 10);
  Buttons->button(QDialogButtonBox::Cancel)->setProperty("HelpContext", 20);
  connect(Buttons, &QDialogButtonBox::accepted, this, [this] {
    for (TMarginSide S : Sides) Rules.Leave(S);  // a box still being typed in counts as left
    accept();
  });
  connect(Buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);

  // Help contexts: F1 on a control opens its place in the guide.
  setProperty("HelpContext", 27100);
  for (const auto& [W, Context] : {std::pair<QWidget*, int>{Printers, 27110}, {Properties, 27120}, {Papers, 27130},
                                   {Sources, 27140}, {Portrait, 50}, {Landscape, 60}, {Reset, 27160}, {PagePicture, 27170}})
    W->setProperty("HelpContext", Context);
  // Each side's decrease button, edit box and increase button share one help context, offset by
  // the side's value.
  for (TMarginSide S : Sides)
    for (QWidget* W : std::initializer_list<QWidget*>{Decrease[int(S)], Edits[int(S)], Increase[int(S)]})
      W->setProperty("HelpContext", 27150 + int(S));

  auto* Grid = new QGridLayout(this);
  Grid->addWidget(PrinterBox, 0, 0, 1, 2);
  Grid->addWidget(PaperBox, 1, 0);
  Grid->addWidget(OrientationBox, 1, 1);
  Grid->addWidget(MarginsBox, 2, 0);
  Grid->addWidget(PreviewBox, 2, 1);
  Grid->addWidget(Buttons, 3, 0, 1, 2);

  // Opening: the caller's printer, orientation, margins and minima, then the paper.
  int Printer = Printers->findText(ResolvedPrinterName(Setup.PrinterName));
  // A printer name that is not found falls back to the last entry, the PDF printer.
  Printers->setCurrentIndex(Printer >= 0 ? Printer : Printers->count() - 1);
  (Setup.PaperOrientation == TPaperOrientation::Landscape ? Landscape : Portrait)->setChecked(true);
  Rules.SetOrientation(Setup.PaperOrientation);
  Rules.SetMinimum(TMarginSide::Left, Setup.LeftMarginMin);
  Rules.SetMinimum(TMarginSide::Right, Setup.RightMarginMin);
  Rules.SetMinimum(TMarginSide::Top, Setup.TopMarginMin);
  Rules.SetMinimum(TMarginSide::Bottom, Setup.BottomMarginMin);
  // Fills the paper list for the chosen printer without touching margins, since the paper and
  // margins are set from Setup just below.
  ReadPaperList(false);
  int Chosen = -1;
  // If several entries match, the last one wins.
  for (int I = 0; I < PaperList.size(); ++I)
    if (PaperList[I].isEquivalentTo(Setup.Paper)) Chosen = I;
  if (Chosen < 0) {  // a paper this printer does not list is still offered
    PaperList << Setup.Paper;
    Papers->addItem(Setup.Paper.name());
    Chosen = int(PaperList.size()) - 1;
  }
  {
    QSignalBlocker Quiet(Papers);
    Papers->setCurrentIndex(Chosen);
  }
  QSize T = Tenths(PaperList[Chosen]);
  Rules.SetPaper(T.width(), T.height());  // resets the margins, which come next
  Rules.SetMargin(TMarginSide::Left, Setup.LeftMargin);
  Rules.SetMargin(TMarginSide::Right, Setup.RightMargin);
  Rules.SetMargin(TMarginSide::Top, Setup.TopMargin);
  Rules.SetMargin(TMarginSide::Bottom, Setup.BottomMargin);
  ShowMargins();

  // The signals are connected only now, so setting the controls above neither resets Rules nor
  // re-reads the printer.
  connect(Printers, &QComboBox::currentIndexChanged, this, [this] { PrinterChosen(); });
  // Takes the orientation from the radio buttons, then re-reads the printer's details and papers,
  // with margins reset to the chosen paper.
  connect(Properties, &QPushButton::clicked, this, [this] {
    Rules.SetOrientation(Landscape->isChecked() ? TPaperOrientation::Landscape
                                                : TPaperOrientation::Portrait);
    ReadPaperList(true);
  });
  connect(Papers, &QComboBox::currentIndexChanged, this, [this] { PaperChosen(); });
  // The two radio buttons are exclusive, so every switch toggles Portrait and this one handler
  // covers both directions.
  connect(Portrait, &QRadioButton::toggled, this, [this](bool On) {
    Rules.SetOrientation(On ? TPaperOrientation::Portrait : TPaperOrientation::Landscape);
    ShowMargins();
  });
  connect(Reset, &QPushButton::clicked, this, [this] {
    Rules.Reset();
    ShowMargins();
  });
  CentreOnWorkArea(this);
}

QString TPageSetupDialog::ChosenPrinter() const { return Printers->currentText(); }

QPageSize TPageSetupDialog::ChosenPaper() const {
  int I = Papers->currentIndex();
  // If no paper is selected, or the index is out of range, A4 is returned.
  return I >= 0 && I < PaperList.size() ? PaperList[I] : QPageSize(QPageSize::A4);
}

void TPageSetupDialog::PrinterChosen() {
  // Changing printer drops the margins, and the re-read below sets the new printer's paper in
  // Rules.
  Rules.Reset();
  ReadPaperList(true);
}

// The chosen printer's papers and what is known of it; the paper chosen before stays chosen
// when the printer has it.
void TPageSetupDialog::ReadPaperList(bool ResetMargins) {
  const QString Name = ChosenPrinter();
  const bool Pdf = Name == PdfPrinterName();
  // The PDF printer uses a null QPrinterInfo, so it falls to the standard papers and the fixed
  // texts below.
  QPrinterInfo Info = Pdf ? QPrinterInfo() : QPrinterInfo::printerInfo(Name);
  Properties->setEnabled(!Pdf);
  if (Pdf || Info.isNull()) {
    Status->setText(Pdf ? tr("Ready") : QString());
    Type->setText(Pdf ? tr("PDF file") : QString());
    Where->setText(Pdf ? tr("A file you name") : QString());
    Comment->clear();
  } else {
    Status->setText(StateText(Info.state()));
    Type->setText(Info.makeAndModel());
    Where->setText(Info.location());
    Comment->setText(Info.description());
  }
  // Read before PaperList is replaced, because ChosenPaper indexes the old list.
  const QPageSize Before = ChosenPaper();
  PaperList = Info.isNull() ? QList<QPageSize>() : Info.supportedPageSizes();
  if (PaperList.isEmpty()) PaperList = StandardPapers();
  // When the new list lacks the previous paper, the first entry is chosen.
  int Chosen = 0;
  {
    // Without the blocker, clearing and refilling would run PaperChosen, which sets the paper and
    // so resets the margins even when ResetMargins is false.
    QSignalBlocker Quiet(Papers);
    Papers->clear();
    for (int I = 0; I < PaperList.size(); ++I) {
      Papers->addItem(PaperList[I].name());
      if (PaperList[I].isEquivalentTo(Before)) Chosen = I;
    }
    Papers->setCurrentIndex(Chosen);
  }
  {
    QSignalBlocker Quiet(Sources);
    Sources->clear();
    if (Pdf || Info.isNull()) {
      Sources->addItem(tr("Automatically Select"));
    } else {
      // Qt does not tell a printer's trays; these are the ones drivers commonly take.
      Sources->addItems({tr("Automatically Select"), tr("Upper Tray"), tr("Lower Tray"),
                         tr("Manual Feed")});
    }
  }
  // Only with ResetMargins does Rules take the new paper size; the constructor passes false and
  // sets the paper itself.
  if (ResetMargins) {
    QSize T = Tenths(PaperList[Chosen]);
    Rules.SetPaper(T.width(), T.height());
    ShowMargins();
  }
}

void TPageSetupDialog::PaperChosen() {
  // A new paper size in Rules resets the margins, so the boxes are reloaded.
  QSize T = Tenths(ChosenPaper());
  Rules.SetPaper(T.width(), T.height());
  ShowMargins();
}

// The boxes show the rules' margins in display units, bounded by their minima and maxima.
void TPageSetupDialog::ShowMargins() {
  for (TMarginSide S : Sides) {
    TNumberEdit* E = Edits[int(S)];
    // Widen first, so setting the value is not clamped by the old bounds.
    E->SetRange(-1e9, 1e9);
    E->SetValue(Rules.ToDisplay(Rules.Margin(S)));
    // The upper bound is kept at or above the minimum, so the range is never inverted when the
    // paper leaves less room than the minimum.
    E->SetRange(Rules.ToDisplay(Rules.Minimum(S)),
                std::max(Rules.ToDisplay(Rules.Minimum(S)), Rules.ToDisplay(Rules.Maximum(S))));
  }
  Redraw();
}

// Only the preview depends on Rules between reloads, so only it is repainted.
void TPageSetupDialog::Redraw() { PagePicture->update(); }

bool TPageSetupDialog::eventFilter(QObject* Watched, QEvent* Event) {
  // Leaving a margin box settles its value in Rules, then reloads every box; the event is still
  // passed on to the base class.
  if (Event->type() == QEvent::FocusOut) {
    for (TMarginSide S : Sides)
      if (Watched == Edits[int(S)]) {
        Rules.Leave(S);
        ShowMargins();
      }
  }
  return QDialog::eventFilter(Watched, Event);
}
