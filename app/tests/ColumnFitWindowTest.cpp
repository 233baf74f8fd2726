// A first start fits the user's worksheet set to the first book opened: every title and cell
// of the book shows whole (or its column is at its maximum), and the built-in "Default" set in
// the options file keeps the built-in widths.
#include <QTemporaryDir>
#include <QtTest>

#include "AppSettings.h"
#include "DefaultColumnSets.h"
#include "FileManager.h"
#include "MoneyFormat.h"
#include "Grid3.h"
#include "MainWindow.h"
#include "OptionsFile.h"
#include "OptionsManager.h"
#include "ScriptedPrompts.h"
#include "TestBook.h"
#include "TestSupport.h"

namespace {
// Adds an income transaction to the book in the lists (written through when a file is open).
void AddIncome(TBookLists& L, int no, double amount) {
  auto t = std::make_unique<TTransRec>();
  t->TransNo = no;
  t->Kind = tkIncome;
  t->Date = EncodeDate(2026, 3, 20);
  t->MainActNo = 100;
  t->SubActNo = 1;
  t->Amount = CurrencyFromDouble(amount);
  t->Enabled = true;
  L.Trans.Add(std::move(t));
}

// Every number and money cell and total of a view shows whole: no column would draw "#".
QString FirstCut(TMain& w, int v) {
  QStringList texts;
  for (int i = 0; i < 16; ++i) texts << QString();
  QFont boldFont = w.Grid()->font();
  boldFont.setBold(true);
  const QFontMetrics bold(boldFont);
  const TColumns& cols = w.GridInfo(v).ColInfo;
  for (int i = 0; i < cols.Count(); ++i) {
    const TColProperty& col = cols.Items(i);
    if (!col.Visible || !col.ShowTotal) continue;
    if (col.Width < bold.horizontalAdvance(QString::fromStdString(col.TotalText)) + 5)
      return QStringLiteral("total %1 of %2").arg(QString::fromStdString(col.TotalText), QString::fromStdString(col.Title));
    for (int r = 0; r < w.ViewCount(v); ++r) {
      TColor c = 0;
      int k = 0;
      bool e = true;
      w.ViewRowTexts(v, r, texts, c, k, e);
      if (col.Width < w.Grid()->CellTextWidth(texts[col.LinkIndex]) + 5)
        return QStringLiteral("%1 of %2").arg(texts[col.LinkIndex], QString::fromStdString(col.Title));
    }
  }
  return QString();
}
}  // namespace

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

  // After the first start fitted the set to a small book: a book with far higher numbers and
  // amounts widens the number and money columns when it opens, and rows added later do the same.
  void biggerBooksWidenTheNumberAndMoneyColumns() {
    QTemporaryDir dir;
    UseOwnSettings(dir.path());
    const TOptionsEnvironment env = TestOptionsEnv();
    const QString small = dir.filePath(QStringLiteral("Small Book.qbk"));
    QVERIFY(WriteTestBook(small.toStdString()));
    {
      TMain first(nullptr, &prompts_, &env);
      first.RestorePlacement = false;
      first.resize(1366, 860);
      first.show();
      QVERIFY(first.OpenBookFile(small));
      QCOMPARE(ReadAppInt(QStringLiteral("FitColumns")).value_or(0), 0);  // fitted once, not again
    }
    const QString book = dir.filePath(QStringLiteral("Big Book.qbk"));
    QVERIFY(WriteTestBook(book.toStdString()));
    {
      TBookLists L;
      TFileManager fm(L, prompts_);
      fm.SyncWrites = false;
      QVERIFY(fm.Open(book.toStdString(), true));
      fm.InstallWriteThrough();
      AddIncome(L, 204817, 87654321.5);
      QVERIFY(fm.Close(true, true));
    }
    TMain w(nullptr, &prompts_, &env);
    w.RestorePlacement = false;
    w.resize(1366, 860);
    w.show();
    QVERIFY(QTest::qWaitForWindowExposed(&w));
    QVERIFY(w.OpenBookFile(book));
    for (int v = 0; v < 5; ++v) {
      w.SelectView(v);
      QCOMPARE(FirstCut(w, v), QString());
    }
    if (qEnvironmentVariableIsSet("QB_SHOT_DIR")) {
      w.SelectView(0);
      w.grab().save(qEnvironmentVariable("QB_SHOT_DIR") + "/columns_grown.png");
    }
    // A row added with a longer number and amount: the next refresh makes room for it.
    w.SelectView(0);
    AddIncome(w.Lists(), 91204817, 9876543210.25);
    ResolveLinks(w.Lists());
    RecalcAll(w.Lists());
    w.RefreshView();
    QCOMPARE(FirstCut(w, 0), QString());
  }
};

QTEST_MAIN(ColumnFitWindowTest)
#include "ColumnFitWindowTest.moc"
