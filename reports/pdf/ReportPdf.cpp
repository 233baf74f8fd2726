/*
 * Decides whether a report can go through the direct writer and then drives it. DirectPdfFits
 * checks the report's fixed texts and a sample of its rows; WriteReportPdf lays the report out at
 * 1200 dpi with TBandPainter and draws each page through a TPdfCanvas into a TPdfDocument, with
 * the document's BeginPage before the canvas's and the canvas's EndPage before the document's
 * around each DrawPage.
 */
#include "ReportPdf.h"

#include "BandPainter.h"
#include "PdfCanvas.h"
#include "PdfDocument.h"

namespace {
// Qt's PDF output lays pages out at this resolution; the same pixels break pages alike.
constexpr double LayoutDpi = 1200;
}  // namespace

bool DirectPdfFits(const TBandReport& Report, const TReportPageSetup& Setup) {
  if (Report.DrawsOwnBands() || StandardPdfFont(QFont(Setup.FontFamily)) < 0) return false;
  const TReportTitles T = Report.Titles();
  QStringList Fixed{T.Left, T.Centre, T.Right};
  Fixed << T.Info << Report.Totals();
  for (const TReportColumn& C : Report.Columns()) Fixed << C.Title;
  // Rows at both ends: a currency sign the code page lacks shows in every amount.
  const int Rows = Report.RowCount(), Sample = 50;
  for (int R = 0; R < Rows && R < Sample; ++R) Fixed << Report.RowTexts(R);
  // With 120 rows the first loop takes rows 0–49 and this one rows 70–119; with 80 rows this one
  // starts at 50, so no row is taken twice.
  for (int R = std::max(Sample, Rows - Sample); R < Rows; ++R) Fixed << Report.RowTexts(R);
  for (const QString& Text : Fixed)
    if (!Cp1252Encodable(Text)) return false;
  return true;
}

bool WriteReportPdf(const TBandReport& Report, const TReportPageSetup& Setup, const QString& File,
                    const QString& Title, int First, int Last, int Copies,
                    const std::function<bool(int Done, int Total)>& Progress) {
  TPdfDocument Doc(File);
  if (!Doc.Open(Title)) return false;
  const TBandPainter Bands(Report, Setup, LayoutDpi);
  const QPageLayout Layout = Setup.Layout();
  const QRectF Paper = Layout.fullRect(QPageLayout::Point);
  TPdfCanvas Canvas(Doc, LayoutDpi, Layout.paintRect(QPageLayout::Point).topLeft(), Paper.height());
  const int Count = Bands.Plan().PageCount();
  // From is 0-based and To exclusive: First 2 and Last 3 of 5 pages give From 1 and To 3; a First
  // beyond the end starts at the last page, and a Last of 0 or beyond the end runs to the end.
  const int From = First > 0 ? std::min(First, Count) - 1 : 0;
  const int To = Last > 0 && Last < Count ? Last : Count;
  // An empty range gives Total 0, so the loop never runs and the modulo below never divides by
  // zero.
  const int Total = std::max(0, To - From) * std::max(1, Copies);
  // The busy mark spans the writing and is cleared whether it ran to the end or was stopped.
  MarkReportBusy(Report, true);
  bool Going = true;
  for (int Done = 0; Done < Total && Going;) {
    // The modulo repeats the range for copies: a range of pages 1–2 with two copies draws 1, 2, 1,
    // 2 (0-based).
    const int Page = From + Done % (To - From);
    Doc.BeginPage(Paper.size());
    Canvas.BeginPage();
    Bands.DrawPage(Canvas, Page);
    Canvas.EndPage();
    Doc.EndPage();
    ++Done;
    if (Progress) Going = Progress(Done, Total);
  }
  MarkReportBusy(Report, false);
  // Finish runs even after a stop, so the file is closed; the result is false when stopped or when
  // any write failed.
  return Doc.Finish() && Going;
}
