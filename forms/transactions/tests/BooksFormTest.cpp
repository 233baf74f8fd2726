// "Books" and its book dialog on a real book file.
#include <QApplication>
#include "DateBox.h"
#include <QGroupBox>
#include <QKeySequence>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QToolButton>
#include <QTreeWidget>

#include "BookDialogRetry.h"
#include "BooksForm.h"
#include "FormColours.h"
#include "Helpers.h"
#include "NewEditBookForm.h"
#include "NumberBox.h"
#include "TestBook.h"
#include "TransactForm.h"

namespace {

// The book dialog answers from a list of details; an empty list cancels.
void ScriptBookDialog(TTestBook& B, std::deque<TBookDetails>& Script, std::vector<TBookDetails>* Offered = nullptr) {
  // The lambda holds Script by reference, so the deque must outlive every dialog the form opens.
  // Offered records what the form proposed before the scripted details overwrite it.
  B.Host->BookDialog = [&Script, Offered](QWidget*, bool, TBookDetails& D, int) {
    if (Offered) Offered->push_back(D);
    if (Script.empty()) return false;
    D = Script.front();
    Script.pop_front();
    return true;
  };
}

// The default colour 0x123456 is what the later check on the saved book compares against.
TBookDetails Details(const std::string& Name, double Balance, TDateTime Date, TColor Colour = 0x123456) {
  TBookDetails D;
  D.Name = Name;
  D.Balance = Money(Balance);
  D.Date = Date;
  D.Colour = Colour;
  return D;
}

// The first book with exactly this name is returned. Matching is case-sensitive, and the result is
// null when there is none.
const TBookRec* BookNamed(const TBookLists& L, const std::string& Name) {
  for (const TBookRec* B : L.Books.MasterList())
    if (B->Name == Name) return B;
  return nullptr;
}

}  // namespace

class BooksFormTest : public QObject {
  Q_OBJECT
 private slots:
  void newBookWithNegativeOpeningBalance();
  void editRenamesAndMovesTheOpeningBalance();
  void deleteRefusalsAndConfirmations();
  void reorderIsWrittenOnClosing();
  void bookDialogFields();
  void deletingTheLastBook();
  void aNameInUseKeepsTheBookDialogOpen();
};

void BooksFormTest::newBookWithNegativeOpeningBalance() {
  TTestBook B;
  // The second entry differs from the existing book's name only by spaces and case, and the test
  // expects it to be refused as a duplicate.
  std::deque<TBookDetails> Script{Details("Cash Tin", -100, EncodeDate(2024, 2, 1)), Details(" cashbook 1 ", 5, 0)};
  std::vector<TBookDetails> Offered;
  ScriptBookDialog(B, Script, &Offered);
  TBooksForm F(*B.Host);
  F.Prepare(-1);
  QCOMPARE(F.SelectedRow(), 0);
  F.NewClick();
  // One book already exists, so DefaultBookColour(1) is offered.
  QCOMPARE(Offered.at(0).Colour, RGBColour(128, 0, 128));  // one book existed: the second default colour
  QCOMPARE(Offered.at(0).Balance, Currency(0));
  F.NewClick();  // a duplicate name is refused
  QVERIFY(B.Prompts.Saw("Book name 'cashbook 1' is already in use."));
  // The refused duplicate adds nothing: only the original book and Cash Tin remain.
  QCOMPARE(B.L->Books.Count(), 2);
  QCOMPARE(F.BookListView->topLevelItemCount(), 2);
  // Column 1 of the list shows the opening balance in money format.
  QCOMPARE(F.BookListView->topLevelItem(1)->text(1), QString::fromStdString(FormatMoney(Money(-100))));
  QVERIFY(F.Finish());

  // Reopen reloads from the book file, so the checks below see what was written.
  B.Reopen();
  const TBookRec* Tin = BookNamed(*B.L, "Cash Tin");
  QVERIFY(Tin);
  // The existing book is number 0, so the new one gets 1.
  QCOMPARE(Tin->BookNo, 1);
  QCOMPARE(Tin->Colour, std::int32_t(0x123456));
  QVERIFY(Tin->OpenBal);
  QCOMPARE(Tin->OpenBal->Kind, std::uint8_t(tkOpenBal));
  QCOMPARE(Tin->OpenBal->Amount, Money(-100));
  QCOMPARE(Tin->OpenBal->Date, EncodeDate(2024, 2, 1));
  QCOMPARE(Tin->OpenBalNo, Tin->OpenBal->TransNo);
  // A negative opening balance counts as expense.
  QCOMPARE(B.L->Trans.ExpenseTotal, Money(100));
  // The opening balance is the last record, and its running balance is the negative amount.
  QCOMPARE(B.L->Trans.Items(B.L->Trans.Count() - 1).Balance, Money(-100));
}

