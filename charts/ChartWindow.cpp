/*
 * A modal dialog base for the chart windows. It builds the view controls, the canvas, the book bar
 * and the button row, and wires the canvas signals to the Reset button, the hover hint and the
 * drill-down. Run shows the window with exec and returns 1 on a plain close; DrillAt closes the
 * window with a drill-down stored for the caller. Busy is set on close and cleared by Redraw;
 * while it is set, hover, drill and depth edits are ignored. ResetView, SetZoomMode and Set3D keep
 * the pair buttons, the canvas modes and ZoomAllowed in step.
 */
#include "ChartWindow.h"

#include "SheetWriter.h"

#include <QApplication>
#include <QBoxLayout>
#include <QButtonGroup>
#include <QCloseEvent>
#include <QFileDialog>
#include <QFileInfo>
#include <QLabel>
#include <QMenu>
#include <QMessageBox>
#include <QPushButton>
#include <QSignalBlocker>
#include <QSpinBox>
#include <QToolButton>

#include "BookBar.h"
#include "BookLists.h"
#include "CentreOnWorkArea.h"
#include "ChartHint.h"
#include "OutputFileName.h"

std::function<void(int)> TChartWindow::ShowHelp;

// The checked state takes the Lit colour, with white text on dark colours: navy QColor(0, 0, 128)
// has lightness 64, under 100, so its caption turns white.
QPushButton* ToggleButton(const QString& Text, QColor Lit, QWidget* Parent) {
  auto* B = new QPushButton(Text, Parent);
  B->setCheckable(true);
  const QString Fg = Lit.lightness() < 100 ? QStringLiteral("white") : QStringLiteral("black");
  // Border and padding alike in both states: the layout takes the button's size in whichever
  // state it happens to be, and the caption must fit the other one too.
  B->setStyleSheet(QStringLiteral("QPushButton { background: palette(button); border: 1px solid gray; border-radius: 2px;"
                                  " padding: 3px 8px; }"
                                  " QPushButton:hover { border-color: palette(dark); }"
                                  " QPushButton:focus { border-color: palette(highlight); }"
                                  " QPushButton:checked { background: %1; color: %2; }")
                       .arg(Lit.name(), Fg));
  return B;
}

namespace {
// The button joins an exclusive QButtonGroup, so only one button of each pair stays checked.
QToolButton* PairButton(const QString& Text, QWidget* Parent, QButtonGroup* Group) {
  auto* B = new QToolButton(Parent);
  B->setText(Text);
  B->setCheckable(true);
  B->setAutoRaise(false);
  Group->addButton(B);
  return B;
}
}  // namespace

