#pragma once
// How the date box reads a typed date, shows a date and answers its step keys, apart from the
// widget. The rules follow the regional short date picture:
// - day, month and year in the picture's order, parted by the picture's own separator or any of
//   "/", ".", "-" and space; one or two digits for day and month, two or four for the year;
// - a two-digit year is the year with those last two digits nearest to today's: at most 50 years
//   back or 49 ahead;
// - digits alone in the same order: 4 (day and month), 6 (two-digit year) or 8;
// - day and month alone take today's year;
// - month names (and day names, which must fit the date) where the picture shows them.
// Anything else is not a date; it is never bent into a nearby one.
#include <QDate>
#include <QString>
#include <QStringList>
#include <optional>

#include "RegionalSettings.h"

class TDateBoxLogic {
 public:
  TDateBoxLogic(const TRegionalSettings& Settings, const QDate& Today);
  // The regional settings in force and today's date.
  TDateBoxLogic();

  std::optional<QDate> Read(const QString& Text) const;
  // The date as the box shows it: the short date picture with a four-digit year, so that what
  // is shown always reads back as the same date.
  QString Show(const QDate& Date) const;
  // The form a date is typed in, "dd.mm.yyyy", and the refusal of Text that is not a date.
  QString Form() const;
  QString NotADate(const QString& Text) const;
  int FullYear(int TwoDigits) const;
  // Whether letters can be part of a date (the picture shows month or day names).
  bool Names() const { return FMonthNames || FDayNames; }

  // The dates the box takes.
  static QDate First() { return QDate(1900, 1, 1); }
  static QDate Last() { return QDate(9999, 12, 31); }

 private:
  enum TField { Day, Month, Year };
  std::optional<QDate> Make(int Y, int M, int D) const;
  bool IsSeparator(QChar C) const;
  int MonthOfName(const QString& Word) const;
  int WeekdayOfName(const QString& Word) const;  // 1 Monday .. 7 Sunday, 0 none

  TField FOrder[3] = {Month, Day, Year};
  QString FSeparators;  // the picture's literal characters
  QString FSeparator;   // what the form puts between the fields
  QString FPicture;     // the display picture (four-digit year)
  bool FMonthNames = false, FDayNames = false;
  QStringList FMonths[2], FDays[2];  // short and long names, lower case, without a final "."
  QDate FToday;
};

// What a key does to the date of a box.
enum class TDateStep { None, NextDay, PrevDay, NextMonth, PrevMonth, Today };

// The step of a key (Qt key code and text). Typing: the user has typed into the box since its
// date was last shown; then "-" is a separator and "t" a letter, not steps. Names: letters are
// part of a date (TDateBoxLogic::Names), so "t" is a step only while not typing.
TDateStep DateStepOf(int Key, const QString& Text, bool Keypad, bool Typing, bool Names);
// The date a step gives from From; a month step keeps the day where the month has it, else the
// month's last day.
QDate StepDate(TDateStep Step, const QDate& From, const QDate& Today);
