// The book bar's down states, clicks and layout, without a window.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "BookBarModel.h"

namespace {

// An empty down list puts every book down; otherwise down is read once per book, so it needs at
// least that many entries.
TBookBarModel Bar(int books, std::vector<bool> down = {}) {
  TBookBarModel m;
  for (int i = 0; i < books; ++i) m.Add("Book " + std::to_string(i), 0x0000FF, down.empty() || down[std::size_t(i)]);
  return m;
}

TEST(BookBarModel, ClickCtrlClickAndAll) {
  struct Case {
    const char* name;
    std::vector<bool> before;
    int index;
    bool ctrl;
    std::vector<bool> after;
    bool changed;
  };
  // Each case starts three books in the before states, clicks index with or without Ctrl, and
  // checks both the returned change flag and the states afterwards.
  const Case cases[] = {
      {"click leaves only that book", {true, true, true}, 1, false, {false, true, false}, true},
      {"click on the only one down", {false, true, false}, 1, false, {false, true, false}, false},
      {"ctrl-click adds a book", {false, true, false}, 2, true, {false, true, true}, true},
      {"ctrl-click never puts a book up", {true, true, false}, 0, true, {true, true, false}, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TBookBarModel m = Bar(3, c.before);
    EXPECT_EQ(m.Click(c.index, c.ctrl), c.changed);
    EXPECT_EQ(m.DownStates(), c.after);
  }
  TBookBarModel m = Bar(3, {false, true, false});
  EXPECT_FALSE(m.AllDown());
  // From {up, down, up}, All puts two books down and reports a change; the second call finds every
  // book down already.
  EXPECT_TRUE(m.All());
  EXPECT_TRUE(m.AllDown());
  EXPECT_FALSE(m.All());  // nothing to do (the button is disabled then)
}

TEST(BookBarModel, WideBarFitsEveryBookAndTheLastTakesTheRest) {
  TBookBarModel m = Bar(3);
  m.SetWidth(800);
  EXPECT_FALSE(m.ArrowsShown());
  // For 800 pixels: 800 - 59 - 55 - 9 - 1 = 676, and 676 / 3 = 225 per button. Button 1 then
  // starts at 59 + 225 + 3 = 287, button 2 at 515, and the last ends at 742, three pixels before
  // EndSpan's left of 745, so its width is 227.
  const int w = (800 - 59 - 55 - 3 * 3 - 1) / 3;
  EXPECT_EQ(m.ButtonSpan(0).Left, 59);
  EXPECT_EQ(m.ButtonSpan(0).Width, w);
  EXPECT_EQ(m.ButtonSpan(1).Left, 59 + w + 3);
  const TBarSpan last = m.ButtonSpan(2);
  EXPECT_EQ(last.Left + last.Width + 3, m.EndSpan().Left);
  // With w = 225, x = 288 is one pixel inside button 1, while x = 285 lies in the gap from 284 to
  // 286 after button 0.
  EXPECT_EQ(m.ButtonAt(59 + w + 4), 1);
  EXPECT_EQ(m.ButtonAt(59 + w + 1), -1);  // the gap
}

TEST(BookBarModel, TenBooksOnANarrowBarScrollOneBookPerArrowClick) {
  TBookBarModel m = Bar(10);
  m.SetWidth(500);
  ASSERT_TRUE(m.ArrowsShown());
  const int shown = m.ShownCount();
  EXPECT_GE(shown, 1);
  EXPECT_LT(shown, 10);
  EXPECT_GE(m.ButtonSpan(0).Width, TBookBarModel::MinButtonWidth);
  EXPECT_FALSE(m.PrevEnabled());
  EXPECT_TRUE(m.NextEnabled());
  // The last shown button ends before the Prev arrow's span.
  EXPECT_LE(m.ButtonSpan(shown - 1).Left + m.ButtonSpan(shown - 1).Width, m.PrevSpan().Left);
  m.Next();
  EXPECT_EQ(m.FirstShown(), 1);
  EXPECT_EQ(m.ButtonSpan(0).Width, 0);  // scrolled out
  EXPECT_EQ(m.ButtonSpan(1).Left, TBookBarModel::AllWidth);
  EXPECT_TRUE(m.PrevEnabled());
  while (m.NextEnabled()) m.Next();
  // Prev lowers the sum by one, so it moves the window back one book without changing how many are
  // shown.
  EXPECT_EQ(m.FirstShown() + m.ShownCount(), 10);
  m.Prev();
  EXPECT_EQ(m.FirstShown() + m.ShownCount(), 9);
  // Widening the bar brings every book back and drops the arrows.
  m.SetWidth(2000);
  EXPECT_FALSE(m.ArrowsShown());
  EXPECT_EQ(m.FirstShown(), 0);
  EXPECT_EQ(m.ShownCount(), 10);
  // One book never gets arrows.
  TBookBarModel one = Bar(1);
  // 150 - 59 - 55 leaves 36 pixels, less than MinButtonWidth, yet a single book still shows no
  // arrows.
  one.SetWidth(150);
  EXPECT_FALSE(one.ArrowsShown());
}
}  // namespace
