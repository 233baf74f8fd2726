/*
 * Checks review lines of a statement import before they are written. LineRefusal tests the line
 * alone in a fixed order and returns the first message it meets. ProposalProblem tests a proposed
 * main account, sub account and group against the sign of the amount. TProposalChecks remembers
 * ProposalProblem's answer per sign and proposal, for the one TBookLists it refers to but does not
 * own. In each function an empty string means no problem was found.
 */
#include "ImportChecks.h"

#include <cmath>

#include "BookLists.h"
#include "MoneyFormat.h"
#include "TransactRules.h"

namespace {
// Zero counts as an expense; LineRefusal already refuses lines with a zero amount.
int KindFor(Currency Amount) { return Amount > 0 ? tkIncome : tkExpense; }
}  // namespace

// What stops the line itself from being written, whatever its accounts: empty when nothing.
std::string LineRefusal(const TBookLists& L, const TReviewLine& Line, TDateTime OpenBalDate) {
  const TStatementLine& S = Line.Source;
  // A refusal already set on the statement line wins over every later check.
  if (!S.Refusal.empty()) return S.Refusal;
  if (!L.Books.FindPtr(Line.BookNo)) return PartCheckMessage(pcBook, 0);
  if (S.Amount == 0) return PartCheckMessage(pcAmount, 0);
  // Dates are compared by whole day, so a line on the opening balance date itself passes.
  if (std::floor(S.Date) < std::floor(OpenBalDate)) return PartCheckMessage(pcDate, OpenBalDate);
  if (Line.IsTransfer()) {
    const TBookRec* Other = L.Books.FindPtr(Line.TransferBookNo);
    // A transfer needs a second book that exists and differs from the line's own book.
    if (!Other || Line.TransferBookNo == Line.BookNo) return PartCheckMessage(pcBook, 0);
    if (!S.Splits.empty()) return "A split line cannot be a transfer";
    const TDateTime OtherOpen = OpenBalDateOf(L, Line.TransferBookNo);
    if (std::floor(S.Date) < std::floor(OtherOpen))
      return "The date is before the opening balance of " + Other->Name + " (" + FormatDate(OtherOpen) + ")";
  }
  if (!S.Splits.empty()) {
    if (static_cast<int>(S.Splits.size()) > MaxSplitParts)
      return "A transaction has at most " + std::to_string(MaxSplitParts) + " split parts; this line has " +
             std::to_string(S.Splits.size());
    Currency Sum = 0;
    for (const TStatementSplit& P : S.Splits) {
      // Every part must be non-zero and share the line's sign, and the parts must sum to the line
      // exactly. For example, a line of -50 with parts -30 and -20 passes, while a part of +5 is
      // refused.
      if (P.Amount == 0 || (P.Amount > 0) != (S.Amount > 0))
        return "Every split part must be money " + std::string(S.Amount > 0 ? "in" : "out") +
               " like the line; enter this one in the transaction form";
      Sum += P.Amount;
    }
    if (Sum != S.Amount) return "The split parts do not add up to the line's amount";
  }
  return {};
}

std::string ProposalProblem(const TBookLists& L, Currency Amount, int MainActNo, int SubActNo, int GroupNo) {
  const TMainActRec* Main = L.MainActs.FindByNo(MainActNo);
  if (!Main || Main->Name.empty()) return PartCheckMessage(pcMainAccount, 0);
  const TSubActRec* Sub = L.SubActs.FindByNo(MainActNo, SubActNo);
  // Sub account 0 is refused even if a record with that number exists.
  if (SubActNo == 0 || !Sub || Sub->Name.empty()) return PartCheckMessage(pcSubAccount, 0);
  if (GroupNo < 0 || !L.Groups.FindPtr(GroupNo)) return "Group G" + std::to_string(GroupNo) + " does not exist";
  const int Need = KindFor(Amount);
  if (Main->Kind != Need)
    return std::string(Need == tkIncome ? "Money in needs an income account; " : "Money out needs an expense account; ") +
           Main->NumberText() + " " + Main->Name + " is " + (Main->Kind == tkIncome ? "an income" : "an expense") +
           " account";
  return {};
}


const std::string& TProposalChecks::Problem(Currency Amount, int MainActNo, int SubActNo, int GroupNo) {
  // Only the sign of the amount is in the key, because ProposalProblem uses the amount only
  // through KindFor. The returned reference stays valid, since std::map never moves its elements.
  const TKey Key{Amount > 0, MainActNo, SubActNo, GroupNo};
  auto It = Known.find(Key);
  if (It == Known.end()) It = Known.emplace(Key, ProposalProblem(L, Amount, MainActNo, SubActNo, GroupNo)).first;
  return It->second;
}
