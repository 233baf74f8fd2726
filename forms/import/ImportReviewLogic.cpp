/*
 * Holds the review being edited and applies each user change to it. Every setter refuses a no-op
 * or an invalid choice, stores the new values, marks them as the user's, and calls Changed.
 * Changed rechecks the line's state and its tick. Rules live in the shared TImportRules;
 * RememberRule puts a new rule first, saves it, and re-proposes the lines nobody has touched. The
 * list and text helpers, sorted by name, feed the form's combo boxes, cells and summary.
 */
#include "ImportReviewLogic.h"

#include <algorithm>

#include "MoneyFormat.h"

namespace {
template <class TRec>
void ByName(std::vector<const TRec*>& Recs) {
  // stable_sort keeps master-list order among records with equal names.
  std::stable_sort(Recs.begin(), Recs.end(), [](const TRec* A, const TRec* B) { return A->Name < B->Name; });
}

std::string Counted(int N, const char* One, const char* Many) {
  // Counted(1, "line", "lines") gives "1 line"; 0 gives "0 lines".
  return std::to_string(N) + " " + (N == 1 ? One : Many);
}
}  // namespace

TImportReviewLogic::TImportReviewLogic(TBookLists& Lists, TImportReview Review, TImportRules& TheRules,
                                       std::function<bool(const TImportRules&)> Save)
    : L(Lists), R(std::move(Review)), Rules(TheRules), SaveRules(std::move(Save)) {
  // Only new lines with their accounts start ticked, whatever the review says.
  for (TReviewLine& Line : R.Lines)
    if (Line.State != TLineState::New || !Line.Assigned()) Line.Ticked = false;
}

bool TImportReviewLogic::CanTick(int I) const {
  const TReviewLine& Line = R.Lines.at(I);
  // A refused line can never be ticked, whatever its accounts.
  return Line.Assigned() && Line.State != TLineState::Refused;
}

bool TImportReviewLogic::SetTicked(int I, bool On) {
  // Unticking is always allowed.
  if (On && !CanTick(I)) return false;
  R.Lines.at(I).Ticked = On;
  return true;
}

// Called after every edit, with whether the line was assigned before that edit.
void TImportReviewLogic::Changed(int I, bool WasAssigned) {
  TReviewLine& Line = R.Lines.at(I);
  // Against what was imported before, as when the review was built.
  if (R.Seen) RecheckReviewLine(L, Line, *R.Seen);
  else RecheckReviewLine(L, Line);
  // An edit that first completes a New line ticks it. A line that was already assigned keeps
  // whatever tick the user left.
  if (!CanTick(I)) Line.Ticked = false;
  else if (!WasAssigned && Line.State == TLineState::New) Line.Ticked = true;  // the user meant it
}

bool TImportReviewLogic::SetMainAct(int I, int MainActNo) {
  TReviewLine& Line = R.Lines.at(I);
  // Picking the current main account again is no change, unless the line was a transfer; then the
  // same pick turns it back into a normal line.
  if (Line.MainActNo == MainActNo && !Line.IsTransfer()) return false;
  const bool Was = Line.Assigned();
  Line.TransferBookNo = -1;
  Line.MainActNo = MainActNo;
  // The sub account is kept only if it exists under the new main account. If there is exactly one
  // sub account, it is chosen.
  if (!L.SubActs.FindByNo(MainActNo, Line.SubActNo)) Line.SubActNo = 0;
  const std::vector<const TSubActRec*> Subs = SubActsFor(I);
  if (Subs.size() == 1) Line.SubActNo = Subs.front()->ActNo;
  Line.From = TReviewLine::pfUser;
  Changed(I, Was);
  return true;
}

bool TImportReviewLogic::SetSubAct(int I, int SubActNo) {
  TReviewLine& Line = R.Lines.at(I);
  // A sub account of 0 clears the choice without a lookup. Any other value must exist under the
  // line's main account.
  if (Line.SubActNo == SubActNo || (SubActNo != 0 && !L.SubActs.FindByNo(Line.MainActNo, SubActNo))) return false;
  const bool Was = Line.Assigned();
  Line.SubActNo = SubActNo;
  Line.From = TReviewLine::pfUser;
  Changed(I, Was);
  return true;
}

