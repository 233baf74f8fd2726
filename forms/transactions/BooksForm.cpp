/*
 * Runs the Books dialog, which lists every book with its opening balance and lets the user add,
 * edit, delete and reorder them. FRows holds the books in displayed order, one per top-level item
 * at the same index. New, edit and delete change the book and transaction lists at once, while
 * reordering touches only FRows until Finish writes that order into the book list. ShowBooksForm
 * calls Prepare, runs the dialog, then calls Finish, and re-sorts and recalculates when anything
 * changed.
 */
#include "BooksForm.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QPushButton>
#include <QScrollBar>
#include <QToolButton>
#include <QTreeWidget>
#include <QVBoxLayout>

#include "BookRows.h"
#include "CentreOnWorkArea.h"
#include "DeleteDialog.h"
#include "FileManager.h"
#include "FixedText.h"
#include "FormColours.h"
#include "MoneyFormat.h"
#include "NewEditBookForm.h"
#include "SideButtons.h"

TBooksForm::TBooksForm(TTransactHost& Host, QWidget* Parent) : QDialog(Parent), H(Host), L(Host.Lists) {
  setWindowTitle("Books");
  auto* Top = new QHBoxLayout(this);
  BookListView = new QTreeWidget(this);
  // Rows: a selected book in white bold on its colour inside a frame; others black on the button
  // face with a swatch of the book's colour at the end of the name column.
  TBookRowLook Look;
  Look.BoldRowHeight = true;
  Look.SelectInBookColour = true;
  Look.FrameSwatch = true;
  Look.Background = QPalette::Button;
  SetUpBookList(BookListView, {"Book Name", "Opening Balance"}, {200, 150}, Look);
  BookListView->setMinimumHeight(240);
  BookListView->headerItem()->setTextAlignment(1, Qt::AlignRight | Qt::AlignVCenter);
  Top->addWidget(BookListView, 1);

  NewBtn = new QPushButton("&New", this);
  EditBtn = new QPushButton("&Edit", this);
  DeleteBtn = new QPushButton("&Delete", this);
  UpBtn = new QToolButton(this);
  UpBtn->setArrowType(Qt::UpArrow);
  UpBtn->setToolTip("Move Book up");
  UpBtn->setAutoRepeat(true);
  DownBtn = new QToolButton(this);
  DownBtn->setArrowType(Qt::DownArrow);
  DownBtn->setToolTip("Move Book down");
  DownBtn->setAutoRepeat(true);
  OKBtn = new QPushButton("&OK", this);
  CancelBtn = new QPushButton("&Cancel", this);
  HelpBtn = new QPushButton("&Help", this);
  QVBoxLayout* Side = SideButtons({NewBtn, EditBtn, DeleteBtn}, {OKBtn, CancelBtn, HelpBtn}, OKBtn);
  auto* Arrows = new QHBoxLayout;
  Arrows->addWidget(UpBtn);
  Arrows->addWidget(DownBtn);
  // SideButtons puts the three commands at indices 0 to 2, so the arrows sit just under Delete and
  // above the stretch.
  Side->insertLayout(3, Arrows);
  Top->addLayout(Side);

  connect(NewBtn, &QPushButton::clicked, this, [this] { NewClick(); });
  connect(EditBtn, &QPushButton::clicked, this, [this] { EditClick(); });
  connect(DeleteBtn, &QPushButton::clicked, this, [this] { DeleteClick(); });
  connect(UpBtn, &QToolButton::clicked, this, [this] { UpClick(); });
  connect(DownBtn, &QToolButton::clicked, this, [this] { DownClick(); });
  connect(OKBtn, &QPushButton::clicked, this, &QDialog::accept);
  connect(CancelBtn, &QPushButton::clicked, this, &QDialog::reject);
  connect(HelpBtn, &QPushButton::clicked, this, [this] {
    if (H.ShowHelp) H.ShowHelp(2000);
  });
  connect(BookListView, &QTreeWidget::itemSelectionChanged, this, [this] { SelectionChanged(); });
  connect(BookListView, &QTreeWidget::itemDoubleClicked, this, [this] { EditClick(); });
}

void TBooksForm::Prepare(int BookIndex) {
  Fill();
  // An index outside the list selects the first row; with no books, SelectRow clears the selection
  // instead.
  SelectRow(BookIndex >= 0 && BookIndex < static_cast<int>(FRows.size()) ? BookIndex : 0);
  // Filling the list does not count as a change.
  FChanged = false;
  SelectionChanged();
}

void TBooksForm::Fill() {
  BookListView->clear();
  FRows.clear();
  // Rows follow the book list's master order.
  for (TBookRec* Book : L.Books.MasterList()) AddRow(Book);
}

void TBooksForm::AddRow(TBookRec* Book) {
  FRows.push_back(Book);
  // Appending keeps each item at the same index as its book in FRows, which RowTexts relies on.
  auto* Item = new QTreeWidgetItem(BookListView);
  Item->setTextAlignment(1, Qt::AlignRight | Qt::AlignVCenter);
  RowTexts(static_cast<int>(FRows.size()) - 1);
}

