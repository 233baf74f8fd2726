// Dated copies from the main window: one on closing a changed book, one an hour while it stays
// open, a failure said once with the book left alone, and the "Restore from Backup" window:
// a damaged copy shown as damaged, a restore that keeps the book first and opens the copy's
// records, and a copy opened read-only.
#include <QAction>
#include <QFile>
#include <QMenu>
#include <QLabel>
#include <QPushButton>
#include <QSpinBox>
#include <QTemporaryDir>
#include <QTreeWidget>
#include <QtTest>
#include <unistd.h>

#include <algorithm>

#include "BackupOptions.h"
#include "BackupService.h"
#include "BookBackups.h"
#include "BookSession.h"
#include "FakeClock.h"
#include "FileManager.h"
#include "MainWindow.h"
#include "ModalScript.h"
#include "RestoreWindow.h"
#include "ScriptedPrompts.h"
#include "TestBook.h"
#include "TestWindow.h"

namespace {
QByteArray Bytes(const QString& path) {
  QFile f(path);
  return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// The open book's transactions as (number, enabled), in number order.
std::vector<std::pair<int, bool>> Records(TMain* w) {
  std::vector<std::pair<int, bool>> out;
  for (const TTransRec* t : w->Lists().Trans.MasterList()) out.emplace_back(t->TransNo, t->Enabled);
  std::sort(out.begin(), out.end());
  return out;
}

int Count(const TScriptedPrompts& p, const std::string& part) {
  return int(std::count_if(p.Shown.begin(), p.Shown.end(),
                           [&](const auto& s) { return s.Text.find(part) != std::string::npos; }));
}

QAction* RestoreItem(TMain* w) {
  for (QAction* a : w->FileMenu->actions())
    if (a->objectName() == QStringLiteral("RestoreBackupItem")) return a;
  return nullptr;
}
}  // namespace

class RestoreWindowTest : public QObject {
  Q_OBJECT
  QTemporaryDir dir_;
  TFakeClock clock_;

  QString Path(const char* name) const { return dir_.filePath(QString::fromLatin1(name)); }

  // Opens the book, toggles the enabled state of a row and closes it again.
  static void ChangeAndClose(TMain* w, const QString& book, int row) {
    QVERIFY(w->OpenBookFile(book));
    w->ToggleEnabledRow(row);
    w->CloseCommand();
    QVERIFY(!w->Session().FileOpen());
  }

 private slots:
  void initTestCase() {
    QVERIFY(dir_.isValid());
    UseOwnSettings(dir_.path());
  }

  void closingAChangedBookMakesACheckedCopy() {
    const QString book = Path("Close.qbk");
    QVERIFY(WriteTestBook(book.toStdString()));
    TScriptedPrompts prompts;
    auto w = ShowTestWindow(&prompts);
    TBackupService* service = BackupService(w.get());
    QVERIFY(service);
    const std::string name = book.toStdString();

    QVERIFY(w->OpenBookFile(book));
    w->CloseCommand();
    QVERIFY(service->Backups().List(name).empty());  // nothing changed, nothing copied

    ChangeAndClose(w.get(), book, 0);
    const std::vector<TBackupCopy> copies = service->Backups().List(name);
    QCOMPARE(copies.size(), std::size_t(1));
    QVERIFY(copies[0].Sound);
    QCOMPARE(copies[0].Kind, TBackupKind::Closed);
    QCOMPARE(copies[0].Transactions, TTestBookFigures::Transactions);
    QCOMPARE(Bytes(QString::fromStdString(copies[0].Path)), Bytes(book));
    QVERIFY(copies[0].Path.rfind(dir_.path().toStdString() + "/user/Backups/Close-", 0) == 0);
  }

  void aFailedCopyIsSaidOnceAndLeavesTheBook() {
    const QString book = Path("Full.qbk");
    QVERIFY(WriteTestBook(book.toStdString()));
    TScriptedPrompts prompts;
    auto w = ShowTestWindow(&prompts);
    TBookBackups& backups = BackupService(w.get())->Backups();
    QByteArray saved;  // the book as the close left it, when the copy began
    backups.FailHook = [&](const char* step) {
      if (std::string(step) == "copy") saved = Bytes(book);
      return std::string(step) == "copy" ? ENOSPC : 0;
    };
    for (int round = 0; round < 2; ++round) {
      saved.clear();
      ChangeAndClose(w.get(), book, round);
      QVERIFY(!saved.isEmpty());
      QCOMPARE(Bytes(book), saved);
    }
    QCOMPARE(Count(prompts, "could not be made: the disk is full"), 1);
    QCOMPARE(Count(prompts, "has not been changed"), 1);
    QVERIFY(backups.List(book.toStdString()).empty());
    backups.FailHook = nullptr;
  }

