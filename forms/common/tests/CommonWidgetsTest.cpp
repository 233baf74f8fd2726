// Number box, button edit box and the small dialogs, driven as a user would.
#include <QApplication>
#include <QClipboard>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QTimer>
#include <QToolButton>
#include <QtTest>

#include "CentreOnWorkArea.h"
#include "Choice.h"
#include "DateBox.h"
#include "DateCalendar.h"
#include "InputCheck.h"
#include "DeleteDialog.h"
#include "EditBtn.h"
#include "InputDlg.h"
#include "Keybd.h"
#include "MoneyFormat.h"
#include "NumPad.h"
#include "NumberBox.h"
#include "LocaleSettings.h"

namespace {

// Sets only the currency symbol, the two currency format codes and the two separators; every other
// field is left as TRegionalSettings constructs it. InitMoneyFormat takes these settings for all
// formatting and reading that follows.
void SetRegional(const char* Symbol, int Positive, int Negative, const char* Decimal, const char* Thousand) {
  TRegionalSettings S;
  S.CurrencySymbol = Symbol;
  S.PositiveCurrencyFormat = Positive;
  S.NegativeCurrencyFormat = Negative;
  S.DecimalSeparator = Decimal;
  S.ThousandSeparator = Thousand;
  InitMoneyFormat(S);
}

// A window with a box and a second widget to move the focus to.
struct Form {
  // The box and the second line edit are Qt children of Window, so they are deleted with it when
  // the Form goes out of scope.
  QWidget Window;
  TNumberBox* Box;
  QLineEdit* Other;
  explicit Form(TBoxState State) {
    Box = new TNumberBox(&Window, State);
    Other = new QLineEdit(&Window);
    Box->setGeometry(10, 10, 150, 24);
    Other->setGeometry(10, 40, 150, 24);
    Window.resize(200, 80);
    Window.show();
    // The window is made active and awaited so that later setFocus calls deliver real focus-in and
    // focus-out events, which switch the box between its editing form and its shown form.
    QApplication::setActiveWindow(&Window);
    QVERIFY(QTest::qWaitForWindowActive(&Window));
    Leave();  // the box took the focus when the window came up
  }
  // Tab is used as the focus reason, as a keyboard move would give; on entry the tests expect the
  // editing form with all of its text selected.
  void Enter() { Box->setFocus(Qt::TabFocusReason); }
  void Leave() { Other->setFocus(Qt::TabFocusReason); }
};

// Runs Action once the next modal dialog is up.
void WhenModal(std::function<void(QWidget*)> Action) {
  // The zero-delay timer runs only once the event loop turns, which here is inside the modal
  // dialog that the caller opens right after this call, so activeModalWidget is that dialog.
  QTimer::singleShot(0, [Action] {
    QWidget* Modal = QApplication::activeModalWidget();
    QVERIFY(Modal);
    Action(Modal);
  });
}

}  // namespace

class CommonWidgetsTest : public QObject {
  Q_OBJECT
 private slots:
  // Runs before each test: dollar sign, format codes 0 and 1, "." decimal and "," grouping. Tests
  // that change the region or the locale therefore do not carry it into the next test.
  void init() { SetRegional("$", 0, 1, ".", ","); }
  // Puts back the default settings once the last test has run.
  void cleanupTestCase() { InitMoneyFormat(TRegionalSettings{}); }

  // Currency holds ten-thousandths: 12345000 is 1234.5000, shown as "$1,234.50". On entry the
  // symbol, the grouping and the trailing zero are dropped, giving "1234.5".
  void AmountBoxEditingFormAndBack() {
    Form F(bsCurrency);
    F.Box->SetValue(12345000);
    QCOMPARE(F.Box->text(), QString("$1,234.50"));
    F.Enter();
    QCOMPARE(F.Box->text(), QString("1234.5"));
    QCOMPARE(F.Box->selectedText(), QString("1234.5"));
    F.Leave();
    QCOMPARE(F.Box->text(), QString("$1,234.50"));
    QCOMPARE(F.Box->Value(), Currency(12345000));
  }

