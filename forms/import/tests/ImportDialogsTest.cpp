// The import dialogs driven through their widgets (offscreen): the mapping dialog's preview and
// profiles, the review table's ticks, combo boxes and rule offer, the rules list's buttons.
#include <QComboBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScreen>
#include <QRadioButton>
#include <QSpinBox>
#include <QTableView>
#include <QTableWidget>
#include <QtTest>
#include <fstream>
#include <sstream>

#include "BookFixture.h"
#include "CsvMappingForm.h"
#include "ImportAccountsForm.h"
#include "ImportReviewForm.h"
#include "ImportRulesForm.h"
#include "ModalScript.h"
#include "MoneyFormat.h"

namespace {
// Reads the named sample file from the QB_IMPORT_DATA directory in binary mode, so its line
// endings reach the parser unchanged. A file that cannot be opened gives an empty text rather than
// an error.
std::string Fixture(const char* Name) {
  std::ifstream In(std::string(QB_IMPORT_DATA) + "/" + Name, std::ios::binary);
  std::ostringstream S;
  S << In.rdbuf();
  return S.str();
}

// Selects by item data, not by text. If no item carries that data, QVERIFY2 records the failure
// with the combo's object name and returns from this helper only, so the combo keeps its index.
void Choose(QComboBox* C, int Data) {
  const int I = C->findData(Data);
  QVERIFY2(I >= 0, qPrintable(C->objectName()));
  C->setCurrentIndex(I);
}

// Every line gets the same date. A main account of 0 means the line has no accounts, so its origin
// is pfNone; any other main account is marked as coming from a rule.
TReviewLine MakeLine(double Amount, const char* Description, int Main, int Sub, int Group, TLineState State) {
  TReviewLine L;
  L.Source.Date = EncodeDate(2025, 12, 3);
  L.Source.Amount = Money(Amount);
  L.Source.Description = Description;
  L.MainActNo = Main;
  L.SubActNo = Sub;
  L.GroupNo = Group;
  L.From = Main ? TReviewLine::pfRule : TReviewLine::pfNone;
  L.State = State;
  return L;
}

// A book with one book, Cheque. Groceries has two sub accounts (Tesco, Aldi), so a choice is
// needed there, while Rent and Sales have one each. There are two groups, 0 and 1. Open() comes
// after every Add call.
struct TBook : BookFixture {
  TBook() {
    AddBook(0, "Cheque");
    AddMain(100, "Sales", 1, 0);
    AddMain(200, "Groceries", 2, 2);
    AddMain(300, "Rent", 2, 2);
    AddSub(100, 1, "Counter", 1);
    AddSub(200, 1, "Tesco", 2);
    AddSub(200, 2, "Aldi", 2);
    AddSub(300, 1, "Landlord", 2);
    AddGroup(0, "General");
    AddGroup(1, "Household");
    Open();
  }
};
}  // namespace

