#pragma once
// qbtool backups BOOK [--recheck] [--password P]   the book's dated copies, as the restore window lists them
// qbtool backup BOOK [--password P]                a dated copy of the book now, checked and kept by the rule
// qbtool restore BOOK COPY [--password P]          the copy (a file name from the list, or a path) in the
//                                                  book's place; the book as it is is kept as a copy first
// The copies are in the backups folder under the program's data folder ($QB_USER_DATA_DIR moves it),
// kept by the rule and the "keep the last N" option of the program.
extern const char* const BackupsUsage;
extern const char* const BackupUsage;
extern const char* const RestoreUsage;

// Argv[1] is "backups", "backup" or "restore". Exit codes: 0 done, 1 the copy or the book failed,
// 2 a wrong or missing password or a command line that cannot be understood.
int BackupCommand(int Argc, char** Argv);
