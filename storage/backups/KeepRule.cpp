#include "KeepRule.h"

#include <algorithm>
#include <numeric>
#include <set>

std::vector<bool> CopiesToKeep(const std::vector<TCivilTime>& Stamps, const TCivilTime& Now, const TKeepRule& Rule) {
  std::vector<bool> Keep(Stamps.size(), false);
  std::vector<std::size_t> Newest(Stamps.size());
  std::iota(Newest.begin(), Newest.end(), std::size_t{0});
  // Newest first; copies of the same second keep the order they were given in, later ones newer.
  std::stable_sort(Newest.begin(), Newest.end(), [&](std::size_t A, std::size_t B) {
    return Stamps[B].Seconds() < Stamps[A].Seconds() || (Stamps[A].Seconds() == Stamps[B].Seconds() && A > B);
  });
  // Copies dated after Now (the clock was set back) cannot be placed: kept, and left out of the rest.
  std::vector<std::size_t> Placed;
  for (std::size_t I : Newest) {
    if (Stamps[I].Seconds() > Now.Seconds()) Keep[I] = true;
    else Placed.push_back(I);
  }
  Newest.swap(Placed);
  const std::size_t Last = static_cast<std::size_t>(std::max(1, Rule.Last));
  for (std::size_t I = 0; I < Newest.size() && I < Last; ++I) Keep[Newest[I]] = true;

  const std::int64_t Today = Now.DayNumber(), ThisMonth = Now.MonthNumber();
  std::set<std::int64_t> DaysSeen, MonthsSeen;
  for (std::size_t I : Newest) {
    if (Today - Stamps[I].DayNumber() < Rule.Days && DaysSeen.insert(Stamps[I].DayNumber()).second) Keep[I] = true;
    if (ThisMonth - Stamps[I].MonthNumber() < Rule.Months && MonthsSeen.insert(Stamps[I].MonthNumber()).second)
      Keep[I] = true;
  }
  return Keep;
}
