/*
 * Paints one report line: a filled background, the label from the left, the amount from the right,
 * and a hair rule above the amount on total lines. Print rewrites Indent1 and Indent2 from "X"
 * widths into device units.
 */
#include "QBActTree.h"

#include <QFontMetricsF>
#include <QPainter>

void TQRQBActTree::Print(QPainter& Painter, const QRectF& Rect) {
  QFont Regular = Font;
  Regular.setBold(false);
  Regular.setItalic(false);
  const QFontMetricsF XMetrics(Regular);  // fonts are sized in the layout's pixels
  const double XWidth = XMetrics.horizontalAdvance(QLatin1Char('X'));
  // The "X" is measured in the plain face even for bold or italic lines: Indent1 4 with an "X" 12
  // pixels wide becomes 48.
  Indent1 = qRound(Indent1 * XWidth);
  Indent2 = qRound(Indent2 * XWidth);

  Painter.save();
  Painter.setPen(Qt::NoPen);
  Painter.setBrush(Colour);
  Painter.drawRect(Rect);
  Painter.setPen(Qt::black);
  Painter.setFont(Font);
  const int Flags = Qt::AlignVCenter | Qt::TextSingleLine;
  Painter.drawText(Rect.adjusted(Indent1, 0, 0, 0), Flags | Qt::AlignLeft, Text1);
  Painter.drawText(Rect.adjusted(0, 0, -Indent2, 0), Flags | Qt::AlignRight, Text2);
  if (TotalLine) {
    const QFontMetricsF Metrics(Font);
    const double Right = Rect.right() - Indent2;
    // The rule sits a tenth of an "X" height below the top of the rectangle.
    const double Y = Rect.top() + XMetrics.boundingRect(QLatin1Char('X')).height() / 10;
    // One pixel of the printer: a hair line on any device.
    Painter.setPen(QPen(Qt::black, 0));
    Painter.drawLine(QPointF(Right - Metrics.horizontalAdvance(Text2), Y), QPointF(Right, Y));
  }
  Painter.restore();
}
