/*
 * Owner-drawn lists on QAbstractScrollArea whose vertical scroll bar counts rows, so its value is
 * the index of the top row. TSelectPointListBox keeps the highlighted row (Highlight) and the
 * keyboard row (Caret). It turns clicks and keys into row changes and reports them through its
 * std::function callbacks. Subclasses supply the row count, the record behind a row and the
 * painting. TSpecialDataListBox holds TSelectionItem rows and paints a lead strip, a number and a
 * name. TActListBox can ask OnAllowChange before the highlight moves, and TSelectionListBox adds a
 * tick strip with hover and pressed looks. After the row count or the row height changes,
 * UpdateScrollRange must run so that scrolling and paging stay within the rows.
 */
#include "SelectListBoxes.h"

#include <QKeyEvent>
#include <QPainter>
#include <QScrollBar>
#include <QStyleOptionFocusRect>
#include <algorithm>

// ---- TSelectPointListBox ------------------------------------------------------------------

TSelectPointListBox::TSelectPointListBox(QWidget* Parent) : QAbstractScrollArea(Parent) {
  // Strong focus lets the list take focus by tab or click, so that keyPressEvent receives the
  // arrow, page and space keys.
  setFocusPolicy(Qt::StrongFocus);
  setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
  // A single step of 1 moves one row, because the scroll bar value is a row index rather than a
  // pixel offset.
  verticalScrollBar()->setSingleStep(1);
  // Tracking lets mouseMoveEvent arrive with no button held, which TSelectionListBox needs to
  // follow the hot row in its tick strip.
  viewport()->setMouseTracking(true);
}

void TSelectPointListBox::SetItemHeight(int H) {
  // The height is clamped to at least 1 so that VisibleRows and RowAt never divide by zero;
  // SetItemHeight(0) gives 1-pixel rows.
  ItemHeight_ = std::max(1, H);
  UpdateScrollRange();
  viewport()->update();
}

void TSelectPointListBox::SetHighlightedIndex(int Index) {
  // Any index out of range, -1 included, clears the highlight. The caret is then left where it
  // was, so the next key resumes from there.
  Highlight = (Index >= 0 && Index < RowCount()) ? Index : -1;
  if (Highlight >= 0) {
    Caret = Highlight;
    EnsureVisible(Highlight);
  }
  viewport()->update();
  // Only OnSelectedPointChange fires here; OnItemChange and OnDrawLink do not, unlike FireChange.
  FirePoint();
}

int TSelectPointListBox::TopRow() const { return verticalScrollBar()->value(); }
// Integer division counts only whole rows: a 100-pixel viewport with 18-pixel rows gives 5. The
// floor of 1 keeps paging and scrolling working in a very short viewport.
int TSelectPointListBox::VisibleRows() const { return std::max(1, viewport()->height() / ItemHeight_); }

int TSelectPointListBox::RowAt(int Y) const {
  if (Y < 0) return -1;
  // Example: top row 3, Y 40, height 18 gives row 3 + 2 = 5. A point below the last row gives -1.
  int Row = TopRow() + Y / ItemHeight_;
  return Row < RowCount() ? Row : -1;
}

int TSelectPointListBox::SelectedPoint() const {
  // There is no point when nothing is highlighted or the highlighted row is unticked. The base
  // RowTicked always answers true.
  if (Highlight < 0 || Highlight >= RowCount() || !RowTicked(Highlight)) return -1;
  // A highlight scrolled out of view is pinned to the nearer viewport edge: 0 above, the viewport
  // height below.
  if (Highlight < TopRow()) return 0;
  if (Highlight >= TopRow() + VisibleRows()) return viewport()->height();
  // This is the middle of the row in viewport pixels. With top 2, highlight 4 and height 18 it
  // gives 2*18 + 9 = 45.
  return (Highlight - TopRow()) * ItemHeight_ + ItemHeight_ / 2;
}

void TSelectPointListBox::UpdateScrollRange() {
  int V = VisibleRows();
  verticalScrollBar()->setPageStep(V);
  // The top may reach RowCount - V, so the last page is full: 12 rows with 5 visible give a range
  // of 0..7. With fewer rows than fit, the range is 0..0 and the as-needed bar hides.
  verticalScrollBar()->setRange(0, std::max(0, RowCount() - V));
}

