// F1 from every window and control: each window is opened on a book and F1 pressed on each of its
// controls, as a user would; the guide's page that opens must be the window's own. The windows
// whose controls name their places (the Overview's convention) must have a help context on every
// control; the others answer with their window's page.
#include <QAbstractButton>
#include <QAbstractScrollArea>
#include <QAbstractSpinBox>
#include <QCalendarWidget>
#include <QComboBox>
#include <QTabBar>
#include <QStackedWidget>
#include <QTabWidget>
#include <QScreen>
#include <QTemporaryDir>
#include <QTextBrowser>
#include <QtTest>

#include "BooksForm.h"
#include "CatForm.h"
#include "CatSelectForm.h"
#include "ActSelectForm.h"
#include "BookSession.h"
#include "CatChart.h"
#include "ChartPrint.h"
#include "ColumnProps.h"
#include "FileWizard.h"
#include "GroupForm.h"
#include "GrpChart.h"
#include "GrpSelectForm.h"
#include "HelpPages.h"
#include "HelpTopics.h"
#include "LineCharts.h"
#include "MainActForm.h"
#include "MainForms.h"
#include "MainWindow.h"
#include "MonthSelector.h"
#include "NewEditTransfer.h"
#include "Options.h"
#include "OptionsManager.h"
#include "PageSetupDialog.h"
#include "PrintDlg.h"
#include "PrintScreenDialog.h"
#include "QRSpecPreview.h"
#include "ReconcileForm.h"
#include "ReportsDialog.h"
#include "ScriptedPrompts.h"
#include "TestBook.h"
#include "TestSupport.h"
#include "TestWindow.h"
#include "TransFindForm.h"
#include "TransactForm.h"
#include "TransactHost.h"
#include "TransferForm.h"

namespace {
// A few rows to preview.
class TRowsReport : public TBandReport {
 public:
  // One left-aligned column headed "Row" and 30 rows, each showing its own index, give the preview
  // something to lay out; the column's last field stays empty.
  QVector<TReportColumn> Columns() const override { return {{QStringLiteral("Row"), 1, Qt::AlignLeft, {}}}; }
  int RowCount() const override { return 30; }
  QStringList RowTexts(int Row) const override { return {QString::number(Row)}; }
};

// What a window's controls are: the widgets that take the focus, and buttons, shown in it; not
// the inner parts of another control (a combo box's line edit, a list's viewport), which answer
// with it.
QList<QWidget*> Controls(QWidget* window) {
  // Only widgets that belong to this window count. Anything owned by another top-level window is
  // left out. A widget that would stay hidden when the window is shown is also left out, so
  // controls on unselected tab or stack pages are missed here and have to be reached by switching
  // pages.
  QList<QWidget*> out;
  for (QWidget* c : window->findChildren<QWidget*>()) {
    if (c->window() != window || !c->isVisibleTo(window)) continue;
    // Widgets that cannot take the focus are dropped unless they are buttons, so a tool button
    // with no focus still counts as a control.
    if (c->focusPolicy() == Qt::NoFocus && !qobject_cast<QAbstractButton*>(c)) continue;
    bool inner = false;
    // Climbs from the widget's parent up to the window. Any combo box, spin box, scroll area, tab
    // bar or calendar on the way marks the widget as an inner part. A QScrollArea is a
    // QAbstractScrollArea too, so widgets laid inside one are treated as its parts.
    for (QWidget* p = c->parentWidget(); p && p != window && !inner; p = p->parentWidget())
      inner = qobject_cast<QComboBox*>(p) || qobject_cast<QAbstractSpinBox*>(p) || qobject_cast<QAbstractScrollArea*>(p) ||
              qobject_cast<QTabBar*>(p) || qobject_cast<QCalendarWidget*>(p);
    if (!inner) out << c;
  }
  return out;
}

// Builds the class name, object name and button text joined by spaces. A non-button gets an empty
// text, giving a line such as "QLineEdit amountEdit " for fault messages.
QString Describe(QWidget* c) {
  QString text;
  if (auto* b = qobject_cast<QAbstractButton*>(c)) text = b->text();
  return QString::fromLatin1(c->metaObject()->className()) + QLatin1Char(' ') + c->objectName() + QLatin1Char(' ') + text;
}
}  // namespace

