#pragma once
// qbtool chart cashflow|accounts|summary|groups|books FILE [--range daily|weekly|monthly|quarterly]
//   [--kind income|expense] [--main NO] [--from YYYY-MM-DD --to YYYY-MM-DD] [--password P]
//   [--exclude-disabled] (--png OUT | --svg OUT | --format json)
// The chart data and drawing of the chart windows, without a window: the book as on a first start
// (nothing selected, every book shown), narrowed to the dates given; disabled transactions
// counted unless --exclude-disabled, as qbtool dump and export.
#include "ExportCommand.h"

extern const char* const ChartUsage;

// Exit codes as the other commands: 0 written, 1 the book or the output failed, 2 password or usage.
int ChartCommand(int Argc, char** Argv, const TBookLoader& Load, const TRegionalSettings& Regional);
