// The import engine on a small generated book: proposals, duplicates, refusals and writing, the
// fixture statements written through a book file and read back.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>

#include "BookRecords.h"
#include "CfbStorage.h"
#include "ImportReview.h"
#include "ImportTestBook.h"
#include "MoneyFormat.h"
#include "TransactRules.h"

namespace {

// Records keep a positive amount plus a kind, while statement lines are signed with money in
// positive. Income stays positive and any other kind is negated: a 30.00 expense stored as 300000
// gives -300000.
Currency Signed(const TTransRec& R) { return R.Kind == tkIncome ? R.Amount : -R.Amount; }

std::string ReadFile(const std::string& Name) {
  std::ifstream F(Name, std::ios::binary);
  std::ostringstream S;
  S << F.rdbuf();
  return S.str();
}

std::string Data(const std::string& Name) { return std::string(QB_READER_DATA) + "/" + Name; }

// Size of the transactions stream of a file (a copy is read: the file may be open and locked).
std::uint64_t TransStreamSize(const std::string& File) {
  // The copy replaces any copy a previous run left behind, and it is removed before returning.
  const std::string Copy = File + ".peek";
  std::filesystem::copy_file(File, Copy, std::filesystem::copy_options::overwrite_existing);
  // The size stays 0 when either the storage or the stream fails to open, so a failed read shows
  // up as a size mismatch in the caller's check.
  cfb::Storage Root;
  cfb::Stream S;
  std::uint64_t Size = 0;
  if (cfb::Storage::openFile(Copy, cfb::OpenMode::ReadOnly, Root) == cfb::Result::Ok &&
      Root.openStream(StreamName::Transactions, S) == cfb::Result::Ok)
    Size = S.size();
  // The stream and its storage are released before the copy is deleted.
  S.release();
  Root.release();
  std::filesystem::remove(Copy);
  return Size;
}

// ---------------------------------------------------------------- fixtures through a book file

struct TFixture {
  // Format defaults to Csv, so a CSV fixture is read with its Mapping. The OFX, QIF and CAMT
  // entries pass Auto with an empty mapping.
  const char* File;
  TCsvMapping Mapping;
  TStatementFormat Format = TStatementFormat::Csv;
};

std::vector<TFixture> Fixtures() {
  // Columns are zero-based. AmountColumn -1 means there is no single amount column, so money out
  // comes from the third column and money in from the fourth.
  TCsvMapping DebitCredit;
  DebitCredit.Delimiter = ';';
  DebitCredit.SkipLines = 2;
  DebitCredit.DateFormat = "dd.MM.yyyy";
  DebitCredit.AmountColumn = -1;
  DebitCredit.DebitColumn = 2;
  DebitCredit.CreditColumn = 3;
  DebitCredit.DecimalSeparator = ',';
  DebitCredit.ThousandsSeparator = '.';
  DebitCredit.DescriptionColumn = 1;
  // The default delimiter and decimal separator are kept, with a comma between thousands.
  TCsvMapping Iso;
  Iso.DateFormat = "yyyy-MM-dd";
  Iso.ReferenceColumn = 1;
  Iso.DescriptionColumn = 2;
  Iso.AmountColumn = 3;
  Iso.ThousandsSeparator = ',';
  // Semicolon-separated, with a comma for decimals and a space between thousands, in Windows-1252
  // text.
  TCsvMapping French;
  French.Delimiter = ';';
  French.DecimalSeparator = ',';
  French.ThousandsSeparator = ' ';
  French.Windows1252 = true;
  French.DescriptionColumn = 1;
  French.AmountColumn = 2;
  return {{"signed_ddmmyyyy.csv", TCsvMapping{}},
          {"debit_credit_semicolon.csv", DebitCredit},
          {"quoted_reference_iso.csv", Iso},
          {"windows1252.csv", French},
          {"statement_v1.ofx", {}, TStatementFormat::Auto},
          {"statement_v2.ofx", {}, TStatementFormat::Auto},
          {"bank.qif", {}, TStatementFormat::Auto},
          {"card_splits.qif", {}, TStatementFormat::Auto},
          {"camt053_v02.xml", {}, TStatementFormat::Auto}};
}

// For each fixture, a fresh book is created and its balance and sub account totals are noted. The
// statement is reviewed and written, then the book is reopened. Each transaction, the stream size,
// the balance and the totals are checked, and the same statement is reviewed again.
TEST(ImportFixtures, WrittenTransactionsEqualTheLinesTotalsFollowAndReimportAddsNothing) {
  const std::string Dir = TempDir();
  for (const TFixture& F : Fixtures()) {
    SCOPED_TRACE(F.File);
    const TStatement St = ReadStatementFile(Data(F.File), F.Format, &F.Mapping);
    // At least three lines, so that each format exercises several lines and not just one.
    ASSERT_GE(St.Lines.size(), 3u);
    const std::string Book = Dir + "/" + F.File + ".qbk";
    TFileBook::Create(Book);
    std::int32_t FirstNo = 0;
    Currency Before = 0, Sum = 0;
    std::map<std::pair<int, int>, Currency> ByAccount, TotalsBefore;
    TFitIdMemory Seen;
    {
      // This scope closes the book before it is reopened below, so the checks see what the file
      // kept, not what memory held.
      TFileBook B(Book);
      // Totals are recalculated before they are noted, so they are computed the same way as after
      // the write.
      RecalcBookTotals(B.L);
      Before = B.L.Books.FindByNo(0).Balance();
      for (const TSubActRec* S : B.L.SubActs.MasterList()) TotalsBefore[{S->MainActNo, S->ActNo}] = S->Total;
      FirstNo = B.L.Trans.NextTransNo();
      // Book 0 is used with no rules. Seen is shared with the second review below, which must
      // recognise the bank numbers this write remembers.
      const TImportReview R = BuildImportReview(B.L, 0, St, {}, Seen, BookDefaults());
      for (const TReviewLine& Line : R.Lines) {
        EXPECT_EQ(Line.State, TLineState::New) << Line.Source.Description << ": " << Line.Why;
        EXPECT_TRUE(Line.Writable()) << Line.Source.Description;
        Sum += Line.Source.Amount;
        const std::vector<TStatementSplit>& Splits = Line.Source.Splits;
        // The loop runs at least once: a line without splits counts as one part carrying the
        // line's amount, while a line with two splits runs for P = 0 and 1.
        for (std::size_t P = 0; P < std::max<std::size_t>(Splits.size(), 1); ++P) {
          const TPartProposal A = Line.PartAccounts(P);
          const Currency Amount = Splits.empty() ? Line.Source.Amount : Splits[P].Amount;
          // An account's total rises by the unsigned amount whether money goes in or out. A -30.00
          // part adds 300000 to its account.
          ByAccount[{A.MainActNo, A.SubActNo}] += Amount < 0 ? -Amount : Amount;
        }
      }
      const TImportResult W = WriteImportReview(B.L, R, Seen);
      EXPECT_EQ(W.Error, "");
      // Every statement line must become one transaction, splits included.
      EXPECT_EQ(W.Written, static_cast<int>(St.Lines.size()));
      // Writing must not ask the user anything.
      EXPECT_EQ(B.Prompts.Shown.size(), 0u);
      EXPECT_FALSE(B.FM->ReadOnly);
    }
    TFileBook B(Book);  // what the file kept
    std::map<std::int32_t, std::vector<const TTransRec*>> New;  // by number, parts in letter order
    // Transactions numbered from FirstNo are the new ones, and all parts of one split transaction
    // share a number.
    for (const TTransRec* T : B.L.Trans.MasterList())
      if (T->TransNo >= FirstNo) New[T->TransNo].push_back(T);
    ASSERT_EQ(New.size(), St.Lines.size());
    for (std::size_t I = 0; I < St.Lines.size(); ++I) {
      const TStatementLine& S = St.Lines[I];
      SCOPED_TRACE(S.Description);
      std::vector<const TTransRec*>& Parts = New[FirstNo + static_cast<int>(I)];
      // Parts are sorted by letter so that part P lines up with split P.
      std::sort(Parts.begin(), Parts.end(), [](auto* X, auto* Y) { return X->SplitLetter < Y->SplitLetter; });
      ASSERT_EQ(Parts.size(), std::max<std::size_t>(1, S.Splits.size()));
      for (std::size_t P = 0; P < Parts.size(); ++P) {
        const TTransRec& T = *Parts[P];
        EXPECT_EQ(T.Date, S.Date);
        EXPECT_EQ(Signed(T), S.Splits.empty() ? S.Amount : S.Splits[P].Amount);
        EXPECT_EQ(T.Reference, S.Reference);
        // Only a prefix match is required, because a split's memo can follow the description, as
        // in "Market - veg".
        EXPECT_EQ(T.Details.compare(0, S.Description.size(), S.Description), 0) << T.Details;
        EXPECT_EQ(T.BookNo, 0);
        // An unsplit transaction has letter '0', and split parts take 'A', 'B' and so on in split
        // order.
        EXPECT_EQ(T.SplitLetter, S.Splits.empty() ? '0' : static_cast<char>('A' + P));
      }
    }
    // The room made for the batch's records was cut off again on closing.
    EXPECT_EQ(TransStreamSize(Book), static_cast<std::uint64_t>(B.L.Trans.Count()) * TransRecSize);
    // The balance must move by the signed sum of the lines: money in adds and money out subtracts.
    RecalcBookTotals(B.L);
    EXPECT_EQ(B.L.Books.FindByNo(0).Balance(), Before + Sum);
    // Each account touched must have risen by exactly the unsigned amounts gathered above.
    for (const auto& [Act, Amount] : ByAccount)
      EXPECT_EQ(B.L.SubActs.FindByNo(Act.first, Act.second)->Total, TotalsBefore[Act] + Amount)
          << Act.first << "-" << Act.second;

    // The same statement again: every line is found (OFX and CAMT by their remembered bank
    // numbers), nothing is written.
    const TImportReview Again = BuildImportReview(B.L, 0, St, {}, Seen, BookDefaults());
    // Lines with a bank number are recognised through Seen as already imported. Lines without one
    // match an existing transaction and are only likely duplicates.
    for (const TReviewLine& Line : Again.Lines) {
      EXPECT_EQ(Line.State, Line.Source.FitId.empty() ? TLineState::LikelyDuplicate : TLineState::AlreadyImported)
          << Line.Source.Description;
      EXPECT_FALSE(Line.Ticked);
    }
    const int Count = B.L.Trans.Count();
    // Nothing is ticked, so nothing is written and the count stays put.
    EXPECT_EQ(WriteImportReview(B.L, Again, Seen).Written, 0);
    EXPECT_EQ(B.L.Trans.Count(), Count);
  }
  std::filesystem::remove_all(Dir);
}

// A copy taken while the book is still open after the write stands for a killed program. It must
// open undamaged and hold both new transactions.
TEST(ImportFixtures, ABookKilledAfterTheImportOpensWithEveryLine) {
  const std::string Dir = TempDir(), Book = Dir + "/killed.qbk";
  TFileBook::Create(Book);
  const TStatement St = StatementOf({Line(2025, 12, 3, -1000, "One"), Line(2025, 12, 4, 2000, "Two")});
  int Before = 0;
  {
    TFileBook B(Book);
    Before = B.L.Trans.Count();
    TFitIdMemory Seen;
    // Both lines are new and ticked, so both are written.
    ASSERT_EQ(WriteImportReview(B.L, BuildImportReview(B.L, 0, St, {}, Seen, BookDefaults()), Seen).Written, 2);
    // Never closed: the file as a killed program leaves it.
    std::filesystem::copy_file(Book, Dir + "/copy.qbk");
    // The original is closed only after the copy was taken, so the copy keeps the state of a file
    // that was never closed.
    B.FM->Close(true, false);
  }
  TFileBook Copy(Dir + "/copy.qbk");
  EXPECT_EQ(Copy.L.Trans.Count(), Before + 2);
  EXPECT_FALSE(Copy.FM->Damaged);
  Copy.Close();
  std::filesystem::remove_all(Dir);
}

// ---------------------------------------------------------------- duplicates

TEST(ImportDuplicates, OverlappingStatementsAddOnlyTheNewLines) {
  // A memory book is enough here: Seen and the transaction count carry the outcome.
  TMemoryBook B;
  TFitIdMemory Seen;
  // Every line has its own bank number, F1 to F5.
  const TStatementLine A = Line(2025, 12, 3, -1000, "Shop", "", "F1"), Bl = Line(2025, 12, 4, -2000, "Shop", "", "F2"),
                       C = Line(2025, 12, 5, 3000, "Pay", "", "F3"), D = Line(2025, 12, 6, -1000, "Shop", "", "F4"),
                       E = Line(2025, 12, 30, -4000, "Shop", "", "F5");
  // The first statement writes A, Bl and C and remembers F1 to F3.
  ASSERT_EQ(WriteImportReview(B.L, BuildImportReview(B.L, 0, StatementOf({A, Bl, C}), {}, Seen, BookDefaults()), Seen).Written, 3);
  // The second statement overlaps the first in Bl and C and adds D and E.
  const TImportReview R = BuildImportReview(B.L, 0, StatementOf({Bl, C, D, E}), {}, Seen, BookDefaults());
  ASSERT_EQ(R.Lines.size(), 4u);
  EXPECT_EQ(R.Lines[0].State, TLineState::AlreadyImported);
  EXPECT_EQ(R.Lines[1].State, TLineState::AlreadyImported);
  EXPECT_FALSE(R.Lines[0].Ticked);
  // Same amount and text as F1 three days earlier, but the bank numbered it apart: new.
  EXPECT_EQ(R.Lines[2].State, TLineState::New) << R.Lines[2].Why;
  // E is thirty days away from anything else, so it is plainly new.
  EXPECT_EQ(R.Lines[3].State, TLineState::New);
  const int Count = B.L.Trans.Count();
  // Only D and E are written.
  EXPECT_EQ(WriteImportReview(B.L, R, Seen).Written, 2);
  EXPECT_EQ(B.L.Trans.Count(), Count + 2);
  // Bank numbers are remembered per book, so F5 counts as seen only for book 0, where it was
  // written.
  EXPECT_TRUE(Seen.Seen(0, "F5"));
  EXPECT_FALSE(Seen.Seen(1, "F5"));  // remembered for the book it went into
}

// The table walks the duplicate test through date, reference, amount, sign and text. A match is
// found up to 3 days either side: 13 Dec is 3 days after 10 Dec and matches, while 14 Dec is 4
// days after and is new.
TEST(ImportDuplicates, WindowReferenceBookAndSign) {
  // The book holds 12.50 out, reference R1, on 10 Dec 2025 (book 0) and 10 Jan 2026 (book 1), and
  // a split 30.00 out, reference S1, on 20 Dec 2025 (book 0).
  struct TCase {
    int M, D;
    Currency Cents;
    const char* Ref;
    const char* Description;
    TLineState Expect;
  } Cases[] = {
      {12, 10, -1250, "R1", "x", TLineState::LikelyDuplicate},
      {12, 13, -1250, "R1", "x", TLineState::LikelyDuplicate},   // 3 days later
      {12, 7, -1250, "R1", "x", TLineState::LikelyDuplicate},    // 3 days earlier
      {12, 14, -1250, "R1", "x", TLineState::New},               // 4 days later
      {12, 6, -1250, "R1", "x", TLineState::New},                // 4 days earlier
      {12, 10, -1250, "R2", "x", TLineState::New},               // another reference
      {12, 10, -1251, "R1", "x", TLineState::New},               // another amount
      {12, 10, 1250, "R1", "x", TLineState::New},                // money in, not out
      {12, 11, -1250, "", "Seed", TLineState::LikelyDuplicate},  // no reference: the text decides
      {12, 11, -1250, "", "Other", TLineState::New},
      {12, 21, -3000, "S1", "x", TLineState::LikelyDuplicate},   // a split transaction's total
      {12, 21, -2000, "S1", "x", TLineState::New},               // one of its parts is not it
  };
  TMemoryBook B;
  for (const TCase& C : Cases) {
    // Each case gets its own review with an empty Seen, so only the book's transactions can make a
    // duplicate.
    const TImportReview R =
        BuildImportReview(B.L, 0, StatementOf({Line(2025, C.M, C.D, C.Cents, C.Description, C.Ref)}), {}, {}, BookDefaults());
    EXPECT_EQ(R.Lines[0].State, C.Expect) << C.M << "/" << C.D << " " << C.Cents << " " << C.Ref << ": " << R.Lines[0].Why;
    // A line starts ticked exactly when it is new.
    EXPECT_EQ(R.Lines[0].Ticked, C.Expect == TLineState::New);
  }
  // Book 1's twin of the 10 Jan transaction is not book 0's.
  const TImportReview Other = BuildImportReview(B.L, 0, StatementOf({Line(2026, 1, 10, -1250, "x", "R1")}), {}, {}, BookDefaults());
  // Transactions from another book never make a line a duplicate.
  EXPECT_EQ(Other.Lines[0].State, TLineState::New);
  const TImportReview Own = BuildImportReview(B.L, 1, StatementOf({Line(2026, 1, 10, -1250, "x", "R1")}), {}, {}, BookDefaults());
  EXPECT_EQ(Own.Lines[0].State, TLineState::LikelyDuplicate);
  // The reason names the matching transaction.
  EXPECT_NE(Own.Lines[0].Why.find("Transaction 4 of"), std::string::npos) << Own.Lines[0].Why;
}

TEST(ImportDuplicates, RepeatsWithinTheStatement) {
  TMemoryBook B;
  // The coffee on 17 Dec is 2 days after the one on 15 Dec, so it is a duplicate within the
  // statement. The coffee on 22 Dec is 5 days after the one on 17 Dec, so it is new. The second
  // tea repeats bank number A, while the third has B of its own and so counts as new.
  const TImportReview R = BuildImportReview(B.L, 0,
                                            StatementOf({Line(2025, 12, 15, -500, "Coffee"), Line(2025, 12, 17, -500, "Coffee"),
                                                         Line(2025, 12, 22, -500, "Coffee"), Line(2025, 12, 15, -700, "Tea", "", "A"),
                                                         Line(2025, 12, 15, -700, "Tea", "", "A"), Line(2025, 12, 15, -700, "Tea", "", "B")}),
                                            {}, {}, BookDefaults());
  const TLineState Expect[] = {TLineState::New, TLineState::LikelyDuplicate, TLineState::New,
                               TLineState::New, TLineState::LikelyDuplicate, TLineState::New};
  for (std::size_t I = 0; I < 6; ++I) EXPECT_EQ(R.Lines[I].State, Expect[I]) << I << ": " << R.Lines[I].Why;
  EXPECT_EQ(R.Lines[1].Why, "Line 1 of this statement has the same amount and description");
}

// ---------------------------------------------------------------- refusals

TEST(ImportRefusals, LinesBeforeTheOpeningBalanceAndBadSplits) {
  // Statement amounts are in cents while split amounts are in the finer unit (-3000 is 30.00 and
  // -200000 is 20.00).
  TMemoryBook B;
  TStatementLine Mixed = Line(2025, 12, 16, -3000, "Mixed");
  // The splits add up to the line (-40.00 + 10.00 = -30.00) but mix money out with money in, and
  // the line is refused.
  Mixed.Splits = {{-400000, "Food", ""}, {100000, "Refund", ""}};
  TStatementLine Short = Line(2025, 12, 16, -3000, "Short");
  Short.Splits = {{-200000, "Food", ""}, {-50000, "Fuel", ""}};  // 25.00 of 30.00
  // Book 0 opens on 1 Dec 2025, so 30 Nov is refused and 1 Dec itself is allowed.
  const TImportReview R =
      BuildImportReview(B.L, 0, StatementOf({Line(2025, 11, 30, -100, "Early"), Line(2025, 12, 1, -100, "First day"), Mixed, Short,
                                             Line(2025, 12, 16, 0, "Nothing")}),
                        {}, {}, BookDefaults());
  EXPECT_EQ(R.Lines[0].State, TLineState::Refused);
  EXPECT_EQ(R.Lines[0].Why, PartCheckMessage(pcDate, EncodeDate(2025, 12, 1)));
  EXPECT_FALSE(R.Lines[0].Ticked);
  EXPECT_EQ(R.Lines[1].State, TLineState::New);  // on the opening balance's day itself
  EXPECT_EQ(R.Lines[2].State, TLineState::Refused);
  EXPECT_EQ(R.Lines[3].State, TLineState::Refused);
  EXPECT_EQ(R.Lines[4].State, TLineState::Refused);
  // A zero amount is refused with the same message a part check gives.
  EXPECT_EQ(R.Lines[4].Why, "Amount not valid!");
  TImportReview Forced = R;
  // Ticking is forced on every line to show that refused lines are still left out.
  for (TReviewLine& L : Forced.Lines) L.Ticked = true;  // ticking does not make them writable
  const int Count = B.L.Trans.Count();
  TFitIdMemory Seen;
  const TImportResult W = WriteImportReview(B.L, Forced, Seen);
  // Only the 1 Dec line is written, and the four refused lines are counted.
  EXPECT_EQ(W.Written, 1);
  EXPECT_EQ(W.Refused, 4);
  EXPECT_EQ(B.L.Trans.Count(), Count + 1);

  // Book 1 opens on 1 Jan 2026.
  const TImportReview R1 = BuildImportReview(B.L, 1, StatementOf({Line(2025, 12, 31, 100, "x")}), {}, {}, BookDefaults());
  // The date check uses the opening day of the book named in the review, here book 1's.
  EXPECT_EQ(R1.Lines[0].Why, PartCheckMessage(pcDate, EncodeDate(2026, 1, 1)));
}

// ---------------------------------------------------------------- proposals

TEST(ImportProposals, RuleThenNameMatchThenDefaultElseUnassigned) {
  // The order of proposals is: a rule, then a sub account whose name shares a word with the
  // description, then the defaults, else nothing.
  TMemoryBook B;
  TImportRules Rules;
  // Each rule maps a pattern to main account, sub account and group.
  Rules.Items = {{"acme", false, 500, 2, 1},                 // an expense account: not for money in
                 {"^salary\\s+acme", true, 100, 2, 1},
                 {"tesco", false, 600, 1, 0},
                 {"([", true, 100, 1, 0}};                    // a bad pattern never matches
  struct TCase {
    Currency Cents;
    const char* Description;
    TReviewLine::TProposalFrom From;
    int Main, Sub, Group;
  } Cases[] = {
      {250000, "SALARY ACME LTD", TReviewLine::pfRule, 100, 2, 1},
      {-4520, "TESCO STORES 2231", TReviewLine::pfRule, 600, 1, 0},    // the rule beats the name
      {-1999, "acme widgets", TReviewLine::pfRule, 500, 2, 1},
      {-1000, "HARDWARE STORE 9", TReviewLine::pfNameMatch, 500, 2, 1},  // unused sub: default's group
      {-300, "Bank fee", TReviewLine::pfDefault, 600, 1, 1},       // "Bank Interest" is income
      {-300, "TES CO", TReviewLine::pfDefault, 600, 1, 1},         // 3-letter words do not count
      {-300, "([ odd", TReviewLine::pfDefault, 600, 1, 1},
      {35, "INTEREST", TReviewLine::pfNameMatch, 110, 1, 0},
  };
  // Each case is reviewed alone, with the same rules and defaults.
  for (const TCase& C : Cases) {
    const TImportReview R = BuildImportReview(B.L, 0, StatementOf({Line(2025, 12, 16, C.Cents, C.Description)}), Rules, {}, BookDefaults());
    const TReviewLine& L = R.Lines[0];
    EXPECT_EQ(L.From, C.From) << C.Description;
    EXPECT_EQ(std::tuple(L.MainActNo, L.SubActNo, L.GroupNo), std::tuple(C.Main, C.Sub, C.Group)) << C.Description;
    EXPECT_TRUE(L.Writable()) << C.Description;
  }

  // Without rules the name decides; its group is the one the sub account is used with most.
  const TImportReview Named = BuildImportReview(B.L, 0, StatementOf({Line(2025, 12, 16, -100, "Tesco Stores 12")}), {}, {}, {});
  // Neither rules nor defaults are given, and the group comes from how the sub account has been
  // used in the book.
  EXPECT_EQ(std::tuple(Named.Lines[0].MainActNo, Named.Lines[0].SubActNo, Named.Lines[0].GroupNo), std::tuple(500, 1, 1));

  // Nothing assigns: the line stays unassigned, is counted, and is never written.
  const TImportReview None = BuildImportReview(B.L, 0, StatementOf({Line(2025, 12, 16, 100, "Coffee")}), {}, {}, {});
  // With no rules, no defaults and no matching name, nothing is proposed.
  EXPECT_FALSE(None.Lines[0].Assigned());
  EXPECT_EQ(None.Lines[0].From, TReviewLine::pfNone);
  EXPECT_EQ(CountReview(None).Unassigned, 1);
  TFitIdMemory Seen;
  const int Count = B.L.Trans.Count();
  // Unassigned lines are never written, even though they are ticked.
  EXPECT_EQ(WriteImportReview(B.L, None, Seen).Written, 0);
  EXPECT_EQ(B.L.Trans.Count(), Count);
}

TEST(ImportProposals, RecheckAfterTheUserChangesALine) {
  TMemoryBook B;
  TImportReview R = BuildImportReview(B.L, 0, StatementOf({Line(2025, 12, 16, 500, "Coffee")}), {}, {}, {});
  TReviewLine& L = R.Lines[0];
  // Money in on an expense account is refused once the line is rechecked.
  L.MainActNo = 500, L.SubActNo = 1, L.GroupNo = 0, L.From = TReviewLine::pfUser;  // an expense account
  RecheckReviewLine(B.L, L);
  EXPECT_EQ(L.State, TLineState::Refused);
  EXPECT_NE(L.Why.find("income account"), std::string::npos) << L.Why;
  EXPECT_FALSE(L.Ticked);
  // An income account makes the line new, and it is ticked again.
  L.MainActNo = 100, L.SubActNo = 2;
  RecheckReviewLine(B.L, L);
  EXPECT_EQ(L.State, TLineState::New);
  EXPECT_TRUE(L.Ticked);
  // Moved to a day the book already has: a duplicate now.
  L.Source = Line(2025, 12, 10, -1250, "x", "R1");
  // The line now has the same day, amount and reference as a transaction already in book 0.
  L.MainActNo = 500, L.SubActNo = 1;
  RecheckReviewLine(B.L, L);
  EXPECT_EQ(L.State, TLineState::LikelyDuplicate);
  EXPECT_FALSE(L.Ticked);
  TFitIdMemory Seen;
  // Bank number Z is remembered for book 1. The line is moved to that book and to a day after it
  // opens, so the recheck finds it through Seen.
  Seen.Add(1, "Z");
  L.Source.FitId = "Z";
  L.BookNo = 1;
  L.Source.Date = EncodeDate(2026, 2, 1);
  RecheckReviewLine(B.L, L, Seen);
  EXPECT_EQ(L.State, TLineState::AlreadyImported);
}

// ---------------------------------------------------------------- writing

TEST(ImportWrite, SplitLinesCutTextsOneBatchAndTotals) {
  // The batch hooks count how often writing opens and closes a batch: the whole import must take
  // exactly one.
  TMemoryBook B;
  int Begins = 0, Ends = 0;
  B.L.Batch.Begin = [&] { ++Begins; };
  B.L.Batch.End = [&] { ++Ends; };
  TStatementLine Split = Line(2025, 12, 16, -3000, "Market");
  // The splits are 20.00 of food with the memo "veg" and 10.00 of fuel, making the line's 30.00.
  Split.Splits = {{-200000, "Food", "veg"}, {-100000, "Fuel", ""}};
  // The 26-letter reference is cut to 20 characters, and the 300-letter description is cut to 255.
  TStatementLine Long = Line(2025, 12, 17, -100, std::string(300, 'd'), "ABCDEFGHIJKLMNOPQRSTUVWXYZ");
  std::string Accents;
  // Each é takes two bytes in UTF-8, so 25 of them make 50 bytes, and a 20-character cut keeps 40
  // bytes.
  for (int I = 0; I < 25; ++I) Accents += "\xC3\xA9";  // "é" x 25
  TStatementLine Wide = Line(2025, 12, 18, -100, "Wide", Accents);
  const Currency Before = B.L.MainActs.FindByNo(600)->Total;
  const std::int32_t No = B.L.Trans.NextTransNo();
  TFitIdMemory Seen;
  const TImportResult W =
      WriteImportReview(B.L, BuildImportReview(B.L, 0, StatementOf({Split, Long, Wide}), {}, {}, BookDefaults()), Seen);
  EXPECT_EQ(W.Written, 3);
  // The split line gives two records and the other lines one each: three transactions and four
  // records.
  EXPECT_EQ(W.Records, 4);
  EXPECT_EQ(Begins, 1);
  EXPECT_EQ(Ends, 1);
  std::map<std::pair<int, char>, const TTransRec*> Got;
  for (const TTransRec* T : B.L.Trans.MasterList())
    if (T->TransNo >= No) Got[{T->TransNo, T->SplitLetter}] = T;
  ASSERT_EQ(Got.size(), 4u);
  const TTransRec& A = *Got.at({No, 'A'});
  const TTransRec& Bp = *Got.at({No, 'B'});
  EXPECT_EQ(A.Amount, 200000);
  EXPECT_EQ(Bp.Amount, 100000);
  EXPECT_EQ(A.Kind, tkExpense);
  // A part's memo follows the description after " - ". A part without a memo keeps the description
  // alone.
  EXPECT_EQ(A.Details, "Market - veg");
  EXPECT_EQ(Bp.Details, "Market");
  const TTransRec& L = *Got.at({No + 1, '0'});
  EXPECT_EQ(L.Reference, "ABCDEFGHIJKLMNOPQRST");
  EXPECT_EQ(L.Details.size(), 255u);
  EXPECT_EQ(Got.at({No + 2, '0'})->Reference, Accents.substr(0, 40));  // 20 characters, none cut in two
  // Every part reached the totals (RecalcAll) and the date order.
  EXPECT_EQ(B.L.MainActs.FindByNo(600)->Total, Before + 300000 + 10000 + 10000);
  // 300000 + 10000 + 10000 is 30.00 + 1.00 + 1.00, the money out of the three lines. After
  // writing, the master list is in date order.
  const auto& M = B.L.Trans.MasterList();
  EXPECT_TRUE(std::is_sorted(M.begin(), M.end(), [](auto* X, auto* Y) { return X->Date < Y->Date; }));

  // The review written again only finds duplicates.
  const TImportReview Again = BuildImportReview(B.L, 0, StatementOf({Split, Long, Wide}), {}, {}, BookDefaults());
  // None of these lines has a bank number, so matching the written transactions finds them as
  // likely duplicates.
  for (const TReviewLine& Ln : Again.Lines) EXPECT_EQ(Ln.State, TLineState::LikelyDuplicate) << Ln.Source.Description;
}

}  // namespace
