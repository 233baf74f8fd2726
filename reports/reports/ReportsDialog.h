#pragma once
// "Profit/(Loss) & Asset Reports": chooses a report, its dates and options, and runs it to the
// preview or the printer. Its rules live in TReportsLogic; the Profit & Loss report object lives
// as long as the dialog and carries the page setup for both reports.
#include <QDialog>
#include <functional>
#include <memory>

#include "LineReport.h"
#include "ReportDrill.h"
#include "ReportsLogic.h"

class QFrame;
class QCheckBox;
class QComboBox;
class QLineEdit;
class QListWidget;
class QPlainTextEdit;
class QPushButton;
class QToolButton;
class TDateBox;
class TNumberBox;

// What the dialog needs from around it; each has a fallback so it also works on its own.
struct TReportsHost {
  // Shows or prints a prepared report; false when it could not start. Without it: the print
  // preview, or the printer.
  std::function<bool(TLineReport& Report, bool Preview, QWidget* Parent)> Output;
  // True while a report is still producing its pages; without it, the engine's own mark.
  std::function<bool()> Busy;
  // The page setup dialog on the report's setup; true on OK. Without it, the program's one
  // "Print Setup & Margins".
  std::function<bool(TReportPageSetup& Setup, QWidget* Parent)> PageSetup;
  // The main window's reset of every selection (the dates stay).
  std::function<void()> ClearSelections;
  std::function<void(int Topic)> ShowHelp;
  // A line of the preview may lead to its transactions: the dialog then closes with the line
  // (Drill()), for the main window to show them.
  bool DrillDown = false;
  // A compared report too wide for portrait paper: true to print it in landscape. Without it, the
  // question is asked.
  std::function<bool()> AskLandscape;
  // "Export to Spreadsheet...": the file to write (.xlsx or .csv), empty when cancelled. Without
  // it, the file dialog.
  std::function<QString(const QString& Proposed)> AskExportFile;
};

class TReports : public QDialog {
  Q_OBJECT
 public:
  TReports(TBookLists& L, const QString& BookFile, TReportsHost Host, QWidget* Parent = nullptr);
  ~TReports() override;

  TReportsLogic& Logic() { return FLogic; }
  TProfitLossRep& ProfitLoss() { return FProfitLoss; }
  // True when closing put the dates and totals back (the caller refreshes its views).
  bool Recomputed() const { return FRecomputed; }
  bool SelectionCleared() const { return FSelectionCleared; }
  // The line whose transactions the user asked for in the preview, once the dialog has closed.
  const std::optional<TReportDrill>& Drill() const { return FDrill; }

  // Runs the chosen report (the two buttons' shared handler).
  void PreviewBtnClick(bool Preview);
  // "Export to Spreadsheet...": the chosen report, with its comparison, to an .xlsx or CSV file.
  void ExportSpreadsheet();
  // The report the buttons run, prepared (dates applied, lines built); null after a message when
  // it cannot be. AskOrientation: a compared report too wide for portrait offers landscape.
  TLineReport* PrepareChosen(bool AskOrientation);

  QToolButton* MonthSelBtn;
  TDateBox* LoDateBtn;
  TDateBox* HiDateBtn;
  QPushButton* ResetDatesBtn;
  QListWidget* ReportListBox;
  QPlainTextEdit* DescMemo;
  QPushButton* PortBtn;
  QPushButton* LandBtn;
  QCheckBox* ShowZeroCheck;
  QCheckBox* ShowActCheck;
  QCheckBox* SortActCheck;
  QPushButton* MarginsBtn;
  TNumberBox* CopiesBox;
  QToolButton* CopiesUpBtn;
  QToolButton* CopiesDownBtn;
  QLineEdit* DescEdit;
  QPushButton* PrintBtn;
  QPushButton* PreviewBtn;
  QPushButton* HelpBtn;
  QPushButton* CloseBtn;
  QFrame* SelPanel;
  QPushButton* ClearSelBtn;
  QComboBox* CompareBox;
  TDateBox* CmpLoDateBtn;
  TDateBox* CmpHiDateBtn;
  QPushButton* ExportBtn;

 protected:
  void done(int Result) override;
  // Esc: a preview opened from here closes first, and only it.
  void reject() override;

 private:
  void DatesToPickers();
  void PickersChanged();
  void WriteSubTitle();
  void ShowSelPanel(bool Show);
  void MonthSelect();
  void ResetDates();
  void ChooseReport(int Row);
  void ChooseCompare(int Index);
  void CompareDatesToPickers();
  bool AskLandscape();
  void DrillRequested(const TLineReport& Report, int Row, int Column);
  void CopiesToBox();
  void PaperFromPrinter();
  void PageSetup();
  bool Output(TLineReport& Report, bool Preview);
  bool Busy() const;

  TBookLists& L;
  QString FBookFile;
  TReportsHost FHost;
  TReportsLogic FLogic;
  TProfitLossRep FProfitLoss;
  std::unique_ptr<TAssetRep> FAsset;
  bool FRecomputed = false;
  bool FSelectionCleared = false;
  bool FUpdating = false;
  bool FPaperAsked = false;
  std::optional<TReportDrill> FDrill;
};

// Opens the dialog modally. True when the lists' totals changed while it was open (dates put back
// or selections cleared), so the worksheets are refreshed. Drill, when given, receives the line
// whose transactions the user asked for.
bool ShowReports(TBookLists& L, const QString& BookFile, const TReportsHost& Host, QWidget* Parent,
                 std::optional<TReportDrill>* Drill = nullptr);
