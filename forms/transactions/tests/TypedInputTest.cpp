// What a person types into the transaction form's date and amount boxes, under six regional
// settings, is what the book file holds after it is reopened, or it is refused with one message
// naming the form expected and nothing is saved. Keys go into the real boxes after a click, as a
// person types them.
#include <QPushButton>
#include <QTabBar>
#include <QTest>

#include "DateBox.h"
#include "FormColours.h"
#include "LocaleSettings.h"
#include "NumberBox.h"
#include "TestBook.h"
#include "TransactForm.h"

namespace {

struct TCase {
  QString Date;    // typed into the date box; "+" steps a day, "t" is today
  QString Amount;  // typed into the amount box
  QDate Stored;    // invalid: refused
  Currency Amount4 = 0;
  std::string Message;  // the refusal
};

// Clicks into a box as a person does and waits until the click has selected the whole text.
void ClickInto(QLineEdit* Box) {
  QTest::mouseClick(Box, Qt::LeftButton, Qt::NoModifier, QPoint(8, Box->height() / 2));
  QTRY_VERIFY(Box->hasFocus() && Box->selectedText() == Box->text());
}

// Day, month and year (as typed) in the locale's order, parted by Sep.
QString InOrder(bool MonthFirst, const QString& D, const QString& M, const QString& Y, const QString& Sep) {
  QStringList Parts = MonthFirst ? QStringList{M, D} : QStringList{D, M};
  if (!Y.isEmpty()) Parts << Y;
  return Parts.join(Sep);
}

QString Q(const char* Utf8) { return QString::fromUtf8(Utf8); }

std::vector<TCase> CasesFor(const std::string& Locale) {
  const bool Mdy = Locale == "C" || Locale == "en_US";
  const TRegionalSettings S = LocaleSettings(Locale);
  const QString Sep = Locale == "de_DE" || Locale == "de_CH" ? "." : "/";
  const QString Other = Sep == "." ? "/" : "-";
  const QString Form = Mdy ? "mm/dd/yyyy" : Sep == "." ? "dd.mm.yyyy" : "dd/mm/yyyy";
  const int ThisYear = QDate::currentDate().year();
  auto Refused = [&](const QString& Date) {
    return TCase{Date, "10", QDate(), 0, "'" + Date.toStdString() + "' is not a date. Type it as " + Form.toStdString() + "."};
  };
  std::vector<TCase> C = {
      {InOrder(Mdy, "05", "04", "2024", Sep), "10", QDate(2024, 4, 5), 100000, {}},
      {InOrder(Mdy, "5", "4", "2024", Sep), "10", QDate(2024, 4, 5), 100000, {}},
      {InOrder(Mdy, "6", "4", "2024", Other), "10", QDate(2024, 4, 6), 100000, {}},
      {InOrder(Mdy, "7", "4", "2024", " "), "10", QDate(2024, 4, 7), 100000, {}},
      {InOrder(Mdy, "8", "4", "24", Sep), "10", QDate(2024, 4, 8), 100000, {}},
      // Forty years back is the nearest year with those two digits.
      {InOrder(Mdy, "9", "4", QString::number((ThisYear - 40) % 100).rightJustified(2, u'0'), Sep), "10",
       QDate(ThisYear - 40, 4, 9), 100000, {}},
      {InOrder(Mdy, "10", "04", "24", ""), "10", QDate(2024, 4, 10), 100000, {}},
      {InOrder(Mdy, "11", "04", "2024", ""), "10", QDate(2024, 4, 11), 100000, {}},
      {InOrder(Mdy, "12", "4", "", Sep), "10", QDate(ThisYear, 4, 12), 100000, {}},
      {InOrder(Mdy, "13", "4", "2024", Sep) + "+", "10", QDate(2024, 4, 14), 100000, {}},
      {"t", "10", QDate::currentDate(), 100000, {}},
      Refused(InOrder(Mdy, "31", "02", "2024", Sep)),
      Refused(Mdy ? "13/13/2024" : "13" + Sep + "13" + Sep + "2024"),
      Refused(InOrder(Mdy, "5", "April", "2024", Sep)),
      Refused(InOrder(Mdy, "5", "4", "202", Sep)),
  };
  // Amounts: the locale's grouping and decimal separator, and what other locales write.
  const QString Dec = QString::fromStdString(S.DecimalSeparator);
  const QString Grp = Locale == "fr_FR" ? " " : Locale == "de_CH" ? "'" : QString::fromStdString(S.ThousandSeparator);
  const QString AmountForm = "1" + QString::fromStdString(S.ThousandSeparator) + "234" + Dec + "56";
  const QDate D(2024, 5, 2);
  const QString Typed = InOrder(Mdy, "02", "05", "2024", Sep);
  auto Amount = [&](const QString& A, Currency V) { return TCase{Typed, A, D, V, {}}; };
  auto NotAmount = [&](const QString& A) {
    return TCase{Typed, A, QDate(), 0, "'" + A.toStdString() + "' is not an amount. Type it as " + AmountForm.toStdString() + "."};
  };
  C.push_back(Amount("1" + Grp + "234" + Dec + "56", 12345600));
  C.push_back(Amount("1234" + Dec + "56", 12345600));
  C.push_back(Amount("12" + Grp + "345" + Grp + "678" + Dec + "9", 123456789000));
  C.push_back(Amount(Dec + "5", 5000));
  C.push_back(Amount("7", 70000));
  if (Locale == "fr_FR") C.push_back(Amount(Q("1\u00A0234,56"), 12345600));  // a no-break space groups too
  C.push_back(NotAmount(Dec == "," ? "1,234.56" : "1.234,56"));
  C.push_back(NotAmount("12" + Dec + "5" + Dec + "6"));
  C.push_back(NotAmount("12o"));
  C.push_back(NotAmount("-5"));  // the transaction's kind gives the sign
  return C;
}

}  // namespace

