/*
 * Builds one row per account that has lines and keeps each row's chosen book; Problem and Chosen
 * read only BookNo, where -1 means left out.
 */
#include "ImportAccountsLogic.h"

TImportAccountsLogic::TImportAccountsLogic(const TBookLists& L, const TStatement& S, int DefaultBook) {
  for (int Account : AccountsWithLines(S)) {
    TRow Row;
    Row.Account = Account;
    const TStatementAccount& A = S.Accounts.at(Account);
    // Without an id the row is named by its 1-based position, e.g. index 1 gives "Account 2".
    Row.Text = A.Id.empty() ? "Account " + std::to_string(Account + 1) : A.Id;
    if (!A.Currency.empty()) Row.Text += " (" + A.Currency + ")";
    for (const TStatementLine& Line : S.Lines) Row.Lines += Line.Account == Account;
    // Only the first row gets DefaultBook, and only when the book lists hold that book; all others
    // start at -1.
    Row.BookNo = FRows.empty() && L.Books.FindPtr(DefaultBook) ? DefaultBook : -1;
    FRows.push_back(std::move(Row));
  }
}

std::string TImportAccountsLogic::Problem() const {
  for (const TRow& R : FRows)
    if (R.BookNo >= 0) return {};
  return "Choose the book of at least one account.";
}

std::vector<std::pair<int, int>> TImportAccountsLogic::Chosen() const {
  std::vector<std::pair<int, int>> Out;
  for (const TRow& R : FRows)
    if (R.BookNo >= 0) Out.emplace_back(R.Account, R.BookNo);
  return Out;
}
