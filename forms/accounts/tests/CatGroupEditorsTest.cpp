// The category and group editors and their small dialogs, driven on lists whose every
// notification is recorded.
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QtTest>

#include "AccountsTestSupport.h"
#include "CatForm.h"
#include "GroupForm.h"
#include "NewEditCat.h"
#include "SelectBoxes.h"
#include "TextInputForm.h"

namespace {

// Returns the item texts in row order.
QStringList ListTexts(QListWidget* L) {
  QStringList T;
  for (int I = 0; I < L->count(); ++I) T << L->item(I)->text();
  return T;
}

// Returns the first row whose text matches exactly, or -1.
int RowOf(QListWidget* L, const QString& Text) {
  for (int I = 0; I < L->count(); ++I)
    if (L->item(I)->text() == Text) return I;
  return -1;
}

// Returns the first box row with this Name, or -1.
int BoxRowOf(TActBox* Box, const std::string& Name) {
  for (int I = 0; I < Box->ItemCount(); ++I)
    if (Box->Item(I)->Name == Name) return I;
  return -1;
}

// Counts the dialogs shown while it lives and closes each, so that "nothing opened" is decided by
// what happened, not by how long the test waited.
class TDialogWatch : public QObject {
 public:
  // The number of top-level dialogs shown since construction.
  int Shown = 0;
  // The filter sits on the application, so it sees the Show event of every object.
  TDialogWatch() { qApp->installEventFilter(this); }
  ~TDialogWatch() override { qApp->removeEventFilter(this); }
  // Runs what the last action posted (a dialog opened later by a queued call would show here).
  void Settle() {
    QCoreApplication::sendPostedEvents();
    QCoreApplication::processEvents();
  }

 protected:
  // The reject is queued so a modal dialog's own event loop is already running when it closes.
  // Returning false lets every event go on as normal.
  bool eventFilter(QObject* O, QEvent* E) override {
    auto* D = qobject_cast<QDialog*>(O);
    if (E->type() == QEvent::Show && D && D->isWindow()) {
      ++Shown;
      QMetaObject::invokeMethod(D, &QDialog::reject, Qt::QueuedConnection);
    }
    return false;
  }
};

}  // namespace

class CatGroupEditorsTest : public QObject {
  Q_OBJECT
  TScriptPrompts Prompts;
  // GateAsked records each operation passed to the password gate, and GateAnswer is what the gate
  // replies.
  std::vector<int> GateAsked;
  bool GateAnswer = true;

 private slots:
  // Runs before every test slot, so the prompts and gate answers of one test cannot leak into the
  // next.
  void init() {
    Prompts = TScriptPrompts();
    SetAccountPrompts(&Prompts);
    GateAsked.clear();
    GateAnswer = true;
    SetAccountPasswordGate([this](int Op) {
      GateAsked.push_back(Op);
      return GateAnswer;
    });
  }
  // Unhooks both, so nothing run after the test reaches this object.
  void cleanup() {
    SetAccountPrompts(nullptr);
    SetAccountPasswordGate(nullptr);
  }

  void CategoryClassesFollowTheKind() {
    TSmallBook B;
    TNewEditCat D(B.L.Cats);
    // A new income category: classes 2 and 4 have no button, so ClassButton returns nullptr for
    // them.
    D.Prepare("", 0, true, true);
    QVERIFY(!D.IncomeGroup->isHidden() && D.ExpenseGroup->isHidden());
    QCOMPARE(D.windowTitle(), QString("New Category"));
    for (int Class = 1; Class <= 6; ++Class) QCOMPARE(D.ClassButton(Class) != nullptr, Class != 2 && Class != 4);
    // In Qt button text "&&" shows one literal ampersand rather than marking a shortcut.
    QCOMPARE(D.ClassButton(5)->text(), QString("Asset && Liability"));
    QCOMPARE(D.ClassButton(1)->text(), QString("Sales Income"));
    D.Prepare("Rent", 2, false, false);
    QCOMPARE(D.windowTitle(), QString("Edit Category"));
    QVERIFY(D.ClassButton(2)->isChecked());
    QCOMPARE(D.ClassButton(2)->text(), QString("Normal Operating Expenses"));
  }

