// The review dialog's rules: which lines start ticked and which can be, the user's changes of a
// proposal, remembering one as a rule and what that proposes for the other lines, the summary.
#include <gtest/gtest.h>

#include "BookFixture.h"
#include "ImportReviewLogic.h"
#include "MoneyFormat.h"

namespace {
TReviewLine MakeLine(double Amount, const char* Description, int Main, int Sub, int Group,
                 TLineState State = TLineState::New) {
  TReviewLine L;
  L.Source.Date = EncodeDate(2025, 12, 3);
  L.Source.Amount = Money(Amount);
  L.Source.Description = Description;
  L.MainActNo = Main;
  L.SubActNo = Sub;
  L.GroupNo = Group;
  L.From = Main ? TReviewLine::pfRule : TReviewLine::pfNone;
  L.State = State;
  L.Ticked = true;  // whatever the review says, the dialog decides
  return L;
}

class ReviewLogic : public ::testing::Test, public BookFixture {
 protected:
  TImportRules Rules;
  int Saves = 0;
  bool SaveFails = false;

  void SetUp() override {
    AddBook(0, "Cheque");
    AddBook(1, "Savings");
    AddMain(100, "Sales", 1, 0);
    AddMain(110, "Interest", 1, 0);
    AddMain(200, "Groceries", 2, 2);
    AddMain(300, "Rent", 2, 2);
    AddSub(100, 1, "Counter", 1);
    AddSub(110, 1, "Bank", 1);
    AddSub(200, 1, "Tesco", 2);
    AddSub(200, 2, "Aldi", 2);
    AddSub(300, 1, "Landlord", 2);
    AddGroup(0, "General");
    AddGroup(1, "Household");
    Open();
  }

  TImportReviewLogic Logic() {
    TImportReview R;
    R.BookNo = 0;
    R.Lines = {MakeLine(2500, "SALARY ACME", 100, 1, 0),
               MakeLine(-45.20, "TESCO STORES 2231", 0, 0, -1),
               MakeLine(-12, "TESCO STORES 99", 0, 0, -1),
               MakeLine(5, "TESCO REFUND", 0, 0, -1),
               MakeLine(-1200, "RENT DECEMBER", 300, 1, 1, TLineState::LikelyDuplicate),
               MakeLine(-9.99, "OLD", 200, 2, 1, TLineState::Refused)};
    for (TReviewLine& Line : R.Lines) Line.BookNo = 0;
    return TImportReviewLogic(L, R, Rules, [this](const TImportRules&) {
      ++Saves;
      return !SaveFails;
    });
  }
  static std::vector<bool> Ticks(const TImportReviewLogic& R) {
    std::vector<bool> T;
    for (int I = 0; I < R.Count(); ++I) T.push_back(R.Line(I).Ticked);
    return T;
  }
};
}  // namespace

TEST_F(ReviewLogic, OnlyNewAssignedLinesStartTickedAndUnassignedOnesCannotBe) {
  TImportReviewLogic R = Logic();
  EXPECT_EQ(Ticks(R), (std::vector<bool>{true, false, false, false, false, false}));
  EXPECT_FALSE(R.SetTicked(1, true));  // no accounts yet
  EXPECT_FALSE(R.SetTicked(5, true));  // refused
  EXPECT_TRUE(R.SetTicked(4, true));   // a likely duplicate the user wants after all
  EXPECT_TRUE(R.SetTicked(0, false));
  EXPECT_EQ(Ticks(R), (std::vector<bool>{false, false, false, false, true, false}));
}

TEST_F(ReviewLogic, ChangingTheAccountsOfALine) {
  TImportReviewLogic R = Logic();
  // Two sub accounts: the user must choose one; then the group 0 is a real choice.
  EXPECT_TRUE(R.SetMainAct(1, 200));
  EXPECT_EQ(R.Line(1).SubActNo, 0);
  EXPECT_FALSE(R.CanTick(1));
  EXPECT_TRUE(R.SetSubAct(1, 2));
  EXPECT_FALSE(R.Line(1).Assigned());
  EXPECT_TRUE(R.SetGroup(1, 0));
  EXPECT_TRUE(R.Line(1).Assigned());
  EXPECT_TRUE(R.Line(1).Ticked);  // assigning a new line means importing it
  EXPECT_EQ(R.Line(1).From, TReviewLine::pfUser);
  EXPECT_EQ(R.SubActText(1), "Aldi");
  EXPECT_EQ(R.GroupText(1), "General");
  // Another main account: its only sub account is taken; a sub account of another is refused.
  EXPECT_TRUE(R.SetMainAct(1, 300));
  EXPECT_EQ(R.Line(1).SubActNo, 1);
  EXPECT_FALSE(R.SetSubAct(1, 2));
  EXPECT_FALSE(R.SetGroup(1, 7));
  EXPECT_FALSE(R.SetMainAct(1, 300));
  // An unticked line stays unticked when its accounts change.
  EXPECT_TRUE(R.SetTicked(1, false));
  EXPECT_TRUE(R.SetGroup(1, 1));
  EXPECT_FALSE(R.Line(1).Ticked);
}

