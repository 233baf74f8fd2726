#pragma once
// Which accounts of a statement file of several (an OFX download of every account, a CAMT file of
// several statements) go into which book: the user chooses one, or gives each its own book.
#include <string>
#include <utility>
#include <vector>

#include "BookLists.h"
#include "Statement.h"

class TImportAccountsLogic {
 public:
  struct TRow {
    int Account = 0;      // index into the statement's accounts
    std::string Text;     // "DE89 3704 ... (EUR)", or "Account 2" without an id
    int Lines = 0;
    int BookNo = -1;      // -1: not imported
  };

  // The accounts with lines; the first goes to DefaultBook, the others wait for a choice.
  TImportAccountsLogic(const TBookLists& L, const TStatement& S, int DefaultBook);

  const std::vector<TRow>& Rows() const { return FRows; }
  void SetBook(int Row, int BookNo) { FRows.at(Row).BookNo = BookNo; }
  // Empty when the choice can be taken, else what is missing.
  std::string Problem() const;
  // The accounts to import, each with its book, in the file's order.
  std::vector<std::pair<int, int>> Chosen() const;

 private:
  std::vector<TRow> FRows;
};