void TSelectPointListBox::EnsureVisible(int Row) {
  if (Row < 0) return;
  // The list scrolls as little as it can. A row above the top becomes the top. A row below becomes
  // the bottom row: with 5 visible, top 0 and row 7, the value becomes 3, showing rows 3..7. A
  // value change reaches scrollContentsBy, which repaints.
  if (Row < TopRow())
    verticalScrollBar()->setValue(Row);
  else if (Row >= TopRow() + VisibleRows())
    verticalScrollBar()->setValue(Row - VisibleRows() + 1);
}

// Order: repaint, point, item, link. OnItemChange gets RowRecord(Highlight), so it receives
// whatever RowRecord returns for -1 when nothing is highlighted.
void TSelectPointListBox::FireChange() {
  viewport()->update();
  FirePoint();
  if (OnItemChange) OnItemChange(RowRecord(Highlight));
  if (BoxType == btMain && OnDrawLink) OnDrawLink();
}

void TSelectPointListBox::RowClicked(int Row, int) {
  // A miss (-1) or a click on the row already highlighted does nothing, so the callbacks fire only
  // when the highlight moves. X is not used at this level.
  if (Row < 0 || Row == Highlight) return;
  Highlight = Caret = Row;
  FireChange();
}

void TSelectPointListBox::paintEvent(QPaintEvent*) {
  QPainter P(viewport());
  const int W = viewport()->width();
  int Y = 0;
  // Rows are painted from the top row until the rows or the viewport run out, so the last painted
  // row may be cut off. The space below the last row is left to the viewport background.
  for (int Row = TopRow(); Row < RowCount() && Y < viewport()->height(); ++Row, Y += ItemHeight_) {
    QRect R(0, Y, W, ItemHeight_);
    PaintRow(P, R, Row);
    // The focus frame follows the caret, not the highlight, and only while focused; focusOutEvent
    // repaints to remove it.
    if (Row == Caret && hasFocus()) {
      QStyleOptionFocusRect O;
      O.initFrom(this);
      // Shrinking by one pixel keeps the frame's right and bottom edges inside R.
      O.rect = R.adjusted(0, 0, -1, -1);
      style()->drawPrimitive(QStyle::PE_FrameFocusRect, &O, &P, this);
    }
  }
}

void TSelectPointListBox::resizeEvent(QResizeEvent* E) {
  QAbstractScrollArea::resizeEvent(E);
  UpdateScrollRange();
}

// The offsets are ignored because painting reads TopRow afresh. FirePoint runs because the
// selected point moves with the rows.
void TSelectPointListBox::scrollContentsBy(int, int) {
  viewport()->update();
  FirePoint();
}

void TSelectPointListBox::mousePressEvent(QMouseEvent* E) {
  // Only the left button picks a row; the position is rounded to whole pixels first.
  if (E->button() != Qt::LeftButton) return;
  RowClicked(RowAt(E->position().toPoint().y()), E->position().toPoint().x());
}

void TSelectPointListBox::mouseDoubleClickEvent(QMouseEvent* E) {
  // Only OnDblClick fires, and only over a row; the press before it has already moved the
  // highlight.
  if (E->button() == Qt::LeftButton && RowAt(E->position().toPoint().y()) >= 0 && OnDblClick) OnDblClick();
}

void TSelectPointListBox::keyPressEvent(QKeyEvent* E) {
  const int Key = E->key();
  const bool Moving = Key == Qt::Key_PageUp || Key == Qt::Key_PageDown || Key == Qt::Key_Up ||
                      Key == Qt::Key_Down || Key == Qt::Key_Left || Key == Qt::Key_Right;
  // Every key other than the moving keys and space goes to QAbstractScrollArea's own handling.
  if (!Moving && Key != Qt::Key_Space) {
    QAbstractScrollArea::keyPressEvent(E);
    return;
  }
  // In an empty list the moving keys and space do nothing at all.
  if (RowCount() == 0) return;
  // With no highlight, the first moving key or space only brings the highlight back, at the caret
  // or at row 0 if the caret is out of range. It neither moves further nor toggles a tick.
  if (Highlight < 0) {
    Highlight = Caret = (Caret >= 0 && Caret < RowCount()) ? Caret : 0;
    EnsureVisible(Highlight);
    FireChange();
    return;
  }
  if (Key == Qt::Key_Space) {
    SpacePressed();
    return;
  }
  const int V = VisibleRows(), Last = RowCount() - 1;
  int New = Highlight;
  switch (Key) {
    // Paging moves V-1 rows, so one row of the old page stays in view. With V 5, highlight 7 goes
    // to 3 and highlight 2 goes to 0.
    case Qt::Key_PageUp: New = Highlight < V - 1 ? 0 : Highlight - (V - 1); break;
    // With V 5 and Last 19, highlight 10 goes to 14. Highlight 15 has 4 ≤ 5 rows left, so it goes
    // to 19.
    case Qt::Key_PageDown: New = Last - Highlight <= V ? Last : Highlight + V - 1; break;
    // Left and Right act like Up and Down; the default branch covers Down and Right.
    case Qt::Key_Up:
    case Qt::Key_Left: New = std::max(0, Highlight - 1); break;
    default: New = std::min(Last, Highlight + 1); break;
  }
  // The caret always follows the highlight on key moves.
  Highlight = Caret = New;
  EnsureVisible(New);
  // FireChange runs even when New equals Highlight, as with Up on row 0.
  FireChange();
}

