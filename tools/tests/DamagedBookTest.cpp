// Damaged books through the load path the program, qbtool and the benches share: each opens
// read-only with the damaged-file warning, shows what could be linked, survives the worksheet's
// work and an edit, is never written, and qbtool check names its fault.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "DamagedBook.h"
#include "LoadSequence.h"
#include "TestBook.h"

namespace {
const char* const DamagedWarning =
    "Some records of this file could not be read; it may be damaged.  The file will be opened in read only mode.  Use "
    "the Save As command to save the records that could be read to a new file.";

std::string FileBytes(const std::string& Name) {
  std::ifstream In(Name, std::ios::binary);
  std::stringstream S;
  S << In.rdbuf();
  return S.str();
}

// Exit code and output (both streams) of qbtool.
int RunQbtool(const std::string& Args, std::string& Output) {
  FILE* P = ::popen((std::string(QBTOOL_PATH) + " " + Args + " 2>&1").c_str(), "r");
  if (!P) return -1;
  char Buf[512];
  Output.clear();
  while (std::size_t N = std::fread(Buf, 1, sizeof Buf, P)) Output.append(Buf, N);
  int Status = ::pclose(P);
  return WIFEXITED(Status) ? WEXITSTATUS(Status) : -1;
}

// Makes the top entry of the root storage's tree red (a version-3 file of 512-byte sectors).
void MakeRootTopRed(const std::string& File) {
  std::string B = FileBytes(File);
  auto U32 = [&](std::uint64_t At) {
    std::uint32_t V = 0;
    std::memcpy(&V, B.data() + At, 4);
    return V;
  };
  auto SectorAt = [](std::uint32_t S) { return (std::uint64_t(S) + 1) * 512; };
  std::vector<std::uint32_t> Fat, Dir;
  for (int I = 0; I < 109 && U32(76 + 4 * I) < 0xFFFFFFFA; ++I)
    for (int J = 0; J < 128; ++J) Fat.push_back(U32(SectorAt(U32(76 + 4 * I)) + 4 * J));
  for (std::uint32_t S = U32(48); S < 0xFFFFFFFA && Dir.size() < Fat.size(); S = Fat[S]) Dir.push_back(S);
  auto EntryAt = [&](std::uint32_t E) { return SectorAt(Dir.at(E / 4)) + (E % 4) * 128; };
  B[EntryAt(U32(EntryAt(0) + 76)) + 67] = 0;
  std::ofstream(File, std::ios::binary | std::ios::trunc) << B;
}

// What the worksheets and forms do with a loaded book: every order, every cell, the totals.
void UseEverything(TBookLists& L) {
  for (int Code = 0; Code <= 10; ++Code) L.Trans.SortBy(Code);
  L.Trans.SortBy(1);
  for (int V = 0; V < L.Trans.VisibleCount; ++V)
    for (int Col = 0; Col <= 11; ++Col) (void)L.Trans.ViewItems(V)->ColumnText(Col);
  for (int V = 0; V < L.MainActs.VisibleCount; ++V)
    for (int Col = 0; Col <= 4; ++Col) (void)L.MainActs.RowText(V, Col);
  RecalcAll(L);
  RecalcBookTotals(L);
}
}  // namespace

TEST(DamagedBook, OpensReadOnlyWithTheWarningAndStaysUnchanged) {
  const std::string Dir = MakeTempDir();
  for (const TDamageCase& C : DamageCases) {
    SCOPED_TRACE(C.Name);
    const std::string File = Dir + "/Damaged.qbk";
    WriteDamagedBook(File, C.Damage);
    const std::string Before = FileBytes(File);
    {
      TTestManager T;
      ASSERT_EQ(T.FM.CheckFile(File), TFileManager::cfOk);
      ASSERT_EQ(T.FM.CheckAndConvert(File), TFileManager::cfOk);
      ASSERT_TRUE(T.FM.Open(File, true));
      bool Sound = true;
      ASSERT_NO_THROW(Sound = RunLoadSequence(T.Lists));
      if (!Sound) T.FM.MarkDamaged();
      EXPECT_TRUE(T.FM.Damaged);
      EXPECT_TRUE(T.FM.ReadOnly);
      EXPECT_EQ(T.Prompts.Texts(), std::vector<std::string>{DamagedWarning});

      // Every record is kept; the sound income transaction is shown with its links.
      EXPECT_EQ(T.Lists.Trans.Count(), C.Damage == TDamage::TransferPartner || C.Damage == TDamage::CountAboveStream ? 5 : 6);
      const TTransRec* Income = nullptr;
      for (const TTransRec* R : T.Lists.Trans.MasterList())
        if (R->TransNo == 2) Income = R;
      ASSERT_NE(Income, nullptr);
      EXPECT_NE(Income->ViewIndex, -1);
      EXPECT_EQ(Income->MainAct->Name, "Sales");
      EXPECT_EQ(T.Lists.MainActs.Count(), 2);

      ASSERT_NO_THROW(UseEverything(T.Lists));
      // Edits live in memory only.
      T.Lists.Trans.Items(0).Amount += 10000;
      T.Lists.Trans.NotifyChanged(0);
      auto New = std::make_unique<TTransRec>();
      New->TransNo = T.Lists.Trans.NextTransNo();
      New->Kind = tkIncome;
      New->MainActNo = 100;
      New->SubActNo = 1;
      New->Amount = 10000;
      T.Lists.Trans.Add(std::move(New));
      EXPECT_TRUE(T.FM.Changed);
      EXPECT_EQ(T.FM.AskSaveReadOnly(), 2);  // the scripted Cancel: the question was asked
      EXPECT_TRUE(T.FM.Close(true, true));
    }
    EXPECT_TRUE(FileBytes(File) == Before);

    std::string Out;
    EXPECT_EQ(RunQbtool("check " + File, Out), 1) << Out;
    EXPECT_NE(Out.find(C.CheckSays), std::string::npos) << Out;
    EXPECT_EQ(FileBytes(File), Before);
  }
  std::filesystem::remove_all(Dir);
}