void TBooksForm::RowTexts(int Row) {
  QTreeWidgetItem* Item = BookListView->topLevelItem(Row);
  const TBookRec* Book = FRows[Row];
  Item->setText(0, QString::fromStdString(Book->Name));
  // A book without an opening balance shows zero.
  Item->setText(1, QString::fromStdString(FormatMoney(Book->OpenBal ? Book->OpenBal->Amount : 0)));
  SetCellBook(Item, 0, Book);
}

int TBooksForm::SelectedRow() const {
  QTreeWidgetItem* Item = BookListView->currentItem();
  // A current item that is not selected counts as no selection.
  if (!Item || !Item->isSelected()) return -1;
  return BookListView->indexOfTopLevelItem(Item);
}

void TBooksForm::SelectRow(int Row) {
  // An out-of-range row, such as -1 after the last book is deleted, clears the selection and
  // refreshes the buttons.
  if (Row < 0 || Row >= BookListView->topLevelItemCount()) {
    BookListView->clearSelection();
    SelectionChanged();
    return;
  }
  QTreeWidgetItem* Item = BookListView->topLevelItem(Row);
  BookListView->setCurrentItem(Item);
  Item->setSelected(true);
}

void TBooksForm::SelectionChanged() {
  const bool Any = SelectedRow() >= 0;
  for (QWidget* W : {static_cast<QWidget*>(EditBtn), static_cast<QWidget*>(DeleteBtn),
                     static_cast<QWidget*>(UpBtn), static_cast<QWidget*>(DownBtn)})
    W->setEnabled(Any);
  // Ten books or more bring a scroll bar; the balance column gives way to it.
  int Width = 150;
  // A scroll bar hint of 17 pixels, for example, leaves the balance column 133 pixels wide.
  if (FRows.size() >= 10) Width -= BookListView->verticalScrollBar()->sizeHint().width();
  BookListView->header()->resizeSection(1, Width);
}

void TBooksForm::showEvent(QShowEvent* Event) {
  QDialog::showEvent(Event);
  CentreOnWorkArea(this);
}

// A name in use is refused while the dialog stays open, so the balance and date typed stay.
// When editing, only a name that changed (ignoring case) is checked.
bool TBooksForm::BookDialog(bool New, TBookDetails& D) {
  // Old stays empty for a new book, and the lambda keeps its own copy of it.
  const int Count = L.Books.Count();
  const std::string Old = New ? std::string() : D.Name;
  const auto Check = [this, New, Old](TBookDetails& Out) {
    // An edit that leaves the name unchanged apart from case and surrounding spaces is accepted
    // without asking the book list.
    if (!New && SameTextNoCase(TrimText(Out.Name), Old)) return true;
    return L.Books.ValidateName(Out.Name, H.Prompts);
  };
  // The real dialog runs Check itself when OK is pressed.
  if (!H.BookDialog) return ShowBookDialog(this, New, D, Count, H.ChooseColour, Check);
  // A scripted dialog: each answer is checked as the real one checks its OK.
  const TBookDetails Offered = D;
  while (H.BookDialog(this, New, D, Count)) {
    if (Check(D)) return true;
    // After a refused answer, the next round starts again from the details first offered; a
    // cancelled scripted dialog returns false.
    D = TBookDetails(Offered);
  }
  return false;
}

TTransRec& TBooksForm::AddOpenBal(TBookRec& Book, const TBookDetails& D) {
  // Builds the book's opening-balance transaction from the dialog's date and amount and links the
  // book and the record both ways.
  auto OB = std::make_unique<TTransRec>();
  OB->TransNo = L.Trans.NextTransNo();
  OB->Date = D.Date;
  OB->Kind = tkOpenBal;
  OB->BookNo = static_cast<std::int16_t>(Book.BookNo);
  OB->Book = &Book;
  OB->Amount = D.Balance;
  OB->Enabled = true;
  OB->InSelection = true;
  // Ref is taken before the unique_ptr moves into the list. The record itself does not move, so
  // Ref and Book.OpenBal stay valid.
  TTransRec& Ref = *OB;
  Book.OpenBalNo = OB->TransNo;
  Book.OpenBal = &Ref;
  L.Trans.Add(std::move(OB));
  return Ref;
}

void TBooksForm::NewClick() {
  if (!H.Password(1)) return;
  TBookDetails D;
  D.Colour = DefaultBookColour(L.Books.Count());
  D.Date = Today();
  if (!BookDialog(true, D)) return;
  auto Book = std::make_unique<TBookRec>();
  // B stays valid after the move into the book list, because only the owning pointer moves.
  TBookRec& B = *Book;
  B.BookNo = L.Books.NextBookNo();
  B.Name = D.Name;
  B.Colour = static_cast<std::int32_t>(D.Colour);
  B.Shown = true;
  // The book reaches the file before its opening balance, so a file cut short between the two
  // never holds an opening balance of a book it does not know.
  B.OpenBalNo = L.Trans.NextTransNo();
  L.Books.Add(std::move(Book));
  AddOpenBal(B, D);
  // Renumbering and the date sort run after the book and its opening balance are both in their
  // lists.
  L.Books.Renumber();
  L.Trans.SortMasterByDate();
  AddRow(&B);
  // The new book is the last row and becomes the selected one.
  SelectRow(static_cast<int>(FRows.size()) - 1);
  FChanged = true;
  SelectionChanged();
}

