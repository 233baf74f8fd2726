/*
 * Implements the band canvas by appending PDF operators to the document's current page stream.
 * Layout pixels become points through X and Y, which scale by 72/Dpi and flip the vertical axis
 * against the page height. The canvas keeps a copy of what the stream has set (text object, font
 * and size, fill and stroke colour, line width), so an operator is written only when its value
 * changes. BeginPage resets that copy to PDF's initial state and EndPage closes any open text
 * object. Successive texts share one BT…ET block, and lines and rectangles close it first.
 */
#include "PdfCanvas.h"

#include <QFontMetricsF>

// Scale is points per layout pixel: at 1200 dpi it is 72/1200 = 0.06.
TPdfCanvas::TPdfCanvas(TPdfDocument& Document, double Dpi, const QPointF& At, double Height)
    : Doc(Document), Scale(72 / Dpi), Origin(At), PageHeight(Height) {}

void TPdfCanvas::BeginPage() {
  InText = false;
  StreamFont = -1;
  StreamSize = -1;
  // Black matches PDF's initial fill and stroke colour, so black text at the top of a page writes
  // no colour operator; the -1 values force the first Tf and w of the page to be written.
  Fill = Stroke = qRgb(0, 0, 0);
  StreamWidth = -1;
  // Lines end square, as a QPen's do by default.
  Doc.Stream() += "2 J\n";
}

void TPdfCanvas::EndPage() { EndText(); }

TPdfCanvas::TFontUse TPdfCanvas::Use(const QFont& F) const {
  for (const auto& [Seen, Use] : Known)
    if (Seen == F) return Use;
  const double Px = F.pixelSize() > 0 ? F.pixelSize() : F.pointSizeF() / Scale;
  // A family with no standard font (-1) is drawn with font 0.
  TFontUse Use{std::max(0, StandardPdfFont(F)), Px};
  Known.emplace_back(F, Use);
  return Use;
}

// Only recorded; the Tf operator is written by the next DrawText.
void TPdfCanvas::SetFont(const QFont& F) { Font = Use(F); }

// Recorded only: the colour reaches the stream as the fill of the next text or the stroke of the
// next line.
void TPdfCanvas::SetPen(const QPen& P) {
  Pen = P.color().rgb();
  PenWidth = P.widthF();
}

// Sums the per-code widths, in thousandths of an em, and scales by the pixel size, without
// kerning: three digits of width 556 at 166.67 px give 1668 × 166.67 / 1000 ≈ 278 px.
double TPdfCanvas::Advance(const QFont& F, const QString& Text) const {
  const TFontUse U = Use(F);
  const TPdfFont& Metrics = PdfFont(U.Index);
  double Sum = 0;
  for (QChar C : Text) Sum += Metrics.Widths[PdfCode(C.unicode())];
  return Sum * U.PixelSize / 1000;
}

// Each component becomes a fraction from 0 to 1, rounded to two decimals: 160 becomes 160/255 ≈
// 0.63.
void TPdfCanvas::AppendColour(QRgb C, const char* Operator) {
  QByteArray& S = Doc.Stream();
  AppendPdfNumber(S, qRed(C) / 255.0);
  S += ' ';
  AppendPdfNumber(S, qGreen(C) / 255.0);
  S += ' ';
  AppendPdfNumber(S, qBlue(C) / 255.0);
  S += Operator;
}

// Text is painted with the fill colour, so DrawText sends the pen colour through here as well as
// FillRect's colour.
void TPdfCanvas::SetFill(QRgb C) {
  if (Fill == C) return;
  Fill = C;
  AppendColour(C, " rg\n");
}

void TPdfCanvas::EndText() {
  if (!InText) return;
  Doc.Stream() += "ET\n";
  InText = false;
}

