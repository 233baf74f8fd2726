// The guard at the top of the event loop: an exception escaping a handler becomes an error
// message naming what the user did, the program goes on, and a failure inside the book file's
// storage leaves the book open read-only with the file as it was.
#include <QPushButton>
#include <QTemporaryDir>
#include <QtTest>
#include <cstring>
#include <stdexcept>

#include "BookSession.h"
#include "ChangeBatch.h"
#include "FileManager.h"
#include "MainWindow.h"
#include "QBApplication.h"
#include "ScriptedPrompts.h"
#include "TestBook.h"
#include "TestSupport.h"

namespace {
QByteArray Bytes(const QString& file) {
  QFile f(file);
  return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// The error messages shown through the program's prompts.
QStringList Errors(const TScriptedPrompts& p) {
  QStringList e;
  for (const auto& s : p.Shown)
    if (s.Kind == TMsgKind::Error) e << QString::fromStdString(s.Text);
  return e;
}
}  // namespace

class EventGuardTest : public QObject {
  Q_OBJECT
  QTemporaryDir dir_;
  QString book_;
  TScriptedPrompts prompts_;
  std::unique_ptr<TMain> main_;
  std::unique_ptr<QPushButton> button_;  // the slot under test runs when it is clicked

  void Click(const std::function<void()>& slot) {
    button_ = std::make_unique<QPushButton>(QStringLiteral("&Frobnicate"));
    QObject::connect(button_.get(), &QPushButton::clicked, slot);
    button_->show();
    QVERIFY(QTest::qWaitForWindowExposed(button_.get()));
    QTest::mouseClick(button_.get(), Qt::LeftButton);
  }

 private slots:
  void initTestCase() {
    QVERIFY(dir_.isValid());
    UseOwnSettings(dir_.path());
    book_ = dir_.filePath(QStringLiteral("Guarded.qbk"));
  }
  void init() {
    QFile::remove(book_);
    QVERIFY(WriteTestBook(book_.toStdString()));
    prompts_.ClearShown();
    prompts_.DefaultAnswer = mbNo;
    const TOptionsEnvironment env = TestOptionsEnv();
    main_ = std::make_unique<TMain>(nullptr, &prompts_, &env);
    main_->RestorePlacement = false;
    main_->show();
    QVERIFY(main_->OpenBookFile(book_));
  }
  void cleanup() {
    button_.reset();
    main_.reset();
  }

  // Thrown outside storage: the message names the button, the book stays writable, and the
  // program keeps handling events (a second failure is reported as well).
  void exceptionFromASlotIsReportedAndTheProgramGoesOn() {
    Click([] { throw std::runtime_error("boom"); });
    const QStringList errors = Errors(prompts_);
    QCOMPARE(errors.size(), 1);
    QVERIFY2(errors[0].contains(QStringLiteral("'Frobnicate'")) && errors[0].contains(QStringLiteral("boom")),
             qPrintable(errors[0]));
    QVERIFY(main_->Session().FileOpen());
    QVERIFY(!main_->Session().ReadOnly());
    bool ran = false;
    QTimer::singleShot(0, main_.get(), [&] { ran = true; });
    QTRY_VERIFY(ran);
    QTest::mouseClick(button_.get(), Qt::LeftButton);
    QCOMPARE(Errors(prompts_).size(), 2);
  }

  // A write that throws inside the file manager: the change stays in memory, the file is not
  // written again (its bytes stay as they were), and it still opens with every record.
  void exceptionFromStorageLeavesTheBookReadOnly() {
    const QByteArray before = Bytes(book_);
    TFileManager& fm = main_->Session().FileManager();
    fm.FailHook = [](const char* op) {
      if (std::strcmp(op, "write") == 0) throw std::runtime_error("device gone");
      return cfb::Result::Ok;
    };
    const bool wasEnabled = main_->Lists().Trans.ViewItems(main_->ViewRow(0))->Enabled;
    Click([this] { main_->ToggleEnabledRow(0); });
    const QStringList errors = Errors(prompts_);
    QCOMPARE(errors.size(), 1);
    QVERIFY2(errors[0].contains(QStringLiteral("device gone")) && errors[0].contains(QStringLiteral("read only mode")),
             qPrintable(errors[0]));
    QVERIFY(main_->Session().FileOpen());
    QVERIFY(main_->Session().ReadOnly());
    QVERIFY(main_->Session().Changed());
    QCOMPARE(main_->Lists().Trans.ViewItems(main_->ViewRow(0))->Enabled, !wasEnabled);
    fm.FailHook = nullptr;
    main_->ToggleEnabledRow(1);  // later changes stay in memory too
    QCOMPARE(Bytes(book_), before);
    main_.reset();  // closing: the read-only question is answered No
    QCOMPARE(Bytes(book_), before);
  }

  // A batch of changes cut short by an exception: the records appended so far are not counted
  // in the file, which stays as it was before the batch.
  void batchCutShortIsNotWrittenHalf() {
    TBookLists& L = main_->Lists();
    const int groups = L.Groups.Count();
    Click([&] {
      TChangeBatch batch(L.Batch);
      auto* g = new TGroupRec;
      g->GroupNo = 77;
      g->Name = "Half";
      L.Groups.Add(g);
      throw std::runtime_error("cut short");
    });
    const QStringList errors = Errors(prompts_);
    QCOMPARE(errors.size(), 1);
    QVERIFY2(errors[0].contains(QStringLiteral("read only mode")), qPrintable(errors[0]));
    QVERIFY(main_->Session().ReadOnly());
    main_.reset();
    TBookLists readBack;
    TScriptedPrompts p;
    TFileManager fm(readBack, p);
    QVERIFY(fm.Open(book_.toStdString(), true));
    QVERIFY(!fm.Damaged);
    QCOMPARE(readBack.Groups.Count(), groups);
    fm.Close(true, false);
  }
};

int main(int argc, char** argv) {
  TQBApplication app(argc, argv);
  EventGuardTest test;
  QTEST_SET_MAIN_SOURCE_PATH
  return QTest::qExec(&test, argc, argv);
}
#include "EventGuardTest.moc"
