// Undo and redo in the main window: the Edit menu with the next step named, its keys, the
// history window. The steps themselves are recorded below the window (TUndoHistory); each
// command that may change the book is one step (TStepScope).
#include <QMenuBar>
#include <exception>
#include <string>

#include "BookSession.h"
#include "Prompts.h"
#include "MainBars.h"
#include "MainWindow.h"
#include "UndoHistory.h"
#include "UndoHistoryWindow.h"
#include "UndoSteps.h"

TStepScope::TStepScope(TMain* main, TStepKind kind) : main_(main), kind_(kind) { main_->Session().BeginStep(); }

TStepScope::~TStepScope() {
  main_->Session().EndStep(kind_);
  main_->UpdateUndoCommands();
}

namespace {
// A step's name in a menu item: its own ampersands shown as such.
QString MenuName(const std::string& name) { return QString::fromStdString(name).replace(QLatin1Char('&'), QStringLiteral("&&")); }
}  // namespace

void TMain::BuildEditMenu() {
  EditMenu = menuBar()->addMenu(tr("&Edit"));
  ActionUndo = EditMenu->addAction(tr("&Undo"), this, [this] { UndoCommand(); });
  ActionUndo->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_Z));
  ActionRedo = EditMenu->addAction(tr("&Redo"), this, [this] { RedoCommand(); });
  ActionRedo->setShortcuts({QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Z), QKeySequence(Qt::CTRL | Qt::Key_Y)});
  EditMenu->addSeparator();
  ActionHistory = EditMenu->addAction(tr("Undo &History..."), this, [this] { HistoryCommand(); });
  UpdateUndoCommands();
}

void TMain::UpdateUndoCommands() {
  if (!ActionUndo) return;
  // Only a book that is written through has a history; in a read-only one the commands say why
  // nothing is undone.
  const bool readOnly = session_->FileOpen() && session_->ReadOnly();
  const bool open = session_->FileOpen() && !readOnly;
  TUndoHistory& h = session_->History();
  const TUndoStep* undo = open ? h.NextUndo() : nullptr;
  const TUndoStep* redo = open ? h.NextRedo() : nullptr;
  ActionUndo->setText(undo ? tr("&Undo %1").arg(MenuName(undo->Name)) : tr("&Undo"));
  ActionRedo->setText(redo ? tr("&Redo %1").arg(MenuName(redo->Name)) : tr("&Redo"));
  ActionUndo->setEnabled(undo != nullptr || readOnly);
  ActionRedo->setEnabled(redo != nullptr || readOnly);
  ActionHistory->setEnabled(open && (undo || redo));
}

void TMain::UndoCommand() { StepThrough(true, 1); }
void TMain::RedoCommand() { StepThrough(false, 1); }

void TMain::HistoryCommand() {
  if (!session_->FileOpen()) return;
  TUndoHistoryWindow w(this);
  w.exec();
}

bool TMain::StepThrough(bool back, int count) {
  if (!session_->FileOpen() || count <= 0) return false;
  TPrompts& prompts = session_->Prompts();
  if (session_->ReadOnly()) {
    prompts.ShowMessage(TMsgKind::Information, back ? "This file is in read only mode: nothing in it can be undone."
                                                    : "This file is in read only mode: nothing in it can be redone.");
    return false;
  }
  TUndoHistory& h = session_->History();
  bool ok = true;
  int done = 0;
  std::string name;
  try {
    h.Seal();  // what was written outside any command is the first step back
    const std::vector<TUndoStep>& steps = back ? h.Done() : h.Undone();
    if (static_cast<int>(steps.size()) < count) return false;
    // The gates of the operations the steps reverse (or repeat), asked once for all of them.
    unsigned ops = 0;
    for (int i = 0; i < count; ++i) ops |= steps[steps.size() - 1 - std::size_t(i)].GateOps;
    if (!session_->CheckStepPassword(ops)) {
      name = steps.back().Name;
      prompts.ShowMessage(TMsgKind::Warning, "\"" + name + (back ? "\" was not undone" : "\" was not redone") +
                                                 ": the password was not given.");
      return false;
    }
    for (; done < count && ok; ++done) {
      name = (back ? h.NextUndo() : h.NextRedo())->Name;
      const TUndoHistory::TResult r = back ? h.Undo() : h.Redo();
      if (r == TUndoHistory::urDone) continue;
      ok = false;
      // A failed write has said so itself; the book is read-only now.
      if (r == TUndoHistory::urRefused)
        prompts.ShowMessage(TMsgKind::Warning, "\"" + name +
                                                   "\" can no longer be undone: the records it changed are not as it "
                                                   "left them. The undo history has been cleared.");
    }
  } catch (const std::exception& e) {
    // Whatever the lists hold now is kept in memory; the history no longer matches them.
    ok = false;
    h.Clear();
    session_->KeepInMemory();
    prompts.ShowMessage(TMsgKind::Error, std::string("An unexpected error stopped '") + (back ? "Undo" : "Redo") +
                                             (name.empty() ? "" : " " + name) + "': " + e.what() +
                                             "\rThe undo history has been cleared.");
  }
  if (done > 0 || !ok) {
    bars_->FillBookBar();  // books may have come or gone
    AfterBookChange(ok);  // the history leaves the transactions in date order
  }
  UpdateUndoCommands();
  return ok;
}
