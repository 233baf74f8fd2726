// The transaction form driven as a user drives it, on a real book file that is reopened to see
// what reached it.
#include <QComboBox>
#include "DateBox.h"
#include <QLabel>
#include <QPushButton>
#include <QTabBar>
#include <QTest>
#include <QToolButton>

#include "AccountImage.h"
#include "FormColours.h"
#include "NumberBox.h"
#include "TestBook.h"
#include "TransactForm.h"

namespace {

// The book choice is not verified, so a missing book index leaves the combo as it was.
void Fill(TTransact& F, int Main, int Sub, TDateTime Date, double Amount, int Book = 0) {
  QVERIFY(F.ChooseMain(Main));
  QVERIFY(F.ChooseSub(Sub));
  F.DateEditBtn->setDate(QDateOf(Date));
  F.ChooseBook(Book);
  F.NbrBoxAmount->SetValue(Money(Amount));
}

// Enters one plain transaction through the form and closes it with OK.
void Enter(TTestBook& B, int Kind, int Main, int Sub, TDateTime Date, double Amount, int Book = 0) {
  // The kind answer must be queued before Begin, and the Yes answers the "Save new Transaction?"
  // prompt raised by OKClick.
  TTransact F(*B.Host);
  B.Kinds.push_back(Kind == tkIncome ? 0 : 1);
  QVERIFY(F.Begin(tmNew, -1));
  Fill(F, Main, Sub, Date, Amount, Book);
  B.Prompts.Answers.push_back(mbYes);
  F.OKClick();
  QCOMPARE(F.result(), int(QDialog::Accepted));
  QVERIFY(F.Finish());
}

// '0' is the letter a plain, unsplit transaction carries. The function returns nullptr if no
// normal record matches both number and letter.
const TTransRec* Find(const TBookLists& L, int TransNo, char Letter = '0') {
  for (const TTransRec* R : L.Trans.MasterList())
    if (R->IsNormal() && R->TransNo == TransNo && R->SplitLetter == Letter) return R;
  return nullptr;
}

// The letters of every record with that number, in PartsOf order. A plain transaction gives "0".
std::string Letters(const TBookLists& L, int TransNo) {
  std::string S;
  for (int I : PartsOf(L.Trans, TransNo)) S += L.Trans.Items(I).SplitLetter;
  return S;
}

// All days fall in March 2024, after the 2024-01-01 opening balance date named in
// validationMessagesInOrder.
TDateTime Day(int D) { return EncodeDate(2024, 3, D); }

}  // namespace

class TransactFormTest : public QObject {
  Q_OBJECT
 private slots:
  void plainAndTenPartSplitSavedAndReloaded();
  void deletingPartsReletters();
  void validationMessagesInOrder();
  void backFromEmptyNewTransaction();
  void noOnBackReturnsToRememberedTransaction();
  void cancelAtSaveChangesKeepsEdits();
  void navigationSkipsTransfersOpeningBalancesAndParts();
  void deleteNeedsBothConfirmations();
  void newSubAccountAndGroupFromTheForm();
  void onlyOneKindOfAccounts();
  void selectionMessageViewRowsAndUnlock();
  void emptyBookSaysThereAreNoTransactions();
  void eachPartCheckedAgainstItsOwnBook();
  void nameCombosSortIgnoringLetterCase();
  void accountImagesAndConnectorLines();
};

