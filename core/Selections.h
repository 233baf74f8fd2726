#pragma once
// The account and group selections and the ends of all three selections, on the lists alone.
// The dialogs work on SelPending while open; only their OK copies it into InSelection and sets
// the selection's flag. Every operation here sets flags only: the caller runs RecalcAll.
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

// The transactions behind a report line: the date range From to To in force, and as the account
// selection the line's accounts within the selection in force (the category CatID's main
// accounts, or main account MainActNo alone; of those, sub account SubActNo alone when it is
// not -1). The group and transaction selections stay: the line was figured under them too.
void SelectLineTransactions(TBookLists& L, TDateTime From, TDateTime To, int CatID, std::int32_t MainActNo,
                            std::int32_t SubActNo);

// Pending choices on opening the group selection, as for accounts.
void BeginGroupSelection(TBookLists& L, bool NewSelection);
void CommitGroupSelection(TBookLists& L);
bool AnyGroupPending(const TBookLists& L);
