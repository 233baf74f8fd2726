// The load's one walk (ResolveLinksForLoad) against the steps it stands for: ResolveLinks, the
// date sort's check of the master order, and SetDateRange(2).
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <random>
#include <sstream>
#include <string>
#include <tuple>

#include "BookFixture.h"
#include "RecalcWalk.h"

namespace {
struct TVariant {
  const char* Name;
  bool Shuffled;       // file order is not the date order
  bool NotANumber;     // one date is not a number
  bool SecondOpenBal;  // book 0 has a second opening balance, in the other half
  bool Dangling;       // transactions naming a book, account or group that does not exist
  bool Rotated = false;  // the date order from the middle on, then the rest: each half in order
};

// The same book each time for a variant (fixed seed), in file order, not yet linked.
struct TFileBook : BookFixture {
  explicit TFileBook(const TVariant& V) {
    for (int B = 0; B < 3; ++B) AddBook(B, "Book " + std::to_string(B));
    for (int M = 1; M <= 3; ++M) {
      AddMain(M * 100, "Main", M % 2 ? tkIncome : tkExpense, 0);
      for (int S = 1; S <= 2; ++S) AddSub(M * 100, S, "Sub", M % 2 ? tkIncome : tkExpense);
    }
    for (int G = 0; G < 2; ++G) AddGroup(G, "Group");
    std::mt19937 Random(11);
    auto Pick = [&](int N) { return static_cast<int>(Random() % static_cast<unsigned>(N)); };
    std::vector<TTransRow> Rows;
    int No = 1;
    for (int B = 0; B < 3; ++B) Rows.push_back({No++, '0', tkOpenBal, D0, B, "", 0, 0, 0, 100.0 * B});
    for (int I = 0; I < 600; ++I) {
      const TDateTime Date = D0 + I / 20;
      const int Book = Pick(3), Roll = Pick(10);
      if (Roll == 0) {
        Rows.push_back({No, '0', tkTransferTo, Date, Book, "", No + 1, 0, (Book + 1) % 3, 5});
        Rows.push_back({No + 1, '0', tkTransferFrom, Date, (Book + 1) % 3, "", No, 0, Book, 5});
        No += 2;
      } else {
        const int Main = 100 * (1 + Pick(3));
        Rows.push_back({No++, Roll == 1 ? 'A' : '0', Main == 200 ? tkExpense : tkIncome, Date, Book, "", Main,
                        1 + Pick(2), Pick(2), 1.0 + Pick(50)});
      }
    }
    if (V.SecondOpenBal) Rows.push_back({No++, '0', tkOpenBal, D0 + 40, 0, "", 0, 0, 0, 7});
    if (V.Dangling) {
      Rows.push_back({No++, '0', tkIncome, D0 + 3, 9, "", 100, 1, 0, 1});   // no book 9
      Rows.push_back({No++, '0', tkIncome, D0 + 4, 1, "", 100, 7, 0, 1});   // no sub account 7
      Rows.push_back({No++, '0', tkTransferTo, D0 + 5, 1, "", 1, 0, 8, 1});  // no other book 8
    }
    if (V.NotANumber) Rows[Rows.size() / 3].Date = std::nan("");
    if (V.Shuffled) std::shuffle(Rows.begin() + 1, Rows.end(), Random);
    else std::sort(Rows.begin(), Rows.end(), [](const TTransRow& A, const TTransRow& B) { return DateKey(A) < DateKey(B); });
    // Split where the walk splits (the first half's size is half the count, rounded down).
    if (V.Rotated) std::rotate(Rows.begin(), Rows.end() - static_cast<std::ptrdiff_t>(Rows.size() / 2), Rows.end());
    FromArena = true;
    for (const TTransRow& R : Rows) AddTrans(R);
  }

  // The date order's key (display code 1): date (not a number first), book, opening balance
  // first, number, letter.
  static std::tuple<double, int, bool, int, char> DateKey(const TTransRow& R) {
    return {std::isnan(R.Date) ? -INFINITY : R.Date, R.BookNo < 3 ? R.BookNo : -1, R.Kind != tkOpenBal, R.TransNo,
            R.Letter};
  }

