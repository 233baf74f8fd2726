// The preview, print range dialog and number edit box driven as a user would.
#include <QApplication>
#include <QDialog>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QLineEdit>
#include <QLabel>
#include <QMessageBox>
#include <QPainter>
#include <QProcess>
#include <QPdfWriter>
#include <QPointer>
#include <QProgressBar>
#include <QProgressDialog>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QToolButton>
#include <functional>
#include <memory>

#include "NumberEdit.h"
#include "OutputFileName.h"
#include "PreviewTestReport.h"
#include "ReportPdf.h"
#include "PrintDlg.h"
#include "QRSpecPreview.h"

namespace {
// Acts on the next modal window of type T once it is up (checked each turn of the event loop).
template <class T>
void OnModal(std::function<void(T*)> Act) {
  auto* Poll = new QTimer;
  QObject::connect(Poll, &QTimer::timeout, Poll, [Poll, Act] {
    if (auto* W = qobject_cast<T*>(QApplication::activeModalWidget()); W && W->isVisible()) {
      Poll->stop();
      Poll->deleteLater();
      Act(W);
    }
  });
  Poll->start(10);
}

int PdfPages(const QString& Path) {
  QProcess P;
  P.start("pdftotext", {"-layout", Path, "-"});
  P.waitForFinished(-1);
  QStringList Pages = QString::fromUtf8(P.readAllStandardOutput()).split('\f');
  if (!Pages.isEmpty() && Pages.last().trimmed().isEmpty()) Pages.removeLast();
  return int(Pages.size());
}

QString PdfText(const QString& Path) {
  QProcess P;
  P.start("pdftotext", {"-layout", Path, "-"});
  P.waitForFinished(-1);
  return QString::fromUtf8(P.readAllStandardOutput());
}

// The page numbers in the footers of a PDF's pages, in file order.
QList<int> FooterPages(const QString& Path, int Count) {
  QList<int> Found;
  for (const QString& Page : PdfText(Path).split('\f'))
    for (int N = 1; N <= Count; ++N)
      if (Page.contains(QStringLiteral("Page %1 of %2").arg(N).arg(Count))) Found << N;
  return Found;
}

// Runs Act on each widget of type T as it is shown: driven by the show event, not by a clock.
template <class T>
class TOnShow : public QObject {
 public:
  explicit TOnShow(std::function<void(T*)> A) : Act(std::move(A)) { qApp->installEventFilter(this); }
  bool eventFilter(QObject* Watched, QEvent* Event) override {
    if (Event->type() == QEvent::Show)
      if (auto* W = qobject_cast<T*>(Watched)) Act(W);
    return false;
  }

 private:
  std::function<void(T*)> Act;
};

// Runs Act once, as soon as Ready holds (checked each turn of the event loop).
void When(std::function<bool()> Ready, std::function<void()> Act) {
  auto* Poll = new QTimer;
  QObject::connect(Poll, &QTimer::timeout, Poll, [Poll, Ready, Act] {
    if (!Ready()) return;
    Poll->stop();
    Poll->deleteLater();
    Act();
  });
  Poll->start(10);
}

TQRSpecPreview* ShownPreview() {
  const QList<TQRSpecPreview*> Open = TQRSpecPreview::OpenPreviews();
  return Open.size() == 1 && Open[0]->isVisible() && Open[0]->CurrentPage() == 1 ? Open[0] : nullptr;
}
}  // namespace

class PreviewWidgetTest : public QObject {
  Q_OBJECT
  QTemporaryDir Dir;
  TReportPageSetup Setup() {
    TReportPageSetup S;
    S.PrinterName = PdfPrinterName();
    return S;
  }