  // The refusals come in order: a taken name first, then a missing type, then an empty name. The
  // result stays 0 until a valid name and a type are both given.
  void CategoryDialogRefusals() {
    TSmallBook B;
    TNewEditCat D(B.L.Cats);
    D.Prepare("", 0, false, true);
    D.NameEdit->setText("wages");
    D.OKClicked();
    QCOMPARE(Prompts.LastMessage(), std::string("The name 'wages' is already being used"));
    D.NameEdit->setText("Rent");
    D.OKClicked();
    QCOMPARE(Prompts.LastMessage(), std::string("You must select a Category Type"));
    D.NameEdit->setText("");
    D.OKClicked();
    QCOMPARE(Prompts.LastMessage(), std::string("'' is not a valid name"));
    QCOMPARE(D.result(), 0);
    D.NameEdit->setText("Rent");
    D.ClassButton(2)->click();
    D.OKClicked();
    QCOMPARE(D.result(), int(QDialog::Accepted));
    QCOMPARE(D.ReportClass(), 2);
  }

  void NewCategoryTakesTheNextIdentifierAndIsWritten() {
    TSmallBook B;
    B.L.Cats.AddCategory("Spare", 2, 3, false);   // CatID 11
    B.L.Cats.AddCategory("Spare 2", 2, 3, false);  // CatID 12
    // Categories 11 and 12 are added and 11 is removed, so the expected new identifier 13 shows
    // numbering continues above the highest rather than filling the gap.
    B.L.Cats.Delete(B.L.Cats.IndexOfID(11));       // a gap below the highest
    TChangeLog Log(B.L);
    TCatForm F(B.L);
    F.Prepare(-1);
    QVERIFY(F.InToggle->isChecked());
    QCOMPARE(F.ListBox->currentRow(), 0);
    F.ExToggle->click();
    QVERIFY(ListTexts(F.ListBox).contains("Wages"));
    // The handler is registered before the click that opens the dialog and fills it in when it
    // shows.
    WhenModal<TNewEditCat>([](TNewEditCat* D) {
      D->NameEdit->setText("Rent");
      D->ClassButton(2)->click();
      D->OKClicked();
    });
    F.NewBtn->click();
    // Adding asks the gate once, with poAdding.
    QCOMPARE(GateAsked, std::vector<int>{poAdding});
    TCatRec* Rent = B.L.Cats.FindPtr(13);
    QVERIFY(Rent);
    QCOMPARE(Rent->Name, std::string("Rent"));
    QCOMPARE(int(Rent->Kind), 2);
    QCOMPARE(int(Rent->ReportClass), 2);
    QVERIFY(!Rent->IsDefault);
    QCOMPARE(Log.Entries, std::vector<std::string>{"cat+ 13"});
    QCOMPARE(F.ListBox->currentItem()->text(), QString("Rent"));
    QVERIFY(F.EditBtn->isEnabled() && F.DeleteBtn->isEnabled());
    QVERIFY(F.Changed());
  }

  void DefaultCategoriesAreFixed() {
    TSmallBook B;
    TCatForm F(B.L);
    F.Prepare(-1);
    F.show();
    F.ListBox->setCurrentRow(RowOf(F.ListBox, "Other Income"));
    // A default category leaves Edit and Delete disabled.
    QVERIFY(!F.EditBtn->isEnabled() && !F.DeleteBtn->isEnabled());
    {
      // The watch is scoped so its application filter is gone before the rest of the test runs.
      TDialogWatch Watch;
      // Return on the list opens no dialog and does not ask the gate.
      QTest::keyClick(F.ListBox, Qt::Key_Return);
      Watch.Settle();
      QCOMPARE(Watch.Shown, 0);
    }
    QVERIFY(GateAsked.empty());
    F.DeleteClicked();  // reached anyway: refused with its message
    QCOMPARE(Prompts.LastMessage(), std::string("You can't delete a default Category"));
    // The count is unchanged after the refused delete.
    QCOMPARE(B.L.Cats.Count(), 11);
  }

