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
#include "StatementText.h"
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

// Two descriptions alike: one holds the other's words, or they share a word that counts (four
// letters or more, see MatchWords). Banks and other programs write one movement differently.
bool Alike(const std::string& A, const std::string& B) {
  const std::string FA = " " + FoldWords(A) + " ", FB = " " + FoldWords(B) + " ";
  if (FA.size() <= 2 || FB.size() <= 2) return false;
  if (FA.find(FB) != std::string::npos || FB.find(FA) != std::string::npos) return true;
  const std::vector<std::string> WA = MatchWords(A), WB = MatchWords(B);
  return std::any_of(WA.begin(), WA.end(), [&](const std::string& W) { return std::find(WB.begin(), WB.end(), W) != WB.end(); });
}

// One transaction of the book that a line may repeat (split parts summed), or a transfer half.
struct TCandidate {
  TDateTime Day = 0;
  std::int32_t TransNo = 0;
  const TCompactText* Reference = nullptr;
  const TCompactText* Details = nullptr;
  bool WithId = false;      // imported with a bank number
  int OtherBook = -1;       // a transfer half: the other book
};

// The book's transactions by amount, only for the amounts the statement holds: one pass over the
// list for the whole review, then a lookup per line.
class TDuplicateIndex {
 public:
  TDuplicateIndex(const TBookLists& L, int BookNo, const std::vector<Currency>& Amounts, const TFitIdMemory* Seen) {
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
      TCandidate C{std::floor(R->Date), R->TransNo, &R->Reference, &R->Details};
      if (!R->IsNormal()) C.OtherBook = R->GroupNo;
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
    if (Seen)
      for (auto& [Amount, List] : ByAmount)
        for (TCandidate& C : List) C.WithId = Seen->CameWithId(BookNo, C.TransNo);
  }

  // A transfer half of the book with the line's amount within the window: the transfer has it.
  const TCandidate* FindTransfer(const TStatementLine& Line) const {
    auto It = ByAmount.find(Line.Amount);
    if (It == ByAmount.end()) return nullptr;
    for (const TCandidate& C : It->second)
      if (C.OtherBook >= 0 && std::abs(C.Day - std::floor(Line.Date)) <= DuplicateDays) return &C;
    return nullptr;
  }

  // The first transaction the line repeats, with the reason; nullptr when none. A line with a
  // bank number and a transaction that came with one are the same only by reference (the bank
  // numbered them apart otherwise); a line and a transaction of which only one has a bank number
  // came from different kinds of file (a CSV file, then an OFX file), and a like description is
  // enough; lines and transactions without one need the same reference, or the same description
  // where there is no reference.
  const TCandidate* Find(const TStatementLine& Line, std::string& Why) const {
    auto It = ByAmount.find(Line.Amount);
    if (It == ByAmount.end()) return nullptr;
    const TDateTime Day = std::floor(Line.Date);
    const std::string Ref = RefKey(Line.Reference), Details = DetailsKey(Line.Description);
    const bool LineId = !Line.FitId.empty();
    for (const TCandidate& C : It->second) {
      if (C.OtherBook >= 0 || std::abs(C.Day - Day) > DuplicateDays) continue;
      const std::string TheirRef = TrimSpace(*C.Reference);
      const bool SameRef = !Ref.empty() && TheirRef == Ref;
      bool SameText = false;
      const bool OtherKind = LineId != C.WithId;
      if (OtherKind) SameText = !SameRef && Alike(Line.Description, C.Details->str());
      else SameText = Ref.empty() && !LineId && !Details.empty() && SameDetails(C.Details->str(), Details);
      if (!SameRef && !SameText) continue;
      Why = "Transaction " + std::to_string(C.TransNo) + " of " + FormatDate(C.Day) + " has the same amount and " +
            (SameRef ? "reference" : OtherKind ? "a like description" : "description");
      return &C;
    }
    return nullptr;
  }

 private:
  std::unordered_map<Currency, std::vector<TCandidate>> ByAmount;
};

std::string BankNumberText(const TStatementLine& S) { return "(bank number " + S.FitId + ")"; }