 private slots:
  void ShowsPageOneWhileLaterPagesAreLaidOut() {
    TTestReport Report;
    Report.Rows = 100000;  // several slices of layout
    Report.Estimate = 2100;
    TQRSpecPreview Preview(Report, Setup(), {});
    QSignalSpy Painted(&Preview, &TQRSpecPreview::PagePainted);
    QSignalSpy Finished(&Preview, &TQRSpecPreview::ProductionFinished);
    Preview.show();
    QCOMPARE(Preview.StatusText(), QStringLiteral("Working..."));
    QTRY_VERIFY(Preview.CurrentPage() == 1);
    QVERIFY(Preview.Producing());
    QVERIFY(ReportBusy(Report));
    QTRY_VERIFY(!Painted.isEmpty());
    QCOMPARE(Painted.first().first().toInt(), 1);
    QVERIFY(Preview.StatusText().startsWith("Page 1 of "));
    QVERIFY(Preview.ProgressBar()->isVisible());
    QCOMPARE(Preview.ProgressBar()->maximum(), 2100);
    QVERIFY(!Preview.FirstBtn()->isEnabled());
    QVERIFY(!Preview.PriorBtn()->isEnabled());
    QVERIFY(Preview.NextBtn()->isEnabled());

    QVERIFY(Finished.wait(60000));
    QVERIFY(!ReportBusy(Report));
    const int N = Preview.PagesProduced();
    QVERIFY(N > 1000);
    QCOMPARE(Preview.StatusText(), QStringLiteral("Page 1 of %1").arg(N));
    QVERIFY(!Preview.ProgressBar()->isVisible());

    // Keys.
    struct Case {
      QKeyCombination Key;
      int Page;
    } Keys[] = {{Qt::Key_PageDown, 2},       {Qt::Key_PageDown, 3},
                {Qt::Key_PageUp, 2},         {Qt::Key_End, N},
                {Qt::Key_PageDown, N},       {Qt::Key_Home, 1},
                {Qt::CTRL | Qt::Key_PageDown, N}, {Qt::CTRL | Qt::Key_PageUp, 1}};
    for (const Case& C : Keys) {
      QTest::keyClick(&Preview, C.Key.key(), C.Key.keyboardModifiers());
      QCOMPARE(Preview.CurrentPage(), C.Page);
    }
    QTest::keyClick(&Preview, Qt::Key_End);
    QCOMPARE(Preview.StatusText(), QStringLiteral("Page %1 of %1").arg(N));
    QVERIFY(!Preview.NextBtn()->isEnabled());
    QVERIFY(!Preview.LastBtn()->isEnabled());
    QVERIFY(Preview.PriorBtn()->isEnabled());
    Preview.PriorBtn()->click();
    QCOMPARE(Preview.CurrentPage(), N - 1);
    Preview.FirstBtn()->click();
    QCOMPARE(Preview.CurrentPage(), 1);
  }

  void OnePageReportHasNoPageButtons() {
    TTestReport Report;
    Report.Rows = 3;
    TQRSpecPreview Preview(Report, Setup(), {});
    Preview.show();
    QTRY_VERIFY(!Preview.Producing());
    QCOMPARE(Preview.StatusText(), QStringLiteral("Page 1 of 1"));
    for (QToolButton* B : {Preview.FirstBtn(), Preview.PriorBtn(), Preview.NextBtn(), Preview.LastBtn()})
      QVERIFY(!B->isEnabled());
  }

  void ZoomsAndClickToZoom() {
    TTestReport Report;
    TQRSpecPreview Preview(Report, Setup(), {});
    Preview.resize(900, 700);
    Preview.show();
    QTRY_VERIFY(Preview.CurrentPage() == 1);
    Preview.ZoomFitBtn()->click();
    const double Fit = Preview.ZoomPercent();
    QVERIFY(Fit < 100);
    QTest::mouseClick(Preview.PageView(), Qt::LeftButton, {}, QPoint(50, 50));
    QCOMPARE(Preview.ZoomPercent(), 100.0);
    QTest::mouseClick(Preview.PageView(), Qt::LeftButton, {}, QPoint(50, 50));
    QCOMPARE(Preview.ZoomPercent(), Fit);
    Preview.ZoomWidthBtn()->click();
    QVERIFY(Preview.ZoomPercent() > Fit);
    QVERIFY(Preview.PageView()->width() <= Preview.width());
    Preview.Zoom100Btn()->click();
    QCOMPARE(Preview.ZoomPercent(), 100.0);
    // Resizing lays the page out again in the mode chosen.
    Preview.ZoomFitBtn()->click();
    Preview.resize(600, 500);
    QTRY_VERIFY(Preview.ZoomPercent() < Fit);
  }

