// Rules, FITIDs and CSV profiles kept in the settings store, per book file.
#include <gtest/gtest.h>

#include <filesystem>

#include "ImportRules.h"
#include "ImportTestBook.h"
#include "SettingsStore.h"

namespace {

// Each test gets a new temporary directory, and the settings store is pointed at a file inside it,
// so rules, FITIDs and profiles saved by one test are never seen by another. TearDown resets the
// store file before it removes the directory.
class ImportStore : public ::testing::Test {
 protected:
  void SetUp() override {
    Dir = TempDir();
    SetSettingsStoreFile(Dir + "/QuimbelBooks.conf");
  }
  void TearDown() override {
    SetSettingsStoreFile({});
    std::filesystem::remove_all(Dir);
  }
  std::string Dir;
};

TEST_F(ImportStore, RulesAndFitIdsAreKeptPerBookFile) {
  // A and B differ only in letter case, and B is expected to load nothing, so the store tells the
  // two file names apart.
  const std::string A = Dir + "/Shop.qbk", B = Dir + "/shop.qbk";  // only the letter case differs
  TImportRules Rules;
  // The second pattern holds a real tab character, which the round trip below must keep unchanged.
  Rules.Items = {{"TESCO", false, 500, 1, 0}, {"^pay\troll", true, 100, 2, 7}, {"third", false, 600, 1, 1}};
  ASSERT_TRUE(Rules.Save(A));
  TFitIdMemory Seen;
  // The third argument ties the FITID to transaction 17 in book 0. F1 is added again under book 3
  // without a transaction, and the two books are kept apart.
  Seen.Add(0, "F1", 17);
  Seen.Add(0, "F2");
  Seen.Add(3, "F1");
  ASSERT_TRUE(Seen.Save(A));

  const TImportRules Back = TImportRules::Load(A);
  ASSERT_EQ(Back.Items.size(), 3u);
  EXPECT_EQ(Back.Items[1].Pattern, "^pay\troll");
  EXPECT_TRUE(Back.Items[1].IsRegex);
  EXPECT_EQ(std::tuple(Back.Items[1].MainActNo, Back.Items[1].SubActNo, Back.Items[1].GroupNo), std::tuple(100, 2, 7));
  // Relative and absolute names of one file are one key.
  const std::filesystem::path Was = std::filesystem::current_path();
  // Moving into Dir makes the relative name "Shop.qbk" the same file as A. The working directory
  // is restored straight after, and since EXPECT does not return early, the restore always runs.
  std::filesystem::current_path(Dir);
  EXPECT_EQ(TImportRules::Load("Shop.qbk").Items.size(), 3u);
  std::filesystem::current_path(Was);
  EXPECT_TRUE(TImportRules::Load(B).Items.empty());

  const TFitIdMemory SeenBack = TFitIdMemory::Load(A);
  EXPECT_TRUE(SeenBack.Seen(0, "F2"));
  EXPECT_TRUE(SeenBack.Seen(3, "F1"));
  EXPECT_FALSE(SeenBack.Seen(3, "F2"));
  EXPECT_TRUE(SeenBack.CameWithId(0, 17));  // the transaction F1 became
  EXPECT_FALSE(SeenBack.CameWithId(3, 17));
  EXPECT_TRUE(TFitIdMemory::Load(B).Empty());

  // A shorter list leaves nothing of the longer one behind.
  Rules.Items.resize(1);
  // Saving one rule after three must replace the stored list, not overwrite only its first item.
  ASSERT_TRUE(Rules.Save(A));
  EXPECT_EQ(TImportRules::Load(A).Items.size(), 1u);
}

TEST_F(ImportStore, CsvProfilesRoundTrip) {
  TCsvProfile P;
  // The name holds the ';' delimiter and double quotes, so the round trip tests how the store
  // quotes names.
  P.Name = "Bank; \"Giro\"";
  P.Mapping.Delimiter = ';';
  P.Mapping.SkipLines = 2;
  P.Mapping.DateFormat = "dd.MM.yy";
  // An AmountColumn of -1, together with separate debit and credit columns, is the shape expected
  // back at the check below.
  P.Mapping.AmountColumn = -1;
  P.Mapping.DebitColumn = 4;
  P.Mapping.CreditColumn = 5;
  P.Mapping.DecimalSeparator = ',';
  P.Mapping.ThousandsSeparator = '.';
  P.Mapping.ReferenceColumn = 3;
  P.Mapping.DescriptionColumn = 1;
  P.Mapping.Windows1252 = true;
  P.Mapping.FlagColumn = 6;
  P.Mapping.AmountsAreMoneyOut = true;
  TCsvProfile Q;
  Q.Name = "Plain";
  ASSERT_TRUE(SaveCsvProfiles({P, Q}));
  std::vector<TCsvProfile> Back = LoadCsvProfiles();
  ASSERT_EQ(Back.size(), 2u);
  const TCsvMapping& M = Back[0].Mapping;
  EXPECT_EQ(Back[0].Name, P.Name);
  EXPECT_EQ(M.Delimiter, ';');
  EXPECT_EQ(M.SkipLines, 2);
  EXPECT_EQ(M.DateFormat, "dd.MM.yy");
  EXPECT_EQ(std::tuple(M.AmountColumn, M.DebitColumn, M.CreditColumn), std::tuple(-1, 4, 5));
  EXPECT_EQ(std::tuple(M.DecimalSeparator, M.ThousandsSeparator), std::tuple(',', '.'));
  EXPECT_EQ(std::tuple(M.ReferenceColumn, M.DescriptionColumn, M.Windows1252), std::tuple(3, 1, true));
  EXPECT_EQ(std::tuple(M.FlagColumn, M.AmountsAreMoneyOut), std::tuple(6, true));
  // Q was never configured: after loading, it must come back with no thousands separator, no flag
  // column and money-out off.
  EXPECT_EQ(Back[1].Mapping.ThousandsSeparator, 0);
  EXPECT_EQ(std::tuple(Back[1].Mapping.FlagColumn, Back[1].Mapping.AmountsAreMoneyOut), std::tuple(-1, false));
  ASSERT_TRUE(SaveCsvProfiles({Q}));
  ASSERT_EQ(LoadCsvProfiles().size(), 1u);
  EXPECT_EQ(LoadCsvProfiles()[0].Name, "Plain");
}

TEST(ImportRules, MatchesContainsWithoutCaseAndRegexFirstRuleWins) {
  TImportRules R;
  // The regex matches "tesco 2231" in lower case, so regex rules also ignore case. "([" does not
  // compile and "" is empty: neither matches anything, and both are skipped.
  R.Items = {{"  Coffee ", false, 1, 1, 0}, {"^TESCO\\s+\\d+$", true, 2, 1, 0}, {"([", true, 3, 1, 0}, {"", false, 4, 1, 0},
             {"tesco", false, 5, 1, 0}};
  EXPECT_EQ(R.Match("Morning COFFEE shop")->MainActNo, 1);
  EXPECT_EQ(R.Match("tesco 2231")->MainActNo, 2);
  EXPECT_EQ(R.Match("TESCO STORES")->MainActNo, 5);  // the empty and the bad pattern match nothing
  EXPECT_EQ(R.Match("Bakery"), nullptr);
  // MatchFrom returns the index of a rule, not a pointer. Starting from index 2, it passes over
  // "([" and "" and lands on "tesco" at index 4.
  EXPECT_EQ(R.MatchFrom("tesco 2231", 2), 4);
}

}  // namespace
