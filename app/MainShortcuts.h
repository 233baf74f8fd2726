#pragma once
// The keys a Linux desktop user expects of the main window besides its own accelerators: change
// worksheet, help for the window in front, the transaction selection, print, new transaction.
#include <QKeySequence>
#include <QList>
#include <vector>

class QWidget;

enum TShortcutCommand { scNextView, scPreviousView, scHelp, scTransactionSelection, scPrint, scNewTransaction };

struct TShortcut {
  TShortcutCommand Command;
  QKeySequence Keys;
};

// The table. Help works in every window of the program, the others in the main window.
const std::vector<TShortcut>& ConventionalShortcuts();

// The keys a window already has: the short cuts of its actions and the Alt+letter mnemonics of
// its menus, actions and buttons. Where the table meets one of them, the window's key wins.
QList<QKeySequence> OwnKeys(const QWidget* window);

// The table's entries whose keys the window does not use itself.
std::vector<TShortcut> FreeShortcuts(const QWidget* window);
