// Grabs the transaction selection dialog's two pages to PNG: formsselection_shots <folder>
#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QTabWidget>
#include <QAbstractButton>
#include <QDir>

#include "BookLists.h"
#include "NumberBox.h"
#include "TransFindForm.h"

int main(int argc, char** argv) {
  QApplication App(argc, argv);
  const QString Dir = argc > 1 ? QString::fromLocal8Bit(argv[1]) : QStringLiteral(".");
  QDir().mkpath(Dir);
  TBookLists L;
  TTransFindForm F;
  F.Prepare(L, true, false);
  F.findChild<QAbstractButton*>("NumToggle")->click();
  F.findChild<TNumberBox*>("QNumEdit")->setText("12");
  F.findChild<QAbstractButton*>("TransferToggle")->click();
  F.show();
  F.grab().save(Dir + "/transfind_quick.png");
  F.findChild<QTabWidget*>()->setCurrentIndex(1);
  F.findChild<QAbstractButton*>("KindExToggle")->click();
  F.findChild<QComboBox*>("AmountCombo")->setCurrentIndex(4);
  F.findChild<TNumberBox*>("AmountEdit1")->setText("10.00");
  F.findChild<TNumberBox*>("AmountEdit2")->setText("250.00");
  F.findChild<QLineEdit*>("NotesEdit")->setText("rent");
  F.grab().save(Dir + "/transfind_detailed.png");
  return 0;
}
