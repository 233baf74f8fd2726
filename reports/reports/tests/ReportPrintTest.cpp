// The four reports printed to PDF and read back with pdftotext -layout: the lines in order, their
// indents, the sign prefixes, the bars and "Page n of N" on every page.
#include <gtest/gtest.h>

#include <QGuiApplication>
#include <QPdfWriter>
#include <QProcess>
#include <QRegularExpression>
#include <map>
#include <set>
#include <QTemporaryDir>

#include "GeneratedBook.h"
#include "LineReport.h"
#include "BandPainter.h"
#include "PageRun.h"

namespace {

QStringList PdfPages(const QString& Pdf) {
  QProcess P;
  P.start(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), Pdf, QStringLiteral("-")});
  EXPECT_TRUE(P.waitForFinished(-1));
  EXPECT_EQ(P.exitCode(), 0) << P.readAllStandardError().toStdString();
  QStringList Pages = QString::fromUtf8(P.readAllStandardOutput()).split(QChar('\f'));
  if (!Pages.isEmpty() && Pages.last().trimmed().isEmpty()) Pages.removeLast();
  return Pages;
}

// The words of each page with their boxes (points), in the order they were drawn.
struct TWord {
  QString Text;
  double X0, X1, Y0;
};
struct TBoxPage {
  double Width = 0;
  std::vector<TWord> Words;
};

std::vector<TBoxPage> PdfWords(const QString& Pdf) {
  QProcess P;
  P.start(QStringLiteral("pdftotext"), {QStringLiteral("-bbox"), Pdf, QStringLiteral("-")});
  EXPECT_TRUE(P.waitForFinished(-1));
  const QString Html = QString::fromUtf8(P.readAllStandardOutput());
  std::vector<TBoxPage> Pages;
  static const QRegularExpression Item(
      QStringLiteral(R"re(<page width="([\d.]+)"|<word xMin="([\d.]+)" yMin="([\d.]+)" xMax="([\d.]+)" yMax="[\d.]+">([^<]*)</word>)re"));
  for (auto It = Item.globalMatch(Html); It.hasNext();) {
    const auto M = It.next();
    if (!M.captured(1).isEmpty()) {
      Pages.push_back({M.captured(1).toDouble(), {}});
    } else if (!Pages.empty()) {
      QString W = M.captured(5);
      W.replace(QStringLiteral("&amp;"), QStringLiteral("&")).replace(QStringLiteral("&lt;"), QStringLiteral("<"));
      Pages.back().Words.push_back({W, M.captured(2).toDouble(), M.captured(4).toDouble(), M.captured(3).toDouble()});
    }
  }
  return Pages;
}

// Where a printed line's label starts and its amount ends, in points.
struct TPlaced {
  int Page = -1;
  double LabelAt = -1, ValueEnd = -1;
};
class ReportPrint : public ::testing::Test {
 protected:
  TRegionalScope Regional;
  GeneratedBook B;
  QTemporaryDir Dir;

  void SetUp() override {
    if (qEnvironmentVariableIsSet("QB_KEEP_PDF")) {
      Dir.setAutoRemove(false);
      std::printf("PDFs in %s\n", qPrintable(Dir.path()));
    }
  }

  QStringList Print(TLineReport& R, const char* Name, int& Planned) {
    R.FileName = QStringLiteral("Generated");
    R.SubTitle = QStringLiteral("All Transactions");
    PrepareReport(B.L, R);
    const QString Path = Dir.filePath(QString::fromLatin1(Name));
    QPdfWriter Writer(Path);
    TPageRun Run(R, R.Setup);
    EXPECT_TRUE(Run.RunToEnd(&Writer));
    Planned = Run.PageCount();
    return PdfPages(Path);
  }

