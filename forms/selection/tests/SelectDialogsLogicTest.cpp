// The account, category and group selection dialogs' rules on a small book: what the pending
// ticks give, that only OK commits, and what the rows and totals read afterwards.
#include <gtest/gtest.h>

#include "ActSelectLogic.h"
#include "BookFixture.h"
#include "GrpSelectLogic.h"
#include "Selections.h"

namespace {
// Income: Sales (Shop, Online), Interest (Bank); expense: Rent (Office), Staff (Pay, Super).
// Categories: Sales "General Income", Interest "Other Income", Rent "Overheads", Staff "Wages".
class SmallBook : public BookFixture {
 public:
  SmallBook() {
    AddBook(1, "Bank");
    AddBook(2, "Cash");
    AddMain(100, "Sales", 1, Cat("General Income"));
    AddSub(100, 1, "Shop", 1);
    AddSub(100, 2, "Online", 1);
    AddMain(200, "interest", 1, Cat("Other Income"));
    AddSub(200, 1, "Bank", 1);
    AddMain(300, "Rent", 2, Cat("Overheads"));
    AddSub(300, 1, "Office", 2);
    AddMain(400, "Staff", 2, Cat("Wages"));
    AddSub(400, 1, "Pay", 2);
    AddSub(400, 2, "Super", 2);
    AddGroup(0, "Home");
    AddGroup(1, "Work");
    AddTrans({1, '0', tkOpenBal, D0, 1, "", 0, 0, 0, 1000});
    AddTrans({2, '0', tkIncome, D0, 1, "", 100, 1, 0, 100});
    AddTrans({3, '0', tkIncome, D1, 1, "", 100, 2, 1, 40});
    AddTrans({4, '0', tkIncome, D1, 1, "", 200, 1, 0, 5});
    AddTrans({5, '0', tkExpense, D1, 1, "", 300, 1, 1, 30});
    AddTrans({6, '0', tkExpense, D2, 1, "", 400, 1, 1, 50});
    AddTrans({7, '0', tkExpense, D2, 1, "", 400, 2, 0, 8});
    AddTrans({8, '0', tkTransferTo, D2, 1, "", 9, 0, 2, 20});
    AddTrans({9, '0', tkTransferFrom, D2, 2, "", 8, 0, 1, 20});
    Open();
  }
  int Cat(const char* Name) {
    for (const TCatRec* C : L.Cats.MasterList())
      if (C->Name == Name) return C->CatID;
    throw std::runtime_error(Name);
  }
  TMainActRec* Main(int No) { return L.MainActs.FindByNo(No); }
  TSubActRec* Sub(int MainNo, int No) { return L.SubActs.FindByNo(MainNo, No); }
  std::vector<int> Shown() const {
    std::vector<int> Out;
    for (const TTransRec* R : L.Trans.MasterList())
      if (R->ViewIndex != -1) Out.push_back(R->TransNo);
    std::sort(Out.begin(), Out.end());
    return Out;
  }
  // The tree as text: "Main(Sub,Sub)" per ticked main account.
  static std::string TreeText(const TActSelectLogic& A) {
    std::string Out;
    for (const TSelectedMain& N : A.Tree()) {
      Out += N.Main->Name + "(";
      for (const TSubActRec* S : N.Subs) Out += S->Name + (S == N.Subs.back() ? "" : ",");
      Out += ")";
    }
    return Out;
  }
};
}  // namespace

TEST(AccountSelectDialog, TicksBuildTheTreeAndOnlyOKCommits) {
  SmallBook B;
  TActSelectLogic A(B.L);
  A.Open(true);
  EXPECT_FALSE(A.OKEnabled());
  EXPECT_EQ(SmallBook::TreeText(A), "");

  // A ticked main account brings all its sub accounts; the sub list takes ticks only while the
  // highlighted main account is ticked.
  A.Highlight(B.Main(100));
  EXPECT_FALSE(A.SubTicksEnabled());
  A.TickMain(B.Main(100), true);
  EXPECT_TRUE(A.SubTicksEnabled());
  EXPECT_TRUE(A.OKEnabled());
  A.TickSub(B.Sub(100, 1), false);
  A.TickMain(B.Main(400), true);
  // By name, ignoring case: "interest" sorts before "Rent" and "Sales".
  A.TickMain(B.Main(200), true);
  EXPECT_EQ(SmallBook::TreeText(A), "interest(Bank)Sales(Online)Staff(Pay,Super)");

  // Unticking a main account and ticking it again brings back the sub accounts ticked before.
  A.TickMain(B.Main(100), false);
  EXPECT_FALSE(A.SubTicksEnabled());
  A.TickMain(B.Main(100), true);
  EXPECT_EQ(SmallBook::TreeText(A), "interest(Bank)Sales(Online)Staff(Pay,Super)");
  A.SetAllMains(1, false);  // "UnSelect All" of the income list
  EXPECT_EQ(SmallBook::TreeText(A), "Staff(Pay,Super)");
  EXPECT_FALSE(A.SubTicksEnabled());

  // Nothing committed yet (Cancel leaves InSelection untouched).
  EXPECT_FALSE(AccountSelActive);
  for (const TSubActRec* S : B.L.SubActs.MasterList()) EXPECT_TRUE(S->InSelection);

  A.SetAllMains(1, true);
  A.Commit();
  RecalcAll(B.L);
  EXPECT_TRUE(AccountSelActive);
  // Shop (2) unticked; transfers (8, 9) and the opening balance drop out.
  EXPECT_EQ(B.Shown(), (std::vector<int>{3, 4, 6, 7}));
  EXPECT_EQ(B.Main(100)->Total, Money(40));
  EXPECT_EQ(B.L.Trans.IncomeTotal, Money(45));
  EXPECT_EQ(B.L.Trans.ExpenseTotal, Money(58));
  EXPECT_EQ(B.L.Groups.FindPtr(1)->ExpenseTotal, Money(50));

  // Edit: the selection in force comes back; Cancel after changes commits nothing.
  TActSelectLogic Edit(B.L);
  Edit.Open(false);
  EXPECT_EQ(SmallBook::TreeText(Edit), "interest(Bank)Sales(Online)Staff(Pay,Super)");
  Edit.Reset();
  EXPECT_FALSE(Edit.OKEnabled());
  EXPECT_EQ(Edit.Highlighted(), nullptr);
  RecalcAll(B.L);
  EXPECT_EQ(B.Shown(), (std::vector<int>{3, 4, 6, 7}));

  // Clear Selection: everything back, and the next opening to edit starts from nothing.
  ClearAccountSelection(B.L);
  RecalcAll(B.L);
  EXPECT_EQ(B.Shown(), (std::vector<int>{1, 2, 3, 4, 5, 6, 7, 8, 9}));
  Edit.Open(false);
  EXPECT_EQ(SmallBook::TreeText(Edit), "");
}

