// Undo and redo of every kind of step on a real book file: after the undo the file holds the
// records it held before the step, after the redo those after it, and after closing (compaction)
// and opening again the book is as before the step. The lists and their totals follow.
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>

#include "BookSnapshot.h"
#include "ChangeBatch.h"
#include "LoadSequence.h"
#include "TestBook.h"
#include "UndoHistory.h"

namespace {
using TDo = std::function<void(TTestManager&)>;

struct TCase {
  const char* Name;  // the step's expected name
  TStepKind Kind;
  TDo Do;
  TDo Prepare = {};  // before the history begins
};

// Scans the master list in order and returns the first record with this number and split letter;
// it throws rather than returning null, so a case that names a missing record fails at once.
TTransRec& Trans(TTestManager& T, std::int32_t No, char Letter = '0') {
  for (TTransRec* R : T.Lists.Trans.MasterList())
    if (R->TransNo == No && R->SplitLetter == Letter) return *R;
  throw std::runtime_error("no transaction " + std::to_string(No));
}

// An edit to a record's fields is reported only by this call, by the record's index in the list.
// StrictlyBackInOrder shows that an edit made without it leaves the record out of step with the
// history, and the undo is refused.
void Changed(TTestManager& T, TTransRec& R) { T.Lists.Trans.NotifyChanged(T.Lists.Trans.IndexOf(&R)); }

// Builds a record from the number alone: No 7 with Letter 'A' gets Date 45027 and Details "new
// 7A". BookNo defaults to 0.
TTransRec* NewTrans(std::int32_t No, int Kind, std::int32_t Main, std::int32_t Sub, Currency Amount, char Letter = '0',
                    std::int16_t BookNo = 0) {
  auto* R = new TTransRec;
  R->TransNo = No;
  R->SplitLetter = Letter;
  R->Date = 45020 + No;
  R->Kind = static_cast<std::uint8_t>(Kind);
  R->MainActNo = Main;
  R->SubActNo = Sub;
  R->BookNo = BookNo;
  R->Amount = Amount;
  R->Details = "new " + std::to_string(No) + Letter;
  return R;
}

// The main account must already exist, because the sub account copies its Kind.
void AddSub(TTestManager& T, std::int32_t Main, std::int32_t No, const char* Name) {
  auto S = std::make_unique<TSubActRec>();
  S->MainActNo = Main;
  S->ActNo = No;
  S->Name = Name;
  S->Kind = static_cast<std::uint8_t>(T.Lists.MainActs.FindByNo(Main)->Kind);
  T.Lists.SubActs.Add(std::move(S));
}

// Totals the worksheets show, after the recomputation that follows every change.
std::vector<Currency> Totals(TBookLists& L) {
  // The lists are linked, sorted and recomputed the way the program does after a change, so totals
  // taken before and after a step are comparable.
  ResolveLinks(L);             // the forms link what they add
  L.Trans.SortMasterByDate();  // and leave the list in date order
  L.Trans.SortBy(1);
  RecalcAll(L);
  // The eight list totals come first, then each transaction balance and each sub account total in
  // master order, so equal vectors also mean equal order.
  std::vector<Currency> Out{L.Trans.IncomeTotal, L.Trans.ExpenseTotal, L.MainActs.IncomeTotal, L.MainActs.ExpenseTotal,
                            L.Groups.IncomeTotal, L.Groups.ExpenseTotal, L.Cats.IncomeTotal, L.Cats.ExpenseTotal};
  for (const TTransRec* R : L.Trans.MasterList()) Out.push_back(R->Balance);
  for (const TSubActRec* S : L.SubActs.MasterList()) Out.push_back(S->Total);
  return Out;
}

// Each entry drives one instance of UndoTest through its index. Prepare runs before the history
// exists, so what it writes is part of the starting state and not of the step.
const TCase Cases[] = {
    {"New Transaction 6", skTransaction,
     [](TTestManager& T) { T.Lists.Trans.Add(NewTrans(6, tkIncome, 100, 1, 123400)); }},
    {"Edit Transaction 2", skTransaction,
     [](TTestManager& T) {
       TTransRec& R = Trans(T, 2);
       R.Amount = 999900;
       R.Details = "edited";
       R.Date = 45007;
       Changed(T, R);
     }},
    {"Delete Transaction 2", skTransaction, [](TTestManager& T) { T.Lists.Trans.Delete(IndexOfTrans(T.Lists, 2)); }},
    {"Reconcile Transaction 3B", skToggle,
     [](TTestManager& T) {
       TTransRec& R = Trans(T, 3, 'B');
       R.Enabled = true;
       Changed(T, R);
     }},
    {"Disable Transaction 2", skToggle,
     [](TTestManager& T) {
       TTransRec& R = Trans(T, 2);
       R.Enabled = false;
       Changed(T, R);
     }},
    {"New Transaction 7", skTransaction,
     [](TTestManager& T) {
       T.Lists.Trans.Add(NewTrans(7, tkExpense, 200, 1, 1000, 'A'));
       T.Lists.Trans.Add(NewTrans(7, tkExpense, 200, 1, 2000, 'B'));
     }},
    {"Edit Transaction 3", skTransaction,
     [](TTestManager& T) {
       // Both splits of transaction 3 are edited and then 3B is deleted, yet one step named "Edit
       // Transaction 3" is expected.
       for (char Letter : {'A', 'B'}) {
         TTransRec& R = Trans(T, 3, Letter);
         R.Amount += 1;
         Changed(T, R);
       }
       T.Lists.Trans.Delete(T.Lists.Trans.IndexOf(&Trans(T, 3, 'B')));
     }},
    {"New Transfer 6", skTransfer,
     [](TTestManager& T) {
       // The batch groups the two adds into one change until the lambda returns. In the pair, each
       // record's MainActNo equals the other record's TransNo: 7 points at 6 and 6 at 7.
       TChangeBatch Batch(T.Lists.Batch);
       TTransRec* To = NewTrans(7, tkTransferTo, 6, 0, 5000, '0', 0);
       To->GroupNo = 1;
       TTransRec* From = NewTrans(6, tkTransferFrom, 7, 0, 5000, '0', 1);
       // Both halves share one date. NewTrans alone would give them 45027 and 45026.
       From->Date = To->Date;
       T.Lists.Trans.Add(To);
       T.Lists.Trans.Add(From);
     }},
    {"Edit Transfer 4", skTransfer, [](TTestManager& T) { EditSampleTransfer(T.Lists, 45012, 33300); }},
    {"Delete Transfer 4", skTransfer,
     [](TTestManager& T) {
       TChangeBatch Batch(T.Lists.Batch);
       T.Lists.Trans.Delete(IndexOfTrans(T.Lists, 4));
       T.Lists.Trans.Delete(IndexOfTrans(T.Lists, 5));
     }},
    {"Reconcile of 2 Transactions", skReconcile, [](TTestManager& T) { EnableAllNormal(T.Lists, true); },
     [](TTestManager& T) {
       TTransRec& R = Trans(T, 2);
       R.Enabled = false;
       Changed(T, R);
     }},
    {"Import of 2 lines", skImport,
     [](TTestManager& T) {
       TChangeBatch Batch(T.Lists.Batch);
       // Three records are added, 6, 7A and 7B, under two transaction numbers, and the expected
       // name counts 2 lines.
       T.Lists.Batch.ReserveTrans(3);
       T.Lists.Trans.Add(NewTrans(6, tkIncome, 100, 1, 100));
       T.Lists.Trans.Add(NewTrans(7, tkExpense, 200, 1, 200, 'A'));
       T.Lists.Trans.Add(NewTrans(7, tkExpense, 200, 1, 300, 'B'));
     }},
    {"New Main Account 300", skAccounts,
     [](TTestManager& T) {
       auto M = std::make_unique<TMainActRec>();
       M->ActNo = 300;
       M->Name = "Fees";
       M->Kind = 2;
       M->CatID = 7;
       T.Lists.MainActs.Add(std::move(M));
       AddSub(T, 300, 1, "Bank");
     }},
    {"Edit Main Account 100", skAccounts,
     [](TTestManager& T) {
       T.Lists.MainActs.FindByNo(100)->Name = "Takings";
       T.Lists.MainActs.NotifyChanged(T.Lists.MainActs.IndexOfNo(100));
     }},
    {"Renumber Main Account 200 to 250", skAccounts, [](TTestManager& T) { RenumberMain(T.Lists, 200, 250); }},
    {"Delete Main Account 200", skAccounts,
     [](TTestManager& T) {
       TChangeBatch Batch(T.Lists.Batch);
       // Inside one batch, the normal transactions on account 200 go first, then its only sub
       // account 200-1, then the main account.
       T.Lists.Trans.DeleteWhere([](const TTransRec& R) { return R.IsNormal() && R.MainActNo == 200; });
       T.Lists.SubActs.Delete(T.Lists.SubActs.IndexOfNo(200, 1));
       T.Lists.MainActs.Delete(T.Lists.MainActs.IndexOfNo(200));
     }},
    {"New Sub Account 100-2", skAccounts, [](TTestManager& T) { AddSub(T, 100, 2, "Market stall"); }},
    {"Edit Sub Account 200-1", skAccounts,
     [](TTestManager& T) {
       const int I = T.Lists.SubActs.IndexOfNo(200, 1);
       T.Lists.SubActs.Items(I).Phone = "03 1234 5678";
       T.Lists.SubActs.NotifyChanged(I);
     }},
    {"Delete Sub Account 100-2", skAccounts,
     [](TTestManager& T) { T.Lists.SubActs.Delete(T.Lists.SubActs.IndexOfNo(100, 2)); },
     [](TTestManager& T) { AddSub(T, 100, 2, "Market stall"); }},
    {"New Group G2", skGroups, [](TTestManager& T) { T.Lists.Groups.NewGroup("Travel"); }},
    {"Edit Group G1", skGroups,
     [](TTestManager& T) {
       T.Lists.Groups.FindByNo(1).Name = "Caf\xC3\xA9s";
       T.Lists.Groups.NotifyChanged(T.Lists.Groups.IndexOfNo(1));
     }},
    {"Delete Group G2", skGroups, [](TTestManager& T) { T.Lists.Groups.Delete(T.Lists.Groups.IndexOfNo(2)); },
     [](TTestManager& T) { T.Lists.Groups.NewGroup("Travel"); }},
    {"New Category Fees", skCategories, [](TTestManager& T) { T.Lists.Cats.AddCategory("Fees", 2, 2, false); }},
    {"Edit Category Consulting", skCategories,
     [](TTestManager& T) {
       T.Lists.Cats.FindByID(11).ReportClass = 3;
       T.Lists.Cats.NotifyChanged(T.Lists.Cats.IndexOfID(11));
     }},
    {"Delete Category Consulting", skCategories,
     [](TTestManager& T) { T.Lists.Cats.Delete(T.Lists.Cats.IndexOfID(11)); }},
    {"New Book Tin", skBooks,
     [](TTestManager& T) {
       // The opening balance record is added first, as transaction 6 in book 2. The new book then
       // points at it through OpenBal and through OpenBalNo 6.
       TChangeBatch Batch(T.Lists.Batch);
       TTransRec* OB = NewTrans(6, tkOpenBal, 0, 0, 5000, '0', 2);
       T.Lists.Trans.Add(OB);
       auto B = std::make_unique<TBookRec>();
       B->BookNo = 2;
       B->Name = "Tin";
       B->OpenBal = OB;
       B->OpenBalNo = 6;
       T.Lists.Books.Add(std::move(B));
     }},
    {"Edit Book Rainy day", skBooks,
     [](TTestManager& T) {
       TBookRec& B = T.Lists.Books.FindByNo(1);
       B.Name = "Rainy day";
       B.Colour = 0x0000FF;
       T.Lists.Books.NotifyChanged(T.Lists.Books.IndexOf(&B));
       // Transaction 1 is edited in the same step, so this book step also covers a transaction
       // record.
       TTransRec& OB = Trans(T, 1);
       OB.Amount = 7700;
       Changed(T, OB);
     }},
    {"Delete Book Savings", skBooks,
     [](TTestManager& T) {
       TChangeBatch Batch(T.Lists.Batch);
       T.Lists.Trans.DeleteWhere([](const TTransRec& R) { return R.BookNo == 1; });
       T.Lists.Books.Delete(T.Lists.Books.IndexOfNo(1));
     }},
    {"Password Change", skOptions,
     [](TTestManager& T) {
       // Option steps write through the file manager rather than through the lists.
       T.FM.Settings.Password = "Secret";
       T.FM.WriteSettings();
     }},
    {"Protection Change", skOptions,
     [](TTestManager& T) {
       T.FM.Settings.ProtectDeleting = true;
       T.FM.WriteSettings();
     }},
    {"Comment Change", skOptions, [](TTestManager& T) { T.FM.WriteComment("Checked by the auditor"); }},
};

// The parameter indexes Cases. Each instance gets its own temporary directory, which TearDown
// removes.
class UndoTest : public ::testing::TestWithParam<int> {
 protected:
  std::string Dir = MakeTempDir();
  std::string Book = Dir + "/Shop.qbk";
  void TearDown() override { std::filesystem::remove_all(Dir); }
  void OpenBook(TTestManager& T) {
    T.FM.SyncWrites = true;  // as the program runs: changes of several records are journaled
    ASSERT_TRUE(T.FM.Open(Book, true));
    ASSERT_TRUE(RunLoadSequence(T.Lists));
  }
};

TEST_P(UndoTest, UndoThenRedoOnTheBookFile) {
  const TCase& C = Cases[GetParam()];
  SCOPED_TRACE(C.Name);
  {
    TTestManager Maker;
    Maker.CreateSample(Book);
  }
  TTestManager T;
  OpenBook(T);
  if (C.Prepare) C.Prepare(T);
  // The snapshots are taken after Prepare, and before Totals, which sorts and recomputes the lists
  // it is given.
  const TSnapshot FileBefore = FileSnap(Book), ListsBefore = Snap(T.Lists);
  const std::vector<Currency> TotalsBefore = Totals(T.Lists);
  TSnapshot FileAfter, ListsAfter;
  std::vector<Currency> TotalsAfter;
  {
    // The history starts here and ends with the scope, after the book is closed. Only writes made
    // after this line belong to the step.
    TUndoHistory H(T.Lists, T.FM);
    C.Do(T);
    // Seal turns everything written since the history began into one step of this kind.
    H.Seal(C.Kind);
    ASSERT_NE(H.NextUndo(), nullptr);
    EXPECT_EQ(H.NextUndo()->Name, C.Name);
    FileAfter = FileSnap(Book);
    ListsAfter = Snap(T.Lists);
    TotalsAfter = Totals(T.Lists);
    // Without this check, a step that wrote nothing would pass every comparison below trivially.
    ASSERT_NE(FileAfter, FileBefore);

    // Undo must restore the file, the lists and the totals together, and move the step from the
    // undo side to the redo side.
    ASSERT_EQ(H.Undo(), TUndoHistory::urDone);
    EXPECT_EQ(FileSnap(Book), FileBefore);
    EXPECT_EQ(Snap(T.Lists), ListsBefore);
    EXPECT_EQ(Totals(T.Lists), TotalsBefore);
    EXPECT_EQ(H.NextUndo(), nullptr);
    ASSERT_NE(H.NextRedo(), nullptr);
    EXPECT_EQ(H.NextRedo()->Name, C.Name);

    ASSERT_EQ(H.Redo(), TUndoHistory::urDone);
    EXPECT_EQ(FileSnap(Book), FileAfter);
    EXPECT_EQ(Snap(T.Lists), ListsAfter);
    EXPECT_EQ(Totals(T.Lists), TotalsAfter);

    // The final undo leaves the book as it was before the step, so the compacted file can be
    // compared with FileBefore.
    ASSERT_EQ(H.Undo(), TUndoHistory::urDone);
    EXPECT_FALSE(T.FM.ReadOnly);
    EXPECT_TRUE(T.Prompts.Shown.empty());
    // Queues the answer for the prompt the close is expected to show. The check above confirms
    // that no prompt came earlier.
    T.Prompts.Answers.push_back(mbNo);  // no backup
    ASSERT_TRUE(T.FM.Close(true, true));
    EXPECT_EQ(H.NextRedo(), nullptr);  // closing ends the history
  }
  // After a successful close, no journal file is left beside the book.
  EXPECT_FALSE(std::filesystem::exists(TFileManager::JournalName(Book)));
  EXPECT_EQ(FileSnap(Book), FileBefore);
}

// Creates one test for each Cases entry, indexes 0 to size - 1.
INSTANTIATE_TEST_SUITE_P(Steps, UndoTest, ::testing::Range(0, static_cast<int>(std::size(Cases))));

// The sample book opened and loaded as the program does, with a history.
class UndoOrder : public ::testing::Test {
 protected:
  std::string Dir = MakeTempDir();
  std::string Book = Dir + "/Steps.qbk";
  TTestManager T;
  std::unique_ptr<TUndoHistory> HP;
  void SetUp() override {
    {
      TTestManager Maker;
      Maker.CreateSample(Book);
    }
    ASSERT_TRUE(T.FM.Open(Book, true));
    ASSERT_TRUE(RunLoadSequence(T.Lists));
    // The history is created after loading, so the load itself is never a step.
    HP = std::make_unique<TUndoHistory>(T.Lists, T.FM);
  }
  void TearDown() override {
    // The history is destroyed before the book is closed.
    HP.reset();
    T.FM.Close(true, false);
    std::filesystem::remove_all(Dir);
  }
};

// Books put in another order: the order lives in memory until the book is closed.
TEST_F(UndoOrder, ReorderedBooksGoBackAndTheFileKeepsTheOrderOnClosing) {
  auto Order = [](const TBookLists& L) {
    std::vector<std::int32_t> Out;
    // Encodes book and position in one number: book 1 at position 2 gives 102.
    for (const TBookRec* B : L.Books.MasterList()) Out.push_back(B->BookNo * 100 + B->Position);
    return Out;
  };
  TUndoHistory& H = *HP;
  const auto Before = Order(T.Lists);
  // The first two books are swapped in place. Renumber then rewrites Position, which is the part
  // of the order that Order can see.
  TBookRec* First = &T.Lists.Books.Items(0);
  TBookRec* Second = &T.Lists.Books.Items(1);
  T.Lists.Books.Replace(0, Second);
  T.Lists.Books.Replace(1, First);
  T.Lists.Books.Renumber();
  T.FM.MarkBooksChanged();
  H.Seal(skBooks);
  ASSERT_NE(H.NextUndo(), nullptr);
  EXPECT_EQ(H.NextUndo()->Name, "Reorder Books");
  const auto After = Order(T.Lists);
  ASSERT_NE(After, Before);
  ASSERT_EQ(H.Undo(), TUndoHistory::urDone);
  EXPECT_EQ(Order(T.Lists), Before);
  ASSERT_EQ(H.Redo(), TUndoHistory::urDone);
  EXPECT_EQ(Order(T.Lists), After);
  T.Prompts.Answers.push_back(mbNo);
  ASSERT_TRUE(T.FM.Close(true, true));
  // Reopening reads the order from the file, so it must match the redone order written at close.
  ASSERT_TRUE(T.FM.Open(Book, true));
  EXPECT_EQ(Order(T.Lists), After);
}

// Undo goes strictly back: two steps on one record undo to the first's result, then to the start;
// a new step drops what was undone; a record changed behind the history's back refuses the undo
// and ends the history.
TEST_F(UndoOrder, StrictlyBackInOrder) {
  TUndoHistory& H = *HP;
  // The lambda looks the record up on each call, so it always reads the current Details.
  auto Details = [&] { return Trans(T, 2).Details; };
  const std::string Start = Details();
  // Two sealed steps on the same record: "first", then "second".
  for (const char* Text : {"first", "second"}) {
    Trans(T, 2).Details = Text;
    Changed(T, Trans(T, 2));
    H.Seal(skTransaction);
  }
  ASSERT_EQ(H.Done().size(), 2u);
  ASSERT_EQ(H.Undo(), TUndoHistory::urDone);
  EXPECT_EQ(Details(), "first");
  ASSERT_EQ(H.Undo(), TUndoHistory::urDone);
  EXPECT_EQ(Details(), Start);
  // With both steps undone, a further undo reports urNothing and changes nothing.
  EXPECT_EQ(H.Undo(), TUndoHistory::urNothing);
  ASSERT_EQ(H.Redo(), TUndoHistory::urDone);
  EXPECT_EQ(Details(), "first");
  // A new step: "second" can no longer be redone.
  T.Lists.Trans.Add(NewTrans(6, tkIncome, 100, 1, 5));
  H.Seal(skTransaction);
  EXPECT_EQ(H.NextRedo(), nullptr);
  EXPECT_EQ(H.Done().size(), 2u);
  // Changed without the write-through: the step no longer matches the record.
  Trans(T, 6).Amount = 77;
  EXPECT_EQ(H.Undo(), TUndoHistory::urRefused);
  EXPECT_EQ(H.NextUndo(), nullptr);
  EXPECT_EQ(Trans(T, 6).Amount, 77);
}

// A write the history did not see as a step of its own (no command sealed it) is undone first.
TEST_F(UndoOrder, WritesOutsideAStepAreTheirOwnStep) {
  TUndoHistory& H = *HP;
  // No Seal follows. Undo still finds the delete as a step of its own, named after the record.
  T.Lists.Trans.Delete(IndexOfTrans(T.Lists, 2));
  ASSERT_EQ(H.Undo(), TUndoHistory::urDone);
  // IndexOfTrans returns a non-negative index once transaction 2 is back in the list.
  EXPECT_GE(IndexOfTrans(T.Lists, 2), 0);
  ASSERT_NE(H.NextRedo(), nullptr);
  EXPECT_EQ(H.NextRedo()->Name, "Delete Transaction 2");
}
}  // namespace

