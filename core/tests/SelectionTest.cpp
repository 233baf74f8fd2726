// The selections against a filter written here from the rules, over a generated book: visible
// rows and every total after RecalcAll must be what the rules say.
#include <gtest/gtest.h>
#include <tuple>

#include <functional>
#include <map>
#include <random>

#include "BookFixture.h"
#include "Selections.h"
#include "TransFind.h"

namespace {
using Pred = std::function<bool(const TTransRec&)>;

// True for either half of a transfer, whichever way it runs; the "transfers only" cases use it as
// their expectation and "transfers excluded" uses its negation.
bool IsXfer(const TTransRec& R) { return R.Kind == tkTransferFrom || R.Kind == tkTransferTo; }

// Builds the same pseudo-random book every time: two books, four main accounts with three sub
// accounts each, three groups, two opening balances and numbered transactions up to about 240.
// Each case constructs its own copy, so no case sees another's edits.
class GeneratedBook : public BookFixture {
 public:
  int IncCat = 0, ExpCat = 0;

  // The income and expense categories are taken from the categories already in the list. Main
  // accounts of kind 1 get the income one and kind 2 the expense one.
  GeneratedBook() {
    for (TCatRec* C : L.Cats.MasterList()) {
      if (C->Kind == 1 && !IncCat) IncCat = C->CatID;
      if (C->Kind == 2 && !ExpCat) ExpCat = C->CatID;
    }
    AddBook(1, "Bank");
    AddBook(2, "Cash");
    // Each entry is an account number and its kind. The kind also becomes the transaction kind of
    // every normal row drawn for that account, so 100 and 200 give kind-1 rows and 300 and 400
    // give kind-2 rows.
    const int Mains[4][2] = {{100, 1}, {200, 1}, {300, 2}, {400, 2}};
    for (auto [No, Kind] : Mains) {
      AddMain(No, "Main " + std::to_string(No), Kind, Kind == 1 ? IncCat : ExpCat);
      for (int S = 1; S <= 3; ++S) AddSub(No, S, "Sub " + std::to_string(No) + "-" + std::to_string(S), Kind);
    }
    for (int G = 0; G < 3; ++G) AddGroup(G, "Group " + std::to_string(G));

    // A fixed seed makes every run and every GeneratedBook identical, so a failure reproduces and
    // the "at least one match" checks stay valid. Changing the order or number of draws changes
    // the whole book.
    std::mt19937 Rng(17);
    // Gives a value from 0 to N-1 by remainder; for example Pick(4) is one of 0, 1, 2 or 3.
    auto Pick = [&Rng](int N) { return static_cast<int>(Rng() % static_cast<unsigned>(N)); };
    // These references exercise the comparison edges: empty, the same letters in both cases, a
    // prefix of another reference, digit strings that order by bytes and not by value, and a text
    // with a space.
    static const char* Refs[] = {"", "abc", "ABC", "AB", "100", "99", "chq 5", "Zed", "ab"};
    // Notes that differ only by letter case, including accented forms, test that "notes contain"
    // ignores case. The empty note gives rows that no notes search can match.
    static const char* Notes[] = {"Rent for March", "petrol", "PETROL station", "Caf\xC3\xA9 au lait", "CAF\xC3\x89", ""};
    static const double Amounts[] = {1, 5, 10, 10.5, 20, 100};
    // Book 1 gets a positive opening balance and book 2 a negative one, so the negative case lands
    // on the expense side of the book totals. Both records carry number 0, the same number the
    // book is told to expect.
    for (int B = 1; B <= 2; ++B) {
      TTransRec* OB = AddTrans({0, '0', tkOpenBal, D0, B, "", 0, 0, 0, B == 1 ? 250.0 : -30.0});
      L.Books.FindByNo(B).OpenBalNo = 0;
      (void)OB;
    }
    // A transfer takes two numbers, so when one starts at 240 the last number is 241.
    int No = 1;
    while (No <= 240) {
      const TDateTime Date = D0 + Pick(60);
      const int Book = 1 + Pick(2);
      // About three rows in four are enabled, so the state and disabled-only criteria have rows on
      // both sides.
      const bool Enabled = Pick(4) != 0;
      const double Amount = Amounts[Pick(6)];
      // Both halves share date, amount and enabled state. Each half holds its partner's number
      // where a normal row holds the main account, and the other book where a normal row holds the
      // group.
      if (Pick(10) == 0) {  // a transfer: both halves
        // Swaps 1 and 2, so the transfer always crosses between the two books.
        const int Other = 3 - Book;
        AddTrans({No, '0', tkTransferTo, Date, Book, Refs[Pick(9)], No + 1, 0, Other, Amount, Enabled});
        AddTrans({No + 1, '0', tkTransferFrom, Date, Other, Refs[Pick(9)], No, 0, Book, Amount, Enabled});
        // Skips the normal-row draws below, so a transfer consumes only the draws made for it.
        No += 2;
        continue;
      }
      const auto [Main, Kind] = Mains[Pick(4)];
      // Values in a braced list are evaluated left to right, so the draw order, and with it the
      // book, is the same on every compiler. The sub account is 1 to 3 and the group 0 to 2.
      TTransRec* R = AddTrans({No++, '0', Kind, Date, Book, Refs[Pick(9)], Main, 1 + Pick(3), Pick(3), Amount, Enabled});
      // The note is drawn after the row's own values, which keeps the draw order fixed.
      R->Details = Notes[Pick(6)];
    }
    // Opens the book only after every record is in, as a load does.
    Open();
  }

