#pragma once
// The user guide: HTML pages in the program's data folder, opened in the desktop's browser, or in
// the program's own help window where no browser can be started.
#include <QString>
#include <QUrl>

class QTextBrowser;

// The page (with its anchor) for a help context; the index when the context has no page.
QUrl HelpUrl(int context = 0);
QString HelpPage(int context = 0);
// Shows the page for the context; false only when the guide itself is missing.
bool OpenHelp(int context = 0);
// The program's own help window, made on first use; shows url.
void ShowHelpWindow(const QUrl& url);
// The help window's page view while it exists (for tests), else nullptr.
QTextBrowser* HelpWindowBrowser();
// The program's read-only data folder (help, icons).
QString DataFolder();
