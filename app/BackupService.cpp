/*
 * Connects the main window's book session to TBookBackups. The constructor hooks the file manager
 * so that closing a saved book makes a copy and files inside the backups folder report a read-only
 * drive kind. It also starts a one-minute timer whose Tick follows which book is open and makes
 * the hourly copy. Both paths set the kept count, run MakeCopy under a catch and pass the result
 * to Report. InstallBackups creates one service as a named child of the main window, and
 * BackupService finds it again. RestoreFromBackupCommand picks the book, lists its copies in the
 * restore window, then either opens the chosen copy or closes the book, restores it and reopens
 * it.
 */
#include "BackupService.h"

#include <QFileDialog>
#include <QFileInfo>
#include <QTimer>
#include <exception>

#include "BackupOptions.h"
#include "BookBackups.h"
#include "BookSession.h"
#include "DriveKind.h"
#include "FileManager.h"
#include "MainWindow.h"
#include "OptionsManager.h"
#include "RestoreLogic.h"
#include "RestoreWindow.h"

namespace {
// The size check comes first so the compare offset cannot wrap below zero, for example "a" against
// "~bk".
bool EndsWith(const std::string& s, const std::string& tail) {
  return s.size() >= tail.size() && s.compare(s.size() - tail.size(), tail.size(), tail) == 0;
}

// Only '/' splits the path: "/x/y/book" gives "/x/y", and "book" gives ".".
std::string FolderPart(const std::string& path) {
  const std::size_t slash = path.find_last_of('/');
  return slash == std::string::npos ? std::string(".") : path.substr(0, slash);
}
}  // namespace

TBackupService::TBackupService(TMain* main)
    : QObject(main),
      main_(main),
      backups_(std::make_unique<TBookBackups>(BackupsFolder(main->Options().UserFolder()))) {
  setObjectName(QStringLiteral("BackupService"));
  TFileManager& fm = main->Session().FileManager();
  // Closed runs each time the file manager closes a saved book.
  fm.AfterSavedClose = [this](const std::string& name) { Closed(name); };
  // A copy opens read-only: looking at it changes nothing, and Save As keeps what is wanted.
  fm.DriveKindProbe = [this, before = fm.DriveKindProbe](const std::string& name) {
    if (backups_->IsInBackups(name)) return dkCDROM;
    return before ? before(name) : BookFileDriveKind(name);
  };
  timer_ = new QTimer(this);
  // 60 * 1000 ms, so Tick runs once a minute.
  timer_->setInterval(60 * 1000);
  connect(timer_, &QTimer::timeout, this, [this] { Tick(); });
  timer_->start();
}

TBackupService::~TBackupService() = default;

bool TBackupService::Backed(const std::string& file) const {
  // Empty names, names ending in "~bk" and files inside the backups folder get no copy.
  return !file.empty() && !EndsWith(file, "~bk") && !backups_->IsInBackups(file);
}

std::string TBackupService::BookOf(const std::string& openFile) const {
  if (!backups_->IsInBackups(openFile)) return openFile;
  TBackupIndex index;
  // A copy's folder holds an index; when it cannot be read or names no book, the copy's own path
  // is returned.
  return index.Read(FolderPart(openFile)) && !index.BookPath.empty() ? index.BookPath : openFile;
}

void TBackupService::Closed(const std::string& name) {
  // BookClosed runs before the Backed test, so the tracked open book is cleared even for files
  // that get no copy.
  backups_->BookClosed();
  if (!Backed(name)) return;
  // Rule.Last takes BackupsKept() anew before each copy, so the value in force at that moment is
  // used.
  backups_->Rule.Last = BackupsKept();
  TBackupResult r;
  try {
    // An exception becomes the result's Error, so Report treats it like any failed copy instead of
    // letting it leave the hook.
    r = backups_->MakeCopy(name, TBackupKind::Closed);
  } catch (const std::exception& e) {
    r.Error = e.what();
  }
  Report(r);
}

