/*
 * Checks the links inside a loaded book and returns one line of text per problem, in the order
 * found; an empty list means none. Numbers of main accounts, categories, sub accounts, groups and
 * books are gathered into sets first, with duplicates flagged as they go. Every transaction is
 * then checked against those sets. The sets must be filled before the loops that look them up.
 * Opening balances and transfer halves are collected during the transaction walk and judged only
 * after every transaction has been seen.
 */
#include "BookCheck.h"
#include "TransferList.h"

#include <cmath>
#include <map>
#include <set>
#include <utility>

namespace {
std::string TransName(const TTransRec& T) {
  // The split letter is added unless it is '0'; transaction 12 with letter 'b' reads "transaction
  // 12b".
  return "transaction " + std::to_string(T.TransNo) + (T.SplitLetter != '0' ? std::string(1, T.SplitLetter) : "");
}
}  // namespace

std::vector<std::string> CheckBookLinks(const TBookLists& L) {
  std::vector<std::string> P;
  std::set<std::int32_t> Mains, Books, Groups, Cats;
  // Sub accounts are keyed by main account and sub number together, so the same sub number under
  // two main accounts is no duplicate.
  std::set<std::pair<std::int32_t, std::int32_t>> Subs;
  for (const auto* M : L.MainActs.MasterList()) {
    if (!Mains.insert(M->ActNo).second) P.push_back("main account " + std::to_string(M->ActNo) + " appears twice");
    if (M->Kind != 1 && M->Kind != 2) P.push_back("main account " + std::to_string(M->ActNo) + " has kind " + std::to_string(M->Kind));
  }
  for (const auto* C : L.Cats.MasterList()) Cats.insert(C->CatID);
  for (const auto* M : L.MainActs.MasterList())
    if (!Cats.count(M->CatID))
      P.push_back("main account " + std::to_string(M->ActNo) + " refers to missing category " + std::to_string(M->CatID));
  for (const auto* S : L.SubActs.MasterList()) {
    std::string Name = "sub account " + std::to_string(S->MainActNo) + "-" + std::to_string(S->ActNo);
    if (!Subs.insert({S->MainActNo, S->ActNo}).second) P.push_back(Name + " appears twice");
    if (!Mains.count(S->MainActNo)) P.push_back(Name + " belongs to a missing main account");
  }
  for (const auto* G : L.Groups.MasterList())
    if (!Groups.insert(G->GroupNo).second) P.push_back("group " + std::to_string(G->GroupNo) + " appears twice");
  for (const auto* B : L.Books.MasterList())
    if (!Books.insert(B->BookNo).second) P.push_back("book " + std::to_string(B->BookNo) + " appears twice");

  std::map<std::int32_t, const TTransRec*> OpenBals, TransferHalves;
  for (const auto* T : L.Trans.MasterList()) {
    std::string Name = TransName(*T);
    // The date must be finite and within fixed bounds; a NaN fails isfinite before any comparison
    // is made.
    if (!std::isfinite(T->Date) || T->Date < -693593 || T->Date > 2958465) P.push_back(Name + " has no valid date");
    if (!Books.count(T->BookNo)) P.push_back(Name + " refers to missing book " + std::to_string(T->BookNo));
    switch (T->Kind) {
      case tkIncome:
      case tkExpense:
        // The sub account is looked up only when its main account exists, so one bad account
        // number gives one line, not two.
        if (!Mains.count(T->MainActNo))
          P.push_back(Name + " refers to missing main account " + std::to_string(T->MainActNo));
        else if (!Subs.count({T->MainActNo, T->SubActNo}))
          P.push_back(Name + " refers to missing sub account " + std::to_string(T->MainActNo) + "-" +
                      std::to_string(T->SubActNo));
        if (!Groups.count(T->GroupNo)) P.push_back(Name + " refers to missing group " + std::to_string(T->GroupNo));
        if (T->Amount < 0) P.push_back(Name + " has a negative amount");
        break;
      case tkOpenBal:
        // The first opening balance of a book is kept; each further one only adds a problem.
        if (!OpenBals.emplace(T->BookNo, T).second)
          P.push_back("book " + std::to_string(T->BookNo) + " has more than one opening balance");
        break;
      case tkTransferFrom:
      case tkTransferTo:
        // For a transfer, GroupNo is checked as a book number, not a group.
        if (!Books.count(T->GroupNo)) P.push_back(Name + " refers to missing book " + std::to_string(T->GroupNo));
        TransferHalves[T->TransNo] = T;
        break;
      default: P.push_back(Name + " has kind " + std::to_string(T->Kind));
    }
  }
  for (const auto& [No, T] : TransferHalves) {
    // A transfer half's MainActNo holds its other half's transaction number; a pair is sound only
    // when each names the other and their kinds differ. Agreement is checked from the to-half
    // alone, so a pair that disagrees gives one line.
    auto It = TransferHalves.find(T->MainActNo);
    if (It == TransferHalves.end() || It->second->MainActNo != No || It->second->Kind == T->Kind)
      P.push_back(TransName(*T) + " is a transfer without its other half");
    else if (T->Kind == tkTransferTo && !TransferHalvesAgree(*T, *It->second))
      P.push_back(TransName(*T) + " is a transfer whose halves disagree on date, amount or books");
  }
  // Each book needs an opening balance, and it must be the transaction its OpenBalNo names.
  for (const auto* B : L.Books.MasterList()) {
    auto It = OpenBals.find(B->BookNo);
    if (It == OpenBals.end())
      P.push_back("book " + std::to_string(B->BookNo) + " has no opening balance");
    else if (It->second->TransNo != B->OpenBalNo)
      P.push_back("book " + std::to_string(B->BookNo) + " names opening balance " + std::to_string(B->OpenBalNo) +
                  " but its opening balance is transaction " + std::to_string(It->second->TransNo));
  }
  return P;
}
