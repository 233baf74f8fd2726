#include "TransferForm.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QPainter>
#include <QPushButton>
#include <QScrollBar>
#include <QStyledItemDelegate>
#include <QTreeWidget>
#include <QVBoxLayout>

#include "CentreOnWorkArea.h"
#include "FormColours.h"
#include "MoneyFormat.h"
#include "NewEditTransfer.h"

namespace {

constexpr int BookRole = Qt::UserRole;  // the book of a "From" or "To" cell

// Each cell framed; "From" and "To" end in a 30-pixel swatch of the book's colour; the date
// centred, the amount right-aligned; a selected row in the highlight colours, bold.
class TTransferRowDelegate : public QStyledItemDelegate {
 public:
  using QStyledItemDelegate::QStyledItemDelegate;
  QSize sizeHint(const QStyleOptionViewItem& Option, const QModelIndex& Index) const override {
    return QSize(QStyledItemDelegate::sizeHint(Option, Index).width(),
                 QFontMetrics(Option.font).boundingRect("XX").height() + 7);
  }
  void paint(QPainter* P, const QStyleOptionViewItem& Option, const QModelIndex& Index) const override {
    const bool Sel = Option.state & QStyle::State_Selected;
    const QRect R = Option.rect;
    QFont F = Option.font;
    F.setBold(Sel);
    P->save();
    P->fillRect(R, Option.palette.color(Sel ? QPalette::Highlight : QPalette::Base));
    P->setPen(Option.palette.color(QPalette::Mid));
    P->drawRect(R.adjusted(0, 0, -1, -1));
    P->setFont(F);
    P->setPen(Option.palette.color(Sel ? QPalette::HighlightedText : QPalette::Text));
    QRect Text = R.adjusted(4, 0, -4, 0);
    const auto* Book = static_cast<const TBookRec*>(Index.data(BookRole).value<void*>());
    int Align = Qt::AlignLeft;
    if (Index.column() <= 1) {
      if (Book) {
        const QRect Swatch(R.right() - 32, R.top() + 3, 30, R.height() - 6);
        P->fillRect(Swatch, ColourOf(static_cast<TColor>(Book->Colour)));
        Text.setRight(Swatch.left() - 4);
      }
    } else {
      Align = Index.column() == 2 ? Qt::AlignHCenter : Qt::AlignRight;
    }
    P->drawText(Text, Qt::AlignVCenter | Align | Qt::TextSingleLine,
                QFontMetrics(F).elidedText(Index.data().toString(), Qt::ElideRight, Text.width()));
    P->restore();
  }
};

}  // namespace

TTransfer::TTransfer(TTransactHost& Host, QWidget* Parent) : QDialog(Parent), H(Host), L(Host.Lists) {
  setWindowTitle("Transfer");
  auto* Top = new QHBoxLayout(this);
  TransferListView = new QTreeWidget(this);
  TransferListView->setColumnCount(4);
  TransferListView->setHeaderLabels({"From", "To", "Date", "Amount"});
  TransferListView->setRootIsDecorated(false);
  TransferListView->setUniformRowHeights(true);
  TransferListView->setSelectionMode(QAbstractItemView::SingleSelection);
  TransferListView->setSelectionBehavior(QAbstractItemView::SelectRows);
  TransferListView->setEditTriggers(QAbstractItemView::NoEditTriggers);
  TransferListView->setItemDelegate(new TTransferRowDelegate(TransferListView));
  TransferListView->header()->setStretchLastSection(false);
  const int Widths[] = {150, 150, 80, 120};
  for (int C = 0; C < 4; ++C) TransferListView->header()->resizeSection(C, Widths[C]);
  TransferListView->headerItem()->setTextAlignment(2, Qt::AlignHCenter | Qt::AlignVCenter);
  TransferListView->headerItem()->setTextAlignment(3, Qt::AlignRight | Qt::AlignVCenter);
  TransferListView->setMinimumSize(150 + 150 + 80 + 120 + 6, 260);
  TransferListView->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  Top->addWidget(TransferListView, 1);

  auto* Side = new QVBoxLayout;
  NewBtn = new QPushButton("&New", this);
  EditBtn = new QPushButton("&Edit", this);
  DeleteBtn = new QPushButton("&Delete", this);
  for (QPushButton* B : {NewBtn, EditBtn, DeleteBtn}) {
    B->setAutoDefault(false);
    Side->addWidget(B);
  }
  Side->addStretch(1);
  OKBtn = new QPushButton("&OK", this);
  OKBtn->setDefault(true);
  CancelBtn = new QPushButton("&Cancel", this);
  HelpBtn = new QPushButton("&Help", this);
  for (QPushButton* B : {CancelBtn, HelpBtn}) B->setAutoDefault(false);
  Side->addWidget(OKBtn);
  Side->addWidget(CancelBtn);
  Side->addWidget(HelpBtn);
  Top->addLayout(Side);

  // Help contexts: F1 on a control opens its place in the guide.
  setProperty("HelpContext", 12000);
  for (const auto& [W, Context] : {std::pair<QWidget*, int>{TransferListView, 12050}, {NewBtn, 12020}, {EditBtn, 12030},
                                   {DeleteBtn, 12040}, {OKBtn, 10}, {CancelBtn, 20}, {HelpBtn, 40}})
    W->setProperty("HelpContext", Context);
  connect(NewBtn, &QPushButton::clicked, this, [this] { NewClick(); });
  connect(EditBtn, &QPushButton::clicked, this, [this] { EditClick(); });
  connect(DeleteBtn, &QPushButton::clicked, this, [this] { DeleteClick(); });
  connect(OKBtn, &QPushButton::clicked, this, &QDialog::accept);
  connect(CancelBtn, &QPushButton::clicked, this, &QDialog::reject);
  connect(HelpBtn, &QPushButton::clicked, this, [this] {
    if (H.ShowHelp) H.ShowHelp(12000);
  });
  connect(TransferListView, &QTreeWidget::itemSelectionChanged, this, [this] { SelectionChanged(); });
  connect(TransferListView, &QTreeWidget::itemDoubleClicked, this, [this] { EditClick(); });
}

