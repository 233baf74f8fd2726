/*
 * Formats a row's number, finds a row again after the list changed, and sorts rows by the number
 * or by the name.
 */
#include "SelectionItem.h"

#include <algorithm>

#include "AccountRules.h"

std::string TSelectionItem::NumberText() const {
  // A negative second number puts the character whose code is its negation in front of the number.
  if (SecondNumber == 0) return std::to_string(Number);
  if (SecondNumber > 0) return std::to_string(Number) + "-" + std::to_string(SecondNumber);
  return std::string(1, static_cast<char>(-SecondNumber)) + std::to_string(Number);
}

int FindSelectionItem(const std::vector<TSelectionItem>& Items, const TSelectionItem& Key) {
  for (std::size_t I = 0; I < Items.size(); ++I) {
    const TSelectionItem& It = Items[I];
    // A key with a record matches only by pointer. A key without one matches only rows without a
    // record that have both the same numbers. The first match wins.
    if (Key.Record ? It.Record == Key.Record
                   : !It.Record && It.Number == Key.Number && It.SecondNumber == Key.SecondNumber)
      return static_cast<int>(I);
  }
  return -1;
}

void SortSelectionItems(std::vector<TSelectionItem>& Items, TSortColumn Column, bool Ascending) {
  if (Items.empty()) return;
  if (Column == TSortColumn::Number) {
    // The first row alone decides whether second numbers break ties.
    const bool BySecond = Items.front().SecondNumber != 0;
    std::stable_sort(Items.begin(), Items.end(), [&](const TSelectionItem& A, const TSelectionItem& B) {
      // Descending swaps the operands, so the stable sort keeps equal rows in their old order both
      // ways.
      const TSelectionItem& X = Ascending ? A : B;
      const TSelectionItem& Y = Ascending ? B : A;
      if (X.Number != Y.Number) return X.Number < Y.Number;
      return BySecond && X.SecondNumber < Y.SecondNumber;
    });
  } else {
    std::vector<std::pair<std::string, std::size_t>> Keys;
    Keys.reserve(Items.size());
    // Each name is lowered once. The sort then moves index pairs, and the rows are moved into the
    // new order.
    for (std::size_t I = 0; I < Items.size(); ++I) Keys.emplace_back(LowerAscii(Items[I].Name), I);
    std::stable_sort(Keys.begin(), Keys.end(), [&](const auto& A, const auto& B) {
      return Ascending ? A.first < B.first : B.first < A.first;
    });
    std::vector<TSelectionItem> Sorted;
    Sorted.reserve(Items.size());
    for (const auto& K : Keys) Sorted.push_back(std::move(Items[K.second]));
    Items = std::move(Sorted);
  }
}
