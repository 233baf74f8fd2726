/*
 * Helpers shared by every qbtool command: spotting --help or -h, printing the usage to stdout, or
 * an error line with the usage to stderr.
 */
#include "CliUsage.h"

#include <cstdio>
#include <cstring>

bool AsksForHelp(int Argc, char** Argv, int From) {
  for (int I = From; I < Argc; ++I)
    if (std::strcmp(Argv[I], "--help") == 0 || std::strcmp(Argv[I], "-h") == 0) return true;
  return false;
}

int PrintHelp(const std::string& Usage) {
  std::fputs(Usage.c_str(), stdout);
  return 0;
}

int UsageError(const std::string& What, const std::string& Usage) {
  std::fprintf(stderr, "qbtool: %s\n%s", What.c_str(), Usage.c_str());
  return ExitUsage;
}
