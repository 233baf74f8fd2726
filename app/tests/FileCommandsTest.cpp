// The File menu on real book files: recent files, Save As (copy, fresh, onto itself), export, New
// (blank and from an existing file), a version-1 file converted on opening, and Send.
#include <QDir>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QFileInfo>
#include <QMenu>
#include <QLineEdit>
#include <QRadioButton>
#include <QListWidget>
#include <QTemporaryDir>
#include <QtTest>
#include <cmath>
#include <cstring>

#include "AppSettings.h"
#include "BookRecords.h"
#include "BookSession.h"
#include "CfbStorage.h"
#include "ConvertWizard.h"
#include "EntryPoints.h"
#include "FileManager.h"
#include "FileWizard.h"
#include "Grid3.h"
#include "Helpers.h"
#include "MainWindow.h"
#include "MoneyFormat.h"
#include "ModalScript.h"
#include "NewFileChecks.h"
#include "NewFileDialogs.h"
#include "OptionsManager.h"
#include "RecentFiles.h"
#include "ScriptedPrompts.h"
#include "SendMail.h"
#include "TestBook.h"
#include "TestSupport.h"

namespace {
// Returns the whole file, or an empty array when it cannot be opened, so a missing file compares
// as empty and does not stop the test.
QByteArray Bytes(const QString& file) {
  QFile f(file);
  return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// Recent-file entries are found by the path kept in each File menu action's data, not by its text.
// Returns null when no entry holds the path, which the tests use to check that a path has left the
// menu.
QAction* RecentEntry(TMain& w, const QString& path) {
  for (QAction* a : w.FileMenu->actions())
    if (a->data().toString() == path) return a;
  return nullptr;
}

// Lists of a book file as read by a file manager of its own.
struct TReadBack {
  // Declared before FM, as P is, so both exist when FM is built from them; members are built in
  // declaration order.
  TBookLists L;
  TScriptedPrompts P;
  TFileManager FM{L, P};
  // Opens the file as soon as the read-back is made and keeps the outcome in ok. Callers should
  // check ok before trusting the lists.
  explicit TReadBack(const QString& file) { ok = FM.Open(file.toStdString(), true); }
  // Closes the file when the read-back goes out of scope. That is why the password test keeps its
  // read-back inside a block: the file is closed before the window opens it.
  ~TReadBack() { FM.Close(true, false); }
  // Starts false, but the constructor body runs after every member is built and overwrites it with
  // the result of Open.
  bool ok = false;
};

// Gives the encoder a zero-filled buffer of the record's fixed size and returns those bytes. The
// size passed must cover all that enc writes.
template <class TRec>
std::string Encoded(const TRec& r, std::size_t size, void (*enc)(const TRec&, unsigned char*)) {
  std::string s(size, '\0');
  enc(r, reinterpret_cast<unsigned char*>(s.data()));
  return s;
}

// A version-1 book: no "Books" stream, the counts in "FileInfo" ending in the opening balance,
// one custom category of each kind.
void WriteVersion1(const QString& file) {
  // Encoded category records, one after another, in the order the lambda is called.
  std::string cats;
  // Running CatID. After the ten calls below it equals 10, the category count written into
  // FileInfo.
  std::int16_t id = 0;
  // Each call takes the next id. So the income defaults get 0 and 1, the expense-named defaults
  // get 2 to 7, Consulting gets 8 and Travel gets 9.
  const auto cat = [&](const char* name, int kind, bool isDefault) {
    TCatRec c;
    c.CatID = id++;
    c.Name = name;
    c.Kind = std::uint8_t(kind);
    c.IsDefault = isDefault;
    cats += Encoded(c, CatRecSize, EncodeCat);
  };
  for (const char* n : {"General Income", "Other Income"}) cat(n, 1, true);
  for (const char* n : {"Equipment", "Overheads", "Stock", "Wages", "Tax", "Other"}) cat(n, 2, true);
  // The only two records with IsDefault false. They are the two categories the convert wizard
  // lists for a class.
  cat("Consulting", 1, false);
  cat("Travel", 2, false);
  // A single expense transaction of 12.5, posted to main account 200 and its sub-account 1 below.
  TTransRec t;
  t.TransNo = 1;
  t.Date = EncodeDate(2020, 5, 4);
  t.Kind = tkExpense;
  t.MainActNo = 200;
  t.SubActNo = 1;
  t.Amount = CurrencyFromDouble(12.5);
  TMainActRec m;
  m.ActNo = 200;
  m.Name = "Rent";
  m.Kind = 2;
  // Id 3 is the fourth category written, "Overheads".
  m.CatID = 3;
  TSubActRec s;
  s.ActNo = 1;
  s.MainActNo = 200;
  s.Name = "Landlord";
  s.Kind = 2;
  TGroupRec g;
  g.Name = "General";
  // Five 32-bit counts. The first four are 1, one for each single record written. The last is id,
  // which is 10 by now.
  const std::int32_t counts[5] = {1, 1, 1, 1, id};
  const Currency openBal = CurrencyFromDouble(-250);
  std::string info(V1FileInfoSize, '\0');
  std::memcpy(info.data(), counts, sizeof counts);
  // Offset 20 is sizeof counts (5 × 4 bytes), so the opening balance follows the counts directly.
  // The rest of the buffer stays zero.
  std::memcpy(info.data() + 20, &openBal, sizeof openBal);
  // FileSettings is all zeros. Comments is one zero byte: std::string("\0", 1) is needed because
  // building from "\0" alone would stop at the terminator and give an empty string.
  const std::pair<const char*, std::string> streams[] = {
      {"Transactions", Encoded(t, TransRecSize, EncodeTrans)}, {"MainActs", Encoded(m, MainActRecSize, EncodeMainAct)},
      {"SubActs", Encoded(s, SubActRecSize, EncodeSubAct)},    {"Groups", Encoded(g, GroupRecSize, EncodeGroup)},
      {"Categories", cats},                                    {"FileInfo", info},
      {"FileSettings", std::string(SettingsRecSize, '\0')},   {"Comments", std::string("\0", 1)}};
  // Each named stream is created in the root storage and filled with its bytes in one write.
  cfb::Storage root;
  QVERIFY(cfb::Storage::createFile(file.toStdString(), root) == cfb::Result::Ok);
  for (const auto& [name, bytes] : streams) {
    cfb::Stream st;
    QVERIFY(root.createStream(name, st) == cfb::Result::Ok);
    QVERIFY(st.write(bytes.data(), bytes.size()) == cfb::Result::Ok);
  }
}
}  // namespace

// Each test starts from a freshly written book, an empty recent-files list and scripted prompts
// with no queued answers. Most tests build their own window through Window().
class FileCommandsTest : public QObject {
  Q_OBJECT
  QTemporaryDir dir_;
  // The name has a space in it, and the window title shows it as "Shop Book", without the
  // extension.
  QString book_;
  // Shared by every window made through Window(). Answers queued here are used up in order by the
  // program's questions, and Shown records what was asked.
  TScriptedPrompts prompts_;

