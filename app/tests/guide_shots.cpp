// Pictures for the user guide: the main window and the dialogs behind its commands, each grabbed
// as the user sees it and closed again. Usage: guide_shots OUTDIR BOOK.qbk [HELPSHOTDIR]
// With HELPSHOTDIR the program's own help window is grabbed on a few guide pages as well.
#include <QApplication>
#include <QComboBox>
#include <QDialog>
#include <QDir>
#include <QGridLayout>
#include <QLabel>
#include <QListWidget>
#include <QPointer>
#include <QPushButton>
#include <QTabBar>
#include <QTabWidget>
#include <QTest>
#include <QTemporaryDir>
#include <QTextBrowser>
#include <QTimer>
#include <QTreeView>
#include <QTreeWidget>
#include <unistd.h>

#include <cmath>
#include <functional>

#include "BackupService.h"
#include "BookBackups.h"
#include "BookSession.h"
#include "Choice.h"
#include "DamagedBook.h"
#include "EntryPoints.h"
#include "FileWizard.h"
#include "Grid3.h"
#include "HelpPages.h"
#include "MainBars.h"
#include "MainWindow.h"
#include "NumberBox.h"
#include "QRSpecPreview.h"
#include "RestoreWindow.h"
#include "SelectBoxes.h"
#include "SelectListBoxes.h"
#include "SelectionItem.h"
#include "SettingsStore.h"
#include "WelcomeScreen.h"

namespace {

QString Out;
int Failures = 0;

void Save(QWidget* w, const QString& name) {
  QApplication::processEvents();
  if (!w->grab().save(Out + QLatin1Char('/') + name + QStringLiteral(".png"))) ++Failures;
}

// Runs open (which shows a modal window) and, once the first new modal window is shown and its
// events have run, hands it to shoot (by default: grab it as name), then closes it with reject.
// The kind choice of a new transaction is answered "Expense" on the way.
void GrabModal(const QString& name, const std::function<void()>& open,
               const std::function<void(QWidget*)>& shoot = nullptr) {
  QPointer<QWidget> before = QApplication::activeModalWidget();
  bool grabbed = false;
  QTimer poll;
  poll.setInterval(20);
  QObject::connect(&poll, &QTimer::timeout, [&] {
    QWidget* w = QApplication::activeModalWidget();
    if (!w || w == before || !w->isVisible()) {
      // The print preview is not modal: it is found among the open previews.
      const auto previews = TQRSpecPreview::OpenPreviews();
      w = previews.isEmpty() ? nullptr : previews.last();
      if (!w || w == before || !w->isVisible()) return;
    }
    if (auto* choice = qobject_cast<TChoice*>(w)) {
      before = w;
      choice->ExpenseBtn()->click();
      choice->accept();
      return;
    }
    poll.stop();
    QApplication::processEvents();
    const int failed = Failures;
    if (shoot) shoot(w);
    else Save(w, name);
    grabbed = Failures == failed;
    if (auto* d = qobject_cast<QDialog*>(w)) d->reject();
    else w->close();
  });
  poll.start();
  open();
  poll.stop();
  if (!grabbed) {
    ++Failures;
    qWarning("no window grabbed for %s", qPrintable(name));
  }
}

template <class T>
T* Child(QWidget* w, const QString& text) {
  for (T* c : w->findChildren<T*>())
    if (c->text() == text) return c;
  return nullptr;
}

// Clicks the row of a selection list showing name: on its tick, or on its text (highlighting it).
void TickRow(QWidget* w, const char* list, const std::string& name, bool onTick) {
  auto* box = w->findChild<TSelectionBox*>(QLatin1String(list));
  if (!box) return;
  for (int row = 0; row < box->ItemCount(); ++row) {
    if (box->Item(row)->Name != name) continue;
    TSelectionListBox* l = box->ListBox();
    const int y = (row - l->TopRow()) * l->ItemHeight() + l->ItemHeight() / 2;
    QTest::mouseClick(l->viewport(), Qt::LeftButton, {}, QPoint(onTick ? 4 : l->CheckWidth + 30, y));
    return;
  }
}

}  // namespace

