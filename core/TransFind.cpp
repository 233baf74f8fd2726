#include "TransFind.h"

#include <algorithm>
#include <array>

#include "Cp1252.h"
#include "Prefetch.h"

namespace {
bool IsAscii(std::string_view S) {
  for (unsigned char Ch : S)
    if (Ch >= 0x80) return false;
  return true;
}

// Lower case of every Windows-1252 byte: A-Z, the accented capitals and the four capitals of
// 0x80..0x9F.
constexpr std::array<unsigned char, 256> MakeFoldTable() {
  std::array<unsigned char, 256> T{};
  for (int I = 0; I < 256; ++I) T[std::size_t(I)] = static_cast<unsigned char>(I);
  for (int I = 'A'; I <= 'Z'; ++I) T[std::size_t(I)] = static_cast<unsigned char>(I + 32);
  for (int I = 0xC0; I <= 0xDE; ++I)
    if (I != 0xD7) T[std::size_t(I)] = static_cast<unsigned char>(I + 32);
  T[0x8A] = 0x9A;
  T[0x8C] = 0x9C;
  T[0x8E] = 0x9E;
  T[0x9F] = 0xFF;
  return T;
}
constexpr std::array<unsigned char, 256> Fold = MakeFoldTable();

bool ContainsFolded(std::string_view Hay, std::string_view Needle) {
  if (Needle.size() > Hay.size()) return false;
  const unsigned char First = static_cast<unsigned char>(Needle[0]);
  const std::size_t Last = Hay.size() - Needle.size();
  for (std::size_t I = 0; I <= Last; ++I) {
    if (Fold[static_cast<unsigned char>(Hay[I])] != First) continue;
    std::size_t J = 1;
    while (J < Needle.size() && Fold[static_cast<unsigned char>(Hay[I + J])] == static_cast<unsigned char>(Needle[J])) ++J;
    if (J == Needle.size()) return true;
  }
  return false;
}

template <typename T>
bool PassesOp(std::uint8_t Op, const T& Value, const T& A, const T& B) {
  switch (Op) {
    case foEqual: return Value == A;
    case foGreater: return Value > A;
    case foLess: return Value < A;
    case foBetween: return A <= Value && Value <= B;
    default: return true;
  }
}

bool IsTransfer(const TTransRec& R) { return R.Kind == tkTransferFrom || R.Kind == tkTransferTo; }
}  // namespace

TTransFindCriteria TTransFindCriteria::Remembered() const {
  TTransFindCriteria M;
  M.Detailed = Detailed;
  if (!Detailed) {
    M.QuickNumber = QuickNumber;
    M.QuickReference = QuickReference;
    M.QuickAmount = QuickAmount;
    M.QuickDisabledOnly = QuickDisabledOnly;
    M.QuickTransfersOnly = QuickTransfersOnly;
    return M;
  }
  M.Kind = Kind;
  M.State = State;
  M.Transfers = Transfers;
  M.NumberOp = NumberOp;
  M.RefOp = RefOp;
  M.AmountOp = AmountOp;
  if (NumberOp != foAll) {
    M.Number1 = Number1;
    if (NumberOp == foBetween) M.Number2 = Number2;
  }
  if (RefOp != foAll) {
    M.Ref1 = Ref1;
    if (RefOp == foBetween) M.Ref2 = Ref2;
  }
  if (AmountOp != foAll) {
    M.Amount1 = Amount1;
    if (AmountOp == foBetween) M.Amount2 = Amount2;
  }
  M.NotesContain = NotesContain;
  return M;
}

int CompareReference(std::string_view A, std::string_view B) {
  // In memory texts are UTF-8; the order is that of the file's bytes. Over an ASCII beginning the
  // two agree, so the first difference decides when it lies between ASCII characters, and a text
  // that is an ASCII beginning of the other is the smaller (every character keeps a byte).
  const std::size_t N = std::min(A.size(), B.size());
  std::size_t I = 0;
  while (I < N && A[I] == B[I] && static_cast<unsigned char>(A[I]) < 0x80) ++I;
  if (I == N) return A.size() < B.size() ? -1 : A.size() > B.size() ? 1 : 0;
  const unsigned char CA = static_cast<unsigned char>(A[I]), CB = static_cast<unsigned char>(B[I]);
  if (CA < 0x80 && CB < 0x80) return CA < CB ? -1 : 1;
  // A character beyond ASCII (it may become "?" in the file): the file's bytes decide.
  return std::string_view(Utf8ToCp1252(A)).compare(Utf8ToCp1252(B));
}

std::string FoldNotesNeedle(std::string_view Text) {
  std::string Out = IsAscii(Text) ? std::string(Text) : Utf8ToCp1252(Text);
  for (char& Ch : Out) Ch = static_cast<char>(Fold[static_cast<unsigned char>(Ch)]);
  return Out;
}

bool NotesMatch(std::string_view Details, std::string_view FoldedNeedle) {
  if (FoldedNeedle.empty()) return true;
  // A byte of a UTF-8 sequence never folds to an ASCII byte, so an ASCII needle is searched for
  // in the text as it is.
  if (IsAscii(FoldedNeedle) || IsAscii(Details)) return ContainsFolded(Details, FoldedNeedle);
  return ContainsFolded(Utf8ToCp1252(Details), FoldedNeedle);
}

TTransFinder::TTransFinder(const TTransFindCriteria& Criteria, bool OpenBalResult)
    : C(Criteria), OpenBal(OpenBalResult), Needle(FoldNotesNeedle(Criteria.NotesContain)) {}

bool TTransFinder::ReadsReference() const { return C.Detailed ? C.RefOp != foAll : !C.QuickReference.empty(); }

