/*
 * Keeps typing, pasting, dropping and input-method text within FMaxChars code points, counting a
 * surrogate pair once. Every input path asks Room, which discounts the selection about to be
 * replaced, and cuts the incoming text with LeftChars. Paste and drop go through PlainPaste first.
 */
#include "MemoBox.h"

#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QMimeData>
#include <climits>

TMemoBox::TMemoBox(QWidget* Parent, int MaxChars) : QPlainTextEdit(Parent), FMaxChars(MaxChars) {}

int TMemoBox::CharCount(const QString& Text) {
  int N = 0;
  for (int I = 0; I < Text.size(); ++I)
    if (!(Text.at(I).isLowSurrogate() && I > 0 && Text.at(I - 1).isHighSurrogate())) ++N;
  return N;
}

QString TMemoBox::LeftChars(const QString& Text, int Count) {
  if (Count <= 0) return {};
  int I = 0;
  for (int N = 0; I < Text.size() && N < Count; ++N)
    I += (Text.at(I).isHighSurrogate() && I + 1 < Text.size() && Text.at(I + 1).isLowSurrogate()) ? 2 : 1;
  return Text.left(I);
}

QString TMemoBox::PlainPaste(QString Text) {
  Text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
  Text.replace(QLatin1Char('\r'), QLatin1Char('\n'));
  // A NUL would end the stored text early; other control characters cannot be typed either.
  Text.removeIf([](QChar C) { return C.unicode() < 0x20 && C != QLatin1Char('\n') && C != QLatin1Char('\t'); });
  return Text;
}

int TMemoBox::Room() const {
  if (FMaxChars <= 0) return INT_MAX;
  // With 250 of 255 used and 10 selected, Room is 15. It goes negative when the program set a
  // longer text, and LeftChars then gives nothing.
  const int Used = CharCount(toPlainText()) - CharCount(textCursor().selectedText());
  return FMaxChars - Used;
}

bool TMemoBox::canInsertFromMimeData(const QMimeData* Source) const {
  return Source && Source->hasText() && !isReadOnly();
}

void TMemoBox::insertFromMimeData(const QMimeData* Source) {
  if (!canInsertFromMimeData(Source)) return;
  const QString Text = LeftChars(PlainPaste(Source->text()), Room());
  if (Text.isEmpty()) return;  // nothing fits: the selection stays as it is
  insertPlainText(Text);
  ensureCursorVisible();
}

void TMemoBox::keyPressEvent(QKeyEvent* Event) {
  if (FMaxChars > 0 && !isReadOnly()) {
    int Adds = 0;
    if (Event->matches(QKeySequence::InsertParagraphSeparator) || Event->matches(QKeySequence::InsertLineSeparator)) {
      Adds = 1;
    } else if (const QString T = Event->text(); !T.isEmpty() && (T.at(0).isPrint() || (T.at(0) == QLatin1Char('\t') && !tabChangesFocus()))) {
      Adds = CharCount(T);
    }
    // Keys that add nothing, such as arrows or Backspace, still pass when the box is full.
    if (Adds > 0 && Adds > Room()) {
      Event->accept();  // full: the key does nothing (and Enter does not reach the dialog)
      return;
    }
  }
  QPlainTextEdit::keyPressEvent(Event);
}

void TMemoBox::inputMethodEvent(QInputMethodEvent* Event) {
  const int Fits = Room();
  if (FMaxChars > 0 && CharCount(Event->commitString()) > Fits) {
    // The commit is cut to what fits, over the same replacement range, while the preedit is kept.
    QInputMethodEvent Cut(Event->preeditString(), Event->attributes());
    Cut.setCommitString(LeftChars(Event->commitString(), Fits), Event->replacementStart(), Event->replacementLength());
    QPlainTextEdit::inputMethodEvent(&Cut);
    return;
  }
  QPlainTextEdit::inputMethodEvent(Event);
}
