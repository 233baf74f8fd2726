#pragma once
// The look the selection dialogs share: coloured caption panels over their lists, list colours by
// colour mode, and the buttons every one of them has.
#include <QColor>
#include <QString>

class QLabel;
class QPushButton;
class QWidget;
class TSelectionBox;

// A caption bar over a list, in the list's colour.
QLabel* CaptionPanel(const QString& Text, const QColor& Back, const QColor& Fore, QWidget* Parent);
// A selection list with the given column captions (empty number caption: no number column) and
// highlight colours; its background follows the colour mode.
TSelectionBox* MakeSelectBox(QWidget* Parent, const char* Name, const QString& NumberCaption,
                             const QString& NameCaption, const QColor& Highlight, const QColor& HighlightText,
                             int HelpContext);
// A dialog button with its name and help context.
QPushButton* DialogButton(const QString& Text, QWidget* Parent, const char* Name, int HelpContext);
// The lists' background: the note colour, or the window colour on sixteen-colour displays.
QColor SelectListBackground();
inline QColor SelectedBlue() { return QColor(0, 0, 255); }