  // What the rules of the account, group and book selections give a transaction.
  bool ExpectedInSelection(const TTransRec& R) const {
    // The transaction selection counts here only for opening balances. For other rows it is
    // checked through the criteria passed to ExpectViewsFollow.
    const bool AnySel = AccountSelActive || GroupSelActive || TransSelActive;
    switch (R.Kind) {
      // An opening balance is shown when no selection is in force, or under any selection when
      // opening balances are used in selections.
      case tkOpenBal: return UseOpenBalInSel || !AnySel;
      case tkTransferFrom:
      // Transfers name no account or group, so an account or group selection drops them; a
      // transaction selection alone keeps them.
      case tkTransferTo: return !(AccountSelActive || GroupSelActive);
      default: {
        // A normal row needs its sub account, its main account and its group all in the selection.
        // Every generated row names ones that exist, so the lookups are not null here.
        const TSubActRec* S = L.SubActs.FindByNo(R.MainActNo, R.SubActNo);
        return S->InSelection && L.MainActs.FindByNo(R.MainActNo)->InSelection &&
               L.Groups.FindPtr(R.GroupNo)->InSelection;
      }
    }
  }

  // Rows and every total against Find (the transaction criteria, as the test states them).
  void ExpectViewsFollow(const Pred& Find) {
    // Book totals are recomputed explicitly because they count every shown row, disabled ones
    // included, as the book totals below expect.
    RecalcBookTotals(L);
    // Expected totals are keyed the way each list identifies its items. A key never touched reads
    // as zero, so an item with no rows must show a zero total.
    std::map<int, Currency> Main, Cat;
    std::map<std::pair<int, int>, Currency> Sub;
    std::map<int, std::pair<Currency, Currency>> Group, Book;
    Currency ListIn = 0, ListEx = 0;
    int Visible = 0;
    for (const TTransRec* R : L.Trans.MasterList()) {
      const bool Shown = ExpectedInSelection(*R) && Find(*R);
      // ViewIndex -1 means hidden. The assertion returns from this function at the first wrong
      // row, so its message names that transaction.
      ASSERT_EQ(R->ViewIndex != -1, Shown) << "transaction " << R->TransNo << " kind " << int(R->Kind);
      if (!Shown) continue;
      ++Visible;
      // A negative opening balance counts as expense by its absolute value, like book 2's -30,
      // which adds 30 to that book's expense side.
      const bool Income = R->Kind == tkIncome || R->Kind == tkTransferFrom || (R->Kind == tkOpenBal && R->Amount >= 0);
      const Currency Abs = R->Amount < 0 ? -R->Amount : R->Amount;
      (Income ? Book[R->BookNo].first : Book[R->BookNo].second) += Abs;
      // List totals include disabled rows only when the applied search asks for them.
      if (R->Enabled || L.Trans.FindIncludesDisabled) (Income ? ListIn : ListEx) += Abs;
      // Account, group and category totals take only enabled normal rows; transfers and opening
      // balances never reach them.
      if (!R->IsNormal() || !R->Enabled) continue;
      Main[R->MainActNo] += R->Amount;
      Sub[{R->MainActNo, R->SubActNo}] += R->Amount;
      (R->Kind == tkIncome ? Group[R->GroupNo].first : Group[R->GroupNo].second) += R->Amount;
      // Categories are reached through the row's main account, so a row adds to its account's
      // category.
      Cat[L.MainActs.FindByNo(R->MainActNo)->CatID] += R->Amount;
    }
    // Every item of every list is checked, not only those with rows, so a stale total left on an
    // emptied item is caught.
    EXPECT_EQ(L.Trans.VisibleCount, Visible);
    EXPECT_EQ(L.Trans.IncomeTotal, ListIn);
    EXPECT_EQ(L.Trans.ExpenseTotal, ListEx);
    for (const TMainActRec* M : L.MainActs.MasterList()) EXPECT_EQ(M->Total, Main[M->ActNo]) << M->ActNo;
    for (const TSubActRec* S : L.SubActs.MasterList())
      EXPECT_EQ(S->Total, (Sub[{S->MainActNo, S->ActNo}])) << S->MainActNo << "-" << S->ActNo;
    for (const TGroupRec* G : L.Groups.MasterList()) {
      EXPECT_EQ(G->IncomeTotal, Group[G->GroupNo].first) << G->GroupNo;
      EXPECT_EQ(G->ExpenseTotal, Group[G->GroupNo].second) << G->GroupNo;
    }
    for (const TCatRec* C : L.Cats.MasterList()) EXPECT_EQ(C->Total, Cat[C->CatID]) << C->CatID;
    for (const TBookRec* B : L.Books.MasterList()) {
      EXPECT_EQ(B->IncomeTotal, Book[B->BookNo].first) << B->Name;
      EXPECT_EQ(B->ExpenseTotal, Book[B->BookNo].second) << B->Name;
    }
  }

