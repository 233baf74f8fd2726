/*
 * Runs a line edit with a button that holds a date: FDate is the date last shown, and FTyped marks
 * text the user has edited since then. Typing only sets FTyped. Enter or leaving the box calls
 * Commit, which reads the text through TDateBoxLogic and either shows the date through setDate or
 * marks the box with the refusal message. Step keys go through DateStepOf and StepDate into Take.
 * The month page is built on first use, deleted when it closes, and hands a picked day back
 * through Take.
 */
#include "DateBox.h"

#include <QFocusEvent>
#include <QKeyEvent>
#include <QPainter>

#include "DateBoxLogic.h"
#include "DateCalendar.h"
#include "MoneyFormat.h"
#include "PopupPlace.h"

namespace {
// The glyph of the button: a small page of a calendar.
QPixmap CalendarGlyph() {
  // A 12 by 12 transparent page: an outline, a filled band along the top, and six dots in two rows
  // of three.
  QPixmap Pix(12, 12);
  Pix.fill(Qt::transparent);
  QPainter P(&Pix);
  P.setPen(Qt::black);
  P.drawRect(0, 1, 11, 10);
  P.fillRect(1, 2, 10, 2, Qt::black);
  for (int Y = 6; Y <= 8; Y += 2)
    for (int X = 2; X <= 8; X += 3) P.drawPoint(X, Y);
  return Pix;
}

QDate TodayDate() {
  int Y, M, D;
  DecodeDate(Today(), Y, M, D);
  return QDate(Y, M, D);
}
}  // namespace

TDateBox::TDateBox(QWidget* Parent) : TEditBtn(Parent) {
  SetGlyph(CalendarGlyph());
  connect(this, &TEditBtn::BtnClick, this, [this] { ShowCalendar(); });
  // textEdited fires for the user's edits but not for setText, so FTyped marks typing only. FTyped
  // is set first because HasDate goes through InputProblem, which reports nothing until the box
  // has been typed into.
  connect(this, &QLineEdit::textEdited, this, [this] {
    FTyped = true;
    if (ShowsProblem() && HasDate()) ShowProblem(QString());
  });
  // FDate starts invalid, so this first setDate always emits dateChanged, before anything outside
  // can be connected.
  setDate(TodayDate());
}

// Text that does not read as a date falls back to FDate, so callers need HasDate to tell a typed
// date from a stale one.
QDate TDateBox::date() const {
  if (FTyped)
    if (const std::optional<QDate> D = TDateBoxLogic().Read(text())) return *D;
  return FDate;
}

QString TDateBox::InputProblem() const {
  if (!FTyped) return QString();
  const TDateBoxLogic Logic;
  return Logic.Read(text()) ? QString() : Logic.NotADate(text());
}

// Invalid dates are ignored. setText does not fire textEdited, so the box reads as untouched
// afterwards. A selection held while focused is widened to the whole new text.
void TDateBox::setDate(const QDate& Date) {
  if (!Date.isValid()) return;
  FTyped = false;
  ShowProblem(QString());
  const bool Changed = Date != FDate;
  FDate = Date;
  const bool Selected = hasFocus() && hasSelectedText();
  setText(TDateBoxLogic().Show(Date));
  if (Selected) selectAll();
  if (Changed) emit dateChanged(Date);
}

void TDateBox::Take(const QDate& Date) {
  setDate(Date);
  // The whole text is selected so the next key typed replaces the date.
  selectAll();
}

void TDateBox::Commit() {
  if (!FTyped) return;
  const TDateBoxLogic Logic;
  if (const std::optional<QDate> D = Logic.Read(text())) setDate(*D);
  else ShowProblem(Logic.NotADate(text()));
}

void TDateBox::keyPressEvent(QKeyEvent* Event) {
  const int Key = Event->key();
  if ((Key == Qt::Key_Down && (Event->modifiers() & Qt::AltModifier)) || Key == Qt::Key_F4) {
    ShowCalendar();
    Event->accept();
    return;
  }
  if (Key == Qt::Key_Return || Key == Qt::Key_Enter) {
    // Commit runs first so the typed date is taken before the default button acts.
    Commit();
    TEditBtn::keyPressEvent(Event);  // on to the dialog's default button
    return;
  }
  // Ctrl and Alt chords and read-only boxes skip the step keys.
  if (!(Event->modifiers() & (Qt::ControlModifier | Qt::AltModifier)) && !isReadOnly()) {
    const TDateBoxLogic Logic;
    const TDateStep Step =
        DateStepOf(Key, Event->text(), Event->modifiers() & Qt::KeypadModifier, FTyped, Logic.Names());
    if (Step != TDateStep::None) {
      Event->accept();
      QDate From = FDate;
      if (FTyped) {
        const std::optional<QDate> D = Logic.Read(text());
        // Unreadable typed text blocks the step. The key is already accepted, so it is not typed
        // into the box either.
        if (!D) {
          ShowProblem(Logic.NotADate(text()));
          return;
        }
        From = *D;
      }
      // StepDate returns From when the step would leave the range the box takes.
      Take(StepDate(Step, From, TodayDate()));
      return;
    }
  }
  TEditBtn::keyPressEvent(Event);
}

void TDateBox::focusOutEvent(QFocusEvent* Event) {
  // The month page or a context menu take the focus for a while; the box is not left.
  if (Event->reason() != Qt::PopupFocusReason) Commit();
  TEditBtn::focusOutEvent(Event);
}

void TDateBox::ShowCalendar() {
  // The page is deleted on close, and the destroyed connection clears FCalendar so the next call
  // builds a new one. Each opening seeds it with date(), the typed date when it reads.
  if (isReadOnly() || !isEnabled()) return;
  if (!FCalendar) {
    FCalendar = new TDateCalendar(this);
    FCalendar->setWindowFlags(Qt::Popup);
    FCalendar->setAttribute(Qt::WA_DeleteOnClose);
    connect(FCalendar, &QObject::destroyed, this, [this] { FCalendar = nullptr; });
    connect(FCalendar, &TDateCalendar::Picked, this, [this](const QDate& D) {
      if (FCalendar) FCalendar->close();
      Take(D);
      setFocus(Qt::PopupFocusReason);
    });
  }
  FCalendar->SetDate(date());
  FCalendar->move(PopupPosition(this, FCalendar->size(), TPopupPlace::Below));
  FCalendar->show();
  FCalendar->setFocus(Qt::PopupFocusReason);
}
