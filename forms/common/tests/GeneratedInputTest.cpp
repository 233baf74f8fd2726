// Many generated strings of digits, separators, letters and signs typed into the date box and
// the amount box, under six regional settings. For each, what the box gives is what a reader of
// the same rule, written here separately with regular expressions, gives; or both refuse it, the
// box with the form expected. Never a third value. The seed is fixed and printed with a failure.
#include <QApplication>
#include <QLineEdit>
#include <QRegularExpression>
#include <QtTest>
#include <optional>
#include <random>

#include "DateBox.h"
#include "LocaleSettings.h"
#include "MoneyFormat.h"
#include "NumberBox.h"

namespace {
// Together with a hash of the locale name, this seed gives each locale row its own fixed sequence
// of strings.
constexpr unsigned Seed = 20240405;
// The date box gets this many strings, and so does each of the two amount boxes.
constexpr int Strings = 1000;  // per box and locale

// Each character as a key press with that text, as a keyboard of any layout sends it.
void Type(QWidget* Box, const QString& Text) {
  // Key_unknown carrying the text makes the box insert the character as it arrives, with no layout
  // mapping; each character is sent as a press and then a release.
  for (QChar C : Text) QTest::sendKeyEvent(QTest::Click, Box, Qt::Key_unknown, QString(C), Qt::NoModifier);
}

QString Escaped(const QString& S) {
  QString Out;
  for (QChar C : S) Out += C.unicode() < 128 ? QString(C) : QStringLiteral("\\u%1").arg(C.unicode(), 4, 16, QChar(u'0'));
  return Out;
}

// ---- the date rule, read by patterns
struct TDateRule {
  bool MonthFirst;
  // These are added to the marks / . - and to whitespace as separators.
  QString Separators;  // the picture's own, besides / . - and space
};

// Takes the year ending in the two digits that lies from 50 years back to 49 ahead: in 2025, 74
// gives 2074 and 75 gives 1975.
int NearestYear(int TwoDigits, int ThisYear) {
  for (int Y = TwoDigits; Y < 10000; Y += 100)
    if (Y >= ThisYear - 50 && Y <= ThisYear + 49) return Y;
  return -1;
}

// Trims the text, then takes either 4, 6 or 8 digits alone, cut into two-digit day and month and a
// year from the rest, or two or three digit groups parted by separators, with a trailing separator
// allowed. Any other shape is refused.
std::optional<QDate> PatternDate(const QString& Typed, const TDateRule& R, const QDate& Today) {
  const QString T = Typed.trimmed();
  const QString Marks = QRegularExpression::escape("/.-" + R.Separators);
  // A separator is one mark with optional blanks around it, or a run of blanks; escaping the marks
  // keeps "-" literal inside the character class.
  const QString Sep = QStringLiteral("(?:\\s*[%1]\\s*|\\s+)").arg(Marks);
  QStringList Parts;
  const QRegularExpression Digits(QStringLiteral("^(\\d{4}|\\d{6}|\\d{8})(?:%1)?$").arg(Sep));
  const QRegularExpression Split(QStringLiteral("^(\\d+)%1(\\d+)(?:%1(\\d+))?(?:%1)?$").arg(Sep));
  if (const auto M = Digits.match(T); M.hasMatch()) {
    const QString D = M.captured(1);
    Parts << D.mid(0, 2) << D.mid(2, 2);
    if (D.size() > 4) Parts << D.mid(4);
  } else if (const auto M2 = Split.match(T); M2.hasMatch()) {
    Parts << M2.captured(1) << M2.captured(2);
    if (!M2.captured(3).isEmpty()) Parts << M2.captured(3);
  } else {
    return std::nullopt;
  }
  const QString Day = R.MonthFirst ? Parts[1] : Parts[0];
  const QString Month = R.MonthFirst ? Parts[0] : Parts[1];
  // A day or month longer than two digits, as in "005.4.2024", is refused.
  if (Day.size() > 2 || Month.size() > 2) return std::nullopt;
  int Year = Today.year();
  if (Parts.size() == 3) {
    // A year of 2 digits goes to the nearest year, 4 digits are taken as they are, and any other
    // length, such as 3 or 5 digits, is refused.
    if (Parts[2].size() == 2) Year = NearestYear(Parts[2].toInt(), Today.year());
    else if (Parts[2].size() == 4) Year = Parts[2].toInt();
    else return std::nullopt;
  }
  // Impossible dates such as 31.02.2024, and years before 1900, give no date.
  if (!QDate::isValid(Year, Month.toInt(), Day.toInt()) || Year < 1900) return std::nullopt;
  return QDate(Year, Month.toInt(), Day.toInt());
}

// Mostly date-like strings (day, month and year near their ranges, in either order, with any
// separators and paddings), the rest digits and separators at random; now and then a letter.
QString RandomDate(std::mt19937& G, const QString& Own) {
  // Pick returns 0 to N-1 by taking the generator's output modulo N.
  auto Pick = [&G](int N) { return int(G() % unsigned(N)); };
  // Num(32, 2) gives 0 to 32, zero-padded half the time, so days 0 and 32 come up and must be
  // refused.
  auto Num = [&](int Max, int Width) {
    const QString N = QString::number(Pick(Max + 1));
    return Pick(2) ? N.rightJustified(Width, u'0') : N;
  };
  // Own appears twice so that it is picked more often; ",", "..", "/-" and the empty separator
  // produce texts that are refused or read as digits alone.
  const QStringList Seps = {".", "/", "-", " ", Own, Own, "", "..", " . ", ",", "/-"};
  QString S;
  // Two strings in three are date-like.
  if (Pick(3) > 0) {
    QStringList Parts = {Num(32, 2), Num(13, 2)};
    if (Pick(2)) std::swap(Parts[0], Parts[1]);
    const int Shape = Pick(6);
    // Shapes 0 to 3 add a year, either two digits or 1890 to 2089, so years before 1900 come up;
    // shape 4 adds no year, and shape 5 adds a three-digit year, which is always refused.
    if (Shape < 4) Parts << (Pick(2) ? Num(99, 2) : QString::number(1890 + Pick(200)));
    if (Shape == 5) Parts << Num(999, 3);
    if (Pick(5) == 0) {
      S = Parts.join(QString());  // digits alone
    } else {
      const QString Sep = Pick(3) ? Own : Seps[Pick(Seps.size())];
      S = Parts.join(Pick(4) ? Sep : Seps[Pick(Seps.size())]);
      if (Pick(6) == 0) S += Sep;
    }
  } else {
    // The remaining strings are one to three digit groups, each starting with 0 to 3, mostly one
    // or two digits long.
    const int Groups = 1 + Pick(3);
    for (int I = 0; I < Groups; ++I) {
      const int Len = Pick(5) == 0 ? 3 + Pick(6) : 1 + Pick(2);
      for (int K = 0; K < Len; ++K) S += QChar(u'0' + (K == 0 ? Pick(4) : Pick(10)));
      if (I + 1 < Groups || Pick(6) == 0) S += Seps[Pick(Seps.size())];
    }
  }
  // One string in ten gets a letter or ";" at a random place, and one in ten a leading blank,
  // which both readers trim.
  if (Pick(10) == 0) S.insert(Pick(int(S.size()) + 1), QStringLiteral("aX;")[Pick(3)]);
  if (Pick(10) == 0) S.prepend(u' ');
  return S;
}

// ---- the amount rule, read by patterns
std::optional<Currency> PatternAmount(const QString& Typed, const TRegionalSettings& S, bool Negatives) {
  const QString T = Typed.trimmed();
  // An empty or blank text is 0, as an emptied box reads.
  if (T.isEmpty()) return 0;
  const QString Dec = QRegularExpression::escape(QString::fromStdString(S.DecimalSeparator));
  const QString Thou = QString::fromStdString(S.ThousandSeparator);
  QString Grp = QRegularExpression::escape(Thou);
  // When the grouping mark is a space or a narrow space, any of the listed blanks groups; when it
  // is an apostrophe, either apostrophe does.
  if (Thou == "\u202F" || Thou == " ") Grp = QStringLiteral("[ \\x{00A0}\\x{202F}\\x{2007}\\t]");
  if (Thou == "\u2019" || Thou == "'") Grp = QStringLiteral("['\\x{2019}]");
  // Either groups of three digits after one to three digits, or plain digits; then an optional
  // decimal part of up to four digits. The four forms are plain, leading minus, trailing minus and
  // parentheses.
  const QString Number = QStringLiteral("((?:\\d{1,3}(?:%1\\d{3})+|\\d*)(?:%2\\d{0,4})?)").arg(Grp, Dec);
  const QString Blank = QStringLiteral("[ \\x{00A0}\\x{202F}\\x{2007}\\t]*");
  const QRegularExpression Forms[] = {
      QRegularExpression(QStringLiteral("^%1$").arg(Number)),
      QRegularExpression(QStringLiteral("^-%2%1$").arg(Number, Blank)),
      QRegularExpression(QStringLiteral("^%1%2-$").arg(Number, Blank)),
      QRegularExpression(QStringLiteral("^\\(%2%1%2\\)$").arg(Number, Blank)),
  };
  for (int F = 0; F < 4; ++F) {
    const auto M = Forms[F].match(T);
    if (!M.hasMatch()) continue;
    // A negative form on a box that refuses negatives gives no amount.
    if (F > 0 && !Negatives) return std::nullopt;
    QString Text = M.captured(1);
    // A lone separator matches the number pattern but holds no digit, so it is refused here.
    if (!Text.contains(QRegularExpression(QStringLiteral("\\d")))) return std::nullopt;
    const qsizetype Point = Text.indexOf(QString::fromStdString(S.DecimalSeparator));
    QString Whole = Point < 0 ? Text : Text.left(Point);
    QString Frac = Point < 0 ? QString() : Text.mid(Point + 1);
    Whole.remove(QRegularExpression(QStringLiteral("\\D")));
    // For "1,234.5": Whole "1234", Frac "5" padded to "5000", giving 12340000 + 5000 = 12345000.
    const Currency V = Whole.toLongLong() * 10000 + (Frac + "0000").left(4).toLongLong();
    return F > 0 ? -V : V;
  }
  return std::nullopt;
}

// One to ten characters: 11 in 20 a digit, 3 in 20 the grouping mark (a comma where the region has
// none), 2 in 20 the decimal separator, and the rest other marks and letters.
QString RandomAmount(std::mt19937& G, const TRegionalSettings& S, bool Negatives) {
  auto Pick = [&G](int N) { return int(G() % unsigned(N)); };
  QStringList Others = {".", ",", " ", "'", "\u00A0", "\u2019", "a", "O"};
  if (!Negatives) Others << "-";
  const QString Dec = QString::fromStdString(S.DecimalSeparator);
  const QString Thou = QString::fromStdString(S.ThousandSeparator);
  QString T;
  const int Len = 1 + Pick(10);
  for (int I = 0; I < Len; ++I) {
    const int R = Pick(20);
    if (R < 11) T += QChar(u'0' + Pick(10));
    else if (R < 14) T += Thou.isEmpty() ? QStringLiteral(",") : Thou;
    else if (R < 16) T += Dec;
    else T += Others[Pick(Others.size())];
  }
  // Parentheses are added to one string in eight for either box. The leading or trailing minus,
  // and the "-" among the other marks, come only when Negatives is false, so they test the refusal
  // of a minus.
  switch (Pick(8)) {  // a sign now and then
    case 0: T = "(" + T + ")"; break;
    case 1: if (!Negatives) T = "-" + T; break;
    case 2: if (!Negatives) T += "-"; break;
    default: break;
  }
  return T;
}

// The box takes the focus as after a click: everything selected, so typing replaces it.
void Enter(QLineEdit* Box, QWidget* Other) {
  // Moving to Other first ensures that the box gets a fresh focus-in, even if it held the focus
  // before.
  Other->setFocus(Qt::TabFocusReason);
  Box->setFocus(Qt::TabFocusReason);
  Box->selectAll();
}
}  // namespace

