/*
 * Presents the transfer list as a flat four-column Qt table (From book, To book, date, amount)
 * that reads each pair on demand through FTransfers.Get instead of copying it. The row count is
 * frozen at the last Reset, and Detach sets it to zero while the records change. Headers and cells
 * share one alignment rule, and BookRole hands views the book behind the first two columns.
 */
#include "TransferModel.h"

#include "BookRows.h"
#include "MoneyFormat.h"

namespace {
const char* const Titles[] = {"From", "To", "Date", "Amount"};

// "From" is the book the money leaves (the kind-5 half's), "To" the book it enters: the kind-4
// half's, or the one the kind-5 half names when its partner is missing.
const TBookRec* BookOf(const TTransferRec& T, int Column) {
  if (Column == 0) return T.ToTrans->Book;
  return T.FromTrans ? T.FromTrans->Book : T.ToTrans->OtherBook;
}

// Used by both cells and headers so each column lines up with its title: the date is centred, the
// amount right-aligned, and the book names keep the view's default.
QVariant Alignment(int Column) {
  switch (Column) {
    case 2: return int(Qt::AlignHCenter | Qt::AlignVCenter);
    case 3: return int(Qt::AlignRight | Qt::AlignVCenter);
    default: return QVariant();
  }
}
}  // namespace

TTransferModel::TTransferModel(const TTransferList& Transfers, QObject* Parent)
    : QAbstractTableModel(Parent), FTransfers(Transfers), FRows(Transfers.Count()) {}

void TTransferModel::Reset() {
  beginResetModel();
  FRows = FTransfers.Count();
  endResetModel();
}

void TTransferModel::Detach() {
  beginResetModel();
  FRows = 0;
  endResetModel();
}

// A flat table: any valid parent gets no rows or columns.
int TTransferModel::rowCount(const QModelIndex& Parent) const { return Parent.isValid() ? 0 : FRows; }
int TTransferModel::columnCount(const QModelIndex& Parent) const { return Parent.isValid() ? 0 : 4; }

QVariant TTransferModel::data(const QModelIndex& Index, int Role) const {
  // Rows at or past FRows give nothing, so after Detach, when FRows is 0, every cell is empty.
  const TTransferRec* T = Index.isValid() && Index.row() < FRows ? FTransfers.Get(Index.row()) : nullptr;
  if (!T) return QVariant();
  const int Column = Index.column();
  switch (Role) {
    case Qt::DisplayRole:
      if (Column < 2) {
        const TBookRec* Book = BookOf(*T, Column);
        return Book ? QString::fromStdString(Book->Name) : QString();
      }
      return QString::fromStdString(Column == 2 ? FormatDate(T->ToTrans->Date) : FormatMoney(T->ToTrans->Amount));
    case Qt::TextAlignmentRole: return Alignment(Column);
    case BookRole:
      // The book pointer travels as a void* with const removed, and it may be null when BookOf
      // finds no book.
      if (Column < 2) return QVariant::fromValue(static_cast<void*>(const_cast<TBookRec*>(BookOf(*T, Column))));
      return QVariant();
    default: return QVariant();
  }
}

QVariant TTransferModel::headerData(int Section, Qt::Orientation Orientation, int Role) const {
  // Vertical headers and sections outside 0 to 3 give nothing, which keeps Titles[Section] in
  // range.
  if (Orientation != Qt::Horizontal || Section < 0 || Section > 3) return QVariant();
  if (Role == Qt::DisplayRole) return QString::fromLatin1(Titles[Section]);
  if (Role == Qt::TextAlignmentRole) return Alignment(Section);
  return QVariant();
}
