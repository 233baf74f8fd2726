// The reports dialog on a generated book, without a screen: what a run hands the output, the
// check boxes, the selection panel, orientation and the restore on closing. QB_SHOTS=folder saves
// the dialog with and without the selection panel as PNG.
#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include "DateBox.h"
#include <QFile>
#include <QFileDialog>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QProcess>
#include <QPushButton>
#include <QToolButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include "GeneratedBook.h"
#include "NumberBox.h"
#include "NumberEdit.h"
#include "PrintDlg.h"
#include "QRSpecPreview.h"
#include "ReportOutput.h"
#include "ReportsDialog.h"
#include "SpecPageSetup.h"

namespace {

struct TRun {
  TReportKind Kind;
  bool Preview;
  TReportOptions Options;
  QString SubTitle;
  bool Landscape;
  int Copies;
  TReportContent Content;
  TDateTime From, To;  // the list's limits while it ran
};

class ReportsDialog : public ::testing::Test {
 protected:
  TRegionalScope Regional;
  GeneratedBook B;
  std::vector<TRun> Runs;
  bool Busy = false;

  TReportsHost Host() {
    TReportsHost H;
    H.Output = [this](TLineReport& R, bool Preview, QWidget*) {
      Runs.push_back({R.ReportKind(), Preview, R.Options, R.SubTitle, R.Landscape(), R.Copies, R.Content(),
                      B.L.Trans.DateFrom, B.L.Trans.DateTo});
      return true;
    };
    H.Busy = [this] { return Busy; };
    return H;
  }

  void Shot(QWidget& W, const char* Name) {
    const QByteArray Dir = qgetenv("QB_SHOTS");
    if (!Dir.isEmpty()) W.grab().save(QString::fromLocal8Bit(Dir) + "/" + Name);
  }
};

TEST_F(ReportsDialog, RunsTheChosenReportWithItsOptionsAndPutsTheDatesBack) {
  const TDateTime From = B.L.Trans.DateFrom, To = B.L.Trans.DateTo;
  const Currency Before = B.L.MainActs.Items(0).Total;
  TReports D(B.L, QStringLiteral("/books/Shop.qbk"), Host());
  D.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&D));
  Shot(D, "reports-dialog.png");
  EXPECT_FALSE(D.SelPanel->isVisible());
  EXPECT_EQ(D.DescEdit->text().toStdString(), ReportSubTitle(false, From, To));
  EXPECT_EQ(D.DescMemo->toPlainText(), QStringLiteral("Profit & Loss Report based on Categories and Main Accounts."));

  // Narrower dates, the detailed Asset report, numbers sorted, no zero totals, landscape, 3 copies.
  D.LoDateBtn->setDate(D.LoDateBtn->date().addDays(100));
  D.HiDateBtn->setDate(D.HiDateBtn->date().addDays(-100));
  EXPECT_EQ(D.DescEdit->text().toStdString(), ReportSubTitle(false, From + 100, To - 100)) << "a date change rewrites it";
  D.ReportListBox->setCurrentRow(3);
  EXPECT_EQ(D.DescMemo->toPlainText(), QStringLiteral("Asset report based on Categories, Main Accounts and Sub Accounts."));
  EXPECT_FALSE(D.SortActCheck->isEnabled());
  D.ShowActCheck->setChecked(true);
  ASSERT_TRUE(D.SortActCheck->isEnabled());
  D.SortActCheck->setChecked(true);
  D.ShowZeroCheck->setChecked(false);
  D.LandBtn->click();
  D.CopiesBox->setText(QStringLiteral("2"));
  D.CopiesUpBtn->click();
  D.DescEdit->setText(QStringLiteral("Second half"));
  D.PreviewBtn->click();
  ASSERT_EQ(Runs.size(), 1u);
  const TRun& R = Runs[0];
  EXPECT_EQ(R.Kind, TReportKind::Asset);
  EXPECT_TRUE(R.Preview);
  EXPECT_TRUE(R.Options.Detailed);
  EXPECT_TRUE(R.Options.ShowNumbers && R.Options.SortByNumbers);
  EXPECT_FALSE(R.Options.ShowZero);
  EXPECT_TRUE(R.Landscape);
  EXPECT_EQ(R.Copies, 3);
  EXPECT_EQ(R.SubTitle, QStringLiteral("Second half"));
  EXPECT_EQ(R.From, From + 100);
  EXPECT_EQ(R.To, To - 100);
  EXPECT_EQ(R.Content.Title, "Asset Report");
  EXPECT_EQ(B.L.Cats.Items(1).CatID, 1) << "the lists are back in number order after the run";

  // Turning "Show Account Numbers" off clears sorting; printing goes the same way.
  D.ShowActCheck->setChecked(false);
  EXPECT_FALSE(D.SortActCheck->isChecked());
  EXPECT_FALSE(D.SortActCheck->isEnabled());
  D.ReportListBox->setCurrentRow(0);
  D.PrintBtn->click();
  ASSERT_EQ(Runs.size(), 2u);
  EXPECT_FALSE(Runs[1].Preview);
  EXPECT_EQ(Runs[1].Kind, TReportKind::ProfitLoss);
  EXPECT_FALSE(Runs[1].Options.SortByNumbers);

  // Nothing runs while a preview still produces pages, and the dialog stays open.
  Busy = true;
  D.PreviewBtn->click();
  D.CloseBtn->click();
  EXPECT_EQ(Runs.size(), 2u);
  EXPECT_TRUE(D.isVisible());
  Busy = false;

  D.CloseBtn->click();
  EXPECT_FALSE(D.isVisible());
  EXPECT_TRUE(D.Recomputed());
  EXPECT_EQ(B.L.Trans.DateFrom, From);
  EXPECT_EQ(B.L.Trans.DateTo, To);
  EXPECT_EQ(B.L.MainActs.Items(0).Total, Before);
}

