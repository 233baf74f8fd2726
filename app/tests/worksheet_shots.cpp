// The five worksheets of a book at a given window size, for looking at the first view.
// Usage: worksheet_shots OUTDIR BOOK.qbk WIDTH HEIGHT  (a fresh options file each run).
#include <QApplication>
#include <QDir>
#include <QTabBar>
#include <QTemporaryDir>

#include "Grid3.h"
#include "MainWindow.h"
#include <QToolButton>
#include "SettingsStore.h"

int main(int argc, char* argv[]) {
  QApplication app(argc, argv);
  if (argc < 5) return 2;
  const QString out = QString::fromLocal8Bit(argv[1]);
  QDir().mkpath(out);
  QTemporaryDir tmp;
  SetSettingsStoreFile((tmp.path() + QStringLiteral("/settings.conf")).toStdString());
  qputenv("QB_USER_DATA_DIR", (tmp.path() + QStringLiteral("/user")).toUtf8());
  qputenv("XDG_DATA_HOME", (tmp.path() + QStringLiteral("/xdg")).toUtf8());
  TMain main;
  main.RestorePlacement = false;
  main.resize(QString::fromLocal8Bit(argv[3]).toInt(), QString::fromLocal8Bit(argv[4]).toInt());
  main.show();
  QApplication::processEvents();
  if (!main.OpenBookFile(QString::fromLocal8Bit(argv[2]))) return 1;
  const char* const names[5] = {"transactions", "main-accounts", "sub-accounts", "groups", "quick-summary"};
  for (int v = 0; v < 5; ++v) {
    main.TabControl()->setCurrentIndex(v);
    QApplication::processEvents();
    main.grab().save(out + QStringLiteral("/%1.png").arg(QString::fromLatin1(names[v])));
  }
  // The keyboard's marks: a tool button with the focus, and the grid's current row.
  main.TabControl()->setCurrentIndex(0);
  main.activateWindow();
  main.findChild<QToolButton*>(QStringLiteral("ActBtn"))->setFocus(Qt::TabFocusReason);
  QApplication::processEvents();
  main.grab().save(out + QStringLiteral("/focus-toolbutton.png"));
  main.Grid()->setFocus(Qt::TabFocusReason);
  main.Grid()->SetCurrentRow(main.Grid()->FirstRow() + 3);
  QApplication::processEvents();
  main.grab().save(out + QStringLiteral("/focus-grid-row.png"));
  return 0;
}
