#pragma once
// The state of "Reconcile Transactions" without its window: the disabled transactions among
// the visible ones as rows with their ticks, the three sums behind the balances, and enabling
// the ticked rows.
#include <optional>
#include <string>
#include <vector>

#include "BookLists.h"

struct TReconcileRow {
  TTransRec* Rec = nullptr;
  Currency Signed = 0;  // money out (expense, transfer to another book) negative
  bool Ticked = false;
};

class TReconcileLogic {
 public:
  // Sums to 0, then every visible record in view order: an enabled one adds its signed amount
  // to the cleared sum, a disabled one becomes an unticked row.
  void Fill(const TTransList& Trans);

  const std::vector<TReconcileRow>& Rows() const { return FRows; }
  int RowCount() const { return static_cast<int>(FRows.size()); }
  void SetTicked(int Row, bool Ticked);
  void Toggle(int Row) { SetTicked(Row, !FRows.at(Row).Ticked); }
  void TickAll(bool Ticked);

  // The balances: "Cleared Transactions" (cleared + ticked), the unticked rows and their number,
  // "All Transactions" (all three).
  Currency ClearedBalance() const { return FCleared + FTicked; }
  Currency UnclearedTotal() const { return FUnticked; }
  int UnclearedCount() const { return RowCount() - FTickedCount; }
  Currency AllBalance() const { return FCleared + FTicked + FUnticked; }
  bool AnyTicked() const { return FTickedCount > 0; }

  // Enables the ticked rows' records from the last row to the first, each written through at
  // once, all in one change batch; their rows leave the list and the ticked sum joins the cleared
  // sum. Returns how many were enabled.
  int ReconcileTicked(TBookLists& L);

  // The statement balance the user typed (none: the box is empty) less the cleared balance.
  std::optional<Currency> StatementDifference(std::optional<Currency> Statement) const;

 private:
  std::vector<TReconcileRow> FRows;
  Currency FCleared = 0, FTicked = 0, FUnticked = 0;
  int FTickedCount = 0;
};

// Money out of a book counts negative: expense, transfer to another book; an opening balance
// keeps its own sign.
Currency SignedAmount(const TTransRec& Rec);

// "1 Transaction Reconciled" or the count and " Transactions Reconciled".
std::string ReconciledText(int Count);
inline constexpr const char* ReconcileConfirmText =
    "Quimbel Books will now Reconcile (enable) all the Transactions you have ticked.  Click Yes to Reconcile these "
    "Transactions";
// Asked when the form closes while rows are ticked but not reconciled: Yes reconciles them, No
// closes without, Cancel stays.
inline constexpr const char* ReconcileUnsavedTicksText =
    "You have ticked Transactions that have not been Reconciled yet.  Do you want to Reconcile them now?";
inline constexpr const char* NothingToReconcileText = "There are no Transactions to reconcile";