void TSelectPointListBox::focusOutEvent(QFocusEvent* E) {
  QAbstractScrollArea::focusOutEvent(E);
  // Clearing goes through SetHighlightedIndex, so only OnSelectedPointChange fires. The update
  // removes the focus frame either way.
  if (UnSelectOnExit && Highlight >= 0) SetHighlightedIndex(-1);
  viewport()->update();
}

// ---- TSpecialDataListBox ---------------------------------------------------------------------

TSpecialDataListBox::TSpecialDataListBox(QWidget* Parent) : TSelectPointListBox(Parent) {}

// The arguments are taken as SecondNumber and then Number, and are stored in the struct's Number
// and SecondNumber order. The row is appended unsorted, and the highlight is left alone.
void TSpecialDataListBox::AddItem(void* Record, const std::string& Name, bool Ticked, int SecondNumber,
                                  int Number) {
  Items.push_back(TSelectionItem{Record, Ticked, Name, Number, SecondNumber});
  UpdateScrollRange();
  viewport()->update();
}

// The caret goes to 0, so the next key starts from the top. No callbacks fire.
void TSpecialDataListBox::ClearItems() {
  Items.clear();
  Highlight = -1;
  Caret = 0;
  UpdateScrollRange();
  viewport()->update();
}

void TSpecialDataListBox::SortItems() {
  // The highlighted row is kept as a copy of its item and found again after sorting with
  // FindSelectionItem. A row with no record is matched by its numbers, so a pending new entry
  // keeps its highlight too.
  const bool Had = Highlight >= 0 && Highlight < RowCount();
  const TSelectionItem Was = Had ? Items[Highlight] : TSelectionItem();
  SortSelectionItems(Items, SortColumn, SortAscending);
  Highlight = Had ? FindSelectionItem(Items, Was) : -1;
  // EnsureVisible returns at once for -1, so a lost highlight leaves the scroll position as it
  // was.
  Caret = Highlight >= 0 ? Highlight : 0;
  EnsureVisible(Highlight);
  viewport()->update();
  // Only the point is reported, because the highlighted record itself has not changed.
  FirePoint();
}

const TSelectionItem* TSpecialDataListBox::Item(int Index) const {
  // Returns null for any index out of range, -1 included.
  return Index >= 0 && Index < RowCount() ? &Items[Index] : nullptr;
}

void TSpecialDataListBox::PaintRow(QPainter& P, const QRect& R, int Row) {
  // There is no bounds check here; paintEvent only passes rows below RowCount.
  const TSelectionItem& It = Items[Row];
  const bool Hi = Row == Highlight;
  P.fillRect(R, Hi ? HighlightColor : ListColor);
  // The lead strip is TextOffset wide. The base PaintTickColumn draws nothing there, so the strip
  // keeps the row colour.
  PaintTickColumn(P, QRect(R.left(), R.top(), TextOffset, R.height()), Row);
  QFont F = font();
  F.setBold(Hi);
  P.setFont(F);
  P.setPen(Hi ? FontHighlightColor : palette().color(QPalette::Text));
  // The number is right-aligned in a NumberWidth box just after the lead strip.
  QRect NumR(R.left() + TextOffset, R.top(), NumberWidth, R.height());
  P.drawText(NumR, Qt::AlignRight | Qt::AlignVCenter | Qt::TextSingleLine,
             QString::fromStdString(It.NumberText()));
  // The name starts 3 pixels past the number box and runs to R's right edge. With TextOffset 18,
  // NumberWidth 40 and a 200-pixel row, the number spans 18..57 and the name spans 61..199, 139
  // pixels wide.
  QRect NameR(NumR.right() + 1 + 3, R.top(), R.right() - NumR.right() - 3, R.height());
  // Names too wide for the box are cut at the right with an ellipsis by the current bold or plain
  // font metrics.
  QString Name = P.fontMetrics().elidedText(QString::fromStdString(It.Name), Qt::ElideRight, NameR.width());
  P.drawText(NameR, Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine, Name);
}