TChartWindow::TChartWindow(QWidget* Parent) : QDialog(Parent) {
  setModal(true);
  auto* Outer = new QVBoxLayout(this);
  Outer->setContentsMargins(4, 4, 4, 4);
  ControlRow = new QHBoxLayout;
  Outer->addLayout(ControlRow);

  auto* ViewRow = new QHBoxLayout;
  auto* Dims = new QButtonGroup(this);
  Btn2D = PairButton(QStringLiteral("2D"), this, Dims);
  Btn3D = PairButton(QStringLiteral("3D"), this, Dims);
  auto* Modes = new QButtonGroup(this);
  ZoomBtn = PairButton(QStringLiteral("Zoom"), this, Modes);
  RotateBtn = PairButton(QStringLiteral("3D Rotate"), this, Modes);
  DepthLabel = new QLabel(QStringLiteral("3D Depth %"), this);
  DepthSpinEdit = new QSpinBox(this);
  DepthSpinEdit->setRange(1, 100);
  ResetBtn = new QPushButton(QStringLiteral("&Reset View"), this);
  ModeLabel = new QLabel(this);
  for (QWidget* W : std::initializer_list<QWidget*>{Btn2D, Btn3D, ZoomBtn, RotateBtn, DepthLabel, DepthSpinEdit, ResetBtn})
    ViewRow->addWidget(W);
  ViewRow->addWidget(ModeLabel, 1);
  Outer->addLayout(ViewRow);

  ChartRow = new QHBoxLayout;
  Canvas = new TChartCanvas(this);
  ChartRow->addWidget(Canvas, 1);
  Outer->addLayout(ChartRow, 1);

  BookBar = new TQBBookBar(this);
  Outer->addWidget(BookBar);

  auto* Buttons = new QHBoxLayout;
  PrintBtn = new QPushButton(QStringLiteral("&Print"), this);
  SaveBtn = new QPushButton(QStringLiteral("Save Image..."), this);
  ExportBtn = new QPushButton(QStringLiteral("Export to Spreadsheet..."), this);
  JumpBtn = new QPushButton(QStringLiteral("&Jump To..."), this);
  CloseBtn = new QPushButton(QStringLiteral("&Close"), this);
  HelpBtn = new QPushButton(QStringLiteral("&Help"), this);
  Buttons->addStretch(1);
  // Auto-default is off, so Enter does not press Print or any other button in the row.
  for (QPushButton* B : {PrintBtn, SaveBtn, ExportBtn, JumpBtn, CloseBtn, HelpBtn}) {
    B->setAutoDefault(false);
    Buttons->addWidget(B);
  }
  Outer->addLayout(Buttons);
  Hint = new TChartHint(this);
  // Help contexts: F1 on a control opens its place in the guide (the view controls are shared).
  const std::pair<QWidget*, int> Contexts[] = {
      {Btn2D, 15110},  {Btn3D, 15120},   {ZoomBtn, 15130},  {RotateBtn, 15140}, {DepthSpinEdit, 15150},
      {ResetBtn, 15040}, {BookBar, 15100}, {PrintBtn, 15050}, {SaveBtn, 15160},  {ExportBtn, 15160}, {JumpBtn, 15060},
      {CloseBtn, 15070}, {HelpBtn, 40}};
  for (const auto& [W, Context] : Contexts) W->setProperty("HelpContext", Context);

  connect(Btn2D, &QToolButton::clicked, this, [this] { Set3D(false); });
  connect(Btn3D, &QToolButton::clicked, this, [this] { Set3D(true); });
  connect(ZoomBtn, &QToolButton::clicked, this, [this] { SetZoomMode(true); });
  connect(RotateBtn, &QToolButton::clicked, this, [this] { SetZoomMode(false); });
  connect(DepthSpinEdit, &QSpinBox::valueChanged, this, [this](int V) {
    // Empty text is the state while the user clears the box. ResetView sets the value with signals
    // blocked, so this handler only reacts to the user.
    if (Busy || DepthSpinEdit->text().isEmpty()) return;
    Canvas->Picture.View.Depth = V;
    ResetBtn->setEnabled(true);
    Canvas->update();
  });
  connect(ResetBtn, &QPushButton::clicked, this, [this] { ResetView(DefaultDepth); });
  // Once the canvas reaches MaxZooms, zooming and right-drag scrolling both stop until the zoom is
  // undone or the view reset.
  connect(Canvas, &TChartCanvas::Zoomed, this, [this] {
    ResetBtn->setEnabled(true);
    if (Canvas->ZoomCount >= TChartCanvas::MaxZooms) Canvas->ZoomAllowed = false;
  });
  connect(Canvas, &TChartCanvas::Scrolled, this, [this] { ResetBtn->setEnabled(true); });
  connect(Canvas, &TChartCanvas::ZoomUndone, this, [this] { ZoomUndone(); });
  connect(Canvas, &TChartCanvas::Rotated, this, [this] { ResetBtn->setEnabled(true); });
  connect(Canvas, &TChartCanvas::Hover, this, [this](QPoint Pos, TChartHit Hit) {
    if (Busy || !Hit.Valid()) return HideHint();
    // The hint goes HintOffset pixels below the pointer, mapped into the dialog's coordinates.
    ShowHintFor(Hit, Canvas->mapTo(this, Pos + QPoint(0, HintOffset)));
  });
  connect(Canvas, &TChartCanvas::HoverEnd, this, [this] { HideHint(); });
  // The hit from the signal is dropped; DrillAt looks it up again at the same point.
  connect(Canvas, &TChartCanvas::DoubleClicked, this, [this](QPoint Pos) { DrillAt(Pos); });
  connect(BookBar, &TQBBookBar::Changed, this, [this] { BooksClicked(); });
  connect(PrintBtn, &QPushButton::clicked, this, [this] { PrintChart(); });
  connect(SaveBtn, &QPushButton::clicked, this, [this] { SaveImageAs(); });
  connect(ExportBtn, &QPushButton::clicked, this, [this] { ExportSheetAs(); });
  connect(JumpBtn, &QPushButton::clicked, this, [this] { JumpMenu(); });
  connect(CloseBtn, &QPushButton::clicked, this, [this] { done(1); });
  connect(HelpBtn, &QPushButton::clicked, this, [this] {
    if (ShowHelp) ShowHelp(HelpTopic);
  });
}

