/*
 * A modal dialog that lists every transfer through a TTransferModel read from L.Transfers, and
 * lets the user add, edit or delete one. Each of New, Edit and Delete follows the same path: check
 * H.Password, run the transfer dialog, Detach the model, change the records through the transfer
 * logic, Fill again and reselect. FChanged records that something was written, so ShowTransfers
 * reports it even when the form is cancelled. SelectionChanged keeps the buttons and the amount
 * column in step with the rows and the selection.
 */
#include "TransferForm.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QPushButton>
#include <QScrollBar>
#include <QTreeView>
#include <QVBoxLayout>

#include "BookRows.h"
#include "CentreOnWorkArea.h"
#include "MoneyFormat.h"
#include "NewEditTransfer.h"
#include "SideButtons.h"
#include "TransferModel.h"

// L is the host's book lists by reference, so the dialog reads and writes them directly and must
// not outlive the host.
TTransfer::TTransfer(TTransactHost& Host, QWidget* Parent) : QDialog(Parent), H(Host), L(Host.Lists) {
  setWindowTitle("Transfer");
  auto* Top = new QHBoxLayout(this);
  TransferListView = new QTreeView(this);
  TransferRows = new TTransferModel(L.Transfers, this);
  TransferListView->setModel(TransferRows);
  // Each cell framed; "From" and "To" end in a swatch of the book's colour; the date centred, the
  // amount right-aligned; a selected row in the highlight colours, bold.
  TBookRowLook Look;
  Look.FrameCells = true;
  // The amount column is section 3 and starts at 120, the same width SelectionChanged starts from.
  SetUpBookList(TransferListView, {"From", "To", "Date", "Amount"}, {150, 150, 80, 120}, Look);
  TransferListView->setMinimumHeight(260);
  Top->addWidget(TransferListView, 1);

  NewBtn = new QPushButton("&New", this);
  EditBtn = new QPushButton("&Edit", this);
  DeleteBtn = new QPushButton("&Delete", this);
  OKBtn = new QPushButton("&OK", this);
  CancelBtn = new QPushButton("&Cancel", this);
  HelpBtn = new QPushButton("&Help", this);
  Top->addLayout(SideButtons({NewBtn, EditBtn, DeleteBtn}, {OKBtn, CancelBtn, HelpBtn}, OKBtn));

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
  connect(TransferListView->selectionModel(), &QItemSelectionModel::selectionChanged, this,
          [this] { SelectionChanged(); });
  connect(TransferListView, &QTreeView::doubleClicked, this, [this] { EditClick(); });
}

// Fill blocks selection signals, so SelectionChanged is called at the end to set the buttons.
void TTransfer::Prepare(const TTransRec* Record) {
  Fill();
  if (Record) SelectRecord(Record);
  else SelectRow(0);
  // No row is selected when the list is empty or Record belongs to no transfer.
  if (SelectedRow() < 0) NewBtn->setFocus();
  SelectionChanged();
}

void TTransfer::Fill() {
  // Reset would emit selection signals while the rows are being rebuilt; callers run
  // SelectionChanged themselves afterwards.
  QSignalBlocker Block(TransferListView->selectionModel());
  TransferRows->Reset();
}

void TTransfer::Detach() {
  QSignalBlocker Block(TransferListView->selectionModel());
  TransferRows->Detach();
}

int TTransfer::SelectedRow() const {
  const QModelIndex Current = TransferListView->currentIndex();
  // A valid current index alone is not enough, because clearSelection can leave it in place; the
  // row also has to be selected, otherwise the result is -1.
  if (!Current.isValid() || !TransferListView->selectionModel()->isSelected(Current)) return -1;
  return Current.row();
}

void TTransfer::SelectRow(int Row) {
  // Covers -1 from TransferIndexOf and an emptied list; SelectionChanged is called directly so the
  // buttons update even when there was nothing to clear.
  if (Row < 0 || Row >= TransferRows->rowCount()) {
    TransferListView->clearSelection();
    SelectionChanged();
    return;
  }
  TransferListView->selectionModel()->setCurrentIndex(TransferRows->index(Row, 0),
                                                      QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
}

void TTransfer::SelectRecord(const TTransRec* Record) { SelectRow(TransferIndexOf(L.Transfers, Record)); }

void TTransfer::SelectionChanged() {
  const bool Any = SelectedRow() >= 0;
  EditBtn->setEnabled(Any);
  DeleteBtn->setEnabled(Any);
  // Ten transfers or more bring a scroll bar; the amount column gives way to it.
  int Width = 120;
  if (TransferRows->rowCount() >= 10) Width -= TransferListView->verticalScrollBar()->sizeHint().width();
  TransferListView->header()->resizeSection(3, Width);
}

void TTransfer::showEvent(QShowEvent* Event) {
  QDialog::showEvent(Event);
  CentreOnWorkArea(this);
}

bool TTransfer::Dialog(bool New, TTransferDetails& D) {
  // A set TransferDialog replaces the standard dialog.
  if (TransferDialog) return TransferDialog(this, New, D);
  return ShowTransferDialog(L, H.Prompts, New, D, this, H.ShowHelp);
}

void TTransfer::NewClick() {
  if (!H.Password(1)) return;
  TTransferDetails D;
  D.Date = Today();
  if (!Dialog(true, D)) return;
  // AddTransfer sorts the records and rebuilds the transfer list, so the model's rows must let go
  // of them first.
  Detach();
  const TTransRec& Added = AddTransfer(L, D);
  Fill();
  // Sorting by date moves rows, so the new transfer is found by its record rather than by its row.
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
  // T points into the transfer list that ChangeTransfer rebuilds, so the record it is edited
  // through is kept first and T is not used afterwards.
  const TTransRec* Kept = T->ToTrans;
  Detach();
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
  // Only Yes deletes; No and Cancel both leave the list as it is.
  if (H.Prompts.Ask(TMsgKind::Confirmation, TransferDeleteConfirmText, mbYes | mbNo | mbCancel) != mbYes) return;
  Detach();
  DeleteTransfer(L, *T);
  Fill();
  // Deleting row 4 of 5 selects row 3, the new last row; deleting the only row gives -1, which
  // clears the selection.
  SelectRow(std::min(Row, TransferRows->rowCount() - 1));
  FChanged = true;
  SelectionChanged();
}

bool ShowTransfers(TTransactHost& Host, const TTransRec* Record, QWidget* Parent) {
  TTransfer F(Host, Parent);
  F.Prepare(Record);
  const bool Ok = F.exec() == QDialog::Accepted;
  // Changes are written at once, so a cancelled form that changed anything still reports true.
  return Ok || F.Changed();
}
