#pragma once
// "--version" and "--help" on the program's command line: answered on stdout before any window
// (and before the single-instance hand-over, which would take them for a file name).

// The exit code when the command line is one of them, -1 otherwise.
int AnswerInfoOption(int argc, char* argv[]);
