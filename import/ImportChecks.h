#pragma once
// The checks a review line passes before it may be written, shared by the review and the writer.
#include <map>
#include <string>
#include <tuple>

#include "ImportReview.h"

// What stops the line itself from being written, whatever its accounts (its book, amount, date
// before the opening balance, split parts): the transaction form's message where it has one;
// empty when nothing does.
std::string LineRefusal(const TBookLists& L, const TReviewLine& Line, TDateTime OpenBalDate);

// ProposalProblem remembered per sign and proposal: the account lists are searched by number one
// record at a time, and a statement repeats a few proposals thousands of times.
class TProposalChecks {
 public:
  explicit TProposalChecks(const TBookLists& L) : L(L) {}
  const std::string& Problem(Currency Amount, int MainActNo, int SubActNo, int GroupNo);

 private:
  using TKey = std::tuple<bool, int, int, int>;
  const TBookLists& L;
  std::map<TKey, std::string> Known;
};
