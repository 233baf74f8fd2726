#pragma once
// What the totals charts draw: the account, sub account and category totals of one kind (one
// coloured point each), the group and book income, expense and difference bars, their titles
// and the sorted legend list.
#include <cstdint>
#include <string>
#include <vector>

#include "Types.h"

struct TBookLists;

enum TCatChartMode : int { ccAccounts = 0, ccQuickSummary = 1 };

struct TChartPoint {
  std::string Label;
  Currency Value = 0;
  TColor Colour = 0;
  std::int32_t No = -1;  // the record's CatID, main account or sub account number
};

struct TCatChartChoice {
  int Mode = ccAccounts;
  int Kind = 1;                 // 1 income, 2 expense
  bool SubAccounts = false;     // "Sub Accounts of" ticked
  std::int32_t MainActNo = -1;  // the account list's selected entry; -1 none
};

// Points in master order, each with the next chart colour.
std::vector<TChartPoint> CatChartPoints(const TBookLists& L, const TCatChartChoice& C);
// Whether the kind toggle is enabled: a visible record of the mode of that kind above zero.
bool CatKindAvailable(const TBookLists& L, int Mode, int Kind);
// The account list: main accounts of the kind above zero, in master order (their ActNo).
std::vector<std::int32_t> CatAccountList(const TBookLists& L, int Kind);
std::string CatChartTitle(const TBookLists& L, const TCatChartChoice& C);

// Legend list: "label|index" sorted by that text; the index is that of the point.
struct TLegendEntry {
  std::string Text;
  int Index = 0;
};
std::vector<TLegendEntry> LegendEntries(const std::vector<TChartPoint>& Points);
// The point index of a legend entry's text: the number after its last "|"; -1 when none.
int LegendIndex(const std::string& Text);

struct TGroupPoint {
  std::string Label;
  Currency Income = 0, Expense = 0;
  std::int32_t No = -1;  // GroupNo or BookNo
  Currency Difference() const { return Income - Expense; }
};
// Groups (Books false) or books in master order whose income or expense total is not zero; books
// get RecalcBookTotals first.
std::vector<TGroupPoint> GrpChartPoints(TBookLists& L, bool Books);
std::string GrpChartTitle(const TBookLists& L, bool Books);
