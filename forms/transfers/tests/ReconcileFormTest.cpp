// "Reconcile Transactions" on a real book file, reopened after reconciling.
#include <QLabel>
#include <QPushButton>
#include <QTest>
#include <QTreeView>

#include "NumberBox.h"
#include "ReconcileForm.h"
#include "TransferTestBook.h"

namespace {

const TDateTime Jan1 = EncodeDate(2024, 1, 1);

QString M(double Units) { return QString::fromStdString(FormatMoney(Money(Units))); }

// Opening balance 100 (cleared), sales of 50 (cleared); disabled: rent 25, wages 10, sales 30.
// Cleared 150; all 145.
void Fixture(TTestBook& B) {
  B.StandardAccounts();
  B.SetOpenBal(0, Jan1, Money(100));
  B.AddRaw(tkIncome, 1, EncodeDate(2024, 2, 1), Money(50), 0, 100, 1);
  B.AddRaw(tkExpense, 2, EncodeDate(2024, 2, 2), Money(25), 0, 200, 1).Enabled = false;
  B.AddRaw(tkExpense, 3, EncodeDate(2024, 2, 3), Money(10), 0, 300, 1).Enabled = false;
  B.AddRaw(tkIncome, 4, EncodeDate(2024, 2, 4), Money(30), 0, 100, 2).Enabled = false;
  for (int I = 0; I < B.L->Trans.Count(); ++I) B.L->Trans.NotifyChanged(I);
  B.L->Trans.SetDateRange(0);  // the opening balance moved before the limits of the new file
  RecalcAll(*B.L);
}

QStringList Balances(const TReconcile& F) {
  return {F.BalLabel->text(), F.UnclearedLabel->text(), F.TotalDisLabel->text(), F.AllLabel->text()};
}

QStringList Column(const TReconcile& F, int C) {
  QStringList T;
  const QAbstractItemModel* Model = F.ListView->model();
  for (int R = 0; R < Model->rowCount(); ++R) T << Model->index(R, C).data().toString();
  return T;
}

bool EnabledOf(TTestBook& B, int TransNo) {
  for (const TTransRec* R : B.L->Trans.MasterList())
    if (R->TransNo == TransNo && R->Kind != tkOpenBal) return R->Enabled;
  throw std::runtime_error("no record");
}

// A real mouse press in the middle of a cell of the list.
void PressRow(TReconcile& F, int Row, int Column) {
  const QRect R = F.ListView->visualRect(F.ListView->model()->index(Row, Column));
  QTest::mousePress(F.ListView->viewport(), Qt::LeftButton, {}, R.center());
  QTest::mouseRelease(F.ListView->viewport(), Qt::LeftButton, {}, R.center());
}

}  // namespace

class ReconcileFormTest : public QObject {
  Q_OBJECT
 private slots:
  void balancesFollowTheTicks();
  void reconcileOneThenThreeRows();
  void selectionAndNegativeOpeningBalance();
  void statementBalanceDifference();
  void enterKeepsTheFormAndClosingAsksForTicks();
  void spaceAndQuickClicksTick();
  void bookColumnWhileSeveralBooksShow();
};