  // With prompts null the program's own dialogs answer the file manager.
  std::unique_ptr<TMain> Window(TPrompts* prompts) {
    const TOptionsEnvironment env = TestOptionsEnv();
    auto w = std::make_unique<TMain>(nullptr, prompts, &env);
    // Saved placement is not restored and the size is fixed, so grid geometry such as the title
    // rectangles used by the drag test does not depend on earlier runs.
    w->RestorePlacement = false;
    w->resize(1000, 600);
    w->show();
    return w;
  }
  // The usual case: the fixture's scripted prompts answer the file manager.
  std::unique_ptr<TMain> Window() { return Window(&prompts_); }
  QString Path(const char* name) const { return dir_.filePath(QString::fromLatin1(name)); }

  // The command runs at once and may block inside modal dialogs while the script answers them.
  // Then Run waits up to five seconds for the script to finish all its steps. It fails with a list
  // of any windows the script did not expect. Handlers close dialogs through queued calls so the
  // dialog's own loop is running when they take effect.
  static void Run(TModalScript& script, const std::function<void()>& command) {
    command();
    QTRY_VERIFY_WITH_TIMEOUT(script.Done(), 5000);
    QVERIFY2(script.Unexpected.isEmpty(), qPrintable(script.Unexpected.join(QStringLiteral(" | "))));
  }

 private slots:
  // Settings are kept in the temporary folder, so recent files and options written by the tests
  // stay out of the user's own settings.
  void initTestCase() {
    QVERIFY(dir_.isValid());
    UseOwnSettings(dir_.path());
    book_ = Path("Shop Book.qbk");
  }
  // The book is removed and written again before each test, so changes saved by one test never
  // reach the next.
  void init() {
    QFile::remove(book_);
    QVERIFY(WriteTestBook(book_.toStdString()));
    prompts_.ClearShown();
    prompts_.Answers.clear();
    prompts_.PasswordAnswers.clear();
    WriteRecentFiles({});
  }

  void recentFileDeletedMeanwhileIsReportedAndLeavesTheList() {
    const QString gone = Path("Gone.qbk");
    QVERIFY(WriteTestBook(gone.toStdString()));
    WriteRecentFiles({gone, book_});
    auto w = Window();
    // The file goes after the window has built its menu, so the entry is still listed when it is
    // triggered.
    QFile::remove(gone);
    QAction* entry = RecentEntry(*w, gone);
    QVERIFY(entry);
    TModalScript script;
    // Exactly one message box is expected: the report that the file is missing.
    script.Message();
    Run(script, [&] { entry->trigger(); });
    QCOMPARE(script.Seen, QStringList{QStringLiteral("Can't find file - ") + gone});
    // The missing path is dropped and only the book remains in the list.
    QCOMPARE(w->Recent->Paths(), QStringList{book_});
    QVERIFY(!RecentEntry(*w, gone));
    QVERIFY(!w->Session().FileOpen());
  }

  void recentFileWithPasswordCancelledGoesBackOnTop() {
    const QString locked = Path("Locked.qbk");
    QVERIFY(WriteTestBook(locked.toStdString()));
    {
      // Scoped so the read-back closes the file before the window opens it.
      TReadBack r(locked);
      QVERIFY(r.ok);
      // A password with opening protection turned on, so opening asks for the password.
      r.FM.Settings.Password = "secret";
      r.FM.Settings.ProtectOpening = true;
      QVERIFY(r.FM.WriteSettings());
    }
    WriteRecentFiles({book_, locked});
    auto w = Window();
    // One queued password answer, false, which the dialog treats as a cancel.
    prompts_.PasswordAnswers = {false};  // the password dialog cancelled
    RecentEntry(*w, locked)->trigger();
    QVERIFY(!w->Session().FileOpen());
    // The cancelled file was last in the list and is now first.
    QCOMPARE(w->Recent->Paths(), (QStringList{locked, book_}));
    // The right password opens it and takes it off the list.
    prompts_.PasswordAnswers = {true};
    // The open file is not kept among the recent files, so a successful open removes it from the
    // list.
    RecentEntry(*w, locked)->trigger();
    QVERIFY(w->Session().FileOpen());
    QCOMPARE(w->Recent->Paths(), QStringList{book_});
    QCOMPARE(w->windowTitle(), QStringLiteral("Quimbel Books - Locked"));
  }

  // The open file's own name (confirmed in the overwrite question) is refused and the dialog
  // shows again; the file is not touched.
  void saveAsOntoItselfAsksAgain() {
    auto w = Window();
    QVERIFY(w->OpenBookFile(book_));
    const QByteArray before = Bytes(book_);
    TModalScript script;
    // The script picks the open book with filter 0 and answers Yes to the overwrite question. It
    // then takes the refusal message, and the reopened file dialog is rejected by the handler
    // below. Seen therefore holds the dialog title, the question and then the refusal.
    script.File(book_, 0).Message(QMessageBox::Yes).Message();
    script.Window("QFileDialog", [](QWidget* d) { QMetaObject::invokeMethod(d, "reject", Qt::QueuedConnection); });
    // Starts true, so the check below shows that SaveAsExport really returned false.
    bool result = true;
    Run(script, [&] { result = SaveAsExport(w.get(), false); });
    QVERIFY(!result);
    QCOMPARE(script.Seen.value(2), QStringLiteral("Can't save a file as its self!"));
    QCOMPARE(script.Seen.value(0), QStringLiteral("Save As"));
    QCOMPARE(w->Session().FileName(), book_);
    // The file name never changed, so nothing was moved into the recent files.
    QVERIFY(w->Recent->Paths().isEmpty());
    w->ActionClose->trigger();
    // Closing writes nothing either, so the bytes are the same as before the attempt.
    QCOMPARE(Bytes(book_), before);
  }

