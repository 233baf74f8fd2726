#pragma once
// The fonts of the bands, from the page setup's sizes. Sizes are held in pixels of the device
// the pages are laid out for, so the same layout can be drawn scaled on a screen.
#include <QFont>
#include <cmath>

#include "PageSetup.h"

struct TBandFonts {
  QFont Row, Bold, Title, TitleItalic, Info, Footer;
  TBandFonts(const TReportPageSetup& Setup, double Dpi) {
    auto Sized = [&](double Points) {
      QFont F(Setup.FontFamily);
      F.setPixelSize(std::max(1, int(std::lround(Points * Dpi / 72))));
      return F;
    };
    Row = Sized(Setup.RowPointSize * Setup.TableScale);
    Bold = Sized((Setup.RowPointSize + 1) * Setup.TableScale);
    Bold.setBold(true);
    Title = Sized(Setup.TitlePointSize);
    Title.setBold(true);
    TitleItalic = Title;
    TitleItalic.setItalic(true);
    Info = Sized(Setup.InfoPointSize);
    Footer = Sized(Setup.RowPointSize);
    Footer.setItalic(true);
  }
};
