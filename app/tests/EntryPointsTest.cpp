// Every connected entry point opens its real window from the main window on a real book file.
#include "DateBox.h"
#include <QProcess>
#include <QLineEdit>
#include <QMenu>
#include <QTemporaryDir>
#include <QToolButton>
#include <QtTest>

#include "BookSession.h"
#include "BookBar.h"
#include "BooksForm.h"
#include "Choice.h"
#include "Grid3.h"
#include "GrpChart.h"
#include "LineCharts.h"
#include "MainBars.h"
#include "MainForms.h"
#include "MainToolBar.h"
#include "MainWindow.h"
#include "MoneyFormat.h"
#include "NewEditTransfer.h"
#include "ModalScript.h"
#include "NumberBox.h"
#include "ScriptedPrompts.h"
#include "TestBook.h"
#include "TestSupport.h"
#include "TestWindow.h"
#include "ReconcileForm.h"
#include "PrintScreenDialog.h"
#include "QRSpecPreview.h"
#include "ReportsDialog.h"
#include "SpecPageSetup.h"
#include "SelectBoxes.h"
#include "SelectionButton.h"
#include "SelectionPanels.h"
#include "TransactForm.h"
#include "TransferForm.h"
#include <QComboBox>
#include <QListWidget>
#include <QTabWidget>
#include <QTreeWidget>

namespace {
// The transactions worksheet's totals row under the column of link.
QString TotalText(TMain& w, int link) {
  const TColumns& c = w.GridInfo(TMain::vTransactions).ColInfo;
  for (int i = 0; i < c.Count(); ++i)
    if (c.Items(i).LinkIndex == link) return QString::fromStdString(c.Items(i).TotalText);
  return {};
}

// Row of the current view whose column link reads text, -1 when none.
int RowWithText(TMain& w, int link, const QString& text) {
  for (int r = 0; r < w.ViewCount(w.CurrentView()); ++r) {
    QStringList t(12);
    TColor c = 0;
    int k = 0;
    bool e = true;
    w.RowTexts(r, t, c, k, e);
    if (t[link] == text) return r;
  }
  return -1;
}

// A double click where a person makes it: just inside point index of series on the chart.
void DoubleClickPoint(TChartCanvas* canvas, int series, int index) {
  const TChartHit hit = canvas->Drawer.PointAt(series, index);
  QVERIFY(hit.Valid());
  QTest::mouseDClick(canvas, Qt::LeftButton, {}, hit.Anchor.toPoint() + QPoint(0, 3));
}

// The transactions worksheet with disabled transactions left out of totals by the options, as
// "R&eset" is to give it back after a drill.
struct TWorksheetTotals {
  int Shown;
  Currency Income, Expense;
};
TWorksheetTotals TotalsWithoutDisabled(TMain& w) {
  IncludeDisabledInCalc = false;
  w.Bars().SelectionChanged();
  const TTransList& t = w.Lists().Trans;
  return {t.VisibleCount, t.IncomeTotal, t.ExpenseTotal};
}
void ResetGivesBack(TMain& w, const TWorksheetTotals& before) {
  TSelectionPanels& p = *w.Bars().Panels();
  QVERIFY(p.ResetSelBtn->isEnabled());
  p.ResetSelBtn->click();
  QVERIFY(!p.ResetSelBtn->isEnabled());
  const TTransList& t = w.Lists().Trans;
  QCOMPARE(t.VisibleCount, before.Shown);
  QCOMPARE(t.IncomeTotal, before.Income);
  QCOMPARE(t.ExpenseTotal, before.Expense);
}

// Ticks the row of the selection list Name that shows text, as a click on its tick column.
void TickRow(QWidget* dialog, const char* list, const std::string& text) {
  auto* box = dialog->findChild<TSelectionBox*>(QLatin1String(list));
  for (int r = 0; box && r < box->ItemCount(); ++r)
    if (box->Item(r)->Name == text) box->ListBox()->ToggleRow(r);
}
void ClickButton(QWidget* dialog, const char* name, bool queued = false) {
  auto* b = dialog->findChild<QAbstractButton*>(QLatin1String(name));
  if (queued) QMetaObject::invokeMethod(b, "click", Qt::QueuedConnection);
  else b->click();
}
// Transaction numbers of the rows the transaction worksheet shows, opening balances left out.
std::vector<int> ShownTransactions(TMain& w) {
  std::vector<int> shown;
  for (const TTransRec* r : w.Lists().Trans.MasterList())
    if (r->ViewIndex != -1 && r->Kind != tkOpenBal) shown.push_back(r->TransNo);
  std::sort(shown.begin(), shown.end());
  return shown;
}
}  // namespace

class EntryPointsTest : public QObject {
  Q_OBJECT
  QTemporaryDir dir_;
  QString book_;
  TScriptedPrompts prompts_;

  std::unique_ptr<TMain> OpenBook() {
    auto w = ShowTestWindow(&prompts_);
    if (!w->OpenBookFile(book_)) return nullptr;
    return w;
  }

  // Runs command while script drives the windows it opens; the script must have been used up.
  static void Run(TModalScript& script, const std::function<void()>& command) {
    command();
    QTRY_VERIFY_WITH_TIMEOUT(script.Done(), 5000);
    QVERIFY2(script.Unexpected.isEmpty(), qPrintable(script.Unexpected.join(QStringLiteral(" | "))));
  }

 private slots:
  void initTestCase() {
    QVERIFY(dir_.isValid());
    UseOwnSettings(dir_.path());
    book_ = dir_.filePath(QStringLiteral("Shop Book.qbk"));
  }
  void init() {
    QFile::remove(book_);
    QVERIFY(WriteTestBook(book_.toStdString()));
    prompts_.ClearShown();
    prompts_.Answers.clear();
  }