// Each private slot is a separate test that QtTest runs in declaration order.
class ImportDialogsTest : public QObject {
  Q_OBJECT
 private slots:
  void mappingDialogMarksTheColumnsAndShowsEachRowsResult() {
    std::vector<TCsvProfile> Stored;
    // The profile store reads and writes the local vector, so profiles saved by the first dialog
    // are what the second dialog lists. The write callback always reports success.
    TCsvProfileStore Store{[&] { return Stored; }, [&](const std::vector<TCsvProfile>& P) {
                             Stored = P;
                             return true;
                           }};
    // The arguments are the file's text, its path, an empty starting mapping, no parent and the
    // in-memory store.
    TCsvMappingForm F(Fixture("debit_credit_semicolon.csv"), QStringLiteral("/tmp/dec.csv"), TCsvMapping{}, nullptr, Store);
    F.show();
    // Read with commas the file is one column wide: nothing to map yet.
    QVERIFY(!F.OKBtn->isEnabled());
    Choose(F.DelimiterCombo, ';');
    // Two skipped lines make preview rows 0 and 1 the skipped ones, so row 3 is the second data
    // row.
    F.SkipSpin->setValue(2);
    F.DateFormatCombo->setCurrentText(QStringLiteral("dd.MM.yyyy"));
    // Switching to separate debit and credit columns disables the single amount column.
    F.DebitCreditRadio->click();
    QVERIFY(!F.AmountColumnCombo->isEnabled());
    // Column data is zero-based while the captions count from 1: data 2 is shown as "3: Soll", and
    // data 0 heads the preview as "1 [Date]".
    Choose(F.DebitColumnCombo, 2);
    Choose(F.CreditColumnCombo, 3);
    Choose(F.DescriptionColumnCombo, 1);
    Choose(F.DecimalCombo, ',');
    Choose(F.ThousandsCombo, '.');
    QVERIFY2(F.OKBtn->isEnabled(), qPrintable(F.StatusLabel->text()));
    // Captions come from the last skipped line; mapped columns say their part.
    QCOMPARE(F.DebitColumnCombo->currentText(), QStringLiteral("3: Soll"));
    QTableWidget* T = F.PreviewTable;
    // After the file's columns, the last two columns (4 and 5) hold each row's read date and
    // amount.
    QCOMPARE(T->columnCount(), 6);
    QCOMPARE(T->horizontalHeaderItem(0)->text(), QStringLiteral("1 [Date]"));
    QCOMPARE(T->horizontalHeaderItem(3)->text(), QStringLiteral("4 [Credit]"));
    QCOMPARE(T->item(0, 4)->text(), QStringLiteral("(skipped)"));
    QCOMPARE(T->item(3, 4)->text(), QString::fromStdString(FormatDate(EncodeDate(2025, 12, 5))));
    // A value read from the debit column becomes a negative amount.
    QCOMPARE(T->item(3, 5)->text(), QString::fromStdString(FormatMoney(Money(-87.45))));

    // A format the dates do not follow: each row says why, and OK waits for a fix.
    F.DateFormatCombo->setCurrentText(QStringLiteral("MM/dd/yyyy"));
    QVERIFY(!F.OKBtn->isEnabled());
    QCOMPARE(F.StatusLabel->text(), QStringLiteral("None of the rows shown can be read."));
    QVERIFY(!T->item(3, 4)->text().isEmpty());
    QCOMPARE(T->columnSpan(3, 4), 2);
    // Mended, the rows show their dates and amounts again, no error left over them.
    F.DateFormatCombo->setCurrentText(QStringLiteral("dd.MM.yyyy"));
    QVERIFY(F.OKBtn->isEnabled());
    QCOMPARE(T->columnSpan(3, 4), 1);
    QCOMPARE(T->item(3, 5)->text(), QString::fromStdString(FormatMoney(Money(-87.45))));
    // One row that cannot be read does not hold the others back: the review refuses it alone.
    Choose(F.ThousandsCombo, 0);  // "3.150,00" and "1.100,00" no longer read
    QCOMPARE(F.StatusLabel->text(), QStringLiteral("2 of the rows shown cannot be read and will be refused."));
    QVERIFY(F.OKBtn->isEnabled());
    // The separator is restored so that the mapping copied next is the working one.
    Choose(F.ThousandsCombo, '.');

    // Kept as profiles; one chosen in the list of a fresh dialog is taken at once, without Load.
    const TCsvMapping Sparkasse = F.Logic().Mapping;
    F.Logic().SetMapping(TCsvMapping{});
    QVERIFY(F.Logic().SaveProfile("Plain"));
    F.Logic().SetMapping(Sparkasse);
    QVERIFY(F.Logic().SaveProfile("Sparkasse"));
    TCsvMappingForm G(Fixture("debit_credit_semicolon.csv"), QStringLiteral("/tmp/dec.csv"), TCsvMapping{}, nullptr, Store);
    G.show();
    QCOMPARE(G.ProfileCombo->currentText(), QStringLiteral("Plain"));
    QVERIFY(!G.OKBtn->isEnabled());
    G.ProfileCombo->setFocus();
    // The Down key changes the current profile, and the checks that follow show its delimiter,
    // mode, columns and skip count were applied without any load button.
    QTest::keyClick(G.ProfileCombo, Qt::Key_Down);
    QCOMPARE(G.ProfileCombo->currentText(), QStringLiteral("Sparkasse"));
    QCOMPARE(G.DelimiterCombo->currentData().toInt(), int(';'));
    QVERIFY(G.DebitCreditRadio->isChecked());
    QCOMPARE(G.CreditColumnCombo->currentData().toInt(), 3);
    QCOMPARE(G.SkipSpin->value(), 2);
    QVERIFY(G.OKBtn->isEnabled());
  }