  void PrintAsksForTheRangeAndPrintsIt() {
    TTestReport Report;
    Report.Rows = 400;
    TPrintJob Job;
    Job.PdfFile = Dir.filePath("range.pdf");
    TQRSpecPreview Preview(Report, Setup(), Job);
    Preview.show();
    QTRY_VERIFY(!Preview.Producing());
    const int N = Preview.PagesProduced();
    QVERIFY(N >= 4);

    // Cancel leaves the preview open with its buttons back.
    OnModal<TPrintDlg>([](TPrintDlg* D) { D->reject(); });
    Preview.PrintBtn()->click();
    QVERIFY(Preview.isVisible());
    QVERIFY(Preview.PrintBtn()->isEnabled());
    QVERIFY(Preview.CloseBtn()->isEnabled());
    QVERIFY(!QFile::exists(Job.PdfFile));

    int DialogLast = 0;
    OnModal<TPrintDlg>([&DialogLast](TPrintDlg* D) {
      DialogLast = int(D->ToEdit()->Value());
      D->SelectionBtn()->click();
      D->FromEdit()->selectAll();
      QTest::keyClicks(D->FromEdit(), "2");
      D->ToEdit()->setFocus();
      D->ToEdit()->selectAll();
      QTest::keyClicks(D->ToEdit(), "3");
      D->PrintBtn()->click();
    });
    QSignalSpy Closed(&Preview, &QDialog::finished);
    Preview.PrintBtn()->click();
    QVERIFY(!Preview.PrintBtn()->isEnabled());  // until the deferred print has run
    QVERIFY(Closed.wait(30000));
    QCOMPARE(DialogLast, N);
    QVERIFY(Preview.Printed());
    QCOMPARE(PdfPages(Job.PdfFile), 2);
    QString Text = PdfText(Job.PdfFile);
    QVERIFY(Text.contains(QStringLiteral("Page 2 of %1").arg(N)));
    QVERIFY(Text.contains(QStringLiteral("Page 3 of %1").arg(N)));
  }

  // A page count provider that says fewer pages than the report has: "&Print" offers and prints
  // every page that was laid out, the last one too.
  void ShortEstimatePrintsEveryPageLaidOut() {
    TTestReport Report;
    Report.Rows = 400;
    Report.Estimate = 1;
    TPrintJob Job;
    Job.PdfFile = Dir.filePath("short-estimate.pdf");
    TQRSpecPreview Preview(Report, Setup(), Job);
    Preview.show();
    QTRY_VERIFY(!Preview.Producing());
    const int N = Preview.PagesProduced();
    QVERIFY(N >= 4);
    int DialogLast = 0;
    OnModal<TPrintDlg>([&DialogLast](TPrintDlg* D) {
      DialogLast = int(D->ToEdit()->Value());
      D->PrintBtn()->click();  // "All pages"
    });
    QSignalSpy Closed(&Preview, &QDialog::finished);
    Preview.PrintBtn()->click();
    QVERIFY(Closed.wait(30000));
    QCOMPARE(DialogLast, N);
    QCOMPARE(PdfPages(Job.PdfFile), N);
    QVERIFY(PdfText(Job.PdfFile).contains(QStringLiteral("R000400")));
  }

  void SafeFileNames_data() {
    QTest::addColumn<QString>("title");
    QTest::addColumn<QString>("name");
    QTest::newRow("a slash is no folder") << "Profit/(Loss) Report" << "Profit-(Loss) Report";
    QTest::newRow("spaces trimmed and joined") << "Cash Flow Chart -  All Transactions " << "Cash Flow Chart - All Transactions";
    QTest::newRow("characters no file may hold") << "a\\b:c*d?e\"f<g>h|i" << "a-b-c-d-e-f-g-h-i";
    QTest::newRow("control characters") << "Line\none\ttwo" << "Line one two";
    QTest::newRow("letters kept") << "Café sales" << "Café sales";
    QTest::newRow("nothing left") << "  " << "Report";
    QTest::newRow("dots alone") << ".." << "Report";
  }
  void SafeFileNames() {
    QFETCH(QString, title);
    QFETCH(QString, name);
    QCOMPARE(SafeFileName(title), name);
  }

