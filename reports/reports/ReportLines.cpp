#include "ReportLines.h"

#include <algorithm>
#include <cmath>
#include <iterator>
#include <stdexcept>
#include <unordered_map>

#include "BookLists.h"
#include "FixedText.h"
#include "MoneyFormat.h"

const char* LineKindName(TLineKind Kind) {
  switch (Kind) {
    case TLineKind::Category: return "category";
    case TLineKind::Main: return "main";
    case TLineKind::MainHeading: return "main_heading";
    case TLineKind::Sub: return "sub";
    case TLineKind::MainTotal: return "main_total";
    case TLineKind::CategoryTotal: return "category_total";
    case TLineKind::Separator: return "separator";
    case TLineKind::Bar: return "bar";
    case TLineKind::Header: return "header";
  }
  return "";
}

namespace {

// The capital of a small letter the book file's code page can hold (Latin-1 and Latin
// Extended-A); any other character stays as it is ("ß" has no one-letter capital).
char32_t Capital(char32_t C) {
  if (C >= 'a' && C <= 'z') return C - 32;
  if (C >= 0xE0 && C <= 0xFE && C != 0xF7) return C - 32;
  if (C == 0xFF) return 0x178;
  if (C == 0x131 || C == 0x138 || C == 0x149 || C == 0x17F) return C;  // no capital partner
  if ((C >= 0x139 && C <= 0x148) || (C >= 0x179 && C <= 0x17E)) return (C & 1) ? C : C - 1;
  if (C >= 0x100 && C <= 0x177) return (C & 1) ? C - 1 : C;
  return C;
}

// Category names in capitals, every letter of them ("Café sales" prints "CAFÉ SALES").
std::string Upper(std::string_view Text) {
  std::string Out;
  Out.reserve(Text.size());
  for (std::size_t Pos = 0; Pos < Text.size();) AppendCodePoint(Out, Capital(NextCodePoint(Text, Pos)));
  return Out;
}

// Shown on the report: an amount other than zero (in either range of a comparison), or any
// amount while zero totals are asked for. A negative total counts as shown: leaving it out would
// break the sum printed under the lines.
bool Shown(const TReportLine& L, const TReportOptions& O) {
  return O.ShowZero || L.Amount.value_or(0) != 0 || L.Compare.value_or(0) != 0;
}

std::string AccountLabel(const std::string& Name, const std::string& Number, const TReportOptions& O) {
  if (!O.ShowNumbers) return Name;
  return O.SortByNumbers ? Number + "  " + Name : Name + "  " + Number;
}

const TMainActRec* MainOf(const TBookLists& L, const TSubActRec& S) {
  return S.MainAct ? S.MainAct : L.MainActs.FindByNo(S.MainActNo);
}

TReportLine Line(TLineKind Kind, std::string Label, std::optional<Currency> Amount, int LabelIndent,
                 int ValueIndent, std::string Prefix = {}, TLineSource Source = {}) {
  TReportLine R;
  R.Source = Source;
  R.Kind = Kind;
  R.Label = std::move(Label);
  R.Amount = Amount;
  if (Amount) {
    // A zero neither adds to nor takes from the subtotals: no sign before it.
    R.Text = FormatMoney(*Amount);
    if (R.Text != FormatMoney(0)) R.Text.insert(0, Prefix);
  }
  R.LabelIndent = LabelIndent;
  R.ValueIndent = ValueIndent;
  // As the line component decides it: a label beginning "Total" at the accounts' value indent.
  R.TotalLine = R.Label.compare(0, 5, "Total") == 0 && R.Label.size() >= 5 && ValueIndent == 16;
  return R;
}

// Sub accounts of each main account in the sub list's current order: one walk instead of one per
// main account.
using TSubsByMain = std::unordered_map<const TMainActRec*, std::vector<const TSubActRec*>>;

TSubsByMain SubsByMain(const TBookLists& L) {
  TSubsByMain Map;
  for (const TSubActRec* S : L.SubActs.MasterList())
    if (const TMainActRec* M = MainOf(L, *S)) Map[M].push_back(S);
  return Map;
}

// Every line of a category, zero totals included: which of them show is decided afterwards
// (DropZeroLines), once the amounts of every range are known.
void CategoryLines(const TBookLists& L, const TCatRec& Cat, TReportKind Kind, const TReportOptions& O,
                   const TSubsByMain* Subs, std::vector<TReportLine>& Out) {
  const TLineSource CatSource{Cat.CatID};
  Out.push_back(Line(TLineKind::Category, Upper(Cat.Name), std::nullopt, 4, 4, {}, CatSource));
  Currency Total = 0;
  for (const TMainActRec* M : L.MainActs.MasterList()) {
    if (M->CatID != Cat.CatID || !M->InSelection) continue;
    Total += M->Total;
    const TLineSource Main{Cat.CatID, M->ActNo};
    std::string Label = AccountLabel(M->Name, M->NumberText(), O);
    if (!O.Detailed) {
      Out.push_back(Line(TLineKind::Main, std::move(Label), M->Total, 7, 16, {}, Main));
      continue;
    }
    Out.push_back(Line(TLineKind::MainHeading, std::move(Label), std::nullopt, 7, 16, {}, Main));
    if (auto It = Subs->find(M); It != Subs->end())
      for (const TSubActRec* S : It->second)
        if (S->InSelection)
          Out.push_back(Line(TLineKind::Sub, AccountLabel(S->Name, S->NumberText(), O), S->Total, 10, 16, {},
                             {Cat.CatID, M->ActNo, S->ActNo}));
    Out.push_back(Line(TLineKind::MainTotal, "Total " + M->Name, M->Total, 7, 16, {}, Main));
  }
  const bool PL = Kind == TReportKind::ProfitLoss;
  Out.push_back(Line(TLineKind::CategoryTotal, "TOTAL " + Upper(Cat.Name), Total, 4, 4,
                     PL ? (Cat.Kind == 1 ? "+" : "-") : "", CatSource));
  Out.push_back(Line(TLineKind::Separator, {}, std::nullopt, 0, 0));
}

// Leaves out the accounts the options hide: a main account with its heading, sub accounts and
// total line goes when its total is not shown; a sub account by its own total.
void DropZeroLines(std::vector<TReportLine>& Lines, const TReportOptions& O) {
  if (O.ShowZero) return;
  std::vector<TReportLine> Kept;
  Kept.reserve(Lines.size());
  for (std::size_t I = 0; I < Lines.size(); ++I) {
    const TReportLine& Line = Lines[I];
    if (Line.Kind == TLineKind::MainHeading) {
      std::size_t End = I;
      while (End + 1 < Lines.size() && Lines[End].Kind != TLineKind::MainTotal) ++End;
      if (!Shown(Lines[End], O)) {
        I = End;
        continue;
      }
    } else if ((Line.Kind == TLineKind::Main && Line.Source.BookNo < 0) || Line.Kind == TLineKind::Sub) {
      if (!Shown(Line, O)) continue;
    }
    Kept.push_back(std::move(Lines[I]));
  }
  Lines = std::move(Kept);
}

// The lines of every range, with every account: their shape is the same whatever the totals.
TReportContent BuildAll(const TBookLists& L, TReportKind Kind, const TReportOptions& O);

// What a category adds to its class's subtotal: income adds, expense takes away.
Currency Signed(const TCatRec& Cat, Currency Total) { return Cat.Kind == 1 ? Total : -Total; }

TReportLine Bar(std::string Label, std::optional<Currency> Amount) {
  return Line(Amount ? TLineKind::Bar : TLineKind::Header, std::move(Label), Amount, 4, 4);
}

}  // namespace

