// The report lines against figures worked out from the transactions, under selections and dates,
// and the account options (zero totals, numbers, sorting).
#include <gtest/gtest.h>

#include "GeneratedBook.h"
#include "ReportLines.h"
#include "ReportsLogic.h"
#include "Selections.h"

namespace {

// One case of the ReportFigures suite: which of the account, group and date narrowings Narrow
// applies. Name becomes the case's test name through the lambda given to INSTANTIATE_TEST_SUITE_P.
struct TNarrowing {
  const char* Name;
  bool Accounts, Groups, Dates;
};

// Which account a main or sub line is, by its label (names are unique enough in the generated
// book only together with the category walk, so the lines are matched in list order instead).
class ReportFigures : public ::testing::TestWithParam<TNarrowing> {
 protected:
  // Declared before B, so by member order it is constructed before the book and destroyed after
  // it.
  TRegionalScope Regional;
  GeneratedBook B;

  // Sets the pending flags and commits each chosen selection, switches on its global flag, then
  // runs B.Recalc once, after every chosen narrowing is in place.
  void Narrow(const TNarrowing& N) {
    if (N.Accounts) {
      // Every third main account out, and the first sub account of every other one.
      int I = 0;
      // Keeps a main account unless its list index is a multiple of 3. For six mains (indices 0 to
      // 5), 1, 2, 4 and 5 stay.
      for (TMainActRec* M : B.L.MainActs.MasterList()) M->SelPending = I++ % 3 != 0;
      // A sub account is left out only when it is number 1 and its main number is a multiple of
      // 200. Sub 1 of main 400 goes; sub 1 of 300 and sub 2 of 400 stay.
      for (TSubActRec* S : B.L.SubActs.MasterList()) S->SelPending = S->ActNo != 1 || S->MainActNo % 200 != 0;
      CommitAccountSelection(B.L);
      AccountSelActive = true;
    }
    if (N.Groups) {
      // Group 2 is the only group left out.
      for (TGroupRec* G : B.L.Groups.MasterList()) G->SelPending = G->GroupNo != 2;
      CommitGroupSelection(B.L);
      GroupSelActive = true;
    }
    if (N.Dates) {
      DateRangeActive = true;
      // Limits 1 and 2 are set to D0 + 100 and D0 + 400.
      B.L.Trans.SetDateLimit(1, BookFixture::D0 + 100);
      B.L.Trans.SetDateLimit(2, BookFixture::D0 + 400);
    }
    B.Recalc();
  }
};

// For both basic and detailed output, walks the P&L lines alongside the selected accounts of each
// category and checks each figure. It then checks the sub lines, the asset report's bars and the
// book lines.
TEST_P(ReportFigures, EqualTheTransactions) {
  Narrow(GetParam());
  const TExpected E = B.Expect();
  for (bool Detailed : {false, true}) {
    TReportOptions O;
    O.Detailed = Detailed;
    // Paired with RestoreListOrders at the end of each pass, with the same false flag, so the
    // second pass starts from the same list order.
    SortListsForReport(B.L, false);

    // Profit & Loss: every account line, category total and subtotal.
    TReportContent PL = BuildReport(B.L, TReportKind::ProfitLoss, O);
    // Indexed by ReportClass: classes 1 to 4 feed the P&L subtotals. Index 0 stays unused here.
    Currency Class[7] = {};
    int Cat = -1, Mains = 0, Subs = 0;
    std::vector<const TCatRec*> Cats;
    // The test expects the report to print these categories in master-list order, one Category
    // line each.
    for (const TCatRec* C : B.L.Cats.MasterList())
      if (C->ReportClass <= 4) Cats.push_back(C);
    std::vector<const TMainActRec*> InCat;
    Currency Sum = 0;
    for (const TReportLine& Line : PL.Lines) {
      switch (Line.Kind) {
        case TLineKind::Category: {
          // Cat starts at -1, so the first Category line takes Cats[0].
          const TCatRec* C = Cats[++Cat];
          InCat.clear();
          for (const TMainActRec* M : B.L.MainActs.MasterList())
            if (M->CatID == C->CatID && M->InSelection) InCat.push_back(M);
          Mains = Subs = 0;
          Sum = 0;
          break;
        }
        case TLineKind::Main:
        case TLineKind::MainTotal: {
          // In basic output each account prints one Main line. In detailed output it prints a
          // MainTotal after its heading and subs. Either way the line takes the next account, and
          // an account with no expected entry must show 0.
          const TMainActRec* M = InCat.at(Mains++);
          ASSERT_EQ(*Line.Amount, E.Main.count(M->ActNo) ? E.Main.at(M->ActNo) : 0) << M->Name;
          Sum += *Line.Amount;
          break;
        }
        // A heading only peeks at the account at Mains. Its MainTotal advances the count, so
        // heading and total match the same account.
        case TLineKind::MainHeading: ASSERT_EQ(Line.Label, InCat.at(Mains)->Name); break;
        case TLineKind::Sub: ++Subs; break;
        case TLineKind::CategoryTotal: {
          const TCatRec* C = Cats[Cat];
          Currency Want = 0;
          for (const TMainActRec* M : InCat) Want += E.Main.count(M->ActNo) ? E.Main.at(M->ActNo) : 0;
          EXPECT_EQ(*Line.Amount, Want) << C->Name;
          EXPECT_EQ(*Line.Amount, Sum) << "the printed lines add up to the category total";
          // The first character is "$" for a zero total, "+" for a Kind 1 category and "-"
          // otherwise. For example, the 105.50 income total prints "+$105.50".
          EXPECT_EQ(Line.Text.substr(0, 1), Want == 0 ? "$" : C->Kind == 1 ? "+" : "-");
          EXPECT_EQ(Mains, int(InCat.size())) << "show zero is on: every selected account listed";
          // Kind 1 categories add to their class and the others subtract. Income 105.50 and
          // overheads 40.00 give a running 105.50, then 65.50.
          Class[C->ReportClass] += C->Kind == 1 ? Want : -Want;
          break;
        }
        default: break;
      }
    }
    EXPECT_EQ(Cat + 1, int(Cats.size()));
    // Each subtotal is the running sum of the classes up to it: Subtotals[k] = Class[1] + … +
    // Class[k+1].
    ASSERT_EQ(PL.Subtotals.size(), 4u);
    EXPECT_EQ(PL.Subtotals[0], Class[1]);
    EXPECT_EQ(PL.Subtotals[1], Class[1] + Class[2]);
    EXPECT_EQ(PL.Subtotals[2], Class[1] + Class[2] + Class[3]);
    EXPECT_EQ(PL.Subtotals[3], Class[1] + Class[2] + Class[3] + Class[4]);

    // Sub account lines: each one's figure, and only selected ones.
    for (const TReportLine& Line : PL.Lines) {
      if (Line.Kind != TLineKind::Sub) continue;
      bool Found = false;
      // Sub names repeat across main accounts, so a line passes if any selected sub of that name
      // has the printed figure.
      for (const TSubActRec* S : B.L.SubActs.MasterList()) {
        if (S->Name != Line.Label || !S->InSelection) continue;
        auto It = E.Sub.find({S->MainActNo, S->ActNo});
        if (*Line.Amount == (It == E.Sub.end() ? 0 : It->second)) Found = true;
      }
      EXPECT_TRUE(Found) << Line.Label;
    }

    // Asset report: the three bars and each book's actual funds.
    TReportContent A = BuildReport(B.L, TReportKind::Asset, O);
    // Summed over all categories, whatever their order in the report.
    Currency S5 = 0, S6 = 0;
    for (const TCatRec* C : B.L.Cats.MasterList()) {
      Currency T = 0;
      for (const TMainActRec* M : B.L.MainActs.MasterList())
        if (M->CatID == C->CatID && M->InSelection) T += E.Main.count(M->ActNo) ? E.Main.at(M->ActNo) : 0;
      if (C->ReportClass == 5) S5 += C->Kind == 1 ? T : -T;
      if (C->ReportClass == 6) S6 += C->Kind == 1 ? T : -T;
    }
    ASSERT_EQ(A.Subtotals.size(), 3u);
    // The first asset bar is the negated signed sum of class 5.
    EXPECT_EQ(A.Subtotals[0], -S5);
    EXPECT_EQ(A.Subtotals[1], S6);
    EXPECT_EQ(A.Subtotals[2], E.Funds);
    int Books = 0;
    for (std::size_t I = 0; I < A.Lines.size(); ++I) {
      const TReportLine& Line = A.Lines[I];
      if (Line.Kind == TLineKind::CategoryTotal) {
        // Asset category totals never print a leading '+'.
        EXPECT_NE(Line.Text.front(), '+');
      }
      // Only lines whose label begins "Book " count; the number after it is parsed, so "Book 2"
      // gives 2.
      if (Line.Label.rfind("Book ", 0) != 0) continue;
      const int No = std::stoi(Line.Label.substr(5));
      EXPECT_EQ(*Line.Amount, E.Book.count(No) ? E.Book.at(No) : 0) << Line.Label;
      ++Books;
    }
    EXPECT_EQ(Books, 3);
    RestoreListOrders(B.L, false);
  }
}

INSTANTIATE_TEST_SUITE_P(Narrowings, ReportFigures,
                         ::testing::Values(TNarrowing{"Whole", false, false, false},
                                           TNarrowing{"Accounts", true, false, false},
                                           TNarrowing{"Groups", false, true, false},
                                           TNarrowing{"Dates", false, false, true},
                                           TNarrowing{"All", true, true, true}),
                         [](const auto& Info) { return std::string(Info.param.Name); });

// A hand-made book for the account options.
class ReportOptions : public ::testing::Test {
 protected:
  TRegionalScope Regional;
  BookFixture F;
  // Expected totals: Sales 130.50 (120.50 + 10), Fees 5, Returns -30, Dormant 0 and Total Rent 40
  // as an expense. Sub 300-2 "Idle" has no transaction.
  void SetUp() override {
    F.AddBook(0, "Cash");
    F.AddGroup(0, "G");
    F.AddMain(300, "Sales", 1, 0);       // General Income
    F.AddSub(300, 4, "Shop", 1);
    F.AddSub(300, 1, "Web", 1);
    F.AddSub(300, 2, "Idle", 1);
    F.AddMain(200, "Fees", 1, 0);
    F.AddSub(200, 1, "Fees Sub", 1);
    F.AddMain(100, "Dormant", 1, 0);
    F.AddSub(100, 1, "Dormant Sub", 1);
    F.AddMain(400, "Returns", 1, 0);
    F.AddSub(400, 1, "Returns Sub", 1);
    F.AddMain(500, "Total Rent", 2, 6);  // Overheads; a name that draws the rule
    F.AddSub(500, 1, "Rent", 2);
    F.AddTrans({1, '0', tkIncome, BookFixture::D0, 0, "", 300, 4, 0, 120.50});
    F.AddTrans({2, '0', tkIncome, BookFixture::D0, 0, "", 300, 1, 0, 10});
    F.AddTrans({3, '0', tkIncome, BookFixture::D0, 0, "", 200, 1, 0, 5});
    F.AddTrans({4, '0', tkIncome, BookFixture::D0, 0, "", 400, 1, 0, -30});
    F.AddTrans({5, '0', tkExpense, BookFixture::D0, 0, "", 500, 1, 0, 40});
    F.Open();
    // Puts the lists in number order, which the order check at the end of ZeroNumbersAndSorting
    // expects to find again.
    F.L.MainActs.SortByID();  // as after loading a file
    F.L.SubActs.SortByID();
  }
  // Sorts, builds a P&L and restores with the same flag, returning only the labels of one line
  // kind.
  std::vector<std::string> Labels(const TReportOptions& O, TLineKind Kind, bool SortByNumbers) {
    SortListsForReport(F.L, SortByNumbers);
    std::vector<std::string> Out;
    for (const TReportLine& Line : BuildReport(F.L, TReportKind::ProfitLoss, O).Lines)
      if (Line.Kind == Kind) Out.push_back(Line.Label);
    RestoreListOrders(F.L, SortByNumbers);
    return Out;
  }
};

TEST_F(ReportOptions, ZeroNumbersAndSorting) {
  using V = std::vector<std::string>;
  TReportOptions O;
  // Show zero on: every account, sorted by name.
  EXPECT_EQ(Labels(O, TLineKind::Main, false), (V{"Dormant", "Fees", "Returns", "Sales", "Total Rent"}));
  // Off: the zero total goes, the negative one stays (its amount is in the category total).
  O.ShowZero = false;
  EXPECT_EQ(Labels(O, TLineKind::Main, false), (V{"Fees", "Returns", "Sales", "Total Rent"}));
  // Numbers after the name; before it, and in number order, when sorted by number.
  O.ShowNumbers = true;
  // The number follows the name after two spaces.
  EXPECT_EQ(Labels(O, TLineKind::Main, false), (V{"Fees  200", "Returns  400", "Sales  300", "Total Rent  500"}));
  O.SortByNumbers = true;
  EXPECT_EQ(Labels(O, TLineKind::Main, true), (V{"200  Fees", "300  Sales", "400  Returns", "500  Total Rent"}));
  O.Detailed = true;
  // Idle (300-2) is missing because ShowZero is off. Subs run in number order, so 300-1 comes
  // before 300-4.
  EXPECT_EQ(Labels(O, TLineKind::Sub, true), (V{"200-1  Fees Sub", "300-1  Web", "300-4  Shop", "400-1  Returns Sub", "500-1  Rent"}));
  O.SortByNumbers = false;
  // Name order applies within each category. Rent comes last because it belongs to the overheads
  // category, which follows income.
  EXPECT_EQ(Labels(O, TLineKind::Sub, false), (V{"Fees Sub  200-1", "Returns Sub  400-1", "Shop  300-4", "Web  300-1", "Rent  500-1"}));
  // The lists are back in number order afterwards.
  EXPECT_EQ(F.L.MainActs.Items(0).ActNo, 100);
  // In ID order the sub list runs 100-1, 200-1, 300-1, 300-2 and so on, so index 2 must be 300-1.
  EXPECT_EQ(F.L.SubActs.Items(2).MainActNo, 300);
  EXPECT_EQ(F.L.SubActs.Items(2).ActNo, 1);
  EXPECT_EQ(F.L.Cats.Items(1).CatID, 1);
}

TEST_F(ReportOptions, DetailedLinesOfOneCategory) {
  TReportOptions O;
  O.Detailed = true;
  O.ShowZero = false;
  SortListsForReport(F.L, true);
  std::vector<TReportLine> Lines;
  // Builds the lines of category 0 only, with numbers sorted but not shown.
  BuildCategoryLines(F.L, F.L.Cats.FindByID(0), TReportKind::ProfitLoss, O, Lines);
  RestoreListOrders(F.L, true);
  struct TWant {
    TLineKind Kind;
    const char* Label;
    const char* Text;
    int LabelIndent, ValueIndent;
    bool Rule;
  };
  // Dormant is missing because its total is zero. Mains run 200, 300, 400 and subs 300-1 before
  // 300-4. The category total is 5 + 130.50 - 30 = 105.50, and the block ends with a Separator.
  const TWant Want[] = {
      {TLineKind::Category, "GENERAL INCOME", "", 4, 4, false},
      {TLineKind::MainHeading, "Fees", "", 7, 16, false},
      {TLineKind::Sub, "Fees Sub", "$5.00", 10, 16, false},
      {TLineKind::MainTotal, "Total Fees", "$5.00", 7, 16, true},
      {TLineKind::MainHeading, "Sales", "", 7, 16, false},
      {TLineKind::Sub, "Web", "$10.00", 10, 16, false},
      {TLineKind::Sub, "Shop", "$120.50", 10, 16, false},
      {TLineKind::MainTotal, "Total Sales", "$130.50", 7, 16, true},
      {TLineKind::MainHeading, "Returns", "", 7, 16, false},
      {TLineKind::Sub, "Returns Sub", "($30.00)", 10, 16, false},
      {TLineKind::MainTotal, "Total Returns", "($30.00)", 7, 16, true},
      {TLineKind::CategoryTotal, "TOTAL GENERAL INCOME", "+$105.50", 4, 4, false},
      {TLineKind::Separator, "", "", 0, 0, false},
  };
  ASSERT_EQ(Lines.size(), std::size(Want));
  for (std::size_t I = 0; I < Lines.size(); ++I) {
    SCOPED_TRACE(I);
    EXPECT_EQ(Lines[I].Kind, Want[I].Kind);
    EXPECT_EQ(Lines[I].Label, Want[I].Label);
    EXPECT_EQ(Lines[I].Text, Want[I].Text);
    EXPECT_EQ(Lines[I].LabelIndent, Want[I].LabelIndent);
    EXPECT_EQ(Lines[I].ValueIndent, Want[I].ValueIndent);
    EXPECT_EQ(Lines[I].TotalLine, Want[I].Rule);
  }
}

TEST_F(ReportOptions, ExpensePrefixRuleOnTotalNamesAndEmptyCategory) {
  TReportOptions O;
  SortListsForReport(F.L, false);
  const TReportContent C = BuildReport(F.L, TReportKind::ProfitLoss, O);
  RestoreListOrders(F.L, false);
  auto Find = [&](const std::string& Label) -> const TReportLine& {
    for (const TReportLine& L : C.Lines)
      if (L.Label == Label) return L;
    throw std::runtime_error("no line " + Label);
  };
  // Overheads is not a Kind 1 category, so its 40.00 prints with "-".
  EXPECT_EQ(Find("TOTAL OVERHEADS").Text, "-$40.00");
  EXPECT_TRUE(Find("Total Rent").TotalLine) << "a basic main account line named Total... has the rule";
  EXPECT_FALSE(Find("TOTAL OVERHEADS").TotalLine);
  // Wages has no accounts: heading, total with amount, separator.
  auto It = std::find_if(C.Lines.begin(), C.Lines.end(), [](const TReportLine& L) { return L.Label == "WAGES"; });
  // Checked before It[1] and It[2] are read.
  ASSERT_NE(It, C.Lines.end());
  EXPECT_EQ(It[1].Label, "TOTAL WAGES");
  EXPECT_EQ(It[1].Text, "$0.00") << "a zero takes nothing away: no sign";
  EXPECT_EQ(It[2].Kind, TLineKind::Separator);
  // S2 takes the 40.00 of overheads from S1's 105.50.
  EXPECT_EQ(C.Subtotals[0], Money(105.50));
  // 105.50 - 40.00.
  EXPECT_EQ(C.Subtotals[1], Money(65.50));
}

// The sign before a category total says whether it adds to the subtotals or takes from them; a
// total that prints as zero does neither and prints as a plain zero, in either kind.
TEST_F(ReportOptions, CategoryTotalSignLeavesZeroAlone) {
  // From these cases, 10000 prints as $1.00 and 400000 as $40.00. So 49 rounds to $0.00 and 50 to
  // $0.01, and any total that rounds to zero prints unsigned, even -49.
  const struct {
    std::int32_t Main;  // the one account of its category with a total
    const char* Total;
    Currency Amount;
    const char* Text;
  } Cases[] = {
      {500, "TOTAL OVERHEADS", 0, "$0.00"},        {500, "TOTAL OVERHEADS", 49, "$0.00"},
      {500, "TOTAL OVERHEADS", -49, "$0.00"},      {500, "TOTAL OVERHEADS", 50, "-$0.01"},
      {500, "TOTAL OVERHEADS", 400000, "-$40.00"}, {300, "TOTAL GENERAL INCOME", 0, "$0.00"},
      {300, "TOTAL GENERAL INCOME", -49, "$0.00"}, {300, "TOTAL GENERAL INCOME", 10000, "+$1.00"},
  };
  TReportOptions O;
  for (const auto& C : Cases) {
    SCOPED_TRACE(std::string(C.Total) + " " + std::to_string(C.Amount));
    // Writes the totals straight onto the main accounts, with no recalculation before the report
    // is built.
    for (TMainActRec* M : F.L.MainActs.MasterList()) M->Total = M->ActNo == C.Main ? C.Amount : 0;
    const TReportContent R = BuildReport(F.L, TReportKind::ProfitLoss, O);
    const auto It = std::find_if(R.Lines.begin(), R.Lines.end(), [&](const TReportLine& L) { return L.Label == C.Total; });
    ASSERT_NE(It, R.Lines.end());
    EXPECT_EQ(It->Text, C.Text);
    // The text rounds, but Amount keeps the raw value, for example 49 beside "$0.00".
    EXPECT_EQ(It->Amount, C.Amount) << "the figure itself keeps its value";
  }
}

// A compared report's comparison column, summed in one walk over the narrowed lists, is the
// report of the lists narrowed to the comparison range, under each flag that decides what is
// shown and counted; the lists keep the chosen range's totals afterwards.
TEST(ComparedReport, ComparisonColumnIsTheReportOfItsRange) {
  TRegionalScope Regional;
  const struct {
    const char* Name;
    bool IncludeDisabled, FindDisabled, DateRange, OpenBalInSel;
  } Cases[] = {{"plain", false, false, false, false},
               {"disabled by option", true, false, false, false},
               {"disabled by search", false, true, false, false},
               {"date range", false, false, true, false},
               {"date range with opening balances", false, false, true, true}};
  // Its destructor clears the three global flags when the test function exits, including an early
  // return from a failed ASSERT.
  struct TFlagsBack {
    ~TFlagsBack() { IncludeDisabledInCalc = DateRangeActive = UseOpenBalInSel = false; }
  } FlagsBack;
  for (const auto& C : Cases)
    for (TReportKind Kind : {TReportKind::Asset, TReportKind::ProfitLoss}) {
      SCOPED_TRACE(std::string(C.Name) + (Kind == TReportKind::Asset ? " asset" : " p&l"));
      // A fresh book for each case and report kind, so no totals carry over.
      GeneratedBook B;
      // Transfers between the books, one of them disabled: the book lines hold them.
      B.AddTrans({5000, '0', tkTransferTo, BookFixture::D0 + 100, 0, "", 5001, 0, 1, 250});
      B.AddTrans({5001, '0', tkTransferFrom, BookFixture::D0 + 100, 1, "", 5000, 0, 0, 250});
      // This pair at D0 + 500 is the disabled one, marked by the trailing false.
      B.AddTrans({5002, '0', tkTransferTo, BookFixture::D0 + 500, 2, "", 5003, 0, 0, 80, false});
      B.AddTrans({5003, '0', tkTransferFrom, BookFixture::D0 + 500, 0, "", 5002, 0, 2, 80, false});
      B.Open();
      IncludeDisabledInCalc = C.IncludeDisabled;
      B.L.Trans.FindIncludesDisabled = C.FindDisabled;
      DateRangeActive = C.DateRange;
      UseOpenBalInSel = C.OpenBalInSel;
      B.Recalc();
      const TDateTime First = BookFixture::D0;
      // Both asset spans start at First. The P&L spans do not overlap.
      const TCompareColumns Cols = Kind == TReportKind::Asset
                                       ? TCompareColumns{{First, First + 600}, {First, First + 250}}
                                       : TCompareColumns{{First + 300, First + 600}, {First + 20, First + 299}};
      // The compared report and the test's own re-narrowing both go through ApplyReportDates, so
      // they narrow the lists the same way.
      const auto Narrow = [&B](TDateSpan S) { ApplyReportDates(B.L, S.From, S.To); };
      TReportOptions O;
      O.Detailed = true;
      const TReportContent R = BuildComparedReport(B.L, Kind, O, Cols, Narrow);
      const auto Totals = [&B] {
        std::vector<Currency> T{B.L.Trans.IncomeTotal, B.L.Trans.ExpenseTotal};
        for (const TMainActRec* M : B.L.MainActs.MasterList()) T.push_back(M->Total);
        for (const TBookRec* Bk : B.L.Books.MasterList()) T.insert(T.end(), {Bk->IncomeTotal, Bk->ExpenseTotal});
        return T;
      };
      // RecalcBookTotals brings the book totals up to date here too, since the snapshot at the end
      // is also taken after RecalcBookTotals. Otherwise stale book totals would differ.
      if (Kind == TReportKind::ProfitLoss) RecalcBookTotals(B.L);  // its report reads no book totals
      // A snapshot of the totals as the compared report left them.
      const std::vector<Currency> Left = Totals();

      // Rebuilds a plain report under the comparison span. Each line's comparison figure and text
      // must equal the same line's amount and text there, line by line.
      Narrow(Cols.Compare);
      RecalcBookTotals(B.L);
      const TReportContent Then = BuildReport(B.L, Kind, O);
      ASSERT_EQ(Then.Lines.size(), R.Lines.size());
      for (std::size_t I = 0; I < R.Lines.size(); ++I) {
        SCOPED_TRACE(R.Lines[I].Label);
        EXPECT_EQ(R.Lines[I].Compare, Then.Lines[I].Amount);
        EXPECT_EQ(R.Lines[I].CompareText, Then.Lines[I].Text);
      }
      EXPECT_EQ(R.CompareSubtotals, Then.Subtotals);
      // Narrowing back to the main span must reproduce the snapshot exactly.
      Narrow(Cols.Main);
      RecalcBookTotals(B.L);
      EXPECT_EQ(Totals(), Left) << "the lists as the chosen range leaves them";
    }
}

// Category headings and totals are in capitals, every letter of them, not only the ASCII ones.
TEST_F(ReportOptions, CategoryNamesInCapitalsEveryLetter) {
  // "Straße" keeps its ß: upper-casing here maps letter for letter and does not expand ß.
  const struct {
    const char* Name;
    const char* Heading;
  } Cases[] = {{"Café sales", "CAFÉ SALES"}, {"Œuvres à façon", "ŒUVRES À FAÇON"},
               {"Straße", "STRAßE"}, {"ÿ žš", "Ÿ ŽŠ"}, {"Łódź", "ŁÓDŹ"}};
  TReportOptions O;
  for (const auto& C : Cases) {
    SCOPED_TRACE(C.Name);
    // Reuses category 0 by renaming it. The total is second to last because a Separator ends each
    // category's lines.
    TCatRec& Cat = F.L.Cats.Items(0);
    Cat.Name = C.Name;
    std::vector<TReportLine> Lines;
    BuildCategoryLines(F.L, Cat, TReportKind::ProfitLoss, O, Lines);
    EXPECT_EQ(Lines.front().Label, C.Heading);
    EXPECT_EQ(Lines[Lines.size() - 2].Label, std::string("TOTAL ") + C.Heading);
  }
}

}  // namespace
