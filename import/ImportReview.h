#pragma once
// The review of a statement before anything is written: for each line the proposed account and
// group, and whether the book already has it. Built without widgets; the review dialog and
// `qbtool import` both show and write what is built here.
#include <memory>
#include <string>
#include <vector>

#include "ImportRules.h"
#include "Statement.h"

struct TBookLists;

enum class TLineState {
  New,              // nothing like it in the book
  LikelyDuplicate,  // same book and amount, date within 3 days, a like reference or description
  AlreadyImported,  // its bank number (OFX FITID, CAMT entry reference) was imported into this book
  AlreadyTransfer,  // a transfer between this book and another already has it
  Refused,          // cannot be written (see Why), e.g. dated before the opening balance
};

enum TProposalFrom { pfNone, pfRule, pfNameMatch, pfDefault, pfUser, pfBookName };

// The accounts of one part of a split line. A part whose category (or text) finds its own account
// has it; the others follow the line's proposal (Own false), and the review marks them.
struct TPartProposal {
  int MainActNo = 0;
  int SubActNo = 0;
  int GroupNo = -1;
  TProposalFrom From = pfNone;
  bool Own = false;
};

struct TReviewLine {
  TStatementLine Source;
  int BookNo = 0;
  // The proposal: accounts 0 and group -1 are "not assigned" (group 0 is a real group; account
  // numbers start at 1). Income when Source.Amount > 0, expense when < 0.
  int MainActNo = 0;
  int SubActNo = 0;
  int GroupNo = -1;
  using TProposalFrom = ::TProposalFrom;
  static constexpr TProposalFrom pfNone = ::pfNone, pfRule = ::pfRule, pfNameMatch = ::pfNameMatch,
                                 pfDefault = ::pfDefault, pfUser = ::pfUser, pfBookName = ::pfBookName;
  TProposalFrom From = pfNone;
  // >= 0: written as a transfer between BookNo and this book (money out of BookNo goes to it,
  // money in comes from it) instead of income or expense; the accounts are then not used.
  int TransferBookNo = -1;
  std::vector<TPartProposal> Parts;  // one per Source.Splits
  TLineState State = TLineState::New;
  bool Ticked = true;        // duplicates and refused lines start unticked
  std::string Why;           // for Refused, duplicates and transfers: the reason shown to the user

  bool IsTransfer() const { return TransferBookNo >= 0; }
  bool LineAssigned() const { return MainActNo != 0 && SubActNo != 0 && GroupNo >= 0; }
  // Whether the line's own proposal is used: unsplit, or a part follows it.
  bool NeedsLineProposal() const;
  // The accounts part P is written with: its own, or the line's.
  TPartProposal PartAccounts(std::size_t P) const;
  bool Assigned() const;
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
  std::vector<TSkippedRow> Skipped;    // rows of the file that are no transactions
  std::vector<std::string> Warnings;   // the reader's, said once
  // What was imported before (bank numbers, and which transactions came with one), as when the
  // review was built: a line the user changes is checked against the same.
  std::shared_ptr<const TFitIdMemory> Seen;
};

// Builds the review of Statement for book BookNo of L (a statement of one account: see
// StatementOfAccount). The proposal: the rules first, then another of the user's books that the
// description names (a transfer), then the sub account whose name best matches the description,
// then Defaults. Each part of a split line is proposed from its category and text the same way;
// a part nothing matches follows the line.
TImportReview BuildImportReview(const TBookLists& L, int BookNo, const TStatement& Statement,
                                const TImportRules& Rules, const TFitIdMemory& Seen,
                                const TImportDefaults& Defaults = {});

// Several accounts of one file, each into its own book: the reviews one after the other.
void AppendReview(TImportReview& Into, TImportReview&& From);

// Re-checks one line after the user changed its proposal or book (state and Why): refused when
// its date, amount or accounts cannot be written (an account of the wrong kind included), else
// compared with the book's transactions again. AlreadyImported stays as it was unless Seen is
// given. A line whose state changes gets the tick of its new state; otherwise the tick stays.
void RecheckReviewLine(const TBookLists& L, TReviewLine& Line);
void RecheckReviewLine(const TBookLists& L, TReviewLine& Line, const TFitIdMemory& Seen);

// The other book a description names (its whole name, as words, letter case aside), for a line of
// book BookNo; -1 when none. A QIF category "[Name]" names one too.
int BookNamedIn(const TBookLists& L, int BookNo, const std::string& Description, const std::string& Category = {});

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
// transactions, each part on its accounts; transfer lines as transfers), all in one change batch
// (L.Batch), numbered as new transactions, then recomputes L (RecalcAll). Remembers each written
// line's bank number in Seen, with the transaction it became.
TImportResult WriteImportReview(TBookLists& L, const TImportReview& Review, TFitIdMemory& Seen);
