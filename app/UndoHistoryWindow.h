#pragma once
// "Undo History": the steps since the book was opened; choosing one undoes it and every later
// step, or redoes the undone steps up to it. The rows come from TUndoHistoryList.
#include <QDialog>

#include "UndoHistoryList.h"

class QLabel;
class QListWidget;
class QPushButton;
class TMain;

class TUndoHistoryWindow : public QDialog {
  Q_OBJECT
 public:
  enum { HelpTopic = 33300 };
  explicit TUndoHistoryWindow(TMain* main);

  QLabel* NoteLabel = nullptr;
  QListWidget* StepList = nullptr;
  QPushButton* GoBtn = nullptr;
  QPushButton* CloseBtn = nullptr;
  QPushButton* HelpBtn = nullptr;

  void Fill();

 private:
  void RowChanged();
  void Go();
  TMain* main_;
  TUndoHistoryList list_;
};
