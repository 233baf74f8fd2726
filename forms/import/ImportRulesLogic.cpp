/*
 * Changes the rule list held by TImportRulesLogic by index. Each change sets the changed flag and
 * returns the row to show next, and Problem decides whether a rule may be kept.
 */
#include "ImportRulesLogic.h"

#include <regex>
#include <utility>

int TImportRulesLogic::Replace(int I, const TImportRule& Rule) {
  if (!Inside(I) || !Problem(Rule).empty()) return Inside(I) ? I : -1;
  FRules.Items[I] = Rule;
  FChanged = true;
  return I;
}

int TImportRulesLogic::Delete(int I) {
  if (!Inside(I)) return -1;
  FRules.Items.erase(FRules.Items.begin() + I);
  FChanged = true;
  // For example, deleting index 2 of three rules leaves two rules, and min(2, 1) shows row 1.
  // Deleting the last remaining rule gives -1.
  return Count() == 0 ? -1 : std::min(I, Count() - 1);
}

int TImportRulesLogic::MoveUp(int I) {
  if (!Inside(I)) return -1;
  // The first rule cannot move up. Nothing changes, and the changed flag stays as it was.
  if (I == 0) return I;
  std::swap(FRules.Items[I], FRules.Items[I - 1]);
  FChanged = true;
  return I - 1;
}

int TImportRulesLogic::MoveDown(int I) {
  if (!Inside(I)) return -1;
  if (I == Count() - 1) return I;
  std::swap(FRules.Items[I], FRules.Items[I + 1]);
  FChanged = true;
  return I + 1;
}

std::string TImportRulesLogic::PatternText(const TImportRule& Rule) {
  return (Rule.IsRegex ? "Description matches " : "Description contains ") + Rule.Pattern;
}

std::string TImportRulesLogic::TargetText(const TImportRule& Rule) const {
  const TMainActRec* M = L.MainActs.FindByNo(Rule.MainActNo);
  const TSubActRec* S = L.SubActs.FindByNo(Rule.MainActNo, Rule.SubActNo);
  const TGroupRec* G = L.Groups.FindPtr(Rule.GroupNo);
  return (M ? M->Name : "?") + " - " + (S ? S->Name : "?") + " / " + (G ? G->Name : "?");
}

std::string TImportRulesLogic::Problem(const TImportRule& Rule) const {
  // A pattern that is empty or made only of spaces counts as no text.
  if (Rule.Pattern.find_first_not_of(' ') == std::string::npos) return "Enter the text the description contains.";
  if (Rule.IsRegex) {
    try {
      // The regex is built only to see whether std::regex throws, using its default ECMAScript
      // grammar.
      std::regex Check(Rule.Pattern);
    } catch (const std::regex_error&) {
      return "The pattern is not a valid regular expression.";
    }
  }
  if (!L.MainActs.FindByNo(Rule.MainActNo)) return "Choose a main account.";
  // The sub account is looked up under the rule's main account, so a sub account number from
  // another main account fails here.
  if (!L.SubActs.FindByNo(Rule.MainActNo, Rule.SubActNo)) return "Choose a sub account.";
  if (!L.Groups.FindPtr(Rule.GroupNo)) return "Choose a group.";
  return {};
}