TEST_F(ReportsDialog, SelectionPanelShowsAndClears) {
  for (TGroupRec* G : B.L.Groups.MasterList()) G->InSelection = G->GroupNo != 0;
  GroupSelActive = true;
  B.Recalc();
  int Cleared = 0;
  TReportsHost H = Host();
  H.ClearSelections = [&] {
    ++Cleared;
    for (TGroupRec* G : B.L.Groups.MasterList()) G->InSelection = true;
    GroupSelActive = false;
    RecalcAll(B.L);
  };
  TReports D(B.L, QStringLiteral("Shop.qbk"), H);
  D.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&D));
  Shot(D, "reports-dialog-selection.png");
  EXPECT_TRUE(D.SelPanel->isVisible());
  EXPECT_TRUE(D.DescEdit->text().startsWith(QStringLiteral("Selected Transactions - ")));
  const int Tall = D.height();
  D.ClearSelBtn->click();
  EXPECT_EQ(Cleared, 1);
  EXPECT_FALSE(D.SelPanel->isVisible());
  EXPECT_LT(D.height(), Tall) << "the dialog closes up over the panel";
  EXPECT_FALSE(D.DescEdit->text().startsWith(QStringLiteral("Selected")));
  D.ReportListBox->setCurrentRow(1);
  emit D.ReportListBox->itemDoubleClicked(D.ReportListBox->item(1));
  ASSERT_EQ(Runs.size(), 1u) << "a double click previews";
  EXPECT_TRUE(Runs[0].Preview);
  EXPECT_TRUE(Runs[0].Options.Detailed);
  D.CloseBtn->click();
  EXPECT_FALSE(D.Recomputed()) << "the dates never changed";
}

TEST_F(ReportsDialog, PreviewButtonOpensThePrintPreview) {
  TReports D(B.L, QStringLiteral("Shop.qbk"), TReportsHost{});
  D.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&D));
  D.ReportListBox->setCurrentRow(1);
  bool Seen = false;
  QTimer Poll;  // looks for the preview while the button's handler waits for it to close
  QObject::connect(&Poll, &QTimer::timeout, [&] {
    QWidget* W = TQRSpecPreview::OpenPreviews().value(0);
    if (!W || W == &D || W->windowTitle() != QStringLiteral("Print Preview") || !W->isVisible()) return;
    Seen = true;
    Shot(*W, "reports-preview.png");
    W->close();
  });
  Poll.start(20);
  D.PreviewBtn->click();
  EXPECT_TRUE(Seen);
  EXPECT_EQ(D.ProfitLoss().Content().Title, "Profit/(Loss) Report");
  EXPECT_GT(D.ProfitLoss().PageEstimate(), 1);
}

