/*
 * A bold-font child widget that floats over its parent. ShowAt sizes it to the text, clamps it
 * inside the parent and shows it on top, and paintEvent draws a bordered box with a swatch and the
 * text.
 */
#include "ChartHint.h"

#include <QApplication>
#include <QPainter>
#include <algorithm>

#include "ChartDraw.h"

TChartHint::TChartHint(QWidget* Parent) : QWidget(Parent) {
  QFont F = font();
  F.setBold(true);
  setFont(F);
  // Mouse events pass through to the chart beneath, so the hint never takes hover moves or clicks
  // from it.
  setAttribute(Qt::WA_TransparentForMouseEvents);
  hide();
}

void TChartHint::ShowAt(QPoint Pos, const QString& Text, QColor Swatch) {
  Text_ = Text;
  Swatch_ = Swatch;
  const QFontMetrics FM(font());
  const int W = FM.horizontalAdvance(Text) + 26, H = FM.height() + 6;
  const QWidget* P = parentWidget();
  int X = Pos.x() - W / 2, Y = Pos.y();
  // With a 100-pixel-wide parent, W of 60 and Pos.x of 95, X is 65, and min(65, 40) gives 40.
  X = std::max(0, std::min(X, P->width() - W));
  Y = std::max(0, std::min(Y, P->height() - H));
  setGeometry(X, Y, W, H);
  raise();
  show();
  update();
}

void TChartHint::paintEvent(QPaintEvent*) {
  QPainter P(this);
  P.fillRect(rect(), palette().color(QPalette::Base));
  P.setPen(palette().color(QPalette::Dark));
  P.drawRect(rect().adjusted(0, 0, -1, -1));
  DrawSwatch(P, QRectF(2, 3, 18, height() - 6), Swatch_);
  P.setPen(palette().color(QPalette::Text));
  P.drawText(QRect(22, 0, width() - 22, height()), Qt::AlignLeft | Qt::AlignVCenter, Text_);
}
