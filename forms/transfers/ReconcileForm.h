#pragma once
// "Reconcile Transactions": the disabled transactions among the visible ones, ticked by the
// user while the balances follow, then enabled in one step. An optional statement balance
// shows how far the cleared balance is from the bank's figure; it is not stored.
#include <QDialog>
#include <optional>

#include "ReconcileLogic.h"
#include "TransactHost.h"

class QLabel;
class QPushButton;
class QTreeView;
class TNumberBox;
class TReconcileModel;

class TReconcile : public QDialog {
  Q_OBJECT
 public:
  explicit TReconcile(TTransactHost& Host, QWidget* Parent = nullptr);

  // Fills the rows from the transaction list and shows the balances.
  void Prepare();
  void ToggleRow(int Row);
  void SelAllClick();
  void UnSelAllClick();
  void ReconcileClick();

  bool Changed() const { return FChanged; }
  const TReconcileLogic& Logic() const { return FLogic; }
  // The statement balance typed, none while the box is empty.
  std::optional<Currency> StatementBalance() const;

  QTreeView* ListView;
  QPushButton* SelAllBtn;
  QPushButton* UnSelAllBtn;
  QPushButton* ReconcileBtn;
  QLabel* BalLabel;
  QLabel* UnclearedLabel;
  QLabel* TotalDisLabel;
  QLabel* AllLabel;
  TNumberBox* StatementBox;
  QLabel* DifferenceLabel;
  QPushButton* OKBtn;
  QPushButton* HelpBtn;

 protected:
  void showEvent(QShowEvent* Event) override;
  // Closing with ticked rows asks whether to reconcile them first (Cancel stays open).
  void done(int Result) override;

 private:
  void Recompute();
  void ReconcileTicked();
  void ShowDifference();

  TTransactHost& H;
  TReconcileLogic FLogic;
  TReconcileModel* FModel;
  bool FChanged = false;
};

// The entry point (after the main window's "Editing" password check): true when at least one
// transaction was reconciled; the caller then recomputes (RecalcAll).
bool ShowReconcile(TTransactHost& Host, QWidget* Parent = nullptr);