void TChartWindow::SetHelpTopic(int Topic) {
  HelpTopic = Topic;
  setProperty("HelpContext", Topic);
  Canvas->setProperty("HelpContext", Topic);
}

void TChartWindow::SetContext(TBookLists* L, QMenu* ChartsPopup) {
  Lists = L;
  Popup = ChartsPopup;
}

// Without book lists the window is not shown and the call returns 1. Clearing BooksChanged_ and
// Drill_ first makes what RunChart reads afterwards belong to this run. A result of 0 is turned
// into 1, the plain-close value.
int TChartWindow::Run(int Code) {
  if (!Lists) return 1;
  BooksChanged_ = false;
  Drill_.reset();
  CentreOnWorkArea(this, true);
  Open(Code);
  const int R = exec();
  // Nothing is under a mouse once closed; the next opening draws (and outlines) the chart again.
  Canvas->Drawer.Clear();
  return R == 0 ? 1 : R;
}

// A modeless showing: it returns at once and, unlike Run, does not centre the window.
void TChartWindow::ShowFor(int Code) {
  BooksChanged_ = false;
  Drill_.reset();
  Open(Code);
  show();
}

// Esc closes with 1, the same result as the Close button.
void TChartWindow::reject() { done(1); }

void TChartWindow::closeEvent(QCloseEvent* E) {
  HideHint();
  // Set on close so a late hover, double click or depth change does nothing until Redraw clears
  // it.
  Busy = true;
  QDialog::closeEvent(E);
}

void TChartWindow::changeEvent(QEvent* E) {
  // The hint hides when the window stops being the active one.
  if (E->type() == QEvent::ActivationChange && !isActiveWindow()) HideHint();
  QDialog::changeEvent(E);
}

void TChartWindow::FillBookBar() {
  BookBar->Clear();
  for (const TBookRec* B : Lists->Books.MasterList())
    BookBar->AddButton(QString::fromStdString(B->Name), TColor(B->Colour), B->Shown);
}

void TChartWindow::BooksClicked() {
  HideHint();
  const std::vector<bool> Down = BookBar->DownStates();
  // The down states are applied to the books by index, up to the shorter of the two lists; then
  // the totals are recalculated, the chart is rebuilt and the change is recorded for the caller.
  for (int I = 0; I < Lists->Books.Count() && I < int(Down.size()); ++I) Lists->Books.Items(I).Shown = Down[std::size_t(I)];
  RecalcAll(*Lists);
  Rebuild();
  BooksChanged_ = true;
}

void TChartWindow::ResetView(int Depth) {
  DefaultDepth = Depth;
  TChartView& V = Canvas->Picture.View;
  V.Depth = Depth;
  // A pie resets to elevation 315, rotation 360 and a perspective view; other charts reset to 340,
  // 355 and an orthogonal view. UndoZoom also sets ZoomCount back to 0.
  V.Elevation = Canvas->Picture.Model.Pie ? 315 : 340;
  V.Rotation = Canvas->Picture.Model.Pie ? 360 : 355;
  V.Orthogonal = !Canvas->Picture.Model.Pie;
  Canvas->UndoZoom();
  Canvas->ZoomAllowed = !Canvas->Picture.Model.Pie;
  {
    // The blocker keeps the depth handler from treating this as a user change and enabling Reset.
    // Reset is disabled last, after every step that could have enabled it.
    const QSignalBlocker B(DepthSpinEdit);
    DepthSpinEdit->setValue(Depth);
  }
  SetZoomMode(true);
  Set3D(true);
  ResetBtn->setEnabled(false);
}