bool TImportReviewLogic::SetGroup(int I, int GroupNo) {
  TReviewLine& Line = R.Lines.at(I);
  if (Line.GroupNo == GroupNo || !L.Groups.FindPtr(GroupNo)) return false;
  const bool Was = Line.Assigned();
  Line.GroupNo = GroupNo;
  Line.From = TReviewLine::pfUser;
  Changed(I, Was);
  return true;
}

bool TImportReviewLogic::SetTransfer(int I, int BookNo) {
  TReviewLine& Line = R.Lines.at(I);
  // A transfer needs another existing book and a line without splits.
  if (Line.TransferBookNo == BookNo || BookNo == Line.BookNo || !L.Books.FindPtr(BookNo) || !Line.Source.Splits.empty())
    return false;
  const bool Was = Line.Assigned();
  Line.TransferBookNo = BookNo;
  Line.From = TReviewLine::pfUser;
  Changed(I, Was);
  return true;
}

TPartProposal* TImportReviewLogic::Part(int I, int P) {
  TReviewLine& Line = R.Lines.at(I);
  // Returns null when the part index is out of range, so callers refuse the change.
  return P >= 0 && P < static_cast<int>(Line.Parts.size()) ? &Line.Parts[P] : nullptr;
}

// Part P of line I with its accounts as shown, changed by Change (false: no change); from then on
// the part keeps accounts of its own.
bool TImportReviewLogic::ChangePart(int I, int P, const std::function<bool(TPartProposal&)>& Change) {
  TPartProposal* Pp = Part(I, P);
  if (!Pp) return false;
  // Starting from the accounts as shown means a fallback part's first change copies the line's
  // other two accounts.
  TPartProposal Next = R.Lines[I].PartAccounts(P);
  if (!Change(Next)) return false;
  const bool Was = R.Lines[I].Assigned();
  Next.Own = true;
  Next.From = pfUser;
  *Pp = Next;
  Changed(I, Was);
  return true;
}

bool TImportReviewLogic::SetPartMainAct(int I, int P, int MainActNo) {
  // Own is read before the change. For a fallback part, choosing the value it already shows still
  // counts, because it makes the part keep its own accounts.
  const bool Own = Part(I, P) && Part(I, P)->Own;
  return ChangePart(I, P, [&](TPartProposal& A) {
    if (Own && A.MainActNo == MainActNo) return false;
    A.MainActNo = MainActNo;
    if (!L.SubActs.FindByNo(MainActNo, A.SubActNo)) A.SubActNo = 0;
    const std::vector<const TSubActRec*> Subs = SubActsOf(MainActNo);
    if (Subs.size() == 1) A.SubActNo = Subs.front()->ActNo;
    return true;
  });
}

bool TImportReviewLogic::SetPartSubAct(int I, int P, int SubActNo) {
  const bool Own = Part(I, P) && Part(I, P)->Own;
  return ChangePart(I, P, [&](TPartProposal& A) {
    // The sub account must exist under the part's current main account.
    if ((Own && A.SubActNo == SubActNo) || !L.SubActs.FindByNo(A.MainActNo, SubActNo)) return false;
    A.SubActNo = SubActNo;
    return true;
  });
}

bool TImportReviewLogic::SetPartGroup(int I, int P, int GroupNo) {
  const bool Own = Part(I, P) && Part(I, P)->Own;
  return ChangePart(I, P, [&](TPartProposal& A) {
    if ((Own && A.GroupNo == GroupNo) || !L.Groups.FindPtr(GroupNo)) return false;
    A.GroupNo = GroupNo;
    return true;
  });
}

bool TImportReviewLogic::OfferRule(int I) const {
  const TReviewLine& Line = R.Lines.at(I);
  // A rule is offered only for a line the user assigned to accounts, not a transfer, and one that
  // has a description to match.
  if (Line.From != TReviewLine::pfUser || Line.IsTransfer() || !Line.LineAssigned() || Line.Source.Description.empty())
    return false;
  const TImportRule* Rule = FittingRule(I);
  // No rule is offered when the first fitting rule already gives the same main account, sub
  // account and group.
  return !Rule || Rule->MainActNo != Line.MainActNo || Rule->SubActNo != Line.SubActNo || Rule->GroupNo != Line.GroupNo;
}

