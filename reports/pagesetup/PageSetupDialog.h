#pragma once
// The window of a page setup run: the printer, paper and orientation groups, the margins panel
// with its arrows and reset button, and the page picture.
#include <QDialog>
#include <QList>
#include <QPageSize>
#include <array>

#include "PageSetupLogic.h"

class QComboBox;
class QGroupBox;
class QLabel;
class QPushButton;
class QRadioButton;
class QToolButton;
class TNumberEdit;
class TPagePicture;
class TSpecPageSetup;

class TPageSetupDialog : public QDialog {
  Q_OBJECT
 public:
  TPageSetupDialog(TSpecPageSetup& Setup, QWidget* Parent = nullptr);

  const TPageSetupLogic& Logic() const { return Rules; }
  QString ChosenPrinter() const;
  QPageSize ChosenPaper() const;

  QComboBox* PrinterBox() const { return Printers; }
  QComboBox* PaperBox() const { return Papers; }
  QComboBox* SourceBox() const { return Sources; }
  QRadioButton* PortraitBtn() const { return Portrait; }
  QRadioButton* LandscapeBtn() const { return Landscape; }
  QGroupBox* MarginsGroup() const { return MarginsBox; }
  TNumberEdit* MarginEdit(TMarginSide Side) const { return Edits[int(Side)]; }
  QToolButton* DecreaseBtn(TMarginSide Side) const { return Decrease[int(Side)]; }
  QToolButton* IncreaseBtn(TMarginSide Side) const { return Increase[int(Side)]; }
  QPushButton* ResetBtn() const { return Reset; }
  QLabel* StatusLabel() const { return Status; }
  TPagePicture* Picture() const { return PagePicture; }

 protected:
  bool eventFilter(QObject* Watched, QEvent* Event) override;

 private:
  void PrinterChosen();
  void ReadPaperList(bool ResetMargins);
  void PaperChosen();
  void ShowMargins();
  void Redraw();

  TPageSetupLogic Rules;
  QList<QPageSize> PaperList;
  QComboBox* Printers;
  QPushButton* Properties;
  QLabel *Status, *Type, *Where, *Comment;
  QComboBox* Papers;
  QComboBox* Sources;
  QRadioButton *Portrait, *Landscape;
  QGroupBox* MarginsBox;
  std::array<TNumberEdit*, 4> Edits{};
  std::array<QToolButton*, 4> Decrease{}, Increase{};
  QPushButton* Reset;
  TPagePicture* PagePicture;
};

// The 130 x 130 picture of the page with its margins.
class TPagePicture : public QWidget {
 public:
  explicit TPagePicture(const TPageSetupLogic& Rules, QWidget* Parent = nullptr);
  // The page and margin rectangles in the picture's pixels, as drawn.
  QRect PageRect() const;
  QRect MarginRect() const;

 protected:
  void paintEvent(QPaintEvent* Event) override;

 private:
  const TPageSetupLogic& Rules;
};