void TTransfer::Prepare(const TTransRec* Record) {
  Fill();
  if (Record) SelectRecord(Record);
  else SelectRow(0);
  if (SelectedRow() < 0) NewBtn->setFocus();
  SelectionChanged();
}

void TTransfer::Fill() {
  QSignalBlocker Block(TransferListView);
  TransferListView->clear();
  for (int I = 0; I < L.Transfers.Count(); ++I) {
    const TTransferRec& T = *L.Transfers.Get(I);
    const TBookRec* From = T.ToTrans->Book;
    const TBookRec* To = T.FromTrans ? T.FromTrans->Book : T.ToTrans->OtherBook;
    auto* Item = new QTreeWidgetItem(TransferListView);
    Item->setText(0, From ? QString::fromStdString(From->Name) : QString());
    Item->setText(1, To ? QString::fromStdString(To->Name) : QString());
    Item->setText(2, QString::fromStdString(FormatDate(T.ToTrans->Date)));
    Item->setText(3, QString::fromStdString(FormatMoney(T.ToTrans->Amount)));
    Item->setData(0, BookRole, QVariant::fromValue(static_cast<void*>(const_cast<TBookRec*>(From))));
    Item->setData(1, BookRole, QVariant::fromValue(static_cast<void*>(const_cast<TBookRec*>(To))));
  }
}

int TTransfer::SelectedRow() const {
  QTreeWidgetItem* Item = TransferListView->currentItem();
  if (!Item || !Item->isSelected()) return -1;
  return TransferListView->indexOfTopLevelItem(Item);
}

void TTransfer::SelectRow(int Row) {
  if (Row < 0 || Row >= TransferListView->topLevelItemCount()) {
    TransferListView->clearSelection();
    SelectionChanged();
    return;
  }
  QTreeWidgetItem* Item = TransferListView->topLevelItem(Row);
  TransferListView->setCurrentItem(Item);
  Item->setSelected(true);
}

void TTransfer::SelectRecord(const TTransRec* Record) { SelectRow(TransferIndexOf(L.Transfers, Record)); }

void TTransfer::SelectionChanged() {
  const bool Any = SelectedRow() >= 0;
  EditBtn->setEnabled(Any);
  DeleteBtn->setEnabled(Any);
  // Ten transfers or more bring a scroll bar; the amount column gives way to it.
  int Width = 120;
  if (TransferListView->topLevelItemCount() >= 10) Width -= TransferListView->verticalScrollBar()->sizeHint().width();
  TransferListView->header()->resizeSection(3, Width);
}

void TTransfer::showEvent(QShowEvent* Event) {
  QDialog::showEvent(Event);
  CentreOnWorkArea(this);
}

bool TTransfer::Dialog(bool New, TTransferDetails& D) {
  if (TransferDialog) return TransferDialog(this, New, D);
  return ShowTransferDialog(L, H.Prompts, New, D, this, H.ShowHelp);
}

void TTransfer::NewClick() {
  if (!H.Password(1)) return;
  TTransferDetails D;
  D.Date = Today();
  if (!Dialog(true, D)) return;
  const TTransRec& Added = AddTransfer(L, D);
  Fill();
  SelectRecord(&Added);
  FChanged = true;
  SelectionChanged();
}

void TTransfer::EditClick() {
  const TTransferRec* T = L.Transfers.Get(SelectedRow());
  if (!T) return;
  if (!H.Password(2)) return;
  TTransferDetails D = DetailsOf(*T);
  if (!Dialog(false, D)) return;
  const TTransRec* Kept = T->ToTrans;
  ChangeTransfer(L, *T, D);
  Fill();
  SelectRecord(Kept);
  FChanged = true;
  SelectionChanged();
}

void TTransfer::DeleteClick() {
  const int Row = SelectedRow();
  const TTransferRec* T = L.Transfers.Get(Row);
  if (!T) return;
  if (!H.Password(0)) return;
  if (H.Prompts.Ask(TMsgKind::Confirmation, TransferDeleteConfirmText, mbYes | mbNo | mbCancel) != mbYes) return;
  DeleteTransfer(L, *T);
  Fill();
  SelectRow(std::min(Row, TransferListView->topLevelItemCount() - 1));
  FChanged = true;
  SelectionChanged();
}

bool ShowTransfers(TTransactHost& Host, const TTransRec* Record, QWidget* Parent) {
  TTransfer F(Host, Parent);
  F.Prepare(Record);
  const bool Ok = F.exec() == QDialog::Accepted;
  return Ok || F.Changed();
}