bool TTransFinder::Matches(const TTransRec& R) const {
  if (R.Kind == tkOpenBal) return OpenBal;
  return C.Detailed ? DetailedMatches(R) : QuickMatches(R);
}

bool TTransFinder::QuickMatches(const TTransRec& R) const {
  return (!C.QuickDisabledOnly || !R.Enabled) && (C.QuickNumber == 0 || R.TransNo == C.QuickNumber) &&
         (C.QuickReference.empty() || R.Reference == C.QuickReference) &&
         (C.QuickAmount == 0 || R.Amount == C.QuickAmount) && (!C.QuickTransfersOnly || IsTransfer(R));
}

bool TTransFinder::DetailedMatches(const TTransRec& R) const {
  // All six tests must pass; the cheap ones on the record's first cache line go first.
  if (!PassesOp(C.NumberOp, R.TransNo, C.Number1, C.Number2)) return false;
  switch (C.Kind) {
    case fkIncome:
      if (R.Kind != tkIncome && R.Kind != tkTransferFrom) return false;
      break;
    case fkExpense:
      if (R.Kind != tkExpense && R.Kind != tkTransferTo) return false;
      break;
    default: break;
  }
  if ((C.State == fsEnabled && !R.Enabled) || (C.State == fsDisabled && R.Enabled)) return false;
  if ((C.Transfers == ftExclude && IsTransfer(R)) || (C.Transfers == ftOnly && !IsTransfer(R))) return false;
  if (!PassesOp(C.AmountOp, R.Amount, C.Amount1, C.Amount2)) return false;
  if (C.RefOp != foAll) {
    const int Vs1 = CompareReference(R.Reference, C.Ref1);
    bool Pass = false;
    switch (C.RefOp) {
      case foEqual: Pass = Vs1 == 0; break;
      case foGreater: Pass = Vs1 > 0; break;
      case foLess: Pass = Vs1 < 0; break;
      case foBetween: Pass = Vs1 >= 0 && CompareReference(R.Reference, C.Ref2) <= 0; break;
      default: Pass = true;
    }
    if (!Pass) return false;
  }
  return Needle.empty() || NotesMatch(R.Details, Needle);
}

bool OpenBalFindMatch(const TTransFindCriteria& C, bool FileOpen) {
  if (!C.Detailed) return !(C.QuickDisabledOnly || C.QuickTransfersOnly) && UseOpenBalInSel;
  if (C.State == fsDisabled || !FileOpen) return false;
  return AnySelectionActive() ? UseOpenBalInSel : true;
}

namespace {
// FindMatch of every transaction of the master list, then After on the record (the caller's
// further step of the same walk).
template <class TAfter>
void WalkFindMatch(TTransList& Trans, const TTransFindCriteria& C, bool FileOpen,
                   const std::function<void(int)>& Progress, TAfter After) {
  const TTransFinder Finder(C, OpenBalFindMatch(C, FileOpen));
  const auto& Master = Trans.MasterList();
  const std::size_t N = Master.size();
  // The master list is in date order, the records are not in memory: loads are asked for ahead,
  // and flags that keep their value are not written, so unchanged records stay clean.
  // A reference criterion reads the record's second line; notes read the details held on the
  // third and the text behind them, asked for once that line has arrived.
  const bool SecondLine = Finder.ReadsReference();
  const bool NotesText = C.Detailed && !C.NotesContain.empty();
  constexpr std::size_t TextDistance = PrefetchDistance / 2;
  std::size_t NextStep = Progress ? 0 : N;  // first index whose figure differs from the one shown
  for (std::size_t I = 0; I < N; ++I) {
    if (I + PrefetchDistance < N) {
      const TTransRec* Ahead = Master[I + PrefetchDistance];
      if (SecondLine) PrefetchRecordNumbers(Ahead);
      else PrefetchRecord(Ahead);
      if (NotesText) PrefetchRecord(&Ahead->Details);
    }
    if (NotesText && I + TextDistance < N) PrefetchRecord(Master[I + TextDistance]->Details.data());
    TTransRec& R = *Master[I];
    StoreIfChanged(R.FindMatch, Finder.Matches(R));
    After(R);
    if (I < NextStep) continue;
    const long long Done = static_cast<long long>(I) * 55 / static_cast<long long>(N);
    Progress(5 + static_cast<int>(Done));
    // The figure changes next at the first index J with J * 55 / N > Done.
    NextStep = static_cast<std::size_t>(((Done + 1) * static_cast<long long>(N) + 54) / 55);
  }
}
}  // namespace

void ComputeFindMatch(TTransList& Trans, const TTransFindCriteria& C, bool FileOpen,
                      const std::function<void(int)>& Progress) {
  WalkFindMatch(Trans, C, FileOpen, Progress, [](TTransRec&) {});
}

void ApplyTransactionSelection(TTransList& Trans, const TTransFindCriteria& C, bool FileOpen,
                               const std::function<void(int)>& Progress) {
  if (Progress) Progress(5);
  // Visibility of a record depends on its own FindMatch only: when the worksheet shows the
  // master order, the filter runs in the same walk (FindMatch reads no list total).
  Trans.FindIncludesDisabled = C.IncludesDisabled();
  if (Trans.MasterList() == Trans.DisplayList()) {
    TTransList::TFilterWalk Filter = Trans.BeginFilter();
    WalkFindMatch(Trans, C, FileOpen, Progress, [&](TTransRec& R) { Trans.FilterOne(R, Filter); });
    Trans.EndFilter(Filter);
    if (Progress) Progress(60);
  } else {
    ComputeFindMatch(Trans, C, FileOpen, Progress);
    if (Progress) Progress(60);
    Trans.ApplyFilter();
  }
  if (Progress) Progress(70);
}