TEST_F(ReviewLogic, CombosOfferTheAccountsOfTheLinesKindByName) {
  TImportReviewLogic R = Logic();
  const auto Names = [](const auto& Recs) {
    std::vector<std::string> N;
    for (const auto* Rec : Recs) N.push_back(Rec->Name);
    return N;
  };
  EXPECT_EQ(Names(R.MainActsFor(0)), (std::vector<std::string>{"Interest", "Sales"}));
  EXPECT_EQ(Names(R.MainActsFor(1)), (std::vector<std::string>{"Groceries", "Rent"}));
  EXPECT_TRUE(R.SubActsFor(1).empty());
  R.SetMainAct(1, 200);
  EXPECT_EQ(Names(R.SubActsFor(1)), (std::vector<std::string>{"Aldi", "Tesco"}));
  EXPECT_EQ(Names(R.Groups()), (std::vector<std::string>{"General", "Household"}));
}

TEST_F(ReviewLogic, RememberingAChangeProposesItForTheOtherUnassignedLines) {
  TImportReviewLogic R = Logic();
  EXPECT_FALSE(R.OfferRule(0));  // a rule's proposal the user left alone
  R.SetMainAct(1, 200);
  R.SetSubAct(1, 1);
  EXPECT_FALSE(R.OfferRule(1));  // not assigned yet
  R.SetGroup(1, 1);
  ASSERT_TRUE(R.OfferRule(1));
  ASSERT_TRUE(R.RememberRule(1, "tesco"));
  EXPECT_EQ(Saves, 1);
  ASSERT_EQ(Rules.Items.size(), 1u);
  EXPECT_EQ(Rules.Items[0].Pattern, "tesco");
  EXPECT_EQ(Rules.Items[0].MainActNo, 200);
  EXPECT_EQ(Rules.Items[0].GroupNo, 1);
  // The other expense line takes it; the refund (money in) does not fit an expense account.
  EXPECT_EQ(R.Line(2).MainActNo, 200);
  EXPECT_EQ(R.Line(2).From, TReviewLine::pfRule);
  EXPECT_TRUE(R.Line(2).Ticked);
  EXPECT_FALSE(R.Line(3).Assigned());
  EXPECT_FALSE(R.OfferRule(1));  // the rules give it now

  const TImportReviewLogic::TSummary S = R.Summary();
  EXPECT_EQ(S.ToImport, 3);
  EXPECT_EQ(S.In, Money(2500));
  EXPECT_EQ(S.Out, Money(57.20));
  EXPECT_EQ(R.SummaryText(), "3 lines to import: in " + FormatMoney(Money(2500)) + ", out " + FormatMoney(Money(57.20)));
}

TEST_F(ReviewLogic, ARuleThatCannotBeSavedIsNotKept) {
  TImportReviewLogic R = Logic();
  R.SetMainAct(1, 300);
  R.SetGroup(1, 1);
  SaveFails = true;
  EXPECT_FALSE(R.RememberRule(1, "TESCO"));
  EXPECT_TRUE(Rules.Items.empty());
  EXPECT_FALSE(R.Line(2).Assigned());
  EXPECT_FALSE(R.RememberRule(1, "   "));
}

// The first rule that matches but does not fit the line's kind is passed over for the next.
TEST_F(ReviewLogic, ReproposalSkipsRulesOfTheWrongKind) {
  Rules.Items = {{"TESCO", false, 200, 1, 1}, {"refund", false, 110, 1, 0}};
  TImportReviewLogic R = Logic();
  R.SetMainAct(2, 300);  // the user's own choice stays
  EXPECT_EQ(R.Repropose(), 2);
  EXPECT_EQ(R.Line(1).MainActNo, 200);
  EXPECT_EQ(R.Line(2).MainActNo, 300);
  EXPECT_EQ(R.Line(3).MainActNo, 110);
  EXPECT_EQ(R.Line(3).GroupNo, 0);
  EXPECT_EQ(R.Repropose(), 0);
}

