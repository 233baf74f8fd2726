/*
 * Sorts, reorders and links a freshly loaded book, takes its date limits from the survey when they
 * are known, totals it, and reports whether any link dangled or any transfer half stayed unpaired
 * or mismatched.
 */
#include "LoadSequence.h"

bool RunLoadSequence(TBookLists& L) {
  const TLoadSurvey Survey = ResolveLinksForLoad(L);  // every transaction selected, as SetDateRange(2)
  L.Trans.SortBothByDate(Survey.InDateOrder);  // RecalcAll recounts
  PlaceTransactionsInMasterOrder(L);
  L.MainActs.SortBy(0);
  L.SubActs.SortBy(1);
  L.Groups.SortBy(0);
  if (Survey.DatesKnown) {
    L.Trans.SetDateLimit(1, Survey.First);
    L.Trans.SetDateLimit(2, Survey.Last);
  } else {
    L.Trans.SetDateRange(2);
  }
  RecalcAll(L);
  return Survey.Dangling == 0 && L.Transfers.UnpairedCount() == 0 && L.Transfers.MismatchedCount() == 0;
}
