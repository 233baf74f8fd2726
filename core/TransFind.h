#pragma once
// The criteria of the transaction selection and the FindMatch marks they give. The dialog holds
// one TTransFindCriteria for what its controls show and one for the criteria last applied
// ("Edit Search" reads the latter); everything here works on the lists alone.
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

#include "TransList.h"

// Operator codes of the number, reference and amount criteria (as in the remembered record).
enum : std::uint8_t { foAll = 0, foEqual = 1, foGreater = 2, foLess = 3, foBetween = 4 };
// Kind: 0 all, 1 income, 2 expense. State: 0 all, 1 enabled, 2 disabled.
// Transfers: 0 include, 1 exclude, 2 only.
enum : std::uint8_t { fkAll = 0, fkIncome = 1, fkExpense = 2 };
enum : std::uint8_t { fsAll = 0, fsEnabled = 1, fsDisabled = 2 };
enum : std::uint8_t { ftInclude = 0, ftExclude = 1, ftOnly = 2 };

struct TTransFindCriteria {
  bool Detailed = false;
  // Quick page: 0, empty or false leaves a criterion off.
  std::int32_t QuickNumber = 0;
  std::string QuickReference;
  Currency QuickAmount = 0;
  bool QuickDisabledOnly = false;
  bool QuickTransfersOnly = false;
  // Detailed page.
  std::uint8_t Kind = fkAll;
  std::uint8_t State = fsAll;
  std::uint8_t Transfers = ftInclude;
  std::uint8_t NumberOp = foAll;
  std::int32_t Number1 = 0, Number2 = 0;
  std::uint8_t RefOp = foAll;
  std::string Ref1, Ref2;
  std::uint8_t AmountOp = foAll;
  Currency Amount1 = 0, Amount2 = 0;
  // "Notes contain": part of Details, letters compared without regard to case; empty is off.
  std::string NotesContain;

  void Clear() { *this = TTransFindCriteria(); }
  // Disabled transactions count in the list totals while this selection is in force.
  bool IncludesDisabled() const { return Detailed ? State == fsDisabled : QuickDisabledOnly; }
  // What is remembered on OK: the page's own fields only, operands only where used.
  TTransFindCriteria Remembered() const;
};

// Reference order: byte by byte in the book file's code page, a text that begins another is
// the smaller. Negative, 0 or positive.
int CompareReference(std::string_view A, std::string_view B);

// Needle prepared once for NotesMatch (folded to lower case, in the file's code page).
std::string FoldNotesNeedle(std::string_view Text);
// Details contains the folded needle, letters compared without regard to case.
bool NotesMatch(std::string_view Details, std::string_view FoldedNeedle);

// One transaction against the criteria. OpenBalResult is what an opening balance gets (see
// OpenBalFindMatch); the other kinds are tested by the page's rules.
class TTransFinder {
 public:
  TTransFinder(const TTransFindCriteria& C, bool OpenBalResult);
  bool Matches(const TTransRec& R) const;
  // The criteria compare references (which lie on a record's second cache line).
  bool ReadsReference() const;

 private:
  bool QuickMatches(const TTransRec& R) const;
  bool DetailedMatches(const TTransRec& R) const;
  const TTransFindCriteria& C;
  bool OpenBal;
  std::string Needle;
};

// What an opening balance gets from these criteria; FileOpen: a book file is open. Reads
// UseOpenBalInSel and AnySelectionActive() as they are now (before the caller sets
// TransSelActive).
bool OpenBalFindMatch(const TTransFindCriteria& C, bool FileOpen);

// FindMatch of every transaction of the master list. Progress, when given, gets 5 + i*55/n
// after the transaction with index i of n (only when the figure changes).
void ComputeFindMatch(TTransList& Trans, const TTransFindCriteria& C, bool FileOpen,
                      const std::function<void(int)>& Progress = {});

// OK of the transaction selection dialog on the lists: FindMatch of every transaction with
// progress 5..59, then 60, FindIncludesDisabled, ApplyFilter, 70. The caller sets TransSelActive
// and remembers C.Remembered().
void ApplyTransactionSelection(TTransList& Trans, const TTransFindCriteria& C, bool FileOpen,
                               const std::function<void(int)>& Progress = {});
