#pragma once
// RecalcAll's walk where the display order is the master order: selection, view numbers, running
// balances, list totals and account and group totals in one pass over the transactions. A big
// list is walked in parts on two threads: the first part whole on this thread while the other
// sums the rest, then both number the rest from where the sums say each part starts. Every
// record and total ends exactly as one walk in order leaves it.
#include "BookLists.h"

// Lists of at least this many transactions are walked on two threads (where the machine has two
// cores); smaller ones are not worth starting a thread for. Tests lower it.
extern int RecalcThreadsFrom;

// Needs the master order as display order; zeroes and fills the account and group totals and the
// list's filter and balance results (the lists' Recounts follow in RecalcAll).
void RecalcWalkInMasterOrder(TBookLists& L);
