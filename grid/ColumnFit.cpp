/*
 * Widens a worksheet's visible columns and hands its leftover width to the name columns that
 * NameColumnLinks lists for the set. The first pass raises each visible column to what its title
 * and widest cell need, then the spare width goes out in rounds. Only visible columns have their
 * Width and DefaultWidth written.
 */
#include "ColumnFit.h"

#include <algorithm>

void FitColumns(TColumns& Columns, const std::function<int(const std::string&)>& TitleWidth,
                const TWidestByLink& Widest, int Available, const std::vector<int>& NameLinks,
                const TColumnFitMargins& Margins) {
  std::vector<TColProperty*> names;
  for (int i = 0; i < Columns.Count(); ++i) {
    TColProperty& c = Columns.Items(i);
    if (!c.Visible) continue;
    // With a 7-pixel font and default margins, a sortable "Date" title needs 28 + 8 + 10 = 46.
    int need = TitleWidth(c.Title) + Margins.Title + (c.AllowSort ? Margins.SortMark : 0);
    if (c.LinkIndex >= 0 && std::size_t(c.LinkIndex) < Widest.size())
      need = std::max(need, Widest[std::size_t(c.LinkIndex)] + Margins.Cell);
    c.Width = c.ClampWidth(std::max(c.Width, need));
    if (std::find(NameLinks.begin(), NameLinks.end(), c.LinkIndex) != NameLinks.end()) names.push_back(&c);
  }
  // Spare width, shared out a pixel at a time in rounds so that a column at its maximum passes
  // its share on to the others.
  int spare = Available - int(Columns.VisibleWidth());
  while (spare > 0) {
    std::vector<TColProperty*> open;
    for (TColProperty* c : names)
      if (c->Width < c->MaxWidth) open.push_back(c);
    if (open.empty()) break;
    // The share is at least 1 so a round still progresses when spare is below the open count;
    // spare 2 over 3 open columns gives the first two 1 each, then the loop breaks.
    const int share = std::max(1, spare / int(open.size()));
    for (TColProperty* c : open) {
      const int add = std::min({share, spare, c->MaxWidth - c->Width});
      c->Width += add;
      spare -= add;
      if (spare == 0) break;
    }
  }
  for (int i = 0; i < Columns.Count(); ++i)
    if (Columns.Items(i).Visible) Columns.Items(i).DefaultWidth = Columns.Items(i).Width;
}

std::vector<int> NameColumnLinks(int set) {
  switch (set) {
    case 0: return {4, 6, 8};  // account, sub account and group names
    case 1: return {1};
    case 2: return {0, 2};
    case 3: return {1};
    case 4: return {0};
  }
  return {};
}
