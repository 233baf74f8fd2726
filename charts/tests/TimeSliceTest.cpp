// Period sets against a calendar built here from std::chrono, not from the program's date code.
#include <chrono>
#include <gtest/gtest.h>

#include "MoneyFormat.h"
#include "TestSupport.h"
#include "TimeSlice.h"

using namespace std::chrono;

namespace {
constexpr sys_days Epoch = sys_days{year{1899} / December / 30};

TDateTime Day(int Y, int M, int D) {
  return TDateTime((sys_days{year{Y} / month(unsigned(M)) / day(unsigned(D))} - Epoch).count());
}

// The periods as the calendar gives them: start aligned, each one a day, week, month or quarter.
std::vector<std::pair<TDateTime, TDateTime>> Expected(int Kind, TDateTime From, TDateTime To) {
  sys_days S = Epoch + days(long(From)), E = Epoch + days(long(To));
  if (Kind == rkWeekly) {
    while (weekday{S} != Monday) S -= days(1);
    while (weekday{E} != Sunday) E += days(1);
  }
  if (Kind == rkQuarterly) {
    year_month_day A{S}, B{E};
    S = sys_days{A.year() / month((unsigned(A.month()) - 1) / 3 * 3 + 1) / 1};
    E = sys_days{year_month_day_last{B.year() / month_day_last{month((unsigned(B.month()) - 1) / 3 * 3 + 3)}}};
  }
  std::vector<std::pair<TDateTime, TDateTime>> Out;
  for (sys_days P = S; P <= E;) {
    sys_days End = P;
    year_month_day Y{P};
    if (Kind == rkWeekly) End = P + days(6);
    if (Kind == rkMonthly) End = sys_days{year_month_day_last{Y.year() / month_day_last{Y.month()}}};
    if (Kind == rkQuarterly) {
      year_month M = Y.year() / Y.month() + months(2);
      End = sys_days{year_month_day_last{M.year() / month_day_last{M.month()}}};
    }
    Out.push_back({TDateTime((P - Epoch).count()), TDateTime((End - Epoch).count())});
    P = End + days(1);
  }
  return Out;
}
}  // namespace

TEST(TimeSlice, NamedRangesGiveTheirPeriodsAndLabels) {
  TRegionalScope Us;
  struct Case {
    int Kind;
    TDateTime From, To;
    std::vector<std::pair<TDateTime, TDateTime>> Periods;
    std::vector<std::string> Labels;
  } Cases[] = {
      // Wednesday 31 Dec 2025 to Tuesday 6 Jan 2026: two Monday-to-Sunday weeks over the year end.
      {rkWeekly, Day(2025, 12, 31), Day(2026, 1, 6),
       {{Day(2025, 12, 29), Day(2026, 1, 4)}, {Day(2026, 1, 5), Day(2026, 1, 11)}},
       {"29-Dec-25 to 04-Jan-26", "05-Jan-26 to 11-Jan-26"}},
      {rkQuarterly, Day(2024, 2, 15), Day(2024, 5, 10),
       {{Day(2024, 1, 1), Day(2024, 3, 31)}, {Day(2024, 4, 1), Day(2024, 6, 30)}},
       {"01-Jan-24 to 31-Mar-24", "01-Apr-24 to 30-Jun-24"}},
      // The first month starts on the range's day; February of a leap year has 29 days.
      {rkMonthly, Day(2024, 1, 20), Day(2024, 3, 5),
       {{Day(2024, 1, 20), Day(2024, 1, 31)}, {Day(2024, 2, 1), Day(2024, 2, 29)}, {Day(2024, 3, 1), Day(2024, 3, 31)}},
       {"Jan-24", "Feb-24", "Mar-24"}},
      {rkMonthly, Day(1900, 2, 3), Day(1900, 2, 3), {{Day(1900, 2, 3), Day(1900, 2, 28)}}, {"Feb-00"}},
      {rkMonthly, Day(2100, 2, 1), Day(2100, 2, 1), {{Day(2100, 2, 1), Day(2100, 2, 28)}}, {"Feb-00"}},
      {rkMonthly, Day(2000, 2, 1), Day(2000, 2, 1), {{Day(2000, 2, 1), Day(2000, 2, 29)}}, {"Feb-00"}},
      {rkDaily, Day(2024, 2, 28), Day(2024, 3, 1),
       {{Day(2024, 2, 28), Day(2024, 2, 28)}, {Day(2024, 2, 29), Day(2024, 2, 29)}, {Day(2024, 3, 1), Day(2024, 3, 1)}},
       {"28-Feb-24", "29-Feb-24", "01-Mar-24"}},
  };
  for (const Case& C : Cases) {
    TTimeSlice S(C.Kind, C.From, C.To);
    ASSERT_EQ(S.Count(), int(C.Periods.size())) << RangeText(C.Kind) << " from " << C.From;
    for (int I = 0; I < S.Count(); ++I) {
      EXPECT_EQ(S.Period(I).Start, C.Periods[I].first) << RangeText(C.Kind) << " period " << I;
      EXPECT_EQ(S.Period(I).End, C.Periods[I].second) << RangeText(C.Kind) << " period " << I;
      EXPECT_EQ(S.Label(I), C.Labels[I]);
    }
  }
}