int main(int argc, char* argv[]) {
  QApplication app(argc, argv);
  if (argc < 3) return 2;
  Out = QString::fromLocal8Bit(argv[1]);
  const QString book = QString::fromLocal8Bit(argv[2]);
  QDir().mkpath(Out);
  QTemporaryDir tmp;
  SetSettingsStoreFile((tmp.path() + QStringLiteral("/settings.conf")).toStdString());
  qputenv("QB_USER_DATA_DIR", (tmp.path() + QStringLiteral("/user")).toUtf8());
  qputenv("XDG_DATA_HOME", (tmp.path() + QStringLiteral("/xdg")).toUtf8());

  {
    TWelcomeScreen welcome;
    welcome.show();
    Save(&welcome, QStringLiteral("welcome"));
  }

  TMain main;
  main.RestorePlacement = false;
  main.resize(960, 560);
  main.show();
  QApplication::processEvents();
  if (!main.OpenBookFile(book)) return 1;
  main.TabControl()->setCurrentIndex(0);
  main.Grid()->ScrollToTop();
  Save(&main, QStringLiteral("main-window"));
  main.TabControl()->setCurrentIndex(1);
  Save(&main, QStringLiteral("main-accounts"));
  main.TabControl()->setCurrentIndex(0);
  QApplication::processEvents();

  GrabModal(QStringLiteral("new-file"), [&] {
    QString name;
    ShowNewFileDialog(&main, name);
  });
  GrabModal(QStringLiteral("transaction-new"), [&] { ShowTransactForm(&main, 0, -1); });
  GrabModal(QStringLiteral("transaction-edit"), [&] { ShowTransactForm(&main, 1, 4); });
  // A list window, then the dialog its "&New" button opens on top of it.
  const auto listAndNew = [](const QString& list, const QString& dialog) {
    return [list, dialog](QWidget* w) {
      Save(w, list);
      if (auto* add = Child<QPushButton>(w, QStringLiteral("&New"))) GrabModal(dialog, [add] { add->click(); });
    };
  };
  GrabModal(QStringLiteral("books"), [&] { ShowBooksForm(&main, -1); },
            listAndNew(QStringLiteral("books"), QStringLiteral("book-new")));
  GrabModal(QStringLiteral("transfers"), [&] { ShowTransfers(&main, nullptr); },
            listAndNew(QStringLiteral("transfers"), QStringLiteral("transfer-new")));
  GrabModal(QStringLiteral("accounts"), [&] { ShowAccountEditor(&main, 0, -1, -1); });
  GrabModal(QStringLiteral("groups"), [&] { ShowGroupEditor(&main, -1); });
  GrabModal(QStringLiteral("categories"), [&] { ShowCategoryEditor(&main, -1); });
  GrabModal(QStringLiteral("transaction-selection"), [&] { ShowTransactionSelection(&main, false); }, [](QWidget* w) {
    Save(w, QStringLiteral("transaction-selection"));
    if (auto* pages = w->findChild<QTabWidget*>()) pages->setCurrentIndex(1);
    Save(w, QStringLiteral("transaction-selection-detailed"));
  });
  GrabModal(QStringLiteral("find-account"), [&] { FindAccount(&main, 0); });

  GrabModal(QStringLiteral("account-selection"), [&] { ShowAccountSelection(&main, true); }, [](QWidget* w) {
    // Sales ticked with one of its sub accounts left out, and one expense account, so the tree
    // on the right shows what a selection looks like.
    TickRow(w, "InSelectBox", "Sales", true);
    TickRow(w, "InSelectBox", "Sales", false);
    if (auto* sub = w->findChild<TSelectionBox*>(QStringLiteral("SubSelectBox")); sub && sub->ItemCount() > 1)
      TickRow(w, "SubSelectBox", sub->Item(sub->ItemCount() - 1)->Name, true);
    TickRow(w, "ExSelectBox", "Wages", true);
    Save(w, QStringLiteral("account-selection"));
    if (auto* cats = Child<QPushButton>(w, QStringLiteral("Category &Selection")))
      GrabModal(QStringLiteral("category-selection"), [cats] { cats->click(); });
  });
  GrabModal(QStringLiteral("group-selection"), [&] { ShowGroupSelection(&main, true); });
  GrabModal(QStringLiteral("options"), [&] { ShowOptionsDialog(&main, 0); }, [](QWidget* w) {
    Save(w, QStringLiteral("options"));
    if (auto* pages = w->findChild<QTabWidget*>()) pages->setCurrentIndex(1);
    Save(w, QStringLiteral("options-password"));
    if (auto* pages = w->findChild<QTabWidget*>()) pages->setCurrentIndex(3);
    Save(w, QStringLiteral("options-general"));
  });
  // The reports window, then the page setup and the print preview it opens.
  GrabModal(QStringLiteral("reports"), [&] { ShowReportsDialog(&main); }, [](QWidget* w) {
    if (auto* list = w->findChild<QListWidget*>()) list->setCurrentRow(0);
    Save(w, QStringLiteral("reports"));
    if (auto* setup = Child<QPushButton>(w, QStringLiteral("Print &Setup && Margins...")))
      GrabModal(QStringLiteral("page-setup"), [setup] { setup->click(); });
    if (auto* preview = Child<QPushButton>(w, QStringLiteral("Pre&view Report")))
      GrabModal(QStringLiteral("print-preview"), [preview] { preview->click(); }, [](QWidget* p) {
        p->resize(820, 640);
        Save(p, QStringLiteral("print-preview"));
      });
  });
  GrabModal(QStringLiteral("print-screen"), [&] { ShowPrintScreen(&main); });
  // Charts: monthly cash flow, then the account totals; each window made smaller than it opens.
  const auto chartShot = [](const QString& name, const QString& range) {
    return [name, range](QWidget* w) {
      w->resize(760, 620);
      if (!range.isEmpty())
        for (auto* box : w->findChildren<QComboBox*>())
          if (box->findText(range) >= 0) box->setCurrentText(range);
      Save(w, name);
    };
  };
  GrabModal(QStringLiteral("chart-cash-flow"), [&] { ShowChartWindow(&main, 10); },
            chartShot(QStringLiteral("chart-cash-flow"), QStringLiteral("Monthly")));
  GrabModal(QStringLiteral("chart-account-totals"), [&] { ShowChartWindow(&main, 11); }, [&](QWidget* w) {
    chartShot(QStringLiteral("chart-account-totals"), QString())(w);
    if (auto* print = Child<QPushButton>(w, QStringLiteral("&Print")))
      GrabModal(QStringLiteral("chart-print"), [print] { print->click(); });
  });

  // A statement to reconcile: the first book alone, its last few transactions not yet cleared.
  TBookLists& lists = main.Lists();
  for (int b = 0; b < lists.Books.Count(); ++b) lists.Books.Items(b).Shown = b == 0;
  int disabled = 0;
  for (int i = lists.Trans.Count() - 1; i >= 0 && disabled < 5; --i) {
    TTransRec& r = lists.Trans.Items(i);
    if (r.IsNormal() && r.BookNo == 0) {
      r.Enabled = false;
      ++disabled;
    }
  }
  main.Bars().FillBookBar();
  main.Bars().ShownBooksChanged();
  main.Grid()->ScrollToEnd();
  Save(&main, QStringLiteral("main-window-one-book"));
  GrabModal(QStringLiteral("reconcile"), [&] { ShowReconcile(&main); }, [](QWidget* w) {
    if (auto* all = Child<QPushButton>(w, QStringLiteral("&Select All"))) all->click();
    if (auto* rows = w->findChild<QTreeView*>()) {
      // The last row stays unticked: the statement does not show it yet.
      const QModelIndex last = rows->model()->index(rows->model()->rowCount() - 1, 0);
      QTest::mouseClick(rows->viewport(), Qt::LeftButton, {}, rows->visualRect(last).center());
    }
    // The statement's closing balance matches the ticked rows: the difference is 0.
    for (QGridLayout* grid : w->findChildren<QGridLayout*>()) {
      QLayoutItem* item = grid->itemAtPosition(0, 1);
      auto* cleared = item ? qobject_cast<QLabel*>(item->widget()) : nullptr;
      auto* statement = w->findChild<TNumberBox*>();
      if (!cleared || !statement || !cleared->text().startsWith(QLatin1Char('$'))) continue;
      const double value = QString(cleared->text()).remove(QLatin1Char('$')).remove(QLatin1Char(',')).toDouble();
      statement->SetValue(Currency(std::llround(value * 10000)));
      emit statement->Change(statement);
    }
    Save(w, QStringLiteral("reconcile"));
    // Unticked again, so closing the window asks nothing.
    if (auto* none = Child<QPushButton>(w, QStringLiteral("&Unselect All"))) none->click();
  });

  // The restore window over four dated copies of the open book, one of them damaged.
  {
    struct TShotClock : TBackupClock {
      TCivilTime T;
      TCivilTime Now() const override { return T; }
    } clock;
    TBookBackups& backups = BackupService(&main)->Backups();
    backups.UseClock(&clock);
    const std::string name = main.Session().FileName().toStdString();
    const std::pair<TCivilTime, TBackupKind> copies[] = {
        {{2025, 5, 30, 17, 12, 4}, TBackupKind::Closed},
        {{2025, 6, 13, 17, 5, 31}, TBackupKind::Closed},
        {{2025, 6, 14, 10, 41, 9}, TBackupKind::Hourly},
        {{2025, 6, 14, 17, 40, 22}, TBackupKind::Closed}};
    std::string cut;
    for (const auto& [when, kind] : copies) {
      clock.T = when;
      const TBackupResult r = backups.MakeCopy(name, kind);
      if (!r.Ok) ++Failures;
      if (when.Day == 13) cut = r.Copy;
    }
    if (cut.empty() || ::truncate(cut.c_str(), 4096) != 0) ++Failures;  // a copy cut short
    GrabModal(QStringLiteral("restore-window"), [&] { RestoreFromBackupCommand(&main); }, [](QWidget* w) {
      auto* r = static_cast<TRestoreWindow*>(w);
      r->resize(680, 300);
      r->CopyList->setCurrentItem(r->CopyList->topLevelItem(1));
      Save(w, QStringLiteral("restore-window"));
    });
    backups.UseClock(nullptr);
  }

  // The warning a damaged book opens with (a transfer whose halves disagree).
  const QString damaged = tmp.filePath(QStringLiteral("Damaged.qbk"));
  WriteDamagedBook(damaged.toStdString(), TDamage::TransferHalves);
  GrabModal(QStringLiteral("damaged-book"), [&] { main.OpenBookFile(damaged); });

  // The New File Wizard's first two pages; cancelled, so it makes no file.
  {
    TFileWizard wizard(main.Session().FileManager(), main.Lists(), main.Session().Prompts(), WizardFilesFolder(),
                       tmp.path(), &main);
    GrabModal(QStringLiteral("wizard"), [&] {
      QString made;
      wizard.Run(made);
    }, [&wizard](QWidget* w) {
      Save(w, QStringLiteral("wizard"));
      wizard.CompanyEdit->setText(QStringLiteral("Example Trading"));
      wizard.NextBtn->click();
      Save(w, QStringLiteral("wizard-accounts"));
    });
  }

  if (argc > 3) {
    // The guide in the program's own help window, for looking at (not part of the guide).
    const QString shots = QString::fromLocal8Bit(argv[3]);
    QDir().mkpath(shots);
    const char* const pages[] = {"index.html", "getting-started.html", "transactions.html", "books.html",
                                 "reports.html", "printing.html", "charts.html", "selections.html", "options.html", "files.html"};
    for (const char* page : pages) {
      ShowHelpWindow(QUrl::fromLocalFile(DataFolder() + QStringLiteral("/help/") + QLatin1String(page)));
      QTextBrowser* browser = HelpWindowBrowser();
      if (!browser) return 1;
      QWidget* window = browser->window();
      window->resize(820, 640);
      QApplication::processEvents();
      window->grab().save(shots + QLatin1Char('/') + QString::fromLatin1(page).replace(QStringLiteral(".html"), QStringLiteral(".png")));
    }
  }
  return Failures == 0 ? 0 : 1;
}
