// Random sequences of changes, undos and redos on a real book file, against a model of the book
// that knows nothing of change records: the model keeps a copy of the whole book after each step
// and undo takes the copy before. After every operation the lists (and now and then the file) hold
// exactly the model's records, and the totals the worksheets show equal the model's sums.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <map>
#include <random>
#include <tuple>

#include "BookSnapshot.h"
#include "ChangeBatch.h"
#include "LoadSequence.h"
#include "TestBook.h"
#include "UndoHistory.h"

namespace {
// The whole book as plain records (links cleared), compared through their file bytes.
struct TModel {
  std::vector<TTransRec> Trans;
  std::vector<TMainActRec> Mains;
  std::vector<TSubActRec> Subs;
  std::vector<TGroupRec> Groups;
  std::vector<TCatRec> Cats;
  std::vector<TBookRec> Books;
  // The file comment lies outside the lists, so it is kept beside the records and compared
  // separately.
  std::string Comment;
};

// Copies a record with every link pointer cleared, so model copies never point into live lists.
// For books, OpenBalNo is taken from the linked record when there is one (OpenBalNo 7 with a link
// to transaction 42 gives 42). This matches the record's encoding, where the link wins.
template <class TRec>
TRec Plain(const TRec& R) {
  TRec C = R;
  if constexpr (std::is_same_v<TRec, TTransRec>) C.Book = nullptr, C.SubAct = nullptr, C.Group = nullptr, C.MainAct = nullptr, C.OtherBook = nullptr;
  if constexpr (std::is_same_v<TRec, TSubActRec>) C.MainAct = nullptr;
  if constexpr (std::is_same_v<TRec, TBookRec>) {
    C.OpenBalNo = R.OpenBal ? R.OpenBal->TransNo : R.OpenBalNo;
    C.OpenBal = nullptr;
  }
  return C;
}

// Keeps the list's master order, so the model's order is the lists' order.
template <class TList>
auto PlainAll(const TList& L) {
  std::vector<typename TList::TRecord> Out;
  for (const auto* R : L.MasterList()) Out.push_back(Plain(*R));
  return Out;
}

TModel ModelOf(const TBookLists& L, const std::string& Comment) {
  return {PlainAll(L.Trans), PlainAll(L.MainActs), PlainAll(L.SubActs), PlainAll(L.Groups),
          PlainAll(L.Cats),  PlainAll(L.Books),    Comment};
}

// Rebuilds unlinked lists from the model and snapshots them. The model and the live lists are then
// compared through the same Snap encoding.
TSnapshot SnapOf(const TModel& M) {
  TBookLists L;
  for (const auto& R : M.Trans) L.Trans.Add(std::make_unique<TTransRec>(R));
  for (const auto& R : M.Mains) L.MainActs.Add(std::make_unique<TMainActRec>(R));
  for (const auto& R : M.Subs) L.SubActs.Add(std::make_unique<TSubActRec>(R));
  for (const auto& R : M.Groups) L.Groups.Add(std::make_unique<TGroupRec>(R));
  for (const auto& R : M.Cats) L.Cats.Add(std::make_unique<TCatRec>(R));
  for (const auto& R : M.Books) L.Books.Add(std::make_unique<TBookRec>(R));
  return Snap(L);
}

// The sums the worksheets show, straight from the records: account and group totals and the list
// totals of the enabled transactions, and the balance after the last one.
struct TSums {
  std::map<std::string, Currency> Running;  // the running balance after each transaction
  std::map<std::int32_t, Currency> Mains;
  std::map<std::int32_t, std::pair<Currency, Currency>> Groups;
  Currency Income = 0, Expense = 0, Balance = 0;
  bool operator==(const TSums&) const = default;
};

// The number followed by the split letter: 3 with 'A' gives "3A".
std::string KeyOf(const TTransRec& R) { return std::to_string(R.TransNo) + R.SplitLetter; }

// Running balance in date order: income, transfer-from and opening balances add, other kinds
// subtract. A disabled row adds nothing but still records the current running value. A book
// missing from M.Books sorts with place -1, before all others.
TSums SumsOf(const TModel& M) {
  TSums S;
  // The date order: date, the book's place, opening balances first, number, letter.
  auto Place = [&](const TTransRec& R) {
    for (std::size_t I = 0; I < M.Books.size(); ++I)
      if (M.Books[I].BookNo == R.BookNo) return static_cast<int>(I);
    return -1;
  };
  std::vector<const TTransRec*> Order;
  for (const TTransRec& R : M.Trans) Order.push_back(&R);
  std::sort(Order.begin(), Order.end(), [&](const TTransRec* A, const TTransRec* B) {
    return std::make_tuple(A->Date, Place(*A), A->Kind != tkOpenBal, A->TransNo, A->SplitLetter) <
           std::make_tuple(B->Date, Place(*B), B->Kind != tkOpenBal, B->TransNo, B->SplitLetter);
  });
  Currency Running = 0;
  for (const TTransRec* R : Order) {
    if (R->Enabled) {
      const bool In = R->Kind == tkIncome || R->Kind == tkTransferFrom || R->Kind == tkOpenBal;
      Running += In ? R->Amount : -R->Amount;
    }
    S.Running[KeyOf(*R)] = Running;
  }
  // Every account and group starts at zero, so ones with no transactions still compare equal to
  // the lists' zero totals.
  for (const auto& A : M.Mains) S.Mains[A.ActNo] = 0;
  for (const auto& G : M.Groups) S.Groups[G.GroupNo] = {0, 0};
  for (const TTransRec& R : M.Trans) {
    if (!R.Enabled) continue;
    // An opening balance counts as income only when non-negative; its absolute value goes to
    // Income or Expense. Example: -2500000 adds 2500000 to Expense and -2500000 to Balance.
    const bool In = R.Kind == tkIncome || R.Kind == tkTransferFrom || (R.Kind == tkOpenBal && R.Amount >= 0);
    const Currency Abs = R.Amount < 0 ? -R.Amount : R.Amount;
    (In ? S.Income : S.Expense) += Abs;
    S.Balance += R.Kind == tkOpenBal ? R.Amount : In ? R.Amount : -R.Amount;
    if (!R.IsNormal()) continue;
    S.Mains[R.MainActNo] += R.Amount;
    (R.Kind == tkIncome ? S.Groups[R.GroupNo].first : S.Groups[R.GroupNo].second) += R.Amount;
  }
  return S;
}

// Totals as the lists compute them, over all records with no date range. Balance is the last
// master record's running balance after the sort, or 0 when there are none.
TSums SumsOf(TBookLists& L) {
  // What the main window runs after every change.
  L.Trans.SetDateRange(0);
  L.Trans.SortBy(1);
  RecalcAll(L);
  TSums S;
  for (const TTransRec* R : L.Trans.MasterList()) S.Running[KeyOf(*R)] = R->Balance;
  for (const TMainActRec* A : L.MainActs.MasterList()) S.Mains[A->ActNo] = A->Total;
  for (const TGroupRec* G : L.Groups.MasterList()) S.Groups[G->GroupNo] = {G->IncomeTotal, G->ExpenseTotal};
  S.Income = L.Trans.IncomeTotal;
  S.Expense = L.Trans.ExpenseTotal;
  if (L.Trans.Count() > 0) S.Balance = L.Trans.MasterList().back()->Balance;
  return S;
}

// States holds the model after each recorded step, and At is the current one. Undo and redo only
// move At, while a new change truncates States past At. H is the undo history over the same lists
// and file manager that the test drives.
class TRun {
 public:
  TRun(TTestManager& T, unsigned Seed) : T(T), L(T.Lists), H(T.Lists, T.FM), Rng(Seed) {
    States.push_back(ModelOf(L, T.FM.CommentText));
  }

