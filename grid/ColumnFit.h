#pragma once
// Widening a worksheet's columns so that nothing on the open book is cut: each visible column
// takes the room its title and its widest cell need (up to its MaxWidth), and whatever the
// worksheet has to spare goes to its name columns. Text widths come from the caller's font.
#include "Columns.h"

#include <functional>
#include <string>
#include <vector>

// Room a column needs around its texts, in pixels.
struct TColumnFitMargins {
  int Title = 8;        // the title button's insets
  int SortMark = 10;    // the sort triangle beside the title of a sortable column
  int Cell = 5;         // the cell's 3-pixel gap and the text insets
};

// The widest cell of each data link (row texts and total already measured), by LinkIndex.
using TWidestByLink = std::vector<int>;

// Widens every visible column to what its title (measured by TitleWidth) and its widest cell
// need, never narrowing it and never beyond MaxWidth; then spreads Available minus the visible
// width over the visible columns whose links are in NameLinks, as evenly as their MaxWidth
// lets. DefaultWidth follows Width, so the fit is what a reset and the options file keep.
void FitColumns(TColumns& Columns, const std::function<int(const std::string&)>& TitleWidth,
                const TWidestByLink& Widest, int Available, const std::vector<int>& NameLinks,
                const TColumnFitMargins& Margins = {});

// The name columns of the program's five worksheets (by data link), which take the spare width.
std::vector<int> NameColumnLinks(int set);
