/*
 * Builds typed cells, copies rows out of an in-memory table, and sizes columns to their widest
 * shown content. FitColumnWidths reads any sheet source row by row. It measures each cell in
 * characters as the money, date and number formatters would print it, so widths follow the
 * regional settings in force.
 */
#include "Sheet.h"

#include <algorithm>

#include "MoneyFormat.h"

TCell TCell::Of(std::string Text, int Indent) {
  TCell C;
  // Indents outside 0 to 3 are clamped, and an empty text makes an Empty cell.
  C.Indent = std::clamp(Indent, 0, 3);
  C.Kind = Text.empty() ? TCellKind::Empty : TCellKind::Text;
  C.Text = std::move(Text);
  return C;
}

TCell TCell::Money(Currency Amount) {
  TCell C;
  C.Kind = TCellKind::Money;
  // Currency counts ten-thousandths: 12345678 becomes 1234.5678.
  C.Value = double(Amount) / 10000.0;
  return C;
}

TCell TCell::Date(TDateTime Day) {
  TCell C;
  C.Kind = TCellKind::Date;
  C.Value = Day;
  return C;
}

TCell TCell::Number(double Value) {
  TCell C;
  C.Kind = TCellKind::Number;
  C.Value = Value;
  return C;
}

TCell TCell::Percent(double Fraction) {
  TCell C;
  C.Kind = TCellKind::Percent;
  C.Value = Fraction;
  return C;
}

void TSheetTable::Row(std::size_t R, std::vector<TCell>& Cells, bool& Bold) const {
  Cells = Rows[R].Cells;
  Bold = Rows[R].Bold;
}

namespace {
// Characters a cell takes as the program would show it.
std::size_t ShownLength(const TCell& C) {
  switch (C.Kind) {
    case TCellKind::Empty: return 0;
    case TCellKind::Text: {
      std::size_t N = 0;  // code points, not bytes
      // Only bytes of the form 10xxxxxx continue a UTF-8 character, so é counts once.
      for (unsigned char Ch : C.Text) N += (Ch & 0xC0) != 0x80;
      return N + std::size_t(C.Indent) * 2;
    }
    // Back to ten-thousandths, rounded half away from zero, before formatting.
    case TCellKind::Money: return FormatMoney(Currency(C.Value * 10000.0 + (C.Value < 0 ? -0.5 : 0.5))).size();
    case TCellKind::Date: return FormatDate(C.Value).size();
    case TCellKind::Number: return FormatFloatFixed(C.Value, 0, true).size();
    case TCellKind::Percent: return FormatFloatFixed(C.Value * 100, 2, false).size() + 1;
  }
  return 0;
}
}  // namespace

void FitColumnWidths(const TSheetSource& Sheet, std::vector<TSheetColumn>& Columns, double Min, double Max) {
  std::vector<std::size_t> Widest(Columns.size());
  for (std::size_t I = 0; I < Columns.size(); ++I) Widest[I] = Columns[I].Title.size();
  std::vector<TCell> Cells;
  bool Bold = false;
  for (std::size_t R = 0; R < Sheet.RowCount(); ++R) {
    Sheet.Row(R, Cells, Bold);
    // Cells past the last column are ignored, and a bold row counts one extra character.
    for (std::size_t I = 0; I < Cells.size() && I < Columns.size(); ++I)
      Widest[I] = std::max(Widest[I], ShownLength(Cells[I]) + (Bold ? 1 : 0));
  }
  // Two characters of margin, then clamped: a widest of 5 gives 7.
  for (std::size_t I = 0; I < Columns.size(); ++I) Columns[I].Width = std::clamp(double(Widest[I]) + 2, Min, Max);
}
