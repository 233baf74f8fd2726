// The rollback journal: its format tells a whole journal from a torn one, and opening a book with a
// journal rolls the cut-short change back, finds it complete, keeps a damaged journal aside or
// leaves another file's journal alone - each with at most one message.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "BookSnapshot.h"
#include "Journal.h"
#include "TestBook.h"

namespace fs = std::filesystem;

namespace {
std::string Bytes(const std::string& Name) {
  std::ifstream In(Name, std::ios::binary);
  std::stringstream S;
  S << In.rdbuf();
  return S.str();
}
void Put(const std::string& Name, const std::string& Data) {
  std::ofstream(Name, std::ios::binary | std::ios::trunc).write(Data.data(), static_cast<std::streamsize>(Data.size()));
}

TJournal SmallJournal() {
  TJournal J;
  J.BookName = "Shop.qbk";
  J.CountsBefore = std::string(24, '\1');
  J.CountsAfter = std::string(24, '\2');
  J.Entries.push_back({0, 640, std::string(TransRecSize, 'a'), std::string(TransRecSize, 'b')});
  J.Entries.push_back({4, 48, std::string(CatRecSize, 'c'), std::string(CatRecSize, 'd')});
  return J;
}

class JournalTest : public ::testing::Test {
 protected:
  std::string Dir = MakeTempDir();
  std::string Book = Dir + "/Shop.qbk";
  std::string Journal = TFileManager::JournalName(Book);
  TSnapshot Before, After;
  void TearDown() override { fs::remove_all(Dir); }

  // A renumbering whose third write (the journal, then the first record, then this one) fails and
  // is given up: the book is left half-changed, read-only, with its journal beside it. With
  // KeepJournal the journal is copied there while it lasts, and the write does not fail.
  void HalfWrittenRenumbering(const std::string& KeepJournal = {}) {
    {
      TTestManager Maker;
      Maker.CreateSample(Book);
    }
    TTestManager T;
    T.FM.SyncWrites = true;
    ASSERT_TRUE(T.FM.Open(Book, true));
    Before = Snap(T.Lists);
    int Writes = 0;
    T.FM.FailHook = [&](const char* Op) {
      if (std::string(Op) != "write" || ++Writes != 3) return cfb::Result::Ok;
      if (!KeepJournal.empty()) {
        fs::copy_file(Journal, KeepJournal);
        return cfb::Result::Ok;
      }
      return cfb::Result::WriteFault;
    };
    T.Prompts.DefaultAnswer = mbCancel;  // no retry
    RenumberMain(T.Lists, 200, 250);
    After = Snap(T.Lists);
    EXPECT_EQ(T.FM.ReadOnly, KeepJournal.empty());
    T.FM.Close(true, false);
  }
};
}  // namespace

TEST(JournalFormat, WholeJournalsReadBackAndTornOnesAreDamaged) {
  const TJournal J = SmallJournal();
  const std::string Data = EncodeJournal(J);
  TJournal Back;
  ASSERT_EQ(DecodeJournal(Data, Back), TJournalRead::Ok);
  EXPECT_EQ(Back.BookName, "Shop.qbk");
  ASSERT_EQ(Back.Entries.size(), 2u);
  EXPECT_EQ(Back.Entries[1].List, 4);
  EXPECT_EQ(Back.Entries[1].Pos, 48u);
  EXPECT_EQ(Back.Entries[0].Before, J.Entries[0].Before);
  EXPECT_EQ(Back.CountsBefore, J.CountsBefore);
  EXPECT_EQ(Back.AfterDigest, JournalDigest({J.Entries[0].After, J.Entries[1].After}, J.CountsAfter));
  EXPECT_NE(Back.AfterDigest, JournalDigest({J.Entries[0].Before, J.Entries[1].Before}, J.CountsBefore));
  EXPECT_EQ(DecodeJournal("", Back), TJournalRead::Empty);
  for (std::size_t N = 1; N < Data.size(); ++N)
    ASSERT_EQ(DecodeJournal(Data.substr(0, N), Back), TJournalRead::Damaged) << "cut at " << N;
  for (std::size_t At = 0; At < Data.size(); ++At) {
    std::string Flipped = Data;
    Flipped[At] = static_cast<char>(Flipped[At] ^ 0x10);
    ASSERT_EQ(DecodeJournal(Flipped, Back), TJournalRead::Damaged) << "byte " << At;
  }
  EXPECT_EQ(DecodeJournal(Data + "x", Back), TJournalRead::Damaged);
}

