/*
 * Answers "--version" and "--help" by printing to stdout and returning 0; any other command line
 * returns -1 so startup goes on.
 */
#include "InfoOptions.h"

#include <QCoreApplication>

#include <cstdio>
#include <cstring>

#include "AppPaths.h"

int AnswerInfoOption(int argc, char* argv[]) {
  // Only a lone argument counts: with a file name as well, or with none, this returns -1.
  if (argc != 2) return -1;
  const bool version = std::strcmp(argv[1], "--version") == 0;
  const bool help = std::strcmp(argv[1], "--help") == 0 || std::strcmp(argv[1], "-h") == 0;
  if (!version && !help) return -1;
  if (help) {
    std::printf("usage: QuimbelBooks [FILE.qbk]\n"
                "Opens the book file FILE, or the last book used when none is given. A file given\n"
                "while the program runs is handed to the running program.\n"
                "  --version  prints the version and the folder of the program's data\n"
                "  --help     prints this text\n");
    return 0;
  }
  // Without a display: the data folder is found beside the program, as the program finds it.
  QCoreApplication core(argc, argv);
  const std::string data = FindInstDir();
  // An empty path from FindInstDir prints "(not found)".
  std::printf("Quimbel Books %s\nProgram data: %s\n", QB_VERSION, data.empty() ? "(not found)" : data.c_str());
  return 0;
}
