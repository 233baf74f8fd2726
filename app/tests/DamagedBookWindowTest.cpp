// Damaged books opened from the main window: read-only with the damaged-file warning, the rows
// that could be linked on the worksheet, and the file's bytes untouched after closing.
#include <QFile>
#include <QTemporaryDir>
#include <QtTest>

#include "BookSession.h"
#include "DamagedBook.h"
#include "FileManager.h"
#include "Grid3.h"
#include "MainWindow.h"
#include "ScriptedPrompts.h"
#include "TestSupport.h"

class DamagedBookWindowTest : public QObject {
  Q_OBJECT
  QTemporaryDir dir_;

  // Returns an empty array when the file cannot be opened.
  static QByteArray Bytes(const QString& file) {
    QFile f(file);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
  }

 private slots:
  void initTestCase() {
    QVERIFY(dir_.isValid());
    UseOwnSettings(dir_.path());
  }

  void opensReadOnlyWithTheWarning() {
    const TOptionsEnvironment env = TestOptionsEnv();
    // Every case writes to the same path, which is removed first so each damage starts from a new
    // file.
    for (const TDamageCase& c : DamageCases) {
      const QString book = dir_.filePath(QStringLiteral("Damaged.qbk"));
      QFile::remove(book);
      WriteDamagedBook(book.toStdString(), c.Damage);
      // Captured before opening so the comparison after closing shows the window wrote nothing to
      // the file.
      const QByteArray before = Bytes(book);
      TScriptedPrompts prompts;
      prompts.DefaultAnswer = mbNo;
      TMain w(nullptr, &prompts, &env);
      w.RestorePlacement = false;
      w.resize(1000, 600);
      w.show();
      QVERIFY2(w.OpenBookFile(book), c.Name);
      QVERIFY2(w.Session().FileOpen() && w.Session().ReadOnly(), c.Name);
      // Exactly one prompt was shown, and its text begins with the warning; rfind at position 0 is
      // a prefix test.
      QVERIFY2(prompts.Texts().size() == 1 && prompts.Texts()[0].rfind("Some records of this file could not be read", 0) == 0,
               c.Name);
      // The opening balances and the sound income transaction at least.
      QVERIFY2(w.Grid()->RowCount() >= 3, c.Name);
      // Only the MainAct case saves a picture, into the temporary directory.
      if (c.Damage == TDamage::MainAct) QVERIFY(w.Grid()->grab().save(dir_.filePath(QStringLiteral("damaged.png"))));
      w.ActionClose->trigger();
      QVERIFY2(!w.Session().FileOpen(), c.Name);
      QVERIFY2(Bytes(book) == before, c.Name);
    }
    // The copy is made only when QB_SHOT_DIR is set and not empty.
    if (!qEnvironmentVariableIsEmpty("QB_SHOT_DIR"))
      QFile::copy(dir_.filePath(QStringLiteral("damaged.png")), qEnvironmentVariable("QB_SHOT_DIR") + "/damaged.png");
  }
};

QTEST_MAIN(DamagedBookWindowTest)
#include "DamagedBookWindowTest.moc"
