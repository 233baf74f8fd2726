#pragma once
// qbtool import BOOK FILE --book NAME ...: a bank statement (OFX, QIF or CSV) into one book of a
// book file, through the same review as the program's import dialog. Lines are proposed an
// account by the book file's rules, then by the sub account whose name best matches, then by
// --income / --expense; duplicates and already imported lines are skipped; lines before the
// book's opening balance are refused. When a line that would be written has no account, every
// line is listed and nothing is written.
//
// --income and --expense take MAIN-SUB/GROUP: numbers ("100-1/4", the group also as "G4") or
// names ("Sales-Shop/General", without regard to letter case); a main account name holding "-"
// or a group name holding "/" must be given by number. --map columns count from 1.
#include "ExportCommand.h"  // TBookLoader

extern const char* const ImportUsage;

// Exit codes as the other commands: 0 done (or a dry run that would succeed), 1 the statement,
// the book or writing failed, or lines have no account; 2 password or usage.
int ImportCommand(int Argc, char** Argv, const TBookLoader& Load, const TRegionalSettings& Regional);