TEST_F(JournalTest, AFailedWriteLeavesTheJournalAndOpeningRollsBack) {
  HalfWrittenRenumbering();
  ASSERT_TRUE(fs::exists(Journal));
  TTestManager T;
  T.Prompts.ClearShown();
  ASSERT_TRUE(T.FM.Open(Book, true));
  EXPECT_EQ(T.FM.JournalFound, TFileManager::jfRolledBack);
  EXPECT_EQ(T.Prompts.Shown.size(), 1u);
  EXPECT_NE(T.Prompts.Texts().front().find("put back as they were before it"), std::string::npos);
  EXPECT_EQ(Snap(T.Lists), Before);
  EXPECT_FALSE(T.FM.ReadOnly);
  EXPECT_FALSE(T.FM.Damaged);
  EXPECT_FALSE(fs::exists(Journal));
  T.FM.Close(true, false);
  EXPECT_EQ(FileSnap(Book).count("M250"), 0u);
}

TEST_F(JournalTest, ReadOnlyBooksAreOpenedAsTheyStandAndKeepTheirJournal) {
  HalfWrittenRenumbering();
  TTestManager T;
  T.FM.DriveKindProbe = [](const std::string&) { return dkCDROM; };
  ASSERT_TRUE(T.FM.Open(Book, true));
  EXPECT_EQ(T.FM.JournalFound, TFileManager::jfPending);
  EXPECT_TRUE(T.FM.ReadOnly);
  EXPECT_TRUE(T.FM.Damaged);
  EXPECT_TRUE(T.Prompts.Saw("This book has an unfinished change, which can only be rolled back when the book can be "
                            "written. It is opened read-only as it stands."));
  T.FM.Close(true, false);
  EXPECT_TRUE(fs::exists(Journal));
}

TEST_F(JournalTest, ACompleteChangeKeepsItsRecordsAndLosesItsJournal) {
  const std::string Kept = Dir + "/kept.jn";
  HalfWrittenRenumbering(Kept);
  ASSERT_FALSE(fs::exists(Journal));  // removed when the change was complete
  fs::copy_file(Kept, Journal);       // as if the power had failed just before that
  TTestManager T;
  ASSERT_TRUE(T.FM.Open(Book, true));
  EXPECT_EQ(T.FM.JournalFound, TFileManager::jfCompleted);
  EXPECT_EQ(Snap(T.Lists), After);
  EXPECT_EQ(T.Prompts.Shown.size(), 1u);
  EXPECT_FALSE(T.FM.ReadOnly);
  EXPECT_FALSE(fs::exists(Journal));
  T.FM.Close(true, false);
}

TEST_F(JournalTest, ADamagedJournalIsKeptAsideAndTheBookOpensAsItStands) {
  HalfWrittenRenumbering();
  std::string Data = Bytes(Journal);
  Data[Data.size() / 2] ^= 1;
  Put(Journal, Data);
  TTestManager T;
  ASSERT_TRUE(T.FM.Open(Book, true));
  EXPECT_EQ(T.FM.JournalFound, TFileManager::jfDamaged);
  EXPECT_FALSE(fs::exists(Journal));
  EXPECT_EQ(Bytes(Journal + ".damaged"), Data);
  ASSERT_EQ(T.Prompts.Shown.size(), 1u);
  EXPECT_NE(T.Prompts.Texts().front().find("Shop.~jn.damaged"), std::string::npos);
  EXPECT_FALSE(T.FM.ReadOnly);  // the renumbering went half-way, which the file itself does not show
  EXPECT_NE(Snap(T.Lists), Before);
  EXPECT_NE(Snap(T.Lists), After);
  T.FM.Close(true, false);
  // A second one does not overwrite the first.
  Put(Journal, "not a journal");
  TTestManager Again;
  ASSERT_TRUE(Again.FM.Open(Book, true));
  EXPECT_EQ(Bytes(Journal + ".damaged-2"), "not a journal");
  Again.FM.Close(true, false);
}

