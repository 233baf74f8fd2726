#pragma once
// A generated book for the report tests, and the report figures worked out from its transactions
// alone (not from the totals the lists keep), under the same selection, books shown and dates.
#include <map>
#include <random>

#include "BookFixture.h"
#include "Selections.h"

struct TExpected {
  std::map<int, Currency> Main;                     // ActNo
  std::map<std::pair<int, int>, Currency> Sub;      // (MainActNo, ActNo)
  std::map<int, Currency> Book;                     // BookNo: actual funds
  Currency Funds = 0;                               // counted, visible, all books shown
};

class GeneratedBook : public BookFixture {
 public:
  static constexpr int Days = 700;

  explicit GeneratedBook(unsigned Seed = 7) {
    std::mt19937 Rng(Seed);
    L.Cats.AddCategory("Consulting", 1, 1, false);  // a second income category of class 1
    L.Cats.AddCategory("Empty Costs", 2, 2, false); // never used: heading and total only
    for (int B = 0; B < 3; ++B) AddBook(B, "Book " + std::to_string(B));
    for (int G = 0; G < 5; ++G) AddGroup(G, "Group " + std::to_string(G));
    int Main = 0;
    for (const TCatRec* Cat : L.Cats.MasterList()) {
      if (Cat->Name == "Empty Costs") continue;
      for (int K = 0; K < 3; ++K) {
        const int No = (++Main) * 100;
        AddMain(No, "Account " + std::to_string(Rng() % 1000), Cat->Kind, Cat->CatID);
        for (int S = 1; S <= 1 + int(Rng() % 3); ++S) AddSub(No, S, "Sub " + std::to_string(Rng() % 1000), Cat->Kind);
      }
    }
    // Accounts that end at zero and below zero.
    AddMain(9000, "Zero", 1, 0);
    AddSub(9000, 1, "Zero Sub", 1);
    AddMain(9100, "Refunds", 2, 6);  // Overheads
    AddSub(9100, 1, "Refund Sub", 2);
    for (int B = 0; B < 3; ++B) AddTrans({1000 + B, '0', tkOpenBal, D0, B, "", 0, 0, 0, 100.0 * (B + 1)});
    const auto& Subs = L.SubActs.MasterList();
    for (int T = 1; T <= 1500; ++T) {
      const TSubActRec* S = Subs[Rng() % Subs.size()];
      if (S->MainActNo == 9000) continue;
      double Amount = double(Rng() % 100000) / 100;
      if (S->MainActNo == 9100 || Rng() % 10 == 0) Amount = -Amount;
      AddTrans({T, '0', S->Kind, D0 + double(Rng() % Days), int(Rng() % 3), "", S->MainActNo, S->ActNo,
                int(Rng() % 5), Amount, Rng() % 8 != 0});
    }
    Open();
    L.MainActs.SortByID();
    L.SubActs.SortByID();
  }

  // Narrows the book the way the main window does and recomputes.
  void Recalc() { RecalcAll(L); RecalcBookTotals(L); }

  // An account selection (every fourth main account out, sub account 2 out everywhere) and a
  // group selection (group 3 out) in force.
  void NarrowSelections() {
    int I = 0;
    for (TMainActRec* M : L.MainActs.MasterList()) M->SelPending = I++ % 4 != 1;
    for (TSubActRec* S : L.SubActs.MasterList()) S->SelPending = S->ActNo != 2;
    CommitAccountSelection(L);
    for (TGroupRec* G : L.Groups.MasterList()) G->SelPending = G->GroupNo != 3;
    CommitGroupSelection(L);
    Recalc();
  }

  TExpected Expect() const { return Expect(L.Trans.DateFrom, L.Trans.DateTo); }

  // The figures of the transactions dated From to To, whatever the list's limits are now.
  TExpected Expect(TDateTime From, TDateTime To) const {
    TExpected E;
    const TTransList& T = L.Trans;
    const bool OpenBalPass = UseOpenBalInSel || !(AccountSelActive || GroupSelActive || TransSelActive);
    for (const TTransRec* R : T.MasterList()) {
      if (R->Date < From || R->Date > To) continue;
      const TBookRec* Book = L.Books.FindPtr(R->BookNo);
      if (!Book || !Book->Shown) continue;
      const bool Counted = R->Enabled || IncludeDisabledInCalc;
      Currency Signed = 0;
      if (R->Kind == tkOpenBal) {
        if (!OpenBalPass || (DateRangeActive && !UseOpenBalInSel)) continue;
        Signed = R->Amount;
      } else {
        const TSubActRec* S = L.SubActs.FindByNo(R->MainActNo, R->SubActNo);
        const TGroupRec* G = L.Groups.FindPtr(R->GroupNo);
        if (!S->InSelection || !G->InSelection) continue;
        Signed = R->Kind == tkIncome ? R->Amount : -R->Amount;
        if (Counted) {
          E.Main[R->MainActNo] += R->Amount;
          E.Sub[{R->MainActNo, R->SubActNo}] += R->Amount;
        }
      }
      E.Book[R->BookNo] += Signed;
      if (Counted) E.Funds += Signed;
    }
    return E;
  }
};