// A sound book written by another compound-file writer that makes every directory entry black:
// the tree breaks no rule of the format, so check calls the book sound and only notes it.
TEST(DamagedBook, OtherWritersDirectoryTreesAreNoFault) {
  if (std::system("command -v gsf >/dev/null 2>&1") != 0) GTEST_FAIL() << "gsf is missing (apt-get install libgsf-bin)";
  const std::string Dir = MakeTempDir();
  WriteDamagedBook(Dir + "/ours.qbk", TDamage::None);
  std::string Cmd = "cd " + Dir + " && gsf createole theirs.qbk";
  for (const char* Name : {"Transactions", "MainActs", "SubActs", "Groups", "Categories", "Books", "QB2FileInfo",
                           "FileSettings", "Comments"}) {
    std::string Bytes;
    ASSERT_TRUE(ReadRawStream(Dir + "/ours.qbk", Name, Bytes)) << Name;
    std::ofstream(Dir + "/" + Name, std::ios::binary) << Bytes;
    Cmd += std::string(" ") + Name;
  }
  ASSERT_EQ(std::system(Cmd.c_str()), 0) << Cmd;
  std::string Out;
  EXPECT_EQ(RunQbtool("check " + Dir + "/theirs.qbk", Out), 0) << Out;
  EXPECT_NE(Out.find("sound (6 transactions)"), std::string::npos) << Out;
  EXPECT_NE(Out.find("note: compound file: unequal black heights"), std::string::npos) << Out;
  // Our own trees are balanced.
  EXPECT_EQ(RunQbtool("check " + Dir + "/ours.qbk", Out), 0) << Out;
  EXPECT_EQ(Out.find("note:"), std::string::npos) << Out;
  // The format's own rules still count: a red root is a fault.
  MakeRootTopRed(Dir + "/theirs.qbk");
  EXPECT_EQ(RunQbtool("check " + Dir + "/theirs.qbk", Out), 1) << Out;
  EXPECT_NE(Out.find("compound file: red root of the tree of storage 0"), std::string::npos) << Out;
  std::filesystem::remove_all(Dir);
}

// A renumbering cut short by a failed write leaves its journal beside the book: qbtool check names
// it as a problem, the commands that only read refuse the book with its text, and a command that
// writes (import) rolls the change back first, as the program does; the book is sound after it.
TEST(DamagedBook, QbtoolReportsAJournalAndWritingCommandsRollItBack) {
  const std::string Dir = MakeTempDir(), Book = Dir + "/Shop.qbk";
  {
    TTestManager Maker;
    Maker.CreateSample(Book);
  }
  {
    TTestManager T;
    T.FM.SyncWrites = true;
    ASSERT_TRUE(T.FM.Open(Book, true));
    int Writes = 0;
    T.FM.FailHook = [&](const char* Op) {
      return std::strcmp(Op, "write") == 0 && ++Writes == 3 ? cfb::Result::WriteFault : cfb::Result::Ok;
    };
    T.Prompts.DefaultAnswer = mbCancel;
    RenumberMain(T.Lists, 200, 250);
    ASSERT_TRUE(T.FM.ReadOnly);
    T.FM.Close(true, false);
  }
  const std::string Journal = TFileManager::JournalName(Book);
  ASSERT_TRUE(std::filesystem::exists(Journal));
  std::string Out;
  EXPECT_EQ(RunQbtool("check " + Book, Out), 1) << Out;
  EXPECT_NE(Out.find("an unfinished change of 4 records was cut short; its journal Shop.~jn is beside the book"),
            std::string::npos)
      << Out;
  EXPECT_EQ(Out.find("ends before its count"), std::string::npos) << Out;
  EXPECT_EQ(RunQbtool("dump " + Book, Out), 1) << Out;
  EXPECT_NE(Out.find("unfinished change"), std::string::npos) << Out;
  EXPECT_TRUE(std::filesystem::exists(Journal));  // reading leaves it

  std::ofstream(Dir + "/statement.csv") << "Date,Amount,Description\n01/04/2023,12.50,Coffee\n";
  EXPECT_EQ(RunQbtool("import " + Book + " " + Dir + "/statement.csv --book Cheque --map date=1,amount=2,description=3"
                      " --income 100-1/G0 --expense 200-1/G0",
                      Out),
            0)
      << Out;
  EXPECT_NE(Out.find("note: an unfinished change of 4 records was rolled back"), std::string::npos) << Out;
  EXPECT_FALSE(std::filesystem::exists(Journal));
  EXPECT_EQ(RunQbtool("check " + Book, Out), 0) << Out;
  EXPECT_NE(Out.find("sound (8 transactions)"), std::string::npos) << Out;
  std::filesystem::remove_all(Dir);
}
