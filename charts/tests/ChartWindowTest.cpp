// The chart windows on the offscreen platform: opening, the controls' rules, hints, the book bar,
// "Jump To...", saved images and printed pages. QB_CHART_SHOTS names a folder for screenshots.
#include <QApplication>
#include <cmath>
#include <QCheckBox>
#include <QTemporaryDir>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QImage>
#include <QPainter>
#include <QLineEdit>
#include <QRadioButton>
#include <QListWidget>
#include <QMenu>
#include <QPdfWriter>
#include <QProcess>
#include <QRegularExpression>
#include <QPushButton>
#include <QSpinBox>
#include <QStyle>
#include <QStyleOptionButton>
#include <QSignalBlocker>
#include <QTest>
#include <QTimer>
#include <functional>
#include <QToolButton>
#include <gtest/gtest.h>

#include "BookBar.h"
#include "CatChart.h"
#include "ChartBook.h"
#include "ChartHint.h"
#include "ChartPrint.h"
#include "GrpChart.h"
#include "Helpers.h"
#include "LineCharts.h"
#include "MoneyFormat.h"
#include "PageSetupDialog.h"
#include "QRSpecPreview.h"
#include "ReportHelp.h"
#include "SpecPageSetup.h"

namespace {
QString ShotDir() {
  const QString D = qEnvironmentVariable("QB_CHART_SHOTS");
  if (!D.isEmpty()) QDir().mkpath(D);
  return D;
}

void Shot(QWidget* W, const QString& Name) {
  if (ShotDir().isEmpty()) return;
  W->grab().save(ShotDir() + "/" + Name + ".png");
}

// The main window's chart menu: the five chart items with their codes.
struct ChartMenu {
  QMenu Menu;
  ChartMenu() {
    for (auto [Text, Code] : {std::pair{"&Cash Flow Chart", 10}, {"&Account Totals Chart", 11}, {"&Book Totals Chart", 16},
                              {"&Group Totals Chart", 13}, {"&Quick Summary Chart", 14}})
      Menu.addAction(QString::fromUtf8(Text))->setData(Code);
  }
  bool Visible(int Code) {
    for (QAction* A : Menu.actions())
      if (A->data().toInt() == Code) return A->isVisible();
    return false;
  }
};

template <class TWindow>
void ShowAndWait(TWindow& W, int Code) {
  W.resize(1100, 700);
  W.ShowFor(Code);
  QTRY_VERIFY(W.Canvas->PaintCount() > 0);
}
}  // namespace

TEST(LineCharts, OpensWeeklyWithEverySeriesAndHintsThePointUnderTheMouse) {
  ChartBook B;
  B.Open();
  ChartMenu M;
  TLineCharts W;
  W.SetContext(&B.L, &M.Menu);
  ShowAndWait(W, 10);
  EXPECT_EQ(W.windowTitle(), "Cash Flow");
  EXPECT_EQ(W.AccuracyCombo->currentText(), "Weekly");
  EXPECT_EQ(W.SeriesTopCombo->currentText(), "Line");
  EXPECT_TRUE(W.IncomeBtn->isChecked() && W.ExpenseBtn->isChecked() && W.BalanceBtn->isChecked());
  EXPECT_TRUE(W.Btn3D->isChecked() && W.ZoomBtn->isChecked());
  EXPECT_FALSE(W.ResetBtn->isEnabled());
  EXPECT_EQ(W.DepthSpinEdit->value(), 5);
  EXPECT_EQ(W.Canvas->Picture.Model.Title, "Cash Flow Chart -  All Transactions ");
  Shot(&W, "cashflow_3d");

  // Income is series 1 when the line is on top (expense, income, line).
  const TTimeSlice& In = *W.Data().Income;
  int Period = 0;
  while (In.Period(Period).Amount <= 0) ++Period;
  const TChartHit Bar = W.Canvas->Drawer.PointAt(1, Period);
  ASSERT_TRUE(Bar.Valid());
  W.activateWindow();
  QTRY_VERIFY(QApplication::activeWindow() == &W);
  W.HoverAt(Bar.Anchor.toPoint() + QPoint(0, 2));
  ASSERT_TRUE(W.Hint->isVisible());
  EXPECT_EQ(W.Hint->Text().toStdString(), " " + In.Label(Period) + "  -  Income " + FormatMoney(In.Period(Period).Amount));
  EXPECT_EQ(W.Hint->Swatch(), QColor(0, 255, 0));
  Shot(&W, "cashflow_hint");

  W.Btn2D->click();
  EXPECT_FALSE(W.RotateBtn->isEnabled());
  EXPECT_FALSE(W.DepthSpinEdit->isEnabled());
  EXPECT_FALSE(W.Hint->isVisible());
  W.Canvas->repaint();
  Shot(&W, "cashflow_2d");

  W.AccuracyCombo->setCurrentIndex(rkMonthly);
  EXPECT_EQ(W.Data().Income->Count(), TTimeSlice(rkMonthly, W.Data().From, W.Data().To).Count());
  W.SeriesTopCombo->setCurrentIndex(1);  // bars on top: the line is drawn first
  EXPECT_EQ(W.Canvas->Picture.Model.Series.front().Kind, TSeriesKind::Line);
  W.Btn3D->click();
  W.RotateBtn->click();
  EXPECT_TRUE(W.ResetBtn->isEnabled());
  QTest::mousePress(W.Canvas, Qt::LeftButton, {}, QPoint(400, 300));
  QTest::mouseMove(W.Canvas, QPoint(360, 340));
  QTest::mouseRelease(W.Canvas, Qt::LeftButton, {}, QPoint(360, 340));
  EXPECT_NE(W.Canvas->Picture.View.Rotation, 355);
  W.Canvas->repaint();
  Shot(&W, "cashflow_rotated_monthly");
  W.ResetBtn->click();
  EXPECT_EQ(W.Canvas->Picture.View.Rotation, 355);
  EXPECT_TRUE(W.ZoomBtn->isChecked());
}

TEST(LineCharts, TheFourthZoomWaitsForResetView) {
  ChartBook B;
  B.Open();
  TLineCharts W;
  W.SetContext(&B.L, nullptr);
  ShowAndWait(W, 10);
  for (int I = 0; I < 3; ++I) {
    EXPECT_TRUE(W.Canvas->ZoomTo(QRect(200, 100, 400, 300))) << "zoom " << I + 1;
    W.Canvas->repaint();
  }
  EXPECT_TRUE(W.ResetBtn->isEnabled());
  EXPECT_FALSE(W.Canvas->ZoomTo(QRect(200, 100, 400, 300)));
  Shot(&W, "cashflow_zoomed");
  W.ResetBtn->click();
  EXPECT_FALSE(W.Canvas->Picture.View.Zoomed);
  EXPECT_TRUE(W.Canvas->ZoomTo(QRect(200, 100, 400, 300)));
}

TEST(LineCharts, BookBarNarrowsTheChartAndTellsTheMainWindow) {
  ChartBook B;
  B.Open();
  TLineCharts W;
  W.SetContext(&B.L, nullptr);
  ShowAndWait(W, 10);
  const Currency Before = W.Data().Income->Total();
  // A click on the second book's button leaves only that book down.
  QTest::mouseClick(W.BookBar, Qt::LeftButton, {}, W.BookBar->ButtonRect(1).center());
  EXPECT_FALSE(B.L.Books.Items(0).Shown);
  EXPECT_TRUE(W.BooksChanged());
  EXPECT_LT(W.Data().Income->Total(), Before);
  EXPECT_EQ(W.Canvas->Picture.Model.Title, "Cash Flow Chart -  Selected Transactions ");
}