  void reviewTableTicksCombosAndTheRuleOffer() {
    TBook B;
    TImportRules Rules;
    int Saves = 0;
    TImportReview R;
    // Row 0 is assigned by a rule, rows 1 and 2 have no accounts, and row 3 is a likely duplicate
    // that already has accounts.
    R.Lines = {MakeLine(2500, "SALARY ACME", 100, 1, 0, TLineState::New),
               MakeLine(-45.20, "TESCO STORES 2231", 0, 0, -1, TLineState::New),
               MakeLine(-12, "TESCO STORES 99", 0, 0, -1, TLineState::New),
               MakeLine(-1200, "RENT DECEMBER", 300, 1, 1, TLineState::LikelyDuplicate)};
    // The save callback counts its calls. Since the count is incremented first, it always returns
    // true.
    TImportReviewLogic Logic(B.L, R, Rules, [&](const TImportRules&) { return ++Saves > 0; });
    TImportReviewForm F(B.L, Logic);
    QStringList Asked;
    // AskRule records the description of the row it is asked about and answers with the pattern
    // "TESCO", so no dialog opens.
    F.AskRule = [&](int Row) {
      Asked << QString::fromStdString(Logic.Line(Row).Source.Description);
      return std::string("TESCO");
    };
    F.show();
    // The window must be exposed before the table's cell editors can be opened and found.
    QVERIFY(QTest::qWaitForWindowExposed(&F));
    TImportReviewModel* M = F.Model();
    const auto Cell = [&](int Row, int Col) { return M->index(Row, Col); };
    // Only the new, assigned line starts ticked. The duplicate starts unticked, and an unassigned
    // line's tick is both disabled and refused by setData.
    QCOMPARE(Cell(3, TImportReviewModel::colTick).data(Qt::CheckStateRole).toInt(), int(Qt::Unchecked));
    QCOMPARE(Cell(3, TImportReviewModel::colState).data().toString(), QStringLiteral("Likely duplicate"));
    QCOMPARE(Cell(0, TImportReviewModel::colTick).data(Qt::CheckStateRole).toInt(), int(Qt::Checked));
    QVERIFY(!(M->flags(Cell(1, TImportReviewModel::colTick)) & Qt::ItemIsEnabled));
    QVERIFY(!M->setData(Cell(1, TImportReviewModel::colTick), Qt::Checked, Qt::CheckStateRole));
    // The summary counts ticked lines only: one line, 2500 in, nothing out.
    QCOMPARE(F.SummaryLabel->text(), QString::fromStdString("1 line to import: in " + FormatMoney(Money(2500)) + ", out " +
                                                            FormatMoney(0)));

    // The user picks the accounts of line 1 in the table's combo boxes.
    const auto Pick = [&](int Col, const QString& Text) {
      // The combo box is found by its object name within the viewport. activated is emitted by
      // hand because setCurrentIndex alone does not emit it. The wait at the end holds until the
      // editor has closed, which means its choice was committed.
      F.ReviewTable->setCurrentIndex(Cell(1, Col));
      F.ReviewTable->edit(Cell(1, Col));
      auto* Combo = F.ReviewTable->viewport()->findChild<QComboBox*>(QStringLiteral("ReviewCombo"));
      QVERIFY(Combo);
      const int I = Combo->findText(Text);
      QVERIFY2(I >= 0, qPrintable(Text));
      Combo->setCurrentIndex(I);
      emit Combo->activated(I);
      QTRY_VERIFY(!F.ReviewTable->viewport()->findChild<QComboBox*>(QStringLiteral("ReviewCombo")));
    };
    Pick(TImportReviewModel::colMainAct, QStringLiteral("Groceries"));
    Pick(TImportReviewModel::colSubAct, QStringLiteral("Tesco"));
    QVERIFY(Asked.isEmpty());  // no group yet: nothing to remember
    Pick(TImportReviewModel::colGroup, QStringLiteral("Household"));
    // The offer comes only once main account, sub account and group are all set. QTRY allows it to
    // arrive after the group's editor has closed. Saves shows the rule was written once.
    QTRY_COMPARE(Asked, QStringList{QStringLiteral("TESCO STORES 2231")});
    QCOMPARE(Saves, 1);
    // The rule took the other TESCO line along; both are ticked now.
    QCOMPARE(Cell(2, TImportReviewModel::colMainAct).data().toString(), QStringLiteral("Groceries"));
    QCOMPARE(Cell(2, TImportReviewModel::colTick).data(Qt::CheckStateRole).toInt(), int(Qt::Checked));
    // The ticked lines are now rows 0, 1 and 2.
    QVERIFY(F.SummaryLabel->text().startsWith(QStringLiteral("3 lines to import")));
    QVERIFY(F.ImportBtn->isEnabled());

    // Unticking everything leaves nothing to import.
    for (int Row = 0; Row < 3; ++Row) M->setData(Cell(Row, TImportReviewModel::colTick), Qt::Unchecked, Qt::CheckStateRole);
    QVERIFY(!F.ImportBtn->isEnabled());
  }