void BooksFormTest::editRenamesAndMovesTheOpeningBalance() {
  TTestBook B;
  B.StandardAccounts();
  B.AddRaw(tkIncome, 1, EncodeDate(2024, 3, 1), Money(10), 0, 100, 1);
  std::deque<TBookDetails> Script{Details("CASHBOOK 1", 50, EncodeDate(2024, 4, 1))};
  ScriptBookDialog(B, Script);
  TBooksForm F(*B.Host);
  F.Prepare(0);
  F.EditClick();
  // No prompt may appear, so renaming to the same name in other letter case is accepted without a
  // duplicate warning.
  QVERIFY(B.Prompts.Shown.empty());  // a change of letter case only is no duplicate
  const TBookRec& Bk = B.L->Books.Items(0);
  QCOMPARE(Bk.Name, std::string("CASHBOOK 1"));
  // The opening balance moved after the transaction it now post-dates; the transaction stays.
  QCOMPARE(B.L->Trans.Items(0).Kind, std::uint8_t(tkIncome));
  QCOMPARE(B.L->Trans.Items(1).Kind, std::uint8_t(tkOpenBal));
  QVERIFY(F.Finish());
  B.Reopen();
  QCOMPARE(B.L->Books.Items(0).Name, std::string("CASHBOOK 1"));
  QCOMPARE(B.L->Books.Items(0).OpenBal->Amount, Money(50));
  QCOMPARE(B.L->Books.Items(0).OpenBal->Date, EncodeDate(2024, 4, 1));
  QCOMPARE(B.CountKind(tkIncome), 1);
}