// The data is built once per change of what the chart shows: opening again on an unchanged book
// reuses it, and any change to the transactions is there the next time the window opens.
TEST(LineCharts, DataIsBuiltOncePerChangeAndFollowsEveryChange) {
  ChartBook B;
  B.Open();
  TLineCharts W;
  W.SetContext(&B.L, nullptr);
  ShowAndWait(W, 10);
  const int Builds = W.DataBuilds();
  const Currency Income = W.Data().Income->Total();
  W.hide();
  ShowAndWait(W, 10);
  EXPECT_EQ(W.DataBuilds(), Builds);
  EXPECT_EQ(W.Data().Income->Total(), Income);

  W.hide();
  int Index = 0;
  while (B.L.Trans.Items(Index).Kind != tkIncome || B.L.Trans.Items(Index).ViewIndex < 0 ||
         !IsCounted(B.L.Trans.Items(Index)))
    ++Index;
  B.L.Trans.Items(Index).Amount += Money(1000);  // as the transaction form saves an edit
  B.L.Trans.NotifyChanged(Index);
  RecalcAll(B.L);
  ShowAndWait(W, 10);
  EXPECT_GT(W.DataBuilds(), Builds);
  EXPECT_EQ(W.Data().Income->Total(), Income + Money(1000));

  // Another range is another build; the same one again after a change is rebuilt too.
  const int Weekly = W.DataBuilds();
  W.AccuracyCombo->setCurrentIndex(rkMonthly);
  EXPECT_EQ(W.DataBuilds(), Weekly + 1);
  EXPECT_EQ(W.Data().Income->Total(), Income + Money(1000));
}

TEST(LineCharts, OnlyOpeningBalancesOpenTheWindowAndSaySo) {
  BookFixture B;
  B.AddBook(0, "Bank");
  B.AddTrans({1, '0', tkOpenBal, 45293, 0, "", 0, 0, 0, 100});
  B.L.Books.Items(0).OpenBalNo = 1;
  B.Open();
  TLineCharts W;
  W.SetContext(&B.L, nullptr);
  ShowAndWait(W, 10);
  EXPECT_FALSE(W.Canvas->Picture.Model.HasPoints());
  EXPECT_EQ(W.Canvas->Picture.Model.EmptyText, NothingToChartText);
  Shot(&W, "cashflow_nothing");
  const QImage Img = W.Canvas->grab().toImage();
  // The message in dark text across the middle of the chart, and no axis labels at its left.
  int Dark = 0, LeftDark = 0;
  for (int Y = Img.height() * 3 / 10; Y < Img.height() * 6 / 10; ++Y)
    for (int X = 0; X < Img.width(); ++X)
      if (qGray(Img.pixel(X, Y)) < 60) (X < Img.width() / 5 ? LeftDark : Dark)++;
  EXPECT_GT(Dark, 50);
  EXPECT_EQ(LeftDark, 0);
}

TEST(CatChart, AccountPieLegendHintsAndJumpsInPlace) {
  ChartBook B;
  B.Open();
  ChartMenu M;
  TCatChart W;
  W.SetContext(&B.L, &M.Menu);
  ShowAndWait(W, 11);
  EXPECT_EQ(W.windowTitle(), "Account Totals Chart");
  EXPECT_TRUE(W.PieBtn->isChecked());
  EXPECT_TRUE(W.IncomeBtn->isChecked());
  EXPECT_EQ(W.ZoomBtn->text(), "Normal");
  EXPECT_EQ(W.DepthSpinEdit->value(), 15);
  ASSERT_EQ(W.LegendList->count(), int(W.Points().size()));
  EXPECT_EQ(W.Canvas->Picture.Model.Title, "Main Account Totals - Income Accounts");
  Shot(&W, "accounts_pie");

  W.LegendList->setCurrentRow(1);
  ASSERT_TRUE(W.Hint->isVisible());
  EXPECT_TRUE(W.Hint->Text().startsWith(" " + W.LegendList->item(1)->text() + " - "));
  Shot(&W, "accounts_pie_legend_hint");

  W.BarBtn->click();
  EXPECT_EQ(W.ZoomBtn->text(), "Zoom");
  EXPECT_EQ(W.DepthSpinEdit->value(), 10);
  W.ExpenseBtn->click();
  W.SubAccountsCheck->setChecked(true);
  EXPECT_EQ(W.AccountList->currentIndex(), 0);
  EXPECT_EQ(W.Choice().MainActNo, 300);
  EXPECT_EQ(W.Canvas->Picture.Model.Title, "Sub Account Totals of 'Account 300'");
  W.Canvas->repaint();
  const TChartHit Bar = W.Canvas->Drawer.PointAt(0, 0);
  ASSERT_TRUE(Bar.Valid());
  W.activateWindow();
  QTRY_VERIFY(QApplication::activeWindow() == &W);
  W.HoverAt(Bar.Anchor.toPoint() + QPoint(0, 3));
  EXPECT_TRUE(W.Hint->isVisible());
  Shot(&W, "accounts_sub_bars_hint");

  M.Visible(11);
  W.JumpTo(14);
  EXPECT_TRUE(W.isVisible());
  EXPECT_EQ(W.windowTitle(), "Quick Summary Chart");
  EXPECT_FALSE(W.SubAccountsCheck->isVisible());
  EXPECT_TRUE(M.Visible(11));
  EXPECT_FALSE(M.Visible(14));
  Shot(&W, "summary_pie");
  W.JumpTo(15);
  EXPECT_TRUE(W.BarBtn->isChecked());
  W.Btn2D->click();
  W.Canvas->repaint();
  Shot(&W, "summary_bars_2d");
  W.JumpTo(10);
  EXPECT_EQ(W.result(), 10);
}

TEST(CatChart, NoExpenseAboveZeroOpensOnIncomeAndAnEmptyListSaysSo) {
  BookFixture B;
  B.AddBook(0, "Bank");
  B.AddMain(100, "Sales", 1, 0);
  B.AddSub(100, 1, "Shop", 1);
  B.AddMain(300, "Rent", 2, 6);
  B.AddGroup(0, "G");
  B.AddTrans({1, '0', tkIncome, 45293, 0, "", 100, 1, 0, 10});
  B.Open();
  TCatChart W;
  W.SetContext(&B.L, nullptr);
  ShowAndWait(W, 12);
  EXPECT_FALSE(W.ExpenseBtn->isEnabled());
  EXPECT_TRUE(W.IncomeBtn->isChecked());
  EXPECT_EQ(W.Points().size(), 1u);
  B.L.MainActs.FindByNo(100)->Total = 0;  // the account list empties on the next kind click
  W.IncomeBtn->click();
  W.SubAccountsCheck->setChecked(true);
  EXPECT_TRUE(W.Points().empty());
  EXPECT_EQ(W.Canvas->Picture.Model.EmptyText, "No to information to display");
  W.Canvas->repaint();
  Shot(&W, "accounts_empty");
}

// A palette colour equal to the background (white, colour 5 of the chart colours) still shows:
// bars and swatches have an outline a shade darker.
TEST(ChartDraw, WhiteBarsAndSwatchesHaveAnOutline) {
  const QColor White(255, 255, 255);
  ASSERT_EQ(ChartQColor(ChartColour(5)), White);
  TChartModel M = MakeCatModel({{"Blank", 100000, ChartColour(5)}}, "White", false, QColor(0, 255, 0));
  M.Gradient = false;
  TChartView V;
  V.ThreeD = false;
  QImage Img(800, 500, QImage::Format_RGB32);
  Img.fill(Qt::white);
  TChartDrawer D;
  {
    QPainter P(&Img);
    D.Draw(P, QRectF(0, 0, 800, 500), M, V);
  }
  const TChartHit Bar = D.PointAt(0, 0);
  ASSERT_TRUE(Bar.Valid());
  // The bar's left side: a quarter of a category's width from the plot's left edge (one category).
  const int Y = int(Bar.Anchor.y() + (D.Plot().bottom() - Bar.Anchor.y()) / 3);
  const int Edge = int(D.Plot().left() + D.Plot().width() * 0.125);
  int Outline = 0;
  for (int X = Edge - 2; X <= Edge + 2; ++X) Outline += qGray(Img.pixel(X, Y)) < 200;
  EXPECT_GT(Outline, 0) << "no outline round the white bar";
  EXPECT_EQ(qGray(Img.pixel(Edge + 10, Y)), 255) << "the bar itself is white";

  // A swatch: its border dark, its inside the colour.
  QImage Sw(24, 16, QImage::Format_RGB32);
  Sw.fill(Qt::white);
  {
    QPainter P(&Sw);
    DrawSwatch(P, QRectF(2.5, 2.5, 18, 10), White);
  }
  EXPECT_LT(qGray(Sw.pixel(2, 7)), 200);
  EXPECT_LT(qGray(Sw.pixel(11, 2)), 200);
  EXPECT_EQ(qGray(Sw.pixel(11, 7)), 255);

  // In the account chart: the sixth account's bar and its legend entry are white.
  BookFixture B;
  B.AddBook(0, "Bank");
  B.AddGroup(0, "G");
  for (int I = 1; I <= 7; ++I) {
    B.AddMain(100 * I, "Account " + std::to_string(I), 1, 0);
    B.AddSub(100 * I, 1, "Sub", 1);
    B.AddTrans({I, '0', tkIncome, 45293, 0, "", 100 * I, 1, 0, 10.0 * I});
  }
  B.Open();
  TCatChart W;
  W.SetContext(&B.L, nullptr);
  ShowAndWait(W, 12);
  W.Btn2D->click();
  W.Canvas->repaint();
  Shot(&W, "white_swatch_bars");
  int WhiteRow = -1;
  for (int R = 0; R < W.LegendList->count(); ++R)
    if (W.LegendList->item(R)->text() == "Account 6") WhiteRow = R;
  ASSERT_GE(WhiteRow, 0);
  const QImage Icon = W.LegendList->item(WhiteRow)->icon().pixmap(18, 12).toImage();
  EXPECT_LT(qGray(Icon.pixel(0, 6)), 200) << "the white swatch has its outline";
  EXPECT_EQ(qGray(Icon.pixel(9, 6)), 255);
}

