#include "WorksheetSheets.h"

#include <algorithm>

#include "BookLists.h"
#include "GridInfo.h"

namespace {

// Characters a column takes in the spreadsheet: its width on screen (about 6 pixels a character
// in the worksheet's font), at least its caption and what its kind of cell needs.
double CharWidth(const TColProperty& C, TCellKind Kind) {
  std::size_t Caption = 0;
  for (unsigned char Ch : C.Title) Caption += (Ch & 0xC0) != 0x80;
  const double Least = Kind == TCellKind::Money ? 14 : Kind == TCellKind::Date ? 11 : Kind == TCellKind::Text ? 6 : 9;
  return std::min(60.0, std::max({C.Width / 6.0, double(Caption) + 2, Least}));
}

std::string CountText(int Count) { return "Total (" + std::to_string(Count) + ")"; }

// A share as the worksheet's percent columns show it: nothing of a total that is not positive.
TCell Share(Currency Part, Currency Whole) {
  return TCell::Percent(Whole > 0 ? double(Part) / double(Whole) : 0.0);
}

// Link of the book column: a spreadsheet has no row colours to tell the books apart.
constexpr int BookLink = -1;

// A list as its worksheet shows it: the visible columns in their order with their captions, the
// rows in the worksheet's order (a descending sort is the ascending list read backwards), then
// the totals row. CellOf(Rec, Link) is the typed cell of a row text; Kinds the cell kind of each
// link, for the widths; Totals the totals row's cell of each link. BookColumn puts a "Book Name"
// column (CellOf(Rec, BookLink)) before the user's columns.
template <class TList, class TCellOf>
class TListSheet : public TSheetSource {
 public:
  TListSheet(std::string Title, const TGridInfo& Grid, const TList& List, std::vector<TCellKind> Kinds, TCellOf CellOf,
             const std::vector<TCell>& Totals, bool BookColumn)
      : Title(std::move(Title)), List(List), CellOf(std::move(CellOf)), Backwards(Grid.SortDirection == sdDescending) {
    if (BookColumn) {
      TColProperty Book;
      Book.Title = "Book Name";
      Book.Width = 100;  // as wide as the web page's book column
      Cols.push_back({Book.Title, CharWidth(Book, TCellKind::Text)});
      Links.push_back(BookLink);
      TotalRow.emplace_back();
    }
    for (int I = 0; I < Grid.ColInfo.Count(); ++I) {
      const TColProperty& C = Grid.ColInfo.Items(I);
      if (!C.Visible || C.LinkIndex < 0 || std::size_t(C.LinkIndex) >= Kinds.size()) continue;
      Cols.push_back({C.Title, CharWidth(C, Kinds[std::size_t(C.LinkIndex)])});
      Links.push_back(C.LinkIndex);
      TotalRow.push_back(std::size_t(C.LinkIndex) < Totals.size() ? Totals[std::size_t(C.LinkIndex)] : TCell{});
    }
    // The count goes in the first column without a total: the book column where there is one.
    const auto Free = std::find_if(TotalRow.begin(), TotalRow.end(), [](const TCell& C) { return C.Kind == TCellKind::Empty; });
    if (Free != TotalRow.end()) *Free = TCell::Of(CountText(List.VisibleCount));
  }
  std::string Name() const override { return Title; }
  std::vector<TSheetColumn> Columns() const override { return Cols; }
  std::size_t RowCount() const override { return std::size_t(List.VisibleCount) + 1; }
  void Row(std::size_t Row, std::vector<TCell>& Cells, bool& Bold) const override {
    Cells.clear();
    Bold = Row == std::size_t(List.VisibleCount);
    if (Bold) {
      Cells = TotalRow;
      return;
    }
    const int View = Backwards ? List.VisibleCount - 1 - int(Row) : int(Row);
    const auto* R = List.ViewItems(View);
    if (!R) return;
    for (int Link : Links) Cells.push_back(CellOf(*R, Link));
  }

 private:
  std::string Title;
  const TList& List;
  TCellOf CellOf;
  bool Backwards;
  std::vector<TSheetColumn> Cols;
  std::vector<int> Links;
  std::vector<TCell> TotalRow;
};

template <class TList, class TCellOf>
std::unique_ptr<TSheetSource> Sheet(std::string Title, const TGridInfo& Grid, const TList& List,
                                    std::vector<TCellKind> Kinds, TCellOf CellOf, const std::vector<TCell>& Totals,
                                    bool BookColumn = false) {
  return std::make_unique<TListSheet<TList, TCellOf>>(std::move(Title), Grid, List, std::move(Kinds), std::move(CellOf),
                                                      Totals, BookColumn);
}

using K = TCellKind;

// An account's total in its kind's column (1 income, 2 expense), as the worksheet has it.
TCell KindMoney(int Kind, int Side, Currency Total) { return Kind == Side ? TCell::Money(Total) : TCell{}; }

}  // namespace

