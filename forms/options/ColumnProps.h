#pragma once
// "Column Properties": visibility, width and colours of the columns of the five worksheets.
#include <QDialog>
#include <QFont>
#include <functional>
#include <memory>

#include "ColumnPropsLogic.h"

class QCheckBox;
class QListWidget;
class QPushButton;
class QSpinBox;
class QTabBar;
class QGroupBox;

// The one-row "Sample" grid: the selected column's title button and a "Sample" cell in its
// colours, font, alignment and width. A left click on the title gives the default width, a right
// click the width in force.
class TColumnSample : public QWidget {
  Q_OBJECT
 public:
  explicit TColumnSample(QWidget* parent = nullptr);
  void Show(const TColProperty& Column, std::int32_t Width, const QFont& Font);
  std::function<void(bool InForce)> OnTitleClick;
  QSize sizeHint() const override;

 protected:
  void paintEvent(QPaintEvent*) override;
  void mousePressEvent(QMouseEvent*) override;

 private:
  TColProperty col_;
  std::int32_t width_ = 50;
};

class TColumnProps : public QDialog {
  Q_OBJECT
 public:
  // Columns: the main window's five collections; Sheet: the worksheet shown there; Font: the
  // font of the sample.
  TColumnProps(const TColumnSetRefs& Columns, TColourMode Mode, int Sheet, const QFont& Font,
               QWidget* parent = nullptr);
  ~TColumnProps() override;

  TColumnPropsLogic Logic;
  bool Note = false;  // an Apply or OK put changed columns into the worksheets

  QTabBar* TabControl1 = nullptr;
  QListWidget* ColumnList = nullptr;
  QGroupBox* PropertiesGroup = nullptr;
  QCheckBox* VisibleBox = nullptr;
  QSpinBox* WidthEdit = nullptr;
  QPushButton* FontColourBtn = nullptr;
  QPushButton* ColumnColourBtn = nullptr;
  QPushButton* UpBtn = nullptr;
  QPushButton* DownBtn = nullptr;
  QPushButton* ResetBtn = nullptr;
  TColumnSample* Sample = nullptr;
  QPushButton* OKBtn = nullptr;
  QPushButton* ApplyBtn = nullptr;
  QPushButton* HelpBtn = nullptr;

  // Replaceable for tests: the colour dialog (high colour) and the palette selector.
  std::function<bool(TColor& Colour)> ChooseColour;
  std::function<bool(int& Index)> ChoosePaletteEntry;
  std::function<void()> RedrawWorksheet;
  std::function<void(int Context)> ShowHelp;

  void ApplyClick();

 private:
  void FillList();
  void ShowSelected();
  void PickColour(bool font);
  TColourMode mode_;
  bool filling_ = false;
};

// Opens the editor; true when changed columns were applied (the worksheet settings are then
// saved in neither set).
bool ShowColumnProperties(const TColumnSetRefs& Columns, TColourMode Mode, int Sheet, const QFont& Font,
                          std::function<void()> RedrawWorksheet, QWidget* parent = nullptr);
