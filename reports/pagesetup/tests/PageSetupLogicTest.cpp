/*
 * Tests TPageSetupLogic on its own, without widgets. The cases cover maxima on A4 in both
 * orientations, clamping of typed, stepped and left values, turning of the margins, unit text,
 * reset on a new paper, and paper too small for any margin. Table-driven tests build a fresh
 * object for each case.
 */
#include <gtest/gtest.h>

#include "PageSetupLogic.h"

namespace {
using S = TMarginSide;
// Listed in the order the margins are stored.
constexpr S Sides[] = {S::Left, S::Right, S::Top, S::Bottom};

void SetMargins(TPageSetupLogic& P, double L, double R, double T, double B) {
  P.SetMargin(S::Left, L);
  P.SetMargin(S::Right, R);
  P.SetMargin(S::Top, T);
  P.SetMargin(S::Bottom, B);
}
}  // namespace

TEST(PageSetupLogic, MaximaLeave80mmAgainstTheOppositeMargin) {
  struct Case {
    const char* Name;
    TPaperOrientation Orientation;
    double L, R, T, B;
    double MaxL, MaxR, MaxT, MaxB;
  } Cases[] = {
      // A4 is 210 x 297 mm.
      {"portrait", TPaperOrientation::Portrait, 15, 10, 20, 30, 120, 115, 187, 197},
      // Landscape: left and right against the paper's length, top and bottom its width.
      {"landscape", TPaperOrientation::Landscape, 15, 10, 20, 30, 207, 202, 100, 110},
  };
  for (const Case& C : Cases) {
    SCOPED_TRACE(C.Name);
    TPageSetupLogic P;
    P.SetPaper(2100, 2970);
    // Orientation is set before the margins, because turning the page would rotate margins that
    // were already set.
    P.SetOrientation(C.Orientation);
    SetMargins(P, C.L, C.R, C.T, C.B);
    EXPECT_DOUBLE_EQ(P.Maximum(S::Left), C.MaxL);
    EXPECT_DOUBLE_EQ(P.Maximum(S::Right), C.MaxR);
    EXPECT_DOUBLE_EQ(P.Maximum(S::Top), C.MaxT);
    EXPECT_DOUBLE_EQ(P.Maximum(S::Bottom), C.MaxB);
  }
}

TEST(PageSetupLogic, TypedSteppedAndLeftValuesStayInBounds) {
  struct Case {
    const char* Name;
    bool Inches;
    void (*Act)(TPageSetupLogic&);
    double LeftAfter;  // millimetres
  } Cases[] = {
      {"typed above the maximum", false, [](TPageSetupLogic& P) { P.Type(S::Left, 130); }, 120},
      {"typed below the minimum", false, [](TPageSetupLogic& P) { P.Type(S::Left, 4); }, 10},
      {"typed within", false, [](TPageSetupLogic& P) { P.Type(S::Left, 33.5); }, 33.5},
      {"typed in inches", true, [](TPageSetupLogic& P) { P.Type(S::Left, 1.0); }, 1.0 / 0.0394},
      {"step up by a millimetre", false, [](TPageSetupLogic& P) { P.StepUp(S::Left); }, 16},
      {"step up by a tenth of an inch", true, [](TPageSetupLogic& P) { P.StepUp(S::Left); },
       15 + 0.1 / 0.0394},
      {"step down stops at the minimum", false,
       [](TPageSetupLogic& P) {
         for (int I = 0; I < 10; ++I) P.StepDown(S::Left);
       },
       10},
      {"step up stops at the maximum", false,
       [](TPageSetupLogic& P) {
         // 119.5 + 1 = 120.5, which the clamp cuts to 120.
         P.SetMargin(S::Left, 119.5);
         P.StepUp(S::Left);
       },
       120},
      {"leaving pulls a value back in", false,
       [](TPageSetupLogic& P) {
         // SetMargin does not clamp, so 150 stays stored until Leave is called.
         P.SetMargin(S::Left, 150);
         P.Leave(S::Left);
       },
       120},
  };
  for (const Case& C : Cases) {
    SCOPED_TRACE(C.Name);
    TPageSetupLogic P(C.Inches);
    P.SetPaper(2100, 2970);
    P.SetMargin(S::Right, 10);
    C.Act(P);
    // A tolerance is used because inch values pass through floating-point division.
    EXPECT_NEAR(P.Margin(S::Left), C.LeftAfter, 1e-9);
    EXPECT_TRUE(P.AllWithinBounds());
  }
}

