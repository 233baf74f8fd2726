// The keeping rule over simulated dates: which copies stay, case by case, and over two years of
// copies made at random hours with the rule applied after each one.
#include <gtest/gtest.h>

#include <map>
#include <random>
#include <set>
#include <string>

#include "BackupNames.h"
#include "KeepRule.h"

namespace {
TCivilTime At(int Y, int Mo, int D, int H = 12) { return TCivilTime{Y, Mo, D, H, 0, 0}; }

struct TKeepCase {
  const char* Name;
  TKeepRule Rule;
  std::vector<TCivilTime> Copies;
  std::set<std::string> Kept;  // by TCivilTime::Text()
};

std::vector<TKeepCase> Cases() {
  std::vector<TKeepCase> C;  // at 15 June 2025, 23:00
  {
    TKeepCase K{"fewer than the last N: all kept", {10, 30, 12}, {}, {}};
    for (int H = 0; H < 5; ++H) K.Copies.push_back(At(2025, 6, 15, H));
    for (const auto& T : K.Copies) K.Kept.insert(T.Text());
    C.push_back(K);
  }
  {
    TKeepCase K{"fifteen today: the newest ten", {10, 30, 12}, {}, {}};
    for (int H = 0; H < 15; ++H) K.Copies.push_back(At(2025, 6, 15, H));
    for (int H = 5; H < 15; ++H) K.Kept.insert(At(2025, 6, 15, H).Text());
    C.push_back(K);
  }
  {
    TKeepCase K{"earlier days: the newest of each", {2, 30, 0}, {}, {}};
    for (int D = 11; D <= 15; ++D) {
      K.Copies.push_back(At(2025, 6, D, 9));
      K.Copies.push_back(At(2025, 6, D, 17));
      K.Kept.insert(At(2025, 6, D, 17).Text());
    }
    K.Kept.insert(At(2025, 6, 15, 9).Text());  // the second of the last two
    C.push_back(K);
  }
  {
    TKeepCase K{"thirty days, today counted", {1, 30, 0}, {}, {}};
    const std::int64_t Today = At(2025, 6, 15).Seconds();
    for (int Back = 0; Back < 35; ++Back) {
      TCivilTime T = TCivilTime::FromSeconds(Today - std::int64_t(Back) * 86400);
      K.Copies.push_back(T);
      if (Back < 30) K.Kept.insert(T.Text());  // 17 May to 15 June
    }
    C.push_back(K);
  }
  {
    TKeepCase K{"twelve months, this month counted", {1, 0, 12}, {}, {}};
    for (int Y = 2024; Y <= 2025; ++Y)
      for (int M = 1; M <= 12 && (Y < 2025 || M <= 6); ++M) {
        K.Copies.push_back(At(Y, M, 1));
        K.Copies.push_back(At(Y, M, 10));
        if (Y == 2025 || M >= 7) K.Kept.insert(At(Y, M, 10).Text());  // July 2024 to June 2025
      }
    C.push_back(K);
  }
  {
    TKeepCase K{"the three parts together", {3, 30, 12}, {}, {}};
    K.Copies = {At(2025, 6, 15, 11), At(2025, 6, 15, 10), At(2025, 6, 15, 9), At(2025, 6, 15, 8),
                At(2025, 6, 1, 8),   At(2025, 6, 1, 20),  At(2025, 5, 16, 8), At(2025, 5, 16, 9),
                At(2025, 5, 3),      At(2025, 5, 2),      At(2024, 7, 31),    At(2024, 6, 30)};
    // The newest three; 1 June (the 30 days reach back to 17 May); May's newest (16 May, not
    // 3 May) and July 2024 (June 2024 is twelve months back).
    for (const auto& T : {At(2025, 6, 15, 11), At(2025, 6, 15, 10), At(2025, 6, 15, 9), At(2025, 6, 1, 20),
                          At(2025, 5, 16, 9), At(2024, 7, 31)})
      K.Kept.insert(T.Text());
    C.push_back(K);
  }
  {
    TKeepCase K{"a copy dated after now is kept and takes no place", {1, 1, 1}, {}, {}};
    K.Copies = {At(2025, 6, 20), At(2025, 6, 15, 10), At(2025, 6, 15, 9), At(2025, 6, 14)};
    K.Kept = {At(2025, 6, 20).Text(), At(2025, 6, 15, 10).Text()};
    C.push_back(K);
  }
  {
    TKeepCase K{"a last N below one keeps the newest", {0, 0, 0}, {}, {}};
    K.Copies = {At(2025, 6, 1), At(2025, 6, 3), At(2025, 6, 2)};
    K.Kept = {At(2025, 6, 3).Text()};
    C.push_back(K);
  }
  return C;
}
}  // namespace

