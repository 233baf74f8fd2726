/*
 * Reads typed dates and shows dates by the regional short date picture, and answers the date box's
 * step keys. The constructor parses the picture once into the field order, the separator for the
 * form, the display picture and the month and day name lists. Read splits the text into numbers,
 * words and separator runs, maps the numbers to fields in that order, and builds the date through
 * Make, which keeps the range First to Last. DateStepOf and StepDate are free functions that turn
 * a key into a step and a step into a date.
 */
#include "DateBoxLogic.h"

#include <QVector>

#include "MoneyFormat.h"

namespace {
// Only ASCII digits count, so digits of other scripts make the text unreadable.
bool AsciiDigit(QChar C) { return C >= u'0' && C <= u'9'; }

// Read stops a word at separators such as ".", so the names lose their final dot to match: "Jan."
// compares as "jan".
QString NameKey(const std::string& Name) {
  QString N = QString::fromStdString(Name).trimmed().toLower();
  if (N.endsWith(u'.')) N.chop(1);
  return N;
}
}  // namespace

TDateBoxLogic::TDateBoxLogic() : TDateBoxLogic(Regional(), QDate::currentDate()) {}

// Example "dd.MM.yy": fields Day, Month, Year; Literals [".", "."]; FSeparator "."; FSeparators
// ".."; FPicture "dd.MM.yyyy".
TDateBoxLogic::TDateBoxLogic(const TRegionalSettings& Settings, const QDate& Today) : FToday(Today) {
  const QString P = QString::fromStdString(Settings.ShortDateFormat);
  QVector<TField> Order;
  QString Between;  // literal text since the last field
  QStringList Literals;
  for (qsizetype I = 0; I < P.size();) {
    const QChar C = P.at(I);
    // A quote with no closing partner makes the rest of the picture literal.
    if (C == u'\'') {  // quoted text is literal, up to the next quote
      const qsizetype End = P.indexOf(u'\'', I + 1);
      const qsizetype Stop = End < 0 ? P.size() : End;
      Between += P.mid(I + 1, Stop - I - 1);
      FPicture += P.mid(I, Stop + 1 - I);
      I = Stop + 1;
      continue;
    }
    const QChar L = C.toLower();
    if (L != u'd' && L != u'm' && L != u'y') {
      Between += C;
      FPicture += C;
      ++I;
      continue;
    }
    qsizetype Run = 1;
    while (I + Run < P.size() && P.at(I + Run).toLower() == L) ++Run;
    if (L == u'y') FPicture += QStringLiteral("yyyy");
    else FPicture += P.mid(I, Run);
    I += Run;
    // A run of three or more "d" is a day name; it sets the flag and adds to FPicture but takes no
    // place in the field order.
    if (L == u'd' && Run >= 3) {  // a day name is no field of its own
      FDayNames = true;
      continue;
    }
    if (L == u'm' && Run >= 3) FMonthNames = true;
    const TField F = L == u'd' ? Day : L == u'm' ? Month : Year;
    // A repeated field adds no field, and its Between text keeps growing into the next literal.
    if (Order.contains(F)) continue;
    if (!Order.isEmpty()) Literals << Between;
    Between.clear();
    Order << F;
  }
  for (const QString& Lit : Literals) FSeparators += Lit;
  FSeparators += Between;
  // Without all three fields, FOrder keeps its default of Month, Day, Year and FSeparator stays
  // empty, which the next step turns into "/".
  if (Order.size() == 3) {
    for (int I = 0; I < 3; ++I) FOrder[I] = Order[I];
    FSeparator = Literals.value(0);
  } else {  // a picture without all three fields: the program's default order
    FPicture = QStringLiteral("M/d/yyyy");
    FMonthNames = FDayNames = false;
  }
  // An empty separator, or one holding letters, would give a form that does not read back, so "/"
  // is used instead.
  bool Letters = FSeparator.isEmpty();
  for (QChar C : FSeparator) Letters = Letters || C.isLetter();
  if (Letters) FSeparator = QStringLiteral("/");
  // Index 0 of the day names is Sunday.
  for (int I = 0; I < 12; ++I) {
    FMonths[0] << NameKey(Settings.ShortMonthNames[static_cast<std::size_t>(I)]);
    FMonths[1] << NameKey(Settings.LongMonthNames[static_cast<std::size_t>(I)]);
  }
  for (int I = 0; I < 7; ++I) {
    FDays[0] << NameKey(Settings.ShortDayNames[static_cast<std::size_t>(I)]);
    FDays[1] << NameKey(Settings.LongDayNames[static_cast<std::size_t>(I)]);
  }
}

