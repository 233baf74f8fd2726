/*
 * Finds the first enabled box of a window whose text cannot be read and refuses with its message,
 * putting the caret there. The TMessenger overload only routes the message as a warning.
 */
#include "InputCheck.h"

#include <QMessageBox>

#include "EditBtn.h"
#include "Messenger.h"

TEditBtn* FirstUnreadable(QWidget* Window) {
  if (!Window) return nullptr;
  for (TEditBtn* Box : Window->findChildren<TEditBtn*>())
    if (Box->isEnabled() && Box->isVisibleTo(Window) && !Box->InputProblem().isEmpty()) return Box;
  return nullptr;
}

bool RefuseUnreadable(QWidget* Window, const std::function<void(const QString&)>& Show) {
  TEditBtn* Box = FirstUnreadable(Window);
  if (!Box) return false;
  const QString Problem = Box->InputProblem();
  if (Show) Show(Problem);
  else QMessageBox::warning(Window, QStringLiteral("Warning"), Problem);
  Box->setFocus(Qt::OtherFocusReason);
  Box->selectAll();
  return true;
}

bool RefuseUnreadable(QWidget* Window, TMessenger& Messenger) {
  return RefuseUnreadable(Window, [&Messenger](const QString& Problem) {
    Messenger.ShowMessage(TMsgKind::Warning, Problem.toStdString());
  });
}
