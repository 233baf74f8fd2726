#pragma once
// "Category Selection": ticks income and expense categories for the account selection, which
// reads their SelPending afterwards.
#include <QDialog>
#include <functional>

#include "GrpSelectLogic.h"

class QPushButton;
class TSelectionBox;

class TCatSelection : public QDialog {
  Q_OBJECT
 public:
  TCatSelection(TBookLists& Lists, QWidget* Parent = nullptr);
  std::function<void(int)> ShowHelp;

 private:
  void AllOf(int Kind, bool On);
  void UpdateButtons();

  TBookLists& L;
  TCatSelectLogic Sel;
  TSelectionBox *InSelBox = nullptr, *ExSelBox = nullptr;
  QPushButton *ResetBtn = nullptr, *OKBtn = nullptr, *CancelBtn = nullptr, *HelpBtn = nullptr;
};

// ShowCategorySelection: true when closed with OK; the categories' SelPending hold the ticks.
bool ShowCategorySelection(TBookLists& Lists, QWidget* Parent, const std::function<void(int)>& ShowHelp = {});
