#pragma once
// The fallback proposal: the sub account whose name shares most with a statement line's text.
//
// Scoring, kept simple so a user can predict it: both texts are cut into words (runs of letters
// and digits; ASCII letters compared without case); only words of at least 4 characters that are
// not all digits count. A sub account's score is the total length of the distinct words its name
// shares with the text, so one shared word of 4 characters is the minimum. The highest score
// wins; a tie goes to the shorter name (the closer one), then the lower main and sub account
// number. Only sub accounts of the kind the line needs (income or expense) are candidates.
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

struct TBookLists;
struct TSubActRec;

// The words that count, lower-cased, each once.
std::vector<std::string> MatchWords(std::string_view Text);

class TSubActNameIndex {
 public:
  explicit TSubActNameIndex(const TBookLists& L);
  // The best sub account of Kind (1 income, 2 expense) for Text, or nullptr below the minimum.
  const TSubActRec* Best(std::string_view Text, int Kind) const;

 private:
  std::unordered_map<std::string, std::vector<const TSubActRec*>> ByWord;
  std::unordered_map<const TSubActRec*, std::size_t> NameLength;
};
