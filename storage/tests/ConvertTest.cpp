// Conversion of version-1 files: on a copy that replaces the original only when every step worked.
#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "TestBook.h"

namespace fs = std::filesystem;

namespace {
// Reads the whole file as raw bytes, so tests can check that a refused or failed conversion left
// the original byte for byte.
std::string FileBytes(const std::string& Name) {
  std::ifstream In(Name, std::ios::binary);
  std::stringstream S;
  S << In.rdbuf();
  return S.str();
}

template <class TRec, class TEnc>
std::string Encode(const TRec& R, std::size_t Size, TEnc Enc) {
  std::string S(Size, '\0');
  Enc(R, reinterpret_cast<unsigned char*>(S.data()));
  return S;
}

// A version-1 book: no "Books", counts in "FileInfo" ending in the opening balance. ExtraCats is
// added to the categories' count (more than the stream holds); TransCount replaces the 3.
void WriteVersion1(const std::string& File, bool CustomCategories, std::int32_t ExtraCats = 0,
                   std::int32_t TransCount = 3) {
  std::string Cats;
  std::int16_t Id = 0;
  // Each call takes the next ID from 0, so the defaults get 0 to 7 and the two custom categories 8
  // and 9; Id ends as the number of categories written.
  auto Cat = [&](const char* Name, int Kind, bool Default) {
    TCatRec C;
    C.CatID = Id++;
    C.Name = Name;
    C.Kind = static_cast<std::uint8_t>(Kind);
    C.IsDefault = Default;
    Cats += Encode(C, CatRecSize, EncodeCat);
  };
  for (const char* N : {"General Income", "Other Income"}) Cat(N, 1, true);
  for (const char* N : {"Equipment", "Overheads", "Stock", "Wages", "Tax", "Other"}) Cat(N, 2, true);
  if (CustomCategories) {
    Cat("Consulting", 1, false);
    Cat("Travel", 2, false);
  }
  std::string Trans;
  auto Tr = [&](std::int32_t No, TDateTime Date, Currency Amount) {
    TTransRec T;
    T.TransNo = No;
    T.Date = Date;
    T.Kind = tkExpense;
    T.MainActNo = 200;
    T.SubActNo = 1;
    T.Amount = Amount;
    T.Details = "v1";
    Trans += Encode(T, TransRecSize, EncodeTrans);
  };
  Tr(1, 40100, 1000);
  // Its date, 40050, becomes the opening balance's date after conversion.
  Tr(2, 40050, 2000);  // the earliest
  Tr(3, 40200, 3000);
  // A slot of filler bytes beyond the counted transactions; with the default count of 3 it lies
  // outside the count.
  Trans += std::string(TransRecSize, '\x77');  // a left-over slot after the counted ones
  TMainActRec M;
  M.ActNo = 200;
  M.Name = "Rent";
  M.Kind = 2;
  M.CatID = 3;
  TSubActRec S;
  S.ActNo = 1;
  S.MainActNo = 200;
  S.Name = "Landlord";
  S.Kind = 2;
  TGroupRec G;
  G.Name = "General";
  // Five counts: transactions, main accounts, sub accounts, groups, categories. With eight
  // defaults and ExtraCats 4 the categories' count is 12 while the stream holds 8.
  std::int32_t Counts[5] = {TransCount, 1, 1, 1, static_cast<std::int32_t>(Id + ExtraCats)};
  Currency OpenBal = -2500000;
  std::string Info(V1FileInfoSize, '\0');
  std::memcpy(Info.data(), Counts, sizeof Counts);
  // The five 4-byte counts fill bytes 0 to 19, so the opening balance starts at byte 20.
  std::memcpy(Info.data() + 20, &OpenBal, sizeof OpenBal);
  WriteRawFile(File, {{"Transactions", Trans},
                      {"MainActs", Encode(M, MainActRecSize, EncodeMainAct)},
                      {"SubActs", Encode(S, SubActRecSize, EncodeSubAct)},
                      {"Groups", Encode(G, GroupRecSize, EncodeGroup)},
                      {"Categories", Cats},
                      {"FileInfo", Info},
                      {"FileSettings", std::string(SettingsRecSize, '\0')},
                      {"Comments", std::string("old\0", 4)}});
}

// Each test works in a fresh temporary folder removed afterwards; OnlyTheBook holds when the
// folder has exactly one entry, so no temporary or backup file was left beside the book.
class ConvertTest : public ::testing::Test {
 protected:
  std::string Dir = MakeTempDir();
  std::string Book = Dir + "/Old.qbk";
  TTestManager T;
  void TearDown() override { fs::remove_all(Dir); }
  bool OnlyTheBook() const {
    return std::distance(fs::directory_iterator(Dir), fs::directory_iterator()) == 1;
  }
};
}  // namespace