TEST(TimeSlice, EveryRangeMatchesTheCalendar) {
  // Ranges starting on every fifth day of 1999..2005 (a century leap year, year ends on every
  // weekday) and lasting 0 to 400 days.
  const int Lengths[] = {0, 1, 6, 7, 30, 31, 59, 92, 365, 400};
  for (int Kind = rkDaily; Kind <= rkQuarterly; ++Kind)
    for (TDateTime From = Day(1999, 1, 1); From < Day(2005, 12, 31); From += 5)
      for (int Len : Lengths) {
        TTimeSlice S(Kind, From, From + Len);
        const auto E = Expected(Kind, From, From + Len);
        ASSERT_EQ(S.Count(), int(E.size())) << RangeText(Kind) << " " << From << "+" << Len;
        for (int I = 0; I < S.Count(); ++I) {
          ASSERT_EQ(S.Period(I).Start, E[I].first) << RangeText(Kind) << " " << From << "+" << Len << " #" << I;
          ASSERT_EQ(S.Period(I).End, E[I].second) << RangeText(Kind) << " " << From << "+" << Len << " #" << I;
        }
      }
}

TEST(TimeSlice, AmountsGoToTheirPeriodAndTheTotalOutsideDatesAreIgnored) {
  TTimeSlice S(rkMonthly, Day(2024, 1, 20), Day(2024, 3, 5));
  S.Add(Day(2024, 1, 20), 10);
  S.Add(Day(2024, 1, 31), 5);
  S.Add(Day(2024, 2, 29), 7);
  S.Add(Day(2024, 3, 31), 1);
  S.Add(Day(2024, 1, 19), 1000);  // before the first period
  S.Add(Day(2024, 4, 1), 1000);   // after the last
  EXPECT_EQ(S.Period(0).Amount, 15);
  EXPECT_EQ(S.Period(1).Amount, 7);
  EXPECT_EQ(S.Period(2).Amount, 1);
  EXPECT_EQ(S.Total(), 23);
}

TEST(TimeSlice, AnAmountWithATimeOfDayGoesToThePeriodOfItsDay) {
  // A file may hold dates with a time of day: the afternoon of a period's last day is still in it,
  // and a range starting or ending in an afternoon keeps that day.
  const TDateTime Mon = Day(2024, 1, 1), Sun = Day(2024, 1, 7);
  for (int Kind = rkDaily; Kind <= rkQuarterly; ++Kind) {
    TTimeSlice S(Kind, Mon + 0.75, Sun + 0.75);
    S.Add(Mon + 0.75, 1);
    S.Add(Sun + 0.75, 10);
    S.Add(Sun + 0.999, 100);
    EXPECT_EQ(S.Period(0).Start, Mon) << Kind;
    EXPECT_EQ(S.Period(0).Amount, Kind == rkDaily ? 1 : 111) << Kind;
    EXPECT_EQ(S.Period(S.IndexOf(Sun)).Amount, Kind == rkDaily ? 110 : 111) << Kind;
    EXPECT_EQ(S.Total(), 111) << Kind;
  }
}

TEST(TimeSlice, RoundDivRoundsHalvesToEven) {
  const struct { Currency Num, Den, Want; } Cases[] = {
      {7, 2, 4}, {5, 2, 2}, {-5, 2, -2}, {-7, 2, -4}, {10, 3, 3}, {-10, 3, -3}, {11, 3, 4}, {0, 7, 0}};
  for (const auto& C : Cases) EXPECT_EQ(RoundDiv(C.Num, C.Den), C.Want) << C.Num << "/" << C.Den;
}
