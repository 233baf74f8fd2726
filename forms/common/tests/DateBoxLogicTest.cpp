// The date box's reading rules, per short date picture, with today fixed at 15 June 2025.
#include <gtest/gtest.h>

#include <QtCore/qnamespace.h>

#include "DateBoxLogic.h"
#include "LocaleSettings.h"
#include "MoneyFormat.h"

namespace {
const QDate FixedToday(2025, 6, 15);

TDateBoxLogic LogicFor(const std::string& Picture) {
  TRegionalSettings S;
  S.ShortDateFormat = Picture;
  return TDateBoxLogic(S, FixedToday);
}

std::string Read(const TDateBoxLogic& L, const char* Text) {
  const std::optional<QDate> D = L.Read(QString::fromUtf8(Text));
  return D ? D->toString(Qt::ISODate).toStdString() : std::string("refused");
}
}  // namespace

TEST(DateBoxLogic, ReadingRulesPerOrder) {
  struct Case {
    const char* Picture;
    const char* Typed;
    const char* Expected;  // ISO date or "refused"
  } Cases[] = {
      // Day first, the picture's separator or any other.
      {"dd.MM.yyyy", "05.04.2024", "2024-04-05"},
      {"dd.MM.yyyy", "5.4.2024", "2024-04-05"},
      {"dd.MM.yyyy", "5/4/2024", "2024-04-05"},
      {"dd.MM.yyyy", "5-4-2024", "2024-04-05"},
      {"dd.MM.yyyy", " 5 4 2024 ", "2024-04-05"},
      {"dd.MM.yyyy", "5. 4. 2024", "2024-04-05"},
      {"dd.MM.yyyy", "5.4.2024.", "2024-04-05"},
      // Two-digit years: the nearest, 50 years back to 49 ahead.
      {"dd.MM.yyyy", "5.4.24", "2024-04-05"},
      {"dd.MM.yyyy", "5.4.75", "1975-04-05"},
      {"dd.MM.yyyy", "5.4.74", "2074-04-05"},
      // Digits alone.
      {"dd.MM.yyyy", "050424", "2024-04-05"},
      {"dd.MM.yyyy", "05042024", "2024-04-05"},
      {"dd.MM.yyyy", "0504", "2025-04-05"},
      // Day and month alone.
      {"dd.MM.yyyy", "5.4.", "2025-04-05"},
      {"dd.MM.yyyy", "5.4", "2025-04-05"},
      // Never bent into another date.
      {"dd.MM.yyyy", "31.02.2024", "refused"},
      {"dd.MM.yyyy", "29.02.2023", "refused"},
      {"dd.MM.yyyy", "29.02.2024", "2024-02-29"},
      {"dd.MM.yyyy", "13.13.2024", "refused"},
      {"dd.MM.yyyy", "0.4.2024", "refused"},
      {"dd.MM.yyyy", "5.4.202", "refused"},
      {"dd.MM.yyyy", "5.4.20245", "refused"},
      {"dd.MM.yyyy", "005.4.2024", "refused"},
      {"dd.MM.yyyy", "5..4.2024", "refused"},
      {"dd.MM.yyyy", ".5.4.2024", "refused"},
      {"dd.MM.yyyy", "5.4.2024.1", "refused"},
      {"dd.MM.yyyy", "50424", "refused"},
      {"dd.MM.yyyy", "5", "refused"},
      {"dd.MM.yyyy", "", "refused"},
      {"dd.MM.yyyy", "abc", "refused"},
      {"dd.MM.yyyy", "5.Apr.2024", "refused"},  // no names in a numeric picture
      {"dd.MM.yyyy", "5.4.2024x", "refused"},
      {"dd.MM.yyyy", "5,4,2024", "refused"},
      {"dd.MM.yyyy", "5.4.1899", "refused"},    // before the first date the box takes
      // Month first.
      {"M/d/yyyy", "4/5/2024", "2024-04-05"},
      {"M/d/yyyy", "04/05/24", "2024-04-05"},
      {"M/d/yyyy", "4.5.2024", "2024-04-05"},
      {"M/d/yyyy", "040524", "2024-04-05"},
      {"M/d/yyyy", "04052024", "2024-04-05"},
      {"M/d/yyyy", "4/5", "2025-04-05"},
      {"M/d/yyyy", "13/13/2024", "refused"},
      {"M/d/yyyy", "2/30/2024", "refused"},
      {"M/d/yyyy", "12/31/2024", "2024-12-31"},
      // Year first.
      {"yyyy-MM-dd", "2024-04-05", "2024-04-05"},
      {"yyyy-MM-dd", "24-4-5", "2024-04-05"},
      {"yyyy-MM-dd", "20240405", "2024-04-05"},
      {"yyyy-MM-dd", "240405", "2024-04-05"},
      {"yyyy-MM-dd", "04-05", "2025-04-05"},
      {"yyyy-MM-dd", "2024-13-01", "refused"},
      // Month names where the picture shows them; a day name must fit the date.
      {"dd-MMM-yyyy", "05-Apr-2024", "2024-04-05"},
      {"dd-MMM-yyyy", "5 april 2024", "2024-04-05"},
      {"dd-MMM-yyyy", "5-APR", "2025-04-05"},
      {"dd-MMM-yyyy", "05-04-2024", "2024-04-05"},
      {"dd-MMM-yyyy", "05-Foo-2024", "refused"},
      {"dd-MMM-yyyy", "31-Feb-2024", "refused"},
      {"ddd dd/MM/yyyy", "Fri 05/04/2024", "2024-04-05"},
      {"ddd dd/MM/yyyy", "Sat 05/04/2024", "refused"},
      // A picture with a literal of its own takes it as a separator too.
      {"yyyy'年'M'月'd'日'", "2024\u5E744\u67085\u65E5", "2024-04-05"},
  };
  for (const Case& C : Cases)
    EXPECT_EQ(Read(LogicFor(C.Picture), C.Typed), C.Expected) << C.Picture << " '" << C.Typed << "'";
}

