/*
 * The "Column Properties" dialog shows the column settings of five worksheets and edits them
 * through a TColumnPropsLogic that owns the working copies. Every control handler changes Logic
 * and then rebuilds the controls from it: FillList redraws the list and calls ShowSelected, which
 * refreshes the property controls and the sample. The filling_ flag is raised during those
 * refreshes so the signals they fire do not feed back into Logic. Apply, whether from its button
 * or from OK, writes the copies into the in-force collections, calls RedrawWorksheet when
 * something changed and records that in Note, which ShowColumnProperties returns.
 */
#include "ColumnProps.h"

#include <QCheckBox>
#include <QColorDialog>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QMouseEvent>
#include <QPainter>
#include <QPushButton>
#include <QSpinBox>
#include <QStyleOptionButton>
#include <QTabBar>
#include <QVBoxLayout>

#include "CentreOnWorkArea.h"
#include "ColorPicker256.h"
#include "ColourValues.h"
#include "GridColours.h"

namespace {
constexpr int SampleTitleHeight = 20;
constexpr int SampleRowHeight = 18;

// The alpha channel is dropped; only red, green and blue are kept.
TColor FromQColor(const QColor& c) { return RGBColour(unsigned(c.red()), unsigned(c.green()), unsigned(c.blue())); }

// The colour buttons show their colour as a 14 pixel icon.
void ShowSwatch(QPushButton* b, TColor colour) {
  QPixmap pm(14, 14);
  pm.fill(ToQColor(colour));
  b->setIcon(QIcon(pm));
}
}  // namespace

TColumnSample::TColumnSample(QWidget* parent) : QWidget(parent) {
  setObjectName(QStringLiteral("Sample"));
  // Room for the title strip and one row, plus 2 pixels of border.
  setMinimumHeight(SampleTitleHeight + SampleRowHeight + 2);
}

QSize TColumnSample::sizeHint() const { return {240, SampleTitleHeight + SampleRowHeight + 2}; }

// The column is kept as a copy, so later changes to the caller's column do not show until the next
// Show.
void TColumnSample::Show(const TColProperty& Column, std::int32_t Width, const QFont& Font) {
  col_ = Column;
  width_ = Width;
  setFont(Font);
  update();
}

void TColumnSample::paintEvent(QPaintEvent*) {
  QPainter p(this);
  p.fillRect(rect(), palette().window());
  // The sample is never drawn wider than the widget: a width of 300 in a 240 pixel widget draws
  // 239.
  const int w = qMin(width_, width() - 1);
  QStyleOptionButton title;
  title.initFrom(this);
  title.rect = QRect(0, 0, w, SampleTitleHeight);
  title.text = QString::fromStdString(col_.Title);
  style()->drawControl(QStyle::CE_PushButton, &title, &p, this);
  const QRect cell(0, SampleTitleHeight, w, SampleRowHeight);
  p.fillRect(cell, ToQColor(col_.Color));
  p.setPen(palette().color(QPalette::Mid));
  // The bottom edge is pulled in by one pixel so the border stays inside the cell.
  p.drawRect(cell.adjusted(0, 0, 0, -1));
  p.setPen(ToQColor(col_.FontCol));
  const Qt::Alignment align = col_.Alignment == caRight    ? Qt::AlignRight
                              : col_.Alignment == caCentre ? Qt::AlignHCenter
                                                           : Qt::AlignLeft;
  // Text is inset 3 pixels on each side and follows the column's alignment, with left as the
  // fallback.
  p.drawText(cell.adjusted(3, 0, -3, 0), align | Qt::AlignVCenter, tr("Sample"));
}

// Only clicks in the title strip count, and only left of the stored width, not the clipped one;
// the right button asks for the width in force.
void TColumnSample::mousePressEvent(QMouseEvent* e) {
  if (e->position().y() < SampleTitleHeight && e->position().x() < width_ && OnTitleClick)
    OnTitleClick(e->button() == Qt::RightButton);
}

