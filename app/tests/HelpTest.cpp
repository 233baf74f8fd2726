// The help pages: which page a help context opens, and where it opens (browser or own window).
#include <QDialog>
#include <QFile>
#include <QPushButton>
#include <QTimer>
#include <QWindow>
#include <QProcess>
#include <QTemporaryDir>
#include <QTextBrowser>
#include <QtTest>

#include "HelpPages.h"
#include "HelpTopics.h"

class HelpTest : public QObject {
  Q_OBJECT
  QTemporaryDir data_, bin_;

  void WritePage(const QString& name) {
    QFile f(data_.path() + "/help/" + name);
    QVERIFY(f.open(QIODevice::WriteOnly));
    f.write("<html><body><h1 id=\"search\">" + name.toUtf8() + "</h1></body></html>");
  }
  // A stand-in for the desktop's opener: records what it was asked to open, answers with code.
  void FakeOpener(int code) {
    QFile f(bin_.path() + "/xdg-open");
    QVERIFY(f.open(QIODevice::WriteOnly));
    f.write(QStringLiteral("#!/bin/sh\nprintf '%s' \"$1\" > \"%1/asked.txt\"\nexit %2\n").arg(bin_.path()).arg(code).toUtf8());
    f.close();
    QVERIFY(f.setPermissions(f.permissions() | QFile::ExeOwner));
  }
  QString Asked() {
    QFile f(bin_.path() + "/asked.txt");
    return f.open(QIODevice::ReadOnly) ? QString::fromUtf8(f.readAll()) : QString();
  }

 private slots:
  void initTestCase() {
    QVERIFY(QDir().mkpath(data_.path() + "/help"));
    for (const char* page : {"index.html", "transfers.html", "selections.html"}) WritePage(page);
    qputenv("QB_DATA_DIR", data_.path().toUtf8());
    qputenv("PATH", bin_.path().toUtf8());  // only the fake opener, when a test writes one
  }
  void cleanup() {
    if (QTextBrowser* b = HelpWindowBrowser()) delete b->window();
    QFile::remove(bin_.path() + "/xdg-open");
    QFile::remove(bin_.path() + "/asked.txt");
  }

  void topicsLeadToTheirPages_data() {
    QTest::addColumn<int>("context");
    QTest::addColumn<QString>("page");
    QTest::addColumn<QString>("anchor");
    QTest::newRow("books dialog") << 2000 << "books.html" << "";
    QTest::newRow("transfer dialog control") << 28010 << "transfers.html" << "";
    QTest::newRow("detailed search") << 22001 << "selections.html" << "search";
    QTest::newRow("tool bar button") << 26050 << "getting-started.html" << "main-window";
    QTest::newRow("group selection") << 25000 << "selections.html" << "groups";
    QTest::newRow("options password page") << 3010 << "options-password.html" << "";
    QTest::newRow("print dialog") << 27010 << "printing.html" << "preview";
    QTest::newRow("print screen title box") << 21040 << "printing.html" << "print-screen";
    QTest::newRow("transaction selection amount") << 22030 << "selections.html" << "search";
    QTest::newRow("print range dialog") << 27020 << "printing.html" << "preview";
    QTest::newRow("page setup margin") << 27150 << "printing.html" << "print";
    QTest::newRow("chart view control") << 15040 << "charts.html" << "view";
    QTest::newRow("cash flow range") << 15090 << "charts.html" << "cash-flow";
    QTest::newRow("wizard") << 19200 << "files.html" << "wizard";
    QTest::newRow("options general page") << 3033 << "options.html" << "general";
    QTest::newRow("reports copies box") << 180110 << "reports.html" << "";
    QTest::newRow("reports page setup button") << 180180 << "reports.html" << "";
    QTest::newRow("standard OK button") << 10 << "index.html" << "";
    QTest::newRow("unknown") << 99999 << "index.html" << "";
  }
  void topicsLeadToTheirPages() {
    QFETCH(int, context);
    QFETCH(QString, page);
    QFETCH(QString, anchor);
    QCOMPARE(HelpTarget(context).Page, page);
    QCOMPARE(HelpTarget(context).Anchor, anchor);
  }

