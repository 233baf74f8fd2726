#pragma once
// "Profit/(Loss) & Asset Reports": chooses a report, its dates and options, and runs it to the
// preview or the printer. Its rules live in TReportsLogic; the Profit & Loss report object lives
// as long as the dialog and carries the page setup for both reports.
#include <QDialog>
#include <functional>
#include <memory>

#include "LineReport.h"
#include "ReportsLogic.h"

class QFrame;
class QCheckBox;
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

  // Runs the chosen report (the two buttons' shared handler).
  void PreviewBtnClick(bool Preview);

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
  void CopiesToBox();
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
};

// Opens the dialog modally. True when the lists' totals changed while it was open (dates put back
// or selections cleared), so the worksheets are refreshed.
bool ShowReports(TBookLists& L, const QString& BookFile, const TReportsHost& Host, QWidget* Parent);