TColumnProps::TColumnProps(const TColumnSetRefs& Columns, TColourMode Mode, int Sheet, const QFont& Font,
                           QWidget* parent)
    : QDialog(parent), Logic(Columns, Mode), mode_(Mode) {
  setWindowTitle(tr("Column Properties"));
  TabControl1 = new QTabBar(this);
  TabControl1->setObjectName(QStringLiteral("TabControl1"));
  for (const char* t : {"Transactions", "Main Accounts", "Sub Accounts", "Groups", "Quick Summary"})
    TabControl1->addTab(tr(t));
  TabControl1->setExpanding(false);

  auto* listLabel = new QLabel(tr("Columns"), this);
  ColumnList = new QListWidget(this);
  ColumnList->setObjectName(QStringLiteral("ColumnList"));
  ColumnList->setFont(Font);
  UpBtn = new QPushButton(QStringLiteral("\u25B2"), this);
  DownBtn = new QPushButton(QStringLiteral("\u25BC"), this);
  UpBtn->setObjectName(QStringLiteral("UpBtn"));
  DownBtn->setObjectName(QStringLiteral("DownBtn"));
  UpBtn->setFixedWidth(28);
  DownBtn->setFixedWidth(28);

  PropertiesGroup = new QGroupBox(tr("Properties"), this);
  VisibleBox = new QCheckBox(tr("Visible"), PropertiesGroup);
  WidthEdit = new QSpinBox(PropertiesGroup);
  WidthEdit->setObjectName(QStringLiteral("WidthEdit"));
  WidthEdit->setMinimum(0);  // below 20 is allowed while typing; the sample and the column take 20
  FontColourBtn = new QPushButton(tr("Font Colour"), PropertiesGroup);
  ColumnColourBtn = new QPushButton(tr("Column Colour"), PropertiesGroup);
  ResetBtn = new QPushButton(tr("&Reset"), PropertiesGroup);
  auto* pl = new QGridLayout(PropertiesGroup);
  pl->addWidget(VisibleBox, 0, 0, 1, 2);
  pl->addWidget(new QLabel(tr("Width"), PropertiesGroup), 1, 0);
  pl->addWidget(WidthEdit, 1, 1);
  pl->addWidget(FontColourBtn, 2, 0, 1, 2);
  pl->addWidget(ColumnColourBtn, 3, 0, 1, 2);
  pl->addWidget(ResetBtn, 4, 0, 1, 2);

  auto* sampleGroup = new QGroupBox(tr("Sample"), this);
  Sample = new TColumnSample(sampleGroup);
  (new QVBoxLayout(sampleGroup))->addWidget(Sample);

  OKBtn = new QPushButton(tr("OK"), this);
  ApplyBtn = new QPushButton(tr("Apply"), this);
  HelpBtn = new QPushButton(tr("&Help"), this);
  OKBtn->setDefault(true);

  auto* moves = new QVBoxLayout;
  moves->addStretch();
  moves->addWidget(UpBtn);
  moves->addWidget(DownBtn);
  moves->addStretch();
  auto* listCol = new QVBoxLayout;
  listCol->addWidget(listLabel);
  listCol->addWidget(ColumnList);
  auto* middle = new QHBoxLayout;
  middle->addLayout(listCol, 1);
  middle->addLayout(moves);
  middle->addWidget(PropertiesGroup);
  auto* buttons = new QHBoxLayout;
  buttons->addStretch();
  buttons->addWidget(OKBtn);
  buttons->addWidget(ApplyBtn);
  buttons->addWidget(HelpBtn);
  auto* lay = new QVBoxLayout(this);
  lay->addWidget(TabControl1);
  lay->addLayout(middle);
  lay->addWidget(sampleGroup);
  lay->addLayout(buttons);

  // A cancelled colour dialog returns an invalid colour, which leaves c untouched and returns
  // false.
  ChooseColour = [this](TColor& c) {
    const QColor q = QColorDialog::getColor(ToQColor(c), this);
    if (!q.isValid()) return false;
    c = FromQColor(q);
    return true;
  };
  // Only the index is used; the colour the selector writes back is discarded here and taken again
  // from the palette by Logic.
  ChoosePaletteEntry = [this](int& index) {
    TColor colour = 0;
    return PickPaletteColour(index, colour, this);
  };

  // Switching worksheets selects that sheet's first column; Select first stores any pending edit
  // on the old column.
  connect(TabControl1, &QTabBar::currentChanged, this, [this](int tab) {
    if (filling_) return;
    Logic.Select(tab, 0);
    FillList();
  });
  // Clearing the list emits a row of -1, which must not select anything.
  connect(ColumnList, &QListWidget::currentRowChanged, this, [this](int row) {
    if (filling_ || row < 0) return;
    Logic.Select(Logic.Sheet, row);
    FillList();
  });
  // These two handlers refresh only the property controls and the sample; the list itself is
  // rebuilt on the next FillList.
  connect(VisibleBox, &QCheckBox::toggled, this, [this](bool on) {
    if (filling_) return;
    Logic.SetVisible(on);
    ShowSelected();
  });
  connect(WidthEdit, &QSpinBox::valueChanged, this, [this](int w) {
    if (filling_) return;
    Logic.SetWidth(w);
    ShowSelected();
  });
  connect(FontColourBtn, &QPushButton::clicked, this, [this] { PickColour(true); });
  connect(ColumnColourBtn, &QPushButton::clicked, this, [this] { PickColour(false); });
  // MoveUp and MoveDown return false at the ends, and then the list is left alone.
  connect(UpBtn, &QPushButton::clicked, this, [this] {
    if (Logic.MoveUp()) FillList();
  });
  connect(DownBtn, &QPushButton::clicked, this, [this] {
    if (Logic.MoveDown()) FillList();
  });
  connect(ResetBtn, &QPushButton::clicked, this, [this] {
    Logic.Reset();
    FillList();
  });
  connect(ApplyBtn, &QPushButton::clicked, this, [this] { ApplyClick(); });
  // OK applies before closing, so it saves exactly as Apply does.
  connect(OKBtn, &QPushButton::clicked, this, [this] {
    ApplyClick();
    accept();
  });
  connect(HelpBtn, &QPushButton::clicked, this, [this] {
    if (ShowHelp) ShowHelp(3100);
  });
  // Help contexts: F1 on a control opens its place in the guide.
  setProperty("HelpContext", 3100);
  // The ten controls get consecutive contexts 3101 to 3110 in this order, and Apply continues with
  // 3111.
  int context = 3101;
  for (QWidget* w : std::initializer_list<QWidget*>{TabControl1, ColumnList, VisibleBox, WidthEdit, FontColourBtn,
                                                     ColumnColourBtn, UpBtn, DownBtn, ResetBtn, Sample})
    w->setProperty("HelpContext", context++);
  OKBtn->setProperty("HelpContext", 10);
  ApplyBtn->setProperty("HelpContext", 3111);
  HelpBtn->setProperty("HelpContext", 40);
  // setValue fires valueChanged with filling_ down, so a title click goes through SetWidth and
  // enables Apply like a typed width.
  Sample->OnTitleClick = [this](bool inForce) {
    WidthEdit->setValue(inForce ? Logic.WidthInForce() : Logic.DefaultWidth());
  };

  // The flag keeps currentChanged from selecting while the tab is set; the selection follows
  // explicitly. A sheet out of range opens on the first tab.
  filling_ = true;
  TabControl1->setCurrentIndex(Sheet >= 0 && Sheet < OptionsWorksheetCount ? Sheet : 0);
  filling_ = false;
  Logic.Select(TabControl1->currentIndex(), 0);
  FillList();
  resize(560, 380);
  CentreOnWorkArea(this);
}