  // "A&ccount  Selection": main accounts chosen through "Category &Selection", one sub account
  // unticked; after OK the worksheet and totals follow, transfers drop out, the button shows the
  // selection in force; Cancel of an edit changes nothing and "Clear Selection" ends it.
  void accountSelectionFromTheMainWindow() {
    auto w = OpenBook();
    QVERIFY(w);
    TSelectionPanels& p = *w->Bars().Panels();
    QStringList tree;
    TModalScript script;
    script.Window("TActSelect", [](QWidget* d) {
      QVERIFY(!d->findChild<QPushButton*>(QStringLiteral("OKBtn"))->isEnabled());
      TickRow(d, "InSelectBox", "Sales");
      ClickButton(d, "CatSelBtn", true);
    });
    script.Window("TCatSelection", [](QWidget* d) {
      TickRow(d, "ExSelBox", "Overheads");  // Rent and Office Supplies
      ClickButton(d, "OKBtn");
    });
    script.Then([&tree](QWidget* d) {  // back in the account selection: Sales is no longer ticked
      if (!d->inherits("TActSelect")) return false;
      for (QTreeWidgetItemIterator it(d->findChild<QTreeWidget*>()); *it; ++it) tree << (*it)->text(0);
      // Office Supplies highlighted by a click on its name lists its sub accounts.
      auto* ex = d->findChild<TSelectionBox*>(QStringLiteral("ExSelectBox"));
      for (int r = 0; r < ex->ItemCount(); ++r)
        if (ex->Item(r)->Name == "Office Supplies") {
          TSelectionListBox* list = ex->ListBox();
          QTest::mouseClick(list->viewport(), Qt::LeftButton, {},
                            QPoint(list->CheckWidth + 30, (r - list->TopRow()) * list->ItemHeight() + 2));
        }
      TickRow(d, "SubSelectBox", "Printer Ink");
      ClickButton(d, "OKBtn");
      return true;
    });
    Run(script, [&] { p.ActSelBtn->click(); });
    QCOMPARE(tree, (QStringList{"", "Office Supplies", "Printer Ink", "Stationery", "Rent", "Premises"}));
    QVERIFY(AccountSelActive);
    QVERIFY(p.ActSelBtn->Active());
    QVERIFY(p.ResetSelBtn->isEnabled());
    QCOMPARE(ShownTransactions(*w), (std::vector<int>{3, 5, 8}));
    QCOMPARE(w->Lists().Trans.ExpenseTotal, CurrencyFromDouble(650 + 42.80 + 650));
    QCOMPARE(w->Lists().Trans.IncomeTotal, Currency(0));
    if (const QByteArray dir = qgetenv("QB_SHOTS_DIR"); !dir.isEmpty())
      w->grab().save(QString::fromLocal8Bit(dir) + QStringLiteral("/main_account_selection_active.png"));

    // "Edit Selection" opens on the selection in force; Cancel leaves it.
    TModalScript edit;
    edit.Window("TActSelect", [](QWidget* d) {
      QCOMPARE(d->findChild<TSelectionBox*>(QStringLiteral("ExSelectBox"))->TickedCount(), 2);
      TickRow(d, "ExSelectBox", "Rent");
      ClickButton(d, "CancelBtn");
    });
    Run(edit, [&] { p.EditActSelItem->trigger(); });
    QCOMPARE(ShownTransactions(*w), (std::vector<int>{3, 5, 8}));

    p.ClearActSelItem->trigger();
    QVERIFY(!AccountSelActive && !p.ActSelBtn->Active());
    QCOMPARE(ShownTransactions(*w), (std::vector<int>{2, 3, 4, 5, 6, 7, 8, 9, 10, 11}));
  }

  // "Gro&up   Selection": one group ticked narrows the worksheet; "R&eset" ends it.
  void groupSelectionFromTheMainWindow() {
    auto w = OpenBook();
    QVERIFY(w);
    TSelectionPanels& p = *w->Bars().Panels();
    TModalScript script;
    script.Window("TGrpSelect", [](QWidget* d) {
      auto* ok = d->findChild<QPushButton*>(QStringLiteral("OKBtn"));
      QVERIFY(!ok->isEnabled());
      TickRow(d, "GrpSelectBox", "Household");
      QVERIFY(ok->isEnabled());
      ok->click();
    });
    Run(script, [&] { p.GrpSelBtn->click(); });
    QVERIFY(GroupSelActive && p.GrpSelBtn->Active());
    QCOMPARE(ShownTransactions(*w), (std::vector<int>{5, 7}));
    if (const QByteArray dir = qgetenv("QB_SHOTS_DIR"); !dir.isEmpty())
      w->grab().save(QString::fromLocal8Bit(dir) + QStringLiteral("/main_group_selection_active.png"));
    p.ResetSelBtn->click();
    QVERIFY(!GroupSelActive && !p.GrpSelBtn->Active());
    QCOMPARE(ShownTransactions(*w), (std::vector<int>{2, 3, 4, 5, 6, 7, 8, 9, 10, 11}));
  }

  // "&New Transaction": the kind choice, then the form; a transaction entered there shows in the
  // worksheet at once and is in the file after closing.

  // "Transaction &Selection": a detailed search applied in the dialog narrows the worksheet, the
  // search button shows it in force with its items enabled, and "Clear Search" ends it.
  void transactionSelectionFromTheMainWindow() {
    auto w = OpenBook();
    QVERIFY(w);
    TSelectionPanels& p = *w->Bars().Panels();
    const int before = w->Lists().Trans.VisibleCount;
    TModalScript script;
    script.Window("TTransFindForm", [](QWidget* d) {
      d->findChild<QTabWidget*>()->setCurrentIndex(1);
      d->findChild<QComboBox*>(QStringLiteral("RefCombo"))->setCurrentIndex(2);  // Greater Than
      d->findChild<TNumberBox*>(QStringLiteral("RefEdit1"))->setText(QStringLiteral("INV"));
      d->findChild<QAbstractButton*>(QStringLiteral("FindBtn"))->click();
    });
    Run(script, [&] { w->Bars().TransactionSelection(true); });
    QVERIFY(TransSelActive);
    QVERIFY(p.FindSelBtn->Active());
    QVERIFY(p.EditSearchItem->isEnabled());
    std::vector<int> shown;
    for (const TTransRec* r : w->Lists().Trans.MasterList())
      if (r->ViewIndex != -1 && r->Kind != tkOpenBal) shown.push_back(r->TransNo);
    std::sort(shown.begin(), shown.end());
    QCOMPARE(shown, (std::vector<int>{2, 4, 9, 10, 11}));
    if (const QByteArray dir = qgetenv("QB_SHOTS_DIR"); !dir.isEmpty())
      w->grab().save(QString::fromLocal8Bit(dir) + QStringLiteral("/main_search_active.png"));

    w->Bars().ClearTransactionSearch();
    QVERIFY(!TransSelActive && !p.FindSelBtn->Active());
    QCOMPARE(w->Lists().Trans.VisibleCount, before);
  }

