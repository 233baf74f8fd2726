#include "ImportReview.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <unordered_map>

#include "BookLists.h"
#include "ImportChecks.h"
#include "ImportNameMatch.h"
#include "ImportText.h"
#include "MoneyFormat.h"
#include "TransactRules.h"

namespace {

constexpr int DuplicateDays = 3;

int KindFor(Currency Amount) { return Amount > 0 ? tkIncome : tkExpense; }

// A transaction as the bank sees its book: money in positive. Transfers count too: the bank
// shows them like any other movement.
bool SignedAmountOf(const TTransRec& R, Currency& Signed) {
  switch (R.Kind) {
    case tkIncome:
    case tkTransferFrom: Signed = R.Amount; return true;
    case tkExpense:
    case tkTransferTo: Signed = -R.Amount; return true;
    default: return false;
  }
}

std::string RefKey(const std::string& Reference) { return TrimSpace(CutChars(Reference, 20)); }
std::string DetailsKey(const std::string& Description) { return TrimSpace(CutChars(Description, 255)); }

// The written Details of a line, or of a split part with a memo, start with the description.
bool SameDetails(const std::string& Details, const std::string& Key) {
  const std::string D = TrimSpace(Details);
  return D == Key || (D.size() > Key.size() + 3 && D.compare(0, Key.size() + 3, Key + " - ") == 0);
}

// One transaction of the book that a line may repeat (split parts summed).
struct TCandidate {
  TDateTime Day = 0;
  std::int32_t TransNo = 0;
  const TCompactText* Reference = nullptr;
  const TCompactText* Details = nullptr;
};

// The book's transactions by amount, only for the amounts the statement holds: one pass over the
// list for the whole review, then a lookup per line.
class TDuplicateIndex {
 public:
  TDuplicateIndex(const TBookLists& L, int BookNo, const std::vector<Currency>& Amounts) {
    ByAmount.reserve(Amounts.size() * 2);
    for (Currency A : Amounts) ByAmount.try_emplace(A);
    struct TSplit {
      Currency Sum = 0;
      TCandidate First;
      char Letter = 0;
    };
    std::unordered_map<std::int32_t, TSplit> Splits;
    for (const TTransRec* R : L.Trans.MasterList()) {
      if (R->BookNo != BookNo) continue;
      Currency Signed = 0;
      if (!SignedAmountOf(*R, Signed)) continue;
      const TCandidate C{std::floor(R->Date), R->TransNo, &R->Reference, &R->Details};
      if (R->IsNormal() && R->SplitLetter != '0') {
        TSplit& S = Splits[R->TransNo];
        S.Sum += Signed;
        if (!S.Letter || R->SplitLetter < S.Letter) {
          S.First = C;
          S.Letter = R->SplitLetter;
        }
        continue;
      }
      auto It = ByAmount.find(Signed);
      if (It != ByAmount.end()) It->second.push_back(C);
    }
    for (const auto& [No, S] : Splits) {
      auto It = ByAmount.find(S.Sum);
      if (It != ByAmount.end()) It->second.push_back(S.First);
    }
  }

  // The first transaction the line repeats, with the reason; nullptr when none.
  const TCandidate* Find(const TStatementLine& Line, std::string& Why) const {
    auto It = ByAmount.find(Line.Amount);
    if (It == ByAmount.end()) return nullptr;
    const TDateTime Day = std::floor(Line.Date);
    const std::string Ref = RefKey(Line.Reference), Details = DetailsKey(Line.Description);
    for (const TCandidate& C : It->second) {
      if (std::abs(C.Day - Day) > DuplicateDays) continue;
      const std::string TheirRef = TrimSpace(*C.Reference);
      const bool SameRef = !Ref.empty() && TheirRef == Ref;
      // Without a reference from the bank the description stands in for it; a line with a FITID
      // has the bank's own number, which differs from every one imported before.
      const bool SameText = Ref.empty() && Line.FitId.empty() && !Details.empty() && SameDetails(*C.Details, Details);
      if (!SameRef && !SameText) continue;
      Why = "Transaction " + std::to_string(C.TransNo) + " of " + FormatDate(C.Day) + " has the same amount and " +
            (SameRef ? "reference" : "description");
      return &C;
    }
    return nullptr;
  }

