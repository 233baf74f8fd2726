#pragma once
// "New Transfer" / "Edit Transfer": one transfer's books, amount, reference, notes and date,
// with a picture that spells the transfer out in the books' colours.
#include <QDialog>
#include <functional>
#include <vector>

#include "TransferLogic.h"

class QListWidget;
class QPlainTextEdit;
class QPushButton;
class TDateBox;
class TEditBtn;
class TNumberBox;
class TPrompts;

// The picture: "Transfer <amount> from <book> to <book> on <date>", each book name in white on
// its colour. Drawn only while both books are chosen.
class TTransferPicture : public QWidget {
  Q_OBJECT
 public:
  explicit TTransferPicture(QWidget* Parent = nullptr);
  void SetDetails(const TTransferDetails& D);
  QSize sizeHint() const override;

 protected:
  void paintEvent(QPaintEvent* Event) override;

 private:
  TTransferDetails FDetails;
};

class TNewEditTransfer : public QDialog {
  Q_OBJECT
 public:
  // New: the first book is chosen as From; edit: the books of Details.
  TNewEditTransfer(TBookLists& Lists, TPrompts& Prompts, bool New, const TTransferDetails& Details,
                   QWidget* Parent = nullptr);

  // The books and fields as they stand, the date a whole day.
  TTransferDetails Details();
  // OK: the checks in order; on success the dialog closes accepted.
  void OKClick();
  // Chooses a book in either list (nullptr: none).
  void ChooseFrom(const TBookRec* Book);
  void ChooseTo(const TBookRec* Book);
  TBookRec* FromBook() const;
  TBookRec* ToBook() const;

  // The help topic ("&Help"); unset: nothing.
  std::function<void(int Topic)> ShowHelp;

  QListWidget* FromListBox;
  QListWidget* ToListBox;
  TTransferPicture* DescImageBox;
  TNumberBox* AmountBox;
  TEditBtn* RefEdit;
  QPlainTextEdit* MemoMemo;
  TDateBox* DateEdit;
  QPushButton* OKBtn;
  QPushButton* CancelBtn;
  QPushButton* HelpBtn;

 protected:
  void showEvent(QShowEvent* Event) override;

 private:
  void FillTo();
  void Redescribe();

  TBookLists& L;
  TPrompts& P;
  std::vector<TBookRec*> FFrom, FTo;
};

// Shows the dialog modally; on OK the details are returned.
bool ShowTransferDialog(TBookLists& Lists, TPrompts& Prompts, bool New, TTransferDetails& Details,
                        QWidget* Parent = nullptr, std::function<void(int)> ShowHelp = {});