// ---- TActListBox -------------------------------------------------------------------------

bool TActListBox::Allowed() {
  // Without a handler every change is allowed; the handler refuses by setting Allow to false.
  bool Allow = true;
  if (OnAllowChange) OnAllowChange(this, Allow);
  return Allow;
}

void TActListBox::keyPressEvent(QKeyEvent* E) {
  const int Key = E->key();
  const bool Moving = Key == Qt::Key_PageUp || Key == Qt::Key_PageDown || Key == Qt::Key_Up ||
                      Key == Qt::Key_Down || Key == Qt::Key_Left || Key == Qt::Key_Right;
  // Only moving keys in a non-empty list ask first; space and all other keys pass straight on.
  if (AskBeforeChange && Moving && RowCount() > 0 && !Allowed()) return;
  TSpecialDataListBox::keyPressEvent(E);
}

void TActListBox::RowClicked(int Row, int X) {
  // Without AskBeforeChange a click behaves as in the plain list.
  if (!AskBeforeChange) {
    TSpecialDataListBox::RowClicked(Row, X);
    return;
  }
  // A miss or the current row returns before asking, so no question is put for a click that would
  // change nothing.
  if (Row < 0 || Row >= RowCount() || Row == Highlight) return;
  // The answer may refill or re-sort the rows (a pending entry saved or dropped): the clicked
  // entry is found again by what it is. Gone, the highlight the answer left stays.
  const TSelectionItem Clicked = Items[Row];
  // On a refusal the highlight stays and nothing fires.
  if (!Allowed()) return;
  Row = FindSelectionItem(Items, Clicked);
  // Focus is taken back to the list after the answer.
  setFocus();
  // The clicked entry may be gone after the answer, or may have become the highlighted row.
  if (Row < 0 || Row == Highlight) return;
  Highlight = Caret = Row;
  EnsureVisible(Row);
  viewport()->update();
  // Only the point is reported here, not OnItemChange or OnDrawLink as on the plain click path.
  FirePoint();
}

// ---- TSelectionListBox -----------------------------------------------------------------------

TSelectionListBox::TSelectionListBox(QWidget* Parent) : TSpecialDataListBox(Parent) { SetLeadWidth(CheckWidth); }

void TSelectionListBox::SetAllTicks(bool Ticked) {
  // Every row is set, with one OnDrawLink and no OnItemToggle per row.
  for (auto& It : Items) It.Ticked = Ticked;
  viewport()->update();
  if (OnDrawLink) OnDrawLink();
}

int TSelectionListBox::TickedCount() const {
  return static_cast<int>(std::count_if(Items.begin(), Items.end(), [](const auto& It) { return It.Ticked; }));
}

void TSelectionListBox::ToggleRow(int Row) {
  // With checks off or on a miss, nothing changes and nothing fires.
  if (!EnableChecks || Row < 0 || Row >= RowCount()) return;
  Items[Row].Ticked = !Items[Row].Ticked;
  viewport()->update();
  if (OnItemToggle) OnItemToggle(Items[Row].Record, Items[Row].Ticked);
  // A btSub list redraws the link on every toggle; a btMain list only when the toggled row is the
  // highlighted one.
  if ((BoxType == btSub || Row == Highlight) && OnDrawLink) OnDrawLink();
}

void TSelectionListBox::RowClicked(int Row, int X) {
  // A click in the tick strip toggles without moving the highlight; a click right of it highlights
  // instead.
  if (X < CheckWidth) {
    ToggleRow(Row);  // nothing while ticks are off
    return;
  }
  TSpecialDataListBox::RowClicked(Row, X);
}

void TSelectionListBox::SpacePressed() {
  if (!EnableChecks) return;
  // Highlight is valid here: the base keyPressEvent returns on an empty list and restores a
  // missing highlight before it ever calls SpacePressed. Unlike ToggleRow, OnDrawLink fires
  // whatever the box type.
  Items[Highlight].Ticked = !Items[Highlight].Ticked;
  viewport()->update();
  if (OnItemToggle) OnItemToggle(Items[Highlight].Record, Items[Highlight].Ticked);
  if (OnDrawLink) OnDrawLink();
}

