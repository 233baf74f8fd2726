#pragma once
// "Transfer": every transfer between the books of the open file; new, edit and delete. Each
// change reaches the lists (and the file) at once; closing undoes nothing.
#include <QDialog>
#include <functional>

#include "TransactHost.h"
#include "TransferLogic.h"

class QPushButton;
class QTreeView;
class TTransferModel;

class TTransfer : public QDialog {
  Q_OBJECT
 public:
  explicit TTransfer(TTransactHost& Host, QWidget* Parent = nullptr);

  // Fills the list and selects the transfer Record is either half of (none when not found, and
  // the focus goes to "&New"); no Record: the first row.
  void Prepare(const TTransRec* Record);

  void NewClick();
  void EditClick();
  void DeleteClick();

  bool Changed() const { return FChanged; }
  int SelectedRow() const;
  void SelectRow(int Row);

  // The transfer dialog (unset: TNewEditTransfer); true on OK with the details.
  std::function<bool(QWidget* Parent, bool New, TTransferDetails& Details)> TransferDialog;

  QTreeView* TransferListView;
  TTransferModel* TransferRows;  // the view's rows, read from the transfer list
  QPushButton* NewBtn;
  QPushButton* EditBtn;
  QPushButton* DeleteBtn;
  QPushButton* OKBtn;
  QPushButton* CancelBtn;
  QPushButton* HelpBtn;

 protected:
  void showEvent(QShowEvent* Event) override;

 private:
  void Fill();
  void Detach();  // before the records change: the rows point into them
  void SelectionChanged();
  void SelectRecord(const TTransRec* Record);
  bool Dialog(bool New, TTransferDetails& D);

  TTransactHost& H;
  TBookLists& L;
  bool FChanged = false;
};

// The entry point: opens "Transfer" modally at the transfer Record belongs to (nullptr: the
// first). True when the form was closed with OK or anything changed; the caller then sorts,
// resets the date limits and recomputes (RecalcAll).
bool ShowTransfers(TTransactHost& Host, const TTransRec* Record, QWidget* Parent = nullptr);