namespace {
// Save As copies the book exactly: the history goes on in the new file, and the old file keeps
// what it held.
TEST_F(UndoOrder, TheHistoryGoesOnInACopySavedAs) {
  const std::string Copy = Dir + "/New.qbk";
  TUndoHistory& H = *HP;
  // The record in the last slot: its slot must not be taken by an append made after Save As.
  TTransRec* Last = T.Lists.Trans.MasterList().front();
  for (TTransRec* R : T.Lists.Trans.MasterList())
    if (R->StreamPos > Last->StreamPos) Last = R;
  // A key in the form FileSnap uses: "T" plus number plus letter. Transaction 6 with letter '0'
  // gives "T60".
  const std::string Key = "T" + std::to_string(Last->TransNo) + Last->SplitLetter;
  T.Lists.Trans.Delete(T.Lists.Trans.IndexOf(Last));
  H.Seal(skTransaction);
  // SaveAsCopy returns 0 on success. After this call, the history's writes go to Copy.
  ASSERT_EQ(T.FM.SaveAsCopy(Copy), 0);
  T.Lists.Trans.Add(NewTrans(6, tkIncome, 100, 1, 5));
  H.Seal(skTransaction);
  ASSERT_EQ(H.Undo(), TUndoHistory::urDone);
  ASSERT_EQ(H.Undo(), TUndoHistory::urDone);
  // Both undos landed in the copy: the deleted record is back and transaction 6 is gone. The
  // original book still lacks Key, because that delete was written before Save As.
  EXPECT_EQ(FileSnap(Copy).count(Key), 1u);
  EXPECT_EQ(FileSnap(Copy).count("T60"), 0u);
  EXPECT_EQ(FileSnap(Book).count(Key), 0u);
  // Redoing both steps in the copy removes Key again and brings back T60.
  ASSERT_EQ(H.Redo(), TUndoHistory::urDone);
  ASSERT_EQ(H.Redo(), TUndoHistory::urDone);
  EXPECT_EQ(FileSnap(Copy).count(Key), 0u);
  EXPECT_EQ(FileSnap(Copy).count("T60"), 1u);
}
}  // namespace