// The point under the mouse is where its bar or dot was drawn: in 2D and 3D (front, top and side
// faces), for a bar above and one below zero, every pixel painted in a bar's own colours hits
// that bar and every pixel left white hits nothing; a line's dot answers within its radius.
TEST(ChartDraw, HitsFollowTheDrawnFacesAndDots) {
  const QColor Colour(200, 40, 40);
  for (const bool ThreeD : {false, true}) {
    TChartModel M;
    M.Gradient = false;
    M.Labels = {"Up", "Down"};
    TChartSeries S;
    S.Colour = Colour;
    S.Values = {80000, -50000};
    M.Series.push_back(S);
    TChartView V;
    V.ThreeD = ThreeD;
    V.Depth = 30;
    QImage Img(800, 500, QImage::Format_RGB32);
    Img.fill(Qt::white);
    TChartDrawer D;
    {
      QPainter P(&Img);
      D.Draw(P, QRectF(0, 0, 800, 500), M, V);
    }
    // As painted: eight bits a channel.
    const QRgb Faces[] = {Colour.rgb(), Colour.darker(150).rgb(), Colour.lighter(130).rgb()};
    int OnBar = 0, Missed = 0, Blank = 0, Wrong = 0;
    for (int Y = 1; Y < Img.height(); Y += 2)
      for (int X = 1; X < Img.width(); X += 2) {
        const QRgb Px = Img.pixel(X, Y);
        const TChartHit Hit = D.HitTest(QPointF(X + 0.5, Y + 0.5), {0});
        if (std::find(std::begin(Faces), std::end(Faces), Px) != std::end(Faces)) {
          ++OnBar;
          Missed += !Hit.Valid();
        } else if (Px == qRgb(255, 255, 255) && D.Plot().contains(QPointF(X, Y))) {
          ++Blank;
          Wrong += Hit.Valid();
        }
      }
    EXPECT_GT(OnBar, 1000) << ThreeD;
    EXPECT_GT(Blank, 1000) << ThreeD;
    EXPECT_EQ(Missed, 0) << "bar pixels with no hit, 3D " << ThreeD;
    EXPECT_EQ(Wrong, 0) << "white pixels that hit a bar, 3D " << ThreeD;
  }

  TChartModel M;
  M.Labels = {"A", "B", "C"};
  TChartSeries L;
  L.Kind = TSeriesKind::Line;
  L.Colour = Colour;
  L.Values = {10, 30, 20};
  M.Series.push_back(L);
  TChartView V;
  V.ThreeD = false;
  QImage Img(800, 500, QImage::Format_RGB32);
  TChartDrawer D;
  {
    QPainter P(&Img);
    D.Draw(P, QRectF(0, 0, 800, 500), M, V);
  }
  const TChartHit Dot = D.PointAt(0, 1);
  ASSERT_TRUE(Dot.Valid());
  EXPECT_EQ(D.HitTest(Dot.Anchor + QPointF(3, 3), {0}).Index, 1);
  EXPECT_FALSE(D.HitTest(Dot.Anchor + QPointF(4, 4), {0}).Valid());
  D.Clear();
  EXPECT_FALSE(D.HitTest(Dot.Anchor, {0}).Valid());
}

TEST(GrpChart, GroupsAndBooksWithThreeBarsEach) {
  ChartBook B;
  B.Open();
  ChartMenu M;
  TGrpChart W;
  W.SetContext(&B.L, &M.Menu);
  ShowAndWait(W, 13);
  EXPECT_EQ(W.windowTitle(), "Group Totals Chart");
  ASSERT_EQ(W.Points().size(), 2u);
  const TChartHit Diff = W.Canvas->Drawer.PointAt(2, 0);
  ASSERT_TRUE(Diff.Valid());
  W.activateWindow();
  QTRY_VERIFY(QApplication::activeWindow() == &W);
  // Inside the bar: below the middle of its top, or above the foot of a negative bar.
  W.HoverAt(Diff.Anchor.toPoint() + QPoint(0, W.Points()[0].Difference() < 0 ? -3 : 3));
  ASSERT_TRUE(W.Hint->isVisible());
  EXPECT_EQ(W.Hint->Swatch(), QColor(0, 0, 255));
  EXPECT_EQ(W.Hint->Text().toStdString(), " Group 0  -  " + FormatMoney(W.Points()[0].Difference()));
  Shot(&W, "groups_3d_hint");
  W.DifferenceBtn->click();
  EXPECT_FALSE(W.Canvas->Picture.Model.Series[2].Visible);
  W.JumpTo(16);
  EXPECT_EQ(W.windowTitle(), "Book Totals Chart");
  EXPECT_TRUE(W.DifferenceBtn->isChecked());
  EXPECT_EQ(W.Points().size(), 2u);
  W.Canvas->repaint();
  Shot(&W, "books_3d");
  W.JumpTo(11);
  EXPECT_EQ(W.result(), 11);
}

// A book-bar click builds the group chart anew: its zoom and zoom counter start again as at
// opening, and until the new chart is drawn no hint names a point of the old one.
TEST(GrpChart, BookBarClickStartsTheZoomAgainAndLeavesNoStalePoints) {
  ChartBook B;
  B.Open();
  TGrpChart W;
  W.SetContext(&B.L, nullptr);
  ShowAndWait(W, 13);
  for (int I = 0; I < 3; ++I) {
    ASSERT_TRUE(W.Canvas->ZoomTo(QRect(100, 80, 500, 300))) << "zoom " << I + 1;
    W.Canvas->repaint();
  }
  EXPECT_FALSE(W.Canvas->ZoomAllowed);
  EXPECT_TRUE(W.ResetBtn->isEnabled());

  QTest::mouseClick(W.BookBar, Qt::LeftButton, {}, W.BookBar->ButtonRect(1).center());
  ASSERT_FALSE(B.L.Books.Items(0).Shown);
  EXPECT_FALSE(W.Canvas->Picture.View.Zoomed);
  EXPECT_EQ(W.Canvas->ZoomCount, 0);
  EXPECT_TRUE(W.Canvas->ZoomAllowed);
  EXPECT_FALSE(W.ResetBtn->isEnabled());
  EXPECT_EQ(W.Canvas->Picture.View.Depth, 15);

  // Drawn, then built anew by another click: until it is drawn again nothing is under the mouse.
  W.Canvas->repaint();
  const TChartHit Old = W.Canvas->Drawer.PointAt(0, 0);
  ASSERT_TRUE(Old.Valid());
  ASSERT_TRUE(W.Canvas->HitAt(Old.Anchor.toPoint() + QPoint(0, 3)).Valid());
  QTest::mouseClick(W.BookBar, Qt::LeftButton, {}, W.BookBar->ButtonRect(0).center());
  EXPECT_FALSE(W.Canvas->HitAt(Old.Anchor.toPoint() + QPoint(0, 3)).Valid());
  W.activateWindow();
  QTRY_VERIFY(QApplication::activeWindow() == &W);
  W.HoverAt(Old.Anchor.toPoint() + QPoint(0, 3));
  EXPECT_FALSE(W.Hint->isVisible());
  W.Canvas->repaint();
  EXPECT_TRUE(W.Canvas->Drawer.PointAt(0, 0).Valid());
}