 private:
  std::unordered_map<Currency, std::vector<TCandidate>> ByAmount;
};

// The line's state from its book, refusals first; Seen null keeps an AlreadyImported state.
void CheckLine(const TBookLists& L, TProposalChecks& Checks, TReviewLine& Line, TDateTime OpenBalDate,
               const TFitIdMemory* Seen, const TDuplicateIndex* Index) {
  const TLineState Old = Line.State;
  std::string Why = LineRefusal(L, Line, OpenBalDate);
  if (Why.empty() && Line.Assigned())
    Why = Checks.Problem(Line.Source.Amount, Line.MainActNo, Line.SubActNo, Line.GroupNo);
  if (!Why.empty()) {
    Line.State = TLineState::Refused;
  } else if (Seen ? Seen->Seen(Line.BookNo, Line.Source.FitId) : Old == TLineState::AlreadyImported) {
    Line.State = TLineState::AlreadyImported;
    Why = "Already imported into this book (FITID " + Line.Source.FitId + ")";
  } else if (Index && Index->Find(Line.Source, Why)) {
    Line.State = TLineState::LikelyDuplicate;
  } else {
    Line.State = TLineState::New;
    Why.clear();
  }
  Line.Why = Why;
}

}  // namespace

TImportReview BuildImportReview(const TBookLists& L, int BookNo, const TStatement& Statement,
                                const TImportRules& Rules, const TFitIdMemory& Seen,
                                const TImportDefaults& Defaults) {
  TImportReview Review;
  Review.BookNo = BookNo;
  Review.Lines.reserve(Statement.Lines.size());
  const TDateTime OpenBalDate = OpenBalDateOf(L, BookNo);
  const TSubActNameIndex Names(L);
  TProposalChecks Checks(L);

  // Proposals; the name match's group waits for the pass over the transactions.
  struct TNameKey {
    std::size_t Line;
    std::int64_t Sub;
  };
  std::vector<TNameKey> NameMatched;
  std::unordered_map<std::int64_t, std::unordered_map<int, int>> GroupUse;  // (main, sub) -> group -> uses
  auto SubKey = [](std::int64_t Main, std::int64_t Sub) { return Main << 32 | (Sub & 0xFFFFFFFF); };
  std::unordered_map<std::string, const TSubActRec*> NameCache[2];
  std::vector<Currency> Amounts;
  Amounts.reserve(Statement.Lines.size());

  for (const TStatementLine& S : Statement.Lines) {
    TReviewLine Line;
    Line.Source = S;
    Line.BookNo = BookNo;
    Amounts.push_back(S.Amount);
    if (S.Amount != 0) {
      const Currency A = S.Amount;
      auto Fits = [&](int Main, int Sub, int Group) { return Checks.Problem(A, Main, Sub, Group).empty(); };
      auto Take = [&](int Main, int Sub, int Group, TReviewLine::TProposalFrom From) {
        Line.MainActNo = Main;
        Line.SubActNo = Sub;
        Line.GroupNo = Group;
        Line.From = From;
      };
      // Rules on the description, then on the bank's category; a rule whose account is of the
      // other kind does not apply to this line.
      for (const std::string* Text : {&S.Description, &S.Category}) {
        if (Text->empty() || Line.From != TReviewLine::pfNone) continue;
        for (int I = Rules.MatchFrom(*Text, 0); I >= 0; I = Rules.MatchFrom(*Text, I + 1)) {
          const TImportRule& R = Rules.Items[I];
          if (Fits(R.MainActNo, R.SubActNo, R.GroupNo)) {
            Take(R.MainActNo, R.SubActNo, R.GroupNo, TReviewLine::pfRule);
            break;
          }
        }
      }
      const int Kind = KindFor(A);
      if (Line.From == TReviewLine::pfNone) {
        const std::string Text = S.Category.empty() ? S.Description : S.Description + " " + S.Category;
        auto [It, New] = NameCache[Kind - 1].try_emplace(Text, nullptr);
        if (New) It->second = Names.Best(Text, Kind);
        if (const TSubActRec* Sub = It->second) {
          Take(Sub->MainActNo, Sub->ActNo, -1, TReviewLine::pfNameMatch);
          NameMatched.push_back({Review.Lines.size(), SubKey(Sub->MainActNo, Sub->ActNo)});
          GroupUse.try_emplace(NameMatched.back().Sub);
        }
      }
      if (Line.From == TReviewLine::pfNone) {
        const bool In = Kind == tkIncome;
        const int Main = In ? Defaults.IncomeMainActNo : Defaults.ExpenseMainActNo;
        const int Sub = In ? Defaults.IncomeSubActNo : Defaults.ExpenseSubActNo;
        const int Group = In ? Defaults.IncomeGroupNo : Defaults.ExpenseGroupNo;
        if (Main != 0 && Fits(Main, Sub, Group)) Take(Main, Sub, Group, TReviewLine::pfDefault);
      }
    }
    Review.Lines.push_back(std::move(Line));
  }

  // The group a name match proposes: the one its sub account is used with most (the lower number
  // on a tie), else the default's group, else the lowest-numbered group.
  if (!NameMatched.empty()) {
    for (const TTransRec* R : L.Trans.MasterList()) {
      if (!R->IsNormal()) continue;
      auto It = GroupUse.find(SubKey(R->MainActNo, R->SubActNo));
      if (It != GroupUse.end()) ++It->second[R->GroupNo];
    }
    int Lowest = -1;
    for (const TGroupRec* G : L.Groups.MasterList())
      if (Lowest < 0 || G->GroupNo < Lowest) Lowest = G->GroupNo;
    for (const TNameKey& N : NameMatched) {
      TReviewLine& Line = Review.Lines[N.Line];
      int Best = -1, BestUses = 0;
      for (const auto& [Group, Uses] : GroupUse[N.Sub])
        if (L.Groups.FindPtr(Group) && (Uses > BestUses || (Uses == BestUses && Group < Best))) {
          Best = Group;
          BestUses = Uses;
        }
      if (Best < 0) {
        const int Default = Line.Source.Amount > 0 ? Defaults.IncomeGroupNo : Defaults.ExpenseGroupNo;
        Best = Default >= 0 && L.Groups.FindPtr(Default) ? Default : Lowest;
      }
      Line.GroupNo = Best;
    }
  }

  // States: refusals, then what the book already has, then repeats within the statement.
  std::sort(Amounts.begin(), Amounts.end());
  Amounts.erase(std::unique(Amounts.begin(), Amounts.end()), Amounts.end());
  const TDuplicateIndex Index(L, BookNo, Amounts);
  // Earlier lines by amount, with the texts they are compared by.
  struct TEarlier {
    std::size_t Index;
    std::string Ref, Details;
  };
  std::unordered_map<Currency, std::vector<TEarlier>> Earlier;
  std::unordered_map<std::string, std::size_t> FitIds;
  for (std::size_t I = 0; I < Review.Lines.size(); ++I) {
    TReviewLine& Line = Review.Lines[I];
    CheckLine(L, Checks, Line, OpenBalDate, &Seen, &Index);
    const TStatementLine& S = Line.Source;
    std::string Ref = RefKey(S.Reference), Details = DetailsKey(S.Description);
    if (Line.State == TLineState::New) {
      // The same movement twice in one statement: the second waits for the user.
      if (!S.FitId.empty()) {
        auto F = FitIds.find(S.FitId);
        if (F != FitIds.end()) {
          Line.State = TLineState::LikelyDuplicate;
          Line.Why = "Line " + std::to_string(Review.Lines[F->second].Source.SourceLine) +
                     " of this statement has the same FITID";
        }
      }
      if (Line.State == TLineState::New) {
        for (const TEarlier& Ea : Earlier[S.Amount]) {
          const TStatementLine& E = Review.Lines[Ea.Index].Source;
          if (std::abs(std::floor(E.Date) - std::floor(S.Date)) > DuplicateDays) continue;
          const bool SameRef = !Ref.empty() && Ea.Ref == Ref;
          const bool SameText = Ref.empty() && Ea.Ref.empty() && !Details.empty() && Ea.Details == Details;
          if (!SameRef && !SameText) continue;
          // Lines the bank numbered apart (different FITIDs) are two movements.
          if (!S.FitId.empty() && !E.FitId.empty()) continue;
          Line.State = TLineState::LikelyDuplicate;
          Line.Why = "Line " + std::to_string(E.SourceLine) + " of this statement has the same amount and " +
                     (SameRef ? "reference" : "description");
          break;
        }
      }
    }
    if (!S.FitId.empty()) FitIds.try_emplace(S.FitId, I);
    Earlier[S.Amount].push_back({I, std::move(Ref), std::move(Details)});
    Line.Ticked = Line.State == TLineState::New;
  }
  return Review;
}

namespace {
void Recheck(const TBookLists& L, TReviewLine& Line, const TFitIdMemory* Seen) {
  const TLineState Old = Line.State;
  const TDuplicateIndex Index(L, Line.BookNo, {Line.Source.Amount});
  TProposalChecks Checks(L);
  CheckLine(L, Checks, Line, OpenBalDateOf(L, Line.BookNo), Seen, &Index);
  if (Line.State != Old) Line.Ticked = Line.State == TLineState::New;
}
}  // namespace

void RecheckReviewLine(const TBookLists& L, TReviewLine& Line) { Recheck(L, Line, nullptr); }
void RecheckReviewLine(const TBookLists& L, TReviewLine& Line, const TFitIdMemory& Seen) { Recheck(L, Line, &Seen); }

TReviewCounts CountReview(const TImportReview& Review) {
  TReviewCounts C;
  for (const TReviewLine& Line : Review.Lines) {
    if (Line.State == TLineState::Refused) ++C.Refused;
    else if (Line.Writable()) ++C.Writable;
    else if (Line.Ticked && !Line.Assigned()) ++C.Unassigned;
    else ++C.Skipped;
  }
  return C;
}
