/*
 * Lays out and draws the line reports, as a single label and amount column or as a compared report
 * with five columns. BeforePrint builds the lines from the book lists, chooses the column-title
 * band and estimates the pages. It also clears Measured, so MeasureColumns recomputes the cached
 * natural widths the next time Columns, NeededWidth or FitsWidth asks for them. The band engine
 * takes heights from BandHeight and paints through DrawBand, which hands each band to the title,
 * footer, column title or line painter. PrepareReport sorts the lists for the report around
 * BeforePrint and restores their order even when it throws.
 */
#include "LineReport.h"

#include <QFontMetricsF>
#include <QPaintDevice>
#include <QPainter>
#include <cmath>

#include "BandPainter.h"
#include "BookLists.h"
#include "MoneyFormat.h"
#include "QBActTree.h"
#include "ReportsLogic.h"

namespace {
const QColor BarGrey(223, 223, 223);

QString Q(const std::string& Text) { return QString::fromStdString(Text); }

// Sized in pixels of the layout, so a preview that scales its painter draws the same page.
QFont ReportFont(double Points, double PxPerMm, bool Bold = false) {
  QFont F(QStringLiteral("Arial"));
  // Points become pixels through inches and millimetres. At the layout's 1200 dpi, 10 points is 10
  // × 47.24 × 25.4 / 72 ≈ 166.7, rounded to 167 px. Any size is kept at 1 px or more.
  F.setPixelSize(std::max(1, int(std::lround(Points * PxPerMm * 25.4 / 72))));
  F.setBold(Bold);
  return F;
}

// 1200 dots per inch, expressed per millimetre, is about 47.24.
constexpr double LayoutPxPerMm = 1200 / 25.4;  // as printers and the PDF writer lay pages out
constexpr double ColumnTitleBand = 9.0;        // two lines of column titles, millimetres

// Header lines count as bars here: they are measured and drawn in bold and reported as subtotal
// rows.
bool IsBar(const TReportLine& Line) { return Line.Kind == TLineKind::Bar || Line.Kind == TLineKind::Header; }

// Amounts of a compared report stand flush in their columns; account amounts a little in from
// the totals' edge, as the single column staggers them.
int AmountInset(const TReportLine& Line) { return Line.ValueIndent >= 16 ? 2 : 0; }
}  // namespace

// Two texts for a single column and five for a compared report, in the same order as the columns
// Columns returns.
QStringList LineTexts(const TReportLine& Line, bool Compared) {
  if (!Compared) return {Q(Line.Label), Q(Line.Text)};
  return {Q(Line.Label), Q(Line.Text), Q(Line.CompareText), Q(DifferenceText(Line)), Q(PercentChangeText(Line))};
}

// Margins turn with the page. Going to landscape, bottom becomes left, top becomes right, left
// becomes top and right becomes bottom; going back undoes this. For example, L30 R15 T15 B20
// becomes L20 R15 T30 B15. The early return keeps a repeated call from turning the margins twice.
void TLineReport::SetOrientation(bool ToLandscape) {
  if (ToLandscape == Landscape()) return;
  TReportPageSetup& S = Setup;
  const double Left = S.LeftMargin, Right = S.RightMargin, Top = S.TopMargin, Bottom = S.BottomMargin;
  if (ToLandscape) {
    S.LeftMargin = Bottom, S.RightMargin = Top, S.TopMargin = Left, S.BottomMargin = Right;
  } else {
    S.LeftMargin = Top, S.RightMargin = Bottom, S.TopMargin = Right, S.BottomMargin = Left;
  }
  S.Orientation = ToLandscape ? QPageLayout::Landscape : QPageLayout::Portrait;
}

void TLineReport::BeforePrint(TBookLists& L) {
  if (Compare) {
    Lines = BuildComparedReport(L, Kind, Options, *Compare, [&L](TDateSpan S) { ApplyReportDates(L, S.From, S.To); });
    // Only compared reports have column titles, so only they get a column-title band; the single
    // column sets it to 0.
    Bands.ColumnTitles = ColumnTitleBand;
  } else {
    Lines = BuildReport(L, Kind, Options);
    Bands.ColumnTitles = 0;
  }
  // New lines need new widths, so the cached measurement is invalidated.
  Measured = false;
  const QSizeF Paper = Setup.Layout().fullRect(QPageLayout::Millimeter).size();
  Estimate = EstimatePages(Lines, Paper.height(), Setup.TopMargin, Setup.BottomMargin, Bands);
  // The print time is set only once, so later runs of the same report keep the first stamp.
  if (!Printed.isValid()) Printed = QDateTime::currentDateTime();
}

void TAssetRep::BeforePrint(TBookLists& L) {
  // Book counts and totals are refreshed before the lines are built from them.
  L.Books.Recount();
  RecalcBookTotals(L);
  TLineReport::BeforePrint(L);
}

