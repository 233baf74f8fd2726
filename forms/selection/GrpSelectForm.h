#pragma once
// "Group Selection": the groups ticked into the selection. Works on SelPending; only OK commits.
#include <QDialog>
#include <functional>

#include "GrpSelectLogic.h"

class QPushButton;
class TSelectionBox;

class TGrpSelect : public QDialog {
  Q_OBJECT
 public:
  TGrpSelect(TBookLists& Lists, bool NewSelection, QWidget* Parent = nullptr);
  std::function<void(int)> ShowHelp;

 private:
  void Fill();
  void UpdateButtons();

  TBookLists& L;
  TGrpSelectLogic Sel;
  TSelectionBox* GrpSelectBox = nullptr;
  QPushButton *ResetBtn = nullptr, *OKBtn = nullptr, *CancelBtn = nullptr, *HelpBtn = nullptr;
};

// ShowGroupSelection: true when closed with OK (GroupSelActive set, InSelection committed).
bool ShowGroupSelection(TBookLists& Lists, bool NewSelection, QWidget* Parent,
                        const std::function<void(int)>& ShowHelp = {});