  void TypedAmountBecomesValue() {
    Form F(bsCurrency);
    F.Enter();
    QCOMPARE(F.Box->text(), QString());  // 0 shows as an empty box with a leading minus
    // The grouping comma is read as it is typed: "1,212.56" gives 1212.56, that is 12125600;
    // Backspace removes the "6", leaving 1212.5, that is 12125000.
    QTest::keyClicks(F.Box, "1,212.56");
    QCOMPARE(F.Box->Value(), Currency(12125600));
    QTest::keyClick(F.Box, Qt::Key_Backspace);
    QCOMPARE(F.Box->Value(), Currency(12125000));
    F.Leave();
    QCOMPARE(F.Box->text(), QString("$1,212.50"));
    // Emptied box: 0, shown as the money format of zero.
    F.Enter();
    QTest::keyClick(F.Box, Qt::Key_Backspace);  // everything was selected
    QCOMPARE(F.Box->text(), QString());
    F.Leave();
    // An emptied box reads as 0 and, on leaving, shows the money form of zero.
    QCOMPARE(F.Box->text(), QString("$0.00"));
    QCOMPARE(F.Box->Value(), Currency(0));
  }

  // Text that is not an amount stays as typed, marked, and names the form expected; it is never
  // cut down to an amount.
  void UnreadableAmountIsKeptAndMarked() {
    Form F(bsCurrency);
    // Starts from 5.00 (50000), so the 0 checked below shows that the earlier value is not kept
    // once the text is unreadable.
    F.Box->SetValue(50000);
    F.Enter();
    QTest::keyClicks(F.Box, "12.5.6x");
    QCOMPARE(F.Box->text(), QString("12.5.6x"));
    QCOMPARE(F.Box->Value(), Currency(0));
    QCOMPARE(F.Box->InputProblem(), QString("'12.5.6x' is not an amount. Type it as 1,234.56."));
    F.Leave();
    QCOMPARE(F.Box->text(), QString("12.5.6x"));
    QVERIFY(F.Box->ShowsProblem());
    QCOMPARE(F.Box->toolTip(), F.Box->InputProblem());
    F.Enter();
    QCOMPARE(F.Box->text(), QString("12.5.6x"));  // back to mend it, not replaced
    QTest::keyClicks(F.Box, "12.56");              // the whole text was selected
    // A readable text clears the problem and the mark at once, before the box is left.
    QVERIFY(F.Box->InputProblem().isEmpty());
    QVERIFY(!F.Box->ShowsProblem());
    F.Leave();
    QCOMPARE(F.Box->text(), QString("$12.56"));
  }

  void NegativeAmountTrailingMinus() {
    // The negative format code changes while the positive code stays 0; -125000 is -12.50.
    SetRegional("$", 0, 3, ".", ",");  // $1.00- : minus after the number
    Form F(bsCurrency);
    F.Box->SetAllowNegative(true);
    F.Box->SetValue(-125000);
    QCOMPARE(F.Box->text(), QString("$12.50-"));
    F.Enter();
    QCOMPARE(F.Box->text(), QString("12.5-"));
    QTest::keyClick(F.Box, Qt::Key_End);
    QTest::keyClicks(F.Box, "0");  // goes in before the minus
    QCOMPARE(F.Box->text(), QString("12.50-"));
    QCOMPARE(F.Box->Value(), Currency(-125000));
    // A typed minus toggles the sign instead of being inserted: 12.50- becomes 12.50, and the
    // second minus turns it back to -12.50.
    QTest::keyClicks(F.Box, "-");
    QCOMPARE(F.Box->Value(), Currency(125000));
    QTest::keyClicks(F.Box, "-");
    F.Leave();
    QCOMPARE(F.Box->text(), QString("$12.50-"));
    QCOMPARE(F.Box->Value(), Currency(-125000));
  }