// "Save Image...": the file proposed from the title (trimmed, in the Books folder at first), the
// format that of the filter chosen with its suffix added, a PDF drawn through the report engine
// on a page the size of the picture.
TEST(ChartImages, SaveImageFollowsTheChosenFilter) {
  QTemporaryDir Dir;
  qputenv("QB_USER_DATA_DIR", Dir.filePath("user").toUtf8());
  ChartBook B;
  B.Open();
  TLineCharts W;
  W.SetContext(&B.L, nullptr);
  ShowAndWait(W, 10);
  QString Proposed, Folder;
  // Answers the file dialog once it is up: the filter and the name typed.
  auto Answer = [&](int Filter, const QString& Typed) {
    auto* Poll = new QTimer(&W);
    QObject::connect(Poll, &QTimer::timeout, Poll, [&, Poll, Filter, Typed] {
      auto* D = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
      if (!D || !D->isVisible()) return;
      Poll->stop();
      Poll->deleteLater();
      auto* Edit = D->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
      Proposed = Edit ? Edit->text() : QString();
      Folder = D->directory().absolutePath();
      D->selectNameFilter(D->nameFilters().value(Filter));
      D->selectFile(Typed);
      if (Edit) Edit->setText(Typed);
      QMetaObject::invokeMethod(D, "accept", Qt::QueuedConnection);
    });
    Poll->start(10);
  };
  const QString Out = Dir.filePath("out");
  ASSERT_TRUE(QDir().mkpath(Out));
  // The title as it stands, trailing space and all, typed as the name: SVG chosen.
  Answer(1, Out + "/" + W.Canvas->Picture.Model.Title);
  W.SaveImageAs();
  EXPECT_EQ(Proposed, "Cash Flow Chart - All Transactions.png");
  EXPECT_EQ(Folder, QDir(Dir.filePath("user/Books")).absolutePath());
  const QString Svg = Out + "/Cash Flow Chart -  All Transactions.svg";
  ASSERT_TRUE(QFile::exists(Svg)) << QDir(Out).entryList().join(", ").toStdString();
  QFile SvgFile(Svg);
  ASSERT_TRUE(SvgFile.open(QIODevice::ReadOnly));
  EXPECT_TRUE(SvgFile.readAll().contains("<svg"));

  // PDF chosen, no suffix typed; the dialog opens in the folder used last.
  Answer(2, Out + "/mychart");
  W.SaveImageAs();
  EXPECT_EQ(Folder, QDir(Out).absolutePath());
  const QString Pdf = Out + "/mychart.pdf";
  ASSERT_TRUE(QFile::exists(Pdf));
  QProcess Text;
  Text.start("pdftotext", {Pdf, "-"});
  ASSERT_TRUE(Text.waitForFinished(60000) && Text.exitCode() == 0) << "pdftotext (poppler-utils) is needed";
  const QString Words = QString::fromUtf8(Text.readAllStandardOutput());
  EXPECT_TRUE(Words.contains("Cash Flow Chart")) << Words.toStdString();
  EXPECT_TRUE(Words.contains(W.Canvas->Picture.Legend->AverageIncome));
  QProcess Info;
  Info.start("pdfinfo", {Pdf});
  ASSERT_TRUE(Info.waitForFinished(60000) && Info.exitCode() == 0);
  const QRegularExpressionMatch Size =
      QRegularExpression(R"re(Page size:\s+([\d.]+) x ([\d.]+) pts)re").match(QString::fromUtf8(Info.readAllStandardOutput()));
  ASSERT_TRUE(Size.hasMatch());
  EXPECT_NEAR(Size.captured(1).toDouble(), W.Canvas->width() * 2 * 72.0 / 96, 2);
  EXPECT_NEAR(Size.captured(2).toDouble(), W.Canvas->height() * 2 * 72.0 / 96, 2);

  // PNG with a name that already ends in .png keeps it as it is.
  Answer(0, Out + "/plain.png");
  W.SaveImageAs();
  EXPECT_EQ(QImage(Out + "/plain.png").size(), W.Canvas->size() * 2);
  qunsetenv("QB_USER_DATA_DIR");
}

TEST(ChartImages, ChartImagePathTrimsAndAddsTheSuffix) {
  const struct {
    const char* Typed;
    TImageFormat Format;
    const char* Path;
  } Cases[] = {{"/a/Cash Flow Chart -  All Transactions ", TImageFormat::Png, "/a/Cash Flow Chart -  All Transactions.png"},
               {"/a/chart", TImageFormat::Svg, "/a/chart.svg"},
               {"/a/chart.SVG", TImageFormat::Svg, "/a/chart.SVG"},
               {"/a/chart.png", TImageFormat::Pdf, "/a/chart.png.pdf"},
               {"/a/chart. ", TImageFormat::Pdf, "/a/chart.pdf"},
               {"/a/ ", TImageFormat::Png, "/a/Chart.png"}};
  for (const auto& C : Cases) EXPECT_EQ(ChartImagePath(C.Typed, C.Format).toStdString(), C.Path) << C.Typed;
}

// "Print Chart": its Help opens the chart printing topic; the account chart report is A4 with
// 15 mm margins whatever the printer's paper, while the other chart reports take that paper.
TEST(ChartPrint, HelpAndTheAccountChartsOwnPaper) {
  QList<int> Topics;
  SetReportHelp([&Topics](int Topic) { Topics << Topic; });
  const auto Saved = ChartPrinterPaper;
  ChartPrinterPaper = [] { return QPageSize(QPageSize::Letter); };
  TChartReport List;
  List.Mode = TChartReport::List;
  List.Setup.Orientation = QPageLayout::Landscape;
  TChartReport Plain;
  Plain.Mode = TChartReport::Plain;
  {
    TChartPrintWnd Dlg(List, 1);
    Dlg.HelpBtn->click();
    TChartPrintWnd Other(Plain, 1);
  }
  ChartPrinterPaper = Saved;
  SetReportHelp({});
  EXPECT_EQ(Topics, QList<int>{14000});
  EXPECT_EQ(List.Setup.Paper.id(), QPageSize::A4);
  EXPECT_EQ(List.Setup.Orientation, QPageLayout::Landscape);
  for (double M : {List.Setup.LeftMargin, List.Setup.RightMargin, List.Setup.TopMargin, List.Setup.BottomMargin})
    EXPECT_EQ(M, 15);
  EXPECT_EQ(Plain.Setup.Paper.id(), QPageSize::Letter);
}