  void Step() {
    // Pick 0 to 3 undoes when there is something to undo. Pick below 10 redoes when a later state
    // exists; otherwise a new change is made. With At 0, Pick 2 falls through to the redo test.
    const int Pick = Below(20);
    if (Pick < 4 && At > 0) return Undo();
    if (Pick < 10 && At + 1 < static_cast<int>(States.size())) return Redo();
    // M starts as a copy of the current state; Change edits M and the live lists together.
    M = States[At];
    Change();
    // A change that changed nothing makes no step (and leaves what can be redone).
    if (SnapOf(M) != SnapOf(States[At]) || M.Comment != States[At].Comment) {
      // Drops the states that could have been redone before appending the new one.
      States.resize(static_cast<std::size_t>(At) + 1);
      States.push_back(M);
      ++At;
    }
  }

  void Check(const char* What) {
    ASSERT_FALSE(T.FM.ReadOnly) << What;
    ASSERT_EQ(Snap(L), SnapOf(States[At])) << What;
    ASSERT_EQ(T.FM.CommentText, States[At].Comment) << What;
    ASSERT_TRUE(SumsOf(L) == SumsOf(States[At])) << What;
    // The history must hold exactly one done entry per recorded step. So a change that leaves the
    // book unchanged must not add an entry.
    ASSERT_EQ(H.Done().size(), static_cast<std::size_t>(At)) << What;
  }
  std::string Last;  // what the last operation was
  int Undos = 0, Redos = 0;