void TChartWindow::SetZoomMode(bool Zoom) {
  HideHint();
  ZoomBtn->setChecked(Zoom);
  RotateBtn->setChecked(!Zoom);
  Canvas->RotateMode = !Zoom;
  if (Zoom) {
    ModeLabel->setText(QStringLiteral("Use the Left mouse button to zoom and the Right button to move chart."));
    // Going back to zoom mode works ZoomAllowed out again from the chart kind and the zooms
    // already taken.
    Canvas->ZoomAllowed = !Canvas->Picture.Model.Pie && Canvas->ZoomCount < TChartCanvas::MaxZooms;
  } else {
    ModeLabel->setText(QStringLiteral("Hold down Left mouse button and move mouse to rotate chart."));
    ResetBtn->setEnabled(true);
  }
}

void TChartWindow::Set3D(bool ThreeD) {
  Btn2D->setChecked(!ThreeD);
  Btn3D->setChecked(ThreeD);
  DepthLabel->setEnabled(ThreeD);
  DepthSpinEdit->setEnabled(ThreeD);
  RotateBtn->setEnabled(ThreeD);
  // 2D disables the rotate button, so the canvas is put back in zoom mode.
  if (!ThreeD) SetZoomMode(true);
  Canvas->Picture.View.ThreeD = ThreeD;
  Canvas->update();
}

void TChartWindow::ShowHintFor(const TChartHit& Hit, QPoint At) {
  // No hint is shown while the application has no active window.
  if (!Hit.Valid() || !QApplication::activeWindow()) return HideHint();
  QColor Swatch;
  const QString Text = HintText(Hit, Swatch);
  Hint->ShowAt(At, Text, Swatch);
}

void TChartWindow::HoverAt(QPoint Pos) {
  const TChartHit Hit = Canvas->HitAt(Pos);
  if (!Hit.Valid()) return HideHint();
  ShowHintFor(Hit, Canvas->mapTo(this, Pos + QPoint(0, HintOffset)));
}

void TChartWindow::HideHint() { Hint->hide(); }

// On a hit with a drill-down, the window closes with 1 and keeps the drill; RunChart then hands it
// to its caller and returns 0.
bool TChartWindow::DrillAt(QPoint Pos) {
  if (Busy || !Lists) return false;
  std::optional<TChartDrill> D = DrillFor(Pos, Canvas->HitAt(Pos));
  if (!D) return false;
  Drill_ = std::move(D);
  HideHint();
  done(1);
  return true;
}

void TChartWindow::UndoZoom() {
  Canvas->UndoZoom();
  ZoomUndone();
}

// Zooming is allowed again except on a pie. Reset stays enabled in rotate mode.
void TChartWindow::ZoomUndone() {
  Canvas->ZoomAllowed = !Canvas->Picture.Model.Pie;
  if (!Canvas->RotateMode) ResetBtn->setEnabled(false);
}

void TChartWindow::ChartsMenuVisible(int Code, bool Visible) {
  if (!Popup) return;
  for (QAction* A : Popup->actions())
    if (A->data().toInt() == Code) A->setVisible(Visible);
}

void TChartWindow::Redraw() {
  // The chart's colours follow the colour mode and the button colour. Clearing the drawer makes
  // hovers find nothing until the next paint, and clearing Busy ends the closed state.
  FollowColourMode(Canvas->Picture, ColourMode, palette().color(QPalette::Button));
  Canvas->Drawer.Clear();  // no hint for a point of the chart before this one
  Canvas->update();
  Busy = false;
}

