/*
 * Builds a list form's right-hand button column, with commands above a stretch and closing buttons
 * below it.
 */
#include "SideButtons.h"

#include <QPushButton>
#include <QVBoxLayout>

QVBoxLayout* SideButtons(std::initializer_list<QWidget*> Commands, std::initializer_list<QPushButton*> Closing,
                         QPushButton* Default) {
  auto* Side = new QVBoxLayout;
  for (QWidget* W : Commands) {
    if (auto* B = qobject_cast<QPushButton*>(W)) B->setAutoDefault(false);
    Side->addWidget(W);
  }
  Side->addStretch(1);
  for (QPushButton* B : Closing) {
    B->setAutoDefault(false);
    // Only Default gets the default role.
    B->setDefault(B == Default);
    Side->addWidget(B);
  }
  return Side;
}
