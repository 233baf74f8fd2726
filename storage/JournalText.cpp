/*
 * Turns the file manager's JournalFound state into a one-line note for a command, naming the
 * journal only by the last part of its path. Only the pending state, a change cut short that is
 * not yet rolled back, is marked as a problem; a foreign journal, or none, gives empty text.
 */
#include "JournalText.h"

namespace {
std::string NameOf(const std::string& Path) {
  // Only '/' is taken as a separator; a path without one is returned whole.
  const std::size_t Slash = Path.find_last_of('/');
  return Slash == std::string::npos ? Path : Path.substr(Slash + 1);
}
}  // namespace

TJournalText JournalText(const TFileManager& FM) {
  const std::string Journal = NameOf(FM.JournalPath);
  switch (FM.JournalFound) {
    case TFileManager::jfPending:
      return {"an unfinished change of " + std::to_string(FM.JournalRecords) + " records was cut short; its journal " +
                  Journal + " is beside the book: opening the book for writing (Quimbel Books, qbtool import) rolls "
                  "the change back",
              true};
    case TFileManager::jfRolledBack:
      return {"an unfinished change of " + std::to_string(FM.JournalRecords) + " records was rolled back (journal " +
              Journal + ")"};
    case TFileManager::jfCompleted:
      return {"the journal " + Journal + " of a change that was written completely is beside the book; opening the "
              "book for writing removes it"};
    case TFileManager::jfDamaged:
      return {"the journal " + Journal + " beside the book cannot be read; opening the book for writing keeps it aside "
              "and uses the book as it stands"};
    case TFileManager::jfForeign:
    case TFileManager::jfNone: break;
  }
  return {};
}

std::string DamagedText(const TFileManager& FM) {
  // While a journal is pending, its explanation replaces the general damage line.
  if (FM.JournalFound == TFileManager::jfPending) return JournalText(FM).Text;
  return "damaged: a list stream ends before its count of records";
}
