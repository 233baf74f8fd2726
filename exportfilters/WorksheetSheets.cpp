#include "WorksheetSheets.h"

#include "BookLists.h"

#include <functional>

namespace {

std::string CategoryName(const TCatList& Cats, std::int32_t CatID) {
  const TCatRec* Cat = Cats.FindPtr(static_cast<std::int16_t>(CatID));
  return Cat ? Cat->Name : std::string();
}

// A list's visible rows, then its totals row.
template <class TList, class TRec>
class TListSheet : public TSheetSource {
 public:
  using TFill = std::function<void(const TRec&, std::vector<TCell>&)>;
  TListSheet(std::string Title, std::vector<TSheetColumn> Cols, const TList& List, TFill Fill,
             std::vector<TCell> Totals)
      : Title(std::move(Title)), Cols(std::move(Cols)), List(List), Fill(std::move(Fill)), Totals(std::move(Totals)) {}
  std::string Name() const override { return Title; }
  std::vector<TSheetColumn> Columns() const override { return Cols; }
  std::size_t RowCount() const override { return std::size_t(List.VisibleCount) + 1; }
  void Row(std::size_t Row, std::vector<TCell>& Cells, bool& Bold) const override {
    Cells.clear();
    Bold = Row == std::size_t(List.VisibleCount);
    if (Bold) {
      Cells = Totals;
      return;
    }
    if (const auto* R = List.ViewItems(int(Row))) Fill(*R, Cells);
  }

 private:
  std::string Title;
  std::vector<TSheetColumn> Cols;
  const TList& List;
  TFill Fill;
  std::vector<TCell> Totals;
};

template <class TRec, class TList, class TFill>
std::unique_ptr<TSheetSource> Sheet(std::string Title, std::vector<TSheetColumn> Cols, const TList& List, TFill Fill,
                                    std::vector<TCell> Totals) {
  return std::make_unique<TListSheet<TList, TRec>>(std::move(Title), std::move(Cols), List, std::move(Fill),
                                                   std::move(Totals));
}

// An account's total in the income or the expense column, by its kind, as the worksheet has it.
TCell IncomeCell(int Kind, Currency Total) { return Kind == 1 ? TCell::Money(Total) : TCell{}; }
TCell ExpenseCell(int Kind, Currency Total) { return Kind == 1 ? TCell{} : TCell::Money(Total); }

// Where a transaction's amount stands on the worksheet: the income or the expense column, as the
// totals row counts it.
bool InIncomeColumn(const TTransRec& R) {
  return R.Kind == tkIncome || R.Kind == tkTransferFrom || (R.Kind == tkOpenBal && R.Amount >= 0);
}

std::string CountText(int Count) { return "Total (" + std::to_string(Count) + ")"; }

}  // namespace

