#pragma once
// A whole chart as its window shows it (the chart and, for the cash flow chart, the legend under
// it), painted into any rectangle, and saved as PNG, SVG or PDF.
#include <QSize>
#include <QString>
#include <optional>

#include "CashFlowLegend.h"
#include "ChartDraw.h"
#include "Types.h"

struct TChartPicture {
  TChartModel Model;
  TChartView View;
  std::optional<TCashFlowLegend> Legend;
  QColor LegendPanel = Qt::white;  // behind the legend box
};

// On 256 colours or fewer the chart has no gradient and the legend panel takes ButtonFace.
void FollowColourMode(TChartPicture& Pic, TColourMode Mode, QColor ButtonFace);

// Money values on the value axis, as the windows show them.
QString AxisMoneyText(double Units);
// Paints the picture; Drawer (when given) keeps where the points went.
void PaintChartPicture(QPainter& P, const QRectF& Area, const TChartPicture& Pic, TChartDrawer* Drawer = nullptr);
enum class TImageFormat { Png, Svg, Pdf };
// "png", "svg" or "pdf".
QString ImageSuffix(TImageFormat Format);
// By a file's suffix; PNG for any other.
TImageFormat ImageFormatOf(const QString& Path);
// The file a picture of Format goes to when the user chose Path: the name trimmed, and the
// format's suffix added unless the name ends in it ("Chart " as SVG: "Chart.svg").
QString ChartImagePath(const QString& Path, TImageFormat Format);

// One page the size of the picture for a PDF, drawn through the report engine as charts are
// printed. False with a message when the file cannot be written.
bool SaveChartImage(const TChartPicture& Pic, const QString& Path, QSize Size, TImageFormat Format, QString* Error);
// By the file's suffix: .png, .svg or .pdf.
bool SaveChartImage(const TChartPicture& Pic, const QString& Path, QSize Size, QString* Error);
