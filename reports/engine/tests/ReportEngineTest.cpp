// Band reports printed to PDF and read back as text (pdftotext -layout) and as word boxes
// (pdftotext -bbox), so what is checked is what lands on paper.
#include <gtest/gtest.h>

#include <QGuiApplication>
#include <QPdfWriter>
#include <QProcess>
#include <QRegularExpression>
#include <QSignalSpy>
#include <QTemporaryDir>

#include "PageRun.h"

namespace {

// Rows "R0001".."Rnnnn" with an amount; every SubtotalEvery-th row is a subtotal.
class TTableReport : public TBandReport {
 public:
  int Rows = 0;
  int SubtotalEvery = 0;
  int Estimate = 0;
  bool WithTotals = true;
  QVector<TReportColumn> Cols{{"Number", 1, Qt::AlignLeft, {}},
                              {"Details", 3, Qt::AlignLeft, {}},
                              {"Amount", 1, Qt::AlignRight, {}}};

  TReportTitles Titles() const override {
    return {"Main Heading", "Sub Heading", "Printed: today", {"Information line"}};
  }
  QVector<TReportColumn> Columns() const override { return Cols; }
  int RowCount() const override { return Rows; }
  TRowKind RowKind(int Row) const override {
    return SubtotalEvery > 0 && (Row + 1) % SubtotalEvery == 0 ? TRowKind::Subtotal
                                                                : TRowKind::Detail;
  }
  QStringList RowTexts(int Row) const override {
    QStringList Texts;
    Texts << QStringLiteral("R%1").arg(Row + 1, 4, 10, QChar('0'));
    Texts << (RowKind(Row) == TRowKind::Subtotal ? QStringLiteral("Subtotal")
                                                 : QStringLiteral("Detail"));
    Texts << QStringLiteral("%1.00").arg(Row + 1);
    while (Texts.size() < Cols.size()) Texts << QStringLiteral("C%1").arg(Texts.size() + 1);
    return Texts;
  }
  QStringList Totals() const override {
    if (!WithTotals) return {};
    return {"", "Grand Total", "9999.00"};
  }
  int PageEstimate() const override { return Estimate; }
};

QString Run(const QStringList& Args) {
  QProcess P;
  P.start(QStringLiteral("pdftotext"), Args);
  EXPECT_TRUE(P.waitForFinished(-1)) << Args.join(' ').toStdString();
  EXPECT_EQ(P.exitCode(), 0) << P.readAllStandardError().toStdString();
  return QString::fromUtf8(P.readAllStandardOutput());
}

// The text of each page, as pdftotext lays it out.
QStringList PageTexts(const QString& Pdf) {
  QStringList Pages = Run({"-layout", Pdf, "-"}).split(QChar('\f'));
  if (!Pages.isEmpty() && Pages.last().trimmed().isEmpty()) Pages.removeLast();
  return Pages;
}

struct TWord {
  QString Text;
  double X0, Y0, X1, Y1;  // points from the page's top left
};
struct TBoxPage {
  double Width = 0, Height = 0;
  QVector<TWord> Words;
};

QVector<TBoxPage> WordBoxes(const QString& Pdf) {
  QString Html = Run({"-bbox", Pdf, "-"});
  QVector<TBoxPage> Pages;
  static const QRegularExpression PageRe(R"re(<page width="([\d.]+)" height="([\d.]+)">)re");
  static const QRegularExpression WordRe(
      R"re(<word xMin="([\d.]+)" yMin="([\d.]+)" xMax="([\d.]+)" yMax="([\d.]+)">([^<]*)</word>)re");
  for (const QString& Chunk : Html.split(QStringLiteral("</page>"))) {
    auto Head = PageRe.match(Chunk);
    if (!Head.hasMatch()) continue;
    TBoxPage Page{Head.captured(1).toDouble(), Head.captured(2).toDouble(), {}};
    for (auto It = WordRe.globalMatch(Chunk); It.hasNext();) {
      auto M = It.next();
      Page.Words.push_back({M.captured(5), M.captured(1).toDouble(), M.captured(2).toDouble(),
                            M.captured(3).toDouble(), M.captured(4).toDouble()});
    }
    Pages.push_back(Page);
  }
  return Pages;
}

class ReportEngine : public ::testing::Test {
 protected:
  QTemporaryDir Dir;
  // QB_KEEP_PDF=1 keeps the printed files for a look (the folder is printed).
  void SetUp() override {
    if (qEnvironmentVariableIsSet("QB_KEEP_PDF")) {
      Dir.setAutoRemove(false);
      std::printf("PDFs in %s\n", qPrintable(Dir.path()));
    }
  }
  QString PdfPath(const char* Name) { return Dir.filePath(QString::fromLatin1(Name)); }

