#pragma once
#include <cstddef>
#include <vector>

// Walking a million records in date order touches memory in allocation order only by luck;
// asking for the records a few steps ahead keeps several loads in flight.

constexpr std::size_t PrefetchDistance = 20;

inline void PrefetchRecord(const void* Rec) {
#if defined(__GNUC__) || defined(__clang__)
  __builtin_prefetch(Rec, 1);
#else
  (void)Rec;
#endif
}

// Both of the first two lines, for walks that need the record numbers as well (ResolveLinks).
inline void PrefetchRecordNumbers(const void* Rec) {
#if defined(__GNUC__) || defined(__clang__)
  __builtin_prefetch(Rec, 1);
  __builtin_prefetch(static_cast<const char*>(Rec) + 64, 1);
#else
  (void)Rec;
#endif
}

// A recomputation mostly finds the values it already stored; not writing them keeps the
// records' cache lines clean, which halves the memory traffic of a walk over a large list.
template <class T, class U>
inline void StoreIfChanged(T& Field, const U& Value) {
  if (Field != Value) Field = Value;
}

// Visits every record of Recs in order, asking for the one PrefetchDistance ahead.
template <class TRec, class TVisit>
void ForEachAhead(const std::vector<TRec*>& Recs, TVisit Visit) {
  const std::size_t N = Recs.size();
  for (std::size_t I = 0; I < N; ++I) {
    if (I + PrefetchDistance < N) PrefetchRecordNumbers(Recs[I + PrefetchDistance]);
    Visit(*Recs[I]);
  }
}
