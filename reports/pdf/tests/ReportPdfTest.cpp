// Our PDF writer against Qt's PDF output of the same band report: the same words in the same
// order at the same places on the same pages, readable fonts, and pages that render.
#include <gtest/gtest.h>

#include <QGuiApplication>
#include <QImage>
#include <QPdfWriter>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>

#include "PageRun.h"
#include "PdfDocument.h"
#include "ReportPdf.h"

namespace {

// A worksheet-like report: accented Windows-1252 texts, parentheses and a backslash, a
// coloured column, grey rows, subtotals and totals.
class TSheet : public TBandReport {
 public:
  // 120 rows give several pages and put subtotals at rows 24, 49, 74 and 99.
  int Rows = 120;
  bool Gridlines = false;
  QString Title = QStringLiteral("Kasse – Café Müller");
  QString LastAmount;  // the last row's amount when set
  TReportTitles Titles() const override {
    return {Title, QStringLiteral("Übertrag €"), QStringLiteral("Printed: 13/12/2026"), {"Information (line) one"}};
  }
  QVector<TReportColumn> Columns() const override {
    return {{"No.", 1, Qt::AlignLeft, {}},
            {"Details", 4, Qt::AlignLeft, QColor(0, 0, 160)},
            {"Amount", 2, Qt::AlignRight, {}}};
  }
  int RowCount() const override { return Rows; }
  QStringList RowTexts(int Row) const override {
    static const QStringList Details{QStringLiteral("Café – Übertrag €"), QStringLiteral("Paper (A4) \\ 500"),
                                     QStringLiteral("Office stationery")};
    if (RowKind(Row) == TRowKind::Subtotal) return {"", "Subtotal", QStringLiteral("%1.50").arg(Row)};
    // Rows are labelled with four digits, row 0 as "R0001"; the amount is (Row + 1) × 1234, row 2
    // giving "3702.00", unless LastAmount replaces the last one.
    return {QStringLiteral("R%1").arg(Row + 1, 4, 10, QChar('0')), Details[Row % 3],
            Row == Rows - 1 && !LastAmount.isEmpty() ? LastAmount : QStringLiteral("%1.00").arg((Row + 1) * 1234)};
  }
  TRowKind RowKind(int Row) const override { return Row % 25 == 24 ? TRowKind::Subtotal : TRowKind::Detail; }
  // Every seventh row is grey: rows 6, 13, 20 and so on.
  QColor RowBackground(int Row) const override { return Row % 7 == 6 ? QColor(201, 201, 201) : QColor(); }
  TReportStyle Style() const override { return {Gridlines, true}; }
  QStringList Totals() const override { return {"120", "", "99,999.00"}; }
  bool DrawsOwnBands() const override { return false; }
};

struct TWord {
  QString Text;
  double X0, Y0, X1, Y1;  // points from the page's top left
};

// Runs a tool to the end and expects exit code 0; on a failing exit its error output goes into the
// failure message.
QString Tool(const QString& Program, const QStringList& Args, QString* Errors = nullptr) {
  QProcess P;
  P.start(Program, Args);
  EXPECT_TRUE(P.waitForFinished(-1)) << qPrintable(Program);
  EXPECT_EQ(P.exitCode(), 0) << qPrintable(Program) << ": " << P.readAllStandardError().toStdString();
  if (Errors) *Errors = QString::fromUtf8(P.readAllStandardError());
  return QString::fromUtf8(P.readAllStandardOutput());
}

// The words of each page as pdftotext finds them.
QVector<QVector<TWord>> Words(const QString& Pdf) {
  // Matches the word elements of pdftotext's bounding-box output.
  static const QRegularExpression WordRe(
      R"re(<word xMin="([\d.]+)" yMin="([\d.]+)" xMax="([\d.]+)" yMax="([\d.]+)">([^<]*)</word>)re");
  QVector<QVector<TWord>> Pages;
  // The chunk after the last page has no page element and is skipped below.
  const QStringList Chunks = Tool("pdftotext", {"-bbox", Pdf, "-"}).split("</page>");
  for (const QString& Chunk : Chunks) {
    if (!Chunk.contains("<page ")) continue;
    Pages.push_back({});
    for (auto It = WordRe.globalMatch(Chunk); It.hasNext();) {
      auto M = It.next();
      QString Text = M.captured(5);
      // Entities in the word text are turned back into characters before comparison.
      Text.replace("&amp;", "&").replace("&lt;", "<").replace("&gt;", ">").replace("&quot;", "\"");
      Pages.back().push_back({Text, M.captured(1).toDouble(), M.captured(2).toDouble(),
                              M.captured(3).toDouble(), M.captured(4).toDouble()});
    }
    // Reading order: lines from the top (words whose bottoms lie within 2 pt), each left to
    // right; pdftotext's own order follows columns it guesses.
    QVector<TWord>& Page = Pages.back();
    std::sort(Page.begin(), Page.end(), [](const TWord& A, const TWord& B) { return A.Y1 < B.Y1; });
    for (int Start = 0; Start < Page.size();) {
      int End = Start + 1;
      while (End < Page.size() && Page[End].Y1 - Page[Start].Y1 < 2) ++End;
      std::sort(Page.begin() + Start, Page.begin() + End,
                [](const TWord& A, const TWord& B) { return A.X0 < B.X0; });
      Start = End;
    }
  }
  return Pages;
}

// Words joined by single spaces, so texts compare by words and order only.
QString PageText(const QVector<TWord>& Page) {
  QStringList Texts;
  for (const TWord& W : Page) Texts << W.Text;
  return Texts.join(' ');
}

class ReportPdf : public ::testing::Test {
 protected:
  QTemporaryDir Dir;
  // QB_KEEP_PDF=1 keeps the files (PDFs and rendered pages) for a look.
  void SetUp() override {
    if (qEnvironmentVariableIsSet("QB_KEEP_PDF")) {
      Dir.setAutoRemove(false);
      std::printf("PDFs in %s\n", qPrintable(Dir.path()));
    }
  }
  // The reference file: the same report through TPageRun into Qt's PDF writer, with the same page
  // range.
  QString Qt(const TBandReport& R, const TReportPageSetup& Setup, const char* Name, int First = 0, int Last = 0) {
    const QString Path = Dir.filePath(Name);
    QPdfWriter Writer(Path);
    TPageRun Run(R, Setup);
    Run.SetPageRange(First, Last);
    EXPECT_TRUE(Run.RunToEnd(&Writer));
    return Path;
  }
  QString Ours(const TBandReport& R, const TReportPageSetup& Setup, const char* Name, int First = 0, int Last = 0) {
    const QString Path = Dir.filePath(Name);
    // Also checks that the report passes DirectPdfFits, since the writer is meant only for such
    // reports.
    EXPECT_TRUE(DirectPdfFits(R, Setup));
    EXPECT_TRUE(WriteReportPdf(R, Setup, Path, "Test", First, Last));
    return Path;
  }
};
}  // namespace

