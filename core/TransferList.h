#pragma once
// Pairs of the two halves of each transfer between books.
#include <vector>

#include "TransList.h"

struct TTransferRec {
  TTransRec* ToTrans = nullptr;    // the kind-5 half (money leaving its book)
  TTransRec* FromTrans = nullptr;  // its kind-4 partner, nullptr when missing
};

// The two halves of one transfer carry the same date and amount, each naming the other's book.
// Halves that disagree are a change of the transfer cut short between its two records.
bool TransferHalvesAgree(const TTransRec& To, const TTransRec& From);

class TTransferList {
 public:
  // Empties the pairs, then one pair per kind-5 transaction in master order; its partner is the
  // kind-4 transaction whose TransNo equals the kind-5's MainActNo.
  void Build(const TTransList& Trans);
  // The same from the list's kind-4 (From) and kind-5 (To) transactions, each in master order,
  // gathered by the caller while it met every record anyway (loading a book).
  void BuildFrom(const std::vector<TTransRec*>& From, const std::vector<TTransRec*>& To);
  // Transfer halves of the last Build without their other half (a damaged book): kind-5
  // transactions without a partner and kind-4 transactions no kind-5 names.
  int UnpairedCount() const { return Unpaired; }
  // Pairs of the last Build whose halves disagree (TransferHalvesAgree): a damaged book too.
  int MismatchedCount() const { return Mismatched; }
  int Count() const { return static_cast<int>(Pairs.size()); }
  const TTransferRec* Get(int Index) const;  // nullptr outside 0..Count-1
  // The halves moved in memory (TTransList::PlaceInMasterOrder): NewAddress(old) gives each one's place.
  template <class TNewAddress>
  void Relocate(TNewAddress NewAddress) {
    for (TTransferRec& P : Pairs) {
      if (P.ToTrans) P.ToTrans = NewAddress(P.ToTrans);
      if (P.FromTrans) P.FromTrans = NewAddress(P.FromTrans);
    }
  }
  void Clear() {
    Pairs.clear();
    Unpaired = 0;
    Mismatched = 0;
  }

 private:
  std::vector<TTransferRec> Pairs;
  int Unpaired = 0;
  int Mismatched = 0;
};
