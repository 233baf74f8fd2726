#pragma once
// What a report hands the band engine: its titles, its columns and its rows, read row by row
// while pages are drawn, so a report never builds its whole printout in memory.
#include <QColor>
#include <QString>
#include <QStringList>
#include <QVector>

class QPainter;
class QRectF;

struct TReportColumn {
  QString Title;
  double Width = 1;  // relative; the engine shares the printable width in these proportions
  Qt::Alignment Alignment = Qt::AlignLeft;
  QColor Colour;     // the column's texts; invalid: black
};

struct TReportTitles {
  QString Left;    // main title, bold
  QString Centre;  // sub title, bold italic
  QString Right;   // e.g. the "Printed:" line
  QStringList Info;  // lines centred across the printable width below the three
};

struct TReportStyle {
  // Frames round the column titles, side lines and row lines in the detail band, separators
  // between columns and boxes round the totals.
  bool Gridlines = false;
  bool RowLineUnderLast = true;  // with gridlines: a row line under the last row too
};

enum class TRowKind { Detail, Subtotal };

// The bands of a page, for reports that lay out and draw some of them themselves.
enum class TBand { Title, Header, Row, Footer };

class TBandReport {
 public:
  TBandReport() = default;
  TBandReport(const TBandReport&) = default;
  TBandReport& operator=(const TBandReport&) = default;
  virtual ~TBandReport();
  virtual TReportTitles Titles() const { return {}; }
  virtual QVector<TReportColumn> Columns() const = 0;
  virtual int RowCount() const = 0;
  virtual QStringList RowTexts(int Row) const = 0;
  virtual TRowKind RowKind(int) const { return TRowKind::Detail; }
  // The detail band's background for a row; invalid: none (white paper).
  virtual QColor RowBackground(int) const { return {}; }
  virtual TReportStyle Style() const { return {}; }
  // One text per column, empty where a column has no total; no totals band when all are empty.
  virtual QStringList Totals() const { return {}; }
  // The report's page count provider; 0 means none, and the engine's own count is used.
  virtual int PageEstimate() const { return 0; }
  // A band's height in millimetres (Row: that row's); below 0 the engine measures it from its
  // fonts, 0 leaves the band out.
  virtual double BandHeight(TBand, int /*Row*/) const { return -1; }
  // Draws a band into Rect (pixels of the layout, PxPerMm to the millimetre) and returns true, or
  // returns false for the engine's own drawing. Row is the row for TBand::Row and the page
  // number, from 1, for TBand::Footer.
  virtual bool DrawBand(QPainter&, TBand, int /*Row*/, const QRectF&, double /*PxPerMm*/, int /*PageCount*/) const {
    return false;
  }
  // False when DrawBand is never overridden: such a report can go to a canvas without a
  // painter (the direct PDF output).
  virtual bool DrawsOwnBands() const { return true; }
  // A row whose figure leads to the transactions behind it (the preview's double click and its
  // "Show Transactions").
  virtual bool RowDrillable(int /*Row*/) const { return false; }
};

// Where each column lies across a printable width (millimetres): what is left after the gaps is
// shared in the columns' proportions, so a wide table is narrowed to the page rather than cut off.
struct TColumnPlace {
  double Left = 0, Width = 0;
};
QVector<TColumnPlace> PlaceColumns(const QVector<TReportColumn>& Columns, double Width, double Gap);

// "Page n of N"
QString PageFooterText(int Page, int PageCount);

// A report is busy while pages of it are being produced (for a printer or for a preview);
// its options must not change then.
bool ReportBusy(const TBandReport& Report);
void MarkReportBusy(const TBandReport& Report, bool Busy);

// Told of every report as it is freed, so a window still showing it closes before it could read
// it again. One handler; the preview installs it.
using TReportFreedHandler = void (*)(const TBandReport* Report);
void SetReportFreedHandler(TReportFreedHandler Handler);