void TBackupService::Tick() {
  TBookSession& s = main_->Session();
  const std::string name = s.FileOpen() ? s.FileName().toStdString() : std::string();
  // On a tick where the open book differs from the tracked one (opened, closed or switched), only
  // the tracking changes; the hourly check starts from the next tick.
  if (name != backups_->OpenBook()) {
    if (name.empty()) backups_->BookClosed();
    else backups_->BookOpened(name);
    return;
  }
  // Only a writable book changes on the disk; never in the middle of a change of many records,
  // nor while a command that changes the book waits in a window of its own.
  if (!Backed(name) || s.ReadOnly() || s.FileManager().InBatch || s.InStep() || !backups_->HourlyDue()) return;
  backups_->Rule.Last = BackupsKept();
  TBackupResult r;
  try {
    r = backups_->MakeCopy(name, TBackupKind::Hourly);
  } catch (const std::exception& e) {
    r.Error = e.what();
  }
  Report(r);
}

void TBackupService::Report(const TBackupResult& result) {
  const std::string text = backups_->ReportOnce(result);
  // Empty text means there is nothing new to say.
  if (!text.empty()) main_->Session().Prompts().ShowMessage(TMsgKind::Warning, text);
}

void InstallBackups(TMain* main) {
  // The guard keeps a second call from creating a second service; the main window owns it as its
  // QObject parent.
  if (!BackupService(main)) new TBackupService(main);
}

TBackupService* BackupService(TMain* main) {
  return main->findChild<TBackupService*>(QStringLiteral("BackupService"), Qt::FindDirectChildrenOnly);
}

void RestoreFromBackupCommand(TMain* main) {
  TBackupService* service = BackupService(main);
  if (!service) return;
  TBookSession& s = main->Session();
  std::string book;
  if (s.FileOpen()) {
    // With a copy open read-only, BookOf maps it back to its book, so the book is restored rather
    // than the copy.
    book = service->BookOf(s.FileName().toStdString());
  } else {
    const QString name = QFileDialog::getOpenFileName(main, QObject::tr("Restore from Backup"),
                                                      QString::fromStdString(main->Options().BooksFolder()),
                                                      QObject::tr("Quimbel Books files (*.qbk)"));
    if (name.isEmpty()) return;
    book = name.toStdString();
  }
  TPrompts& prompts = s.Prompts();
  TRestoreLogic logic(service->Backups(), book);
  prompts.SetBusy(true);
  logic.Load();
  prompts.SetBusy(false);
  TRestoreWindow window(logic, main);
  window.ConfirmRestore = [&prompts](const QString& question) {
    std::string q = question.toStdString();
    // Line breaks in the question become '\r' before it reaches Ask.
    for (char& c : q)
      if (c == '\n') c = '\r';
    return prompts.Ask(TMsgKind::Confirmation, q, mbYes | mbNo) == mbYes;
  };
  window.ShowHelp = [main] {
    if (main->OpenHelpPage) main->OpenHelpPage(TRestoreWindow::hcWindow);
  };
  const int choice = window.exec();
  // A copy is opened only when the logic allows it, using the path of the selected row.
  if (choice == TRestoreWindow::rwOpenReadOnly && logic.CanOpen()) {
    TFileManager& fm = s.FileManager();
    // Read-only because it is a copy: the message about read-only media would mislead.
    fm.Saving = true;
    main->OpenBookFile(QString::fromStdString(logic.Copies()[std::size_t(logic.Selected())].Path));
    fm.Saving = false;
    return;
  }
  if (choice != TRestoreWindow::rwRestore) return;
  // The book (or whatever is open) is closed first, with its own copy if it changed.
  if (s.FileOpen()) {
    main->CloseCommand();
    // The close may be cancelled; the book then stays open, and nothing is restored.
    if (s.FileOpen()) return;
  }
  service->Backups().Rule.Last = BackupsKept();
  prompts.SetBusy(true);
  const TBackupResult r = logic.Restore();
  prompts.SetBusy(false);
  prompts.ShowMessage(r.Ok ? TMsgKind::Information : TMsgKind::Warning, logic.ResultText(r));
  // The book is reopened whenever its file exists afterwards, whether or not the restore
  // succeeded.
  if (QFileInfo::exists(QString::fromStdString(book))) main->OpenBookFile(QString::fromStdString(book));
}