// Measures once per BeforePrint, although the method is const. Widths are taken at 10 pt in layout
// pixels, with bars and headers in bold. The label column adds its indent in X widths plus one X
// of air. The amount columns add ValueIndent X widths for a single column, or AmountInset for a
// compared report. Empty amounts are not measured.
void TLineReport::MeasureColumns() const {
  if (Measured) return;
  Measured = true;
  const bool Compared = Lines.Compared;
  const QFontMetricsF Regular(ReportFont(10, LayoutPxPerMm)), Bold(ReportFont(10, LayoutPxPerMm, true));
  const double X = Regular.horizontalAdvance(QLatin1Char('X'));
  Natural = QVector<double>(Compared ? 5 : 2, 0.0);
  for (const TReportLine& Line : Lines.Lines) {
    const QFontMetricsF& M = IsBar(Line) ? Bold : Regular;
    const QStringList Texts = LineTexts(Line, Compared);
    Natural[0] = std::max(Natural[0], Line.LabelIndent * X + M.horizontalAdvance(Texts[0]) + X);
    for (int C = 1; C < Texts.size(); ++C) {
      const double Inset = (Compared ? AmountInset(Line) : Line.ValueIndent) * X;
      if (!Texts[C].isEmpty()) Natural[C] = std::max(Natural[C], M.horizontalAdvance(Texts[C]) + Inset);
    }
  }
  // For compared reports each column is also made as wide as the longest word of its title at 9 pt
  // bold, because DrawColumnTitles wraps titles at spaces.
  if (Compared) {
    // Titles wrap at their spaces: the longest word must fit.
    const QFontMetricsF Title(ReportFont(9, LayoutPxPerMm, true));
    const QString Titles[5] = {QString(), Q(Lines.AmountTitle), Q(Lines.CompareTitle), QStringLiteral("Difference"),
                               QStringLiteral("Change")};
    for (int C = 1; C < 5; ++C)
      for (const QString& Word : Titles[C].split(QLatin1Char(' '), Qt::SkipEmptyParts))
        Natural[C] = std::max(Natural[C], Title.horizontalAdvance(Word));
  }
  // Widths are converted to millimetres, and the needed width adds one column gap after every
  // column, the last included.
  Needed = 0;
  for (double& W : Natural) {
    W /= LayoutPxPerMm;
    Needed += W + TBandPainter::ColumnGap;
  }
}

double TLineReport::NeededWidth() const {
  MeasureColumns();
  return Needed;
}

// A 0.01 mm tolerance keeps rounding from rejecting a report that just fits.
bool TLineReport::FitsWidth() const { return NeededWidth() <= Setup.PrintableWidth() + 0.01; }

// Without a comparison every column covers Range. With one, column 2 holds the compared amounts
// and covers the Compare span, and every other column covers Main.
TDateSpan TLineReport::ColumnRange(int Column) const {
  if (!Compare) return Range;
  return Column == 2 ? Compare->Compare : Compare->Main;
}

QVector<TReportColumn> TLineReport::Columns() const {
  // A single column report has no titles and only the widths 3 and 1. A compared report uses its
  // measured widths in millimetres, and a column measured at zero is given 1.
  if (!Lines.Compared) return {{QString(), 3, Qt::AlignLeft, {}}, {QString(), 1, Qt::AlignRight, {}}};
  MeasureColumns();
  const QString Titles[5] = {QString(), Q(Lines.AmountTitle), Q(Lines.CompareTitle), QStringLiteral("Difference"),
                             QStringLiteral("Change")};
  QVector<TReportColumn> Cols;
  for (int C = 0; C < 5; ++C)
    Cols.push_back({Titles[C], C < Natural.size() && Natural[C] > 0 ? Natural[C] : 1, C ? Qt::AlignRight : Qt::AlignLeft, {}});
  return Cols;
}

QStringList TLineReport::RowTexts(int Row) const { return LineTexts(Lines.Lines[Row], Lines.Compared); }

// Rows out of range, and rows whose source category id is negative, cannot be drilled into.
bool TLineReport::RowDrillable(int Row) const {
  return Row >= 0 && Row < RowCount() && Lines.Lines[std::size_t(Row)].Source.CatID >= 0;
}

TRowKind TLineReport::RowKind(int Row) const {
  TLineKind K = Lines.Lines[Row].Kind;
  return K == TLineKind::Bar || K == TLineKind::Header ? TRowKind::Subtotal : TRowKind::Detail;
}

