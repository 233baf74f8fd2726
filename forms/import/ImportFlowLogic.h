#pragma once
// The steps of a statement import that need no window: which reader a file goes to, the book
// offered first, and the texts of the messages the flow shows.
#include <string>
#include <string_view>

#include "BookLists.h"
#include "ImportReview.h"
#include "Statement.h"

// The file's name says what it claims to be (.ofx/.qfx, .qif, .csv/.txt); any other name is
// judged by its content. A file that is not what it claims is then refused by its reader.
TStatementFormat FormatForFile(const std::string& Path, std::string_view Bytes);

// The one message for a reader's error: its text, then the offending line's number and text.
std::string StatementErrorText(const TStatementError& Error);

// The book the flow offers first: the first one shown in the book bar, else the first one;
// -1 when the file has none.
int DefaultImportBook(const TBookLists& L);

