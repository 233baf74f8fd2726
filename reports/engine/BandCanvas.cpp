/*
 * TPainterCanvas forwards each drawing call unchanged to the QPainter it holds by reference, so
 * that painter must outlive the canvas and keeps the font and pen state.
 */
#include "BandCanvas.h"

#include <QPainter>

void TPainterCanvas::SetFont(const QFont& Font) { P.setFont(Font); }
void TPainterCanvas::SetPen(const QPen& Pen) { P.setPen(Pen); }
void TPainterCanvas::DrawText(const QPointF& Baseline, const QString& Text) { P.drawText(Baseline, Text); }
void TPainterCanvas::DrawText(const QRectF& Rect, int Flags, const QString& Text) { P.drawText(Rect, Flags, Text); }
void TPainterCanvas::DrawLine(const QPointF& From, const QPointF& To) { P.drawLine(From, To); }
void TPainterCanvas::FillRect(const QRectF& Rect, const QColor& Colour) { P.fillRect(Rect, Colour); }
