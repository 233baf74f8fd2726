#include "ReportLines.h"

#include <cmath>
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

// Shown on the report: a total above zero, or any total while zero totals are asked for. A
// negative total counts as shown: leaving it out would break the sum printed under the lines.
bool Shown(Currency Total, const TReportOptions& O) { return O.ShowZero || Total != 0; }

std::string AccountLabel(const std::string& Name, const std::string& Number, const TReportOptions& O) {
  if (!O.ShowNumbers) return Name;
  return O.SortByNumbers ? Number + "  " + Name : Name + "  " + Number;
}

const TMainActRec* MainOf(const TBookLists& L, const TSubActRec& S) {
  return S.MainAct ? S.MainAct : L.MainActs.FindByNo(S.MainActNo);
}

TReportLine Line(TLineKind Kind, std::string Label, std::optional<Currency> Amount, int LabelIndent,
                 int ValueIndent, std::string Prefix = {}) {
  TReportLine R;
  R.Kind = Kind;
  R.Label = std::move(Label);
  R.Amount = Amount;
  if (Amount) R.Text = Prefix + FormatMoney(*Amount);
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

void CategoryLines(const TBookLists& L, const TCatRec& Cat, TReportKind Kind, const TReportOptions& O,
                   const TSubsByMain* Subs, std::vector<TReportLine>& Out) {
  Out.push_back(Line(TLineKind::Category, Upper(Cat.Name), std::nullopt, 4, 4));
  Currency Total = 0;
  for (const TMainActRec* M : L.MainActs.MasterList()) {
    if (M->CatID != Cat.CatID || !M->InSelection) continue;
    Total += M->Total;
    if (!Shown(M->Total, O)) continue;
    std::string Label = AccountLabel(M->Name, M->NumberText(), O);
    if (!O.Detailed) {
      Out.push_back(Line(TLineKind::Main, std::move(Label), M->Total, 7, 16));
      continue;
    }
    Out.push_back(Line(TLineKind::MainHeading, std::move(Label), std::nullopt, 7, 16));
    if (auto It = Subs->find(M); It != Subs->end())
      for (const TSubActRec* S : It->second)
        if (S->InSelection && Shown(S->Total, O))
          Out.push_back(Line(TLineKind::Sub, AccountLabel(S->Name, S->NumberText(), O), S->Total, 10, 16));
    Out.push_back(Line(TLineKind::MainTotal, "Total " + M->Name, M->Total, 7, 16));
  }
  const bool PL = Kind == TReportKind::ProfitLoss;
  Out.push_back(Line(TLineKind::CategoryTotal, "TOTAL " + Upper(Cat.Name), Total, 4, 4,
                     PL ? (Cat.Kind == 1 ? "+" : "-") : ""));
  Out.push_back(Line(TLineKind::Separator, {}, std::nullopt, 0, 0));
}

// What a category adds to its class's subtotal: income adds, expense takes away.
Currency Signed(const TCatRec& Cat, Currency Total) { return Cat.Kind == 1 ? Total : -Total; }

TReportLine Bar(std::string Label, std::optional<Currency> Amount) {
  return Line(Amount ? TLineKind::Bar : TLineKind::Header, std::move(Label), Amount, 4, 4);
}

// Lines the estimate counts for one category: as CategoryLines, without building text.
int CategoryLineCount(const TBookLists& L, const TCatRec& Cat, const TReportOptions& O, const TSubsByMain* Subs) {
  int N = 2;  // heading and total
  for (const TMainActRec* M : L.MainActs.MasterList()) {
    if (M->CatID != Cat.CatID || !M->InSelection || !Shown(M->Total, O)) continue;
    if (!O.Detailed) {
      ++N;
      continue;
    }
    N += 2;
    if (auto It = Subs->find(M); It != Subs->end())
      for (const TSubActRec* S : It->second)
        if (S->InSelection && Shown(S->Total, O)) ++N;
  }
  return N;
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
  CategoryLines(L, Cat, Kind, O, &Subs, Out);
}

TReportContent BuildReport(const TBookLists& L, TReportKind Kind, const TReportOptions& O) {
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
    if (B->Shown) C.Lines.push_back(Line(TLineKind::Main, B->Name, B->Balance(), 7, 16));
  const Currency Funds = L.Trans.IncomeTotal - L.Trans.ExpenseTotal;
  C.Subtotals.push_back(Funds);
  C.Lines.push_back(Bar("TOTAL ACTUAL FUNDS", Funds));
  C.Lines.back().LastBar = true;
  return C;
}

int EstimatePages(const TBookLists& L, TReportKind Kind, const TReportOptions& O, double PageLength,
                  double TopMargin, double BottomMargin, const TReportBands& B) {
  auto R1 = [](double V) { return RoundToDecimals(1, V); };
  const double Usable = PageLength - BottomMargin - TopMargin - R1(B.Footer);
  double Used = R1(B.Title);
  int Pages = 1;
  auto Add = [&](double H) {
    if (Used + H <= Usable) {
      Used += R1(H);
    } else {
      Used = R1(H);
      ++Pages;
    }
  };
  TSubsByMain Subs;
  if (O.Detailed) Subs = SubsByMain(L);
  // A class's categories, each closed by its separator: the last one's is printed too, so it is
  // counted, or a report ending just past a page break would promise a page too few.
  auto Categories = [&](int Class) {
    for (const TCatRec* Cat : L.Cats.MasterList()) {
      if (Cat->ReportClass != Class) continue;
      for (int N = CategoryLineCount(L, *Cat, O, &Subs) + 1; N > 0; --N) Add(B.Line);
    }
  };
  if (Kind == TReportKind::ProfitLoss) {
    for (int Class = 1; Class <= 4; ++Class) {
      Categories(Class);
      Add(Class < 4 ? B.Bar : B.LastBar);
    }
    return Pages;
  }
  for (int Class = 5; Class <= 6; ++Class) {
    Add(B.Header);
    Categories(Class);
    Add(B.Bar);
  }
  Add(B.Header);
  for (const TBookRec* Book : L.Books.MasterList())
    if (Book->Shown) Add(B.Line);
  Add(B.LastBar);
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
