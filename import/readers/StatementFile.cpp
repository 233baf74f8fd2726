// Which reader a file needs, and reading a whole file.
#include <algorithm>
#include <cstdio>
#include <memory>

#include "Statement.h"
#include "StatementText.h"

namespace {

// Text after leading spaces, a UTF-8 byte-order mark and blank lines.
std::string_view SkipLeadingBlank(std::string_view S) {
  // The loop repeats because a byte-order mark may come after blanks, or blanks after a mark; each
  // pass removes one of them. Any byte at or below a space counts as blank, so control bytes are
  // dropped too.
  for (;;) {
    if (S.starts_with("\xEF\xBB\xBF")) S.remove_prefix(3);
    else if (!S.empty() && static_cast<unsigned char>(S.front()) <= ' ') S.remove_prefix(1);
    else return S;
  }
}

}  // namespace

TStatementFormat DetectStatementFormat(std::string_view Bytes) {
  // Only the first 4096 bytes are examined, and substr clamps shorter input. OFX is tested first,
  // so an XML head that names "<OFX" within those bytes is taken as OFX and never reaches the CAMT
  // test.
  const std::string_view Head = SkipLeadingBlank(Bytes.substr(0, 4096));
  if (StartsWithNoCase(Head, "OFXHEADER") || StartsWithNoCase(Head, "<?OFX") || StartsWithNoCase(Head, "<OFX>") ||
      (StartsWithNoCase(Head, "<?xml") && FindNoCase(Head, "<OFX") != std::string_view::npos))
    return TStatementFormat::Ofx;
  // These headers match, ignoring case, the section lines that ReadQif skips or opens sections
  // with.
  if (StartsWithNoCase(Head, "!Type:") || StartsWithNoCase(Head, "!Account") || StartsWithNoCase(Head, "!Option:"))
    return TStatementFormat::Qif;
  // Unlike the tests above, the CAMT test is case-sensitive and needs the head to start with "<".
  if (Head.starts_with("<") && (Head.find("BkToCstmrStmt") != std::string_view::npos ||
                                Head.find("iso:20022:tech:xsd:camt.053") != std::string_view::npos))
    return TStatementFormat::Camt;
  // Anything not recognised falls to CSV, including an empty file, which then needs a mapping.
  return TStatementFormat::Csv;
}

TStatement StatementOfAccount(const TStatement& S, int Account) {
  TStatement Out;
  Out.Format = S.Format;
  Out.Skipped = S.Skipped;
  Out.Warnings = S.Warnings;
  // An index outside Accounts yields one account with an empty id and currency, so the result
  // still holds at least one account.
  if (Account >= 0 && Account < static_cast<int>(S.Accounts.size())) Out.Accounts.push_back(S.Accounts[Account]);
  else Out.Accounts.emplace_back();
  Out.AccountId = Out.Accounts.front().Id;
  for (const TStatementLine& L : S.Lines)
    if (L.Account == Account) {
      Out.Lines.push_back(L);
      // The result holds a single account, so each copied line is renumbered to index 0.
      Out.Lines.back().Account = 0;
    }
  return Out;
}

std::string EmptyStatementText(const TStatement& Statement) {
  if (!Statement.Lines.empty()) return {};
  const std::size_t N = Statement.Skipped.size();
  if (N == 0) return "The statement holds no transactions.";
  // For example, two skipped rows give "...: 2 rows of it are no transaction (<first Why>, ...)."
  return "The statement holds no transactions: " + std::to_string(N) + (N == 1 ? " row of it is" : " rows of it are") +
         " no transaction (" + Statement.Skipped.front().Why + (N == 1 ? ")." : ", ...).");
}

std::vector<int> AccountsWithLines(const TStatement& S) {
  std::vector<int> Out;
  for (const TStatementLine& L : S.Lines)
    if (std::find(Out.begin(), Out.end(), L.Account) == Out.end()) Out.push_back(L.Account);
  // The result is in ascending index order, not in the order in which lines first name their
  // accounts.
  std::sort(Out.begin(), Out.end());
  return Out;
}

TStatement ReadStatementFile(const std::string& Path, TStatementFormat Format, const TCsvMapping* Mapping) {
  // The deleter closes the file on every exit, including the throws below.
  std::unique_ptr<FILE, int (*)(FILE*)> F(std::fopen(Path.c_str(), "rb"), &std::fclose);
  if (!F) throw TStatementError("The file " + Path + " cannot be opened.");
  std::string Bytes;
  char Buf[65536];
  std::size_t Got;
  while ((Got = std::fread(Buf, 1, sizeof Buf, F.get())) > 0) Bytes.append(Buf, Got);
  // A zero count from fread means either end of file or an error; ferror tells the two apart.
  if (std::ferror(F.get())) throw TStatementError("The file " + Path + " cannot be read.");
  // This check runs before reading so that the message can name the path; detection then runs a
  // second time inside ReadStatementBytes.
  if ((Format == TStatementFormat::Csv || (Format == TStatementFormat::Auto && DetectStatementFormat(Bytes) == TStatementFormat::Csv)) &&
      !Mapping)
    throw TStatementError("The file " + Path + " is read as CSV, which needs a column mapping.");
  return ReadStatementBytes(Bytes, Format, Mapping);
}

TStatement ReadStatementBytes(std::string_view Bytes, TStatementFormat Format, const TCsvMapping* Mapping) {
  if (Format == TStatementFormat::Auto) Format = DetectStatementFormat(Bytes);
  switch (Format) {
    case TStatementFormat::Ofx: return ReadOfx(Bytes);
    case TStatementFormat::Qif: return ReadQif(Bytes);
    case TStatementFormat::Camt: return ReadCamt(Bytes);
    default:
      // Auto has already been resolved above, so only Csv and any other value reach this branch.
      if (!Mapping) throw TStatementError("The file is read as CSV, which needs a column mapping.");
      return ReadCsv(Bytes, *Mapping);
  }
}
