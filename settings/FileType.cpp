/*
 * Registers the .qbk file type for the current user when the MIME database does not know it yet
 * and no system-wide desktop entry sits beside the install data. It copies the MIME package and
 * icon into the user's data folder, writes the desktop entry with its Exec line naming this
 * program, then optionally refreshes the MIME and desktop caches. All three writes run even after
 * one fails; any failure makes the result Failed.
 */
#include "FileType.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QMimeDatabase>
#include <QProcess>
#include <QStandardPaths>
#include <QTextStream>

#include <cstdlib>

namespace {

bool CopyReplacing(const QString& from, const QString& to) {
  QDir().mkpath(QFileInfo(to).path());
  // QFile::copy does not overwrite an existing file, so the old copy is removed first.
  QFile::remove(to);
  return QFile::copy(from, to);
}

// The shipped entry starts "QuimbelBooks" from the PATH; the copy names this program itself,
// which also works when it runs from a build tree.
bool WriteDesktopEntry(const QString& from, const QString& to, const QString& program) {
  QFile in(from);
  if (!in.open(QIODevice::ReadOnly | QIODevice::Text)) return false;
  QString text = QString::fromUtf8(in.readAll());
  QStringList lines = text.split(QLatin1Char('\n'));
  for (QString& line : lines)
    if (line.startsWith(QLatin1String("Exec=")) && !program.isEmpty()) {
      QString quoted = program;
      // Backslashes are doubled before quotes are escaped, so the backslash added before a quote
      // is not doubled again.
      quoted.replace(QLatin1String("\\"), QLatin1String("\\\\")).replace(QLatin1String("\""), QLatin1String("\\\""));
      line = QStringLiteral("Exec=\"%1\" %f").arg(quoted);
    }
  QDir().mkpath(QFileInfo(to).path());
  QFile out(to);
  if (!out.open(QIODevice::WriteOnly | QIODevice::Truncate | QIODevice::Text)) return false;
  return out.write(lines.join(QLatin1Char('\n')).toUtf8()) >= 0;
}

void RunIfPresent(const QString& tool, const QString& folder) {
  const QString exe = QStandardPaths::findExecutable(tool);
  // A missing tool is skipped without error, and the tool's exit code is not looked at.
  if (!exe.isEmpty()) QProcess::execute(exe, {folder});
}

}  // namespace

bool QbkTypeKnown() {
  // Without any MIME database (no shared-mime-info) the answer is an invalid type: not known.
  const QMimeType type = QMimeDatabase().mimeTypeForFile(QStringLiteral("book.qbk"), QMimeDatabase::MatchExtension);
  return type.isValid() && !type.isDefault();
}

TFileTypeResult RegisterFileType(const std::string& InstDir, const TFileTypeSetup& Setup) {
  // A TypeKnown hook replaces the real database lookup.
  if (Setup.TypeKnown ? Setup.TypeKnown() : QbkTypeKnown()) return TFileTypeResult::AlreadyKnown;
  if (InstDir.empty()) return TFileTypeResult::Failed;
  // Installed system-wide, the package brought the entry, the type and the icon beside our data.
  if (QFileInfo::exists(QString::fromStdString(InstDir) + QStringLiteral("/../applications/quimbelbooks.desktop")))
    return TFileTypeResult::AlreadyKnown;

  QString home = QString::fromStdString(Setup.DataHome);
  // Fallback order: Setup.DataHome, then $XDG_DATA_HOME, then ~/.local/share.
  if (home.isEmpty()) home = QString::fromLocal8Bit(qgetenv("XDG_DATA_HOME"));
  if (home.isEmpty()) home = QDir::homePath() + QStringLiteral("/.local/share");
  QString program = QString::fromStdString(Setup.ProgramPath);
  if (program.isEmpty() && QCoreApplication::instance()) program = QCoreApplication::applicationFilePath();

  const QString data = QString::fromStdString(InstDir);
  const QString mimeDir = home + QStringLiteral("/mime");
  const QString appsDir = home + QStringLiteral("/applications");
  bool ok = CopyReplacing(data + QStringLiteral("/mime/quimbelbooks.xml"), mimeDir + QStringLiteral("/packages/quimbelbooks.xml"));
  // The call comes before "&& ok" so it runs even when the MIME copy failed.
  ok = WriteDesktopEntry(data + QStringLiteral("/quimbelbooks.desktop"), appsDir + QStringLiteral("/quimbelbooks.desktop"),
                         program) && ok;
  ok = CopyReplacing(data + QStringLiteral("/icons/quimbelbooks.svg"),
                     home + QStringLiteral("/icons/hicolor/scalable/apps/quimbelbooks.svg")) && ok;
  if (Setup.UpdateCaches) {
    RunIfPresent(QStringLiteral("update-mime-database"), mimeDir);
    RunIfPresent(QStringLiteral("update-desktop-database"), appsDir);
  }
  return ok ? TFileTypeResult::Installed : TFileTypeResult::Failed;
}
