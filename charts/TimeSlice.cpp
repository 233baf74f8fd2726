/*
 * Cuts a date range into consecutive periods of one kind and sums amounts into them; the calendar
 * and label helpers the periods use sit alongside. The constructor first aligns the range: weeks
 * widen to Monday through Sunday, quarters to whole calendar quarters, and days and months keep
 * their ends. It then lays the periods end to start, each beginning the day after the one before
 * ends. Add finds a date's period through the last index used or a binary search on the period
 * ends. That search relies on this contiguous order. Times of day are dropped by floor throughout.
 */
#include "TimeSlice.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "MoneyFormat.h"

namespace {
// Day 35247 (1 July 1996) was a Monday.
int WeekDay(TDateTime Date) {  // 0 Monday .. 6 Sunday
  long long D = std::llround(Date) - 35247;
  // The double modulo keeps days before the reference in 0..6: D = -1 gives 6, a Sunday.
  return int(((D % 7) + 7) % 7);
}

std::string TwoDigits(int N) {
  char B[8];
  // Keeps only the last two digits, also for negatives: 2024 gives "24", -5 gives "95".
  std::snprintf(B, sizeof B, "%02d", ((N % 100) + 100) % 100);
  return B;
}
}  // namespace

const char* RangeText(int Kind) {
  static const char* const Texts[4] = {"Daily", "Weekly", "Monthly", "Quarterly"};
  return Kind >= 0 && Kind < 4 ? Texts[Kind] : "";
}

int DaysInMonth(int Year, int Month) {
  static const int Days[12] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  // Month must be 1..12.
  const bool Leap = (Year % 4 == 0 && Year % 100 != 0) || Year % 400 == 0;
  return Month == 2 && Leap ? 29 : Days[Month - 1];
}

TDateTime LastDayOfMonth(TDateTime Date) {
  int Y, M, D;
  DecodeDate(Date, Y, M, D);
  return EncodeDate(Y, M, DaysInMonth(Y, M));
}

bool IsMonday(TDateTime Date) { return WeekDay(Date) == 0; }
bool IsSunday(TDateTime Date) { return WeekDay(Date) == 6; }

int MonthsTouched(TDateTime Start, TDateTime End) {
  // A reversed range counts as one month.
  if (End < Start) return 1;
  int Y1, M1, D1, Y2, M2, D2;
  DecodeDate(Start, Y1, M1, D1);
  DecodeDate(End, Y2, M2, D2);
  // 15 Nov 2023 to 2 Feb 2024 gives 12 + (2 - 11) + 1 = 4 months.
  return (Y2 - Y1) * 12 + (M2 - M1) + 1;
}

std::string DayLabel(TDateTime Date) {
  int Y, M, D;
  DecodeDate(Date, Y, M, D);
  return TwoDigits(D) + "-" + Regional().ShortMonthNames[std::size_t(M - 1)] + "-" + TwoDigits(Y);
}

std::string MonthLabel(TDateTime Date) {
  int Y, M, D;
  DecodeDate(Date, Y, M, D);
  return Regional().ShortMonthNames[std::size_t(M - 1)] + "-" + TwoDigits(Y);
}

Currency RoundDiv(Currency Num, Currency Den) {
  Currency Q = Num / Den, R = Num % Den;
  if (R < 0) {  // floor division, so the remainder is 0..Den-1
    --Q;
    R += Den;
  }
  // RoundDiv(5, 2) gives 2 and RoundDiv(7, 2) gives 4. For RoundDiv(-5, 2), Q becomes -3 and R
  // becomes 1, then it rounds to -2.
  if (2 * R > Den || (2 * R == Den && (Q & 1))) ++Q;
  return Q;
}