void BooksFormTest::deleteRefusalsAndConfirmations() {
  TTestBook B;
  B.StandardAccounts();
  std::deque<TBookDetails> Script{Details("Tin", 0, EncodeDate(2024, 1, 1)), Details("Safe", 0, EncodeDate(2024, 1, 1)),
                                  Details("Spare", 0, EncodeDate(2024, 1, 1))};
  ScriptBookDialog(B, Script);
  TBooksForm F(*B.Host);
  F.Prepare(-1);
  F.NewClick();
  F.NewClick();
  F.NewClick();
  // Tin: income through the transaction form; Safe: a transfer; Spare: nothing but its opening balance.
  B.Host->BookDialog = nullptr;
  const TDateTime D = EncodeDate(2024, 3, 1);
  {
    // The form lives in its own block so it is destroyed before the raw records are added.
    TTransact T(*B.Host);
    QVERIFY(T.Begin(tmNew, -1));
    T.ChooseMain(100);
    T.ChooseSub(1);
    T.ChooseBook(1);
    T.DateEditBtn->setDate(QDateOf(D));
    T.NbrBoxAmount->SetValue(Money(40));
    // One Yes is queued for a prompt the OK step may raise.
    B.Prompts.Answers.push_back(mbYes);
    T.OKClick();
    T.Finish();
  }
  B.AddRaw(tkIncome, 50, D, Money(1), 0, 100, 1);
  B.AddRaw(tkTransferFrom, 60, D, Money(5), 0, 61, 0, 2);
  B.AddRaw(tkTransferTo, 61, D, Money(5), 2, 60, 0, 0);
  // The raw records bypass the totals, so they are recomputed. 41 is the saved 40 plus the raw 1.
  RecalcAll(*B.L);
  QCOMPARE(B.L->MainActs.FindByNo(100)->Total, Money(41));

  // Every row whose name matches is selected in turn, so the last match wins.
  auto Select = [&](const char* Name) {
    for (int R = 0; R < int(F.Rows().size()); ++R)
      if (F.Rows()[R]->Name == Name) F.SelectRow(R);
  };
  // Spare: only its opening balance, so the first question alone.
  Select("Spare");
  B.Prompts.ClearShown();
  B.Prompts.Answers = {mbYes};
  F.DeleteClick();
  QCOMPARE(B.Prompts.Texts(), std::vector<std::string>{"Are you sure you want to delete book 'Spare'?"});
  QVERIFY(B.CtrlAsked.empty());
  QVERIFY(!BookNamed(*B.L, "Spare"));
  // Safe: used by a transfer.
  Select("Safe");
  B.Prompts.ClearShown();
  B.Prompts.Answers = {mbYes};
  F.DeleteClick();
  QCOMPARE(B.Prompts.Shown.back().Text,
           std::string("The Book 'Safe' is currently being used in a Transfer.  Before you can delete this book you "
                       "must delete all Transfers it is used in."));
  QVERIFY(BookNamed(*B.L, "Safe"));
  // Tin: in use; No at the warning, then no Ctrl+click, then both.
  Select("Tin");
  B.Prompts.ClearShown();
  // Yes to the first question and No to the in-use warning, so Tin stays.
  B.Prompts.Answers = {mbYes, mbNo};
  F.DeleteClick();
  QCOMPARE(B.Prompts.Texts().at(1),
           std::string("The Book 'Tin' is currently in use by one or more Transactions.  Deleting this Book will also "
                       "delete these Transactions.\r\rAre you sure you want to delete this Book?"));
  B.Prompts.Answers = {mbYes, mbYes};
  // Both questions are answered Yes, but a false Ctrl answer still keeps the book.
  B.CtrlAnswers = {false};
  F.DeleteClick();
  QVERIFY(BookNamed(*B.L, "Tin"));
  // With no Ctrl answer queued, the deletion goes ahead.
  B.Prompts.Answers = {mbYes, mbYes};
  F.DeleteClick();
  QVERIFY(!BookNamed(*B.L, "Tin"));
  QCOMPARE(F.BookListView->topLevelItemCount(), 2);
  QVERIFY(F.Finish());
  // DeleteBookAndRecords leaves totals alone, so they are recomputed. Only the raw 1 remains on
  // account 100.
  RecalcAll(*B.L);
  QCOMPARE(B.L->MainActs.FindByNo(100)->Total, Money(1));

  B.Reopen();
  QCOMPARE(B.L->Books.Count(), 2);
  QCOMPARE(B.CountKind(tkIncome), 1);
  QCOMPARE(B.CountKind(tkOpenBal), 2);
  // Tin (1) and Spare (3) are gone. Only Cashbook 1 (0) and Safe (2) still own records.
  for (const TTransRec* R : B.L->Trans.MasterList()) QVERIFY(R->BookNo == 0 || R->BookNo == 2);
  QCOMPARE(B.L->MainActs.FindByNo(100)->Total, Money(1));

  // A split spanning two books blocks the deletion of either.
  B.AddRaw(tkExpense, 70, D, Money(3), 0, 200, 1, 0, 'A');
  B.AddRaw(tkExpense, 70, D, Money(4), 2, 200, 1, 0, 'B');
  TBooksForm G(*B.Host);
  G.Prepare(0);
  B.Prompts.Answers = {mbYes};
  G.DeleteClick();
  QCOMPARE(B.Prompts.Shown.back().Text,
           std::string("The Book 'Cashbook 1' is currently being used in one or more split Transactions which are "
                       "split between different Books.  You must remove or change all split Transactions that involve "
                       "other Books before you can delete this Book."));
  // This refusal is shown as information, not as a question.
  QVERIFY(B.Prompts.Shown.back().Kind == TMsgKind::Information);
  QCOMPARE(B.L->Books.Count(), 2);
}

void BooksFormTest::reorderIsWrittenOnClosing() {
  TTestBook B;
  std::deque<TBookDetails> Script{Details("Second", 0, EncodeDate(2024, 1, 1)), Details("Third", 0, EncodeDate(2024, 1, 1))};
  ScriptBookDialog(B, Script);
  TBooksForm F(*B.Host);
  F.Prepare(-1);
  F.NewClick();
  F.NewClick();
  // Selecting row 2 picks Third, and two Up clicks carry it to the top.
  F.SelectRow(2);
  F.UpClick();
  F.UpClick();
  F.UpClick();  // already at the top: nothing
  QCOMPARE(F.SelectedRow(), 0);
  QCOMPARE(F.BookListView->topLevelItem(0)->text(0), QString("Third"));
  QVERIFY(F.Finish());
  QCOMPARE(B.L->Books.Items(0).Name, std::string("Third"));
  // Positions are rewritten to match the new order once the form finishes.
  QCOMPARE(B.L->Books.Items(0).Position, 0);
  B.Reopen(true);  // a normal close writes the reordered list
  QCOMPARE(B.L->Books.Items(0).Name, std::string("Third"));
  QCOMPARE(B.L->Books.Items(1).Name, std::string("Cashbook 1"));
  QCOMPARE(B.L->Books.Items(2).Name, std::string("Second"));
  // Reordering changes positions only. Each book keeps its BookNo.
  QCOMPARE(B.L->Books.Items(0).BookNo, 2);  // numbers stay
}

