#pragma once
// What the band engine draws a page with: texts, lines and filled rectangles. A QPainter
// stands behind it for the preview, printers and Qt's PDF output; a canvas without a painter
// (a PDF writer of our own) takes only reports that draw no band themselves.
#include <QFont>
#include <QPen>
#include <QRectF>
#include <QString>

class QPainter;

class TBandCanvas {
 public:
  virtual ~TBandCanvas() = default;
  // The painter behind the canvas, for reports that draw bands themselves; null when none.
  virtual QPainter* Painter() { return nullptr; }
  virtual void SetFont(const QFont& Font) = 0;
  virtual void SetPen(const QPen& Pen) = 0;
  // Text's width in Font as this canvas draws it; below 0 when the canvas draws text as Qt
  // lays it out, so Qt's metrics measure it.
  virtual double Advance(const QFont& /*Font*/, const QString& /*Text*/) const { return -1; }
  virtual void DrawText(const QPointF& Baseline, const QString& Text) = 0;
  // One line of text aligned in Rect by Flags (Qt::Alignment).
  virtual void DrawText(const QRectF& Rect, int Flags, const QString& Text) = 0;
  virtual void DrawLine(const QPointF& From, const QPointF& To) = 0;
  virtual void FillRect(const QRectF& Rect, const QColor& Colour) = 0;
};

class TPainterCanvas : public TBandCanvas {
 public:
  explicit TPainterCanvas(QPainter& Painter) : P(Painter) {}
  QPainter* Painter() override { return &P; }
  void SetFont(const QFont& Font) override;
  void SetPen(const QPen& Pen) override;
  void DrawText(const QPointF& Baseline, const QString& Text) override;
  void DrawText(const QRectF& Rect, int Flags, const QString& Text) override;
  void DrawLine(const QPointF& From, const QPointF& To) override;
  void FillRect(const QRectF& Rect, const QColor& Colour) override;

 private:
  QPainter& P;
};
