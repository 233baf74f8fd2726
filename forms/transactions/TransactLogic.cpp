/*
 * Window-free rules for the transaction and books forms. Stepping, the position after a delete and
 * the part list all scan the transaction list's master order, consider only records for which
 * IsNormal holds, and match them by transaction number. The totals helpers pass a record to the
 * list's totals only when it is normal and counted. The book helpers check, in a fixed order, what
 * blocks deleting a book, give the text for each case, and remove a book with all its records
 * inside one change batch.
 */
#include "TransactLogic.h"

#include <algorithm>
#include <cmath>

#include "Helpers.h"
#include "MoneyFormat.h"

// An empty list returns Start unchanged. If nothing qualifies, the result is Start clamped to
// -1..Count-1. For example, with Count 5 and Start 7 going forward, Start becomes 4, From is the
// number of record 4, and the scan begins at 5 and finds nothing, so the result is 4.
int StepTransaction(const TTransList& L, int Start, bool Forward) {
  if (L.Count() == 0) return Start;
  if (Start >= L.Count()) Start = L.Count() - 1;
  // A negative Start goes to the far end from the scan, so the scan covers the whole list. With
  // From at -1, no transaction number is excluded.
  if (Start < 0) Start = Forward ? -1 : L.Count();
  const std::int32_t From = (Start >= 0 && Start < L.Count()) ? L.Items(Start).TransNo : -1;
  const auto& Recs = L.MasterList();
  const int Step = Forward ? 1 : -1;
  for (int I = Start + Step; I >= 0 && I < L.Count(); I += Step)
    if (Recs[I]->IsNormal() && Recs[I]->TransNo != From) return I;
  return std::clamp(Start, -1, L.Count() - 1);
}

bool HasOtherTransaction(const TTransList& L, int Start, bool Forward) {
  if (L.Count() == 0) return false;
  // Limiting first makes an unchanged result mean "nothing found". A Start of -1 going forward
  // counts only when a normal record exists, because To is then 0 or more.
  int Limited = std::min(Start, L.Count() - 1);
  int To = StepTransaction(L, Limited, Forward);
  return To != Limited && To >= 0;
}

int PositionAfterDelete(const TTransList& L, int Current) {
  const auto& Recs = L.MasterList();
  if (Current < 0 || Current >= L.Count()) return -1;
  // The number is read before any removal, since every normal part carrying it is treated as gone.
  const std::int32_t No = Recs[Current]->TransNo;
  auto Different = [&](int I) { return Recs[I]->IsNormal() && Recs[I]->TransNo != No; };
  // Index of the chosen record after the deleted ones have left the list.
  auto AfterRemoval = [&](int I) {
    // Only normal records with the deleted number are counted, because only those leave. For
    // example, with parts at 2 and 5 and Current at 2, a later different record at 4 has one part
    // before it and becomes 3. An earlier different record at 1 stays 1.
    int Removed = 0;
    for (int J = 0; J < I; ++J)
      if (Recs[J]->IsNormal() && Recs[J]->TransNo == No) ++Removed;
    return I - Removed;
  };
  for (int I = Current - 1; I >= 0; --I)
    if (Different(I)) return AfterRemoval(I);
  for (int I = Current + 1; I < L.Count(); ++I)
    if (Different(I)) return AfterRemoval(I);
  return -1;
}

std::vector<int> PartsOf(const TTransList& L, std::int32_t TransNo) {
  std::vector<int> Parts;
  const auto& Recs = L.MasterList();
  for (int I = 0; I < L.Count(); ++I)
    if (Recs[I]->IsNormal() && Recs[I]->TransNo == TransNo) Parts.push_back(I);
  // A stable sort keeps parts that share a split letter in master order.
  std::stable_sort(Parts.begin(), Parts.end(),
                   [&](int A, int B) { return Recs[A]->SplitLetter < Recs[B]->SplitLetter; });
  return Parts;
}

void WithdrawTotals(TBookLists& L, const TTransRec& Rec) {
  // Records that aren't normal, or aren't counted, never reach the totals. Withdraw and deposit
  // therefore stay symmetric for the same record.
  if (Rec.IsNormal() && IsCounted(Rec)) L.Trans.RemoveFromTotals(Rec);
}

void DepositTotals(TBookLists& L, const TTransRec& Rec) {
  if (Rec.IsNormal() && IsCounted(Rec)) L.Trans.AddToTotals(Rec);
}