void BooksFormTest::bookDialogFields() {
  TBookDetails In;
  // The half-day fraction tests that Details drops the time of day.
  In.Date = EncodeDate(2024, 5, 6) + 0.5;
  TNewEditBookForm F(true, In, 11, {});
  QCOMPARE(F.windowTitle(), QString("New Book"));
  // A count of 11 wraps to the second table entry.
  QCOMPARE(F.Colour(), RGBColour(128, 0, 128));  // the eleventh book wraps round
  QVERIFY(!F.OKBtn->isEnabled());
  F.NameEdit->setText("   ");
  // A name made only of spaces keeps OK disabled.
  QVERIFY(!F.OKBtn->isEnabled());
  F.NameEdit->setText("  Petty cash ");
  QVERIFY(F.OKBtn->isEnabled());
  F.BalanceBox->setText("-12.5");
  TBookDetails Out = F.Details();
  // The name is trimmed, and typed balance text is read as a negative amount.
  QCOMPARE(Out.Name, std::string("Petty cash"));
  QCOMPARE(Out.Balance, Money(-12.5));
  QCOMPARE(Out.Date, EncodeDate(2024, 5, 6));
  // The frame reads "Book Name & Colour": an ampersand, not a mnemonic on the space before "Colour".
  const auto* NameBox = qobject_cast<QGroupBox*>(F.NameEdit->parentWidget());
  QVERIFY(NameBox);
  QVERIFY(QKeySequence::mnemonic(NameBox->title()).isEmpty());
  // The title stores a literal ampersand as "&&", so it has no mnemonic.
  QCOMPARE(QString(NameBox->title()).replace("&&", "&"), QString("Book Name & Colour"));
  // The form opens with the focus in its first field.
  F.show();
  QVERIFY(QTest::qWaitForWindowActive(&F));
  QCOMPARE(QApplication::focusWidget(), static_cast<QWidget*>(F.NameEdit));
  F.close();
  // In edit mode, the colour passed in is kept instead of the default for the count.
  TNewEditBookForm E(false, Details("Bank", 1, EncodeDate(2024, 1, 1), 0x00FF00), 3, {});
  QCOMPARE(E.windowTitle(), QString("Edit Book"));
  QCOMPARE(E.Colour(), TColor(0x00FF00));
}

void BooksFormTest::deletingTheLastBook() {
  TTestBook B;
  B.StandardAccounts();
  B.AddRaw(tkIncome, 1, EncodeDate(2024, 3, 1), Money(10), 0, 100, 1);
  TBooksForm F(*B.Host);
  // Book 5 doesn't exist, so row 0 is selected.
  F.Prepare(5);  // not a book: the first is selected
  QCOMPARE(F.SelectedRow(), 0);
  // Yes to the delete confirmation and Yes to the in-use question. With no Ctrl answer queued, the
  // deletion proceeds.
  B.Prompts.Answers = {mbYes, mbYes};
  F.DeleteClick();
  QCOMPARE(B.L->Books.Count(), 0);
  // The transaction and the opening balance both go with the book.
  QCOMPARE(B.L->Trans.Count(), 0);
  QCOMPARE(F.BookListView->topLevelItemCount(), 0);
  // With no rows left, every button that needs a selected book is disabled.
  QVERIFY(!F.EditBtn->isEnabled() && !F.DeleteBtn->isEnabled() && !F.UpBtn->isEnabled() && !F.DownBtn->isEnabled());
  QVERIFY(F.Finish());
  B.Reopen();
  QCOMPARE(B.L->Books.Count(), 0);
  QCOMPARE(B.L->Trans.Count(), 0);
}

// The real book dialog: a name in use is refused with its message while the dialog stays open
// with the balance and date typed, so nothing has to be typed again.
void BooksFormTest::aNameInUseKeepsTheBookDialogOpen() {
  TTestBook B;
  TBooksForm F(*B.Host);
  F.Prepare(0);
  TBookDialogRetry Retry;
  // The helper's timer answers each dialog the command opens. Step reaches 2 only when both OK
  // clicks happened.
  Retry.Run("CASHBOOK 1", "Cash Tin", Money(-12.25), [&] { F.NewClick(); });
  QCOMPARE(Retry.Step, 2);
  QVERIFY(B.Prompts.Saw("Book name 'CASHBOOK 1' is already in use."));
  QVERIFY(Retry.StayedOpen);
  const TBookRec* Tin = BookNamed(*B.L, "Cash Tin");
  QVERIFY(Tin && Tin->OpenBal);
  QCOMPARE(Tin->OpenBal->Amount, Money(-12.25));
  // The saved opening balance keeps the date the dialog first showed, through the refused attempt.
  QCOMPARE(Tin->OpenBal->Date, Retry.DateShown);
}

QTEST_MAIN(BooksFormTest)
#include "BooksFormTest.moc"
