#pragma once
// The margin rules of the page setup dialog, kept apart from the window: margins are held in
// millimetres and shown in the user's units (inches with the factor 0.0394, not 1/25.4, as the
// program has always shown them).
#include <array>
#include <string>

enum class TMarginSide { Left, Right, Top, Bottom };
enum class TPaperOrientation { Portrait, Landscape };

class TPageSetupLogic {
 public:
  static constexpr double InchFactor = 0.0394;
  static constexpr double ResetMargin = 15;       // millimetres
  static constexpr double MinPrintableExtent = 80;  // millimetres the margins always leave

  explicit TPageSetupLogic(bool Inches = false) : Inches(Inches) {}

  bool InInches() const { return Inches; }
  double ToDisplay(double Mm) const { return Inches ? Mm * InchFactor : Mm; }
  double FromDisplay(double Value) const { return Inches ? Value / InchFactor : Value; }
  double Increment() const { return Inches ? 0.1 : 1; }  // display units
  std::string Suffix() const { return Inches ? "\"" : " mm"; }
  // The margin box's text: two decimals and the unit.
  std::string DisplayText(double Mm) const;
  std::string MarginsGroupTitle() const {
    return Inches ? "Margins (inches)" : "Margins (millimeters)";
  }

  // Paper in tenths of a millimetre, as printer drivers report it; taking a paper resets the
  // margins.
  void SetPaper(int WidthTenths, int LengthTenths);
  int PaperWidth() const { return PaperWidthTenths; }
  int PaperLength() const { return PaperLengthTenths; }

  TPaperOrientation Orientation() const { return PaperOrientation; }
  // Turning the page turns the margins with it.
  void SetOrientation(TPaperOrientation O);

  double Margin(TMarginSide Side) const { return Margins[Index(Side)]; }
  void SetMargin(TMarginSide Side, double Mm) { Margins[Index(Side)] = Mm; }
  double Minimum(TMarginSide Side) const { return Minima[Index(Side)]; }
  void SetMinimum(TMarginSide Side, double Mm) { Minima[Index(Side)] = Mm; }
  // The largest margin that leaves 80 mm of page against the opposite margin.
  double Maximum(TMarginSide Side) const;

  // A value typed into a margin box (display units), clamped to its bounds.
  void Type(TMarginSide Side, double DisplayValue);
  // The arrows: one increment up or down, held within the bounds.
  void StepUp(TMarginSide Side);
  void StepDown(TMarginSide Side);
  // Leaving a margin box pulls a value outside its bounds back in.
  void Leave(TMarginSide Side);
  bool AllWithinBounds() const;
  void Reset();

 private:
  static int Index(TMarginSide Side) { return int(Side); }
  double Clamped(TMarginSide Side, double Mm) const;

  bool Inches;
  int PaperWidthTenths = 2100, PaperLengthTenths = 2970;
  TPaperOrientation PaperOrientation = TPaperOrientation::Portrait;
  std::array<double, 4> Margins{15, 15, 15, 15};  // left, right, top, bottom
  std::array<double, 4> Minima{10, 10, 10, 10};
};
