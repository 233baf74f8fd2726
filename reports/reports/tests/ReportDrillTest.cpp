// From a report line to its transactions: every drillable line of the four reports, in both
// amount columns of a compared report, becomes a selection whose transactions worksheet totals
// equal the line's figure (a heading: the figure of the total closing it), on its own and under
// an account and group selection; a double click on a line of the real preview, and its pop-up
// menu, hand that line and column back through the dialog.
#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QListWidget>
#include <QMenu>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <set>

#include "DateBox.h"
#include "GeneratedBook.h"
#include "QRSpecPreview.h"
#include "ReportsDialog.h"
#include "Selections.h"

namespace {

QDate ToQDate(TDateTime D) { return QDate(1899, 12, 30).addDays(qint64(D)); }

struct TRun {
  TReportContent C;
  TDateSpan Column[3];  // by column: 1 the amount, 2 the comparison
};

// The selections and dates a drill changes, to start each drill from the same state.
struct TSavedState {
  bool Accounts = false, Dates = false;
  std::vector<bool> Mains, Subs;
  TDateTime From = 0, To = 0;

  explicit TSavedState(const TBookLists& L)
      : Accounts(AccountSelActive), Dates(DateRangeActive), From(L.Trans.DateFrom), To(L.Trans.DateTo) {
    for (const TMainActRec* M : L.MainActs.MasterList()) Mains.push_back(M->InSelection);
    for (const TSubActRec* S : L.SubActs.MasterList()) Subs.push_back(S->InSelection);
  }
  void Restore(TBookLists& L) const {
    AccountSelActive = Accounts;
    DateRangeActive = Dates;
    L.Trans.SetDateLimit(1, From);
    L.Trans.SetDateLimit(2, To);
    std::size_t I = 0;
    for (TMainActRec* M : L.MainActs.MasterList()) M->InSelection = Mains[I++];
    I = 0;
    for (TSubActRec* S : L.SubActs.MasterList()) S->InSelection = Subs[I++];
  }
};

// A column's figure of a line; a heading's is that of the total closing it.
std::optional<Currency> Figure(const TReportContent& C, std::size_t I, int Column) {
  auto Of = [Column](const TReportLine& L) { return Column == 2 ? L.Compare : L.Amount; };
  const TReportLine& Line = C.Lines[I];
  if (Of(Line) || (Line.Kind != TLineKind::Category && Line.Kind != TLineKind::MainHeading)) return Of(Line);
  const bool Cat = Line.Kind == TLineKind::Category;
  for (std::size_t J = I + 1; J < C.Lines.size(); ++J) {
    const TReportLine& T = C.Lines[J];
    if (Cat ? T.Kind == TLineKind::CategoryTotal && T.Source.CatID == Line.Source.CatID
            : T.Kind == TLineKind::MainTotal && T.Source.MainActNo == Line.Source.MainActNo)
      return Of(T);
  }
  return std::nullopt;
}

class ReportDrill : public ::testing::Test {
 protected:
  TRegionalScope Regional;
  GeneratedBook B;
  std::vector<TRun> Runs;

  TReportsHost Host() {
    TReportsHost H;
    H.DrillDown = true;
    H.Output = [this](TLineReport& R, bool, QWidget*) {
      Runs.push_back({R.Content(), {R.ColumnRange(1), R.ColumnRange(1), R.ColumnRange(2)}});
      return true;
    };
    return H;
  }

  // The worksheet after the drill: its totals row against the figure, and every row shown on
  // one of the line's accounts.
  void CheckDrill(const TReportLine& Line, TDateSpan Range, Currency Want, const std::string& What) {
    SelectLineTransactions(B.L, Range.From, Range.To, Line.Source.CatID, Line.Source.MainActNo, Line.Source.SubActNo);
    RecalcAll(B.L);
    const TTransList& T = B.L.Trans;
    const bool Income = B.L.Cats.FindByID(std::int16_t(Line.Source.CatID)).Kind == 1;
    EXPECT_EQ(Income ? T.IncomeTotal : T.ExpenseTotal, Want) << What;
    EXPECT_EQ(Income ? T.ExpenseTotal : T.IncomeTotal, 0) << What;
    for (int I = 0; I < T.VisibleCount; ++I) {
      const TTransRec* R = T.ViewItems(I);
      const TMainActRec* M = B.L.MainActs.FindByNo(R->MainActNo);
      ASSERT_TRUE(M) << What;
      EXPECT_TRUE(Line.Source.MainActNo >= 0 ? M->ActNo == Line.Source.MainActNo : M->CatID == Line.Source.CatID)
          << What;
      if (Line.Source.SubActNo >= 0) EXPECT_EQ(R->SubActNo, Line.Source.SubActNo) << What;
      EXPECT_TRUE(R->Date >= Range.From && R->Date < Range.To + 1) << What;
    }
  }

