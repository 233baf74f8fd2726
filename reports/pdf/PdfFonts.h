#pragma once
// The standard PDF fonts (Helvetica, Times, Courier in four styles each), which every PDF
// reader has, so a PDF needs no embedded font. Liberation Sans, Serif and Mono share their
// widths, so text laid out with Qt's metrics of those families lands where it was measured.
#include <QByteArray>
#include <QFont>
#include <QString>
#include <array>

struct TPdfFont {
  QByteArray BaseFont;  // e.g. "Helvetica-Bold"
  int Flags = 0;        // the font descriptor's flags
  double ItalicAngle = 0;
  // Thousandths of the font size: per Windows-1252 code, and the vertical metrics.
  std::array<double, 256> Widths{};
  double Ascent = 0, Descent = 0, CapHeight = 0;
  std::array<double, 4> BBox{};
};

constexpr int PdfFontCount = 12;

// The standard font drawn for Font (0 .. PdfFontCount-1), or -1 when the family Font resolves
// to is not metric-compatible with one of them.
int StandardPdfFont(const QFont& Font);
const TPdfFont& PdfFont(int Index);

// The Windows-1252 code of a character; 0 when the code page lacks it.
unsigned char Cp1252Code(char16_t C);
// The code a character is written with: '?' for one the code page lacks, a space for a
// control character.
inline unsigned char PdfCode(char16_t C) {
  if (C < 32) return C == 0 ? '?' : ' ';
  const unsigned char Code = Cp1252Code(C);
  return Code >= 32 ? Code : '?';
}
// True when every character of Text has a Windows-1252 code.
bool Cp1252Encodable(const QString& Text);