class HelpContextsTest : public QObject {
  Q_OBJECT
  QTemporaryDir dir_;
  QString book_;
  TScriptedPrompts prompts_;
  std::unique_ptr<TMain> w_;
  // The help contexts requested since the last clear, filled by the OpenHelpPage hook that
  // initTestCase installs.
  QList<int> asked_;
  // Faults are gathered rather than checked one by one, so a run lists every control that misses
  // rather than stopping at the first.
  QStringList faults_;

  // F1 on each control of the window (on every page of its tabs): the page opened is one of
  // pages; with strict, each control (or the part of the window it sits in) names a context.
  void Walk(QWidget* window, const QString& name, const QStringList& pages, bool strict) {
    // A stack whose parent is a QTabWidget is that tab widget's own page stack. It is reached
    // through the tab widget's setCurrentIndex, so only free-standing stacks are kept.
    QList<QTabWidget*> tabs = window->findChildren<QTabWidget*>();
    QList<QStackedWidget*> stacks;
    for (QStackedWidget* s : window->findChildren<QStackedWidget*>())
      if (!qobject_cast<QTabWidget*>(s->parentWidget())) stacks << s;
    // Shared across page switches, so a control shown on every page (an OK button, say) is checked
    // and pressed once.
    QSet<QWidget*> seen;
    auto walkShown = [&] {
      for (QWidget* c : Controls(window)) {
        if (seen.contains(c)) continue;
        seen.insert(c);
        if (strict) {
          bool named = false;
          // The search stops short of the window itself. A HelpContext set only on the window
          // therefore does not count; the control or a container inside the window must carry one.
          for (QWidget* p = c; p && p != window && !named; p = p->parentWidget())
            named = p->property("HelpContext").isValid();
          if (!named) faults_ << name + QStringLiteral(": no help context on ") + Describe(c);
        }
        // Cleared before each press, so only this F1 is counted. Exactly one request is expected:
        // zero means the key went unanswered, and two means help was asked for twice.
        asked_.clear();
        QTest::keyClick(c, Qt::Key_F1);
        if (asked_.size() != 1) {
          faults_ << name + QStringLiteral(": F1 opened no page from ") + Describe(c);
          continue;
        }
        // Only the page is compared with the allowed list; the anchor appears just in the fault
        // text.
        const QString page = HelpTarget(asked_.front()).Page;
        if (!pages.contains(page))
          faults_ << name + QStringLiteral(": F1 on ") + Describe(c) + QStringLiteral(" opened ") + page + QLatin1Char('#') +
                         HelpTarget(asked_.front()).Anchor;
      }
    };
    // Walks what is shown first, then every tab of every tab widget, then every page of each
    // free-standing stack. Each tab widget and stack is left on its last page.
    walkShown();
    for (QTabWidget* t : tabs)
      for (int i = 0; i < t->count(); ++i) {
        t->setCurrentIndex(i);
        walkShown();
      }
    for (QStackedWidget* s : stacks)
      for (int i = 0; i < s->count(); ++i) {
        s->setCurrentIndex(i);
        walkShown();
      }
    // Fewer than two controls means the walk found almost nothing, which would otherwise let the
    // window pass without being tested.
    if (seen.size() < 2) faults_ << name + QStringLiteral(": hardly any controls found");
  }

 private slots:
  void initTestCase() {
    QVERIFY(dir_.isValid());
    // Settings go to the temporary folder before the book is written and the window shown.
    UseOwnSettings(dir_.path());
    book_ = dir_.filePath(QStringLiteral("Shop Book.qbk"));
    QVERIFY(WriteTestBook(book_.toStdString()));
    w_ = ShowTestWindow(&prompts_);
    QVERIFY(QTest::qWaitForWindowExposed(w_.get()));
    QVERIFY(w_->OpenBookFile(book_));
    // Installed after the book is open. From here on, each help request only records its context
    // and reports success, and no page is shown.
    w_->OpenHelpPage = [this](int context) {
      asked_ << context;
      return true;
    };
  }

  void cleanupTestCase() { w_.reset(); }

