// The dialog's controls drive the criteria: applied, refused, cancelled, edited, re-applied.
#include <QAbstractButton>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QtTest>
#include <stdexcept>

#include "BookFixture.h"
#include "Keybd.h"
#include "NumberBox.h"
#include "TransFindForm.h"

namespace {
// Two books, one main account with one sub account, and six transactions: an opening balance,
// three incomes (two with notes that differ only in case), and a transfer written as a pair of
// records.
class Book : public BookFixture {
 public:
  Book() {
    AddBook(1, "Bank");
    AddBook(2, "Cash");
    AddMain(100, "Sales", 1, 1);
    AddSub(100, 1, "Shop", 1);
    AddGroup(0, "G");
    AddTrans({1, '0', tkOpenBal, D0, 1, "", 0, 0, 0, 50});
    AddTrans({2, '0', tkIncome, D0, 1, "A1", 100, 1, 0, 10});
    AddTrans({3, '0', tkIncome, D1, 1, "A2", 100, 1, 0, 20, false})->Details = "Monthly RENT";
    AddTrans({4, '0', tkTransferTo, D1, 1, "", 5, 0, 2, 5});
    AddTrans({5, '0', tkTransferFrom, D1, 2, "", 4, 0, 1, 5});
    AddTrans({6, '0', tkIncome, D2, 1, "B", 100, 1, 0, 30})->Details = "rent";
    Open();
  }
  // TransNo of every record whose FindMatch flag is set, in master-list order; it shows what the
  // last applied search kept.
  std::vector<int> Matching() const {
    std::vector<int> Out;
    for (const TTransRec* R : L.Trans.MasterList())
      if (R->FindMatch) Out.push_back(R->TransNo);
    return Out;
  }
};
}  // namespace

class TransFindFormTest : public QObject {
  Q_OBJECT

  template <typename T>
  static T* Child(QWidget& F, const char* Name) {
    T* W = F.findChild<T*>(QLatin1String(Name));
    if (!W) throw std::runtime_error(Name);
    return W;
  }
  // Uses QAbstractButton::click, which emits clicked and flips a checkable button just as a mouse
  // click would.
  static void Click(QWidget& F, const char* Name) { Child<QAbstractButton>(F, Name)->click(); }

 private slots:
  void QuickSearchAppliesAndEditRestoresIt() {
    Book B;
    TTransFindForm F;
    std::vector<int> Progress;
    // Records each progress value the search reports; the test checks only the last one.
    F.Progress = [&](int P) { Progress.push_back(P); };
    F.Prepare(B.L, true, true);
    // Find stays disabled until some criterion is switched on.
    QVERIFY(!Child<QPushButton>(F, "FindBtn")->isEnabled());
    Click(F, "NumToggle");
    auto* Box = Child<TNumberBox>(F, "QNumEdit");
    QVERIFY(Box->isEnabled());
    QCOMPARE(Box->text(), QString());
    QTest::keyClicks(Box, "6");
    Click(F, "TransferToggle");
    // Turning Disabled Only on turns Transfers Only off, because the two switches exclude each
    // other.
    Click(F, "DisableToggle");  // turns "Transfers Only" off again
    QVERIFY(!Child<QAbstractButton>(F, "TransferToggle")->isChecked());
    Click(F, "FindBtn");
    QCOMPARE(F.result(), int(QDialog::Accepted));
    // Number 6 under Disabled Only finds nothing, as transaction 6 is enabled, and the search is
    // marked as one that includes disabled records.
    QCOMPARE(B.Matching(), std::vector<int>{});  // 6 is enabled
    QVERIFY(B.L.Trans.FindIncludesDisabled);
    QCOMPARE(Progress.back(), 70);

    // With Disabled Only off again, the search is number 6 alone, which keeps only transaction 6.
    Click(F, "DisableToggle");
    Click(F, "FindBtn");
    QCOMPARE(B.Matching(), std::vector<int>{6});
    QVERIFY(!B.L.Trans.FindIncludesDisabled);

    // "Edit Search": number 6 back in its box; Cancel keeps the search in force.
    F.Prepare(B.L, false, true);
    QVERIFY(Child<QAbstractButton>(F, "NumToggle")->isChecked());
    QCOMPARE(Child<TNumberBox>(F, "QNumEdit")->text(), QStringLiteral("6"));
    // Cancel puts the controls back to their blank look (switch off, box showing "All"), but the
    // matches and the remembered criteria keep the last applied search.
    Click(F, "CancelBtn");
    QVERIFY(!Child<QAbstractButton>(F, "NumToggle")->isChecked());
    QCOMPARE(Child<TNumberBox>(F, "QNumEdit")->text(), QStringLiteral("All"));
    QCOMPARE(B.Matching(), std::vector<int>{6});
    QCOMPARE(F.Remembered().QuickNumber, 6);
  }