bool TDateBoxLogic::IsSeparator(QChar C) const {
  return C == u'/' || C == u'.' || C == u'-' || C.isSpace() || FSeparators.contains(C);
}

int TDateBoxLogic::MonthOfName(const QString& Word) const {
  const QString W = Word.toLower();
  for (int K = 0; K < 2; ++K)
    for (int I = 0; I < 12; ++I)
      if (!FMonths[K][I].isEmpty() && FMonths[K][I] == W) return I + 1;
  return 0;
}

int TDateBoxLogic::WeekdayOfName(const QString& Word) const {
  const QString W = Word.toLower();
  for (int K = 0; K < 2; ++K)
    for (int I = 0; I < 7; ++I)  // the names start on Sunday
      if (!FDays[K][I].isEmpty() && FDays[K][I] == W) return I == 0 ? 7 : I;
  return 0;
}

// Maps into From to From + 99. For a current year of 2024, From is 1974: 30 gives 1974 + 56 =
// 2030, and 80 gives 1974 + 6 = 1980.
int TDateBoxLogic::FullYear(int TwoDigits) const {
  const int From = FToday.year() - 50;
  return From + ((TwoDigits - From) % 100 + 100) % 100;
}

std::optional<QDate> TDateBoxLogic::Make(int Y, int M, int D) const {
  if (!QDate::isValid(Y, M, D)) return std::nullopt;
  const QDate Date(Y, M, D);
  if (Date < First() || Date > Last()) return std::nullopt;
  return Date;
}

// Runs of more than eight digits fail at once. A separator run must follow a number or name and
// hold at most one non-space mark, so "1//2" fails. A word that names no unused month or weekday
// ends the read with no date.
std::optional<QDate> TDateBoxLogic::Read(const QString& Text) const {
  const QString S = Text.trimmed();
  struct TNumber {
    int Value;
    int Digits;
    QString Text;
  };
  QVector<TNumber> Numbers;
  int NamedMonth = 0, NamedWeekday = 0;
  bool AnyToken = false;
  for (qsizetype I = 0; I < S.size();) {
    const QChar C = S.at(I);
    qsizetype End = I;
    if (AsciiDigit(C)) {
      while (End < S.size() && AsciiDigit(S.at(End))) ++End;
      if (End - I > 8) return std::nullopt;
      Numbers.push_back({S.mid(I, End - I).toInt(), int(End - I), S.mid(I, End - I)});
      AnyToken = true;
    } else if (IsSeparator(C)) {
      // Spaces and at most one other separator between two parts (or after the last).
      int Marks = 0;
      while (End < S.size() && IsSeparator(S.at(End))) Marks += S.at(End++).isSpace() ? 0 : 1;
      if (!AnyToken || Marks > 1) return std::nullopt;
    } else if (C.isLetter() && Names()) {
      while (End < S.size() && S.at(End).isLetter() && !IsSeparator(S.at(End))) ++End;
      const QString Word = S.mid(I, End - I);
      if (int M = FMonthNames ? MonthOfName(Word) : 0; M > 0 && NamedMonth == 0) NamedMonth = M;
      else if (int W = FDayNames ? WeekdayOfName(Word) : 0; W > 0 && NamedWeekday == 0) NamedWeekday = W;
      else return std::nullopt;
      AnyToken = true;
    } else {
      return std::nullopt;
    }
    I = End;
  }

  // The fields in the picture's order that the numbers stand for.
  QVector<TField> Fields;
  // A named month takes Month's place, so the numbers fill only day and year.
  for (TField F : FOrder)
    if (F != Month || NamedMonth == 0) Fields << F;
  // For the order Day, Month, Year: "25122024" gives 25, 12, 2024; "251224" gives year 24 through
  // FullYear; "2512" drops the year and takes today's.
  if (Numbers.size() == 1 && NamedMonth == 0) {
    // Digits alone: two for day and month, two or four for the year.
    const int N = Numbers[0].Digits;
    const QString Digits = Numbers[0].Text;
    if (N != 4 && N != 6 && N != 8) return std::nullopt;
    if (N == 4) Fields.removeAll(Year);
    Numbers.clear();
    int At = 0;
    for (TField F : Fields) {
      const int Len = F == Year ? N - 4 : 2;
      Numbers.push_back({Digits.mid(At, Len).toInt(), Len, QString()});
      At += Len;
    }
  } else if (Numbers.size() == Fields.size() - 1) {
    Fields.removeAll(Year);  // day and month alone
  } else if (Numbers.size() != Fields.size()) {
    return std::nullopt;
  }

  // D stays 0 when no number fills it, and Make then refuses the date.
  int Y = FToday.year(), M = NamedMonth, D = 0;
  for (int I = 0; I < Fields.size(); ++I) {
    const TNumber& Nbr = Numbers[I];
    if (Fields[I] == Year) {
      // Years of one or three digits fail, as do day or month numbers over two digits such as
      // "005".
      if (Nbr.Digits == 2) Y = FullYear(Nbr.Value);
      else if (Nbr.Digits == 4) Y = Nbr.Value;
      else return std::nullopt;
    } else {
      if (Nbr.Digits > 2) return std::nullopt;
      (Fields[I] == Day ? D : M) = Nbr.Value;
    }
  }
  const std::optional<QDate> Date = Make(Y, M, D);
  // A named weekday that does not fall on the date refuses the text rather than moving it.
  if (Date && NamedWeekday != 0 && Date->dayOfWeek() != NamedWeekday) return std::nullopt;
  return Date;
}