TTimeSlice::TTimeSlice(int Kind, TDateTime Start, TDateTime End)
    : Kind_(Kind), Start_(std::floor(Start)), End_(std::floor(End)) {  // a time of day stays in its day
  // A reversed range becomes the single day at Start.
  if (End_ < Start_) End_ = Start_;
  int Y, M, D;
  if (Kind_ == rkWeekly) {
    while (!IsMonday(Start_)) Start_ -= 1;
    while (!IsSunday(End_)) End_ += 1;
  } else if (Kind_ == rkQuarterly) {
    DecodeDate(Start_, Y, M, D);
    // The quarter's first month: May (5) gives (4 / 3) * 3 + 1 = 4, April.
    Start_ = EncodeDate(Y, (M - 1) / 3 * 3 + 1, 1);
    DecodeDate(End_, Y, M, D);
    const int Last = (M - 1) / 3 * 3 + 3;
    End_ = EncodeDate(Y, Last, DaysInMonth(Y, Last));
  }
  int N = 0;
  switch (Kind_) {
    // An aligned weekly span is 7k - 1 days long, so dividing by 7 and adding 1 gives k. A 13-day
    // span gives 2 weeks.
    case rkWeekly: N = int(std::llround(End_ - Start_)) / 7 + 1; break;
    case rkMonthly: N = MonthsTouched(Start_, End_); break;
    // Aligned quarters touch a multiple of 3 months: 6 months gives 5 / 3 + 1 = 2.
    case rkQuarterly: N = (MonthsTouched(Start_, End_) - 1) / 3 + 1; break;
    // Daily, and also any unknown kind.
    default: N = int(std::llround(End_ - Start_)) + 1; break;
  }
  Periods_.reserve(std::size_t(N));
  TDateTime P = Start_;
  for (int I = 0; I < N; ++I) {
    TPeriod R;
    R.Start = P;
    switch (Kind_) {
      case rkWeekly: R.End = P + 6; break;
      // A monthly range is not aligned, so a start on the 15th gives a first period from the 15th
      // to that month's end.
      case rkMonthly: R.End = LastDayOfMonth(P); break;
      case rkQuarterly: {
        DecodeDate(P, Y, M, D);
        // A quarter ends with the month two after its first, e.g. January through March.
        M += 2;
        if (M > 12) {
          M -= 12;
          ++Y;
        }
        R.End = EncodeDate(Y, M, DaysInMonth(Y, M));
        break;
      }
      default: R.End = P; break;
    }
    Periods_.push_back(R);
    // The next period starts the day after this one ends, which keeps the periods contiguous.
    P = R.End + 1;
  }
}

int TTimeSlice::IndexOf(TDateTime When) const {
  const TDateTime Date = std::floor(When);
  // Periods follow each other, so the first holding the date is found by its end.
  auto It = std::lower_bound(Periods_.begin(), Periods_.end(), Date,
                             [](const TPeriod& P, TDateTime D) { return P.End < D; });
  if (It == Periods_.end() || It->Start > Date) return -1;
  return int(It - Periods_.begin());
}

void TTimeSlice::Add(TDateTime When, Currency Amount) {
  // Periods run from whole day to whole day; an afternoon belongs to its day.
  const TDateTime Date = std::floor(When);
  int I = Last_;
  // The fast path checks the last period used, then the next one, and only then searches.
  if (I >= Count() || Date < Periods_[std::size_t(I)].Start || Date > Periods_[std::size_t(I)].End) {
    if (I + 1 < Count() && Date >= Periods_[std::size_t(I + 1)].Start && Date <= Periods_[std::size_t(I + 1)].End) ++I;
    else I = IndexOf(Date);
  }
  // Dates outside every period change neither a period nor the total.
  if (I < 0) return;
  Last_ = I;
  Periods_[std::size_t(I)].Amount += Amount;
  Total_ += Amount;
}

std::string TTimeSlice::Label(int I) const {
  const TPeriod& P = Period(I);
  switch (Kind_) {
    case rkMonthly: return MonthLabel(P.End);
    case rkWeekly:
    case rkQuarterly: return DayLabel(P.Start) + " to " + DayLabel(P.End);
    default: return DayLabel(P.Start);
  }
}
