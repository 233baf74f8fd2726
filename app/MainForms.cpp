/*
 * Builds the main window's long-lived forms and keeps them. A host is filled with callbacks into
 * the main window, and the transaction form works through that host. A prompts adapter and a help
 * callback are registered for the account editors. MainForms finds the one instance by its object
 * name among the window's direct children, or makes it on the first call.
 */
#include "MainForms.h"

#include <QColorDialog>

#include "AccountPrompts.h"
#include "BookSession.h"
#include "EntryPoints.h"
#include "Grid3.h"
#include "HelpPages.h"
#include "MainActForm.h"
#include "Helpers.h"
#include "MainBars.h"
#include "MainWindow.h"
#include "OptionsManager.h"
#include "SelectionPanels.h"
#include "DateRangePanel.h"
#include "TransactForm.h"

// The host must be filled before the transaction form is built on it. Both forms are parented to
// the main window but are freed by the destructor.
TMainForms::TMainForms(TMain* main) : QObject(main), main_(main) {
  setObjectName(QStringLiteral("MainForms"));
  host_ = std::make_unique<TTransactHost>(main->Lists(), main->Session().Prompts());
  FillHost();
  accountPrompts_ = std::make_unique<TPromptsAdapter>(main->Session().Prompts());
  SetAccountPrompts(accountPrompts_.get());
  SetAccountHelp([](int topic) { OpenHelp(topic); });
  accountEditor_ = new TMainActForm(main->Lists(), main);  // holds the main account dialog
  accountEditor_->setObjectName(QStringLiteral("AccountEditor"));
  transact_ = new TTransact(*host_, main);
  transact_->setObjectName(QStringLiteral("Transact"));
}

// The forms are deleted here, before host_ and accountPrompts_, which are freed after this body
// runs. The registered prompts and help are then cleared so that nothing is left pointing at the
// freed adapter.
TMainForms::~TMainForms() {
  delete transact_;
  delete accountEditor_;
  SetAccountPrompts(nullptr);
  SetAccountHelp({});
}

void TMainForms::FillHost() {
  TMain* m = main_;
  TTransactHost& h = *host_;
  h.FileManager = &m->Session().FileManager();
  h.CheckPassword = [m](int op) { return m->Session().CheckPassword(op); };
  h.ShowingWorksheet = [m] { return m->Session().FileOpen() ? m->CurrentView() : -1; };
  h.TransTopRow = [m] {
    // When transactions are shown this is the grid's live first row; otherwise it is the scroll
    // position saved for that worksheet.
    return m->CurrentView() == TMain::vTransactions ? m->Grid()->FirstRow() : m->GridInfo(TMain::vTransactions).ScrollBarPos;
  };
  h.ResetScroll = [m](int view) {
    if (view >= 0 && view < 5) m->GridInfo(view).ScrollBarPos = 0;
  };
  // The rows shown before stay in view: the first row moves up by the rows deleted above it.
  h.TransRowsDeleted = [m](int, int aboveTop) {
    m->RefreshView();
    // For example, if 3 rows are deleted above the top, the view scrolls back by 3. If that scroll
    // fails, the view goes to the top.
    if (aboveTop > 0 && !m->Grid()->ScrollBy(-aboveTop)) m->Grid()->ScrollToTop();
  };
  h.FirstRowCurrent = [m] { m->Grid()->ScrollToTop(); };
  h.SortCode = [m](int view) { return m->GridInfo(view).SortIndex; };
  h.DateRangeChanged = [m](TDateTime from, TDateTime to) { m->Bars().Panels()->DateRange->ShowDates(from, to); };
  h.EnableTransactionButtons = [m](bool) { m->SetCommandStates(); };
  h.HideProgress = [m] { m->ShowProgress(100); };
  h.FindTransactions = [this, m](QWidget*) {
    FindApplied = ShowTransactionSelection(m, true);
    return FindApplied;
  };
  h.ReapplyTransactionSelection = [m] { ReapplyTransactionSelection(m); };
  h.ChooseColour = [](QWidget* parent, TColor& colour) {
    // TColor holds red in its low byte, then green, then blue. A cancelled dialog gives an invalid
    // colour, so the function returns false and leaves colour unchanged.
    const QColor c = QColorDialog::getColor(QColor(int(colour & 0xFF), int((colour >> 8) & 0xFF), int((colour >> 16) & 0xFF)), parent);
    if (!c.isValid()) return false;
    colour = RGBColour(c.red(), c.green(), c.blue());
    return true;
  };
  h.ShowHelp = [](int topic) { OpenHelp(topic); };
}

TMainForms& MainForms(TMain* main) {
  if (auto* f = main->findChild<TMainForms*>(QStringLiteral("MainForms"), Qt::FindDirectChildrenOnly)) return *f;
  return *new TMainForms(main);
}
