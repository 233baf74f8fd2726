/*
 * Implements the account list boxes. A framed box lays out three header buttons over a list widget
 * it reparents, keeps the header 2 px taller than a row, and turns header clicks into sort column
 * and direction changes, with an arrow glyph on the active button. TActBox adds deleting, renaming
 * and finding rows by their number pair while keeping the highlight. TSelectionBox adds the Select
 * All / UnSelect All popup and counts of ticked rows relative to the view, for link drawings. Each
 * geometry setter re-runs LayoutParts, and a font change recomputes the item height through
 * ItemExtra.
 */
#include "SelectBoxes.h"

#include <QEvent>
#include <QMenu>
#include <QPainter>
#include <QStyleOptionButton>
#include <cmath>

namespace {

// Draws an 11x11 filled triangle on a transparent background, pointing up when Up (ascending) and
// down otherwise.
QPixmap SortArrow(bool Up, const QColor& Colour) {
  QPixmap Pm(11, 11);
  Pm.fill(Qt::transparent);
  QPainter P(&Pm);
  P.setRenderHint(QPainter::Antialiasing);
  P.setPen(Qt::NoPen);
  P.setBrush(Colour);
  QPolygonF Tri = Up ? QPolygonF({QPointF(5.5, 2), QPointF(10, 9), QPointF(1, 9)})
                     : QPolygonF({QPointF(1, 2), QPointF(10, 2), QPointF(5.5, 9)});
  P.drawPolygon(Tri);
  return Pm;
}

}  // namespace

// ---- TSpeedBtnEx ---------------------------------------------------------------------------

TSpeedBtnEx::TSpeedBtnEx(QWidget* Parent) : QAbstractButton(Parent) { setFocusPolicy(Qt::NoFocus); }

// Paints the push-button bevel, then the glyph right-aligned and vertically centred. The caption
// rectangle then shrinks by the glyph width plus 2, so the text never runs under the glyph; there
// is a 4 px margin at each side.
void TSpeedBtnEx::paintEvent(QPaintEvent*) {
  QPainter P(this);
  QStyleOptionButton O;
  O.initFrom(this);
  O.state |= isDown() ? QStyle::State_Sunken : QStyle::State_Raised;
  style()->drawControl(QStyle::CE_PushButtonBevel, &O, &P, this);
  QRect R = rect().adjusted(4, 0, -4, 0);
  if (!Glyph.isNull()) {
    P.drawPixmap(R.right() - Glyph.width() + 1, (height() - Glyph.height()) / 2, Glyph);
    R.setRight(R.right() - Glyph.width() - 2);
  }
  P.setPen(palette().color(isEnabled() ? QPalette::Active : QPalette::Disabled, QPalette::ButtonText));
  P.drawText(R, Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine | Qt::TextShowMnemonic, text());
}

// ---- TBasicSelectBox -------------------------------------------------------------------------

TBasicSelectBox::TBasicSelectBox(TSpecialDataListBox* L, QWidget* Parent) : QFrame(Parent), List(L) {
  setFrameStyle(QFrame::StyledPanel | QFrame::Sunken);
  // The box takes the list as a child and removes the list's own frame, since the box draws the
  // sunken frame.
  List->setParent(this);
  List->setFrameStyle(QFrame::NoFrame);
  SelectAllBtn = new TSpeedBtnEx(this);
  SelectAllBtn->setToolTip("Select All");
  NumberBtn = new TSpeedBtnEx(this);
  NameBtn = new TSpeedBtnEx(this);
  QObject::connect(NumberBtn, &QAbstractButton::clicked, this, [this] { HeaderPressed(TSortColumn::Number); });
  QObject::connect(NameBtn, &QAbstractButton::clicked, this, [this] { HeaderPressed(TSortColumn::Name); });
  // Giving the box focus passes it to the list.
  setFocusProxy(List);
}

void TBasicSelectBox::SetNumberCaption(const QString& C) { NumberBtn->setText(C); }
void TBasicSelectBox::SetNameCaption(const QString& C) { NameBtn->setText(C); }

void TBasicSelectBox::SetSelectAllBtnWidth(int W) {
  SelectAllBtnWidth = std::max(0, W);
  LayoutParts();
}

void TBasicSelectBox::SetNumberBtnWidth(int W) {
  NumberBtnWidth = std::max(0, W);
  LayoutParts();
}

void TBasicSelectBox::SetItemHeight(int H) {
  List->SetItemHeight(H);
  BtnHeight_ = H + 2;
  LayoutParts();
}

void TBasicSelectBox::SetListColours(const QColor& L, const QColor& H, const QColor& F) {
  List->ListColor = L;
  List->HighlightColor = H;
  List->FontHighlightColor = F;
  // Base is set on the viewport palette so that the empty area below the last row also takes the
  // list colour.
  QPalette Pal = List->viewport()->palette();
  Pal.setColor(QPalette::Base, L);
  List->viewport()->setPalette(Pal);
  List->viewport()->update();
}