Currency ReportCategoryTotal(const TBookLists& L, const TCatRec& Cat) {
  Currency Total = 0;
  for (const TMainActRec* M : L.MainActs.MasterList())
    if (M->CatID == Cat.CatID && M->InSelection) Total += M->Total;
  return Total;
}

void BuildCategoryLines(const TBookLists& L, const TCatRec& Cat, TReportKind Kind, const TReportOptions& O,
                        std::vector<TReportLine>& Out) {
  TSubsByMain Subs;
  if (O.Detailed) Subs = SubsByMain(L);
  std::vector<TReportLine> Lines;
  CategoryLines(L, Cat, Kind, O, &Subs, Lines);
  DropZeroLines(Lines, O);
  Out.insert(Out.end(), std::make_move_iterator(Lines.begin()), std::make_move_iterator(Lines.end()));
}

TReportContent BuildReport(const TBookLists& L, TReportKind Kind, const TReportOptions& O) {
  TReportContent C = BuildAll(L, Kind, O);
  DropZeroLines(C.Lines, O);
  return C;
}

namespace {
TReportContent BuildAll(const TBookLists& L, TReportKind Kind, const TReportOptions& O) {
  TReportContent C;
  TSubsByMain Subs;
  if (O.Detailed) Subs = SubsByMain(L);
  // Sk: income categories of class k less its expense categories.
  Currency S[7] = {};
  auto ClassLines = [&](int Class) {
    for (const TCatRec* Cat : L.Cats.MasterList()) {
      if (Cat->ReportClass != Class) continue;
      CategoryLines(L, *Cat, Kind, O, &Subs, C.Lines);
      S[Class] += Signed(*Cat, *C.Lines[C.Lines.size() - 2].Amount);  // its total line
    }
  };
  if (Kind == TReportKind::ProfitLoss) {
    C.Title = "Profit/(Loss) Report";
    static const char* const Bars[] = {"GROSS PROFIT", "OPERATING PROFIT", "INCLUDING OTHER INCOME/EXPENSE",
                                       "NET PROFIT/(LOSS) AFTER TAX"};
    Currency Running = 0;
    for (int Class = 1; Class <= 4; ++Class) {
      ClassLines(Class);
      Running += S[Class];
      C.Subtotals.push_back(Running);
      C.Lines.push_back(Bar(Bars[Class - 1], Running));
    }
    C.Lines.back().LastBar = true;
    return C;
  }
  C.Title = "Asset Report";
  C.Lines.push_back(Bar("ASSETS", std::nullopt));
  ClassLines(5);
  C.Subtotals.push_back(-S[5]);
  C.Lines.push_back(Bar("TOTAL ASSET VALUE", -S[5]));
  C.Lines.push_back(Bar("CAPITAL FUNDS", std::nullopt));
  ClassLines(6);
  C.Subtotals.push_back(S[6]);
  C.Lines.push_back(Bar("TOTAL FUNDS", S[6]));
  C.Lines.push_back(Bar("ACTUAL FUNDS", std::nullopt));
  for (const TBookRec* B : L.Books.MasterList())
    if (B->Shown) C.Lines.push_back(Line(TLineKind::Main, B->Name, B->Balance(), 7, 16, {}, {-1, -1, -1, B->BookNo}));
  const Currency Funds = L.Trans.IncomeTotal - L.Trans.ExpenseTotal;
  C.Subtotals.push_back(Funds);
  C.Lines.push_back(Bar("TOTAL ACTUAL FUNDS", Funds));
  C.Lines.back().LastBar = true;
  return C;
}
}  // namespace