TColumnProps::~TColumnProps() = default;

// The list shows each title in its column's colours, the selected one bold with a swatch, and the
// hidden ones greyed.
void TColumnProps::FillList() {
  filling_ = true;
  // Re-selecting the current column stores the pending edit, so the list is built from the copies
  // including it.
  Logic.Select(Logic.Sheet, Logic.Column);  // the list shows the stored values
  const TColumns& cols = Logic.Copies[std::size_t(Logic.Sheet)];
  // Clearing emits currentRowChanged(-1), ignored because filling_ is up.
  ColumnList->clear();
  for (int i = 0; i < cols.Count(); ++i) {
    const TColProperty& c = cols.Items(i);
    auto* item = new QListWidgetItem(QString::fromStdString(c.Title), ColumnList);
    if (c.Visible) {
      item->setBackground(ToQColor(c.Color));
      item->setForeground(ToQColor(c.FontCol));
    } else {
      item->setForeground(palette().color(QPalette::Disabled, QPalette::Text));
    }
    if (i == Logic.Column) {
      QFont f = ColumnList->font();
      f.setBold(true);
      item->setFont(f);
      QPixmap pm(12, 12);
      pm.fill(ToQColor(c.Color));
      item->setIcon(QIcon(pm));
    }
  }
  // Setting the row with filling_ up keeps the handler from selecting again.
  ColumnList->setCurrentRow(Logic.Column);
  filling_ = false;
  // ShowSelected sets and clears filling_ itself.
  ShowSelected();
}

