#include "BandPainter.h"

#include <QPaintDevice>
#include <QPainter>
#include <algorithm>
#include <climits>

TBandPainter::TBandPainter(const TBandReport& Report, const TReportPageSetup& Setup,
                           const QPaintDevice* Device)
    : TBandPainter(Report, Setup, Device->logicalDpiX()) {}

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
  Heights = TBandHeights::Measure(Setup, Report, Dpi);
  PagePlan.Start(Report, Heights, Height);
  if (PlanAll) PagePlan.Advance(INT_MAX);

  // Columns share what is left after the gaps in their proportions, so a wide table is
  // narrowed to the page rather than cut off at its right edge.
  const QVector<TReportColumn> Columns = Report.Columns();
  double Sum = 0;
  for (const TReportColumn& C : Columns) Sum += C.Width;
  double Space = Width - ColumnGap * Columns.size();
  double Left = 0;
  for (const TReportColumn& C : Columns) {
    double W = Sum > 0 && Space > 0 ? C.Width * Space / Sum : 0;
    Spans.push_back({Left, W, C.Alignment, C.Colour.isValid() ? C.Colour : QColor(Qt::black)});
    Titles.push_back(C.Title);
    Left += W + ColumnGap;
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

void TBandPainter::DrawLine(QPainter& Painter, double Y) const {
  Painter.drawLine(QPointF(0, Y * PxPerMm), QPointF(Width * PxPerMm, Y * PxPerMm));
}

const TBandPainter::TFittedText& TBandPainter::Fit(const TFontBox& Font, int Column,
                                                   const QString& Text) const {
  constexpr int MaxCached = 4096;
  if (Font.Fitted.size() <= Column) Font.Fitted.resize(Spans.size());
  QHash<QString, TFittedText>& Cache = Font.Fitted[Column];
  if (auto It = Cache.constFind(Text); It != Cache.constEnd()) return *It;
  if (Cache.size() >= MaxCached) Cache.clear();
  const double CellWidth = Spans[Column].Width * PxPerMm;
  TFittedText Fitted{Text, Font.Metrics.horizontalAdvance(Text)};
  if (Fitted.Advance > CellWidth) {
    Fitted.Text = Font.Metrics.elidedText(Text, Qt::ElideRight, CellWidth);
    Fitted.Advance = Font.Metrics.horizontalAdvance(Fitted.Text);
  }
  return *Cache.insert(Text, Fitted);
}

void TBandPainter::DrawCells(QPainter& Painter, double Top, double BandHeight,
                             const QStringList& Texts, const TFontBox& Font) const {
  Painter.setFont(Font.Font);
  const double Baseline = (Top + 0.2) * PxPerMm + Font.Metrics.ascent();
  const double Bottom = (Top + BandHeight) * PxPerMm;
  QColor Pen;
  for (int I = 0; I < Spans.size() && I < Texts.size(); ++I) {
    if (Texts[I].isEmpty()) continue;
    const TColumnSpan& S = Spans[I];
    const double CellLeft = S.Left * PxPerMm, CellWidth = S.Width * PxPerMm;
    // Cells do not grow with their text: what does not fit is cut with an ellipsis. Placing
    // the text by its advance, rather than formatting it into a rectangle, keeps long
    // printouts fast.
    const TFittedText& Fitted = Fit(Font, I, Texts[I]);
    const double Advance = Fitted.Advance;
    double X = CellLeft;
    if (S.Alignment & Qt::AlignRight)
      X = CellLeft + CellWidth - Advance;
    else if (S.Alignment & Qt::AlignHCenter)
      X = CellLeft + (CellWidth - Advance) / 2;
    if (Pen != S.Colour) {
      Pen = S.Colour;
      Painter.setPen(Pen);
    }
    if (Baseline - Font.Metrics.ascent() < Bottom) Painter.drawText(QPointF(X, Baseline), Fitted.Text);
  }
}

void TBandPainter::DrawGrid(QPainter& Painter, double Top, double BandHeight, bool Frame) const {
  const double T = Top * PxPerMm, B = (Top + BandHeight) * PxPerMm, R = Width * PxPerMm;
  Painter.drawLine(QPointF(0, T), QPointF(0, B));
  Painter.drawLine(QPointF(R, T), QPointF(R, B));
  if (Frame) {
    Painter.drawLine(QPointF(0, T), QPointF(R, T));
    Painter.drawLine(QPointF(0, B), QPointF(R, B));
  }
  for (int I = 1; I < Spans.size(); ++I) {
    double X = Spans[I].Left * PxPerMm - ColumnGap / 2 * PxPerMm;
    Painter.drawLine(QPointF(X, T), QPointF(X, B));
  }
}

void TBandPainter::DrawTotalBoxes(QPainter& Painter, double Top) const {
  const double T = Top * PxPerMm, B = (Top + Heights.Totals) * PxPerMm;
  double LastRight = -1e9;  // millimetres
  for (int I = 0; I < Spans.size() && I < TotalTexts.size(); ++I) {
    if (TotalTexts[I].isEmpty()) continue;
    double L = Spans[I].Left - 1.1, R = L + Spans[I].Width + 2.2;
    // Neighbouring boxes share one line.
    if (L - LastRight >= 3) Painter.drawLine(QPointF(L * PxPerMm, T), QPointF(L * PxPerMm, B));
    Painter.drawLine(QPointF(R * PxPerMm, T), QPointF(R * PxPerMm, B));
    Painter.drawLine(QPointF(L * PxPerMm, B), QPointF(R * PxPerMm, B));
    LastRight = R;
  }
}

void TBandPainter::DrawTitles(QPainter& Painter) const {
  TReportTitles T = Report.Titles();
  double Y = 0;
  if (!T.Left.isEmpty() || !T.Centre.isEmpty() || !T.Right.isEmpty()) {
    double LineH = QFontMetricsF(Fonts.Title).height() / PxPerMm * 1.2;
    QRectF Line = Px(0, 0, Width, LineH);
    int Flags = Qt::AlignTop | Qt::TextSingleLine;
    Painter.setFont(Fonts.Title);
    Painter.drawText(Line, Flags | Qt::AlignLeft, T.Left);
    Painter.setFont(Fonts.TitleItalic);
    Painter.drawText(Line, Flags | Qt::AlignHCenter, T.Centre);
    QFont Printed = Fonts.Title;
    Printed.setBold(false);
    Painter.setFont(Printed);
    Painter.drawText(Line, Flags | Qt::AlignRight, T.Right);
    Y = LineH;
  }
  Painter.setFont(Fonts.Info);
  double InfoH = QFontMetricsF(Fonts.Info).height() / PxPerMm * 1.2;
  for (const QString& Info : T.Info) {
    Painter.drawText(Px(0, Y, Width, InfoH), Qt::AlignHCenter | Qt::AlignTop, Info);
    Y += InfoH;
  }
}

void TBandPainter::DrawPage(QPainter& Painter, int Page) const {
  Painter.save();
  const QPen Line(Qt::black, 0.2 * PxPerMm);
  Painter.setPen(Line);
  double Y = 0;
  if (Page == 0 && Heights.Title > 0) {
    if (!Report.DrawBand(Painter, TBand::Title, -1, Px(0, 0, Width, Heights.Title), PxPerMm, FooterPageCount()))
      DrawTitles(Painter);
    Y = Heights.Title;
  }

  if (Heights.Header > 0 &&
      !Report.DrawBand(Painter, TBand::Header, -1, Px(0, Y, Width, Heights.Header), PxPerMm, FooterPageCount())) {
    DrawCells(Painter, Y, Heights.Header, Titles, Bold);
    Painter.setPen(Line);
    if (Style.Gridlines)
      DrawGrid(Painter, Y, Heights.Header, true);
    else
      DrawLine(Painter, Y + Heights.Header - 0.3);
  }
  Y += Heights.Header;

  const int First = PagePlan.FirstRow(Page), End = PagePlan.EndRow(Page);
  const int LastRow = Report.RowCount() - 1;
  for (int R = First; R < End; ++R) {
    if (const double Own = Report.BandHeight(TBand::Row, R);
        Own >= 0 && Report.DrawBand(Painter, TBand::Row, R, Px(0, Y, Width, Own), PxPerMm, FooterPageCount())) {
      Y += Own;
      continue;
    }
    const bool Subtotal = Report.RowKind(R) == TRowKind::Subtotal;
    const double H = Subtotal ? Heights.Subtotal : Heights.Row;
    if (QColor Back = Report.RowBackground(R); Back.isValid())
      Painter.fillRect(Px(0, Y, Width, H), Back);
    if (Subtotal) {
      Painter.setPen(Line);
      DrawLine(Painter, Y);
    }
    DrawCells(Painter, Y, H, Report.RowTexts(R), Subtotal ? Bold : Row);
    if (Style.Gridlines) {
      Painter.setPen(Line);
      DrawGrid(Painter, Y, H, false);
      if (R < LastRow || Style.RowLineUnderLast) DrawLine(Painter, Y + H - 0.4);
    }
    Y += H;
  }
  if (PagePlan.HasTotals(Page)) {
    Painter.setPen(Line);
    if (Style.Gridlines)
      DrawTotalBoxes(Painter, Y);
    else
      DrawLine(Painter, Y);
    DrawCells(Painter, Y, Heights.Totals, TotalTexts, Bold);
  }

  const QRectF Footer = Px(0, Height - Heights.Footer, Width, Heights.Footer);
  if (!Report.DrawBand(Painter, TBand::Footer, Page + 1, Footer, PxPerMm, FooterPageCount())) {
    Painter.setPen(Qt::black);
    Painter.setFont(Fonts.Footer);
    Painter.drawText(Footer, Qt::AlignRight | Qt::AlignBottom | Qt::TextSingleLine,
                     PageFooterText(Page + 1, FooterPageCount()));
  }
  Painter.restore();
}
