#pragma once
// The rules of the Column Properties editor without its window: it works on copies of the five
// worksheets' columns, stores the edited values of a column when another is selected, moves,
// resets and applies them.
#include <array>

#include "Columns.h"
#include "OptionsFile.h"

struct TColumnEdit {
  bool Visible = true;
  std::int32_t Width = 50;
  TColor FontCol = 0;
  TColor Color = 0;
  std::uint8_t FontColIndex = 0;
  std::uint8_t ColorIndex = 0;
};

constexpr std::int32_t ColumnEditMinWidth = 20;

class TColumnPropsLogic {
 public:
  // InForce: the main window's five column collections; Mode: the display's colour mode (on a
  // 256-colour display colours are palette entries).
  TColumnPropsLogic(const TColumnSetRefs& InForce, TColourMode Mode);

  std::array<TColumns, OptionsWorksheetCount> Copies;
  int Sheet = 0;
  int Column = 0;
  TColumnEdit Edit;  // the selected column's values as the controls show them
  bool ApplyEnabled = false;
  bool ResetEnabled = false;

  // Stores the edited values into the copies, then shows Column of Sheet (a column outside the
  // worksheet shows its first).
  void Select(int NewSheet, int NewColumn);
  const TColProperty& Selected() const { return Copies[std::size_t(Sheet)].Items(Column); }
  std::int32_t WidthMaximum() const { return Selected().MaxWidth; }
  bool ControlsEnabled() const { return Edit.Visible; }
  // The width the sample shows: a typed width below 20 shows as 20.
  std::int32_t SampleWidth() const { return Edit.Width < ColumnEditMinWidth ? ColumnEditMinWidth : Edit.Width; }

  void SetVisible(bool On);
  void SetWidth(std::int32_t Width);
  // High colour: the colour chosen; 256 colours: the palette entry chosen.
  void SetFontColour(TColor Colour);
  void SetColumnColour(TColor Colour);
  void SetFontIndex(int Index);
  void SetColourIndex(int Index);
  // Swap the selected column with its neighbour; false at either end.
  bool MoveUp();
  bool MoveDown();
  // The selected column's values as they are in force in the main window.
  void Reset();
  // The widths the sample's header buttons give: the default width, or the width in force.
  std::int32_t DefaultWidth() const { return Selected().DefaultWidth; }
  std::int32_t WidthInForce() const;

  // Copies every collection back into the main window's; true when anything differed.
  bool Apply();

 private:
  void StoreEdit();
  void LoadEdit();
  void Edited();
  const TColProperty* InForceColumn() const;
  TColumnSetRefs inForce_;
  TColourMode mode_;
};
