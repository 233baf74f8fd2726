// Opening, loading and closing book files from the main window.
#include <QApplication>
#include <QFileDialog>
#include <QFileInfo>
#include <QMenu>
#include <QMessageBox>
#include <QTabBar>

#include "OptionsManager.h"
#include "AppSettings.h"
#include "BookSession.h"
#include "EntryPoints.h"
#include "FileManager.h"
#include "Grid3.h"
#include "Helpers.h"
#include "LoadSequence.h"
#include "MainBars.h"
#include "MainWindow.h"
#include "OpenTimes.h"
#include "RecentFiles.h"

namespace {
void ProcessPending() { QApplication::processEvents(QEventLoop::ExcludeUserInputEvents); }
const char* const NotValid = "Unable to open file: Not a vaild Quimbel Books file";

// Selections and sort orders start afresh for every book.
void ClearSelections(TMain* m) { m->Bars().ClearSelections(true, true); }

// While a file is being opened the worksheet shows no rows, whatever the outcome.
struct TNoDataScope {
  TGrid3* grid;
  explicit TNoDataScope(TGrid3* g) : grid(g) { grid->SetBlank(true); }
  ~TNoDataScope() { grid->SetBlank(false); }
};
}  // namespace

bool TMain::AskReadOnly() {
  switch (session_->AskSaveReadOnly()) {
    case 0: return true;
    case 1: return SaveAsExport(this, true);
    default: return false;
  }
}

bool TMain::CloseBook() {
  if (!AskReadOnly()) return false;
  const QString name = session_->FileName();
  const bool closed = session_->Close(true, true);
  if (closed && !name.isEmpty()) Recent->Add(name);
  return closed;
}

void TMain::ShowNoBook() {
  SetCaption();
  SetTotals();
  grid_->ClearGrid(true);
  bars_->FillBookBar();
  ClearSelections(this);
  SetCommandStates();
}

bool TMain::OpenBookFile(const QString& fileName) {
  TOpenTimes::Start();
  TNoDataScope noData(grid_);
  switch (session_->CheckFile(fileName)) {
    case 0: break;
    case 2: QMessageBox::warning(this, tr("Warning"), tr(NotValid)); return false;
    default: return false;
  }
  if (session_->FileOpen()) {
    if (!CloseBook()) return false;
    ShowNoBook();
  }
  TOpenTimes::Mark("check file");
  ClearSelections(this);
  ProcessPending();
  TOpenTimes::Mark("clear selections");
  switch (session_->CheckAndConvert(fileName)) {
    case 0: LoadBook(fileName); return true;
    case 4: QMessageBox::warning(this, tr("Warning"), tr("Unable to convert file due to a file error.")); return false;
    case 5: QMessageBox::warning(this, tr("Warning"), tr("File conversion canceled")); return false;
    case 2: QMessageBox::warning(this, tr("Warning"), tr(NotValid)); return false;
    default: return false;  // in use or already open: the file manager has said so
  }
}

void TMain::LoadBook(const QString& fileName) {
  TOpenTimes::Mark("check and convert");
  if (!session_->Open(fileName)) {
    QMessageBox::warning(this, tr("Warning"), tr(NotValid));
    ShowNoBook();
    ShowProgress(100);
    return;
  }
  TOpenTimes::Mark("read file");
  ShowLoadedBook(fileName, session_->WorksheetLocked());
}

void TMain::ShowLoadedBook(const QString& fileName, bool lockWorksheet) {
  if (!session_->FileOpen()) session_->AdoptLists(fileName);
  SetCaption();
  // Records that refer to nothing make the book damaged: read-only, with the damaged-file warning.
  TOpenTimes::Mark("caption");
  if (!RunLoadSequence(lists_)) session_->FileManager().MarkDamaged();
  TOpenTimes::Mark("load sequence");
  ShowProgress(95);
  TOpenTimes::Mark("progress 95");
  if (ReadAppInt(QStringLiteral("FitColumns")).value_or(0) == 1) FitColumnsToBook();
  PrepareColumnSets();
  TOpenTimes::Mark("column sets");
  // A book with every book switched off would show nothing: the bar switches them all on.
  if (bars_->FillBookBar()) RecalcAll(lists_);
  TOpenTimes::Mark("book bar");
  for (int v = 0; v < 5; ++v) GrowTotalColumns(v);  // a book bigger than the set was made for
  TOpenTimes::Mark("grow total columns");
  ShowProgress(100);
  TOpenTimes::Mark("progress 100");
  grid_->SetLocked(lockWorksheet);
  ResetViews();
  TOpenTimes::Mark("reset views");
  if (options_->GetOption(optOpenToLast)) grid_->ScrollToEnd();
  grid_->Activate();
  grid_->setEnabled(true);
  grid_->setFocus(Qt::OtherFocusReason);  // the arrow keys move through the rows at once
  Recent->Remove(fileName);
  SetCommandStates();
  TOpenTimes::Mark("command states");
}

void TMain::OpenCommand(const QString& startFolder) {
  if (session_->FileOpen() && !AskReadOnly()) return;
  const QString folder = startFolder.isEmpty() ? QString::fromStdString(options_->BooksFolder()) : startFolder;
  const QString name = QFileDialog::getOpenFileName(this, tr("Open file"), folder, tr("Quimbel Books files (*.qbk)"));
  if (!name.isEmpty()) OpenBookFile(name);
}

void TMain::CloseCommand() {
  FileMenu->setEnabled(false);
  if (CloseBook()) {
    ShowNoBook();
    grid_->ScrollToTop();
    SelectView(vTransactions);
    grid_->ClearGrid(true);
  }
  FileMenu->setEnabled(true);
}

void TMain::OpenRecentFile(const QString& path) {
  if (!QFileInfo::exists(path)) {
    QMessageBox::information(this, tr("Information"), tr("Can't find file - ") + path);
    return;
  }
  switch (session_->CheckFile(path)) {
    case 0: break;
    case 2: QMessageBox::warning(this, tr("Warning"), tr(NotValid)); return;
    default: Recent->Add(path); return;
  }
  if (session_->FileOpen()) {
    grid_->ClearGrid(false);
    // Refused: nothing was opened, so the entry goes back and the open book stays as it was.
    if (!CloseBook()) {
      Recent->Add(path);
      ShowKeptBook();
      return;
    }
  }
  ClearSelections(this);
  LoadBook(path);
}

void TMain::ShowKeptBook() {
  grid_->Activate();
  grid_->setEnabled(true);
  RefreshView();
  SetCommandStates();
}