  void EditAndDeleteUserCategories() {
    TSmallBook B;
    TCatRec& Rent = B.L.Cats.AddCategory("Rent", 2, 2, false);
    const std::int16_t RentID = Rent.CatID;
    B.L.Cats.AddCategory("Spare", 2, 3, false);
    B.AddMain(200, "Office rent", 2, RentID);
    TChangeLog Log(B.L);
    TCatForm F(B.L);
    F.Prepare(-1);
    F.ExToggle->click();
    F.ListBox->setCurrentRow(RowOf(F.ListBox, "Rent"));
    WhenModal<TNewEditCat>([](TNewEditCat* D) {
      QCOMPARE(D->NameEdit->text(), QString("Rent"));
      QVERIFY(D->ClassButton(2)->isChecked());
      // A case-only change of its own name is accepted, and class 4 is offered for an expense
      // category.
      D->NameEdit->setText("RENT");  // its own name in another case
      D->ClassButton(4)->click();
      D->OKClicked();
    });
    F.EditBtn->click();
    QCOMPARE(B.L.Cats.FindByID(RentID).Name, std::string("RENT"));
    QCOMPARE(int(B.L.Cats.FindByID(RentID).ReportClass), 4);
    QCOMPARE(F.ListBox->currentItem()->text(), QString("RENT"));

    // The first confirmation is answered No, so Rent survives.
    Prompts.Answers = {TAskResult::No};
    F.DeleteBtn->click();
    QCOMPARE(Prompts.Confirmations.back(), std::string("Do you really want to delete category 'RENT'?"));
    QVERIFY(B.L.Cats.FindPtr(RentID));
    // The second try is confirmed and then refused, because main account "Office rent" uses the
    // category.
    F.DeleteBtn->click();
    QCOMPARE(Prompts.LastMessage(),
             std::string("Category 'RENT' can't be deleted because it is being used by Main Account 'Office rent'"));
    QVERIFY(B.L.Cats.FindPtr(RentID));
    F.ListBox->setCurrentRow(RowOf(F.ListBox, "Spare"));
    F.DeleteBtn->click();
    QCOMPARE(RowOf(F.ListBox, "Spare"), -1);
    // After Spare is removed the first row becomes current.
    QCOMPARE(F.ListBox->currentRow(), 0);
    // Spare was added right after Rent, so its identifier is RentID + 1; the refused attempts log
    // nothing.
    QCOMPARE(Log.Entries, (std::vector<std::string>{"cat~ " + std::to_string(RentID), "cat- " + std::to_string(RentID + 1)}));
    // The gate is asked on every delete attempt, including the declined and refused ones.
    QCOMPARE(GateAsked, (std::vector<int>{poEditing, poDeleting, poDeleting, poDeleting}));
  }

  // With the gate saying no, no button reaches a confirmation or a change. The group editor's Edit
  // and Delete ask the gate too.
  void RefusedPasswordDoesNothing() {
    TSmallBook B;
    B.AddGroup(1, "Home");
    GateAnswer = false;
    TChangeLog Log(B.L);
    TCatForm F(B.L);
    F.Prepare(-1);
    F.NewBtn->click();
    TGroup G(B.L);
    G.Prepare(-1);
    G.SelectBox->SetHighlightedIndex(BoxRowOf(G.SelectBox, "Home"));
    G.NewBtn->click();
    G.EditBtn->click();
    G.DelBtn->click();
    QCOMPARE(GateAsked, (std::vector<int>{poAdding, poAdding, poEditing, poDeleting}));
    QVERIFY(Log.Entries.empty());
    QVERIFY(Prompts.Confirmations.empty());
  }