bool TImportReviewLogic::RememberRule(int I, const std::string& Pattern) {
  const TReviewLine& Line = R.Lines.at(I);
  // A pattern of only spaces is refused before anything is stored.
  if (!Line.Assigned() || Pattern.find_first_not_of(' ') == std::string::npos) return false;
  TImportRule Rule;
  Rule.Pattern = Pattern;
  Rule.MainActNo = Line.MainActNo;
  Rule.SubActNo = Line.SubActNo;
  Rule.GroupNo = Line.GroupNo;
  // The user's correction wins over an older rule that gave something else.
  Rules.Items.insert(Rules.Items.begin(), Rule);
  // Without SaveRules the rule stays in memory only. If saving fails, the insert is undone so
  // memory matches what was saved.
  if (SaveRules && !SaveRules(Rules)) {
    Rules.Items.erase(Rules.Items.begin());
    return false;
  }
  // Other lines that are still unassigned may match the new rule.
  Repropose();
  return true;
}

// As the review proposes: the first rule that matches and whose accounts fit the line's kind.
const TImportRule* TImportReviewLogic::FittingRule(int I) const {
  const TStatementLine& S = R.Lines.at(I).Source;
  // MatchFrom is treated as returning the next matching index at or after K, and a negative value
  // when there is none.
  for (int K = Rules.MatchFrom(S.Description, 0); K >= 0; K = Rules.MatchFrom(S.Description, K + 1)) {
    const TImportRule& Rule = Rules.Items[K];
    // A rule whose accounts do not fit the line's amount is passed over, and the next match is
    // tried.
    if (ProposalProblem(L, S.Amount, Rule.MainActNo, Rule.SubActNo, Rule.GroupNo).empty()) return &Rule;
  }
  return nullptr;
}

int TImportReviewLogic::Repropose() {
  int Proposed = 0;
  for (int I = 0; I < Count(); ++I) {
    TReviewLine& Line = R.Lines[I];
    // Lines that are already assigned, set by the user, or transfers are left untouched.
    if (Line.Assigned() || Line.From == TReviewLine::pfUser || Line.IsTransfer()) continue;
    const TImportRule* Rule = FittingRule(I);
    if (!Rule) continue;
    Line.MainActNo = Rule->MainActNo;
    Line.SubActNo = Rule->SubActNo;
    Line.GroupNo = Rule->GroupNo;
    Line.From = TReviewLine::pfRule;
    // Passing false lets a New line that the rule completes become ticked.
    Changed(I, false);
    ++Proposed;
  }
  return Proposed;
}

std::vector<const TMainActRec*> TImportReviewLogic::MainActsFor(int I) const {
  std::vector<const TMainActRec*> Out;
  for (const TMainActRec* M : L.MainActs.MasterList())
    if (M->Kind == Kind(I)) Out.push_back(M);
  ByName(Out);
  return Out;
}

std::vector<const TSubActRec*> TImportReviewLogic::SubActsOf(int Main) const {
  std::vector<const TSubActRec*> Out;
  for (const TSubActRec* S : L.SubActs.MasterList())
    if (S->MainActNo == Main && Main != 0) Out.push_back(S);
  ByName(Out);
  return Out;
}

std::vector<const TSubActRec*> TImportReviewLogic::SubActsFor(int I) const { return SubActsOf(R.Lines.at(I).MainActNo); }

std::vector<const TSubActRec*> TImportReviewLogic::PartSubActsFor(int I, int P) const {
  return SubActsOf(R.Lines.at(I).PartAccounts(P).MainActNo);
}

std::vector<const TBookRec*> TImportReviewLogic::TransferBooksFor(int I) const {
  std::vector<const TBookRec*> Out;
  const TReviewLine& Line = R.Lines.at(I);
  // Split lines are offered no transfer books, matching SetTransfer's refusal.
  if (!Line.Source.Splits.empty()) return Out;
  for (const TBookRec* B : L.Books.MasterList())
    if (B->BookNo != Line.BookNo) Out.push_back(B);
  return Out;
}

std::string TImportReviewLogic::TransferText(const TBookLists& L, const TReviewLine& Line) {
  const TBookRec* B = L.Books.FindPtr(Line.TransferBookNo);
  return std::string(Line.Source.Amount < 0 ? "Transfer to " : "Transfer from ") +
         (B ? B->Name : "book " + std::to_string(Line.TransferBookNo));
}

