#pragma once
// "Statement Accounts": a statement file of several accounts; each row an account with its lines
// and the book it goes into ("(not imported)" by default, but for the first).
#include <QDialog>

#include "ImportAccountsLogic.h"

class QLabel;
class QPushButton;
class QTableWidget;

class TImportAccountsForm : public QDialog {
  Q_OBJECT
 public:
  TImportAccountsForm(const TBookLists& L, TImportAccountsLogic& Logic, QWidget* Parent = nullptr);

  QTableWidget* AccountsTable;  // account, lines, a book combo box per row
  QLabel* StatusLabel;
  QPushButton *OKBtn, *CancelBtn;

 private:
  void Update();
  TImportAccountsLogic& Logic;
};

// Asks which accounts of S go into which books; empty when cancelled.
std::vector<std::pair<int, int>> AskStatementAccounts(QWidget* Parent, const TBookLists& L, const TStatement& S,
                                                      int DefaultBook);