QString TDateBoxLogic::Show(const QDate& Date) const {
  // FPicture always has a four-digit year, so Read takes the shown text back without FullYear.
  return QString::fromStdString(FormatDate(EncodeDate(Date.year(), Date.month(), Date.day()), FPicture.toStdString()));
}

// For Day, Month, Year with "." this gives "dd.mm.yyyy", or "dd.mmm.yyyy" when the picture shows
// month names.
QString TDateBoxLogic::Form() const {
  QStringList Parts;
  for (TField F : FOrder)
    Parts << (F == Day ? QStringLiteral("dd") : F == Year ? QStringLiteral("yyyy")
              : FMonthNames ? QStringLiteral("mmm") : QStringLiteral("mm"));
  return Parts.join(FSeparator);
}

QString TDateBoxLogic::NotADate(const QString& Text) const {
  return QStringLiteral("'%1' is not a date. Type it as %2.").arg(Text, Form());
}

// Navigation keys step even while typing. The keypad "-" always steps, but the main-row "-" steps
// only before typing, as it is a separator then. "t" in either case steps unless typing where
// names are allowed.
TDateStep DateStepOf(int Key, const QString& Text, bool Keypad, bool Typing, bool Names) {
  switch (Key) {
    case Qt::Key_PageUp: return TDateStep::NextMonth;
    case Qt::Key_PageDown: return TDateStep::PrevMonth;
    case Qt::Key_Up: return TDateStep::NextDay;
    case Qt::Key_Down: return TDateStep::PrevDay;
    default: break;
  }
  if (Text == QStringLiteral("+")) return TDateStep::NextDay;
  if (Text == QStringLiteral("-")) return Keypad || !Typing ? TDateStep::PrevDay : TDateStep::None;
  if (Text.compare(QStringLiteral("t"), Qt::CaseInsensitive) == 0)
    return !Typing || !Names ? TDateStep::Today : TDateStep::None;
  return TDateStep::None;
}

QDate StepDate(TDateStep Step, const QDate& From, const QDate& Today) {
  QDate To = From;
  switch (Step) {
    case TDateStep::NextDay: To = From.addDays(1); break;
    case TDateStep::PrevDay: To = From.addDays(-1); break;
    case TDateStep::NextMonth: To = From.addMonths(1); break;
    case TDateStep::PrevMonth: To = From.addMonths(-1); break;
    case TDateStep::Today: To = Today; break;
    case TDateStep::None: break;
  }
  // A step past the range keeps From, so Down on 1900-01-01 leaves the date unchanged.
  if (To < TDateBoxLogic::First() || To > TDateBoxLogic::Last()) return From;
  return To;
}
