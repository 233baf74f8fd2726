#pragma once
// Drives the real book dialog a command opens: OK with a name that must be refused (and a
// balance), then, while the dialog is still open, OK with another name. Records whether the
// dialog stayed open with the balance and date of the first try.
#include <QApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QTimer>
#include <functional>

#include "NewEditBookForm.h"
#include "NumberBox.h"

struct TBookDialogRetry {
  int Step = 0;             // 2 once both names were given
  bool StayedOpen = false;  // open after the refused OK, with what was typed
  TDateTime DateShown = 0;  // the date the dialog showed

  void Run(const QString& Refused, const QString& Taken, Currency Balance, const std::function<void()>& Command) {
    QTimer Poll;
    QObject::connect(&Poll, &QTimer::timeout, [&] {
      auto* D = qobject_cast<TNewEditBookForm*>(QApplication::activeModalWidget());
      if (!D || Step > 1) return;
      if (Step == 0) {
        D->NameEdit->setText(Refused);
        D->BalanceBox->SetValue(Balance);
        DateShown = D->Details().Date;
      } else {
        StayedOpen = D->isVisible() && D->BalanceBox->Value() == Balance && D->Details().Date == DateShown;
        D->NameEdit->setText(Taken);
      }
      ++Step;
      D->OKBtn->click();
    });
    Poll.start(10);
    Command();
  }
};