TEST(ChartImages, SavedImagesAndPrintedPages) {
  ChartBook B;
  B.Open();
  TLineCharts W;
  W.SetContext(&B.L, nullptr);
  ShowAndWait(W, 10);
  QTemporaryDir Dir;
  const QString Png = Dir.filePath("c.png"), Svg = Dir.filePath("c.svg"), Pdf = Dir.filePath("c.pdf");
  ASSERT_TRUE(W.SaveImage(Png, W.Canvas->size() * 2));
  EXPECT_EQ(QImage(Png).size(), W.Canvas->size() * 2);
  ASSERT_TRUE(W.SaveImage(Svg));
  ASSERT_TRUE(W.SaveImage(Pdf));

  // The cash flow report: title band, chart and legend on one page.
  TChartReport R;
  R.Picture = W.Canvas->Picture;
  R.FileLine = "Filename - Shop";
  R.Title = "Cash Flow Chart";
  R.SubTitle = "Second line";
  R.Setup.Orientation = QPageLayout::Landscape;
  const QString Report = ShotDir().isEmpty() ? Dir.filePath("r.pdf") : ShotDir() + "/cashflow_report.pdf";
  {
    QPdfWriter Writer(Report);
    Writer.setResolution(150);
    ASSERT_TRUE(R.Print(&Writer));
  }
  EXPECT_FALSE(R.LegendLeftOut);
  QProcess Text;
  Text.start("pdftotext", {Report, "-"});
  if (Text.waitForFinished(60000) && Text.exitCode() == 0) {
    const QString Out = QString::fromUtf8(Text.readAllStandardOutput());
    for (const char* Want : {"Filename - Shop", "Cash Flow Chart", "Second line", "Weekly Average", "Average Weekly Balance", "Printed on"})
      EXPECT_TRUE(Out.contains(Want)) << Want;
    // The averages are those of the bars (the book's opening balances are no bar's).
    EXPECT_TRUE(Out.contains(W.Canvas->Picture.Legend->AverageIncome)) << Out.toStdString();
    EXPECT_TRUE(Out.contains(W.Canvas->Picture.Legend->AverageExpense));
  }
  {
    const TTimeSlice& In = *W.Data().Income;
    Currency Sum = 0;
    for (int P = 0; P < In.Count(); ++P) Sum += In.Period(P).Amount;
    const Currency Average = std::llround(double(Sum) / In.Count());
    EXPECT_EQ(W.Canvas->Picture.Legend->AverageIncome.toStdString(), FormatMoney(Average));
    EXPECT_NE(Sum, B.L.Trans.IncomeTotal) << "the book holds opening balances, which the bars leave out";
  }
  // A paper too narrow for the legend leaves it out.
  R.Setup.Paper = QPageSize(QSizeF(90, 200), QPageSize::Millimeter);
  R.Setup.Orientation = QPageLayout::Portrait;
  {
    QPdfWriter Writer(Dir.filePath("narrow.pdf"));
    ASSERT_TRUE(R.Print(&Writer));
  }
  EXPECT_TRUE(R.LegendLeftOut);

  // The dialog's titles and background reach the report.
  TChartPrintWnd Dlg(R, 1);
  Dlg.TitleEdit->setText("Typed title");
  Dlg.BackgroundCheck->setChecked(true);
  Dlg.LandscapeBtn->setChecked(true);
  Dlg.show();
  Shot(&Dlg, "print_chart_dialog");
  ASSERT_TRUE(Dlg.PrintToPdf(Dir.filePath("dlg.pdf")));
  EXPECT_EQ(R.Title, "Typed title");
  EXPECT_TRUE(R.Background);
  EXPECT_EQ(R.Setup.Orientation, QPageLayout::Landscape);

  // The account chart report pages its legend list.
  TChartReport L;
  L.Mode = TChartReport::List;
  L.Setup.Orientation = QPageLayout::Landscape;
  L.Title = "Quick Summary - Income";
  L.FileLine = "Filename - Shop";
  L.Picture.Model = MakeCatModel({{"Sales", 300000, RGBColour(255, 0, 255)}, {"Fees", 100000, RGBColour(0, 0, 255)}},
                                 "Quick Summary - Income", true, QColor(0, 255, 0));
  for (int I = 0; I < 2 * L.EntriesPerPage() + 1; ++I) L.ListEntries.push_back({Qt::red, QString("Entry %1").arg(I)});
  EXPECT_EQ(L.PageCount(), 3);
  const QString ListPdf = ShotDir().isEmpty() ? Dir.filePath("l.pdf") : ShotDir() + "/summary_report.pdf";
  {
    QPdfWriter Writer(ListPdf);
    Writer.setResolution(150);
    ASSERT_TRUE(L.Print(&Writer));
  }
  Text.start("pdftotext", {ListPdf, "-"});
  if (Text.waitForFinished(60000) && Text.exitCode() == 0) {
    const QString Out = QString::fromUtf8(Text.readAllStandardOutput());
    EXPECT_TRUE(Out.contains("Page 3 of 3"));
    EXPECT_TRUE(Out.contains(QString("Entry %1").arg(2 * L.EntriesPerPage())));
  }
}

// "P&rint Preview" of the Print Chart dialog opens the program's preview on the chart pages: the
// cash flow page with its legend, and the account list paged with "Page n of N".
TEST(ChartPrint, PreviewShowsTheChartPagesInTheProgramsPreview) {
  ChartBook B;
  B.Open();
  TLineCharts W;
  W.SetContext(&B.L, nullptr);
  ShowAndWait(W, 10);

  TChartReport Flow;
  Flow.Picture = W.Canvas->Picture;
  Flow.Title = "Cash Flow Chart";
  Flow.Setup.Orientation = QPageLayout::Landscape;
  TChartReport List;
  List.Mode = TChartReport::List;
  List.Title = "Quick Summary - Income";
  List.Picture.Model = MakeCatModel({{"Sales", 300000, RGBColour(255, 0, 255)}, {"Fees", 100000, RGBColour(0, 0, 255)}},
                                    "Quick Summary - Income", true, QColor(0, 255, 0));
  for (int I = 0; I < List.EntriesPerPage() + 1; ++I) List.ListEntries.push_back({Qt::red, QString("Entry %1").arg(I)});

  // A colour the page must show: the blue chart title, the red list swatches.
  auto Blue = [](QColor C) { return C.blue() > 200 && C.red() < 90 && C.green() < 90; };
  auto Red = [](QColor C) { return C.red() > 200 && C.green() < 90 && C.blue() < 90; };
  struct Case {
    TChartReport* Report;
    int Pages;
    std::function<bool(QColor)> Shows;
    const char* Shot;
  };
  for (const Case& C : {Case{&Flow, 1, Blue, "preview_cashflow"}, Case{&List, 2, Red, "preview_list"}}) {
    SCOPED_TRACE(C.Shot);
    TChartPrintWnd Dlg(*C.Report, 1);
    Dlg.show();
    QPushButton* PreviewBtn = nullptr;
    for (QPushButton* Btn : Dlg.findChildren<QPushButton*>())
      if (Btn->text() == "P&rint Preview") PreviewBtn = Btn;
    ASSERT_TRUE(PreviewBtn);

    int Produced = 0;
    QString Status;
    bool Coloured = false, Other = false;
    QTimer Poll;
    QObject::connect(&Poll, &QTimer::timeout, [&] {
      // The preview is not modal: it is found among the open previews.
      const QList<TQRSpecPreview*> Open = TQRSpecPreview::OpenPreviews();
      QWidget* M = Open.isEmpty() ? QApplication::activeModalWidget() : Open.first();
      if (!M || M == &Dlg || !M->isVisible()) return;
      auto* P = qobject_cast<TQRSpecPreview*>(M);
      if (!P) {  // some other preview: note it and close it, so the test fails instead of hanging
        Other = true;
        M->close();
        return;
      }
      if (P->Producing() || P->CurrentPage() == 0) return;
      Poll.stop();
      P->GoTo(P->PagesProduced());
      Produced = P->PagesProduced();
      Status = P->StatusText();
      const QImage Page = P->PageView()->grab().toImage();
      for (int Y = 0; Y < Page.height() && !Coloured; ++Y)
        for (int X = 0; X < Page.width() && !Coloured; ++X) Coloured = C.Shows(Page.pixelColor(X, Y));
      Shot(P, C.Shot);
      P->close();
    });
    Poll.start(10);
    QTest::mouseClick(PreviewBtn, Qt::LeftButton);
    Poll.stop();
    EXPECT_FALSE(Other);
    EXPECT_EQ(Produced, C.Pages);
    EXPECT_EQ(Status, QString("Page %1 of %1").arg(C.Pages));
    EXPECT_TRUE(Coloured);
  }
}

