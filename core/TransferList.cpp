#include "TransferList.h"

#include "NumberIndex.h"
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
  // Transfer From halves by TransNo.
  TNumberIndex FromIndex;
  FromIndex.Build(static_cast<int>(From.size()), [&](int I) { return From[I]->TransNo; });
  Pairs.reserve(To.size());
  std::vector<bool> Taken(From.size());
  Unpaired = 0;
  Mismatched = 0;
  for (TTransRec* R : To) {
    int Slot = FromIndex.Find(R->MainActNo);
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
