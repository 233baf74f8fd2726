#pragma once
// Helpers over the real book file of the transaction form tests: more books, and the sums the
// worksheets show per book and for the whole file.
#include "TestBook.h"

// A further book with its opening balance, written through like the books form does.
inline TBookRec& AddBook(TTestBook& B, int No, const std::string& Name, TColor Colour, TDateTime OpenDate,
                         Currency OpenAmount) {
  auto Book = std::make_unique<TBookRec>();
  TBookRec& Bk = *Book;
  Bk.BookNo = No;
  Bk.Name = Name;
  Bk.Colour = static_cast<std::int32_t>(Colour);
  Bk.Shown = true;
  Bk.OpenBalNo = B.L->Trans.NextTransNo();
  B.L->Books.Add(std::move(Book));
  TTransRec& OB = B.AddRaw(tkOpenBal, Bk.OpenBalNo, OpenDate, OpenAmount, No);
  Bk.OpenBal = &OB;
  B.L->Books.Renumber();
  return Bk;
}

inline TBookRec& BookNamed(TTestBook& B, const std::string& Name) {
  for (TBookRec* Bk : B.L->Books.MasterList())
    if (Bk->Name == Name) return *Bk;
  throw std::runtime_error("no book " + Name);
}

// Income less expense of one book, and of all books together.
inline Currency BookTotal(const TBookRec& Bk) { return Bk.IncomeTotal - Bk.ExpenseTotal; }
inline Currency AllBooksTotal(TBookLists& L) {
  RecalcBookTotals(L);
  Currency Sum = 0;
  for (const TBookRec* Bk : L.Books.MasterList()) Sum += BookTotal(*Bk);
  return Sum;
}

// The write-through as the file sees it: "{" and "}" around a change batch, "+", "~" and "-" for
// a transaction appended, rewritten and deleted. The file still gets every call.
struct TWriteLog {
  std::string Events;
  explicit TWriteLog(TBookLists& L) {
    auto Begin = L.Batch.Begin, End = L.Batch.End;
    L.Batch.Begin = [this, Begin] {
      Events += "{";
      if (Begin) Begin();
    };
    L.Batch.End = [this, End] {
      Events += "}";
      if (End) End();
    };
    auto Change = L.Trans.OnChange;
    L.Trans.OnChange = [this, Change](TChangeAction A, int I, TTransRec& R) {
      Events += A == caAdded ? "+" : A == caChanged ? "~" : "-";
      if (Change) Change(A, I, R);
    };
  }
};
