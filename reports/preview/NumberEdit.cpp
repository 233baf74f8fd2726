/*
 * Wraps TNumberEditLogic in a line edit: every setter stores into the logic and redraws the text
 * from it, so the logic holds the value and the text only shows it. Typed text reaches the logic
 * through textEdited, keys are screened by Accepts before the line edit sees them, and focus
 * changes swap between the bare number and the number with its unit.
 */
#include "NumberEdit.h"

#include <QKeyEvent>
#include <QTimer>
#include <QToolButton>

TNumberEdit::TNumberEdit(QWidget* Parent) : QLineEdit(Parent) {
  ShowValue();
  // textEdited fires only for the user's edits, not for setText, so SetValue and the other setters
  // never raise ValueChanged.
  connect(this, &QLineEdit::textEdited, this, [this](const QString& Text) {
    if (Logic.Typed(Text)) emit ValueChanged();
  });
}

void TNumberEdit::ShowValue() { setText(Logic.Text(hasFocus())); }

void TNumberEdit::SetValue(double V) {
  Logic.SetValue(V);
  ShowValue();
}

void TNumberEdit::SetRange(double Min, double Max) {
  Logic.MinValue = Min;
  Logic.MaxValue = Max;
  // Re-clamps the current value into the new bounds; the text is redrawn only when that moved it,
  // e.g. 50 with a new range of 1..10 becomes 10.
  if (Logic.SetValue(Logic.Value())) ShowValue();
}

void TNumberEdit::SetUnit(const QString& Unit) {
  Logic.MeasurmentUnit = Unit;
  ShowValue();
}

void TNumberEdit::SetEditKind(TEditKind Kind) {
  Logic.Kind = Kind;
  ShowValue();
}

void TNumberEdit::StepUp() {
  if (Logic.StepUp()) ShowValue();
}

void TNumberEdit::StepDown() {
  if (Logic.StepDown()) ShowValue();
}

QToolButton* TNumberEdit::MakeArrow(Qt::ArrowType Arrow, bool StepsUp) {
  auto* B = new QToolButton(parentWidget());
  B->setArrowType(Arrow);
  B->setAutoRepeat(true);
  B->setFocusPolicy(Qt::NoFocus);
  // With auto-repeat every repeat is a click: each steps and reports the change.
  connect(B, &QToolButton::clicked, this, [this, StepsUp] {
    StepsUp ? StepUp() : StepDown();
    emit ValueChanged();
  });
  return B;
}

QToolButton* TNumberEdit::UpButton() {
  if (!Up) Up = MakeArrow(Qt::UpArrow, true);
  return Up;
}

QToolButton* TNumberEdit::DownButton() {
  if (!Down) Down = MakeArrow(Qt::DownArrow, false);
  return Down;
}

void TNumberEdit::focusInEvent(QFocusEvent* Event) {
  QLineEdit::focusInEvent(Event);
  setText(Logic.Text(true));
  // Selecting at once would be undone by the click that gave the focus.
  QTimer::singleShot(0, this, [this] {
    if (hasFocus()) selectAll();
  });
}

void TNumberEdit::focusOutEvent(QFocusEvent* Event) {
  QLineEdit::focusOutEvent(Event);
  setText(Logic.Text(false));
}

void TNumberEdit::keyPressEvent(QKeyEvent* Event) {
  const QString Typed = Event->text();
  const bool Editing = Event->key() == Qt::Key_Backspace || Event->key() == Qt::Key_Tab ||
                       (Event->modifiers() & (Qt::ControlModifier | Qt::AltModifier));
  if (!Editing && Typed.size() == 1 && Typed[0].isPrint()) {
    QString Rest = text();
    // Rest is the text the key would join, so a box at MaxLength still takes a digit that replaces
    // a selection.
    if (hasSelectedText()) Rest.remove(selectionStart(), selectedText().size());
    if (!Logic.Accepts(Typed[0], Rest)) return;
  }
  QLineEdit::keyPressEvent(Event);
}