  // Printing to PDF without a file given asks for one: named from the title so that it stays one
  // file, in the Books folder at first and then in the folder last used; ".pdf" added when left
  // out.
  void PdfFileIsProposedFromTheTitleInTheLastFolder() {
    qputenv("QB_USER_DATA_DIR", Dir.filePath("user").toUtf8());
    QVERIFY(QDir().mkpath(Dir.filePath("out")));
    TTestReport Report;
    Report.Rows = 10;
    TPrintJob Job;
    Job.Title = QStringLiteral("Profit/(Loss) Report");
    QWidget Host;
    Host.show();
    QString Folder, Name;
    auto Answer = [&](const QString& Chosen) {
      OnModal<QFileDialog>([&, Chosen](QFileDialog* D) {
        Folder = D->directory().absolutePath();
        auto* Edit = D->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
        Name = Edit ? Edit->text() : QString();
        D->selectFile(Chosen);
        if (Edit) Edit->setText(Chosen);
        QMetaObject::invokeMethod(D, "accept", Qt::QueuedConnection);
      });
    };
    Answer(Dir.filePath("out/first"));
    QVERIFY(PrintReport(Report, Setup(), Job, &Host));
    QCOMPARE(Name, QStringLiteral("Profit-(Loss) Report.pdf"));
    QCOMPARE(Folder, QDir(Dir.filePath("user/Books")).absolutePath());
    QVERIFY(QFile::exists(Dir.filePath("out/first.pdf")));
    QVERIFY(PdfText(Dir.filePath("out/first.pdf")).contains(QStringLiteral("R000010")));

    Job.FileTitle = QStringLiteral("Print Screen - Shop");
    Answer(Dir.filePath("out/second.pdf"));
    QVERIFY(PrintReport(Report, Setup(), Job, &Host));
    QCOMPARE(Name, QStringLiteral("Print Screen - Shop.pdf"));
    QCOMPARE(Folder, QDir(Dir.filePath("out")).absolutePath());
    QVERIFY(QFile::exists(Dir.filePath("out/second.pdf")));
  }

  void BusyReportGivesReportNotAvailableThenPrints() {
    TTestReport Report;
    Report.Rows = 10;
    TPrintJob Job;
    Job.PdfFile = Dir.filePath("busy.pdf");
    TQRSpecPreview Preview(Report, Setup(), Job);
    Preview.show();
    QTRY_VERIFY(!Preview.Producing());
    MarkReportBusy(Report, true);  // as while another run of it is under way
    QString Message;
    OnModal<TPrintDlg>([&Message](TPrintDlg* D) {
      OnModal<QMessageBox>([&Message](QMessageBox* Box) {
        Message = Box->text();
        Box->accept();
      });
      D->PrintBtn()->click();
    });
    QSignalSpy Closed(&Preview, &QDialog::finished);
    Preview.PrintBtn()->click();
    QVERIFY(Closed.wait(30000));
    MarkReportBusy(Report, false);
    QCOMPARE(Message, QStringLiteral("Report not available"));
    QCOMPARE(PdfPages(Job.PdfFile), 1);  // printed all the same
  }

  // The footer's N is the real page count once every page is laid out, though the provider
  // said far more; the page on the screen is drawn again with it.
  void HighEstimateGivesWayToTheRealCount() {
    TTestReport Report;
    Report.Rows = 100000;  // several slices of layout
    Report.Estimate = 50000;
    TQRSpecPreview Preview(Report, Setup(), {});
    QSignalSpy Finished(&Preview, &TQRSpecPreview::ProductionFinished);
    QSignalSpy Painted(&Preview, &TQRSpecPreview::PagePainted);
    Preview.show();
    QVERIFY(Finished.wait(60000));
    const int N = Preview.PagesProduced();
    QVERIFY(N > 1000 && N < Report.Estimate);
    Painted.clear();
    QTRY_VERIFY(!Painted.isEmpty());  // redrawn on its own once production ended
    // What the page widget draws, captured as text.
    const QString Shown = Dir.filePath("shown.pdf");
    {
      QPdfWriter Writer(Shown);
      QPainter Painter(&Writer);
      Painter.scale(10, 10);
      Preview.PageView()->render(&Painter);
    }
    const QString Text = PdfText(Shown);
    QVERIFY2(Text.contains(QStringLiteral("Page 1 of %1").arg(N)), qPrintable(Text.right(200)));
  }