void TSelectionListBox::PaintTickColumn(QPainter& P, const QRect& R, int Row) {
  // A lead width of 0 leaves no strip, so nothing is drawn.
  if (R.width() <= 0) return;
  if (ButtonBackGnd) {
    P.fillRect(R, palette().color(QPalette::Button));
    // The hot row gets light top and left edges and dark bottom and right edges. The pressed row
    // swaps the colours, so it looks pushed in. There is no bevel while checks are off.
    if (EnableChecks && (Row == HotRow || Row == PressedRow)) {
      const bool Down = Row == PressedRow;
      P.setPen(Down ? palette().color(QPalette::Dark) : palette().color(QPalette::Light));
      P.drawLine(R.topLeft(), R.topRight());
      P.drawLine(R.topLeft(), R.bottomLeft());
      P.setPen(Down ? palette().color(QPalette::Light) : palette().color(QPalette::Dark));
      P.drawLine(R.bottomLeft(), R.bottomRight());
      P.drawLine(R.topRight(), R.bottomRight());
    }
  }
  const bool T = Items[Row].Ticked;
  // An unticked row shows nothing unless ShowUnSelImage is set.
  if (!T && !ShowUnSelImage) return;
  const int Image = T ? GlyphSelectedIndex : GlyphUnSelectedIndex;
  // Once images are given, the circle is never drawn; an index outside the list draws nothing.
  if (!ItemImages.empty()) {
    if (Image >= 0 && Image < int(ItemImages.size())) {
      const QPixmap& Pm = ItemImages[Image];
      // The image is centred vertically and placed at the strip's left edge, then moved by the
      // offsets.
      P.drawPixmap(R.left() + ImageXOffset, R.top() + (R.height() - Pm.height()) / 2 + ImageYOffset, Pm);
    }
    return;
  }
  // The circle's diameter is 8 pixels less than the strip's shorter side, so an 18x18 strip gets a
  // 10-pixel circle at its centre.
  const int D = std::min(R.width(), R.height()) - 8;
  QRect C(R.center().x() - D / 2, R.center().y() - D / 2, D, D);
  P.setRenderHint(QPainter::Antialiasing);
  P.setPen(palette().color(QPalette::Text));
  P.setBrush(T ? HighlightColor : ListColor);
  P.drawEllipse(C);
  // The painter is shared by all rows of one paintEvent, so antialiasing and the brush are reset
  // for the rows that follow.
  P.setRenderHint(QPainter::Antialiasing, false);
  P.setBrush(Qt::NoBrush);
}

void TSelectionListBox::mousePressEvent(QMouseEvent* E) {
  const QPoint Pos = E->position().toPoint();
  // The pressed look is set before the base press, which toggles through RowClicked, so both show
  // in the same repaint.
  if (E->button() == Qt::LeftButton && EnableChecks && Pos.x() < CheckWidth) {
    PressedRow = RowAt(Pos.y());
    viewport()->update();
  }
  TSpecialDataListBox::mousePressEvent(E);
}

void TSelectionListBox::mouseReleaseEvent(QMouseEvent* E) {
  // Any release clears the pressed look. A right release asks for the menu at the viewport
  // position; right presses are ignored by the base press.
  PressedRow = -1;
  viewport()->update();
  if (E->button() == Qt::RightButton && OnShowMenu)
    OnShowMenu(E->position().toPoint().x(), E->position().toPoint().y());
}

void TSelectionListBox::mouseMoveEvent(QMouseEvent* E) {
  const QPoint Pos = E->position().toPoint();
  // Outside the strip no row is hot. Repainting only on a change keeps plain mouse moves from
  // redrawing the list.
  int Hot = Pos.x() < CheckWidth ? RowAt(Pos.y()) : -1;
  if (Hot != HotRow) {
    HotRow = Hot;
    viewport()->update();
  }
}

void TSelectionListBox::mouseDoubleClickEvent(QMouseEvent* E) {
  const QPoint Pos = E->position().toPoint();
  // In a Qt double click the first press has already toggled inside the strip, so only a double
  // click in the name area toggles here. OnDblClick fires for any button over a row.
  if (E->button() == Qt::LeftButton && Pos.x() >= CheckWidth) ToggleRow(RowAt(Pos.y()));
  if (OnDblClick && RowAt(Pos.y()) >= 0) OnDblClick();
}

bool TSelectionListBox::viewportEvent(QEvent* E) {
  // Leaving the viewport clears both hot and pressed rows.
  if (E->type() == QEvent::Leave) {  // the tick strip goes flat again
    HotRow = PressedRow = -1;
    viewport()->update();
  }
  return TSpecialDataListBox::viewportEvent(E);
}
