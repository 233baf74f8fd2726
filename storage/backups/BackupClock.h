#pragma once
// Dates and times of backup copies: local civil time, as the copies' names show it, and the clock
// that gives "now" (tests give their own).
#include <cstdint>
#include <string>

struct TCivilTime {
  int Year = 1970, Month = 1, Day = 1, Hour = 0, Minute = 0, Second = 0;

  // Days since 1 January 1970 of the date (proleptic Gregorian), whatever the time of day.
  std::int64_t DayNumber() const;
  // Months since January of year 0: equal for two times in the same calendar month.
  std::int64_t MonthNumber() const { return std::int64_t(Year) * 12 + (Month - 1); }
  // Seconds since 1 January 1970 00:00 of this civil time (no time zone: only differences count).
  std::int64_t Seconds() const { return DayNumber() * 86400 + Hour * 3600 + Minute * 60 + Second; }
  bool Valid() const;

  // "2024-05-03 14:30:12"
  std::string Text() const;
  // From "YYYY-MM-DD HH-MM-SS" (the copies' names) or "YYYY-MM-DD HH:MM:SS"; false when not one.
  static bool Parse(const std::string& Text, TCivilTime& Out);
  static TCivilTime FromSeconds(std::int64_t Seconds);

  friend bool operator==(const TCivilTime& A, const TCivilTime& B) { return A.Seconds() == B.Seconds(); }
  friend bool operator<(const TCivilTime& A, const TCivilTime& B) { return A.Seconds() < B.Seconds(); }
};

class TBackupClock {
 public:
  virtual ~TBackupClock() = default;
  // The local time now.
  virtual TCivilTime Now() const;
};
