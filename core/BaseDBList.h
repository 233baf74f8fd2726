#pragma once
// Common base of the record lists: two orders over the same owned records and a change
// notification through which the file manager writes every change to the book file.
//
// Orders
//   Master order  - the order of Items(i); "master index" everywhere means a position here.
//                   SortMaster/SortByID sort it; the file is written in this order.
//   Display order - the worksheet rows (DisplayList()); SortBy sorts it, Recount numbers the
//                   visible records in it (ViewIndex).
//
// Write-through hook (OnChange)
//   OnChange(Action, Index, Rec) runs after Add        (caAdded,    master index of the new record),
//                                 from NotifyChanged    (caChanged,  caller changed Rec in place),
//                                 and before a delete   (caDeleting, Rec is still Items(Index) and
//                                                        still owned by the list; it has already
//                                                        left the display order).
//   It runs only while NotifyEnabled is true (the file manager turns it off while loading).
//   Rec is the typed record, so a hook can write it (e.g. through Rec.StreamPos) without a cast.
//   An exception thrown by the hook propagates to the caller of Add/NotifyChanged/Delete. The
//   list stays whole: an added record stays added (the data is kept in memory), a record whose
//   delete was refused stays in both orders at its places.
//   Clear() does not notify (closing a file).
//
// Record storage
//   Records come from operator new (Add of a new record) or, when a list is loaded, from the
//   list's arena (NewRecord), which allocates them in blocks. The list frees either kind through
//   DisposeRecord; arena blocks are returned on Clear and destruction.
#include <algorithm>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <unordered_set>
#include <vector>

#include "RecordArena.h"

// Every record starts with the byte position of its slot in its stream of the book file.
struct TDBRec {
  std::int64_t StreamPos = 0;
};

enum TChangeAction : int { caAdded = 0, caChanged = 1, caDeleting = 2 };

template <class TRec>
class TBaseDBList {
 public:
  using TRecord = TRec;
  using TChangeProc = std::function<void(TChangeAction Action, int Index, TRec& Rec)>;

  TChangeProc OnChange;
  bool NotifyEnabled = true;

  TBaseDBList() = default;
  TBaseDBList(const TBaseDBList&) = delete;
  TBaseDBList& operator=(const TBaseDBList&) = delete;
  virtual ~TBaseDBList() { FreeAll(); }

  // Takes ownership; appends to both orders; returns the master index.
  int Add(std::unique_ptr<TRec> Rec) { return AddOwned(Rec.release()); }
  int Add(TRec* Rec) { return AddOwned(Rec); }  // takes ownership of Rec

  // The N records from First on (made in order in one block of an adopted arena) added at the
  // end, as Add adds them one by one while notifications are off (loading), without reading them.
  void AddLoaded(TRec* First, std::size_t N) {
    Master.reserve(Master.size() + N);
    if (!DisplayShared) Display.reserve(Display.size() + N);
    for (std::size_t I = 0; I < N; ++I) {
      Master.push_back(First + I);
      if (!DisplayShared) Display.push_back(First + I);
    }
    if (N == 0) return;
    SortedByID = false;
    Touch();
    if (NotifyEnabled && OnChange)
      for (std::size_t I = 0; I < N; ++I) OnChange(caAdded, Count() - static_cast<int>(N - I), First[I]);
  }

  // A default record in the list's arena, for loading many at once: hand it to Add, or (when it
  // is not added after all) to DisposeRecord.
  TRec* NewRecord() { return Arena.New(); }
  // Room for N records from NewRecord in one block.
  void ReserveRecords(std::size_t N) { Arena.Reserve(N); }
  // Frees a record that is not in the list, from NewRecord or operator new.
  void DisposeRecord(TRec* Rec) { Arena.Dispose(Rec); }
  // Takes over the storage of records made in another arena (loading on several threads); hand
  // the records to Add as usual.
  void AdoptArena(TRecordArena<TRec>& Other) { Arena.Absorb(Other); }

