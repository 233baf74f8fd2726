#pragma once
// The whole check of a book file, as qbtool check runs it and as every backup copy is checked
// after it is written: the compound file's own structure, then the book loaded read-only (counts,
// streams cut short, links between records, the program's load sequence). Nothing is written.
#include <string>
#include <vector>

#include "BookLists.h"

class TFileManager;

struct TBookVerdict {
  bool Loaded = false;              // the file opened and its lists could be read
  std::vector<std::string> Problems;  // one line each; empty and Loaded: the book is sound
  std::vector<std::string> Notes;     // worth saying, not a fault
  int Transactions = 0;
  bool Sound() const { return Loaded && Problems.empty(); }
  // "sound", or "damaged: " and the first problem.
  std::string Summary() const;
};

// The compound file's structure (problems and notes into V); false when it does not open at all.
bool ValidateCompoundFile(const std::string& File, TBookVerdict& V);
// The checks of a book FM has just loaded (Open with loading) into L; runs the load sequence.
void CheckLoadedBook(TBookLists& L, const TFileManager& FM, TBookVerdict& V);
// Both, on a file opened read-only without asking for its password (the caller has already
// passed the book's gate, or is a tool given the password).
TBookVerdict CheckBookFile(const std::string& File);
