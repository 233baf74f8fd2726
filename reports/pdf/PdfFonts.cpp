/*
 * Maps Qt fonts onto the twelve standard PDF fonts and supplies their metrics. An index is family
 * × 4 plus 1 for bold and 2 for italic: Times bold italic is 1 × 4 + 3 = 7. Each index's metrics
 * are measured once, from the installed Liberation face at 1000 pixels, so widths come out in
 * thousandths of the font size, and are then kept for the whole run. StandardPdfFont remembers per
 * family name asked for which family it stands for, and Cp1252Code maps characters to Windows-1252
 * codes, taking 0x80–0x9F from the code page table.
 */
#include "PdfFonts.h"

#include <QFontInfo>
#include <QHash>
#include <QRawFont>
#include <memory>

#include "Cp1252.h"

namespace {
// Families are ordered sans, serif, mono; their positions are the values FamilyOf returns and
// Index / 4.
struct TFamily {
  const char* Liberation;  // whose widths are measured
  const char* Names[4];    // regular, bold, italic, bold italic
  int Flags;
};
// Descriptor flags: 1 fixed pitch, 2 serif, 32 non-symbolic, 64 italic.
const TFamily Families[3] = {
    {"Liberation Sans", {"Helvetica", "Helvetica-Bold", "Helvetica-Oblique", "Helvetica-BoldOblique"}, 32},
    {"Liberation Serif", {"Times-Roman", "Times-Bold", "Times-Italic", "Times-BoldItalic"}, 34},
    {"Liberation Mono", {"Courier", "Courier-Bold", "Courier-Oblique", "Courier-BoldOblique"}, 33},
};

// The family a resolved font name is metric-compatible with; -1 for none.
int FamilyOf(const QString& Resolved) {
  static const QHash<QString, int> Known{
      {"liberation sans", 0}, {"arial", 0}, {"helvetica", 0}, {"nimbus sans", 0},
      {"liberation serif", 1}, {"times new roman", 1}, {"times", 1}, {"nimbus roman", 1},
      {"liberation mono", 2}, {"courier new", 2}, {"courier", 2}, {"nimbus mono ps", 2},
  };
  // Names are compared in lower case; any other name gives -1.
  return Known.value(Resolved.toLower(), -1);
}

// Unicode of the codes 0x80..0x9F, from the book's code page table.
std::array<char16_t, 32> HighCodes() {
  // Only 0x80–0x9F need a table; every other Windows-1252 code equals its Unicode value.
  std::array<char16_t, 32> Codes{};
  for (int B = 0x80; B < 0xA0; ++B) {
    const char Byte = char(B);
    Codes[B - 0x80] = QString::fromStdString(Cp1252ToUtf8(std::string_view(&Byte, 1))).at(0).unicode();
  }
  return Codes;
}

std::unique_ptr<TPdfFont> Measure(int Index) {
  const TFamily& F = Families[Index / 4];
  // Index % 4: 0 regular, 1 bold, 2 italic, 3 bold italic.
  const bool Bold = Index % 4 == 1 || Index % 4 == 3, Italic = Index % 4 >= 2;
  auto Font = std::make_unique<TPdfFont>();
  Font->BaseFont = F.Names[Index % 4];
  Font->Flags = F.Flags | (Italic ? 64 : 0);
  Font->ItalicAngle = Italic ? -12 : 0;
  QFont Q(F.Liberation);
  Q.setBold(Bold);
  Q.setItalic(Italic);
  QRawFont Raw = QRawFont::fromFont(Q);
  Raw.setPixelSize(1000);
  static const std::array<char16_t, 32> High = HighCodes();
  // Codes 0x80–0x9F are measured as the character the code page gives them, the rest as the
  // Unicode character of the same value.
  for (int B = 32; B < 256; ++B) {
    const char16_t C = B >= 0x80 && B < 0xA0 ? High[B - 0x80] : char16_t(B);
    const QString S(1, QChar(C));
    QList<quint32> Glyphs = Raw.glyphIndexesForString(S);
    // A character with no single glyph keeps width 0.
    if (Glyphs.size() != 1) continue;
    // Design metrics give the unhinted advance.
    QList<QPointF> Advances = Raw.advancesForGlyphIndexes(Glyphs, QRawFont::UseDesignMetrics);
    Font->Widths[B] = Advances.value(0).x();
  }
  Font->Ascent = Raw.ascent();
  Font->Descent = Raw.descent();
  Font->CapHeight = Raw.capHeight();
  const QRectF Box = Raw.boundingRect(Raw.glyphIndexesForString("W").value(0));
  // The box runs from a fixed -200 on the left, the descent below and the ascent above, and at
  // least 1000 wide, or to the right edge of "W" when that reaches further.
  Font->BBox = {-200, -Font->Descent, std::max(1000.0, Box.right()), Font->Ascent};
  return Font;
}
}  // namespace

int StandardPdfFont(const QFont& Font) {
  // Kept for the run, so QFontInfo resolves each family name once; style comes from each font
  // asked for.
  static QHash<QString, int> Resolved;  // family asked for -> family drawn
  const QString Asked = Font.family();
  auto It = Resolved.find(Asked);
  if (It == Resolved.end()) {
    int Family = FamilyOf(QFontInfo(QFont(Asked)).family());
    // The widths come from the Liberation face, so it must be there.
    if (Family >= 0 && QFontInfo(QFont(Families[Family].Liberation)).family() != Families[Family].Liberation)
      Family = -1;
    It = Resolved.insert(Asked, Family);
  }
  if (*It < 0) return -1;
  return *It * 4 + (Font.bold() ? 1 : 0) + (Font.italic() ? 2 : 0);
}

// Measures on first use; Index must lie in 0 .. PdfFontCount-1.
const TPdfFont& PdfFont(int Index) {
  static std::unique_ptr<TPdfFont> Fonts[PdfFontCount];
  if (!Fonts[Index]) Fonts[Index] = Measure(Index);
  return *Fonts[Index];
}

unsigned char Cp1252Code(char16_t C) {
  // Plain ASCII and 0xA0–0xFF map to themselves; anything else is looked up among the 32 table
  // entries, and 0 means no code.
  if (C < 0x80 || (C >= 0xA0 && C <= 0xFF)) return (unsigned char)C;
  static const std::array<char16_t, 32> High = HighCodes();
  for (int I = 0; I < 32; ++I)
    if (High[I] == C) return (unsigned char)(0x80 + I);
  return 0;
}

bool Cp1252Encodable(const QString& Text) {
  for (QChar C : Text)
    if (C.unicode() != 0 && Cp1252Code(C.unicode()) == 0) return false;
  return true;
}
