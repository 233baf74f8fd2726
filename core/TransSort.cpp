// Orders of the transaction list. Each record gets a flat key first, so that sorting a
// million transactions compares contiguous keys instead of chasing links.
#include <algorithm>
#include <cmath>
#include <limits>
#include <string_view>

#include "DateKey.h"
#include "Prefetch.h"
#include "TransList.h"

namespace {
struct TKey {
  double D;
  std::int64_t K1, K2;
  std::string_view S;
  std::int64_t K3, K4;
  TTransRec* Rec;
};

bool KeyLess(const TKey& A, const TKey& B) {
  if (A.D != B.D) return A.D < B.D;
  if (A.K1 != B.K1) return A.K1 < B.K1;
  if (A.K2 != B.K2) return A.K2 < B.K2;
  if (int C = A.S.compare(B.S); C != 0) return C < 0;  // byte-wise
  if (A.K3 != B.K3) return A.K3 < B.K3;
  return A.K4 < B.K4;
}

// Opening balances, then income and expense, then transfers.
int ClassOf(const TTransRec& R) {
  if (R.Kind == tkOpenBal) return 0;
  if (R.Kind == tkTransferFrom || R.Kind == tkTransferTo) return 2;
  return 1;
}

using datekey::PositionOf;

TKey MakeKey(TTransRec* R, int Code) {
  TKey K{0, 0, 0, {}, 0, 0, R};
  const bool OB = R->Kind == tkOpenBal;
  const std::int64_t Letter = static_cast<unsigned char>(R->SplitLetter);
  switch (Code) {
    case 0:
      K.K1 = OB ? 0 : 1;
      K.K2 = OB ? PositionOf(*R) : R->TransNo;
      K.K3 = OB ? 0 : Letter;
      break;
    case 1:
      K.D = std::isnan(R->Date) ? -std::numeric_limits<double>::infinity() : R->Date;
      K.K1 = PositionOf(*R);
      K.K2 = OB ? 0 : 1;
      K.K3 = R->TransNo;
      K.K4 = Letter;
      break;
    case 2:
      K.K1 = ClassOf(*R);
      if (OB) {
        K.K2 = PositionOf(*R);
      } else {
        K.S = R->Reference;
        K.K3 = R->TransNo;
      }
      break;
    case 9:
      K.K1 = OB ? 0 : 1;
      K.K2 = OB ? PositionOf(*R) : R->Amount;
      K.K3 = OB ? 0 : R->TransNo;
      break;
    case 10:
      K.K1 = Letter;
      break;
    default: {  // 3..8
      int Class = ClassOf(*R);
      K.K1 = Class;
      if (Class == 0) {
        K.K2 = PositionOf(*R);
      } else if (Class == 2) {
        K.K2 = R->Kind;
        K.K3 = PositionOf(*R);
        K.K4 = R->TransNo;
      } else {
        K.K3 = R->TransNo;
        switch (Code) {
          case 3: K.K2 = R->MainActNo; break;
          case 4: if (R->MainAct) K.S = R->MainAct->Name; break;
          case 5: K.K2 = R->SubActNo; break;
          case 6: if (R->SubAct) K.S = R->SubAct->Name; break;
          case 7: K.K2 = R->GroupNo; break;
          case 8: if (R->Group) K.S = R->Group->Name; break;
        }
      }
    }
  }
  return K;
}
}  // namespace