class GeneratedInputTest : public QObject {
  Q_OBJECT
 private slots:
  void cleanupTestCase() { InitMoneyFormat(TRegionalSettings{}); }
  // Adds one data row for each name in TestLocales.
  void typedStringsGiveTheRuleOrAreRefused_data() {
    QTest::addColumn<QString>("Locale");
    for (const char* L : TestLocales) QTest::newRow(L) << QString::fromLatin1(L);
  }
  void typedStringsGiveTheRuleOrAreRefused();
};

void GeneratedInputTest::typedStringsGiveTheRuleOrAreRefused() {
  QFETCH(QString, Locale);
  const TRegionalSettings S = LocaleSettings(Locale.toStdString());
  InitMoneyFormat(S);
  // Adding the locale's hash gives each row a separate sequence that repeats from run to run.
  std::mt19937 G(Seed + unsigned(qHash(Locale)));
  QWidget Window;
  auto* Date = new TDateBox(&Window);
  auto* Amount = new TNumberBox(&Window, bsCurrency);
  auto* Signed = new TNumberBox(&Window, bsCurrency);
  Signed->SetAllowNegative(true);
  auto* Other = new QLineEdit(&Window);
  int Y = 0;
  // Stacks the four widgets 30 pixels apart.
  for (QWidget* W : {static_cast<QWidget*>(Date), static_cast<QWidget*>(Amount), static_cast<QWidget*>(Signed), static_cast<QWidget*>(Other)})
    W->setGeometry(4, 4 + 30 * Y++, 200, 24);
  Window.show();
  QApplication::setActiveWindow(&Window);
  QVERIFY(QTest::qWaitForWindowActive(&Window));

  // Order and separator come from the locale name: C and en_US read month first with "/", en_GB
  // and fr_FR day first with "/", and the rest day first with ".".
  const bool MonthFirst = Locale == "C" || Locale == "en_US";
  const QString Own = MonthFirst || Locale == "en_GB" || Locale == "fr_FR" ? "/" : ".";
  const TDateRule Rule{MonthFirst, Own};
  const QString DateForm = MonthFirst ? "mm/dd/yyyy" : Own == "." ? "dd.mm.yyyy" : "dd/mm/yyyy";
  // The box and PatternDate both use the real date for years that are missing or given in two
  // digits.
  const QDate Today = QDate::currentDate();
  int DatesTaken = 0, AmountsTaken = 0;
  for (int I = 0; I < Strings; ++I) {
    const QString Typed = RandomDate(G, Own);
    const QString Label = QStringLiteral("seed %1, %2, date '%3'").arg(Seed).arg(Locale, Escaped(Typed));
    Enter(Date, Other);
    Type(Date, Typed);
    // While typing, the box never rewrites what was typed.
    QVERIFY2(Date->text() == Typed, qPrintable(Label));
    const std::optional<QDate> Expected = PatternDate(Typed, Rule, Today);
    if (Expected) {
      QVERIFY2(Date->InputProblem().isEmpty(), qPrintable(Label + " refused: " + Date->InputProblem()));
      QVERIFY2(Date->date() == *Expected, qPrintable(Label + " gave " + Date->date().toString(Qt::ISODate) +
                                                     ", not " + Expected->toString(Qt::ISODate)));
      ++DatesTaken;
    } else {
      QVERIFY2(Date->InputProblem() == QStringLiteral("'%1' is not a date. Type it as %2.").arg(Typed, DateForm),
               qPrintable(Label + " gave " + Date->date().toString(Qt::ISODate)));
    }
    // Leaving the box keeps the same answer: the date, shown in the box's form, or the text marked.
    Other->setFocus(Qt::TabFocusReason);
    // After leaving, a taken date stays the same and Typed() turns false, while refused text stays
    // exactly as typed.
    QVERIFY2(Date->HasDate() == bool(Expected), qPrintable(Label));
    if (Expected) QVERIFY2(Date->date() == *Expected && !Date->Typed(), qPrintable(Label));
    else QVERIFY2(Date->text() == Typed, qPrintable(Label));
    // A known date before each string, so no string starts from the previous one's result.
    Date->setDate(QDate(2020, 1, 1));
  }
  for (TNumberBox* Box : {Amount, Signed}) {
    const bool Negatives = Box == Signed;
    // The example in the message, for the "$" settings "1,234.56", with " or -1,234.56" added for
    // the box that takes negatives.
    const std::string Form = "1" + S.ThousandSeparator + "234" + S.DecimalSeparator + "56" +
                             (Negatives ? " or -1" + S.ThousandSeparator + "234" + S.DecimalSeparator + "56" : "");
    for (int I = 0; I < Strings; ++I) {
      const QString Typed = RandomAmount(G, S, Negatives);
      const QString Label = QStringLiteral("seed %1, %2, amount '%3'%4").arg(Seed).arg(Locale, Escaped(Typed), Negatives ? " (negatives taken)" : "");
      Enter(Box, Other);
      Type(Box, Typed);
      QVERIFY2(Box->text() == Typed, qPrintable(Label + " shows '" + Escaped(Box->text()) + "'"));
      const std::optional<Currency> Expected = PatternAmount(Typed, S, Negatives);
      if (Expected) {
        QVERIFY2(Box->InputProblem().isEmpty(), qPrintable(Label + " refused"));
        QVERIFY2(Box->Value() == *Expected, qPrintable(Label + QStringLiteral(" gave %1, not %2").arg(Box->Value()).arg(*Expected)));
        ++AmountsTaken;
      } else {
        QVERIFY2(Box->InputProblem().toStdString() == "'" + Typed.toStdString() + "' is not an amount. Type it as " + Form + ".",
                 qPrintable(Label + " gave " + QString::number(Box->Value()) + " / " + Box->InputProblem()));
      }
      Other->setFocus(Qt::TabFocusReason);
      QVERIFY2(Box->InputProblem().isEmpty() == bool(Expected), qPrintable(Label));
      if (Expected) QVERIFY2(Box->Value() == *Expected, qPrintable(Label));
      // Resets to 0 so the next string starts from an empty amount.
      Box->SetValue(0);
    }
  }
  // The generator must reach both sides of each rule.
  QVERIFY2(DatesTaken > Strings / 10 && DatesTaken < Strings * 9 / 10, qPrintable(QString::number(DatesTaken)));
  // AmountsTaken counts both amount boxes, so its upper bound is taken over 2 × Strings.
  QVERIFY2(AmountsTaken > Strings / 5 && AmountsTaken < Strings * 2 * 9 / 10, qPrintable(QString::number(AmountsTaken)));
}

// QTEST_MAIN creates the QApplication and runs the test once for each locale row.
QTEST_MAIN(GeneratedInputTest)
#include "GeneratedInputTest.moc"
