/*
 * Writes a PDF file in one pass, recording the byte offset of each object for the cross-reference
 * table. Open reserves object numbers 1 to 3 for the catalog, page tree and resources and writes
 * the header. Between BeginPage and EndPage a page's operators collect in Content; EndPage
 * compresses them and writes a content stream object and a page object that refers to objects 2
 * and 3. Finish writes the fonts used, the reserved objects, the information dictionary, the table
 * and the trailer. After the first failed write nothing more is written, and Finish then removes
 * the file.
 */
#include "PdfDocument.h"

#include <QDateTime>
#include <charconv>
#include <cmath>

// Rounds to hundredths, writes the integer part, then one or two decimals without a trailing zero:
// -3.456 gives -346, written "-3" and ".46"; 12.5 gives 1250, written "12" and ".5".
void AppendPdfNumber(QByteArray& Out, double Value) {
  long long Hundredths = std::llround(Value * 100);
  char Buf[32];
  char* P = Buf;
  // The sign is taken from the rounded value, so -0.004 rounds to 0 and is written "0", never
  // "-0".
  if (Hundredths < 0) {
    *P++ = '-';
    Hundredths = -Hundredths;
  }
  P = std::to_chars(P, Buf + sizeof Buf, Hundredths / 100).ptr;
  if (const int Frac = int(Hundredths % 100); Frac != 0) {
    *P++ = '.';
    *P++ = char('0' + Frac / 10);
    if (Frac % 10 != 0) *P++ = char('0' + Frac % 10);
  }
  Out.append(Buf, P - Buf);
}

// Each character becomes one byte from PdfCode, and parentheses and backslashes are escaped: "(a"
// becomes "(\(a".
void AppendPdfString(QByteArray& Out, const QString& Text) {
  Out.append('(');
  for (QChar C : Text) {
    const unsigned char Code = PdfCode(C.unicode());
    if (Code == '(' || Code == ')' || Code == '\\') Out.append('\\');
    Out.append(char(Code));
  }
  Out.append(')');
}

namespace {
// A text string for the document information: UTF-16 with its byte order mark, in hex.
QByteArray InfoString(const QString& Text) {
  QByteArray Out = "<FEFF";
  // Adding 0x10000 and dropping the leading 1 gives exactly four hex digits: 0xE9 becomes "100e9",
  // then "00E9".
  for (QChar C : Text) Out += QByteArray::number(C.unicode() | 0x10000, 16).mid(1).toUpper();
  return Out + '>';
}
}  // namespace

TPdfDocument::TPdfDocument(const QString& Path) : File(Path) {}

bool TPdfDocument::Open(const QString& DocTitle) {
  if (!File.open(QIODevice::WriteOnly | QIODevice::Truncate)) return false;
  Title = DocTitle;
  // Catalog, page tree and resources are written last, under numbers taken now so pages can
  // refer to them.
  Reserve();
  // Offsets starts with object 0, so these three reservations are numbers 1, 2 and 3, the values
  // of CatalogObject, PagesObject and ResourcesObject.
  Reserve();
  Reserve();
  // The second line is a comment of bytes above 127, as PDF files carry to mark themselves as
  // binary.
  Write("%PDF-1.4\n%\xE2\xE3\xCF\xD3\n");
  return !Failed;
}

// The next object number; its offset stays 0 until BeginObject writes it.
int TPdfDocument::Reserve() {
  Offsets.push_back(0);
  return int(Offsets.size()) - 1;
}

void TPdfDocument::BeginObject(int Number) {
  // The object's offset is the count of bytes written so far, as the cross-reference table needs.
  Offsets[Number] = Written;
  Write(QByteArray::number(Number) + " 0 obj\n");
}

void TPdfDocument::Write(const QByteArray& Bytes) {
  if (Failed) return;
  if (File.write(Bytes) != Bytes.size()) Failed = true;
  // Written keeps counting after a failure, so the offsets stay consistent even though the file is
  // discarded.
  Written += Bytes.size();
}

void TPdfDocument::BeginPage(const QSizeF& SizePt) {
  PageSize = SizePt;
  Content.resize(0);  // keeps the buffer of the last page
}

QByteArray TPdfDocument::FontResource(int Font) {
  // Marks the font so Finish writes a font object for it; the same name serves every page through
  // the shared resources.
  UsedFonts.set(Font);
  return "/F" + QByteArray::number(Font);
}

void TPdfDocument::EndPage() {
  // The fastest level: pages are mostly numbers and short words, which it still packs to
  // about a fifth, and the stronger levels cost several times the time for a little more.
  const QByteArray Packed = qCompress(Content, 1).mid(4);  // less Qt's length prefix
  // The stream object comes first so the page object can name it; the page object numbers are kept
  // for the page tree's Kids.
  const int Stream = Reserve();
  BeginObject(Stream);
  Write("<< /Length " + QByteArray::number(Packed.size()) + " /Filter /FlateDecode >>\nstream\n");
  Write(Packed);
  Write("\nendstream\nendobj\n");
  const int Page = Reserve();
  BeginObject(Page);
  // Every page uses object 2 as parent and object 3 as resources, the numbers Open reserved, so
  // one resource dictionary lists all fonts used anywhere.
  QByteArray Dict = "<< /Type /Page /Parent 2 0 R /Resources 3 0 R /MediaBox [0 0 ";
  AppendPdfNumber(Dict, PageSize.width());
  Dict += ' ';
  AppendPdfNumber(Dict, PageSize.height());
  Dict += "] /Contents " + QByteArray::number(Stream) + " 0 R >>\nendobj\n";
  Write(Dict);
  Pages.push_back(Page);
}