  // Removes and frees the record at master Index (see the hook contract above).
  virtual void Delete(int Index) {
    TRec* Rec = &Items(Index);
    TShareAgain Again(*this);
    auto It = std::find(Display.begin(), Display.end(), Rec);
    std::ptrdiff_t DisplayPos = It - Display.begin();
    if (It != Display.end()) Display.erase(It);
    try {
      Notify(caDeleting, Index, *Rec);
    } catch (...) {
      // The hook refused: the record stays where it was in both orders.
      if (DisplayPos <= static_cast<std::ptrdiff_t>(Display.size())) Display.insert(Display.begin() + DisplayPos, Rec);
      throw;
    }
    Master.erase(Master.begin() + Index);
    ViewCache.clear();
    Leave(*Rec);
    Arena.Dispose(Rec);
  }

  // Removes and frees every record for which Pred(Rec) holds, as Delete would one by one from
  // the end of the master order, but with one pass over each order instead of a search and an
  // erase per record. Each record is notified (caDeleting, its master index) while it is still
  // Items(Index) and after it left the display order; LeavingCount() says how many records
  // notified before it are still in the list (a hook writing counts subtracts them). A refusing
  // hook ends it: the records notified before it leave, the refused one and the rest stay where
  // they were, and the exception propagates. Returns the number of records removed.
  template <class TPred>
  int DeleteWhere(TPred Pred) {
    std::vector<int> Gone;  // master indexes, from the end
    for (int I = Count() - 1; I >= 0; --I)
      if (Pred(static_cast<const TRec&>(*Master[I]))) Gone.push_back(I);
    if (Gone.empty()) return 0;
    TShareAgain Again(*this);
    std::unordered_set<const TRec*> GoneSet;
    GoneSet.reserve(Gone.size());
    for (int I : Gone) GoneSet.insert(Master[I]);
    std::vector<TRec*> OldDisplay = Display;  // for a refusal
    std::erase_if(Display, [&](const TRec* R) { return GoneSet.count(R) != 0; });
    std::size_t Done = 0;
    try {
      for (; Done < Gone.size(); ++Done) {
        Notify(caDeleting, Gone[Done], *Master[Gone[Done]]);
        ++Leaving;
      }
    } catch (...) {
      RemoveLeaving(Gone, Done, OldDisplay);
      throw;
    }
    RemoveLeaving(Gone, Done, OldDisplay);
    return static_cast<int>(Done);
  }
  int LeavingCount() const { return Leaving; }

  void NotifyChanged(int Index) { Notify(caChanged, Index, Items(Index)); }

  // Puts the records into this master order (undo puts back an order a change altered); with
  // DisplayFollows the display order becomes the same. Nothing changes, and false, when Order is
  // not the list's records.
  bool SetMasterOrder(const std::vector<TRec*>& Order, bool DisplayFollows) {
    if (Order.size() != Master.size()) return false;
    std::unordered_set<const TRec*> Mine(Master.begin(), Master.end());
    for (const TRec* R : Order)
      if (Mine.erase(R) == 0) return false;
    Touch();
    if (!DisplayFollows) UnshareDisplay();  // the display keeps the order it had
    Master = Order;
    if (DisplayFollows) ShareDisplay();
    ViewCache.clear();
    return true;
  }