  void NegativeAmountLeadingMinus() {
    Form F(bsCurrency);
    F.Box->SetAllowNegative(true);
    F.Enter();
    // A minus typed in the middle moves the sign to the front: "5-0" becomes "-50"; on leaving,
    // format code 1 gives "-$50.00".
    QTest::keyClicks(F.Box, "5-0");
    QCOMPARE(F.Box->text(), QString("-50"));
    F.Leave();
    QCOMPARE(F.Box->text(), QString("-$50.00"));
    F.Enter();
    QCOMPARE(F.Box->text(), QString("-50"));
    // Without AllowNegative a minus is not part of an amount: refused, not dropped.
    Form G(bsCurrency);
    // G has a window of its own, which its constructor made active, so G's box can take the focus
    // here.
    G.Enter();
    QTest::keyClicks(G.Box, "-5");
    QCOMPARE(G.Box->text(), QString("-5"));
    QVERIFY(!G.Box->InputProblem().isEmpty());
  }

  // With "," as the decimal separator "." groups thousands; the number pad's decimal key gives
  // the regional separator.
  void CommaSeparatorRegion() {
    // Euro sign with format codes 3 and 8; the positive amount shows as number, space, symbol.
    SetRegional("\u20ac", 3, 8, ",", ".");
    Form F(bsCurrency);
    F.Enter();
    QTest::keyClicks(F.Box, "1.234,5");
    QCOMPARE(F.Box->Value(), Currency(12345000));
    F.Leave();
    QCOMPARE(F.Box->text(), QString("1.234,50 \u20ac"));
    F.Enter();
    QCOMPARE(F.Box->text(), QString("1234,5"));
    QTest::keyClicks(F.Box, "12");
    // The keypad's period key inserts the regional decimal separator, here ",".
    QTest::keyClick(F.Box, Qt::Key_Period, Qt::KeypadModifier);
    QTest::keyClicks(F.Box, "5");
    QCOMPARE(F.Box->text(), QString("12,5"));
    QCOMPARE(F.Box->Value(), Currency(125000));
    // Ctrl+A selects everything, so the next text replaces "12,5" instead of adding to it.
    QTest::keyClick(F.Box, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClicks(F.Box, "12.5");  // not an amount here, and not 125 either
    QVERIFY(!F.Box->InputProblem().isEmpty());
  }

  void NumberBoxAndChangeEvent() {
    // A plain number box keeps only digits: "x", "." and "-" are dropped, not marked. Change fires
    // once for each digit that is taken, so three times.
    Form F(bsNumber);
    QList<int> Seen;
    connect(F.Box, &TNumberBox::Change, F.Box, [&] { Seen << F.Box->IntValue(); });
    F.Enter();
    QTest::keyClicks(F.Box, "1x2.3-");
    QCOMPARE(F.Box->text(), QString("123"));
    QCOMPARE(F.Box->IntValue(), 123);
    QCOMPARE(Seen, (QList<int>{1, 12, 123}));  // the handler sees the new number
    // Only nine characters fit, so of "4567890" only "456789" is taken.
    QTest::keyClicks(F.Box, "4567890");
    QCOMPARE(F.Box->text(), QString("123456789"));  // 9 characters
    // SetIntValue emits Change as well, and the handler already reads the new value.
    F.Box->SetIntValue(7);
    QCOMPARE(F.Box->text(), QString("7"));
    QCOMPARE(Seen.last(), 7);
  }

  void PasteIsReadWhole() {
    Form F(bsCurrency);
    F.Enter();
    // A paste is read as one text, with symbol and grouping: "$1,234.56" gives 12345600.
    QGuiApplication::clipboard()->setText("$1,234.56");
    QTest::keySequence(F.Box, QKeySequence::Paste);
    QCOMPARE(F.Box->Value(), Currency(12345600));
    QTest::keyClick(F.Box, Qt::Key_A, Qt::ControlModifier);
    QGuiApplication::clipboard()->setText("$1,234.5x.6");
    // An unreadable paste is kept whole and marked, like unreadable typing.
    QTest::keySequence(F.Box, QKeySequence::Paste);
    QCOMPARE(F.Box->text(), QString("$1,234.5x.6"));
    QVERIFY(!F.Box->InputProblem().isEmpty());
  }

  void EnterFiresAndInsertsNothing() {
    Form F(bsCurrency);
    QSignalSpy Spy(F.Box, &TNumberBox::EnterPress);
    F.Enter();
    QTest::keyClicks(F.Box, "5");
    // Return emits EnterPress once and leaves the text as it was, with no line break added.
    QTest::keyClick(F.Box, Qt::Key_Return);
    QCOMPARE(Spy.count(), 1);
    QCOMPARE(F.Box->text(), QString("5"));
  }

  void MoneyFormatNotCutByTheTypingLimit() {
    Form F(bsCurrency);
    // Twelve whole digits plus four decimals; the formatted text of 19 characters must not be cut
    // to the typing limit, and the value stays exact.
    F.Box->SetValue(123456789012LL * 10000);  // 12 digits typed, longer when formatted
    QCOMPARE(F.Box->text(), QString("$123,456,789,012.00"));
    QCOMPARE(F.Box->Value(), 123456789012LL * 10000);
  }


  // A click selects the whole date, so typing replaces it; Enter takes it.
  void DateBoxClickSelectsAndTypingReplaces() {
    // With the settings that init leaves, dates show month first, as in "7/1/2021".
    QWidget Window;
    auto* Box = new TDateBox(&Window);
    auto* Other = new QLineEdit(&Window);
    Box->setGeometry(10, 10, 150, 24);
    Other->setGeometry(10, 40, 150, 24);
    Window.show();
    QApplication::setActiveWindow(&Window);
    QVERIFY(QTest::qWaitForWindowActive(&Window));
    Box->setDate(QDate(2021, 7, 1));
    Other->setFocus();
    QSignalSpy Changed(Box, &TDateBox::dateChanged);
    // QTRY polls, since the selection may be applied after the click itself has been handled.
    QTest::mouseClick(Box, Qt::LeftButton, Qt::NoModifier, QPoint(30, 12));
    QTRY_COMPARE(Box->selectedText(), QString("7/1/2021"));
    QTest::keyClicks(Box, "1/1/2023");
    QCOMPARE(Changed.count(), 0);  // taken when typing ends
    // date() already follows the typed text, before Return emits dateChanged.
    QCOMPARE(Box->date(), QDate(2023, 1, 1));
    QTest::keyClick(Box, Qt::Key_Return);
    QCOMPARE(Changed.count(), 1);
    QCOMPARE(Changed.at(0).at(0).toDate(), QDate(2023, 1, 1));
    QCOMPARE(Box->text(), QString("1/1/2023"));
    // Step keys: the whole date is selected after each, so the next one steps again.
    QTest::keyClick(Box, Qt::Key_Plus);
    QTest::keyClick(Box, Qt::Key_Plus);
    // Each plus steps one day: 1 January becomes 3 January.
    QCOMPARE(Box->date(), QDate(2023, 1, 3));
    QTest::keyClick(Box, Qt::Key_Minus);
    QCOMPARE(Box->date(), QDate(2023, 1, 2));
    QTest::keyClick(Box, Qt::Key_PageUp);
    QCOMPARE(Box->date(), QDate(2023, 2, 2));
    QTest::keyClick(Box, Qt::Key_PageDown);
    // PageDown twice from 2 February 2023 gives 2 January and then 2 December 2022.
    QTest::keyClick(Box, Qt::Key_PageDown);
    QCOMPARE(Box->date(), QDate(2022, 12, 2));
    QTest::keyClick(Box, Qt::Key_T);
    QCOMPARE(Box->date(), QDate::currentDate());
    QCOMPARE(Box->selectedText(), Box->text());
    // While typing "-" parts the date; "+" steps from what is typed.
    QTest::keyClicks(Box, "2-28-2024+");
    QCOMPARE(Box->date(), QDate(2024, 2, 29));
  }

  // A date that cannot be read stays as typed and marked, holds no date, and OK is refused with
  // the form expected; the box then has the focus with the text selected.
  void DateBoxUnreadableIsRefused() {
    // German settings give the dd.mm.yyyy picture and the German message form.
    InitMoneyFormat(LocaleSettings("de_DE"));
    QDialog Dialog;
    auto* Box = new TDateBox(&Dialog);
    auto* Other = new QLineEdit(&Dialog);
    Box->setGeometry(10, 10, 150, 24);
    Other->setGeometry(10, 40, 150, 24);
    Dialog.show();
    QApplication::setActiveWindow(&Dialog);
    QVERIFY(QTest::qWaitForWindowActive(&Dialog));
    Box->setDate(QDate(2024, 3, 1));
    QCOMPARE(Box->text(), QString("01.03.2024"));
    Box->setFocus(Qt::TabFocusReason);
    // The box took the focus with its text selected, so the typing replaces "01.03.2024".
    QTest::keyClicks(Box, "31.02.2024");
    Other->setFocus(Qt::TabFocusReason);
    QCOMPARE(Box->text(), QString("31.02.2024"));
    QVERIFY(!Box->HasDate());
    QCOMPARE(Box->date(), QDate(2024, 3, 1));  // the date last shown, never a neighbour of the text
    QVERIFY(Box->ShowsProblem());
    QCOMPARE(Box->toolTip(), QString("'31.02.2024' is not a date. Type it as dd.mm.yyyy."));
    QStringList Shown;
    // RefuseUnreadable returns true when a date box of the dialog holds unreadable text, hands its
    // message to the callback once, and gives that box the focus with its text selected.
    QVERIFY(RefuseUnreadable(&Dialog, [&](const QString& M) { Shown << M; }));
    QCOMPARE(Shown, QStringList{"'31.02.2024' is not a date. Type it as dd.mm.yyyy."});
    QTRY_VERIFY(Box->hasFocus());
    QCOMPARE(Box->selectedText(), QString("31.02.2024"));
    QTest::keyClicks(Box, "29.2.24");
    // "29.2.24" is read with a two-digit year as 2024-02-29, so the dialog is no longer refused.
    QVERIFY(!RefuseUnreadable(&Dialog, [&](const QString& M) { Shown << M; }));
    QCOMPARE(Box->date(), QDate(2024, 2, 29));
    // Puts the default settings back, since init sets only the currency fields.
    InitMoneyFormat(TRegionalSettings{});
  }

  // The month page: regional month names, turned by its arrows and Page Up, a click picks a day.
  void DateBoxCalendar() {
    InitMoneyFormat(LocaleSettings("de_DE"));
    QWidget Window;
    auto* Box = new TDateBox(&Window);
    Box->setGeometry(10, 10, 150, 24);
    Window.resize(200, 60);
    Window.show();
    QApplication::setActiveWindow(&Window);
    QVERIFY(QTest::qWaitForWindowActive(&Window));
    Box->setDate(QDate(2024, 3, 15));
    // A click on the box's button opens the month page at the month of the box's date.
    QTest::mouseClick(Box->Button(), Qt::LeftButton);
    TDateCalendar* Page = Box->Calendar();
    QVERIFY(Page);
    QTRY_VERIFY(Page->isVisible());
    QCOMPARE(Page->Caption(), QString("M\u00E4rz 2024"));
    // Page Up moves a month forward, from March to April.
    QTest::keyClick(Page, Qt::Key_PageUp);
    QCOMPARE(Page->Caption(), QString("April 2024"));
    QTest::mouseClick(Page->findChild<QToolButton*>("PrevMonthBtn"), Qt::LeftButton);
    QTest::mouseClick(Page->findChild<QToolButton*>("PrevMonthBtn"), Qt::LeftButton);
    // Two clicks on the previous-month arrow go from April back to February.
    QCOMPARE(Page->Caption(), QString("Februar 2024"));
    QSignalSpy Changed(Box, &TDateBox::dateChanged);
    // Clicking the centre of the leap day's cell picks it, emits dateChanged once, shows the date
    // in the German form and closes the page.
    QTest::mouseClick(Page, Qt::LeftButton, Qt::NoModifier, Page->DayRect(QDate(2024, 2, 29)).center());
    QCOMPARE(Changed.count(), 1);
    QCOMPARE(Box->date(), QDate(2024, 2, 29));
    QCOMPARE(Box->text(), QString("29.02.2024"));
    QTRY_VERIFY(!Box->Calendar());
    InitMoneyFormat(TRegionalSettings{});
  }

  void EditBtnButton() {
    QWidget Window;
    auto* Box = new TEditBtn(&Window);
    auto* Other = new QLineEdit(&Window);
    Box->setGeometry(10, 10, 160, 24);
    Other->move(10, 40);
    Box->setText("abc");
    Window.show();
    QApplication::setActiveWindow(&Window);
    QVERIFY(QTest::qWaitForWindowActive(&Window));
    Other->setFocus();
    QSignalSpy Spy(Box, &TEditBtn::BtnClick);
    QToolButton* Btn = Box->Button();
    QVERIFY(Btn->geometry().right() < Box->width());
    // The right text margin is the button's width plus two, so the text stops before the button.
    QCOMPARE(Box->textMargins().right(), Btn->width() + 2);  // text stops before the button
    // A click emits BtnClick, moves the focus into the box and selects its text.
    QTest::mouseClick(Btn, Qt::LeftButton);
    QCOMPARE(Spy.count(), 1);
    QVERIFY(Box->hasFocus());
    QCOMPARE(Box->selectedText(), QString("abc"));
    Box->setEnabled(false);
    // Disabling the box disables its button too.
    QVERIFY(!Btn->isEnabled());
    Box->setEnabled(true);
    Box->SetShowButton(false);
    // Hiding the button sets the right margin back to 0.
    QCOMPARE(Box->textMargins().right(), 0);
  }

  // "Delete" works only while Ctrl is held.
  void DeleteDialogArmedOnlyWithCtrl() {
    // Armed() follows the Ctrl key; a click on Delete while not armed leaves the dialog open.
    TDeleteDialog Dlg;
    Dlg.show();
    QApplication::setActiveWindow(&Dlg);
    QVERIFY(QTest::qWaitForWindowActive(&Dlg));
    QVERIFY(!Dlg.Armed());
    QTest::mouseClick(Dlg.DeleteBtn(), Qt::LeftButton);
    QVERIFY(Dlg.isVisible());  // not armed: nothing happens
    QWidget* Focus = QApplication::focusWidget();
    QVERIFY(Focus);
    QTest::keyPress(Focus, Qt::Key_Control);
    QVERIFY(Dlg.Armed());
    QTest::keyRelease(Focus, Qt::Key_Control);
    QVERIFY(!Dlg.Armed());
    QTest::keyPress(Focus, Qt::Key_Control);
    QVERIFY(Dlg.Armed());
    // Losing and regaining activation disarms it (Ctrl may be let go elsewhere).
    QWidget Elsewhere;
    Elsewhere.show();
    QApplication::setActiveWindow(&Elsewhere);
    QVERIFY(QTest::qWaitForWindowActive(&Elsewhere));
    QApplication::setActiveWindow(&Dlg);
    QVERIFY(QTest::qWaitForWindowActive(&Dlg));
    QVERIFY(!Dlg.Armed());
    // Ctrl is pressed again after reactivation; only then does the Ctrl-click accept the dialog.
    QTest::keyPress(QApplication::focusWidget(), Qt::Key_Control);
    QTest::mouseClick(Dlg.DeleteBtn(), Qt::LeftButton, Qt::ControlModifier);
    QCOMPARE(Dlg.result(), int(QDialog::Accepted));
  }

  void DeleteDialogEnterDoesNotDelete() {
    // Return does not accept the delete, so ShowDeleteDialog returns false.
    WhenModal([](QWidget* W) { QTest::keyClick(W, Qt::Key_Return); });
    QVERIFY(!ShowDeleteDialog(nullptr));
  }

  void NumPadFillsTheBox() {
    Form F(bsCurrency);
    WhenModal([](QWidget* W) {
      auto* Pad = qobject_cast<TNumPad*>(W);
      QVERIFY(Pad);
      // The pad keeps at most two decimals: the "5" of "12.345" is not taken, giving 12.34, that
      // is 123400.
      for (QChar K : QString("12.345")) QTest::mouseClick(Pad->KeyButton(K), Qt::LeftButton);
      QCOMPARE(Pad->Display(), QString("12.34"));
      QTest::mouseClick(Pad->OkBtn(), Qt::LeftButton);
    });
    QVERIFY(ShowNumPad(F.Box));
    QCOMPARE(F.Box->Value(), Currency(123400));
    QCOMPARE(F.Box->text(), QString("$12.34"));

    Form N(bsNumber);
    WhenModal([](QWidget* W) {
      auto* Pad = qobject_cast<TNumPad*>(W);
      // A plain number box gets a pad without a decimal key, and ten typed digits keep only nine.
      QVERIFY(!Pad->KeyButton(u'.')->isEnabled());
      QTest::keyClicks(Pad, "1234567890");
      QCOMPARE(Pad->Display(), QString("123456789"));
      QTest::mouseClick(Pad->OkBtn(), Qt::LeftButton);
    });
    QVERIFY(ShowNumPad(N.Box));
    QCOMPARE(N.Box->IntValue(), 123456789);

    // OK on an empty display leaves the box alone.
    WhenModal([](QWidget* W) { QTest::mouseClick(qobject_cast<TNumPad*>(W)->OkBtn(), Qt::LeftButton); });
    // ShowNumPad returns false and the box keeps 123456789.
    QVERIFY(!ShowNumPad(N.Box));
    QCOMPARE(N.Box->IntValue(), 123456789);
  }

  // With a decimal comma the pad's point key and display show the comma; the amount is the same.
  void NumPadShowsTheRegionalSeparator() {
    // The same euro region as above, with "," as the decimal separator.
    SetRegional("\u20ac", 3, 8, ",", ".");
    Form F(bsCurrency);
    QString Key, Shown;
    WhenModal([&](QWidget* W) {
      auto* Pad = qobject_cast<TNumPad*>(W);
      Key = Pad->KeyButton(u'.')->text();
      for (QChar K : QString("12.5")) QTest::mouseClick(Pad->KeyButton(K), Qt::LeftButton);
      Shown = Pad->ShownText();
      QTest::mouseClick(Pad->OkBtn(), Qt::LeftButton);
    });
    QVERIFY(ShowNumPad(F.Box));
    QCOMPARE(Key, QString(","));
    QCOMPARE(Shown, QString("12,5"));
    // "12,5" on the pad gives 12.5, that is 125000, shown as "12,50 €".
    QCOMPARE(F.Box->Value(), Currency(125000));
    QCOMPARE(F.Box->text(), QString("12,50 \u20ac"));
  }

  void ChoiceResults() {
    WhenModal([](QWidget* W) {
      auto* Dlg = qobject_cast<TChoice*>(W);
      // Income is checked when the dialog opens; a click on Expense unchecks it.
      QVERIFY(Dlg->IncomeBtn()->isChecked());
      QTest::mouseClick(Dlg->ExpenseBtn(), Qt::LeftButton);
      QVERIFY(!Dlg->IncomeBtn()->isChecked());
      QTest::keyClick(W, Qt::Key_Return);
    });
    // Return with Expense checked gives 1, Escape gives -1, and a double click on Income gives 0
    // with no Return.
    QCOMPARE(ShowChoice(nullptr, "New Transaction", "Select Transaction Kind"), 1);
    WhenModal([](QWidget* W) { QTest::keyClick(W, Qt::Key_Escape); });
    QCOMPARE(ShowChoice(nullptr, "New Transaction", "Select Transaction Kind"), -1);
    WhenModal([](QWidget* W) {
      auto* Dlg = qobject_cast<TChoice*>(W);
      QTest::mouseClick(Dlg->ExpenseBtn(), Qt::LeftButton);
      QTest::mouseDClick(Dlg->IncomeBtn(), Qt::LeftButton);
    });
    QCOMPARE(ShowChoice(nullptr, "New Transaction", "Select Transaction Kind"), 0);
  }

  void InputDlgAsksTheCallback() {
    QStringList Asked;
    // The callback is asked once for each Return and refuses only "Taken".
    auto Check = [&](const QString& Name) {
      Asked << Name;
      return Name != "Taken";
    };
    WhenModal([](QWidget* W) {
      auto* Box = W->findChild<QLineEdit*>();
      Box->setText("Taken");
      QTest::keyClick(W, Qt::Key_Return);  // refused: stays open
      QVERIFY(W->isVisible());
      // Fifty characters are set, but the name that comes back has 40, so the dialog keeps no more
      // than 40.
      Box->setText(QString(50, u'x'));
      QTest::keyClick(W, Qt::Key_Return);
    });
    QString Name;
    QVERIFY(ShowInputDlg(nullptr, "New Group", "Enter new Group name", Name, Check));
    QCOMPARE(Name, QString(40, u'x'));
    QCOMPARE(Asked.size(), 2);
    WhenModal([](QWidget* W) { QTest::keyClick(W, Qt::Key_Escape); });
    QString Kept = "Old";
    // Escape returns false and leaves the caller's string as it was.
    QVERIFY(!ShowInputDlg(nullptr, "New Group", "Enter new Group name", Kept, Check));
    QCOMPARE(Kept, QString("Old"));
  }

  void KeyboardTypesIntoItsBox() {
    QLineEdit Box;
    Box.setMaxLength(5);
    Box.setText("ab");
    TKeybd Keys(&Box, nullptr);
    // Shift applies only to the next letter: "c" comes out as "C", "d" stays lower case, and Back
    // removes the space.
    Keys.Press("Shift");
    Keys.Press("c");
    Keys.Press("d");
    Keys.Press("Space");
    Keys.Press("Back");
    QCOMPARE(Box.text(), QString("abCd"));
    // With "abCd" already four characters long, the box's limit of five keeps only the "1".
    Keys.Press("1");
    Keys.Press("2");
    QCOMPARE(Box.text(), QString("abCd1"));  // the box's limit holds
    WhenModal([](QWidget* W) {
      for (QPushButton* Btn : W->findChildren<QPushButton*>())
        if (Btn->text() == "q") QTest::mouseClick(Btn, Qt::LeftButton);
      // After a letter is clicked, Shift is no longer on.
      QCOMPARE(qobject_cast<TKeybd*>(W)->Shifted(), false);
      for (QPushButton* Btn : W->findChildren<QPushButton*>())
        if (Btn->text() == "Cancel") QTest::mouseClick(Btn, Qt::LeftButton);
    });
    Box.setText("x");
    QVERIFY(!ShowKeyboard(&Box));
    QCOMPARE(Box.text(), QString("x"));  // cancel puts the text back
  }

  void CentredOnTheWorkArea() {
    // (1000 - 301) / 2 = 349 by integer division, and (700 - 200) / 2 = 250.
    QCOMPARE(CentredRect(QRect(0, 0, 1000, 700), 301, 200, false), QRect(349, 250, 301, 200));
    // A panel on the left: the free area starts at x 60.
    QCOMPARE(CentredRect(QRect(60, 0, 940, 700), 300, 200, false), QRect(380, 250, 300, 200));
    // With the last argument true, the result is the whole work area, whatever size is asked for.
    QCOMPARE(CentredRect(QRect(0, 30, 1000, 670), 10, 10, true), QRect(0, 30, 1000, 670));
    QDialog Dlg;
    Dlg.resize(300, 200);
    CentreOnWorkArea(&Dlg);
    QRect Work = Dlg.screen()->availableGeometry();
    // The halved x coordinates let the frame's centre and the work area's centre match despite
    // some one-pixel rounding differences.
    QCOMPARE(Dlg.frameGeometry().center().x() / 2, Work.center().x() / 2);
  }
};

// QTEST_MAIN creates the QApplication and runs the private slots in order, with init before each
// one.
QTEST_MAIN(CommonWidgetsTest)
#include "CommonWidgetsTest.moc"
