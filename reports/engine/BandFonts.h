#pragma once
// The fonts of the bands, from the page setup's sizes.
#include <QFont>

#include "PageSetup.h"

struct TBandFonts {
  QFont Row, Bold, Title, TitleItalic, Info, Footer;
  explicit TBandFonts(const TReportPageSetup& Setup) {
    Row = QFont(Setup.FontFamily);
    Row.setPointSizeF(Setup.RowPointSize);
    Bold = Row;
    Bold.setPointSizeF(Setup.RowPointSize + 1);
    Bold.setBold(true);
    Title = Row;
    Title.setPointSizeF(Setup.TitlePointSize);
    Title.setBold(true);
    TitleItalic = Title;
    TitleItalic.setItalic(true);
    Info = Row;
    Info.setPointSizeF(Setup.InfoPointSize);
    Footer = Row;
    Footer.setItalic(true);
  }
};