std::vector<const TGroupRec*> TImportReviewLogic::Groups() const {
  std::vector<const TGroupRec*> Out(L.Groups.MasterList().begin(), L.Groups.MasterList().end());
  ByName(Out);
  return Out;
}

namespace {
std::string MainName(const TBookLists& L, int No) {
  // For main and sub accounts 0 means none. For groups only a negative number does, so group 0 is
  // looked up.
  const TMainActRec* M = No != 0 ? L.MainActs.FindByNo(No) : nullptr;
  return M ? M->Name : std::string();
}
std::string SubName(const TBookLists& L, int Main, int Sub) {
  const TSubActRec* S = Sub != 0 ? L.SubActs.FindByNo(Main, Sub) : nullptr;
  return S ? S->Name : std::string();
}
std::string GroupName(const TBookLists& L, int No) {
  const TGroupRec* G = No >= 0 ? L.Groups.FindPtr(No) : nullptr;
  return G ? G->Name : std::string();
}
}  // namespace

std::string TImportReviewLogic::MainActText(int I) const {
  const TReviewLine& Line = R.Lines.at(I);
  return Line.IsTransfer() ? TransferText(L, Line) : MainName(L, Line.MainActNo);
}

std::string TImportReviewLogic::SubActText(int I) const {
  const TReviewLine& Line = R.Lines.at(I);
  return Line.IsTransfer() ? std::string() : SubName(L, Line.MainActNo, Line.SubActNo);
}

std::string TImportReviewLogic::GroupText(int I) const {
  const TReviewLine& Line = R.Lines.at(I);
  return Line.IsTransfer() ? std::string() : GroupName(L, Line.GroupNo);
}

std::string TImportReviewLogic::PartMainActText(int I, int P) const { return MainName(L, R.Lines.at(I).PartAccounts(P).MainActNo); }

std::string TImportReviewLogic::PartSubActText(int I, int P) const {
  const TPartProposal A = R.Lines.at(I).PartAccounts(P);
  return SubName(L, A.MainActNo, A.SubActNo);
}

std::string TImportReviewLogic::PartGroupText(int I, int P) const { return GroupName(L, R.Lines.at(I).PartAccounts(P).GroupNo); }

std::string TImportReviewLogic::StateText(const TReviewLine& Line) {
  switch (Line.State) {
    case TLineState::New: return "New";
    case TLineState::LikelyDuplicate: return "Likely duplicate";
    case TLineState::AlreadyImported: return "Already imported";
    case TLineState::AlreadyTransfer: return "Already recorded as a transfer";
    // A refused line's state carries its reason when there is one.
    case TLineState::Refused: return Line.Why.empty() ? "Refused" : "Refused: " + Line.Why;
  }
  return {};
}

TImportReviewLogic::TSummary TImportReviewLogic::Summary() const {
  TSummary S;
  for (const TReviewLine& Line : R.Lines) {
    // Only writable lines are counted. A positive amount adds to In; zero or negative adds its
    // size to Out, so +50 and -20 give In 50 and Out 20.
    if (!Line.Writable()) continue;
    ++S.ToImport;
    if (Line.Source.Amount > 0) S.In += Line.Source.Amount;
    else S.Out -= Line.Source.Amount;
  }
  return S;
}

std::string TImportReviewLogic::SummaryText() const {
  const TSummary S = Summary();
  return Counted(S.ToImport, "line", "lines") + " to import: in " + FormatMoney(S.In) + ", out " + FormatMoney(S.Out);
}

TImportResult TImportReviewLogic::Write(TFitIdMemory& Seen) { return WriteImportReview(L, R, Seen); }

std::string ImportResultText(const TImportResult& Result) {
  // An error replaces the counts entirely.
  if (!Result.Error.empty()) return "Nothing was imported: " + Result.Error;
  // This gives, for example, "3 transactions written, 2 skipped, 1 refused."; the refused count
  // appears only when it is above 0.
  std::string Text = Counted(Result.Written, "transaction", "transactions") + " written, " + std::to_string(Result.Skipped) + " skipped";
  if (Result.Refused > 0) Text += ", " + std::to_string(Result.Refused) + " refused";
  return Text + ".";
}