void TransactFormTest::plainAndTenPartSplitSavedAndReloaded() {
  TTestBook B;
  B.StandardAccounts();
  Enter(B, tkIncome, 100, 1, Day(5), 123.45);
  QVERIFY(B.Prompts.Saw("Save new Transaction?"));

  TTransact F(*B.Host);
  // 1 selects an expense transaction, and the form's kind label confirms it.
  B.Kinds.push_back(1);
  QVERIFY(F.Begin(tmNew, -1));
  QCOMPARE(F.TransKindPanel->text(), QString("Expense Transaction"));
  Fill(F, 200, 1, Day(6), 1);
  F.SplitClick();
  QCOMPARE(F.TabControl->count(), 2);
  QCOMPARE(F.TransKindPanel->text(), QString("Split Expense Transaction"));
  // Eight clicks take the form from 2 tabs to 10, lettered A to J. The add button is disabled once
  // ten parts exist.
  for (int I = 2; I < 10; ++I) {
    QVERIFY(F.AddSplitBtn->isEnabled());
    F.AddSplitClick();
  }
  QCOMPARE(F.TabControl->count(), 10);
  QCOMPARE(F.TabControl->tabText(9), QString("J"));
  QVERIFY(!F.AddSplitBtn->isEnabled());
  // Parts B..J: each its own account and amount (part I costs I+1).
  for (int I = 1; I < 10; ++I) {
    F.TabControl->setCurrentIndex(I);
    QVERIFY(F.ChooseMain(I % 2 ? 300 : 200));
    QVERIFY(F.ChooseSub(1));
    F.NbrBoxAmount->SetValue(Money(I + 1));
  }
  QCOMPARE(F.TotalAmountLabel->text(), QString::fromStdString(FormatMoney(Money(55))));
  B.Prompts.Answers.push_back(mbYes);
  F.OKClick();
  QVERIFY(F.Finish());
  // The plain transaction took number 1, so the split is 2.
  const int No = 2;
  QCOMPARE(Letters(*B.L, No), std::string("ABCDEFGHIJ"));
  // Totals kept while the form worked.
  QCOMPARE(B.L->MainActs.FindByNo(200)->Total, Money(1 + 3 + 5 + 7 + 9));
  QCOMPARE(B.L->MainActs.FindByNo(300)->Total, Money(2 + 4 + 6 + 8 + 10));

  B.Reopen();
  QCOMPARE(B.CountKind(tkIncome), 1);
  // Ten expense records, one per part.
  QCOMPARE(B.CountKind(tkExpense), 10);
  const TTransRec* Plain = Find(*B.L, 1);
  QVERIFY(Plain);
  QCOMPARE(Plain->Amount, Money(123.45));
  QCOMPARE(Plain->Date, Day(5));
  QCOMPARE(Plain->MainActNo, 100);
  QCOMPARE(Plain->SubActNo, 1);
  QCOMPARE(Letters(*B.L, No), std::string("ABCDEFGHIJ"));
  for (int I = 0; I < 10; ++I) {
    const TTransRec* P = Find(*B.L, No, char('A' + I));
    QVERIFY(P);
    QCOMPARE(P->Amount, Money(I + 1));
    QCOMPARE(P->Date, Day(6));
    QCOMPARE(P->Kind, std::uint8_t(tkExpense));
  }
  QCOMPARE(B.L->MainActs.FindByNo(300)->Total, Money(30));

  // Reloaded into the form: ten tabs, the total of all parts.
  TTransact G(*B.Host);
  // Opening at part C puts the form on that part's tab, shows "2C" and starts locked. The total
  // label still covers all ten parts.
  QVERIFY(G.Begin(tmEditMaster, B.L->Trans.IndexOf(Find(*B.L, No, 'C'))));
  QCOMPARE(G.TabControl->count(), 10);
  QCOMPARE(G.TabControl->currentIndex(), 2);
  QCOMPARE(G.TransNoPanel->text(), QString("2C"));
  QVERIFY(G.Locked());
  QCOMPARE(G.TotalAmountLabel->text(), QString::fromStdString(FormatMoney(Money(55))));
}

void TransactFormTest::deletingPartsReletters() {
  TTestBook B;
  B.StandardAccounts();
  // Transaction 1 in two parts, transaction 2 in three.
  for (int Parts : {2, 3}) {
    TTransact F(*B.Host);
    B.Kinds.push_back(0);
    QVERIFY(F.Begin(tmNew, -1));
    Fill(F, 100, 1, Day(Parts), 10);
    F.SplitClick();
    for (int I = 2; I < Parts; ++I) F.AddSplitClick();
    for (int I = 1; I < Parts; ++I) {
      F.TabControl->setCurrentIndex(I);
      QVERIFY(F.ChooseMain(100));
      QVERIFY(F.ChooseSub(2));
      F.NbrBoxAmount->SetValue(Money(10 * (I + 1)));
    }
    B.Prompts.Answers.push_back(mbYes);
    F.OKClick();
    QVERIFY(F.Finish());
  }
  QCOMPARE(Letters(*B.L, 1), std::string("AB"));
  QCOMPARE(Letters(*B.L, 2), std::string("ABC"));

  TTransact F(*B.Host);
  QVERIFY(F.Begin(tmEditMaster, B.L->Trans.IndexOf(Find(*B.L, 1, 'A'))));
  // A transaction opened for editing is locked until EditClick.
  F.EditClick();
  QVERIFY(!F.Locked());
  // Part A of the two goes: B is left, plain, with letter '0'.
  F.TabControl->setCurrentIndex(0);
  B.Prompts.Answers.push_back(mbYes);
  F.DeleteSplitClick();
  QVERIFY(B.Prompts.Saw("Delete Split A."));
  QCOMPARE(F.TabControl->count(), 0);
  QVERIFY(F.SplitBtn->isEnabled());
  QVERIFY(!F.TotalAmountPanel->isVisibleTo(&F));
  QCOMPARE(F.TransKindPanel->text(), QString("Income Transaction"));
  QCOMPARE(F.NbrBoxAmount->Value(), Money(20));
  B.Prompts.Answers.push_back(mbYes);
  // SaveStep asks the save-changes question and, with Yes queued, saves and returns mbYes.
  QCOMPARE(F.SaveStep(), mbYes);
  QVERIFY(B.Prompts.Saw("Save changes to current Transaction?"));

  // Part B of the three goes: A and C become A and B.
  F.ForwardClick();
  QCOMPARE(F.TransNoPanel->text(), QString("2A"));
  F.EditClick();
  // After part B is deleted, the old part C is relettered B.
  F.TabControl->setCurrentIndex(1);
  B.Prompts.Answers.push_back(mbYes);
  F.DeleteSplitClick();
  QCOMPARE(F.TabControl->count(), 2);
  QCOMPARE(F.TabControl->tabText(1), QString("B"));
  B.Prompts.Answers.push_back(mbYes);
  F.OKClick();
  QVERIFY(F.Finish());

  B.Reopen();
  QCOMPARE(Letters(*B.L, 1), std::string("0"));
  QCOMPARE(Find(*B.L, 1)->Amount, Money(20));
  QCOMPARE(Find(*B.L, 1)->SubActNo, 2);
  QCOMPARE(Letters(*B.L, 2), std::string("AB"));
  QCOMPARE(Find(*B.L, 2, 'A')->Amount, Money(10));
  QCOMPARE(Find(*B.L, 2, 'B')->Amount, Money(30));
  // Account 100 holds 20 + 10 + 30 = 60.
  QCOMPARE(B.L->MainActs.FindByNo(100)->Total, Money(60));
}

