/*
 * Builds the Qt page layout from the paper, orientation and millimetre margins; the printable
 * sizes come from its paint rect, which follows the orientation.
 */
#include "PageSetup.h"

#include <QRectF>

QPageLayout TReportPageSetup::Layout() const {
  return QPageLayout(Paper, Orientation, QMarginsF(LeftMargin, TopMargin, RightMargin, BottomMargin),
                     QPageLayout::Millimeter);
}

double TReportPageSetup::PrintableWidth() const {
  return Layout().paintRect(QPageLayout::Millimeter).width();
}

double TReportPageSetup::PrintableHeight() const {
  return Layout().paintRect(QPageLayout::Millimeter).height();
}