TEST_F(ConvertTest, CustomCategoriesAreClassifiedAndTheFileOpens) {
  WriteVersion1(Book, true);
  T.Prompts.WizardBookName = "Business Cheque";
  // The wizard gives these report classes to the custom categories in the order it sees them:
  // Consulting 3, Travel 6.
  T.Prompts.WizardClasses = {3, 6};
  ASSERT_EQ(T.FM.CheckFile(Book), 0);
  ASSERT_EQ(T.FM.CheckAndConvert(Book), 0);
  EXPECT_EQ(T.Prompts.Texts(), (std::vector<std::string>{"File Convert Wizard", "Conversion Done"}));
  EXPECT_EQ(T.Prompts.Shown[1].What, "plain");
  ASSERT_EQ(T.Prompts.WizardSaw.size(), 2u);
  EXPECT_EQ(T.Prompts.WizardSaw[0].Name, "Consulting");
  EXPECT_EQ(T.Prompts.WizardSaw[1].ReportClass, 0);
  EXPECT_TRUE(OnlyTheBook());
  std::string Info;
  // Conversion replaces the version-1 "FileInfo" stream with a 28-byte "QB2FileInfo".
  EXPECT_FALSE(ReadRawStream(Book, "FileInfo", Info));
  ASSERT_TRUE(ReadRawStream(Book, "QB2FileInfo", Info));
  EXPECT_EQ(Info.size(), 28u);

  ASSERT_EQ(T.FM.CheckAndConvert(Book), 0);  // now a version-2 file
  ASSERT_TRUE(T.FM.Open(Book, true));
  ASSERT_EQ(T.Lists.Books.Count(), 1);
  EXPECT_EQ(T.Lists.Books.Items(0).Name, "Business Cheque");
  EXPECT_EQ(T.Lists.Books.Items(0).Colour, 0xFF0000);
  // The three counted transactions plus the new opening balance at index 3, which takes the
  // earliest date and the balance stored at byte 20 of FileInfo.
  ASSERT_EQ(T.Lists.Trans.Count(), 4);
  const TTransRec& OB = T.Lists.Trans.Items(3);
  EXPECT_EQ(OB.Kind, tkOpenBal);
  EXPECT_EQ(OB.TransNo, 0);
  EXPECT_EQ(OB.Amount, -2500000);
  EXPECT_EQ(OB.Date, 40050);
  EXPECT_TRUE(OB.Enabled);
  // 13 = 8 defaults + 2 custom + 3 categories the conversion adds with IDs 10 to 12, so the next
  // free ID is 13.
  ASSERT_EQ(T.Lists.Cats.Count(), 13);
  auto Cat = [&](int I) -> const TCatRec& { return T.Lists.Cats.Items(I); };
  EXPECT_EQ(Cat(2).Name, "Assets Purchased");
  EXPECT_EQ(Cat(2).ReportClass, 5);
  EXPECT_EQ(Cat(4).Name, "Stock Purchased");
  EXPECT_EQ(Cat(6).Name, "Company Tax");
  EXPECT_EQ(Cat(6).ReportClass, 4);
  EXPECT_EQ(Cat(7).Name, "Other Expenses");
  EXPECT_EQ(Cat(8).ReportClass, 3);  // Consulting, from the wizard
  EXPECT_EQ(Cat(9).ReportClass, 6);  // Travel
  EXPECT_EQ(Cat(10).Name, "Assets Sold");
  EXPECT_EQ(Cat(10).CatID, 10);
  EXPECT_EQ(Cat(12).Name, "Funds Repayment");
  EXPECT_TRUE(Cat(12).IsDefault);
  EXPECT_EQ(T.FM.ReadComment(), "old");
  ResolveLinks(T.Lists);
  EXPECT_EQ(T.Lists.Books.Items(0).OpenBal, &OB);
  EXPECT_EQ(T.Lists.Cats.NextCatID(), 13);
  EXPECT_EQ(T.Lists.Cats.Items(0).ReportClass, 1);
}