void TransactFormTest::validationMessagesInOrder() {
  TTestBook B;
  B.StandardAccounts();
  // The opening balance date used here is 2024-01-01.
  const std::string DateMsg =
      "The date you have entered is less than the Opening Balance date for the Book you have selected.  If you want "
      "this Transaction to be in this book you must enter a date greater than or equal to '" +
      FormatDate(EncodeDate(2024, 1, 1)) + "'";
  TTransact F(*B.Host);
  B.Kinds.push_back(0);
  QVERIFY(F.Begin(tmNew, -1));
  // All of main, sub, book, amount and date start invalid, so each check below has something to
  // fail.
  F.BookCombo->setCurrentIndex(-1);
  F.NbrBoxAmount->SetValue(0);
  F.DateEditBtn->setDate(QDateOf(EncodeDate(2023, 12, 31)));
  // Each step mends the previous failure and meets the next one.
  struct TStep {
    std::function<void()> Mend;
    std::string Message;
  } Steps[] = {
      {[] {}, "Main Account not valid!"},
      {[&] { F.ChooseMain(100); }, "Sub Account not valid!"},
      {[&] { F.ChooseSub(1); }, "You must select a Book for this Transaction"},
      {[&] { F.ChooseBook(0); }, DateMsg},
      {[] {}, "Amount not valid!"},  // the picker was set to the opening balance date
  };
  // Each step shows two prompts: first the save question, answered Yes, then the warning. The
  // warnings come out in the order main, sub, book, date, amount.
  for (const TStep& S : Steps) {
    S.Mend();
    B.Prompts.ClearShown();
    B.Prompts.Answers.push_back(mbYes);
    QCOMPARE(F.SaveStep(), mbCancel);
    QCOMPARE(B.Prompts.Shown.size(), std::size_t(2));
    QCOMPARE(B.Prompts.Shown[1].Text, S.Message);
    QVERIFY(B.Prompts.Shown[1].Kind == TMsgKind::Warning);
  }
  // The date failure itself moved the picker to the opening balance date, which is why the amount
  // step mends nothing.
  QCOMPARE(F.DateEditBtn->date(), QDateOf(EncodeDate(2024, 1, 1)));
  // Negative amounts fail like 0; the opening balance date itself passes.
  F.NbrBoxAmount->SetValue(Money(-5));
  B.Prompts.Answers.push_back(mbYes);
  QCOMPARE(F.SaveStep(), mbCancel);
  QCOMPARE(B.Prompts.Shown.back().Text, std::string("Amount not valid!"));
  F.NbrBoxAmount->SetValue(Money(5));
  B.Prompts.Answers.push_back(mbYes);
  // A successful save of a new transaction moves the form into tmEditMaster on that record.
  QCOMPARE(F.SaveStep(), mbYes);
  QCOMPARE(B.CountKind(tkIncome), 1);
  QCOMPARE(F.Mode(), int(tmEditMaster));
}