TEST(AccountSelectDialog, OpeningBalancesFollowTheOption) {
  for (bool UseOpenBal : {false, true}) {
    SmallBook B;
    UseOpenBalInSel = UseOpenBal;
    TActSelectLogic A(B.L);
    A.Open(true);
    A.TickMain(B.Main(300), true);
    A.Commit();
    RecalcAll(B.L);
    EXPECT_EQ(B.Shown(), UseOpenBal ? (std::vector<int>{1, 5}) : (std::vector<int>{5}));
  }
}

// "Category &Selection" with "Wages" ticked: exactly the main accounts of that category, each
// with all its sub accounts (an earlier untick of a sub account is undone).
TEST(AccountSelectDialog, CategorySelectionTicksByCategory) {
  SmallBook B;
  TActSelectLogic A(B.L);
  A.Open(true);
  A.TickMain(B.Main(100), true);
  A.TickSub(B.Sub(400, 2), false);

  TCatSelectLogic C(B.L);
  C.Open();
  EXPECT_TRUE(C.OKEnabled());  // at opening, an empty choice may be applied
  C.Tick(B.L.Cats.FindPtr(static_cast<std::int16_t>(B.Cat("Wages"))), true);
  EXPECT_TRUE(C.OKEnabled());
  A.ApplyCategories();
  EXPECT_EQ(SmallBook::TreeText(A), "Staff(Pay,Super)");

  // Reopened, nothing is ticked; a change that leaves nothing ticked disables OK.
  C.Open();
  for (const TCatRec* R : B.L.Cats.MasterList()) EXPECT_FALSE(R->SelPending);
  C.SetAll(2, true);
  EXPECT_TRUE(C.OKEnabled());
  C.SetAll(2, false);
  EXPECT_FALSE(C.OKEnabled());
  C.SetAll(1, true);
  C.Reset();
  EXPECT_FALSE(C.OKEnabled());
  // OK on an empty choice (only possible at opening) unticks every main account.
  C.Open();
  A.ApplyCategories();
  EXPECT_FALSE(A.OKEnabled());
}

TEST(GroupSelectDialog, PendingTicksCommitOnOKOnly) {
  SmallBook B;
  TGrpSelectLogic G(B.L);
  G.Open(true);
  EXPECT_FALSE(G.OKEnabled());
  G.Tick(B.L.Groups.FindPtr(1), true);
  EXPECT_TRUE(G.OKEnabled());
  EXPECT_FALSE(GroupSelActive);
  EXPECT_TRUE(B.L.Groups.FindPtr(0)->InSelection);
  G.Commit();
  RecalcAll(B.L);
  EXPECT_TRUE(GroupSelActive);
  EXPECT_EQ(B.Shown(), (std::vector<int>{3, 5, 6}));
  EXPECT_EQ(B.L.Trans.IncomeTotal, Money(40));
  EXPECT_EQ(B.L.Trans.ExpenseTotal, Money(80));
  EXPECT_EQ(B.Main(400)->Total, Money(50));

  // Edit: the choice in force; "UnSelect All" disables OK, so nothing empty can be committed.
  G.Open(false);
  EXPECT_FALSE(B.L.Groups.FindPtr(0)->SelPending);
  EXPECT_TRUE(B.L.Groups.FindPtr(1)->SelPending);
  G.SetAll(false);
  EXPECT_FALSE(G.OKEnabled());
  G.SetAll(true);
  EXPECT_TRUE(G.OKEnabled());
  // Cancelled: still only group 1.
  RecalcAll(B.L);
  EXPECT_EQ(B.Shown(), (std::vector<int>{3, 5, 6}));

  ClearGroupSelection(B.L);
  RecalcAll(B.L);
  EXPECT_EQ(B.Shown(), (std::vector<int>{1, 2, 3, 4, 5, 6, 7, 8, 9}));
  G.Open(false);
  EXPECT_FALSE(G.OKEnabled());
}
