/*
 * Proposes a sub account from a statement line's text by shared words. MatchWords cuts text into
 * distinct lower-cased words of at least four characters that are not all digits. TSubActNameIndex
 * builds, once per TBookLists, a map from each word to the sub accounts whose names contain it.
 * Best then sums, per sub account, the byte lengths of the shared words and picks the top scorer
 * of the right kind.
 */
#include "ImportNameMatch.h"

#include <algorithm>

#include "BookLists.h"

namespace {
// Every byte of 0x80 or above counts as a word character, so multi-byte UTF-8 letters join words
// unchanged; only ASCII letters are folded to lower case.
bool WordChar(unsigned char C) { return (C >= '0' && C <= '9') || (C >= 'a' && C <= 'z') || (C >= 'A' && C <= 'Z') || C >= 0x80; }
constexpr std::size_t MinWord = 4;
}  // namespace

std::vector<std::string> MatchWords(std::string_view Text) {
  std::vector<std::string> Words;
  std::size_t I = 0;
  while (I < Text.size()) {
    while (I < Text.size() && !WordChar(static_cast<unsigned char>(Text[I]))) ++I;
    std::string W;
    bool Digits = true;
    std::size_t Chars = 0;
    for (; I < Text.size() && WordChar(static_cast<unsigned char>(Text[I])); ++I) {
      char C = Text[I];
      if (C >= 'A' && C <= 'Z') C = static_cast<char>(C - 'A' + 'a');
      if (C < '0' || C > '9') Digits = false;
      // Only bytes that are not UTF-8 continuation bytes are counted, so "café" is 5 bytes but 4
      // characters and still counts as a word.
      if ((static_cast<unsigned char>(C) & 0xC0) != 0x80) ++Chars;  // UTF-8: count characters
      W += C;
    }
    // Duplicates are dropped, so a word repeated in one text adds to a score only once.
    if (Chars >= MinWord && !Digits && std::find(Words.begin(), Words.end(), W) == Words.end()) Words.push_back(W);
  }
  return Words;
}

TSubActNameIndex::TSubActNameIndex(const TBookLists& L) {
  for (const TSubActRec* S : L.SubActs.MasterList()) {
    if (S->Name.empty()) continue;
    // The tie-breaking length is the name's length in bytes.
    NameLength[S] = S->Name.size();
    for (const std::string& W : MatchWords(S->Name)) ByWord[W].push_back(S);
  }
}

const TSubActRec* TSubActNameIndex::Best(std::string_view Text, int Kind) const {
  std::unordered_map<const TSubActRec*, std::size_t> Score;
  for (const std::string& W : MatchWords(Text)) {
    auto It = ByWord.find(W);
    if (It == ByWord.end()) continue;
    for (const TSubActRec* S : It->second) Score[S] += W.size();
  }
  const TSubActRec* Best = nullptr;
  std::size_t BestScore = 0;
  for (const auto& [S, Sc] : Score) {
    // The kind comes from the linked main account when there is one, otherwise from the sub
    // account itself.
    const int SubKind = S->MainAct ? S->MainAct->Kind : S->Kind;
    if (SubKind != Kind) continue;
    bool Better = !Best || Sc > BestScore;
    if (Best && Sc == BestScore) {
      const std::size_t A = NameLength.at(S), B = NameLength.at(Best);
      // Ties go to the shorter name, then the lower main account number, then the lower sub
      // account number, so the result never depends on the map's order.
      Better = A != B ? A < B : S->MainActNo != Best->MainActNo ? S->MainActNo < Best->MainActNo : S->ActNo < Best->ActNo;
    }
    if (Better) {
      Best = S;
      BestScore = Sc;
    }
  }
  return Best;
}
