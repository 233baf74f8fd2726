#include "HelpPages.h"

#include <QDesktopServices>
#include <QFileInfo>
#include <QUrl>

#include "AppPaths.h"

QString DataFolder() { return QString::fromStdString(FindInstDir()); }

// The Options dialog's "Password" page has a page of its own; every other context the contents.
QString HelpPage(int context) {
  if (context == 27010) return DataFolder() + QStringLiteral("/help/options-password.html");
  return DataFolder() + QStringLiteral("/help/index.html");
}

bool OpenHelp(int context) {
  const QString page = HelpPage(context);
  if (!QFileInfo::exists(page)) return false;
  return QDesktopServices::openUrl(QUrl::fromLocalFile(page));
}
