#pragma once
// Which page of the user guide answers a help context number. Every window's Help button and F1
// come here with the window's topic (or a control's context); a number without its own page
// leads to the page of its window's range, and anything else to the guide's index.
#include <QString>

class QWidget;

struct THelpTarget {
  QString Page;    // file name under help/, e.g. "transfers.html"
  QString Anchor;  // without '#'; may be empty
};

THelpTarget HelpTarget(int Context);
// The topic of a window that names no help context of its own, by its class; 0 when unknown.
int WindowHelpContext(const QWidget* Window);
// The file to show for Context under the data folder: the page when it exists, else the index.
QString HelpFile(const QString& DataFolder, int Context);
