#include "DatePickerFormat.h"

#include "MoneyFormat.h"

namespace {
// A literal run: as it is when it holds no letter, else in one pair of quotes (two quoted runs
// side by side would read as a quote character between them).
void Flush(QString& Out, QString& Literal) {
  bool Letters = false;
  for (QChar C : Literal) Letters = Letters || C.isLetter() || C == u'\'';
  if (Letters) Out += u'\'' + QString(Literal).replace(u'\'', QStringLiteral("''")) + u'\'';
  else Out += Literal;
  Literal.clear();
}
}  // namespace

QString DatePickerFormat(const std::string& ShortDatePicture) {
  const QString In = QString::fromStdString(ShortDatePicture);
  QString Out, Literal;
  for (qsizetype I = 0; I < In.size(); ++I) {
    const QChar C = In.at(I);
    QChar Field;
    if (C == u'd' || C == u'D') Field = u'd';
    else if (C == u'm' || C == u'M') Field = u'M';  // the short date reads either case as the month
    else if (C == u'y' || C == u'Y') Field = u'y';
    if (!Field.isNull()) {
      Flush(Out, Literal);
      Out += Field;
    } else if (C == u'\'') {  // quoted text is literal, up to the next quote
      const qsizetype End = In.indexOf(u'\'', I + 1);
      const qsizetype Stop = End < 0 ? In.size() : End;
      Literal += In.mid(I + 1, Stop - I - 1);
      I = Stop;
    } else {
      Literal += C;
    }
  }
  Flush(Out, Literal);
  return Out;
}

QString DatePickerFormat() { return DatePickerFormat(Regional().ShortDateFormat); }