  // A writable book saved as a copy: the copy is the open file from then on, the old name goes to
  // the recent files, and later changes reach the copy only.
  void saveAsCopyContinuesInTheCopy() {
    auto w = Window();
    QVERIFY(w->OpenBookFile(book_));
    const QString copy = Path("Copy Book.qbk");
    TModalScript script;
    // Filter index 0 is the choice used throughout these tests for saving a book, not for
    // exporting one.
    script.File(copy, 0);
    bool result = false;
    Run(script, [&] { result = SaveAsExport(w.get(), false); });
    QVERIFY(result);
    QCOMPARE(w->Session().FileName(), copy);
    QCOMPARE(w->windowTitle(), QStringLiteral("Quimbel Books - Copy Book"));
    // The name left behind becomes a recent file.
    QCOMPARE(w->Recent->Paths(), QStringList{book_});
    QVERIFY(!w->Session().ReadOnly());

    // Disabling transaction 2 now is written to the copy.
    int row = -1;
    // Scans the visible rows for transaction 2, because row order follows the grid's sort and not
    // the transaction numbers. It stays -1 if transaction 2 is not shown.
    for (int r = 0; r < w->ViewCount(0); ++r)
      if (w->Lists().Trans.ViewItems(w->ViewRow(r))->TransNo == 2) row = r;
    QVERIFY(row >= 0);
    w->ToggleEnabledRow(row);
    w->ActionClose->trigger();
    // Reads the file through its own file manager. It gives 1 or 0 for transaction 2's Enabled
    // flag, or -1 if there is no transaction 2.
    const auto enabledOf2 = [](const QString& file) {
      TReadBack r(file);
      for (const TTransRec* t : r.L.Trans.MasterList())
        if (t->TransNo == 2) return int(t->Enabled);
      return -1;
    };
    QCOMPARE(enabledOf2(copy), 0);
    QCOMPARE(enabledOf2(book_), 1);
  }

  // In read-only mode (a book on a CD) Save As writes everything anew and the new file is writable.
  void saveAsFreshFromReadOnlyMode() {
    auto w = Window();
    // Set before opening, since the drive kind is checked when the file is opened. A CD-ROM drive
    // makes the session read-only.
    w->Session().FileManager().DriveKindProbe = [](const std::string&) { return dkCDROM; };
    QVERIFY(w->OpenBookFile(book_));
    QVERIFY(w->Session().ReadOnly());
    QVERIFY(prompts_.Texts().back().find("read only mode") != std::string::npos);
    // The change stays in memory only, because the session is read-only.
    w->ToggleEnabledRow(0);
    QVERIFY(w->Session().Changed());
    const bool firstEnabled = w->Lists().Trans.ViewItems(w->ViewRow(0))->Enabled;
    // The row's state and transaction number are kept, so the same transaction can be found in the
    // new file by TransNo.
    const std::int32_t firstNo = w->Lists().Trans.ViewItems(w->ViewRow(0))->TransNo;
    const QByteArray before = Bytes(book_);

    // Switched to a fixed drive before saving, so the new file is not judged read-only as well.
    w->Session().FileManager().DriveKindProbe = [](const std::string&) { return dkFixed; };
    const QString fresh = Path("Fresh.qbk");
    TModalScript script;
    script.File(fresh, 0);
    bool result = false;
    Run(script, [&] { result = SaveAsExport(w.get(), false); });
    QVERIFY(result);
    QVERIFY(!w->Session().ReadOnly());
    QCOMPARE(w->Session().FileName(), fresh);
    QCOMPARE(w->windowTitle(), QStringLiteral("Quimbel Books - Fresh"));
    QCOMPARE(w->Recent->Paths(), QStringList{book_});
    // Cleared so the check below sees only what closing asks.
    prompts_.ClearShown();
    w->ActionClose->trigger();
    QVERIFY(prompts_.Texts().empty());  // no read-only question any more
    // The original file is untouched. Everything, including the in-memory change, went to the new
    // file.
    QCOMPARE(Bytes(book_), before);
    TReadBack r(fresh);
    QVERIFY(r.ok);
    // The new file has every transaction, and the changed one keeps its new Enabled value.
    QCOMPARE(r.L.Trans.Count(), TTestBookFigures::Transactions);
    for (const TTransRec* t : r.L.Trans.MasterList())
      if (t->TransNo == firstNo) QCOMPARE(t->Enabled, firstEnabled);
  }

  // The read-only question before closing: Yes runs Save As; an export chosen there does not
  // count as saved, so the book stays open.
  void readOnlyQuestionRunsSaveAs() {
    auto w = Window();
    w->Session().FileManager().DriveKindProbe = [](const std::string&) { return dkCDROM; };
    QVERIFY(w->OpenBookFile(book_));
    // An unsaved change in read-only mode makes closing ask the read-only question.
    w->ToggleEnabledRow(0);
    w->Session().FileManager().DriveKindProbe = [](const std::string&) { return dkFixed; };
    // Yes to the question starts Save As. The file dialog is rejected, so nothing is saved and the
    // close is abandoned.
    prompts_.Answers = {mbYes};
    TModalScript script;
    script.Window("QFileDialog", [](QWidget* d) { QMetaObject::invokeMethod(d, "reject", Qt::QueuedConnection); });
    Run(script, [&] { w->ActionClose->trigger(); });
    QVERIFY(w->Session().FileOpen());
    // Queued again because the first close used up the earlier answer.
    prompts_.Answers = {mbYes};
    TModalScript save;
    save.File(Path("Saved.qbk"), 0);
    Run(save, [&] { w->ActionClose->trigger(); });
    QVERIFY(!w->Session().FileOpen());
    // Once saved, the open book is the new file, so closing it puts that name first among the
    // recent files.
    QCOMPARE(w->Recent->Paths().value(0), Path("Saved.qbk"));
  }

  // Text and HTML exports through the library: the file is written, the book, its caption and the
  // recent files stay as they were.
  void exportLeavesBookCaptionAndRecentUnchanged_data() {
    QTest::addColumn<int>("filter");
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("mark");
    // The mark is text that proves the format: an account name from the test book in the text
    // export, and the opening tag in the HTML one. Filters 1 and 2 choose between them.
    QTest::newRow("text") << 1 << QStringLiteral("Export.txt") << QStringLiteral("Office Supplies");
    QTest::newRow("html") << 2 << QStringLiteral("Export.htm") << QStringLiteral("<html");
  }
  void exportLeavesBookCaptionAndRecentUnchanged() {
    QFETCH(int, filter);
    QFETCH(QString, name);
    QFETCH(QString, mark);
    // A single unrelated entry, so the check at the end shows the export added nothing to the
    // list.
    WriteRecentFiles({Path("Other.qbk")});
    auto w = Window();
    QVERIFY(w->OpenBookFile(book_));
    const QString caption = w->windowTitle();
    const QString out = dir_.filePath(name);
    TModalScript script;
    script.File(out, filter);
    // The export options dialog is accepted through its child button named OKBtn, clicked by a
    // queued call.
    script.Window("TTextExDlg", [](QWidget* d) {
      QMetaObject::invokeMethod(d->findChild<QPushButton*>(QStringLiteral("OKBtn")), "click", Qt::QueuedConnection);
    });
    script.Message();  // the library's outcome
    bool result = true;
    Run(script, [&] { result = SaveAsExport(w.get(), false); });
    // An export does not count as saving the book, so SaveAsExport returns false.
    QVERIFY(!result);
    // On failure, the titles of everything the script saw are printed.
    QVERIFY2(QString::fromUtf8(Bytes(out)).contains(mark), qPrintable(script.Seen.join(QLatin1Char('|'))));
    QCOMPARE(w->windowTitle(), caption);
    QCOMPARE(w->Session().FileName(), book_);
    QVERIFY(w->Session().FileOpen());
    QCOMPARE(w->Recent->Paths(), QStringList{Path("Other.qbk")});
    QCOMPARE(w->Lists().Trans.Count(), TTestBookFigures::Transactions);
  }