void TransactFormTest::backFromEmptyNewTransaction() {
  TTestBook B;
  B.StandardAccounts();
  Enter(B, tkIncome, 100, 1, Day(1), 1);
  {
    // The only transaction: Back shows it.
    TTransact F(*B.Host);
    // Leaving an untouched new transaction raises no prompt.
    QVERIFY(F.Begin(tmNew, -1));
    B.Prompts.ClearShown();
    F.BackClick();
    QVERIFY(B.Prompts.Shown.empty());  // nothing typed, nothing asked
    QCOMPARE(F.TransNoPanel->text(), QString("1"));
    QCOMPARE(F.Mode(), int(tmEditMaster));
  }
  Enter(B, tkIncome, 100, 1, Day(2), 2);
  Enter(B, tkExpense, 200, 1, Day(3), 3);
  TTransact F(*B.Host);
  QVERIFY(F.Begin(tmNew, -1));
  // With three transactions, Back from a new one shows 2 here. Forward then reaches 3 and is
  // disabled on it.
  F.BackClick();
  QCOMPARE(F.TransNoPanel->text(), QString("2"));
  QCOMPARE(F.Kind(), int(tkIncome));
  QVERIFY(F.ForwardBtn->isEnabled());
  F.ForwardClick();
  QCOMPARE(F.TransNoPanel->text(), QString("3"));
  QCOMPARE(F.TransKindPanel->text(), QString("Expense Transaction"));
  QVERIFY(!F.ForwardBtn->isEnabled());
}

void TransactFormTest::noOnBackReturnsToRememberedTransaction() {
  TTestBook B;
  B.StandardAccounts();
  for (int D = 1; D <= 3; ++D) Enter(B, tkIncome, 100, 1, Day(D), D);
  TTransact F(*B.Host);
  QVERIFY(F.Begin(tmEditMaster, B.L->Trans.IndexOf(Find(*B.L, 1))));
  QCOMPARE(F.TransNoPanel->text(), QString("1"));
  // New from transaction 1 offers the next free number, 4.
  F.NewClick();
  QCOMPARE(F.Mode(), int(tmNew));
  QCOMPARE(F.TransNoPanel->text(), QString("4"));
  F.NbrBoxAmount->SetValue(Money(99));
  B.Prompts.ClearShown();
  // Answering No to the save question discards the typed amount and returns to transaction 1, the
  // one shown before New, so the count stays at 3.
  B.Prompts.Answers.push_back(mbNo);
  F.BackClick();
  QCOMPARE(B.Prompts.Texts().at(0), std::string("Save new Transaction?"));
  QCOMPARE(F.TransNoPanel->text(), QString("1"));
  QCOMPARE(B.CountKind(tkIncome), 3);
  F.reject();
  QVERIFY(!F.Finish());
}

void TransactFormTest::cancelAtSaveChangesKeepsEdits() {
  TTestBook B;
  B.StandardAccounts();
  Enter(B, tkIncome, 100, 1, Day(1), 1);
  Enter(B, tkIncome, 100, 1, Day(2), 2);
  TTransact F(*B.Host);
  QVERIFY(F.Begin(tmEditMaster, B.L->Trans.IndexOf(Find(*B.L, 2))));
  F.EditClick();
  F.NbrBoxAmount->SetValue(Money(7));
  // Cancel at the save-changes prompt stops the move. The form keeps the unsaved 7, while the
  // record still holds 2.
  B.Prompts.Answers.push_back(mbCancel);
  F.BackClick();
  QCOMPARE(F.TransNoPanel->text(), QString("2"));
  QCOMPARE(F.NbrBoxAmount->Value(), Money(7));
  QVERIFY(F.Modified());
  QCOMPARE(Find(*B.L, 2)->Amount, Money(2));
  // Yes saves it in place; the file has it after reopening.
  B.Prompts.Answers.push_back(mbYes);
  F.BackClick();
  QCOMPARE(F.TransNoPanel->text(), QString("1"));
  QVERIFY(F.Finish());
  B.Reopen();
  QCOMPARE(Find(*B.L, 2)->Amount, Money(7));
  QCOMPARE(B.CountKind(tkIncome), 2);
  // Account 100 holds 1 + 7 = 8 after the edit.
  QCOMPARE(B.L->MainActs.FindByNo(100)->Total, Money(8));
}

