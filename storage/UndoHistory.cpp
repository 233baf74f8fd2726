#include "UndoHistory.h"

#include <algorithm>
#include <exception>
#include <memory>
#include <unordered_map>
#include <unordered_set>

#include "FileManager.h"

namespace {
template <class TRec>
using TLocated = std::unordered_map<std::int64_t, std::pair<TRec*, int>>;  // slot -> record, master index

template <class TRec>
const std::optional<TRec>& FromOf(const TSlotImage<TRec>& I, bool Back) {
  return Back ? I.After : I.Before;
}
template <class TRec>
const std::optional<TRec>& ToOf(const TSlotImage<TRec>& I, bool Back) {
  return Back ? I.Before : I.After;
}

// The live records in the slots of the images, by one walk of the master order.
template <class TList>
void LocateByWalk(const TList& List, const TSlotImages<typename TList::TRecord>& S,
                  TLocated<typename TList::TRecord>& Out) {
  std::unordered_set<std::int64_t> Want;
  Want.reserve(S.Size());
  for (const auto& I : S.Images()) Want.insert(I.Slot);
  const auto& M = List.MasterList();
  for (int K = 0; K < static_cast<int>(M.size()); ++K)
    if (Want.count(M[K]->StreamPos)) Out.emplace(M[K]->StreamPos, std::make_pair(M[K], K));
}

// Transactions are in date order: a few changed ones are found among those of their date.
bool LocateByDate(const TTransList& List, const TSlotImages<TTransRec>& S, bool Back, TLocated<TTransRec>& Out) {
  const auto& M = List.MasterList();
  for (const auto& I : S.Images()) {
    const auto& From = FromOf(I, Back);
    if (!From) return false;  // a slot that must be empty: only a walk can tell
    const TDateTime Date = From->Date;
    auto It = std::partition_point(M.begin(), M.end(), [Date](const TTransRec* R) { return R->Date < Date; });
    for (; It != M.end() && (*It)->Date == Date; ++It)
      if ((*It)->StreamPos == I.Slot) break;
    if (It == M.end() || (*It)->StreamPos != I.Slot) return false;
    Out.emplace(I.Slot, std::make_pair(*It, static_cast<int>(It - M.begin())));
  }
  return true;
}

// Every slot holds what the step left there (or, for a redo, what it found).
template <class TRec>
bool Matches(const TSlotImages<TRec>& S, bool Back, const TLocated<TRec>& Found) {
  for (const auto& I : S.Images()) {
    const auto& From = FromOf(I, Back);
    auto It = Found.find(I.Slot);
    if (From.has_value() != (It != Found.end())) return false;
    if (From && !SameFileFields(*It->second.first, *From)) return false;
  }
  return true;
}

template <class TList>
bool Locate(const TList& List, const TSlotImages<typename TList::TRecord>& S, bool Back,
            TLocated<typename TList::TRecord>& Out) {
  if (S.Size() == 0) return true;
  if constexpr (std::is_same_v<TList, TTransList>) {
    if (S.Size() <= 64 && LocateByDate(List, S, Back, Out)) return Matches(S, Back, Out);
    Out.clear();
  }
  LocateByWalk(List, S, Out);
  return Matches(S, Back, Out);
}

// Up to this many records are put in their places one by one, more by a pass over the list.
constexpr std::size_t FewRecords = 16;

// What applying the images of the lists did, for what follows.
struct TApplied {
  std::vector<TTransRec*> Trans;  // transactions changed or put back
  std::vector<TTransRec*> Moved;  // those put back, or with a field of the date order changed
  bool TransMoved = false;        // one of them, or the books' order changed
  bool Transfers = false;         // a transfer half touched
  bool Others = false;            // a record of the other lists touched: every link again
};

bool DateOrderFieldsDiffer(const TTransRec& A, const TTransRec& B) {
  return A.Date != B.Date || A.BookNo != B.BookNo || A.Kind != B.Kind || A.TransNo != B.TransNo ||
         A.SplitLetter != B.SplitLetter;
}

void Note(TApplied& A, TTransRec* R, const TTransRec* Old) {
  A.Trans.push_back(R);
  A.Transfers = A.Transfers || R->Kind == tkTransferFrom || R->Kind == tkTransferTo;
  if (Old) A.Transfers = A.Transfers || Old->Kind == tkTransferFrom || Old->Kind == tkTransferTo;
}

// Changes in place first (the master indexes found still hold), then deletes, then records put
// back into their slots.
template <class TList>
void ApplyImages(TList& List, const TSlotImages<typename TList::TRecord>& S, bool Back,
                 TLocated<typename TList::TRecord>& Found, TFileManager& FM, TApplied& A) {
  using TRec = typename TList::TRecord;
  constexpr bool IsTrans = std::is_same_v<TRec, TTransRec>;
  std::unordered_set<const TRec*> Gone;
  std::vector<const TSlotImage<TRec>*> Back2Slot;
  for (const auto& I : S.Images()) {
    const auto& From = FromOf(I, Back);
    const auto& To = ToOf(I, Back);
    if (From && To) {
      auto [Rec, Index] = Found.at(I.Slot);
      if constexpr (IsTrans) {
        if (DateOrderFieldsDiffer(*Rec, *To)) {
          A.TransMoved = true;
          A.Moved.push_back(Rec);
        }
        Note(A, Rec, &*From);
      }
      CopyFileFields(*Rec, *To);
      List.NotifyChanged(Index);
    } else if (From) {
      Gone.insert(Found.at(I.Slot).first);
      if constexpr (IsTrans) A.Transfers = A.Transfers || From->Kind == tkTransferFrom || From->Kind == tkTransferTo;
    } else if (To) {
      Back2Slot.push_back(&I);
    }
  }
  if (Gone.size() > FewRecords) {
    List.DeleteWhere([&](const TRec& R) { return Gone.count(&R) != 0; });
  } else {
    // A few: one by one, from the highest master index down (the others stay where they were).
    std::vector<int> Indexes;
    for (const TRec* R : Gone) Indexes.push_back(Found.at(R->StreamPos).second);
    std::sort(Indexes.rbegin(), Indexes.rend());
    for (int Index : Indexes) List.Delete(Index);
  }
  for (const TSlotImage<TRec>* I : Back2Slot) {
    auto Rec = std::make_unique<TRec>();
    CopyFileFields(*Rec, *ToOf(*I, Back));
    Rec->StreamPos = I->Slot;
    TRec* Raw = Rec.get();
    FM.RestoreSlot = I->Slot;
    List.Add(std::move(Rec));
    if constexpr (IsTrans) {
      A.TransMoved = true;
      A.Moved.push_back(Raw);
      Note(A, Raw, nullptr);
    }
  }
  if constexpr (!IsTrans) A.Others = A.Others || S.Size() > 0;
}

// The master order of the slots given (records as they are now), where the change recorded one.
template <class TList>
void PutOrder(TList& List, const std::vector<std::int64_t>& Slots, bool DisplayFollows) {
  using TRec = typename TList::TRecord;
  if (Slots.empty()) return;
  std::unordered_map<std::int64_t, TRec*> BySlot;
  for (TRec* R : List.MasterList()) BySlot.emplace(R->StreamPos, R);
  std::vector<TRec*> Order;
  Order.reserve(Slots.size());
  for (std::int64_t Slot : Slots) {
    auto It = BySlot.find(Slot);
    if (It == BySlot.end()) return;
    Order.push_back(It->second);
  }
  List.SetMasterOrder(Order, DisplayFollows);
}

std::string EncodedSettings(const TFileSettings& S) {
  std::string Out(SettingsRecSize, '\0');
  EncodeSettings(S, reinterpret_cast<unsigned char*>(Out.data()));
  return Out;
}
}  // namespace