  // Moves the records' contents so that memory holds them in master order (within the places
  // they occupy already: no more memory than a few indexes), which makes every walk of the master
  // order a walk through memory. The records keep their values; their addresses change. Display
  // follows; OnMoved(NewAddress) is called before the work tables go, for the caller to update
  // links held elsewhere (NewAddress(old) gives a record's new place, nullptr for none of ours).
  // Returns false when the records were in master order already (nothing moved).
  template <class TOnMoved>
  bool PlaceInMasterOrder(TOnMoved OnMoved) {
    const std::less<const TRec*> Before;
    const std::size_t N = Master.size();
    if (N < 2 || N >= 0xFFFFFFFFu || std::is_sorted(Master.begin(), Master.end(), Before)) return false;
    Touch();
    // The places in memory order (Places) and, for each, the master index of the record in it
    // (TargetAt).
    std::vector<TRec*> Places;
    std::vector<std::uint32_t> TargetAt;
    PlacesInMemoryOrder(Places, TargetAt);
    // Place by place in memory order: the record that belongs there is swapped in from where it
    // is (From), the one it displaces goes to the place just vacated. The places are visited in
    // order, so the records to come can be asked for ahead.
    const std::vector<std::uint32_t> WasAt(TargetAt);  // for NewAddress below
    std::vector<std::uint32_t> From(N);
    for (std::uint32_t K = 0; K < N; ++K) From[TargetAt[K]] = K;
    for (std::uint32_t D = 0; D < N; ++D) {
      if (D + PlaceAhead < N) PrefetchWhole(Places[From[D + PlaceAhead]]);
      const std::uint32_t S = From[D];
      if (S == D) continue;
      std::swap(*Places[D], *Places[S]);
      const std::uint32_t Displaced = TargetAt[D];
      TargetAt[S] = Displaced;
      From[Displaced] = S;
    }
    std::vector<std::uint32_t>().swap(From);
    std::vector<std::uint32_t>().swap(TargetAt);
    // A record that was at place K (WasAt[K]: its master index) is now at the place of that index.
    const auto NewAddress = [&](const TRec* Old) -> TRec* {
      auto It = std::lower_bound(Places.begin(), Places.end(), Old, Before);
      return It != Places.end() && *It == Old ? Places[WasAt[static_cast<std::size_t>(It - Places.begin())]] : nullptr;
    };
    if (!DisplayShared)
      for (TRec*& R : Display) R = NewAddress(R);
    ViewCache.clear();
    OnMoved(NewAddress);
    Master.swap(Places);
    return true;
  }

  // A number that changes with every change the list sees (records added, deleted, notified,
  // sorted, cleared; subclasses add their recomputations): what is built from the list may be
  // kept while it stays the same. Touch is for a caller that changed records in place unnotified.
  std::uint64_t Revision() const { return Changes; }
  void Touch() { ++Changes; }

  // Frees every record and empties both orders; subclasses also reset their extra fields.
  virtual void Clear() {
    Touch();
    FreeAll();
    SortedByID = false;
  }

  template <class TCompare>  // TCompare(const TRec&, const TRec&) -> bool (less)
  void SortMaster(TCompare Less) {
    Touch();
    UnshareDisplay();
    std::stable_sort(Master.begin(), Master.end(),
                     [&](const TRec* A, const TRec* B) { return Less(*A, *B); });
    SortedByID = true;
  }
  virtual void SortByID() = 0;

  // Sorts the display order by a column code and recounts; an unknown code only recounts.
  virtual void SortBy(int Column) = 0;
  // Recomputes ViewIndex, VisibleCount and the list totals.
  virtual void Recount() = 0;

  int Count() const { return static_cast<int>(Master.size()); }
  void SetCapacity(int N) {
    if (N > 0 && static_cast<std::size_t>(N) > Master.capacity()) {
      Master.reserve(N);
      if (!DisplayShared) Display.reserve(N);
    }
  }
  int IndexOf(const TRec* Rec) const {
    auto It = std::find(Master.begin(), Master.end(), Rec);
    return It == Master.end() ? -1 : static_cast<int>(It - Master.begin());
  }
  // Record at a master index; outside 0..Count-1 raises the list's exception.
  TRec& Items(int Index) const {
    if (Index < 0 || Index >= Count()) IndexError(Index);
    return *Master[Index];
  }
  // The record with that ViewIndex, searched in display order from position ViewIndex on;
  // nullptr when none has it.
  // Constant time after Recount/ApplyFilter (the rows a grid paints), a search otherwise.
  TRec* ViewItems(int ViewIndex) const {
    if (ViewIndex < 0) return nullptr;
    const std::vector<TRec*>& Rows = DisplayList();
    const std::size_t V = static_cast<std::size_t>(ViewIndex);
    // No hidden record before it: at its own place (what the search below finds first).
    if (V < Rows.size() && Rows[V]->ViewIndex == ViewIndex) return Rows[V];
    if (ViewIndex >= ViewCacheFrom) {
      const std::size_t K = V - static_cast<std::size_t>(ViewCacheFrom);
      if (K < ViewCache.size() && ViewCache[K]->ViewIndex == ViewIndex) return ViewCache[K];
    }
    for (std::size_t I = V; I < Rows.size(); ++I)
      if (Rows[I]->ViewIndex == ViewIndex) return Rows[I];
    return nullptr;
  }

