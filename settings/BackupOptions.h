#pragma once
// Where the dated backup copies of books go, and the option that says how many of the newest
// copies of a book are kept (besides one a day for 30 days and one a month for a year).
#include <string>

constexpr int DefaultBackupsKept = 10;
constexpr int MaxBackupsKept = 999;

// The backups folder under the user's data folder: UserFolder + "/Backups" (not created here).
std::string BackupsFolder(const std::string& UserFolder);
// The option "BackupsKept" under the program's key: DefaultBackupsKept when missing, and kept
// within 1 to MaxBackupsKept.
int BackupsKept();
void SetBackupsKept(int Count);