// Runs a chart window modally as the main window does (placed on the work area, then opened) and
// hands it to Inspect once it is up; Inspect closes it.
void RunAndInspect(TChartWindow& W, int Code, const std::function<void()>& Inspect) {
  QTimer Poll;
  QObject::connect(&Poll, &QTimer::timeout, [&] {
    if (QApplication::activeModalWidget() != &W || !W.isVisible() || W.Canvas->PaintCount() == 0) return;
    Poll.stop();
    Inspect();
    W.done(1);
  });
  Poll.start(10);
  W.Run(Code);
}

// Every lit toggle of the three windows shows its whole caption, on and off, at the smallest
// size the window takes and at 1024 x 768, in 2D and 3D.
TEST(ChartWindows, ToggleCaptionsAreWholeAtTheSmallestSizeAndAt1024) {
  ChartBook B;
  B.Open();
  ChartMenu M;
  TLineCharts Line;
  TCatChart Cat;
  TGrpChart Grp;
  struct Case {
    TChartWindow* W;
    int Code;
    const char* Shot;
  };
  // initStyleOption is protected; the contents rectangle is what the style draws the caption in.
  struct Peek : QPushButton {
    using QPushButton::initStyleOption;
  };
  for (const Case& C : {Case{&Line, 10, "cashflow"}, Case{&Cat, 12, "accounts"}, Case{&Grp, 13, "groups"}}) {
    C.W->SetContext(&B.L, &M.Menu);
    int Checked = 0;
    RunAndInspect(*C.W, C.Code, [&] {
      for (QSize Size : {C.W->minimumSizeHint(), QSize(1024, 768)}) {
        C.W->resize(Size);
        QApplication::processEvents();
        if (Size.width() == 1024) EXPECT_EQ(C.W->width(), 1024) << C.Shot << " cannot be 1024 pixels wide";
        for (bool ThreeD : {true, false}) {
          (ThreeD ? C.W->Btn3D : C.W->Btn2D)->click();
          QApplication::processEvents();
          Shot(C.W, QString("layout_%1_%2_%3").arg(C.Shot).arg(C.W->width()).arg(ThreeD ? "3d" : "2d"));
          for (QPushButton* Btn : C.W->findChildren<QPushButton*>()) {
            if (!Btn->isCheckable() || !Btn->isVisible()) continue;
            const bool Was = Btn->isChecked();
            for (bool On : {true, false}) {
              {
                const QSignalBlocker Quiet(Btn);
                Btn->setChecked(On);
              }
              QStyleOptionButton Opt;
              static_cast<Peek*>(Btn)->initStyleOption(&Opt);
              const QRect Contents = Btn->style()->subElementRect(QStyle::SE_PushButtonContents, &Opt, Btn);
              const int Need = Btn->fontMetrics().horizontalAdvance(QString(Btn->text()).remove('&'));
              EXPECT_GE(Contents.width(), Need) << C.Shot << " " << Btn->text().toStdString() << (On ? " on" : " off")
                                                << " at " << C.W->width();
              ++Checked;
            }
            const QSignalBlocker Quiet(Btn);
            Btn->setChecked(Was);
          }
        }
      }
    });
    EXPECT_GE(Checked, 3 * 2 * 2 * 2) << C.Shot;  // three toggles or more, two sizes, 2D and 3D, on and off
  }
}

// On 256 colours or fewer the charts have no gradient behind them and the cash flow legend panel
// takes the button face; with more colours the gradient runs from the window's colour to white.
// The rule holds at opening and after a rebuild.
TEST(ChartWindows, GradientFollowsTheColourMode) {
  ChartBook B;
  B.Open();
  TLineCharts Line;
  TCatChart Cat;
  TGrpChart Grp;
  struct Case {
    TChartWindow* W;
    int Code;
    QColor Top;
    std::function<void()> Rebuild;
  };
  const Case Cases[] = {
      {&Line, 10, QColor(70, 130, 183), [&] { Line.AccuracyCombo->setCurrentIndex(rkMonthly); }},
      {&Cat, 12, QColor(0, 255, 0), [&] { Cat.ExpenseBtn->click(); }},
      {&Grp, 16, QColor(231, 151, 3), [&] { Grp.DifferenceBtn->click(); }},
  };
  const TColourMode Saved = ColourMode;
  for (TColourMode Mode : {cmHighColour, cmPalette256, cm16Colour}) {
    ColourMode = Mode;
    const bool Gradient = Mode == cmHighColour;
    for (const Case& C : Cases) {
      C.W->SetContext(&B.L, nullptr);
      ShowAndWait(*C.W, C.Code);
      for (int Step = 0; Step < 2; ++Step) {
        SCOPED_TRACE(QString("%1 mode %2 step %3").arg(C.W->windowTitle()).arg(int(Mode)).arg(Step).toStdString());
        const QImage Img = C.W->Canvas->grab().toImage();
        // The corner above the title: the gradient's top colour, or white without it.
        // (A gradient pixel may be a step off its end colour.)
        const QColor Corner = Img.pixelColor(2, 2);
        const QColor Want = !Gradient ? QColor(Qt::white) : Step == 1 && C.W == &Cat ? QColor(255, 0, 0) : C.Top;
        EXPECT_TRUE(std::abs(Corner.red() - Want.red()) + std::abs(Corner.green() - Want.green()) +
                        std::abs(Corner.blue() - Want.blue()) <= 6)
            << Corner.name().toStdString() << " for " << Want.name().toStdString();
        EXPECT_EQ(C.W->Canvas->Picture.Model.Gradient, Gradient);
        if (C.W == &Line) {
          const QColor Panel = Img.pixelColor(2, Img.height() - 3);
          EXPECT_EQ(Panel, Gradient ? QColor(Qt::white) : Line.palette().color(QPalette::Button));
        }
        C.Rebuild();
        C.W->Canvas->repaint();
      }
      if (Mode == cmPalette256) Shot(C.W, QString("palette256_%1").arg(C.Code));
      C.W->hide();
    }
  }
  ColourMode = Saved;
}

// Words of a PDF page with their boxes (points), as pdftotext -bbox gives them.
struct PdfWord {
  QString Text;
  double X0, Y0, X1, Y1;
};
std::vector<PdfWord> PdfWords(const QString& Pdf) {
  QProcess Text;
  Text.start("pdftotext", {"-bbox", Pdf, "-"});
  EXPECT_TRUE(Text.waitForFinished(60000) && Text.exitCode() == 0) << "pdftotext (poppler-utils) is needed";
  const QString Out = QString::fromUtf8(Text.readAllStandardOutput());
  static const QRegularExpression Word(
      R"re(<word xMin="([\d.]+)" yMin="([\d.]+)" xMax="([\d.]+)" yMax="([\d.]+)">([^<]*)</word>)re");
  std::vector<PdfWord> Words;
  for (auto M = Word.globalMatch(Out); M.hasNext();) {
    const auto W = M.next();
    Words.push_back({W.captured(5).replace("&amp;", "&"), W.captured(1).toDouble(), W.captured(2).toDouble(),
                     W.captured(3).toDouble(), W.captured(4).toDouble()});
  }
  return Words;
}

