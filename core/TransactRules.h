#pragma once
// Rules of a transaction's parts that need no window: split letters and the checks the
// transaction form makes before it saves a part. The statement import writes through the same
// rules, so its refusals read as the form's.
#include <string>

#include "BookLists.h"

// Letter of part Index (from 0) of a transaction of Count parts: '0' for a single part, else
// 'A', 'B', ...
char SplitLetterFor(int Index, int Count);
constexpr int MaxSplitParts = 10;  // 'A'..'J'

enum TPartCheck { pcOk, pcMainAccount, pcSubAccount, pcBook, pcDate, pcAmount };

// Checks a part in the order the form shows its messages: accounts, its book (the Book link),
// its date (as a whole day) against that book's opening balance, its amount.
TPartCheck CheckPart(const TTransRec& Part, const TBookLists& L);
// The warning for a failed check; OpenBalDate is the chosen book's opening balance date.
std::string PartCheckMessage(TPartCheck Check, TDateTime OpenBalDate);
// Date of a book's opening balance; 0 when it has none.
TDateTime OpenBalDateOf(const TBookLists& L, int BookNo);
