#pragma once
// What the group and category selection dialogs do to the lists, without the widgets.
#include "BookLists.h"

// "Group Selection": pending ticks of the groups; only Commit touches InSelection.
class TGrpSelectLogic {
 public:
  explicit TGrpSelectLogic(TBookLists& Lists) : L(Lists) {}
  // Nothing ticked for a new selection or when none is in force, else the one in force.
  void Open(bool NewSelection);
  void Tick(TGroupRec* Group, bool On) { Group->SelPending = On; }
  void SetAll(bool On);  // "Select All", "UnSelect All" and (false) "&Reset"
  bool OKEnabled() const;
  void Commit();

 private:
  TBookLists& L;
};

// "Category Selection": ticks categories for the account selection, which then reads their
// SelPending. Its OK starts enabled (an empty choice unticks every main account); after the first
// change it needs a ticked category.
class TCatSelectLogic {
 public:
  explicit TCatSelectLogic(TBookLists& Lists) : L(Lists) {}
  void Open();
  void Tick(TCatRec* Cat, bool On);
  void SetAll(int Kind, bool On);  // one list's "Select All" / "UnSelect All"
  void Reset();
  bool OKEnabled() const;

 private:
  TBookLists& L;
  bool Changed = false;
};
