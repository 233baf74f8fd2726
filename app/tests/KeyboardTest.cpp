// The main window driven from the keyboard: the conventional keys reach their commands without
// taking a key the window has itself, and Tab reaches every control.
#include <QDialog>
#include <QTabBar>
#include <QTemporaryDir>
#include <QToolButton>
#include <QtTest>

#include "BookBar.h"
#include "DateRangePanel.h"
#include "FocusRing.h"
#include "Grid3.h"
#include "MainBars.h"
#include "MainShortcuts.h"
#include "MainToolBar.h"
#include "MainWindow.h"
#include "ModalScript.h"
#include "OptionsManager.h"
#include "ScriptedPrompts.h"
#include "SelectionButton.h"
#include "SelectionPanels.h"
#include "TestBook.h"
#include "TestSupport.h"
#include "TestWindow.h"

class KeyboardTest : public QObject {
  Q_OBJECT
  QTemporaryDir dir_;
  QString book_;
  TScriptedPrompts prompts_;

  std::unique_ptr<TMain> OpenBook() {
    auto w = ShowTestWindow(&prompts_);
    if (!QTest::qWaitForWindowActive(w.get()) || !w->OpenBookFile(book_)) return nullptr;
    return w;
  }

 private slots:
  void initTestCase() {
    QVERIFY(dir_.isValid());
    UseOwnSettings(dir_.path());
    book_ = dir_.filePath(QStringLiteral("Shop Book.qbk"));
    QVERIFY(WriteTestBook(book_.toStdString()));
  }

  // The table's keys are all distinct, none is a key the main window has itself, and so all of
  // them are in force.
  void conventionalKeysLeaveTheWindowsOwnKeysAlone() {
    auto w = OpenBook();
    QVERIFY(w);
    const QList<QKeySequence> own = OwnKeys(w.get());
    // The window's own keys are seen: its menu short cuts and its captions' mnemonics.
    for (const QKeySequence& k : {QKeySequence(Qt::CTRL | Qt::Key_O), QKeySequence(Qt::CTRL | Qt::Key_X),
                                  QKeySequence(Qt::ALT | Qt::Key_N), QKeySequence(Qt::ALT | Qt::Key_S)})
      QVERIFY2(own.contains(k), qPrintable(k.toString()));
    QList<QKeySequence> seen;
    for (const TShortcut& s : ConventionalShortcuts()) {
      QVERIFY2(!seen.contains(s.Keys), qPrintable(s.Keys.toString()));
      QVERIFY2(!own.contains(s.Keys), qPrintable(s.Keys.toString()));
      seen << s.Keys;
    }
    QCOMPARE(FreeShortcuts(w.get()).size(), ConventionalShortcuts().size());
  }

  // Each key, pressed in the worksheet, reaches its command.
  void eachKeyReachesItsCommand() {
    auto w = OpenBook();
    QVERIFY(w);
    w->Grid()->setFocus();
    QTabBar* tabs = w->TabControl();
    struct ViewStep { QKeySequence keys; int tab; };
    const ViewStep views[] = {{QKeySequence(Qt::CTRL | Qt::Key_Tab), 1},
                              {QKeySequence(Qt::CTRL | Qt::Key_PageDown), 2},
                              {QKeySequence(Qt::CTRL | Qt::Key_PageUp), 1},
                              {QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Backtab), 0},
                              {QKeySequence(Qt::CTRL | Qt::Key_PageUp), 4}};  // round from the first
    for (const ViewStep& s : views) {
      QTest::keySequence(w->Grid(), s.keys);
      QCOMPARE(tabs->currentIndex(), s.tab);
    }
    tabs->setCurrentIndex(0);

