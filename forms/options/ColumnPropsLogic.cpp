/*
 * Keeps a working copy of each column collection beside a pointer to the in-force one, and one
 * Edit record for the selected column. LoadEdit fills Edit from the selected column; StoreEdit
 * writes it back and runs at the start of every Select, move, Reset and Apply. That way a pending
 * edit always lands on the column it was made on before the selection or order changes. Apply
 * copies back only collections that differ, and matching between copies and in-force columns goes
 * by LinkIndex.
 */
#include "ColumnPropsLogic.h"

#include "ColourPalette.h"

TColumnPropsLogic::TColumnPropsLogic(const TColumnSetRefs& InForce, TColourMode Mode) : inForce_(InForce), mode_(Mode) {
  // A null slot leaves its copy empty, and Apply later skips that slot.
  for (std::size_t s = 0; s < Copies.size(); ++s)
    if (inForce_[s]) Copies[s] = *inForce_[s];
  // Edit is loaded only when the first collection has columns.
  if (Copies[0].Count() > 0) LoadEdit();
}

void TColumnPropsLogic::LoadEdit() {
  const TColProperty& c = Selected();
  Edit = {c.Visible, c.Width, c.FontCol, c.Color, c.FontColIndex, c.ColorIndex};
}

void TColumnPropsLogic::StoreEdit() {
  TColumns& cols = Copies[std::size_t(Sheet)];
  // With no valid column, as on an empty sheet, nothing is stored.
  if (Column < 0 || Column >= cols.Count()) return;
  TColProperty& c = cols.Items(Column);
  c.Visible = Edit.Visible;
  // A typed width below ColumnEditMinWidth is raised to it before the column's own ClampWidth
  // applies.
  c.Width = c.ClampWidth(Edit.Width < ColumnEditMinWidth ? ColumnEditMinWidth : Edit.Width);
  c.FontColIndex = Edit.FontColIndex;
  c.ColorIndex = Edit.ColorIndex;
  c.FontCol = Edit.FontCol;
  c.Color = Edit.Color;
  // High colour stores what is in force; on a palette display the stored colours are kept.
  if (mode_ != cmPalette256) {
    c.FontColHi = Edit.FontCol;
    c.ColorHi = Edit.Color;
  }
}

// The pending edit is stored before anything else, so even a rejected sheet number saves it while
// the selection stays where it was. A column out of range becomes 0, and on an empty sheet Edit
// keeps its old values.
void TColumnPropsLogic::Select(int NewSheet, int NewColumn) {
  StoreEdit();
  if (NewSheet < 0 || NewSheet >= OptionsWorksheetCount) return;
  Sheet = NewSheet;
  const int count = Copies[std::size_t(Sheet)].Count();
  Column = NewColumn >= 0 && NewColumn < count ? NewColumn : 0;
  if (count > 0) LoadEdit();
}

// Any real edit enables both Apply and Reset.
void TColumnPropsLogic::Edited() {
  ApplyEnabled = true;
  ResetEnabled = true;
}

// Setting the value already held does not count as an edit, so the flags stay as they are.
void TColumnPropsLogic::SetVisible(bool On) {
  if (Edit.Visible == On) return;
  Edit.Visible = On;
  Edited();
}

void TColumnPropsLogic::SetWidth(std::int32_t Width) {
  if (Edit.Width == Width) return;
  Edit.Width = Width;
  Edited();
}

// The colour setters do not compare, so picking the same colour still enables Apply.
void TColumnPropsLogic::SetFontColour(TColor Colour) {
  Edit.FontCol = Colour;
  Edited();
}

void TColumnPropsLogic::SetColumnColour(TColor Colour) {
  Edit.Color = Colour;
  Edited();
}

// The palette entry is kept as a byte, and the colour shown is derived from it.
void TColumnPropsLogic::SetFontIndex(int Index) {
  Edit.FontColIndex = std::uint8_t(Index);
  Edit.FontCol = PaletteIndexColour(Index);
  Edited();
}

void TColumnPropsLogic::SetColourIndex(int Index) {
  Edit.ColorIndex = std::uint8_t(Index);
  Edit.Color = PaletteIndexColour(Index);
  Edited();
}

// The edit is stored before the swap so it moves with its column; Edit still describes that column
// afterwards. A move enables Apply but not Reset.
bool TColumnPropsLogic::MoveUp() {
  if (Column <= 0) return false;
  StoreEdit();
  Copies[std::size_t(Sheet)].Swap(Column, Column - 1);
  --Column;
  ApplyEnabled = true;
  return true;
}

bool TColumnPropsLogic::MoveDown() {
  TColumns& cols = Copies[std::size_t(Sheet)];
  if (Column >= cols.Count() - 1) return false;
  StoreEdit();
  cols.Swap(Column, Column + 1);
  ++Column;
  ApplyEnabled = true;
  return true;
}

// Columns are found by their data link: moves in the editor change positions, not links.
const TColProperty* TColumnPropsLogic::InForceColumn() const {
  // A sheet with no in-force collection has no matching column.
  const TColumns* cols = inForce_[std::size_t(Sheet)];
  if (!cols) return nullptr;
  const std::int32_t link = Selected().LinkIndex;
  for (int i = 0; i < cols->Count(); ++i)
    if (cols->Items(i).LinkIndex == link) return &cols->Items(i);
  return nullptr;
}

std::int32_t TColumnPropsLogic::WidthInForce() const {
  const TColProperty* c = InForceColumn();
  // Without an in-force match the copy's width stands in.
  return c ? c->Width : Selected().Width;
}

// The selected column returns to its in-force values, found by link; without a match nothing
// happens. Apply is not disabled, because the copies may still differ elsewhere.
void TColumnPropsLogic::Reset() {
  const TColProperty* c = InForceColumn();
  if (!c) return;
  Edit = {c->Visible, c->Width, c->FontCol, c->Color, c->FontColIndex, c->ColorIndex};
  StoreEdit();
  ResetEnabled = false;
}

bool TColumnPropsLogic::Apply() {
  // The pending edit is stored first, so Apply includes it.
  StoreEdit();
  bool changed = false;
  for (std::size_t s = 0; s < Copies.size(); ++s) {
    if (!inForce_[s]) continue;
    // The totals texts are the main window's; the editor's copies may hold older ones.
    TColumns& cols = Copies[s];
    for (int i = 0; i < cols.Count(); ++i)
      for (int j = 0; j < inForce_[s]->Count(); ++j)
        if (inForce_[s]->Items(j).LinkIndex == cols.Items(i).LinkIndex) cols.Items(i).TotalText = inForce_[s]->Items(j).TotalText;
    // The comparison follows the totals copy, so different totals texts alone never count as a
    // change.
    if (*inForce_[s] == cols) continue;
    *inForce_[s] = cols;
    changed = true;
  }
  ApplyEnabled = false;
  return changed;
}
