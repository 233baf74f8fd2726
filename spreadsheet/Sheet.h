#pragma once
// A table as a spreadsheet holds it: titled columns with a width, rows of typed cells (text,
// money, dates, numbers, percents) and bold rows for subtotals. The .xlsx and the CSV writers
// read a sheet row by row, so a long worksheet is never held whole in memory. No Qt.
#include <cstddef>
#include <string>
#include <vector>

#include "Types.h"

enum class TCellKind { Empty, Text, Money, Date, Number, Percent };

struct TCell {
  TCellKind Kind = TCellKind::Empty;
  std::string Text;  // Text cells
  double Value = 0;  // Money in currency units, Date in days (TDateTime), Percent as a fraction
  int Indent = 0;    // Text cells: levels of indent (0 to 3)

  static TCell Of(std::string Text, int Indent = 0);
  static TCell Money(Currency Amount);
  static TCell Date(TDateTime Day);
  static TCell Number(double Value);
  static TCell Percent(double Fraction);
};

struct TSheetColumn {
  std::string Title;
  double Width = 12;  // in characters of the default font
};

class TSheetSource {
 public:
  virtual ~TSheetSource() = default;
  // The sheet's name; the writers make it a valid and unique one.
  virtual std::string Name() const = 0;
  virtual std::vector<TSheetColumn> Columns() const = 0;
  virtual std::size_t RowCount() const = 0;
  // One cell per column (fewer: the rest are empty); Bold for subtotal and total rows.
  virtual void Row(std::size_t Row, std::vector<TCell>& Cells, bool& Bold) const = 0;
};

// A sheet held in memory: reports and chart data.
class TSheetTable : public TSheetSource {
 public:
  std::string Title;
  std::vector<TSheetColumn> Cols;
  struct TRow {
    std::vector<TCell> Cells;
    bool Bold = false;
  };
  std::vector<TRow> Rows;

  std::string Name() const override { return Title; }
  std::vector<TSheetColumn> Columns() const override { return Cols; }
  std::size_t RowCount() const override { return Rows.size(); }
  void Row(std::size_t Row, std::vector<TCell>& Cells, bool& Bold) const override;
};

// Column widths from the texts: the title and the widest cell as the regional formats show them,
// between Min and Max characters.
void FitColumnWidths(const TSheetSource& Sheet, std::vector<TSheetColumn>& Columns, double Min = 6, double Max = 60);