  // What the main window does with an applied transaction selection.
  void ApplySearch(const TTransFindCriteria& C) {
    // The selection computes the matches and filters first. The transaction selection flag is set
    // after it and RecalcAll runs last, so the rows and totals reflect the new matches.
    ApplyTransactionSelection(L.Trans, C, true);
    TransSelActive = true;
    RecalcAll(L);
  }
};

// One search case: how to fill the criteria, which rows other than opening balances should match,
// and the expected match for opening balances.
struct TFindCase {
  const char* Name;
  std::function<void(TTransFindCriteria&)> Set;
  Pred Expected;  // for every kind but opening balances
  bool OpenBal;   // what opening balances get (no other selection, UseOpenBalInSel off)
};

// Criteria for the detailed page with every other field at its default, so a case sets only the
// fields it tests.
TTransFindCriteria Detailed() {
  TTransFindCriteria C;
  C.Detailed = true;
  return C;
}

// 10.5 checks that amounts with a fraction compare exactly.
const Currency M10 = CurrencyFromDouble(10), M20 = CurrencyFromDouble(20), M105 = CurrencyFromDouble(10.5);

// Detailed-page cases use the comma operator to reset to Detailed() first and then set fields in
// order, so no field leaks between cases.
const TFindCase FindCases[] = {
    // Quick page.
    {"quick number", [](auto& C) { C.QuickNumber = 12; }, [](auto& R) { return R.TransNo == 12; }, false},
    {"quick reference is case-sensitive", [](auto& C) { C.QuickReference = "abc"; },
     [](auto& R) { return R.Reference == std::string("abc"); }, false},
    {"quick amount", [](auto& C) { C.QuickAmount = M105; }, [](auto& R) { return R.Amount == M105; }, false},
    {"quick disabled only", [](auto& C) { C.QuickDisabledOnly = true; }, [](auto& R) { return !R.Enabled; }, false},
    {"quick transfers only", [](auto& C) { C.QuickTransfersOnly = true; }, IsXfer, false},
    {"quick amount and disabled",
     [](auto& C) {
       // Two quick criteria at once must both hold.
       C.QuickAmount = M10;
       C.QuickDisabledOnly = true;
     },
     [](auto& R) { return R.Amount == M10 && !R.Enabled; }, false},
    // Detailed page: operators of number, reference and amount with their edges.
    {"number equal", [](auto& C) { C = Detailed(), C.NumberOp = foEqual, C.Number1 = 7; },
     [](auto& R) { return R.TransNo == 7; }, true},
    {"number greater", [](auto& C) { C = Detailed(), C.NumberOp = foGreater, C.Number1 = 200; },
     [](auto& R) { return R.TransNo > 200; }, true},
    {"number less", [](auto& C) { C = Detailed(), C.NumberOp = foLess, C.Number1 = 30; },
     [](auto& R) { return R.TransNo < 30; }, true},
    {"number between includes both ends",
     [](auto& C) { C = Detailed(), C.NumberOp = foBetween, C.Number1 = 10, C.Number2 = 20; },
     [](auto& R) { return R.TransNo >= 10 && R.TransNo <= 20; }, true},
    {"number between reversed matches none",
     [](auto& C) { C = Detailed(), C.NumberOp = foBetween, C.Number1 = 10, C.Number2 = 5; },
     [](auto&) { return false; }, true},
    {"reference equal", [](auto& C) { C = Detailed(), C.RefOp = foEqual, C.Ref1 = "ABC"; },
     [](auto& R) { return R.Reference == std::string("ABC"); }, true},
    {"reference greater: a longer text is greater", [](auto& C) { C = Detailed(), C.RefOp = foGreater, C.Ref1 = "AB"; },
     [](auto& R) {
       // Byte order puts lower case above upper case and letters above digits, and a longer text
       // with the same start is greater, so "AB" itself, "", "100" and "99" stay out.
       for (const char* S : {"abc", "ABC", "chq 5", "Zed", "ab"})
         if (R.Reference == S) return true;
       return false;
     },
     true},
    {"reference less: AB before ABC, digits before letters",
     [](auto& C) { C = Detailed(), C.RefOp = foLess, C.Ref1 = "ABC"; },
     [](auto& R) {
       // "AB" is a prefix of "ABC" and so comes before it; digits and the empty text are below
       // every letter.
       for (const char* S : {"", "AB", "100", "99"})
         if (R.Reference == S) return true;
       return false;
     },
     true},
    {"reference between", [](auto& C) { C = Detailed(), C.RefOp = foBetween, C.Ref1 = "99", C.Ref2 = "ABC"; },
     [](auto& R) {
       // Both ends are included. "100" falls below "99" because '1' orders before '9' byte by
       // byte.
       for (const char* S : {"99", "AB", "ABC"})
         if (R.Reference == S) return true;
       return false;
     },
     true},
    {"amount equal", [](auto& C) { C = Detailed(), C.AmountOp = foEqual, C.Amount1 = M10; },
     [](auto& R) { return R.Amount == M10; }, true},
    {"amount greater", [](auto& C) { C = Detailed(), C.AmountOp = foGreater, C.Amount1 = M10; },
     [](auto& R) { return R.Amount > M10; }, true},
    {"amount less", [](auto& C) { C = Detailed(), C.AmountOp = foLess, C.Amount1 = M105; },
     [](auto& R) { return R.Amount < M105; }, true},
    {"amount between includes both ends",
     [](auto& C) { C = Detailed(), C.AmountOp = foBetween, C.Amount1 = M105, C.Amount2 = M20; },
     [](auto& R) { return R.Amount >= M105 && R.Amount <= M20; }, true},
    // Kind, state and transfers.
    {"kind income takes transfers into a book", [](auto& C) { C = Detailed(), C.Kind = fkIncome; },
     [](auto& R) { return R.Kind == tkIncome || R.Kind == tkTransferFrom; }, true},
    {"kind expense takes transfers out of a book", [](auto& C) { C = Detailed(), C.Kind = fkExpense; },
     [](auto& R) { return R.Kind == tkExpense || R.Kind == tkTransferTo; }, true},
    {"state enabled", [](auto& C) { C = Detailed(), C.State = fsEnabled; }, [](auto& R) { return R.Enabled; }, true},
    {"state disabled", [](auto& C) { C = Detailed(), C.State = fsDisabled; }, [](auto& R) { return !R.Enabled; },
     false},
    {"transfers excluded", [](auto& C) { C = Detailed(), C.Transfers = ftExclude; },
     [](auto& R) { return !IsXfer(R); }, true},
    {"transfers only", [](auto& C) { C = Detailed(), C.Transfers = ftOnly; }, IsXfer, true},
    // Notes: any letter case, accented letters too; the other criteria still apply.
    {"notes contain", [](auto& C) { C = Detailed(), C.NotesContain = "Petrol"; },
     [](auto& R) { return R.Details == "petrol" || R.Details == "PETROL station"; }, true},
    {"notes contain an accented letter in either case",
     [](auto& C) { C = Detailed(), C.NotesContain = "caf\xC3\xA9"; },
     [](auto& R) { return R.Details.rfind("Caf", 0) == 0 || R.Details.rfind("CAF", 0) == 0; }, true},
    {"notes with kind and amount",
     [](auto& C) { C = Detailed(), C.NotesContain = "RENT", C.Kind = fkExpense, C.AmountOp = foGreater, C.Amount1 = M10; },
     [](auto& R) { return R.Details == "Rent for March" && R.Kind == tkExpense && R.Amount > M10; }, true},
};

// Each case builds a fresh book, so matches and totals from one case cannot carry into the next.
TEST(TransFind, EveryCriterionGivesTheRowsAndTotalsOfItsRule) {
  for (const TFindCase& Case : FindCases) {
    SCOPED_TRACE(Case.Name);
    GeneratedBook B;
    TTransFindCriteria C;
    Case.Set(C);
    B.ApplySearch(C);
    int Matches = 0;
    for (const TTransRec* R : B.L.Trans.MasterList()) {
      // Opening balances follow the page and state rules rather than the case's predicate, so
      // their expectation comes from the case's own flag.
      const bool Want = R->Kind == tkOpenBal ? Case.OpenBal : Case.Expected(*R);
      ASSERT_EQ(R->FindMatch, Want) << "transaction " << R->TransNo << " kind " << int(R->Kind);
      // Adds one for each matching row that is not an opening balance.
      Matches += R->Kind != tkOpenBal && Want;
    }
    // The list's flag for counting disabled rows must follow what the criteria report.
    EXPECT_EQ(B.L.Trans.FindIncludesDisabled, C.IncludesDisabled());
    // The rows shown and every total must then agree with the rules, using the stored matches as
    // the criteria.
    B.ExpectViewsFollow([](const TTransRec& R) { return R.FindMatch; });
    // A case that matches nothing but opening balances would not show a wrong filter.
    if (std::string(Case.Name) != "number between reversed matches none") {
      EXPECT_GT(Matches, 0);
    }
  }
}

TEST(TransFind, OpeningBalancesFollowPageStateFileAndOtherSelections) {
  struct Row {
    const char* Name;
    // For each row: which page is in use, disabled-only or not, whether a file is open, whether
    // another selection is in force, the opening-balance option, and the expected match.
    bool Detailed, DisabledOnly, FileOpen, OtherSelection, UseOpenBal, Expected;
  } Rows[] = {
      {"quick, option off", false, false, true, false, false, false},
      {"quick, option on", false, false, true, false, true, true},
      {"quick disabled only, option on", false, true, true, false, true, false},
      {"detailed, nothing else in force", true, false, true, false, false, true},
      {"detailed, another selection, option off", true, false, true, true, false, false},
      {"detailed, another selection, option on", true, false, true, true, true, true},
      {"detailed state disabled", true, true, true, false, true, false},
      {"detailed, no file open", true, false, false, false, true, false},
  };
  for (const Row& Rw : Rows) {
    SCOPED_TRACE(Rw.Name);
    GeneratedBook B;
    TTransFindCriteria C;
    C.Detailed = Rw.Detailed;
    // On the detailed page disabled-only is the disabled state; on the quick page it is its own
    // switch.
    if (Rw.Detailed) C.State = Rw.DisabledOnly ? fsDisabled : fsAll;
    else C.QuickDisabledOnly = Rw.DisabledOnly;
    // A group selection stands in for any other selection in force.
    GroupSelActive = Rw.OtherSelection;
    UseOpenBalInSel = Rw.UseOpenBal;
    // Read across the table: the detailed page matches opening balances unless the state is
    // disabled, no file is open, or another selection is in force with the option off. The quick
    // page matches them only with the option on and disabled-only off.
    EXPECT_EQ(OpenBalFindMatch(C, Rw.FileOpen), Rw.Expected);
  }
}

TEST(TransFind, ReferencesOrderByTheFileBytes) {
  // A prefix orders first, and lower case orders above upper case.
  EXPECT_LT(CompareReference("AB", "ABC"), 0);
  EXPECT_GT(CompareReference("abc", "ABC"), 0);
  EXPECT_EQ(CompareReference("", ""), 0);
  // The euro sign is byte 0x80 in the file, below every accented letter, though in UTF-8 it is not.
  EXPECT_LT(CompareReference("\xE2\x82\xAC", "\xC3\xA9"), 0);
  // After a common beginning, and against ASCII: a character the file cannot hold is "?" there.
  const struct {
    const char *A, *B;
    int Sign;
  } Cases[] = {
      {"INV \xE2\x82\xAC" "1", "INV \xC3\xA9", -1}, {"INV \xC3\xA9", "INV z", 1},
      {"X\xC4\x80", "XA", -1},                    {"X\xC4\x80", "X>", 1},
      {"A\xC3\xA9", "A", 1},                      {"A", "A\xC3\xA9", -1},
      {"\xC3\xA9x", "\xC3\xA9x", 0},              {"R12", "R2", -1},
  };
  // Only the sign of the result is checked.
  for (const auto& C : Cases) {
    const int Got = CompareReference(C.A, C.B);
    // Turns any result into -1, 0 or 1 before comparing. "R12" before "R2" shows that digits are
    // not compared by value.
    EXPECT_EQ((Got > 0) - (Got < 0), C.Sign) << C.A << " vs " << C.B;
  }
}

TEST(TransFind, RememberedRecordKeepsOnlyThePageInUse) {
  TTransFindCriteria C;
  C.QuickNumber = 12;
  C.QuickTransfersOnly = true;
  C.NumberOp = foEqual;
  C.Number1 = 3;
  // Quick page in use: the quick fields stay and the detailed ones go back to their defaults.
  TTransFindCriteria Q = C.Remembered();
  EXPECT_EQ(Q.QuickNumber, 12);
  EXPECT_TRUE(Q.QuickTransfersOnly);
  EXPECT_EQ(Q.NumberOp, foAll);
  EXPECT_EQ(Q.Number1, 0);

  C.Detailed = true;
  C.NumberOp = foGreater;
  C.Number2 = 9;  // not used by "Greater Than"
  C.AmountOp = foAll;
  C.Amount1 = M10;
  C.NotesContain = "rent";
  // Detailed page in use: the quick fields are cleared, and a second value the chosen operator
  // ignores is dropped. So is a value whose operator is "all". Notes stay.
  TTransFindCriteria D = C.Remembered();
  EXPECT_EQ(D.QuickNumber, 0);
  EXPECT_FALSE(D.QuickTransfersOnly);
  EXPECT_EQ(D.Number1, 3);
  EXPECT_EQ(D.Number2, 0);
  EXPECT_EQ(D.Amount1, 0);
  EXPECT_EQ(D.NotesContain, "rent");
}

// OK of the dialog filters the worksheet before the caller recomputes: the rows and list totals
// are those of a separate filter pass, whether the worksheet shows the master order or not.
TEST(TransFind, AppliedSelectionFiltersAsTheFilterPassDoes) {
  // Sort code 1 leaves the display list in master order and 2 does not, as the assertion below
  // confirms, so both paths through the filter are covered.
  for (int SortCode : {1, 2}) {
    SCOPED_TRACE(SortCode);
    GeneratedBook B;
    B.L.Trans.SortBy(SortCode);
    ASSERT_EQ(B.L.Trans.MasterList() == B.L.Trans.DisplayList(), SortCode == 1);
    TTransFindCriteria C = Detailed();
    C.State = fsDisabled;  // disabled rows count in the list totals
    C.AmountOp = foLess;
    // Below 20 keeps a good share of rows, so the visible-row check after it is meaningful.
    C.Amount1 = Money(20);
    ApplyTransactionSelection(B.L.Trans, C, true);
    std::vector<int> Rows;
    for (const TTransRec* R : B.L.Trans.MasterList()) Rows.push_back(R->ViewIndex);
    const auto Totals = std::tuple(B.L.Trans.VisibleCount, B.L.Trans.IncomeTotal, B.L.Trans.ExpenseTotal);
    EXPECT_GT(B.L.Trans.VisibleCount, 0);

    // Hides every row before the second pass, so each row it marks visible was marked by that
    // pass.
    for (TTransRec* R : B.L.Trans.MasterList()) R->ViewIndex = -1;
    B.L.Trans.ApplyFilter();
    std::vector<int> Again;
    for (const TTransRec* R : B.L.Trans.MasterList()) Again.push_back(R->ViewIndex);
    // The row positions and list totals must both equal those of the separate pass.
    EXPECT_EQ(Rows, Again);
    EXPECT_EQ(Totals, std::tuple(B.L.Trans.VisibleCount, B.L.Trans.IncomeTotal, B.L.Trans.ExpenseTotal));
  }
}

TEST(TransFind, ProgressRunsFromFiveToSeventy) {
  BookFixture F;
  F.AddBook(1, "Bank");
  F.AddMain(100, "Sales", 1, 1);
  F.AddSub(100, 1, "Shop", 1);
  F.AddGroup(0, "G");
  // 110 enabled incomes on one date and no opening balances, so only number 3 matches.
  for (int I = 1; I <= 110; ++I) F.AddTrans({I, '0', tkIncome, F.D0, 1, "", 100, 1, 0, 1});
  F.Open();
  std::vector<int> Shown;
  TTransFindCriteria C;
  C.QuickNumber = 3;
  // Every progress value given is recorded in order.
  ApplyTransactionSelection(F.L.Trans, C, true, [&](int P) { Shown.push_back(P); });
  ASSERT_GE(Shown.size(), 4u);
  EXPECT_EQ(Shown.front(), 5);
  // Progress starts at 5 and ends 59, 60, 70, without ever going back.
  EXPECT_EQ(std::vector<int>(Shown.end() - 3, Shown.end()), (std::vector<int>{59, 60, 70}));
  EXPECT_TRUE(std::is_sorted(Shown.begin(), Shown.end()));
  // Only transaction 3 matches, and the book has no opening balance, so exactly one row is
  // visible.
  EXPECT_EQ(F.L.Trans.VisibleCount, 1);  // ApplyFilter has run
}

// Changes made in the transaction form: the criteria applied again see the new state.
TEST(TransFind, ReapplyingFollowsEditedAddedAndDeletedTransactions) {
  GeneratedBook B;
  TTransFindCriteria C = Detailed();
  C.AmountOp = foEqual;
  C.Amount1 = M20;
  // The search picks rows of amount 20. The opening balances match too, so the expectation below
  // accepts them.
  B.ApplySearch(C);
  auto Twenty = [](const TTransRec& R) { return R.Kind == tkOpenBal || R.Amount == M20; };

  TTransRec& Edited = B.ByNo(5);
  // Either value change moves transaction 5 across the criterion, so a stale match would show up.
  Edited.Amount = Edited.Amount == M20 ? M10 : M20;
  TTransRec* Added = B.AddTrans({500, '0', tkIncome, B.D1, 1, "", 100, 1, 0, 20});
  // Links the added row to its accounts so the totals can reach them.
  ResolveLinks(B.L);
  TTransRec* Gone = nullptr;
  // Keeps the last such row in master order, so it is never the edited or the added one.
  for (TTransRec* R : B.L.Trans.MasterList())
    if (R->IsNormal() && R->Amount == M20 && R != Added && R != &Edited) Gone = R;
  ASSERT_NE(Gone, nullptr);
  B.L.Trans.Delete(B.L.Trans.IndexOf(Gone));
  // Puts the display list back in master order after the changes.
  B.L.Trans.SortBy(1);

  // Recomputes the matches without filtering; RecalcAll then filters and totals on the new state.
  ComputeFindMatch(B.L.Trans, C, true);
  RecalcAll(B.L);
  EXPECT_NE(Added->ViewIndex, -1);
  B.ExpectViewsFollow(Twenty);
}

// ---- account and group selections ----

TEST(AccountSelection, ChosenSubAccountsNarrowRowsAndTotals) {
  for (bool UseOpenBal : {false, true}) {
    SCOPED_TRACE(UseOpenBal ? "opening balances in selections" : "opening balances out");
    GeneratedBook B;
    UseOpenBalInSel = UseOpenBal;
    // A new selection starts with nothing ticked, as the next check confirms.
    BeginAccountSelection(B.L, true);
    EXPECT_FALSE(AnyAccountPending(B.L));
    // Ticking a main account brings in its sub accounts; unticking a sub under a ticked main, like
    // 100-2, leaves it out.
    B.L.MainActs.FindByNo(100)->SelPending = true;
    B.L.MainActs.FindByNo(300)->SelPending = true;
    B.L.SubActs.FindByNo(100, 2)->SelPending = false;
    // Unticking a sub account under an unticked main account changes nothing; all of 200's sub
    // accounts stay out anyway.
    B.L.SubActs.FindByNo(200, 1)->SelPending = false;  // its main account stays unticked
    ASSERT_TRUE(AnyAccountPending(B.L));
    CommitAccountSelection(B.L);
    RecalcAll(B.L);
    EXPECT_TRUE(AccountSelActive);
    EXPECT_FALSE(B.L.SubActs.FindByNo(100, 2)->InSelection);
    EXPECT_FALSE(B.L.SubActs.FindByNo(200, 3)->InSelection);
    EXPECT_TRUE(B.L.SubActs.FindByNo(300, 3)->InSelection);
    B.ExpectViewsFollow([](const TTransRec&) { return true; });
    int Shown = 0;
    for (const TTransRec* R : B.L.Trans.MasterList())
      if (R->ViewIndex != -1) {
        ++Shown;
        // Transfers are gone; opening balances remain only with the option on.
        EXPECT_TRUE(R->IsNormal() || (UseOpenBal && R->Kind == tkOpenBal));
      }
    EXPECT_GT(Shown, 0);
  }
}

TEST(AccountSelection, EditingRestoresTheChoiceAndCancelCommitsNothing) {
  GeneratedBook B;
  BeginAccountSelection(B.L, true);
  B.L.MainActs.FindByNo(100)->SelPending = true;
  B.L.SubActs.FindByNo(100, 3)->SelPending = false;
  CommitAccountSelection(B.L);

  // Edit: the selection in force comes back, sub accounts of unticked main accounts all ticked.
  BeginAccountSelection(B.L, false);
  EXPECT_TRUE(B.L.MainActs.FindByNo(100)->SelPending);
  EXPECT_FALSE(B.L.MainActs.FindByNo(200)->SelPending);
  EXPECT_FALSE(B.L.SubActs.FindByNo(100, 3)->SelPending);
  EXPECT_TRUE(B.L.SubActs.FindByNo(200, 2)->SelPending);
  // Changes without OK leave the committed choice alone.
  B.L.MainActs.FindByNo(100)->SelPending = false;
  B.L.MainActs.FindByNo(200)->SelPending = true;
  EXPECT_TRUE(B.L.MainActs.FindByNo(100)->InSelection);
  EXPECT_FALSE(B.L.MainActs.FindByNo(200)->InSelection);
  EXPECT_TRUE(B.L.SubActs.FindByNo(100, 1)->InSelection);
  EXPECT_FALSE(B.L.SubActs.FindByNo(200, 1)->InSelection);

  // Editing while no selection is in force starts from nothing ticked.
  ClearAccountSelection(B.L);
  BeginAccountSelection(B.L, false);
  EXPECT_FALSE(AnyAccountPending(B.L));
}

TEST(AccountSelection, CategorySelectionTicksMainAccountsByCategory) {
  GeneratedBook B;
  BeginAccountSelection(B.L, true);
  B.L.SubActs.FindByNo(300, 1)->SelPending = false;
  // Only the expense category is ticked.
  for (TCatRec* C : B.L.Cats.MasterList()) C->SelPending = C->CatID == B.ExpCat;
  // Main accounts follow their category's tick, and every sub account is ticked again, including
  // 300-1, which was unticked just before.
  TickAccountsByCategory(B.L);
  for (const TMainActRec* M : B.L.MainActs.MasterList()) EXPECT_EQ(M->SelPending, M->CatID == B.ExpCat) << M->ActNo;
  for (const TSubActRec* S : B.L.SubActs.MasterList()) EXPECT_TRUE(S->SelPending);
}

TEST(GroupSelection, ChosenGroupsNarrowRowsAndTotalsAndTransfersDropOut) {
  GeneratedBook B;
  BeginGroupSelection(B.L, true);
  EXPECT_FALSE(AnyGroupPending(B.L));
  B.L.Groups.FindPtr(1)->SelPending = true;
  CommitGroupSelection(B.L);
  RecalcAll(B.L);
  B.ExpectViewsFollow([](const TTransRec&) { return true; });
  for (const TTransRec* R : B.L.Trans.MasterList())
    if (R->ViewIndex != -1) {
      // Only group 1's rows remain; transfers, which have no group, are gone as well.
      EXPECT_EQ(R->GroupNo, 1);
    }

  BeginGroupSelection(B.L, false);  // edit: the choice in force
  EXPECT_TRUE(B.L.Groups.FindPtr(1)->SelPending);
  EXPECT_FALSE(B.L.Groups.FindPtr(0)->SelPending);
}

// All three selections together: each narrows on its own, the rows are those that pass all.
TEST(Selections, AccountGroupAndTransactionSelectionsCombine) {
  GeneratedBook B;
  BeginAccountSelection(B.L, true);
  // Each selection is committed on its own; the search then applies on top of both.
  B.L.MainActs.FindByNo(100)->SelPending = B.L.MainActs.FindByNo(300)->SelPending = true;
  CommitAccountSelection(B.L);
  BeginGroupSelection(B.L, true);
  B.L.Groups.FindPtr(0)->SelPending = B.L.Groups.FindPtr(2)->SelPending = true;
  CommitGroupSelection(B.L);
  TTransFindCriteria C = Detailed();
  C.State = fsDisabled;
  B.ApplySearch(C);
  B.ExpectViewsFollow([](const TTransRec& R) { return R.FindMatch; });
}

TEST(Selections, ClearAllEndsEverySelectionAndTheDateRangeOnlyFromTheMainWindow) {
  for (bool FromMain : {true, false}) {
    SCOPED_TRACE(FromMain ? "main window" : "reports");
    GeneratedBook B;
    const TDateTime From = B.L.Trans.DateFrom, To = B.L.Trans.DateTo;
    BeginAccountSelection(B.L, true);
    B.L.MainActs.FindByNo(200)->SelPending = true;
    CommitAccountSelection(B.L);
    BeginGroupSelection(B.L, true);
    B.L.Groups.FindPtr(2)->SelPending = true;
    CommitGroupSelection(B.L);
    TTransFindCriteria C;
    C.QuickDisabledOnly = true;
    B.ApplySearch(C);
    // Sets a date range from day 10 to day 20; limit 1 is the start and limit 2 the end.
    DateRangeActive = true;
    B.L.Trans.SetDateLimit(1, From + 10);
    B.L.Trans.SetDateLimit(2, From + 20);

    // From the main window the date range ends and the limits go back to the whole book; from
    // reports the range and its limits stay.
    ClearAllSelections(B.L, FromMain);
    RecalcAll(B.L);
    // Every selection flag and the list's disabled switch must be off in both cases.
    EXPECT_FALSE(AccountSelActive || GroupSelActive || TransSelActive || B.L.Trans.FindIncludesDisabled);
    EXPECT_EQ(DateRangeActive, !FromMain);
    EXPECT_EQ(B.L.Trans.DateFrom, FromMain ? From : From + 10);
    EXPECT_EQ(B.L.Trans.DateTo, FromMain ? To : From + 20);
    for (const TTransRec* R : B.L.Trans.MasterList()) {
      EXPECT_TRUE(R->FindMatch);
      // A row is visible when its date is within the limits, except that an opening balance is
      // hidden while a date range is in force.
      EXPECT_EQ(R->ViewIndex != -1, R->Date >= B.L.Trans.DateFrom && R->Date <= B.L.Trans.DateTo &&
                                         !(DateRangeActive && R->Kind == tkOpenBal));
    }
    // Every sub account ends both in the selection and ticked, and every group in the selection.
    for (const TSubActRec* S : B.L.SubActs.MasterList()) EXPECT_TRUE(S->InSelection && S->SelPending);
    for (const TGroupRec* G : B.L.Groups.MasterList()) EXPECT_TRUE(G->InSelection);
  }
}
}  // namespace
