#pragma once
// The visible transactions whose texts are the widest of the worksheet's number and money
// columns: the highest number, the largest amount in the income and in the expense column, the
// highest and the lowest balance, then the highest number of each split letter (letters differ in
// width; digits are the same width in the grid's font, so the longest number is the widest text).
// Of equals, the first in master order. From splitFrom records on, the second half is walked on
// the other core.
#include <cstddef>
#include <vector>

#include "TransList.h"

inline constexpr std::size_t WidestSplitFrom = 100000;  // below, a second thread costs more than it saves

std::vector<const TTransRec*> WidestTransactions(const std::vector<TTransRec*>& recs,
                                                 std::size_t splitFrom = WidestSplitFrom);
