// What a statement line is beside the book: parts of a split line on their own accounts, a
// movement the book already has as a transfer, a transfer to another book the description names,
// a movement imported before from another kind of file, and lines the reader refused.
#include <gtest/gtest.h>

#include <map>

#include "ImportReview.h"
#include "ImportTestBook.h"
#include "MoneyFormat.h"
#include "TransactRules.h"

namespace {

std::map<char, const TTransRec*> Records(const TBookLists& L, std::int32_t No) {
  std::map<char, const TTransRec*> Out;
  for (const TTransRec* T : L.Trans.MasterList())
    if (T->TransNo == No) Out[T->SplitLetter] = T;
  return Out;
}

TEST(ImportSplits, EachPartGoesToTheAccountItsCategoryNames) {
  TMemoryBook B;
  TImportRules Rules;
  Rules.Items = {{"paint", false, 500, 2, 0}};
  TStatementLine Split = Line(2025, 12, 16, -6000, "Market");
  Split.Splits = {{-300000, "Shopping:Tesco Stores", ""},   // the sub account's name
                  {-200000, "Home:Paint", "white"},          // a rule on the category
                  {-100000, "Misc", "odds"}};                // nothing: follows the line
  const TImportReview R = BuildImportReview(B.L, 0, StatementOf({Split}), Rules, {}, BookDefaults());
  const TReviewLine& L = R.Lines[0];
  ASSERT_EQ(L.Parts.size(), 3u);
  EXPECT_TRUE(L.Parts[0].Own);
  EXPECT_EQ(L.Parts[0].From, pfNameMatch);
  EXPECT_EQ(std::tuple(L.Parts[0].MainActNo, L.Parts[0].SubActNo, L.Parts[0].GroupNo), std::tuple(500, 1, 1));
  EXPECT_TRUE(L.Parts[1].Own);
  EXPECT_EQ(L.Parts[1].From, pfRule);
  EXPECT_FALSE(L.Parts[2].Own);  // marked in the review: it takes the line's proposal
  EXPECT_EQ(L.From, pfDefault);
  EXPECT_TRUE(L.NeedsLineProposal());
  EXPECT_EQ(L.State, TLineState::New);
  ASSERT_TRUE(L.Writable());

  const std::int32_t No = B.L.Trans.NextTransNo();
  TFitIdMemory Seen;
  EXPECT_EQ(WriteImportReview(B.L, R, Seen).Records, 3);
  const auto Parts = Records(B.L, No);
  ASSERT_EQ(Parts.size(), 3u);
  EXPECT_EQ(std::tuple(Parts.at('A')->MainActNo, Parts.at('A')->SubActNo, Parts.at('A')->Amount), std::tuple(500, 1, 300000));
  EXPECT_EQ(std::tuple(Parts.at('B')->MainActNo, Parts.at('B')->SubActNo, Parts.at('B')->GroupNo), std::tuple(500, 2, 0));
  EXPECT_EQ(Parts.at('B')->Details, "Market - white");
  EXPECT_EQ(std::tuple(Parts.at('C')->MainActNo, Parts.at('C')->SubActNo, Parts.at('C')->GroupNo), std::tuple(600, 1, 1));

  // When every part finds its account the line needs none of its own.
  TStatementLine Own = Line(2025, 12, 17, -5000, "Shop");
  Own.Splits = {{-300000, "Tesco Stores", ""}, {-200000, "Paint", ""}};
  const TImportReview R2 = BuildImportReview(B.L, 0, StatementOf({Own}), Rules, {}, {});
  EXPECT_FALSE(R2.Lines[0].NeedsLineProposal());
  EXPECT_FALSE(R2.Lines[0].LineAssigned());
  EXPECT_TRUE(R2.Lines[0].Writable());
}

// Book 0 "Cheque" opens on 1 Dec 2025, book 1 "Savings" on 1 Jan 2026.
TEST(ImportTransfers, AlreadyRecordedOrProposedFromTheDescription) {
  TMemoryBook B;
  // 100.00 from Cheque to Savings on 5 Jan 2026, as the transfer form writes it.
  for (int H = 0; H < 2; ++H) {
    auto T = std::make_unique<TTransRec>();
    T->Kind = H == 0 ? tkTransferTo : tkTransferFrom;
    T->TransNo = 90 + H;
    T->MainActNo = 91 - H;
    T->BookNo = static_cast<std::int16_t>(H);
    T->GroupNo = static_cast<std::int16_t>(1 - H);
    T->Date = EncodeDate(2026, 1, 5);
    T->Amount = 1000000;
    B.L.Trans.Add(std::move(T));
  }
  B.L.Transfers.Build(B.L.Trans);
  const TImportReview Out = BuildImportReview(B.L, 0, StatementOf({Line(2026, 1, 6, -10000, "ONLINE BANKING 123")}), {}, {}, BookDefaults());
  EXPECT_EQ(Out.Lines[0].State, TLineState::AlreadyTransfer);
  EXPECT_EQ(Out.Lines[0].Why, "Transaction 90 of " + FormatDate(EncodeDate(2026, 1, 5)) +
                                  " is already recorded as a transfer to Savings");
  EXPECT_FALSE(Out.Lines[0].Ticked);
  const TImportReview In = BuildImportReview(B.L, 1, StatementOf({Line(2026, 1, 8, 10000, "FROM CHEQUE"),
                                                                  Line(2026, 1, 9, 10000, "later")}), {}, {}, BookDefaults());
  EXPECT_EQ(In.Lines[0].State, TLineState::AlreadyTransfer);
  EXPECT_NE(In.Lines[0].Why.find("transfer from Cheque"), std::string::npos);
  EXPECT_EQ(In.Lines[1].State, TLineState::New);  // four days on: another movement

  // A description that names another book is proposed as a transfer to it.
  const TStatement St = StatementOf({Line(2026, 1, 10, -5000, "Standing order to SAVINGS acct"),
                                     Line(2025, 12, 20, -5000, "to savings"), Line(2026, 1, 10, -700, "Savings bank fee")});
  TImportRules Rules;
  Rules.Items = {{"fee", false, 600, 1, 0}};  // a rule wins over a book's name
  const TImportReview R = BuildImportReview(B.L, 0, St, Rules, {}, BookDefaults());
  EXPECT_EQ(R.Lines[0].TransferBookNo, 1);
  EXPECT_EQ(R.Lines[0].From, pfBookName);
  EXPECT_TRUE(R.Lines[0].Writable());
  EXPECT_EQ(R.Lines[1].State, TLineState::Refused);
  EXPECT_EQ(R.Lines[1].Why, "The date is before the opening balance of Savings (" + FormatDate(EncodeDate(2026, 1, 1)) + ")");
  EXPECT_FALSE(R.Lines[2].IsTransfer());
  EXPECT_EQ(R.Lines[2].From, pfRule);
  EXPECT_EQ(BookNamedIn(B.L, 0, "x", "[Savings]"), 1);
  EXPECT_EQ(BookNamedIn(B.L, 1, "Savings", ""), -1);  // its own book is no other

  const std::int32_t No = B.L.Trans.NextTransNo();
  const int Pairs = B.L.Transfers.Count();
  TFitIdMemory Seen;
  const TImportResult W = WriteImportReview(B.L, R, Seen);
  EXPECT_EQ(W.Written, 2);
  EXPECT_EQ(W.Records, 3);
  const TTransRec& To = *Records(B.L, No).at('0');
  const TTransRec& From = *Records(B.L, No + 1).at('0');
  EXPECT_EQ(std::tuple(To.Kind, To.BookNo, To.GroupNo, To.MainActNo, To.Amount), std::tuple(tkTransferTo, 0, 1, No + 1, 500000));
  EXPECT_EQ(std::tuple(From.Kind, From.BookNo, From.GroupNo, From.MainActNo, From.Amount),
            std::tuple(tkTransferFrom, 1, 0, No, 500000));
  EXPECT_EQ(To.Details, "Standing order to SAVINGS acct");
  EXPECT_EQ(B.L.Transfers.Count(), Pairs + 1);
  EXPECT_EQ(B.L.Transfers.MismatchedCount(), 0);
  // The statement again: the transfer has it now.
  EXPECT_EQ(BuildImportReview(B.L, 0, St, Rules, {}, BookDefaults()).Lines[0].State, TLineState::AlreadyTransfer);
}

// A movement imported from one kind of file is found again in another: a CSV export, then the
// bank's OFX (or CAMT) file with its own numbers, and the other way round. Files of one kind
// overlapping stay as they were: numbered lines by their numbers, CSV lines by equal texts.
TEST(ImportDuplicates, AcrossKindsOfFileByAmountDayAndLikeText) {
  TMemoryBook B;
  TFitIdMemory Seen;
  const TStatement Csv = StatementOf({Line(2025, 12, 3, -1234, "CARD PAYMENT TESCO STORES 2231"),
                                      Line(2025, 12, 8, -999, "DIRECT DEBIT SPOTIFY")});
  ASSERT_EQ(WriteImportReview(B.L, BuildImportReview(B.L, 0, Csv, {}, Seen, BookDefaults()), Seen).Written, 2);
  const TStatement Ofx = StatementOf({Line(2025, 12, 4, -1234, "TESCO STORES", "", "F-1"),
                                      Line(2025, 12, 4, -1234, "SHELL", "", "F-2"),
                                      Line(2025, 12, 9, -999, "Spotify P0A1B2", "", "F-3"),
                                      Line(2025, 12, 20, -4444, "AMAZON MKTPLACE", "", "F-4")});
  const TImportReview R = BuildImportReview(B.L, 0, Ofx, {}, Seen, BookDefaults());
  EXPECT_EQ(R.Lines[0].State, TLineState::LikelyDuplicate);
  EXPECT_NE(R.Lines[0].Why.find("has the same amount and a like description"), std::string::npos) << R.Lines[0].Why;
  EXPECT_EQ(R.Lines[1].State, TLineState::New);
  EXPECT_EQ(R.Lines[2].State, TLineState::LikelyDuplicate);
  EXPECT_EQ(R.Lines[3].State, TLineState::New);
  TImportReview Take = R;
  Take.Lines[0].Ticked = Take.Lines[2].Ticked = false;
  ASSERT_EQ(WriteImportReview(B.L, Take, Seen).Written, 2);

  // The bank's file first, the CSV export afterwards.
  const TImportReview Later = BuildImportReview(
      B.L, 0, StatementOf({Line(2025, 12, 21, -4444, "AMAZON MARKETPLACE PMTS"), Line(2025, 12, 21, -4444, "EBAY")}), {}, Seen,
      BookDefaults());
  EXPECT_EQ(Later.Lines[0].State, TLineState::LikelyDuplicate);
  EXPECT_EQ(Later.Lines[1].State, TLineState::New);
  // The same kind again: another number is another movement, another CSV text too.
  EXPECT_EQ(BuildImportReview(B.L, 0, StatementOf({Line(2025, 12, 21, -4444, "AMAZON MKTPLACE", "", "F-9")}), {}, Seen, BookDefaults())
                .Lines[0].State,
            TLineState::New);
  EXPECT_EQ(BuildImportReview(B.L, 0, StatementOf({Line(2025, 12, 4, -1234, "TESCO STORES")}), {}, Seen, BookDefaults()).Lines[0].State,
            TLineState::New);
  // The memory keeps which transactions came with a number across a save and a load of the
  // settings store is tested with the rules (ImportRulesTest).
  EXPECT_TRUE(Seen.CameWithId(0, B.L.Trans.NextTransNo() - 1));
}

// Lines the reader could not read are refused with its reason and never written; the rows it
// passed over go with the review.
TEST(ImportRefusals, WhatTheReaderRefusedOrSkipped) {
  TMemoryBook B;
  TStatement S = StatementOf({Line(2025, 12, 3, -100, "fine"), Line(2025, 12, 4, 0, "bad")});
  S.Lines[1].Refusal = "\"DEP-1001\" in column 4 is not an amount: \"DEP\" is not a currency code.";
  S.Lines[1].Date = 0;
  S.Skipped = {{7, "Pending,SHOP,5.00", "\"Pending\" in column 1 is no date"}};
  S.Warnings = {"a warning"};
  TImportReview R = BuildImportReview(B.L, 0, S, {}, {}, BookDefaults());
  EXPECT_EQ(R.Lines[1].State, TLineState::Refused);
  EXPECT_EQ(R.Lines[1].Why, S.Lines[1].Refusal);
  EXPECT_EQ(R.Skipped.size(), 1u);
  EXPECT_EQ(R.Warnings, S.Warnings);
  for (TReviewLine& L : R.Lines) L.Ticked = true;
  TFitIdMemory Seen;
  const TImportResult W = WriteImportReview(B.L, R, Seen);
  EXPECT_EQ(W.Written, 1);
  EXPECT_EQ(W.Refused, 1);

  // Two accounts of one file, each into its own book.
  TImportReview Both = BuildImportReview(B.L, 0, StatementOf({Line(2025, 12, 5, -100, "a")}), {}, {}, BookDefaults());
  AppendReview(Both, BuildImportReview(B.L, 1, StatementOf({Line(2026, 1, 5, -100, "b")}), {}, {}, BookDefaults()));
  ASSERT_EQ(Both.Lines.size(), 2u);
  EXPECT_EQ(Both.Lines[0].BookNo, 0);
  EXPECT_EQ(Both.Lines[1].BookNo, 1);
}

}  // namespace
