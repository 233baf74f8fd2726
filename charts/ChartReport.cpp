/*
 * Lays out and draws the pages of a printed chart and lets the band engine run them. Print wraps
 * the report in a TChartBandReport and hands it to TPageRun. The band engine asks for one row per
 * page, each as tall as the printable area, and DrawBand moves the painter to that row and calls
 * DrawPage with the row index as the page. DrawPage either scales the whole picture onto the page
 * (Image mode) or draws the title band, then an optional legend band at the foot or list column at
 * the right, and puts the chart in what is left. Print clears LegendLeftOut and DrawPage sets it;
 * DrawPage recomputes LegendBox on every page.
 */
#include "ChartReport.h"

#include <QFontMetricsF>
#include <algorithm>
#include <cmath>

#include "MoneyFormat.h"
#include "PageRun.h"

const char* const LegendTooNarrowText =
    "The paper size you have selected is too narrow to fit the chart legend.  To fix this, either choose a larger "
    "paper size or decrease the margins.\r\rThe legend will not be printed.";

namespace {
// A 10-point line is about 3.53 mm tall, and list rows take 1.5 times that, about 5.29 mm.
constexpr double ListPointMm = 10 * 25.4 / 72;  // 10-point list entries
constexpr double TitleBandMm = 22;
constexpr double ListWidthMm = 70;

QFont Arial(double Px, bool Bold = false) {
  QFont F(QStringLiteral("Arial"));
  F.setPixelSize(std::max(1, int(std::lround(Px))));
  F.setBold(Bold);
  return F;
}
}  // namespace

// Takes the printable height less the title band and a 12 mm reserve and divides it into list
// rows. For example, 250 mm gives 250 - 22 - 12 = 216 mm, and 216 / 5.29 = 40.8, so 40 entries.
// The result is at least 1, so PageCount never divides by zero.
int TChartReport::EntriesPerPage() const {
  const double ListH = Setup.PrintableHeight() - TitleBandMm - 12;
  return std::max(1, int(ListH / (ListPointMm * 1.5)));
}

// Divides with rounding up: 85 entries at 40 a page gives (85 + 39) / 40 = 3 pages. An empty list
// still gives one page, which carries the chart.
int TChartReport::PageCount() const {
  if (Mode != List) return 1;
  const int N = int(ListEntries.size()), Per = EntriesPerPage();
  return std::max(1, (N + Per - 1) / Per);
}

bool TChartReport::Print(QPagedPaintDevice* Device) {
  // Cleared first so the flag describes this run only; DrawPage sets it when a legend does not
  // fit.
  LegendLeftOut = false;
  const TChartBandReport Bands(*this);
  TPageRun Run(Bands, Setup);
  return Run.RunToEnd(Device);
}

// Every other band has no height, so each row fills the printable area. Because RowCount equals
// PageCount, each row is one page.
double TChartBandReport::BandHeight(TBand Band, int) const {
  // The chart page draws its own title band and page number.
  return Band == TBand::Row ? Chart.Setup.PrintableHeight() : 0;
}

bool TChartBandReport::DrawBand(QPainter& P, TBand Band, int Row, const QRectF& Rect, double PxPerMm, int) const {
  if (Band != TBand::Row) return true;  // nothing else on a chart page
  P.save();
  // DrawPage draws from (0, 0), so the painter is moved to the row's corner first.
  P.translate(Rect.topLeft());
  Chart.DrawPage(P, Row, PxPerMm);
  P.restore();
  return true;
}

