#pragma once
// The Help buttons of the print windows open a help topic through the program's help, which
// the program hands in once; without it they do nothing.
#include <functional>

void SetReportHelp(std::function<void(int Topic)> Show);
void ShowReportHelp(int Topic);
