#include "TransferList.h"

#include <algorithm>
#include <utility>

#include "Prefetch.h"

bool TransferHalvesAgree(const TTransRec& To, const TTransRec& From) {
  return To.Date == From.Date && To.Amount == From.Amount && To.BookNo == From.GroupNo && To.GroupNo == From.BookNo;
}

void TTransferList::Build(const TTransList& Trans) {
  Pairs.clear();
  const auto& Recs = Trans.MasterList();
  // Both halves in one walk over the records (a cache miss each on a big book).
  std::vector<TTransRec*> From, To;
  ForEachAhead(Recs, [&](TTransRec& R) {
    if (R.Kind == tkTransferFrom) From.push_back(&R);
    else if (R.Kind == tkTransferTo) To.push_back(&R);
  });
  BuildFrom(From, To);
}

void TTransferList::BuildFrom(const std::vector<TTransRec*>& From, const std::vector<TTransRec*>& To) {
  Pairs.clear();
  // Transfer From halves by TransNo: sorted (number, then master order) for a binary search, as
  // the numbers of a few transfers among a million transactions are far apart for a table.
  std::vector<std::pair<std::int32_t, int>> FromIndex(From.size());
  for (std::size_t I = 0; I < From.size(); ++I) FromIndex[I] = {From[I]->TransNo, static_cast<int>(I)};
  // Numbers mostly rise with the master order: then this is one look at each.
  if (!std::is_sorted(FromIndex.begin(), FromIndex.end())) std::sort(FromIndex.begin(), FromIndex.end());
  const auto Find = [&](std::int32_t No) {
    auto It = std::lower_bound(FromIndex.begin(), FromIndex.end(), std::pair<std::int32_t, int>{No, -1});
    return It != FromIndex.end() && It->first == No ? It->second : -1;  // the first in master order
  };
  // The halves of most transfers follow each other, so the partner is mostly the From half after
  // the last one found: tried first where no number is on two From halves (the first in master
  // order must win).
  const bool Unique = std::adjacent_find(FromIndex.begin(), FromIndex.end(), [](const auto& A, const auto& B) {
                        return A.first == B.first;
                      }) == FromIndex.end();
  std::size_t Hint = 0;
  Pairs.reserve(To.size());
  std::vector<bool> Taken(From.size());
  Unpaired = 0;
  Mismatched = 0;
  for (TTransRec* R : To) {
    const std::int32_t No = R->MainActNo;
    const int Slot = Unique && Hint < From.size() && From[Hint]->TransNo == No ? static_cast<int>(Hint) : Find(No);
    if (Slot >= 0) Hint = static_cast<std::size_t>(Slot) + 1;
    Pairs.push_back({R, Slot < 0 ? nullptr : From[Slot]});
    if (Slot < 0) {
      ++Unpaired;
    } else {
      Taken[Slot] = true;
      if (!TransferHalvesAgree(*R, *From[Slot])) ++Mismatched;
    }
  }
  for (bool T : Taken)
    if (!T) ++Unpaired;
}

const TTransferRec* TTransferList::Get(int Index) const {
  return Index >= 0 && Index < Count() ? &Pairs[Index] : nullptr;
}