  // A split line's parts below it (those that follow the line marked), a transfer chosen in the
  // main account's list, a line the book has as a transfer, the rows the reader passed over; and
  // the whole of it on the screen (offscreen it is smaller than 1024x768).
  void reviewShowsPartsTransfersAndSkippedRowsOnTheScreen() {
    TBook B;
    // The second book is what makes a transfer target available. Open() is called again after
    // adding it.
    B.AddBook(1, "Savings");
    B.Open();
    TImportRules Rules;
    TImportReview R;
    TReviewLine Split = MakeLine(-30, "MARKET", 200, 1, 0, TLineState::New);
    Split.Source.Splits = {{Money(-20), "Groceries:Tesco", "veg"}, {Money(-10), "Misc", ""}};
    // The first part has accounts of its own, which row 1 shows. The second part is a default
    // proposal, so it follows the line and is drawn in italics.
    Split.Parts = {TPartProposal{200, 1, 1, pfNameMatch, true}, TPartProposal{}};
    TReviewLine Move = MakeLine(-100, "STANDING ORDER", 0, 0, -1, TLineState::New);
    TReviewLine Had = MakeLine(-50, "ONLINE", 0, 0, -1, TLineState::AlreadyTransfer);
    // This text appears in ReasonLabel when the row is made current.
    Had.Why = "Transaction 9 of 12/2/2025 is already recorded as a transfer to Savings";
    R.Lines = {Split, Move, Had};
    // A skipped row holds its line number, its raw text and the reason. SkippedText formats it as
    // "Line N: reason  [raw]".
    R.Skipped = {{2, "Pending,SHOP,5.00", "\"Pending\" in column 1 is no date"}};
    // An empty save callback is passed because this test remembers no rule.
    TImportReviewLogic Logic(B.L, R, Rules, {});
    TImportReviewForm F(B.L, Logic);
    F.show();
    QVERIFY(QTest::qWaitForWindowExposed(&F));
    // The whole frame must fit the screen's available area. On failure the message gives the
    // frame's size.
    QVERIFY2(F.screen()->availableGeometry().contains(F.frameGeometry()),
             qPrintable(QStringLiteral("%1x%2").arg(F.frameGeometry().width()).arg(F.frameGeometry().height())));
    TImportReviewModel* M = F.Model();
    QCOMPARE(M->rowCount(), 5);  // the split line, its two parts, the others
    QCOMPARE(M->index(1, TImportReviewModel::colMainAct).data().toString(), QStringLiteral("Groceries"));
    QCOMPARE(M->index(1, TImportReviewModel::colGroup).data().toString(), QStringLiteral("Household"));
    QCOMPARE(M->index(2, TImportReviewModel::colState).data().toString(), QStringLiteral("Part B: as the line"));
    QVERIFY(M->index(2, TImportReviewModel::colMainAct).data(Qt::FontRole).value<QFont>().italic());
    QVERIFY(!M->index(1, TImportReviewModel::colMainAct).data(Qt::FontRole).isValid());
    // Part rows offer no check box; only the line itself can be ticked.
    QVERIFY(!(M->flags(M->index(1, TImportReviewModel::colTick)) & Qt::ItemIsUserCheckable));
    QCOMPARE(M->index(4, TImportReviewModel::colState).data().toString(), QStringLiteral("Already recorded as a transfer"));
    F.ReviewTable->setCurrentIndex(M->index(4, TImportReviewModel::colDescription));
    QVERIFY2(F.ReasonLabel->text().contains(QStringLiteral("already recorded as a transfer to Savings")), qPrintable(F.ReasonLabel->text()));

    // The standing order as a transfer to the other book, chosen in the main account's list.
    const QModelIndex Main = M->index(3, TImportReviewModel::colMainAct);
    F.ReviewTable->setCurrentIndex(Main);
    F.ReviewTable->edit(Main);
    auto* Combo = F.ReviewTable->viewport()->findChild<QComboBox*>(QStringLiteral("ReviewCombo"));
    QVERIFY(Combo);
    const int I = Combo->findText(QStringLiteral("Transfer to Savings"));
    QVERIFY(I >= 0);
    Combo->setCurrentIndex(I);
    emit Combo->activated(I);
    QTRY_COMPARE(Main.data().toString(), QStringLiteral("Transfer to Savings"));
    // As a transfer, the line's sub account cannot be edited, and the assigned line is ticked.
    QVERIFY(!(M->flags(M->index(3, TImportReviewModel::colSubAct)) & Qt::ItemIsEditable));
    QCOMPARE(M->index(3, TImportReviewModel::colTick).data(Qt::CheckStateRole).toInt(), int(Qt::Checked));

    // The rows passed over: counted under the table, listed behind its link.
    QVERIFY(F.SkippedLabel->isVisible());
    QVERIFY(F.SkippedLabel->text().contains(QStringLiteral("1 row of the file</a> is no transaction and was skipped.")));
    QCOMPARE(F.SkippedText(), QStringLiteral("Line 2: \"Pending\" in column 1 is no date  [Pending,SHOP,5.00]"));
  }