  // Not modal: the window it was opened from still takes clicks while the preview is up; the
  // preview closes when that window closes and when its report is freed, and the call returns.
  void PreviewLeavesItsWindowUsableAndGoesWithIt() {
    auto Report = std::make_unique<TTestReport>();
    QDialog Opener;
    auto* Open = new QPushButton("Preview", &Opener);
    auto* Other = new QPushButton("Other", &Opener);
    Other->move(0, 40);
    int OtherClicks = 0, Returned = 0;
    connect(Other, &QPushButton::clicked, [&] { ++OtherClicks; });
    connect(Open, &QPushButton::clicked, [&] {
      ShowReportPreview(*Report, Setup(), {}, &Opener);
      ++Returned;
    });

    // What ends the preview: its window closes, its report is freed, or its window prints the
    // report anew (the preview would show pages laid out before).
    enum class TEnd { OpenerCloses, ReportFreed, OpenerPrints };
    struct Case {
      const char* Name;
      TEnd End;
    };
    TPrintJob Job;
    Job.PdfFile = Dir.filePath("from-opener.pdf");
    for (const Case C : {Case{"opener closes", TEnd::OpenerCloses}, Case{"report freed", TEnd::ReportFreed},
                         Case{"opener prints", TEnd::OpenerPrints}}) {
      if (!Report) Report = std::make_unique<TTestReport>();
      bool OpenerModal = false, ClosedWithIt = false;
      When([] { return ShownPreview() != nullptr && !ShownPreview()->Producing(); }, [&] {
        QPointer<TQRSpecPreview> P = ShownPreview();
        OpenerModal = QApplication::activeModalWidget() == &Opener;
        QTest::mouseClick(Other, Qt::LeftButton);
        if (C.End == TEnd::ReportFreed) Report.reset();
        else if (C.End == TEnd::OpenerPrints) PrintReport(*Report, Setup(), Job, &Opener);
        else Opener.reject();
        QCoreApplication::processEvents();
        ClosedWithIt = !P || !P->isVisible();
        if (P) P->reject();  // so a failure does not hang the test
        Opener.reject();
      });
      QMetaObject::invokeMethod(Open, "click", Qt::QueuedConnection);
      const int Before = Returned, ClicksBefore = OtherClicks;
      Opener.exec();
      QVERIFY2(OpenerModal, C.Name);
      QVERIFY2(OtherClicks == ClicksBefore + 1, C.Name);
      QVERIFY2(ClosedWithIt, C.Name);
      QVERIFY2(Returned == Before + 1, C.Name);
      QVERIFY2(TQRSpecPreview::OpenPreviews().isEmpty(), C.Name);
    }
  }

  // Straight to a PDF file: copies are pages of the file, collated (the range, then the range
  // again), as the PDF format has no copy count.
  void PdfHoldsEveryCopyCollated() {
    TTestReport Report;
    Report.Rows = 400;
    TPrintJob Job;
    Job.PdfFile = Dir.filePath("copies.pdf");
    QVERIFY(PrintReport(Report, Setup(), Job));
    const int N = PdfPages(Job.PdfFile);
    QVERIFY(N >= 4);
    QList<int> All;
    for (int P = 1; P <= N; ++P) All << P;
    struct Case {
      int First, Last, Copies;
      QList<int> Pages;
    } Cases[] = {{0, 0, 2, All + All}, {2, 3, 3, {2, 3, 2, 3, 2, 3}}, {3, 3, 1, {3}}};
    for (const Case& C : Cases) {
      Job.FirstPage = C.First;
      Job.LastPage = C.Last;
      Job.Copies = C.Copies;
      QVERIFY(PrintReport(Report, Setup(), Job));
      QCOMPARE(FooterPages(Job.PdfFile, N), C.Pages);
    }
  }

  // A print straight from a window produces its pages between events under a progress window;
  // its Cancel stops the print, which returns false and leaves no PDF file behind.
  void StraightPrintShowsProgressAndCancels_data() {
    QTest::addColumn<bool>("direct");
    QTest::newRow("through Qt's PDF output") << false;
    QTest::newRow("through the program's own PDF writer") << true;
  }
  void StraightPrintShowsProgressAndCancels() {
    QFETCH(bool, direct);
    TTestReport Report;
    Report.Rows = 100000;
    Report.Direct = direct;
    QCOMPARE(DirectPdfFits(Report, Setup()), direct);
    TPrintJob Job;
    Job.PdfFile = Dir.filePath("progress.pdf");
    QWidget Host;
    Host.show();
    bool CancelAtThree = true;
    int Maximum = 0, Last = 0, CancelledAt = 0;
    TOnShow<QProgressDialog> Watch([&](QProgressDialog* D) {
      auto* Bar = D->findChild<QProgressBar*>();
      Maximum = Bar->maximum();
      connect(Bar, &QProgressBar::valueChanged, D, [&, D](int Value) {
        Last = Value;
        if (!CancelAtThree || Value != 3) return;
        CancelledAt = Value;
        D->findChild<QPushButton*>()->click();
      });
    });
    QVERIFY(!PrintReport(Report, Setup(), Job, &Host));
    QCOMPARE(CancelledAt, 3);
    QVERIFY(Maximum > 1000);
    QCOMPARE(Last, 3);  // nothing drawn after the cancel
    QVERIFY(!QFile::exists(Job.PdfFile));
    QVERIFY(!ReportBusy(Report));

    CancelAtThree = false;
    Report.Rows = 400;
    Job.Copies = 2;
    QVERIFY(PrintReport(Report, Setup(), Job, &Host));
    const int Pages = PdfPages(Job.PdfFile);
    QVERIFY(Pages >= 8);
    QCOMPARE(Maximum, Pages);
    QCOMPARE(Last, Pages);
  }