  // The workbook export writes the transactions worksheet as shown: a column hidden, one dragged to
  // the front, the date order turned by a click on its title, after the book name the window shows
  // as the row's colour. Read back by an independent reader and compared with the window's own row
  // texts.
  void xlsxExportFollowsTheShownColumnsAndOrder() {
    auto w = Window();
    QVERIFY(w->OpenBookFile(book_));
    TGrid3* grid = w->Grid();
    TGridInfo& info = w->GridInfo(TMain::vTransactions);
    const auto visibleTitles = [&info] {
      QStringList t;
      for (int c = 0; c < info.ColInfo.VisibleCount(); ++c) t << QString::fromStdString(info.ColInfo.VisibleItem(c).Title);
      return t;
    };
    // The column is hidden in the column info directly, and SetGridInfo then applies the change to
    // the grid.
    for (int i = 0; i < info.ColInfo.Count(); ++i)  // as the column properties dialog hides it
      if (info.ColInfo.Items(i).Title == "Reference") info.ColInfo.Items(i).Visible = false;
    grid->SetGridInfo(&info);
    QStringList expected = visibleTitles();
    // Income must not already be first, so that moving it to the front is a real move.
    const int from = int(expected.indexOf(QStringLiteral("Income")));
    QVERIFY(from > 0 && !expected.contains(QStringLiteral("Reference")));
    expected.move(from, 0);
    const QRect income = grid->TitleRect(from);
    // The drag is sent as raw events. The press is on the Income title. The first move leaves the
    // press point by 80 pixels. The second brings the pointer to x 3 on the title row, where the
    // release drops the column. The moves carry NoButton as the event button but LeftButton among
    // the held buttons, as a move during a drag does.
    QTest::mousePress(grid, Qt::LeftButton, {}, income.center());
    for (QPoint p : {income.center() + QPoint(0, 80), QPoint(3, income.center().y())}) {
      QMouseEvent e(QEvent::MouseMove, p, grid->mapToGlobal(p), Qt::NoButton, Qt::LeftButton, {});
      QApplication::sendEvent(grid, &e);
    }
    QTest::mouseRelease(grid, Qt::LeftButton, {}, QPoint(3, income.center().y()));
    QCOMPARE(visibleTitles(), expected);
    // The view starts sorted by date. A click on the Date title, wherever it now is, turns the
    // order to descending.
    QCOMPARE(info.SortIndex, 1);  // by date
    QTest::mouseClick(grid, Qt::LeftButton, {}, grid->TitleRect(int(expected.indexOf(QStringLiteral("Date")))).center());
    QCOMPARE(info.SortDirection, sdDescending);

    const QString out = Path("Shown.xlsx");
    TModalScript script;
    // Filter index 3 chooses the workbook format.
    script.File(out, 3);
    script.Window("TTextExDlg", [](QWidget* d) {
      QMetaObject::invokeMethod(d->findChild<QPushButton*>(QStringLiteral("OKBtn")), "click", Qt::QueuedConnection);
    });
    script.Message();
    Run(script, [&] { SaveAsExport(w.get(), false); });
    QCOMPARE(script.Seen.value(2), QStringLiteral("Spreadsheet file exported."));

    QProcess dump;
    // An outside Python reader, whose script path is given at build time, prints the workbook as
    // JSON. The JSON has sheets, then rows, then cells, and each cell has a value v, a type t and
    // a number format fmt.
    dump.start(QStringLiteral("/usr/bin/python3"), {QStringLiteral(QB_XLSX_DUMP), out});
    QVERIFY(dump.waitForFinished(-1));
    QCOMPARE(dump.exitCode(), 0);
    const QJsonArray sheets = QJsonDocument::fromJson(dump.readAllStandardOutput())[QStringLiteral("sheets")].toArray();
    const QJsonArray rows = sheets.at(0)[QStringLiteral("rows")].toArray();
    const int count = w->Lists().Trans.VisibleCount;
    // One title row, one row for each visible transaction, and a final total row.
    QCOMPARE(rows.size(), count + 2);
    QStringList titles;
    for (const QJsonValue c : rows.at(0).toArray()) titles << c[QStringLiteral("v")].toString();
    expected.prepend(QStringLiteral("Book Name"));
    QCOMPARE(titles, expected);
    // Maps each book's colour to its name. The check for two entries also shows the two colours
    // differ, so a row's colour names its book.
    QHash<TColor, QString> bookOfColour;
    const TBookList& books = w->Lists().Books;
    for (int b = 0; b < books.Count(); ++b)
      bookOfColour.insert(TColor(books.Items(b).Colour), QString::fromStdString(books.Items(b).Name));
    QCOMPARE(bookOfColour.size(), 2);  // two books told apart by colour on screen
    // Each cell as the worksheet shows it: money and dates in the regional formats.
    const auto shown = [](const QJsonObject& c) {
      const QJsonValue v = c[QStringLiteral("v")];
      const QString t = c[QStringLiteral("t")].toString();
      if (t == QLatin1String("date")) {
        const QDate d = QDate::fromString(v.toString(), Qt::ISODate);
        return QString::fromStdString(FormatDate(EncodeDate(d.year(), d.month(), d.day())));
      }
      if (t == QLatin1String("number") && c[QStringLiteral("fmt")].toString().contains(u'$'))
        return QString::fromStdString(FormatMoney(Currency(std::llround(v.toDouble() * 10000))));
      if (t == QLatin1String("number")) return QString::number(v.toInteger());
      return v.toString();
    };
    // Sixteen empty slots for RowTexts to fill. Each cell is then matched to its text through the
    // column's LinkIndex, not its visible position.
    QStringList texts(16);
    TColor colour = 0;
    int kind = 0;
    bool enabled = true;
    QSet<QString> booksSeen;
    for (int row = 0; row < count; ++row) {
      // The newest row comes first, which matches the descending date order set above.
      w->RowTexts(row, texts, colour, kind, enabled);  // row 0 is the newest, as on screen
      const QJsonArray cells = rows.at(row + 1).toArray();
      // One cell for each visible column, plus the leading book name.
      QCOMPARE(cells.size(), info.ColInfo.VisibleCount() + 1);
      QVERIFY(bookOfColour.contains(colour));
      QCOMPARE(shown(cells.at(0).toObject()), bookOfColour.value(colour));
      booksSeen.insert(bookOfColour.value(colour));
      for (int c = 0; c < info.ColInfo.VisibleCount(); ++c)
        QCOMPARE(shown(cells.at(c + 1).toObject()), texts.at(info.ColInfo.VisibleItem(c).LinkIndex));
    }
    // Rows from both books appear in the export.
    QCOMPARE(booksSeen.size(), 2);
    const QJsonArray total = rows.at(count + 1).toArray();
    // The label carries the row count, so seven visible transactions would give "Total (7)".
    QCOMPARE(total.at(0)[QStringLiteral("v")].toString(), QStringLiteral("Total (%1)").arg(count));
  }

