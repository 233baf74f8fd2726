#pragma once
// A PDF file written page by page: each page's content stream is compressed and written as
// soon as the page ends, so a document of thousands of pages holds one page in memory. Text
// uses the standard fonts (PdfFonts.h) with their Windows-1252 codes.
#include <QByteArray>
#include <QFile>
#include <QSizeF>
#include <QString>
#include <bitset>
#include <vector>

#include "PdfFonts.h"

class TPdfDocument {
 public:
  explicit TPdfDocument(const QString& Path);
  // Creates the file; false when it cannot be written.
  bool Open(const QString& Title);
  void BeginPage(const QSizeF& SizePt);
  // The content stream of the page begun; the page's operators are appended to it.
  QByteArray& Stream() { return Content; }
  // The resource name of a standard font, e.g. "/F1".
  QByteArray FontResource(int Font);
  void EndPage();
  // Writes the fonts, the page tree and the cross-reference table; false when any write
  // failed (a full disc), and the file is removed then.
  bool Finish();
  int PageCount() const { return int(Pages.size()); }

 private:
  int Reserve();
  void BeginObject(int Number);
  void Write(const QByteArray& Bytes);
  void WriteFont(int Number, int Font);

  QFile File;
  QString Title;
  qint64 Written = 0;
  bool Failed = false;
  std::vector<qint64> Offsets{0};  // per object number; 0 for the free object 0
  std::vector<int> Pages;
  std::bitset<PdfFontCount> UsedFonts;
  QByteArray Content;
  QSizeF PageSize;
  static constexpr int CatalogObject = 1, PagesObject = 2, ResourcesObject = 3;
};

// Appends Value with at most two decimals, as PDF numbers are written.
void AppendPdfNumber(QByteArray& Out, double Value);
// Appends Text as a PDF string of Windows-1252 codes, "(...)"; characters the code page
// lacks become '?'.
void AppendPdfString(QByteArray& Out, const QString& Text);