  // Everything the steps set, by numbers (the two books' records are not the same objects).
  std::string Describe() const {
    std::ostringstream Out;
    auto No = [](const auto* R, auto Field) { return R ? static_cast<long long>(R->*Field) : -1LL; };
    for (const TTransRec* R : L.Trans.MasterList())
      Out << R->TransNo << R->SplitLetter << ' ' << No(R->Book, &TBookRec::BookNo) << ' '
          << No(R->OtherBook, &TBookRec::BookNo) << ' ' << No(R->MainAct, &TMainActRec::ActNo) << ' '
          << No(R->SubAct, &TSubActRec::ActNo) << ' ' << No(R->Group, &TGroupRec::GroupNo) << ' ' << R->InSelection
          << '\n';
    for (const TBookRec* B : L.Books.MasterList()) Out << "open balance " << No(B->OpenBal, &TTransRec::TransNo) << '\n';
    for (const TSubActRec* S : L.SubActs.MasterList()) Out << "main " << No(S->MainAct, &TMainActRec::ActNo) << '\n';
    // Bit for bit: a limit that is not a number must stay so.
    for (TDateTime D : {L.Trans.DateFrom, L.Trans.DateTo}) {
      std::uint64_t Bits = 0;
      std::memcpy(&Bits, &D, sizeof D);
      Out << "limit " << Bits << '\n';
    }
    Out << "display is master " << (L.Trans.DisplayList() == L.Trans.MasterList()) << '\n';
    return Out.str();
  }
};
}  // namespace

TEST(LoadSurvey, OneWalkGivesWhatTheStepsGive) {
  const TVariant Variants[] = {
      {"in date order", false, false, false, false},
      {"shuffled", true, false, false, false},
      {"in date order, a second opening balance and dangling numbers", false, false, true, true},
      {"shuffled, a second opening balance and dangling numbers", true, false, true, true},
      {"in date order, a date not a number", false, true, false, false},
      {"shuffled, a date not a number", true, true, false, false},
      {"each half in date order, the second's first before the first's last", false, false, false, false, true},
  };
  const int Kept = RecalcThreadsFrom;
  for (const TVariant& V : Variants) {
    TFileBook Steps(V);
    const int Dangling = ResolveLinks(Steps.L);
    const std::vector<int> FileOrder = Steps.MasterNos();
    Steps.L.Trans.SortBothByDate();
    const bool WasInOrder = FileOrder == Steps.MasterNos();
    Steps.L.Trans.SetDateRange(2);
    const std::string Expected = Steps.Describe();
    // The variants are what they claim to be.
    EXPECT_EQ(Dangling, V.Dangling ? 3 : 0) << V.Name;
    EXPECT_EQ(WasInOrder, !V.Shuffled && !V.Rotated) << V.Name;
    for (int Threshold : {0, 1 << 30}) {
      RecalcThreadsFrom = Threshold;
      const std::string Where = std::string(V.Name) + (Threshold ? ", one thread" : ", two threads");
      TFileBook Walked(V);
      const TLoadSurvey S = ResolveLinksForLoad(Walked.L);
      EXPECT_EQ(S.Dangling, Dangling) << Where;
      EXPECT_EQ(S.InDateOrder, WasInOrder) << Where;
      EXPECT_EQ(S.DatesKnown, !V.NotANumber) << Where;
      Walked.L.Trans.SortBothByDate(S.InDateOrder);
      if (S.DatesKnown) {
        Walked.L.Trans.SetDateLimit(1, S.First);
        Walked.L.Trans.SetDateLimit(2, S.Last);
      } else {
        Walked.L.Trans.SetDateRange(2);
      }
      EXPECT_EQ(Walked.Describe(), Expected) << Where;
    }
  }
  RecalcThreadsFrom = Kept;
}
