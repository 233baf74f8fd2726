#pragma once
// The grid's row background strips of one column set: one strip per drawing kind (normal,
// highlighted, disabled, opening balance, transfer), gradients already drawn, plus the text
// colour of every visible column in each kind. Key tells what it was built for.
#include "GridInfo.h"

#include <QColor>
#include <QImage>
#include <array>
#include <cstdint>
#include <vector>

// A drawing buffer of a logical size at the screen's pixel ratio, so that what is drawn into it
// stays sharp on a scaled screen. Copies out of it take their source in its own pixels (Source).
inline QImage ScreenBuffer(int width, int height, qreal dpr) {
  QImage image(qRound(qMax(1, width) * dpr), qRound(qMax(1, height) * dpr), QImage::Format_RGB32);
  image.setDevicePixelRatio(dpr);
  return image;
}
inline QSize LogicalSize(const QImage& image) { return image.deviceIndependentSize().toSize(); }
inline QRectF Source(const QImage& image, const QRect& logical) {
  const qreal r = image.devicePixelRatio();
  return QRectF(logical.x() * r, logical.y() * r, logical.width() * r, logical.height() * r);
}

class TQtRowBackgroundCache : public TRowBackgroundCache {
 public:
  void Resize(int width, int height) override {
    image = ScreenBuffer(width, height, dpr);
    key = 0;
  }

  qreal dpr = 1;  // the grid's pixel ratio when the strips were sized
  QImage image;
  std::uint64_t key = 0;
  std::vector<std::array<QColor, 5>> textColours;  // by collection position
};