// "Print &Setup && Margins..." is the program's one page setup: the printer chosen there (say in
// print screen) is the report's from the start, Cancel keeps it, and a choice made here is the
// program's for the next printout.
TEST_F(ReportsDialog, PageSetupIsTheProgramsOne) {
  TSpecPageSetup Program(false, nullptr);
  SetProgramPageSetup(&Program);
  Program.PrinterName = PdfPrinterName();  // chosen earlier for another printout
  int Shown = 0;
  bool Accept = false;
  QObject::connect(&Program, &TSpecPageSetup::DialogShown, &Program, [&](QWidget* W) {
    ++Shown;
    auto* Page = static_cast<QDialog*>(W);
    if (Accept) Page->accept();
    else Page->reject();
  });
  {
    TReports D(B.L, QStringLiteral("Shop.qbk"), Host());
    EXPECT_EQ(D.ProfitLoss().Setup.PrinterName, PdfPrinterName());
    D.show();
    D.MarginsBtn->click();  // Cancel
    EXPECT_EQ(Shown, 1);
    EXPECT_EQ(D.ProfitLoss().Setup.PrinterName, PdfPrinterName());
    EXPECT_EQ(Program.PrinterName, PdfPrinterName());
  }
  Program.PrinterName.clear();  // the default printer
  {
    TReports D(B.L, QStringLiteral("Shop.qbk"), Host());
    D.show();
    Accept = true;
    D.MarginsBtn->click();
    EXPECT_EQ(Shown, 2);
    EXPECT_FALSE(Program.PrinterName.isEmpty()) << "the choice is the program's";
    EXPECT_EQ(D.ProfitLoss().Setup.PrinterName, Program.PrinterName);
  }
  SetProgramPageSetup(nullptr);

  // Cancel with a printout that names another printer leaves the program's printer alone.
  TSpecPageSetup Setup(false, nullptr);
  Setup.PrinterName = QStringLiteral("Office");
  QObject::connect(&Setup, &TSpecPageSetup::DialogShown, &Setup, [](QWidget* W) { static_cast<QDialog*>(W)->reject(); });
  TReportPageSetup Page;
  Page.PrinterName = QStringLiteral("Hall");
  EXPECT_FALSE(Setup.Run(Page));
  EXPECT_EQ(Setup.PrinterName, QStringLiteral("Office"));
  EXPECT_EQ(Page.PrinterName, QStringLiteral("Hall"));
}

// Esc in the preview closes the preview alone: the reports window stays open with its dates and
// options. Sent as the window system sends a key: to the preview, and to the reports window, where
// the keyboard stays when the desktop does not hand it to a new window.
TEST_F(ReportsDialog, EscapeInThePreviewClosesThePreviewAlone) {
  TReports D(B.L, QStringLiteral("Shop.qbk"), TReportsHost{});
  D.LoDateBtn->setDate(D.LoDateBtn->date().addDays(30));
  const QString SubTitle = D.DescEdit->text();
  for (const bool ToPreview : {true, false}) {
    SCOPED_TRACE(ToPreview ? "Esc to the preview" : "Esc to the reports window");
    bool Pressed = false, PreviewClosed = false, StillOpen = false;
    QTimer Poll;
    QObject::connect(&Poll, &QTimer::timeout, [&] {
      TQRSpecPreview* P = TQRSpecPreview::OpenPreviews().value(0);
      if (!Pressed) {
        if (!P || !P->isVisible() || P->Producing()) return;
        Pressed = true;
        QTest::keyClick(ToPreview ? P->windowHandle() : D.windowHandle(), Qt::Key_Escape);
        return;
      }
      PreviewClosed = !P || !P->isVisible();
      StillOpen = D.isVisible();
      Poll.stop();
      D.CloseBtn->click();
    });
    QTimer::singleShot(0, &D, [&] {
      Poll.start(20);
      D.PreviewBtn->click();
    });
    D.exec();
    EXPECT_TRUE(Pressed);
    EXPECT_TRUE(PreviewClosed);
    EXPECT_TRUE(StillOpen) << "the reports window closed with the preview";
    EXPECT_EQ(D.DescEdit->text(), SubTitle);
  }
}