  // Opening a version-1 file runs the "File Convert Wizard"; the book name and the custom
  // categories' classes given there are in the converted file.
  void version1FileConvertedOnOpening() {
    const QString old = Path("Version One.qbk");
    WriteVersion1(old);
    // No scripted prompts, so the program's own dialogs run and the script below answers them.
    auto w = Window(nullptr);
    bool finishEnabledTooEarly = true;
    TModalScript script;
    script.Window("TFileConvertForm", [&](QWidget* d) {
      auto* f = static_cast<TFileConvertForm*>(d);
      // The first page has nowhere to go back to.
      QVERIFY(!f->BackBtn->isEnabled());
      f->NextBtn->click();
      // The spaces around the name are there to be trimmed; the book is checked later as "Old
      // Cheques".
      f->BookNameEdit->setText(QStringLiteral("  Old Cheques "));
      QCOMPARE(f->NextBtn->text(), QStringLiteral("&Next"));
      f->NextBtn->click();
      // Only the two non-default categories, Consulting and Travel, are offered for a class.
      QCOMPARE(f->CatList->count(), 2);
      QCOMPARE(f->NextBtn->text(), QStringLiteral("&Finish"));
      // Recorded here and asserted after Run. Finish must stay disabled until every listed
      // category has a class.
      finishEnabledTooEarly = f->NextBtn->isEnabled();
      // Selects the category row and then clicks the visible radio button whose caption matches.
      const auto choose = [f](int row, const QString& caption) {
        f->CatList->setCurrentRow(row);
        for (QRadioButton* r : f->findChildren<QRadioButton*>())
          if (r->isVisible() && r->text() == caption) r->click();
      };
      choose(0, QStringLiteral("Other Income"));
      // One of the two categories still has no class.
      QVERIFY(!f->NextBtn->isEnabled());
      choose(1, QStringLiteral("Company Tax"));
      QVERIFY(f->NextBtn->isEnabled());
      // Queued, so the form finishes after this handler has returned.
      QMetaObject::invokeMethod(f->NextBtn, "click", Qt::QueuedConnection);
    });
    script.Message();  // "Conversion Done"
    bool opened = false;
    Run(script, [&] { opened = w->OpenBookFile(old); });
    QVERIFY(opened);
    QVERIFY(!finishEnabledTooEarly);
    QCOMPARE(script.Seen.value(1), QStringLiteral("Conversion Done"));
    QCOMPARE(w->windowTitle(), QStringLiteral("Quimbel Books - Version One"));
    TBookLists& l = w->Lists();
    QCOMPARE(l.Books.Count(), 1);
    QCOMPARE(QString::fromStdString(l.Books.Items(0).Name), QStringLiteral("Old Cheques"));
    // Thirteen categories after conversion, against the ten written in the version-1 file.
    QCOMPARE(l.Cats.Count(), 13);
    for (const TCatRec* c : l.Cats.MasterList()) {
      // The classes picked on the page show up in the file as ReportClass 3 for Consulting and 4
      // for Travel.
      if (c->Name == "Consulting") QCOMPARE(int(c->ReportClass), 3);
      if (c->Name == "Travel") QCOMPARE(int(c->ReportClass), 4);
    }
    // The balance stored after the counts in FileInfo becomes an opening-balance transaction.
    Currency openBal = 0;
    for (const TTransRec* t : l.Trans.MasterList())
      if (t->Kind == tkOpenBal) openBal = t->Amount;
    QCOMPARE(openBal, CurrencyFromDouble(-250));
  }

  void version1ConversionCancelledLeavesTheFile() {
    const QString old = Path("Version One Kept.qbk");
    WriteVersion1(old);
    const QByteArray before = Bytes(old);
    auto w = Window(nullptr);
    TModalScript script;
    // Rejecting the wizard cancels the conversion. The message that follows is the second thing
    // the script sees.
    script.Window("TFileConvertForm", [](QWidget* d) { QMetaObject::invokeMethod(d, "reject", Qt::QueuedConnection); });
    script.Message();
    bool opened = true;
    Run(script, [&] { opened = w->OpenBookFile(old); });
    QVERIFY(!opened);
    QCOMPARE(script.Seen.value(1), QStringLiteral("File conversion canceled"));
    // A cancelled conversion writes nothing to the old file.
    QCOMPARE(Bytes(old), before);
  }

  // "&New", "&Blank File": the open book is closed (and goes to the recent files), the new file
  // is made in the name given and opened, then "New file created.".
  void newBlankFile() {
    auto w = Window();
    QVERIFY(w->OpenBookFile(book_));
    const QString blank = Path("Blank Book.qbk");
    TModalScript script;
    script.Window("TNewFile", [](QWidget* d) {
      // When QB_SCREENSHOTS names a folder, a picture of the dialog is saved there. Otherwise
      // nothing changes.
      if (const QByteArray shots = qgetenv("QB_SCREENSHOTS"); !shots.isEmpty())
        d->grab().save(QString::fromLocal8Bit(shots) + QStringLiteral("/wire_new_file.png"));
      QMetaObject::invokeMethod(static_cast<TNewFile*>(d)->BlankBtn, "click", Qt::QueuedConnection);
    });
    // The name is taken from a file dialog titled "Create New File", followed by the confirmation
    // message.
    script.File(blank).Message();
    Run(script, [&] { w->ActionNew->trigger(); });
    QCOMPARE(script.Seen.value(1), QStringLiteral("Create New File"));
    QCOMPARE(script.Seen.value(2), QStringLiteral("New file created."));
    QCOMPARE(w->windowTitle(), QStringLiteral("Quimbel Books - Blank Book"));
    QCOMPARE(w->Recent->Paths(), QStringList{book_});
    // A blank file has one book, no main accounts and 11 categories.
    QCOMPARE(w->Lists().Books.Count(), 1);
    QCOMPARE(w->Lists().MainActs.Count(), 0);
    QCOMPARE(w->Lists().Cats.Count(), 11);
  }

