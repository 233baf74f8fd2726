// Start-up steps of the main window: the command-line file, the welcome screen, a file handed
// over by a second start, and the restore request.
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>

#include "AppPaths.h"
#include "OptionsManager.h"
#include "BookSession.h"
#include "ChartRunner.h"
#include "EntryPoints.h"
#include "Helpers.h"
#include "MainForms.h"
#include "MainWindow.h"
#include "RecentFiles.h"
#include "SingleInstance.h"
#include "TransFindForm.h"
#include "WelcomeScreen.h"

namespace {
void ProcessPending() { QApplication::processEvents(QEventLoop::ExcludeUserInputEvents); }
}  // namespace

// All arguments together name one file: a path with blanks may arrive split over several.
QString JoinCommandLine(const QStringList& arguments) {
  QString joined;
  for (const QString& a : arguments) joined += a + QLatin1Char(' ');
  joined.chop(1);  // the trailing blank is not part of the name
  return joined;
}

// Behind the splash screen: the account editor with its main account dialog and the transaction
// form, then the transaction selection. The cash flow chart and the group and category charts
// belong here as well once they exist (between the selection and the transaction form).
void TMain::CreateLongLivedForms() {
  MainForms(this);
  TransFindFormOf(this);
  CreateChartForms(this, lists_, ChartsPopup);
}

void TMain::StartUp(const QStringList& arguments) {
  const QString name = JoinCommandLine(arguments);
  if (!name.isEmpty() && QFileInfo(name).isFile()) {
    LayoutClient();
    ProcessPending();
    OpenBookFile(QString::fromStdString(LongPathName(name.toStdString())));
  }
  // The welcome screen comes once the window is up and the start has finished; a file handed
  // over meanwhile is opened first.
  QMetaObject::invokeMethod(
      this,
      [this] {
        if (instance_) instance_->SetReady(true);
        WelcomeScreenMessage();
      },
      Qt::QueuedConnection);
}

void TMain::AttachInstance(TSingleInstance* instance) {
  instance_ = instance;
  instance->OnRestore = [this] { RestoreRequest(); };
  instance->OnFile = [this](const QString& file) { HandOver(file); };
  // A file waits for the modal windows to close; the welcome screen is closed for it.
  instance->OnFileWaiting = [this] { EndWelcomeScreen(); };
}

// The welcome screen's loop ends with -1 (nothing to open) once the caller's handler returns.
void TMain::EndWelcomeScreen() {
  if (!welcome_ || !welcome_->isVisible()) return;
  welcome_->hide();
  ProcessPending();
  activateWindow();
  welcome_->done(-1);
}

void TMain::WelcomeScreenMessage() {
  if (session_->FileOpen()) return;
  lastFile_.clear();
  switch (options_->WelcomeWanted()) {
    case 10: OpenCommand(QString::fromStdString(options_->BooksFolder())); break;
    case 11: ActionNew->trigger(); break;
    case 12: OpenExampleCommand(); break;
    case 13:
      if (!lastFile_.isEmpty()) {
        Recent->Remove(lastFile_);
        OpenRecentFile(lastFile_);
      }
      break;
    default: break;
  }
}

// The example books come with the program (made at build time, installed with the data); a
// book is opened for writing, and the program's folder is not the user's, so they are copied
// into the user's example folder, where the open dialog starts. A copy there is never replaced.
void TMain::OpenExampleCommand() {
  const QString target = QString::fromStdString(options_->ExampleFolder());
  QString source = QString::fromStdString(FindInstDir()) + QStringLiteral("/examples");
#ifdef QB_EXAMPLE_BUILD_DIR
  if (!QFileInfo(source).isDir()) source = QStringLiteral(QB_EXAMPLE_BUILD_DIR);
#endif
  const QDir from(source);
  for (const QString& name : from.entryList({QStringLiteral("*.qbk")}, QDir::Files)) {
    const QString copy = target + QLatin1Char('/') + name;
    if (QFileInfo::exists(copy) || !QFile::copy(from.filePath(name), copy)) continue;
    QFile::setPermissions(copy, QFile::ReadOwner | QFile::WriteOwner | QFile::ReadGroup | QFile::ReadOther);
  }
  OpenCommand(target);
}

void TMain::RestoreRequest() {
  if (isMinimized()) showNormal();
  raise();
  activateWindow();
}

void TMain::HandOver(const QString& fileName) {
  RestoreRequest();
  if (fileName.isEmpty()) return;
  EndWelcomeScreen();
  if (session_->FileOpen() && !AskReadOnly()) return;
  OpenBookFile(QString::fromStdString(LongPathName(fileName.toStdString())));
}
