/*
 * Draws the rows of the book lists and sets up the tree views that show them. SetUpBookList gives
 * a view fixed column widths and a TBookRowDelegate. SetCellBook stores a book pointer in a cell
 * under BookRole, and the delegate reads it back through BookOf to draw that book's swatch or, for
 * a selected row, its colour. The TBookRowLook copied into the delegate picks the variant.
 */
#include "BookRows.h"

#include <QHeaderView>
#include <QPainter>
#include <QTreeWidget>

#include "BookLists.h"
#include "FormColours.h"

namespace {
const TBookRec* BookOf(const QModelIndex& Index) {
  // A cell with no book stored yields an invalid variant and so a null pointer; the pointer is not
  // owned.
  return static_cast<const TBookRec*>(Index.data(BookRole).value<void*>());
}
}  // namespace

QSize TBookRowDelegate::sizeHint(const QStyleOptionViewItem& Option, const QModelIndex& Index) const {
  QFont F = Option.font;
  F.setBold(FLook.BoldRowHeight);
  // The height is the bounding box of "XX" plus 7, measured bold when the look asks for it, so
  // rows keep one height whether selected or not.
  return QSize(QStyledItemDelegate::sizeHint(Option, Index).width(), QFontMetrics(F).boundingRect("XX").height() + 7);
}

void TBookRowDelegate::paint(QPainter* P, const QStyleOptionViewItem& Option, const QModelIndex& Index) const {
  const bool Sel = Option.state & QStyle::State_Selected;
  const bool InBookColour = Sel && FLook.SelectInBookColour;
  const QRect R = Option.rect;
  QFont F = Option.font;
  F.setBold(Sel);
  P->save();
  if (InBookColour) {
    // The colour comes from column 0 of the row, so every cell of the selected row shares it; gray
    // is used when that cell has no book.
    const TBookRec* RowBook = BookOf(Index.sibling(Index.row(), 0));
    P->fillRect(R, RowBook ? ColourOf(static_cast<TColor>(RowBook->Colour)) : QColor(Qt::gray));
  } else {
    P->fillRect(R, Option.palette.color(Sel ? QPalette::Highlight : FLook.Background));
  }
  if (FLook.FrameCells) {
    P->setPen(Option.palette.color(QPalette::Mid));
    P->drawRect(R.adjusted(0, 0, -1, -1));
  }
  QRect Text = R.adjusted(4, 0, -4, 0);
  if (const TBookRec* Book = BookOf(Index); Book && !InBookColour)
    Text.setRight(DrawBookSwatch(P, R, *Book, FLook.FrameSwatch).right() - 3);
  P->setFont(F);
  if (InBookColour) P->setPen(Qt::white);
  else if (Sel) P->setPen(Option.palette.color(QPalette::HighlightedText));
  else P->setPen(FLook.Background == QPalette::Base ? Option.palette.color(QPalette::Text) : QColor(Qt::black));
  const QVariant Align = Index.data(Qt::TextAlignmentRole);
  // The item's own alignment wins; elision then fits the text to the narrowed width.
  const int Flags = (Align.isValid() ? Align.toInt() : int(Qt::AlignLeft | Qt::AlignVCenter)) | Qt::TextSingleLine;
  P->drawText(Text, Flags, QFontMetrics(F).elidedText(Index.data().toString(), Qt::ElideRight, Text.width()));
  if (InBookColour) {
    P->setPen(QPen(Qt::black, 1, Qt::DotLine));
    // Drawn last so the dotted frame lies over the fill and the text.
    P->drawRect(R.adjusted(0, 0, -1, -1));
  }
  P->restore();
}

QRect DrawBookSwatch(QPainter* P, const QRect& Cell, const TBookRec& Book, bool Framed) {
  // The swatch is 30 pixels wide, with 3 spare at the right, top and bottom.
  const QRect Swatch(Cell.right() - 33, Cell.top() + 3, 30, Cell.height() - 6);
  P->fillRect(Swatch, ColourOf(static_cast<TColor>(Book.Colour)));
  if (Framed) {
    // The save and restore keep the black pen from reaching the caller's painter.
    P->save();
    P->setPen(Qt::black);
    P->drawRect(Swatch);
    P->restore();
  }
  // The rest of the cell runs from its left edge up to the swatch.
  return QRect(Cell.left(), Cell.top(), Swatch.left() - Cell.left(), Cell.height());
}

void SetUpBookList(QTreeView* View, const QStringList& Titles, const std::vector<int>& Widths,
                   const TBookRowLook& Look) {
  if (auto* Items = qobject_cast<QTreeWidget*>(View)) {
    // A plain view takes its columns and titles from its model instead.
    Items->setColumnCount(static_cast<int>(Titles.size()));
    Items->setHeaderLabels(Titles);
  }
  View->setRootIsDecorated(false);
  View->setUniformRowHeights(true);
  View->setSelectionMode(QAbstractItemView::SingleSelection);
  View->setSelectionBehavior(QAbstractItemView::SelectRows);
  View->setEditTriggers(QAbstractItemView::NoEditTriggers);
  View->setItemDelegate(new TBookRowDelegate(Look, View));
  // With stretching off, each column keeps the width given. The minimum width is their sum plus 6,
  // so 200 and 150 give 356.
  View->header()->setStretchLastSection(false);
  int Total = 0;
  for (int C = 0; C < static_cast<int>(Widths.size()); ++C) {
    View->header()->resizeSection(C, Widths[C]);
    Total += Widths[C];
  }
  View->setMinimumWidth(Total + 6);
  View->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
}

void SetCellBook(QTreeWidgetItem* Item, int Column, const TBookRec* Book) {
  // Only the pointer is stored, so the book must outlive the item; const_cast fits it into a void*
  // variant.
  Item->setData(Column, BookRole, QVariant::fromValue(static_cast<void*>(const_cast<TBookRec*>(Book))));
}
