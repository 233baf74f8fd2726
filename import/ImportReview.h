#pragma once
// The review of a statement before anything is written: for each line the proposed account and
// group, and whether the book already has it. Built without widgets; the review dialog and
// `qbtool import` both show and write what is built here.
#include <string>
#include <vector>

#include "ImportRules.h"
#include "Statement.h"

struct TBookLists;

enum class TLineState {
  New,              // nothing like it in the book
  LikelyDuplicate,  // same book and amount, date within 3 days, equal reference or FITID seen
  AlreadyImported,  // its FITID was imported into this book before
  Refused,          // cannot be written (see Why), e.g. dated before the opening balance
};

struct TReviewLine {
  TStatementLine Source;
  int BookNo = 0;
  // The proposal: accounts 0 and group -1 are "not assigned" (group 0 is a real group; account
  // numbers start at 1). Income when Source.Amount > 0, expense when < 0.
  int MainActNo = 0;
  int SubActNo = 0;
  int GroupNo = -1;
  enum TProposalFrom { pfNone, pfRule, pfNameMatch, pfDefault, pfUser } From = pfNone;
  TLineState State = TLineState::New;
  bool Ticked = true;        // duplicates and refused lines start unticked
  std::string Why;           // for Refused and LikelyDuplicate: the reason shown to the user

  bool Assigned() const { return MainActNo != 0 && SubActNo != 0 && GroupNo >= 0; }
  bool Writable() const { return Ticked && Assigned() && State != TLineState::Refused; }
};

// Fallback accounts for lines no rule assigns (qbtool's --income / --expense).
// Not given: accounts 0, group -1.
struct TImportDefaults {
  int IncomeMainActNo = 0, IncomeSubActNo = 0, IncomeGroupNo = -1;
  int ExpenseMainActNo = 0, ExpenseSubActNo = 0, ExpenseGroupNo = -1;
};

struct TImportReview {
  int BookNo = 0;
  std::vector<TReviewLine> Lines;
};

// Builds the review of Statement for book BookNo of L. Rules give the proposal first, then the
// sub account whose name best matches the description, then Defaults.
TImportReview BuildImportReview(const TBookLists& L, int BookNo, const TStatement& Statement,
                                const TImportRules& Rules, const TFitIdMemory& Seen,
                                const TImportDefaults& Defaults = {});

// Re-checks one line after the user changed its proposal or book (state and Why): refused when
// its date, amount or accounts cannot be written (an account of the wrong kind included), else
// compared with the book's transactions again. AlreadyImported stays as it was unless Seen is
// given. A line whose state changes gets the tick of its new state; otherwise the tick stays.
void RecheckReviewLine(const TBookLists& L, TReviewLine& Line);
void RecheckReviewLine(const TBookLists& L, TReviewLine& Line, const TFitIdMemory& Seen);

// How a proposal is checked against the line's sign: income main account for money in, expense
// for money out; the main account, its sub account and the group must exist. Empty when it fits,
// else the reason.
std::string ProposalProblem(const TBookLists& L, Currency Amount, int MainActNo, int SubActNo, int GroupNo);

// Lines of the review that Writable() would write, that are unticked or duplicates, that are
// refused, and ticked lines that are not assigned (these stop qbtool from writing anything).
struct TReviewCounts {
  int Writable = 0, Skipped = 0, Refused = 0, Unassigned = 0;
};
TReviewCounts CountReview(const TImportReview& Review);

struct TImportResult {
  int Written = 0;           // transactions written (split parts counted once per line)
  int Records = 0;           // records added (every split part counted)
  int Skipped = 0;           // unticked, duplicate or unassigned lines
  int Refused = 0;
  std::string Error;         // non-empty when writing failed; then nothing of the batch counts
};

// Writes every Writable() line of Review into L as new transactions (split lines as split
// transactions), all in one change batch (L.Batch), numbered as new transactions, then
// recomputes L (RecalcAll). Remembers each written line's FITID in Seen.
TImportResult WriteImportReview(TBookLists& L, const TImportReview& Review, TFitIdMemory& Seen);
