#include "LoadSequence.h"

bool RunLoadSequence(TBookLists& L) {
  const int Dangling = ResolveLinks(L);
  L.Trans.SortBothByDate();  // RecalcAll recounts
  PlaceTransactionsInMasterOrder(L);
  L.MainActs.SortBy(0);
  L.SubActs.SortBy(1);
  L.Groups.SortBy(0);
  L.Trans.SetDateRange(2);
  RecalcAll(L);
  return Dangling == 0 && L.Transfers.UnpairedCount() == 0 && L.Transfers.MismatchedCount() == 0;
}
