// Dated copies of real book files: where they go, that they are the book byte for byte, how the
// rule thins them, failures that leave the book alone and are reported once, damaged copies in
// the list, restoring (the book kept first), and the hourly copies of an open book.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <filesystem>
#include <fstream>
#include <iterator>

#include "BackupNames.h"
#include "BookBackups.h"
#include "BookFileCheck.h"
#include "FakeClock.h"
#include "RestoreLogic.h"
#include "TestBook.h"

namespace fs = std::filesystem;

namespace {
std::string Bytes(const std::string& Path) {
  std::ifstream In(Path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(In), {});
}

// The files of a folder (names), without the index.
std::vector<std::string> FilesIn(const std::string& Folder) {
  std::vector<std::string> Out;
  std::error_code Ec;
  for (fs::directory_iterator It(Folder, Ec), End; !Ec && It != End; It.increment(Ec))
    if (It->path().filename() != TBackupIndex::FileName()) Out.push_back(It->path().filename().string());
  std::sort(Out.begin(), Out.end());
  return Out;
}

void Truncate(const std::string& Path, off_t Size) { ASSERT_EQ(::truncate(Path.c_str(), Size), 0); }

void SetMTime(const std::string& Path, std::int64_t Ns) {
  timespec Times[2] = {{0, UTIME_OMIT}, {static_cast<time_t>(Ns / 1000000000), static_cast<long>(Ns % 1000000000)}};
  ASSERT_EQ(::utimensat(AT_FDCWD, Path.c_str(), Times, 0), 0);
}

std::vector<std::int32_t> TransNumbers(const std::string& Book) {
  TTestManager T;
  T.FM.DriveKindProbe = [](const std::string&) { return dkCDROM; };
  std::vector<std::int32_t> Out;
  if (!T.FM.Open(Book, true)) return Out;
  for (const TTransRec* R : T.Lists.Trans.MasterList()) Out.push_back(R->TransNo);
  T.FM.Close(true, false);
  return Out;
}

class BookBackupsTest : public ::testing::Test {
 protected:
  std::string Dir = MakeTempDir();
  std::string Book = Dir + "/Shop.qbk";
  TFakeClock Clock;
  TBookBackups Backups{Dir + "/backups", &Clock};

  void SetUp() override {
    TTestManager M;
    M.CreateSample(Book);
    Clock.Set(2025, 6, 15, 12, 0, 0);
  }
  void TearDown() override { fs::remove_all(Dir); }

  // Deletes the last plain income or expense through the file manager and closes the book.
  void ChangeBook() {
    TTestManager M;
    ASSERT_TRUE(M.FM.Open(Book, true));
    int Last = -1;
    for (int I = 0; I < M.Lists.Trans.Count(); ++I) {
      const TTransRec& R = M.Lists.Trans.Items(I);
      if ((R.Kind == tkIncome || R.Kind == tkExpense) && R.SplitLetter == '0') Last = I;
    }
    ASSERT_GE(Last, 0);
    M.Lists.Trans.Delete(Last);
    M.FM.AutoBackup = true;  // the .~bk beside it, not asked
    ASSERT_TRUE(M.FM.Close(true, true));
  }
};
}  // namespace

