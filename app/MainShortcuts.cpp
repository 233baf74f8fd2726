/*
 * Holds the program's conventional keys and drops any that a window already claims through its
 * actions' shortcuts or Alt-letter mnemonics, so the window's own keys win.
 */
#include "MainShortcuts.h"

#include <QAbstractButton>
#include <QAction>
#include <QMenu>
#include <QWidget>

const std::vector<TShortcut>& ConventionalShortcuts() {
  // A command may have several rows here; FreeShortcuts keeps this order.
  static const std::vector<TShortcut> table = {
      {scNextView, QKeySequence(Qt::CTRL | Qt::Key_Tab)},
      {scNextView, QKeySequence(Qt::CTRL | Qt::Key_PageDown)},
      // Shift+Tab arrives as Backtab.
      {scPreviousView, QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Backtab)},
      {scPreviousView, QKeySequence(Qt::CTRL | Qt::Key_PageUp)},
      {scHelp, QKeySequence(Qt::Key_F1)},
      {scTransactionSelection, QKeySequence(Qt::CTRL | Qt::Key_F)},
      {scPrint, QKeySequence(Qt::CTRL | Qt::Key_P)},
      {scNewTransaction, QKeySequence(Qt::CTRL | Qt::Key_N)},
  };
  return table;
}

QList<QKeySequence> OwnKeys(const QWidget* window) {
  QList<QKeySequence> keys;
  // Text without an ampersand letter gives an empty sequence and adds nothing.
  auto addMnemonic = [&keys](const QString& text) {
    const QKeySequence m = QKeySequence::mnemonic(text);
    if (!m.isEmpty()) keys << m;
  };
  for (const QAction* a : window->findChildren<QAction*>()) {
    keys << a->shortcuts();
    addMnemonic(a->text());
  }
  for (const QAbstractButton* b : window->findChildren<QAbstractButton*>()) addMnemonic(b->text());
  for (const QMenu* m : window->findChildren<QMenu*>()) addMnemonic(m->title());
  return keys;
}

std::vector<TShortcut> FreeShortcuts(const QWidget* window) {
  const QList<QKeySequence> own = OwnKeys(window);
  std::vector<TShortcut> free;
  for (const TShortcut& s : ConventionalShortcuts())
    if (!own.contains(s.Keys)) free.push_back(s);
  return free;
}
