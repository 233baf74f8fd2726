/*
 * Draws one planned page of a band report in device pixels, keeping positions in millimetres and
 * multiplying by PxPerMm at each draw call. The constructor measures band heights, plans pages and
 * places columns once. DrawPage walks a page's bands from top to bottom, offering each band to the
 * report's DrawBand first and otherwise drawing cells, lines and grid itself. HitAt repeats the
 * same walk to map a point back to a row and column.
 */
#include "BandPainter.h"

#include <QPaintDevice>
#include <QPainter>
#include <algorithm>
#include <climits>

TBandPainter::TBandPainter(const TBandReport& Report, const TReportPageSetup& Setup,
                           const QPaintDevice* Device)
    : TBandPainter(Report, Setup, Device->logicalDpiX()) {}

// Report is held by reference and must outlive the painter. Fonts must stay declared before Row
// and Bold, because members are built in declaration order and those two are made from it.
// Example: 300 dpi gives PxPerMm 11.81.
TBandPainter::TBandPainter(const TBandReport& Report, const TReportPageSetup& Setup, double Dpi,
                           bool PlanAll)
    : Report(Report),
      Setup(Setup),
      Style(Report.Style()),
      PxPerMm(Dpi / 25.4),
      Fonts(Setup, Dpi),
      Row{Fonts.Row, QFontMetricsF(Fonts.Row), {}},
      Bold{Fonts.Bold, QFontMetricsF(Fonts.Bold), {}} {
  Width = Setup.PrintableWidth();
  Height = Setup.PrintableHeight();
  // Heights are measured at the fonts' own resolution, so page breaks fall where the drawn lines
  // really end.
  Heights = TBandHeights::Measure(Setup, Report, Dpi);
  PagePlan.Start(Report, Heights, Height);
  if (PlanAll) PagePlan.Advance(INT_MAX);

  const QVector<TReportColumn> Columns = Report.Columns();
  const QVector<TColumnPlace> Places = PlaceColumns(Columns, Width, ColumnGap);
  for (int I = 0; I < Columns.size(); ++I) {
    const TReportColumn& C = Columns[I];
    Spans.push_back({Places[I].Left, Places[I].Width, C.Alignment, C.Colour.isValid() ? C.Colour : QColor(Qt::black)});
    Titles.push_back(C.Title);
  }
  TotalTexts = Report.Totals();
}

int TBandPainter::FooterPageCount() const {
  // Once every page is planned the real count is known. Until then the estimate stands in, but
  // never below the pages planned so far, which would print "Page 5 of 4".
  if (PagePlan.Complete()) return PagePlan.PageCount();
  return std::max(Report.PageEstimate(), PagePlan.PageCount());
}

QRectF TBandPainter::Px(double Left, double Top, double W, double H) const {
  return QRectF(Left * PxPerMm, Top * PxPerMm, W * PxPerMm, H * PxPerMm);
}

void TBandPainter::DrawLine(TBandCanvas& Canvas, double Y) const {
  Canvas.DrawLine(QPointF(0, Y * PxPerMm), QPointF(Width * PxPerMm, Y * PxPerMm));
}

