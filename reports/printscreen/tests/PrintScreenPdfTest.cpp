// The worksheet printed to PDF and read back with pdftotext, and the dialog driven through its
// controls.
#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QMessageBox>
#include <QProcess>
#include <QPushButton>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QToolButton>

#include "BookFixture.h"
#include "DefaultColumnSets.h"
#include "MoneyFormat.h"
#include "NumberEdit.h"
#include "PrintScreenDialog.h"
#include "PrintScreenLogic.h"
#include "QRSpecPreview.h"
#include "SpecPageSetup.h"

namespace {
QString PdfText(const QString& Path, bool Layout = true) {
  QProcess P;
  P.start("pdftotext", Layout ? QStringList{"-layout", Path, "-"} : QStringList{Path, "-"});
  EXPECT_TRUE(P.waitForFinished(-1));
  return QString::fromUtf8(P.readAllStandardOutput());
}

QStringList PdfPages(const QString& Path) {
  QStringList Pages = PdfText(Path).split('\f');
  if (!Pages.isEmpty() && Pages.last().trimmed().isEmpty()) Pages.removeLast();
  return Pages;
}

QSizeF PdfPageSize(const QString& Path) {
  QProcess P;
  P.start("pdfinfo", {Path});
  P.waitForFinished(-1);
  auto M = QRegularExpression(R"(Page size:\s+([\d.]+) x ([\d.]+))").match(P.readAllStandardOutput());
  return M.hasMatch() ? QSizeF(M.captured(1).toDouble(), M.captured(2).toDouble()) : QSizeF();
}

// "Print to PDF" writes worksheets with our own writer: the standard fonts, none embedded.
bool StandardFontsOnly(const QString& Path) {
  QProcess P;
  P.start("pdffonts", {Path});
  P.waitForFinished(-1);
  const QStringList Lines = QString::fromUtf8(P.readAllStandardOutput()).split('\n', Qt::SkipEmptyParts);
  for (int I = 2; I < Lines.size(); ++I)
    if (!Lines[I].contains(QRegularExpression(R"(^Helvetica\S* +Type 1 +WinAnsi +no )"))) return false;
  return Lines.size() > 2;
}

QList<int> References(const QString& Text) {
  QList<int> Found;
  static const QRegularExpression Re(R"(\bRF(\d{4})\b)");
  for (auto It = Re.globalMatch(Text); It.hasNext();) Found << It.next().captured(1).toInt();
  return Found;
}

// The window of type T that is up: the active modal one, or one that is not modal (the preview).
template <class T>
T* ShownWindow() {
  if (auto* W = qobject_cast<T*>(QApplication::activeModalWidget())) return W;
  for (QWidget* Top : QApplication::topLevelWidgets())
    if (auto* W = qobject_cast<T*>(Top); W && W->isVisible() && !W->isModal()) return W;
  return nullptr;
}

// Acts on the next window of type T once it is up.
template <class T>
void OnModal(std::function<void(T*)> Act) {
  auto* Poll = new QTimer;
  QObject::connect(Poll, &QTimer::timeout, Poll, [Poll, Act] {
    if (auto* W = ShownWindow<T>(); W && W->isVisible()) {
      Poll->stop();
      Poll->deleteLater();
      Act(W);
    }
  });
  Poll->start(10);
}

// A book of Count transactions with references RF0001.. in date order, every seventh disabled.
class PrintScreen : public ::testing::Test, public BookFixture {
 protected:
  QTemporaryDir Dir;
  TGridInfo Grid;
  static constexpr const char* LongName = "Office stationery";
  // QB_KEEP_PDF=1 keeps the printed files for a look (the folder is printed).
  void SetUp() override {
    if (qEnvironmentVariableIsSet("QB_KEEP_PDF")) {
      Dir.setAutoRemove(false);
      std::printf("PDFs in %s\n", qPrintable(Dir.path()));
    }
  }

  void Build(int Count) {
    AddBook(0, "Bank");
    AddMain(100, "Sales", 1, 1);
    AddMain(200, LongName, 2, 2);
    AddSub(100, 1, "Shop", 1);
    AddSub(200, 1, "Paper", 2);
    AddGroup(0, "General");
    for (int I = 1; I <= Count; ++I) {
      char Ref[8];
      std::snprintf(Ref, sizeof Ref, "RF%04d", I);
      bool Income = I % 2 == 1;
      AddTrans({I, '0', Income ? 1 : 2, D0 + I, 0, Ref, Income ? 100 : 200, 1, 0,
                Income ? 1234567.89 : 12.5, I % 7 != 0});
    }
    Open();
    LoadDefaultGridInfo(0, Grid);
    Grid.SortIndex = 1;
    Grid.SortDirection = sdAscending;
    TColumns& C = Grid.ColInfo;
    C.SetTotalText(0, std::to_string(L.Trans.VisibleCount));
    C.SetTotalText(9, FormatMoney(L.Trans.IncomeTotal));
    C.SetTotalText(10, FormatMoney(L.Trans.ExpenseTotal));
    C.SetTotalText(11, FormatMoney(L.Trans.IncomeTotal - L.Trans.ExpenseTotal));
  }