TEST_F(BookBackupsTest, CopyIsTheBookByteForByteInAFolderOfItsOwn) {
  const TBackupResult R = Backups.MakeCopy(Book, TBackupKind::Closed);
  ASSERT_TRUE(R.Ok) << R.Error;
  EXPECT_EQ(R.Copy, Backups.FolderOf(Book) + "/Shop 2025-06-15 12-00-00.qbk");
  EXPECT_EQ(Bytes(R.Copy), Bytes(Book));
  TBackupIndex Index;
  ASSERT_TRUE(Index.Read(Backups.FolderOf(Book)));
  EXPECT_EQ(Index.BookPath, BookKeyPath(Book));

  // A second copy within the same second gets a name of its own.
  const TBackupResult Again = Backups.MakeCopy(Book, TBackupKind::Hourly);
  ASSERT_TRUE(Again.Ok) << Again.Error;
  EXPECT_EQ(fs::path(Again.Copy).filename(), "Shop 2025-06-15 12-00-00-2.qbk");

  const std::vector<TBackupCopy> L = Backups.List(Book);
  ASSERT_EQ(L.size(), 2u);
  EXPECT_EQ(L[0].Path, Again.Copy);
  EXPECT_EQ(L[0].Kind, TBackupKind::Hourly);
  EXPECT_EQ(L[1].Kind, TBackupKind::Closed);
  for (const TBackupCopy& C : L) {
    EXPECT_TRUE(C.Sound);
    EXPECT_EQ(C.Verdict, "sound");
    EXPECT_EQ(C.Transactions, CheckBookFile(Book).Transactions);
    EXPECT_EQ(C.Size, fs::file_size(Book));
  }

  // A book of the same name in another folder keeps its copies apart.
  fs::create_directories(Dir + "/other");
  fs::copy_file(Book, Dir + "/other/Shop.qbk");
  ASSERT_TRUE(Backups.MakeCopy(Dir + "/other/Shop.qbk", TBackupKind::Closed).Ok);
  EXPECT_NE(Backups.FolderOf(Dir + "/other/Shop.qbk"), Backups.FolderOf(Book));
  EXPECT_EQ(Backups.List(Book).size(), 2u);
  EXPECT_EQ(Backups.List(Dir + "/other/Shop.qbk").size(), 1u);
}

TEST_F(BookBackupsTest, TheRuleThinsTheCopiesAsDaysGoBy) {
  Backups.Rule = TKeepRule{2, 2, 0};  // the newest two, and the newest of today and of yesterday
  struct {
    int Day, Hour;
    std::vector<std::string> Left;  // "day/hour" of the copies in the folder after this one
  } Steps[] = {
      {1, 9, {"1/9"}},
      {1, 18, {"1/9", "1/18"}},
      {2, 9, {"1/18", "2/9"}},
      {2, 18, {"1/18", "2/9", "2/18"}},
      {3, 9, {"2/18", "3/9"}},
      {3, 18, {"2/18", "3/9", "3/18"}},
  };
  for (const auto& S : Steps) {
    Clock.Set(2025, 6, S.Day, S.Hour);
    SCOPED_TRACE(Clock.T.Text());
    ASSERT_TRUE(Backups.MakeCopy(Book, TBackupKind::Closed).Ok);
    std::vector<std::string> Want;
    for (const std::string& L : S.Left) {
      const int Day = std::stoi(L.substr(0, L.find('/'))), Hour = std::stoi(L.substr(L.find('/') + 1));
      Want.push_back(CopyFileName("Shop", TCivilTime{2025, 6, Day, Hour, 0, 0}));
    }
    EXPECT_EQ(FilesIn(Backups.FolderOf(Book)), Want);
  }
  // The index forgets the copies that are gone.
  TBackupIndex Index;
  Index.Read(Backups.FolderOf(Book));
  EXPECT_EQ(Index.Copies.size(), 3u);
}

