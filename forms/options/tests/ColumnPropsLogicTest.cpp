// The column editor's rules on copies of the built-in column sets, and the palette selection.
#include "ColumnPropsLogic.h"

#include <gtest/gtest.h>

#include <Qt>

#include "ColorPicker256.h"
#include "ColourPalette.h"
#include "DefaultColumnSets.h"

namespace {

struct InForce {
  InForce() {
    for (int i = 0; i < 5; ++i) LoadDefaultColumns(i, cols[i]);
  }
  TColumnSetRefs Refs() {
    TColumnSetRefs r{};
    for (int i = 0; i < 5; ++i) r[std::size_t(i)] = &cols[i];
    return r;
  }
  TColumns cols[5];
};

TEST(ColumnPropsLogic, EditsAreKeptPerColumnAndReachTheWorksheetsOnlyOnApply) {
  InForce w;
  TColumnPropsLogic l(w.Refs(), cmHighColour);
  l.Select(3, 1);  // groups: "Group Name"
  ASSERT_EQ(l.Selected().Title, "Group Name");
  EXPECT_EQ(l.WidthMaximum(), 250);
  l.SetWidth(180);
  l.SetColumnColour(RGBColour(1, 2, 3));
  EXPECT_TRUE(l.ApplyEnabled);
  l.Select(0, 2);  // transactions: "Reference"; the groups edit is stored on the way
  l.SetVisible(false);
  EXPECT_FALSE(l.ControlsEnabled());
  l.Select(3, 1);
  EXPECT_EQ(l.Edit.Width, 180);
  EXPECT_EQ(l.Edit.Color, RGBColour(1, 2, 3));
  EXPECT_EQ(w.cols[3].Items(1).Width, 200);  // nothing in force yet

  EXPECT_TRUE(l.Apply());
  EXPECT_EQ(w.cols[3].Items(1).Width, 180);
  EXPECT_EQ(w.cols[3].Items(1).Color, RGBColour(1, 2, 3));
  EXPECT_EQ(w.cols[3].Items(1).ColorHi, RGBColour(1, 2, 3));  // what is written in high colour
  EXPECT_FALSE(w.cols[0].Items(2).Visible);
  EXPECT_FALSE(l.Apply());  // nothing new
}

TEST(ColumnPropsLogic, MovesStopAtTheEndsAndResetFindsTheColumnByItsLink) {
  InForce w;
  TColumnPropsLogic l(w.Refs(), cmHighColour);
  l.Select(4, 0);  // categories: "Category" first
  EXPECT_FALSE(l.MoveUp());
  EXPECT_TRUE(l.MoveDown());
  EXPECT_EQ(l.Column, 1);
  EXPECT_EQ(l.Copies[4].Items(0).Title, "Income");
  EXPECT_EQ(l.Copies[4].Items(1).Title, "Category");
  l.Select(4, 3);
  EXPECT_FALSE(l.MoveDown());

  // The moved column's reset takes its values from the same column in force, not position 1.
  l.Select(4, 1);
  l.SetWidth(33);
  l.SetFontColour(RGBColour(9, 9, 9));
  EXPECT_TRUE(l.ResetEnabled);
  l.Reset();
  EXPECT_FALSE(l.ResetEnabled);
  EXPECT_EQ(l.Edit.Width, 200);
  EXPECT_EQ(l.Edit.FontCol, w.cols[4].Items(0).FontCol);
  EXPECT_EQ(l.WidthInForce(), 200);
  EXPECT_TRUE(l.Apply());
  EXPECT_EQ(w.cols[4].Items(1).Title, "Category");  // the move is applied
}

TEST(ColumnPropsLogic, PaletteDisplayStoresEntriesAndKeepsTheStoredColours) {
  InForce w;
  TColumnPropsLogic l(w.Refs(), cmPalette256);
  l.Select(1, 0);
  const TColor storedBack = l.Selected().ColorHi;
  l.SetColourIndex(200);
  l.SetFontIndex(7);
  l.Apply();
  const TColProperty& c = w.cols[1].Items(0);
  EXPECT_EQ(c.ColorIndex, 200);
  EXPECT_EQ(c.FontColIndex, 7);
  EXPECT_EQ(c.Color, PaletteIndexColour(200));
  EXPECT_EQ(c.ColorHi, storedBack);
}

TEST(ColumnPropsLogic, WidthBelowTwentyShowsAndIsKeptAsTwenty) {
  InForce w;
  TColumnPropsLogic l(w.Refs(), cmHighColour);
  l.Select(0, 0);
  l.SetWidth(5);
  EXPECT_EQ(l.SampleWidth(), 20);
  l.Apply();
  EXPECT_EQ(w.cols[0].Items(0).Width, 20);
}

TEST(ColorPicker256, ArrowKeysMoveWithinThePaletteOnly) {
  struct Case {
    int from, key, to;
  } cases[] = {
      {0, Qt::Key_Left, 0},     {0, Qt::Key_Up, 0},       {0, Qt::Key_Right, 1},   {0, Qt::Key_Down, 16},
      {255, Qt::Key_Right, 255}, {255, Qt::Key_Down, 255}, {250, Qt::Key_Down, 250}, {17, Qt::Key_Up, 1},
      {15, Qt::Key_Right, 16},  {40, Qt::Key_A, 40},
  };
  for (const Case& c : cases) EXPECT_EQ(MovePaletteSelection(c.from, c.key), c.to) << c.from << " key " << c.key;
  // Boxes and the gaps between them.
  EXPECT_EQ(TColorPicker256::IndexAt({4, 4}), 0);
  EXPECT_EQ(TColorPicker256::IndexAt({21, 4}), -1);
  EXPECT_EQ(TColorPicker256::IndexAt(TColorPicker256::BoxRect(137).center()), 137);
  EXPECT_EQ(TColorPicker256::Side, 325);
}

}  // namespace