// The line's state from its book, refusals first; Seen null keeps an AlreadyImported state.
void CheckLine(const TBookLists& L, TProposalChecks& Checks, TReviewLine& Line, TDateTime OpenBalDate,
               const TFitIdMemory* Seen, const TDuplicateIndex* Index) {
  const TLineState Old = Line.State;
  std::string Why = LineRefusal(L, Line, OpenBalDate);
  if (Why.empty() && Line.Assigned() && !Line.IsTransfer()) {
    if (Line.NeedsLineProposal()) Why = Checks.Problem(Line.Source.Amount, Line.MainActNo, Line.SubActNo, Line.GroupNo);
    for (std::size_t P = 0; Why.empty() && P < Line.Parts.size(); ++P)
      if (const TPartProposal& Part = Line.Parts[P]; Part.Own)
        Why = Checks.Problem(Line.Source.Splits[P].Amount, Part.MainActNo, Part.SubActNo, Part.GroupNo);
  }
  const TCandidate* Transfer = nullptr;
  if (!Why.empty()) {
    Line.State = TLineState::Refused;
  } else if (Seen ? Seen->Seen(Line.BookNo, Line.Source.FitId) : Old == TLineState::AlreadyImported) {
    Line.State = TLineState::AlreadyImported;
    Why = "Already imported into this book " + BankNumberText(Line.Source);
  } else if (Index && (Transfer = Index->FindTransfer(Line.Source))) {
    Line.State = TLineState::AlreadyTransfer;
    const TBookRec* Other = L.Books.FindPtr(Transfer->OtherBook);
    Why = "Transaction " + std::to_string(Transfer->TransNo) + " of " + FormatDate(Transfer->Day) +
          " is already recorded as a transfer " + (Line.Source.Amount < 0 ? "to " : "from ") +
          (Other ? Other->Name : "book " + std::to_string(Transfer->OtherBook));
  } else if (Index && Index->Find(Line.Source, Why)) {
    Line.State = TLineState::LikelyDuplicate;
  } else {
    Line.State = TLineState::New;
    Why.clear();
  }
  Line.Why = Why;
}

// Proposals from the rules and the sub accounts' names, for lines and for parts of split lines.
class TProposer {
 public:
  TProposer(const TBookLists& L, const TImportRules& Rules, TProposalChecks& Checks)
      : Rules(Rules), Checks(Checks), Names(L) {}

  // The first rule on Texts (in their order) whose account fits Amount's kind, else the sub
  // account whose name best matches NameText; From pfNone when neither.
  TPartProposal Propose(Currency Amount, std::initializer_list<const std::string*> Texts, const std::string& NameText) {
    TPartProposal P;
    for (const std::string* Text : Texts) {
      if (Text->empty() || P.From != pfNone) continue;
      for (int I = Rules.MatchFrom(*Text, 0); I >= 0; I = Rules.MatchFrom(*Text, I + 1)) {
        const TImportRule& R = Rules.Items[I];
        if (Checks.Problem(Amount, R.MainActNo, R.SubActNo, R.GroupNo).empty()) {
          P = {R.MainActNo, R.SubActNo, R.GroupNo, pfRule, true};
          break;
        }
      }
    }
    if (P.From != pfNone) return P;
    const int Kind = KindFor(Amount);
    auto [It, New] = NameCache[Kind - 1].try_emplace(NameText, nullptr);
    if (New) It->second = Names.Best(NameText, Kind);
    if (const TSubActRec* Sub = It->second) P = {Sub->MainActNo, Sub->ActNo, -1, pfNameMatch, true};
    return P;
  }

 private:
  const TImportRules& Rules;
  TProposalChecks& Checks;
  const TSubActNameIndex Names;
  std::unordered_map<std::string, const TSubActRec*> NameCache[2];
};

std::string Joined(const std::string& A, const std::string& B) { return A.empty() ? B : B.empty() ? A : A + " " + B; }

}  // namespace

bool TReviewLine::NeedsLineProposal() const {
  return Parts.empty() || std::any_of(Parts.begin(), Parts.end(), [](const TPartProposal& P) { return !P.Own; });
}

