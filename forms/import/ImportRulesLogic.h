#pragma once
// What the rules list dialog does without its widgets: the rules in their order (the first that
// matches wins), edited, deleted and moved, with the text each shows and what is wrong with one.
#include <string>

#include "BookLists.h"
#include "ImportRules.h"

class TImportRulesLogic {
 public:
  TImportRulesLogic(const TBookLists& Lists, TImportRules Rules) : L(Lists), FRules(std::move(Rules)) {}

  const TImportRules& Rules() const { return FRules; }
  int Count() const { return static_cast<int>(FRules.Items.size()); }
  const TImportRule& Rule(int I) const { return FRules.Items.at(I); }
  bool Changed() const { return FChanged; }

  // Each returns the row to show as current afterwards (-1: none); nothing happens outside the list.
  int Replace(int I, const TImportRule& Rule);  // Problem(Rule) must be empty
  int Delete(int I);
  int MoveUp(int I);
  int MoveDown(int I);

  // "Description contains ..." or "Description matches ...".
  static std::string PatternText(const TImportRule& Rule);
  // "Main - Sub / Group" by name; a number that names nothing shows as "?".
  std::string TargetText(const TImportRule& Rule) const;
  // Why a rule cannot be kept (empty pattern, bad pattern, missing account), else empty.
  std::string Problem(const TImportRule& Rule) const;

 private:
  bool Inside(int I) const { return I >= 0 && I < Count(); }
  const TBookLists& L;
  TImportRules FRules;
  bool FChanged = false;
};