TEST_F(BookBackupsTest, AFailedCopyLeavesTheBookAndIsReportedOnce) {
  struct {
    const char* Name;
    std::function<void(TBookBackups&)> Break;
    const char* Says;
  } Rows[] = {
      {"the backups folder is a file",
       [&](TBookBackups&) { std::ofstream(Dir + "/blocked") << "x"; },
       "cannot be made"},
      {"the disk fills while copying",
       [](TBookBackups& B) { B.FailHook = [](const char* S) { return std::string(S) == "copy" ? ENOSPC : 0; }; },
       "the disk is full"},
      {"the copy does not reach the disk",
       [](TBookBackups& B) { B.FailHook = [](const char* S) { return std::string(S) == "sync" ? EIO : 0; }; },
       "the copy cannot be written"},
      {"the copy cannot take its name",
       [](TBookBackups& B) { B.FailHook = [](const char* S) { return std::string(S) == "rename" ? EACCES : 0; }; },
       "the copy cannot be written"},
      {"the copy fails its check",
       [](TBookBackups& B) { B.AfterWrite = [](const std::string& C) { Truncate(C, 1536); }; },
       "the copy failed its check (damaged: "},
  };
  ChangeBook();
  const std::string Before = Bytes(Book);
  struct stat St0 {};
  ASSERT_EQ(::stat(Book.c_str(), &St0), 0);
  int Messages = 0;
  TBookBackups Session(Dir + "/backups", &Clock);  // one program run
  for (const auto& Row : Rows) {
    SCOPED_TRACE(Row.Name);
    const bool BlockedRoot = std::string(Row.Name) == "the backups folder is a file";
    TBookBackups Once(BlockedRoot ? Dir + "/blocked" : Dir + "/backups", &Clock);
    Row.Break(Once);
    const TBackupResult R = Once.MakeCopy(Book, TBackupKind::Closed);
    EXPECT_FALSE(R.Ok);
    EXPECT_NE(R.Error.find(Row.Says), std::string::npos) << R.Error;
    // The book is as it was, to the byte and its time; no copy or part of one is left.
    EXPECT_EQ(Bytes(Book), Before);
    struct stat St {};
    ASSERT_EQ(::stat(Book.c_str(), &St), 0);
    EXPECT_EQ(St.st_mtim.tv_sec, St0.st_mtim.tv_sec);
    EXPECT_EQ(St.st_mtim.tv_nsec, St0.st_mtim.tv_nsec);
    if (!BlockedRoot) {
      EXPECT_EQ(FilesIn(Backups.FolderOf(Book)), std::vector<std::string>{});
    }
    // Said once in a session, however many copies fail.
    const std::string Text = Session.ReportOnce(R);
    if (!Text.empty()) {
      ++Messages;
      EXPECT_NE(Text.find(R.Error), std::string::npos);
      EXPECT_NE(Text.find("has not been changed"), std::string::npos);
    }
  }
  EXPECT_EQ(Messages, 1);
  // A copy that works says nothing; the next session reports its first failure again.
  EXPECT_EQ(Session.ReportOnce(Backups.MakeCopy(Book, TBackupKind::Closed)), "");
  TBookBackups Next(Dir + "/backups", &Clock);
  TBackupResult Failed;
  Failed.Error = "the disk is full";
  EXPECT_FALSE(Next.ReportOnce(Failed).empty());
}

TEST_F(BookBackupsTest, ADamagedCopyIsListedAsDamaged) {
  ASSERT_TRUE(Backups.MakeCopy(Book, TBackupKind::Closed).Ok);
  Clock.Advance(60);
  const TBackupResult Cut = Backups.MakeCopy(Book, TBackupKind::Closed);
  ASSERT_TRUE(Cut.Ok);
  Truncate(Cut.Copy, 1536);  // cut short, as by a full disk in another program's hands

  TRestoreLogic Logic(Backups, Book);
  Logic.Load();
  ASSERT_EQ(Logic.Copies().size(), 2u);
  EXPECT_TRUE(Logic.RowDamaged(0));
  EXPECT_FALSE(Logic.RowDamaged(1));
  const std::vector<std::string> Row = Logic.RowTexts(0);
  EXPECT_EQ(Row[TRestoreLogic::colCheck].rfind("damaged: ", 0), 0u) << Row[TRestoreLogic::colCheck];
  EXPECT_EQ(Row[TRestoreLogic::colTransactions], "");
  EXPECT_EQ(Logic.RowTexts(1)[TRestoreLogic::colCheck], "sound");
  Logic.Select(0);
  EXPECT_TRUE(Logic.CanOpen());
  EXPECT_FALSE(Logic.CanRestore());
  Logic.Select(1);
  EXPECT_TRUE(Logic.CanRestore());

  // Damage that leaves size and time as they were is found when every copy is checked again.
  const std::string Sound = Logic.Copies()[1].Path;
  const std::int64_t Time = StateOfFile(Sound).MTimeNs;
  {
    std::fstream F(Sound, std::ios::in | std::ios::out | std::ios::binary);
    F.write(std::string(512, '\0').data(), 512);  // the compound file's header
  }
  SetMTime(Sound, Time);
  EXPECT_TRUE(Backups.List(Book)[1].Sound);
  EXPECT_FALSE(Backups.List(Book, true)[1].Sound);
}

