#include <gtest/gtest.h>

#include <QDate>

#include "DatePickerFormat.h"
#include "MoneyFormat.h"

// A picker shows a date exactly as the worksheets' short date does, whatever the picture holds.
TEST(DatePickerFormat, PickerShowsWhatTheShortDateShows) {
  const char* const Pictures[] = {"M/d/yyyy", "dd.MM.yyyy", "yyyy-MM-dd", "dd/MM/yy", "D/m/YYYY",
                                  "d 'de' MMMM 'de' yyyy", "ddd d MMM yyyy", "d.M.yyyy g", "'day' dd, ah"};
  for (const char* P : Pictures) {
    TRegionalSettings S;
    S.ShortDateFormat = P;
    InitMoneyFormat(S);
    for (QDate D : {QDate(2024, 3, 5), QDate(1999, 12, 31)}) {
      const std::string Expected = FormatDate(EncodeDate(D.year(), D.month(), D.day()));
      EXPECT_EQ(D.toString(DatePickerFormat()).toStdString(), Expected) << P;
    }
  }
  InitMoneyFormat(TRegionalSettings{});
}