 private:
  TTestManager& T;
  TBookLists& L;
  TUndoHistory H;
  std::mt19937 Rng;
  std::vector<TModel> States;  // the book after each step; At: now
  int At = 0;
  TModel M;  // the step being made

  int Below(int N) { return static_cast<int>(Rng() % static_cast<unsigned>(N)); }
  // V must not be empty: Below(0) would divide by zero.
  template <class T> T& Any(std::vector<T>& V) { return V[static_cast<std::size_t>(Below(static_cast<int>(V.size())))]; }

  void Undo() {
    // The name is read before undoing, since NextUndo names a different entry afterwards.
    Last = "undo of " + H.NextUndo()->Name;
    ASSERT_EQ(H.Undo(), TUndoHistory::urDone) << Last;
    --At;
    ++Undos;
  }
  void Redo() {
    Last = "redo of " + H.NextRedo()->Name;
    ASSERT_EQ(H.Redo(), TUndoHistory::urDone) << Last;
    ++At;
    ++Redos;
  }

  // One above the highest number in use; 1 for an empty list.
  std::int32_t NextTransNo() const {
    std::int32_t N = 0;
    for (const TTransRec* R : L.Trans.MasterList()) N = std::max(N, R->TransNo);
    return N + 1;
  }
  int IndexOf(std::int32_t No, char Letter) const {
    for (int I = 0; I < L.Trans.Count(); ++I)
      if (L.Trans.Items(I).TransNo == No && L.Trans.Items(I).SplitLetter == Letter) return I;
    return -1;
  }
  // Returns a pointer into M.Trans. Adding to or erasing from M.Trans can invalidate it, so
  // callers copy the record first.
  TTransRec* ModelTrans(std::int32_t No, char Letter) {
    for (TTransRec& R : M.Trans)
      if (R.TransNo == No && R.SplitLetter == Letter) return &R;
    return nullptr;
  }
  std::vector<TTransRec*> Normal() {
    std::vector<TTransRec*> Out;
    for (TTransRec& R : M.Trans)
      if (R.IsNormal()) Out.push_back(&R);
    return Out;
  }
  // Adds to both: the lists (written through, linked as the forms link) and the model.
  void AddBoth(const TTransRec& R) {
    // The reference is taken before ownership moves, so the record can be linked after Add.
    auto Rec = std::make_unique<TTransRec>(R);
    TTransRec& Live = *Rec;
    L.Trans.Add(std::move(Rec));
    LinkTransaction(L, Live);
    M.Trans.push_back(Plain(R));
  }
  void ChangeBoth(const TTransRec& New) {
    // The record with this number and letter must exist in both the lists and the model; the
    // number and letter themselves are never changed here.
    const int I = IndexOf(New.TransNo, New.SplitLetter);
    CopyFileFields(L.Trans.Items(I), New);
    LinkTransaction(L, L.Trans.Items(I));
    L.Trans.NotifyChanged(I);
    *ModelTrans(New.TransNo, New.SplitLetter) = Plain(New);
  }
  void DeleteBoth(std::int32_t No, char Letter) {
    L.Trans.Delete(IndexOf(No, Letter));
    std::erase_if(M.Trans, [&](const TTransRec& R) { return R.TransNo == No && R.SplitLetter == Letter; });
  }
  // Kind and accounts come from a random existing sub account, and the group and book from
  // existing ones. Dates run 45001 to 45060, and amounts 100 to 10000000 in steps of 100. Three in
  // four records are enabled.
  TTransRec NewNormal(std::int32_t No, char Letter) {
    TTransRec R;
    const TSubActRec& Sub = Any(M.Subs);
    R.TransNo = No;
    R.SplitLetter = Letter;
    R.Kind = Sub.Kind;
    R.MainActNo = Sub.MainActNo;
    R.SubActNo = Sub.ActNo;
    R.GroupNo = static_cast<std::int16_t>(Any(M.Groups).GroupNo);
    R.BookNo = static_cast<std::int16_t>(Any(M.Books).BookNo);
    R.Date = 45001 + Below(60);
    R.Amount = (1 + Below(100000)) * 100;
    R.Details = "r" + std::to_string(Rng() % 1000);
    R.Enabled = Below(4) != 0;
    return R;
  }

