// The main window's conventional keys: worksheet switching, help for the window in front, and
// the keys of a few tool bar commands. They are read for the whole program in one place, so
// that F1 also reaches the dialogs and the window's own accelerators keep priority.
#include <QApplication>
#include <QKeyEvent>
#include <QMessageBox>
#include <QTabBar>
#include <QToolButton>

#include "HelpPages.h"
#include "HelpTopics.h"
#include "MainBars.h"
#include "MainToolBar.h"
#include "MainWindow.h"
#include "SelectionButton.h"
#include "SelectionPanels.h"

void TMain::InstallShortcuts() {
  if (!OpenHelpPage) OpenHelpPage = [](int context) { return OpenHelp(context); };
  shortcuts_ = FreeShortcuts(this);
  qApp->installEventFilter(this);
}

bool TMain::eventFilter(QObject* watched, QEvent* event) {
  if (event->type() != QEvent::KeyPress || !watched->isWidgetType() || shortcuts_.empty())
    return QMainWindow::eventFilter(watched, event);
  auto* key = static_cast<QKeyEvent*>(event);
  const QKeySequence keys(QKeyCombination(key->modifiers() & ~Qt::KeypadModifier, Qt::Key(key->key())));
  auto* widget = static_cast<QWidget*>(watched);
  for (const TShortcut& s : shortcuts_) {
    if (s.Keys != keys) continue;
    if (s.Command == scHelp) {
      HelpFor(widget);
      return true;
    }
    // The rest belong to the main window while nothing modal is in front of it.
    if (widget->window() != this || QApplication::activeModalWidget() || QApplication::activePopupWidget()) return false;
    RunShortcut(s.Command);
    return true;
  }
  return QMainWindow::eventFilter(watched, event);
}

void TMain::RunShortcut(TShortcutCommand command) {
  using B = TMainToolBar;
  // The tool bar's own buttons run the commands, so their enabled states and gates hold.
  switch (command) {
    case scNextView:
    case scPreviousView:
      if (tabs_->isEnabled() && tabs_->count() > 0)
        tabs_->setCurrentIndex((CurrentView() + (command == scNextView ? 1 : tabs_->count() - 1)) % tabs_->count());
      break;
    case scTransactionSelection:
      if (bars_->Panels()->FindSelBtn->isEnabled()) bars_->Panels()->FindSelBtn->click();
      break;
    case scPrint: toolBar_->Button(B::PrintBtn)->click(); break;
    case scNewTransaction: toolBar_->Button(B::TransBtn)->click(); break;
    case scHelp: break;
  }
}

// The help context of the control with the focus, or of the nearest parent that has one (all
// windows name it in the "HelpContext" property); the main window's own is the contents.
void TMain::HelpFor(QWidget* widget) {
  int context = 0;
  for (QWidget* w = widget; w; w = w->parentWidget()) {
    bool ok = false;
    const int c = w->property("HelpContext").toInt(&ok);
    // 10 to 60 are the standard buttons' (OK, Cancel, Close, Help, Portrait, Landscape): their
    // window's page answers for them.
    if (ok && c > 60) {
      context = c;
      break;
    }
    if (w->isWindow()) break;
  }
  if (context == 0) context = widget->window() == this ? 26000 : WindowHelpContext(widget->window());
  if (!OpenHelpPage(context))
    QMessageBox::information(widget->window(), tr("Information"),
                             tr("The help pages could not be opened: %1").arg(HelpPage(context)));
}
