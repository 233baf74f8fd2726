#pragma once
// The owner-drawn rows of the lists of books (the books form) and of transfers between books:
// one delegate draws both. A cell whose item carries a book (BookRole) ends in a 30-pixel
// swatch of the book's colour; every cell keeps its item's text alignment, cut with an ellipsis.
#include <QPalette>
#include <QStringList>
#include <QStyledItemDelegate>
#include <vector>

class QTreeView;
class QTreeWidgetItem;
struct TBookRec;

inline constexpr int BookRole = Qt::UserRole;

struct TBookRowLook {
  bool BoldRowHeight = false;       // rows as high as "XX" in bold + 7, else in the list's font + 7
  bool SelectInBookColour = false;  // the selected row on its first cell's book colour, white bold, dotted
                                    // frame, no swatch; else in the highlight colours, bold
  bool FrameCells = false;          // every cell framed
  bool FrameSwatch = false;         // a black line round the swatch
  QPalette::ColorRole Background = QPalette::Base;
};

class TBookRowDelegate : public QStyledItemDelegate {
 public:
  TBookRowDelegate(const TBookRowLook& Look, QObject* Parent) : QStyledItemDelegate(Parent), FLook(Look) {}
  QSize sizeHint(const QStyleOptionViewItem& Option, const QModelIndex& Index) const override;
  void paint(QPainter* P, const QStyleOptionViewItem& Option, const QModelIndex& Index) const override;

 private:
  TBookRowLook FLook;
};

// Fills a 30-pixel swatch of Book's colour at the right end of Cell (framed in black when
// Framed); returns what is left of the cell for its text.
QRect DrawBookSwatch(QPainter* P, const QRect& Cell, const TBookRec& Book, bool Framed);

// A read-only report list with one selectable row per item, columns of the given titles and
// widths, no horizontal scroll bar, drawn by a TBookRowDelegate with Look. A view with a model of
// its own has that model set first; its titles come from the model.
void SetUpBookList(QTreeView* View, const QStringList& Titles, const std::vector<int>& Widths,
                   const TBookRowLook& Look);
// The book a cell's swatch shows (none: no swatch).
void SetCellBook(QTreeWidgetItem* Item, int Column, const TBookRec* Book);