  void Change() {
    // Cases 0 and 1 both make a new transaction, giving it double weight; 13 falls to the comment.
    // Cases that return seal with their own kind, while cases that break reach the plain Seal at
    // the end.
    switch (Below(14)) {
      case 0:
      case 1: {  // a new transaction, now and then split
        const std::int32_t No = NextTransNo();
        const bool Split = Below(3) == 0;
        Last = "new transaction";
        // A split uses letters A and B under one number; an unsplit transaction uses '0'.
        for (char Letter : Split ? std::string("AB") : std::string("0")) AddBoth(NewNormal(No, Letter));
        L.Trans.SortMasterByDate();
        H.Seal(skTransaction);
        return;
      }
      case 2: {  // an edit
        auto N = Normal();
        // Returning with nothing changed leaves M equal to the current state, so Step records no
        // step.
        if (N.empty()) return;
        TTransRec R = *N[static_cast<std::size_t>(Below(static_cast<int>(N.size())))];
        TTransRec New = NewNormal(R.TransNo, R.SplitLetter);
        Last = "edit of a transaction";
        ChangeBoth(New);
        L.Trans.SortMasterByDate();
        H.Seal(skTransaction);
        return;
      }
      case 3: {  // a delete
        auto N = Normal();
        if (N.empty()) return;
        // Copied by value, since DeleteBoth erases the model record this pointer points to.
        const TTransRec R = *N[static_cast<std::size_t>(Below(static_cast<int>(N.size())))];
        Last = "delete of a transaction";
        DeleteBoth(R.TransNo, R.SplitLetter);
        H.Seal(skTransaction);
        return;
      }
      case 4: {  // enabled or disabled from the worksheet
        auto N = Normal();
        if (N.empty()) return;
        TTransRec R = *N[static_cast<std::size_t>(Below(static_cast<int>(N.size())))];
        R.Enabled = !R.Enabled;
        Last = "toggle";
        ChangeBoth(R);
        H.Seal(skToggle);
        return;
      }
      case 5: {  // a reconcile: several rows at once
        Last = "reconcile";
        TChangeBatch Batch(L.Batch);
        // Disabled rows are always enabled, and enabled ones are disabled one time in three.
        // ChangeBoth only assigns into M.Trans, so the pointers from Normal stay valid.
        for (TTransRec* R : Normal())
          if (!R->Enabled || Below(3) == 0) {
            TTransRec New = *R;
            New.Enabled = !New.Enabled;
            ChangeBoth(New);
          }
        break;
      }
      case 6: {  // a transfer, both halves
        // From takes No and To takes No+1, each naming the other in MainActNo. Money goes from
        // book 1 to book 0. The transfer index is rebuilt after the master sort.
        const std::int32_t No = NextTransNo();
        TTransRec To, From;
        To.TransNo = No + 1;
        To.Kind = tkTransferTo;
        To.MainActNo = No;
        To.BookNo = 0;
        To.GroupNo = 1;
        From = To;
        From.TransNo = No;
        From.Kind = tkTransferFrom;
        From.MainActNo = No + 1;
        From.BookNo = 1;
        From.GroupNo = 0;
        To.Date = From.Date = 45001 + Below(60);
        To.Amount = From.Amount = (1 + Below(5000)) * 100;
        Last = "new transfer";
        {
          TChangeBatch Batch(L.Batch);
          AddBoth(To);
          AddBoth(From);
        }
        L.Trans.SortMasterByDate();
        L.Transfers.Build(L.Trans);
        H.Seal(skTransfer);
        return;
      }
      case 7: {  // a transfer edited or deleted, both halves
        std::vector<TTransRec*> Tos;
        for (TTransRec& R : M.Trans)
          if (R.Kind == tkTransferTo && ModelTrans(R.MainActNo, '0')) Tos.push_back(&R);
        if (Tos.empty()) return;
        TTransRec To = *Tos[static_cast<std::size_t>(Below(static_cast<int>(Tos.size())))];
        TTransRec From = *ModelTrans(To.MainActNo, '0');
        {
          TChangeBatch Batch(L.Batch);
          if (Below(2)) {
            Last = "transfer edited";
            To.Amount = From.Amount = (1 + Below(5000)) * 100;
            To.Date = From.Date = 45001 + Below(60);
            ChangeBoth(To);
            ChangeBoth(From);
          } else {
            Last = "transfer deleted";
            DeleteBoth(To.TransNo, '0');
            DeleteBoth(From.TransNo, '0');
          }
        }
        L.Trans.SortMasterByDate();
        L.Transfers.Build(L.Trans);
        H.Seal(skTransfer);
        return;
      }
      case 8: {  // an import: several new transactions at once
        Last = "import";
        std::int32_t No = NextTransNo();
        {
          TChangeBatch Batch(L.Batch);
          // Two to seven lines, reserved in the batch before they are added.
          const int Lines = 2 + Below(6);
          L.Batch.ReserveTrans(Lines);
          for (int I = 0; I < Lines; ++I) AddBoth(NewNormal(No++, '0'));
        }
        L.Trans.SortMasterByDate();
        H.Seal(skImport);
        return;
      }
      case 9: {  // a sub account added
        const TMainActRec& Main = Any(M.Mains);
        TSubActRec S;
        S.MainActNo = Main.ActNo;
        S.Kind = Main.Kind;
        S.ActNo = 1;
        // Takes the lowest sub number not yet used under that main account.
        while (std::any_of(M.Subs.begin(), M.Subs.end(), [&](const TSubActRec& X) { return X.MainActNo == S.MainActNo && X.ActNo == S.ActNo; }))
          ++S.ActNo;
        S.Name = "Sub " + std::to_string(S.ActNo);
        Last = "new sub account";
        auto Rec = std::make_unique<TSubActRec>(S);
        // The live record is linked as the forms link it; the model copy stays unlinked.
        Rec->MainAct = L.MainActs.FindByNo(S.MainActNo);
        L.SubActs.Add(std::move(Rec));
        M.Subs.push_back(S);
        break;
      }
      case 10: {  // a renumbering
        TMainActRec& Main = Any(M.Mains);
        // New is the first unused main number above the old one.
        std::int32_t New = Main.ActNo + 1;
        while (std::any_of(M.Mains.begin(), M.Mains.end(), [&](const TMainActRec& X) { return X.ActNo == New; })) ++New;
        Last = "renumber " + std::to_string(Main.ActNo) + " to " + std::to_string(New);
        const std::int32_t Old = Main.ActNo;
        // The lists change through RenumberMain, and the model follows with the same rule: sub
        // accounts and only normal transactions.
        RenumberMain(L, Old, New);
        Main.ActNo = New;
        for (TSubActRec& S : M.Subs)
          if (S.MainActNo == Old) S.MainActNo = New;
        for (TTransRec& R : M.Trans)
          if (R.IsNormal() && R.MainActNo == Old) R.MainActNo = New;
        break;
      }
      case 11: {  // a group added or renamed
        Last = "group";
        if (Below(2)) {
          TGroupRec& G = L.Groups.NewGroup("Group " + std::to_string(Rng() % 100));
          M.Groups.push_back(Plain(G));
        } else {
          TGroupRec& G = Any(M.Groups);
          G.Name = "Renamed " + std::to_string(Rng() % 100);
          L.Groups.FindByNo(G.GroupNo).Name = G.Name;
          L.Groups.NotifyChanged(L.Groups.IndexOfNo(G.GroupNo));
        }
        break;
      }
      case 12: {  // an account renamed
        Last = "rename of a main account";
        TMainActRec& A = Any(M.Mains);
        A.Name = "Account " + std::to_string(Rng() % 100);
        L.MainActs.FindByNo(A.ActNo)->Name = A.Name;
        L.MainActs.NotifyChanged(L.MainActs.IndexOfNo(A.ActNo));
        break;
      }
      default: {  // the comment
        Last = "comment";
        // The model and the file manager get the same text; Check compares it with CommentText.
        M.Comment = "Comment " + std::to_string(Rng() % 1000);
        T.FM.WriteComment(M.Comment);
        break;
      }
    }
    H.Seal();
  }
};

class UndoModelTest : public ::testing::TestWithParam<unsigned> {};

TEST_P(UndoModelTest, ListsFileAndTotalsFollowTheModel) {
  const std::string Dir = MakeTempDir(), Book = Dir + "/Model.qbk";
  {
    TTestManager Maker;
    Maker.CreateSample(Book);
  }
  // No date, account, group or transaction filter, and disabled rows left out. These settings
  // match what SumsOf computes from the model.
  DateRangeActive = AccountSelActive = GroupSelActive = TransSelActive = false;
  IncludeDisabledInCalc = false;
  TTestManager T;
  T.FM.SyncWrites = true;
  ASSERT_TRUE(T.FM.Open(Book, true));
  // The load sequence runs after the open, so the lists hold the file's links and totals before
  // the first check.
  ASSERT_TRUE(RunLoadSequence(T.Lists));
  TSnapshot Final;
  int Undos = 0, Redos = 0;
  {
    // The run and its history end before the book is closed below.
    TRun Run(T, GetParam());
    Run.Check("at the start");
    for (int Op = 0; Op < 250; ++Op) {
      Run.Step();
      const std::string What = "operation " + std::to_string(Op) + ": " + Run.Last;
      ASSERT_NO_FATAL_FAILURE(Run.Check(What.c_str()));
      if (Op % 50 == 49) {
        TSnapshot File = FileSnap(Book);
        // Only record entries are compared: the settings and comment entries are dropped from the
        // file's snapshot.
        File.erase("settings");
        File.erase("comment");
        ASSERT_EQ(File, Snap(T.Lists)) << What;
      }
    }
    Final = Snap(T.Lists);
    Undos = Run.Undos;
    Redos = Run.Redos;
  }
  // These bounds ensure the random run really exercised undo and redo.
  EXPECT_GT(Undos, 20);
  EXPECT_GT(Redos, 5);
  T.Prompts.Answers.push_back(mbNo);
  ASSERT_TRUE(T.FM.Close(true, true));
  // Reopening shows that the closed file holds what the lists held at the end.
  ASSERT_TRUE(T.FM.Open(Book, true));
  EXPECT_EQ(Snap(T.Lists), Final);
  T.FM.Close(true, false);
  std::filesystem::remove_all(Dir);
}

// Each seed gives a different, repeatable sequence of 250 operations.
INSTANTIATE_TEST_SUITE_P(Seeds, UndoModelTest, ::testing::Values(1u, 2u, 3u));
}  // namespace
