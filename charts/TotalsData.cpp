/*
 * Builds the totals charts' points, titles and legend list from the book lists. The category chart
 * takes categories, main accounts, or one main account's sub accounts, depending on the choice. It
 * keeps only records with a positive total, each coloured by its position. The group chart takes
 * groups or books whose income or expense is not zero. Titles say "Selected" when a selection is
 * active or some books are hidden. Legend texts end in "|" and the point index, so LegendIndex
 * recovers the point after sorting.
 */
#include "TotalsData.h"

#include <algorithm>

#include "BookLists.h"
#include "Helpers.h"
#include "MoneyFormat.h"

namespace {
void AddPoint(std::vector<TChartPoint>& Points, const std::string& Label, Currency Value, std::int32_t No) {
  // The colour follows the point's position: the third point gets ChartColour(2).
  Points.push_back({Label, Value, ChartColour(int(Points.size())), No});
}

bool Selected(const TBookLists& L) { return AnySelectionActive() || !L.Books.AllShown(); }
}  // namespace

std::vector<TChartPoint> CatChartPoints(const TBookLists& L, const TCatChartChoice& C) {
  std::vector<TChartPoint> P;
  if (C.Mode == ccQuickSummary) {
    for (const TCatRec* R : L.Cats.MasterList())
      if (R->Kind == C.Kind && R->Total > 0) AddPoint(P, R->Name, R->Total, R->CatID);
  } else if (!C.SubAccounts) {
    for (const TMainActRec* R : L.MainActs.MasterList())
      if (R->Kind == C.Kind && R->Total > 0) AddPoint(P, R->Name, R->Total, R->ActNo);
  } else {
    // Sub accounts are filtered by their main account only, not by kind.
    for (const TSubActRec* R : L.SubActs.MasterList())
      if (R->MainActNo == C.MainActNo && R->Total > 0) AddPoint(P, R->Name, R->Total, R->ActNo);
  }
  return P;
}

bool CatKindAvailable(const TBookLists& L, int Mode, int Kind) {
  if (Mode == ccQuickSummary) {
    // This reads the visible view items, not the master list, and skips null items. Any mode other
    // than quick summary checks main accounts.
    for (int I = 0; I < L.Cats.VisibleCount; ++I)
      if (const TCatRec* R = L.Cats.ViewItems(I); R && R->Kind == Kind && R->Total > 0) return true;
  } else {
    for (int I = 0; I < L.MainActs.VisibleCount; ++I)
      if (const TMainActRec* R = L.MainActs.ViewItems(I); R && R->Kind == Kind && R->Total > 0) return true;
  }
  return false;
}

std::vector<std::int32_t> CatAccountList(const TBookLists& L, int Kind) {
  std::vector<std::int32_t> Nos;
  for (const TMainActRec* R : L.MainActs.MasterList())
    if (R->Kind == Kind && R->Total > 0) Nos.push_back(R->ActNo);
  return Nos;
}

std::string CatChartTitle(const TBookLists& L, const TCatChartChoice& C) {
  // Kind 1 is income; any other kind is titled as expense.
  const std::string KindText = C.Kind == 1 ? " - Income" : " - Expense";
  std::string T;
  if (C.Mode == ccQuickSummary) T = "Quick Summary" + KindText;
  else if (C.SubAccounts) T = "Sub Account Totals of '" + L.MainActs.NameOf(C.MainActNo) + "'";
  else T = "Main Account Totals" + KindText + " Accounts";
  return Selected(L) ? "Selected " + T : T;
}

std::vector<TLegendEntry> LegendEntries(const std::vector<TChartPoint>& Points) {
  std::vector<TLegendEntry> E;
  // A point "Rent" at index 4 becomes "Rent|4", so two points with the same label still get
  // distinct texts.
  for (std::size_t I = 0; I < Points.size(); ++I) E.push_back({Points[I].Label + "|" + std::to_string(I), int(I)});
  std::sort(E.begin(), E.end(), [](const TLegendEntry& A, const TLegendEntry& B) { return A.Text < B.Text; });
  return E;
}

int LegendIndex(const std::string& Text) {
  const auto Bar = Text.rfind('|');
  // No "|" or nothing after it gives -1.
  if (Bar == std::string::npos || Bar + 1 >= Text.size()) return -1;
  int N = 0;
  for (std::size_t I = Bar + 1; I < Text.size(); ++I) {
    // Any non-digit after the last "|" gives -1: "Rent|4" gives 4, "a|b" gives -1.
    if (Text[I] < '0' || Text[I] > '9') return -1;
    N = N * 10 + (Text[I] - '0');
  }
  return N;
}

std::vector<TGroupPoint> GrpChartPoints(TBookLists& L, bool Books) {
  std::vector<TGroupPoint> P;
  if (Books) {
    // Book totals are recalculated first; group totals are used as stored.
    RecalcBookTotals(L);
    for (const TBookRec* R : L.Books.MasterList())
      if (R->IncomeTotal != 0 || R->ExpenseTotal != 0) P.push_back({R->Name, R->IncomeTotal, R->ExpenseTotal, R->BookNo});
  } else {
    for (const TGroupRec* R : L.Groups.MasterList())
      if (R->IncomeTotal != 0 || R->ExpenseTotal != 0) P.push_back({R->Name, R->IncomeTotal, R->ExpenseTotal, R->GroupNo});
  }
  return P;
}

std::string GrpChartTitle(const TBookLists& L, bool Books) {
  std::string T = Books ? "Book Totals Chart - " : "Group Totals Chart - ";
  // This tests account and group selection and hidden books, not the broader selection used for
  // category titles.
  T += AccountSelActive || GroupSelActive || !L.Books.AllShown() ? "Selected Totals " : "All Totals";
  // The dates are added only while a date range is active.
  if (DateRangeActive) T += " between " + FormatDate(L.Trans.DateFrom) + " and " + FormatDate(L.Trans.DateTo);
  return T;
}