  // Finds the labels in reading order, each amount on its label's baseline, and notes where the
  // line stands.
  std::vector<TPlaced> Place(const TReportContent& C, const std::vector<TBoxPage>& Pages) {
    std::vector<TPlaced> Out;
    std::size_t Page = 0, Word = 0;
    for (const TReportLine& Line : C.Lines) {
      TPlaced P;
      const QStringList Want = QString::fromStdString(Line.Label).split(QChar(' '), Qt::SkipEmptyParts);
      const QString Amount = QString::fromStdString(Line.Text);
      for (; !Want.isEmpty() && Page < Pages.size() && P.Page < 0; ++Page, Word = 0) {
        const std::vector<TWord>& W = Pages[Page].Words;
        for (; Word + Want.size() <= W.size(); ++Word) {
          bool Match = true;
          for (int K = 0; K < Want.size() && Match; ++K) Match = W[Word + K].Text == Want[K];
          if (!Match) continue;
          P.Page = int(Page);
          P.LabelAt = W[Word].X0;
          for (const TWord& A : W)
            if (!Amount.isEmpty() && A.Text == Amount && std::abs(A.Y0 - W[Word].Y0) < 0.5) P.ValueEnd = A.X1;
          EXPECT_TRUE(Amount.isEmpty() || P.ValueEnd > 0) << "no amount beside " << Line.Label << ": " << Line.Text;
          Word += Want.size();
          break;
        }
        if (P.Page >= 0) break;
      }
      EXPECT_TRUE(Want.isEmpty() || P.Page >= 0) << "line not found in order: " << Line.Label << " " << Line.Text;
      Out.push_back(P);
    }
    return Out;
  }
};

