/*
 * Holds the reports dialog's state apart from its window: the pickers, check boxes, copies count
 * and comparison choice, plus the date limits and date-selection flag in force at opening.
 * ApplyDates narrows the transaction list to the pickers, and ClearSelection ends the selections;
 * each marks the running balances stale when it changes what they depend on. Close puts the saved
 * limits and flag back and recomputes the balances only when the limits moved or the stale mark is
 * set.
 */
#include "ReportsLogic.h"

#include <cmath>

#include "BookLists.h"
#include "MoneyFormat.h"
#include "Selections.h"

namespace {
// The filter and the totals after the limits changed. The account lists' recounts read no group
// total, so the account and group totals come from the filter's walk.
void RefilterAndRecount(TBookLists& L) {
  RefilterWithTotals(L);
  L.MainActs.Recount();
  L.SubActs.Recount();
  L.Groups.Recount();
  RecalcCategoryTotals(L);
  L.Cats.Recount();
}

bool AccountOrGroupSelection() { return AccountSelActive || GroupSelActive; }
}  // namespace

bool ApplyReportDates(TBookLists& L, TDateTime From, TDateTime To) {
  // Flooring drops the time of day, so 45000.75 against a stored 45000 counts as unchanged and
  // nothing is recomputed.
  From = std::floor(From);
  To = std::floor(To);
  if (From == L.Trans.DateFrom && To == L.Trans.DateTo) return false;
  // Limit 1 is the lower date and limit 2 the upper, both set before the single refilter.
  L.Trans.SetDateLimit(1, From);
  L.Trans.SetDateLimit(2, To);
  RefilterAndRecount(L);
  return true;
}

std::string ReportSubTitle(bool SelectionShown, TDateTime From, TDateTime To) {
  return std::string(SelectionShown ? "Selected Transactions - " : "") + FormatDate(From) + " Through " + FormatDate(To);
}

const char* TReportsLogic::ReportName(int Index) {
  static const char* const Names[] = {"Profit & Loss - Basic", "Profit & Loss - Detailed", "Asset Report - Basic",
                                      "Asset Report - Detailed"};
  // Any index outside 0 to ReportCount-1 gives an empty string instead of reading past the array.
  return Index >= 0 && Index < ReportCount ? Names[Index] : "";
}

const char* TReportsLogic::ReportDescription(int Index) {
  static const char* const Texts[] = {"Profit & Loss Report based on Categories and Main Accounts.",
                                      "Profit & Loss Report based on Categories, Main Accounts and Sub Accounts.",
                                      "Asset report based on Categories and Main Accounts.",
                                      "Asset report based on Categories, Main Accounts and Sub Accounts."};
  return Index >= 0 && Index < ReportCount ? Texts[Index] : "";
}

// The saved limits and flag are taken here, before any dialog change, because Close restores
// exactly these; Selection is read once and only ClearSelection changes it afterwards.
TReportsLogic::TReportsLogic(TBookLists& L)
    : From(L.Trans.DateFrom),
      To(L.Trans.DateTo),
      L(L),
      SavedFrom(L.Trans.DateFrom),
      SavedTo(L.Trans.DateTo),
      SavedDateRangeActive(DateRangeActive),
      Selection(AccountOrGroupSelection()) {
  // The second range starts as the same dates a year earlier.
  const TDateSpan Then = ComparisonSpan(TCompareMode::LastYear, {From, To}, {});
  CompareFrom = Then.From;
  CompareTo = Then.To;
}

const char* TReportsLogic::CompareName(int Index) {
  static const char* const Names[] = {"None", "Previous period", "Same period last year", "Another range"};
  return Index >= 0 && Index < CompareCount ? Names[Index] : "";
}

bool TReportsLogic::Comparison(std::optional<TCompareColumns>& Out, std::string& Message) const {
  Out.reset();
  if (Compare == TCompareMode::None) return true;
  // Days are compared after flooring, so a range starting and ending on the same day passes even
  // if its end time is earlier.
  if (Compare == TCompareMode::Range && std::floor(CompareTo) < std::floor(CompareFrom)) {
    Message = "The range to compare with ends before it starts: " + FormatDate(CompareFrom) + " to " +
              FormatDate(CompareTo) + ".";
    return false;
  }
  const TDateSpan Chosen{std::floor(From), std::floor(To)};
  const TDateSpan Other = ComparisonSpan(Compare, Chosen, {CompareFrom, CompareTo});
  // With an empty list the chosen start stands in for the first transaction's date.
  const TDateTime FirstDay = L.Trans.Count() ? L.Trans.Items(0).Date : Chosen.From;
  Out = CompareColumns(Kind(), Chosen, Other, FirstDay);
  return true;
}

void TReportsLogic::SetShowNumbers(bool On) {
  Numbers = On;
  if (!On) SortNumbers = false;
}

void TReportsLogic::SetSortByNumbers(bool On) { SortNumbers = On && Numbers; }

void TReportsLogic::SetCopiesText(const std::string& Text) {
  long V = 0;
  for (char C : Text) {
    // Parsing stops at the first non-digit, so "12x3" gives 12.
    if (C < '0' || C > '9') break;
    // Growth stops once V reaches 100000000, keeping it inside int: "1234567890" ends at
    // 123456789.
    if (V < 100000000) V = V * 10 + (C - '0');
  }
  // Empty, zero or non-numeric text gives 1.
  CopiesValue = V < 1 ? 1 : int(V);
}

bool TReportsLogic::ApplyDates() {
  const bool Changed = ApplyReportDates(L, From, To);
  // The stale mark is only ever set here; Close is what clears it.
  BalancesStale = BalancesStale || Changed;
  return Changed;
}

void TReportsLogic::ClearSelection() {
  // The selections' recalculation computes the balances under the dates in force here: when they
  // are narrowed, what lies before them is left out.
  BalancesStale = BalancesStale || L.Trans.DateFrom != SavedFrom || L.Trans.DateTo != SavedTo;
  // The host's reset, when given, replaces the local clearing and recalculation entirely.
  if (OnClearSelections) {
    OnClearSelections();
  } else {
    ClearAllSelections(L, false);
    RecalcAll(L);
  }
  Selection = false;
}

bool TReportsLogic::ResetDates(std::string& Message) {
  if (L.Trans.Count() == 0) {
    Message = "There are no transactions in this book, so the dates stay as they are.";
    return false;
  }
  // Only the pickers move; the list's limits change when ApplyDates runs.
  From = L.Trans.Items(0).Date;
  To = L.Trans.Items(L.Trans.Count() - 1).Date;
  return true;
}

TReportOptions TReportsLogic::Options() const {
  TReportOptions O;
  O.Detailed = Detailed();
  O.ShowZero = ShowZero;
  O.ShowNumbers = Numbers;
  O.SortByNumbers = SortNumbers;
  return O;
}

bool TReportsLogic::Close() {
  const bool DatesMoved = L.Trans.DateFrom != SavedFrom || L.Trans.DateTo != SavedTo;
  // Nothing changed since opening, so nothing is recomputed.
  if (!DatesMoved && !BalancesStale) return false;
  if (DatesMoved) {
    L.Trans.SetDateLimit(1, SavedFrom);
    L.Trans.SetDateLimit(2, SavedTo);
    RefilterAndRecount(L);
  }
  // The flag is restored even when only the balances were stale.
  DateRangeActive = SavedDateRangeActive;
  // Balances are computed after the refilter so they follow the restored limits.
  L.Trans.ComputeBalances();
  BalancesStale = false;
  return true;
}