  // "&File Wizard": the open book is closed, the wizard builds the file through the window's file
  // manager, and the window opens what it made.
  void newFileByTheWizard() {
    auto w = Window();
    QVERIFY(w->OpenBookFile(book_));
    TModalScript script;
    script.Window("TNewFile", [](QWidget* d) {
      QMetaObject::invokeMethod(static_cast<TNewFile*>(d)->WizardBtn, "click", Qt::QueuedConnection);
    });
    script.Window("TFileWizard", [](QWidget* d) {
      auto* f = static_cast<TFileWizard*>(d);
      f->CompanyEdit->setText(QStringLiteral("Wizard Test"));
      // Each NextClick moves one page. In between, the company name is set and the Sales template
      // is added.
      f->NextClick();
      for (QListWidgetItem* item : f->TemplateList->findItems(QStringLiteral("Sales"), Qt::MatchExactly))
        item->setSelected(true);
      f->AddSelectedTemplates();
      f->NextClick();
      f->NextClick();
      // Replaces the book dialog, so no modal dialog opens. It fills in a book named Till with a
      // balance of 25 and reports success.
      f->BookDialog = [](bool, TBookDetails& details, int, const std::function<bool(TBookDetails&)>&) {
        details.Name = "Till";
        details.Balance = CurrencyFromDouble(25);
        return true;
      };
      f->NewBookClick();
      f->NextClick();
      f->FileNameEdit->setText(QStringLiteral("Wizard Book"));
      // The last click is queued, so the build runs after this handler returns.
      QMetaObject::invokeMethod(f->NextBtn, "click", Qt::QueuedConnection);
    });
    script.Message();
    Run(script, [&] { w->ActionNew->trigger(); });
    QCOMPARE(script.Seen.last(), QStringLiteral("New file created."));
    QCOMPARE(w->windowTitle(), QStringLiteral("Quimbel Books - Wizard Book"));
    QCOMPARE(w->Recent->Paths(), QStringList{book_});
    TBookLists& l = w->Lists();
    QCOMPARE(l.MainActs.Count(), 1);
    QCOMPARE(l.MainActs.Items(0).Name, std::string("Sales"));
    QCOMPARE(l.Books.Count(), 1);
    QCOMPARE(l.Books.Items(0).Name, std::string("Till"));
    // The only transaction is the opening balance given in the book dialog.
    QCOMPARE(l.Trans.Items(0).Amount, CurrencyFromDouble(25));
  }

  // Closing the New File dialog, or cancelling the name of a blank file, leaves the open book open.
  void newCancelledKeepsTheOpenBook() {
    auto w = Window();
    QVERIFY(w->OpenBookFile(book_));
    // First run: the New File dialog is closed with its Close button.
    TModalScript closed;
    closed.Window("TNewFile", [](QWidget* d) {
      QMetaObject::invokeMethod(static_cast<TNewFile*>(d)->CloseBtn, "click", Qt::QueuedConnection);
    });
    Run(closed, [&] { w->ActionNew->trigger(); });
    // Second run: Blank File is chosen, and the file dialog asking for the name is then rejected.
    TModalScript noName;
    noName.Window("TNewFile", [](QWidget* d) {
      QMetaObject::invokeMethod(static_cast<TNewFile*>(d)->BlankBtn, "click", Qt::QueuedConnection);
    });
    noName.Window("QFileDialog", [](QWidget* d) { QMetaObject::invokeMethod(d, "reject", Qt::QueuedConnection); });
    Run(noName, [&] { w->ActionNew->trigger(); });
    QVERIFY(w->Session().FileOpen());
    QCOMPARE(w->Session().FileName(), book_);
    // Still empty, which shows the open book was never closed on the way.
    QVERIFY(w->Recent->Paths().isEmpty());
  }

  // The wizard closes the open book only when it builds: "&Cancel" leaves the book open as it was.
  // A build that fails part-way leaves no half-built file, and "&Cancel" then opens the book
  // that was open before.
  void wizardCancelReturnsToTheBookOpenBefore() {
    auto w = Window();
    QVERIFY(w->OpenBookFile(book_));
    const int rows = w->ViewCount(TMain::vTransactions);
    // The footer total text of every column, used to show the view is as it was before.
    const auto totals = [&] {
      QStringList t;
      const TColumns& c = w->GridInfo(TMain::vTransactions).ColInfo;
      for (int i = 0; i < c.Count(); ++i) t << QString::fromStdString(c.Items(i).TotalText);
      return t;
    };
    const QStringList totalsBefore = totals();
    // Opens the wizard through New and hands it to act. Each call makes a fresh script, so every
    // call needs its own answers.
    const auto wizard = [&](const std::function<void(TFileWizard*)>& act) {
      TModalScript script;
      script.Window("TNewFile", [](QWidget* d) {
        QMetaObject::invokeMethod(static_cast<TNewFile*>(d)->WizardBtn, "click", Qt::QueuedConnection);
      });
      script.Window("TFileWizard", [act](QWidget* d) { act(static_cast<TFileWizard*>(d)); });
      Run(script, [&] { w->ActionNew->trigger(); });
    };
    wizard([](TFileWizard* f) { QMetaObject::invokeMethod(f->CancelBtn, "click", Qt::QueuedConnection); });
    QVERIFY(w->Session().FileOpen());
    QCOMPARE(w->Session().FileName(), book_);
    QCOMPARE(w->windowTitle(), QStringLiteral("Quimbel Books - Shop Book"));
    QCOMPARE(w->ViewCount(TMain::vTransactions), rows);
    QCOMPARE(totals(), totalsBefore);

    TFileManager& fm = w->Session().FileManager();
    bool finishedOpen = true;
    QStringList footerMeanwhile;
    wizard([&](TFileWizard* f) {
      // The wizard logic is driven straight to its last page (6) with one template in the tree,
      // one book and a file name. NextClick then starts the build.
      f->Logic().Next();
      f->Logic().AddToTree({0});
      f->Logic().BuildSubTree();
      f->Logic().Books.push_back({"Till", 0x008000, EncodeDate(2026, 1, 1), 0});
      f->Logic().Page = 6;
      f->FileNameEdit->setText(QStringLiteral("Half Built"));
      f->Logic().FileName = "Half Built";
      // Every write fails once the accounts go in; the retry question is given up.
      TBookLists& lists = w->Lists();
      // Writes fail with WriteFault only once the window's lists hold main accounts, so the file
      // is created and the failure comes part-way through the build.
      fm.FailHook = [&lists](const char* op) {
        return std::string(op) == "write" && lists.MainActs.Count() > 0 ? cfb::Result::WriteFault : cfb::Result::Ok;
      };
      // Cancel gives up the retry question. The old default is put back after the build, so later
      // prompts are answered as before.
      const TMsgButton answer = prompts_.DefaultAnswer;
      prompts_.DefaultAnswer = mbCancel;
      f->NextClick();
      fm.FailHook = nullptr;
      prompts_.DefaultAnswer = answer;
      // The wizard stays open after the failed build.
      finishedOpen = f->isVisible();
      // Taken while the wizard is still open. The book was closed for the build, so every total
      // should be empty.
      footerMeanwhile = totals();
      QMetaObject::invokeMethod(f->CancelBtn, "click", Qt::QueuedConnection);
    });
    QVERIFY(finishedOpen);
    for (const QString& t : footerMeanwhile) QVERIFY2(t.isEmpty(), qPrintable(t));  // no book: no totals
    // No file named Half Built is left in the user Books folder under the test directory.
    QVERIFY(!QFileInfo::exists(dir_.filePath(QStringLiteral("user/Books/Half Built.qbk"))));
    QVERIFY(w->Session().FileOpen());
    QCOMPARE(w->Session().FileName(), book_);
    QCOMPARE(w->ViewCount(TMain::vTransactions), rows);
    QCOMPARE(totals(), totalsBefore);
  }

