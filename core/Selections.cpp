/*
 * Changes the selection flags on the lists' records and the global flags AccountSelActive,
 * GroupSelActive, TransSelActive and DateRangeActive. A dialog's Begin function fills SelPending,
 * Reset or TickAccountsByCategory change it, and the Commit function copies it into InSelection
 * and sets the selection's flag. SelectDrillTransactions builds the pending choices itself and
 * goes through the same Commit functions. Sub accounts reach their main account by number through
 * FindByNo each time, never through a stored link.
 */
#include "Selections.h"

void ClearAccountSelection(TBookLists& L) {
  for (TMainActRec* M : L.MainActs.MasterList()) M->InSelection = true;
  for (TSubActRec* S : L.SubActs.MasterList()) S->InSelection = S->SelPending = true;
  AccountSelActive = false;
}

void ClearGroupSelection(TBookLists& L) {
  for (TGroupRec* G : L.Groups.MasterList()) G->InSelection = true;
  GroupSelActive = false;
}

void ClearTransactionSelection(TBookLists& L) {
  for (TTransRec* T : L.Trans.MasterList()) T->FindMatch = true;
  TransSelActive = false;
  L.Trans.FindIncludesDisabled = false;
}

void ClearAllSelections(TBookLists& L, bool FromMainWindow) {
  if (AccountSelActive) ClearAccountSelection(L);
  if (GroupSelActive) ClearGroupSelection(L);
  if (TransSelActive) ClearTransactionSelection(L);
  if (FromMainWindow && DateRangeActive) {
    L.Trans.SetDateRange(0);
    DateRangeActive = false;
  }
  // All three flags are set false even for a selection that was not in force. FindIncludesDisabled
  // is dropped too, since a drill can set it while no transaction selection is active.
  AccountSelActive = GroupSelActive = TransSelActive = false;
  L.Trans.FindIncludesDisabled = false;
}

void BeginAccountSelection(TBookLists& L, bool NewSelection) {
  if (NewSelection || !AccountSelActive) {
    ResetAccountPending(L);
    return;
  }
  for (TMainActRec* M : L.MainActs.MasterList()) M->SelPending = M->InSelection;
  for (TSubActRec* S : L.SubActs.MasterList()) {
    const TMainActRec* M = L.MainActs.FindByNo(S->MainActNo);
    // A sub account whose main account is unticked or not found comes back ticked, so ticking that
    // main account later brings all its sub accounts, as in a new selection.
    S->SelPending = M && M->InSelection ? S->InSelection : true;
  }
}

void ResetAccountPending(TBookLists& L) {
  for (TMainActRec* M : L.MainActs.MasterList()) M->SelPending = false;
  for (TSubActRec* S : L.SubActs.MasterList()) S->SelPending = true;
}

void TickAccountsByCategory(TBookLists& L) {
  for (TMainActRec* M : L.MainActs.MasterList()) {
    const TCatRec* C = L.Cats.FindPtr(static_cast<std::int16_t>(M->CatID));
    // A main account whose category is not found stays unticked.
    M->SelPending = C && C->SelPending;
  }
  for (TSubActRec* S : L.SubActs.MasterList()) S->SelPending = true;
}

void CommitAccountSelection(TBookLists& L) {
  AccountSelActive = true;
  for (TMainActRec* M : L.MainActs.MasterList()) M->InSelection = M->SelPending;
  for (TSubActRec* S : L.SubActs.MasterList()) {
    // Found by number: the link may not be set for an account added since the last load.
    const TMainActRec* M = L.MainActs.FindByNo(S->MainActNo);
    // Example: a ticked main account with the sub account's pending choice false leaves it out; an
    // unticked main account leaves it out whatever its pending choice.
    S->InSelection = M && M->InSelection && S->SelPending;
  }
}

