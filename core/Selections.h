#pragma once
// The account and group selections and the ends of all three selections, on the lists alone.
// The dialogs work on SelPending while open; only their OK copies it into InSelection and sets
// the selection's flag. Every operation here sets flags only: the caller runs RecalcAll.
#include <utility>
#include <vector>

#include "BookLists.h"

// Ends of the three selections.
void ClearAccountSelection(TBookLists& L);
void ClearGroupSelection(TBookLists& L);
void ClearTransactionSelection(TBookLists& L);
// Each clear above whose selection is in force. From the main window an active date range also
// goes back to the data's limits and ends; from the reports dialog it stays.
void ClearAllSelections(TBookLists& L, bool FromMainWindow);

// Pending choices on opening the account selection: nothing ticked for a new selection or when
// none is in force (sub accounts all ticked, so a main account ticked later brings them all),
// else the selection in force.
void BeginAccountSelection(TBookLists& L, bool NewSelection);
// "&Reset" of the account selection: no main account ticked, every sub account ticked.
void ResetAccountPending(TBookLists& L);
// The category selection's choice: each main account ticked as its category, with all its sub
// accounts.
void TickAccountsByCategory(TBookLists& L);
// OK: the pending choice becomes the selection; a sub account of an unticked main account is out.
void CommitAccountSelection(TBookLists& L);
// True when the pending choice holds a main account (the dialog's OK is enabled).
bool AnyAccountPending(const TBookLists& L);

// The transactions behind a figure of a report or a chart: the date range From to To, and of the
// accounts and groups in force those that make the figure. Left at their defaults the accounts or
// the groups stay as they are.
struct TDrillSelection {
  TDateTime From = 0, To = 0;
  // The dates as they are: a figure made without a date range may count opening balances, which
  // a date range hides.
  bool KeepDates = false;
  int Kind = 0;                  // 1 income, 2 expense: the main accounts of that kind; 3 all
  int CatID = -1;                // the category's main accounts
  std::int32_t MainActNo = -1;   // main account MainActNo alone
  std::int32_t SubActNo = -1;    // of the main accounts chosen, sub account SubActNo alone
  std::int32_t GroupNo = -1;     // group GroupNo alone
  std::int32_t BookNo = -1;      // book BookNo alone shown (its Shown flag; ShownBooks keeps the others')
  // The figure counts disabled transactions whatever the options: the worksheet's totals count
  // them too (FindIncludesDisabled, as a search including them does) until the selections are
  // cleared. Otherwise they count as the option says, as in the account and group totals.
  bool CountDisabled = false;
  bool Accounts() const { return Kind > 0 || CatID >= 0 || MainActNo >= 0; }
};

// Puts the date range in force (unless KeepDates) and narrows the account and group selections
// (within the ones in force) to those of the drill; with a book, that book alone is shown. The
// transaction selection stays: the figure was made under it too. Disabled transactions count in
// the totals as the figure counts them (CountDisabled), even where the search in force would
// count them.
void SelectDrillTransactions(TBookLists& L, const TDrillSelection& D);

// The books' Shown flags by book number: taken before a drill shows one book, put back by Reset.
using TShownBooks = std::vector<std::pair<std::int32_t, bool>>;
TShownBooks ShownBooks(const TBookLists& L);
// Books added since keep their flag; when none would be shown, all are (as the book bar does).
void RestoreShownBooks(TBookLists& L, const TShownBooks& Shown);

// The transactions behind a report line: the category CatID's main accounts, or main account
// MainActNo alone; of those, sub account SubActNo alone when it is not -1.
void SelectLineTransactions(TBookLists& L, TDateTime From, TDateTime To, int CatID, std::int32_t MainActNo,
                            std::int32_t SubActNo);

// Pending choices on opening the group selection, as for accounts.
void BeginGroupSelection(TBookLists& L, bool NewSelection);
void CommitGroupSelection(TBookLists& L);
bool AnyGroupPending(const TBookLists& L);