  // "&From Existing File": the structure of the existing book in a new file beside it; the books
  // keep their names and start from zero opening balances.
  void newFromExistingFile() {
    auto w = Window();
    QVERIFY(w->OpenBookFile(book_));
    TModalScript script;
    script.Window("TNewFile", [](QWidget* d) {
      QMetaObject::invokeMethod(static_cast<TNewFile*>(d)->ExistingBtn, "click", Qt::QueuedConnection);
    });
    script.Window("TNewFromExDlg", [](QWidget* d) {
      auto* f = static_cast<TNewFromExDlg*>(d);
      // Browse opens a file dialog, which the File step below answers with the test book.
      QMetaObject::invokeMethod(f->BrowseBtn, "click", Qt::QueuedConnection);
    });
    script.File(book_);
    // The script's steps run in order, so this second handler acts on the same dialog once the
    // browse has been answered.
    script.Window("TNewFromExDlg", [](QWidget* d) {
      auto* f = static_cast<TNewFromExDlg*>(d);
      QCOMPARE(f->ExistingEdit->text(), QStringLiteral("Shop Book.qbk"));
      // The colon and the full stop are refused as they are typed, so the name becomes "Next
      // Year2027".
      QTest::keyClicks(f->NameEdit, QStringLiteral("Next: Year.2027"));  // refused characters are dropped
      QCOMPARE(f->NameEdit->text(), QStringLiteral("Next Year2027"));
      if (const QByteArray shots = qgetenv("QB_SCREENSHOTS"); !shots.isEmpty())
        d->grab().save(QString::fromLocal8Bit(shots) + QStringLiteral("/wire_new_from_existing.png"));
      QMetaObject::invokeMethod(f->MakeBtn, "click", Qt::QueuedConnection);
    });
    script.Message();
    Run(script, [&] { w->ActionNew->trigger(); });
    QCOMPARE(script.Seen.last(), QStringLiteral("New file created."));
    QCOMPARE(w->windowTitle(), QStringLiteral("Quimbel Books - Next Year2027"));
    QCOMPARE(w->Session().FileName(), Path("Next Year2027.qbk"));
    QCOMPARE(w->Recent->Paths(), QStringList{book_});
    TBookLists& l = w->Lists();
    QCOMPARE(l.MainActs.Count(), TTestBookFigures::MainAccounts);
    QCOMPARE(l.SubActs.Count(), TTestBookFigures::SubAccounts);
    // Both books keep their names, and each has only an opening balance of zero, so there are two
    // transactions.
    QCOMPARE(l.Books.Count(), 2);
    QCOMPARE(l.Trans.Count(), 2);
    for (const TTransRec* t : l.Trans.MasterList()) {
      QCOMPARE(int(t->Kind), int(tkOpenBal));
      QCOMPARE(t->Amount, Currency(0));
    }
  }

  void newFromExistingChecks_data() {
    QTest::addColumn<QString>("existing");
    QTest::addColumn<QString>("name");
    QTest::addColumn<int>("check");
    QTest::addColumn<QString>("newFile");
    // Spaces around the name are trimmed. "Name in use" still reports the path it found taken,
    // while the other refusals leave the path empty.
    QTest::newRow("fine") << "Shop Book.qbk" << "  Spring " << int(nfOk) << "Spring.qbk";
    QTest::newRow("no existing chosen") << "" << "Spring" << int(nfNoExisting) << "";
    QTest::newRow("existing deleted") << "Missing.qbk" << "Spring" << int(nfNoExisting) << "";
    QTest::newRow("blank name") << "Shop Book.qbk" << "   " << int(nfNameNotValid) << "";
    QTest::newRow("name with a folder") << "Shop Book.qbk" << "../Spring" << int(nfNameNotValid) << "";
    QTest::newRow("name in use") << "Shop Book.qbk" << "Shop Book" << int(nfNameInUse) << "Shop Book.qbk";
  }
  void newFromExistingChecks() {
    QFETCH(QString, existing);
    QFETCH(QString, name);
    QFETCH(int, check);
    QFETCH(QString, newFile);
    std::string newPath;
    // An empty string stays an empty path rather than becoming the folder itself.
    const QString existingPath = existing.isEmpty() ? QString() : dir_.filePath(existing);
    QCOMPARE(int(CheckNewFromExisting(existingPath.toStdString(), name.toStdString(), newPath)), check);
    QCOMPARE(QString::fromStdString(newPath), newFile.isEmpty() ? QString() : dir_.filePath(newFile));
  }

  // The dialog shows the check's message and stays open.
  void newFromExistingMessages() {
    TNewFromExDlg d;
    bool made = false;
    // Records any attempt to make the file. Neither click should get far enough to call it.
    d.MakeFile = [&](const QString&, const QString&) { return made = true; };
    d.show();
    TModalScript script;
    script.Message().Message();
    // Nothing chosen yet, so the first check fails on the existing file.
    d.MakeNewFileClicked();
    d.SetExistingFile(book_);
    // The name of the existing book itself, so the second check fails on a name in use.
    d.NameEdit->setText(QStringLiteral("Shop Book"));
    d.MakeNewFileClicked();
    // Waits until both message boxes have been shown and answered.
    QTRY_VERIFY(script.Done());
    QCOMPARE(script.Seen,
             (QStringList{QStringLiteral("Unable to find the Existing file you have chosen.  Use the 'Browse...' button to help you locate a file."),
                          QStringLiteral("The New filename you have chosen is already in use.  Please enter a different new filename.")}));
    QVERIFY(!made);
    QVERIFY(d.isVisible());
  }

