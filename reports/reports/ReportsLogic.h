#pragma once
// The rules of the reports dialog, kept apart from its window: the date narrowing while it is
// open and its exact restore on closing, the check boxes, the copies box, the sub title and the
// report list.
#include <functional>
#include <optional>
#include <string>

#include "ReportLines.h"
#include "Types.h"

struct TBookLists;

// The dialog's narrowing of the date limits (also qbtool's): nothing when they are already so,
// else the limits set, the filter run and the totals recomputed. True when it recomputed.
bool ApplyReportDates(TBookLists& L, TDateTime From, TDateTime To);

// "Selected Transactions - " while a selection is in force, then From " Through " To.
std::string ReportSubTitle(bool SelectionShown, TDateTime From, TDateTime To);

class TReportsLogic {
 public:
  static constexpr int ReportCount = 4;
  static const char* ReportName(int Index);         // "Profit & Loss - Basic", ...
  static const char* ReportDescription(int Index);

  // Opening: the pickers at the list's limits, which are remembered with the date-selection flag.
  explicit TReportsLogic(TBookLists& L);

  TDateTime From = 0, To = 0;  // the pickers, whole days
  int Report = 0;              // index in the report list
  bool ShowZero = true;
  bool ShowNumbers() const { return Numbers; }
  bool SortByNumbers() const { return SortNumbers; }
  bool SortEnabled() const { return Numbers; }
  void SetShowNumbers(bool On);  // off also clears sorting
  void SetSortByNumbers(bool On);  // refused while numbers are off

  // The copies box: the spin never goes below 1; leaving it with 0 or nothing gives 1.
  int Copies() const { return CopiesValue; }
  void CopiesUp() { ++CopiesValue; }
  void CopiesDown() { CopiesValue = CopiesValue > 1 ? CopiesValue - 1 : 1; }
  void SetCopiesText(const std::string& Text);

  // The sub title for the current dates; the selection panel shows while an account (or
  // category) or group selection is in force.
  bool SelectionShown() const { return Selection; }
  std::string SubTitle() const { return ReportSubTitle(Selection, From, To); }
  // "&Clear Selection": every selection ends (the dates stay) and the totals follow, through the
  // main window's reset when it gives one.
  void ClearSelection();
  std::function<void()> OnClearSelections;

  // "&Reset Dates": the first and last transactions' dates. False with an empty book (nothing
  // changes), with the message to show.
  bool ResetDates(std::string& Message);

  // "Compare with": the mode and, for "Another range", its own From and To (whole days).
  static constexpr int CompareCount = 4;
  static const char* CompareName(int Index);  // "None", "Previous period", ...
  TCompareMode Compare = TCompareMode::None;
  TDateTime CompareFrom = 0, CompareTo = 0;
  bool CompareRangeEnabled() const { return Compare == TCompareMode::Range; }
  // What the two amount columns cover (none without a comparison). False, with the message to
  // show, when the second range ends before it starts.
  bool Comparison(std::optional<TCompareColumns>& Out, std::string& Message) const;

  TReportKind Kind() const { return Report < 2 ? TReportKind::ProfitLoss : TReportKind::Asset; }
  bool Detailed() const { return Report % 2 == 1; }
  TReportOptions Options() const;

  // Running a report: the pickers' dates in force. True when the totals were recomputed.
  bool ApplyDates();
  // Closing: the dates of the opening back, with every total, when they changed; the running
  // balances computed again whenever the dialog changed what they depend on (the dates, or the
  // selections cleared while the dates were narrowed), even when the dates end as they began.
  // True when it recomputed.
  bool Close();

 private:
  TBookLists& L;
  TDateTime SavedFrom, SavedTo;
  bool SavedDateRangeActive;
  bool Selection;
  bool Numbers = false, SortNumbers = false;
  bool BalancesStale = false;  // the filter or the selection changed since the balances were computed
  int CopiesValue = 1;
};