TEST_F(ReportPrint, FourReportsReadBack) {
  struct TCase {
    const char* Name;
    TReportKind Kind;
    bool Detailed;
  };
  const TCase Cases[] = {{"pl-basic.pdf", TReportKind::ProfitLoss, false},
                         {"pl-detailed.pdf", TReportKind::ProfitLoss, true},
                         {"asset-basic.pdf", TReportKind::Asset, false},
                         {"asset-detailed.pdf", TReportKind::Asset, true}};
  for (const TCase& Case : Cases) {
    SCOPED_TRACE(Case.Name);
    std::unique_ptr<TLineReport> R;
    if (Case.Kind == TReportKind::ProfitLoss) R = std::make_unique<TProfitLossRep>();
    else R = std::make_unique<TAssetRep>();
    R->Options.Detailed = Case.Detailed;
    int Planned = 0;
    const QStringList Pages = Print(*R, Case.Name, Planned);
    ASSERT_EQ(Pages.size(), Planned);
    const TReportContent& C = R->Content();
    const bool PL = Case.Kind == TReportKind::ProfitLoss;

    // Title on the first page.
    EXPECT_TRUE(Pages[0].contains(QStringLiteral("Filename - Generated")));
    EXPECT_TRUE(Pages[0].contains(QStringLiteral("Printed: ")));
    EXPECT_TRUE(Pages[0].contains(PL ? QStringLiteral("Profit/(Loss) Report") : QStringLiteral("Asset Report")));
    EXPECT_TRUE(Pages[0].contains(QStringLiteral("All Transactions")));
    // Once, in the title band of the first page (as the guide says).
    for (int P = 1; P < Pages.size(); ++P)
      EXPECT_FALSE(Pages[P].contains(QStringLiteral("Filename - ")) || Pages[P].contains(QStringLiteral("Printed: ")))
          << "page " << P + 1;

    // Every line in order; labels indented by kind, amounts ending by kind.
    const std::vector<TBoxPage> Boxes = PdfWords(Dir.filePath(QString::fromLatin1(Case.Name)));
    ASSERT_EQ(int(Boxes.size()), Planned);
    const std::vector<TPlaced> At = Place(C, Boxes);
    std::map<TLineKind, std::vector<double>> LabelCols, ValueEnds;
    for (std::size_t I = 0; I < At.size(); ++I) {
      if (At[I].Page < 0) continue;
      LabelCols[C.Lines[I].Kind].push_back(At[I].LabelAt);
      if (At[I].ValueEnd >= 0) ValueEnds[C.Lines[I].Kind].push_back(At[I].ValueEnd);
    }
    // Every line of a kind starts (or ends) at one place, within half a point.
    auto Col = [&](TLineKind K, std::map<TLineKind, std::vector<double>>& M) {
      const std::vector<double>& V = M[K];
      EXPECT_FALSE(V.empty()) << LineKindName(K);
      if (V.empty()) return -1.0;
      const auto [Lo, Hi] = std::minmax_element(V.begin(), V.end());
      EXPECT_LT(*Hi - *Lo, 0.5) << LineKindName(K) << " lines not in one column";
      return *Lo;
    };
    const double CatCol = Col(TLineKind::Category, LabelCols);
    const double MainCol = Col(Case.Detailed ? TLineKind::MainHeading : TLineKind::Main, LabelCols);
    EXPECT_LT(CatCol, MainCol);
    EXPECT_EQ(Col(TLineKind::CategoryTotal, LabelCols), CatCol);
    const double AccountEnd = Col(Case.Detailed ? TLineKind::Sub : TLineKind::Main, ValueEnds);
    EXPECT_GT(Col(TLineKind::CategoryTotal, ValueEnds), AccountEnd) << "category totals stand further right";
    if (Case.Detailed) {
      EXPECT_LT(MainCol, Col(TLineKind::Sub, LabelCols));
      EXPECT_EQ(Col(TLineKind::MainTotal, ValueEnds), AccountEnd);
    }

    // Signs and bars.
    QString All = Pages.join(QChar('\n'));
    for (const TReportLine& Line : C.Lines) {
      if (Line.Kind != TLineKind::CategoryTotal) continue;
      const QString Printed = QString::fromStdString(Line.Text);
      // A zero neither adds nor takes away: no sign.
      EXPECT_EQ(PL && *Line.Amount != 0, Printed[0] == '+' || Printed[0] == '-') << Line.Text;
      EXPECT_TRUE(All.contains(QString::fromStdString(Line.Label) + QStringLiteral(" ")));
      EXPECT_TRUE(All.contains(Printed)) << Line.Text;
    }
    const QStringList Bars = PL ? QStringList{"GROSS PROFIT", "OPERATING PROFIT", "INCLUDING OTHER INCOME/EXPENSE",
                                              "NET PROFIT/(LOSS) AFTER TAX"}
                                : QStringList{"ASSETS", "TOTAL ASSET VALUE", "CAPITAL FUNDS", "TOTAL FUNDS",
                                              "ACTUAL FUNDS", "TOTAL ACTUAL FUNDS"};
    int From = 0;
    for (const QString& Bar : Bars) {
      const int At = All.indexOf(QRegularExpression(QStringLiteral("\\b") + QRegularExpression::escape(Bar) + QStringLiteral("\\b")), From);
      EXPECT_GE(At, 0) << Bar.toStdString();
      From = std::max(From, At);
    }
    for (std::size_t I = 0, K = 0; I < C.Lines.size(); ++I) {
      if (C.Lines[I].Kind != TLineKind::Bar) continue;
      EXPECT_EQ(*C.Lines[I].Amount, C.Subtotals[K++]);
      EXPECT_TRUE(All.contains(QString::fromStdString(C.Lines[I].Text)));
    }

    // "Page n of N" at the right of every page, N the pages there are.
    if (Case.Detailed) {
      EXPECT_GT(Pages.size(), 1) << "the detailed reports run over several pages";
    }
    for (int P = 0; P < Pages.size(); ++P) {
      const QString Footer = QStringLiteral("Page %1 of %2").arg(P + 1).arg(Pages.size());
      const QStringList Rows = Pages[P].trimmed().split(QChar('\n'));
      EXPECT_TRUE(Rows.last().trimmed() == Footer) << "page " << P + 1 << ": " << Rows.last().toStdString();
      // Drawn last, ending at the right margin.
      const std::vector<TWord>& W = Boxes[P].Words;
      ASSERT_GE(W.size(), 4u);
      EXPECT_EQ(W[W.size() - 4].Text, QStringLiteral("Page"));
      EXPECT_GT(W[W.size() - 4].X0, Boxes[P].Width / 2);
      EXPECT_NEAR(W.back().X1, Boxes[P].Width - 15 / 25.4 * 72, 2) << "footer on the right";
    }
    EXPECT_GE(Pages.size(), R->PageEstimate());
  }
}

