// Grabs the Options pages, the column editor and the colour selector to PNG: options_shots <folder>
#include <QApplication>
#include <QDir>
#include <QListWidget>
#include <QTabWidget>
#include <QTemporaryDir>

#include "BookSession.h"
#include "ColorPicker256.h"
#include "ColumnProps.h"
#include "FileManager.h"
#include "MainWindow.h"
#include "Options.h"
#include "OptionsManager.h"
#include "ScriptedPrompts.h"
#include "TestBook.h"
#include "TestSupport.h"

// Writes a test book into a temporary folder, opens it in a main window, and sets a password,
// protection flags and a comment in the file manager so the dialog pages have content. It then
// shows the Options dialog and saves each of its four pages, the column properties dialog at two
// rows and the colour selector as PNG files. The files go to the folder named by the first
// argument, or to the current folder when there is none. Returns 1 when the book can't be written
// or opened, else 0.
int main(int argc, char** argv) {
  QApplication app(argc, argv);
  const QString out = argc > 1 ? QString::fromLocal8Bit(argv[1]) : QStringLiteral(".");
  QDir().mkpath(out);
  QTemporaryDir dir;
  UseOwnSettings(dir.path());
  const QString book = dir.filePath(QStringLiteral("Shop Book.qbk"));
  if (!WriteTestBook(book.toStdString())) return 1;
  TScriptedPrompts prompts;
  const TOptionsEnvironment env = TestOptionsEnv();
  TMain w(nullptr, &prompts, &env);
  w.RestorePlacement = false;
  w.resize(1000, 600);
  w.show();
  if (!w.OpenBookFile(book)) return 1;
  TFileManager& fm = w.Session().FileManager();
  fm.Settings.Password = "ab12";  // shown, not written
  fm.Settings.ProtectEditing = true;
  fm.Settings.ProtectPrinting = true;
  fm.CommentText = "Corner shop books for 2026.\nKept by the owner; the accountant gets a copy each quarter.";
  fm.ReadOnly = true;  // the comment is read from memory and nothing is written

  TOptionsContext c;
  c.Options = &w.Options();
  c.File = &fm;
  c.Prompts = &prompts;
  // Every password check passes, so no prompt interrupts the run.
  c.CheckPassword = [](int) { return true; };
  bool unsaved = false;
  c.UnsavedSettings = &unsaved;
  TOptions o(c, 0);
  o.show();
  const char* names[4] = {"options-worksheet.png", "options-password.png", "options-file.png", "options-general.png"};
  for (int p = 0; p < 4; ++p) {
    o.PageControl1->setCurrentIndex(p);
    // Lets the page switch be laid out and painted before grab() copies the widget.
    QApplication::processEvents();
    o.grab().save(out + QLatin1Char('/') + QLatin1String(names[p]));
  }
  o.hide();

  TColumnProps props(w.Options().Columns, cmHighColour, 0, w.font(), nullptr);
  props.show();
  props.ColumnList->setCurrentRow(9);  // "Income"
  // The row change is handled before the grab, so the shot shows that column's properties.
  QApplication::processEvents();
  props.grab().save(out + QStringLiteral("/column-properties.png"));
  props.ColumnList->setCurrentRow(6);  // "Sub Acct. Number", hidden
  QApplication::processEvents();
  props.grab().save(out + QStringLiteral("/column-properties-hidden.png"));

  TColourSelector sel(38);
  sel.show();
  QApplication::processEvents();
  sel.grab().save(out + QStringLiteral("/colour-selector.png"));
  // ReadOnly and Settings are set back before the window and book are destroyed at the end of
  // main.
  fm.ReadOnly = false;
  fm.Settings = {};
  return 0;
}