TEST_F(ReportPdf, SameWordsInTheSameOrderAndPlacesAsQtsOutput) {
  struct Case {
    const char* Name;
    QPageLayout::Orientation Orientation;
    bool Gridlines;
    int First, Last;
    const char* Font;
  } Cases[] = {
      {"portrait", QPageLayout::Portrait, false, 0, 0, "Arial"},
      {"landscape with gridlines", QPageLayout::Landscape, true, 0, 0, "Arial"},
      {"pages 2 to 3", QPageLayout::Portrait, false, 2, 3, "Arial"},
      {"serif", QPageLayout::Portrait, true, 0, 0, "Times New Roman"},
      {"monospaced", QPageLayout::Landscape, false, 0, 0, "Courier New"},
  };
  for (const Case& C : Cases) {
    SCOPED_TRACE(C.Name);
    TSheet Sheet;
    Sheet.Gridlines = C.Gridlines;
    TReportPageSetup Setup;
    Setup.Orientation = C.Orientation;
    Setup.FontFamily = C.Font;
    Setup.LeftMargin = 25;
    Setup.TopMargin = 20;
    // Both files are written over the same names for each case; each is read before the next case
    // writes again.
    const auto Expected = Words(Qt(Sheet, Setup, "qt.pdf", C.First, C.Last));
    const auto Got = Words(Ours(Sheet, Setup, "ours.pdf", C.First, C.Last));
    ASSERT_EQ(Got.size(), Expected.size());
    // At least three pages for the whole report, two for the range 2 to 3.
    ASSERT_GE(Got.size(), C.First > 0 ? 2 : 3);
    // The total page count, needed for "Page x of N" even when only a range is written.
    const int N = TBandPainter(Sheet, Setup, 1200).Plan().PageCount();
    for (int P = 0; P < Got.size(); ++P) {
      SCOPED_TRACE(P + 1);
      const QString Text = PageText(Got[P]);
      EXPECT_EQ(Text, PageText(Expected[P]));
      const int Page = (C.First > 0 ? C.First : 1) + P;
      EXPECT_TRUE(Text.contains(QStringLiteral("Page %1 of %2").arg(Page).arg(N))) << qPrintable(Text.right(80));
      EXPECT_TRUE(Text.contains("No. Details Amount"));
      // The titles appear on the first page only.
      EXPECT_EQ(Text.contains("Kasse – Café Müller Übertrag €"), Page == 1);
      // Positions are paired word by word, which only lines up when both pages have the same
      // number of words.
      if (Got[P].size() != Expected[P].size()) continue;
      // Each word starts or ends where Qt's does (Qt kerns pairs such as "11", which moves
      // the start of a right-aligned figure), and stands on the same baseline. pdftotext's
      // boxes reach from the font's ascent to its descent, and the standard fonts' ascents
      // differ from Liberation's, so the bottoms are compared: the descents of Helvetica and
      // Times match within 0.01 em, Courier's is 0.14 em shorter. Boxes of one font size
      // must move by one amount.
      const bool Mono = QString(C.Font).startsWith("Courier");
      // Boxes are grouped by height in half points: a height of 8.3 lands in group 17.
      QHash<int, QPair<double, double>> Shift;  // per box height: least and most
      for (int I = 0; I < Got[P].size(); ++I) {
        const TWord &G = Got[P][I], &E = Expected[P][I];
        EXPECT_TRUE(std::abs(G.X0 - E.X0) < 1 || std::abs(G.X1 - E.X1) < 1)
            << qPrintable(G.Text) << " at " << G.X0 << ".." << G.X1 << ", Qt's at " << E.X0 << ".." << E.X1;
        const double Dy = G.Y1 - E.Y1, Height = E.Y1 - E.Y0;
        // Courier gets a quarter of the box height because its descent is 0.14 em shorter; the
        // others must share the baseline within half a point.
        EXPECT_LT(std::abs(Dy), Mono ? Height / 4 : 0.5) << qPrintable(G.Text);
        auto It = Shift.find(qRound(Height * 2));
        if (It == Shift.end()) It = Shift.insert(qRound(Height * 2), {Dy, Dy});
        auto& [Least, Most] = *It;
        Least = std::min(Least, Dy);
        Most = std::max(Most, Dy);
      }
      // Within one font size all words must move by nearly the same amount.
      for (auto [Least, Most] : Shift) EXPECT_LT(Most - Least, 0.5);
    }
    QStringList Pages;
    for (const auto& Page : Got) Pages << PageText(Page);
    const QString All = Pages.join(' ');
    if (C.First == 0) {
      EXPECT_TRUE(All.contains("Café – Übertrag €"));
      EXPECT_TRUE(All.contains("Paper (A4) \\ 500"));
      // On the last page the totals row runs straight into the footer.
      EXPECT_TRUE(Pages.last().contains(QRegularExpression(R"(\b120 99,999.00 Page)"))) << qPrintable(Pages.last().right(100));
    }
  }
}

