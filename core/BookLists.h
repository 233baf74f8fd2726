#pragma once
// The six lists of one open book file and the recomputations that turn transactions into every
// total the program shows. The main window owns one TBookLists for the life of the program.
//
// After loading a file (lists filled in file order with NotifyEnabled off):
//   MainActs/SubActs/Groups/Cats/Books .SortByID(); Books.Renumber();
//   ResolveLinks(L); Trans.SortBothByDate(); PlaceTransactionsInMasterOrder(L); Trans.SetDateRange(2);
//   (ResolveLinksForLoad does the first, and the walks of the second and fourth, in one walk)
//   Transfers.Build(Trans); RecalcAll(L);   (storage's RunLoadSequence)
// Records added later (forms) should get their links set by the caller (MainAct, SubAct, Group,
// OtherBook, Book); the recomputations look a missing link up by number, which is slower.
#include "BookList.h"
#include "CatList.h"
#include "ChangeBatch.h"
#include "GroupList.h"
#include "MainActList.h"
#include "SubActList.h"
#include "TransList.h"
#include "TransferList.h"

struct TBookLists {
  TMainActList MainActs;
  TSubActList SubActs;
  TGroupList Groups;
  TCatList Cats;
  TBookList Books;
  TTransList Trans;
  TTransferList Transfers;
  TChangeBatchHooks Batch;  // see ChangeBatch.h; set by the file manager's write-through

  TBookLists() { SubActs.MainList = &MainActs; }
  TBookLists(const TBookLists&) = delete;
  TBookLists& operator=(const TBookLists&) = delete;

  void Clear();  // closing a file: every list emptied
};

// Fills the links after loading, before any recomputation: transactions to their accounts,
// group, book(s), opening-balance books to their transaction, sub accounts to their main
// account. Returns how many records hold a number that matches nothing (transactions, sub
// accounts, and main accounts whose CatID names no category): the book is then damaged. Such a
// record keeps its empty links: a transaction without its book, or an income or expense one
// without its account, sub account or group, is never selected, so it is neither shown nor
// counted; sub accounts without their main account and main accounts without their category
// are shown but count in no main account or category total.
int ResolveLinks(TBookLists& L);
// ResolveLinks, and in the same walk what loading asks next of every transaction
// (RunLoadSequence): each one selected (SetDateRange's mode 1), whether the master order is the
// date order already (display code 1), and the earliest and latest dates. On a big book each walk
// is a cache miss per record, so one walk does all of it, in two halves on two threads (from
// RecalcThreadsFrom transactions).
struct TLoadSurvey {
  int Dangling = 0;          // what ResolveLinks returns
  bool InDateOrder = true;
  bool DatesKnown = false;   // First and Last hold what SetDateRange(0) would set: a list with
  TDateTime First = 0;       // transactions and no date that is not a number
  TDateTime Last = 0;
};
TLoadSurvey ResolveLinksForLoad(TBookLists& L);
// The same for one transaction (put back by an undo): false when a number matches nothing.
bool LinkTransaction(TBookLists& L, TTransRec& R);

// Puts the transactions in memory in their master order (after the load's date sort): every walk
// of the master order (RecalcAll, the charts, the sorts) then reads memory in order, whatever the
// order of the file. Links to transactions (a book's OpenBal, the transfer pairs) follow; no other
// pointer to a transaction may be held across it. Returns whether anything moved.
bool PlaceTransactionsInMasterOrder(TBookLists& L);

// Selection flags of every transaction from account, group and book selections.
void ApplySelection(TBookLists& L);
void RecalcAccountTotals(TBookLists& L);
// The main and sub account totals the dates From..To (whole days) would give, without narrowing
// the list to them: the selection and every other list stay as they are.
void RecalcAccountTotalsOver(TBookLists& L, TDateTime From, TDateTime To);
// The same with the book totals (RecalcBookTotals) in one walk, and the list's income and expense
// totals (ApplyFilter's) in Income and Expense; the list's own totals and limits stay.
void RecalcTotalsOver(TBookLists& L, TDateTime From, TDateTime To, Currency& Income, Currency& Expense);
void RecalcGroupTotals(TBookLists& L);
// ApplyFilter, RecalcAccountTotals and RecalcGroupTotals, in one walk where the display order is
// the master order (a big book's walks are a cache miss per record).
void RefilterWithTotals(TBookLists& L);
void RecalcCategoryTotals(TBookLists& L);

// ApplySelection; ApplyFilter; ComputeBalances; RecalcAccountTotals; main Recount; sub Recount;
// RecalcGroupTotals; group Recount; RecalcCategoryTotals; category Recount.
void RecalcAll(TBookLists& L);
// Book income and expense totals of the visible transactions, enabled or not.
void RecalcBookTotals(TBookLists& L);
bool AllBooksShown(const TBookLists& L);

// The totals hooks the main window installs while a file is open: add to / subtract from the
// main account, sub account and group of a transaction.
void InstallTotalsHooks(TBookLists& L);
void RemoveTotalsHooks(TBookLists& L);
