/*
 * Shows one table row per account of TImportAccountsLogic, each with a combo box of books, and
 * writes every combo change straight back to the logic. Update reads the logic's Problem to set
 * the status text and to enable OK only when it is empty. AskStatementAccounts builds the logic
 * and the form on the stack and returns the logic's choice only when the dialog is accepted.
 */
#include "ImportAccountsForm.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

#include "CentreOnWorkArea.h"

TImportAccountsForm::TImportAccountsForm(const TBookLists& L, TImportAccountsLogic& TheLogic, QWidget* Parent)
    : QDialog(Parent), Logic(TheLogic) {
  setObjectName(QStringLiteral("ImportAccounts"));
  setWindowTitle(QStringLiteral("Statement Accounts"));
  setProperty("HelpContext", 33000);
  // Rows refers into the logic; SetBook only changes BookNo, so the row count and texts read here
  // stay the same.
  const auto& Rows = Logic.Rows();
  auto* Intro = new QLabel(QStringLiteral("The file holds the statements of %1 accounts. Choose the book each one is imported "
                                          "into, or leave it out.")
                               .arg(Rows.size()),
                           this);
  Intro->setWordWrap(true);
  AccountsTable = new QTableWidget(int(Rows.size()), 3, this);
  AccountsTable->setObjectName(QStringLiteral("AccountsTable"));
  AccountsTable->setHorizontalHeaderLabels({QStringLiteral("Account"), QStringLiteral("Lines"), QStringLiteral("Import into")});
  AccountsTable->verticalHeader()->hide();
  AccountsTable->setSelectionMode(QAbstractItemView::NoSelection);
  AccountsTable->setEditTriggers(QAbstractItemView::NoEditTriggers);
  for (int R = 0; R < int(Rows.size()); ++R) {
    AccountsTable->setItem(R, 0, new QTableWidgetItem(QString::fromStdString(Rows[R].Text)));
    auto* Lines = new QTableWidgetItem(QString::number(Rows[R].Lines));
    Lines->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
    AccountsTable->setItem(R, 1, Lines);
    auto* Books = new QComboBox(AccountsTable);
    Books->setObjectName(QStringLiteral("BookCombo%1").arg(R));
    // Item data holds the book number, and -1 matches the logic's value for not imported.
    Books->addItem(QStringLiteral("(not imported)"), -1);
    for (const TBookRec* B : L.Books.MasterList()) Books->addItem(QString::fromStdString(B->Name), B->BookNo);
    // findData gives -1 for a book not in the list, and max turns that into index 0, "(not
    // imported)". This runs before the connect below, so the starting choice is not sent to the
    // logic.
    Books->setCurrentIndex(std::max(0, Books->findData(Rows[R].BookNo)));
    // R and Books are captured by value; each change stores that row's selected book number and
    // runs Update again.
    connect(Books, &QComboBox::currentIndexChanged, this, [this, R, Books] {
      Logic.SetBook(R, Books->currentData().toInt());
      Update();
    });
    AccountsTable->setCellWidget(R, 2, Books);
  }
  AccountsTable->resizeColumnsToContents();
  AccountsTable->horizontalHeader()->setStretchLastSection(true);
  StatusLabel = new QLabel(this);
  StatusLabel->setObjectName(QStringLiteral("StatusLabel"));
  OKBtn = new QPushButton(QStringLiteral("OK"), this);
  OKBtn->setObjectName(QStringLiteral("OKBtn"));
  OKBtn->setDefault(true);
  OKBtn->setProperty("HelpContext", 10);
  CancelBtn = new QPushButton(QStringLiteral("Cancel"), this);
  CancelBtn->setObjectName(QStringLiteral("CancelBtn"));
  CancelBtn->setProperty("HelpContext", 20);
  auto* Buttons = new QHBoxLayout;
  Buttons->addWidget(StatusLabel, 1);
  Buttons->addWidget(OKBtn);
  Buttons->addWidget(CancelBtn);
  auto* Lay = new QVBoxLayout(this);
  Lay->addWidget(Intro);
  Lay->addWidget(AccountsTable, 1);
  Lay->addLayout(Buttons);
  connect(OKBtn, &QPushButton::clicked, this, &QDialog::accept);
  connect(CancelBtn, &QPushButton::clicked, this, &QDialog::reject);
  // Runs once here so that OK starts disabled when no account begins with a book.
  Update();
  resize(560, 320);
  CentreOnWorkArea(this);
}

void TImportAccountsForm::Update() {
  const std::string Problem = Logic.Problem();
  StatusLabel->setText(QString::fromStdString(Problem));
  OKBtn->setEnabled(Problem.empty());
}

std::vector<std::pair<int, int>> AskStatementAccounts(QWidget* Parent, const TBookLists& L, const TStatement& S, int DefaultBook) {
  TImportAccountsLogic Logic(L, S, DefaultBook);
  TImportAccountsForm Form(L, Logic, Parent);
  // Any result but Accepted returns an empty list.
  if (Form.exec() != QDialog::Accepted) return {};
  return Logic.Chosen();
}
