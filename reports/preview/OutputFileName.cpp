/*
 * Builds proposed output paths from a title and a remembered folder; the folder lives in one
 * process-wide static, empty until RememberOutputFolder is first called with a file.
 */
#include "OutputFileName.h"

#include <QDir>
#include <QFileInfo>

#include "AppPaths.h"

namespace {
QString& Remembered() {
  static QString Folder;
  return Folder;
}
}  // namespace

QString SafeFileName(const QString& Title, const QString& Fallback) {
  static const QString Forbidden = QStringLiteral("/\\:*?\"<>|");
  QString Name;
  Name.reserve(Title.size());
  for (const QChar C : Title) {
    if (Forbidden.contains(C)) Name += QLatin1Char('-');
    else if (C.isSpace() || C.category() == QChar::Other_Control) Name += QLatin1Char(' ');
    else Name += C;
  }
  // simplified() trims the ends and joins runs of whitespace, so "  a   b " becomes "a b".
  Name = Name.simplified();
  // "." and ".." name folders; a name of dots alone is no name.
  bool OnlyDots = true;
  // An empty name also leaves OnlyDots true, which is how an empty title gets Fallback.
  for (const QChar C : Name) OnlyDots = OnlyDots && C == QLatin1Char('.');
  return OnlyDots ? Fallback : Name;
}

QString LastOutputFolder() {
  // A remembered folder that no longer exists falls back to the Books folder.
  if (!Remembered().isEmpty() && QFileInfo(Remembered()).isDir()) return Remembered();
  return QString::fromStdString(BooksFolder(UserDataDir()));
}

QString ProposedOutputPath(const QString& Title, const QString& Suffix) {
  return QDir(LastOutputFolder()).filePath(SafeFileName(Title) + QLatin1Char('.') + Suffix);
}

void RememberOutputFolder(const QString& File) {
  if (!File.isEmpty()) Remembered() = QFileInfo(File).absolutePath();
}