TPartProposal TReviewLine::PartAccounts(std::size_t P) const {
  if (P < Parts.size() && Parts[P].Own) return Parts[P];
  return {MainActNo, SubActNo, GroupNo, From, false};
}

bool TReviewLine::Assigned() const {
  if (IsTransfer()) return true;
  if (NeedsLineProposal() && !LineAssigned()) return false;
  return std::all_of(Parts.begin(), Parts.end(), [](const TPartProposal& P) {
    return !P.Own || (P.MainActNo != 0 && P.SubActNo != 0 && P.GroupNo >= 0);
  });
}

int BookNamedIn(const TBookLists& L, int BookNo, const std::string& Description, const std::string& Category) {
  const std::string Text = " " + FoldWords(Description) + " ";
  const std::string Bracketed = Category.size() > 2 && Category.front() == '[' && Category.back() == ']'
                                    ? FoldWords(Category.substr(1, Category.size() - 2))
                                    : std::string();
  int Best = -1;
  std::size_t BestLength = 0;
  for (const TBookRec* B : L.Books.MasterList()) {
    if (B->BookNo == BookNo) continue;
    const std::string Name = FoldWords(B->Name);
    if (Name.size() < 3) continue;  // "A" or "Co" would name too much
    const bool Named = Text.find(" " + Name + " ") != std::string::npos || Name == Bracketed;
    if (Named && Name.size() > BestLength) {
      Best = B->BookNo;
      BestLength = Name.size();
    }
  }
  return Best;
}

