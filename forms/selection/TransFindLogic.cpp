/*
 * Holds the dialog's control state as plain data and derives the button enabling, the validation
 * and the applied criteria from it. Only the page in DetailedPage counts for AnyCriterion and
 * Validate. Criteria blanks the quick values whose switch is off.
 */
#include "TransFindLogic.h"

namespace {
// Blank means only spaces and tabs, so an empty string is blank; a newline counts as text.
bool BlankAfterTrim(const std::string& S) { return S.find_first_not_of(" \t") == std::string::npos; }
bool UsesFirst(std::uint8_t Op) { return Op != foAll; }
bool UsesSecond(std::uint8_t Op) { return Op == foBetween; }
}  // namespace

void TTransFindState::SetDefaults() {
  NumOn = RefOn = AmountOn = false;
  const bool Page = DetailedPage;
  Values.Clear();
  DetailedPage = Page;
}

void TTransFindState::Open(bool Quick, const TTransFindCriteria& Remembered) {
  SetDefaults();
  // A quick opening ignores Remembered. Otherwise, on the quick page each switch follows its
  // stored value: QuickNumber 12 turns NumOn on, while 0 leaves it off.
  DetailedPage = !Quick && Remembered.Detailed;
  if (Quick) return;
  Values = Remembered;
  if (!DetailedPage) {
    NumOn = Remembered.QuickNumber > 0;
    RefOn = !Remembered.QuickReference.empty();
    AmountOn = Remembered.QuickAmount > 0;
  }
}

void TTransFindState::SetDisabledOnly(bool On) {
  Values.QuickDisabledOnly = On;
  // Turning one Only switch off leaves the other as it is.
  if (On) Values.QuickTransfersOnly = false;
}

void TTransFindState::SetTransfersOnly(bool On) {
  Values.QuickTransfersOnly = On;
  if (On) Values.QuickDisabledOnly = false;
}

bool TTransFindState::AnyCriterion() const {
  const TTransFindCriteria& V = Values;
  if (!DetailedPage) return NumOn || RefOn || AmountOn || V.QuickDisabledOnly || V.QuickTransfersOnly;
  // Notes of spaces or tabs only count as no criterion, matching Criteria, which drops them.
  return V.Kind != fkAll || V.State != fsAll || V.Transfers != ftInclude || V.NumberOp != foAll ||
         V.RefOp != foAll || V.AmountOp != foAll || !BlankAfterTrim(V.NotesContain);
}

TFindProblem TTransFindState::Validate() const {
  const TTransFindCriteria& V = Values;
  static const char* NumberBad = "Number not valid";
  static const char* RefBad = "Reference not valid";
  static const char* AmountBad = "Amount not valid";
  if (!DetailedPage) {
    if (NumOn && V.QuickNumber == 0) return {fbQuickNumber, NumberBad};
    if (RefOn && BlankAfterTrim(V.QuickReference)) return {fbQuickRef, RefBad};
    if (AmountOn && V.QuickAmount == 0) return {fbQuickAmount, AmountBad};
    return {};
  }
  // A range whose first end lies beyond its second would find nothing, without a word.
  if (UsesFirst(V.NumberOp) && V.Number1 == 0) return {fbNumber1, NumberBad};
  if (UsesSecond(V.NumberOp) && V.Number2 == 0) return {fbNumber2, NumberBad};
  // A Between range of 7 and 3 fails on the second box; equal ends pass.
  if (UsesSecond(V.NumberOp) && V.Number1 > V.Number2)
    return {fbNumber2, "Number not valid: the first Number of Between is greater than the second"};
  if (UsesFirst(V.RefOp) && BlankAfterTrim(V.Ref1)) return {fbRef1, RefBad};
  if (UsesSecond(V.RefOp) && BlankAfterTrim(V.Ref2)) return {fbRef2, RefBad};
  if (UsesSecond(V.RefOp) && CompareReference(V.Ref1, V.Ref2) > 0)
    return {fbRef2, "Reference not valid: the first Reference of Between comes after the second"};
  if (UsesFirst(V.AmountOp) && V.Amount1 == 0) return {fbAmount1, AmountBad};
  if (UsesSecond(V.AmountOp) && V.Amount2 == 0) return {fbAmount2, AmountBad};
  if (UsesSecond(V.AmountOp) && V.Amount1 > V.Amount2)
    return {fbAmount2, "Amount not valid: the first Amount of Between is greater than the second"};
  return {};
}

TTransFindCriteria TTransFindState::Criteria() const {
  TTransFindCriteria C = Values;
  C.Detailed = DetailedPage;
  if (!NumOn) C.QuickNumber = 0;
  if (!RefOn) C.QuickReference.clear();
  if (!AmountOn) C.QuickAmount = 0;
  // Blank notes are cleared, so a spaces-only entry is not kept as a criterion.
  if (BlankAfterTrim(C.NotesContain)) C.NotesContain.clear();
  return C.Remembered();
}