  void CategoryEditorOpensAtAWorksheetRow() {
    TSmallBook B;
    B.L.Cats.ShowZero = true;
    // ShowZero, the sort and Recount build the worksheet rows, and the editor is then opened at
    // row 6.
    B.L.Cats.SortBy(1);  // kind then name
    B.L.Cats.Recount();
    const TCatRec* Row6 = B.L.Cats.ViewItems(6);
    QVERIFY(Row6 && Row6->Kind == 2);
    TCatForm F(B.L);
    F.Prepare(6);
    // Row 6 holds a kind-2 category, so the editor opens on the expense side with that category
    // current.
    QVERIFY(F.ExToggle->isChecked());
    QCOMPARE(F.ListBox->currentItem()->text().toStdString(), Row6->Name);
  }

  void TextInputEnablesOkOnlyForANewText() {
    TTextInputForm D;
    std::vector<std::string> Checked;
    D.Prepare("Edit Group Name", "Enter the new Name for the Group", "Home", [&](std::string& T) {
      Checked.push_back(T);
      return T != "Taken";
    });
    QVERIFY(!D.OKBtn->isEnabled());
    // The text is compared after trimming, so " Home " still counts as unchanged and OK stays
    // disabled.
    D.Edit1->setText(" Home ");
    QVERIFY(!D.OKBtn->isEnabled());
    D.Edit1->setText("HOME");  // letter case only: accepted without the check
    // A case-only change enables OK and is accepted without calling the check.
    QVERIFY(D.OKBtn->isEnabled() && D.OKBtn->isDefault());
    D.OKClicked();
    QCOMPARE(D.result(), int(QDialog::Accepted));
    QVERIFY(Checked.empty());
    // Clearing the accepted result makes the next refusal visible as 0.
    D.setResult(0);
    D.Edit1->setText("  Taken ");
    D.OKClicked();
    // The check receives the trimmed text, and its false answer leaves the dialog open.
    QCOMPARE(Checked, std::vector<std::string>{"Taken"});
    QCOMPARE(D.result(), 0);
    D.Edit1->setText("   ");
    // An all-blank text disables OK and makes Cancel the default button.
    QVERIFY(!D.OKBtn->isEnabled() && D.CancelBtn->isDefault());
    // OKClicked still refuses blank text with a message and empties the box.
    D.OKClicked();
    QCOMPARE(Prompts.LastMessage(), std::string("'' is not a valid name"));
    QVERIFY(D.Edit1->text().isEmpty());
    D.Edit1->setText(" Garden ");
    D.OKClicked();
    // The result and the box both hold the trimmed text.
    QCOMPARE(D.Result(), std::string("Garden"));
    QCOMPARE(D.Edit1->text(), QString("Garden"));
  }