TUndoHistory::TUndoHistory(TBookLists& Lists, TFileManager& F) : L(Lists), FM(F) {
  Epoch = FM.SlotEpoch;
  Restart();
  FM.Recording = &Open;
}

TUndoHistory::~TUndoHistory() {
  if (FM.Recording == &Open) FM.Recording = nullptr;
}

void TUndoHistory::Restart() {
  Open = TChangeRecord{};
  Open.OrderBefore[lkMainActs] = SlotOrder(L.MainActs);
  Open.OrderBefore[lkSubActs] = SlotOrder(L.SubActs);
  Open.OrderBefore[lkGroups] = SlotOrder(L.Groups);
  Open.OrderBefore[lkCats] = SlotOrder(L.Cats);
  Open.OrderBefore[lkBooks] = SlotOrder(L.Books);
}

void TUndoHistory::Clear() {
  DoneSteps.clear();
  UndoneSteps.clear();
  Epoch = FM.SlotEpoch;
  Restart();
}

void TUndoHistory::Sync() {
  if (Epoch != FM.SlotEpoch || !FM.FileOpen || FM.ReadOnly) Clear();
}

void TUndoHistory::Seal(TStepKind Kind) {
  Sync();
  Open.OrderAfter[lkMainActs] = SlotOrder(L.MainActs);
  Open.OrderAfter[lkSubActs] = SlotOrder(L.SubActs);
  Open.OrderAfter[lkGroups] = SlotOrder(L.Groups);
  Open.OrderAfter[lkCats] = SlotOrder(L.Cats);
  Open.OrderAfter[lkBooks] = SlotOrder(L.Books);
  Open.DropUnchanged();
  if (!Open.Empty()) {
    TUndoStep Step;
    Step.Name = StepName(Open, Kind);
    Step.GateOps = StepGateOps(Open);
    Step.Change = std::move(Open);
    DoneSteps.push_back(std::move(Step));
    UndoneSteps.clear();
    Trim();
  }
  Restart();
}