TEST(DateBoxLogic, FormShownAndMessage) {
  struct Case {
    const char* Picture;
    const char* Form;
    const char* Shown;  // 5 April 2024
  } Cases[] = {
      {"dd.MM.yyyy", "dd.mm.yyyy", "05.04.2024"},
      {"M/d/yyyy", "mm/dd/yyyy", "4/5/2024"},
      {"dd/MM/yy", "dd/mm/yyyy", "05/04/2024"},  // always four digits of year
      {"yyyy-MM-dd", "yyyy-mm-dd", "2024-04-05"},
      {"dd-MMM-yy", "dd-mmm-yyyy", "05-Apr-2024"},
      {"d. M. yyyy", "dd. mm. yyyy", "5. 4. 2024"},
  };
  for (const Case& C : Cases) {
    const TDateBoxLogic L = LogicFor(C.Picture);
    EXPECT_EQ(L.Form().toStdString(), C.Form) << C.Picture;
    EXPECT_EQ(L.Show(QDate(2024, 4, 5)).toStdString(), C.Shown) << C.Picture;
  }
  EXPECT_EQ(LogicFor("dd.MM.yyyy").NotADate("31.02.2024").toStdString(),
            "'31.02.2024' is not a date. Type it as dd.mm.yyyy.");
}

// What the box shows reads back as the same date, in every test locale, on every day of a few
// years (leap days, both ends of the two-digit window) and at the ends of the range.
TEST(DateBoxLogic, ShownDatesReadBack) {
  for (const char* Name : TestLocales) {
    const TRegionalSettings S = LocaleSettings(Name);
    InitMoneyFormat(S);
    const TDateBoxLogic L(S, FixedToday);
    std::vector<QDate> Days;
    for (int Year : {1900, 1974, 1975, 2024, 2074, 2075, 9999})
      for (QDate D(Year, 1, 1); D.year() == Year; D = D.addDays(1)) Days.push_back(D);
    for (const QDate& D : Days) {
      const std::optional<QDate> Back = L.Read(L.Show(D));
      ASSERT_TRUE(Back && *Back == D) << Name << " " << L.Show(D).toStdString();
    }
  }
  InitMoneyFormat(TRegionalSettings{});
}

TEST(DateBoxLogic, StepKeys) {
  struct Case {
    int Key;
    const char* Text;
    bool Keypad, Typing, Names;
    TDateStep Step;
  } Cases[] = {
      {Qt::Key_Plus, "+", false, false, false, TDateStep::NextDay},
      {Qt::Key_Plus, "+", false, true, false, TDateStep::NextDay},
      {Qt::Key_Minus, "-", false, false, false, TDateStep::PrevDay},
      {Qt::Key_Minus, "-", false, true, false, TDateStep::None},  // a separator while typing
      {Qt::Key_Minus, "-", true, true, false, TDateStep::PrevDay},  // the number pad's minus
      {Qt::Key_PageUp, "", false, true, false, TDateStep::NextMonth},
      {Qt::Key_PageDown, "", false, false, false, TDateStep::PrevMonth},
      {Qt::Key_T, "t", false, true, false, TDateStep::Today},
      {Qt::Key_T, "T", false, false, true, TDateStep::Today},
      {Qt::Key_T, "t", false, true, true, TDateStep::None},  // a letter of a month name
      {Qt::Key_5, "5", false, false, false, TDateStep::None},
  };
  for (const Case& C : Cases)
    EXPECT_EQ(DateStepOf(C.Key, QString::fromLatin1(C.Text), C.Keypad, C.Typing, C.Names), C.Step) << C.Text << C.Key;
  EXPECT_EQ(StepDate(TDateStep::NextMonth, QDate(2024, 1, 31), FixedToday), QDate(2024, 2, 29));
  EXPECT_EQ(StepDate(TDateStep::PrevMonth, QDate(2024, 3, 31), FixedToday), QDate(2024, 2, 29));
  EXPECT_EQ(StepDate(TDateStep::NextDay, QDate(2024, 12, 31), FixedToday), QDate(2025, 1, 1));
  EXPECT_EQ(StepDate(TDateStep::Today, QDate(2024, 12, 31), FixedToday), FixedToday);
  EXPECT_EQ(StepDate(TDateStep::PrevDay, TDateBoxLogic::First(), FixedToday), TDateBoxLogic::First());
}
