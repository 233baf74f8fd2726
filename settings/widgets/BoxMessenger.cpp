/*
 * Shows a program message as a modal Qt message box over the parent widget, with its icon and
 * title chosen by the message kind.
 */
#include "BoxMessenger.h"

#include <QMessageBox>

void TBoxMessenger::ShowMessage(TMsgKind Kind, const std::string& Text) {
  const QString T = QString::fromStdString(Text);
  switch (Kind) {
    case TMsgKind::Error: QMessageBox::critical(parent_, QStringLiteral("Error"), T); break;
    case TMsgKind::Information: QMessageBox::information(parent_, QStringLiteral("Information"), T); break;
    default: QMessageBox::warning(parent_, QStringLiteral("Warning"), T); break;
  }
}