// Heights are in millimetres from Bands. The column-title band exists only for compared reports.
// Row heights follow the line kind, and the last bar has its own height.
double TLineReport::BandHeight(TBand Band, int Row) const {
  switch (Band) {
    case TBand::Title: return Bands.Title;
    case TBand::Header: return Lines.Compared ? Bands.ColumnTitles : 0;
    case TBand::Footer: return Bands.Footer;
    case TBand::Row: {
      const TReportLine& Line = Lines.Lines[Row];
      if (Line.Kind == TLineKind::Header) return Bands.Header;
      if (Line.Kind == TLineKind::Bar) return Line.LastBar ? Bands.LastBar : Bands.Bar;
      return Bands.Line;
    }
  }
  return -1;
}

// Each band is drawn here, so every case returns true. Compared rows go to DrawComparedLine, and
// single-column rows are drawn through TQRQBActTree with the line's indents and total rule.
bool TLineReport::DrawBand(QPainter& Painter, TBand Band, int Row, const QRectF& Rect, double PxPerMm,
                           int PageCount) const {
  switch (Band) {
    case TBand::Title: DrawTitle(Painter, Rect, PxPerMm); return true;
    case TBand::Footer: DrawFooter(Painter, Rect, PxPerMm, Row, PageCount); return true;
    case TBand::Header:
      if (Lines.Compared) DrawColumnTitles(Painter, Rect, PxPerMm);
      return true;
    case TBand::Row: break;
  }
  const TReportLine& Line = Lines.Lines[Row];
  if (Lines.Compared) {
    DrawComparedLine(Painter, Line, Rect, PxPerMm);
    return true;
  }
  TQRQBActTree Tree;
  Tree.Text1 = Q(Line.Label);
  Tree.Text2 = Q(Line.Text);
  Tree.Indent1 = Line.LabelIndent;
  Tree.Indent2 = Line.ValueIndent;
  Tree.TotalLine = Line.TotalLine;
  Tree.Font = ReportFont(10, PxPerMm, IsBar(Line));
  if (!IsBar(Line)) {
    Tree.Print(Painter, Rect);
    return true;
  }
  // The grey bar sits in the middle of its band, the air above and below it left white.
  const double Box = Bands.BarBox * PxPerMm;
  Tree.Colour = BarGrey;
  Tree.Print(Painter, QRectF(Rect.left(), Rect.center().y() - Box / 2, Rect.width(), Box));
  return true;
}

void TLineReport::DrawColumnTitles(QPainter& Painter, const QRectF& Rect, double PxPerMm) const {
  Painter.save();
  Painter.setPen(Qt::black);
  Painter.setFont(ReportFont(9, PxPerMm, true));
  const QVector<TReportColumn> Cols = Columns();
  // The same column places as DrawComparedLine, so each title stands over its amounts.
  const QVector<TColumnPlace> Places = PlaceColumns(Cols, Rect.width() / PxPerMm, TBandPainter::ColumnGap);
  // 0.8 mm is kept under the titles; the rule is drawn halfway into that gap.
  const double Air = 0.8 * PxPerMm;
  // Column 0 has no title, so drawing starts at 1. Titles wrap at spaces and stand right and
  // bottom aligned in their cells.
  for (int C = 1; C < Cols.size(); ++C) {
    const QRectF Cell(Rect.left() + Places[C].Left * PxPerMm, Rect.top(), Places[C].Width * PxPerMm, Rect.height() - Air);
    Painter.drawText(Cell, Qt::AlignRight | Qt::AlignBottom | Qt::TextWordWrap, Cols[C].Title);
  }
  Painter.setPen(QPen(Qt::black, 0));
  Painter.drawLine(QPointF(Rect.left(), Rect.bottom() - Air / 2), QPointF(Rect.right(), Rect.bottom() - Air / 2));
  Painter.restore();
}