  QString Print(TPrintScreenRpt& R, const char* Name) {
    R.Options.MainTitle = "Print Screen - Test";
    R.Options.SubTitle = "All Transactions";
    R.Layout();
    TPrintJob Job;
    Job.PdfFile = Dir.filePath(Name);
    R.Page.PrinterName = PdfPrinterName();
    EXPECT_TRUE(PrintReport(R, R.Page, Job));
    return Job.PdfFile;
  }
};
}  // namespace

TEST_F(PrintScreen, EveryRowOnceInOrderWithHeadersFootersAndTotals) {
  Build(250);
  struct Case {
    const char* Name;
    TSortDirection Direction;
    QPageLayout::Orientation Orientation;
  } Cases[] = {
      {"ascending, portrait", sdAscending, QPageLayout::Portrait},
      {"descending prints the last record first", sdDescending, QPageLayout::Portrait},
      {"landscape", sdAscending, QPageLayout::Landscape},
  };
  for (const Case& C : Cases) {
    SCOPED_TRACE(C.Name);
    Grid.SortDirection = C.Direction;
    TPrintScreenRpt R(L, Grid, pvTransactions);
    R.Page.Orientation = C.Orientation;
    QString Pdf = Print(R, "rows.pdf");
    QStringList Pages = PdfPages(Pdf);
    const int N = R.PageEstimate();
    ASSERT_EQ(Pages.size(), N);
    ASSERT_GT(N, 2);
    EXPECT_TRUE(StandardFontsOnly(Pdf));
    QSizeF Size = PdfPageSize(Pdf);
    EXPECT_NEAR(Size.width(), C.Orientation == QPageLayout::Portrait ? 595.3 : 841.9, 1);
    QList<int> Rows;
    const QString Total = QString::fromStdString(FormatMoney(L.Trans.IncomeTotal));
    for (int P = 0; P < N; ++P) {
      SCOPED_TRACE(P + 1);
      EXPECT_TRUE(Pages[P].contains(QRegularExpression(R"(No\.\s+Date\s.*Income\s+Expense)")));
      EXPECT_TRUE(Pages[P].contains(QStringLiteral("Page %1 of %2").arg(P + 1).arg(N)));
      EXPECT_EQ(Pages[P].contains("Print Screen - Test"), P == 0);
      EXPECT_EQ(Pages[P].contains(Total), P == N - 1) << qPrintable(Pages[P].right(600));
      Rows << References(Pages[P]);
    }
    ASSERT_EQ(Rows.size(), 250);
    for (int I = 0; I < 250; ++I)
      ASSERT_EQ(Rows[I], C.Direction == sdAscending ? I + 1 : 250 - I) << "position " << I;
    // The running balance prints in date-ascending order only.
    EXPECT_EQ(Pages[0].contains("Balance"), C.Direction == sdAscending);
  }
}

// The mend: twelve columns on portrait paper at the large size used to cut the account names
// and amounts; the table is now drawn smaller so every text prints whole.
TEST_F(PrintScreen, WideWorksheetIsScaledToThePageNotCut) {
  Build(30);
  Grid.ColInfo.Items(6).Visible = true;  // "Sub Acct. Number": all twelve columns
  TPrintScreenRpt R(L, Grid, pvTransactions);
  R.Options.FontSize = 2;
  QString Pdf = Print(R, "wide.pdf");
  EXPECT_LT(R.Page.TableScale, 1);
  QString Text = PdfText(Pdf, false);
  for (const QString& Line : Text.split('\n'))
    if (Line.contains("RF00")) {
      EXPECT_FALSE(Line.contains(QChar(0x2026))) << "cut: " << qPrintable(Line);
    }
  EXPECT_EQ(Text.count(LongName), 15);

  // A table whose texts fit keeps its size.
  TGridInfo Narrow;
  LoadDefaultGridInfo(4, Narrow);
  TPrintScreenRpt Cats(L, Narrow, pvCategories);
  Cats.Page.Orientation = QPageLayout::Landscape;
  Cats.Layout();
  EXPECT_EQ(Cats.Page.TableScale, 1);
}