  void anHourlyCopyWhileTheBookStaysOpen() {
    const QString book = Path("Hourly.qbk");
    QVERIFY(WriteTestBook(book.toStdString()));
    TScriptedPrompts prompts;
    auto w = ShowTestWindow(&prompts);
    TBackupService* service = BackupService(w.get());
    clock_.Set(2025, 6, 15, 9);
    service->Backups().UseClock(&clock_);
    const std::string name = book.toStdString();
    QVERIFY(w->OpenBookFile(book));
    service->Tick();  // the minute after opening
    w->ToggleEnabledRow(0);
    clock_.Advance(59 * 60);
    service->Tick();
    QVERIFY(service->Backups().List(name).empty());
    clock_.Advance(2 * 60);
    service->Tick();
    std::vector<TBackupCopy> copies = service->Backups().List(name);
    QCOMPARE(copies.size(), std::size_t(1));
    QCOMPARE(copies[0].Kind, TBackupKind::Hourly);
    QVERIFY(copies[0].Sound);
    QVERIFY(w->Session().FileOpen() && !w->Session().ReadOnly());
    clock_.Advance(2 * 3600);
    service->Tick();  // nothing changed since
    QCOMPARE(service->Backups().List(name).size(), std::size_t(1));
    service->Backups().UseClock(nullptr);
  }

  // "Keep the last" in the window is the option every later copy is kept by: with 2, three
  // copies on one day leave two (the newest of the day and of the month are among them).
  void keepTheLastFromTheWindow() {
    const QString book = Path("Keep.qbk");
    QVERIFY(WriteTestBook(book.toStdString()));
    TScriptedPrompts prompts;
    auto w = ShowTestWindow(&prompts);
    TBookBackups& backups = BackupService(w.get())->Backups();
    backups.UseClock(&clock_);
    QVERIFY(w->OpenBookFile(book));
    TModalScript script;
    script.Window("TRestoreWindow", [](QWidget* d) {
      auto* r = static_cast<TRestoreWindow*>(d);
      QCOMPARE(r->KeepSpin->value(), 10);
      QVERIFY(r->EmptyLabel->isVisible());
      QVERIFY(!r->OpenBtn->isEnabled());
      r->KeepSpin->selectAll();
      QTest::keyClicks(r->KeepSpin, QStringLiteral("2"));
      r->CloseBtn->click();
    });
    RestoreItem(w.get())->trigger();
    QTRY_VERIFY_WITH_TIMEOUT(script.Done(), 30000);
    w->CloseCommand();
    for (int hour = 9; hour < 12; ++hour) {
      clock_.Set(2025, 7, 1, hour);
      ChangeAndClose(w.get(), book, hour - 9);
    }
    const std::vector<TBackupCopy> copies = backups.List(book.toStdString());
    QCOMPARE(copies.size(), std::size_t(2));
    QCOMPARE(copies[1].Stamp.Hour, 10);
    SetBackupsKept(DefaultBackupsKept);
    backups.UseClock(nullptr);
  }