void TBasicSelectBox::FontChanged() {
  const QFont F = List->font();
  // Point sizes are converted to pixels at the list's vertical DPI, and pixel-sized fonts use
  // pixelSize. Example: 9 pt at 96 dpi gives lround(12) = 12 px; adding TActBox's ItemExtra of 4
  // gives item height 16, so the header buttons are 18 px high.
  int Px = F.pointSizeF() > 0 ? int(std::lround(F.pointSizeF() * List->logicalDpiY() / 72.0)) : F.pixelSize();
  SetItemHeight(Px + ItemExtra());
}

void TBasicSelectBox::changeEvent(QEvent* E) {
  QFrame::changeEvent(E);
  if (E->type() == QEvent::FontChange) FontChanged();
}

// Buttons run left to right along the top strip: Select All (hidden at width 0), then Number, then
// Name, which takes the rest less 4 px. The list fills the space below. With widths 18 and 50,
// Number starts at the contents left + 18 and Name at + 68.
void TBasicSelectBox::LayoutParts() {
  const QRect C = contentsRect();
  int X = C.left();
  SelectAllBtn->setVisible(SelectAllBtnWidth > 0);
  SelectAllBtn->setGeometry(X, C.top(), SelectAllBtnWidth, BtnHeight_);
  X += SelectAllBtnWidth;
  NumberBtn->setGeometry(X, C.top(), NumberBtnWidth, BtnHeight_);
  X += NumberBtnWidth;
  NameBtn->setGeometry(X, C.top(), std::max(0, C.right() + 1 - X - 4), BtnHeight_);
  List->setGeometry(C.left(), C.top() + BtnHeight_, C.width(), std::max(0, C.height() - BtnHeight_));
  // The lead width and NumberWidth (button width minus 3) keep the list columns lined up under the
  // header buttons.
  List->SetLeadWidth(SelectAllBtnWidth);
  List->NumberWidth = std::max(0, NumberBtnWidth - 3);
  List->viewport()->update();
}

void TBasicSelectBox::resizeEvent(QResizeEvent* E) {
  QFrame::resizeEvent(E);
  LayoutParts();
}

// Brackets a batch of Clear/AddItem calls; the viewport does not paint until EndUpdate.
void TBasicSelectBox::BeginUpdate() { List->viewport()->setUpdatesEnabled(false); }

void TBasicSelectBox::EndUpdate() {
  // EndUpdate always resets sorting to name ascending, whatever column was active before.
  List->SortColumn = TSortColumn::Name;
  List->SortAscending = true;
  UpdateGlyphs();
  List->viewport()->setUpdatesEnabled(true);
  List->SortItems();
}

void TBasicSelectBox::Clear() { List->ClearItems(); }

void TBasicSelectBox::AddItem(void* Record, const std::string& Name, bool Ticked, int SecondNumber, int Number) {
  List->AddItem(Record, Name, Ticked, SecondNumber, Number);
}

int TBasicSelectBox::SelectedPoint() const {
  int P = List->SelectedPoint();
  // Adds the header height to give box coordinates; negative values from the list pass through
  // unchanged.
  return P < 0 ? P : P + BtnHeight_;
}

void TBasicSelectBox::SizeToRows(int Rows) {
  if (Rows < 0) Rows = List->VisibleRows();
  // Example: 10 rows of 16 px with 1 px frames gives a list of 162 px and a box of 162 + 18 + 2 =
  // 182 px.
  const int ListH = Rows * List->ItemHeight() + 2 * List->frameWidth();
  setFixedHeight(ListH + BtnHeight_ + 2 * frameWidth());
  LayoutParts();
}

void TBasicSelectBox::FocusList() { List->setFocus(); }

void TBasicSelectBox::HeaderPressed(TSortColumn Column) {
  // A second click on the active column flips the direction; a click on the other column switches
  // to it and keeps the current direction.
  if (List->SortColumn == Column)
    List->SortAscending = !List->SortAscending;
  else
    List->SortColumn = Column;
  UpdateGlyphs();
  List->SortItems();
}

void TBasicSelectBox::UpdateGlyphs() {
  const QColor C = palette().color(QPalette::ButtonText);
  const QPixmap Arrow = SortArrow(List->SortAscending, C);
  NumberBtn->Glyph = List->SortColumn == TSortColumn::Number ? Arrow : QPixmap();
  NameBtn->Glyph = List->SortColumn == TSortColumn::Name ? Arrow : QPixmap();
  NumberBtn->update();
  NameBtn->update();
}

// ---- TActBox ----------------------------------------------------------------------------------

TActBox::TActBox(QWidget* Parent) : TBasicSelectBox(new TActListBox, Parent) {
  // Act is the same object as List, typed as the TActListBox made in the initializer.
  Act = static_cast<TActListBox*>(List);
  // Called here rather than in the base constructor, because the pure virtual ItemExtra override
  // is not in effect while the base is being constructed.
  FontChanged();
  QObject::connect(SelectAllBtn, &QAbstractButton::clicked, this, [] {});
}