// The printed cash flow legend: income, expense and balance, the pie, the shares and the
// difference side by side in one box at the foot of the page, in the program's money format,
// on A4 in either orientation.
TEST(ChartPrint, PrintedLegendRunsLeftToRight) {
  ChartBook B;
  B.Open();
  const TCashFlowData D = BuildCashFlow(B.L.Trans, rkWeekly, 0);
  ASSERT_LT(D.ShareDifference, 0);  // this book spends more than it earns
  TChartReport R;
  R.Picture.Model = MakeCashFlowModel(D, "Cash Flow Chart", true, true, true, true);
  R.Picture.Legend = MakeCashFlowLegend(D);
  R.Title = "Cash Flow Chart";
  QTemporaryDir Dir;
  for (auto Orientation : {QPageLayout::Portrait, QPageLayout::Landscape}) {
    SCOPED_TRACE(Orientation == QPageLayout::Portrait ? "portrait" : "landscape");
    R.Setup.Orientation = Orientation;
    const QString Pdf = Dir.filePath("legend.pdf");
    {
      QPdfWriter Writer(Pdf);
      Writer.setResolution(300);
      ASSERT_TRUE(R.Print(&Writer));
    }
    EXPECT_FALSE(R.LegendLeftOut);
    const std::vector<PdfWord> Words = PdfWords(Pdf);
    // The lowest word of a text (the title has "Cash" and "Flow" as well).
    auto Find = [&](const QString& Text) {
      const PdfWord* Found = nullptr;
      for (const PdfWord& W : Words)
        if (W.Text == Text && (!Found || W.Y0 > Found->Y0)) Found = &W;
      return Found;
    };
    const QString Money[] = {QString::fromStdString(FormatMoney(D.AverageIncome)),
                             QString::fromStdString(FormatMoney(D.AverageExpense)),
                             QString::fromStdString(FormatMoney(D.AverageBalance))};
    const QString Order[] = {"Income", "Expense", "Cash", QString::fromStdString(ShareText(D.IncomeShare))};
    const PdfWord* Previous = nullptr;
    for (const QString& Text : Order) {
      const PdfWord* W = Find(Text);
      ASSERT_TRUE(W) << Text.toStdString();
      if (Previous) EXPECT_GT(W->X0, Previous->X1) << Text.toStdString() << " is not right of " << Previous->Text.toStdString();
      Previous = W;
    }
    // The three names on one line, each with its average below it.
    for (const char* Name : {"Expense", "Cash"}) EXPECT_NEAR(Find(Name)->Y0, Find("Income")->Y0, 1.0) << Name;
    for (int I = 0; I < 3; ++I) {
      const PdfWord* V = Find(Money[I]);
      ASSERT_TRUE(V) << Money[I].toStdString();
      EXPECT_GT(V->Y0, Find("Income")->Y1) << Money[I].toStdString();
      EXPECT_GT(V->X0, Find(Order[I])->X0 - 30) << Money[I].toStdString();
      if (I < 2) EXPECT_LT(V->X1, Find(Order[I + 1])->X0) << Money[I].toStdString();
    }
    // Right of them the shares one above the other, then the difference with its figure.
    const PdfWord* In = Find(QString::fromStdString(ShareText(D.IncomeShare)));
    const PdfWord* Out = Find(QString::fromStdString(ShareText(D.ExpenseShare)));
    const PdfWord* Diff = Find("Difference");
    const PdfWord* Figure = Find(QString::fromStdString(DifferenceText(D.ShareDifference)));
    ASSERT_TRUE(Out && Diff && Figure);
    EXPECT_GT(Out->Y0, In->Y1);
    EXPECT_GT(Diff->Y0, Out->Y1);
    EXPECT_GT(Diff->X0, Find("Cash")->X1);
    EXPECT_GT(Figure->X0, Diff->X1);
    int Averages = 0, Balance = 0, Weekly = 0;
    for (const PdfWord& W : Words) {
      Averages += W.Text == "Average";
      Balance += W.Text == "Balance";
      Weekly += W.Text == "Weekly";
    }
    EXPECT_EQ(Averages, 3);  // "Weekly Average" twice and "Average Weekly Balance"
    EXPECT_EQ(Balance, 1);
    EXPECT_EQ(Weekly, 3);
  }

  // The box stands on a black shadow box offset right and down (an offset box, not a frame).
  R.Setup.Orientation = QPageLayout::Portrait;
  const double PxPerMm = 8;
  QImage Page(int(R.Setup.PrintableWidth() * PxPerMm), int(R.Setup.PrintableHeight() * PxPerMm), QImage::Format_RGB32);
  Page.fill(Qt::white);
  {
    QPainter P(&Page);
    R.DrawPage(P, 0, PxPerMm);
  }
  const QRectF Box = R.LegendBox;
  ASSERT_FALSE(Box.isEmpty());
  const double Off = PrintedLegendShadow * PxPerMm / (96 / 25.4);
  ASSERT_GT(Off, 5);
  auto Dark = [&](double X, double Y) { return qGray(Page.pixel(int(X), int(Y))) < 60; };
  EXPECT_TRUE(Dark(Box.right() + 3, Box.center().y()));
  EXPECT_TRUE(Dark(Box.center().x(), Box.bottom() + 3));
  EXPECT_FALSE(Dark(Box.right() + 3, Box.top() + 2));
  EXPECT_FALSE(Dark(Box.left() + 2, Box.bottom() + 3));
  EXPECT_FALSE(Dark(Box.right() + Off + 3, Box.center().y()));
  EXPECT_FALSE(Dark(Box.left() + 3, Box.top() + 3));
  // Centred on the page's width.
  EXPECT_NEAR(Box.center().x() + Off / 2, Page.width() / 2.0, 2);
  Page.save(ShotDir().isEmpty() ? Dir.filePath("legend.png") : ShotDir() + "/printed_legend_page.png");
}

// "Print &Setup && Margins..." of the Print Chart dialog is the program's "Print Setup &
// Margins": the orientation chosen there and a custom paper's width and length (whole
// millimetres, as the page setup holds them) reach the printed page.
TEST(ChartPrint, PrintSetupIsTheProgramsAndHandsACustomPaperOn) {
  TSpecPageSetup Setup(false, nullptr);
  SetProgramPageSetup(&Setup);
  TChartReport R;
  R.Mode = TChartReport::Plain;
  R.Title = "Group Totals Chart";
  R.Picture.Model = MakeGrpModel({{"G", 300000, 100000}}, "Group Totals Chart", QColor(28, 162, 132), true, true, true);
  // The printer's current paper, a custom one.
  R.Setup.Paper = QPageSize(QSizeF(120.7, 180.4), QPageSize::Millimeter, "Custom", QPageSize::ExactMatch);
  TChartPrintWnd Dlg(R, 1);
  Dlg.show();
  QPushButton* SetupBtn = nullptr;
  for (QPushButton* Btn : Dlg.findChildren<QPushButton*>())
    if (Btn->text() == "Print &Setup && Margins...") SetupBtn = Btn;
  ASSERT_TRUE(SetupBtn);
  QString Offered;
  bool Other = false;
  QObject::connect(&Setup, &TSpecPageSetup::DialogShown, &Dlg, [&](QWidget* W) {
    auto* D = static_cast<TPageSetupDialog*>(W);
    Offered = D->PaperBox()->currentText();
    D->LandscapeBtn()->click();
    D->accept();
  });
  // Any other dialog is closed, so that the test fails instead of waiting for a user.
  QTimer Poll;
  QObject::connect(&Poll, &QTimer::timeout, [&] {
    QWidget* M = QApplication::activeModalWidget();
    if (!M || M == &Dlg || qobject_cast<TPageSetupDialog*>(M)) return;
    Other = true;
    M->close();
  });
  Poll.start(20);
  QTest::mouseClick(SetupBtn, Qt::LeftButton);
  Poll.stop();
  SetProgramPageSetup(nullptr);
  EXPECT_FALSE(Other);
  EXPECT_EQ(Offered, "Custom");
  EXPECT_TRUE(Dlg.LandscapeBtn->isChecked());
  EXPECT_EQ(R.Setup.Paper.size(QPageSize::Millimeter), QSizeF(120, 180));

  QTemporaryDir Dir;
  const QString Pdf = Dir.filePath("custom.pdf");
  ASSERT_TRUE(Dlg.PrintToPdf(Pdf));
  QProcess Info;
  Info.start("pdfinfo", {Pdf});
  ASSERT_TRUE(Info.waitForFinished(60000) && Info.exitCode() == 0) << "pdfinfo (poppler-utils) is needed";
  const QRegularExpressionMatch Size =
      QRegularExpression(R"re(Page size:\s+([\d.]+) x ([\d.]+) pts)re").match(QString::fromUtf8(Info.readAllStandardOutput()));
  ASSERT_TRUE(Size.hasMatch());
  EXPECT_NEAR(Size.captured(1).toDouble(), 180 * 72 / 25.4, 1);  // landscape: the length across
  EXPECT_NEAR(Size.captured(2).toDouble(), 120 * 72 / 25.4, 1);
}

int main(int Argc, char** Argv) {
  // Test discovery runs this at build time, without a screen.
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication App(Argc, Argv);
  ::testing::InitGoogleTest(&Argc, Argv);
  return RUN_ALL_TESTS();
}

