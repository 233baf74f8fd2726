/*
 * Converts between civil date-time fields and day or second counts from the 1970 epoch, using the
 * proleptic Gregorian calendar with years starting in March. It also formats and parses the fixed
 * 19-character text form, which accepts either separator between the time fields, and reads the
 * local clock.
 */
#include "BackupClock.h"

#include <cstdio>
#include <ctime>

namespace {
// Days from 1970-01-01 of a civil date (H. Hinnant's algorithm).
std::int64_t DaysFromCivil(std::int64_t Y, unsigned M, unsigned D) {
  // Counting years from March puts any leap day at the end of the year.
  Y -= M <= 2;
  // Floors the division so that negative years fall in the right 400-year era.
  const std::int64_t Era = (Y >= 0 ? Y : Y - 399) / 400;
  const unsigned Yoe = static_cast<unsigned>(Y - Era * 400);
  // Day of the March-based year: month 3 day 1 gives 0, month 1 day 1 gives (1530+2)/5 = 306.
  const unsigned Doy = (153 * (M + (M > 2 ? -3 : 9)) + 2) / 5 + D - 1;
  const unsigned Doe = Yoe * 365 + Yoe / 4 - Yoe / 100 + Doy;
  return Era * 146097 + static_cast<std::int64_t>(Doe) - 719468;
}

int DaysInMonth(int Y, int M) {
  static const int Days[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  // Gregorian rule: divisible by 4, except centuries not divisible by 400.
  const bool Leap = (Y % 4 == 0 && Y % 100 != 0) || Y % 400 == 0;
  return M == 2 && Leap ? 29 : Days[M - 1];
}
}  // namespace

std::int64_t TCivilTime::DayNumber() const {
  return DaysFromCivil(Year, static_cast<unsigned>(Month), static_cast<unsigned>(Day));
}

bool TCivilTime::Valid() const {
  return Year >= 1 && Year <= 9999 && Month >= 1 && Month <= 12 && Day >= 1 && Day <= DaysInMonth(Year, Month) &&
         Hour >= 0 && Hour < 24 && Minute >= 0 && Minute < 60 && Second >= 0 && Second < 60;
}

std::string TCivilTime::Text() const {
  char Buf[32];
  std::snprintf(Buf, sizeof Buf, "%04d-%02d-%02d %02d:%02d:%02d", Year, Month, Day, Hour, Minute, Second);
  return Buf;
}

bool TCivilTime::Parse(const std::string& Text, TCivilTime& Out) {
  // Exactly 19 characters, so no field can be wider or narrower.
  if (Text.size() != 19) return false;
  for (std::size_t I = 0; I < Text.size(); ++I) {
    const char C = Text[I];
    const bool Digit = C >= '0' && C <= '9';
    if (I == 4 || I == 7) {
      if (C != '-') return false;
    } else if (I == 10) {
      if (C != ' ') return false;
    } else if (I == 13 || I == 16) {
      // Time separators may be '-' or ':', so both written forms parse.
      if (C != '-' && C != ':') return false;
    } else if (!Digit) {
      return false;
    }
  }
  // Every digit position was checked above, so stoi sees only digits.
  auto Num = [&](std::size_t At, std::size_t Len) { return std::stoi(Text.substr(At, Len)); };
  TCivilTime T;
  T.Year = Num(0, 4);
  T.Month = Num(5, 2);
  T.Day = Num(8, 2);
  T.Hour = Num(11, 2);
  T.Minute = Num(14, 2);
  T.Second = Num(17, 2);
  // Rejects a well-formed text with impossible fields, such as day 30 of month 2.
  if (!T.Valid()) return false;
  Out = T;
  return true;
}

TCivilTime TCivilTime::FromSeconds(std::int64_t S) {
  // Floor division: S = -1 gives Days = -1 and Rest = 86399, which is 23:59:59 of the day before.
  std::int64_t Days = S >= 0 ? S / 86400 : (S - 86399) / 86400;
  std::int64_t Rest = S - Days * 86400;
  // Civil date from days (inverse of DaysFromCivil).
  Days += 719468;
  const std::int64_t Era = (Days >= 0 ? Days : Days - 146096) / 146097;
  const unsigned Doe = static_cast<unsigned>(Days - Era * 146097);
  const unsigned Yoe = (Doe - Doe / 1460 + Doe / 36524 - Doe / 146096) / 365;
  const unsigned Doy = Doe - (365 * Yoe + Yoe / 4 - Yoe / 100);
  const unsigned Mp = (5 * Doy + 2) / 153;
  TCivilTime T;
  T.Day = static_cast<int>(Doy - (153 * Mp + 2) / 5 + 1);
  // Mp counts from March: 0 to 9 are months 3 to 12, and 10 and 11 are months 1 and 2.
  T.Month = static_cast<int>(Mp < 10 ? Mp + 3 : Mp - 9);
  // January and February belong to the next civil year.
  T.Year = static_cast<int>(static_cast<std::int64_t>(Yoe) + Era * 400 + (T.Month <= 2));
  T.Hour = static_cast<int>(Rest / 3600);
  T.Minute = static_cast<int>(Rest / 60 % 60);
  T.Second = static_cast<int>(Rest % 60);
  return T;
}

TCivilTime TBackupClock::Now() const {
  std::time_t Now = std::time(nullptr);
  std::tm Tm{};
  localtime_r(&Now, &Tm);
  TCivilTime T;
  T.Year = Tm.tm_year + 1900;
  T.Month = Tm.tm_mon + 1;
  T.Day = Tm.tm_mday;
  T.Hour = Tm.tm_hour;
  T.Minute = Tm.tm_min;
  T.Second = Tm.tm_sec < 60 ? Tm.tm_sec : 59;  // a leap second
  return T;
}
