#pragma once
// What follows a successful Open with loading before a book is shown or used: links, orders,
// date range and totals. Shared by the main window, qbtool and the benchmarks.
#include "BookLists.h"

// ResolveLinks; transactions sorted by date (display code 1, master order by date; the display
// is recounted by RecalcAll at the end, not by its sort) and put in memory in that order (no
// pointer to a transaction may be held across it but the lists' own links); main accounts
// by code 0, sub accounts by code 1, groups by code 0; SetDateRange(2); RecalcAll.
// False when the book is damaged: a record refers to a number that matches nothing, or a transfer
// half (as paired by the last Transfers.Build, which the file manager runs on loading) lacks its
// other half or its halves disagree (TransferHalvesAgree). The sequence still runs to the end:
// what could be linked is shown and totalled, the rest stays in the lists unshown (see
// ResolveLinks). The caller treats the file as damaged
// (TFileManager::MarkDamaged).
[[nodiscard]] bool RunLoadSequence(TBookLists& L);
