#pragma once
// Small damaged book files, written record by record from the layouts: one sound book with a
// single fault each.
#include <string>

enum class TDamage {
  None,            // a sound book
  MainAct,         // an income transaction names main account 999
  SubAct,          // ... sub account 100-9
  Group,           // ... group 7
  Book,            // ... book 5
  Category,        // main account 200 names category 77
  TransferPartner, // a Transfer To whose Transfer From half is missing
  TransferHalves,  // the two halves of a transfer hold different amounts (an edit cut short)
  NegativeCount,   // the transactions' count is -1
  CountAboveStream // the transactions' count is 9, the stream holds 5 slots
};

// Every fault above, with a name for messages and what qbtool check says about it.
struct TDamageCase {
  TDamage Damage;
  const char* Name;
  const char* CheckSays;
};
extern const TDamageCase DamageCases[9];

// The book: books 0 "Bank" and 1 "Cash" with opening balances (transactions 0 and 1), income
// transaction 2 (100-1, group 0, 5.00, sound in every case), transaction 3 (the damaged one, or a
// sound expense on 200-1), and the transfer 4 (to book 1) / 5 (from book 0).
void WriteDamagedBook(const std::string& File, TDamage Damage);
