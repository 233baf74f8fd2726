/*
 * Decides whether one transaction part may be saved and words the refusal. CheckPart returns the
 * first failing check as a TPartCheck, and PartCheckMessage turns that code into the shown text,
 * which needs the opening balance date from OpenBalDateOf only in the date case.
 */
#include "TransactRules.h"

#include <cmath>

#include "MoneyFormat.h"

char SplitLetterFor(int Index, int Count) {
  // A single part gets '0'; with Count 3, Index 0 gives 'A' and Index 2 gives 'C'.
  if (Count <= 1) return '0';
  return static_cast<char>('A' + Index);
}

TDateTime OpenBalDateOf(const TBookLists& L, int BookNo) {
  const TBookRec* Book = L.Books.FindPtr(BookNo);
  if (!Book) return 0;
  // The book's OpenBal link wins when set; otherwise the first opening-balance record of that book
  // in master order gives the date.
  if (Book->OpenBal) return Book->OpenBal->Date;
  for (const TTransRec* R : L.Trans.MasterList())
    if (R->Kind == tkOpenBal && R->BookNo == BookNo) return R->Date;
  return 0;
}

TPartCheck CheckPart(const TTransRec& Part, const TBookLists& L) {
  if (Part.MainActNo == 0 || L.MainActs.NameOf(Part.MainActNo).empty()) return pcMainAccount;
  const TSubActRec* Sub = L.SubActs.FindByNo(Part.MainActNo, Part.SubActNo);
  if (Part.SubActNo == 0 || !Sub || Sub->Name.empty()) return pcSubAccount;
  if (!Part.Book || L.Books.IndexOf(Part.Book) < 0) return pcBook;
  // Whole days only: a part at 45001.75 against an opening balance at 45001.2 floors to 45001 on
  // both sides and passes.
  if (std::floor(Part.Date) < std::floor(OpenBalDateOf(L, Part.BookNo))) return pcDate;
  if (Part.Amount <= 0) return pcAmount;
  return pcOk;
}

std::string PartCheckMessage(TPartCheck Check, TDateTime OpenBalDate) {
  switch (Check) {
    case pcMainAccount: return "Main Account not valid!";
    case pcSubAccount: return "Sub Account not valid!";
    case pcBook: return "You must select a Book for this Transaction";
    case pcDate:
      return "The date you have entered is less than the Opening Balance date for the Book you have selected.  "
             "If you want this Transaction to be in this book you must enter a date greater than or equal to '" +
             FormatDate(OpenBalDate) + "'";
    case pcAmount: return "Amount not valid!";
    case pcOk: break;
  }
  return {};
}