  void GroupEditorNumbersRenamesAndProtectsGroupZero() {
    TSmallBook B;
    B.AddGroup(1, "Home");
    B.AddGroup(3, "Car");
    TChangeLog Log(B.L);
    TGroup G(B.L);
    G.Prepare(-1);
    // Rows are sorted by name, and a group prints as "G" plus its number.
    QCOMPARE(G.SelectBox->Item(0)->Name, std::string("Car"));  // by name
    QCOMPARE(G.SelectBox->Item(0)->NumberText(), std::string("G3"));
    G.SelectBox->SetHighlightedIndex(BoxRowOf(G.SelectBox, "General"));
    // General can be neither edited nor deleted.
    QVERIFY(!G.EditBtn->isEnabled() && !G.DelBtn->isEnabled());
    G.SelectBox->SetHighlightedIndex(BoxRowOf(G.SelectBox, "Home"));
    QVERIFY(G.EditBtn->isEnabled() && G.DelBtn->isEnabled());

    WhenModal<TTextInputForm>([](TTextInputForm* D) {
      QCOMPARE(D->windowTitle(), QString("New Group"));
      QCOMPARE(D->Label1->text(), QString("Enter the Name of the new Group"));
      // The first OK is refused with a message; the second, after trimming, adds Garden.
      D->Edit1->setText("home");  // taken in another case: the group check refuses
      D->OKClicked();
      D->Edit1->setText(" Garden ");
      D->OKClicked();
    });
    G.NewBtn->click();
    QCOMPARE(Prompts.Messages, std::vector<std::string>{"Group name 'home' is already in use."});
    // With 1 and 3 taken Garden gets 2, the lowest free number, unlike categories, which go above
    // the highest.
    TGroupRec* Garden = B.L.Groups.FindPtr(2);
    QVERIFY(Garden);
    QCOMPARE(Garden->Name, std::string("Garden"));
    QVERIFY(Garden->InSelection);
    // The new group is ticked and highlighted in the box.
    QCOMPARE(G.SelectedGroup(), Garden);
    QCOMPARE(BoxRowOf(G.SelectBox, "Garden"), 1);  // sorted in: Car, Garden, General, Home

    G.SelectBox->SetHighlightedIndex(BoxRowOf(G.SelectBox, "Home"));
    WhenModal<TTextInputForm>([](TTextInputForm* D) {
      QCOMPARE(D->windowTitle(), QString("Edit Group Name"));
      QCOMPARE(D->Edit1->text(), QString("Home"));
      // A case-only rename of Home is accepted.
      D->Edit1->setText("HOME");
      D->OKClicked();
    });
    G.EditBtn->click();
    QCOMPARE(B.L.Groups.FindByNo(1).Name, std::string("HOME"));
    QCOMPARE(G.SelectBox->Item(G.SelectBox->HighlightedIndex())->Name, std::string("HOME"));
    QCOMPARE(Log.Entries, (std::vector<std::string>{"group+ 2", "group~ 1"}));
    QVERIFY(G.Changed());
  }

  void GroupDeletingRefusedWhileInUse() {
    TSmallBook B;
    B.AddGroup(1, "Home");
    B.AddGroup(2, "Car");
    B.AddGroup(4, "Boat");
    B.AddMain(100, "Sales", 1, 0);
    // Group 1 is held by an ordinary transaction's group field.
    B.AddTrans(1, tkIncome, 100, 1, 1);
    // Book 4 sits in the transfer half's group field, so group 4 also counts as in use.
    B.AddTrans(2, tkTransferTo, 9, 0, 4);  // a transfer half holding book 4 in its group field
    // ShowZero with a sort by number builds the worksheet rows G0, G1, G2, G4, which the Deleted
    // check below relies on.
    B.L.Groups.ShowZero = true;
    B.L.Groups.SortBy(0);
    B.L.Groups.Recount();
    TChangeLog Log(B.L);
    TGroup G(B.L);
    G.Prepare(-1);
    // Each in-use group is confirmed first and only then refused with its message.
    for (const char* Name : {"Home", "Boat"}) {
      G.SelectBox->SetHighlightedIndex(BoxRowOf(G.SelectBox, Name));
      G.DelBtn->click();
      QCOMPARE(Prompts.Confirmations.back(), "Delete Group - '" + std::string(Name) + "'?");
      QCOMPARE(Prompts.LastMessage(), "Group - '" + std::string(Name) +
                                          "' can't be deleted because it is being used by one or more Transactions.");
    }
    G.SelectBox->SetHighlightedIndex(BoxRowOf(G.SelectBox, "Car"));
    G.DelBtn->click();
    QCOMPARE(B.L.Groups.FindPtr(2), nullptr);
    QCOMPARE(BoxRowOf(G.SelectBox, "Car"), -1);
    // After Car is removed the highlight returns to row 0.
    QCOMPARE(G.SelectBox->HighlightedIndex(), 0);
    QCOMPARE(Log.Entries, std::vector<std::string>{"group- 2"});
    QCOMPARE(G.Deleted.Groups, std::vector<int>{2});  // its worksheet row (G0, G1, G2, G4)
  }
};

QTEST_MAIN(CatGroupEditorsTest)
#include "CatGroupEditorsTest.moc"