TImportReview BuildImportReview(const TBookLists& L, int BookNo, const TStatement& Statement,
                                const TImportRules& Rules, const TFitIdMemory& Seen,
                                const TImportDefaults& Defaults) {
  TImportReview Review;
  Review.BookNo = BookNo;
  Review.Skipped = Statement.Skipped;
  Review.Warnings = Statement.Warnings;
  Review.Seen = std::make_shared<const TFitIdMemory>(Seen);
  Review.Lines.reserve(Statement.Lines.size());
  const TDateTime OpenBalDate = OpenBalDateOf(L, BookNo);
  TProposalChecks Checks(L);
  TProposer Proposer(L, Rules, Checks);

  // Proposals; a name match's group waits for the pass over the transactions.
  struct TNameKey {
    std::size_t Line;
    int Part;  // -1: the line itself
    std::int64_t Sub;
  };
  std::vector<TNameKey> NameMatched;
  std::unordered_map<std::int64_t, std::unordered_map<int, int>> GroupUse;  // (main, sub) -> group -> uses
  auto SubKey = [](std::int64_t Main, std::int64_t Sub) { return Main << 32 | (Sub & 0xFFFFFFFF); };
  std::vector<Currency> Amounts;
  Amounts.reserve(Statement.Lines.size());
  const auto NameMatch = [&](std::size_t LineIndex, int Part, const TPartProposal& P) {
    if (P.From != pfNameMatch) return;
    NameMatched.push_back({LineIndex, Part, SubKey(P.MainActNo, P.SubActNo)});
    GroupUse.try_emplace(NameMatched.back().Sub);
  };

  for (const TStatementLine& S : Statement.Lines) {
    TReviewLine Line;
    Line.Source = S;
    Line.BookNo = BookNo;
    Line.Parts.resize(S.Splits.size());
    Amounts.push_back(S.Amount);
    const std::size_t Index = Review.Lines.size();
    if (S.Amount != 0 && S.Refusal.empty()) {
      const Currency A = S.Amount;
      const auto Take = [&](const TPartProposal& P) {
        Line.MainActNo = P.MainActNo;
        Line.SubActNo = P.SubActNo;
        Line.GroupNo = P.GroupNo;
        Line.From = P.From;
      };
      // Rules first (on the description, then the bank's category); a rule whose account is of
      // the other kind does not apply to this line.
      TPartProposal P = Proposer.Propose(A, {&S.Description, &S.Category}, std::string());
      if (P.From == pfNone && S.Splits.empty()) {
        // Money moved to or from another of the user's books.
        if (const int Other = BookNamedIn(L, BookNo, S.Description, S.Category); Other >= 0) {
          Line.TransferBookNo = Other;
          Line.From = pfBookName;
        }
      }
      if (P.From == pfNone && !Line.IsTransfer()) P = Proposer.Propose(A, {}, Joined(S.Description, S.Category));
      if (P.From != pfNone) {
        Take(P);
        NameMatch(Index, -1, P);
      } else if (!Line.IsTransfer()) {
        const bool In = KindFor(A) == tkIncome;
        const int Main = In ? Defaults.IncomeMainActNo : Defaults.ExpenseMainActNo;
        const int Sub = In ? Defaults.IncomeSubActNo : Defaults.ExpenseSubActNo;
        const int Group = In ? Defaults.IncomeGroupNo : Defaults.ExpenseGroupNo;
        if (Main != 0 && Checks.Problem(A, Main, Sub, Group).empty()) Take({Main, Sub, Group, pfDefault, true});
      }
      // Each part from its category and text; the others follow the line.
      for (std::size_t K = 0; K < S.Splits.size(); ++K) {
        const TStatementSplit& Part = S.Splits[K];
        if (Part.Amount == 0 || (Part.Amount > 0) != (A > 0)) continue;  // refused below
        TPartProposal PP = Proposer.Propose(Part.Amount, {&Part.Category, &Part.Memo}, Joined(Part.Category, Part.Memo));
        if (PP.From == pfNone) continue;
        Line.Parts[K] = PP;
        NameMatch(Index, static_cast<int>(K), PP);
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
      (N.Part < 0 ? Line.GroupNo : Line.Parts[N.Part].GroupNo) = Best;
    }
  }

  // States: refusals, then what the book already has, then repeats within the statement.
  std::sort(Amounts.begin(), Amounts.end());
  Amounts.erase(std::unique(Amounts.begin(), Amounts.end()), Amounts.end());
  const TDuplicateIndex Index(L, BookNo, Amounts, &Seen);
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
                     " of this statement has the same bank number";
        }
      }
      if (Line.State == TLineState::New) {
        for (const TEarlier& Ea : Earlier[S.Amount]) {
          const TStatementLine& E = Review.Lines[Ea.Index].Source;
          if (std::abs(std::floor(E.Date) - std::floor(S.Date)) > DuplicateDays) continue;
          const bool SameRef = !Ref.empty() && Ea.Ref == Ref;
          const bool SameText = Ref.empty() && Ea.Ref.empty() && !Details.empty() && Ea.Details == Details;
          if (!SameRef && !SameText) continue;
          // Lines the bank numbered apart (different bank numbers) are two movements.
          if (!S.FitId.empty() && !E.FitId.empty()) continue;
          Line.State = TLineState::LikelyDuplicate;
          Line.Why = "Line " + std::to_string(E.SourceLine) + " of this statement has the same amount and " +
                     (SameRef ? "reference" : "description");
          break;
        }
      }
    }
    if (!S.FitId.empty()) FitIds.try_emplace(S.FitId, I);
    if (S.Refusal.empty()) Earlier[S.Amount].push_back({I, std::move(Ref), std::move(Details)});
    Line.Ticked = Line.State == TLineState::New;
  }
  return Review;
}

void AppendReview(TImportReview& Into, TImportReview&& From) {
  if (Into.Lines.empty() && Into.Skipped.empty()) Into.BookNo = From.BookNo;
  for (TReviewLine& Line : From.Lines) Into.Lines.push_back(std::move(Line));
  for (TSkippedRow& Row : From.Skipped) Into.Skipped.push_back(std::move(Row));
  for (std::string& W : From.Warnings)
    if (std::find(Into.Warnings.begin(), Into.Warnings.end(), W) == Into.Warnings.end()) Into.Warnings.push_back(std::move(W));
  if (!Into.Seen) Into.Seen = From.Seen;
}

namespace {
void Recheck(const TBookLists& L, TReviewLine& Line, const TFitIdMemory* Seen) {
  const TLineState Old = Line.State;
  const TDuplicateIndex Index(L, Line.BookNo, {Line.Source.Amount}, Seen);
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
