// A first start fits the user's worksheet set to the first book opened: every title and cell
// of the book shows whole (or its column is at its maximum), and the built-in "Default" set in
// the options file keeps the built-in widths.
#include <QTemporaryDir>
#include <QtTest>

#include "DefaultColumnSets.h"
#include "Grid3.h"
#include "MainWindow.h"
#include "OptionsFile.h"
#include "OptionsManager.h"
#include "ScriptedPrompts.h"
#include "TestBook.h"
#include "TestSupport.h"

class ColumnFitWindowTest : public QObject {
  Q_OBJECT
  QTemporaryDir dir_;
  TScriptedPrompts prompts_;

 private slots:
  void firstStartFitsTheUsersSetToTheBook() {
    QVERIFY(dir_.isValid());
    UseOwnSettings(dir_.path());  // no options file yet: a first start
    const QString book = dir_.filePath(QStringLiteral("Shop Book.qbk"));
    QVERIFY(WriteTestBook(book.toStdString()));
    const TOptionsEnvironment env = TestOptionsEnv();
    TMain w(nullptr, &prompts_, &env);
    w.RestorePlacement = false;
    w.resize(1366, 860);
    w.show();
    QVERIFY(QTest::qWaitForWindowExposed(&w));
    QCOMPARE(w.Options().CurrentSet, 0);
    QVERIFY(w.OpenBookFile(book));
    QCOMPARE(w.Options().CurrentSet, 1);

    QStringList texts;
    for (int i = 0; i < 16; ++i) texts << QString();
    for (int v = 0; v < 5; ++v) {
      const TColumns& cols = w.GridInfo(v).ColInfo;
      TColumns builtIn;
      LoadDefaultColumns(v, builtIn);
      for (int r = 0; r < w.ViewCount(v); ++r) {
        TColor c = 0;
        int k = 0;
        bool e = true;
        w.ViewRowTexts(v, r, texts, c, k, e);
        for (int i = 0; i < cols.Count(); ++i) {
          const TColProperty& col = cols.Items(i);
          if (!col.Visible || col.LinkIndex < 0) continue;
          const int need = w.Grid()->CellTextWidth(texts[col.LinkIndex]) + 5;
          QVERIFY2(col.Width >= need || col.Width == col.MaxWidth,
                   qPrintable(QStringLiteral("%1: '%2'").arg(QString::fromStdString(col.Title), texts[col.LinkIndex])));
          QVERIFY(col.Width >= builtIn.Items(i).Width);  // widened, never narrowed
        }
      }
    }
    // The set is kept as the user's; the Default set in the file still has the built-in widths.
    std::array<TColumns, 5> stored;
    TColumnSetRefs refs{};
    for (int v = 0; v < 5; ++v) refs[std::size_t(v)] = &stored[std::size_t(v)];
    for (int v = 0; v < 5; ++v) LoadDefaultColumns(v, stored[std::size_t(v)]);
    QVERIFY(ReadOptionsSet(w.Options().OptionsFileName, 1, refs).Ok);
    QCOMPARE(stored[0].Items(1).Width, w.GridInfo(0).ColInfo.Items(1).Width);  // "Date"
    QVERIFY(ReadOptionsSet(w.Options().OptionsFileName, 0, refs).Ok);
    for (int v = 0; v < 5; ++v) {
      TColumns builtIn;
      LoadDefaultColumns(v, builtIn);
      for (int i = 0; i < builtIn.Count(); ++i) QCOMPARE(stored[std::size_t(v)].Items(i).Width, builtIn.Items(i).Width);
    }
  }
};

QTEST_MAIN(ColumnFitWindowTest)
#include "ColumnFitWindowTest.moc"
