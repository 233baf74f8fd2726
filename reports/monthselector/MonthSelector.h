#pragma once
// "Month Selector": picks a range of whole months among the months that hold transactions.
#include <QDialog>

#include "MonthRange.h"
#include "Types.h"

class QPushButton;
class QToolButton;
class TTransList;

class TMonthSelector : public QDialog {
  Q_OBJECT
 public:
  TMonthSelector(TYearMonth First, TYearMonth Last, QWidget* Parent = nullptr);

  const TMonthRange& Range() const { return FRange; }
  QRect CellRect(int Row, int Col) const;
  QToolButton* UpBtn() const { return FUp; }
  QToolButton* DownBtn() const { return FDown; }
  QToolButton* ResetBtn() const { return FReset; }
  QPushButton* OkBtn() const { return FOk; }
  // The cell the keyboard is on: the arrows move it (past the grid's edge they turn the view by
  // half a year where the arrows allow), Space or Enter picks its month as a click does, and
  // Enter on a month that changes nothing closes with OK.
  int CursorRow() const { return FCurRow; }
  int CursorCol() const { return FCurCol; }

 protected:
  void paintEvent(QPaintEvent* Event) override;
  void mousePressEvent(QMouseEvent* Event) override;
  void keyPressEvent(QKeyEvent* Event) override;
  void showEvent(QShowEvent* Event) override;

 private:
  void Changed();
  void MoveCursor(int Step);  // along the twelve cells, turning the view at either end
  int FCurRow = 0;
  int FCurCol = 0;

  TMonthRange FRange;
  QFont FYearFont;
  int FGridLeft = 0;
  int FCellW = 0;
  int FCellH = 0;
  QToolButton* FUp;
  QToolButton* FDown;
  QToolButton* FReset;
  QPushButton* FOk;
  QPushButton* FCancel;
};

// Opens the selector with its top-left corner at the screen point At. On OK returns true with From
// the first day of the start month and To the last day of the end month. Returns false at once
// when the list holds no transaction.
bool ShowMonthSelector(const TTransList& Trans, QPoint At, TDateTime& From, TDateTime& To, QWidget* Parent = nullptr);