void TUndoHistory::Trim() {
  std::size_t Records = 0;
  for (const TUndoStep& S : DoneSteps) Records += S.Change.RecordCount();
  std::size_t Drop = 0;
  while (Drop + 1 < DoneSteps.size() && (DoneSteps.size() - Drop > MaxSteps || Records > MaxRecords))
    Records -= DoneSteps[Drop++].Change.RecordCount();
  DoneSteps.erase(DoneSteps.begin(), DoneSteps.begin() + static_cast<std::ptrdiff_t>(Drop));
}

const std::vector<TUndoStep>& TUndoHistory::Done() {
  Sync();
  return DoneSteps;
}

const std::vector<TUndoStep>& TUndoHistory::Undone() {
  Sync();
  return UndoneSteps;
}

const TUndoStep* TUndoHistory::NextUndo() {
  Sync();
  return DoneSteps.empty() ? nullptr : &DoneSteps.back();
}

const TUndoStep* TUndoHistory::NextRedo() {
  Sync();
  return UndoneSteps.empty() ? nullptr : &UndoneSteps.back();
}

TUndoHistory::TResult TUndoHistory::Undo() { return Step(DoneSteps, UndoneSteps, true); }
TUndoHistory::TResult TUndoHistory::Redo() { return Step(UndoneSteps, DoneSteps, false); }

TUndoHistory::TResult TUndoHistory::Step(std::vector<TUndoStep>& From, std::vector<TUndoStep>& To, bool Back) {
  Seal();  // writes not yet part of a step are the step to undo
  if (From.empty()) return urNothing;
  const TResult R = Apply(From.back().Change, Back);
  if (R != urDone) {
    Clear();
    return R;
  }
  To.push_back(std::move(From.back()));
  From.pop_back();
  Restart();
  return R;
}