void TLineReport::DrawComparedLine(QPainter& Painter, const TReportLine& Line, const QRectF& Rect, double PxPerMm) const {
  const bool Bar = IsBar(Line);
  const QFont Font = ReportFont(10, PxPerMm, Bar);
  const QFontMetricsF Metrics(Font), Regular(ReportFont(10, PxPerMm));
  const double X = Regular.horizontalAdvance(QLatin1Char('X'));
  QRectF Box = Rect;
  Painter.save();
  if (Bar) {
    // The grey bar sits in the middle of its band, as in the single column.
    const double H = Bands.BarBox * PxPerMm;
    Box = QRectF(Rect.left(), Rect.center().y() - H / 2, Rect.width(), H);
    Painter.fillRect(Box, BarGrey);
  }
  Painter.setFont(Font);
  Painter.setPen(Qt::black);
  // The places are computed again for each line from the same Columns result, so every line lines
  // up with the titles.
  const QVector<TColumnPlace> Places = PlaceColumns(Columns(), Rect.width() / PxPerMm, TBandPainter::ColumnGap);
  const QStringList Texts = LineTexts(Line, true);
  const int Flags = Qt::AlignVCenter | Qt::TextSingleLine;
  const double LabelLeft = Rect.left() + Places[0].Left * PxPerMm + Line.LabelIndent * X;
  // The label cell narrows by its indent, so an indented label is cut with an ellipsis instead of
  // running into the amount column.
  const double LabelWidth = Places[0].Width * PxPerMm - Line.LabelIndent * X;
  Painter.drawText(QRectF(LabelLeft, Box.top(), LabelWidth, Box.height()), Flags | Qt::AlignLeft,
                   Metrics.elidedText(Texts[0], Qt::ElideRight, LabelWidth));
  // The inset moves both the amount and its total rule in from the column's right edge.
  const double Inset = AmountInset(Line) * X;
  // The total rule sits a tenth of an X height below the top of the box, above the amount.
  const double RuleY = Box.top() + Regular.boundingRect(QLatin1Char('X')).height() / 10;
  for (int C = 1; C < Texts.size() && C < Places.size(); ++C) {
    if (Texts[C].isEmpty()) continue;
    const double Right = Rect.left() + (Places[C].Left + Places[C].Width) * PxPerMm - Inset;
    const double Width = Places[C].Width * PxPerMm - Inset;
    const QString Shown = Metrics.elidedText(Texts[C], Qt::ElideRight, Width);
    Painter.drawText(QRectF(Right - Width, Box.top(), Width, Box.height()), Flags | Qt::AlignRight, Shown);
    // The total rule is drawn only over the first three amount columns, not the percentage change,
    // and only as wide as the text actually shown.
    if (Line.TotalLine && C <= 3) {
      Painter.save();
      Painter.setPen(QPen(Qt::black, 0));
      Painter.drawLine(QPointF(Right - Metrics.horizontalAdvance(Shown), RuleY), QPointF(Right, RuleY));
      Painter.restore();
    }
  }
  Painter.restore();
}

// Three rows, each as high as its font. The first holds the file name on the left and the print
// time on the right in 8 pt. The second holds the centred 12 pt bold underlined title, and the
// third the centred 10 pt subtitle.
void TLineReport::DrawTitle(QPainter& Painter, const QRectF& Rect, double PxPerMm) const {
  Painter.save();
  Painter.setPen(Qt::black);
  const QFont Small = ReportFont(8, PxPerMm);
  QFont Title = ReportFont(12, PxPerMm, true);
  Title.setUnderline(true);
  const QFont Sub = ReportFont(10, PxPerMm);
  const double Top = Rect.top();
  const double SmallH = QFontMetricsF(Small).height();
  const double TitleH = QFontMetricsF(Title).height();
  const double SubH = QFontMetricsF(Sub).height();
  const int Flags = Qt::AlignTop | Qt::TextSingleLine;
  Painter.setFont(Small);
  QRectF Line(Rect.left(), Top, Rect.width(), SmallH);
  Painter.drawText(Line, Flags | Qt::AlignLeft, QStringLiteral("Filename - ") + FileName);
  Painter.drawText(Line, Flags | Qt::AlignRight,
                   QStringLiteral("Printed: ") + Q(FormatDateTime(Printed.date().year(), Printed.date().month(), Printed.date().day(),
                                                                 Printed.time().hour(), Printed.time().minute())));
  Painter.setFont(Title);
  Painter.drawText(QRectF(Rect.left(), Top + SmallH, Rect.width(), TitleH), Flags | Qt::AlignHCenter,
                   Q(Lines.Title));
  Painter.setFont(Sub);
  Painter.drawText(QRectF(Rect.left(), Top + SmallH + TitleH, Rect.width(), SubH), Flags | Qt::AlignHCenter, SubTitle);
  Painter.restore();
}

// The footer has a hairline along its top edge and the page text in 8 pt italic, set at the right.
void TLineReport::DrawFooter(QPainter& Painter, const QRectF& Rect, double PxPerMm, int Page, int PageCount) const {
  Painter.save();
  Painter.setPen(QPen(Qt::black, 0));
  Painter.drawLine(Rect.topLeft(), Rect.topRight());
  QFont Footer = ReportFont(8, PxPerMm);
  Footer.setItalic(true);
  Painter.setFont(Footer);
  Painter.drawText(Rect, Qt::AlignRight | Qt::AlignVCenter | Qt::TextSingleLine, PageFooterText(Page, PageCount));
  Painter.restore();
}

// The lists are sorted for the report before the lines are built and restored afterwards. When
// BeforePrint throws they are restored first and the exception is rethrown, so a failed build does
// not leave them in report order.
void PrepareReport(TBookLists& L, TLineReport& Report) {
  const bool ByNumber = Report.Options.SortByNumbers;
  SortListsForReport(L, ByNumber);
  try {
    Report.BeforePrint(L);
  } catch (...) {
    RestoreListOrders(L, ByNumber);
    throw;
  }
  RestoreListOrders(L, ByNumber);
}