// Widths cover codes 32 to 255, matching FirstChar and LastChar; the descriptor's number is
// reserved first so the font dictionary can refer to it.
void TPdfDocument::WriteFont(int Number, int Index) {
  const TPdfFont& F = PdfFont(Index);
  const int Descriptor = Reserve();
  BeginObject(Number);
  QByteArray D = "<< /Type /Font /Subtype /Type1 /BaseFont /" + F.BaseFont +
                 " /Encoding /WinAnsiEncoding /FirstChar 32 /LastChar 255 /Widths [";
  for (int C = 32; C < 256; ++C) {
    AppendPdfNumber(D, F.Widths[C]);
    // Sixteen widths per line.
    D += C % 16 == 15 ? '\n' : ' ';
  }
  D += "] /FontDescriptor " + QByteArray::number(Descriptor) + " 0 R >>\nendobj\n";
  Write(D);
  BeginObject(Descriptor);
  D = "<< /Type /FontDescriptor /FontName /" + F.BaseFont + " /Flags " + QByteArray::number(F.Flags) +
      " /FontBBox [";
  for (double V : F.BBox) {
    AppendPdfNumber(D, V);
    D += ' ';
  }
  D += "] /ItalicAngle ";
  AppendPdfNumber(D, F.ItalicAngle);
  D += " /Ascent ";
  AppendPdfNumber(D, F.Ascent);
  D += " /Descent ";
  // Descent is stored positive, while PDF expects a negative descent.
  AppendPdfNumber(D, -F.Descent);
  D += " /CapHeight ";
  AppendPdfNumber(D, F.CapHeight);
  D += " /StemV 80 >>\nendobj\n";
  Write(D);
}

bool TPdfDocument::Finish() {
  QByteArray Fonts;
  for (int I = 0; I < PdfFontCount; ++I) {
    // Only fonts some page named through FontResource are written, numbered after all pages.
    if (!UsedFonts.test(I)) continue;
    const int Number = Reserve();
    WriteFont(Number, I);
    Fonts += " /F" + QByteArray::number(I) + ' ' + QByteArray::number(Number) + " 0 R";
  }
  BeginObject(ResourcesObject);
  Write("<< /ProcSet [/PDF /Text] /Font <<" + Fonts + " >> >>\nendobj\n");

  BeginObject(PagesObject);
  Write("<< /Type /Pages /Count " + QByteArray::number(qsizetype(Pages.size())) + " /Kids [");
  QByteArray Kids;
  for (std::size_t I = 0; I < Pages.size(); ++I) {
    Kids += QByteArray::number(Pages[I]) + " 0 R";
    Kids += I % 10 == 9 ? '\n' : ' ';
    // Kids are written in chunks so a document of thousands of pages does not build one large
    // buffer.
    if (Kids.size() > 60000) {
      Write(Kids);
      Kids.clear();
    }
  }
  Write(Kids + "] >>\nendobj\n");
  BeginObject(CatalogObject);
  Write("<< /Type /Catalog /Pages 2 0 R >>\nendobj\n");
  const int Info = Reserve();
  BeginObject(Info);
  Write("<< /Title " + InfoString(Title) + " /Producer " + InfoString(QStringLiteral("Quimbel Books")) +
        " /CreationDate (D:" + QDateTime::currentDateTimeUtc().toString("yyyyMMddHHmmss").toLatin1() +
        "Z) >>\nendobj\n");

  // The table's offset is taken before writing it, for startxref.
  const qint64 Xref = Written;
  // Object 0 is the free head with generation 65535; each entry is 20 bytes: a ten-digit offset, a
  // generation and n or f.
  QByteArray Table = "xref\n0 " + QByteArray::number(qsizetype(Offsets.size())) + "\n0000000000 65535 f \n";
  for (std::size_t I = 1; I < Offsets.size(); ++I) {
    Table += QByteArray::number(Offsets[I]).rightJustified(10, '0') + " 00000 n \n";
    if (Table.size() > 60000) {
      Write(Table);
      Table.clear();
    }
  }
  Write(Table);
  Write("trailer\n<< /Size " + QByteArray::number(qsizetype(Offsets.size())) + " /Root 1 0 R /Info " +
        QByteArray::number(Info) + " 0 R >>\nstartxref\n" + QByteArray::number(Xref) + "\n%%EOF\n");
  // Closing flushes buffered bytes, so a failure that shows only then is caught by File.error().
  File.close();
  if (Failed || File.error() != QFileDevice::NoError) {
    // A partial file is removed, so a false return leaves no broken PDF behind.
    File.remove();
    return false;
  }
  return true;
}