unsigned RowsThatMayEmpty(const TBookLists& L, const TTransRec& Rec) {
  unsigned Mask = 0;
  // Each owner is checked only when its list hides zero rows and the owner is found. For example,
  // a main account total of 40 with an amount of 40 leaves 0, which sets bit 1 << wsMainActs,
  // value 2.
  if (!Rec.IsNormal()) return 0;
  const TMainActRec* Main = L.MainActs.FindByNo(Rec.MainActNo);
  if (!L.MainActs.ShowZero && Main && Main->Total - Rec.Amount <= 0) Mask |= 1u << wsMainActs;
  const TSubActRec* Sub = L.SubActs.FindByNo(Rec.MainActNo, Rec.SubActNo);
  if (!L.SubActs.ShowZero && Sub && Sub->Total - Rec.Amount <= 0) Mask |= 1u << wsSubActs;
  const TGroupRec* Group = L.Groups.FindPtr(Rec.GroupNo);
  if (!L.Groups.ShowZero && Group) {
    Currency Side = Rec.Kind == tkIncome ? Group->IncomeTotal : Group->ExpenseTotal;
    Currency Other = Rec.Kind == tkIncome ? Group->ExpenseTotal : Group->IncomeTotal;
    // A group row needs both sides empty. Its other side must already be zero while this side
    // drops to zero or below.
    if (Side - Rec.Amount <= 0 && Other == 0) Mask |= 1u << wsGroups;
  }
  // The category is found through the main account's CatID, so a missing main account never sets
  // the category bit.
  if (!L.Cats.ShowZero && Main) {
    const TCatRec* Cat = L.Cats.FindPtr(static_cast<std::int16_t>(Main->CatID));
    if (Cat && Cat->Total - Rec.Amount <= 0) Mask |= 1u << wsCategories;
  }
  return Mask;
}

std::string OnlyKindMessage(int Kind) {
  // Any kind other than tkExpense is worded as income.
  const std::string Word = Kind == tkExpense ? "Expense" : "Income";
  const std::string Other = Kind == tkExpense ? "Income" : "Expense";
  return "This Transaction can only be an " + Word + " Transaction because no " + Other +
         " Accounts exist.  To create some " + Other + " Accounts, " + "click the 'Accounts' button on the main form.";
}

int ForcedKind(const TMainActList& Mains) {
  bool Income = false, Expense = false;
  for (const TMainActRec* M : Mains.MasterList()) {
    Income |= M->Kind == tkIncome;
    Expense |= M->Kind == tkExpense;
  }
  if (Income && Expense) return 0;
  // With no main accounts at all, both flags stay false and the result is tkIncome.
  return Expense ? tkExpense : tkIncome;
}

TColor DefaultBookColour(int Count) {
  static const TColor Colours[10] = {
      RGBColour(0, 128, 0),   RGBColour(128, 0, 128), RGBColour(0, 128, 128), RGBColour(128, 0, 0),
      RGBColour(128, 128, 0), RGBColour(0, 0, 128),   RGBColour(0, 128, 192), RGBColour(255, 128, 0),
      RGBColour(128, 64, 64), RGBColour(231, 1, 133),
  };
  // Negative counts use the first colour. The table wraps every ten books, so a count of 1 and a
  // count of 11 both give entry 1.
  if (Count < 0) Count = 0;
  return Colours[Count % 10];
}

TBookUse BookUse(const TBookLists& L, std::int32_t BookNo) {
  const auto& Recs = L.Trans.MasterList();
  // Split transactions with parts in this book and parts in another.
  for (const TTransRec* R : Recs) {
    // Only a part with a split letter other than '0' in this book starts the search. Any normal
    // record with the same number in another book then blocks the deletion.
    if (!R->IsNormal() || R->SplitLetter == '0' || R->BookNo != BookNo) continue;
    for (const TTransRec* P : Recs)
      if (P->IsNormal() && P->TransNo == R->TransNo && P->BookNo != BookNo) return buSplitAcrossBooks;
  }
  // Transfers are matched by kind without IsNormal, because the other checks skip them.
  for (const TTransRec* R : Recs)
    if ((R->Kind == tkTransferFrom || R->Kind == tkTransferTo) && R->BookNo == BookNo) return buTransfer;
  for (const TTransRec* R : Recs)
    if (R->IsNormal() && R->BookNo == BookNo) return buTransactions;
  // A book with nothing but its opening balance lands here, since that record isn't normal.
  return buFree;
}

std::string BookDeleteConfirmText(const std::string& Name) {
  return "Are you sure you want to delete book '" + Name + "'?";
}

std::string BookUseText(TBookUse Use, const std::string& Name) {
  switch (Use) {
    case buSplitAcrossBooks:
      return "The Book '" + Name + "' is currently being used in one or more " +
             "split Transactions which are split between different Books.  You must remove or change all split " +
             "Transactions that involve other Books before you can delete this Book.";
    case buTransfer:
      return "The Book '" + Name + "' is currently being used in a " +
             "Transfer.  Before you can delete this book you must delete all Transfers " + "it is used in.";
    // Only this case asks a question. "\r\r" separates it from the warning as its own paragraph.
    case buTransactions:
      return "The Book '" + Name + "' is currently in use by one or more " +
             "Transactions.  Deleting this Book will also delete these Transactions." + "\r\r" +
             "Are you sure you want to delete this Book?";
    case buFree: break;
  }
  // buFree has no text and gives an empty string.
  return {};
}

void DeleteBookAndRecords(TBookLists& L, int BookIndex) {
  // The book number is read before the book is deleted, so the records can still be matched by it.
  const std::int32_t BookNo = L.Books.Items(BookIndex).BookNo;
  TChangeBatch Batch(L.Batch);  // one drive check before, one sync after
  // The opening balance carries the same BookNo, so it goes with the other records. The book row
  // is removed only afterwards.
  L.Trans.DeleteWhere([&](const TTransRec& R) { return R.BookNo == BookNo; });
  L.Books.Delete(BookIndex);
}