// The main account's combo box also offers the other books: the line becomes a transfer, and a
// main account makes it income or expense again.
TEST_F(ReviewLogic, ALineBecomesATransferAndBack) {
  TImportReviewLogic R = Logic();
  ASSERT_EQ(R.TransferBooksFor(1).size(), 1u);
  EXPECT_EQ(R.TransferBooksFor(1)[0]->Name, "Savings");
  EXPECT_FALSE(R.SetTransfer(1, 0));  // not its own book
  EXPECT_TRUE(R.SetTransfer(1, 1));
  EXPECT_TRUE(R.Line(1).IsTransfer());
  EXPECT_TRUE(R.Line(1).Assigned());
  EXPECT_TRUE(R.Line(1).Ticked);
  EXPECT_EQ(R.MainActText(1), "Transfer to Savings");
  EXPECT_EQ(R.MainActText(3), "");
  EXPECT_TRUE(R.SetTransfer(3, 1));
  EXPECT_EQ(R.MainActText(3), "Transfer from Savings");  // money in
  EXPECT_FALSE(R.OfferRule(1));  // a transfer is no rule's account
  EXPECT_EQ(R.Summary().ToImport, 3);
  EXPECT_TRUE(R.SetMainAct(1, 300));
  EXPECT_FALSE(R.Line(1).IsTransfer());
  EXPECT_EQ(R.SubActText(1), "Landlord");
}

// A part of a split line that follows the line shows the line's accounts; choosing its own makes
// it keep them when the line's change.
TEST_F(ReviewLogic, PartsOfASplitLineFollowTheLineUntilGivenTheirOwn) {
  TImportReview Review;
  TReviewLine Split = MakeLine(-30, "MARKET", 200, 1, 0);
  Split.Source.Splits = {{Money(-20), "Food", ""}, {Money(-10), "Flat", ""}};
  Split.Parts = {TPartProposal{300, 1, 1, pfNameMatch, true}, TPartProposal{}};
  Review.Lines = {Split};
  TImportReviewLogic R(L, Review, Rules, {});
  EXPECT_EQ(R.PartMainActText(0, 0), "Rent");
  EXPECT_EQ(R.PartMainActText(0, 1), "Groceries");  // the line's
  EXPECT_TRUE(R.TransferBooksFor(0).empty());        // a split line is no transfer
  EXPECT_TRUE(R.SetMainAct(0, 300));
  EXPECT_EQ(R.PartSubActText(0, 1), "Landlord");
  EXPECT_TRUE(R.SetPartMainAct(0, 1, 200));
  EXPECT_TRUE(R.Line(0).Parts[1].Own);
  EXPECT_EQ(R.PartSubActText(0, 1), "Tesco");  // the number it showed, within the new main account
  EXPECT_TRUE(R.SetPartSubAct(0, 1, 2));
  EXPECT_EQ(R.PartSubActText(0, 1), "Aldi");
  EXPECT_EQ(R.PartGroupText(0, 1), "General");  // the line's group, now its own
  EXPECT_FALSE(R.SetPartGroup(0, 1, 0));  // no change
  EXPECT_TRUE(R.SetGroup(0, 1));
  EXPECT_EQ(R.GroupText(0), "Household");
  EXPECT_EQ(R.PartGroupText(0, 1), "General");  // the line's change passes it by
  EXPECT_TRUE(R.Line(0).Assigned());
  EXPECT_FALSE(R.Line(0).NeedsLineProposal());
}

TEST(ImportResultText, SaysWhatWasWrittenAndSkipped) {
  const auto Result = [](int Written, int Skipped, int Refused, const char* Error) {
    TImportResult R;
    R.Written = Written;
    R.Skipped = Skipped;
    R.Refused = Refused;
    R.Error = Error;
    return R;
  };
  const std::pair<TImportResult, const char*> Cases[] = {
      {Result(3, 2, 0, ""), "3 transactions written, 2 skipped."},
      {Result(1, 0, 1, ""), "1 transaction written, 0 skipped, 1 refused."},
      {Result(0, 4, 0, "disk full"), "Nothing was imported: disk full"},
  };
  for (const auto& [R, Text] : Cases) EXPECT_EQ(ImportResultText(R), Text);
}