  // "&Send..." hands the book file to xdg-email (a stand-in here that records its arguments);
  // its exit codes become the mail messages; without it the item is hidden.
  void sendHandsTheFileToTheMailProgram() {
    const QString bin = Path("bin");
    QVERIFY(QDir().mkpath(bin));
    const QString argsFile = Path("mail-args.txt");
    QFile script(bin + QStringLiteral("/xdg-email"));
    QVERIFY(script.open(QIODevice::WriteOnly));
    // The script writes each argument on its own line to argsFile and exits with FAKE_MAIL_EXIT,
    // or 0 when it is unset.
    script.write(QStringLiteral("#!/bin/sh\nfor a in \"$@\"; do printf '%s\\n' \"$a\"; done > '%1'\nexit ${FAKE_MAIL_EXIT:-0}\n")
                     .arg(argsFile)
                     .toUtf8());
    script.close();
    // Owner read, write and execute, so the program can run it through PATH.
    script.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    const QByteArray path = qgetenv("PATH");
    // The script's folder goes before the normal PATH, so this xdg-email is the one found.
    qputenv("PATH", bin.toUtf8() + ':' + path);
    auto w = Window();
    // Whether Send is shown is decided when the window is built, while the program is on PATH.
    QVERIFY(w->ActionSend->isVisible());
    QVERIFY(w->OpenBookFile(book_));
    QVERIFY(w->ActionSend->isEnabled());

    w->ActionSend->trigger();
    QTRY_VERIFY(QFileInfo::exists(argsFile));
    // Sending runs a QProcess owned by the window. Waiting until it is gone makes sure the
    // arguments are complete and the exit has been handled.
    QTRY_VERIFY(!w->findChild<QProcess*>());
    // The body text and the book file's full path as the attachment.
    QCOMPARE(QString::fromUtf8(Bytes(argsFile)).split(QLatin1Char('\n'), Qt::SkipEmptyParts),
             (QStringList{QStringLiteral("--body"), QStringLiteral("Quimbel Books Data "), QStringLiteral("--attach"), book_}));

    // Exit code 2 becomes the "attachment not found" text shown after "Error sending file - ".
    qputenv("FAKE_MAIL_EXIT", "2");
    TModalScript failed;
    failed.Message();
    Run(failed, [&] { w->ActionSend->trigger(); });
    QCOMPARE(failed.Seen, QStringList{QStringLiteral("Error sending file - The specified attachment was not found. No message was sent.")});
    qunsetenv("FAKE_MAIL_EXIT");
    w.reset();

    // With no mail program on PATH, a window built now hides Send. The old PATH is put back
    // afterwards.
    qputenv("PATH", QFile::encodeName(Path("nowhere")));
    auto without = Window();
    QVERIFY(!without->ActionSend->isVisible());
    qputenv("PATH", path);
  }

  // Save As starts in the Books folder, wherever the open book lies.
  void saveAsStartsInTheBooksFolder() {
    // The book lies outside the Books folder, so the start folder cannot come from the book's own
    // path.
    const QString elsewhere = Path("elsewhere/Away Book.qbk");
    QVERIFY(QDir().mkpath(Path("elsewhere")));
    QVERIFY(WriteTestBook(elsewhere.toStdString()));
    auto w = Window();
    QVERIFY(w->OpenBookFile(elsewhere));
    QString folder;
    TModalScript script;
    script.Window("QFileDialog", [&](QWidget* d) {
      // Reads the folder the dialog opened in and then rejects the dialog.
      folder = static_cast<QFileDialog*>(d)->directory().absolutePath();
      QMetaObject::invokeMethod(d, "reject", Qt::QueuedConnection);
    });
    Run(script, [&] { SaveAsExport(w.get(), false); });
    QCOMPARE(folder, QDir(QString::fromStdString(w->Options().BooksFolder())).absolutePath());
  }

  // The mail program removed after start-up: "&Send..." is still shown, and sending says what to
  // install instead of reporting a sending error.
  void sendWithoutMailProgramNamesWhatToInstall() {
    const QString bin = Path("bin-gone");
    QVERIFY(QDir().mkpath(bin));
    QFile script(bin + QStringLiteral("/xdg-email"));
    QVERIFY(script.open(QIODevice::WriteOnly));
    script.write("#!/bin/sh\nexit 0\n");
    script.close();
    script.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    const QByteArray path = qgetenv("PATH");
    // PATH holds only this folder while the window is built, so Send is shown.
    qputenv("PATH", QFile::encodeName(bin));
    auto w = Window();
    QVERIFY(w->ActionSend->isVisible());
    QVERIFY(w->OpenBookFile(book_));
    // Removed after the window is built, so Send stays visible but the program is gone when
    // sending.
    QFile::remove(bin + QStringLiteral("/xdg-email"));
    TModalScript missing;
    missing.Message();
    Run(missing, [&] { w->ActionSend->trigger(); });
    // PATH is put back before the checks, so a failing compare does not leave it changed for later
    // tests.
    qputenv("PATH", path);
    QCOMPARE(missing.Seen.size(), 1);
    QVERIFY2(!missing.Seen[0].startsWith(QStringLiteral("Error sending file")), qPrintable(missing.Seen[0]));
    QVERIFY2(missing.Seen[0].contains(QStringLiteral("xdg-utils")), qPrintable(missing.Seen[0]));
  }

  void mailExitCodesMapToTheMailTexts() {
    // Exit 0 maps to 0, which means success.
    QCOMPARE(MailCodeOfExit(0), 0);
    // Codes 1 and 4 give the same unspecified-error text.
    QCOMPARE(MailErrorText(MailCodeOfExit(1)), QStringLiteral("One or more unspecified errors occurred; no message was sent."));
    QCOMPARE(MailErrorText(MailCodeOfExit(3)), QStringLiteral("MAPI not supported"));
    QCOMPARE(MailErrorText(MailCodeOfExit(4)), QStringLiteral("One or more unspecified errors occurred; no message was sent."));
    QCOMPARE(MailErrorText(MailCodeOfExit(5)), QStringLiteral("The specified attachment could not be open; no message was sent."));
    // A code with no text gives an empty string.
    QCOMPARE(MailErrorText(99), QString());
  }
};

// Creates the application and runs every private slot of the class in order, with init and cleanup
// around each one.
QTEST_MAIN(FileCommandsTest)
#include "FileCommandsTest.moc"