TUndoHistory::TResult TUndoHistory::Apply(const TChangeRecord& C, bool Back) {
  TLocated<TTransRec> Trans;
  TLocated<TMainActRec> Mains;
  TLocated<TSubActRec> Subs;
  TLocated<TGroupRec> Groups;
  TLocated<TCatRec> Cats;
  TLocated<TBookRec> Books;
  if (!Locate(L.Trans, C.Trans, Back, Trans) || !Locate(L.MainActs, C.MainActs, Back, Mains) ||
      !Locate(L.SubActs, C.SubActs, Back, Subs) || !Locate(L.Groups, C.Groups, Back, Groups) ||
      !Locate(L.Cats, C.Cats, Back, Cats) || !Locate(L.Books, C.Books, Back, Books))
    return urRefused;
  const auto& SettingsFrom = Back ? C.SettingsAfter : C.SettingsBefore;
  const auto& SettingsTo = Back ? C.SettingsBefore : C.SettingsAfter;
  const auto& CommentFrom = Back ? C.CommentAfter : C.CommentBefore;
  const auto& CommentTo = Back ? C.CommentBefore : C.CommentAfter;
  if (SettingsFrom && SettingsTo && *SettingsFrom != EncodedSettings(FM.Settings)) return urRefused;
  if (CommentFrom && CommentTo && *CommentFrom != FM.CommentText) return urRefused;

  // Written through as a change of its own, which is no step of the history.
  struct TPause {
    TFileManager& FM;
    TChangeRecord* Was;
    ~TPause() { FM.Recording = Was; FM.RestoreSlot = -1; }
  } Pause{FM, FM.Recording};
  FM.Recording = nullptr;
  TApplied A;
  try {
    TChangeBatch Batch(L.Batch);
    // Transactions first: one leaving looks at its book through its link (an opening balance
    // clears the book's pointer to it), so a step that takes a book away with its transactions
    // must not free the book before them. Links are made again below.
    ApplyImages(L.Trans, C.Trans, Back, Trans, FM, A);
    ApplyImages(L.SubActs, C.SubActs, Back, Subs, FM, A);
    ApplyImages(L.MainActs, C.MainActs, Back, Mains, FM, A);
    ApplyImages(L.Groups, C.Groups, Back, Groups, FM, A);
    ApplyImages(L.Cats, C.Cats, Back, Cats, FM, A);
    ApplyImages(L.Books, C.Books, Back, Books, FM, A);
    if (SettingsFrom && SettingsTo) {
      DecodeSettings(reinterpret_cast<const unsigned char*>(SettingsTo->data()), FM.Settings);
      FM.WriteSettings();
    }
    if (CommentFrom && CommentTo) FM.WriteComment(*CommentTo);
  } catch (const std::exception&) {
    // The lists hold part of it: they stay in memory, nothing more is written.
    FM.KeepInMemory();
    return urFailed;
  }

  // The orders the step found or left, the links, the transfer pairs.
  const auto* Orders = Back ? C.OrderBefore : C.OrderAfter;
  if (C.OrderBefore[lkMainActs] != C.OrderAfter[lkMainActs]) PutOrder(L.MainActs, Orders[lkMainActs], false);
  if (C.OrderBefore[lkSubActs] != C.OrderAfter[lkSubActs]) PutOrder(L.SubActs, Orders[lkSubActs], false);
  if (C.OrderBefore[lkGroups] != C.OrderAfter[lkGroups]) PutOrder(L.Groups, Orders[lkGroups], false);
  if (C.OrderBefore[lkCats] != C.OrderAfter[lkCats]) PutOrder(L.Cats, Orders[lkCats], false);
  if (C.OrderBefore[lkBooks] != C.OrderAfter[lkBooks]) {
    PutOrder(L.Books, Orders[lkBooks], true);
    A.TransMoved = true;  // the date order takes the books' positions
  }
  if (C.Books.Size() > 0 || C.OrderBefore[lkBooks] != C.OrderAfter[lkBooks]) {
    // Positions as the book bar keeps them: master indexes, or among the books shown.
    if (L.Books.AllShown()) L.Books.Renumber();
    else L.Books.CountShown();
  }
  if (A.Others || C.OrderBefore[lkBooks] != C.OrderAfter[lkBooks]) ResolveLinks(L);
  else
    for (TTransRec* R : A.Trans) LinkTransaction(L, *R);
  // The list was in date order before: a few records are moved to their places, more are sorted.
  const bool BooksMoved = C.OrderBefore[lkBooks] != C.OrderAfter[lkBooks];
  if (A.TransMoved && (BooksMoved || A.Moved.size() > FewRecords)) L.Trans.SortMasterByDate();
  else L.Trans.MoveToDateOrder(A.Moved);
  if (A.Transfers) L.Transfers.Build(L.Trans);
  return FM.ReadOnly ? urFailed : urDone;
}
