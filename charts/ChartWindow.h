#pragma once
// What the three chart windows share: the view controls (2D/3D, zoom or rotate, depth, reset),
// print, save image, "Jump To..." through the main window's chart menu, close, help, the book
// bar and the hint.
#include <QDialog>
#include <functional>

#include "Sheet.h"

#include "ChartDrill.h"
#include "ChartView.h"

class QBoxLayout;
class QLabel;
class QMenu;
class QPushButton;
class QSpinBox;
class QToolButton;
class TChartHint;
class TQBBookBar;
struct TBookLists;

class TChartWindow : public QDialog {
  Q_OBJECT
 public:
  explicit TChartWindow(QWidget* Parent);

  // The lists read and the main window's chart menu ("Jump To..."), set once.
  void SetContext(TBookLists* L, QMenu* ChartsPopup);
  // Shows the window modally for a chart code; the result is 1 (closed) or the code of another
  // chart chosen from "Jump To...".
  int Run(int Code);
  // Sets the window up for a code and shows it without waiting (tests, benchmarks).
  void ShowFor(int Code);
  bool BooksChanged() const { return BooksChanged_; }

  // Controls, named as in the window, for tests.
  TChartCanvas* Canvas = nullptr;
  TChartHint* Hint = nullptr;
  TQBBookBar* BookBar = nullptr;
  QToolButton *Btn2D = nullptr, *Btn3D = nullptr, *ZoomBtn = nullptr, *RotateBtn = nullptr;
  QSpinBox* DepthSpinEdit = nullptr;
  QLabel *DepthLabel = nullptr, *ModeLabel = nullptr;
  QPushButton *ResetBtn = nullptr, *PrintBtn = nullptr, *JumpBtn = nullptr, *CloseBtn = nullptr, *HelpBtn = nullptr,
              *SaveBtn = nullptr, *ExportBtn = nullptr;

  // "&Jump To...": a chart code chosen from the menu.
  virtual void JumpTo(int Code) { done(Code); }
  // What "Save Image..." writes: the picture at the size of the chart (or larger), in the format
  // of the file's suffix.
  bool SaveImage(const QString& Path, QSize Size = {});
  // "Save Image...": asks for the file (proposed from the title in the folder last used) and
  // writes it in the format of the filter chosen, its suffix added when left out.
  void SaveImageAs();
  // "Export to Spreadsheet...": the chart's figures (ChartSheet.h) to an .xlsx or CSV file (by its
  // suffix); false with the writer's message in Error.
  bool ExportSheet(const QString& Path, QString* Error = nullptr) const;
  // Asks for the file (proposed from the title), writes it and says how that went.
  void ExportSheetAs();
  // The hint over the point under a position of the chart (as the mouse moving there).
  void HoverAt(QPoint Pos);
  // A double click at a position of the chart: an element there that leads to transactions
  // closes the window for them (Drill()); false when nothing there does.
  bool DrillAt(QPoint Pos);
  // The transactions of the element double-clicked, kept once the window closed for them.
  const std::optional<TChartDrill>& Drill() const { return Drill_; }

  static std::function<void(int Topic)> ShowHelp;

 protected:
  TBookLists* Lists = nullptr;
  QMenu* Popup = nullptr;
  QBoxLayout* ControlRow = nullptr;   // window's own controls go here
  QBoxLayout* ChartRow = nullptr;     // the canvas; a side list may be added
  bool Busy = false;
  bool BooksChanged_ = false;
  int HelpTopic = 0;
  // The window's help topic: its Help button and F1 where no control has a context of its own.
  void SetHelpTopic(int Topic);
  int HintOffset = 20;

  // Sets the window up for a code (as at opening); Run calls it before showing.
  virtual void Open(int Code) = 0;
  // Rebuilds the chart from the lists.
  virtual void Rebuild() = 0;
  virtual void PrintChart() = 0;
  // The figures the chart draws, as a sheet titled with the chart's title.
  virtual TSheetTable SheetData() const = 0;
  // What a double click at Pos (on Hit, when valid) leads to; none by default.
  virtual std::optional<TChartDrill> DrillFor(QPoint /*Pos*/, const TChartHit& /*Hit*/) const { return std::nullopt; }
  // Hint text and swatch for a point.
  virtual QString HintText(const TChartHit& Hit, QColor& Swatch) const = 0;
  virtual void BooksClicked();

  void FillBookBar();
  void ResetView(int Depth);
  void SetZoomMode(bool Zoom);
  void Set3D(bool ThreeD);
  void ShowHintFor(const TChartHit& Hit, QPoint At);
  void HideHint();
  // The zoom undone and its counter back to 0, zooming allowed again (as dragging back does).
  void UndoZoom();
  void ChartsMenuVisible(int Code, bool Visible);
  void Redraw();

  void reject() override;
  void closeEvent(QCloseEvent*) override;
  void changeEvent(QEvent*) override;

 private:
  void JumpMenu();
  void ZoomUndone();
  int DefaultDepth = 5;
  std::optional<TChartDrill> Drill_;
};

// A push button that stays down and is lit in a colour while it is down.
QPushButton* ToggleButton(const QString& Text, QColor Lit, QWidget* Parent);
