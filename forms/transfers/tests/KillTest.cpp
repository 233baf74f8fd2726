// Children killed at random moments while they change a real book file through the file manager.
// A child program reconciles 500 ticked rows of a real book file through the file manager and is
// killed at random moments: at a random record write of its own, or by the parent after a random
// pause. The book must always open, undamaged and writable, with every row enabled or none: a
// reconcile cut short is rolled back by the book's journal.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <QFile>
#include <cstring>
#include <random>

#include "LoadSequence.h"
#include "ReconcileLogic.h"
#include "TransferLogic.h"
#include "TransferTestBook.h"

namespace {

constexpr int Rows = 500;

// A book opened as the program opens it: loaded and written through, every write synced.
struct TOpenedBook {
  TBookLists L;
  TScriptedPrompts P;
  TFileManager Fm{L, P};
  bool Ok;
  explicit TOpenedBook(const std::string& Path) : Ok(Fm.Open(Path, true)) {
    if (!Ok) return;
    Fm.InstallWriteThrough();
    RunLoadSequence(L);
  }
  ~TOpenedBook() {
    if (Ok) Fm.Close(true, false);
  }
  // The process dies at its write number N (from 0) to the book; -1: never.
  void KillAtWrite(int N) {
    Fm.FailHook = [N, Writes = 0](const char* Op) mutable {
      if (std::strcmp(Op, "write") == 0 && Writes++ == N) raise(SIGKILL);
      return cfb::Result::Ok;
    };
  }
};

bool FreshCopy(const std::string& From, const std::string& To) {
  QFile::remove(QString::fromStdString(To));
  return QFile::copy(QString::fromStdString(From), QString::fromStdString(To));
}

::testing::AssertionResult EndedOrKilled(pid_t Pid) {
  int Status = 0;
  if (waitpid(Pid, &Status, 0) != Pid) return ::testing::AssertionFailure() << "waitpid failed";
  if (WIFSIGNALED(Status) || (WIFEXITED(Status) && WEXITSTATUS(Status) == 0)) return ::testing::AssertionSuccess();
  return ::testing::AssertionFailure() << "the child ended with status " << Status;
}

// The next start of the program finds the book whole: it opens, undamaged, writable, silently, or
// with the one message of a journal that rolled a change back (or found it complete).
void ExpectWhole(const TOpenedBook& Bk) {
  EXPECT_FALSE(Bk.Fm.Damaged);
  EXPECT_FALSE(Bk.Fm.ReadOnly);
  const bool Journal = Bk.Fm.JournalFound == TFileManager::jfRolledBack || Bk.Fm.JournalFound == TFileManager::jfCompleted;
  EXPECT_EQ(Bk.P.Shown.size(), Journal ? 1u : 0u);
}

// The child: ticks every row, tells the parent it is about to reconcile, reconciles.
[[noreturn]] void Child(const std::string& Path, int KillAtWrite, int ReadyFd) {
  TOpenedBook Bk(Path);
  if (!Bk.Ok) _exit(2);
  TReconcileLogic R;
  R.Fill(Bk.L.Trans);
  R.TickAll(true);
  Bk.KillAtWrite(KillAtWrite);
  const char Ready = 'r';
  if (write(ReadyFd, &Ready, 1) != 1) _exit(2);
  const int Done = R.ReconcileTicked(Bk.L);
  _exit(Done == Rows ? 0 : 3);
}

}  // namespace