TEST_F(PrintScreen, DialogTitlesCopiesAndRuns) {
  Build(120);
  TSpecPageSetup Setup(false, nullptr);
  Setup.PrinterName = PdfPrinterName();
  TPrintScreenInput In{&L, &Grid, pvTransactions, "Household", "Transactions", false};
  TPrintScreenDialog D(In, Setup);
  D.Job.PdfFile = Dir.filePath("dialog.pdf");
  D.Report().Page.PrinterName = PdfPrinterName();
  D.Report().Page.Paper = QPageSize(QPageSize::A4);
  D.show();
  ASSERT_TRUE(QTest::qWaitForWindowActive(&D));
  EXPECT_EQ(D.MainTitleEdit()->text(), "Print Screen - Household");
  EXPECT_EQ(D.SubTitleEdit()->text(), "All Transactions");
  EXPECT_EQ(D.FontSizeBox()->currentText(), "Normal");
  EXPECT_TRUE(D.PortraitBtn()->isChecked());
  EXPECT_EQ(D.CopiesEdit()->Value(), 1);

  // Copies: the arrows never go below 1.
  D.CopiesEdit()->DownButton()->click();
  EXPECT_EQ(D.CopiesEdit()->Value(), 1);
  D.CopiesEdit()->UpButton()->click();
  EXPECT_EQ(D.CopiesEdit()->Value(), 2);
  // Toggles swap the pictures.
  const qint64 Before = D.PortraitBtn()->icon().cacheKey();
  D.GridlinesBox()->click();
  EXPECT_NE(D.PortraitBtn()->icon().cacheKey(), Before);

  // Preview: the preview window shows the first page with the report's page count.
  QString Status;
  OnModal<TQRSpecPreview>([&Status](TQRSpecPreview* P) {
    QTRY_VERIFY(!P->Producing());
    Status = P->StatusText();
    P->reject();
  });
  // Eleven columns on A4 portrait: the narrow-paper message comes first each time.
  OnModal<QMessageBox>([](QMessageBox* Box) { Box->accept(); });
  D.PreviewBtn()->click();
  EXPECT_EQ(Status, QStringLiteral("Page 1 of %1").arg(D.Report().PageEstimate()));

  // Landscape turns the margins with the page and prints on it.
  D.Report().Page.LeftMargin = 30;
  D.Report().Page.BottomMargin = 20;
  D.LandscapeBtn()->click();
  D.SubTitleEdit()->setText("Selected Transactions for the auditor");
  D.PrintBtn()->click();  // landscape: 297 mm, no message
  EXPECT_EQ(D.Report().Page.Orientation, QPageLayout::Landscape);
  EXPECT_EQ(D.Report().Page.LeftMargin, 20);
  EXPECT_EQ(D.Report().Page.TopMargin, 30);
  EXPECT_NEAR(PdfPageSize(D.Job.PdfFile).width(), 841.9, 1);
  QString Text = PdfText(D.Job.PdfFile);
  EXPECT_TRUE(Text.contains("Selected Transactions for the auditor"));
  // The two copies set above are both in the file, one after the other.
  const QList<int> Refs = References(Text);
  ASSERT_EQ(Refs.size(), 240);
  EXPECT_EQ(Refs.mid(0, 120), Refs.mid(120));
}

TEST_F(PrintScreen, QuickSummaryAndNarrowPaperMessage) {
  Build(4);
  TGridInfo Cats;
  LoadDefaultGridInfo(4, Cats);
  TSpecPageSetup Setup(false, nullptr);
  TPrintScreenInput In{&L, &Cats, pvCategories, "Household", "Quick Summary", true};
  TPrintScreenDialog D(In, Setup);
  EXPECT_EQ(D.SubTitleEdit()->text(), "Quick Summary");

  // Nine visible columns on A4 portrait: the message, then the print goes on.
  Grid.ColInfo.Items(6).Visible = true;
  for (int I = 0; Grid.ColInfo.VisibleCount() > 9; ++I) Grid.ColInfo.Items(2 + I).Visible = false;
  TPrintScreenInput Tr{&L, &Grid, pvTransactions, "Household", "Transactions", false};
  TPrintScreenDialog Narrow(Tr, Setup);
  Narrow.Job.PdfFile = Dir.filePath("narrow.pdf");
  Narrow.Report().Page.PrinterName = PdfPrinterName();
  Narrow.Report().Page.Paper = QPageSize(QPageSize::A4);
  QString Message;
  OnModal<QMessageBox>([&Message](QMessageBox* Box) {
    Message = Box->text();
    Box->accept();
  });
  EXPECT_TRUE(Narrow.Run(false));
  EXPECT_TRUE(Message.startsWith("Some data in this report may not be visible"));
  EXPECT_TRUE(Message.contains("\n \u00BB Print this report in landscape mode\n"));
  EXPECT_TRUE(QFile::exists(Narrow.Job.PdfFile));
}

int main(int argc, char** argv) {
  QApplication App(argc, argv);
  ::testing::InitGoogleTest(&argc, argv);
  return RUN_ALL_TESTS();
}