TBandPainter::TFittedText TBandPainter::Fit(const TBandCanvas& Canvas, const TFontBox& Font,
                                            int Column, const QString& Text) const {
  // Cut texts are cached per column because the same text is cut differently in cells of different
  // widths.
  const double CellWidth = Spans[Column].Width * PxPerMm;
  // A canvas with its own metrics measures faster than a cache finds the text.
  if (const double Advance = Canvas.Advance(Font.Font, Text); Advance >= 0) {
    if (Advance <= CellWidth) return {Text, Advance};
    const QString Cut = Font.Metrics.elidedText(Text, Qt::ElideRight, CellWidth);
    return {Cut, Canvas.Advance(Font.Font, Cut)};
  }
  // Reached when the canvas returns a negative advance: the font box's metrics and its cache do
  // the measuring instead.
  constexpr int MaxCached = 4096;
  if (Font.Fitted.size() <= Column) Font.Fitted.resize(Spans.size());
  QHash<QString, TFittedText>& Cache = Font.Fitted[Column];
  if (auto It = Cache.constFind(Text); It != Cache.constEnd()) return *It;
  // A full cache is emptied whole rather than trimmed, which keeps memory bounded at the cost of
  // measuring again.
  if (Cache.size() >= MaxCached) Cache.clear();
  TFittedText Fitted{Text, Font.Metrics.horizontalAdvance(Text)};
  if (Fitted.Advance > CellWidth) {
    Fitted.Text = Font.Metrics.elidedText(Text, Qt::ElideRight, CellWidth);
    Fitted.Advance = Font.Metrics.horizontalAdvance(Fitted.Text);
  }
  return *Cache.insert(Text, Fitted);
}

void TBandPainter::DrawCells(TBandCanvas& Canvas, double Top, double BandHeight,
                             const QStringList& Texts, const TFontBox& Font) const {
  Canvas.SetFont(Font.Font);
  const double Baseline = (Top + 0.2) * PxPerMm + Font.Metrics.ascent();
  const double Bottom = (Top + BandHeight) * PxPerMm;
  // Pen starts invalid, so the first drawn cell always sets the pen. After that the pen changes
  // only between cells of different colours, and callers set their line pen again after DrawCells.
  QColor Pen;
  for (int I = 0; I < Spans.size() && I < Texts.size(); ++I) {
    if (Texts[I].isEmpty()) continue;
    const TColumnSpan& S = Spans[I];
    const double CellLeft = S.Left * PxPerMm, CellWidth = S.Width * PxPerMm;
    // Cells do not grow with their text: what does not fit is cut with an ellipsis. Placing
    // the text by its advance, rather than formatting it into a rectangle, keeps long
    // printouts fast.
    const TFittedText Fitted = Fit(Canvas, Font, I, Texts[I]);
    const double Advance = Fitted.Advance;
    // Example: a right-aligned 30 mm cell at 300 dpi is 354.3 px wide, so a text with a 100 px
    // advance starts 254.3 px from the cell's left edge.
    double X = CellLeft;
    if (S.Alignment & Qt::AlignRight)
      X = CellLeft + CellWidth - Advance;
    else if (S.Alignment & Qt::AlignHCenter)
      X = CellLeft + (CellWidth - Advance) / 2;
    if (Pen != S.Colour) {
      Pen = S.Colour;
      Canvas.SetPen(Pen);
    }
    // The text's top lies 0.2 mm below Top, so a band 0.2 mm high or less draws no text at all.
    if (Baseline - Font.Metrics.ascent() < Bottom) Canvas.DrawText(QPointF(X, Baseline), Fitted.Text);
  }
}

void TBandPainter::DrawGrid(TBandCanvas& Canvas, double Top, double BandHeight, bool Frame) const {
  const double T = Top * PxPerMm, B = (Top + BandHeight) * PxPerMm, R = Width * PxPerMm;
  Canvas.DrawLine(QPointF(0, T), QPointF(0, B));
  Canvas.DrawLine(QPointF(R, T), QPointF(R, B));
  if (Frame) {
    Canvas.DrawLine(QPointF(0, T), QPointF(R, T));
    Canvas.DrawLine(QPointF(0, B), QPointF(R, B));
  }
  // Separators sit in the middle of the gap before each column after the first: 1 mm left of the
  // column's span with the 2 mm gap.
  for (int I = 1; I < Spans.size(); ++I) {
    double X = Spans[I].Left * PxPerMm - ColumnGap / 2 * PxPerMm;
    Canvas.DrawLine(QPointF(X, T), QPointF(X, B));
  }
}