  const std::vector<TRec*>& MasterList() const { return Master; }
  // The display order; the master order itself while the two are the same (ShareDisplay).
  const std::vector<TRec*>& DisplayList() const { return DisplayShared ? Master : Display; }
  bool SortedByID = false;

 protected:
  [[noreturn]] virtual void IndexError(int Index) const = 0;

  template <class TCompare>
  void SortDisplay(TCompare Less) {
    Touch();
    UnshareDisplay();
    std::stable_sort(Display.begin(), Display.end(),
                     [&](const TRec* A, const TRec* B) { return Less(*A, *B); });
  }
  void Notify(TChangeAction Action, int Index, TRec& Rec) {
    Touch();
    if (NotifyEnabled && OnChange) OnChange(Action, Index, Rec);
  }
  int AddOwned(TRec* Rec) {
    auto Dispose = [this](TRec* R) { Arena.Dispose(R); };
    std::unique_ptr<TRec, decltype(Dispose)> Guard(Rec, Dispose);
    // Room first (geometric, so adding stays amortised O(1)); push_back cannot throw after it.
    if (Master.size() == Master.capacity()) Master.reserve(Master.size() * 2 + 16);
    if (!DisplayShared && Display.size() == Display.capacity()) Display.reserve(Display.size() * 2 + 16);
    Master.push_back(Rec);
    if (!DisplayShared) Display.push_back(Rec);
    Guard.release();  // a shared display has it at the end too
    SortedByID = false;
    int Index = Count() - 1;
    Notify(caAdded, Index, *Rec);
    return Index;
  }

  // Runs for each record leaving the list, just before it is freed.
  virtual void Leave(TRec&) {}

  std::vector<TRec*> Master;   // owns the records
  std::vector<TRec*> Display;  // same records, worksheet order; empty while DisplayShared

  // The display order is the master order: Display is not held (a million pointers saved), and
  // DisplayList() gives Master. Whatever changes one order alone makes Display its own again first.
  bool DisplayShared = false;
  void ShareDisplay() {
    std::vector<TRec*>().swap(Display);
    DisplayShared = true;
  }
  void UnshareDisplay() {
    if (!DisplayShared) return;
    Display.reserve(Master.capacity());
    Display = Master;
    DisplayShared = false;
  }

  // Visible records by ViewIndex, filled by the recounts; only a shortcut for ViewItems, which
  // checks every hit, so a stale entry costs a search, never a wrong record. It may start at a
  // view index (ViewCacheFrom) before which every record is at its own place in the display order.
  std::vector<TRec*> ViewCache;
  int ViewCacheFrom = 0;