class TypedInputTest : public QObject {
  Q_OBJECT
 private slots:
  void cleanupTestCase() { InitMoneyFormat(TRegionalSettings{}); }
  void typedIntoTheFormAndReadBackFromTheBook_data() {
    QTest::addColumn<QString>("Locale");
    for (const char* L : TestLocales) QTest::newRow(L) << QString::fromLatin1(L);
  }
  void typedIntoTheFormAndReadBackFromTheBook();
  void unreadableAmountKeepsItsSplitPart();
};

// A part whose amount cannot be read is not left for another: the tab stays, the text stays.
void TypedInputTest::unreadableAmountKeepsItsSplitPart() {
  InitMoneyFormat(LocaleSettings("de_DE"));
  TTestBook B;
  B.StandardAccounts();
  TTransact F(*B.Host);
  QVERIFY(F.Begin(tmNew, -1));
  F.show();
  QVERIFY(QTest::qWaitForWindowExposed(&F));
  QVERIFY(F.ChooseMain(100));
  QVERIFY(F.ChooseSub(1));
  F.SplitClick();
  F.AddSplitClick();
  F.TabControl->setCurrentIndex(0);
  ClickInto(F.NbrBoxAmount);
  QTest::keyClicks(F.NbrBoxAmount, "12.5");
  B.Prompts.ClearShown();
  F.TabControl->setCurrentIndex(1);
  QCOMPARE(F.TabControl->currentIndex(), 0);
  QCOMPARE(F.NbrBoxAmount->text(), QStringLiteral("12.5"));
  QCOMPARE(B.Prompts.Texts(), std::vector<std::string>{"'12.5' is not an amount. Type it as 1.234,56."});
  QTest::keyClicks(F.NbrBoxAmount, "12,5");
  F.TabControl->setCurrentIndex(1);
  QCOMPARE(F.TabControl->currentIndex(), 1);
  F.TabControl->setCurrentIndex(0);
  QCOMPARE(F.NbrBoxAmount->Value(), Currency(125000));
  F.reject();
}

void TypedInputTest::typedIntoTheFormAndReadBackFromTheBook() {
  QFETCH(QString, Locale);
  InitMoneyFormat(LocaleSettings(Locale.toStdString()));
  TTestBook B;
  B.StandardAccounts();
  B.SetOpenBal(0, EncodeDate(1950, 1, 1), 0);
  const std::vector<TCase> Cases = CasesFor(Locale.toStdString());
  const int Before = B.L->Trans.Count();
  int Saved = 0;
  for (std::size_t I = 0; I < Cases.size(); ++I) {
    const TCase& C = Cases[I];
    const QString Label = QStringLiteral("case %1: '%2' '%3'").arg(I).arg(C.Date, C.Amount);
    TTransact F(*B.Host);
    B.Kinds.push_back(0);
    QVERIFY(F.Begin(tmNew, -1));
    F.show();
    QVERIFY(QTest::qWaitForWindowExposed(&F));
    QVERIFY(F.ChooseMain(100));
    QVERIFY(F.ChooseSub(1));
    F.EditReference->setText(QStringLiteral("case %1").arg(I));
    ClickInto(F.DateEditBtn);
    QTest::keyClicks(F.DateEditBtn, C.Date);
    ClickInto(F.NbrBoxAmount);
    QTest::keyClicks(F.NbrBoxAmount, C.Amount);
    B.Prompts.ClearShown();
    B.Prompts.Answers = {mbYes};
    QTest::mouseClick(F.OKBtn, Qt::LeftButton);
    if (C.Stored.isValid()) {
      QVERIFY2(F.result() == QDialog::Accepted, qPrintable(Label));
      QVERIFY(F.Finish());
      ++Saved;
    } else {
      // One message, nothing asked, the form still open on the box to mend.
      QVERIFY2(F.isVisible(), qPrintable(Label));
      const std::vector<std::string> Shown = B.Prompts.Texts();
      QVERIFY2(Shown == std::vector<std::string>{C.Message}, qPrintable(Label + " saw: " + QString::fromStdString(Shown.empty() ? "nothing" : Shown.back())));
      QVERIFY(B.Prompts.Shown.front().Kind == TMsgKind::Warning);
      QVERIFY(F.DateEditBtn->hasFocus() || F.NbrBoxAmount->hasFocus());
    }
  }
  B.Reopen();
  QCOMPARE(B.L->Trans.Count(), Before + Saved);
  for (std::size_t I = 0; I < Cases.size(); ++I) {
    const TCase& C = Cases[I];
    const TTransRec* Found = nullptr;
    for (const TTransRec* R : B.L->Trans.MasterList())
      if (R->Reference == QStringLiteral("case %1").arg(I).toStdString()) Found = R;
    const QString Label = QStringLiteral("case %1: '%2' '%3'").arg(I).arg(C.Date, C.Amount);
    QVERIFY2(bool(Found) == C.Stored.isValid(), qPrintable(Label));
    if (!Found) continue;
    QCOMPARE(QDateOf(Found->Date), C.Stored);
    QCOMPARE(Found->Amount, C.Amount4);
  }
}

QTEST_MAIN(TypedInputTest)
#include "TypedInputTest.moc"