void TransactFormTest::navigationSkipsTransfersOpeningBalancesAndParts() {
  TTestBook B;
  B.StandardAccounts();
  // A second book with its opening balance on day 2, a transfer pair on day 3, a split on day 4.
  auto* Bk = new TBookRec;
  Bk->BookNo = 1;
  Bk->Name = "Tin";
  B.L->Books.Add(Bk);
  TTransRec& OB = B.AddRaw(tkOpenBal, 10, Day(2), Money(50), 1);
  Bk->OpenBalNo = 10;
  Bk->OpenBal = &OB;
  B.AddRaw(tkIncome, 1, Day(1), Money(1), 0, 100, 1);
  B.AddRaw(tkTransferFrom, 11, Day(3), Money(5), 0, 12, 0, 1);
  B.AddRaw(tkTransferTo, 12, Day(3), Money(5), 1, 11, 0, 0);
  B.AddRaw(tkIncome, 13, Day(4), Money(2), 0, 100, 1, 0, 'A');
  B.AddRaw(tkIncome, 13, Day(4), Money(3), 0, 100, 2, 0, 'B');
  B.AddRaw(tkIncome, 13, Day(4), Money(4), 0, 100, 1, 0, 'C');
  B.AddRaw(tkExpense, 14, Day(5), Money(6), 0, 200, 1);
  // RecalcAll brings totals and derived fields up to date after the raw additions.
  RecalcAll(*B.L);

  TTransact F(*B.Host);
  QVERIFY(F.Begin(tmEditMaster, B.L->Trans.IndexOf(Find(*B.L, 1))));
  QVERIFY(!F.BackBtn->isEnabled());
  QStringList Seen{F.TransNoPanel->text()};
  // Going forward skips the opening balance and both transfer records and stops once on the split
  // at its first part.
  while (F.ForwardBtn->isEnabled()) {
    F.ForwardClick();
    Seen << F.TransNoPanel->text();
  }
  QCOMPARE(Seen, (QStringList{"1", "13A", "14"}));
  // Going back, the split is entered at its last part, C, and all three tabs are loaded.
  F.BackClick();
  QCOMPARE(F.TransNoPanel->text(), QString("13C"));  // the part it lands on is shown
  QCOMPARE(F.TabControl->count(), 3);
  F.BackClick();
  QCOMPARE(F.TransNoPanel->text(), QString("1"));
  F.BackClick();  // nothing earlier: stays
  QCOMPARE(F.TransNoPanel->text(), QString("1"));
}

void TransactFormTest::deleteNeedsBothConfirmations() {
  TTestBook B;
  B.StandardAccounts();
  Enter(B, tkIncome, 100, 1, Day(1), 10);
  Enter(B, tkIncome, 100, 2, Day(2), 20);
  Enter(B, tkExpense, 200, 1, Day(3), 5);
  // The transaction worksheet is showing with its first three rows (opening balance, 1, 2)
  // scrolled off the top.
  std::vector<int> RowsDeleted;
  // The host reports the transactions worksheet as showing with row 3 on top, and it records what
  // the form says was deleted.
  B.Host->ShowingWorksheet = [] { return int(wsTransactions); };
  B.Host->TransTopRow = [] { return 3; };
  B.Host->TransRowsDeleted = [&](int Deleted, int Above) { RowsDeleted = {Deleted, Above}; };
  TTransact F(*B.Host);
  QVERIFY(F.Begin(tmEditMaster, B.L->Trans.IndexOf(Find(*B.L, 2))));
  // No at the question; Yes but no Ctrl+click; the password refused.
  B.Prompts.Answers.push_back(mbNo);
  F.DeleteClick();
  B.Prompts.Answers.push_back(mbYes);
  B.CtrlAnswers.push_back(false);
  F.DeleteClick();
  B.PasswordOk = false;
  F.DeleteClick();
  B.PasswordOk = true;
  QCOMPARE(B.CountKind(tkIncome), 2);
  QCOMPARE(B.CtrlAsked.size(), std::size_t(1));
  QVERIFY(B.Prompts.Saw("Delete this Transaction."));

  B.Prompts.Answers.push_back(mbYes);
  // After a deletion the form shows the nearest earlier transaction and is locked again.
  F.DeleteClick();
  QCOMPARE(B.CountKind(tkIncome), 1);
  QCOMPARE(F.TransNoPanel->text(), QString("1"));  // the nearest earlier one
  QVERIFY(F.Locked());
  QCOMPARE(B.L->MainActs.FindByNo(100)->Total, Money(10));
  // Transaction 2 was the only entry on 100-2, so that sub account drops to 0.
  QCOMPARE(B.L->SubActs.FindByNo(100, 2)->Total, Money(0));
  // The first one goes too: the later one is shown.
  B.Prompts.Answers.push_back(mbYes);
  // With no earlier transaction left, the later one, 3, is shown.
  F.DeleteClick();
  QCOMPARE(F.TransNoPanel->text(), QString("3"));
  F.reject();
  QVERIFY(F.Finish());
  // The report says two rows were deleted, both of them above top row 3.
  QCOMPARE(RowsDeleted, (std::vector<int>{2, 2}));
  QCOMPARE(B.L->MainActs.FindByNo(100)->Total, Money(0));
  QCOMPARE(B.L->MainActs.FindByNo(200)->Total, Money(5));
  QCOMPARE(B.L->Trans.IncomeTotal, Money(0));
  QCOMPARE(B.L->Trans.ExpenseTotal, Money(5));

  B.Reopen();
  QCOMPARE(B.CountKind(tkIncome), 0);
  QCOMPARE(B.CountKind(tkExpense), 1);
  QCOMPARE(B.L->MainActs.FindByNo(200)->Total, Money(5));

  // Deleting the last one leaves an empty, locked form.
  TTransact G(*B.Host);
  QVERIFY(G.Begin(tmEditMaster, B.L->Trans.IndexOf(Find(*B.L, 3))));
  B.Prompts.Answers.push_back(mbYes);
  G.DeleteClick();
  // Once the last transaction is gone, the position is -1 and delete and both navigation buttons
  // are disabled.
  QCOMPARE(G.CurrentPosition(), -1);
  QVERIFY(!G.DeleteBtn->isEnabled());
  QVERIFY(!G.BackBtn->isEnabled() && !G.ForwardBtn->isEnabled());
  QCOMPARE(B.CountKind(tkExpense), 0);
}