void TActBox::DeleteItem(int Index) {
  if (Index < 0 || Index >= Act->RowCount()) return;
  const int Was = Act->HighlightedIndex();
  // The highlighted row is remembered by value, unless it is the one being deleted, because the
  // rows after Index shift down by one. Deleting the highlighted row leaves no highlight (-1).
  const TSelectionItem Kept = Was >= 0 && Was != Index ? Act->Items[Was] : TSelectionItem();
  Act->Items.erase(Act->Items.begin() + Index);
  const int H = Was >= 0 && Was != Index ? FindSelectionItem(Act->Items, Kept) : -1;
  Act->UpdateScrollRange();
  Act->SetHighlightedIndex(H);  // repaints, fires OnSelectedPointChange
}

void TActBox::RenameItem(int Index, const std::string& Name) {
  if (Index < 0 || Index >= Act->RowCount()) return;
  // Only the name changes, with no re-sort, so the row keeps its place.
  Act->Items[Index].Name = Name;
  Act->viewport()->update();
}

int TActBox::HighlightByNumbers(int Number, int SecondNumber) {
  // Linear scan; when there is no match the highlight stays as it was.
  for (int I = 0; I < Act->RowCount(); ++I) {
    if (Act->Items[I].Number == Number && Act->Items[I].SecondNumber == SecondNumber) {
      Act->SetHighlightedIndex(I);
      return I;
    }
  }
  return -1;
}

// ---- TSelectionBox ------------------------------------------------------------------------------

TSelectionBox::TSelectionBox(QWidget* Parent) : TBasicSelectBox(new TSelectionListBox, Parent) {
  Sel = static_cast<TSelectionListBox*>(List);
  FontChanged();
  PopupMenu = new QMenu(this);
  PopupMenu->addAction("Select All", this, [this] { SelectAll(); });
  PopupMenu->addAction("UnSelect All", this, [this] { UnSelectAll(); });
  // The list reports right-click positions in viewport coordinates; they are mapped to global
  // coordinates for the popup.
  Sel->OnShowMenu = [this](int X, int Y) { ShowMenuAt(Sel->viewport()->mapToGlobal(QPoint(X, Y))); };
  QObject::connect(SelectAllBtn, &QAbstractButton::clicked, this,
                   [this] { ShowMenuAt(mapToGlobal(QPoint(SelectAllBtn->x(), BtnHeight_ + frameWidth()))); });
  SetEnableChecks(true);
}

void TSelectionBox::ShowMenuAt(const QPoint& Global) {
  // With checks disabled, neither the button nor a right-click shows the menu.
  if (Sel->EnableChecks) PopupMenu->popup(Global);
}

void* TSelectionBox::HighlightedRecord() const {
  const TSelectionItem* It = Sel->Item(Sel->HighlightedIndex());
  return It ? It->Record : nullptr;
}

void TSelectionBox::SelectAll() {
  Sel->SetAllTicks(true);
  // The callback fires only when there are rows.
  if (Sel->RowCount() > 0 && OnSelectAll) OnSelectAll();
}

void TSelectionBox::UnSelectAll() {
  Sel->SetAllTicks(false);
  if (Sel->RowCount() > 0 && OnUnSelectAll) OnUnSelectAll();
}

void TSelectionBox::SetEnableChecks(bool On) {
  Sel->EnableChecks = On;
  // The bitmap shows only while checks are enabled.
  SelectAllBtn->Glyph = On ? SelectAllBitmap : QPixmap();
  SelectAllBtn->setEnabled(On);
  SelectAllBtn->update();
  Sel->viewport()->update();
}

int TSelectionBox::TickedRowsInView() const {
  int N = 0;
  // The view runs from TopRow to TopRow + VisibleRows, clipped to RowCount.
  for (int I = Sel->TopRow(); I < std::min(Sel->RowCount(), Sel->TopRow() + Sel->VisibleRows()); ++I)
    N += Sel->Items[I].Ticked;
  return N;
}

int TSelectionBox::TickedRowPos(int N) const {
  for (int I = Sel->TopRow(); I < std::min(Sel->RowCount(), Sel->TopRow() + Sel->VisibleRows()); ++I)
    if (Sel->Items[I].Ticked && N-- == 0)
      return BtnHeight_ + (I - Sel->TopRow()) * Sel->ItemHeight() + Sel->ItemHeight() / 2;
  return -1;
}

int TSelectionBox::TickedAbove() const {
  int N = 0;
  // The min guards a TopRow past the last row.
  for (int I = 0; I < std::min(Sel->TopRow(), Sel->RowCount()); ++I) N += Sel->Items[I].Ticked;
  return N;
}

int TSelectionBox::TickedBelow() const {
  int N = 0;
  // Starts after the last visible row; the loop is empty when that lies past RowCount.
  for (int I = Sel->TopRow() + Sel->VisibleRows(); I < Sel->RowCount(); ++I) N += Sel->Items[I].Ticked;
  return N;
}
