// Two real processes: this test is the running copy (the real main window behind the real
// single-instance server); the program started a second time hands its file over and ends.
// Every slot starts from nothing: its own folder, server name, window and counters.
#include <QLocalSocket>
#include <QMessageBox>
#include <QProcess>
#include <QTemporaryDir>
#include <QtTest>

#include "AppSettings.h"
#include "BookSession.h"
#include "GroupForm.h"
#include "MainWindow.h"
#include "ModalScript.h"
#include "QBApplication.h"
#include "ScriptedPrompts.h"
#include "SingleInstance.h"
#include "TestBook.h"
#include "TestSupport.h"
#include "WelcomeScreen.h"

class SingleInstanceTest : public QObject {
  Q_OBJECT
  QString program_;
  QByteArray display_, wayland_;  // this process's own, put back after each slot
  std::unique_ptr<QTemporaryDir> dir_;
  TScriptedPrompts prompts_;
  std::unique_ptr<TSingleInstance> instance_;
  std::unique_ptr<TMain> main_;
  QList<QProcess*> seconds_;
  int restores_ = 0;
  QStringList files_;
  bool secondWaited_ = true;  // every handed-over file arrived while its second start still waited

  QString Path(const char* name) const { return dir_->filePath(QString::fromLatin1(name)); }

  QProcess* StartSecond(const QStringList& args, const QByteArray& display = QByteArray()) {
    auto* p = new QProcess(this);
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    if (!display.isEmpty()) env.insert(QStringLiteral("DISPLAY"), QString::fromLatin1(display));
    p->setProcessEnvironment(env);
    p->start(program_, args);
    seconds_ << p;
    if (!p->waitForStarted()) qWarning("the program did not start: %s", qPrintable(p->errorString()));
    return p;
  }

  // The first copy's listening server, as the program makes it before its window exists.
  void Listen() {
    instance_ = std::make_unique<TSingleInstance>();
    QVERIFY(!instance_->HandOverToRunning(QString()));  // nobody runs yet: this copy listens
  }

  // The main window, connected as the program connects it, counting what reaches it; StartUp
  // finishes the start (the requests are handled from then on).
  void StartMain(bool welcome = false) {
    const TOptionsEnvironment env = [welcome] {
      TOptionsEnvironment e = TestOptionsEnv();
      if (!welcome) e.ShowWelcome = [] { return -1; };
      return e;
    }();
    WriteAppInt(QStringLiteral("ShowWelcome"), welcome ? 1 : 0);
    main_ = std::make_unique<TMain>(nullptr, &prompts_, &env);
    main_->RestorePlacement = false;
    main_->AttachInstance(instance_.get());
    const auto restore = instance_->OnRestore;
    instance_->OnRestore = [this, restore] {
      ++restores_;
      restore();
    };
    const auto open = instance_->OnFile;
    instance_->OnFile = [this, open](const QString& f) {
      files_ << f;
      // The second start must still be waiting for the answer.
      for (QProcess* p : seconds_) secondWaited_ = secondWaited_ && p->state() == QProcess::Running;
      open(f);
    };
    main_->show();
    main_->StartUp({});
  }

  static void Ended(QProcess* p) {
    QTRY_VERIFY_WITH_TIMEOUT(p->state() == QProcess::NotRunning, 30000);
    QCOMPARE(p->exitStatus(), QProcess::NormalExit);
    QCOMPARE(p->exitCode(), 0);
  }

  static void Run(TModalScript& script, const std::function<void()>& command) {
    command();
    QTRY_VERIFY_WITH_TIMEOUT(script.Done(), 30000);
    QVERIFY2(script.Unexpected.isEmpty(), qPrintable(script.Unexpected.join(QStringLiteral(" | "))));
  }

 private slots:
  void initTestCase() {
    program_ = qEnvironmentVariable("QB_PROGRAM");
    if (program_.isEmpty()) QSKIP("QB_PROGRAM (the QuimbelBooks program) is not set");
    display_ = qgetenv("DISPLAY");
    wayland_ = qgetenv("WAYLAND_DISPLAY");
    prompts_.DefaultAnswer = mbNo;
  }