TEST(KeepRule, TableOfCases) {
  const TCivilTime Now = At(2025, 6, 15, 23);
  for (const TKeepCase& K : Cases()) {
    SCOPED_TRACE(K.Name);
    const std::vector<bool> Keep = CopiesToKeep(K.Copies, Now, K.Rule);
    std::set<std::string> Got;
    for (std::size_t I = 0; I < Keep.size(); ++I)
      if (Keep[I]) Got.insert(K.Copies[I].Text());
    EXPECT_EQ(Got, K.Kept);
  }
}

// Two years of copies, one to four a day at random hours, the rule applied after each new copy to
// what is left, as the program does. What remains must be what an independent reading of the rule
// picks from the whole history: the newest ten, the newest of each of the last 30 days, the newest
// of each of the last 12 months. A rule that is not stable (one that keeps the first copy of a
// day, say) loses copies this way that it would keep from the whole history.
TEST(KeepRule, TwoYearsOfCopiesLeaveWhatTheRuleSays) {
  const TKeepRule Rule;  // 10, 30, 12
  std::mt19937 Rng(7);
  std::vector<TCivilTime> History, Kept;
  TCivilTime Day = At(2024, 1, 1, 0);
  for (int D = 0; D < 730; ++D, Day = TCivilTime::FromSeconds(Day.Seconds() + 86400)) {
    const int Count = 1 + int(Rng() % 4);
    std::set<int> Minutes;
    while (int(Minutes.size()) < Count) Minutes.insert(int(Rng() % (24 * 60)));
    for (int M : Minutes) {
      const TCivilTime T = TCivilTime::FromSeconds(Day.Seconds() + M * 60);
      History.push_back(T);
      Kept.push_back(T);
      const std::vector<bool> Keep = CopiesToKeep(Kept, T, Rule);
      std::vector<TCivilTime> Next;
      for (std::size_t I = 0; I < Kept.size(); ++I)
        if (Keep[I]) Next.push_back(Kept[I]);
      Kept.swap(Next);
    }
  }
  const TCivilTime Now = History.back();
  std::set<std::int64_t> Want;
  for (std::size_t I = History.size() - 10; I < History.size(); ++I) Want.insert(History[I].Seconds());
  std::map<std::int64_t, std::int64_t> NewestOfDay, NewestOfMonth;
  for (const TCivilTime& T : History) {
    NewestOfDay[T.DayNumber()] = std::max(NewestOfDay[T.DayNumber()], T.Seconds());
    NewestOfMonth[T.MonthNumber()] = std::max(NewestOfMonth[T.MonthNumber()], T.Seconds());
  }
  for (const auto& [DayNo, S] : NewestOfDay)
    if (Now.DayNumber() - DayNo < 30) Want.insert(S);
  for (const auto& [MonthNo, S] : NewestOfMonth)
    if (Now.MonthNumber() - MonthNo < 12) Want.insert(S);
  std::set<std::int64_t> Got;
  for (const TCivilTime& T : Kept) Got.insert(T.Seconds());
  EXPECT_EQ(Got, Want);
  // The 30 days and the 12 months overlap in the newest one or two months.
  EXPECT_GE(Got.size(), 40u);
  EXPECT_LE(Got.size(), 52u);
}

TEST(BackupNames, CopyNamesCarryTheirTime) {
  const TCivilTime T{2024, 5, 3, 14, 30, 12};
  struct {
    std::string Name;
    bool Copy;
    int Sequence;
  } Rows[] = {
      {CopyFileName("Shop", T), true, 1},
      {CopyFileName("Shop", T, 3), true, 3},
      {CopyFileName("My Boo k", T), true, 1},          // spaces in the book's name
      {CopyFileName("Shop.2024", T, 12), true, 12},     // full stops too
      {"Shop 2024-05-03 14:30:12.qbk", false, 0},       // colons are not in names
      {"Shop 2024-02-30 14-30-12.qbk", false, 0},       // no such date
      {"Shop 2024-05-03 14-30-12.~bk", false, 0},
      {"index.txt", false, 0},
      {"2024-05-03 14-30-12.qbk", false, 0},            // no book name before the time
  };
  for (const auto& R : Rows) {
    SCOPED_TRACE(R.Name);
    TCivilTime Got;
    int Seq = 0;
    ASSERT_EQ(ParseCopyFileName(R.Name, Got, Seq), R.Copy);
    if (!R.Copy) continue;
    EXPECT_EQ(Got.Text(), "2024-05-03 14:30:12");
    EXPECT_EQ(Seq, R.Sequence);
  }
  // Two books of one name in two folders never share a folder of copies; one book reached by two
  // spellings of its path does.
  EXPECT_NE(BackupFolderName("/home/a/Shop.qbk"), BackupFolderName("/home/b/Shop.qbk"));
  EXPECT_EQ(BackupFolderName("/home/a/Shop.qbk"), BackupFolderName("/home/a/./x/../Shop.qbk"));
  EXPECT_EQ(BackupFolderName("/home/a/Shop.qbk").substr(0, 5), "Shop-");
}
