#include "ReconcileLogic.h"

#include <unordered_map>

Currency SignedAmount(const TTransRec& Rec) {
  return Rec.Kind == tkExpense || Rec.Kind == tkTransferTo ? -Rec.Amount : Rec.Amount;
}

std::string ReconciledText(int Count) {
  return Count == 1 ? std::string("1 Transaction Reconciled") : std::to_string(Count) + " Transactions Reconciled";
}

void TReconcileLogic::Fill(const TTransList& Trans) {
  FRows.clear();
  FCleared = FTicked = FUnticked = 0;
  FTickedCount = 0;
  // The display order holds the visible records in ViewIndex order.
  for (TTransRec* R : Trans.DisplayList()) {
    if (R->ViewIndex < 0) continue;
    if (R->Enabled) FCleared += SignedAmount(*R);
    else {
      FRows.push_back({R, SignedAmount(*R), false});
      FUnticked += FRows.back().Signed;
    }
  }
  // Up to half the growth's room is spare: a big book's list gives it back before the window
  // shows (and takes its own memory).
  FRows.shrink_to_fit();
}

void TReconcileLogic::SetTicked(int Row, bool Ticked) {
  TReconcileRow& R = FRows.at(Row);
  if (R.Ticked == Ticked) return;
  R.Ticked = Ticked;
  const Currency By = Ticked ? R.Signed : -R.Signed;
  FTicked += By;
  FUnticked -= By;
  FTickedCount += Ticked ? 1 : -1;
}

void TReconcileLogic::TickAll(bool Ticked) {
  for (int I = 0; I < RowCount(); ++I) SetTicked(I, Ticked);
}

int TReconcileLogic::ReconcileTicked(TBookLists& L) {
  if (FTickedCount == 0) return 0;
  // Master indexes of the ticked records in one walk (a search per record would be quadratic).
  std::unordered_map<const TTransRec*, int> Index;
  Index.reserve(static_cast<std::size_t>(FTickedCount));
  for (const TReconcileRow& R : FRows)
    if (R.Ticked) Index.emplace(R.Rec, -1);
  const auto& Master = L.Trans.MasterList();
  for (int I = 0; I < static_cast<int>(Master.size()); ++I) {
    auto It = Index.find(Master[I]);
    if (It != Index.end()) It->second = I;
  }
  int Done = 0;
  {
    TChangeBatch Batch(L.Batch);  // one drive check before, one sync after
    for (int I = RowCount() - 1; I >= 0; --I) {
      if (!FRows[I].Ticked) continue;
      TTransRec& Rec = *FRows[I].Rec;
      Rec.Enabled = true;
      const int At = Index[&Rec];
      if (At >= 0) L.Trans.NotifyChanged(At);
      ++Done;
    }
  }
  std::erase_if(FRows, [](const TReconcileRow& R) { return R.Ticked; });
  FCleared += FTicked;
  FTicked = 0;
  FTickedCount = 0;
  return Done;
}

std::optional<Currency> TReconcileLogic::StatementDifference(std::optional<Currency> Statement) const {
  if (!Statement) return std::nullopt;
  return *Statement - ClearedBalance();
}