void TransactFormTest::newSubAccountAndGroupFromTheForm() {
  TTestBook B;
  B.StandardAccounts();
  TTransact F(*B.Host);
  QVERIFY(F.Begin(tmNew, -1));
  QVERIFY(F.ChooseMain(100));
  // Names queues the answers to the name prompt in turn. The blank name, reported as '', and the
  // name 'shop', reported as already in use, are both refused. "Market" then becomes the next sub
  // number, 100-3, and is selected in the form.
  B.Names = {"  ", "shop", "Market"};
  F.NewSubClick();
  QVERIFY(B.Prompts.Saw("'' is not a valid Account Name."));
  QVERIFY(B.Prompts.Saw("The Sub Account name 'shop' is already in use."));
  const TSubActRec* Sub = B.L->SubActs.FindByNo(100, 3);
  QVERIFY(Sub);
  QCOMPARE(Sub->Name, std::string("Market"));
  QVERIFY(Sub->InSelection);
  QCOMPARE(F.ComboSubNum->currentText(), QString("100-3"));

  // While an account selection is active, the new group is left outside the selection. The flag is
  // global and is reset straight after.
  AccountSelActive = true;
  B.Names = {"Fair"};
  F.NewGrpClick();
  AccountSelActive = false;
  const TGroupRec* G = B.L->Groups.FindPtr(1);
  QVERIFY(G);
  QVERIFY(!G->InSelection);
  QCOMPARE(F.ComboGrpName->currentText(), QString("Fair"));
  // The default group stays at the top of the name combo.
  QCOMPARE(F.ComboGrpName->itemText(0), QString("General <default>"));
  B.Reopen();
  QVERIFY(B.L->SubActs.FindByNo(100, 3));
  QCOMPARE(B.L->Groups.FindPtr(1)->Name, std::string("Fair"));
}

void TransactFormTest::onlyOneKindOfAccounts() {
  TTestBook B;
  B.AddMain(200, "Rent", tkExpense, 6);
  B.AddSub(200, 1, "Landlord");
  TTransact F(*B.Host);
  // The -1 answer would cancel the kind choice, so Begin succeeding shows that the choice was
  // never asked.
  B.Kinds.push_back(-1);  // never asked
  QVERIFY(F.Begin(tmNew, -1));
  QCOMPARE(F.Kind(), int(tkExpense));
  QVERIFY(B.Prompts.Saw("This Transaction can only be an Expense Transaction because no Income Accounts exist.  "
                        "To create some Income Accounts, click the 'Accounts' button on the main form."));
  // With both kinds, a cancelled choice opens nothing.
  B.AddMain(100, "Sales", tkIncome, 0);
  TTransact G(*B.Host);
  // Now that both kinds exist, the -1 answer cancels the choice and Begin fails.
  B.Kinds = {-1};
  QVERIFY(!G.Begin(tmNew, -1));
}

