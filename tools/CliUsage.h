#pragma once
// How every qbtool command answers "--help" and a command line it cannot understand.
#include <string>

// Exit code for a command line that cannot be understood (also used for a wrong password).
constexpr int ExitUsage = 2;

// True when any argument from index From on is "--help" or "-h".
bool AsksForHelp(int Argc, char** Argv, int From);
// Prints the usage to stdout; returns 0.
int PrintHelp(const std::string& Usage);
// Prints "qbtool: What" and the usage to stderr; returns ExitUsage.
int UsageError(const std::string& What, const std::string& Usage);
