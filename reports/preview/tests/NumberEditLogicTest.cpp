/*
 * Checks the number edit logic without a widget: its text with and without the unit, key
 * acceptance, clamped typing and steps held at the bounds.
 */
#include <gtest/gtest.h>

#include "NumberEditLogic.h"

TEST(NumberEditLogic, TextKeysAndValues) {
  TNumberEditLogic Mm;
  Mm.MinValue = 10;
  Mm.MaxValue = 120;
  Mm.MeasurmentUnit = " mm";
  Mm.SetValue(15);
  EXPECT_EQ(Mm.Text(false).toStdString(), "15.00 mm");
  EXPECT_EQ(Mm.Text(true).toStdString(), "15.00");

  TNumberEditLogic Pages;
  Pages.Kind = TEditKind::Integer;
  Pages.MinValue = 1;
  Pages.MaxValue = 9999;
  Pages.MaxLength = 4;
  Pages.SetValue(7);
  EXPECT_EQ(Pages.Text(false).toStdString(), "7");

  // Each case gives the key with the text already in the box; the fifth digit fails on Pages'
  // MaxLength of 4 while backspace passes.
  struct Case {
    const char* Name;
    const TNumberEditLogic& Box;
    QChar Key;
    const char* Text;
    bool Accepted;
  } Keys[] = {
      {"digit", Mm, u'4', "1", true},
      {"first point", Mm, u'.', "12", true},
      {"second point", Mm, u'.', "12.5", false},
      {"point in a whole number", Pages, u'.', "12", false},
      {"letter", Mm, u'a', "", false},
      {"minus", Mm, u'-', "", false},
      {"fifth digit", Pages, u'1', "1234", false},
      {"backspace when full", Pages, u'\b', "1234", true},
      {"tab", Mm, u'\t', "", true},
  };
  for (const Case& C : Keys) EXPECT_EQ(C.Box.Accepts(C.Key, C.Text), C.Accepted) << C.Name;

  // Typing sets the value clamped, and only when it differs.
  EXPECT_TRUE(Mm.Typed("130"));
  EXPECT_EQ(Mm.Value(), 120);
  EXPECT_FALSE(Mm.Typed("120"));
  EXPECT_FALSE(Mm.Typed(""));  // not a number: the value stays
  EXPECT_EQ(Mm.Value(), 120);
  // 5 is below MinValue 10, so the value rises to 10 and changes.
  EXPECT_TRUE(Mm.Typed("5"));
  EXPECT_EQ(Mm.Value(), 10);

  // Steps stop at the bounds.
  Mm.Increment = 0.1;
  Mm.SetValue(119.95);
  // 119.95 plus 0.1 would be 120.05; it stops at 120, and a further step reports no change.
  EXPECT_TRUE(Mm.StepUp());
  EXPECT_EQ(Mm.Value(), 120);
  EXPECT_FALSE(Mm.StepUp());
  Mm.SetValue(10.05);
  Mm.StepDown();
  EXPECT_EQ(Mm.Value(), 10);
}