// The footer's N and the page count the preview prints by are worked out before the pages are
// laid out: they must be the pages there are. Default categories on A4 portrait, with a growing
// number of main accounts, puts the last bar just past a page break somewhere on the way.
TEST(ReportPages, EstimateIsThePagesLaidOut) {
  TRegionalScope Regional;
  for (const bool Detailed : {false, true})
    for (int Mains = 1; Mains <= 60; ++Mains) {
      SCOPED_TRACE(std::string(Detailed ? "detailed, " : "basic, ") + std::to_string(Mains) + " main accounts");
      BookFixture B;
      B.AddBook(0, "Bank");
      B.AddGroup(0, "Shop");
      for (int I = 0; I < Mains; ++I) {
        // Spread over the income and expense categories of classes 1 to 4 and 5 to 6.
        const TCatRec& Cat = B.L.Cats.Items(I % B.L.Cats.Count());
        B.AddMain(100 * (I + 1), "Account " + std::to_string(I + 1), Cat.Kind, Cat.CatID);
        B.AddSub(100 * (I + 1), 1, "Sub", Cat.Kind);
        B.AddTrans({I + 1, '0', Cat.Kind, BookFixture::D0, 0, "", 100 * (I + 1), 1, 0, 10.0 + I});
      }
      B.Open();
      for (const TReportKind Kind : {TReportKind::ProfitLoss, TReportKind::Asset}) {
        std::unique_ptr<TLineReport> R;
        if (Kind == TReportKind::ProfitLoss) R = std::make_unique<TProfitLossRep>();
        else R = std::make_unique<TAssetRep>();
        R->Options.Detailed = Detailed;
        PrepareReport(B.L, *R);
        const TBandPainter Laid(*R, R->Setup, 1200);
        ASSERT_EQ(R->PageEstimate(), Laid.Plan().PageCount()) << (Kind == TReportKind::ProfitLoss ? "P&L" : "Asset");
      }
    }
}

}  // namespace

int main(int argc, char** argv) {
  QGuiApplication App(argc, argv);
  ::testing::InitGoogleTest(&argc, argv);
  return RUN_ALL_TESTS();
}

// The date and time of printing in the regional formats, not a time picture of the code's own.
TEST_F(ReportPrint, PrintedLineInTheRegionalFormats) {
  TRegionalSettings S;
  S.ShortDateFormat = "dd.MM.yyyy";
  S.ShortTimeFormat = "HH:mm";
  S.DecimalSeparator = ",";
  S.ThousandSeparator = ".";
  InitMoneyFormat(S);
  TProfitLossRep R;
  R.Printed = QDateTime(QDate(2026, 3, 5), QTime(13, 19));
  int Planned = 0;
  const QStringList Pages = Print(R, "pl-regional.pdf", Planned);
  ASSERT_FALSE(Pages.isEmpty());
  EXPECT_TRUE(Pages[0].contains(QStringLiteral("Printed: 05.03.2026 13:19"))) << Pages[0].left(300).toStdString();
  S.ShortDateFormat = "M/d/yyyy";
  S.ShortTimeFormat = "h:mm tt";
  InitMoneyFormat(S);
  TProfitLossRep Us;
  Us.Printed = R.Printed;
  const QStringList UsPages = Print(Us, "pl-us.pdf", Planned);
  EXPECT_TRUE(UsPages[0].contains(QStringLiteral("Printed: 3/5/2026 1:19 PM"))) << UsPages[0].left(300).toStdString();
}
