#pragma once
// What the journal found beside a book means to a qbtool command: a change cut short that only an
// open for writing rolls back (a problem), a journal left over from a finished change or a damaged
// one (notes), or nothing.
#include <string>

#include "FileManager.h"

struct TJournalText {
  std::string Text;
  bool Problem = false;
};

TJournalText JournalText(const TFileManager& FM);
// The error line of a command that refuses a book the load marked damaged.
std::string DamagedText(const TFileManager& FM);
