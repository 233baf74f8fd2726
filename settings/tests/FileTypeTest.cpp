/*
 * Tests registering the book file type for the current user. Each case points DataHome at a folder
 * inside a temporary directory, fakes the desktop's answer through TypeKnown, calls
 * RegisterFileType on a data folder and then checks which files were written. The cases cover an
 * unknown type, a type already known, a system-wide install, a missing data folder, and a fresh
 * child process that must find the type once it is installed. A last small check covers which font
 * family names count as Arial-compatible.
 */
#include "FileType.h"
#include "FontCheck.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>

namespace {

const std::string SourceData = QB_SOURCE_DATA_DIR;

// Collects every file below dir recursively, in name order, and cuts each path so it starts at
// "home/". A path without "/home/" gives indexOf -1, so mid(0) keeps the whole path. Folders add
// only the files inside them, so empty folders leave no trace.
QStringList FilesBelow(const QString& dir) {
  QStringList files;
  QDir d(dir);
  for (const QFileInfo& fi : d.entryInfoList(QDir::AllEntries | QDir::NoDotAndDotDot, QDir::Name)) {
    if (fi.isDir())
      files += FilesBelow(fi.filePath());
    else
      files += fi.filePath().mid(1 + fi.filePath().indexOf(QLatin1String("/home/")));
  }
  return files;
}

TEST(RegisterFileType, UnknownTypeInstallsEntryTypeAndIcon) {
  QTemporaryDir tmp;
  const QString home = tmp.path() + "/home";
  TFileTypeSetup setup;
  setup.DataHome = home.toStdString();
  setup.ProgramPath = "/opt/My Books/QuimbelBooks";
  setup.TypeKnown = [] { return false; };
  ASSERT_EQ(RegisterFileType(SourceData, setup), TFileTypeResult::Installed);

  EXPECT_TRUE(QFile::exists(home + "/mime/packages/quimbelbooks.xml"));
  EXPECT_TRUE(QFile::exists(home + "/icons/hicolor/scalable/apps/quimbelbooks.svg"));
  QFile entry(home + "/applications/quimbelbooks.desktop");
  ASSERT_TRUE(entry.open(QIODevice::ReadOnly));
  const QString text = QString::fromUtf8(entry.readAll());
  // The program path contains a space, so the Exec line must quote it; %f then receives the opened
  // file.
  EXPECT_TRUE(text.contains("\nExec=\"/opt/My Books/QuimbelBooks\" %f\n")) << text.toStdString();
  EXPECT_TRUE(text.contains("MimeType=application/x-quimbel-book;"));
  // With the tools installed their caches are brought up to date.
  if (!QStandardPaths::findExecutable("update-mime-database").isEmpty()) {
    EXPECT_TRUE(QFile::exists(home + "/mime/mime.cache"));
    EXPECT_TRUE(QFile::exists(home + "/mime/application/x-quimbel-book.xml"));
  }
}

TEST(RegisterFileType, KnownTypeWritesNothing) {
  QTemporaryDir tmp;
  TFileTypeSetup setup;
  setup.DataHome = (tmp.path() + "/home").toStdString();
  setup.TypeKnown = [] { return true; };
  EXPECT_EQ(RegisterFileType(SourceData, setup), TFileTypeResult::AlreadyKnown);
  EXPECT_FALSE(QDir(tmp.path() + "/home").exists());
  // An empty list means no file was written anywhere in the temporary folder, not only under the
  // home folder.
  EXPECT_TRUE(FilesBelow(tmp.path()).isEmpty());
}

TEST(RegisterFileType, SystemWideInstallWritesNothing) {
  QTemporaryDir tmp;
  const QString share = tmp.path() + "/usr/share";
  // Imitates a package install: a data folder named quimbelbooks under usr/share, with the desktop
  // entry in the applications folder beside it. Given that data folder, RegisterFileType reports
  // AlreadyKnown even though TypeKnown returns false.
  ASSERT_TRUE(QDir().mkpath(share + "/quimbelbooks") && QDir().mkpath(share + "/applications"));
  ASSERT_TRUE(QFile::copy(QString::fromStdString(SourceData) + "/quimbelbooks.desktop", share + "/applications/quimbelbooks.desktop"));
  TFileTypeSetup setup;
  setup.DataHome = (tmp.path() + "/home").toStdString();
  setup.TypeKnown = [] { return false; };  // a desktop whose caches are not brought up to date yet
  EXPECT_EQ(RegisterFileType((share + "/quimbelbooks").toStdString(), setup), TFileTypeResult::AlreadyKnown);
  EXPECT_FALSE(QDir(tmp.path() + "/home").exists());
}

TEST(RegisterFileType, MissingDataFolderFails) {
  QTemporaryDir tmp;
  TFileTypeSetup setup;
  setup.DataHome = (tmp.path() + "/home").toStdString();
  setup.TypeKnown = [] { return false; };
  // Cache updating is switched off, so no external tool runs in a case that must fail.
  setup.UpdateCaches = false;
  EXPECT_EQ(RegisterFileType(tmp.path().toStdString() + "/nothing", setup), TFileTypeResult::Failed);
  // An empty data folder path fails as well.
  EXPECT_EQ(RegisterFileType("", setup), TFileTypeResult::Failed);
}

TEST(FontCheck, ArialOrAMetricCompatibleFamily) {
  for (const char* ok : {"Arial", "arial", "Liberation Sans", "Arimo"}) EXPECT_TRUE(IsArialCompatibleFamily(ok)) << ok;
  for (const char* no : {"DejaVu Sans", "Liberation Serif", "", "Arial Black"})
    EXPECT_FALSE(IsArialCompatibleFamily(no)) << no;
}

}  // namespace

