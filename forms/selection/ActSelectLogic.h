#pragma once
// What the account selection dialog does to the lists, without the widgets: the pending ticks of
// main and sub accounts, the highlighted main account whose sub accounts are listed, the "Selected
// Accounts" tree they give, and OK. Only Commit touches InSelection.
#include <vector>

#include "BookLists.h"

struct TSelectedMain {
  TMainActRec* Main = nullptr;
  std::vector<TSubActRec*> Subs;  // its ticked sub accounts, by name
};

class TActSelectLogic {
 public:
  explicit TActSelectLogic(TBookLists& Lists) : L(Lists) {}

  // Opening: nothing ticked for a new selection or when none is in force, else the one in force.
  void Open(bool NewSelection);

  // The main account whose sub accounts are listed (nullptr: none, the sub list hidden).
  void Highlight(TMainActRec* Main) { Current = Main; }
  TMainActRec* Highlighted() const { return Current; }
  std::vector<TSubActRec*> SubsOf(const TMainActRec* Main) const;
  // The sub list takes ticks only while its main account is ticked.
  bool SubTicksEnabled() const { return Current && Current->SelPending; }

  void TickMain(TMainActRec* Main, bool On) { Main->SelPending = On; }
  void TickSub(TSubActRec* Sub, bool On) { Sub->SelPending = On; }
  // "Select All" / "UnSelect All" of a main list (Kind 1 income, 2 expense) or of the sub list.
  void SetAllMains(int Kind, bool On);
  void SetAllSubs(bool On);
  // "&Reset": nothing ticked, every sub account ticked again, nothing highlighted.
  void Reset();
  // After the category selection's OK: each main account ticked as its category.
  void ApplyCategories();

  bool OKEnabled() const;
  // OK: the pending choice becomes the selection in force.
  void Commit();

  // The ticked main accounts by name, each with its ticked sub accounts.
  std::vector<TSelectedMain> Tree() const;

 private:
  TBookLists& L;
  TMainActRec* Current = nullptr;
};

// Records ordered by name without regard to the case of ASCII letters (lists and tree alike).
template <typename T>
void SortByName(std::vector<T*>& Records);