  void newTransactionThroughTheForm() {
    auto w = OpenBook();
    QVERIFY(w);
    w->resize(w->width(), 320);  // a few rows on screen: the new one lies below them
    QApplication::processEvents();
    const int rowsBefore = w->ViewCount(TMain::vTransactions);
    TModalScript script;
    script.Window("TChoice", [](QWidget* d) {
      static_cast<TChoice*>(d)->IncomeBtn()->click();
      QMetaObject::invokeMethod(d, "accept", Qt::QueuedConnection);
    });
    script.Window("TTransact", [](QWidget* d) {
      auto* f = static_cast<TTransact*>(d);
      QCOMPARE(f->Mode(), int(tmNew));
      QVERIFY(f->ChooseMain(100));
      QVERIFY(f->ChooseSub(2));
      QVERIFY(f->ChooseBook(0));
      f->DateEditBtn->setDate(QDate(2026, 3, 20));
      f->NbrBoxAmount->SetValue(CurrencyFromDouble(77.25));
      f->OKClick();
    });
    prompts_.DefaultAnswer = mbYes;  // "save the changes?" if the form asks
    Run(script, [&] { w->ToolBar()->Button(TMainToolBar::TransBtn)->click(); });
    prompts_.DefaultAnswer = mbCancel;
    QCOMPARE(w->ViewCount(TMain::vTransactions), rowsBefore + 1);
    const int row = RowWithText(*w, 0, QStringLiteral("12"));
    QVERIFY(row >= 0);
    QStringList t(12);
    TColor c = 0;
    int k = 0;
    bool e = true;
    w->RowTexts(row, t, c, k, e);
    QVERIFY2(t.join(QLatin1Char('|')).contains(QStringLiteral("77.25")), qPrintable(t.join(QLatin1Char('|'))));
    // The worksheet shows the new row and makes it the current one.
    QCOMPARE(w->Grid()->CurrentRow(), row);
    QVERIFY(row >= w->Grid()->FirstRow() && row < w->Grid()->FirstRow() + w->Grid()->VisibleRows());
    if (const QByteArray shots = qgetenv("QB_SCREENSHOTS"); !shots.isEmpty())
      w->grab().save(QString::fromLocal8Bit(shots) + QStringLiteral("/wire_main_after_new_transaction.png"));

    // Closed and opened again: the transaction was written through.
    w->ActionClose->trigger();
    QVERIFY(w->OpenBookFile(book_));
    QVERIFY(RowWithText(*w, 0, QStringLiteral("12")) >= 0);
  }

  // A double-click on an income row opens the form at that transaction; on an opening balance the
  // books form at its book; the book bar's "Books" button the books form without a book.
  void rowDoubleClicksOpenTheirForms() {
    auto w = OpenBook();
    QVERIFY(w);
    const int income = RowWithText(*w, 0, QStringLiteral("2"));
    const int openBal = RowWithText(*w, 0, QStringLiteral("0"));
    QVERIFY(income >= 0 && openBal >= 0);
    TModalScript script;
    int mode = -1;
    script.Window("TTransact", [&](QWidget* d) {
      mode = static_cast<TTransact*>(d)->Mode();
      static_cast<QDialog*>(d)->reject();
    });
    Run(script, [&] { w->OpenRow(income); });
    QCOMPARE(mode, int(tmEditViewRow));

    TModalScript books;
    books.Window("TBooksForm", [](QWidget* d) { static_cast<QDialog*>(d)->reject(); });
    Run(books, [&] { w->OpenRow(openBal); });

    TModalScript bar;
    bar.Window("TBooksForm", [](QWidget* d) { static_cast<QDialog*>(d)->reject(); });
    Run(bar, [&] { w->Bars().BooksClicked(); });
  }


  // "&Find" in the transaction form: the form closes on an applied search and the main window
  // shows the search in force as for one started there.
  void findFromTheTransactionForm() {
    auto w = OpenBook();
    QVERIFY(w);
    const int income = RowWithText(*w, 0, QStringLiteral("2"));
    QVERIFY(income >= 0);
    TModalScript script;
    script.Window("TTransact", [](QWidget* d) {
      for (QPushButton* b : d->findChildren<QPushButton*>())
        if (b->text() == QStringLiteral("&Find")) QMetaObject::invokeMethod(b, "click", Qt::QueuedConnection);
    });
    script.Window("TTransFindForm", [](QWidget* d) {
      d->findChild<QAbstractButton*>(QStringLiteral("NumToggle"))->click();
      d->findChild<TNumberBox*>(QStringLiteral("QNumEdit"))->setText(QStringLiteral("9"));
      d->findChild<QAbstractButton*>(QStringLiteral("FindBtn"))->click();
    });
    Run(script, [&] { w->OpenRow(income); });
    QVERIFY(TransSelActive);
    QVERIFY(w->Bars().Panels()->FindSelBtn->Active());
    QVERIFY(w->Bars().Panels()->ClearSearchItem->isEnabled());
    QCOMPARE(w->Lists().Trans.VisibleCount, 1);
  }