// Copies are pages of the file, collated; Progress hears every page and can stop the writing.
TEST_F(ReportPdf, CopiesCollatedAndAStopOnTheWay) {
  TSheet Sheet;
  TReportPageSetup Setup;
  const int N = TBandPainter(Sheet, Setup, 1200).Plan().PageCount();
  ASSERT_GE(N, 3);
  const QString Path = Dir.filePath("copies.pdf");
  std::vector<std::pair<int, int>> Heard;
  // Pages 2 to 3 twice over gives four pages, so Progress hears a total of 4.
  ASSERT_TRUE(WriteReportPdf(Sheet, Setup, Path, "Test", 2, 3, 2, [&](int Done, int Total) {
    Heard.push_back({Done, Total});
    return true;
  }));
  EXPECT_EQ(Heard, (std::vector<std::pair<int, int>>{{1, 4}, {2, 4}, {3, 4}, {4, 4}}));
  QStringList Footers;
  for (const auto& Page : Words(Path)) {
    const QRegularExpressionMatch M = QRegularExpression(R"(Page (\d+) of)").match(PageText(Page));
    Footers << M.captured(1);
  }
  EXPECT_EQ(Footers, (QStringList{"2", "3", "2", "3"}));

  int Calls = 0;
  // All pages three times over; Progress answers true on its first call and false on its second,
  // so writing stops after two pages.
  EXPECT_FALSE(WriteReportPdf(Sheet, Setup, Dir.filePath("stopped.pdf"), "Test", 0, 0, 3, [&](int, int) {
    return ++Calls < 2;
  }));
  EXPECT_EQ(Calls, 2);
  // The busy mark must be cleared after a stop too.
  EXPECT_FALSE(ReportBusy(Sheet));
}

