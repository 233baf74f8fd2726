/*
 * Builds the widgets the selection dialogs share, each created with the given parent as its owner:
 * raised caption labels coloured by a style sheet, selection boxes with their captions and
 * colours, and plain dialog buttons. Boxes and buttons get the given object name and a HelpContext
 * dynamic property.
 */
#include "SelectionLook.h"

#include <QApplication>
#include <QLabel>
#include <QPalette>
#include <QPushButton>

#include "DialogHelpers.h"
#include "SelectBoxes.h"
#include "Types.h"

QLabel* CaptionPanel(const QString& Text, const QColor& Back, const QColor& Fore, QWidget* Parent) {
  auto* L = new QLabel(Text, Parent);
  L->setAlignment(Qt::AlignCenter);
  L->setFrameShape(QFrame::Panel);
  L->setFrameShadow(QFrame::Raised);
  L->setMinimumHeight(22);
  // Colours are written as #rrggbb names by QColor::name, so any alpha in Back or Fore is dropped.
  L->setStyleSheet(QStringLiteral("QLabel { background-color: %1; color: %2; font-weight: bold; }")
                       .arg(Back.name(), Fore.name()));
  return L;
}

// Sixteen colours cannot show the note colour: such displays get the system window colour.
QColor SelectListBackground() {
  return ColourMode == cm16Colour ? QApplication::palette().color(QPalette::Base) : NoteColour();
}

TSelectionBox* MakeSelectBox(QWidget* Parent, const char* Name, const QString& NumberCaption,
                             const QString& NameCaption, const QColor& Highlight, const QColor& HighlightText,
                             int HelpContext) {
  auto* B = new TSelectionBox(Parent);
  B->setObjectName(QLatin1String(Name));
  B->setProperty("HelpContext", HelpContext);
  B->SetNumberCaption(NumberCaption);
  B->SetNameCaption(NameCaption);
  // An empty number caption removes the number column: its header button width and the list's
  // NumberWidth both go to zero.
  if (NumberCaption.isEmpty()) {
    B->SetNumberBtnWidth(0);
    B->ListBox()->NumberWidth = 0;
  }
  B->SetListColours(SelectListBackground(), Highlight, HighlightText);
  return B;
}

QPushButton* DialogButton(const QString& Text, QWidget* Parent, const char* Name, int HelpContext) {
  auto* B = new QPushButton(Text, Parent);
  B->setObjectName(QLatin1String(Name));
  B->setProperty("HelpContext", HelpContext);
  // With auto-default off, Enter does not press whichever of these buttons last had focus.
  B->setAutoDefault(false);
  return B;
}
