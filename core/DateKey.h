#pragma once
// The date order of transactions (display code 1, the master order) as a flat key, for the sorts
// and for walks that check the order while they read each record for something else.
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>

#include "TransList.h"

namespace datekey {
inline std::int64_t PositionOf(const TTransRec& R) { return R.Book ? R.Book->Position : -1; }

// Code 1's keys pack into a date and one integer.
struct TDateKey {
  double D;
  std::uint64_t K;  // book position + 1 (16 bits), not an opening balance (1), TransNo (32), letter (8)
  TTransRec* Rec;
};

inline TDateKey MakeDateKey(TTransRec* R) {
  std::int64_t Pos = std::clamp<std::int64_t>(PositionOf(*R) + 1, 0, 0xFFFF);
  std::uint64_t No = static_cast<std::uint64_t>(static_cast<std::int64_t>(R->TransNo) + 0x80000000LL);
  std::uint64_t K = (static_cast<std::uint64_t>(Pos) << 41) | (std::uint64_t(R->Kind == tkOpenBal ? 0 : 1) << 40) |
                    (No << 8) | static_cast<unsigned char>(R->SplitLetter);
  return {std::isnan(R->Date) ? -std::numeric_limits<double>::infinity() : R->Date, K, R};
}

inline bool DateKeyLess(const TDateKey& A, const TDateKey& B) { return A.D != B.D ? A.D < B.D : A.K < B.K; }
}  // namespace datekey