  // Prints the whole report and returns the planned page count.
  int Print(const TBandReport& Report, const TReportPageSetup& Setup, const QString& Path) {
    QPdfWriter Writer(Path);
    TPageRun Run(Report, Setup);
    EXPECT_TRUE(Run.RunToEnd(&Writer));
    return Run.PageCount();
  }
};

QStringList RowNumbersIn(const QString& Page) {
  QStringList Found;
  static const QRegularExpression RowRe(QStringLiteral(R"(\bR(\d{4})\b)"));
  for (auto It = RowRe.globalMatch(Page); It.hasNext();) Found << It.next().captured(1);
  return Found;
}

TEST_F(ReportEngine, EveryPageHasHeaderFooterAndRowsInOrder) {
  struct Case {
    const char* Name;
    QPageLayout::Orientation Orientation;
    int Rows, SubtotalEvery;
  } Cases[] = {
      {"portrait", QPageLayout::Portrait, 230, 0},
      {"landscape", QPageLayout::Landscape, 230, 0},
      {"portrait with subtotals", QPageLayout::Portrait, 300, 7},
      {"one page", QPageLayout::Portrait, 3, 0},
  };
  for (const Case& C : Cases) {
    SCOPED_TRACE(C.Name);
    TTableReport Report;
    Report.Rows = C.Rows;
    Report.SubtotalEvery = C.SubtotalEvery;
    TReportPageSetup Setup;
    Setup.Orientation = C.Orientation;
    QString Path = PdfPath("table.pdf");
    int Planned = Print(Report, Setup, Path);
    QStringList Pages = PageTexts(Path);
    ASSERT_EQ(Pages.size(), Planned);
    if (C.Rows > 100) {
      EXPECT_GT(Planned, 2);
    }

    QStringList AllRows;
    for (int P = 0; P < Pages.size(); ++P) {
      SCOPED_TRACE(P + 1);
      const QString& Text = Pages[P];
      EXPECT_TRUE(Text.contains(QRegularExpression(R"(Number\s+Details\s+Amount)")));
      EXPECT_TRUE(Text.contains(QStringLiteral("Page %1 of %2").arg(P + 1).arg(Planned)));
      EXPECT_EQ(Text.contains(QStringLiteral("Main Heading")), P == 0);
      EXPECT_EQ(Text.contains(QStringLiteral("Information line")), P == 0);
      EXPECT_EQ(Text.contains(QStringLiteral("Grand Total")), P == Pages.size() - 1);
      // The footer is the last line on the page: nothing is drawn over or below it.
      QStringList Lines = Text.trimmed().split('\n');
      EXPECT_TRUE(Lines.last().contains(QStringLiteral("Page %1 of").arg(P + 1)));
      AllRows << RowNumbersIn(Text);
    }
    ASSERT_EQ(AllRows.size(), C.Rows);
    for (int R = 0; R < C.Rows; ++R) ASSERT_EQ(AllRows[R].toInt(), R + 1);
    if (C.SubtotalEvery) {
      EXPECT_EQ(Pages.join("").count(QStringLiteral("Subtotal")), C.Rows / C.SubtotalEvery);
    }
  }
}

TEST_F(ReportEngine, LandscapeTurnsThePageAndHoldsFewerRows) {
  TTableReport Report;
  Report.Rows = 230;
  TReportPageSetup Setup;
  int Portrait = Print(Report, Setup, PdfPath("p.pdf"));
  Setup.Orientation = QPageLayout::Landscape;
  int Landscape = Print(Report, Setup, PdfPath("l.pdf"));
  EXPECT_GT(Landscape, Portrait);
  auto P = WordBoxes(PdfPath("p.pdf"));
  auto L = WordBoxes(PdfPath("l.pdf"));
  ASSERT_FALSE(P.isEmpty());
  ASSERT_FALSE(L.isEmpty());
  // A4 in points: 595 x 842.
  EXPECT_NEAR(P[0].Width, 595.3, 1);
  EXPECT_NEAR(P[0].Height, 841.9, 1);
  EXPECT_NEAR(L[0].Width, 841.9, 1);
  EXPECT_NEAR(L[0].Height, 595.3, 1);
}

TEST_F(ReportEngine, TextStaysInsideTheMargins) {
  const double PtPerMm = 72 / 25.4;
  struct Case {
    const char* Name;
    QPageLayout::Orientation Orientation;
    double Left, Right, Top, Bottom;
    int Columns;
  } Cases[] = {
      {"15 mm all round", QPageLayout::Portrait, 15, 15, 15, 15, 3},
      {"uneven margins", QPageLayout::Portrait, 40, 10, 30, 25, 3},
      {"landscape, uneven", QPageLayout::Landscape, 12, 35, 20, 40, 3},
      {"twelve columns on a narrow page", QPageLayout::Portrait, 15, 60, 15, 15, 12},
  };
  for (const Case& C : Cases) {
    SCOPED_TRACE(C.Name);
    TTableReport Report;
    Report.Rows = 120;
    while (Report.Cols.size() < C.Columns)
      Report.Cols.push_back({QStringLiteral("Column%1").arg(Report.Cols.size() + 1), 2,
                             Qt::AlignLeft, {}});
    if (C.Columns > 3) Report.Cols[0].Width = 3;  // room for the row numbers counted below
    TReportPageSetup Setup;
    Setup.Orientation = C.Orientation;
    Setup.LeftMargin = C.Left;
    Setup.RightMargin = C.Right;
    Setup.TopMargin = C.Top;
    Setup.BottomMargin = C.Bottom;
    QString Path = PdfPath("margins.pdf");
    Print(Report, Setup, Path);
    auto Pages = WordBoxes(Path);
    ASSERT_GT(Pages.size(), 1);
    for (const TBoxPage& Page : Pages) {
      double MinX = 1e9, MinY = 1e9, MaxX = 0, MaxY = 0;
      for (const TWord& W : Page.Words) {
        MinX = std::min(MinX, W.X0);
        MinY = std::min(MinY, W.Y0);
        MaxX = std::max(MaxX, W.X1);
        MaxY = std::max(MaxY, W.Y1);
      }
      ASSERT_FALSE(Page.Words.isEmpty());
      // Inside the margins (a word's box may overhang its glyphs by a fraction of a point),
      // and reaching near them: text starts at the left margin, the right
      // aligned footer ends at the right one.
      EXPECT_GE(MinX, C.Left * PtPerMm - 1);
      EXPECT_LT(MinX, C.Left * PtPerMm + 3 * PtPerMm);
      EXPECT_LE(MaxX, Page.Width - C.Right * PtPerMm + 1);
      EXPECT_GT(MaxX, Page.Width - C.Right * PtPerMm - 3 * PtPerMm);
      EXPECT_GE(MinY, C.Top * PtPerMm - 1);
      EXPECT_LT(MinY, C.Top * PtPerMm + 5 * PtPerMm);
      EXPECT_LE(MaxY, Page.Height - C.Bottom * PtPerMm + 1);
      EXPECT_GT(MaxY, Page.Height - C.Bottom * PtPerMm - 8 * PtPerMm);
    }
    if (C.Columns == 12) {
      // The last column is still printed on every row: the table is narrowed to the page,
      // not cut off at its right edge.
      QString First = PageTexts(Path).value(0);
      EXPECT_EQ(First.count(QStringLiteral("C12")), RowNumbersIn(First).size());
    }
  }
}

// The whole plan is known before the first page is drawn (band heights only), so N is the real
// count whatever the report's estimate says: never "Page 1 of 4" on a one-page printout, never
// "Page 3 of 2".
TEST_F(ReportEngine, FooterTakesTheRealPageCountOverTheEstimate) {
  struct Case {
    int Rows, Estimate;
  };
  for (const Case C : {Case{10, 4}, Case{150, 2}, Case{150, 40}}) {
    SCOPED_TRACE(C.Estimate);
    TTableReport Report;
    Report.Rows = C.Rows;
    Report.Estimate = C.Estimate;
    const QString Path = PdfPath("estimate.pdf");
    const int Planned = Print(Report, TReportPageSetup{}, Path);
    const QStringList Pages = PageTexts(Path);
    ASSERT_EQ(Pages.size(), Planned);
    ASSERT_NE(Planned, C.Estimate);
    for (int P = 0; P < Planned; ++P)
      EXPECT_TRUE(Pages[P].contains(PageFooterText(P + 1, Planned))) << Pages[P].toStdString();
  }
}

// The same text in a narrow and in a wide column, on every row: the narrow one is cut with an
// ellipsis each time and the wide one never, so a text measured once is not reused for a
// column of another width.
TEST_F(ReportEngine, RepeatedTextIsCutPerColumnWidth) {
  class TRepeated : public TTableReport {
   public:
    QStringList RowTexts(int Row) const override {
      QStringList Texts = TTableReport::RowTexts(Row);
      Texts[1] = QStringLiteral("Overlongdescription");
      Texts[3] = Texts[1];
      return Texts;
    }
  } Report;
  Report.Rows = 120;
  Report.WithTotals = false;
  Report.Cols = {{"Number", 2, Qt::AlignLeft, {}},
                 {"Details", 8, Qt::AlignLeft, {}},
                 {"Amount", 2, Qt::AlignRight, {}},
                 {"Short", 1, Qt::AlignLeft, {}}};
  const int Planned = Print(Report, TReportPageSetup{}, PdfPath("repeated.pdf"));
  ASSERT_GT(Planned, 1);  // the texts come back on later pages too
  const QString All = PageTexts(PdfPath("repeated.pdf")).join(QString());
  EXPECT_EQ(All.count(QStringLiteral("Overlongdescription")), Report.Rows);
  EXPECT_EQ(All.count(QChar(0x2026)), Report.Rows);
}

TEST_F(ReportEngine, TotalsThatDoNotFitGoToAPageOfTheirOwn) {
  // Find the row count that fills page 1 exactly, then the totals band must move on.
  TTableReport Report;
  Report.Rows = 1;
  TReportPageSetup Setup;
  QPdfWriter Probe(PdfPath("probe.pdf"));
  Probe.setPageLayout(Setup.Layout());
  int Full = 0;
  for (int Rows = 1; Rows < 200; ++Rows) {
    Report.Rows = Rows;
    Report.WithTotals = false;
    TBandPainter Bands(Report, Setup, &Probe);
    if (Bands.Plan().PageCount() > 1) break;
    Full = Rows;
  }
  ASSERT_GT(Full, 10);
  Report.Rows = Full;
  Report.WithTotals = true;
  int Planned = Print(Report, Setup, PdfPath("totals.pdf"));
  QStringList Pages = PageTexts(PdfPath("totals.pdf"));
  ASSERT_EQ(Planned, 2);
  ASSERT_EQ(Pages.size(), 2);
  EXPECT_EQ(RowNumbersIn(Pages[0]).size(), Full);
  EXPECT_TRUE(RowNumbersIn(Pages[1]).isEmpty());
  EXPECT_TRUE(Pages[1].contains(QStringLiteral("Grand Total")));
  EXPECT_TRUE(Pages[1].contains(QStringLiteral("Page 2 of 2")));
}

TEST_F(ReportEngine, PagesComeOneByOneBetweenEventsAndTheRunCanBeCancelled) {
  TTableReport Report;
  Report.Rows = 400;
  TReportPageSetup Setup;
  {
    QPdfWriter Writer(PdfPath("all.pdf"));
    TPageRun Run(Report, Setup);
    QSignalSpy Pages(&Run, &TPageRun::PageProduced);
    QSignalSpy Done(&Run, &TPageRun::Finished);
    ASSERT_TRUE(Run.Start(&Writer));
    EXPECT_TRUE(Run.Busy());
    EXPECT_EQ(Pages.count(), 0);  // nothing is drawn before the event loop runs
    EXPECT_FALSE(Run.Start(&Writer));  // one run at a time
    ASSERT_TRUE(Done.wait(60000));
    EXPECT_TRUE(Done.at(0).at(0).toBool());
    ASSERT_EQ(Pages.count(), Run.PageCount());
    for (int I = 0; I < Pages.count(); ++I) EXPECT_EQ(Pages.at(I).at(0).toInt(), I + 1);
    EXPECT_FALSE(Run.Busy());
  }
  EXPECT_EQ(PageTexts(PdfPath("all.pdf")).size(), 8);

  {
    QPdfWriter Writer(PdfPath("cancelled.pdf"));
    TPageRun Run(Report, Setup);
    QSignalSpy Done(&Run, &TPageRun::Finished);
    QObject::connect(&Run, &TPageRun::PageProduced, &Run, [&Run](int Page) {
      if (Page == 2) Run.Cancel();
    });
    ASSERT_TRUE(Run.Start(&Writer));
    ASSERT_TRUE(Done.wait(60000));
    EXPECT_FALSE(Done.at(0).at(0).toBool());
    EXPECT_EQ(Run.PagesProduced(), 2);
    EXPECT_FALSE(Run.Busy());
    // No late step draws after the cancel.
    QCoreApplication::processEvents();
    EXPECT_EQ(Run.PagesProduced(), 2);
  }
  QStringList Cancelled = PageTexts(PdfPath("cancelled.pdf"));
  ASSERT_EQ(Cancelled.size(), 2);
  EXPECT_TRUE(Cancelled[1].contains(QStringLiteral("Page 2 of 8")));
}

TEST_F(ReportEngine, PageRangePrintsOnlyThosePages) {
  TTableReport Report;
  Report.Rows = 400;
  QPdfWriter Writer(PdfPath("range.pdf"));
  {
    TPageRun Run(Report, TReportPageSetup{});
    Run.SetPageRange(3, 5);
    ASSERT_TRUE(Run.RunToEnd(&Writer));
  }
  QStringList Pages = PageTexts(PdfPath("range.pdf"));
  ASSERT_EQ(Pages.size(), 3);
  EXPECT_TRUE(Pages[0].contains(QStringLiteral("Page 3 of 8")));
  EXPECT_TRUE(Pages[2].contains(QStringLiteral("Page 5 of 8")));
  EXPECT_FALSE(Pages[0].contains(QStringLiteral("Main Heading")));
}

}  // namespace

int main(int argc, char** argv) {
  QGuiApplication App(argc, argv);
  ::testing::InitGoogleTest(&argc, argv);
  return RUN_ALL_TESTS();
}