  void InvalidBoxKeepsTheDialogOpenWithItsMessage() {
    Book B;
    TTransFindForm F;
    QStringList Shown;
    F.ShowInfo = [&](const QString& T) { Shown << T; };
    F.Prepare(B.L, true, true);
    // -1 is neither Accepted nor Rejected, so an unchanged result proves the dialog did not close.
    F.setResult(-1);
    Click(F, "RefToggle");
    Click(F, "NumToggle");
    // Both switched-on boxes are empty; only the message for the first one, the number, is shown.
    Click(F, "FindBtn");
    QCOMPARE(Shown, QStringList{"Number not valid"});
    QCOMPARE(F.result(), -1);
    // Every transaction is still flagged, so no search was applied.
    QCOMPARE(B.Matching(), (std::vector<int>{1, 2, 3, 4, 5, 6}));
  }

  // "Between 1100 and 1000" would find nothing: it is refused with a word, as is an amount that
  // cannot be read.
  void ReversedRangeAndUnreadableAmountAreRefused() {
    Book B;
    TTransFindForm F;
    QStringList Shown;
    F.ShowInfo = [&](const QString& T) { Shown << T; };
    F.Prepare(B.L, true, true);
    F.show();
    QVERIFY(QTest::qWaitForWindowExposed(&F));
    F.setResult(-1);
    // Page 1 of the tab widget holds the detailed criteria.
    Child<QTabWidget>(F, "")->setCurrentIndex(1);
    Child<QComboBox>(F, "AmountCombo")->setCurrentIndex(foBetween);
    auto* Low = Child<TNumberBox>(F, "AmountEdit1");
    auto* High = Child<TNumberBox>(F, "AmountEdit2");
    Low->setFocus();
    // "1,100" is read with its thousands separator as 1100, which is above the 1000 in the second
    // box.
    QTest::keyClicks(Low, "1,100");
    High->setFocus();
    QTest::keyClicks(High, "1000");
    Click(F, "FindBtn");
    QCOMPARE(Shown, QStringList{"Amount not valid: the first Amount of Between is greater than the second"});
    QCOMPARE(F.result(), -1);
    // After the refusal, focus is on the second box with all its text selected, so the next typing
    // replaces it.
    QVERIFY(High->hasFocus() && High->selectedText() == High->text());  // the box to mend
    // This replaces the selected text; with two dots, "1.000.00" cannot be read as an amount.
    QTest::keyClicks(High, "1.000.00");
    Click(F, "FindBtn");
    QCOMPARE(Shown.last(), QStringLiteral("'1.000.00' is not an amount. Type it as 1,234.56."));
    QCOMPARE(F.result(), -1);
    QVERIFY(High->hasFocus() && High->selectedText() == High->text());
    QTest::keyClicks(High, "1,200");
    Click(F, "FindBtn");
    QCOMPARE(F.result(), int(QDialog::Accepted));
    // The amounts are kept as Currency with four decimal places: 1,100 becomes 1100 × 10000 =
    // 11000000, and 1,200 becomes 12000000.
    QCOMPARE(F.Remembered().Amount1, Currency(11000000));
    QCOMPARE(F.Remembered().Amount2, Currency(12000000));
  }

