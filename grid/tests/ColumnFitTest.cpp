#include "ColumnFit.h"
#include "DefaultColumnSets.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// A font whose every character is 7 pixels wide.
int Width7(const std::string& s) { return 7 * int(s.size()); }

struct Case {
  const char* what;
  std::string title;
  int width, max;
  bool sortable, visible;
  int widest;  // widest cell of the column's link
  int expected;
};

TEST(ColumnFit, EachColumnTakesItsTitleOrWidestCellUpToItsMaximum) {
  const TColumnFitMargins m;  // title 8 (+10 when sortable), cell 5
  const Case cases[] = {
      {"cell wider than title", "Date", 56, 150, true, true, 70, 75},
      {"title wider than cell", "Sub Account Name", 80, 300, true, true, 60, 7 * 16 + 18},
      {"unsortable title has no sort mark", "Balance", 20, 160, false, true, 0, 7 * 7 + 8},
      {"capped at the maximum", "Reference", 50, 200, true, true, 400, 200},
      {"never narrowed", "No.", 120, 150, true, true, 14, 120},
      {"hidden columns untouched", "Sub Acct. Number", 50, 150, true, false, 300, 50},
  };
  TColumns cols;
  TWidestByLink widest;
  for (const Case& c : cases) {
    TColProperty& p = cols.Add();
    p.Title = c.title;
    p.Width = p.DefaultWidth = c.width;
    p.MinWidth = 20;
    p.MaxWidth = c.max;
    p.AllowSort = c.sortable;
    p.Visible = c.visible;
    p.LinkIndex = int(widest.size());
    widest.push_back(c.widest);
  }
  FitColumns(cols, Width7, widest, 0, {}, m);
  for (int i = 0; i < cols.Count(); ++i) {
    SCOPED_TRACE(cases[i].what);
    EXPECT_EQ(cols.Items(i).Width, cases[i].expected);
    // What a reset and the options file keep is the fit, except for the untouched hidden column.
    EXPECT_EQ(cols.Items(i).DefaultWidth, cases[i].expected);
  }
}

TEST(ColumnFit, SpareWidthGoesToTheShownNameColumnsUntilTheirMaximum) {
  TColumns cols;
  LoadDefaultColumns(0, cols);  // transactions: names at links 4, 6 and 8
  const TWidestByLink none(12, 0);
  const auto narrowFont = [](const std::string&) { return 0; };
  const int before = int(cols.VisibleWidth());

  TColumns wide = cols;
  FitColumns(wide, narrowFont, none, before + 100, NameColumnLinks(0));
  EXPECT_EQ(int(wide.VisibleWidth()), before + 100);
  for (int i = 0; i < wide.Count(); ++i) {
    const TColProperty& c = wide.Items(i);
    const bool name = c.LinkIndex == 4 || c.LinkIndex == 6 || c.LinkIndex == 8;
    const int grew = c.Width - cols.Items(i).Width;
    if (name) {
      EXPECT_GE(grew, 33) << c.Title;  // an even share each
    } else {
      EXPECT_EQ(grew, 0) << c.Title;
    }
  }

  // More room than the names can take: each stops at its maximum, the rest stays empty.
  TColumns huge = cols;
  FitColumns(huge, narrowFont, none, before + 5000, NameColumnLinks(0));
  for (int i = 0; i < huge.Count(); ++i) {
    const TColProperty& c = huge.Items(i);
    if (c.LinkIndex == 4 || c.LinkIndex == 6 || c.LinkIndex == 8) {
      EXPECT_EQ(c.Width, c.MaxWidth) << c.Title;
    } else {
      EXPECT_EQ(c.Width, cols.Items(i).Width) << c.Title;
    }
  }

  // A hidden name column takes no share; a window narrower than the columns gives none.
  TColumns hidden = cols;
  hidden.Items(4).Visible = false;  // "Account Name"
  FitColumns(hidden, narrowFont, none, before + 60, NameColumnLinks(0));
  EXPECT_EQ(hidden.Items(4).Width, cols.Items(4).Width);
  EXPECT_EQ(hidden.Items(5).Width + hidden.Items(8).Width, cols.Items(5).Width + cols.Items(8).Width + 60 + 93);
  TColumns narrow = cols;
  FitColumns(narrow, narrowFont, none, 100, NameColumnLinks(0));
  EXPECT_EQ(narrow.VisibleWidth(), cols.VisibleWidth());
}

}  // namespace
