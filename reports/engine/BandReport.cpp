/*
 * Shared helpers for band reports: the page footer text, per-report busy counts, the single
 * freed-report callback and column placement.
 */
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

// The handler runs in the base destructor, after the derived part is gone, so it must not call the
// report's virtual functions.
TBandReport::~TBandReport() {
  if (FreedHandler) FreedHandler(this);
}

void SetReportFreedHandler(TReportFreedHandler Handler) { FreedHandler = Handler; }

QVector<TColumnPlace> PlaceColumns(const QVector<TReportColumn>& Columns, double Width, double Gap) {
  double Sum = 0;
  for (const TReportColumn& C : Columns) Sum += C.Width;
  const double Space = Width - Gap * Columns.size();
  QVector<TColumnPlace> Out;
  double Left = 0;
  for (const TReportColumn& C : Columns) {
    // Example: width 180, gap 2 and weights 1, 3, 1 leave 174 mm of space, giving widths 34.8,
    // 104.4 and 34.8 mm at lefts 0, 36.8 and 143.2.
    const double W = Sum > 0 && Space > 0 ? C.Width * Space / Sum : 0;
    Out.push_back({Left, W});
    Left += W + Gap;
  }
  return Out;
}
