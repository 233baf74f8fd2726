// Compared reports through the dialog: every line and bar of both amount columns against sums
// worked out from the transactions of each range (the ranges worked out here too), for the
// Profit & Loss report and the Asset report at the two range ends, under account and group
// selections; the landscape offer for a report too wide for portrait; "Export to Spreadsheet...".
#include <gtest/gtest.h>

#include <QApplication>
#include <QComboBox>
#include <QCheckBox>
#include <QListWidget>
#include <QMessageBox>
#include <QTimer>
#include <cmath>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <fstream>
#include <sstream>

#include "DateBox.h"
#include "GeneratedBook.h"
#include "ReportsDialog.h"
#include "Selections.h"

namespace {

QDate ToQDate(TDateTime D) { return QDate(1899, 12, 30).addDays(qint64(D)); }
TDateTime Day(const QDate& D) { return TDateTime(QDate(1899, 12, 30).daysTo(D)); }

class ReportCompare : public ::testing::Test {
 protected:
  TRegionalScope Regional;
  GeneratedBook B;
  std::vector<TReportContent> Runs;
  std::vector<bool> Landscape;
  int Asked = 0;
  bool AnswerLandscape = true;

  TReportsHost Host() {
    TReportsHost H;
    H.Output = [this](TLineReport& R, bool, QWidget*) {
      Runs.push_back(R.Content());
      Landscape.push_back(R.Landscape());
      return true;
    };
    H.AskLandscape = [this] {
      ++Asked;
      return AnswerLandscape;
    };
    return H;
  }

  // One column's expected figure of a line, from the sums of its range.
  std::optional<Currency> Want(const TReportLine& Line, const TExpected& E, const TCatRec* Cat) {
    auto At = [](const auto& Map, const auto& Key) { return Map.count(Key) ? Map.at(Key) : 0; };
    const TLineSource& S = Line.Source;
    switch (Line.Kind) {
      case TLineKind::Main:
        return S.BookNo >= 0 ? At(E.Book, S.BookNo) : At(E.Main, S.MainActNo);
      case TLineKind::MainTotal: return At(E.Main, S.MainActNo);
      case TLineKind::Sub: return At(E.Sub, std::make_pair(int(S.MainActNo), int(S.SubActNo)));
      case TLineKind::CategoryTotal: {
        Currency T = 0;
        for (const TMainActRec* M : B.L.MainActs.MasterList())
          if (M->CatID == Cat->CatID && M->InSelection) T += At(E.Main, M->ActNo);
        return T;
      }
      default: return std::nullopt;
    }
  }