void TChartReport::DrawPage(QPainter& P, int Page, double PxPerMm) {
  const QRectF Area(0, 0, Setup.PrintableWidth() * PxPerMm, Setup.PrintableHeight() * PxPerMm);
  const double Mm = PxPerMm;
  P.save();
  if (Mode == Image) {
    // K turns 96 dpi layout pixels into device pixels. At 600 dpi PxPerMm is 23.62 and K = 23.62 /
    // 3.78 = 6.25.
    const double K = Mm / (96 / 25.4);  // laid out as on a 96 dpi screen
    P.scale(K, K);
    // Dividing the area by K gives a rectangle in 96 dpi units that fills Area once it is scaled.
    PaintChartPicture(P, QRectF(0, 0, Area.width() / K, Area.height() / K), Picture);
    P.restore();
    return;
  }
  // Title band.
  P.setPen(Qt::black);
  P.setFont(Arial(3.5 * Mm));
  const QRectF Band(Area.left(), Area.top(), Area.width(), TitleBandMm * Mm);
  // The file line takes the left half and the print time takes the right half, both in the band's
  // top 5 mm.
  P.drawText(QRectF(Band.left(), Band.top(), Band.width() / 2, 5 * Mm), Qt::AlignLeft | Qt::AlignTop, FileLine);
  P.drawText(QRectF(Band.center().x(), Band.top(), Band.width() / 2, 5 * Mm), Qt::AlignRight | Qt::AlignTop,
             QStringLiteral("Printed on ") + QString::fromStdString(FormatDateTime(Printed.date().year(), Printed.date().month(), Printed.date().day(),
                                                                                    Printed.time().hour(), Printed.time().minute())));
  P.setFont(Arial(5.5 * Mm, true));
  P.setPen(QColor(0, 0, 255));
  P.drawText(QRectF(Band.left(), Band.top() + 6 * Mm, Band.width(), 8 * Mm), Qt::AlignCenter, Title);
  P.setFont(Arial(4 * Mm));
  P.setPen(Qt::black);
  P.drawText(QRectF(Band.left(), Band.top() + 14 * Mm, Band.width(), 6 * Mm), Qt::AlignCenter, SubTitle);

  QRectF ChartArea(Area.left(), Band.bottom(), Area.width(), Area.height() - Band.height());
  // Works on a copy, so the report's own Picture keeps its title and legend; Legend mode still
  // reads Picture.Legend below.
  TChartPicture Pic = Picture;
  Pic.Model.Title.clear();  // the title band carries it
  Pic.Model.Gradient = Background;
  Pic.Legend.reset();
  // The chart and its legend are laid out as on a 96 dpi screen and scaled onto the page, so
  // their fonts and lines keep their size on paper whatever the device's resolution (a preview
  // lays out at the printer's, a PDF at its own).
  const double K = Mm / (96 / 25.4);
  LegendBox = QRectF();
  // The legend band is as tall as the legend plus its shadow plus 4 mm, and the chart area gives
  // up that height at its bottom.
  if (Mode == Legend && Picture.Legend) {
    const QSizeF Need = PrintedLegendSize(*Picture.Legend, K);
    const double Shadow = PrintedLegendShadow * K;
    const double H = Need.height() + Shadow + 4 * Mm;
    ChartArea.setBottom(Area.bottom() - H);
    const QRectF LegendBand(Area.left(), ChartArea.bottom(), Area.width(), H);
    P.fillRect(LegendBand, Background ? QColor(70, 130, 183) : QColor(Qt::white));
    // When the legend is too wide, the band is still filled, LegendLeftOut is set and LegendBox
    // stays empty.
    if (Need.width() + Shadow > LegendBand.width()) {
      LegendLeftOut = true;
    } else {
      // Centres the legend with its shadow in the band; the stored box has the legend's size
      // without the shadow.
      LegendBox = QRectF(QPointF(LegendBand.center().x() - (Need.width() + Shadow) / 2,
                                 LegendBand.center().y() - (Need.height() + Shadow) / 2),
                         Need);
      DrawPrintedLegend(P, LegendBox.topLeft(), *Picture.Legend, K);
    }
  }
  if (Mode == List) {
    // The list column is 70 mm wide at the right edge. It starts 2 mm under the title band and
    // stops 10 mm above the foot, where the page number goes. The chart keeps the rest less a 4 mm
    // gap.
    const QRectF List(Area.right() - ListWidthMm * Mm, ChartArea.top() + 2 * Mm, ListWidthMm * Mm, ChartArea.height() - 10 * Mm);
    ChartArea.setRight(List.left() - 4 * Mm);
    const int Per = EntriesPerPage();
    P.setFont(Arial(ListPointMm * Mm));
    const double Row = ListPointMm * 1.5 * Mm;
    // Starts at this page's first entry: with 40 a page, the second page (Page 1) shows entries 40
    // to 79.
    for (int I = Page * Per, R = 0; I < int(ListEntries.size()) && R < Per; ++I, ++R) {
      const double Y = List.top() + R * Row;
      // The swatch is 4.5 mm wide and the text starts 6 mm in.
      DrawSwatch(P, QRectF(List.left(), Y + Row * 0.15, 18 * Mm * 0.25, Row * 0.7), ListEntries[std::size_t(I)].first);
      P.setPen(Qt::black);
      P.drawText(QRectF(List.left() + 6 * Mm, Y, List.width() - 6 * Mm, Row), Qt::AlignLeft | Qt::AlignVCenter,
                 ListEntries[std::size_t(I)].second);
    }
    P.setFont(Arial(3.5 * Mm));
    P.drawText(QRectF(List.left(), Area.bottom() - 6 * Mm, List.width(), 6 * Mm), Qt::AlignRight | Qt::AlignVCenter,
               QStringLiteral("Page %1 of %2").arg(Page + 1).arg(PageCount()));
  }
  // The chart is painted in 96 dpi units and scaled by K, as in Image mode.
  P.translate(ChartArea.topLeft());
  P.scale(K, K);
  PaintChartPicture(P, QRectF(0, 0, ChartArea.width() / K, ChartArea.height() / K), Pic);
  P.restore();
}
