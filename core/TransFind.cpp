#include "TransFind.h"

#include <array>

#include "Cp1252.h"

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
  // In memory texts are UTF-8; the order is that of the file's bytes, which differs only when a
  // text holds a character beyond ASCII.
  if (IsAscii(A) && IsAscii(B)) return A.compare(B);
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

void ComputeFindMatch(TTransList& Trans, const TTransFindCriteria& C, bool FileOpen,
                      const std::function<void(int)>& Progress) {
  const TTransFinder Finder(C, OpenBalFindMatch(C, FileOpen));
  const auto& Master = Trans.MasterList();
  const std::size_t N = Master.size();
  int Shown = -1;
  for (std::size_t I = 0; I < N; ++I) {
    Master[I]->FindMatch = Finder.Matches(*Master[I]);
    if (Progress) {
      const int Step = 5 + static_cast<int>(static_cast<long long>(I) * 55 / static_cast<long long>(N));
      if (Step != Shown) Progress(Shown = Step);
    }
  }
}

void ApplyTransactionSelection(TTransList& Trans, const TTransFindCriteria& C, bool FileOpen,
                               const std::function<void(int)>& Progress) {
  if (Progress) Progress(5);
  ComputeFindMatch(Trans, C, FileOpen, Progress);
  if (Progress) Progress(60);
  Trans.FindIncludesDisabled = C.IncludesDisabled();
  Trans.ApplyFilter();
  if (Progress) Progress(70);
}
