// The account editor and the main account dialog, driven on a real book file that is read back
// after the editing to see what was written through.
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QToolButton>
#include <QtTest>

#include "AccountsTestSupport.h"
#include "ActSearchForm.h"
#include "BookFileFixture.h"
#include "CatForm.h"
#include "GroupForm.h"
#include "MainActForm.h"
#include "NewEditCat.h"
#include "NewMainActForm.h"
#include "NumberBox.h"
#include "SelectBoxes.h"
#include "TextInputForm.h"

namespace {

// The first category with exactly this name gives its ID; -1 when none matches.
int CatIDOf(const TBookLists& L, const std::string& Name) {
  for (const TCatRec* C : L.Cats.MasterList())
    if (C->Name == Name) return C->CatID;
  return -1;
}

// The first row whose text is exactly Text; -1 when none matches.
int ListRow(QListWidget* W, const QString& Text) {
  for (int I = 0; I < W->count(); ++I)
    if (W->item(I)->text() == Text) return I;
  return -1;
}

// Each row becomes "number name," with a trailing comma, as in "100-1 Office,". One string
// comparison then checks the order and the count of rows.
std::string Entries(const TActBox* Box) {
  std::string S;
  for (int I = 0; I < Box->ItemCount(); ++I) S += Box->Item(I)->NumberText() + " " + Box->Item(I)->Name + ",";
  return S;
}

}  // namespace

class AccountEditorTest : public QObject {
  Q_OBJECT
  TScriptPrompts Prompts;
  // The operation codes the password gate was asked about, in order; GateAnswer is what the gate
  // returns.
  std::vector<int> GateAsked;
  bool GateAnswer = true;

 private slots:
  void init() {
    // Fresh prompts for each test keep scripted answers and recorded messages from carrying over;
    // cleanup unhooks the prompts and the gate again.
    Prompts = TScriptPrompts();
    SetAccountPrompts(&Prompts);
    GateAsked.clear();
    GateAnswer = true;
    // The gate records each request and answers with GateAnswer, so a test can refuse the password
    // midway.
    SetAccountPasswordGate([this](int Op) {
      GateAsked.push_back(Op);
      return GateAnswer;
    });
  }
  void cleanup() {
    SetAccountPrompts(nullptr);
    SetAccountPasswordGate(nullptr);
  }