void TBandPainter::DrawTotalBoxes(TBandCanvas& Canvas, double Top) const {
  const double T = Top * PxPerMm, B = (Top + Heights.Totals) * PxPerMm;
  double LastRight = -1e9;  // millimetres
  for (int I = 0; I < Spans.size() && I < TotalTexts.size(); ++I) {
    if (TotalTexts[I].isEmpty()) continue;
    // Each box reaches 1.1 mm past its span on both sides. Example: for two neighbouring totalled
    // columns, the next box's left edge lies 0.2 mm left of the previous box's right edge, which
    // is under 3 mm, so that side is not drawn twice.
    double L = Spans[I].Left - 1.1, R = L + Spans[I].Width + 2.2;
    // Neighbouring boxes share one line.
    if (L - LastRight >= 3) Canvas.DrawLine(QPointF(L * PxPerMm, T), QPointF(L * PxPerMm, B));
    Canvas.DrawLine(QPointF(R * PxPerMm, T), QPointF(R * PxPerMm, B));
    Canvas.DrawLine(QPointF(L * PxPerMm, B), QPointF(R * PxPerMm, B));
    LastRight = R;
  }
}

void TBandPainter::DrawTitles(TBandCanvas& Canvas) const {
  // The three titles share one line, in bold, bold italic and plain. Each line's height is the
  // font's height plus a fifth, in millimetres.
  TReportTitles T = Report.Titles();
  double Y = 0;
  if (!T.Left.isEmpty() || !T.Centre.isEmpty() || !T.Right.isEmpty()) {
    double LineH = QFontMetricsF(Fonts.Title).height() / PxPerMm * 1.2;
    QRectF Line = Px(0, 0, Width, LineH);
    int Flags = Qt::AlignTop | Qt::TextSingleLine;
    Canvas.SetFont(Fonts.Title);
    Canvas.DrawText(Line, Flags | Qt::AlignLeft, T.Left);
    Canvas.SetFont(Fonts.TitleItalic);
    Canvas.DrawText(Line, Flags | Qt::AlignHCenter, T.Centre);
    QFont Printed = Fonts.Title;
    Printed.setBold(false);
    Canvas.SetFont(Printed);
    Canvas.DrawText(Line, Flags | Qt::AlignRight, T.Right);
    Y = LineH;
  }
  Canvas.SetFont(Fonts.Info);
  double InfoH = QFontMetricsF(Fonts.Info).height() / PxPerMm * 1.2;
  for (const QString& Info : T.Info) {
    Canvas.DrawText(Px(0, Y, Width, InfoH), Qt::AlignHCenter | Qt::AlignTop, Info);
    Y += InfoH;
  }
}

void TBandPainter::DrawPage(QPainter& Painter, int Page) const {
  // Saving and restoring keep the pens and fonts set while drawing from leaking into the caller's
  // painter.
  Painter.save();
  TPainterCanvas Canvas(Painter);
  DrawPage(Canvas, Page);
  Painter.restore();
}

bool TBandPainter::OwnBand(TBandCanvas& Canvas, TBand Band, int Row, const QRectF& Rect) const {
  // Without a painter the report cannot draw the band itself, so the engine draws it.
  QPainter* Painter = Canvas.Painter();
  return Painter && Report.DrawBand(*Painter, Band, Row, Rect, PxPerMm, FooterPageCount());
}