  // A transaction deleted in the form above the first row shown: the worksheet loses the row and
  // moves up by one, so the rows shown before stay in view.
  void deletingInTheFormKeepsTheShownRows() {
    auto w = OpenBook();
    QVERIFY(w);
    w->resize(1000, 330);
    QApplication::processEvents();
    QVERIFY(w->Grid()->VisibleRows() < 10);
    w->Grid()->ScrollToTop();
    QVERIFY(w->Grid()->ScrollBy(3));
    const int top = w->Grid()->FirstRow();
    QCOMPARE(top, 3);
    const TTransRec* firstShown = w->Lists().Trans.ViewItems(w->ViewRow(top));
    const int rows = w->ViewCount(TMain::vTransactions);
    const int row2 = RowWithText(*w, 0, QStringLiteral("2"));
    QVERIFY(row2 >= 0 && row2 < top);
    MainForms(w.get()).Host().CtrlConfirm = [](QWidget*) { return true; };
    prompts_.Answers = {mbYes};
    TModalScript script;
    script.Window("TTransact", [](QWidget* d) {
      auto* f = static_cast<TTransact*>(d);
      f->DeleteClick();
      QMetaObject::invokeMethod(f, "reject", Qt::QueuedConnection);
    });
    Run(script, [&] { w->OpenRow(row2); });
    QCOMPARE(w->ViewCount(TMain::vTransactions), rows - 1);
    QCOMPARE(w->Grid()->RowCount(), rows - 1);
    QCOMPARE(RowWithText(*w, 0, QStringLiteral("2")), -1);
    QCOMPARE(w->Grid()->FirstRow(), top - 1);
    QCOMPARE(w->Lists().Trans.ViewItems(w->ViewRow(w->Grid()->FirstRow())), firstShown);
  }

  // The account, group and category editors and the account search open from their commands.
  void classificationEditorsOpen_data() {
    QTest::addColumn<int>("which");
    QTest::addColumn<QString>("className");
    QTest::newRow("accounts button") << 0 << QStringLiteral("TMainActForm");
    QTest::newRow("main account row") << 1 << QStringLiteral("TMainActForm");
    QTest::newRow("groups button") << 2 << QStringLiteral("TGroup");
    QTest::newRow("category row") << 3 << QStringLiteral("TCatForm");
    QTest::newRow("find an account") << 4 << QStringLiteral("TActSearchForm");
  }
  void classificationEditorsOpen() {
    QFETCH(int, which);
    QFETCH(QString, className);
    auto w = OpenBook();
    QVERIFY(w);
    QString seenClass;
    TModalScript script;
    script.Then([&](QWidget* d) {
      seenClass = QString::fromLatin1(typeid(*d).name());
      if (auto* dlg = qobject_cast<QDialog*>(d)) dlg->reject();
      return true;
    });
    Run(script, [&] {
      switch (which) {
        case 0: w->ToolBar()->Button(TMainToolBar::ActBtn)->click(); break;
        case 1: w->SelectView(TMain::vMainAccounts); w->OpenRow(0); break;
        case 2: w->ToolBar()->Button(TMainToolBar::GrpBtn)->click(); break;
        case 3: w->SelectView(TMain::vCategories); w->OpenRow(0); break;
        case 4: w->SelectView(TMain::vMainAccounts); w->AccountsPopup->actions().at(1)->trigger(); break;
      }
    });
    QVERIFY2(seenClass.contains(className), qPrintable(seenClass));
  }

  // "Transfers" from the main window: a transfer entered there shows its two rows at once, moves
  // the money between the books and leaves their sum alone; a double-click on a transfer row opens
  // the list at it. "Reconcile": the ticked row is enabled in the worksheet. Both reach the file.
  void transfersAndReconcileFromTheMainWindow() {
    auto w = OpenBook();
    QVERIFY(w);
    TBookLists& L = w->Lists();
    const auto balance = [&](int bookNo) {
      RecalcBookTotals(L);  // kept up to date only where the books are shown
      const TBookRec& b = L.Books.FindByNo(bookNo);
      return b.IncomeTotal - b.ExpenseTotal;
    };
    const Currency bankBefore = balance(0), tinBefore = balance(1);
    const int rowsBefore = w->ViewCount(TMain::vTransactions);
    const int nextNo = L.Trans.NextTransNo();

    TModalScript script;
    script.Window("TTransfer", [](QWidget* d) {
      QMetaObject::invokeMethod(d, [d] { static_cast<TTransfer*>(d)->NewClick(); }, Qt::QueuedConnection);
    });
    script.Window("TNewEditTransfer", [&](QWidget* d) {
      auto* f = static_cast<TNewEditTransfer*>(d);
      f->ChooseFrom(&L.Books.FindByNo(1));
      f->ChooseTo(&L.Books.FindByNo(0));
      f->AmountBox->SetValue(CurrencyFromDouble(30));
      f->OKClick();
    });
    script.Window("TTransfer", [](QWidget* d) { static_cast<TTransfer*>(d)->OKBtn->click(); });
    Run(script, [&] { w->TransfersCommand(); });
    QCOMPARE(w->ViewCount(TMain::vTransactions), rowsBefore + 2);
    QVERIFY(RowWithText(*w, 0, QString::number(nextNo)) >= 0);
    QVERIFY(RowWithText(*w, 0, QString::number(nextNo + 1)) >= 0);
    QCOMPARE(balance(1), tinBefore - CurrencyFromDouble(30));
    QCOMPARE(balance(0), bankBefore + CurrencyFromDouble(30));

    int selected = -1;
    TModalScript again;
    again.Window("TTransfer", [&](QWidget* d) {
      selected = static_cast<TTransfer*>(d)->SelectedRow();
      static_cast<QDialog*>(d)->reject();
    });
    Run(again, [&] { w->OpenRow(RowWithText(*w, 0, QString::number(nextNo + 1))); });
    QCOMPARE(selected, 1);  // after the transfer of the test book, which is dated earlier

    const int disabled = RowWithText(*w, 0, QStringLiteral("6"));
    QVERIFY(disabled >= 0);
    prompts_.Answers = {mbYes};  // "reconcile now?"; the count message follows
    TModalScript reconcile;
    reconcile.Window("TReconcile", [](QWidget* d) {
      auto* f = static_cast<TReconcile*>(d);
      QCOMPARE(f->Logic().RowCount(), 1);
      f->ToggleRow(0);
      f->ReconcileClick();
      f->OKBtn->click();
    });
    Run(reconcile, [&] { w->ReconcileCommand(); });
    const auto enabled = [&](int row) {
      QStringList t(12);
      TColor c = 0;
      int k = 0;
      bool e = false;
      w->RowTexts(row, t, c, k, e);
      return e;
    };
    QVERIFY(enabled(RowWithText(*w, 0, QStringLiteral("6"))));

    w->ActionClose->trigger();
    QVERIFY(w->OpenBookFile(book_));
    QCOMPARE(w->ViewCount(TMain::vTransactions), rowsBefore + 2);
    QCOMPARE(balance(1), tinBefore - CurrencyFromDouble(30));
    QVERIFY(enabled(RowWithText(*w, 0, QStringLiteral("6"))));
  }

