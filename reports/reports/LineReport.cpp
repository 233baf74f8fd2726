#include "LineReport.h"

#include <QFontMetricsF>
#include <QPaintDevice>
#include <QPainter>
#include <cmath>

#include "BookLists.h"
#include "MoneyFormat.h"
#include "QBActTree.h"

namespace {
const QColor BarGrey(223, 223, 223);

QString Q(const std::string& Text) { return QString::fromStdString(Text); }

// Sized in pixels of the layout, so a preview that scales its painter draws the same page.
QFont ReportFont(double Points, double PxPerMm, bool Bold = false) {
  QFont F(QStringLiteral("Arial"));
  F.setPixelSize(std::max(1, int(std::lround(Points * PxPerMm * 25.4 / 72))));
  F.setBold(Bold);
  return F;
}
}  // namespace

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
  Lines = BuildReport(L, Kind, Options);
  const QSizeF Paper = Setup.Layout().fullRect(QPageLayout::Millimeter).size();
  Estimate = EstimatePages(L, Kind, Options, Paper.height(), Setup.TopMargin, Setup.BottomMargin, Bands);
  if (!Printed.isValid()) Printed = QDateTime::currentDateTime();
}

void TAssetRep::BeforePrint(TBookLists& L) {
  L.Books.Recount();
  RecalcBookTotals(L);
  TLineReport::BeforePrint(L);
}

QVector<TReportColumn> TLineReport::Columns() const {
  return {{QString(), 3, Qt::AlignLeft}, {QString(), 1, Qt::AlignRight}};
}

QStringList TLineReport::RowTexts(int Row) const {
  const TReportLine& Line = Lines.Lines[Row];
  return {Q(Line.Label), Q(Line.Text)};
}

TRowKind TLineReport::RowKind(int Row) const {
  TLineKind K = Lines.Lines[Row].Kind;
  return K == TLineKind::Bar || K == TLineKind::Header ? TRowKind::Subtotal : TRowKind::Detail;
}

double TLineReport::BandHeight(TBand Band, int Row) const {
  switch (Band) {
    case TBand::Title: return Bands.Title;
    case TBand::Header: return 0;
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

bool TLineReport::DrawBand(QPainter& Painter, TBand Band, int Row, const QRectF& Rect, double PxPerMm,
                           int PageCount) const {
  switch (Band) {
    case TBand::Title: DrawTitle(Painter, Rect, PxPerMm); return true;
    case TBand::Footer: DrawFooter(Painter, Rect, PxPerMm, Row, PageCount); return true;
    case TBand::Header: return true;
    case TBand::Row: break;
  }
  const TReportLine& Line = Lines.Lines[Row];
  TQRQBActTree Tree;
  Tree.Text1 = Q(Line.Label);
  Tree.Text2 = Q(Line.Text);
  Tree.Indent1 = Line.LabelIndent;
  Tree.Indent2 = Line.ValueIndent;
  Tree.TotalLine = Line.TotalLine;
  const bool IsBar = Line.Kind == TLineKind::Bar || Line.Kind == TLineKind::Header;
  Tree.Font = ReportFont(10, PxPerMm, IsBar);
  if (!IsBar) {
    Tree.Print(Painter, Rect);
    return true;
  }
  // The grey bar sits in the middle of its band, the air above and below it left white.
  const double Box = Bands.BarBox * PxPerMm;
  Tree.Colour = BarGrey;
  Tree.Print(Painter, QRectF(Rect.left(), Rect.center().y() - Box / 2, Rect.width(), Box));
  return true;
}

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
