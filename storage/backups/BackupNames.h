#pragma once
// Where the dated copies of a book live and what they are called. Each book has a folder of its
// own under the backups folder, named after the book and a short hash of its full path, so that
// two books of one name in different folders never share copies. A copy is named after the book
// and the local time it was made: "Shop 2024-05-03 14-30-12.qbk" ("-2", "-3" after the time for
// further copies within the same second), so it can also be opened as a book.
#include <string>

#include "BackupClock.h"

// The book's full path as the copies' folder is keyed by: absolute, with "." and ".." and
// symbolic links resolved as far as the path exists.
std::string BookKeyPath(const std::string& Book);
// The book's file name without a final ".qbk" (any letter case).
std::string BookStem(const std::string& Book);
// "<stem>-<8 hex digits of a hash of BookKeyPath>".
std::string BackupFolderName(const std::string& Book);

std::string CopyFileName(const std::string& Stem, const TCivilTime& Stamp, int Sequence = 1);
// The time (and sequence) from a copy's file name; false for any other name.
bool ParseCopyFileName(const std::string& FileName, TCivilTime& Stamp, int& Sequence);