int EstimatePages(const TReportContent& C, double PageLength, double TopMargin, double BottomMargin,
                  const TReportBands& B) {
  auto R1 = [](double V) { return RoundToDecimals(1, V); };
  const double Usable = PageLength - BottomMargin - TopMargin - R1(B.Footer) - R1(B.ColumnTitles);
  double Used = R1(B.Title);
  int Pages = 1;
  // Every line takes its band, the separators too: the last one of a class is printed as well,
  // so a report ending just past a page break does not promise a page too few.
  for (const TReportLine& Line : C.Lines) {
    const double H = Line.Kind == TLineKind::Header ? B.Header
                     : Line.Kind == TLineKind::Bar   ? (Line.LastBar ? B.LastBar : B.Bar)
                                                     : B.Line;
    if (Used + H <= Usable) {
      Used += R1(H);
    } else {
      Used = R1(H);
      ++Pages;
    }
  }
  return Pages;
}

void SortListsForReport(TBookLists& L, bool SortByNumbers) {
  L.Cats.SortForReport();
  if (SortByNumbers) return;
  L.MainActs.SortMaster([](const TMainActRec& A, const TMainActRec& B) { return A.Name < B.Name; });
  L.SubActs.SortMaster([](const TSubActRec& A, const TSubActRec& B) { return A.Name < B.Name; });
}

void RestoreListOrders(TBookLists& L, bool SortByNumbers) {
  L.Cats.SortByID();
  if (SortByNumbers) return;
  L.MainActs.SortByID();
  L.SubActs.SortByID();
}

