#include "EntryPoints.h"

#include <QApplication>
#include <QMessageBox>
#include <QPrinterInfo>
#include <QTabBar>

#include "ActSelectForm.h"
#include "BooksForm.h"
#include "CatForm.h"
#include "ChartRunner.h"
#include "ChartPrint.h"
#include "ChartWindow.h"
#include "GroupForm.h"
#include "GrpSelectForm.h"
#include "BookSession.h"
#include "ColumnProps.h"
#include "Options.h"
#include "HelpPages.h"
#include "Grid3.h"
#include "MainActForm.h"
#include "MainBars.h"
#include "MainForms.h"
#include "MainWindow.h"
#include "OptionsManager.h"
#include "PrintScreenDialog.h"
#include "ReportHelp.h"
#include "ReconcileForm.h"
#include "ReportsDialog.h"
#include "TransFindForm.h"
#include "TransactForm.h"
#include "TransferForm.h"
#include "UndoSteps.h"

void NotAvailableYet(QWidget* parent, const QString& what) {
  QMessageBox::information(parent, QObject::tr("Information"),
                           QObject::tr("%1 is not available yet in this version of Quimbel Books.").arg(what));
}

// After an editor changed accounts, groups or categories the worksheets take their own orders
// again; rows deleted above the first row of the showing worksheet move it up so the rows shown
// before stay in view, and the other worksheets start at the top next time.
static void AfterClassificationEdit(TMain* main, const TDeletedRows& deleted) {
  TBookLists& l = main->Lists();
  l.MainActs.SortBy(main->GridInfo(TMain::vMainAccounts).SortIndex);
  l.SubActs.SortBy(main->GridInfo(TMain::vSubAccounts).SortIndex);
  l.Groups.SortBy(main->GridInfo(TMain::vGroups).SortIndex);
  l.Cats.SortBy(main->GridInfo(TMain::vCategories).SortIndex);
  const std::pair<int, const std::vector<int>*> views[] = {{TMain::vMainAccounts, &deleted.MainActs},
                                                          {TMain::vSubAccounts, &deleted.SubActs},
                                                          {TMain::vGroups, &deleted.Groups},
                                                          {TMain::vCategories, &deleted.Cats}};
  for (const auto& [view, rows] : views) {
    if (rows->empty()) continue;
    if (main->CurrentView() != view) {
      main->GridInfo(view).ScrollBarPos = 0;
      continue;
    }
    const int top = main->Grid()->FirstRow();
    int above = 0;
    for (int r : *rows)
      if (r >= 0 && r < top) ++above;
    main->RefreshView();
    if (above > 0 && !main->Grid()->ScrollBy(-above)) main->Grid()->ScrollToTop();
  }
}

bool ShowTransactForm(TMain* main, int mode, int viewIndex) {
  TStepScope step(main, skTransaction);
  TMainForms& forms = MainForms(main);
  forms.Host().NewTransDateOption = main->Options().GetOption(optNewTransDate);
  forms.FindApplied = false;
  const bool changed = ::ShowTransactForm(forms.Transact(), mode, viewIndex);
  // "&Find" closed the form after the selection dialog applied a search: the views follow it.
  if (forms.FindApplied) {
    TransSelActive = true;
    main->Bars().SetTransSearchActive(true);
    main->ShowProgress(80);
    RecalcAll(main->Lists());
    main->ShowProgress(95);
    main->UpdateReportCommands();
    main->RefreshView();
    main->ShowProgress(100);
  }
  return changed;
}

bool ShowAccountEditor(TMain* main, int mode, int mainIndex, int subIndex) {
  TStepScope step(main, skAccounts);
  TDeletedRows deleted;
  const bool changed = ::ShowAccountEditor(MainForms(main).AccountEditor(), mode, mainIndex, subIndex, &deleted);
  if (changed) AfterClassificationEdit(main, deleted);
  return changed;
}

bool ShowGroupEditor(TMain* main, int viewIndex) {
  TStepScope step(main, skGroups);
  MainForms(main);
  TDeletedRows deleted;
  const bool changed = ::ShowGroupEditor(main->Lists(), viewIndex, main, &deleted);
  if (changed) AfterClassificationEdit(main, deleted);
  return changed;
}

bool ShowCategoryEditor(TMain* main, int viewIndex) {
  TStepScope step(main, skCategories);
  MainForms(main);
  TDeletedRows deleted;
  const bool changed = ::ShowCategoryEditor(main->Lists(), viewIndex, main, &deleted);
  if (changed) AfterClassificationEdit(main, deleted);
  return changed;
}

// The form has recalculated when something changed; the book bar shows the books as they are now.
bool ShowBooksForm(TMain* main, int bookIndex) {
  TStepScope step(main, skBooks);
  const bool changed = ::ShowBooksForm(MainForms(main).Host(), bookIndex, main);
  if (changed) main->Bars().FillBookBar();
  return changed;
}

// The main window sorts, resets the date limits and recalculates when these report a change.
bool ShowTransfers(TMain* main, TTransRec* record) {
  TStepScope step(main, skTransfer);
  return ::ShowTransfers(MainForms(main).Host(), record, main);
}

bool ShowReconcile(TMain* main) {
  TStepScope step(main, skReconcile);
  return ::ShowReconcile(MainForms(main).Host(), main);
}