void TransactFormTest::selectionMessageViewRowsAndUnlock() {
  TTestBook B;
  B.StandardAccounts();
  Enter(B, tkIncome, 100, 1, Day(1), 1);
  // A new record made while a group selection is on brings the visibility warning.
  GroupSelActive = true;
  B.Prompts.ClearShown();
  Enter(B, tkExpense, 200, 1, Day(2), 2);
  GroupSelActive = false;
  QVERIFY(B.Prompts.Saw("New Record(s) you have entered might not be visible because there is a Selection on."));
  // RecalcAll gives the record a worksheet row, ViewIndex, for tmEditViewRow to open at.
  RecalcAll(*B.L);

  // Opened at a worksheet row: the row's record, locked; Unlock needs the Editing password.
  const TTransRec* Second = Find(*B.L, 2);
  QVERIFY(Second->ViewIndex >= 0);
  TTransact F(*B.Host);
  QVERIFY(F.Begin(tmEditViewRow, Second->ViewIndex));
  QCOMPARE(F.TransNoPanel->text(), QString("2"));
  QCOMPARE(F.windowTitle(), QString("Transactions"));
  QVERIFY(F.Locked());
  // While locked, the detail fields and Split are disabled.
  QVERIFY(!F.DetailArea->isEnabled() && !F.SplitBtn->isEnabled());
  B.PasswordOk = false;
  F.EditClick();
  QVERIFY(F.Locked());
  B.PasswordOk = true;
  F.EditClick();
  QVERIFY(!F.Locked());
  QVERIFY(F.DetailArea->isEnabled() && F.SplitBtn->isEnabled() && !F.EditBtn->isEnabled());
  // The Adding password guards New.
  B.PasswordOk = false;
  // With the password refused, New leaves the form in its row mode.
  F.NewClick();
  QCOMPARE(F.Mode(), int(tmEditViewRow));
  F.reject();
  QVERIFY(!F.Finish());
}

void TransactFormTest::emptyBookSaysThereAreNoTransactions() {
  TTestBook B;
  B.StandardAccounts();
  TTransact F(*B.Host);
  // Position 0 in an empty book leaves the form locked, with delete, find and back disabled.
  QVERIFY(F.Begin(tmEditMaster, 0));
  QVERIFY(F.Locked());
  QVERIFY(!F.DeleteBtn->isEnabled() && !F.FindBtn->isEnabled() && !F.BackBtn->isEnabled());
  F.show();
  // The message appears only once the form is shown and events run, hence QTRY_VERIFY.
  QTRY_VERIFY(B.Prompts.Saw("There are no Transactions.  Click the 'New' button to create some."));
  F.NewClick();
  QCOMPARE(F.Mode(), int(tmNew));
  QVERIFY(!F.Locked());
  QCOMPARE(F.DateEditBtn->date(), QDate::currentDate());  // no transactions yet: today
  F.reject();
}

void TransactFormTest::eachPartCheckedAgainstItsOwnBook() {
  TTestBook B;
  B.StandardAccounts();
  auto* Tin = new TBookRec;
  Tin->BookNo = 1;
  Tin->Name = "Tin";
  B.L->Books.Add(Tin);
  // Book 1's opening balance is on day 10, so day 5 is too early for that book.
  Tin->OpenBal = &B.AddRaw(tkOpenBal, 40, Day(10), 0, 1);
  Tin->OpenBalNo = 40;
  const int No = B.L->Trans.NextTransNo();
  TTransact F(*B.Host);
  QVERIFY(F.Begin(tmNew, -1));
  Fill(F, 100, 1, Day(5), 1, 1);  // part A: Tin, before Tin's opening balance
  F.SplitClick();
  Fill(F, 100, 2, Day(5), 2, 0);  // part B on show: the first book, a valid date
  B.Prompts.ClearShown();
  B.Prompts.Answers.push_back(mbYes);
  // The failing part is checked even though part B is on show. SaveStep switches to tab A and
  // moves the date to day 10, so the second save passes.
  QCOMPARE(F.SaveStep(), mbCancel);
  QVERIFY(B.Prompts.Shown.back().Text.find("less than the Opening Balance date") != std::string::npos);
  QCOMPARE(F.TabControl->currentIndex(), 0);
  QCOMPARE(F.DateEditBtn->date(), QDateOf(Day(10)));
  B.Prompts.Answers.push_back(mbYes);
  QCOMPARE(F.SaveStep(), mbYes);
  QVERIFY(Find(*B.L, No, 'A') && Find(*B.L, No, 'B'));
  // Part A is saved with the corrected date in book 1, and part B keeps day 5 in book 0.
  QCOMPARE(Find(*B.L, No, 'A')->Date, Day(10));
  QCOMPARE(Find(*B.L, No, 'A')->BookNo, std::int16_t(1));
  QCOMPARE(Find(*B.L, No, 'B')->Date, Day(5));
}

