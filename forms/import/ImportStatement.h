#pragma once
// File -> "Import Statement...": choose a file and a book, map a CSV file's columns, review the
// lines and write the ticked ones. No exception leaves it: a reader's error is one message.
#include <cstdint>
#include <string>

class QWidget;
struct TBookLists;

struct TImportOutcome {
  int Written = 0;             // transactions written
  std::int32_t FirstNew = 0;   // number of the first one written; 0 when no write was tried
};

// BookFile is the open book file's path: the rules and the imported FITIDs are kept under it.
TImportOutcome ImportStatement(QWidget* Parent, TBookLists& Lists, const std::string& BookFile);