void TBandPainter::DrawPage(TBandCanvas& Canvas, int Page) const {
  // A 0.2 mm pen is used for every rule. DrawCells changes the pen, so this pen is set again
  // before any line drawn after text.
  const QPen Line(Qt::black, 0.2 * PxPerMm);
  Canvas.SetPen(Line);
  double Y = 0;
  if (Page == 0 && Heights.Title > 0) {
    if (!OwnBand(Canvas, TBand::Title, -1, Px(0, 0, Width, Heights.Title)))
      DrawTitles(Canvas);
    Y = Heights.Title;
  }

  // The header repeats on every page. Whether or not the report draws it, Y moves past its height.
  if (Heights.Header > 0 &&
      !OwnBand(Canvas, TBand::Header, -1, Px(0, Y, Width, Heights.Header))) {
    DrawCells(Canvas, Y, Heights.Header, Titles, Bold);
    Canvas.SetPen(Line);
    if (Style.Gridlines)
      DrawGrid(Canvas, Y, Heights.Header, true);
    else
      DrawLine(Canvas, Y + Heights.Header - 0.3);
  }
  Y += Heights.Header;

  const int First = PagePlan.FirstRow(Page), End = PagePlan.EndRow(Page);
  const int LastRow = Report.RowCount() - 1;
  for (int R = First; R < End; ++R) {
    if (const double Own = Report.BandHeight(TBand::Row, R);
        Own >= 0 && OwnBand(Canvas, TBand::Row, R, Px(0, Y, Width, Own))) {
      Y += Own;
      continue;
    }
    const bool Subtotal = Report.RowKind(R) == TRowKind::Subtotal;
    const double H = Subtotal ? Heights.Subtotal : Heights.Row;
    if (QColor Back = Report.RowBackground(R); Back.isValid())
      Canvas.FillRect(Px(0, Y, Width, H), Back);
    if (Subtotal) {
      Canvas.SetPen(Line);
      DrawLine(Canvas, Y);
    }
    DrawCells(Canvas, Y, H, Report.RowTexts(R), Subtotal ? Bold : Row);
    if (Style.Gridlines) {
      Canvas.SetPen(Line);
      DrawGrid(Canvas, Y, H, false);
      // The rule under each row sits 0.4 mm above the row's bottom. The report's last row gets one
      // only with RowLineUnderLast.
      if (R < LastRow || Style.RowLineUnderLast) DrawLine(Canvas, Y + H - 0.4);
    }
    Y += H;
  }
  if (PagePlan.HasTotals(Page)) {
    Canvas.SetPen(Line);
    if (Style.Gridlines)
      DrawTotalBoxes(Canvas, Y);
    else
      DrawLine(Canvas, Y);
    DrawCells(Canvas, Y, Heights.Totals, TotalTexts, Bold);
  }

  // The footer is placed from the bottom of the printable area, not from Y, so it keeps its place
  // however full the page is. Its Row argument is the page number counting from 1.
  const QRectF Footer = Px(0, Height - Heights.Footer, Width, Heights.Footer);
  if (!OwnBand(Canvas, TBand::Footer, Page + 1, Footer)) {
    Canvas.SetPen(QPen(Qt::black));
    Canvas.SetFont(Fonts.Footer);
    Canvas.DrawText(Footer, Qt::AlignRight | Qt::AlignBottom | Qt::TextSingleLine,
                    PageFooterText(Page + 1, FooterPageCount()));
  }
}

TBandHit TBandPainter::HitAt(int Page, QPointF Mm) const {
  TBandHit Hit;
  // Pages not yet fully planned, and points outside the printable width, give no hit.
  if (Page < 0 || Page >= PagePlan.PagesReady() || Mm.x() < 0 || Mm.x() > Width) return Hit;
  double Y = Page == 0 ? Heights.Title : 0;
  Y += Heights.Header;
  for (int R = PagePlan.FirstRow(Page), End = PagePlan.EndRow(Page); R < End; ++R) {
    double H = Report.BandHeight(TBand::Row, R);
    if (H < 0) H = Report.RowKind(R) == TRowKind::Subtotal ? Heights.Subtotal : Heights.Row;
    if (Mm.y() >= Y && Mm.y() < Y + H) {
      Hit.Row = R;
      break;
    }
    Y += H;
  }
  if (Hit.Row < 0) return Hit;
  // Each column's range starts a full gap before its span, so a point in the gap between two spans
  // belongs to the right-hand column.
  for (int C = 0; C < Spans.size(); ++C)
    if (Mm.x() >= Spans[C].Left - ColumnGap && Mm.x() <= Spans[C].Left + Spans[C].Width) Hit.Column = C;
  return Hit;
}
