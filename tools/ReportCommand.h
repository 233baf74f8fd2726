#pragma once
// qbtool report pl|asset BOOK [--detailed] [--from YYYY-MM-DD --to YYYY-MM-DD] [--zero] [--numbers]
//   [--sort-numbers] [--password P] [--exclude-disabled] (--pdf OUT | --format text|csv|json)
// The Profit & Loss or Asset report of a book as the reports dialog prints it, without a window:
// the book loaded as qbtool dump loads it (every book shown, nothing selected; disabled
// transactions counted unless --exclude-disabled), narrowed to the dates given, the lines built
// by the dialog's own code.
#include "ExportCommand.h"

extern const char* const ReportUsage;

// Exit codes as the other commands: 0 written, 1 the book or the output failed, 2 password or a
// command line that cannot be understood.
int ReportCommand(int Argc, char** Argv, const TBookLoader& Load, const TRegionalSettings& Regional);