void SelectDrillTransactions(TBookLists& L, const TDrillSelection& D) {
  if (!D.KeepDates) {
    DateRangeActive = true;
    L.Trans.SetDateLimit(1, D.From);
    L.Trans.SetDateLimit(2, D.To);
  }
  if (D.BookNo >= 0)
    for (TBookRec* B : L.Books.MasterList()) B->Shown = B->BookNo == D.BookNo;
  // The totals count as the figure did, also under a search that counts disabled transactions:
  // which transactions the search finds stays.
  L.Trans.FindIncludesDisabled = D.CountDisabled;
  if (D.Accounts()) {
    // Within a selection in force the drill only narrows it: an account not already in the
    // selection never becomes selected.
    const bool Within = AccountSelActive;
    const auto Chosen = [&D](const TMainActRec& M) {
      // MainActNo wins over CatID, and CatID over Kind; Kind 3 takes every main account.
      if (D.MainActNo >= 0) return M.ActNo == D.MainActNo;
      if (D.CatID >= 0) return M.CatID == D.CatID;
      return D.Kind == 3 || M.Kind == D.Kind;
    };
    for (TMainActRec* M : L.MainActs.MasterList()) M->SelPending = Chosen(*M) && (!Within || M->InSelection);
    for (TSubActRec* S : L.SubActs.MasterList()) {
      const TMainActRec* M = L.MainActs.FindByNo(S->MainActNo);
      // Sub accounts of an unticked main account stay ticked, as the selection dialog keeps them.
      S->SelPending =
          !M || !M->SelPending || ((D.SubActNo < 0 || S->ActNo == D.SubActNo) && (!Within || S->InSelection));
    }
    CommitAccountSelection(L);
  }
  if (D.GroupNo >= 0) {
    const bool Within = GroupSelActive;
    for (TGroupRec* G : L.Groups.MasterList()) G->SelPending = G->GroupNo == D.GroupNo && (!Within || G->InSelection);
    CommitGroupSelection(L);
  }
}

TShownBooks ShownBooks(const TBookLists& L) {
  TShownBooks Shown;
  for (const TBookRec* B : L.Books.MasterList()) Shown.emplace_back(B->BookNo, B->Shown);
  return Shown;
}

void RestoreShownBooks(TBookLists& L, const TShownBooks& Shown) {
  bool Any = false;
  for (TBookRec* B : L.Books.MasterList()) {
    for (const auto& [No, Flag] : Shown)
      if (No == B->BookNo) B->Shown = Flag;
    Any = Any || B->Shown;
  }
  if (!Any)
    for (TBookRec* B : L.Books.MasterList()) B->Shown = true;
}

void SelectLineTransactions(TBookLists& L, TDateTime From, TDateTime To, int CatID, std::int32_t MainActNo,
                            std::int32_t SubActNo) {
  // Kind, GroupNo, BookNo, KeepDates and CountDisabled keep their defaults. So the date range is
  // always set, groups and books stay, FindIncludesDisabled ends false, and with CatID and
  // MainActNo both -1 the accounts stay too.
  TDrillSelection D;
  D.From = From;
  D.To = To;
  D.CatID = CatID;
  D.MainActNo = MainActNo;
  D.SubActNo = SubActNo;
  SelectDrillTransactions(L, D);
}

bool AnyAccountPending(const TBookLists& L) {
  for (const TMainActRec* M : L.MainActs.MasterList())
    if (M->SelPending) return true;
  return false;
}

void BeginGroupSelection(TBookLists& L, bool NewSelection) {
  // Without Keep every group starts unticked. There is no counterpart to the sub accounts that
  // start ticked in the account selection.
  const bool Keep = !NewSelection && GroupSelActive;
  for (TGroupRec* G : L.Groups.MasterList()) G->SelPending = Keep && G->InSelection;
}

void CommitGroupSelection(TBookLists& L) {
  GroupSelActive = true;
  for (TGroupRec* G : L.Groups.MasterList()) G->InSelection = G->SelPending;
}

bool AnyGroupPending(const TBookLists& L) {
  for (const TGroupRec* G : L.Groups.MasterList())
    if (G->SelPending) return true;
  return false;
}