  void accountsOfAFileOfSeveralGoToTheirBooks() {
    TBook B;
    B.AddBook(1, "Savings");
    B.Open();
    TStatement S;
    // The lines refer to accounts by index: two lines belong to account 0, one to account 2, and
    // none to account 1.
    S.Accounts = {{"111", "USD"}, {"", ""}, {"333", ""}};
    for (int A : {0, 0, 2}) {
      TStatementLine Line;
      Line.Account = A;
      S.Lines.push_back(Line);
    }
    TImportAccountsLogic Logic(B.L, S, 0);
    TImportAccountsForm F(B.L, Logic);
    QCOMPARE(F.AccountsTable->rowCount(), 2);  // the account without lines is not offered
    QCOMPARE(F.AccountsTable->item(0, 0)->text(), QStringLiteral("111 (USD)"));
    // The second column holds the number of lines for the account.
    QCOMPARE(F.AccountsTable->item(0, 1)->text(), QStringLiteral("2"));
    auto* First = static_cast<QComboBox*>(F.AccountsTable->cellWidget(0, 2));
    auto* Second = static_cast<QComboBox*>(F.AccountsTable->cellWidget(1, 2));
    QCOMPARE(First->currentText(), QStringLiteral("Cheque"));
    QCOMPARE(Second->currentText(), QStringLiteral("(not imported)"));
    QVERIFY(F.OKBtn->isEnabled());
    // Setting every account to not imported disables OK.
    First->setCurrentIndex(0);
    QVERIFY(!F.OKBtn->isEnabled());
    QCOMPARE(F.StatusLabel->text(), QStringLiteral("Choose the book of at least one account."));
    First->setCurrentIndex(First->findText(QStringLiteral("Cheque")));
    Second->setCurrentIndex(Second->findText(QStringLiteral("Savings")));
    // Chosen pairs each imported account's index with its book number: account 0 goes to book 0
    // and account 2 to book 1.
    QCOMPARE(Logic.Chosen(), (std::vector<std::pair<int, int>>{{0, 0}, {2, 1}}));
  }

