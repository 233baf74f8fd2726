#pragma once
// The record of one change of a book: every record the change wrote, by list and slot (the
// record's place in its stream of the book file, TDBRec::StreamPos), as it was before and as it was
// after; and the few things of a book file that are not list records (password and protections,
// comment) and the master orders of the small lists. Undo puts the before images back, redo the
// after images; the file manager's rollback journal is written from the same kind of images.
//
// Images are copies of the records' fields (the record classes' own copies, links cleared): they
// do not depend on how a list keeps its records in memory.
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

#include "BookLists.h"

// The six lists in the order of their streams (and of the file manager's list ids).
enum TListKind : int { lkTrans, lkMainActs, lkSubActs, lkGroups, lkCats, lkBooks, lkCount };

template <class TRec> struct TListKindOf;
template <> struct TListKindOf<TTransRec> { static constexpr TListKind Kind = lkTrans; };
template <> struct TListKindOf<TMainActRec> { static constexpr TListKind Kind = lkMainActs; };
template <> struct TListKindOf<TSubActRec> { static constexpr TListKind Kind = lkSubActs; };
template <> struct TListKindOf<TGroupRec> { static constexpr TListKind Kind = lkGroups; };
template <> struct TListKindOf<TCatRec> { static constexpr TListKind Kind = lkCats; };
template <> struct TListKindOf<TBookRec> { static constexpr TListKind Kind = lkBooks; };

// Copies the fields a book file keeps of a record, leaving what is computed or linked (totals,
// view indexes, selection flags, links, the slot) as it is in Dest; only a book's link to an
// opening balance of another number is dropped, to be linked again by number.
void CopyFileFields(TTransRec& Dest, const TTransRec& Src);
void CopyFileFields(TMainActRec& Dest, const TMainActRec& Src);
void CopyFileFields(TSubActRec& Dest, const TSubActRec& Src);
void CopyFileFields(TGroupRec& Dest, const TGroupRec& Src);
void CopyFileFields(TCatRec& Dest, const TCatRec& Src);
void CopyFileFields(TBookRec& Dest, const TBookRec& Src);
// Whether two records agree in every field a book file keeps.
bool SameFileFields(const TTransRec& A, const TTransRec& B);
bool SameFileFields(const TMainActRec& A, const TMainActRec& B);
bool SameFileFields(const TSubActRec& A, const TSubActRec& B);
bool SameFileFields(const TGroupRec& A, const TGroupRec& B);
bool SameFileFields(const TCatRec& A, const TCatRec& B);
bool SameFileFields(const TBookRec& A, const TBookRec& B);

// A record as an image keeps: its file fields on a default record (nothing computed, no links).
template <class TRec>
TRec ImageOf(const TRec& Rec) {
  TRec Image;
  CopyFileFields(Image, Rec);
  Image.StreamPos = Rec.StreamPos;
  return Image;
}

template <class TRec>
struct TSlotImage {
  std::int64_t Slot = 0;
  std::optional<TRec> Before;  // none: the slot held no live record before the change
  std::optional<TRec> After;   // none: it holds none after it
};

// The images of one list, in the order their slots were first written.
template <class TRec>
class TSlotImages {
 public:
  // A write of the change: the first Before of a slot and its last After are kept.
  void Note(std::int64_t Slot, const TRec* Before, const TRec* After) {
    auto [It, New] = At.emplace(Slot, List.size());
    if (New) {
      TSlotImage<TRec>& I = List.emplace_back();
      I.Slot = Slot;
      if (Before) I.Before = ImageOf(*Before);
    }
    TSlotImage<TRec>& I = List[It->second];
    if (After) I.After = ImageOf(*After);
    else I.After.reset();
  }
  bool Has(std::int64_t Slot) const { return At.count(Slot) != 0; }
  const std::vector<TSlotImage<TRec>>& Images() const { return List; }
  std::size_t Size() const { return List.size(); }
  // Slots whose before and after agree (a record written back as it was) are left out.
  void DropUnchanged() {
    std::erase_if(List, [](const TSlotImage<TRec>& I) {
      if (I.Before.has_value() != I.After.has_value()) return false;
      return !I.Before || SameFileFields(*I.Before, *I.After);
    });
    At.clear();
    for (std::size_t K = 0; K < List.size(); ++K) At.emplace(List[K].Slot, K);
  }

 private:
  std::vector<TSlotImage<TRec>> List;
  std::unordered_map<std::int64_t, std::size_t> At;
};

struct TChangeRecord {
  TSlotImages<TTransRec> Trans;
  TSlotImages<TMainActRec> MainActs;
  TSlotImages<TSubActRec> SubActs;
  TSlotImages<TGroupRec> Groups;
  TSlotImages<TCatRec> Cats;
  TSlotImages<TBookRec> Books;
  // The settings record and the comment as the file holds them (encoded), when the change wrote
  // them.
  std::optional<std::string> SettingsBefore, SettingsAfter;
  std::optional<std::string> CommentBefore, CommentAfter;
  // Master orders of the lists besides the transactions (slots in order), where the change moved
  // records in them (added, deleted, sorted, books reordered). Transactions are always in date
  // order and need none.
  std::vector<std::int64_t> OrderBefore[lkCount], OrderAfter[lkCount];

  template <class TRec> TSlotImages<TRec>& Of();
  template <class TRec> const TSlotImages<TRec>& Of() const { return const_cast<TChangeRecord*>(this)->Of<TRec>(); }

  bool Empty() const;
  std::size_t RecordCount() const;  // slots written, all lists
  // Leaves out records written back unchanged and settings or comment written as they were.
  void DropUnchanged();
};

template <> inline TSlotImages<TTransRec>& TChangeRecord::Of<TTransRec>() { return Trans; }
template <> inline TSlotImages<TMainActRec>& TChangeRecord::Of<TMainActRec>() { return MainActs; }
template <> inline TSlotImages<TSubActRec>& TChangeRecord::Of<TSubActRec>() { return SubActs; }
template <> inline TSlotImages<TGroupRec>& TChangeRecord::Of<TGroupRec>() { return Groups; }
template <> inline TSlotImages<TCatRec>& TChangeRecord::Of<TCatRec>() { return Cats; }
template <> inline TSlotImages<TBookRec>& TChangeRecord::Of<TBookRec>() { return Books; }

// The slots of a list's records in master order.
template <class TList>
std::vector<std::int64_t> SlotOrder(const TList& List) {
  std::vector<std::int64_t> Out;
  Out.reserve(List.MasterList().size());
  for (const auto* R : List.MasterList()) Out.push_back(R->StreamPos);
  return Out;
}