namespace {

// Run in a child process (the MIME database is read once per process): reports through its exit
// code whether *.qbk is known with the XDG folders it was given.
TEST(RegisterFileTypeChild, ReportsWhetherTheTypeIsKnown) {
  // Skipped in the normal run; only ChildSaysKnown sets QB_MIME_CHILD. Exit code 10 means known
  // and 11 means unknown, so neither can be confused with a normal gtest exit of 0 or 1.
  if (qEnvironmentVariableIsEmpty("QB_MIME_CHILD")) GTEST_SKIP() << "runs only as the child of the test below";
  std::exit(QbkTypeKnown() ? 10 : 11);
}

// Starts this same test binary, found through /proc/self/exe, limited to the child test and given
// its own XDG_DATA_HOME and XDG_DATA_DIRS. Returns the child's exit code, or -1 when the child
// cannot be waited for or does not exit normally.
int ChildSaysKnown(const QString& dataHome, const QString& dataDirs) {
  QProcess child;
  QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
  env.insert("QB_MIME_CHILD", "1");
  env.insert("XDG_DATA_HOME", dataHome);
  env.insert("XDG_DATA_DIRS", dataDirs);
  child.setProcessEnvironment(env);
  child.start(QFileInfo("/proc/self/exe").canonicalFilePath(), {"--gtest_filter=RegisterFileTypeChild.*"});
  if (!child.waitForFinished(-1) || child.exitStatus() != QProcess::NormalExit) return -1;
  return child.exitCode();
}

TEST(RegisterFileType, InstalledTypeIsKnownToTheNextStart) {
  if (QStandardPaths::findExecutable("update-mime-database").isEmpty()) GTEST_SKIP() << "shared-mime-info is missing";
  QTemporaryDir tmp;
  const QString home = tmp.path() + "/home";
  // An empty system data folder: the child knows only the types built into Qt, not a *.qbk type a
  // package or an earlier registration installed on this machine.
  const QString system = tmp.path() + "/system";
  ASSERT_TRUE(QDir().mkpath(system));
  // Before registering, the child must answer 11; this shows that the empty system folder hides
  // any *.qbk type already installed on the machine.
  ASSERT_EQ(ChildSaysKnown(home, system), 11);
  TFileTypeSetup setup;
  setup.DataHome = home.toStdString();
  setup.ProgramPath = "/usr/bin/QuimbelBooks";
  setup.TypeKnown = [] { return false; };
  ASSERT_EQ(RegisterFileType(SourceData, setup), TFileTypeResult::Installed);
  // A new process now finds the type through the user data home alone.
  EXPECT_EQ(ChildSaysKnown(home, system), 10);
}

}  // namespace