namespace {
using datekey::DateKeyLess;
using datekey::MakeDateKey;
using datekey::TDateKey;

// Whether a walk over Recs finds them in order already (every book is stored in date order, so
// re-sorting a sorted order is common), without making the keys of all of them.
template <class TKeyT, class TMake, class TLess>
bool InOrder(const std::vector<TTransRec*>& Recs, TMake Make, TLess Less) {
  const std::size_t N = Recs.size();
  if (N == 0) return true;
  TKeyT Prev = Make(Recs[0]);
  for (std::size_t I = 1; I < N; ++I) {
    if (I + PrefetchDistance < N) PrefetchRecord(Recs[I + PrefetchDistance]);
    TKeyT Next = Make(Recs[I]);
    if (Less(Next, Prev)) return false;
    Prev = Next;
  }
  return true;
}

template <class TKeyT, class TMake, class TLess>
void SortByKeys(std::vector<TTransRec*>& Recs, TMake Make, TLess Less, bool Stable = false) {
  if (InOrder<TKeyT>(Recs, Make, Less)) return;
  const std::size_t N = Recs.size();
  std::vector<TKeyT> Keys;
  Keys.reserve(N);
  ForEachAhead(Recs, [&](TTransRec& R) { Keys.push_back(Make(&R)); });
  if (Stable) std::stable_sort(Keys.begin(), Keys.end(), Less);
  else std::sort(Keys.begin(), Keys.end(), Less);
  for (std::size_t I = 0; I < N; ++I) Recs[I] = Keys[I].Rec;
}

// The date order of a million transactions falls on a few thousand days: the records are counted
// into one bucket per day (stable, linear), and only the few of each day are compared, by the
// rest of the key. Dates that are not whole days in a sensible range go to the comparison sort.
bool SortByDay(std::vector<TTransRec*>& Recs) {
  const std::size_t N = Recs.size();
  if (N < 64 || N > 0x7FFFFFFF) return false;
  std::vector<std::int32_t> Day(N);
  std::vector<std::uint64_t> Rest(N);  // the key after the date
  std::int32_t First = 0, Last = 0;
  bool Whole = true;
  for (std::size_t I = 0; I < N; ++I) {
    if (I + PrefetchDistance < N) PrefetchRecord(Recs[I + PrefetchDistance]);
    const double D = Recs[I]->Date;
    // Also false for NaN: the comparison sort puts those first.
    if (!(D >= -1e9 && D <= 1e9) || D != std::floor(D)) {
      Whole = false;
      break;
    }
    const auto Whole32 = static_cast<std::int32_t>(D);
    Day[I] = Whole32;
    Rest[I] = MakeDateKey(Recs[I]).K;
    if (I == 0 || Whole32 < First) First = Whole32;
    if (I == 0 || Whole32 > Last) Last = Whole32;
  }
  const std::uint64_t Span = static_cast<std::uint64_t>(static_cast<std::int64_t>(Last) - First) + 1;
  if (!Whole || Span > 4 * static_cast<std::uint64_t>(N) + 65536) return false;
  std::vector<std::uint32_t> Start(Span + 1, 0);
  for (std::int32_t D : Day) ++Start[static_cast<std::size_t>(D - First) + 1];
  for (std::size_t B = 1; B <= Span; ++B) Start[B] += Start[B - 1];
  // Within a day: the packed rest of the key, then the position in the order given (stable).
  struct TInDay {
    std::uint64_t K;
    std::uint32_t From;
  };
  std::vector<TInDay> Sorted(N);
  {
    std::vector<std::uint32_t> Next(Start.begin(), Start.end() - 1);
    for (std::size_t I = 0; I < N; ++I)
      Sorted[Next[static_cast<std::size_t>(Day[I] - First)]++] = {Rest[I], static_cast<std::uint32_t>(I)};
  }
  std::vector<std::int32_t>().swap(Day);
  std::vector<std::uint64_t>().swap(Rest);
  const auto Less = [](const TInDay& A, const TInDay& B) { return A.K != B.K ? A.K < B.K : A.From < B.From; };
  for (std::size_t B = 0; B < Span; ++B) {
    auto Begin = Sorted.begin() + Start[B], End = Sorted.begin() + Start[B + 1];
    if (End - Begin > 1 && !std::is_sorted(Begin, End, Less)) std::sort(Begin, End, Less);
  }
  std::vector<TTransRec*> Out(N);
  for (std::size_t I = 0; I < N; ++I) Out[I] = Recs[Sorted[I].From];
  Recs.swap(Out);
  return true;
}
}  // namespace

bool TTransList::InDateOrder(const std::vector<TTransRec*>& Recs) {
  return InOrder<TDateKey>(Recs, MakeDateKey, DateKeyLess);
}

void TTransList::SortRecords(std::vector<TTransRec*>& Recs, int Code) {
  Touch();
  if (Code == 1) {
    // Stable either way: records with equal keys keep their order.
    if (InOrder<TDateKey>(Recs, MakeDateKey, DateKeyLess) || SortByDay(Recs)) return;
    SortByKeys<TDateKey>(Recs, MakeDateKey, DateKeyLess, true);
  } else {
    SortByKeys<TKey>(Recs, [Code](TTransRec* R) { return MakeKey(R, Code); }, KeyLess);
  }
}

void TTransList::OrderDisplay(int Code) {
  if (Code < 0 || Code > 10) return;
  Touch();
  // The master order is kept by date: when it is, the date order of the display is the master
  // order itself (ties in any order, which the sort leaves free), and one walk checks it, where a
  // sort reads every record in the display's order, a cache miss each on a big book.
  if (Code == 1 && InDateOrder(Master)) {
    ShareDisplay();
    return;
  }
  UnshareDisplay();
  SortRecords(Display, Code);
}

void TTransList::MoveToDateOrder(const std::vector<TTransRec*>& Recs) {
  if (Recs.empty()) return;
  Touch();
  const bool Same = DisplayShared || Master == Display;
  std::vector<TTransRec*> Moving = Recs;
  std::sort(Moving.begin(), Moving.end());
  std::erase_if(Master, [&](TTransRec* R) { return std::binary_search(Moving.begin(), Moving.end(), R); });
  for (TTransRec* Rec : Recs) {
    const TDateKey Key = MakeDateKey(Rec);
    auto Place = std::upper_bound(Master.begin(), Master.end(), Key,
                                  [](const TDateKey& K, TTransRec* R) { return DateKeyLess(K, MakeDateKey(R)); });
    Master.insert(Place, Rec);
  }
  if (Same) ShareDisplay();
  ViewCache.clear();
}
