/*
 * Carries out TActSelectLogic on the book lists' master lists, handing the starting state, reset,
 * category ticks, OK test and commit to the account selection functions. SubsOf finds a main
 * account's sub accounts by MainActNo, and Tree builds its nodes from the SelPending flags. Both
 * order records with SortByName, instantiated here for the four record types it is used with.
 */
#include "ActSelectLogic.h"

#include <algorithm>

#include "AccountRules.h"
#include "Selections.h"

template <typename T>
void SortByName(std::vector<T*>& Records) {
  // A stable sort keeps list order for names equal once lowered, e.g. "Rent" and "rent".
  std::stable_sort(Records.begin(), Records.end(),
                   [](const T* A, const T* B) { return LowerAscii(A->Name) < LowerAscii(B->Name); });
}
template void SortByName(std::vector<TMainActRec*>&);
template void SortByName(std::vector<TSubActRec*>&);
template void SortByName(std::vector<TCatRec*>&);
template void SortByName(std::vector<TGroupRec*>&);

void TActSelectLogic::Open(bool NewSelection) {
  Current = nullptr;
  BeginAccountSelection(L, NewSelection);
}

std::vector<TSubActRec*> TActSelectLogic::SubsOf(const TMainActRec* Main) const {
  std::vector<TSubActRec*> Out;
  if (!Main) return Out;
  // A scan of every sub account on each call; Tree makes one call per ticked main account.
  for (TSubActRec* S : L.SubActs.MasterList())
    if (S->MainActNo == Main->ActNo) Out.push_back(S);
  SortByName(Out);
  return Out;
}

void TActSelectLogic::SetAllMains(int Kind, bool On) {
  for (TMainActRec* M : L.MainActs.MasterList())
    if (M->Kind == Kind) M->SelPending = On;
}

void TActSelectLogic::SetAllSubs(bool On) {
  // With no highlighted account SubsOf is empty, so nothing changes.
  for (TSubActRec* S : SubsOf(Current)) S->SelPending = On;
}

void TActSelectLogic::Reset() {
  Current = nullptr;
  ResetAccountPending(L);
}

void TActSelectLogic::ApplyCategories() {
  TickAccountsByCategory(L);
  Current = nullptr;
}

bool TActSelectLogic::OKEnabled() const { return AnyAccountPending(L); }

void TActSelectLogic::Commit() { CommitAccountSelection(L); }

std::vector<TSelectedMain> TActSelectLogic::Tree() const {
  std::vector<TMainActRec*> Mains;
  for (TMainActRec* M : L.MainActs.MasterList())
    if (M->SelPending) Mains.push_back(M);
  SortByName(Mains);
  std::vector<TSelectedMain> Out;
  for (TMainActRec* M : Mains) {
    TSelectedMain Node{M, {}};
    for (TSubActRec* S : SubsOf(M))
      if (S->SelPending) Node.Subs.push_back(S);
    Out.push_back(std::move(Node));
  }
  return Out;
}
