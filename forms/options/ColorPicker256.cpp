/*
 * A 16 by 16 grid of palette boxes. A click or an arrow key reaches SetIndex, which repaints and
 * reports the new entry through OnColorChange. TColourSelector places that grid beside a 75 pixel
 * preview, which the callback recolours, plus OK and Cancel buttons. PickPaletteColour runs the
 * dialog modally and, only on OK, writes back the chosen index and its PaletteColour. The boxes
 * and the preview are painted with PaletteIndexColour.
 */
#include "ColorPicker256.h"

#include <QHBoxLayout>
#include <QKeyEvent>
#include <QPainter>
#include <QPushButton>
#include <QVBoxLayout>

#include "CentreOnWorkArea.h"
#include "ColourPalette.h"
#include "GridColours.h"

// Only the range is checked, not the row, so Left from 16 goes to 15 at the end of the row above;
// Up from 5 would reach -11 and keeps 5.
int MovePaletteSelection(int Index, int Key) {
  int step = 0;
  switch (Key) {
    case Qt::Key_Left: step = -1; break;
    case Qt::Key_Right: step = 1; break;
    case Qt::Key_Up: step = -16; break;
    case Qt::Key_Down: step = 16; break;
    default: return Index;
  }
  const int to = Index + step;
  return to < 0 || to >= PaletteSize ? Index : to;
}

TColorPicker256::TColorPicker256(QWidget* parent) : QWidget(parent) {
  setObjectName(QStringLiteral("ColorPicker256"));
  // 16 boxes of 16 pixels and 17 gaps of 4 give 325, plus one pixel for the selection frame at the
  // right and bottom edge.
  setFixedSize(Side, Side);
  // Strong focus lets the arrow keys reach keyPressEvent.
  setFocusPolicy(Qt::StrongFocus);
}

// Each box takes a 20 pixel step; index 17 is column 1, row 1, so its box starts at (24, 24).
QRect TColorPicker256::BoxRect(int index) {
  const int col = index % 16, row = index / 16;
  return {Padding + col * (BoxSize + Padding), Padding + row * (BoxSize + Padding), BoxSize, BoxSize};
}

// The inverse of BoxRect: (24, 24) gives 17, while (23, 5) lies 19 pixels into a 20 pixel step,
// past the 16 pixel box, and gives -1.
int TColorPicker256::IndexAt(QPoint p) {
  const int step = BoxSize + Padding;
  const int x = p.x() - Padding, y = p.y() - Padding;
  if (x < 0 || y < 0) return -1;
  const int col = x / step, row = y / step;
  if (col > 15 || row > 15 || x % step >= BoxSize || y % step >= BoxSize) return -1;
  return row * 16 + col;
}

void TColorPicker256::SetIndex(int index) {
  // The same index or one out of range changes nothing and fires no callback; this is why the
  // dialog calls ShowPreview itself after its first SetIndex.
  if (index < 0 || index >= PaletteSize || index == index_) return;
  index_ = index;
  update();
  if (OnColorChange) OnColorChange(index_, PaletteColour(index_));
}

void TColorPicker256::paintEvent(QPaintEvent*) {
  QPainter p(this);
  p.fillRect(rect(), palette().window());
  for (int i = 0; i < PaletteSize; ++i) {
    const QRect r = BoxRect(i);
    p.fillRect(r, ToQColor(PaletteIndexColour(i)));
    p.setPen(palette().color(QPalette::Dark));
    p.drawRect(r.adjusted(0, 0, -1, -1));
  }
  // The selected box gets a frame in the padding around it.
  const QRect s = BoxRect(index_).adjusted(-2, -2, 1, 1);
  // The frame uses the highlight colour only while the grid has focus.
  p.setPen(QPen(hasFocus() ? palette().color(QPalette::Highlight) : palette().color(QPalette::WindowText), 2));
  p.drawRect(s);
}

void TColorPicker256::mousePressEvent(QMouseEvent* e) {
  const int i = IndexAt(e->position().toPoint());
  if (i >= 0) SetIndex(i);
}

void TColorPicker256::keyPressEvent(QKeyEvent* e) {
  const int to = MovePaletteSelection(index_, e->key());
  // Arrow keys are consumed even when the selection cannot move; other keys go to the base class,
  // so they can reach the dialog, for example Enter for the default OK button.
  if (e->key() == Qt::Key_Left || e->key() == Qt::Key_Right || e->key() == Qt::Key_Up || e->key() == Qt::Key_Down) {
    SetIndex(to);
    return;
  }
  QWidget::keyPressEvent(e);
}

TColourSelector::TColourSelector(int index, QWidget* parent) : QDialog(parent) {
  setWindowTitle(tr("Colour Selector"));
  Picker = new TColorPicker256(this);
  Picker->SetIndex(index);
  Preview = new QWidget(this);
  Preview->setObjectName(QStringLiteral("Preview"));
  Preview->setFixedSize(75, 75);
  Preview->setAutoFillBackground(true);
  OKBtn = new QPushButton(tr("&OK"), this);
  CancelBtn = new QPushButton(tr("&Cancel"), this);
  OKBtn->setDefault(true);
  auto* side = new QVBoxLayout;
  side->addWidget(Preview);
  side->addStretch();
  side->addWidget(OKBtn);
  side->addWidget(CancelBtn);
  auto* lay = new QHBoxLayout(this);
  lay->addWidget(Picker);
  lay->addLayout(side);
  // The callback's arguments are ignored; ShowPreview reads the picker's index itself.
  Picker->OnColorChange = [this](int, TColor) { ShowPreview(); };
  connect(OKBtn, &QPushButton::clicked, this, &QDialog::accept);
  connect(CancelBtn, &QPushButton::clicked, this, &QDialog::reject);
  ShowPreview();
  Picker->setFocus();
  adjustSize();
  CentreOnWorkArea(this);
}

void TColourSelector::ShowPreview() {
  QPalette pal = Preview->palette();
  pal.setColor(QPalette::Window, ToQColor(PaletteIndexColour(Picker->Index())));
  Preview->setPalette(pal);
}

// On Cancel, Index and Colour are left as they were.
bool PickPaletteColour(int& Index, TColor& Colour, QWidget* parent) {
  TColourSelector dlg(Index, parent);
  if (dlg.exec() != QDialog::Accepted) return false;
  Index = dlg.Picker->Index();
  Colour = PaletteColour(Index);
  return true;
}
