/*
 * Asks for a new password twice in a fixed-size modal dialog. OK runs both entries through the
 * password rules. It then either accepts, or reports the problem and lets the user try again;
 * Cancel rejects. Problems go to the messenger given at construction, or to a message box over the
 * dialog when none was given. After acceptance the caller reads the result through Password().
 */
#include "NewPasswordDlg.h"

#include "BoxMessenger.h"
#include "DialogPlacement.h"
#include "Messenger.h"
#include "PasswordRules.h"

#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

TNewPasswordDlg::TNewPasswordDlg(QWidget* Parent, TMessenger* Messenger) : QDialog(Parent), messenger_(Messenger) {
  setWindowTitle(QStringLiteral("New Password"));
  setWindowFlag(Qt::WindowContextHelpButtonHint, false);

  auto* layout = new QVBoxLayout(this);
  auto* form = new QFormLayout;
  NewPasswordEdit = new QLineEdit(this);
  NewPasswordEdit->setObjectName(QStringLiteral("NewPasswordEdit"));
  ConfirmPasswordEdit = new QLineEdit(this);
  ConfirmPasswordEdit->setObjectName(QStringLiteral("ConfirmPasswordEdit"));
  MakePasswordBox(NewPasswordEdit);
  MakePasswordBox(ConfirmPasswordEdit);
  form->addRow(QStringLiteral("New Password"), NewPasswordEdit);
  form->addRow(QStringLiteral("Confirm New Password"), ConfirmPasswordEdit);
  layout->addLayout(form);

  auto* buttons = new QHBoxLayout;
  OKBtn = new QPushButton(QStringLiteral("&OK"), this);
  OKBtn->setObjectName(QStringLiteral("OKBtn"));
  OKBtn->setDefault(true);
  CancelBtn = new QPushButton(QStringLiteral("&Cancel"), this);
  CancelBtn->setObjectName(QStringLiteral("CancelBtn"));
  buttons->addStretch(1);
  buttons->addWidget(OKBtn);
  buttons->addWidget(CancelBtn);
  layout->addLayout(buttons);
  // The width is at least 300 pixels and the height what the layout needs; fixing the size keeps
  // the user from resizing the dialog.
  setFixedSize(sizeHint().expandedTo(QSize(300, 0)));

  connect(OKBtn, &QPushButton::clicked, this, &TNewPasswordDlg::OKBtnClick);
  connect(CancelBtn, &QPushButton::clicked, this, &QDialog::reject);
  NewPasswordEdit->setFocus();
}

void TNewPasswordDlg::showEvent(QShowEvent* Event) {
  QDialog::showEvent(Event);
  CentreOnAvailableArea(this);
}

// Taken from the confirmation box and passed through CutPassword.
std::string TNewPasswordDlg::Password() const { return CutPassword(ConfirmPasswordEdit->text().toStdString()); }

void TNewPasswordDlg::OKBtnClick() {
  const std::string problem =
      NewPasswordProblem(NewPasswordEdit->text().toStdString(), ConfirmPasswordEdit->text().toStdString());
  if (problem.empty()) {
    accept();
    return;
  }
  // A box is built on every refusal but is used only when no messenger was given; the cast gives
  // both branches of the conditional one type.
  TBoxMessenger box(this);
  (messenger_ ? *messenger_ : static_cast<TMessenger&>(box)).ShowMessage(TMsgKind::Warning, problem);
  // Only the confirmation is cleared, so the user retypes it while the first entry stays selected,
  // ready to be overwritten.
  ConfirmPasswordEdit->clear();
  NewPasswordEdit->setFocus();
  NewPasswordEdit->selectAll();
}