  void init() {
    dir_ = std::make_unique<QTemporaryDir>();
    QVERIFY(dir_->isValid());
    UseOwnSettings(dir_->path());
    qputenv("QB_INSTANCE_NAME", Path("instance").toUtf8());
    prompts_.ClearShown();
    restores_ = 0;
    files_.clear();
    secondWaited_ = true;
  }

  void cleanup() {
    for (QProcess* p : seconds_) {
      if (p->state() != QProcess::NotRunning) {
        p->kill();
        p->waitForFinished();
      }
      delete p;
    }
    seconds_.clear();
    main_.reset();
    instance_.reset();
    dir_.reset();
    qputenv("DISPLAY", display_);
    if (wayland_.isEmpty()) qunsetenv("WAYLAND_DISPLAY");
    else qputenv("WAYLAND_DISPLAY", wayland_);
  }

  void secondStartWithFileHandsItOverAndWaits() {
    Listen();
    StartMain();
    // A path with a blank, split over two arguments as an unquoted command line arrives.
    const QString book = Path("My Shop.qbk");
    QVERIFY(WriteTestBook(book.toStdString()));
    const int blank = book.indexOf(QLatin1Char(' '));
    Ended(StartSecond({book.left(blank), book.mid(blank + 1)}));
    QCOMPARE(files_, QStringList{book});
    QVERIFY(secondWaited_);
    QCOMPARE(restores_, 1);
    QCOMPARE(main_->windowTitle(), QStringLiteral("Quimbel Books - My Shop"));
    QVERIFY(main_->Session().FileOpen());
    QCOMPARE(ReadAppString(QStringLiteral("FileMessageInfo")).value_or(QString()), book);
  }

  void secondStartWithoutFileOnlyRestores() {
    Listen();
    StartMain();
    const QString book = Path("Shop.qbk");
    QVERIFY(WriteTestBook(book.toStdString()));
    QVERIFY(main_->OpenBookFile(book));
    WriteAppString(QStringLiteral("FileMessageInfo"), QStringLiteral("untouched"));
    main_->showMinimized();
    Ended(StartSecond({}));
    QTRY_COMPARE(restores_, 1);
    QVERIFY(files_.isEmpty());
    QVERIFY(!main_->isMinimized());
    QCOMPARE(ReadAppString(QStringLiteral("FileMessageInfo")).value_or(QString()), QStringLiteral("untouched"));
    QCOMPARE(main_->Session().FileName(), book);  // the open book stays
  }

  // A file that is no book: the running copy says so, and the second start is released only
  // after the user has seen the message.
  void secondStartEndsOnlyAfterTheFileWasRefused() {
    Listen();
    StartMain();
    const QString bad = Path("Not a book.qbk");
    QFile f(bad);
    QVERIFY(f.open(QIODevice::WriteOnly));
    f.write("plain text, not a book");
    f.close();
    QProcess* second = StartSecond({bad});
    TModalScript script;
    bool waitedDuringMessage = false;
    script.Then([&](QWidget* w) {
      auto* box = qobject_cast<QMessageBox*>(w);
      if (!box) return false;
      script.Seen << box->text();
      waitedDuringMessage = second->state() == QProcess::Running;
      box->button(QMessageBox::Ok)->click();
      return true;
    });
    Run(script, [] {});
    QCOMPARE(script.Seen, QStringList{QStringLiteral("Unable to open file: Not a vaild Quimbel Books file")});
    QVERIFY(waitedDuringMessage);
    Ended(second);
    QCOMPARE(files_, QStringList{bad});
    QVERIFY(!main_->Session().FileOpen());
  }

  // A start whose request arrives while the first copy is still building its window: the request
  // waits for the window (nothing is answered before), then the file is opened.
  void handOverDuringStartUpWaitsForTheWindow() {
    Listen();
    const QString book = Path("Early.qbk");
    QVERIFY(WriteTestBook(book.toStdString()));
    QProcess* second = StartSecond({book});
    QTRY_VERIFY_WITH_TIMEOUT(instance_->Waiting() == 2, 30000);  // restore, then the file
    QCOMPARE(second->state(), QProcess::Running);
    StartMain();
    Ended(second);
    QCOMPARE(files_, QStringList{book});
    QVERIFY(secondWaited_);
    QCOMPARE(main_->Session().FileName(), book);
    QCOMPARE(main_->windowTitle(), QStringLiteral("Quimbel Books - Early"));
  }

