#include "ChartImage.h"

#include <QFileInfo>
#include <QImage>
#include <QPageSize>
#include <QPdfWriter>
#include <QSvgGenerator>
#include <cmath>

#include "MoneyFormat.h"

QString AxisMoneyText(double Units) { return QString::fromStdString(FormatMoney(std::llround(Units * 10000.0))); }

void PaintChartPicture(QPainter& P, const QRectF& Area, const TChartPicture& Pic, TChartDrawer* Drawer) {
  TChartDrawer Local;
  TChartDrawer& D = Drawer ? *Drawer : Local;
  D.ValueText = AxisMoneyText;
  QRectF ChartArea = Area;
  if (Pic.Legend) {
    const double Scale = std::clamp(Area.width() / 900.0, 1.0, 4.0);
    const double H = CashFlowLegendSize(*Pic.Legend, Scale).height() + 12 * Scale;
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

bool SaveChartImage(const TChartPicture& Pic, const QString& Path, QSize Size, QString* Error) {
  const QString Suffix = QFileInfo(Path).suffix().toLower();
  const QRectF Area(QPointF(0, 0), QSizeF(Size));
  bool Ok = false;
  if (Suffix == QLatin1String("svg")) {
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
  } else if (Suffix == QLatin1String("pdf")) {
    QPdfWriter W(Path);
    W.setResolution(96);
    W.setPageSize(QPageSize(QSizeF(Size) * 72.0 / 96.0, QPageSize::Point));
    W.setPageMargins(QMarginsF(0, 0, 0, 0));
    QPainter P;
    if ((Ok = P.begin(&W))) {
      PaintChartPicture(P, Area, Pic);
      Ok = P.end();
    }
  } else {
    QImage Img(Size, QImage::Format_ARGB32);
    Img.fill(Qt::white);
    QPainter P(&Img);
    PaintChartPicture(P, Area, Pic);
    P.end();
    Ok = Img.save(Path, "PNG");
  }
  Ok = Ok && QFileInfo(Path).size() > 0;
  if (!Ok && Error) *Error = QStringLiteral("Unable to write the image ") + Path;
  return Ok;
}