// A Basic P&L whose last bar falls just past a page break: previewed, then printed from the
// preview with "All pages" to a PDF file, every page is there, the last bar on the last one.
TEST(ReportPreviewPrint, TheLastPageIsPrintedToo) {
  TRegionalScope Regional;
  BookFixture F;
  F.AddBook(0, "Bank");
  F.AddGroup(0, "Shop");
  for (int I = 0; I < 32; ++I) {
    const TCatRec& Cat = F.L.Cats.Items(I % F.L.Cats.Count());
    F.AddMain(100 * (I + 1), "Account " + std::to_string(I + 1), Cat.Kind, Cat.CatID);
    F.AddSub(100 * (I + 1), 1, "Sub", Cat.Kind);
    F.AddTrans({I + 1, '0', Cat.Kind, BookFixture::D0, 0, "", 100 * (I + 1), 1, 0, 10.0 + I});
  }
  F.Open();
  QTemporaryDir Dir;
  const QByteArray Shots = qgetenv("QB_SHOTS");
  const QString Pdf = Shots.isEmpty() ? Dir.filePath("pl.pdf") : QString::fromLocal8Bit(Shots) + "/pl-from-preview.pdf";
  QFile::remove(Pdf);
  TReports D(F.L, QStringLiteral("Shop.qbk"), TReportsHost{});
  D.ProfitLoss().Setup.PrinterName = PdfPrinterName();
  D.show();
  int Laid = 0, Offered = 0;
  QTimer Poll;
  QObject::connect(&Poll, &QTimer::timeout, [&] {
    QWidget* M = QApplication::activeModalWidget();
    if (auto* Range = qobject_cast<TPrintDlg*>(M); Range && Range->isVisible()) {
      Offered = int(Range->ToEdit()->Value());
      Range->PrintBtn()->click();  // "All pages"
    } else if (auto* File = qobject_cast<QFileDialog*>(M); File && File->isVisible()) {
      File->selectFile(Pdf);
      if (auto* Edit = File->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"))) Edit->setText(Pdf);
      QMetaObject::invokeMethod(File, "accept", Qt::QueuedConnection);
    } else if (TQRSpecPreview* P = TQRSpecPreview::OpenPreviews().value(0);
               P && P->isVisible() && !P->Producing() && P->PrintBtn()->isEnabled() && Laid == 0) {
      Laid = P->PagesProduced();
      // Clicked once this tick is over: the print range dialog it opens runs a loop of its own.
      QMetaObject::invokeMethod(P->PrintBtn(), &QPushButton::click, Qt::QueuedConnection);
    }
  });
  Poll.start(20);
  D.PreviewBtn->click();  // returns once the preview has printed and closed
  Poll.stop();
  ASSERT_EQ(Laid, 2) << "the case the mend is about: the last bar on page 2";
  EXPECT_EQ(Offered, Laid);
  QProcess Text;
  Text.start(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), Pdf, QStringLiteral("-")});
  ASSERT_TRUE(Text.waitForFinished(60000) && Text.exitCode() == 0) << "pdftotext (poppler-utils) is needed";
  QStringList Pages = QString::fromUtf8(Text.readAllStandardOutput()).split(QChar('\f'), Qt::SkipEmptyParts);
  while (!Pages.isEmpty() && Pages.last().trimmed().isEmpty()) Pages.removeLast();
  ASSERT_EQ(Pages.size(), Laid);
  EXPECT_TRUE(Pages.last().contains(QStringLiteral("NET PROFIT/(LOSS) AFTER TAX")));
  EXPECT_TRUE(Pages.last().contains(QStringLiteral("Page 2 of 2")));
  D.CloseBtn->click();
}

TEST(ReportOrientation, MarginsTurnWithThePageAndBack) {
  TProfitLossRep R;
  R.Setup.LeftMargin = 10, R.Setup.RightMargin = 20, R.Setup.TopMargin = 30, R.Setup.BottomMargin = 40;
  R.SetOrientation(true);
  EXPECT_EQ(R.Setup.LeftMargin, 40);
  EXPECT_EQ(R.Setup.RightMargin, 30);
  EXPECT_EQ(R.Setup.TopMargin, 10);
  EXPECT_EQ(R.Setup.BottomMargin, 20);
  R.SetOrientation(true);  // already so: nothing turns
  EXPECT_EQ(R.Setup.LeftMargin, 40);
  R.SetOrientation(false);
  EXPECT_EQ(R.Setup.LeftMargin, 10);
  EXPECT_EQ(R.Setup.RightMargin, 20);
  EXPECT_EQ(R.Setup.TopMargin, 30);
  EXPECT_EQ(R.Setup.BottomMargin, 40);
  TAssetRep A(R);
  EXPECT_EQ(A.Setup.TopMargin, 30) << "the Asset report takes the page setup over";
}

}  // namespace

int main(int argc, char** argv) {
  QApplication App(argc, argv);
  ::testing::InitGoogleTest(&argc, argv);
  return RUN_ALL_TESTS();
}