  // A transfer added or changed while another worksheet shows takes its place by date in
  // "Transactions", with the running balances in that order.
  void transferFromAnotherTabIsSortedIn() {
    auto w = OpenBook();
    QVERIFY(w);
    TBookLists& L = w->Lists();
    const TDateTime d0 = EncodeDate(2026, 3, 1);
    struct TEveryBalance {  // every row shows its balance, not only the last of each day
      bool saved = BalanceEndDay;
      TEveryBalance() { BalanceEndDay = false; }
      ~TEveryBalance() { BalanceEndDay = saved; }
    } everyBalance;
    const auto inOrder = [&] {
      Currency running = 0;
      for (int r = 0; r < w->ViewCount(TMain::vTransactions); ++r) {
        const TTransRec* t = L.Trans.ViewItems(r);
        if (r > 0 && t->Date < L.Trans.ViewItems(r - 1)->Date)
          return QStringLiteral("row %1 (no. %2) before an earlier date").arg(r).arg(t->TransNo);
        if (t->Enabled || IncludeDisabledInCalc) running += t->Kind == tkExpense || t->Kind == tkTransferTo ? -t->Amount : t->Amount;
        QStringList texts(12);
        TColor c = 0;
        int k = 0;
        bool e = true;
        w->RowTexts(r, texts, c, k, e);
        if (texts[11] != QString::fromStdString(FormatMoney(running)))
          return QStringLiteral("row %1 (no. %2): balance %3").arg(r).arg(t->TransNo).arg(texts[11]);
      }
      return QString();
    };
    const auto transferFromTab = [&](int tab, bool edit, TDateTime date) {
      w->SelectView(tab);
      TModalScript script;
      script.Window("TTransfer", [&](QWidget* d) {
        auto* f = static_cast<TTransfer*>(d);
        f->TransferDialog = [&](QWidget*, bool, TTransferDetails& D) {
          D.From = &L.Books.FindByNo(1);
          D.To = &L.Books.FindByNo(0);
          D.Amount = CurrencyFromDouble(30);
          D.Date = date;
          return true;
        };
        if (edit) f->EditClick();
        else f->NewClick();
        f->OKBtn->click();
      });
      Run(script, [&] { w->TransfersCommand(); });
      w->SelectView(TMain::vTransactions);
    };
    transferFromTab(TMain::vMainAccounts, false, d0 + 3);
    QCOMPARE(inOrder(), QString());
    // The first transfer of the list moves to 9 March.
    transferFromTab(TMain::vGroups, true, d0 + 8);
    QCOMPARE(inOrder(), QString());
  }

  // "&Reports" and "&Print" follow every change of the search, the edited one too.
  void reportCommandsFollowAnEditedSearch() {
    auto w = OpenBook();
    QVERIFY(w);
    QAbstractButton* graph = w->ToolBar()->Button(TMainToolBar::GraphBtn);
    QAbstractButton* print = w->ToolBar()->Button(TMainToolBar::PrintBtn);
    const auto search = [&](bool quick, const QString& reference) {
      TModalScript script;
      script.Window("TTransFindForm", [reference](QWidget* d) {
        d->findChild<QTabWidget*>()->setCurrentIndex(1);
        d->findChild<QComboBox*>(QStringLiteral("RefCombo"))->setCurrentIndex(1);  // Equal To
        d->findChild<TNumberBox*>(QStringLiteral("RefEdit1"))->setText(reference);
        d->findChild<QAbstractButton*>(QStringLiteral("FindBtn"))->click();
      });
      Run(script, [&] { w->Bars().TransactionSelection(quick); });
    };
    search(true, QStringLiteral("INV 101"));
    QCOMPARE(ShownTransactions(*w), (std::vector<int>{2}));
    QVERIFY(graph->isEnabled() && print->isEnabled());
    search(false, QStringLiteral("TFR"));  // "Edit Search": transfers only
    QCOMPARE(ShownTransactions(*w), (std::vector<int>{10, 11}));
    QVERIFY(!graph->isEnabled() && !print->isEnabled());
    search(false, QStringLiteral("INV 103"));
    QCOMPARE(ShownTransactions(*w), (std::vector<int>{9}));
    QVERIFY(graph->isEnabled() && print->isEnabled());
  }