    // Commands that open a window: the key clicks the command's own button; whatever it opens is
    // closed again.
    using B = TMainToolBar;
    struct CommandStep { QKeySequence keys; QAbstractButton* button; };
    const CommandStep commands[] = {
        {QKeySequence(Qt::CTRL | Qt::Key_N), w->ToolBar()->Button(B::TransBtn)},
        {QKeySequence(Qt::CTRL | Qt::Key_P), w->ToolBar()->Button(B::PrintBtn)},
        {QKeySequence(Qt::CTRL | Qt::Key_F), w->Bars().Panels()->FindSelBtn},
    };
    for (const CommandStep& c : commands) {
      QVERIFY(c.button->isEnabled());
      QSignalSpy clicked(c.button, &QAbstractButton::clicked);
      TModalScript script;
      script.Then([](QWidget* d) {
        if (auto* dialog = qobject_cast<QDialog*>(d)) dialog->reject();
        else d->close();
        return true;
      });
      QTest::keySequence(w->Grid(), c.keys);
      QCOMPARE(clicked.count(), 1);
      QTRY_VERIFY_WITH_TIMEOUT(!QApplication::activeModalWidget(), 10000);
    }

    // F1: help for the window in front, at the context of its focused control or its own.
    QList<int> contexts;
    w->OpenHelpPage = [&contexts](int context) {
      contexts << context;
      return true;
    };
    QTest::keyClick(w->Grid(), Qt::Key_F1);
    QTest::keyClick(w->Bars().BookBar(), Qt::Key_F1);
    QDialog dialog(w.get());
    dialog.setProperty("HelpContext", 4321);
    auto* field = new QLineEdit(&dialog);
    QTest::keyClick(field, Qt::Key_F1);
    // A standard button's context (OK is 10) leaves the answer to its window.
    auto* ok = new QPushButton(QStringLiteral("OK"), &dialog);
    ok->setProperty("HelpContext", 10);
    QTest::keyClick(ok, Qt::Key_F1);
    QCOMPARE(contexts, (QList<int>{26000, 26180, 4321, 4321}));
  }

  // Tab walks through every control of the main window that takes the focus, the date switch and
  // the book bar included, and comes round again.
  void tabReachesEveryControl() {
    auto w = OpenBook();
    QVERIFY(w);
    QList<QWidget*> wanted;
    for (QWidget* c : w->findChildren<QWidget*>())
      if (c->isVisibleTo(w.get()) && c->isEnabled() && (c->focusPolicy() & Qt::TabFocus) && c->window() == w.get())
        wanted << c;
    QVERIFY(wanted.contains(w->Bars().BookBar()));
    QVERIFY(wanted.contains(w->Grid()));
    w->ToolBar()->Button(TMainToolBar::TransBtn)->setFocus();
    QSet<QWidget*> reached;
    for (int i = 0; i < 3 * wanted.size() && QApplication::focusWidget(); ++i) {
      reached.insert(QApplication::focusWidget());
      QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    }
    for (QWidget* c : wanted)
      QVERIFY2(reached.contains(c), qPrintable(c->objectName() + QLatin1Char(' ') + c->metaObject()->className()));

    // Focus you can see: a tool button and the tab strip's current tab get a frame in the
    // style's focus colour.
    const QColor focus = w->palette().color(QPalette::Highlight);
    for (QWidget* c : {static_cast<QWidget*>(w->ToolBar()->Button(TMainToolBar::ActBtn)),
                       static_cast<QWidget*>(w->TabControl())}) {
      c->setFocus(Qt::TabFocusReason);
      QWidget* ring = TFocusRing::Install()->Ring();
      QVERIFY(ring && ring->isVisible());
      QRect around = c->geometry();
      if (c == w->TabControl()) around = w->TabControl()->tabRect(w->TabControl()->currentIndex()).translated(c->pos());
      QVERIFY(ring->geometry().contains(around));
      const QImage shot = w->grab().toImage();
      const QPoint top = ring->parentWidget()->mapTo(w.get(), QPoint(ring->geometry().center().x(), ring->geometry().top() + 1));
      QCOMPARE(shot.pixelColor(top), focus);
    }

    // The book bar from the keyboard: Right walks from "All" to the books, Space presses one.
    TQBBookBar* bar = w->Bars().BookBar();
    bar->setFocus();
    QTest::keyClick(bar, Qt::Key_Right);
    QCOMPARE(bar->FocusPart(), 0);
    QTest::keyClick(bar, Qt::Key_Space);
    QVERIFY(bar->Model().DownStates().at(0));
  }
};

QTEST_MAIN(KeyboardTest)
#include "KeyboardTest.moc"
