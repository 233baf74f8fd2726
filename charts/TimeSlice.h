#pragma once
// Period sets of the cash flow chart: a date range cut into days, weeks (Monday to Sunday),
// calendar months or quarters, each period summing the amounts dated in it.
#include <string>
#include <vector>

#include "Types.h"

enum TRangeKind : int { rkDaily = 0, rkWeekly = 1, rkMonthly = 2, rkQuarterly = 3 };

// The "Range" list's texts by kind.
const char* RangeText(int Kind);

struct TPeriod {
  TDateTime Start = 0;
  TDateTime End = 0;
  Currency Amount = 0;
};

class TTimeSlice {
 public:
  // Aligns [Start, End] to the kind and builds the periods at once.
  TTimeSlice(int Kind, TDateTime Start, TDateTime End);

  int Kind() const { return Kind_; }
  TDateTime RangeStart() const { return Start_; }  // aligned
  TDateTime RangeEnd() const { return End_; }
  Currency Total() const { return Total_; }
  int Count() const { return int(Periods_.size()); }
  TPeriod& Period(int I) { return Periods_[std::size_t(I)]; }
  const TPeriod& Period(int I) const { return Periods_[std::size_t(I)]; }
  std::vector<TPeriod>& Periods() { return Periods_; }
  const std::vector<TPeriod>& Periods() const { return Periods_; }

  // Adds to the period holding Date and to the total; a date in no period is ignored.
  void Add(TDateTime Date, Currency Amount);
  // The period holding Date, -1 when none.
  int IndexOf(TDateTime Date) const;
  // Daily "dd-mmm-yy"; weekly and quarterly start " to " end; monthly "mmm-yy" of the end.
  std::string Label(int I) const;

 private:
  int Kind_;
  TDateTime Start_, End_;
  std::vector<TPeriod> Periods_;
  Currency Total_ = 0;
  int Last_ = 0;  // period of the last Add: amounts mostly come in date order
};

// Calendar pieces the period sets are built from (whole days).
int DaysInMonth(int Year, int Month);
TDateTime LastDayOfMonth(TDateTime Date);
bool IsMonday(TDateTime Date);
bool IsSunday(TDateTime Date);
// Number of calendar months that [Start, End] touches.
int MonthsTouched(TDateTime Start, TDateTime End);
// "dd-mmm-yy" and "mmm-yy" with the regional short month names.
std::string DayLabel(TDateTime Date);
std::string MonthLabel(TDateTime Date);

// Num / Den to the nearest whole number, halves to the even one (Den > 0).
Currency RoundDiv(Currency Num, Currency Den);