  void rulesButtonReproposesTheUnassignedLines() {
    TBook B;
    TImportRules Rules;
    TImportReview R;
    R.Lines = {MakeLine(-45.20, "TESCO STORES 2231", 0, 0, -1, TLineState::New)};
    TImportReviewLogic Logic(B.L, R, Rules, {});
    TImportReviewForm F(B.L, Logic);
    // The callback adds a lowercase "tesco" rule and returns true. The line it then proposes shows
    // that matching ignores case.
    F.EditRules = [&] {
      Rules.Items.push_back({"tesco", false, 200, 1, 0});
      return true;
    };
    // The only line has no accounts, so there is nothing to import yet.
    QVERIFY(!F.ImportBtn->isEnabled());
    F.RulesBtn->click();
    QCOMPARE(F.Model()->index(0, TImportReviewModel::colSubAct).data().toString(), QStringLiteral("Tesco"));
    QVERIFY(F.ImportBtn->isEnabled());
  }

  void rulesListMovesEditsAndDeletes() {
    TBook B;
    TImportRules Rules;
    // Rule B is Rent / Landlord / Household, which gives the text checked in row 1.
    Rules.Items = {{"A", false, 200, 1, 0}, {"B", false, 300, 1, 1}, {"C", false, 100, 1, 0}};
    TImportRulesForm F(B.L, Rules);
    F.show();
    QCOMPARE(F.RulesTable->rowCount(), 3);
    QCOMPARE(F.RulesTable->item(1, 1)->text(), QStringLiteral("Rent - Landlord / Household"));
    // The first row is current at the start, so Up is disabled.
    QVERIFY(!F.UpBtn->isEnabled());
    // Down swaps A with B and the selection moves with it, so the order becomes B, A, C.
    F.DownBtn->click();
    QCOMPARE(F.RulesTable->currentRow(), 1);
    QCOMPARE(F.RulesTable->item(1, 0)->text(), QStringLiteral("Description contains A"));
    QVERIFY(F.UpBtn->isEnabled());

    // Edit: another text and sub account through the rule's own dialog.
    TModalScript Script;
    // When a window of this class opens, the script fills in a new text and the Aldi sub account
    // and then presses OK.
    Script.Window("TImportRuleEdit", [](QWidget* W) {
      auto* E = static_cast<TImportRuleEdit*>(W);
      E->PatternEdit->setText(QStringLiteral("ALDI"));
      E->SubCombo->setCurrentIndex(E->SubCombo->findText(QStringLiteral("Aldi")));
      QVERIFY(E->OKBtn->isEnabled());
      E->OKBtn->click();
    });
    // Edit acts on the current row, which is now rule A in row 1.
    F.EditBtn->click();
    QTRY_VERIFY(Script.Done());
    QVERIFY2(Script.Unexpected.isEmpty(), qPrintable(Script.Unexpected.join(QLatin1Char('|'))));
    QCOMPARE(F.RulesTable->item(1, 0)->text(), QStringLiteral("Description contains ALDI"));
    QCOMPARE(F.RulesTable->item(1, 1)->text(), QStringLiteral("Groceries - Aldi / General"));

    // Delete removes the current row, the edited rule, leaving B and C in that order.
    F.DeleteBtn->click();
    QCOMPARE(F.RulesTable->rowCount(), 2);
    const TImportRules& Out = F.Logic().Rules();
    QCOMPARE(Out.Items[0].Pattern, std::string("B"));
    QCOMPARE(Out.Items[1].Pattern, std::string("C"));
    QVERIFY(F.Logic().Changed());
  }
};

// The .moc include is needed because the Q_OBJECT class is declared in this .cpp file.
QTEST_MAIN(ImportDialogsTest)
#include "ImportDialogsTest.moc"