void TransactFormTest::nameCombosSortIgnoringLetterCase() {
  TTestBook B;
  // In code-point order every capital comes first: "Banana" before "apple".
  B.AddMain(100, "cherry", tkIncome, 0);
  B.AddMain(200, "Banana", tkIncome, 0);
  B.AddMain(300, "apple", tkIncome, 0);
  B.AddSub(200, 1, "gamma");
  B.AddSub(200, 2, "Beta");
  B.AddSub(200, 3, "alpha");
  for (const char* Name : {"misc", "Household", "business"}) B.L->Groups.NewGroup(Name);
  auto Texts = [](QComboBox* C) {
    QStringList T;
    for (int I = 0; I < C->count(); ++I) T << C->itemText(I);
    return T;
  };

  TTransact F(*B.Host);
  QVERIFY(F.Begin(tmNew, -1));
  QCOMPARE(Texts(F.ComboMainName), (QStringList{"apple", "Banana", "cherry"}));
  // The default group comes first, and the rest sort ignoring case.
  QCOMPARE(Texts(F.ComboGrpName), (QStringList{"General <default>", "business", "Household", "misc"}));
  // Choosing by name still finds the matching number.
  F.ComboMainName->setCurrentIndex(1);
  QCOMPARE(F.ComboMainNum->currentText(), QString("200"));
  QCOMPARE(Texts(F.ComboSubName), (QStringList{"alpha", "Beta", "gamma"}));
  F.ComboSubName->setCurrentIndex(1);
  QCOMPARE(F.ComboSubNum->currentText(), QString("200-2"));
  // Index 2 of the sorted names is "Household", which is also master list index 2. The groups are
  // created as misc, Household, business after the default.
  F.ComboGrpName->setCurrentIndex(2);
  QCOMPARE(F.ComboGrpNum->currentText(), QString::fromStdString(B.L->Groups.MasterList()[2]->NumberText()));
  QCOMPARE(QString::fromStdString(B.L->Groups.MasterList()[2]->Name), QString("Household"));
}

QTEST_MAIN(TransactFormTest)
#include "TransactFormTest.moc"

namespace {
// The colour inside an account image's coin, left of its arrow.
QColor CoinColour(TAccountImage* I) { return I->grab().toImage().pixelColor(4, 11); }
}  // namespace

void TransactFormTest::accountImagesAndConnectorLines() {
  TTestBook B;
  B.StandardAccounts();
  {
    // No transactions: both pictures are plain button face.
    TTransact F(*B.Host);
    // With no transactions both images are blank, so their coins show the button face colour.
    QVERIFY(F.Begin(tmEditMaster, 0));
    F.show();
    QTRY_VERIFY(B.Prompts.Saw("There are no Transactions.  Click the 'New' button to create some."));
    for (TAccountImage* I : {F.MainActImage, F.SubActImage}) {
      QCOMPARE(I->Look(), TAccountImage::alBlank);
      QCOMPARE(CoinColour(I), I->palette().color(QPalette::Button));
    }
    F.reject();
  }
  Enter(B, tkIncome, 100, 1, Day(1), 1);
  Enter(B, tkExpense, 200, 1, Day(2), 2);
  TTransact F(*B.Host);
  QVERIFY(F.Begin(tmEditMaster, 0));
  F.show();
  const struct {
    int Kind;
    TAccountImage::TLook Look;
    QColor Colour;
  } Cases[] = {{tkIncome, TAccountImage::alIncome, IncomeColour()}, {tkExpense, TAccountImage::alExpense, ExpenseColour()}};
  // Transaction 1 is income and Forward moves to 2, an expense. Both images follow the kind, each
  // with its own look and coin colour.
  for (const auto& C : Cases) {
    QCOMPARE(F.Kind(), C.Kind);
    for (TAccountImage* I : {F.MainActImage, F.SubActImage}) {
      QCOMPARE(I->Look(), C.Look);
      QCOMPARE(CoinColour(I), C.Colour);
    }
    F.ForwardClick();
  }
  // A line joins each main account field to the sub account field below it.
  const QImage Area = F.DetailArea->grab().toImage();
  const QColor Dark = F.DetailArea->palette().color(QPalette::Dark);
  for (auto [Upper, Lower] : {std::pair<QWidget*, QWidget*>{F.ComboMainNum, F.ComboSubNum},
                              {F.ComboMainName, F.ComboSubName}}) {
    const QRect A = Upper->geometry(), Bl = Lower->geometry();
    // There must be a gap of more than two pixels between the fields for a line pixel to be
    // sampled.
    QVERIFY(Bl.top() > A.bottom() + 2);
    // The sample point is halfway down the gap and half the narrower field's width in from the
    // upper field's left edge. It is scaled by devicePixelRatio because the grabbed image is in
    // device pixels.
    const QPoint P(A.left() + std::min(A.width(), Bl.width()) / 2, (A.bottom() + Bl.top()) / 2);
    QCOMPARE(Area.pixelColor(P * F.DetailArea->devicePixelRatio()), Dark);
  }
  F.reject();
}
