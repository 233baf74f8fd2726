#pragma once
// "Print Screen": options and titles for printing the current worksheet, then a preview or a
// print of it.
#include <QDialog>
#include <memory>

#include "PrintScreenRpt.h"
#include "ReportOutput.h"

class QCheckBox;
class QComboBox;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QTabWidget;
class QToolButton;
class TNumberEdit;
class TSpecPageSetup;

// What the main window hands over: the worksheet shown and what its titles are made of.
struct TPrintScreenInput {
  const TBookLists* Lists = nullptr;
  const TGridInfo* Grid = nullptr;
  int View = 0;
  QString BaseName;     // of the book file
  QString TabCaption;   // of the worksheet
  bool AnySelectionActive = false;
};

class TPrintScreenDialog : public QDialog {
  Q_OBJECT
 public:
  TPrintScreenDialog(const TPrintScreenInput& Input, TSpecPageSetup& PageSetup,
                     QWidget* Parent = nullptr);
  ~TPrintScreenDialog() override;

  TPrintScreenRpt& Report() { return *Rpt; }
  // Title and PDF file of the runs (tests give a file so no file dialog is asked).
  TPrintJob Job;

  // "&Print" and "P&rint Preview": Preview false prints. False when nothing ran (busy report,
  // or the print was cancelled).
  bool Run(bool Preview);

  QToolButton* PortraitBtn() const { return Portrait; }
  QToolButton* LandscapeBtn() const { return Landscape; }
  QCheckBox* GridlinesBox() const { return Gridlines; }
  QCheckBox* ColourBox() const { return Colour; }
  QComboBox* FontSizeBox() const { return FontSize; }
  TNumberEdit* CopiesEdit() const { return Copies; }
  QLineEdit* MainTitleEdit() const { return MainTitle; }
  QLineEdit* SubTitleEdit() const { return SubTitle; }
  QPlainTextEdit* InfoEdit() const { return Info; }
  QPushButton* PrintBtn() const { return Print; }
  QPushButton* PreviewBtn() const { return PreviewButton; }
  QPushButton* SetupBtn() const { return Setup; }
  QPushButton* CloseBtn() const { return Close; }
  QTabWidget* Pages() const { return Tabs; }

 protected:
  bool eventFilter(QObject* Watched, QEvent* Event) override;
  // Esc: a preview opened from here closes first, and only it.
  void reject() override;

 private:
  void SetPictures();
  void RunPageSetup();

  TPrintScreenInput Input;
  TSpecPageSetup& PageSetup;
  std::unique_ptr<TPrintScreenRpt> Rpt;
  QTabWidget* Tabs;
  QToolButton *Portrait, *Landscape;
  QCheckBox *Gridlines, *Colour;
  QComboBox* FontSize;
  TNumberEdit* Copies;
  QLineEdit *MainTitle, *SubTitle;
  QPlainTextEdit* Info;
  QPushButton *Print, *PreviewButton, *Setup, *Close, *Help;
};

// The main window's "&Print": runs the dialog for the worksheet shown.
void ShowPrintScreenDialog(const TPrintScreenInput& Input, TSpecPageSetup& PageSetup,
                           QWidget* Parent = nullptr);
