#pragma once
// The band engine's canvas on a page of our own PDF writer: texts in the standard fonts,
// lines and filled rectangles, in the layout's pixels with the origin at the top left corner
// of the printable area. Fonts must map onto a standard font (StandardPdfFont).
#include <QColor>
#include <QPointF>
#include <vector>

#include "BandCanvas.h"
#include "PdfDocument.h"

class TPdfCanvas : public TBandCanvas {
 public:
  // Origin: the printable area's top left corner in points from the page's top left.
  TPdfCanvas(TPdfDocument& Document, double Dpi, const QPointF& Origin, double PageHeight);
  // Around each page: a page's stream starts in PDF's initial graphics state.
  void BeginPage();
  void EndPage();

  void SetFont(const QFont& Font) override;
  void SetPen(const QPen& Pen) override;
  double Advance(const QFont& Font, const QString& Text) const override;
  void DrawText(const QPointF& Baseline, const QString& Text) override;
  void DrawText(const QRectF& Rect, int Flags, const QString& Text) override;
  void DrawLine(const QPointF& From, const QPointF& To) override;
  void FillRect(const QRectF& Rect, const QColor& Colour) override;

 private:
  struct TFontUse {
    int Index;         // standard font
    double PixelSize;  // in the layout's pixels
  };
  TFontUse Use(const QFont& Font) const;
  double X(double Px) const { return Origin.x() + Px * Scale; }
  double Y(double Px) const { return PageHeight - Origin.y() - Px * Scale; }
  void EndText();
  void SetFill(QRgb Colour);
  void AppendColour(QRgb Colour, const char* Operator);

  TPdfDocument& Doc;
  double Scale;  // points per pixel
  QPointF Origin;
  double PageHeight;
  // Fonts met so far: comparing a font is cheaper than resolving it again.
  mutable std::vector<std::pair<QFont, TFontUse>> Known;
  TFontUse Font{0, 0};
  QRgb Pen = qRgb(0, 0, 0);
  double PenWidth = 0;  // pixels
  // What the page's stream has set.
  bool InText = false;
  double LineX = 0, LineY = 0;  // the text line's start, points
  int StreamFont = -1;
  double StreamSize = -1;
  QRgb Fill = qRgb(0, 0, 0), Stroke = qRgb(0, 0, 0);
  double StreamWidth = -1;
};