void ReconcileFormTest::balancesFollowTheTicks() {
  TTestBook B;
  Fixture(B);
  TReconcile F(*B.Host);
  F.Prepare();
  F.show();
  QVERIFY(QTest::qWaitForWindowExposed(&F));
  QCOMPARE(Column(F, 5), (QStringList{M(-25), M(-10), M(30)}));
  QCOMPARE(Column(F, 3), (QStringList{"Rent", "Wages", "Sales"}));
  QCOMPARE(Column(F, 4), (QStringList{"Landlord", "Staff", "Online"}));
  QCOMPARE(Balances(F), (QStringList{M(150), "3 uncleared Transactions", M(-5), M(145)}));
  QVERIFY(!F.ReconcileBtn->isEnabled());

  // Ticking the rent of 25.00 (a press on its reference cell) lowers the cleared balance by 25.00;
  // the balance of all transactions stays.
  PressRow(F, 0, 2);
  QVERIFY(F.Logic().Rows()[0].Ticked);
  QCOMPARE(F.ListView->model()->index(0, 0).data(Qt::CheckStateRole).toInt(), int(Qt::Checked));
  QCOMPARE(Balances(F), (QStringList{M(125), "2 uncleared Transactions", M(20), M(145)}));
  QVERIFY(F.ReconcileBtn->isEnabled());
  PressRow(F, 0, 5);  // again: off
  QCOMPARE(Balances(F), (QStringList{M(150), "3 uncleared Transactions", M(-5), M(145)}));
  QVERIFY(!F.ReconcileBtn->isEnabled());

  F.SelAllClick();
  QCOMPARE(Balances(F), (QStringList{M(145), "0 uncleared Transactions", M(0), M(145)}));
  F.UnSelAllClick();
  QCOMPARE(Balances(F), (QStringList{M(150), "3 uncleared Transactions", M(-5), M(145)}));
  QVERIFY(!F.Changed());
}

void ReconcileFormTest::reconcileOneThenThreeRows() {
  TTestBook B;
  Fixture(B);
  B.AddRaw(tkExpense, 5, EncodeDate(2024, 2, 5), Money(1), 0, 200, 1).Enabled = false;
  B.L->Trans.NotifyChanged(B.L->Trans.Count() - 1);
  RecalcAll(*B.L);
  {
    TReconcile F(*B.Host);
    F.Prepare();
    F.ToggleRow(1);  // wages
    B.Prompts.Answers = {mbNo};
    F.ReconcileClick();
    QVERIFY(!F.Changed());
    QCOMPARE(F.Logic().RowCount(), 4);
    QCOMPARE(B.Prompts.Texts().back(),
             std::string("Quimbel Books will now Reconcile (enable) all the Transactions you have ticked.  Click Yes to "
                         "Reconcile these Transactions"));
    B.Prompts.Answers = {mbYes};
    F.ReconcileClick();
    QCOMPARE(B.Prompts.Texts().back(), std::string("1 Transaction Reconciled"));
    QVERIFY(F.Changed());
    QCOMPARE(Column(F, 3), (QStringList{"Rent", "Sales", "Rent"}));
    QCOMPARE(Balances(F), (QStringList{M(140), "3 uncleared Transactions", M(4), M(144)}));
    QVERIFY(!F.ReconcileBtn->isEnabled());
  }
  B.Reopen();
  QVERIFY(EnabledOf(B, 3));
  QVERIFY(!EnabledOf(B, 2) && !EnabledOf(B, 4) && !EnabledOf(B, 5));
  {
    TReconcile F(*B.Host);
    F.Prepare();
    QCOMPARE(F.Logic().RowCount(), 3);
    F.SelAllClick();
    TWriteLog Log(*B.L);
    B.Prompts.Answers = {mbYes};
    F.ReconcileClick();
    QCOMPARE(Log.Events, std::string("{~~~}"));  // one batch: one sync for all rows
    QCOMPARE(B.Prompts.Texts().back(), std::string("3 Transactions Reconciled"));
    QCOMPARE(F.Logic().RowCount(), 0);
    QCOMPARE(Balances(F), (QStringList{M(144), "0 uncleared Transactions", M(0), M(144)}));
  }
  B.Reopen();
  for (const TTransRec* R : B.L->Trans.MasterList()) QVERIFY(R->Enabled);
  TReconcile F(*B.Host);
  F.Prepare();
  QCOMPARE(F.ListView->model()->rowCount(), 0);
  QVERIFY(!F.ReconcileBtn->isEnabled());
  QCOMPARE(Balances(F), (QStringList{M(144), "0 uncleared Transactions", M(0), M(144)}));
}

