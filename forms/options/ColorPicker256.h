#pragma once
// TColorPicker256: the 256 entries of the program's palette as a 16 by 16 grid of boxes, and the
// "Colour Selector" dialog that picks one of them on a palette display.
#include <QDialog>
#include <functional>

#include "Types.h"

class QPushButton;

// The selection after an arrow key (Qt key code): 1 to the left or right, 16 up or down; a move
// that would leave 0..255, and any other key, keeps the index.
int MovePaletteSelection(int Index, int Key);

class TColorPicker256 : public QWidget {
  Q_OBJECT
 public:
  static constexpr int BoxSize = 16;
  static constexpr int Padding = 4;
  static constexpr int Side = 16 * BoxSize + 17 * Padding + 1;  // 325

  explicit TColorPicker256(QWidget* parent = nullptr);
  int Index() const { return index_; }
  void SetIndex(int index);
  // The entry whose box lies under a point of the control, -1 between boxes.
  static int IndexAt(QPoint p);
  static QRect BoxRect(int index);

  std::function<void(int Index, TColor Colour)> OnColorChange;

  QSize sizeHint() const override { return {Side, Side}; }

 protected:
  void paintEvent(QPaintEvent*) override;
  void mousePressEvent(QMouseEvent*) override;
  void keyPressEvent(QKeyEvent*) override;

 private:
  int index_ = 0;
};

class TColourSelector : public QDialog {
  Q_OBJECT
 public:
  explicit TColourSelector(int index, QWidget* parent = nullptr);
  TColorPicker256* Picker = nullptr;
  QWidget* Preview = nullptr;  // 75 by 75 pixels
  QPushButton* OKBtn = nullptr;
  QPushButton* CancelBtn = nullptr;

 private:
  void ShowPreview();
};

// "Colour Selector" opened at Index; on OK the entry chosen and its palette-relative colour.
bool PickPaletteColour(int& Index, TColor& Colour, QWidget* parent = nullptr);