  void restoreWindowShowsDamageRestoresAndOpensReadOnly() {
    const QString book = Path("Shop.qbk");
    QVERIFY(WriteTestBook(book.toStdString()));
    TScriptedPrompts prompts;
    prompts.DefaultAnswer = mbYes;  // the restore question
    auto w = ShowTestWindow(&prompts);
    TBackupService* service = BackupService(w.get());
    TBookBackups& backups = service->Backups();
    backups.UseClock(&clock_);
    const std::string name = book.toStdString();

    clock_.Set(2025, 6, 13, 17, 5);
    ChangeAndClose(w.get(), book, 0);
    QVERIFY(w->OpenBookFile(book));
    const auto recordsA = Records(w.get());
    w->CloseCommand();
    clock_.Set(2025, 6, 14, 17, 40);
    ChangeAndClose(w.get(), book, 1);
    clock_.Set(2025, 6, 15, 11, 2);
    const TBackupResult damaged = backups.MakeCopy(name, TBackupKind::Manual);
    QVERIFY(damaged.Ok);
    QVERIFY(::truncate(damaged.Copy.c_str(), 1536) == 0);
    QVERIFY(w->OpenBookFile(book));
    const auto recordsB = Records(w.get());
    QVERIFY(recordsA != recordsB);
    const QByteArray bookB = Bytes(book);

    // Restore the oldest copy; the damaged one cannot be restored.
    TModalScript script;
    script.Window("TRestoreWindow", [&](QWidget* d) {
      auto* r = static_cast<TRestoreWindow*>(d);
      QCOMPARE(r->CopyList->topLevelItemCount(), 3);
      QTreeWidgetItem* top = r->CopyList->topLevelItem(0);
      QVERIFY(top->text(3).startsWith(QStringLiteral("damaged: ")));
      QCOMPARE(top->foreground(0).color(), QColor(0xB0, 0x00, 0x00));
      r->CopyList->setCurrentItem(top);
      QVERIFY(r->OpenBtn->isEnabled());
      QVERIFY(!r->RestoreBtn->isEnabled());
      QCOMPARE(r->CopyList->topLevelItem(2)->text(0), QStringLiteral("2025-06-13 17:05:00"));
      QCOMPARE(r->CopyList->topLevelItem(2)->text(4), QStringLiteral("on closing"));
      const QByteArray shots = qgetenv("QB_SCREENSHOTS");
      r->grab().save((shots.isEmpty() ? dir_.path() : QString::fromLocal8Bit(shots)) + QStringLiteral("/restore_window.png"));
      r->CopyList->setCurrentItem(r->CopyList->topLevelItem(2));
      QVERIFY(r->RestoreBtn->isEnabled());
      r->RestoreBtn->click();
    });
    prompts.ClearShown();
    RestoreItem(w.get())->trigger();
    QTRY_VERIFY_WITH_TIMEOUT(script.Done(), 30000);
    QVERIFY2(script.Unexpected.isEmpty(), qPrintable(script.Unexpected.join(QStringLiteral(" | "))));
    QCOMPARE(Count(prompts, "Replace the book"), 1);
    QCOMPARE(Count(prompts, "The book was restored from its copy."), 1);
    QVERIFY(w->Session().FileOpen());
    QCOMPARE(w->Session().FileName(), book);
    QVERIFY(Records(w.get()) == recordsA);
    // The book as it was is kept: the copy made when it was closed on 14 June, byte for byte.
    std::vector<TBackupCopy> copies = backups.List(name);
    QCOMPARE(copies.size(), std::size_t(3));
    QCOMPARE(Bytes(QString::fromStdString(copies[1].Path)), bookB);
    QCOMPARE(Count(prompts, copies[1].File), 1);

    // Open the copy of 14 June read-only: its records, nothing written, nothing copied on closing.
    const QByteArray restored = Bytes(book);
    TModalScript look;
    look.Window("TRestoreWindow", [&](QWidget* d) {
      auto* r = static_cast<TRestoreWindow*>(d);
      r->CopyList->setCurrentItem(r->CopyList->topLevelItem(1));
      r->OpenBtn->click();
    });
    prompts.ClearShown();
    RestoreItem(w.get())->trigger();
    QTRY_VERIFY_WITH_TIMEOUT(look.Done(), 30000);
    QCOMPARE(w->Session().FileName().toStdString(), copies[1].Path);
    QVERIFY(w->Session().ReadOnly());
    QVERIFY(Records(w.get()) == recordsB);
    QVERIFY(prompts.Shown.empty());  // no word about read-only media
    w->ToggleEnabledRow(0);
    prompts.DefaultAnswer = mbNo;  // not saved elsewhere
    w->CloseCommand();
    QCOMPARE(Bytes(QString::fromStdString(copies[1].Path)), bookB);
    QCOMPARE(Bytes(book), restored);
    QCOMPARE(backups.List(name).size(), std::size_t(3));
    backups.UseClock(nullptr);
  }
};

QTEST_MAIN(RestoreWindowTest)
#include "RestoreWindowTest.moc"