TEST_F(BookBackupsTest, RestoreKeepsTheBookFirstThenPutsTheCopyInItsPlace) {
  const TBackupResult Old = Backups.MakeCopy(Book, TBackupKind::Closed);
  ASSERT_TRUE(Old.Ok);
  const std::vector<std::int32_t> OldRecords = TransNumbers(Book);
  ChangeBook();
  const std::string Changed = Bytes(Book);
  const std::vector<std::int32_t> ChangedRecords = TransNumbers(Book);
  ASSERT_NE(ChangedRecords, OldRecords);
  fs::permissions(Book, fs::perms(0640));

  Clock.Advance(3600);
  TRestoreLogic Logic(Backups, Book);
  Logic.Load();
  ASSERT_EQ(Logic.Copies().size(), 1u);
  Logic.Select(0);
  EXPECT_NE(Logic.RestoreQuestion().find("2025-06-15 12:00:00"), std::string::npos);
  const TBackupResult R = Logic.Restore();
  ASSERT_TRUE(R.Ok) << R.Error;
  EXPECT_EQ(Bytes(Book), Bytes(Old.Copy));
  EXPECT_EQ(TransNumbers(Book), OldRecords);
  EXPECT_EQ(fs::status(Book).permissions() & fs::perms::all, fs::perms(0640));
  // The book as it was is another copy, listed first.
  EXPECT_EQ(Bytes(R.Copy), Changed);
  EXPECT_NE(Logic.ResultText(R).find(fs::path(R.Copy).filename().string()), std::string::npos);
  ASSERT_EQ(Logic.Copies().size(), 2u);
  EXPECT_EQ(Logic.Copies()[0].Path, R.Copy);
  EXPECT_EQ(Logic.Copies()[0].Kind, TBackupKind::BeforeRestore);
  EXPECT_EQ(Logic.Copies()[0].Transactions, int(ChangedRecords.size()));
  EXPECT_FALSE(fs::exists(TFileManager::CompactTempName(Book)));

  // Closed after a change, the program has copied the book already: that copy is the one kept.
  ChangeBook();
  Clock.Advance(60);
  const TBackupResult Closed = Backups.MakeCopy(Book, TBackupKind::Closed);
  ASSERT_TRUE(Closed.Ok) << Closed.Error;
  const std::size_t Before = Backups.List(Book).size();
  const TBackupResult Second = Backups.Restore(Book, Old.Copy);
  ASSERT_TRUE(Second.Ok) << Second.Error;
  EXPECT_EQ(Second.Copy, Closed.Copy);
  EXPECT_EQ(Backups.List(Book).size(), Before);
  EXPECT_EQ(TransNumbers(Book), OldRecords);

  // A book that is gone is restored too, with nothing to keep.
  fs::remove(Book);
  const TBackupResult Again = Backups.Restore(Book, fs::path(Old.Copy).filename().string());
  ASSERT_TRUE(Again.Ok) << Again.Error;
  EXPECT_EQ(Again.Copy, "");
  EXPECT_EQ(TransNumbers(Book), OldRecords);
}

TEST_F(BookBackupsTest, RestoreRefusesADamagedCopyAndABookInUse) {
  const TBackupResult Damaged = Backups.MakeCopy(Book, TBackupKind::Closed);
  ASSERT_TRUE(Damaged.Ok);
  Truncate(Damaged.Copy, 1536);
  Clock.Advance(60);
  const TBackupResult Sound = Backups.MakeCopy(Book, TBackupKind::Closed);
  ASSERT_TRUE(Sound.Ok);
  ChangeBook();
  const std::string Before = Bytes(Book);

  TBackupResult R = Backups.Restore(Book, Damaged.Copy);
  EXPECT_FALSE(R.Ok);
  EXPECT_NE(R.Error.find("failed its check"), std::string::npos) << R.Error;

  TTestManager Holder;  // the book open in another program
  ASSERT_TRUE(Holder.FM.Open(Book, true));
  R = Backups.Restore(Book, Sound.Copy);
  EXPECT_FALSE(R.Ok);
  EXPECT_NE(R.Error.find("open in another program"), std::string::npos) << R.Error;
  Holder.FM.Close(true, false);

  EXPECT_EQ(Bytes(Book), Before);
  EXPECT_EQ(Backups.List(Book).size(), 2u);  // nothing kept, since nothing was replaced
}

