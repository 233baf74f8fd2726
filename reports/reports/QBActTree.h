#pragma once
// The line control of the Profit & Loss and Asset reports: a label from the left and an amount
// from the right, each indented in widths of "X" in the control's font, with a rule above the
// amount on total lines.
#include <QColor>
#include <QFont>
#include <QString>

class QPainter;
class QRectF;

struct TQRQBActTree {
  QString Text1;       // label
  QString Text2;       // amount
  int Indent1 = 0;     // label indent, in "X" widths until printed
  int Indent2 = 0;     // value indent
  bool TotalLine = false;
  QFont Font;
  QColor Colour = Qt::white;

  // Draws into Rect (device units). Turns the indents into device units in place, so a line's
  // indents are set afresh before each print.
  void Print(QPainter& Painter, const QRectF& Rect);
};