  // "&Print": the print screen dialog on the worksheet shown prints to a PDF file chosen in the
  // file dialog, which holds every worksheet row in the worksheet's order. Its preview is not
  // modal, yet the main window stays behind the dialog (so the book cannot change under it),
  // and closing the dialog closes the preview with it.
  void printScreenFromTheMainWindow() {
    auto w = OpenBook();
    QVERIFY(w);
    w->PageSetup().PrinterName = PdfPrinterName();  // whatever printers this machine has
    const QString pdf = dir_.filePath(QStringLiteral("worksheet.pdf"));
    QString status;
    bool mainBehindDialog = false, dialogUsable = false;
    QTimer watch;
    TModalScript script;
    script.Window("TPrintScreenDialog", [](QWidget* d) {
            QMetaObject::invokeMethod(static_cast<TPrintScreenDialog*>(d)->PrintBtn(), "click", Qt::QueuedConnection);
          })
        .Message()  // the worksheet's columns are many for A4 portrait: told, then printed
        .File(pdf)
        .Window("TPrintScreenDialog", [&](QWidget* d) {
          auto* dialog = static_cast<TPrintScreenDialog*>(d);
          // Once the preview has laid out its pages: look, then close the dialog under it.
          QObject::connect(&watch, &QTimer::timeout, [&, dialog] {
            const QList<TQRSpecPreview*> open = TQRSpecPreview::OpenPreviews();
            if (open.isEmpty() || !open[0]->isVisible() || open[0]->Producing()) return;
            watch.stop();
            status = open[0]->StatusText();
            mainBehindDialog = QApplication::activeModalWidget() == dialog;
            QTest::mouseClick(dialog->CloseBtn(), Qt::LeftButton);
            dialogUsable = !dialog->isVisible();
          });
          watch.start(10);
          QMetaObject::invokeMethod(dialog->PreviewBtn(), "click", Qt::QueuedConnection);
        })
        .Message();
    Run(script, [&] { w->PrintCommand(); });
    QVERIFY(TQRSpecPreview::OpenPreviews().isEmpty());
    QCOMPARE(status, QStringLiteral("Page 1 of 1"));
    QVERIFY(mainBehindDialog);
    QVERIFY(dialogUsable);

    QProcess text;
    text.start(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), pdf, QStringLiteral("-")});
    QVERIFY(text.waitForFinished(-1));
    const QStringList lines = QString::fromUtf8(text.readAllStandardOutput()).split(QLatin1Char('\n'));
    QVERIFY(lines.join(QString()).contains(QStringLiteral("Print Screen - Shop Book")));
    // Each row once, in order: its date and its amount on one printed line.
    const int rows = w->ViewCount(TMain::vTransactions);
    QVERIFY(rows >= TTestBookFigures::Transactions - 2);
    int at = 0;
    for (int r = 0; r < rows; ++r) {
      QStringList t(12);
      TColor c = 0;
      int k = 0;
      bool e = true;
      w->RowTexts(r, t, c, k, e);
      const QString amount = t[9].isEmpty() ? t[10] : t[9];
      while (at < lines.size() && !(lines[at].contains(t[1]) && lines[at].contains(amount))) ++at;
      QVERIFY2(at < lines.size(), qPrintable(QStringLiteral("row %1: %2 %3").arg(r).arg(t[1], amount)));
      ++at;
    }
  }

  // A group added in the editor shows in the group worksheet when it closes.
  // "&Profit/(Loss) && Asset Reports": the dialog on the open book; dates narrowed in it are put
  // back with every total when it closes.
  void reportsFromTheMainWindow() {
    auto w = OpenBook();
    QVERIFY(w);
    TBookLists& l = w->Lists();
    const TDateTime from = l.Trans.DateFrom, to = l.Trans.DateTo;
    std::vector<Currency> totals;
    for (const TMainActRec* m : l.MainActs.MasterList()) totals.push_back(m->Total);
    QString subTitle;
    TModalScript script;
    script.Window("TReports", [&](QWidget* d) {
      auto* lo = d->findChild<TDateBox*>(QStringLiteral("LoDateBtn"));
      lo->setDate(lo->date().addDays(1));
      subTitle = d->findChild<QLineEdit*>(QStringLiteral("DescEdit"))->text();
      QVERIFY(static_cast<TReports*>(d)->Logic().ApplyDates());
      QMetaObject::invokeMethod(d, [d] { d->findChild<QPushButton*>(QStringLiteral("CloseBtn"))->click(); },
                                Qt::QueuedConnection);
    });
    Run(script, [&] { w->ReportsCommand(); });
    QVERIFY2(subTitle.endsWith(QString::fromStdString(FormatDate(to))), qPrintable(subTitle));
    QCOMPARE(l.Trans.DateFrom, from);
    QCOMPARE(l.Trans.DateTo, to);
    std::vector<Currency> after;
    for (const TMainActRec* m : l.MainActs.MasterList()) after.push_back(m->Total);
    QCOMPARE(after, totals);
  }

  // A sub account line double-clicked in the report preview: the transactions worksheet shows
  // its transactions, the totals row reads the line's figure, the date panel and the account
  // button show the selection, and "R&eset" gives everything back.
  void reportLineDrillsToTheWorksheet() {
    auto w = OpenBook();
    QVERIFY(w);
    TBookLists& l = w->Lists();
    TSelectionPanels& p = *w->Bars().Panels();
    w->SelectView(TMain::vMainAccounts);
    const int allShown = l.Trans.VisibleCount;
    TReports* reports = nullptr;
    TReportLine line;
    TModalScript script;
    script.Window("TReports", [&](QWidget* d) {
      reports = static_cast<TReports*>(d);
      reports->ReportListBox->setCurrentRow(1);  // detailed Profit & Loss
      QMetaObject::invokeMethod(reports->PreviewBtn, "click", Qt::QueuedConnection);
    });
    QTimer poll;
    bool clicked = false;
    connect(&poll, &QTimer::timeout, this, [&] {
      for (QWidget* top : QApplication::topLevelWidgets()) {
        auto* preview = qobject_cast<TQRSpecPreview*>(top);
        if (!preview || !preview->isVisible() || clicked) continue;
        TPreviewPage* page = preview->PageView();
        for (int y = 0; y < page->height() && !clicked; y += 2) {
          const TBandHit hit = preview->HitAt(QPoint(page->width() * 3 / 4, y));
          if (hit.Row < 0) continue;
          const TReportLine& at = reports->ProfitLoss().Content().Lines[std::size_t(hit.Row)];
          if (at.Kind != TLineKind::Sub || !at.Amount || *at.Amount == 0) continue;
          line = at;
          clicked = true;
          QTest::mouseDClick(preview->windowHandle(), Qt::LeftButton, {},
                             page->mapTo(preview, QPoint(page->width() * 3 / 4, y)));
        }
      }
    });
    poll.start(10);
    Run(script, [&] { w->ReportsCommand(); });
    QTRY_VERIFY_WITH_TIMEOUT(clicked && w->CurrentView() == TMain::vTransactions, 5000);
    poll.stop();
    QVERIFY(AccountSelActive && DateRangeActive);
    QVERIFY(p.ActSelBtn->Active());
    QVERIFY(p.ResetSelBtn->isEnabled());
    const bool income = l.MainActs.FindByNo(line.Source.MainActNo)->Kind == 1;
    QCOMPARE(income ? l.Trans.IncomeTotal : l.Trans.ExpenseTotal, *line.Amount);
    QCOMPARE(TotalText(*w, income ? 9 : 10), QString::fromStdString(FormatMoney(*line.Amount)));
    for (int r = 0; r < l.Trans.VisibleCount; ++r) {
      QCOMPARE(l.Trans.ViewItems(r)->MainActNo, line.Source.MainActNo);
      QCOMPARE(l.Trans.ViewItems(r)->SubActNo, line.Source.SubActNo);
    }
    if (const QByteArray dir = qgetenv("QB_SHOTS_DIR"); !dir.isEmpty())
      w->grab().save(QString::fromLocal8Bit(dir) + QStringLiteral("/report_drill_worksheet.png"));

    p.ResetSelBtn->click();
    QVERIFY(!AccountSelActive && !DateRangeActive);
    QVERIFY(!p.ActSelBtn->Active());
    QCOMPARE(l.Trans.VisibleCount, allShown);
  }

  // A group's income bar double-clicked in the group totals chart: the chart closes, the
  // transactions worksheet shows the group's income, its totals row reads the bar's figure, the
  // date panel and the account and group buttons show the selection, and "R&eset" gives
  // everything back.
  void chartBarDrillsToTheWorksheet() {
    auto w = OpenBook();
    QVERIFY(w);
    TBookLists& l = w->Lists();
    TSelectionPanels& p = *w->Bars().Panels();
    w->SelectView(TMain::vGroups);
    const int allShown = l.Trans.VisibleCount;
    const Currency allIncome = l.Trans.IncomeTotal;
    TGroupPoint bar;
    TModalScript script;
    script.Window("TGrpChart", [&](QWidget* d) {
      auto* chart = static_cast<TGrpChart*>(d);
      QTRY_VERIFY(chart->Canvas->PaintCount() > 0);
      int i = 0;
      while (i < int(chart->Points().size()) && chart->Points()[std::size_t(i)].Income <= 0) ++i;
      QVERIFY(i < int(chart->Points().size()));
      bar = chart->Points()[std::size_t(i)];
      DoubleClickPoint(chart->Canvas, 0, i);
    });
    w->ChartItems[3]->trigger();
    QTRY_VERIFY(script.Done());
    QTRY_COMPARE(w->CurrentView(), int(TMain::vTransactions));
    QVERIFY(AccountSelActive && GroupSelActive && DateRangeActive);
    QVERIFY(p.ActSelBtn->Active() && p.GrpSelBtn->Active());
    QVERIFY(p.ResetSelBtn->isEnabled());
    QVERIFY(l.Trans.VisibleCount > 0);
    QCOMPARE(l.Trans.IncomeTotal, bar.Income);
    QCOMPARE(l.Trans.ExpenseTotal, Currency(0));
    QCOMPARE(TotalText(*w, 9), QString::fromStdString(FormatMoney(bar.Income)));
    for (int r = 0; r < l.Trans.VisibleCount; ++r) {
      QCOMPARE(l.Trans.ViewItems(r)->Kind, tkIncome);
      QCOMPARE(QString::fromStdString(l.Groups.FindPtr(l.Trans.ViewItems(r)->GroupNo)->Name),
               QString::fromStdString(bar.Label));
    }
    if (const QByteArray dir = qgetenv("QB_SHOTS_DIR"); !dir.isEmpty())
      w->grab().save(QString::fromLocal8Bit(dir) + QStringLiteral("/chart_drill_worksheet.png"));

    p.ResetSelBtn->click();
    QVERIFY(!AccountSelActive && !GroupSelActive && !DateRangeActive);
    QVERIFY(!p.ActSelBtn->Active() && !p.GrpSelBtn->Active());
    QCOMPARE(l.Trans.VisibleCount, allShown);
    QCOMPARE(l.Trans.IncomeTotal, allIncome);
  }

  // A book's expense bar double-clicked in the book totals chart: the worksheet shows that book
  // alone (the book bar says so) over all dates, opening balance and transfer included, its
  // totals row reads the book's bars (the disabled expense counted, as the bar counts it, with
  // disabled transactions left out of totals by the options), and "R&eset" shows both books and
  // the totals without the disabled expense again.
  void bookBarDrillsToTheWorksheet() {
    auto w = OpenBook();
    QVERIFY(w);
    TBookLists& l = w->Lists();
    TSelectionPanels& p = *w->Bars().Panels();
    const TWorksheetTotals before = TotalsWithoutDisabled(*w);
    QVERIFY(!p.ResetSelBtn->isEnabled());
    TGroupPoint bar;
    TModalScript script;
    script.Window("TGrpChart", [&](QWidget* d) {
      auto* chart = static_cast<TGrpChart*>(d);
      QTRY_VERIFY(chart->Canvas->PaintCount() > 0);
      QVERIFY(chart->BooksMode());
      QCOMPARE(int(chart->Points().size()), 2);
      bar = chart->Points()[0];  // the cheque account, with the disabled expense
      DoubleClickPoint(chart->Canvas, 1, 0);
    });
    w->ChartItems[2]->trigger();
    QTRY_VERIFY(script.Done());
    QTRY_COMPARE(w->CurrentView(), int(TMain::vTransactions));
    QCOMPARE(QString::fromStdString(bar.Label), QStringLiteral("Cheque Account"));
    QCOMPARE(bar.Income, CurrencyFromDouble(1500 + 820.50 + 310.25 + 1200));
    QCOMPARE(bar.Expense, CurrencyFromDouble(650 + 89.99 + 650 + 100));
    QVERIFY(!DateRangeActive && !AccountSelActive && !GroupSelActive);
    QCOMPARE(w->Bars().BookBar()->DownStates(), (std::vector<bool>{true, false}));
    QVERIFY(p.ResetSelBtn->isEnabled());
    QCOMPARE(l.Trans.IncomeTotal, bar.Income);
    QCOMPARE(l.Trans.ExpenseTotal, bar.Expense);
    QCOMPARE(TotalText(*w, 9), QString::fromStdString(FormatMoney(bar.Income)));
    QCOMPARE(TotalText(*w, 10), QString::fromStdString(FormatMoney(bar.Expense)));
    QCOMPARE(l.Trans.VisibleCount, 8);  // opening balance, six transactions (one disabled), transfer
    for (int r = 0; r < l.Trans.VisibleCount; ++r) QCOMPARE(l.Trans.ViewItems(r)->BookNo, 0);
    if (const QByteArray dir = qgetenv("QB_SHOTS_DIR"); !dir.isEmpty())
      w->grab().save(QString::fromLocal8Bit(dir) + QStringLiteral("/book_drill_worksheet.png"));

    ResetGivesBack(*w, before);
    QCOMPARE(w->Bars().BookBar()->DownStates(), (std::vector<bool>{true, true}));
    QVERIFY(l.Books.AllShown());
  }

  // The cash flow expense bar of the period with the disabled expense, double-clicked with
  // disabled transactions left out of totals by the options: the worksheet shows the period's
  // expenses, the disabled one shaded, and its totals row reads the bar, which counts it. "R&eset"
  // gives the totals without it back.
  void cashFlowBarDrillCountsWhatTheBarCounts() {
    auto w = OpenBook();
    QVERIFY(w);
    TBookLists& l = w->Lists();
    TSelectionPanels& p = *w->Bars().Panels();
    const TWorksheetTotals before = TotalsWithoutDisabled(*w);
    const TDateTime disabledOn = EncodeDate(2026, 3, 6);  // CHQ 2002, 89.99, disabled
    Currency figure = 0;
    TModalScript script;
    script.Window("TLineCharts", [&](QWidget* d) {
      auto* chart = static_cast<TLineCharts*>(d);
      QTRY_VERIFY(chart->Canvas->PaintCount() > 0);
      const int period = chart->Data().Expense->IndexOf(disabledOn);
      QVERIFY(period >= 0);
      figure = chart->Data().Expense->Period(period).Amount;
      // Expense is series 0 (expense, income, line).
      DoubleClickPoint(chart->Canvas, 0, period);
    });
    w->ChartItems[0]->trigger();
    QTRY_VERIFY(script.Done());
    QTRY_COMPARE(w->CurrentView(), int(TMain::vTransactions));
    QVERIFY(AccountSelActive && DateRangeActive);
    QVERIFY(p.ResetSelBtn->isEnabled());
    Currency rows = 0;
    int disabledRow = -1;
    for (int r = 0; r < l.Trans.VisibleCount; ++r) {
      const TTransRec* t = l.Trans.ViewItems(r);
      QCOMPARE(t->Kind, tkExpense);
      rows += t->Amount;
      if (!t->Enabled) disabledRow = r;
    }
    QVERIFY2(disabledRow >= 0, "the disabled expense is in the bar's period");
    QCOMPARE(figure, rows);
    QCOMPARE(l.Trans.ExpenseTotal, figure);
    QCOMPARE(l.Trans.IncomeTotal, Currency(0));
    QCOMPARE(TotalText(*w, 10), QString::fromStdString(FormatMoney(figure)));
    QStringList t(12);
    TColor c = 0;
    int k = 0;
    bool enabled = true;
    w->ViewRowTexts(TMain::vTransactions, disabledRow, t, c, k, enabled);
    QVERIFY2(!enabled, "the disabled row is still drawn as disabled");
    if (const QByteArray dir = qgetenv("QB_SHOTS_DIR"); !dir.isEmpty())
      w->grab().save(QString::fromLocal8Bit(dir) + QStringLiteral("/cashflow_drill_worksheet.png"));

    ResetGivesBack(*w, before);
    QVERIFY(!AccountSelActive && !DateRangeActive);
  }

  void groupAddedInTheEditorShows() {
    auto w = OpenBook();
    QVERIFY(w);
    w->Lists().Groups.ShowZero = true;  // the new group totals 0
    w->SelectView(TMain::vGroups);
    const int before = w->ViewCount(TMain::vGroups);
    TModalScript script;
    script.Window("QDialog", [](QWidget* d) {
      auto* newBtn = d->findChild<QPushButton*>();
      for (QPushButton* b : d->findChildren<QPushButton*>())
        if (b->text() == QStringLiteral("&New")) newBtn = b;
      QMetaObject::invokeMethod(newBtn, "click", Qt::QueuedConnection);
    });
    script.Then([](QWidget* d) {  // the name box
      auto* edit = d->findChild<QLineEdit*>();
      if (!edit) return false;
      QPushButton* ok = nullptr;
      for (QPushButton* b : d->findChildren<QPushButton*>())
        if (b->text() == QStringLiteral("&OK")) ok = b;
      // A name in use is refused through the book's prompts and the box stays open.
      edit->setText(QStringLiteral("Household"));
      ok->click();
      edit->setText(QStringLiteral("Garden Project"));
      QMetaObject::invokeMethod(ok, "click", Qt::QueuedConnection);
      return true;
    });
    script.Then([](QWidget* d) {  // back in the editor
      if (!d->findChild<QPushButton*>()) return false;
      static_cast<QDialog*>(d)->reject();
      return true;
    });
    Run(script, [&] { w->ToolBar()->Button(TMainToolBar::GrpBtn)->click(); });
    QVERIFY(prompts_.Saw("Group name 'Household' is already in use."));
    QCOMPARE(w->ViewCount(TMain::vGroups), before + 1);
    QVERIFY(RowWithText(*w, 1, QStringLiteral("Garden Project")) >= 0);
  }
};

QTEST_MAIN(EntryPointsTest)
#include "EntryPointsTest.moc"
