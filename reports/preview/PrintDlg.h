#pragma once
// "Print": which pages to print and how many copies.
#include <QDialog>

#include "PrintRangeLogic.h"

class QLabel;
class QPushButton;
class QRadioButton;
class TNumberEdit;

class TPrintDlg : public QDialog {
  Q_OBJECT
 public:
  TPrintDlg(int PageCount, int Copies, QWidget* Parent = nullptr);
  TPrintRange Result() const { return Logic.Result(); }

  QRadioButton* AllPagesBtn() const { return AllPages; }
  QRadioButton* SelectionBtn() const { return Selection; }
  TNumberEdit* FromEdit() const { return From; }
  TNumberEdit* ToEdit() const { return To; }
  TNumberEdit* CopiesEdit() const { return Copies; }
  QPushButton* PrintBtn() const { return Print; }

 protected:
  bool eventFilter(QObject* Watched, QEvent* Event) override;

 private:
  void ShowRange();
  void Mend();

  TPrintRangeLogic Logic;
  QRadioButton* AllPages;
  QRadioButton* Selection;
  QLabel* FromLabel;
  QLabel* ToLabel;
  TNumberEdit* From;
  TNumberEdit* To;
  TNumberEdit* Copies;
  QPushButton* Print;
};

// Runs the dialog with all pages 1..Last; on "&Print" gives the range and copies and true.
bool AskPrintRange(int& First, int& Last, int& Copies, QWidget* Parent = nullptr);
