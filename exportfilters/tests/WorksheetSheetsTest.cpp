// The worksheets as spreadsheet sheets: every cell against the text the worksheet shows in that
// column, with the default columns and with columns hidden, moved and sorted the other way.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <set>

#include "ExportFixture.h"
#include "WorksheetSheets.h"

namespace {

// A cell as the worksheet would show it: money, dates and percents in the regional formats.
std::string ShownText(const TCell& C, TPercentPattern Pattern) {
  switch (C.Kind) {
    case TCellKind::Empty: return {};
    case TCellKind::Text: return C.Text;
    case TCellKind::Money: return FormatMoney(Currency(std::llround(C.Value * 10000)));
    case TCellKind::Date: return FormatDate(C.Value);
    case TCellKind::Number: return std::to_string(std::llround(C.Value));
    case TCellKind::Percent: return FormatPercent(C.Value * 100, Pattern);
  }
  return "?";
}

struct TSheetRows {
  std::vector<std::string> Titles;
  std::vector<std::vector<TCell>> Rows;  // the totals row last
  std::vector<bool> Bold;
};

TSheetRows Read(const TSheetSource& S) {
  TSheetRows R;
  for (const TSheetColumn& C : S.Columns()) R.Titles.push_back(C.Title);
  for (std::size_t I = 0; I < S.RowCount(); ++I) {
    std::vector<TCell> Cells;
    bool Bold = false;
    S.Row(I, Cells, Bold);
    R.Rows.push_back(Cells);
    R.Bold.push_back(Bold);
  }
  return R;
}

// The worksheet's text of a row (its view index) in the column with that link; link -1 is the
// book column the transactions sheet leads with.
using TShown = std::function<std::string(int View, int Link)>;

// Each sheet's cells against the worksheet's texts, column by visible column, rows in the
// worksheet's order (backwards when sorted descending).
void ExpectAsShown(const TSheetSource& S, const TGridInfo& Grid, int Count, const TShown& Shown,
                   TPercentPattern Pattern, bool BookColumn = false) {
  const TSheetRows R = Read(S);
  std::vector<int> Links;
  std::vector<std::string> Titles;
  if (BookColumn) {
    Links.push_back(-1);
    Titles.push_back("Book Name");
  }
  for (int I = 0; I < Grid.ColInfo.Count(); ++I)
    if (Grid.ColInfo.Items(I).Visible) {
      Links.push_back(Grid.ColInfo.Items(I).LinkIndex);
      Titles.push_back(Grid.ColInfo.Items(I).Title);
    }
  EXPECT_EQ(R.Titles, Titles) << S.Name();
  ASSERT_EQ(R.Rows.size(), std::size_t(Count) + 1) << S.Name();
  for (int Row = 0; Row < Count; ++Row) {
    const int View = Grid.SortDirection == sdDescending ? Count - 1 - Row : Row;
    ASSERT_EQ(R.Rows[std::size_t(Row)].size(), Links.size());
    EXPECT_FALSE(R.Bold[std::size_t(Row)]);
    for (std::size_t C = 0; C < Links.size(); ++C)
      EXPECT_EQ(ShownText(R.Rows[std::size_t(Row)][C], Pattern), Shown(View, Links[C]))
          << S.Name() << " row " << Row << " column " << Titles[C];
  }
  EXPECT_TRUE(R.Bold.back());
}

class WorksheetSheets : public ::testing::Test {
 protected:
  TExportBook B;