std::vector<std::unique_ptr<TSheetSource>> WorksheetSheets(const TQBInfo& Info, unsigned Choice) {
  std::vector<std::unique_ptr<TSheetSource>> Out;
  if (Choice & esTransactions) {
    const TTransList& T = *Info.Trans;
    const bool Balances = Info.SortedByDateAscending, Disabled = Info.IncludeDisabledInCalc;
    Out.push_back(Sheet(
        "Transactions", *Info.TransGrid, T,
        {K::Number, K::Date, K::Text, K::Number, K::Text, K::Text, K::Text, K::Text, K::Text, K::Money, K::Money, K::Money},
        [Balances, Disabled](const TTransRec& R, int Link) -> TCell {
          switch (Link) {
            case BookLink: return TCell::Of(R.BookName());
            case 0: return R.SplitLetter == '0' ? TCell::Number(R.TransNo) : TCell::Of(R.ColumnText(0));
            case 1: return TCell::Date(R.Date);
            case 2: return TCell::Of(R.Reference);
            case 3: return TCell::Number(R.MainActNo);
            case 9:
              if (R.Kind == tkIncome || R.Kind == tkTransferFrom || (R.Kind == tkOpenBal && R.Amount >= 0))
                return TCell::Money(R.Amount);
              return {};
            case 10:
              if (R.Kind == tkExpense || R.Kind == tkTransferTo) return TCell::Money(R.Amount);
              if (R.Kind == tkOpenBal && R.Amount < 0) return TCell::Money(-R.Amount);
              return {};
            case 11: return Balances && (R.Enabled || Disabled) ? TCell::Money(R.Balance) : TCell{};
            default: return TCell::Of(R.ColumnText(Link));  // account, sub account and group texts
          }
        },
        {{}, {}, {}, {}, {}, {}, {}, {}, {}, TCell::Money(T.IncomeTotal), TCell::Money(T.ExpenseTotal),
         TCell::Money(T.BroughtForward + T.IncomeTotal - T.ExpenseTotal)},
        true));
  }
  if (Choice & esMainAccounts) {
    const TMainActList& M = *Info.MainActs;
    Out.push_back(Sheet(
        "Main Accounts", *Info.MainActGrid, M, {K::Number, K::Text, K::Money, K::Money, K::Percent},
        [&M](const TMainActRec& R, int Link) -> TCell {
          switch (Link) {
            case 0: return TCell::Number(R.ActNo);
            case 1: return TCell::Of(R.Name);
            case 2: return KindMoney(R.Kind, 1, R.Total);
            case 3: return KindMoney(R.Kind, 2, R.Total);
            default: return Share(R.Total, R.Kind == 1 ? M.IncomeTotal : M.ExpenseTotal);
          }
        },
        {{}, {}, TCell::Money(M.IncomeTotal), TCell::Money(M.ExpenseTotal)}));
  }
  if (Choice & esSubAccounts) {
    const TSubActList& S = *Info.SubActs;
    const TMainActList& M = *Info.MainActs;
    Out.push_back(Sheet(
        "Sub Accounts", *Info.SubActGrid, S, {K::Text, K::Text, K::Text, K::Money, K::Money, K::Percent},
        [&S, &M](const TSubActRec& R, int Link) -> TCell {
          switch (Link) {
            case 0: return TCell::Of(M.NameOf(R.MainActNo));
            case 1: return TCell::Of(R.NumberText());
            case 2: return TCell::Of(R.Name);
            case 3: return KindMoney(R.Kind, 1, R.Total);
            case 4: return KindMoney(R.Kind, 2, R.Total);
            default: return Share(R.Total, R.Kind == 1 ? S.IncomeTotal : S.ExpenseTotal);
          }
        },
        {{}, {}, {}, TCell::Money(S.IncomeTotal), TCell::Money(S.ExpenseTotal)}));
  }
  if (Choice & esGroups) {
    const TGroupList& G = *Info.Groups;
    Out.push_back(Sheet(
        "Groups", *Info.GroupGrid, G, {K::Text, K::Text, K::Money, K::Money, K::Money, K::Percent, K::Percent},
        [&G](const TGroupRec& R, int Link) -> TCell {
          switch (Link) {
            case 0: return TCell::Of(R.NumberText());
            case 1: return TCell::Of(R.Name);
            case 2: return TCell::Money(R.IncomeTotal);
            case 3: return TCell::Money(R.ExpenseTotal);
            case 4: return TCell::Money(R.IncomeTotal - R.ExpenseTotal);
            case 5: return Share(std::max<Currency>(R.IncomeTotal, 0), G.IncomeTotal);
            default: return Share(std::max<Currency>(R.ExpenseTotal, 0), G.ExpenseTotal);
          }
        },
        {{}, {}, TCell::Money(G.IncomeTotal), TCell::Money(G.ExpenseTotal), TCell::Money(G.IncomeTotal - G.ExpenseTotal)}));
  }
  if (Choice & esCategories) {
    const TCatList& C = *Info.Cats;
    Out.push_back(Sheet(
        "Categories", *Info.CatGrid, C, {K::Text, K::Money, K::Money, K::Percent},
        [&C](const TCatRec& R, int Link) -> TCell {
          switch (Link) {
            case 0: return TCell::Of(R.Name);
            case 1: return KindMoney(R.Kind, 1, R.Total);
            case 2: return KindMoney(R.Kind, 2, R.Total);
            default: {
              // A category's share may be of a negative total: the worksheet shows it signed.
              const Currency Whole = R.Kind == 1 ? C.IncomeTotal : C.ExpenseTotal;
              return TCell::Percent(R.Total == 0 || Whole == 0 ? 0.0 : double(R.Total) / double(Whole));
            }
          }
        },
        {{}, TCell::Money(C.IncomeTotal), TCell::Money(C.ExpenseTotal)}));
  }
  return Out;
}
