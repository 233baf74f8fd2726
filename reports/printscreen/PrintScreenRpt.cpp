#include "PrintScreenRpt.h"

#include <QFontMetricsF>
#include <algorithm>

#include "BandFonts.h"
#include "GridColours.h"
#include "PagePlan.h"
#include "MoneyFormat.h"
#include "PrintScreenLogic.h"

namespace {
constexpr double LayoutDpi = 1200;
QString Q(const std::string& S) { return QString::fromStdString(S); }

Qt::Alignment AlignmentOf(std::uint8_t A) {
  return A == caRight ? Qt::AlignRight : A == caCentre ? Qt::AlignHCenter : Qt::AlignLeft;
}
}  // namespace

TPrintScreenRpt::TPrintScreenRpt(const TBookLists& L, const TGridInfo& G, int V)
    : Lists(L), Grid(G), View(V) {}

void TPrintScreenRpt::Layout() {
  const TPrintFontSizes Sizes = PrintFontSizes(Options.FontSize);
  Page.TitlePointSize = Sizes.Title;
  Page.RowPointSize = Sizes.Row;
  Page.InfoPointSize = Sizes.Info;
  Page.TableScale = 1;

  Cols.clear();
  Links.clear();
  TotalTexts.clear();
  bool AnyTotal = false;
  for (int Pos : PrintedColumns(View, Grid)) {
    const TColProperty& C = Grid.ColInfo.Items(Pos);
    TReportColumn Col;
    Col.Title = Q(C.Title);
    Col.Width = std::max(1, C.Width);
    Col.Alignment = AlignmentOf(C.Alignment);
    if (Options.Colour) Col.Colour = ToQColor(C.FontCol);
    Cols.push_back(Col);
    Links.push_back(C.LinkIndex);
    TotalTexts << (C.ShowTotal ? Q(C.TotalText) : QString());
    AnyTotal = AnyTotal || (C.ShowTotal && !C.TotalText.empty());
  }
  if (!AnyTotal) TotalTexts.clear();

  switch (View) {
    case pvTransactions: Rows = Lists.Trans.VisibleCount; break;
    case pvMainAccounts: Rows = Lists.MainActs.VisibleCount; break;
    case pvSubAccounts: Rows = Lists.SubActs.VisibleCount; break;
    case pvGroups: Rows = Lists.Groups.VisibleCount; break;
    default: Rows = Lists.Cats.VisibleCount; break;
  }

  Page.TableScale = ScaleToFit();

  TBandHeights H = TBandHeights::Measure(Page, *this, LayoutDpi);
  QSizeF Paper = Page.Layout().fullRect(QPageLayout::Millimeter).size();
  Estimate = PrintScreenPageEstimate(Paper.height(), Page.TopMargin, Page.BottomMargin, H.Title,
                                     H.Header, H.Footer, H.Row, H.Totals, Rows);
}

// The mend for wide worksheets: when the columns' share of the page is too narrow for their
// totals or texts at the chosen size, the whole table is drawn smaller, down to
// MinTableScale, rather than cutting the texts. The rows are sampled at both ends, which is
// where the widest amounts of a long worksheet usually are (running balances, totals).
double TPrintScreenRpt::ScaleToFit() const {
  if (Cols.isEmpty()) return 1;
  TBandFonts Fonts(Page, LayoutDpi);
  QFontMetricsF RowM(Fonts.Row), BoldM(Fonts.Bold);
  const double PxPerMm = LayoutDpi / 25.4;
  double Sum = 0;
  for (const TReportColumn& C : Cols) Sum += C.Width;
  const double Space = Page.PrintableWidth() - 2.0 * Cols.size();
  if (Space <= 0) return MinTableScale;
  QVector<double> Need(Cols.size(), 0);
  auto Take = [&](const QStringList& Texts, const QFontMetricsF& M) {
    for (int I = 0; I < Cols.size() && I < Texts.size(); ++I)
      Need[I] = std::max(Need[I], M.horizontalAdvance(Texts[I]) / PxPerMm);
  };
  // Column titles may take the table down by a quarter at most; a longer title is cut, as
  // the worksheet cuts it.
  QVector<double> TitleNeed(Cols.size(), 0);
  for (int I = 0; I < Cols.size(); ++I)
    TitleNeed[I] = BoldM.horizontalAdvance(Cols[I].Title) / PxPerMm;
  Take(TotalTexts, BoldM);
  const int Sample = 200;
  for (int R = 0; R < Rows && R < Sample; ++R) Take(RowTexts(R), RowM);
  for (int R = std::max(Sample, Rows - Sample); R < Rows; ++R) Take(RowTexts(R), RowM);
  double Scale = 1, TitleScale = 1;
  for (int I = 0; I < Cols.size(); ++I) {
    const double Width = Cols[I].Width * Space / Sum;
    if (Need[I] > 0) Scale = std::min(Scale, Width / Need[I]);
    if (TitleNeed[I] > 0) TitleScale = std::min(TitleScale, Width / TitleNeed[I]);
  }
  // A little air: font sizes are rounded to whole pixels of the layout.
  if (Scale < 1) Scale *= 0.98;
  return std::max(std::min(Scale, std::max(TitleScale, MinTitleScale)), MinTableScale);
}

TReportTitles TPrintScreenRpt::Titles() const {
  TReportTitles T;
  T.Left = Options.MainTitle.left(MainTitleLength);
  T.Centre = Options.SubTitle.left(SubTitleLength);
  const QDate D = PrintedAt.date();
  T.Right = QStringLiteral("Printed: ") +
            QString::fromStdString(FormatDateTime(D.year(), D.month(), D.day(), PrintedAt.time().hour(), PrintedAt.time().minute()));
  if (!Options.ReportInfo.isEmpty()) T.Info = Options.ReportInfo.split('\n');
  return T;
}

TReportStyle TPrintScreenRpt::Style() const {
  TReportStyle S;
  S.Gridlines = Options.Gridlines;
  // The totals band follows the last account, group or category row directly.
  S.RowLineUnderLast = View == pvTransactions;
  return S;
}

int TPrintScreenRpt::ViewIndex(int Row) const {
  return Grid.SortDirection == sdDescending ? Rows - 1 - Row : Row;
}

QStringList TPrintScreenRpt::RowTexts(int Row) const {
  QStringList T;
  T.reserve(int(Links.size()));
  const int Vi = ViewIndex(Row);
  switch (View) {
    case pvTransactions: {
      const TTransRec* R = Lists.Trans.ViewItems(Vi);
      for (int L : Links) T << (R ? Q(R->ColumnText(L)) : QString());
      break;
    }
    case pvMainAccounts:
      for (int L : Links) T << Q(Lists.MainActs.RowText(Vi, L));
      break;
    case pvSubAccounts:
      for (int L : Links) T << Q(Lists.SubActs.RowText(Vi, L));
      break;
    case pvGroups:
      for (int L : Links) T << Q(Lists.Groups.RowText(Vi, L));
      break;
    default: {
      const TCatRec* R = Lists.Cats.ViewItems(Vi);
      for (int L : Links) {
        if (!R)
          T << QString();
        else if (L == 3)
          T << Q(R->ShareText(R->Kind == 1 ? Lists.Cats.IncomeTotal : Lists.Cats.ExpenseTotal));
        else
          T << Q(R->ColumnText(L));
      }
    }
  }
  return T;
}

QColor TPrintScreenRpt::RowBackground(int Row) const {
  if (View != pvTransactions) return {};
  const TTransRec* R = Lists.Trans.ViewItems(ViewIndex(Row));
  return R && !R->Enabled ? QColor(201, 201, 201) : QColor();
}
