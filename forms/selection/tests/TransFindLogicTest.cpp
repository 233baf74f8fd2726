/*
 * Tests the transaction-find rules held by TTransFindState without any widget: Validate picks the
 * first bad box and its message, AnyCriterion decides whether Find may be pressed, the two quick
 * "Only" switches turn each other off, and Criteria and Open carry a search from one use of the
 * dialog to the next. Each test builds a state by setting its fields directly and then calls one
 * of these methods.
 */
#include <gtest/gtest.h>

#include "TransFindLogic.h"

namespace {
// A default state switched to the detailed page, where the operator combos and their boxes count
// and the quick switches do not.
TTransFindState DetailedState() {
  TTransFindState S;
  S.DetailedPage = true;
  return S;
}

// Each row stores a copy of S as it stands when pushed, then S is changed for the next row, so
// each case adds to the one before it.
TEST(TransFindLogic, ValidationReportsTheFirstBadBoxInPageOrder) {
  struct Row {
    const char* Name;
    TTransFindState State;
    TFindBox Box;
    const char* Message;
  };
  std::vector<Row> Rows;
  {
    TTransFindState S;
    // Both quick boxes are on and empty; the number box is reported because it comes first in page
    // order.
    S.NumOn = S.RefOn = true;  // both empty: the number is first
    Rows.push_back({"quick number empty", S, fbQuickNumber, "Number not valid"});
    S.Values.QuickNumber = 4;
    S.Values.QuickReference = "   ";
    Rows.push_back({"quick reference blank", S, fbQuickRef, "Reference not valid"});
    S.Values.QuickReference = "x";
    S.AmountOn = true;
    Rows.push_back({"quick amount zero", S, fbQuickAmount, "Amount not valid"});
    S.Values.QuickAmount = 10000;
    Rows.push_back({"quick all valid", S, fbNone, ""});
  }
  {
    TTransFindState S = DetailedState();
    S.Values.NumberOp = foBetween;
    S.Values.Number1 = 3;
    // With Between, number 2 is still empty here, and it is reported before the empty amount 1.
    S.Values.AmountOp = foEqual;  // amount 1 empty too, but number 2 comes first
    Rows.push_back({"detailed number 2", S, fbNumber2, "Number not valid"});
    S.Values.Number2 = 9;
    S.Values.RefOp = foBetween;
    S.Values.Ref1 = "A";
    Rows.push_back({"detailed reference 2", S, fbRef2, "Reference not valid"});
    S.Values.Ref2 = "B";
    Rows.push_back({"detailed amount 1", S, fbAmount1, "Amount not valid"});
    S.Values.Amount1 = 1;
    S.Values.Ref1 = "";  // unused boxes of other operators are not tested: only Ref1 is bad now
    Rows.push_back({"detailed reference 1", S, fbRef1, "Reference not valid"});
    S.Values.RefOp = foAll;
    Rows.push_back({"detailed all valid", S, fbNone, ""});
    // Between with its ends the wrong way round.
    S.Values.Number1 = 1100;
    S.Values.Number2 = 1000;
    Rows.push_back({"numbers reversed", S, fbNumber2, "Number not valid: the first Number of Between is greater than the second"});
    S.Values.Number2 = 1100;
    Rows.push_back({"equal ends", S, fbNone, ""});
    S.Values.RefOp = foBetween;
    S.Values.Ref1 = "CHQ 3";  // after "CHQ 20" in reference order
    S.Values.Ref2 = "CHQ 20";
    // References are compared in reference order rather than character by character, so "CHQ 3"
    // counts as later than "CHQ 20".
    Rows.push_back({"references reversed", S, fbRef2, "Reference not valid: the first Reference of Between comes after the second"});
    S.Values.RefOp = foAll;
    S.Values.AmountOp = foBetween;
    // 11000000 above 10000000 is reversed in the same way, reported on amount 2.
    S.Values.Amount1 = 11000000;
    S.Values.Amount2 = 10000000;
    Rows.push_back({"amounts reversed", S, fbAmount2, "Amount not valid: the first Amount of Between is greater than the second"});
  }
  for (const Row& R : Rows) {
    // Names the failing row in the gtest output, since all rows share the same two checks.
    SCOPED_TRACE(R.Name);
    const TFindProblem P = R.State.Validate();
    EXPECT_EQ(P.Box, R.Box);
    EXPECT_EQ(P.Message, R.Message);
  }
}

TEST(TransFindLogic, OKIsEnabledByAnyCriterionOfThePageShown) {
  TTransFindState S;
  // A fresh state has no criterion, so Find starts disabled.
  EXPECT_FALSE(S.AnyCriterion());
  S.SetTransfersOnly(true);
  EXPECT_TRUE(S.AnyCriterion());
  S.DetailedPage = true;  // the quick switch does not count on the other page
  EXPECT_FALSE(S.AnyCriterion());
  // Notes made only of blanks do not count as a criterion; "rent" does.
  S.Values.NotesContain = "  ";
  EXPECT_FALSE(S.AnyCriterion());
  S.Values.NotesContain = "rent";
  EXPECT_TRUE(S.AnyCriterion());
  S.Values.NotesContain.clear();
  S.Values.Transfers = ftExclude;
  EXPECT_TRUE(S.AnyCriterion());
}

TEST(TransFindLogic, OnlySwitchesExcludeEachOther) {
  TTransFindState S;
  // Turning Transfers Only on clears Disabled Only and the other way round; turning one off leaves
  // both off.
  S.SetDisabledOnly(true);
  S.SetTransfersOnly(true);
  EXPECT_FALSE(S.Values.QuickDisabledOnly);
  S.SetDisabledOnly(true);
  EXPECT_FALSE(S.Values.QuickTransfersOnly);
  S.SetDisabledOnly(false);
  EXPECT_FALSE(S.Values.QuickDisabledOnly || S.Values.QuickTransfersOnly);
}

// "Edit Search" after a quick search with number 12 and "Transfers Only": the quick page with
// the number switch on and 12 in its box; "New Search" starts from nothing.
TEST(TransFindLogic, OpeningRestoresTheRememberedSearchOnlyForEdit) {
  TTransFindState Applied;
  Applied.NumOn = true;
  Applied.Values.QuickNumber = 12;
  Applied.RefOn = false;
  Applied.Values.QuickReference = "stale";  // typed while the switch was off: not applied
  Applied.SetTransfersOnly(true);
  // Criteria keeps only what is switched on, so the reference typed while its switch was off is
  // dropped.
  const TTransFindCriteria Remembered = Applied.Criteria();
  EXPECT_TRUE(Remembered.QuickReference.empty());

  TTransFindState Edit;
  // Open with false (Edit Search) restores the remembered page, switches and values.
  Edit.Open(false, Remembered);
  EXPECT_FALSE(Edit.DetailedPage);
  EXPECT_TRUE(Edit.NumOn);
  EXPECT_FALSE(Edit.RefOn);
  EXPECT_EQ(Edit.Values.QuickNumber, 12);
  EXPECT_TRUE(Edit.Values.QuickTransfersOnly);

  TTransFindState Fresh;
  // Open with true (New Search) ignores what was remembered and starts on the quick page with
  // nothing set.
  Fresh.Open(true, Remembered);
  EXPECT_FALSE(Fresh.AnyCriterion());
  EXPECT_FALSE(Fresh.DetailedPage);

  TTransFindState D = DetailedState();
  D.Values.AmountOp = foGreater;
  D.Values.Amount1 = 50000;
  D.Values.NotesContain = "rent";
  TTransFindState EditD;
  // A detailed search round-trips the same way: page, operator, amount and notes come back.
  EditD.Open(false, D.Criteria());
  EXPECT_TRUE(EditD.DetailedPage);
  EXPECT_EQ(EditD.Values.AmountOp, foGreater);
  EXPECT_EQ(EditD.Values.Amount1, 50000);
  EXPECT_EQ(EditD.Values.NotesContain, "rent");
}
}  // namespace
