#pragma once
// The Profit & Loss report (TProfitLossRep) and the Asset report (TAssetRep) on the band engine:
// their options, page setup and run state, the lines built when printing starts, and the drawing
// of the title, the lines, the grey bars and the page footer.
#include <QDateTime>
#include <QString>
#include <optional>

#include "BandReport.h"
#include "PageSetup.h"
#include "ReportLines.h"

struct TBookLists;

class TLineReport : public TBandReport {
 public:
  explicit TLineReport(TReportKind Kind) : Kind(Kind) {}

  // Options held while the report runs.
  TReportOptions Options;
  QString SubTitle;
  int Copies = 1;
  TReportPageSetup Setup;
  QString FileName;    // the book's base name, for the title
  QDateTime Printed;   // when printing started
  TReportBands Bands;  // the layout's band heights
  // The range the report covers (its amount column; the drill-down's dates) and, with a
  // comparison, what its two amount columns cover.
  TDateSpan Range;
  std::optional<TCompareColumns> Compare;

  TReportKind ReportKind() const { return Kind; }
  bool Landscape() const { return Setup.Orientation == QPageLayout::Landscape; }
  // Turns the page, and its margins with it; nothing when it already lies so.
  void SetOrientation(bool Landscape);

  // Before printing: the lines from the lists in their report order, the subtotals and the page
  // estimate. The Asset report first recomputes the book totals.
  virtual void BeforePrint(TBookLists& L);
  const TReportContent& Content() const { return Lines; }
  // The room the report's columns need (millimetres), and whether it fits the page's width.
  double NeededWidth() const;
  bool FitsWidth() const;
  // The range behind an amount column (0 the amount, 1 the comparison; the difference and the
  // change columns lead to the amount's range).
  TDateSpan ColumnRange(int Column) const;

  // The band engine's view of the report.
  QVector<TReportColumn> Columns() const override;
  int RowCount() const override { return int(Lines.Lines.size()); }
  QStringList RowTexts(int Row) const override;
  TRowKind RowKind(int Row) const override;
  int PageEstimate() const override { return Estimate; }
  double BandHeight(TBand Band, int Row) const override;
  bool DrawBand(QPainter& Painter, TBand Band, int Row, const QRectF& Rect, double PxPerMm,
                int PageCount) const override;
  bool RowDrillable(int Row) const override;

 private:
  void DrawTitle(QPainter& Painter, const QRectF& Rect, double PxPerMm) const;
  void DrawFooter(QPainter& Painter, const QRectF& Rect, double PxPerMm, int Page, int PageCount) const;
  void DrawColumnTitles(QPainter& Painter, const QRectF& Rect, double PxPerMm) const;
  void DrawComparedLine(QPainter& Painter, const TReportLine& Line, const QRectF& Rect, double PxPerMm) const;
  // Measured with the fonts when first needed (qbtool's text forms need no fonts).
  void MeasureColumns() const;

  TReportKind Kind;
  TReportContent Lines;
  int Estimate = 0;
  mutable QVector<double> Natural;  // compared: each column's natural width (millimetres)
  mutable double Needed = 0;
  mutable bool Measured = false;
};

// The texts of a line's columns: the label and the amount, or with a comparison the label, the
// amount, the comparison, the difference and the change in percent.
QStringList LineTexts(const TReportLine& Line, bool Compared);

class TProfitLossRep : public TLineReport {
 public:
  TProfitLossRep() : TLineReport(TReportKind::ProfitLoss) {}
};

class TAssetRep : public TLineReport {
 public:
  TAssetRep() : TLineReport(TReportKind::Asset) {}
  // Takes over the page setup of the Profit & Loss report, which carries it for both.
  explicit TAssetRep(const TLineReport& From) : TAssetRep() { Setup = From.Setup; }
  void BeforePrint(TBookLists& L) override;
};

// Running a report, for the dialog and qbtool alike: the lists in report order, the report's
// lines built, the lists back in number order.
void PrepareReport(TBookLists& L, TLineReport& Report);