  // The windows that name a place for each control.
  void everyControlNamesItsPlace() {
    TMain* m = w_.get();
    TBookLists& l = m->Lists();
    // Cleared so faults from another test slot are not reported here.
    faults_.clear();
    const QStringList printing{QStringLiteral("printing.html")};
    {
      // Each window lives in its own block and is destroyed before the next is built, so
      // findChildren on the main window never meets a leftover dialog.
      TReports d(l, m->Session().FileName(), TReportsHost{}, m);
      Walk(&d, QStringLiteral("Reports"), {QStringLiteral("reports.html")}, true);
    }
    {
      TPrintScreenInput in;
      in.Lists = &l;
      in.Grid = &m->GridInfo(0);
      in.BaseName = QStringLiteral("Shop Book");
      in.TabCaption = QStringLiteral("Transactions");
      TPrintScreenDialog d(in, m->PageSetup(), m);
      Walk(&d, QStringLiteral("Print Screen"), printing, true);
    }
    {
      TRowsReport report;
      TQRSpecPreview d(report, TReportPageSetup{}, TPrintJob{}, m);
      Walk(&d, QStringLiteral("Print Preview"), printing, true);
    }
    {
      TPrintDlg d(5, 1, m);
      Walk(&d, QStringLiteral("Print"), printing, true);
    }
    {
      TPageSetupDialog d(m->PageSetup(), m);
      Walk(&d, QStringLiteral("Print Setup & Margins"), printing, true);
    }
    {
      TChartReport report;
      TChartPrintWnd d(report, 1, m);
      Walk(&d, QStringLiteral("Print Chart"), printing, true);
    }
    const QStringList charts{QStringLiteral("charts.html")};
    {
      TLineCharts c(m);
      c.SetContext(&l, m->ChartsPopup);
      c.ShowFor(10);
      Walk(&c, QStringLiteral("Cash Flow"), charts, true);
      c.close();
    }
    // The chart's own title names it in fault messages, telling the two codes apart.
    for (int code : {11, 14}) {
      TCatChart c(m);
      c.SetContext(&l, m->ChartsPopup);
      c.ShowFor(code);
      Walk(&c, c.windowTitle(), charts, true);
      c.close();
    }
    for (int code : {13, 16}) {
      TGrpChart c(m);
      c.SetContext(&l, m->ChartsPopup);
      c.ShowFor(code);
      Walk(&c, c.windowTitle(), charts, true);
      c.close();
    }
    TTransactHost& host = MainForms(m).Host();
    const QStringList transfers{QStringLiteral("transfers.html")};
    {
      TTransfer d(host, m);
      d.Prepare(nullptr);
      Walk(&d, QStringLiteral("Transfer"), transfers, true);
    }
    {
      TNewEditTransfer d(l, m->Session().Prompts(), true, TTransferDetails{}, m);
      Walk(&d, QStringLiteral("New Transfer"), transfers, true);
    }
    {
      TReconcile d(host, m);
      d.Prepare();
      Walk(&d, QStringLiteral("Reconcile"), {QStringLiteral("reconciling.html")}, true);
    }
    {
      TBookLists wizardLists;
      // The wizard gets a fresh, empty TBookLists instead of the open book's lists.
      TFileWizard d(m->Session().FileManager(), wizardLists, m->Session().Prompts(), WizardFilesFolder(), dir_.path(), m);
      Walk(&d, QStringLiteral("New File Wizard"), {QStringLiteral("files.html")}, true);
    }
    {
      TOptionsContext c;
      c.Options = &m->Options();
      c.File = &m->Session().FileManager();
      c.Prompts = &m->Session().Prompts();
      // Any password check passes.
      c.CheckPassword = [](int) { return true; };
      TOptions d(c, 0, m);
      // The Options window may open either of two pages, since its password part has a page of its
      // own.
      Walk(&d, QStringLiteral("Options"), {QStringLiteral("options.html"), QStringLiteral("options-password.html")}, true);
    }
    {
      TColumnProps d(m->Options().Columns, cmHighColour, 0, m->font(), m);
      Walk(&d, QStringLiteral("Column Properties"), {QStringLiteral("options.html")}, true);
    }
    // Prints every fault first, then fails once for all of them.
    for (const QString& f : std::as_const(faults_)) qInfo().noquote() << f;
    QVERIFY2(faults_.isEmpty(), "controls without their place in the guide (listed above)");
  }