  void MainDialogProposesAndStepsNumbers() {
    TBookFile B;
    TNewMainActForm D(B.L);
    // On an empty book the first proposed number is 100, and the kind toggle starts on income.
    D.Prepare(0, -1);
    QCOMPARE(D.windowTitle(), QString("New Main Account"));
    QCOMPARE(D.NumberEdit->text(), QString("100"));
    QVERIFY(D.InToggle->isChecked() && D.InToggle->isEnabled());
    QCOMPARE(D.CatListBox->count(), 4);  // the income categories
    B.AddMain(100, "Sales", 1, 0);
    B.AddMain(200, "Fees", 1, 0);
    D.Prepare(0, -1);
    QCOMPARE(D.NumberEdit->text(), QString("300"));
    D.NumberEdit->setText("250");
    // Up from 250 goes to the next free multiple of 100 above it, 300.
    QTest::keyClick(D.NumberEdit, Qt::Key_Up);
    QCOMPARE(D.NumberEdit->text(), QString("300"));
    D.NumberEdit->setText("450");
    D.DownBtn->click();  // 400 is free: the nearest free multiple below it
    QCOMPARE(D.NumberEdit->text(), QString("300"));
    // From 300, Up goes to 400, which is free.
    D.UpBtn->click();
    QCOMPARE(D.NumberEdit->text(), QString("400"));
    // The window is shown and activated so that moving focus away from the number field really
    // happens.
    D.show();
    D.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&D));
    D.NumberEdit->setFocus();
    D.NumberEdit->setText("0");
    D.NameEdit->setFocus();  // leaving "0" gives the first free of 101, 201 ...
    QCOMPARE(D.NumberEdit->text(), QString("101"));
    // Switching to expense refills the category list; picking Wages shows its description.
    D.ExToggle->click();
    QCOMPARE(ListRow(D.CatListBox, "Wages") >= 0, true);
    D.CatListBox->setCurrentRow(ListRow(D.CatListBox, "Wages"));
    QCOMPARE(D.Memo1->toPlainText(), QString("For wages."));
  }

  void MainDialogRefusals() {
    TBookFile B;
    B.AddMain(100, "Sales", 1, 0);
    TNewMainActForm D(B.L);
    D.Prepare(0, -1);
    // No category is selected, so the fourth refusal is the one about the category.
    D.CatListBox->setCurrentRow(-1);
    D.CatListBox->clearSelection();
    D.NumberEdit->setText("100");
    D.OKClicked();
    D.NumberEdit->setText("300");
    D.NameEdit->setText("  ");
    D.OKClicked();
    D.NameEdit->setText("SALES");
    D.OKClicked();
    D.NameEdit->setText("Interest");
    D.OKClicked();
    // Each OK is refused in turn: number taken, blank name (shown trimmed), the same name in other
    // letter case, no category.
    QCOMPARE(Prompts.Messages, (std::vector<std::string>{"The Account number you have entered already in use.",
                                                          "'' is not a valid Account Name.",
                                                          "The name 'SALES' is already being used.",
                                                          "You Must Select an Accounting Category"}));
    // Result 0 means the dialog has not been accepted yet.
    QCOMPARE(D.result(), 0);
    D.CatListBox->setCurrentRow(ListRow(D.CatListBox, "Other Income"));
    D.OKClicked();
    QCOMPARE(D.result(), int(QDialog::Accepted));
    // The accepted number and category are left in the dialog's members for the caller.
    QCOMPARE(D.Number, 300);
    QCOMPARE(D.CatID, std::int16_t(CatIDOf(B.L, "Other Income")));
    // Editing keeps its own number and name without a refusal.
    D.Prepare(1, 0);
    QCOMPARE(D.windowTitle(), QString("Edit Main Account"));
    QVERIFY(!D.InToggle->isEnabled() && !D.ExToggle->isEnabled());
    D.CatListBox->setCurrentRow(0);
    D.OKClicked();
    QCOMPARE(D.result(), int(QDialog::Accepted));
    // The count is still 4, so the edit of Sales under its own number and name was not refused.
    QCOMPARE(Prompts.Messages.size(), std::size_t(4));
  }

  void NewAccountsAreWrittenThrough() {
    TBookFile B;
    TMainActForm F(B.L);
    F.Prepare(0, -1);
    // On an empty book only New is enabled.
    QVERIFY(!F.NewSubBtn->isEnabled() && !F.EditBtn->isEnabled() && F.NewBtn->isEnabled());
    F.show();
    // QTRY_COMPARE lets the event loop run until the message appears after the form is shown.
    QTRY_COMPARE(Prompts.LastMessage(), std::string("There a no Accounts.  Click the 'New' button to create some"));
    // The handler fills in the dialog that the New click below opens.
    WhenModal<TNewMainActForm>([](TNewMainActForm* D) {
      D->ExToggle->click();
      D->NameEdit->setText("Rent");
      D->CatListBox->setCurrentRow(ListRow(D->CatListBox, "Overheads"));
      D->OKClicked();
    });
    F.NewBtn->click();
    // The first free number, 100, was taken for the new expense account.
    QCOMPARE(F.ActNoPanel->text(), QString("#100"));
    QCOMPARE(F.ActNamePanel->text(), QString("Rent"));
    QCOMPARE(F.ActCatPanel->text(), QString("Overheads"));

    for (const char* Name : {"Office", "Shed", "Garage"}) {
      F.NewSubBtn->click();
      QVERIFY(F.SubOKBtn->isVisible());
      QCOMPARE(F.SubOKBtn->text(), QString("&Save New Sub Account"));
      // The pending row shows up highlighted under a placeholder name, and it takes the typed name
      // as the keys arrive.
      QCOMPARE(F.SelectBox->Item(F.SelectBox->HighlightedIndex())->Name, std::string("<New Sub Account>"));
      QTest::keyClicks(F.NameEdit, Name);
      QCOMPARE(F.SelectBox->Item(F.SelectBox->HighlightedIndex())->Name, std::string(Name));  // renamed as typed
      F.PhoneEdit->setText("555 0100");
      // The suburb is longer than 35 characters, so the read-back below sees it cut.
      F.SuburbEdit->setText("A suburb with a name longer than thirty-five letters");
      F.SaveSubClicked();
      QVERIFY(F.Locked());
      QVERIFY(!F.SubOKBtn->isVisible());
    }
    // The rows are in name order; the numbers follow the order of creation.
    QCOMPARE(Entries(F.SelectBox), std::string("100-3 Garage,100-1 Office,100-2 Shed,"));
    // Deleting 1 frees its number for the next new sub account.
    F.SelectBox->SetHighlightedIndex(1);
    F.DelSubBtn->click();
    QCOMPARE(Prompts.Confirmations.back(), std::string("Delete Sub Account - 'Office'"));
    F.NewSubBtn->click();
    // The number Office left free is used again.
    QCOMPARE(F.NumberLabel->text(), QString("100 - 1"));
    QTest::keyClicks(F.NameEdit, "shed");
    F.SaveSubClicked();
    // The name check ignores letter case, so "shed" is refused. The new entry stays pending, and
    // Yard can be saved in its place.
    QCOMPARE(Prompts.LastMessage(), std::string("The Sub Account name 'shed' is already in use."));
    F.NameEdit->setText("Yard");
    F.SaveSubClicked();
    F.accept();
    QVERIFY(F.Changed());
    // The gate is asked once when each add or delete starts; the refused and retried save of the
    // last sub account does not ask again.
    QCOMPARE(GateAsked, (std::vector<int>{poAdding, poAdding, poAdding, poAdding, poDeleting, poAdding}));

    // Reading the file back shows what reached the disk, not only the lists in memory.
    TBookLists R;
    QVERIFY(B.ReadBack(R));
    QCOMPARE(R.MainActs.Count(), 1);
    const TMainActRec& Rent = R.MainActs.Items(0);
    QCOMPARE(Rent.ActNo, 100);
    QCOMPARE(Rent.Name, std::string("Rent"));
    QCOMPARE(int(Rent.Kind), 2);
    QCOMPARE(Rent.CatID, CatIDOf(R, "Overheads"));
    // Office was deleted, leaving Yard, Shed and Garage.
    QCOMPARE(R.SubActs.Count(), 3);
    const TSubActRec* Yard = R.SubActs.FindByNo(100, 1);
    QVERIFY(Yard && Yard->Name == "Yard");
    const TSubActRec* Shed = R.SubActs.FindByNo(100, 2);
    QVERIFY(Shed && Shed->Name == "Shed");
    QCOMPARE(Shed->Phone, std::string("555 0100"));
    QCOMPARE(Shed->Suburb, std::string("A suburb with a name longer than th"));  // cut to 35
    QCOMPARE(int(Shed->Kind), 2);
  }

  void RenumberingCarriesIntoSubAccountsAndTransactions() {
    TBookFile B;
    const int Sales = CatIDOf(B.L, "General Income");
    B.AddMain(100, "Sales", 1, Sales);
    B.AddMain(200, "Fees", 1, Sales);
    B.AddSub(100, 1, "Shop");
    B.AddSub(100, 2, "Web");
    B.AddSub(200, 1, "Bank");
    B.AddTrans(1, tkIncome, 100, 1, 0);
    B.AddTrans(2, tkIncome, 100, 2, 0);
    B.AddTrans(3, tkIncome, 200, 1, 0);
    B.AddTrans(100, tkTransferFrom, 101, 0, 0);  // a transfer pair: partners 100 and 101
    B.AddTrans(101, tkTransferTo, 100, 0, 0);
    TMainActForm F(B.L);
    F.Prepare(0, -1);
    // The first OK is refused because 200 is taken; the second accepts 700.
    WhenModal<TNewMainActForm>([](TNewMainActForm* D) {
      D->NumberEdit->setText("200");
      D->OKClicked();  // taken: refused, the dialog stays
      D->NumberEdit->setText("700");
      D->NameEdit->setText("Shop sales");
      D->OKClicked();
    });
    // Edit opens on the account shown, Sales.
    F.EditBtn->click();
    QCOMPARE(Prompts.Messages, std::vector<std::string>{"The Account number you have entered already in use."});
    QCOMPARE(Prompts.Confirmations,
             std::vector<std::string>{"The Account Number has been changed.  Do you want to save the changes to the Account Number?"});
    QCOMPARE(F.ActNoPanel->text(), QString("#700"));
    // The main accounts are in number order, so 700 comes after 200.
    QCOMPARE(F.MainIndex(), 1);  // after 200 in number order
    QCOMPARE(Entries(F.SelectBox), std::string("700-1 Shop,700-2 Web,"));
    F.accept();

    TBookLists R;
    QVERIFY(B.ReadBack(R));
    QVERIFY(R.MainActs.FindByNo(100) == nullptr);
    QCOMPARE(R.MainActs.FindByNo(700)->Name, std::string("Shop sales"));  // kept with the new number
    // Both sub accounts of 100 moved to 700; Bank under 200 is untouched.
    QVERIFY(R.SubActs.FindByNo(700, 1) && R.SubActs.FindByNo(700, 2) && R.SubActs.FindByNo(200, 1));
    QCOMPARE(R.SubActs.Count(), 3);
    std::map<int, int> MainOf;
    for (const TTransRec* T : R.Trans.MasterList()) MainOf[T->TransNo] = T->MainActNo;
    // The transactions on 100 follow it to 700, while the one on 200 stays.
    QCOMPARE(MainOf[1], 700);
    QCOMPARE(MainOf[2], 700);
    QCOMPARE(MainOf[3], 200);
    QCOMPARE(MainOf[101], 100);  // the transfer half names its partner, not an account
    QCOMPARE(MainOf[100], 101);
  }

  void NameChangeWithoutNewNumberAsksFirst() {
    TBookFile B;
    B.AddMain(100, "Sales", 1, CatIDOf(B.L, "General Income"));
    TMainActForm F(B.L);
    F.Prepare(0, -1);
    auto Rename = [](TNewMainActForm* D) {
      D->NameEdit->setText("Takings");
      D->CatListBox->setCurrentRow(ListRow(D->CatListBox, "Other Income"));
      D->OKClicked();
    };
    // Answering No to the save question leaves the stored name and the category, and marks nothing
    // changed.
    Prompts.Answers = {TAskResult::No};
    WhenModal<TNewMainActForm>(Rename);
    F.EditBtn->click();
    QCOMPARE(B.L.MainActs.Items(0).Name, std::string("Sales"));
    QVERIFY(!F.Changed());
    // With the scripted answers used up, the second rename goes through.
    WhenModal<TNewMainActForm>(Rename);
    F.EditBtn->click();
    QCOMPARE(Prompts.Confirmations.back(), std::string("Save Changes to Current Main Account?"));
    QCOMPARE(F.ActNamePanel->text(), QString("Takings"));
    QCOMPARE(F.ActCatPanel->text(), QString("Other Income"));
    // CatRecompute reports true once the category has changed.
    QVERIFY(F.CatRecompute());
    TBookLists R;
    QVERIFY(B.ReadBack(R));
    QCOMPARE(R.MainActs.Items(0).Name, std::string("Takings"));
    QCOMPARE(R.MainActs.Items(0).CatID, CatIDOf(R, "Other Income"));
  }

  void DeletingAccounts() {
    TBookFile B;
    const int Cat = CatIDOf(B.L, "Overheads");
    B.AddMain(100, "Power", 2, Cat);
    B.AddMain(200, "Rent", 2, Cat);
    B.AddMain(300, "Water", 2, Cat);
    B.AddSub(100, 1, "Grid");
    B.AddSub(200, 1, "Office");
    B.AddSub(200, 2, "Shed");
    B.AddSub(300, 1, "Town");
    B.AddTrans(1, tkExpense, 100, 1, 0);
    // The lists are given shown, sorted and counted rows, so the deletion can report the rows it
    // removed.
    B.L.MainActs.ShowZero = B.L.SubActs.ShowZero = true;
    B.L.MainActs.SortBy(0);
    B.L.MainActs.Recount();
    B.L.SubActs.SortBy(1);
    B.L.SubActs.Recount();
    TMainActForm F(B.L);
    F.Prepare(0, -1);
    // Power is used by transaction 1, so it is refused after the confirmation.
    F.DeleteBtn->click();  // Power: used by a transaction
    QCOMPARE(Prompts.Confirmations.back(), std::string("Delete Account - Power"));
    QCOMPARE(Prompts.LastMessage(),
             std::string("Main Account - Power - can't be deleted because its being used by one or more transactions."));
    F.DelSubBtn->click();
    QCOMPARE(Prompts.LastMessage(),
             std::string("Sub Account - Grid - can't be deleted because its being used by one or more transactions."));
    F.ForwardBtn->click();
    QCOMPARE(F.ActNamePanel->text(), QString("Rent"));
    // Cancel keeps Rent, and all three accounts remain.
    Prompts.Answers = {TAskResult::Cancel};
    F.DeleteBtn->click();
    QCOMPARE(B.L.MainActs.Count(), 3);
    // With no scripted answer left, Rent is deleted along with both its sub accounts.
    F.DeleteBtn->click();  // Rent with two sub accounts and no transactions
    QCOMPARE(F.ActNamePanel->text(), QString("Power"));  // the previous one is shown
    QVERIFY(F.Changed());
    // The worksheet rows they had, for the main window's scroll correction (sub accounts from
    // the end of the list backwards).
    QCOMPARE(F.Deleted.MainActs, std::vector<int>{1});
    QCOMPARE(F.Deleted.SubActs, (std::vector<int>{2, 1}));
    TBookLists R;
    QVERIFY(B.ReadBack(R));
    QCOMPARE(R.MainActs.Count(), 2);
    QVERIFY(R.MainActs.FindByNo(200) == nullptr);
    QCOMPARE(R.SubActs.Count(), 2);
    QVERIFY(R.SubActs.FindByNo(200, 1) == nullptr && R.SubActs.FindByNo(200, 2) == nullptr);
    QVERIFY(R.SubActs.FindByNo(100, 1) && R.SubActs.FindByNo(300, 1));
  }

  void PendingEditsAreResolvedBeforeMoving() {
    TBookFile B;
    B.AddMain(100, "Sales", 1, 0);
    B.AddMain(200, "Fees", 1, 0);
    B.AddSub(100, 1, "Shop");
    B.AddSub(100, 2, "Web");
    TMainActForm F(B.L);
    // Prepare with a sub account index opens on Web, under Sales.
    F.Prepare(0, B.L.SubActs.IndexOfNo(100, 2));
    F.show();
    QCOMPARE(F.NameEdit->text(), QString("Web"));
    // Edit unlocks the sub account fields.
    F.EditSubBtn->click();
    QVERIFY(!F.Locked());
    F.NameEdit->setText("WEB");  // letter case only: no uniqueness check
    F.ContactEdit->setText("Jo");
    // Cancel at the save question keeps both the place and the open edit.
    Prompts.Answers = {TAskResult::Cancel};
    F.ForwardBtn->click();
    QCOMPARE(F.ActNamePanel->text(), QString("Sales"));  // Cancel stays
    QVERIFY(!F.Locked());
    F.ForwardBtn->click();  // Yes: saved, locked, moved on
    QCOMPARE(Prompts.Confirmations.back(), std::string("Save changes to Sub Account  - 'WEB'"));
    QVERIFY(F.Locked());
    QCOMPARE(F.ActNamePanel->text(), QString("Fees"));
    // Back returns to Sales.
    F.BackBtn->click();
    // A new sub account pending while the list is clicked: No drops it.
    F.NewSubBtn->click();
    QTest::keyClicks(F.NameEdit, "Stall");
    Prompts.Answers = {TAskResult::No};
    // The click at x 60 lands right of the number and in the name area of row 0, which is the top
    // row.
    auto* List = F.SelectBox->ListBox();
    const int H = List->ItemHeight();
    QTest::mouseClick(List->viewport(), Qt::LeftButton, {}, QPoint(60, H / 2));
    QCOMPARE(Prompts.Confirmations.back(), std::string("Save New Sub Account  - 'Stall'"));
    // No drops Stall, and the list is back to its two saved rows.
    QCOMPARE(Entries(F.SelectBox), std::string("100-1 Shop,100-2 WEB,"));
    // Edited and then abandoned: the stored name comes back.
    F.SelectBox->SetHighlightedIndex(0);
    F.EditSubBtn->click();
    QTest::keyClicks(F.NameEdit, "s");
    // Typing renames the row as it goes; cancelling puts back the stored name in both the row and
    // the field.
    QCOMPARE(F.SelectBox->Item(0)->Name, std::string("Shops"));
    F.SubCancelBtn->click();
    QCOMPARE(F.SelectBox->Item(0)->Name, std::string("Shop"));
    QCOMPARE(F.NameEdit->text(), QString("Shop"));
    // Password refused: nothing opens.
    GateAnswer = false;
    F.NewSubBtn->click();
    F.EditSubBtn->click();
    QVERIFY(F.Locked());
    TBookLists R;
    F.accept();
    QVERIFY(B.ReadBack(R));
    QCOMPARE(R.SubActs.FindByNo(100, 2)->Name, std::string("WEB"));
    QCOMPARE(R.SubActs.FindByNo(100, 2)->Contact, std::string("Jo"));
    QCOMPARE(R.SubActs.Count(), 2);
  }

  // A click in the sub account list while a new sub account is pending, after a header sort: the
  // answer to the save prompt refills the list, and the account clicked is the one shown after it.
  void PendingSubResolvedByAClickAfterASort() {
    TBookFile B;
    B.AddMain(100, "Sales", 1, 0);
    B.AddSub(100, 1, "Bank");
    B.AddSub(100, 2, "Cash");
    B.AddSub(100, 3, "Till");
    TMainActForm F(B.L);
    F.Prepare(0, -1);
    F.show();
    auto* List = F.SelectBox->ListBox();
    auto RowOf = [&](const std::string& Name) {
      for (int I = 0; I < F.SelectBox->ItemCount(); ++I)
        if (F.SelectBox->Item(I)->Name == Name) return I;
      return -1;
    };
    auto Click = [&](const std::string& Name) {
      const int Row = RowOf(Name);
      QVERIFY(Row >= 0);
      // The y coordinate is the middle of the row, counted from the current top row.
      QTest::mouseClick(List->viewport(), Qt::LeftButton, {},
                        QPoint(60, (Row - List->TopRow()) * List->ItemHeight() + List->ItemHeight() / 2));
    };
    auto Highlighted = [&] {
      const TSelectionItem* It = F.SelectBox->Item(F.SelectBox->HighlightedIndex());
      return It ? It->Name : std::string("(none)");
    };

    // Yes: the new sub account is saved, and Till (not the row now at Till's old place) is shown.
    F.NewSubBtn->click();
    QTest::keyClicks(F.NameEdit, "Apple");
    F.SelectBox->PressNumberButton();
    F.SelectBox->PressNumberButton();  // number descending: Apple, Till, Cash, Bank
    // The pending row has no record, so the sort finds it again by its numbers and keeps it
    // highlighted.
    QCOMPARE(Highlighted(), std::string("Apple"));  // the pending row keeps its highlight
    // The click captures Till's item before the save question. After the answer refills the list,
    // Till is found again by its record.
    Click("Till");
    QCOMPARE(Prompts.Confirmations.back(), std::string("Save New Sub Account  - 'Apple'"));
    QCOMPARE(Highlighted(), std::string("Till"));
    QCOMPARE(F.NameEdit->text(), QString("Till"));
    // SubIndex is Till's position in the master list of sub accounts.
    QCOMPARE(F.SubIndex(), B.L.SubActs.IndexOfNo(100, 3));
    QVERIFY(F.Locked());

    // No: the pending row on top is dropped; Bank, clicked at the bottom, is shown and deleted.
    F.NewSubBtn->click();
    QTest::keyClicks(F.NameEdit, "Zebra");
    F.SelectBox->PressNumberButton();
    F.SelectBox->PressNumberButton();  // Zebra (5) on top, Bank at the bottom
    QCOMPARE(F.SelectBox->Item(0)->Name, std::string("Zebra"));
    Prompts.Answers = {TAskResult::No};
    // No drops Zebra, so every row moves up one; Bank is still found by its record.
    Click("Bank");
    QCOMPARE(Prompts.Confirmations.back(), std::string("Save New Sub Account  - 'Zebra'"));
    QCOMPARE(Highlighted(), std::string("Bank"));
    QCOMPARE(F.NameEdit->text(), QString("Bank"));
    F.DelSubBtn->click();
    QCOMPARE(Prompts.Confirmations.back(), std::string("Delete Sub Account - 'Bank'"));
    QCOMPARE(RowOf("Bank"), -1);
    QCOMPARE(F.SelectBox->ItemCount(), 3);
    // Each remaining row points at the live sub account with its number, so none is left pointing
    // at deleted Bank or dropped Zebra.
    for (int I = 0; I < F.SelectBox->ItemCount(); ++I) {
      const TSelectionItem* It = F.SelectBox->Item(I);
      QCOMPARE(It->Record, static_cast<void*>(B.L.SubActs.FindByNo(100, It->SecondNumber)));  // no stale row
    }
    F.accept();

    TBookLists R;
    QVERIFY(B.ReadBack(R));
    QCOMPARE(R.SubActs.Count(), 3);
    QVERIFY(R.SubActs.FindByNo(100, 1) == nullptr);
    // Apple was given the next number, 4; Zebra, dropped, was never written.
    QCOMPARE(R.SubActs.FindByNo(100, 4)->Name, std::string("Apple"));
    QVERIFY(R.SubActs.FindByNo(100, 5) == nullptr);
  }

  void FindShowsTheFoundSubAccount() {
    TBookFile B;
    B.AddMain(100, "Sales", 1, 0);
    B.AddMain(200, "Fees", 1, 0);
    B.AddSub(100, 1, "Shop");
    B.AddSub(200, 1, "Bank");
    B.AddSub(200, 2, "Card");
    TMainActForm F(B.L);
    F.Prepare(0, -1);
    WhenModal<TActSearchForm>([](TActSearchForm* S) {
      QVERIFY(S->NatureBtn1->isChecked());  // the editor searches main accounts first
      S->ToggleSwitch2->click();
      QTest::keyClicks(S->SearchSrc, "CA");
      // Exactly one entry matches; after Display it is shown as Card, under Fees.
      QCOMPARE(S->SelectBox->ItemCount(), 1);
      S->SelectBox->SetHighlightedIndex(0);
      S->DispBtn->click();
    });
    F.FindBtn->click();
    QCOMPARE(F.ActNamePanel->text(), QString("Fees"));
    QCOMPARE(F.NameEdit->text(), QString("Card"));
    QCOMPARE(F.SubIndex(), B.L.SubActs.IndexOfNo(200, 2));
  }

  void FindAnAccountOpensTheEditorThere() {
    TBookFile B;
    B.AddMain(100, "Sales", 1, 0);
    B.AddMain(200, "Fees", 1, 0);
    B.AddSub(100, 1, "Shop");
    B.AddSub(200, 1, "Bank");
    B.AddSub(200, 2, "Card");
    // One handler is queued for each dialog that FindAccountAndEdit opens: the search first, then
    // the editor.
    WhenModal<TActSearchForm>([](TActSearchForm* S) {
      QVERIFY(S->ToggleSwitch2->isChecked());
      S->ToggleSwitch6->click();
      QTest::keyClicks(S->SearchSrc, "2");
      QCOMPARE(S->SelectBox->ItemCount(), 1);
      S->SelectBox->SetHighlightedIndex(0);
      S->DispBtn->click();
    });
    QString Shown, Sub;
    WhenModal<TMainActForm>([&](TMainActForm* F) {
      Shown = F->ActNamePanel->text();
      Sub = F->NameEdit->text();
      F->CancelClicked();
    });
    QVERIFY(!FindAccountAndEdit(B.L, true));  // cancelled without changes
    QCOMPARE(Shown, QString("Fees"));
    QCOMPARE(Sub, QString("Card"));
  }

  void HelpButtonsAskForTheirTopics() {
    TSmallBook B;
    B.AddMain(100, "Sales", 1, 0);
    std::vector<int> Topics;
    // The help hook records each topic asked for, in order.
    SetAccountHelp([&](int T) { Topics.push_back(T); });
    TMainActForm F(B.L);
    F.Prepare(0, -1);
    F.HelpBtn->click();
    // The editor's main dialog is reused: the new mode and the edit mode each ask for their own
    // topic.
    F.MainDialog->Prepare(0, -1);
    F.MainDialog->HelpBtn->click();
    F.MainDialog->Prepare(1, 0);
    F.MainDialog->HelpBtn->click();
    TCatForm C(B.L);
    C.HelpBtn->click();
    TGroup G(B.L);
    G.HelpBtn->click();
    TActSearchForm S(B.L);
    S.HelpBtn->click();
    // The hook is removed again so that later tests do not record into Topics.
    SetAccountHelp(nullptr);
    QCOMPARE(Topics, (std::vector<int>{10000, 9000, 9001, 7000, 11000, 8000}));
  }

  void CategoriesAndGroupsOnTheBookFile() {
    TBookFile B;
    TCatForm C(B.L);
    C.Prepare(-1);
    WhenModal<TNewEditCat>([](TNewEditCat* D) {
      // Class buttons 2 and 4 are not offered for an income category; the expense toggle below
      // makes 2 available.
      QVERIFY(D->ClassButton(2) == nullptr && D->ClassButton(4) == nullptr);  // not for income
      D->NameEdit->setText("Grants");
      D->ClassButton(6)->click();
      D->OKClicked();
    });
    C.NewBtn->click();
    C.ExToggle->click();
    WhenModal<TNewEditCat>([](TNewEditCat* D) {
      D->NameEdit->setText("Rent");
      D->ClassButton(2)->click();
      D->OKClicked();
    });
    C.NewBtn->click();
    TGroup G(B.L);
    G.Prepare(-1);
    WhenModal<TTextInputForm>([](TTextInputForm* D) {
      D->Edit1->setText("Home");
      D->OKClicked();
    });
    G.NewBtn->click();
    TBookLists R;
    QVERIFY(B.ReadBack(R));
    // The two new categories are looked up by the IDs they were given, 11 and 12. Their kinds are
    // 1 for income and 2 for expense.
    const TCatRec* Grants = R.Cats.FindPtr(11);
    QVERIFY(Grants && Grants->Name == "Grants" && Grants->Kind == 1 && Grants->ReportClass == 6 && !Grants->IsDefault);
    const TCatRec* Rent = R.Cats.FindPtr(12);
    QVERIFY(Rent && Rent->Name == "Rent" && Rent->Kind == 2 && Rent->ReportClass == 2);
    QVERIFY(R.Groups.FindPtr(1) && R.Groups.FindPtr(1)->Name == "Home");
  }
};

// QTEST_MAIN creates the application and runs each private slot as a test, with init before it and
// cleanup after it.
QTEST_MAIN(AccountEditorTest)
#include "AccountEditorTest.moc"
