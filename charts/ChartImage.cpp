/*
 * Renders a TChartPicture to a painter and to files. PaintChartPicture cuts a legend band off the
 * bottom and hands the rest to a TChartDrawer. SaveChartImage sends the picture to an SVG
 * generator, to a QImage saved as PNG, or to a one-page chart report written through QPdfWriter.
 */
#include "ChartImage.h"

#include <QDir>
#include <QFileInfo>
#include <QImage>
#include <QPageSize>
#include <QPdfWriter>
#include <QSvgGenerator>
#include <cmath>

#include "ChartReport.h"
#include "MoneyFormat.h"

// FormatMoney takes the amount times 10000, rounded, so 12.5 units is passed as 125000.
QString AxisMoneyText(double Units) { return QString::fromStdString(FormatMoney(std::llround(Units * 10000.0))); }

void PaintChartPicture(QPainter& P, const QRectF& Area, const TChartPicture& Pic, TChartDrawer* Drawer) {
  TChartDrawer Local;
  // Without a drawer, a local one paints and is then discarded, so no hit positions are kept.
  TChartDrawer& D = Drawer ? *Drawer : Local;
  D.ValueText = AxisMoneyText;
  QRectF ChartArea = Area;
  if (Pic.Legend) {
    // The legend grows with the width, from 1 at 900 pixels or less to 4 at 3600 or more; 1800
    // wide gives 2.
    const double Scale = std::clamp(Area.width() / 900.0, 1.0, 4.0);
    const double H = CashFlowLegendSize(*Pic.Legend, Scale).height() + 12 * Scale;
    // The chart keeps what is left above the band, which is the legend's height plus 12 scaled
    // pixels.
    ChartArea.setBottom(Area.bottom() - H);
    QRectF Band(Area.left(), ChartArea.bottom(), Area.width(), H);
    P.fillRect(Band, Pic.LegendPanel);
    DrawCashFlowLegend(P, Band, *Pic.Legend, Scale);
  }
  D.Draw(P, ChartArea, Pic.Model, Pic.View);
}

void FollowColourMode(TChartPicture& Pic, TColourMode Mode, QColor ButtonFace) {
  Pic.Model.Gradient = Mode == cmHighColour;
  Pic.LegendPanel = Pic.Model.Gradient ? QColor(Qt::white) : ButtonFace;
}

QString ImageSuffix(TImageFormat Format) {
  switch (Format) {
    case TImageFormat::Svg: return QStringLiteral("svg");
    case TImageFormat::Pdf: return QStringLiteral("pdf");
    case TImageFormat::Png: break;
  }
  return QStringLiteral("png");
}

TImageFormat ImageFormatOf(const QString& Path) {
  const QString Suffix = QFileInfo(Path).suffix().toLower();
  if (Suffix == QLatin1String("svg")) return TImageFormat::Svg;
  if (Suffix == QLatin1String("pdf")) return TImageFormat::Pdf;
  return TImageFormat::Png;
}

QString ChartImagePath(const QString& Path, TImageFormat Format) {
  const QFileInfo Info(Path);
  QString Name = Info.fileName().trimmed();
  while (Name.endsWith(QLatin1Char('.'))) Name.chop(1);
  Name = Name.trimmed();
  if (Name.isEmpty()) Name = QStringLiteral("Chart");
  const QString Suffix = ImageSuffix(Format);
  // The comparison ignores case, so "plot.SVG" stays as it is for SVG, while "plot.png" saved as
  // PDF becomes "plot.png.pdf".
  if (QFileInfo(Name).suffix().compare(Suffix, Qt::CaseInsensitive) != 0) Name += QLatin1Char('.') + Suffix;
  return Info.dir().filePath(Name);
}

namespace {
// The picture as a one-page chart report whose paper is the picture's size (96 dpi), no margins.
bool SavePdf(const TChartPicture& Pic, const QString& Path, QSize Size) {
  TChartReport R;
  R.Mode = TChartReport::Image;
  R.Picture = Pic;
  // The page is 96 pixels to the inch and 25.4 mm to the inch, so an 800 x 500 picture gives about
  // 211.7 x 132.3 mm.
  R.Setup.Paper = QPageSize(QSizeF(Size) * 25.4 / 96, QPageSize::Millimeter, QString(), QPageSize::ExactMatch);
  R.Setup.LeftMargin = R.Setup.RightMargin = R.Setup.TopMargin = R.Setup.BottomMargin = 0;
  QPdfWriter W(Path);
  W.setTitle(Pic.Model.Title);
  return R.Print(&W);
}
}  // namespace

bool SaveChartImage(const TChartPicture& Pic, const QString& Path, QSize Size, QString* Error) {
  return SaveChartImage(Pic, Path, Size, ImageFormatOf(Path), Error);
}

bool SaveChartImage(const TChartPicture& Pic, const QString& Path, QSize Size, TImageFormat Format, QString* Error) {
  const QRectF Area(QPointF(0, 0), QSizeF(Size));
  bool Ok = false;
  if (Format == TImageFormat::Svg) {
    QSvgGenerator G;
    G.setFileName(Path);
    G.setSize(Size);
    G.setViewBox(Area);
    G.setTitle(Pic.Model.Title);
    QPainter P;
    if ((Ok = P.begin(&G))) {
      PaintChartPicture(P, Area, Pic);
      Ok = P.end();
    }
  } else if (Format == TImageFormat::Pdf) {
    Ok = SavePdf(Pic, Path, Size);
  } else {
    QImage Img(Size, QImage::Format_ARGB32);
    // The image is filled with white first, because a new ARGB32 image holds undefined pixels.
    Img.fill(Qt::white);
    QPainter P(&Img);
    PaintChartPicture(P, Area, Pic);
    P.end();
    Ok = Img.save(Path, "PNG");
  }
  // A writer that reported success but left an empty or missing file still counts as a failure.
  Ok = Ok && QFileInfo(Path).size() > 0;
  if (!Ok && Error) *Error = QStringLiteral("Unable to write the image ") + Path;
  return Ok;
}