  std::vector<std::unique_ptr<TSheetSource>> Sheets(unsigned Choice = esAll) {
    return ::WorksheetSheets(B.Info(), Choice);
  }
  void ExpectAllAsShown() {
    const auto S = Sheets();
    ASSERT_EQ(S.size(), 5u);
    const bool Balances = B.Info().SortedByDateAscending;
    const char* const BookNames[] = {"Cheque Account", "Cash Tin"};  // by book number, as the fixture adds them
    std::set<std::string> Books;
    ExpectAsShown(*S[0], B.Grids[0], B.L.Trans.VisibleCount, [&](int V, int Link) {
      const TTransRec& R = *B.L.Trans.ViewItems(V);
      if (Link < 0) {
        const std::string Name = R.BookNo >= 0 && R.BookNo < 2 ? BookNames[R.BookNo] : "?";
        Books.insert(Name);
        return Name;
      }
      return Link < 11 || (Balances && IsCounted(R)) ? R.ColumnText(Link) : std::string();
    }, ppAccount, true);
    EXPECT_EQ(Books.size(), 2u);  // rows of both books, told apart
    ExpectAsShown(*S[1], B.Grids[1], B.L.MainActs.VisibleCount, [&](int V, int Link) { return B.L.MainActs.RowText(V, Link); },
                  ppAccount);
    ExpectAsShown(*S[2], B.Grids[2], B.L.SubActs.VisibleCount, [&](int V, int Link) { return B.L.SubActs.RowText(V, Link); },
                  ppAccount);
    ExpectAsShown(*S[3], B.Grids[3], B.L.Groups.VisibleCount, [&](int V, int Link) { return B.L.Groups.RowText(V, Link); },
                  ppGroup);
    ExpectAsShown(*S[4], B.Grids[4], B.L.Cats.VisibleCount, [&](int V, int Link) {
      const TCatRec& R = *B.L.Cats.ViewItems(V);
      return Link < 3 ? R.ColumnText(Link) : R.ShareText(R.Kind == 1 ? B.L.Cats.IncomeTotal : B.L.Cats.ExpenseTotal);
    }, ppCategory);
  }
};

TEST_F(WorksheetSheets, DefaultColumnsHoldWhatTheWorksheetsShow) {
  B.L.SubActs.MainList = &B.L.MainActs;
  ExpectAllAsShown();
  // Typed cells, not texts: a date, numbers, a split part's number as the worksheet writes it.
  const TSheetRows T = Read(*Sheets(esTransactions)[0]);
  EXPECT_EQ(T.Rows[2][2].Kind, TCellKind::Date);
  EXPECT_EQ(T.Rows[2][1].Kind, TCellKind::Number);
  EXPECT_EQ(T.Rows[2][11].Kind, TCellKind::Money);  // the running balance
  // The count in the book column, the first without a total.
  EXPECT_EQ(T.Rows.back()[0].Text, "Total (" + std::to_string(B.L.Trans.VisibleCount) + ")");
  for (std::size_t C = 1; C < 9; ++C) EXPECT_EQ(T.Rows.back()[C].Kind, TCellKind::Empty) << C;
  bool Split = false;
  for (const auto& Row : T.Rows) Split |= Row[1].Kind == TCellKind::Text && Row[1].Text == "5a";
  EXPECT_TRUE(Split);
}

TEST_F(WorksheetSheets, HiddenAndMovedColumnsAndADescendingSortAsShown) {
  B.L.SubActs.MainList = &B.L.MainActs;
  // Transactions: Reference and Group Number hidden, Income moved to the front, newest first
  // (no running balance then); groups: the difference first; categories: the share hidden.
  TColumns& T = B.Grids[0].ColInfo;
  T.Items(2).Visible = false;
  T.Items(7).Visible = false;
  T.MoveVisible(6, 0);  // Income, the seventh visible column once these are hidden
  ASSERT_EQ(T.VisibleItem(0).Title, "Income");
  B.Grids[0].SortDirection = sdDescending;
  B.Grids[3].ColInfo.MoveVisible(4, 0);
  B.Grids[3].SortDirection = sdDescending;
  B.Grids[4].ColInfo.Items(3).Visible = false;
  ExpectAllAsShown();

  const auto S = Sheets();
  const TSheetRows Trans = Read(*S[0]);
  EXPECT_EQ(Trans.Titles, (std::vector<std::string>{"Book Name", "Income", "No.", "Date", "Acct. No.", "Account Name",
                                                    "Sub Account Name", "Group Name", "Expense", "Balance"}));
  // Totals under their columns; the count in the book column, the first without a total.
  const std::vector<TCell>& Total = Trans.Rows.back();
  ASSERT_EQ(Total.size(), 10u);
  EXPECT_EQ(Total[0].Text, "Total (" + std::to_string(B.L.Trans.VisibleCount) + ")");
  EXPECT_EQ(ShownText(Total[1], ppAccount), FormatMoney(B.L.Trans.IncomeTotal));
  EXPECT_EQ(ShownText(Total[8], ppAccount), FormatMoney(B.L.Trans.ExpenseTotal));
  EXPECT_EQ(ShownText(Total[9], ppAccount), FormatMoney(B.L.Trans.IncomeTotal - B.L.Trans.ExpenseTotal));
  for (std::size_t C = 2; C < 8; ++C) EXPECT_EQ(Total[C].Kind, TCellKind::Empty) << C;
  const TSheetRows Groups = Read(*S[3]);
  EXPECT_EQ(Groups.Titles.front(), "Difference");
  EXPECT_EQ(ShownText(Groups.Rows.back()[0], ppGroup), FormatMoney(B.L.Groups.IncomeTotal - B.L.Groups.ExpenseTotal));
  EXPECT_EQ(Groups.Rows.back()[1].Text, "Total (2)");
  EXPECT_EQ(Read(*S[4]).Titles, (std::vector<std::string>{"Category", "Income", "Expense"}));
}

TEST_F(WorksheetSheets, EveryColumnHiddenLeavesRowsWithoutCells) {
  for (int I = 0; I < B.Grids[1].ColInfo.Count(); ++I) B.Grids[1].ColInfo.Items(I).Visible = false;
  const TSheetRows M = Read(*Sheets(esMainAccounts)[0]);
  EXPECT_TRUE(M.Titles.empty());
  ASSERT_EQ(M.Rows.size(), std::size_t(B.L.MainActs.VisibleCount) + 1);
  for (const auto& Row : M.Rows) EXPECT_TRUE(Row.empty());
}

}  // namespace
