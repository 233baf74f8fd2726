// Which reader a file needs, and reading a whole file.
#include <cstdio>
#include <memory>

#include "Statement.h"
#include "StatementText.h"

namespace {

// Text after leading spaces, a UTF-8 byte-order mark and blank lines.
std::string_view SkipLeadingBlank(std::string_view S) {
  for (;;) {
    if (S.starts_with("\xEF\xBB\xBF")) S.remove_prefix(3);
    else if (!S.empty() && static_cast<unsigned char>(S.front()) <= ' ') S.remove_prefix(1);
    else return S;
  }
}

}  // namespace

TStatementFormat DetectStatementFormat(std::string_view Bytes) {
  const std::string_view Head = SkipLeadingBlank(Bytes.substr(0, 4096));
  if (StartsWithNoCase(Head, "OFXHEADER") || StartsWithNoCase(Head, "<?OFX") || StartsWithNoCase(Head, "<OFX>") ||
      (StartsWithNoCase(Head, "<?xml") && FindNoCase(Head, "<OFX") != std::string_view::npos))
    return TStatementFormat::Ofx;
  if (StartsWithNoCase(Head, "!Type:") || StartsWithNoCase(Head, "!Account") || StartsWithNoCase(Head, "!Option:"))
    return TStatementFormat::Qif;
  return TStatementFormat::Csv;
}

TStatement ReadStatementFile(const std::string& Path, TStatementFormat Format, const TCsvMapping* Mapping) {
  std::unique_ptr<FILE, int (*)(FILE*)> F(std::fopen(Path.c_str(), "rb"), &std::fclose);
  if (!F) throw TStatementError("The file " + Path + " cannot be opened.");
  std::string Bytes;
  char Buf[65536];
  std::size_t Got;
  while ((Got = std::fread(Buf, 1, sizeof Buf, F.get())) > 0) Bytes.append(Buf, Got);
  if (std::ferror(F.get())) throw TStatementError("The file " + Path + " cannot be read.");
  if (Format == TStatementFormat::Auto) Format = DetectStatementFormat(Bytes);
  switch (Format) {
    case TStatementFormat::Ofx: return ReadOfx(Bytes);
    case TStatementFormat::Qif: return ReadQif(Bytes);
    default:
      if (!Mapping) throw TStatementError("The file " + Path + " is read as CSV, which needs a column mapping.");
      return ReadCsv(Bytes, *Mapping);
  }
}