void TBooksForm::EditClick() {
  const int Row = SelectedRow();
  if (Row < 0) return;
  if (!H.Password(2)) return;
  TBookRec& B = *FRows[Row];
  TBookDetails D;
  D.Name = B.Name;
  D.Colour = static_cast<TColor>(B.Colour);
  D.Balance = B.OpenBal ? B.OpenBal->Amount : 0;
  D.Date = B.OpenBal ? B.OpenBal->Date : Today();
  if (!BookDialog(false, D)) return;
  // The name is stored trimmed, as the check compared it.
  B.Name = TrimText(D.Name);
  B.Colour = static_cast<std::int32_t>(D.Colour);
  if (B.OpenBal) {
    B.OpenBal->Amount = D.Balance;
    B.OpenBal->Date = D.Date;
    L.Trans.NotifyChanged(L.Trans.IndexOf(B.OpenBal));
  } else {
    // A book that lost its opening balance gets one again.
    AddOpenBal(B, D);
  }
  L.Books.NotifyChanged(L.Books.IndexOf(&B));
  // The opening-balance date may have changed, so the transactions are sorted by date again.
  L.Trans.SortMasterByDate();
  RowTexts(Row);
  // A changed colour alters only the painting, so the view is redrawn as well as given new texts.
  BookListView->viewport()->update();
  FChanged = true;
}

void TBooksForm::DeleteClick() {
  const int Row = SelectedRow();
  if (Row < 0) return;
  if (!H.Password(0)) return;
  TBookRec& B = *FRows[Row];
  const std::string Name = B.Name;
  // Only Yes goes on; No and Cancel both keep the book.
  bool Delete = H.Prompts.Ask(TMsgKind::Confirmation, BookDeleteConfirmText(Name), mbYes | mbNo | mbCancel) == mbYes;
  if (Delete) {
    // The book's use decides the rest. Splits across books and transfers refuse with a message, a
    // book with transactions needs a second warning and the delete confirmation, and a free book
    // goes on the first Yes.
    const TBookUse Use = BookUse(L, B.BookNo);
    switch (Use) {
      case buSplitAcrossBooks:
        H.Prompts.ShowMessage(TMsgKind::Information, BookUseText(Use, Name));
        Delete = false;
        break;
      case buTransfer:
        H.Prompts.ShowMessage(TMsgKind::Warning, BookUseText(Use, Name));
        Delete = false;
        break;
      case buTransactions:
        Delete = H.Prompts.Ask(TMsgKind::Warning, BookUseText(Use, Name), mbYes | mbNo | mbCancel) == mbYes &&
                 (H.CtrlConfirm ? H.CtrlConfirm(this) : ShowDeleteDialog(this));
        break;
      case buFree: break;
    }
  }
  if (Delete) {
    // The book goes from the lists, FRows and the view together, keeping their indices in step.
    DeleteBookAndRecords(L, L.Books.IndexOf(&B));
    FRows.erase(FRows.begin() + Row);
    delete BookListView->takeTopLevelItem(Row);
    FChanged = true;
    // The selection moves to the same row, now holding the next book, or to the new last one. With
    // no books left this is -1, which clears the selection.
    SelectRow(std::min(Row, static_cast<int>(FRows.size()) - 1));
    SelectionChanged();
  }
  // The filter is reapplied whether or not anything was deleted.
  L.Trans.ApplyFilter();
}

void TBooksForm::Move(int By) {
  const int Row = SelectedRow();
  const int To = Row + By;
  // Moving past either end does nothing.
  if (Row < 0 || To < 0 || To >= static_cast<int>(FRows.size())) return;
  // Only the books are swapped. The two items keep their places and take their new texts and
  // swatches from RowTexts.
  std::swap(FRows[Row], FRows[To]);
  RowTexts(Row);
  RowTexts(To);
  SelectRow(To);
  FChanged = true;
}

bool TBooksForm::Finish() {
  if (FChanged) {
    // The displayed order becomes the book list's order, and then the books are numbered again.
    for (int I = 0; I < static_cast<int>(FRows.size()); ++I) L.Books.Replace(I, FRows[I]);
    L.Books.Renumber();
    if (H.FileManager) H.FileManager->MarkBooksChanged();
  }
  return FChanged;
}

bool ShowBooksForm(TTransactHost& Host, int BookIndex, QWidget* Parent) {
  TBooksForm F(Host, Parent);
  F.Prepare(BookIndex);
  // The result of exec is not consulted. Changes made while the dialog was open stay in the lists,
  // and the order is written back, whether OK or Cancel closed it.
  F.exec();
  const bool Changed = F.Finish();
  if (Changed) {
    // Deleted books took their transactions with them; every total is worked out again.
    Host.Lists.Trans.SortMasterByDate();
    RecalcAll(Host.Lists);
  }
  return Changed;
}
