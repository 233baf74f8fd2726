#include "BandReport.h"

#include <QHash>

QString PageFooterText(int Page, int PageCount) {
  return QStringLiteral("Page %1 of %2").arg(Page).arg(PageCount);
}

namespace {
TReportFreedHandler FreedHandler = nullptr;

// Runs per report; a report may be previewed and printed at once.
QHash<const TBandReport*, int>& BusyRuns() {
  static QHash<const TBandReport*, int> Runs;
  return Runs;
}
}  // namespace

bool ReportBusy(const TBandReport& Report) { return BusyRuns().value(&Report) > 0; }

void MarkReportBusy(const TBandReport& Report, bool Busy) {
  int& Runs = BusyRuns()[&Report];
  Runs += Busy ? 1 : -1;
  if (Runs <= 0) BusyRuns().remove(&Report);
}

TBandReport::~TBandReport() {
  if (FreedHandler) FreedHandler(this);
}

void SetReportFreedHandler(TReportFreedHandler Handler) { FreedHandler = Handler; }
