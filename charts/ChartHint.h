#pragma once
// The chart hint: a colour swatch and a bold text at a point, as wide as the text plus 26
// pixels, centred on the point and kept inside its window.
#include <QColor>
#include <QWidget>

class TChartHint : public QWidget {
  Q_OBJECT
 public:
  explicit TChartHint(QWidget* Parent);
  // Pos in the parent's coordinates: the hint's top centre.
  void ShowAt(QPoint Pos, const QString& Text, QColor Swatch);
  QString Text() const { return Text_; }
  QColor Swatch() const { return Swatch_; }

 protected:
  void paintEvent(QPaintEvent*) override;

 private:
  QString Text_;
  QColor Swatch_;
};