std::vector<std::unique_ptr<TSheetSource>> WorksheetSheets(const TQBInfo& Info, unsigned Choice) {
  std::vector<std::unique_ptr<TSheetSource>> Out;
  const TCatList& Cats = *Info.Cats;
  if (Choice & esTransactions) {
    const TTransList& T = *Info.Trans;
    Out.push_back(Sheet<TTransRec>(
        "Transactions",
        {{"Number", 9}, {"Date", 11}, {"Reference", 14}, {"Account Number", 9}, {"Account Name", 24},
         {"Sub Account Name", 24}, {"Group Name", 16}, {"Category", 18}, {"Book", 16}, {"Income", 14},
         {"Expense", 14}, {"Memo", 30}, {"State", 9}},
        T,
        [&Cats](const TTransRec& R, std::vector<TCell>& C) {
          const bool Income = InIncomeColumn(R);
          const Currency Amount = R.Kind == tkOpenBal && R.Amount < 0 ? -R.Amount : R.Amount;
          C = {TCell::Number(R.TransNo), TCell::Date(R.Date), TCell::Of(R.Reference), TCell::Number(R.MainActNo),
               TCell::Of(R.ColumnText(4)), TCell::Of(R.ColumnText(6)), TCell::Of(R.ColumnText(8)),
               TCell::Of(R.MainAct ? CategoryName(Cats, R.MainAct->CatID) : std::string()), TCell::Of(R.Book ? R.Book->Name : std::string()),
               Income ? TCell::Money(Amount) : TCell{}, Income ? TCell{} : TCell::Money(Amount), TCell::Of(R.Details),
               TCell::Of(R.Enabled ? "Enabled" : "Disabled")};
        },
        {TCell::Of(CountText(T.VisibleCount)), {}, {}, {}, {}, {}, {}, {}, {}, TCell::Money(T.IncomeTotal),
         TCell::Money(T.ExpenseTotal)}));
  }
  if (Choice & esMainAccounts) {
    const TMainActList& M = *Info.MainActs;
    Out.push_back(Sheet<TMainActRec>(
        "Main Accounts", {{"Account Number", 9}, {"Account Name", 28}, {"Category", 20}, {"Income", 16}, {"Expense", 16}},
        M,
        [&Cats](const TMainActRec& R, std::vector<TCell>& C) {
          C = {TCell::Number(R.ActNo), TCell::Of(R.Name), TCell::Of(CategoryName(Cats, R.CatID)),
               IncomeCell(R.Kind, R.Total), ExpenseCell(R.Kind, R.Total)};
        },
        {TCell::Of(CountText(M.VisibleCount)), {}, {}, TCell::Money(M.IncomeTotal), TCell::Money(M.ExpenseTotal)}));
  }
  if (Choice & esSubAccounts) {
    const TSubActList& S = *Info.SubActs;
    Out.push_back(Sheet<TSubActRec>(
        "Sub Accounts",
        {{"Main Account Number", 9}, {"Account Number", 9}, {"Account Name", 28}, {"Income", 16}, {"Expense", 16}}, S,
        [](const TSubActRec& R, std::vector<TCell>& C) {
          C = {TCell::Number(R.MainActNo), TCell::Number(R.ActNo), TCell::Of(R.Name), IncomeCell(R.Kind, R.Total),
               ExpenseCell(R.Kind, R.Total)};
        },
        {TCell::Of(CountText(S.VisibleCount)), {}, {}, TCell::Money(S.IncomeTotal), TCell::Money(S.ExpenseTotal)}));
  }
  if (Choice & esGroups) {
    const TGroupList& G = *Info.Groups;
    Out.push_back(Sheet<TGroupRec>(
        "Groups", {{"Group Number", 9}, {"Group Name", 24}, {"Income", 16}, {"Expense", 16}, {"Balance", 16}, {"Memo", 30}},
        G,
        [](const TGroupRec& R, std::vector<TCell>& C) {
          C = {TCell::Number(R.GroupNo), TCell::Of(R.Name), TCell::Money(R.IncomeTotal), TCell::Money(R.ExpenseTotal),
               TCell::Money(R.IncomeTotal - R.ExpenseTotal), TCell::Of(R.Note)};
        },
        {TCell::Of(CountText(G.VisibleCount)), {}, TCell::Money(G.IncomeTotal), TCell::Money(G.ExpenseTotal),
         TCell::Money(G.IncomeTotal - G.ExpenseTotal)}));
  }
  if (Choice & esCategories) {
    Out.push_back(Sheet<TCatRec>(
        "Categories", {{"Category Name", 24}, {"Income", 16}, {"Expense", 16}}, Cats,
        [](const TCatRec& R, std::vector<TCell>& C) {
          C = {TCell::Of(R.Name), IncomeCell(R.Kind, R.Total), ExpenseCell(R.Kind, R.Total)};
        },
        {TCell::Of(CountText(Cats.VisibleCount)), TCell::Money(Cats.IncomeTotal), TCell::Money(Cats.ExpenseTotal)}));
  }
  return Out;
}