  void missingPageFallsBackToTheIndex() {
    QCOMPARE(HelpUrl(22001).fileName(), QStringLiteral("selections.html"));
    QCOMPARE(HelpUrl(22001).fragment(), QStringLiteral("search"));
    // books.html is not in this guide: the index, without the anchor of the missing page.
    QCOMPARE(HelpUrl(2000).fileName(), QStringLiteral("index.html"));
    QVERIFY(HelpUrl(2000).fragment().isEmpty());
  }

  void browserGetsThePageWithItsAnchor() {
    FakeOpener(0);
    QVERIFY(OpenHelp(22000));
    QTRY_COMPARE(Asked(), HelpUrl(22000).toString());
    QTRY_VERIFY(qApp->findChildren<QProcess*>().isEmpty());  // the opener's answer was read
    QVERIFY(!HelpWindowBrowser());
  }

  void failingBrowserOpensTheHelpWindow() {
    FakeOpener(3);  // xdg-open: "a required tool could not be found"
    QVERIFY(OpenHelp(12000));
    QTRY_VERIFY(HelpWindowBrowser());
    QCOMPARE(HelpWindowBrowser()->source().fileName(), QStringLiteral("transfers.html"));
    QVERIFY(HelpWindowBrowser()->toPlainText().contains("transfers.html"));
  }

  void noOpenerOpensTheHelpWindow() {
    QVERIFY(OpenHelp(12000));
    QVERIFY(HelpWindowBrowser());
    QVERIFY(HelpWindowBrowser()->window()->isVisible());
  }

  // Help opened from a modal dialog is usable beside it: clicks reach it, and Esc there closes the
  // help, not the dialog. Input goes in as the window system delivers it, so a window the dialog
  // blocks would not get it.
  void helpIsUsableBesideAModalDialog() {
    QDialog dialog;
    dialog.setWindowTitle(QStringLiteral("Reports"));
    dialog.resize(300, 200);
    bool clicked = false, escaped = false, dialogStayed = false;
    QTimer::singleShot(0, &dialog, [&] {
      ShowHelpWindow(HelpUrl(12000));
      QTextBrowser* browser = HelpWindowBrowser();
      QWidget* help = browser->window();
      QVERIFY(QTest::qWaitForWindowExposed(help));
      QPushButton* contents = nullptr;
      for (QPushButton* b : help->findChildren<QPushButton*>())
        if (b->text() == QStringLiteral("&Contents")) contents = b;
      QVERIFY(contents);
      QTest::mouseClick(help->windowHandle(), Qt::LeftButton, {}, contents->mapTo(help, contents->rect().center()));
      clicked = browser->source().fileName() == QStringLiteral("index.html");
      QTest::keyClick(help->windowHandle(), Qt::Key_Escape);
      escaped = !HelpWindowBrowser() || !HelpWindowBrowser()->window()->isVisible();
      dialogStayed = dialog.isVisible();
      ShowHelpWindow(HelpUrl(12000));  // open again while the dialog is
      dialog.accept();
    });
    dialog.exec();
    QVERIFY(clicked);
    QVERIFY(escaped);
    QVERIFY(dialogStayed);
    QCOMPARE(dialog.result(), int(QDialog::Accepted));
    // The dialog closed: the help is a window of its own again.
    QTextBrowser* browser = HelpWindowBrowser();
    QVERIFY(browser);
    QVERIFY(!browser->window()->windowHandle()->transientParent());
  }

  void noGuideIsReported() {
    qputenv("QB_DATA_DIR", bin_.path().toUtf8());  // a folder without help/
    QVERIFY(!OpenHelp(12000));
    qputenv("QB_DATA_DIR", data_.path().toUtf8());
  }
};

QTEST_MAIN(HelpTest)
#include "HelpTest.moc"
