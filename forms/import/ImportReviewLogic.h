#pragma once
// What the review dialog does without its widgets: ticks (duplicates start unticked, a line
// without its accounts cannot be ticked), the user's changes of a proposal, the offer to
// remember a change as a rule and what remembering does, the summary line and the write.
#include <functional>
#include <string>
#include <vector>

#include "BookLists.h"
#include "ImportReview.h"
#include "ImportRules.h"

class TImportReviewLogic {
 public:
  // SaveRules keeps Rules (the settings store for the open book file); false when it failed.
  TImportReviewLogic(TBookLists& Lists, TImportReview Review, TImportRules& Rules,
                     std::function<bool(const TImportRules&)> SaveRules);

  int Count() const { return static_cast<int>(R.Lines.size()); }
  const TReviewLine& Line(int I) const { return R.Lines.at(I); }
  const TImportReview& Review() const { return R; }

  bool CanTick(int I) const;
  bool SetTicked(int I, bool On);  // false when the line cannot be ticked

  // The user's changes; each returns whether the line changed. A new main account keeps the sub
  // account only when it belongs to it, and takes the main account's only sub account; it also
  // makes a transfer line an income or expense line again.
  bool SetMainAct(int I, int MainActNo);
  bool SetSubAct(int I, int SubActNo);
  bool SetGroup(int I, int GroupNo);
  // Line I as a transfer to (money out) or from (money in) another book.
  bool SetTransfer(int I, int BookNo);
  // Part P of split line I on accounts of its own (it no longer follows the line).
  bool SetPartMainAct(int I, int P, int MainActNo);
  bool SetPartSubAct(int I, int P, int SubActNo);
  bool SetPartGroup(int I, int P, int GroupNo);

  // Offer to remember line I as a rule: the user assigned it and the rules would not give it.
  bool OfferRule(int I) const;
  // Adds "description contains Pattern" for line I's accounts before the other rules, saves the
  // rules and proposes them for the lines nobody assigned yet. False when they could not be
  // saved (the rule is then not kept).
  bool RememberRule(int I, const std::string& Pattern);
  // After the rules changed: the lines neither the user nor a rule assigned get what the rules
  // now give. Returns how many lines got a proposal.
  int Repropose();

  // What the combo boxes offer for line I: main accounts of the line's kind (income for money
  // in), that main account's sub accounts, every group; each by name.
  std::vector<const TMainActRec*> MainActsFor(int I) const;
  std::vector<const TSubActRec*> SubActsFor(int I) const;
  std::vector<const TGroupRec*> Groups() const;
  // The other books line I may be a transfer to or from (none for a split line).
  std::vector<const TBookRec*> TransferBooksFor(int I) const;
  std::string MainActText(int I) const;  // "" when not assigned; "Transfer to Savings" for a transfer
  std::string SubActText(int I) const;
  std::string GroupText(int I) const;
  static std::string TransferText(const TBookLists& L, const TReviewLine& Line);
  // The same of part P (P >= 0) of split line I: its own accounts, or the line's it follows.
  std::string PartMainActText(int I, int P) const;
  std::string PartSubActText(int I, int P) const;
  std::string PartGroupText(int I, int P) const;
  std::vector<const TSubActRec*> PartSubActsFor(int I, int P) const;
  static std::string StateText(const TReviewLine& Line);

  struct TSummary {
    int ToImport = 0;
    Currency In = 0, Out = 0;  // Out as a positive sum
  };
  TSummary Summary() const;
  std::string SummaryText() const;
  bool CanImport() const { return Summary().ToImport > 0; }

  // Writes the ticked lines (one change batch); Seen learns their FITIDs.
  TImportResult Write(TFitIdMemory& Seen);

 private:
  int Kind(int I) const { return R.Lines.at(I).Source.Amount > 0 ? 1 : 2; }
  const TImportRule* FittingRule(int I) const;
  void Changed(int I, bool WasAssigned);
  TPartProposal* Part(int I, int P);
  bool ChangePart(int I, int P, const std::function<bool(TPartProposal&)>& Change);
  std::vector<const TSubActRec*> SubActsOf(int MainActNo) const;

  TBookLists& L;
  TImportReview R;
  TImportRules& Rules;
  std::function<bool(const TImportRules&)> SaveRules;
};

// The message after a write: how many were written and skipped (or why nothing was).
std::string ImportResultText(const TImportResult& Result);