namespace {
// Runs Build with the totals of another range in place, and puts the totals back: the account
// totals, and for the Asset report the book totals and the list's income and expense totals too.
template <class TBuild>
TReportContent WithTotalsOver(TBookLists& L, TDateSpan Span, bool Funds, TBuild Build) {
  struct TSaved {
    TBookLists& L;
    std::vector<Currency> Mains, Subs, Books;
    Currency ListTotals[6] = {};
    explicit TSaved(TBookLists& Lists) : L(Lists) {
      Mains.reserve(L.MainActs.MasterList().size());
      Subs.reserve(L.SubActs.MasterList().size());
      for (const TMainActRec* M : L.MainActs.MasterList()) Mains.push_back(M->Total);
      for (const TSubActRec* S : L.SubActs.MasterList()) Subs.push_back(S->Total);
      for (const TBookRec* B : L.Books.MasterList()) Books.insert(Books.end(), {B->IncomeTotal, B->ExpenseTotal});
      const Currency T[6] = {L.MainActs.IncomeTotal, L.MainActs.ExpenseTotal, L.SubActs.IncomeTotal,
                             L.SubActs.ExpenseTotal, L.Trans.IncomeTotal,     L.Trans.ExpenseTotal};
      std::copy(std::begin(T), std::end(T), ListTotals);
    }
    // Put back however Build leaves.
    ~TSaved() {
      for (std::size_t I = 0; I < Mains.size(); ++I) L.MainActs.MasterList()[I]->Total = Mains[I];
      for (std::size_t I = 0; I < Subs.size(); ++I) L.SubActs.MasterList()[I]->Total = Subs[I];
      for (std::size_t I = 0; I < Books.size() / 2; ++I) {
        L.Books.MasterList()[I]->IncomeTotal = Books[2 * I];
        L.Books.MasterList()[I]->ExpenseTotal = Books[2 * I + 1];
      }
      L.MainActs.IncomeTotal = ListTotals[0];
      L.MainActs.ExpenseTotal = ListTotals[1];
      L.SubActs.IncomeTotal = ListTotals[2];
      L.SubActs.ExpenseTotal = ListTotals[3];
      L.Trans.IncomeTotal = ListTotals[4];
      L.Trans.ExpenseTotal = ListTotals[5];
    }
  } Saved(L);
  if (Funds) RecalcTotalsOver(L, Span.From, Span.To, L.Trans.IncomeTotal, L.Trans.ExpenseTotal);
  else RecalcAccountTotalsOver(L, Span.From, Span.To);
  return Build();
}
}  // namespace

TReportContent BuildComparedReport(TBookLists& L, TReportKind Kind, const TReportOptions& O, const TCompareColumns& Cols,
                                   const TNarrowDates& Narrow) {
  const bool Asset = Kind == TReportKind::Asset;
  // The lists are narrowed to the chosen range only; the comparison needs only the totals of its
  // range, summed in one walk while the lists stay narrowed, then put back.
  Narrow(Cols.Main);
  if (Asset) {
    L.Books.Recount();
    RecalcBookTotals(L);
  }
  TReportContent C = BuildAll(L, Kind, O);
  const TReportContent Other = WithTotalsOver(L, Cols.Compare, Asset, [&] { return BuildAll(L, Kind, O); });
  // Built from the same lists in the same orders: the lines match one to one.
  if (Other.Lines.size() != C.Lines.size()) throw std::logic_error("the compared reports have different lines");
  for (std::size_t I = 0; I < C.Lines.size(); ++I) {
    TReportLine& Line = C.Lines[I];
    const TReportLine& Then = Other.Lines[I];
    if (Then.Source != Line.Source || Then.Kind != Line.Kind) throw std::logic_error("the compared reports have different lines");
    Line.Compare = Then.Amount;
    Line.CompareText = Then.Text;
  }
  C.Compared = true;
  C.CompareSubtotals = Other.Subtotals;
  C.AmountTitle = CompareColumnTitle(Kind, Cols.Main);
  C.CompareTitle = CompareColumnTitle(Kind, Cols.Compare);
  DropZeroLines(C.Lines, O);
  return C;
}