  // A hand-over while the group editor is open waits until the editor has closed: the book the
  // editor works on stays open under it, and the handed-over file is opened afterwards.
  void handOverDuringAModalEditorWaitsForIt() {
    Listen();
    StartMain();
    const QString first = Path("First.qbk"), handed = Path("Handed.qbk");
    QVERIFY(WriteTestBook(first.toStdString()));
    QVERIFY(WriteTestBook(handed.toStdString()));
    QVERIFY(main_->OpenBookFile(first));
    const int groups = main_->Lists().Groups.Count();
    QProcess* second = nullptr;
    bool keptUnderEditor = false;
    TModalScript script;
    script.Then([&](QWidget* d) {
      auto* editor = dynamic_cast<TGroup*>(d);
      if (!editor) return false;
      const TGroupRec* shown = editor->SelectedGroup();
      const std::string name = shown ? shown->Name : std::string();
      second = StartSecond({handed});
      [&] { QTRY_VERIFY_WITH_TIMEOUT(instance_->Waiting() == 2, 30000); }();
      // The file waits: the editor's book and the record it shows are still there.
      keptUnderEditor = second->state() == QProcess::Running && files_.isEmpty() &&
                        main_->Session().FileName() == first && main_->Lists().Groups.Count() == groups &&
                        editor->SelectedGroup() == shown && (!shown || shown->Name == name);
      QMetaObject::invokeMethod(editor, "reject", Qt::QueuedConnection);
      return true;
    });
    Run(script, [&] { main_->GroupsCommand(); });
    QVERIFY(keptUnderEditor);
    QVERIFY(second);
    Ended(second);
    QCOMPARE(files_, QStringList{handed});
    QCOMPARE(main_->Session().FileName(), handed);
  }

  // The welcome screen gives way to a handed-over file: it ends with nothing chosen and the file
  // is opened.
  void handOverEndsTheWelcomeScreen() {
    Listen();
    const QString book = Path("Welcome.qbk");
    QVERIFY(WriteTestBook(book.toStdString()));
    // The second start is made from within the welcome screen's own loop, once it shows.
    QProcess* second = nullptr;
    QTimer poll;
    poll.setInterval(10);
    connect(&poll, &QTimer::timeout, this, [&] {
      if (second || !main_ || !main_->WelcomeScreen() || !main_->WelcomeScreen()->isVisible()) return;
      second = StartSecond({book});
      poll.stop();
    });
    poll.start();
    StartMain(true);
    QTRY_VERIFY_WITH_TIMEOUT(second && second->state() == QProcess::NotRunning, 30000);
    QVERIFY(!main_->WelcomeScreen());
    Ended(second);
    QCOMPARE(files_, QStringList{book});
    QCOMPARE(main_->Session().FileName(), book);
  }

  // The running copy is found per display: a start on another display does not hand its file to
  // a window nobody there sees; it becomes the running copy of its own display.
  void secondStartOnAnotherDisplayRunsItsOwnCopy() {
    qunsetenv("WAYLAND_DISPLAY");
    qputenv("DISPLAY", ":7");
    const QString ownServer = TSingleInstance::ServerName();
    Listen();
    StartMain();
    const QString book = Path("Elsewhere.qbk");
    QVERIFY(WriteTestBook(book.toStdString()));
    QProcess* other = StartSecond({book}, ":8.0");
    qputenv("DISPLAY", ":8");
    const QString otherServer = TSingleInstance::ServerName();
    QVERIFY(otherServer != ownServer);
    QTRY_VERIFY_WITH_TIMEOUT(
        [&] {
          QLocalSocket probe;
          probe.connectToServer(otherServer);
          return probe.waitForConnected(1000);
        }(),
        30000);
    QCOMPARE(other->state(), QProcess::Running);
    QVERIFY(files_.isEmpty());
    QCOMPARE(restores_, 0);
    QVERIFY(!main_->Session().FileOpen());
  }
};

int main(int argc, char** argv) {
  TQBApplication app(argc, argv);
  SingleInstanceTest test;
  QTEST_SET_MAIN_SOURCE_PATH
  return QTest::qExec(&test, argc, argv);
}
#include "SingleInstanceTest.moc"
