/*
 * Carries out the group and category selection dialogs' actions on the records' SelPending flags,
 * so nothing here changes what is shown. The group dialog passes opening, the OK test and the
 * commit to functions from Selections.h that work on the same lists.
 */
#include "GrpSelectLogic.h"

#include "Selections.h"

void TGrpSelectLogic::Open(bool NewSelection) { BeginGroupSelection(L, NewSelection); }

void TGrpSelectLogic::SetAll(bool On) {
  for (TGroupRec* G : L.Groups.MasterList()) G->SelPending = On;
}

bool TGrpSelectLogic::OKEnabled() const { return AnyGroupPending(L); }

void TGrpSelectLogic::Commit() { CommitGroupSelection(L); }

void TCatSelectLogic::Open() {
  for (TCatRec* C : L.Cats.MasterList()) C->SelPending = false;
  // Changed is cleared on each opening. SetAll and Reset set it even when no flag actually changes
  // value.
  Changed = false;
}

void TCatSelectLogic::Tick(TCatRec* Cat, bool On) {
  Cat->SelPending = On;
  Changed = true;
}

void TCatSelectLogic::SetAll(int Kind, bool On) {
  for (TCatRec* C : L.Cats.MasterList())
    if (C->Kind == Kind) C->SelPending = On;
  Changed = true;
}

void TCatSelectLogic::Reset() {
  for (TCatRec* C : L.Cats.MasterList()) C->SelPending = false;
  Changed = true;
}

bool TCatSelectLogic::OKEnabled() const {
  if (!Changed) return true;
  for (const TCatRec* C : L.Cats.MasterList())
    if (C->SelPending) return true;
  return false;
}