  // Every report, compared with the period before, each drillable line in both columns.
  void DrillEveryLine(const std::string& State) {
    Runs.clear();
    {
      TReports D(B.L, QStringLiteral("/books/Shop.qbk"), Host());
      D.LoDateBtn->setDate(ToQDate(BookFixture::D0 + 300));
      D.HiDateBtn->setDate(ToQDate(BookFixture::D0 + 420));
      D.CompareBox->setCurrentIndex(1);
      for (int Row = 0; Row < 4; ++Row) {
        D.ReportListBox->setCurrentRow(Row);
        D.PreviewBtn->click();
      }
      D.CloseBtn->click();
    }
    ASSERT_EQ(Runs.size(), 4u);
    const TSavedState Saved(B.L);
    std::set<TLineKind> Kinds;
    for (const TRun& Run : Runs)
      for (std::size_t I = 0; I < Run.C.Lines.size(); ++I) {
        const TReportLine& Line = Run.C.Lines[I];
        if (Line.Source.CatID < 0) continue;
        for (int Column : {1, 2}) {
          const std::optional<Currency> Want = Figure(Run.C, I, Column);
          ASSERT_TRUE(Want) << Line.Label;
          CheckDrill(Line, Run.Column[Column], *Want,
                     State + " " + Run.C.Title + " " + Line.Label + " column " + std::to_string(Column));
          Saved.Restore(B.L);
        }
        Kinds.insert(Line.Kind);
      }
    RecalcAll(B.L);
    const std::set<TLineKind> Want{TLineKind::Category,      TLineKind::Main,     TLineKind::MainHeading,
                                   TLineKind::Sub,           TLineKind::MainTotal, TLineKind::CategoryTotal};
    EXPECT_EQ(Kinds, Want) << "every kind of account and category line drilled";
  }
};

TEST_F(ReportDrill, EveryLineLeadsToTransactionsTotallingItsFigure) {
  DrillEveryLine("plain");
  B.NarrowSelections();
  DrillEveryLine("narrowed");
}

// The preview as a user meets it: the first sub account line's comparison figure, double
// clicked; its pop-up menu offers "Show Transactions" there and nothing on a line of no account.
TEST_F(ReportDrill, DoubleClickInThePreviewClosesWithTheLineAndColumn) {
  TReportsHost H;
  H.DrillDown = true;
  TReports D(B.L, QStringLiteral("/books/Shop.qbk"), H);
  D.LoDateBtn->setDate(ToQDate(BookFixture::D0 + 300));
  D.HiDateBtn->setDate(ToQDate(BookFixture::D0 + 420));
  D.CompareBox->setCurrentIndex(1);
  D.ReportListBox->setCurrentRow(1);
  int Row = -1;
  bool MenuOnLine = false, MenuOnBar = true;
  TReportContent Content;
  TDateSpan CompareRange;
  QTimer Poll;
  QObject::connect(&Poll, &QTimer::timeout, [&] {
    TQRSpecPreview* P = nullptr;
    for (QWidget* W : QApplication::topLevelWidgets())
      if (auto* X = qobject_cast<TQRSpecPreview*>(W); X && X->isVisible()) P = X;
    if (!P) return;
    if (Row >= 0) {  // the double click closes it at once; still open, it missed the line
      P->reject();
      return;
    }
    const TReportContent& C = D.ProfitLoss().Content();
    TPreviewPage* Page = P->PageView();
    QPoint Line(-1, -1), Bar(-1, -1);  // Bar: a line of no account (bar, separator)
    for (int Y = 0; Y < Page->height(); Y += 2)
      for (int X = 0; X < Page->width(); X += 3) {
        const TBandHit Hit = P->HitAt(QPoint(X, Y));
        if (Hit.Row < 0) continue;
        const TLineKind Kind = C.Lines[std::size_t(Hit.Row)].Kind;
        if (C.Lines[std::size_t(Hit.Row)].Source.CatID < 0 && Bar.x() < 0) Bar = QPoint(X, Y);
        if (Kind == TLineKind::Sub && Hit.Column == 2 && Row < 0) {
          Line = QPoint(X, Y);
          Row = Hit.Row;
        }
      }
    if (Row < 0) return;  // not laid out yet
    Content = C;
    CompareRange = D.ProfitLoss().ColumnRange(2);
    std::unique_ptr<QMenu> Menu(P->PreparePopup(Line));
    MenuOnLine = Menu && Menu->actions().size() == 1 && Menu->actions()[0]->text() == QStringLiteral("Show Transactions");
    MenuOnBar = Bar.x() < 0 || std::unique_ptr<QMenu>(P->PreparePopup(Bar)) != nullptr;
    // Through the window, as the system delivers it: press, release, press, double click; the
    // first press zooms the page already.
    QTest::mouseDClick(P->windowHandle(), Qt::LeftButton, {}, Page->mapTo(P, Line));
  });
  Poll.start(20);
  D.show();
  D.PreviewBtn->click();  // returns once the preview has closed
  Poll.stop();
  ASSERT_GE(Row, 0) << "no sub account line found in the preview";
  EXPECT_TRUE(MenuOnLine);
  EXPECT_FALSE(MenuOnBar);
  QTRY_VERIFY(!D.isVisible());
  ASSERT_TRUE(D.Drill().has_value());
  const TReportLine& Line = Content.Lines[std::size_t(Row)];
  EXPECT_EQ(D.Drill()->Kind, TLineKind::Sub);
  EXPECT_EQ(D.Drill()->Source, Line.Source);
  EXPECT_EQ(D.Drill()->Range, CompareRange);
  EXPECT_EQ(D.Drill()->Figure, Line.Compare);
  EXPECT_EQ(D.Drill()->Report, TReportKind::ProfitLoss);
}

}  // namespace

int main(int argc, char** argv) {
  QApplication App(argc, argv);
  ::testing::InitGoogleTest(&argc, argv);
  return RUN_ALL_TESTS();
}
