#include "BandPainter.h"

#include <QFontMetricsF>
#include <QPaintDevice>
#include <QPainter>
#include <algorithm>

TBandPainter::TBandPainter(const TBandReport& Report, const TReportPageSetup& Setup,
                           const QPaintDevice* Device)
    : Report(Report), Setup(Setup), Fonts(Setup) {
  PxPerMm = Device->logicalDpiX() / 25.4;
  Width = Setup.PrintableWidth();
  Height = Setup.PrintableHeight();
  Heights = TBandHeights::Measure(Setup, Report, Device);
  PagePlan.Build(Report, Heights, Height);

  // Columns share what is left after the gaps in their proportions, so a wide table is
  // narrowed to the page rather than cut off at its right edge.
  const QVector<TReportColumn> Columns = Report.Columns();
  double Sum = 0;
  for (const TReportColumn& C : Columns) Sum += C.Width;
  double Space = Width - ColumnGap * Columns.size();
  double Left = 0;
  for (const TReportColumn& C : Columns) {
    double W = Sum > 0 && Space > 0 ? C.Width * Space / Sum : 0;
    Spans.push_back({Left, W, C.Alignment});
    Titles.push_back(C.Title);
    Left += W + ColumnGap;
  }
  TotalTexts = Report.Totals();
}

int TBandPainter::FooterPageCount() const {
  // An estimate below the pages produced would print "Page 5 of 4": the real count wins then.
  return std::max(Report.PageEstimate(), PagePlan.PageCount());
}

QRectF TBandPainter::Px(double Left, double Top, double W, double H) const {
  return QRectF(Left * PxPerMm, Top * PxPerMm, W * PxPerMm, H * PxPerMm);
}

void TBandPainter::DrawLine(QPainter& Painter, double Y) const {
  Painter.drawLine(QPointF(0, Y * PxPerMm), QPointF(Width * PxPerMm, Y * PxPerMm));
}

void TBandPainter::DrawCells(QPainter& Painter, double Top, double BandHeight,
                             const QStringList& Texts, const QFont& Font) const {
  Painter.setFont(Font);
  QFontMetricsF Metrics(Font, Painter.device());
  for (int I = 0; I < Spans.size() && I < Texts.size(); ++I) {
    if (Texts[I].isEmpty()) continue;
    const TColumnSpan& S = Spans[I];
    QRectF Cell = Px(S.Left, Top + 0.2, S.Width, BandHeight - 0.2);
    // Cells do not grow with their text: what does not fit is cut with an ellipsis.
    QString Text = Metrics.elidedText(Texts[I], Qt::ElideRight, Cell.width());
    Painter.drawText(Cell, int(S.Alignment | Qt::AlignTop | Qt::TextSingleLine), Text);
  }
}

void TBandPainter::DrawPage(QPainter& Painter, int Page) const {
  Painter.save();
  Painter.setPen(QPen(Qt::black, 0.2 * PxPerMm));
  double Y = 0;
  if (Page == 0 && Heights.Title > 0 &&
      !Report.DrawBand(Painter, TBand::Title, -1, Px(0, 0, Width, Heights.Title), FooterPageCount())) {
    TReportTitles T = Report.Titles();
    double LineH = 0;
    if (!T.Left.isEmpty() || !T.Centre.isEmpty() || !T.Right.isEmpty()) {
      LineH = QFontMetricsF(Fonts.Title, Painter.device()).height() / PxPerMm * 1.2;
      QRectF Line = Px(0, 0, Width, LineH);
      int Flags = Qt::AlignTop | Qt::TextSingleLine;
      Painter.setFont(Fonts.Title);
      Painter.drawText(Line, Flags | Qt::AlignLeft, T.Left);
      Painter.setFont(Fonts.TitleItalic);
      Painter.drawText(Line, Flags | Qt::AlignHCenter, T.Centre);
      Painter.setFont(Fonts.Row);
      Painter.drawText(Line, Flags | Qt::AlignRight, T.Right);
    }
    Y = LineH;
    Painter.setFont(Fonts.Info);
    double InfoH = QFontMetricsF(Fonts.Info, Painter.device()).height() / PxPerMm * 1.2;
    for (const QString& Info : T.Info) {
      Painter.drawText(Px(0, Y, Width, InfoH), Qt::AlignHCenter | Qt::AlignTop, Info);
      Y += InfoH;
    }
  }
  if (Page == 0) Y = Heights.Title;

  if (Heights.Header > 0 &&
      !Report.DrawBand(Painter, TBand::Header, -1, Px(0, Y, Width, Heights.Header), FooterPageCount())) {
    DrawCells(Painter, Y, Heights.Header, Titles, Fonts.Bold);
    DrawLine(Painter, Y + Heights.Header - 0.3);
  }
  Y += Heights.Header;

  for (int Row = PagePlan.FirstRow(Page), End = PagePlan.EndRow(Page); Row < End; ++Row) {
    if (double Own = Report.BandHeight(TBand::Row, Row);
        Own >= 0 && Report.DrawBand(Painter, TBand::Row, Row, Px(0, Y, Width, Own), FooterPageCount())) {
      Y += Own;
    } else if (Report.RowKind(Row) == TRowKind::Subtotal) {
      DrawLine(Painter, Y);
      DrawCells(Painter, Y, Heights.Subtotal, Report.RowTexts(Row), Fonts.Bold);
      Y += Heights.Subtotal;
    } else {
      DrawCells(Painter, Y, Heights.Row, Report.RowTexts(Row), Fonts.Row);
      Y += Heights.Row;
    }
  }
  if (PagePlan.HasTotals(Page)) {
    DrawLine(Painter, Y);
    DrawCells(Painter, Y, Heights.Totals, TotalTexts, Fonts.Bold);
  }

  const QRectF Footer = Px(0, Height - Heights.Footer, Width, Heights.Footer);
  if (!Report.DrawBand(Painter, TBand::Footer, Page + 1, Footer, FooterPageCount())) {
    Painter.setFont(Fonts.Footer);
    Painter.drawText(Footer, Qt::AlignRight | Qt::AlignBottom | Qt::TextSingleLine,
                     PageFooterText(Page + 1, FooterPageCount()));
  }
  Painter.restore();
}