bool TChartWindow::SaveImage(const QString& Path, QSize Size) {
  // An invalid size, or one narrower than the canvas, falls back to the canvas size.
  if (!Size.isValid() || Size.width() < Canvas->width()) Size = Canvas->size();
  return SaveChartImage(Canvas->Picture, Path, Size, nullptr);
}

bool TChartWindow::ExportSheet(const QString& Path, QString* Error) const {
  const TSheetTable Sheet = SheetData();
  std::string Message;
  const bool Ok = WriteSpreadsheet({&Sheet}, Path.toStdString(), Message);
  // The writer's message is passed out even when the export succeeds.
  if (Error) *Error = QString::fromStdString(Message);
  return Ok;
}

void TChartWindow::ExportSheetAs() {
  HideHint();
  const QString Path = QFileDialog::getSaveFileName(
      this, QStringLiteral("Export to Spreadsheet"), ProposedOutputPath(Canvas->Picture.Model.Title, QStringLiteral("xlsx")),
      QStringLiteral("Excel Workbook (*.xlsx);;CSV (*.csv)"));
  if (Path.isEmpty()) return;
  RememberOutputFolder(Path);
  QString Error;
  if (!ExportSheet(Path, &Error)) {
    QMessageBox::critical(this, QStringLiteral("Error"), Error);
    return;
  }
  QMessageBox::information(this, QStringLiteral("Information"), QStringLiteral("Spreadsheet file exported."));
}

void TChartWindow::SaveImageAs() {
  HideHint();
  static const std::pair<TImageFormat, const char*> Filters[] = {
      {TImageFormat::Png, "PNG image (*.png)"}, {TImageFormat::Svg, "SVG image (*.svg)"}, {TImageFormat::Pdf, "PDF (*.pdf)"}};
  QStringList Names;
  for (const auto& [Format, Name] : Filters) Names << QString::fromLatin1(Name);
  // Starts as PNG, and the dialog sets it to the filter the user picked. A filter that matches no
  // entry leaves the format as PNG.
  QString Filter = Names.front();
  const QString Chosen = QFileDialog::getSaveFileName(this, QStringLiteral("Save Image"),
                                                      ProposedOutputPath(Canvas->Picture.Model.Title, QStringLiteral("png")),
                                                      Names.join(QStringLiteral(";;")), &Filter);
  if (Chosen.isEmpty()) return;
  TImageFormat Format = TImageFormat::Png;
  for (const auto& [F, Name] : Filters)
    if (Filter == QLatin1String(Name)) Format = F;
  const QString Path = ChartImagePath(Chosen, Format);
  // The dialog asked about the name as typed; a suffix added may name another file that exists.
  if (Path != Chosen && QFileInfo::exists(Path) &&
      QMessageBox::question(this, QStringLiteral("Save Image"),
                            QStringLiteral("%1 already exists.\nDo you want to replace it?").arg(QFileInfo(Path).fileName())) !=
          QMessageBox::Yes)
    return;
  RememberOutputFolder(Path);
  // The image is saved at twice the canvas size in each direction.
  QSize Size = Canvas->size() * 2;
  QString Error;
  if (!SaveChartImage(Canvas->Picture, Path, Size, Format, &Error))
    QMessageBox::warning(this, QStringLiteral("Warning"), Error);
}

void TChartWindow::JumpMenu() {
  if (!Popup) return;
  HideHint();
  // The chart items would start the main window's chart sequence; while this window is open
  // they only say which chart to go to.
  std::vector<std::unique_ptr<QSignalBlocker>> Blocks;
  // Every menu action is blocked for the popup's run and released once it closes, so the menu
  // outside this window works as before. Only codes 10 to 16 lead to a jump.
  for (QAction* A : Popup->actions()) Blocks.push_back(std::make_unique<QSignalBlocker>(A));
  QAction* Chosen = Popup->exec(JumpBtn->mapToGlobal(QPoint(0, JumpBtn->height())));
  Blocks.clear();
  if (Chosen && Chosen->data().toInt() >= 10 && Chosen->data().toInt() <= 16) JumpTo(Chosen->data().toInt());
}