TEST_F(ConvertTest, OnlyDefaultCategoriesAndAnEmptyBookName) {
  WriteVersion1(Book, false);
  // A name of only spaces falls back to "Cashbook 1"; with no custom categories the wizard is
  // shown none, and 8 + 3 gives 11.
  T.Prompts.WizardBookName = "  ";
  ASSERT_EQ(T.FM.CheckAndConvert(Book), 0);
  EXPECT_TRUE(T.Prompts.WizardSaw.empty());
  ASSERT_TRUE(T.FM.Open(Book, true));
  EXPECT_EQ(T.Lists.Books.Items(0).Name, "Cashbook 1");
  EXPECT_EQ(T.Lists.Cats.Count(), 11);
}

// The count of categories written is the count of what the stream held, so the book opens
// writable; a negative count is refused before anything is written.
TEST_F(ConvertTest, CountsThatTheStreamsDoNotHold) {
  WriteVersion1(Book, false, 4);
  ASSERT_EQ(T.FM.CheckAndConvert(Book), 0);
  // The count written is 11, from the 8 records the stream held plus the 3 added, not the stated
  // 12.
  EXPECT_EQ(CountsOfLockedFile(Book).Cats, 11);
  ASSERT_TRUE(T.FM.Open(Book, true));
  EXPECT_FALSE(T.FM.Damaged);
  EXPECT_FALSE(T.FM.ReadOnly);
  EXPECT_EQ(T.Lists.Cats.Count(), 11);
  ASSERT_TRUE(T.FM.Close(true, false));

  // ExtraCats -9 gives a categories' count of 8 - 9 = -1; the second pair makes the transactions'
  // count -1.
  for (auto [ExtraCats, TransCount] : {std::pair{-9, 3}, std::pair{0, -1}}) {
    WriteVersion1(Book, false, ExtraCats, TransCount);
    std::string Before = FileBytes(Book);
    T.Prompts.ClearShown();
    EXPECT_EQ(T.FM.CheckAndConvert(Book), 4) << ExtraCats << " " << TransCount;
    EXPECT_EQ(FileBytes(Book), Before);
    EXPECT_TRUE(OnlyTheBook());
    EXPECT_TRUE(T.Prompts.Texts().empty());  // refused before the wizard
    EXPECT_EQ(T.Lists.Cats.Count(), 0);
  }
}

TEST_F(ConvertTest, CancelledLeavesTheFileUntouched) {
  WriteVersion1(Book, true);
  std::string Before = FileBytes(Book);
  T.Prompts.WizardFinish = false;
  // Cancelling the wizard returns 5, and no list is loaded.
  EXPECT_EQ(T.FM.CheckAndConvert(Book), 5);
  EXPECT_EQ(FileBytes(Book), Before);
  EXPECT_EQ(T.Lists.Cats.Count(), 0);
  EXPECT_TRUE(OnlyTheBook());
}

// Every storage call of the conversion fails in turn (given up): the original stays as it was.
TEST_F(ConvertTest, FailingAtEachStepLeavesTheOriginal) {
  WriteVersion1(Book, true);
  std::string Before = FileBytes(Book);
  int Failed = 0;
  // Call K of the storage layer fails; once K passes the number of calls the conversion makes, Hit
  // stays false, the conversion must succeed and the loop ends.
  for (int K = 1;; ++K) {
    int Calls = 0;
    bool Hit = false;
    T.FM.FailHook = [&](const char*) {
      if (++Calls == K) {
        Hit = true;
        return cfb::Result::WriteFault;
      }
      return cfb::Result::Ok;
    };
    T.Prompts.Answers.clear();
    // Any question asked after a failure is answered Cancel, so each failure ends the attempt.
    T.Prompts.DefaultAnswer = mbCancel;
    int R = T.FM.CheckAndConvert(Book);
    if (!Hit) {
      EXPECT_EQ(R, 0);
      break;
    }
    ++Failed;
    EXPECT_TRUE(R == 2 || R == 4 || R == 5) << K << " gave " << R;
    EXPECT_EQ(FileBytes(Book), Before) << "call " << K;
    EXPECT_TRUE(OnlyTheBook()) << "call " << K;
    EXPECT_EQ(T.Lists.Cats.Count(), 0);
    EXPECT_EQ(T.Lists.Trans.Count(), 0);
    // Stops a conversion that never runs out of calls from looping forever.
    if (K > 200) FAIL() << "conversion never finished";
  }
  EXPECT_GT(Failed, 8);
  T.FM.FailHook = nullptr;
  ASSERT_TRUE(T.FM.Open(Book, true));
  // The last, unfailed conversion left a working file: three transactions plus the opening
  // balance.
  EXPECT_EQ(T.Lists.Trans.Count(), 4);
}
