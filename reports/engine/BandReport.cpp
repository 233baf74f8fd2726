#include "BandReport.h"

QString PageFooterText(int Page, int PageCount) {
  return QStringLiteral("Page %1 of %2").arg(Page).arg(PageCount);
}