  void DetailedSearchWithNotesAndReapply() {
    Book B;
    TTransFindForm F;
    F.Prepare(B.L, true, true);
    Child<QTabWidget>(F, "")->setCurrentIndex(1);
    QVERIFY(!Child<QPushButton>(F, "FindBtn")->isEnabled());
    Child<QComboBox>(F, "AmountCombo")->setCurrentIndex(foBetween);
    QVERIFY(Child<TNumberBox>(F, "AmountEdit2")->isEnabled());
    QTest::keyClicks(Child<TNumberBox>(F, "AmountEdit1"), "10");
    QTest::keyClicks(Child<TNumberBox>(F, "AmountEdit2"), "30");
    // The notes are matched without regard to case: "Monthly RENT" and "rent" both match.
    QTest::keyClicks(Child<QLineEdit>(F, "NotesEdit"), "Rent");
    Click(F, "FindBtn");
    QCOMPARE(F.result(), int(QDialog::Accepted));
    // Nothing else in force: the opening balance stays in.
    QCOMPARE(B.Matching(), (std::vector<int>{1, 3, 6}));

    // An edit in the transaction form, then the search applied again from the controls.
    B.ByNo(2).Details = "rent paid";
    // Reapply runs the remembered criteria again without opening the dialog; transaction 2 (amount
    // 10, now "rent paid") joins, so the lower end is inclusive too.
    F.Reapply(B.L, true);
    QCOMPARE(B.Matching(), (std::vector<int>{1, 2, 3, 6}));

    // Edit Search reopens on the detailed page with the operator and notes of the applied search.
    F.Prepare(B.L, false, true);
    QCOMPARE(Child<QTabWidget>(F, "")->currentIndex(), 1);
    QCOMPARE(Child<QLineEdit>(F, "NotesEdit")->text(), QStringLiteral("Rent"));
    QCOMPARE(Child<QComboBox>(F, "AmountCombo")->currentIndex(), int(foBetween));
  }

  // The keyboard of a detailed reference box opens 151 pixels left of the box, that of the quick
  // one at the box's left edge.
  void KeyboardOpensBesideItsBox() {
    Book B;
    TTransFindForm F;
    F.Prepare(B.L, true, true);
    F.show();
    QVERIFY(QTest::qWaitForWindowExposed(&F));
    // The quick reference box is tested first, then the detailed one, each after its page is shown
    // and its box is enabled.
    for (const char* Name : {"QRefEdit", "RefEdit1"}) {
      const bool Detailed = std::string(Name) == "RefEdit1";
      Child<QTabWidget>(F, "")->setCurrentIndex(Detailed ? 1 : 0);
      if (Detailed) Child<QComboBox>(F, "RefCombo")->setCurrentIndex(foEqual);
      else Click(F, "RefToggle");
      auto* Box = Child<TNumberBox>(F, Name);
      QTRY_VERIFY(Box->isVisible() && Box->isEnabled());
      QApplication::processEvents();  // the page just shown is laid out
      QPoint At(-1, -1);
      QRect Work;
      // The keyboard is looked for as the active modal widget by a timer firing every 10 ms; once
      // it is visible, its position and the usable screen width are recorded and it is closed.
      QTimer Poll;
      QObject::connect(&Poll, &QTimer::timeout, [&] {
        auto* K = qobject_cast<TKeybd*>(QApplication::activeModalWidget());
        if (!K || !K->isVisible()) return;
        At = K->pos();
        Work = K->screen()->availableGeometry();
        // The right edge is moved in by the keyboard's width, so Work spans every x at which the
        // whole keyboard fits on the screen.
        Work.setRight(Work.right() - K->width());
        K->reject();
      });
      Poll.start(10);
      emit Box->BtnClick(Box);
      // Waits until the timer has seen the keyboard and recorded its position.
      QTRY_VERIFY(At.x() >= 0);
      const int Want = Box->mapToGlobal(QPoint(0, 0)).x() - (Detailed ? 151 : 0);
      // When the wanted x would put the keyboard partly off the screen, the position cannot be
      // checked, so the test is skipped.
      if (Want < Work.left() || Want > Work.right()) QSKIP("the screen is too small to hold the keyboard there");
      QCOMPARE(At.x(), Want);
    }
  }
};

QTEST_MAIN(TransFindFormTest)
#include "TransFindFormTest.moc"