TEST(PageSetupLogic, TurningThePageTurnsTheMargins) {
  TPageSetupLogic P;
  SetMargins(P, 11, 22, 33, 44);
  P.SetOrientation(TPaperOrientation::Landscape);
  EXPECT_EQ(P.Margin(S::Left), 44);
  EXPECT_EQ(P.Margin(S::Right), 33);
  EXPECT_EQ(P.Margin(S::Top), 11);
  EXPECT_EQ(P.Margin(S::Bottom), 22);
  // Choosing the current orientation again returns early, so the margins are not rotated.
  P.SetOrientation(TPaperOrientation::Landscape);  // no change, no turn
  EXPECT_EQ(P.Margin(S::Left), 44);
  P.SetOrientation(TPaperOrientation::Portrait);
  EXPECT_EQ(P.Margin(S::Left), 11);
  EXPECT_EQ(P.Margin(S::Right), 22);
  EXPECT_EQ(P.Margin(S::Top), 33);
  EXPECT_EQ(P.Margin(S::Bottom), 44);
}

TEST(PageSetupLogic, UnitsShowTheFactor0394) {
  struct Case {
    bool Inches;
    double Mm;
    const char* Text;
  } Cases[] = {
      {true, 15, "0.59\""},      // 15 x 0.0394 = 0.591
      {true, 25.4, "1.00\""},    // 1.00076, not exactly one inch
      {true, 1000, "39.40\""},   // 39.37 with 1/25.4
      {false, 15, "15.00 mm"},
      {false, 12.345, "12.35 mm"},
  };
  for (const Case& C : Cases) {
    TPageSetupLogic P(C.Inches);
    EXPECT_EQ(P.DisplayText(C.Mm), C.Text) << C.Mm;
    // Converting to display units and back must give the millimetres again.
    EXPECT_NEAR(P.FromDisplay(P.ToDisplay(C.Mm)), C.Mm, 1e-9);
  }
  EXPECT_EQ(TPageSetupLogic(true).MarginsGroupTitle(), "Margins (inches)");
  EXPECT_EQ(TPageSetupLogic(false).MarginsGroupTitle(), "Margins (millimeters)");
}

TEST(PageSetupLogic, ResetAndNewPaperSetAllMarginsTo15mm) {
  TPageSetupLogic P;
  SetMargins(P, 11, 22, 33, 44);
  P.Reset();
  for (S Side : Sides) EXPECT_EQ(P.Margin(Side), 15);

  SetMargins(P, 11, 22, 33, 44);
  P.SetPaper(2159, 2794);  // Letter
  for (S Side : Sides) EXPECT_EQ(P.Margin(Side), 15);
  // 215.9 - 15 - 80 = 120.9, measured against the reset right margin.
  EXPECT_DOUBLE_EQ(P.Maximum(S::Left), 215.9 - 15 - 80);
}

TEST(PageSetupLogic, PaperTooSmallForAnyMarginKeepsTheMinimum) {
  TPageSetupLogic P;
  // Against the reset 15 mm right margin the maximum is 90 - 15 - 80 = -5.
  P.SetPaper(900, 900);  // 90 mm: the maximum falls below the minimum
  P.Type(S::Left, 50);
  EXPECT_EQ(P.Margin(S::Left), 10);
}