// "Export to Spreadsheet..." in each chart window: one row per bar, slice or period with the
// figures the chart draws (money with two decimals in CSV), then the bold total or average row;
// a folder that does not exist gives the writer's message and no file.
TEST(ChartSheets, EachWindowExportsWhatItDraws) {
  QTemporaryDir Dir;
  ChartBook B;
  B.Open();
  auto Money = [](Currency V) { return QString::asprintf("%.2f", double(V) / 10000); };
  auto Rows = [](const QString& Path) {
    QFile F(Path);
    EXPECT_TRUE(F.open(QIODevice::ReadOnly));
    QStringList Lines = QString::fromUtf8(F.readAll()).split(QStringLiteral("\r\n"), Qt::SkipEmptyParts);
    return Lines;
  };
  {
    TCatChart W;
    W.SetContext(&B.L, nullptr);
    ShowAndWait(W, 11);
    ASSERT_FALSE(W.Points().empty());
    ASSERT_TRUE(W.ExportSheet(Dir.filePath("cat.csv")));
    const QStringList L = Rows(Dir.filePath("cat.csv"));
    ASSERT_EQ(L.size(), int(W.Points().size()) + 2);
    Currency Total = 0;
    for (std::size_t I = 0; I < W.Points().size(); ++I) {
      EXPECT_TRUE(L[int(I) + 1].endsWith("," + Money(W.Points()[I].Value))) << L[int(I) + 1].toStdString();
      Total += W.Points()[I].Value;
    }
    EXPECT_EQ(L.back(), "Total," + Money(Total));
    QString Error;
    EXPECT_FALSE(W.ExportSheet(Dir.filePath("missing/cat.xlsx"), &Error));
    EXPECT_FALSE(Error.isEmpty());
    EXPECT_FALSE(QFile::exists(Dir.filePath("missing/cat.xlsx")));
  }
  {
    TGrpChart W;
    W.SetContext(&B.L, nullptr);
    ShowAndWait(W, 13);
    ASSERT_TRUE(W.ExportSheet(Dir.filePath("grp.csv")));
    const QStringList L = Rows(Dir.filePath("grp.csv"));
    ASSERT_EQ(L.size(), int(W.Points().size()) + 2);
    for (std::size_t I = 0; I < W.Points().size(); ++I) {
      const TGroupPoint& P = W.Points()[I];
      EXPECT_TRUE(L[int(I) + 1].endsWith("," + Money(P.Income) + "," + Money(P.Expense) + "," + Money(P.Difference())))
          << L[int(I) + 1].toStdString();
    }
  }
  {
    TLineCharts W;
    W.SetContext(&B.L, nullptr);
    ShowAndWait(W, 10);
    ASSERT_TRUE(W.ExportSheet(Dir.filePath("cash.csv")));
    const QStringList L = Rows(Dir.filePath("cash.csv"));
    const TCashFlowData& D = W.Data();
    ASSERT_EQ(L.size(), D.Income->Count() + 2);
    for (int I = 0; I < D.Income->Count(); ++I)
      EXPECT_TRUE(L[I + 1].endsWith("," + Money(D.Income->Period(I).Amount) + "," + Money(D.Expense->Period(I).Amount) +
                                    "," + Money(D.Balance->Period(I).Amount)))
          << L[I + 1].toStdString();
    EXPECT_EQ(L.back(), "Average,,," + Money(D.AverageIncome) + "," + Money(D.AverageExpense) + "," +
                            Money(D.AverageBalance));
  }
}

// Double clicks as a user makes them: a cash flow bar and a period's label, an account's pie
// slice and a group's and a book's expense bar each close their window with the element's figure
// to drill to; where nothing is, the window stays.
TEST(ChartDrill, DoubleClickedElementsCloseTheWindowWithTheirFigure) {
  ChartBook B;
  B.Open();
  ChartMenu M;
  const auto DoubleClick = [](TChartWindow& W, QPoint At) {
    QTest::mouseDClick(W.Canvas, Qt::LeftButton, {}, At);
    return W.Drill();
  };
  {
    TLineCharts W;
    W.SetContext(&B.L, &M.Menu);
    ShowAndWait(W, 10);
    // Expense is series 0 when the line is on top (expense, income, line).
    const TTimeSlice& Out = *W.Data().Expense;
    int Period = 0;
    while (Out.Period(Period).Amount <= 0) ++Period;
    const TChartHit Bar = W.Canvas->Drawer.PointAt(0, Period);
    ASSERT_TRUE(Bar.Valid());
    EXPECT_FALSE(DoubleClick(W, W.Canvas->Drawer.Plot().topLeft().toPoint() - QPoint(5, 5)));
    EXPECT_TRUE(W.isVisible());
    const std::optional<TChartDrill> D = DoubleClick(W, Bar.Anchor.toPoint() + QPoint(0, 3));
    ASSERT_TRUE(D);
    EXPECT_FALSE(W.isVisible());
    EXPECT_EQ(D->Expense, Out.Period(Period).Amount);
    EXPECT_FALSE(D->Income);
    EXPECT_EQ(D->Select.Kind, 2);
    EXPECT_EQ(D->Select.From, std::max(Out.Period(Period).Start, B.L.Trans.DateFrom));

    // The period's label under the axis: both of its bars.
    ShowAndWait(W, 10);
    EXPECT_FALSE(W.Drill());
    const QRectF Plot = W.Canvas->Drawer.Plot();
    const int X = int(Plot.left() + (Period + 0.5) * Plot.width() / W.Data().Income->Count());
    const std::optional<TChartDrill> P = DoubleClick(W, QPoint(X, int(Plot.bottom()) + 8));
    ASSERT_TRUE(P);
    EXPECT_EQ(P->Income, W.Data().Income->Period(Period).Amount);
    EXPECT_EQ(P->Expense, Out.Period(Period).Amount);
  }
  {
    TCatChart W;
    W.SetContext(&B.L, &M.Menu);
    ShowAndWait(W, 11);
    ASSERT_TRUE(W.PieBtn->isChecked());
    const TChartHit Slice = W.Canvas->Drawer.PointAt(0, 1);
    ASSERT_TRUE(Slice.Valid());
    const QPointF Centre = W.Canvas->Drawer.Plot().center();
    // Inside the slice: a little way from the middle of its arc towards the centre.
    const std::optional<TChartDrill> D = DoubleClick(W, (Slice.Anchor + (Centre - Slice.Anchor) * 0.2).toPoint());
    ASSERT_TRUE(D);
    EXPECT_EQ(D->Income, W.Points()[1].Value);
    EXPECT_EQ(D->Select.MainActNo, W.Points()[1].No);
  }
  {
    TGrpChart W;
    W.SetContext(&B.L, &M.Menu);
    ShowAndWait(W, 13);
    const TChartHit Bar = W.Canvas->Drawer.PointAt(1, 1);
    ASSERT_TRUE(Bar.Valid());
    const std::optional<TChartDrill> D = DoubleClick(W, Bar.Anchor.toPoint() + QPoint(0, 3));
    ASSERT_TRUE(D);
    EXPECT_EQ(D->Expense, W.Points()[1].Expense);
    EXPECT_FALSE(D->Income);
    EXPECT_EQ(D->Select.GroupNo, W.Points()[1].No);
    // A book's expense bar: that book alone, its disabled transactions counted as the bar counts
    // them.
    const int Painted = W.Canvas->PaintCount();
    ShowAndWait(W, 16);
    QTRY_VERIFY(W.Canvas->PaintCount() > Painted);
    ASSERT_TRUE(W.BooksMode());
    const TChartHit Book = W.Canvas->Drawer.PointAt(1, 0);
    ASSERT_TRUE(Book.Valid());
    const std::optional<TChartDrill> E = DoubleClick(W, Book.Anchor.toPoint() + QPoint(0, 3));
    ASSERT_TRUE(E);
    EXPECT_EQ(E->Select.BookNo, W.Points()[0].No);
    EXPECT_EQ(E->Expense, W.Points()[0].Expense);
    EXPECT_TRUE(E->Select.CountDisabled);
  }
}