  // Every line and bar of a compared report against the two ranges' sums.
  void Check(const TReportContent& C, TReportKind Kind, TDateSpan Now, TDateSpan Then, const std::string& What) {
    SCOPED_TRACE(What);
    ASSERT_TRUE(C.Compared);
    const TExpected E[2] = {B.Expect(Now.From, Now.To), B.Expect(Then.From, Then.To)};
    Currency Class[2][7] = {};
    const TCatRec* Cat = nullptr;
    int Checked = 0;
    for (const TReportLine& Line : C.Lines) {
      if (Line.Kind == TLineKind::Category) Cat = &B.L.Cats.FindByID(Line.Source.CatID);
      const std::optional<Currency> W0 = Want(Line, E[0], Cat), W1 = Want(Line, E[1], Cat);
      if (!W0) continue;
      ++Checked;
      EXPECT_EQ(Line.Amount, W0) << Line.Label;
      EXPECT_EQ(Line.Compare, W1) << Line.Label;
      EXPECT_EQ(LineDifference(Line), *W0 - *W1) << Line.Label;
      EXPECT_EQ(PercentChangeText(Line), *W1 == 0 ? "n/a" : FormatFloatFixed(double(*W0 - *W1) / std::abs(double(*W1)) * 100, 1, false) + "%");
      if (Line.Kind == TLineKind::CategoryTotal)
        for (int I = 0; I < 2; ++I) Class[I][Cat->ReportClass] += Cat->Kind == 1 ? *(I ? W1 : W0) : -*(I ? W1 : W0);
    }
    EXPECT_GT(Checked, Kind == TReportKind::ProfitLoss ? 30 : 8);
    std::vector<Currency> Bars[2];
    for (int I = 0; I < 2; ++I) {
      if (Kind == TReportKind::ProfitLoss) {
        Currency Run = 0;
        for (int K = 1; K <= 4; ++K) Bars[I].push_back(Run += Class[I][K]);
      } else {
        Bars[I] = {-Class[I][5], Class[I][6], E[I].Funds};
      }
    }
    EXPECT_EQ(C.Subtotals, Bars[0]);
    EXPECT_EQ(C.CompareSubtotals, Bars[1]);
    std::size_t K = 0;
    for (const TReportLine& Line : C.Lines)
      if (Line.Kind == TLineKind::Bar) {
        ASSERT_LT(K, Bars[0].size());
        EXPECT_EQ(Line.Amount, Bars[0][K]) << Line.Label;
        EXPECT_EQ(Line.Compare, Bars[1][K++]) << Line.Label;
      }
  }
};

TEST_F(ReportCompare, BothColumnsEqualTheSumsOfTheirRanges) {
  B.NarrowSelections();
  const TDateTime First = B.L.Trans.Items(0).Date;
  TReports D(B.L, QStringLiteral("/books/Shop.qbk"), Host());
  EXPECT_FALSE(D.CmpLoDateBtn->isEnabled()) << "the second range only for \"Another range\"";
  const QDate From = ToQDate(BookFixture::D0 + 300), To = ToQDate(BookFixture::D0 + 420);
  D.LoDateBtn->setDate(From);
  D.HiDateBtn->setDate(To);
  struct TCase {
    int Mode;
    TDateSpan Then;  // for the Profit & Loss report
  };
  const TCase Cases[] = {
      {1, {Day(From) - 121, Day(From) - 1}},                       // 121 days just before
      {2, {Day(From.addYears(-1)), Day(To.addYears(-1))}},         // a year earlier
      {3, {BookFixture::D0 + 10, BookFixture::D0 + 200}},          // a range of its own
  };
  const TDateSpan Now{Day(From), Day(To)};
  for (const TCase& C : Cases) {
    D.CompareBox->setCurrentIndex(C.Mode);
    EXPECT_EQ(D.CmpLoDateBtn->isEnabled(), C.Mode == 3);
    if (C.Mode == 3) {
      D.CmpLoDateBtn->setDate(ToQDate(C.Then.From));
      D.CmpHiDateBtn->setDate(ToQDate(C.Then.To));
    }
    for (const int Row : {1, 3}) {  // the detailed reports
      D.ReportListBox->setCurrentRow(Row);
      D.ShowZeroCheck->setChecked(C.Mode != 2);
      D.PreviewBtn->click();
      ASSERT_FALSE(Runs.empty());
      const TReportKind Kind = Row == 1 ? TReportKind::ProfitLoss : TReportKind::Asset;
      const std::string What = "mode " + std::to_string(C.Mode) + (Row == 1 ? " P&L" : " Asset");
      if (Kind == TReportKind::ProfitLoss) {
        Check(Runs.back(), Kind, Now, C.Then, What);
        EXPECT_EQ(Runs.back().CompareTitle, FormatDate(C.Then.From) + " - " + FormatDate(C.Then.To));
      } else {
        // At the two range ends: everything from the first transaction on.
        Check(Runs.back(), Kind, {First, Now.To}, {First, C.Then.To}, What);
        EXPECT_EQ(Runs.back().CompareTitle, "At " + FormatDate(C.Then.To));
      }
      if (C.Mode == 2) {
        // Zero totals hidden: every account line shown has an amount in one of the ranges.
        for (const TReportLine& Line : Runs.back().Lines)
          if (Line.Kind == TLineKind::Sub || Line.Kind == TLineKind::MainTotal)
            EXPECT_TRUE(*Line.Amount != 0 || *Line.Compare != 0) << Line.Label;
      }
    }
  }
  // A second range that ends before it starts is refused, and nothing runs.
  const std::size_t Before = Runs.size();
  D.CompareBox->setCurrentIndex(3);
  D.CmpLoDateBtn->setDate(To);
  D.CmpHiDateBtn->setDate(From);
  QTimer::singleShot(0, [] {
    for (QWidget* W : QApplication::topLevelWidgets())
      if (auto* Box = qobject_cast<QMessageBox*>(W)) Box->accept();
  });
  D.PreviewBtn->click();
  EXPECT_EQ(Runs.size(), Before);
  // Without a comparison the report is as it always was.
  D.CompareBox->setCurrentIndex(0);
  D.PreviewBtn->click();
  ASSERT_EQ(Runs.size(), Before + 1);
  EXPECT_FALSE(Runs.back().Compared);
  D.CloseBtn->click();
}

// Long account names make the five columns wider than a portrait page: the dialog offers
// landscape, and prints there when accepted; a report that fits is not asked about.
TEST_F(ReportCompare, TooWideForPortraitOffersLandscape) {
  TReports D(B.L, QStringLiteral("/books/Shop.qbk"), Host());
  D.ReportListBox->setCurrentRow(1);
  D.CompareBox->setCurrentIndex(2);
  D.PreviewBtn->click();
  ASSERT_EQ(Runs.size(), 1u);
  EXPECT_EQ(Asked, 0) << "the generated names fit portrait";
  EXPECT_FALSE(Landscape[0]);

  for (TMainActRec* M : B.L.MainActs.MasterList())
    M->Name = "A main account with a name as long as a bookkeeper may give it " + std::to_string(M->ActNo);
  AnswerLandscape = false;
  D.PreviewBtn->click();
  EXPECT_EQ(Asked, 1);
  EXPECT_FALSE(Landscape.back()) << "declined: portrait, cut texts";
  AnswerLandscape = true;
  D.PreviewBtn->click();
  EXPECT_EQ(Asked, 2);
  EXPECT_TRUE(Landscape.back());
  EXPECT_TRUE(D.LandBtn->isChecked());
  D.CloseBtn->click();
}

TEST_F(ReportCompare, ExportToSpreadsheetWritesTheComparedReport) {
  QTemporaryDir Dir;
  TReportsHost H = Host();
  QString Proposed;
  H.AskExportFile = [&](const QString& Name) {
    Proposed = Name;
    return Dir.filePath(QStringLiteral("pl.csv"));
  };
  TReports D(B.L, QStringLiteral("/books/Shop.qbk"), H);
  D.CompareBox->setCurrentIndex(1);
  QTimer::singleShot(0, [] {
    for (QWidget* W : QApplication::topLevelWidgets())
      if (auto* Box = qobject_cast<QMessageBox*>(W)) Box->accept();  // "Spreadsheet file exported."
  });
  D.ExportBtn->click();
  EXPECT_EQ(Proposed, QStringLiteral("Profit-(Loss) Report.xlsx"));
  std::ifstream In(Dir.filePath(QStringLiteral("pl.csv")).toStdString(), std::ios::binary);
  std::stringstream Text;
  Text << In.rdbuf();
  const std::string Csv = Text.str();
  EXPECT_NE(Csv.find(",Difference,Change\r\n"), std::string::npos) << Csv.substr(0, 200);
  EXPECT_NE(Csv.find("GROSS PROFIT,"), std::string::npos);
  EXPECT_TRUE(Runs.empty()) << "nothing printed or previewed";
  D.CloseBtn->click();
}

}  // namespace

int main(int argc, char** argv) {
  QApplication App(argc, argv);
  ::testing::InitGoogleTest(&argc, argv);
  return RUN_ALL_TESTS();
}