// The standard fonts, not embedded, and a page that renders with ink where Qt's has it.
TEST_F(ReportPdf, UsesStandardFontsAndRenders) {
  TSheet Sheet;
  Sheet.Gridlines = true;
  TReportPageSetup Setup;
  const QString Mine = Ours(Sheet, Setup, "ours.pdf");
  // Only the report's own file is listed; Qt's embeds fonts.
  const QString Fonts = Tool("pdffonts", {Mine});
  // name, type, encoding, embedded
  for (const char* Name : {"Helvetica", "Helvetica-Bold", "Helvetica-Oblique", "Helvetica-BoldOblique"})
    EXPECT_TRUE(Fonts.contains(QRegularExpression(QStringLiteral(R"(\n%1 +Type 1 +WinAnsi +no )").arg(Name))))
        << Name << "\n" << qPrintable(Fonts);
  // Two header lines and one line each for the four Helvetica styles, so no other font is in the
  // file.
  EXPECT_EQ(Fonts.count('\n'), 6) << qPrintable(Fonts);

  const QString Theirs = Qt(Sheet, Setup, "qt.pdf");
  // Renders the first page at 100 dpi and counts pixels darker than mid grey.
  auto Ink = [&](const QString& Pdf, const char* Png) {
    QString Errors;
    Tool("pdftoppm", {"-r", "100", "-f", "1", "-l", "1", "-png", "-singlefile", Pdf, Dir.filePath(Png)}, &Errors);
    EXPECT_TRUE(Errors.isEmpty()) << qPrintable(Errors);
    const QImage Page(Dir.filePath(Png) + ".png");
    EXPECT_FALSE(Page.isNull());
    int Dark = 0;
    for (int Y = 0; Y < Page.height(); ++Y)
      for (int X = 0; X < Page.width(); ++X) Dark += qGray(Page.pixel(X, Y)) < 128;
    return Dark;
  };
  const int Mine100 = Ink(Mine, "ours"), Theirs100 = Ink(Theirs, "qt");
  EXPECT_GT(Theirs100, 1000);
  // Ink within 20% of Qt's rendering of the same page.
  EXPECT_NEAR(Mine100, Theirs100, Theirs100 * 0.2);
}

TEST_F(ReportPdf, FitsOnlyStandardFamiliesWindowsTextAndReportsWithoutOwnBands) {
  struct OwnBands : TSheet {
    bool DrawsOwnBands() const override { return true; }
  };
  struct Case {
    const char* Name;
    const char* Font;
    const char* Title;
    const char* LastAmount;
    bool Own;
    bool Fits;
  } Cases[] = {
      {"Arial", "Arial", "Café", "", false, true},
      {"Liberation Serif", "Liberation Serif", "Café", "", false, true},
      {"a family no standard font matches", "DejaVu Sans", "Café", "", false, false},
      {"a title outside Windows-1252", "Arial", "Kasse \u0141\u00F3d\u017A", "", false, false},
      {"a currency sign outside it in the rows", "Arial", "Café", "\u20B9 12.00", false, false},
      {"a report drawing its own bands", "Arial", "Café", "", true, false},
  };
  for (const Case& C : Cases) {
    SCOPED_TRACE(C.Name);
    TSheet Plain;
    OwnBands Own;
    // One reference, so each case sets the title and last amount on whichever report it tests.
    TSheet& R = C.Own ? Own : Plain;
    R.Title = QString::fromUtf8(C.Title);
    R.LastAmount = QString::fromUtf8(C.LastAmount);
    TReportPageSetup Setup;
    Setup.FontFamily = C.Font;
    EXPECT_EQ(DirectPdfFits(R, Setup), C.Fits);
  }
}

TEST(PdfWriter, NumbersStringsAndAFileThatCannotBeWritten) {
  struct Case {
    double Value;
    const char* Text;
  } Numbers[] = {{0, "0"}, {12.5, "12.5"}, {-3.456, "-3.46"}, {0.004, "0"}, {-0.004, "0"}, {841.89, "841.89"},
                 {1e6, "1000000"}};
  for (const Case& C : Numbers) {
    QByteArray Out;
    AppendPdfNumber(Out, C.Value);
    EXPECT_EQ(Out, C.Text) << C.Value;
  }
  QByteArray S;
  AppendPdfString(S, QStringLiteral("(a\\b) €é\u0141\t"));
  // Parentheses and the backslash are escaped, € and é become their Windows-1252 bytes, Ł becomes
  // '?' and the tab a space.
  EXPECT_EQ(S, QByteArray("(\\(a\\\\b\\) \x80\xE9? )"));

  TSheet Sheet;
  // Open fails on an unwritable path, so the call returns false before the report is ever marked
  // busy.
  EXPECT_FALSE(WriteReportPdf(Sheet, {}, "/nonexistent-folder/x.pdf", "Test"));
  EXPECT_FALSE(ReportBusy(Sheet));
}

int main(int argc, char** argv) {
  // A GUI application is needed for QFontInfo and QRawFont, which the font mapping uses.
  QGuiApplication App(argc, argv);
  ::testing::InitGoogleTest(&argc, argv);
  return RUN_ALL_TESTS();
}