void TPdfCanvas::DrawText(const QPointF& Baseline, const QString& Text) {
  if (Text.isEmpty()) return;
  QByteArray& S = Doc.Stream();
  // A new text object starts its text matrix at the origin, so the line start tracked for Td goes
  // back to 0, 0.
  if (!InText) {
    S += "BT\n";
    InText = true;
    LineX = LineY = 0;
  }
  SetFill(Pen);
  // The PDF font size in points; Font.PixelSize is in layout pixels.
  const double Size = Font.PixelSize * Scale;
  // Tf is written only when the font or size differs from the stream's; after BeginPage StreamFont
  // is -1, so the first text of every page writes it.
  if (Font.Index != StreamFont || Size != StreamSize) {
    StreamFont = Font.Index;
    StreamSize = Size;
    S += Doc.FontResource(Font.Index);
    S += ' ';
    AppendPdfNumber(S, Size);
    S += " Tf\n";
  }
  // Td moves from the last line's start, so positions are written as short differences.
  const double Px = X(Baseline.x()), Py = Y(Baseline.y());
  AppendPdfNumber(S, Px - LineX);
  S += ' ';
  AppendPdfNumber(S, Py - LineY);
  S += " Td";
  // Round as the stream does, so the differences do not drift.
  LineX += std::llround((Px - LineX) * 100) / 100.0;
  LineY += std::llround((Py - LineY) * 100) / 100.0;
  // The string is written right after Td's operands, in parentheses, and Tj shows it.
  AppendPdfString(S, Text);
  S += "Tj\n";
}

// Picks a baseline from the font's vertical metrics and a start from the text's width, then draws
// at that point. With ascent 905 and descent 212 at 100 px in a rect from 0 to 200: top gives
// 90.5, AlignBottom 200 − 21.2 = 178.8, AlignVCenter 100 + (90.5 − 21.2)/2 = 134.65.
void TPdfCanvas::DrawText(const QRectF& Rect, int Flags, const QString& Text) {
  const TPdfFont& Metrics = PdfFont(Font.Index);
  const double Ascent = Metrics.Ascent * Font.PixelSize / 1000;
  const double Descent = Metrics.Descent * Font.PixelSize / 1000;
  double Y = Rect.top() + Ascent;
  if (Flags & Qt::AlignBottom)
    Y = Rect.bottom() - Descent;
  else if (Flags & Qt::AlignVCenter)
    Y = Rect.center().y() + (Ascent - Descent) / 2;
  double X = Rect.left();
  // Without AlignRight or AlignHCenter the text starts at the left edge; with both set, AlignRight
  // wins.
  if (Flags & (Qt::AlignRight | Qt::AlignHCenter)) {
    double Sum = 0;
    for (QChar C : Text) Sum += Metrics.Widths[PdfCode(C.unicode())];
    const double Width = Sum * Font.PixelSize / 1000;
    X = Flags & Qt::AlignRight ? Rect.right() - Width : Rect.left() + (Rect.width() - Width) / 2;
  }
  DrawText(QPointF(X, Y), Text);
}

void TPdfCanvas::DrawLine(const QPointF& From, const QPointF& To) {
  // Path operators are not allowed inside a text object, so any open one is closed first.
  EndText();
  QByteArray& S = Doc.Stream();
  if (Stroke != Pen) {
    Stroke = Pen;
    AppendColour(Pen, " RG\n");
  }
  // Line width in points, written only when it changes; a zero pen width writes 0, which PDF draws
  // as the thinnest line.
  if (const double W = PenWidth * Scale; W != StreamWidth) {
    StreamWidth = W;
    AppendPdfNumber(S, W);
    S += " w\n";
  }
  AppendPdfNumber(S, X(From.x()));
  S += ' ';
  AppendPdfNumber(S, Y(From.y()));
  S += " m ";
  AppendPdfNumber(S, X(To.x()));
  S += ' ';
  AppendPdfNumber(S, Y(To.y()));
  // m and l build the segment and S strokes it with the stroke colour and width set above.
  S += " l S\n";
}

// PDF's re takes the lower left corner, which after Y's flip is the rect's bottom edge, then width
// and height in points. The fill colour changed here is put back to the pen colour by the next
// DrawText through SetFill.
void TPdfCanvas::FillRect(const QRectF& Rect, const QColor& Colour) {
  EndText();
  SetFill(Colour.rgb());
  QByteArray& S = Doc.Stream();
  AppendPdfNumber(S, X(Rect.left()));
  S += ' ';
  AppendPdfNumber(S, Y(Rect.bottom()));
  S += ' ';
  AppendPdfNumber(S, Rect.width() * Scale);
  S += ' ';
  AppendPdfNumber(S, Rect.height() * Scale);
  S += " re f\n";
}