void ReconcileFormTest::selectionAndNegativeOpeningBalance() {
  TTestBook B;
  Fixture(B);
  TTransRec& OB = *B.L->Books.FindByNo(0).OpenBal;
  OB.Amount = Money(-40);
  OB.Enabled = false;
  B.L->Trans.NotifyChanged(B.L->Trans.IndexOf(&OB));
  B.AddRaw(tkExpense, 6, EncodeDate(2024, 2, 6), Money(7), 0, 300, 1);  // cleared wages
  RecalcAll(*B.L);
  {
    TReconcile F(*B.Host);
    F.Prepare();
    // The disabled opening balance comes first with its negative amount.
    QCOMPARE(Column(F, 5), (QStringList{M(-40), M(-25), M(-10), M(30)}));
    QCOMPARE(Column(F, 3).front(), QString("Opening Balance"));
    QCOMPARE(Balances(F), (QStringList{M(43), "4 uncleared Transactions", M(-45), M(-2)}));
  }
  // An account selection without the wages: neither the disabled nor the cleared wages count; the
  // opening balance is left out as selections leave it out.
  struct TSelectionOff {
    ~TSelectionOff() { AccountSelActive = false; }
  } Restore;
  AccountSelActive = true;
  B.L->SubActs.FindByNo(300, 1)->InSelection = false;
  RecalcAll(*B.L);
  {
    TReconcile F(*B.Host);
    F.Prepare();
    QCOMPARE(Column(F, 5), (QStringList{M(-25), M(30)}));
    QCOMPARE(Balances(F), (QStringList{M(50), "2 uncleared Transactions", M(5), M(55)}));
  }
}

void ReconcileFormTest::statementBalanceDifference() {
  TTestBook B;
  Fixture(B);
  TReconcile F(*B.Host);
  F.Prepare();
  QVERIFY(!F.StatementBalance());
  QVERIFY(F.DifferenceLabel->text().isEmpty());
  const QColor Plain = F.DifferenceLabel->palette().color(QPalette::Window);
  F.StatementBox->setText("115");
  QCOMPARE(F.DifferenceLabel->text(), M(-35));
  QVERIFY(F.DifferenceLabel->palette().color(QPalette::Window) != Plain);
  F.ToggleRow(0);  // rent: cleared 125
  QCOMPARE(F.DifferenceLabel->text(), M(-10));
  F.ToggleRow(1);  // wages: cleared 115, matching the statement
  QCOMPARE(F.DifferenceLabel->text(), M(0));
  QCOMPARE(F.DifferenceLabel->palette().color(QPalette::Window), Plain);
  F.StatementBox->setText("-5");
  QCOMPARE(F.DifferenceLabel->text(), M(-120));
  F.StatementBox->clear();
  QVERIFY(F.DifferenceLabel->text().isEmpty());
  QCOMPARE(F.DifferenceLabel->palette().color(QPalette::Window), Plain);
  // The balances are the same as without a statement.
  QCOMPARE(Balances(F), (QStringList{M(115), "1 uncleared Transactions", M(30), M(145)}));
}

// Enter in the statement balance box takes the figure and keeps the form; no way of closing
// throws ticks away without a question.
void ReconcileFormTest::enterKeepsTheFormAndClosingAsksForTicks() {
  TTestBook B;
  Fixture(B);
  {
    TReconcile F(*B.Host);
    F.Prepare();
    F.show();
    QVERIFY(QTest::qWaitForWindowExposed(&F));
    PressRow(F, 0, 2);  // rent: cleared 125
    F.StatementBox->setFocus();
    QTest::keyClicks(F.StatementBox, "115");
    QTest::keyClick(F.StatementBox, Qt::Key_Return);
    QVERIFY(F.isVisible());
    QCOMPARE(F.DifferenceLabel->text(), M(-10));
    QVERIFY(F.Logic().Rows()[0].Ticked);
    if (qEnvironmentVariableIsSet("QB_SHOT_DIR"))
      F.grab().save(qEnvironmentVariable("QB_SHOT_DIR") + "/reconcile_after_enter.png");

    // Escape asks; Cancel stays with the tick.
    B.Prompts.Answers = {mbCancel};
    QTest::keyClick(F.ListView, Qt::Key_Escape);
    QVERIFY(F.isVisible());
    QCOMPARE(B.Prompts.Texts().back(), std::string(ReconcileUnsavedTicksText));
    QVERIFY(F.Logic().Rows()[0].Ticked);
    // Yes reconciles the ticked rows, then the form closes.
    B.Prompts.Answers = {mbYes};
    F.OKBtn->click();
    QVERIFY(!F.isVisible());
    QVERIFY(F.Changed());
    QCOMPARE(B.Prompts.Texts().back(), std::string("1 Transaction Reconciled"));
  }
  QVERIFY(EnabledOf(B, 2));
  {
    // No closes and leaves the rows as they were.
    TReconcile F(*B.Host);
    F.Prepare();
    F.show();
    F.ToggleRow(0);
    B.Prompts.Answers = {mbNo};
    F.close();
    QVERIFY(!F.isVisible());
    QVERIFY(!F.Changed());
    QVERIFY(!EnabledOf(B, 3));
  }
  {
    // Without ticks the form closes at once.
    TReconcile F(*B.Host);
    F.Prepare();
    F.show();
    const std::size_t Asked = B.Prompts.Texts().size();
    QTest::keyClick(F.ListView, Qt::Key_Escape);
    QVERIFY(!F.isVisible());
    QCOMPARE(B.Prompts.Texts().size(), Asked);
  }
}

