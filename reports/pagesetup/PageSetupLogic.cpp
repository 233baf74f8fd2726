/*
 * Applies the margin rules behind the page setup dialog. It formats a margin for its box and takes
 * in paper and orientation changes. For each side it works out the largest margin, which is the
 * paper's extent less the opposite margin and 80 mm. Type, StepUp, StepDown and Leave all pass
 * their result through one clamp to the side's minimum and maximum. Taking a paper resets every
 * margin to 15 mm, while turning the page rotates the four margins.
 */
#include "PageSetupLogic.h"

#include <algorithm>
#include <cstdio>

std::string TPageSetupLogic::DisplayText(double Mm) const {
  char Text[32];
  // The value is converted before formatting, so in inches 15 mm shows as 0.59 (15 x 0.0394 =
  // 0.591).
  std::snprintf(Text, sizeof Text, "%.2f", ToDisplay(Mm));
  return Text + Suffix();
}

void TPageSetupLogic::SetPaper(int WidthTenths, int LengthTenths) {
  PaperWidthTenths = WidthTenths;
  PaperLengthTenths = LengthTenths;
  // Margins are reset even when the same paper is taken again.
  Reset();
}

void TPageSetupLogic::SetOrientation(TPaperOrientation O) {
  // Without this guard, choosing landscape twice would rotate the margins a second time.
  if (O == PaperOrientation) return;
  const auto [L, R, T, B] = Margins;
  // Each branch undoes the other, so margins of 11, 22, 33 and 44 come back unchanged after a turn
  // to landscape and back.
  if (O == TPaperOrientation::Landscape)
    Margins = {B, T, L, R};
  else
    Margins = {T, B, R, L};
  PaperOrientation = O;
}

double TPageSetupLogic::Maximum(TMarginSide Side) const {
  bool Horizontal = Side == TMarginSide::Left || Side == TMarginSide::Right;
  bool Portrait = PaperOrientation == TPaperOrientation::Portrait;
  // Across the page in portrait is the paper's width; in landscape its length.
  int ExtentTenths = Horizontal == Portrait ? PaperWidthTenths : PaperLengthTenths;
  TMarginSide Opposite = Side == TMarginSide::Left    ? TMarginSide::Right
                         : Side == TMarginSide::Right ? TMarginSide::Left
                         : Side == TMarginSide::Top   ? TMarginSide::Bottom
                                                      : TMarginSide::Top;
  // For A4 portrait with a right margin of 10, the left maximum is 210 - 10 - 80 = 120. The result
  // can fall below the minimum or even below zero.
  return ExtentTenths / 10.0 - Margin(Opposite) - MinPrintableExtent;
}

// On 90 mm paper with a 15 mm opposite margin the maximum is -5, so any typed value ends at the
// minimum of 10.
double TPageSetupLogic::Clamped(TMarginSide Side, double Mm) const {
  // The minimum wins when the paper is too small for any margin above it.
  return std::max(Minimum(Side), std::min(Mm, Maximum(Side)));
}

void TPageSetupLogic::Type(TMarginSide Side, double DisplayValue) {
  SetMargin(Side, Clamped(Side, FromDisplay(DisplayValue)));
}

void TPageSetupLogic::StepUp(TMarginSide Side) {
  // The step is taken in display units and converted back, so in inches one click adds 0.1 /
  // 0.0394, about 2.54 mm. The clamp makes the arrows stop at either bound.
  Type(Side, ToDisplay(Margin(Side)) + Increment());
}

void TPageSetupLogic::StepDown(TMarginSide Side) {
  Type(Side, ToDisplay(Margin(Side)) - Increment());
}

// SetMargin stores a value unchecked, so this is the only way a value already set outside its
// bounds is pulled back in.
void TPageSetupLogic::Leave(TMarginSide Side) { SetMargin(Side, Clamped(Side, Margin(Side))); }

bool TPageSetupLogic::AllWithinBounds() const {
  for (TMarginSide S : {TMarginSide::Left, TMarginSide::Right, TMarginSide::Top, TMarginSide::Bottom})
    if (Margin(S) < Minimum(S) || Margin(S) > Maximum(S)) return false;
  return true;
}

// Paper, orientation and the minima are left as they are.
void TPageSetupLogic::Reset() { Margins = {ResetMargin, ResetMargin, ResetMargin, ResetMargin}; }
