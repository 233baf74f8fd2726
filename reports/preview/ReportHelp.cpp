/*
 * Holds the help handler in a function-local static; without one, showing a topic does nothing.
 */
#include "ReportHelp.h"

namespace {
std::function<void(int)>& Handler() {
  static std::function<void(int)> Show;
  return Show;
}
}  // namespace

void SetReportHelp(std::function<void(int)> Show) { Handler() = std::move(Show); }

void ShowReportHelp(int Topic) {
  if (Handler()) Handler()(Topic);
}