TEST_F(JournalTest, AnotherFilesJournalIsLeftAlone) {
  HalfWrittenRenumbering();
  // The backup Shop.~bk shares the base name: a journal written for it names it.
  TJournal J;
  ASSERT_EQ(DecodeJournal(Bytes(Journal), J), TJournalRead::Ok);
  fs::remove(Journal);
  J.BookName = "Shop.~bk";
  for (auto& E : J.Entries) E.After = E.Before;
  const std::string Foreign = EncodeJournal(J);
  Put(Journal, Foreign);
  TTestManager T;
  ASSERT_TRUE(T.FM.Open(Book, true));
  EXPECT_EQ(T.FM.JournalFound, TFileManager::jfForeign);
  EXPECT_TRUE(T.Prompts.Shown.empty());
  EXPECT_EQ(Bytes(Journal), Foreign);
  T.FM.Close(true, false);
}

TEST_F(JournalTest, AnEmptyJournalIsNone) {
  {
    TTestManager Maker;
    Maker.CreateSample(Book);
  }
  Put(Journal, "");
  TTestManager T;
  ASSERT_TRUE(T.FM.Open(Book, true));
  EXPECT_EQ(T.FM.JournalFound, TFileManager::jfNone);
  EXPECT_TRUE(T.Prompts.Shown.empty());
  EXPECT_FALSE(fs::exists(Journal));
  T.FM.Close(true, false);
}

// Two books sharing a base name (Shop.qbk and Shop.~bk): while another book's journal waits under
// the shared name, a book writes its own aside and finds it there again; neither is overwritten.
TEST_F(JournalTest, BooksSharingABaseNameKeepEachOthersJournals) {
  HalfWrittenRenumbering();
  const std::string Waiting = Bytes(Journal);
  const std::string Other = Dir + "/Shop.~bk";
  fs::copy_file(Book, Other, fs::copy_options::overwrite_existing);  // half-written, without a journal of its own
  {
    TTestManager T;
    T.FM.SyncWrites = true;
    ASSERT_TRUE(T.FM.Open(Other, true));
    EXPECT_EQ(T.FM.JournalFound, TFileManager::jfForeign);
    int Writes = 0;
    T.FM.FailHook = [&](const char* Op) {
      return std::string(Op) == "write" && ++Writes == 3 ? cfb::Result::WriteFault : cfb::Result::Ok;
    };
    T.Prompts.DefaultAnswer = mbCancel;
    EnableAllNormal(T.Lists, false);  // cut short in its turn
    ASSERT_TRUE(T.FM.ReadOnly);
    T.FM.Close(true, false);
  }
  EXPECT_EQ(Bytes(Journal), Waiting);
  ASSERT_TRUE(fs::exists(TFileManager::JournalNameAside(Other)));
  {
    TTestManager T;
    ASSERT_TRUE(T.FM.Open(Other, true));
    EXPECT_EQ(T.FM.JournalFound, TFileManager::jfRolledBack);
    EXPECT_EQ(T.FM.JournalPath, TFileManager::JournalNameAside(Other));
    T.FM.Close(true, false);
  }
  EXPECT_FALSE(fs::exists(TFileManager::JournalNameAside(Other)));
  TTestManager T;
  ASSERT_TRUE(T.FM.Open(Book, true));
  EXPECT_EQ(T.FM.JournalFound, TFileManager::jfRolledBack);
  EXPECT_EQ(Snap(T.Lists), Before);
  T.FM.Close(true, false);
}