 private:
  int Leaving = 0;  // see DeleteWhere
  std::uint64_t Changes = 0;  // see Revision
  // The first Done of Gone (master indexes, descending) leave both orders and are freed; when not
  // all of them were notified, the display order is OldDisplay without those that left.
  void RemoveLeaving(const std::vector<int>& Gone, std::size_t Done, const std::vector<TRec*>& OldDisplay) {
    Leaving = 0;
    std::unordered_set<const TRec*> Left;
    Left.reserve(Done);
    for (std::size_t K = 0; K < Done; ++K) Left.insert(Master[Gone[K]]);
    if (Done < Gone.size()) {
      Display = OldDisplay;
      std::erase_if(Display, [&](const TRec* R) { return Left.count(R) != 0; });
    }
    std::vector<TRec*> Freed;
    Freed.reserve(Done);
    std::erase_if(Master, [&](TRec* R) {
      if (Left.count(R) == 0) return false;
      Freed.push_back(R);
      return true;
    });
    ViewCache.clear();
    for (TRec* R : Freed) {
      Leave(*R);
      Arena.Dispose(R);
    }
  }
  TRecordArena<TRec> Arena;  // storage of loaded records; outlives the FreeAll of ~TBaseDBList
  static constexpr std::uint32_t PlaceAhead = 16;
  static void PrefetchWhole(const TRec* Rec) {
#if defined(__GNUC__) || defined(__clang__)
    const char* P = reinterpret_cast<const char*>(Rec);
    for (std::size_t Off = 0; Off < sizeof(TRec); Off += 64) __builtin_prefetch(P + Off, 1);
#else
    (void)Rec;
#endif
  }
  // The records' places in memory order, and the master index of the record in each: records of
  // the arena by their slots (counted, no comparison sort), the others (added later) sorted and
  // merged in.
  void PlacesInMemoryOrder(std::vector<TRec*>& Places, std::vector<std::uint32_t>& TargetAt) const {
    const std::less<const TRec*> Before;
    const std::size_t N = Master.size();
    const auto Spans = Arena.Spans();
    const std::size_t Slots = Spans.empty() ? 0 : Spans.back().First + Spans.back().Count;
    constexpr std::uint32_t Empty = 0xFFFFFFFFu;
    std::vector<std::uint32_t> AtSlot(Slots, Empty);
    std::vector<std::pair<TRec*, std::uint32_t>> Others;
    for (std::uint32_t I = 0; I < N; ++I) {
      TRec* R = Master[I];
      auto It = std::upper_bound(Spans.begin(), Spans.end(), R, [&](const TRec* X, const auto& S) { return Before(X, S.Start); });
      if (It != Spans.begin() && Before(R, (It - 1)->Start + (It - 1)->Count)) {
        --It;
        AtSlot[It->First + static_cast<std::size_t>(R - It->Start)] = I;
      } else {
        Others.emplace_back(R, I);
      }
    }
    std::sort(Others.begin(), Others.end(), [&](const auto& A, const auto& B) { return Before(A.first, B.first); });
    Places.clear();
    Places.reserve(N);
    TargetAt.clear();
    TargetAt.reserve(N);
    auto Other = Others.begin();
    for (const auto& S : Spans) {
      for (; Other != Others.end() && Before(Other->first, S.Start); ++Other) {
        Places.push_back(Other->first);
        TargetAt.push_back(Other->second);
      }
      for (std::size_t K = 0; K < S.Count; ++K) {
        const std::uint32_t I = AtSlot[S.First + K];
        if (I == Empty) continue;
        Places.push_back(Master[I]);
        TargetAt.push_back(I);
      }
    }
    for (; Other != Others.end(); ++Other) {
      Places.push_back(Other->first);
      TargetAt.push_back(Other->second);
    }
  }

  void FreeAll() {
    ViewCache.clear();
    ViewCacheFrom = 0;
    for (TRec* Rec : Master) Arena.Dispose(Rec);
    Master.clear();
    Display.clear();
    DisplayShared = false;
    Arena.Release();
  }
  // A removal works on both orders; a display order shared before is shared again after (both
  // orders lose the same records), also when the hook refused.
  struct TShareAgain {
    TBaseDBList& L;
    bool Was;
    explicit TShareAgain(TBaseDBList& List) : L(List), Was(List.DisplayShared) { L.UnshareDisplay(); }
    ~TShareAgain() {
      if (Was) L.ShareDisplay();
    }
  };
};