  // Help asked for from the reports dialog (modal) is read beside it: a link clicked in the help
  // window is followed while the dialog stays open. QB_SHOTS=folder keeps a picture of the screen.
  void helpBesideTheReportsDialog() {
    TMain* m = w_.get();
    TReports d(m->Lists(), m->Session().FileName(), TReportsHost{}, m);
    bool followed = false, open = false;
    // A zero-delay single shot runs once d.exec() has started its loop, so the dialog is already
    // shown and modal when help opens.
    QTimer::singleShot(0, &d, [&] {
      // The guard closes the help window and the dialog however the lambda ends. A QVERIFY failing
      // inside it only returns from the lambda, and without the Close click d.exec() would never
      // return.
      auto closeAll = qScopeGuard([&] {
        if (QTextBrowser* b = HelpWindowBrowser()) b->window()->close();
        d.CloseBtn->click();
      });
      ShowHelpWindow(HelpUrl(18000));
      QTextBrowser* browser = HelpWindowBrowser();
      QWidget* help = browser->window();
      QVERIFY(QTest::qWaitForWindowExposed(help));
      // Puts the help window 8 pixels to the right of the dialog's frame, level with its top, so
      // the click below lands on the help and not the dialog.
      help->move(d.frameGeometry().right() + 8, d.y());
      QCoreApplication::processEvents();
      // The guide's first link on the page: "Contents" at the top.
      QTextCursor at = browser->document()->find(QStringLiteral("Contents"));
      // Three characters into the found word keeps the cursor rectangle inside the link's text
      // rather than on its edge.
      at.setPosition(at.selectionStart() + 3);
      const QPoint link = browser->cursorRect(at).center();
      // The click goes to the window handle as the window system would deliver it. A window
      // blocked by the modal dialog would therefore not get it.
      QTest::mouseClick(help->windowHandle(), Qt::LeftButton, {}, browser->viewport()->mapTo(help, link));
      QTRY_VERIFY_WITH_TIMEOUT(browser->source().fileName() == QStringLiteral("index.html"), 5000);
      followed = true;
      // The browser goes back to the page for context 18000 before the dialog's visibility is
      // read.
      browser->setSource(HelpUrl(18000));
      open = d.isVisible();
      if (const QByteArray shots = qgetenv("QB_SHOTS"); !shots.isEmpty())
        QGuiApplication::primaryScreen()->grabWindow(0).save(QString::fromLocal8Bit(shots) + "/help-beside-reports.png");
    });
    // Blocks until the guard clicks Close. The flags are checked afterwards because a QVERIFY
    // inside the lambda cannot end the test.
    d.exec();
    QVERIFY(followed);
    QVERIFY(open);
  }

  // The other windows: F1 anywhere opens the window's own page, never the contents.
  void everyWindowOpensItsPage() {
    TMain* m = w_.get();
    TBookLists& l = m->Lists();
    TTransactHost& host = MainForms(m).Host();
    faults_.clear();
    // The transaction and account forms are the main window's existing ones, walked in place
    // rather than built here.
    Walk(&MainForms(m).Transact(), QStringLiteral("Transaction"), {QStringLiteral("transactions.html")}, false);
    Walk(&MainForms(m).AccountEditor(), QStringLiteral("Accounts"), {QStringLiteral("accounts.html")}, false);
    const QStringList selections{QStringLiteral("selections.html")};
    {
      TBooksForm d(host, m);
      Walk(&d, QStringLiteral("Books"), {QStringLiteral("books.html")}, false);
    }
    {
      TCatForm d(l, m);
      Walk(&d, QStringLiteral("Categories"), {QStringLiteral("categories-groups.html")}, false);
    }
    {
      TGroup d(l, m);
      Walk(&d, QStringLiteral("Groups"), {QStringLiteral("categories-groups.html")}, false);
    }
    {
      TActSelect d(l, true, m);
      Walk(&d, QStringLiteral("Account Selection"), selections, false);
    }
    {
      TGrpSelect d(l, true, m);
      Walk(&d, QStringLiteral("Group Selection"), selections, false);
    }
    {
      TCatSelection d(l, m);
      Walk(&d, QStringLiteral("Category Selection"), selections, false);
    }
    {
      TTransFindForm d(m);
      Walk(&d, QStringLiteral("Transaction Selection"), selections, false);
    }
    {
      TMonthSelector d({2023, 1}, {2023, 12}, m);
      Walk(&d, QStringLiteral("Month Selector"), {QStringLiteral("reports.html")}, false);
    }
    for (const QString& f : std::as_const(faults_)) qInfo().noquote() << f;
    QVERIFY2(faults_.isEmpty(), "controls without their place in the guide (listed above)");
  }
};

// QTEST_MAIN creates a full GUI application, which the widgets and key clicks above need.
QTEST_MAIN(HelpContextsTest)
#include "HelpContextsTest.moc"
