/*
 * Checks TPrintRangeLogic by running a table of actions on a fresh 12-page, 2-copy object and
 * comparing the first page, last page and copies that Result reports. Two further tests check that
 * very large page counts come back unchanged, and that MendRange leaves the boxes alone unless a
 * selection is chosen.
 */
#include <gtest/gtest.h>

#include "PrintRangeLogic.h"

TEST(PrintRangeLogic, Result) {
  struct Case {
    const char* Name;
    // A captureless lambda converts to this function pointer, so each case's actions sit in its
    // table row.
    void (*Act)(TPrintRangeLogic&);
    int First, Last, Copies;
  } Cases[] = {
      {"all pages at opening", [](TPrintRangeLogic&) {}, 1, 12, 2},
      {"selection", [](TPrintRangeLogic& L) {
         L.ChooseSelection();
         L.SetFrom(3);
         L.SetTo(7);
       }, 3, 7, 2},
      {"selection rounds the boxes", [](TPrintRangeLogic& L) {
         L.ChooseSelection();
         // Going by the expected row, 2.6 rounds up to 3 and 4.4 rounds down to 4.
         L.SetFrom(2.6);
         L.SetTo(4.4);
       }, 3, 4, 2},
      {"leaving To with From 5 and To 3 sets From to 3", [](TPrintRangeLogic& L) {
         L.ChooseSelection();
         L.SetFrom(5);
         L.SetTo(3);
         // MendRange is the step run on leaving To: From 5 past To 3 is pulled down, giving pages
         // 3 to 3.
         L.MendRange();
       }, 3, 3, 2},
      {"boxes held to the page count", [](TPrintRangeLogic& L) {
         L.ChooseSelection();
         L.SetFrom(0);
         L.SetTo(40);
       }, 1, 12, 2},
      {"back to all pages ignores the boxes", [](TPrintRangeLogic& L) {
         L.ChooseSelection();
         L.SetFrom(4);
         L.ChooseAllPages();
       }, 1, 12, 2},
      {"copies never go below 1", [](TPrintRangeLogic& L) {
         L.CopiesDown();
         L.CopiesDown();
         L.CopiesDown();
       }, 1, 12, 1},
      {"0 copies typed becomes 1 on leaving", [](TPrintRangeLogic& L) {
         L.SetCopies(0);
         L.LeaveCopies();
       }, 1, 12, 1},
      {"copies up", [](TPrintRangeLogic& L) { L.CopiesUp(); }, 1, 12, 3},
  };
  for (const Case& C : Cases) {
    SCOPED_TRACE(C.Name);
    // A new object per case keeps one case's actions out of the next, and every expected row
    // assumes this start: "copies up" expects 3 from 2.
    TPrintRangeLogic L(12, 2);
    C.Act(L);
    TPrintRange R = L.Result();
    EXPECT_EQ(R.First, C.First);
    EXPECT_EQ(R.Last, C.Last);
    EXPECT_EQ(R.Copies, C.Copies);
  }
}

// A print screen of a million rows in a large font runs to about 20,000 pages: every one of them
// can be chosen.
TEST(PrintRangeLogic, LongReportsKeepEveryPage) {
  // 2000000 goes a hundred times past the 20,000 pages above, so the range must carry page numbers
  // that large unchanged.
  for (const int Pages : {20000, 2000000}) {
    TPrintRangeLogic L(Pages, 1);
    EXPECT_EQ(L.Result().Last, Pages);
    L.ChooseSelection();
    L.SetFrom(Pages - 1);
    L.SetTo(Pages);
    EXPECT_EQ(L.Result().First, Pages - 1);
    EXPECT_EQ(L.Result().Last, Pages);
  }
}

TEST(PrintRangeLogic, FromBeyondToIsOnlyMendedForASelection) {
  TPrintRangeLogic L(12, 1);
  // No ChooseSelection here, so the selection is never chosen and From keeps 5.
  L.SetFrom(5);
  L.SetTo(3);
  L.MendRange();  // boxes disabled: left alone
  EXPECT_EQ(L.From(), 5);
}