TEST_F(BookBackupsTest, WhileOpenACopyAnHourAtMostAndOnlyAfterAChange) {
  Backups.BookOpened(Book);
  const std::int64_t T0 = StateOfFile(Book).MTimeNs;
  struct {
    int Minutes;      // from the opening
    bool Change;      // the book's file changed just before
    bool Due;
    bool Copy;        // the copy is then made
  } Steps[] = {
      {30, true, false, false},   // changed, but not an hour yet
      {61, false, true, true},    // an hour since the opening, and the change of minute 30
      {90, true, false, false},   // changed again, but the copy was half an hour ago
      {122, false, true, true},
      {200, false, false, false},  // an hour on, but nothing changed since the last copy
  };
  int Bumps = 0;
  for (const auto& S : Steps) {
    SCOPED_TRACE(S.Minutes);
    Clock.Set(2025, 6, 15, 12, 0, 0);
    Clock.Advance(S.Minutes * 60);
    if (S.Change) SetMTime(Book, T0 + ++Bumps * 1000000000LL);
    EXPECT_EQ(Backups.HourlyDue(), S.Due);
    if (S.Copy) {
      ASSERT_TRUE(Backups.MakeCopy(Book, TBackupKind::Hourly).Ok);
    }
  }
  EXPECT_EQ(Backups.List(Book).size(), 2u);
  Backups.BookClosed();
  Clock.Advance(7200);
  SetMTime(Book, T0 + 99 * 1000000000LL);
  EXPECT_FALSE(Backups.HourlyDue());
}

// A renumbering cut short leaves the book half-changed with its journal beside it. No copy is
// taken of that state; a restore over it takes the journal away with it, so the copy put back is
// not "rolled back" with the records of the file it replaced.
TEST_F(BookBackupsTest, AChangeCutShortIsNeverCopiedAndARestoreTakesItsJournalAway) {
  const TBackupResult Old = Backups.MakeCopy(Book, TBackupKind::Closed);
  ASSERT_TRUE(Old.Ok) << Old.Error;
  const std::string Journal = TFileManager::JournalName(Book);
  {
    TTestManager T;
    T.FM.SyncWrites = true;  // as the program writes: journaled
    ASSERT_TRUE(T.FM.Open(Book, true));
    int Writes = 0;
    T.FM.FailHook = [&](const char* Op) {
      return std::string(Op) == "write" && ++Writes == 3 ? cfb::Result::WriteFault : cfb::Result::Ok;
    };
    T.Prompts.DefaultAnswer = mbCancel;  // no retry
    RenumberMain(T.Lists, 200, 250);
    ASSERT_TRUE(T.FM.ReadOnly);
    T.FM.Close(true, false);
  }
  ASSERT_TRUE(fs::exists(Journal));
  const std::string Kept = Dir + "/kept.jn";
  ASSERT_TRUE(fs::copy_file(Journal, Kept));

  const TBookVerdict V = CheckBookFile(Book);
  EXPECT_FALSE(V.Sound());
  ASSERT_FALSE(V.Problems.empty());
  EXPECT_NE(V.Problems.front().find("was cut short"), std::string::npos) << V.Problems.front();
  Clock.Advance(60);
  const TBackupResult Refused = Backups.MakeCopy(Book, TBackupKind::Closed);
  EXPECT_FALSE(Refused.Ok);
  EXPECT_TRUE(fs::exists(Journal));

  Clock.Advance(60);
  const TBackupResult R = Backups.Restore(Book, Old.Copy);
  ASSERT_TRUE(R.Ok) << R.Error;
  EXPECT_FALSE(fs::exists(Journal));
  EXPECT_EQ(Bytes(Book), Bytes(Old.Copy));
  TTestManager T;
  ASSERT_TRUE(T.FM.Open(Book, true));
  EXPECT_EQ(T.FM.JournalFound, TFileManager::jfNone);
  EXPECT_FALSE(T.FM.Damaged);
  T.FM.Close(true, false);
  EXPECT_EQ(Bytes(Book), Bytes(Old.Copy));

  // The same when the book itself is gone and only its journal is left.
  ASSERT_TRUE(fs::copy_file(Kept, Journal));
  fs::remove(Book);
  const TBackupResult Again = Backups.Restore(Book, Old.Copy);
  ASSERT_TRUE(Again.Ok) << Again.Error;
  EXPECT_FALSE(fs::exists(Journal));
}