void TColumnProps::ShowSelected() {
  filling_ = true;
  const TColumnEdit& e = Logic.Edit;
  VisibleBox->setChecked(e.Visible);
  // The maximum is set before the value so the value is not clipped to the previous column's
  // maximum.
  WidthEdit->setMaximum(Logic.WidthMaximum());
  WidthEdit->setValue(e.Width);
  // A hidden column's width and colours cannot be edited, and its sample is hidden.
  WidthEdit->setEnabled(e.Visible);
  FontColourBtn->setEnabled(e.Visible);
  ColumnColourBtn->setEnabled(e.Visible);
  ShowSwatch(FontColourBtn, e.FontCol);
  ShowSwatch(ColumnColourBtn, e.Color);
  ApplyBtn->setEnabled(Logic.ApplyEnabled);
  ResetBtn->setEnabled(Logic.ResetEnabled);
  UpBtn->setEnabled(Logic.Column > 0);
  DownBtn->setEnabled(Logic.Column < Logic.Copies[std::size_t(Logic.Sheet)].Count() - 1);
  // After a visibility or width change the edit is not yet stored, so the sample takes its colours
  // from Edit rather than from the stored column.
  TColProperty shown = Logic.Selected();
  shown.FontCol = e.FontCol;
  shown.Color = e.Color;
  Sample->setVisible(e.Visible);
  Sample->Show(shown, Logic.SampleWidth(), ColumnList->font());
  filling_ = false;
}

// In palette mode the entry index is edited and its colour follows; otherwise a free colour is
// picked. A cancelled picker, or no picker set, changes nothing.
void TColumnProps::PickColour(bool font) {
  if (mode_ == cmPalette256) {
    int index = font ? Logic.Edit.FontColIndex : Logic.Edit.ColorIndex;
    if (!ChoosePaletteEntry || !ChoosePaletteEntry(index)) return;
    font ? Logic.SetFontIndex(index) : Logic.SetColourIndex(index);
  } else {
    TColor c = font ? Logic.Edit.FontCol : Logic.Edit.Color;
    if (!ChooseColour || !ChooseColour(c)) return;
    font ? Logic.SetFontColour(c) : Logic.SetColumnColour(c);
  }
  FillList();
}

// Note becomes true only when Apply reports a change; the Apply button is disabled either way.
void TColumnProps::ApplyClick() {
  if (Logic.Apply()) {
    Note = true;
    if (RedrawWorksheet) RedrawWorksheet();
  }
  ApplyBtn->setEnabled(false);
}

// The result is Note however the dialog closes, so Apply followed by closing the window still
// returns true.
bool ShowColumnProperties(const TColumnSetRefs& Columns, TColourMode Mode, int Sheet, const QFont& Font,
                          std::function<void()> RedrawWorksheet, QWidget* parent) {
  TColumnProps dlg(Columns, Mode, Sheet, Font, parent);
  dlg.RedrawWorksheet = std::move(RedrawWorksheet);
  dlg.exec();
  return dlg.Note;
}