void ReconcileFormTest::spaceAndQuickClicksTick() {
  TTestBook B;
  Fixture(B);
  TReconcile F(*B.Host);
  F.Prepare();
  F.show();
  QVERIFY(QTest::qWaitForWindowExposed(&F));
  F.ListView->setFocus();
  F.ListView->setCurrentIndex(F.ListView->model()->index(1, 1));
  QTest::keyClick(F.ListView, Qt::Key_Space);
  QVERIFY(F.Logic().Rows()[1].Ticked);
  QCOMPARE(F.BalLabel->text(), M(140));
  QTest::keyClick(F.ListView, Qt::Key_Space);
  QVERIFY(!F.Logic().Rows()[1].Ticked);

  // Two quick clicks on one row, through the window as the window system delivers them (press,
  // release, double click, release): ticked and unticked again, as two slow clicks would.
  const QRect R = F.ListView->visualRect(F.ListView->model()->index(2, 3));
  const QPoint At = F.ListView->viewport()->mapTo(&F, R.center());
  QTest::mouseDClick(F.windowHandle(), Qt::LeftButton, {}, At);
  QVERIFY(!F.Logic().Rows()[2].Ticked);
  QCOMPARE(F.BalLabel->text(), M(150));
  PressRow(F, 2, 3);
  QVERIFY(F.Logic().Rows()[2].Ticked);
}

// Rows of several books tell their book apart; with one book on show the column is not needed.
void ReconcileFormTest::bookColumnWhileSeveralBooksShow() {
  TTestBook B;
  Fixture(B);
  TBookRec& Tin = AddBook(B, 1, "Tin", RGBColour(0, 128, 0), Jan1, Money(20));
  B.AddRaw(tkExpense, 7, EncodeDate(2024, 2, 7), Money(3), 1, 200, 1).Enabled = false;
  B.L->Trans.NotifyChanged(B.L->Trans.Count() - 1);
  RecalcAll(*B.L);
  {
    TReconcile F(*B.Host);
    F.Prepare();
    QCOMPARE(F.ListView->model()->columnCount(), 7);
    QCOMPARE(F.ListView->model()->headerData(6, Qt::Horizontal).toString(), QString("Book"));
    QCOMPARE(Column(F, 6), (QStringList{"Cashbook 1", "Cashbook 1", "Cashbook 1", "Tin"}));
    QCOMPARE(Column(F, 5), (QStringList{M(-25), M(-10), M(30), M(-3)}));
  }
  Tin.Shown = false;
  RecalcAll(*B.L);
  TReconcile F(*B.Host);
  F.Prepare();
  QCOMPARE(F.ListView->model()->columnCount(), 6);
  QCOMPARE(Column(F, 5), (QStringList{M(-25), M(-10), M(30)}));
}

QTEST_MAIN(ReconcileFormTest)
#include "ReconcileFormTest.moc"