// The dialog lives with the main window, so its controls keep the last applied criteria.
static TTransFindForm& TransFind(TMain* main) {
  TTransFindForm& form = TransFindFormOf(main);
  form.Progress = [main](int percent) { main->ShowProgress(percent); };
  form.ShowHelp = [](int topic) { OpenHelp(topic); };
  return form;
}

bool ShowTransactionSelection(TMain* main, bool quick) {
  return TransFind(main).Execute(main->Lists(), quick, main->Session().FileOpen());
}

// Made for each call; the main window recalculates after OK.
bool ShowAccountSelection(TMain* main, bool newSelection) {
  return ::ShowAccountSelection(main->Lists(), newSelection, main, [](int topic) { OpenHelp(topic); });
}

bool ShowGroupSelection(TMain* main, bool newSelection) {
  return ::ShowGroupSelection(main->Lists(), newSelection, main, [](int topic) { OpenHelp(topic); });
}

void ReapplyTransactionSelection(TMain* main) {
  TransFind(main).Reapply(main->Lists(), main->Session().FileOpen());
}

// The editor at the account found; the worksheets follow when it changed something.
void FindAccount(TMain* main, int which) {
  TDeletedRows deleted;
  if (!FindAccountAndEdit(main->Lists(), which == 1, main, &deleted, &MainForms(main).AccountEditor())) return;
  AfterClassificationEdit(main, deleted);
  main->RefreshView();
}

int ShowChartWindow(TMain* main, int code, bool* booksChanged) {
  TChartWindow::ShowHelp = [](int topic) { OpenHelp(topic); };
  CreateChartForms(main, main->Lists(), main->ChartsPopup);  // made at start-up; a test's window may not have them
  bool changed = false;
  std::optional<TChartDrill> drill;
  const int next = RunChart(code, main->Session().FileName(), changed, &drill);
  if (drill) {
    // The books shown first: the drill's figure was made with them.
    if (changed || (booksChanged && *booksChanged)) main->Bars().ShownBooksChanged();
    if (booksChanged) *booksChanged = false;
    main->Bars().ShowDrillTransactions(drill->Select);
    return 0;
  }
  if (booksChanged) *booksChanged = *booksChanged || changed;
  else if (changed) main->Bars().ShownBooksChanged();  // the chart's book bar changed Shown
  return next;
}

// The dialog narrows the dates while it is open and may clear the selections: the worksheets
// follow what it leaves behind.
void ShowReportsDialog(TMain* main) {
  QApplication::setOverrideCursor(Qt::WaitCursor);
  TReportsHost host;
  host.ClearSelections = [main] { ClearAllSelections(main, true); };
  host.ShowHelp = [](int topic) { OpenHelp(topic); };
  host.DrillDown = true;
  std::optional<TReportDrill> drill;
  const bool changed = ::ShowReports(main->Lists(), main->Session().FileName(), host, main, &drill);
  if (drill) {
    TDrillSelection d;
    d.From = drill->Range.From;
    d.To = drill->Range.To;
    d.CatID = drill->Source.CatID;
    d.MainActNo = drill->Source.MainActNo;
    d.SubActNo = drill->Source.SubActNo;
    main->Bars().ShowDrillTransactions(d);
  } else if (changed) {
    main->UpdateReportCommands();
    main->RefreshView();
  }
}

void ShowPrintScreen(TMain* main) {
  const int view = main->CurrentView();
  TPrintScreenInput in;
  in.Lists = &main->Lists();
  in.Grid = &main->GridInfo(view);
  in.View = view;
  in.BaseName = main->Session().BaseName();
  in.TabCaption = main->TabControl()->tabText(view).remove(QLatin1Char('&'));
  in.AnySelectionActive = AnySelectionActive();
  ShowPrintScreenDialog(in, main->PageSetup(), main);
}

// The dialog changes the main window's column sets, grid and global flags in place; the main
// window recomputes by the answer.
int ShowOptionsDialog(TMain* main, int page) {
  TStepScope step(main, skOptions);
  auto redraw = [main] {
    main->GridInfo(main->CurrentView()).ScrollBarPos = main->Grid()->FirstRow();
    main->PrepareColumnSets();
    main->SelectView(main->CurrentView());
  };
  TOptionsContext c;
  c.Options = &main->Options();
  c.File = &main->Session().FileManager();
  c.Prompts = &main->Session().Prompts();
  c.CheckPassword = [main](int op) { return main->CheckPassword(op); };
  c.RedrawWorksheet = redraw;
  c.SetGradients = [main](bool on) { main->Grid()->SetGradients(ColourMode == cmHighColour && on); };
  c.UnsavedSettings = &main->ColumnsChanged;
  return ShowOptions(c, page, main, [main, redraw](TOptions& d) {
    d.ShowHelp = [](int context) { OpenHelp(context); };
    d.EditColumns = [main, redraw, &d](QFont font) {
      TColumnProps props(main->Options().Columns, d.Mode, main->CurrentView(), font, &d);
      props.RedrawWorksheet = redraw;
      props.ShowHelp = [](int context) { OpenHelp(context); };
      props.exec();
      return props.Note;
    };
  });
}

// Printing to PDF always works, so a machine without printers still counts as ready.
bool DefaultPrinterReady(QWidget*) { return true; }
