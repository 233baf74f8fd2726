#pragma once
// "Account Selection": income and expense main accounts with the sub accounts of the highlighted
// one, ticked into a "Selected Accounts" tree. Works on SelPending while open; only OK commits.
#include <QDialog>
#include <functional>

#include "ActSelectLogic.h"

class QLabel;
class QPushButton;
class QTreeWidget;
class QTreeWidgetItem;
class TSelectionBox;

class TActSelect : public QDialog {
  Q_OBJECT
 public:
  TActSelect(TBookLists& Lists, bool NewSelection, QWidget* Parent = nullptr);

  std::function<void(int)> ShowHelp;
  // "Category &Selection" (the category dialog by default); true when it was closed with OK.
  std::function<bool()> ChooseCategories;

  const TActSelectLogic& Logic() const { return Sel; }

 protected:
  void paintEvent(QPaintEvent*) override;
  void showEvent(QShowEvent*) override;

 private:
  void Fill();            // both main lists and the tree from the pending ticks
  // ScrollTo: a main account just ticked, scrolled into view. Keep: the tree stays where it was
  // scrolled (a single tick); else it starts at its root.
  void FillTree(const TMainActRec* ScrollTo = nullptr, bool Keep = false);
  void MainHighlighted(TSelectionBox* Box);
  void MainToggled(TMainActRec* Main, bool On);
  void MainsAll(TSelectionBox* Box, bool On);
  void SubsAll(bool On);
  void CategoryClicked();
  void ResetClicked();
  void UpdateButtons();   // OK and whether the sub list takes ticks
  void OKClicked();

  TBookLists& L;
  TActSelectLogic Sel;
  TSelectionBox *InSelectBox = nullptr, *ExSelectBox = nullptr, *SubSelectBox = nullptr;
  QLabel* SubPanel = nullptr;
  QTreeWidget* TreeView = nullptr;
  QPushButton *CatSelBtn = nullptr, *ResetBtn = nullptr, *OKBtn = nullptr, *CancelBtn = nullptr, *HelpBtn = nullptr;
};

// ShowAccountSelection: true when closed with OK (AccountSelActive set, InSelection committed).
bool ShowAccountSelection(TBookLists& Lists, bool NewSelection, QWidget* Parent,
                          const std::function<void(int)>& ShowHelp = {});