TEST(ReconcileKill, EveryRowEnabledOrNotAndTheBookOpens) {
  TTestBook B;
  B.StandardAccounts();
  {
    TChangeBatch Batch(B.L->Batch);
    for (int I = 0; I < Rows; ++I)
      B.AddRaw(tkIncome, 100 + I, EncodeDate(2024, 2, 1) + I, Money(1 + I), 0, 100, 1).Enabled = false;
  }
  for (int I = 0; I < B.L->Trans.Count(); ++I)
    if (B.L->Trans.Items(I).Kind == tkIncome) B.L->Trans.NotifyChanged(I);
  const std::string Pristine = B.Path;
  B.Close();
  const std::string Work = Pristine + ".work.qbk";

  const unsigned Seed = std::random_device{}();
  SCOPED_TRACE("seed " + std::to_string(Seed));
  std::mt19937 Rng(Seed);
  int RolledBack = 0;
  for (int Round = 0; Round < 40; ++Round) {
    SCOPED_TRACE("round " + std::to_string(Round));
    ASSERT_TRUE(FreshCopy(Pristine, Work));
    // Even rounds: a kill at a write of the child's own; odd rounds: from outside, at any moment.
    const bool Outside = Round % 2 == 1;
    const int KillAt = Outside ? -1 : static_cast<int>(Rng() % (Rows + 5));
    int Pipe[2];
    ASSERT_EQ(pipe(Pipe), 0);
    const pid_t Pid = fork();
    ASSERT_GE(Pid, 0);
    if (Pid == 0) {
      close(Pipe[0]);
      Child(Work, KillAt, Pipe[1]);
    }
    close(Pipe[1]);
    char Ready = 0;
    const bool GotReady = read(Pipe[0], &Ready, 1) == 1;
    close(Pipe[0]);
    if (Outside && GotReady) {
      // Any moment of the reconciling, which takes a few milliseconds.
      const useconds_t Pause = Rng() % 3000;
      if (Pause) usleep(Pause);
      kill(Pid, SIGKILL);
    }
    ASSERT_TRUE(EndedOrKilled(Pid));
    ASSERT_TRUE(GotReady) << "the child did not get as far as reconciling";

    TOpenedBook Bk(Work);
    ASSERT_TRUE(Bk.Ok);
    ExpectWhole(Bk);
    int Income = 0, Enabled = 0;
    for (const TTransRec* R : Bk.L.Trans.MasterList()) {
      if (R->Kind != tkIncome) continue;
      ++Income;
      Enabled += R->Enabled;
    }
    EXPECT_EQ(Income, Rows);
    EXPECT_TRUE(Enabled == 0 || Enabled == Rows) << Enabled << " of " << Rows << " rows enabled";
    RolledBack += Bk.Fm.JournalFound == TFileManager::jfRolledBack;
  }
  // The kills did land in the middle of writing the rows, not only before or after it.
  EXPECT_GT(RolledBack, 0);
}

// A child adds a transfer and kills itself at its first, second, third... write: the two records
// and then the counts that make them part of the book. The book opens whole with both records
// of the transfer or neither.
TEST(TransferKill, BothRecordsOrNeither) {
  TTestBook B;
  B.StandardAccounts();
  AddBook(B, 1, "Tin", 0, EncodeDate(2024, 1, 1), 0);
  const std::string Pristine = B.Path;
  B.Close();
  const std::string Work = Pristine + ".work.qbk";
  bool SawNone = false, SawBoth = false;
  for (int KillAt = 0; KillAt < 5; ++KillAt) {
    SCOPED_TRACE("kill at write " + std::to_string(KillAt));
    ASSERT_TRUE(FreshCopy(Pristine, Work));
    const pid_t Pid = fork();
    ASSERT_GE(Pid, 0);
    if (Pid == 0) {
      TOpenedBook Bk(Work);
      if (!Bk.Ok) _exit(2);
      Bk.KillAtWrite(KillAt);
      TTransferDetails D;
      D.From = &Bk.L.Books.FindByNo(0);
      D.To = &Bk.L.Books.FindByNo(1);
      D.Amount = Money(12);
      D.Date = EncodeDate(2024, 3, 1);
      AddTransfer(Bk.L, D);
      _exit(0);
    }
    ASSERT_TRUE(EndedOrKilled(Pid));

    TOpenedBook Bk(Work);
    ASSERT_TRUE(Bk.Ok);
    ExpectWhole(Bk);
    int Halves = 0;
    for (const TTransRec* R : Bk.L.Trans.MasterList()) Halves += R->Kind == tkTransferTo || R->Kind == tkTransferFrom;
    EXPECT_TRUE(Halves == 0 || Halves == 2) << Halves;
    if (Halves == 2) EXPECT_EQ(Bk.L.Transfers.Count(), 1);
    SawNone |= Halves == 0;
    SawBoth |= Halves == 2;
  }
  EXPECT_TRUE(SawNone && SawBoth);
}