  void PrintRangeDialogRules() {
    TPrintDlg D(12, 1);
    D.show();
    QVERIFY(QTest::qWaitForWindowExposed(&D));
    QVERIFY(D.AllPagesBtn()->isChecked());
    QVERIFY(!D.FromEdit()->isEnabled());
    QVERIFY(!D.ToEdit()->isEnabled());
    QCOMPARE(D.ToEdit()->Value(), 12.0);

    D.SelectionBtn()->click();
    QVERIFY(D.FromEdit()->isEnabled());
    QTRY_VERIFY(D.FromEdit()->hasFocus());
    QTest::keyClick(D.FromEdit(), Qt::Key_A, Qt::ControlModifier);
    QTest::keyClicks(D.FromEdit(), "5x");  // the letter is refused
    QCOMPARE(D.FromEdit()->text(), QStringLiteral("5"));
    D.ToEdit()->setFocus();
    QTest::keyClick(D.ToEdit(), Qt::Key_A, Qt::ControlModifier);
    QTest::keyClicks(D.ToEdit(), "3");
    D.CopiesEdit()->setFocus();  // leaving To
    QCOMPARE(D.FromEdit()->Value(), 3.0);
    QCOMPARE(D.Result().First, 3);
    QCOMPARE(D.Result().Last, 3);

    // Copies: arrows never below 1; 0 typed becomes 1 on leaving.
    D.CopiesEdit()->DownButton()->click();
    QCOMPARE(D.Result().Copies, 1);
    D.CopiesEdit()->UpButton()->click();
    D.CopiesEdit()->UpButton()->click();
    QCOMPARE(D.Result().Copies, 3);
    QCOMPARE(D.CopiesEdit()->Value(), 3.0);
    D.CopiesEdit()->setFocus();
    QTest::keyClick(D.CopiesEdit(), Qt::Key_A, Qt::ControlModifier);
    QTest::keyClicks(D.CopiesEdit(), "0");
    D.ToEdit()->setFocus();
    QCOMPARE(D.CopiesEdit()->text(), QStringLiteral("1"));
    QCOMPARE(D.Result().Copies, 1);

    D.AllPagesBtn()->click();
    QCOMPARE(D.Result().First, 1);
    QCOMPARE(D.Result().Last, 12);

    // Page numbers beyond four digits are typed whole.
    TPrintDlg Long(20000, 1);
    Long.show();
    QCOMPARE(Long.ToEdit()->Value(), 20000.0);
    Long.SelectionBtn()->click();
    QTRY_VERIFY(Long.FromEdit()->hasFocus());
    QTest::keyClick(Long.FromEdit(), Qt::Key_A, Qt::ControlModifier);
    QTest::keyClicks(Long.FromEdit(), "19998");
    Long.CopiesEdit()->setFocus();
    QCOMPARE(Long.Result().First, 19998);
    QCOMPARE(Long.Result().Last, 20000);
  }

  void NumberEditShowsItsUnitOnlyWhenLeft() {
    QWidget Host;
    auto* E = new TNumberEdit(&Host);
    auto* Other = new TNumberEdit(&Host);
    Other->move(0, 40);
    E->SetRange(10, 120);
    E->SetUnit(" mm");
    E->SetValue(15);
    Host.show();
    QVERIFY(QTest::qWaitForWindowExposed(&Host));
    Other->setFocus();
    QCOMPARE(E->text(), QStringLiteral("15.00 mm"));
    QSignalSpy Changed(E, &TNumberEdit::ValueChanged);
    E->setFocus();
    QCOMPARE(E->text(), QStringLiteral("15.00"));
    QTRY_VERIFY(E->selectedText() == E->text());
    QTest::keyClicks(E, "130");
    QCOMPARE(E->Value(), 120.0);  // clamped while typing; the text stays as typed
    QCOMPARE(E->text(), QStringLiteral("130"));
    QVERIFY(!Changed.isEmpty());
    Other->setFocus();
    QCOMPARE(E->text(), QStringLiteral("120.00 mm"));
  }
};

QTEST_MAIN(PreviewWidgetTest)
#include "PreviewWidgetTest.moc"
