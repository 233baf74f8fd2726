// OFX statements (1.x SGML and 2.x XML) through libofx. libofx checks the layout and decodes the
// texts; the amount and the posting day are taken from the file's own text, so that money stays
// exact and the day is the bank's day whatever the local time zone.
#include <libofx/libofx.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <mutex>
#include <unistd.h>

#include "Cp1252.h"
#include "Statement.h"
#include "StatementText.h"

namespace {

// The statement transactions as the file writes them.
struct TRawTransaction {
  std::string_view Amount, Posted, FitId;
};

// The value of an element (<TAG>value, up to the next tag or line end) inside Block.
std::string_view ElementValue(std::string_view Block, std::string_view OpenTag) {
  const std::size_t At = FindNoCase(Block, OpenTag);
  if (At == std::string_view::npos) return {};
  std::string_view V = Block.substr(At + OpenTag.size());
  V = V.substr(0, V.find_first_of("<\r\n"));
  while (!V.empty() && static_cast<unsigned char>(V.front()) <= ' ') V.remove_prefix(1);
  while (!V.empty() && static_cast<unsigned char>(V.back()) <= ' ') V.remove_suffix(1);
  return V;
}

std::vector<TRawTransaction> RawTransactions(std::string_view Bytes) {
  std::vector<TRawTransaction> Out;
  constexpr std::string_view Open = "<STMTTRN>";
  for (std::size_t At = FindNoCase(Bytes, Open); At != std::string_view::npos;) {
    const std::size_t Start = At + Open.size();
    const std::size_t Next = FindNoCase(Bytes, Open, Start);
    std::string_view Block = Bytes.substr(Start, (Next == std::string_view::npos ? Bytes.size() : Next) - Start);
    Block = Block.substr(0, FindNoCase(Block, "</STMTTRN>"));
    Out.push_back({ElementValue(Block, "<TRNAMT>"), ElementValue(Block, "<DTPOSTED>"), ElementValue(Block, "<FITID>")});
    At = Next;
  }
  return Out;
}

std::string Utf8(const char* Text) {
  const std::string_view S(Text);
  return IsWellFormedUtf8(S) ? SimplifyText(S) : SimplifyText(Cp1252ToUtf8(S));
}

struct TParsed {
  std::string AccountId;
  std::vector<OfxTransactionData> Transactions;
};

int OnAccount(const OfxAccountData Data, void* Self) {
  auto* P = static_cast<TParsed*>(Self);
  if (Data.account_number_valid && P->AccountId.empty()) P->AccountId = Utf8(Data.account_number);
  return 0;
}

int OnTransaction(const OfxTransactionData Data, void* Self) {
  if (!Data.invtransactiontype_valid)  // investment trades are no movements of a bank account
    static_cast<TParsed*>(Self)->Transactions.push_back(Data);
  return 0;
}

// libofx reads files only: the bytes go to a private file of this process, removed afterwards.
struct TTempFile {
  std::string Path;
  explicit TTempFile(std::string_view Bytes) {
    std::error_code Ec;
    std::string Pattern = (std::filesystem::temp_directory_path(Ec) / "qbofx-XXXXXX").string();
    if (Ec) Pattern = "/tmp/qbofx-XXXXXX";
    const int Fd = ::mkstemp(Pattern.data());
    if (Fd < 0) throw TStatementError("The OFX file cannot be read: no temporary file can be made.");
    Path = Pattern;
    std::size_t Done = 0;
    while (Done < Bytes.size()) {
      const ssize_t N = ::write(Fd, Bytes.data() + Done, Bytes.size() - Done);
      if (N <= 0) break;
      Done += static_cast<std::size_t>(N);
    }
    ::close(Fd);
    if (Done != Bytes.size()) {
      std::remove(Path.c_str());
      throw TStatementError("The OFX file cannot be read: the temporary file cannot be written.");
    }
  }
  ~TTempFile() { std::remove(Path.c_str()); }
};

// libofx keeps its message switches and parser state in globals.
std::mutex LibofxMutex;

TParsed ParseWithLibofx(std::string_view Bytes, int& Status) {
  TParsed Parsed;
  TTempFile File(Bytes);
  std::lock_guard Lock(LibofxMutex);
  ofx_PARSER_msg = ofx_DEBUG_msg = ofx_DEBUG1_msg = ofx_DEBUG2_msg = ofx_DEBUG3_msg = ofx_DEBUG4_msg =
      ofx_DEBUG5_msg = ofx_STATUS_msg = ofx_INFO_msg = ofx_WARNING_msg = ofx_ERROR_msg = ofx_show_position = 0;
  LibofxContextPtr Context = libofx_get_new_context();
  ofx_set_account_cb(Context, OnAccount, &Parsed);
  ofx_set_transaction_cb(Context, OnTransaction, &Parsed);
  Status = libofx_proc_file(Context, File.Path.c_str(), OFX);
  libofx_free_context(Context);
  return Parsed;
}

}  // namespace

TStatement ReadOfx(std::string_view Bytes) {
  const std::size_t Open = FindNoCase(Bytes, "<OFX>");
  if (Open == std::string_view::npos)
    throw TStatementError("The file is not an OFX file.");
  if (FindNoCase(Bytes, "</OFX>", Open) == std::string_view::npos)
    throw TStatementError("The OFX file is cut short: it ends before its closing </OFX> tag.");
  if (FindNoCase(Bytes, "<STMTRS>") == std::string_view::npos && FindNoCase(Bytes, "<CCSTMTRS>") == std::string_view::npos)
    throw TStatementError("The OFX file holds no bank or credit card statement.");

  int Status = 0;
  const TParsed Parsed = ParseWithLibofx(Bytes, Status);
  const std::vector<TRawTransaction> Raw = RawTransactions(Bytes);
  // libofx goes on after a fault in the layout and then loses or reorders fields: such a file is
  // refused rather than imported half right.
  if (Status != 0 || Raw.size() != Parsed.Transactions.size())
    throw TStatementError("The OFX file is damaged: it does not follow the OFX layout, so its transactions cannot "
                          "be read reliably.");

  TStatement Result;
  Result.Format = TStatementFormat::Ofx;
  Result.AccountId = Parsed.AccountId;
  for (std::size_t I = 0; I < Raw.size(); ++I) {
    const OfxTransactionData& T = Parsed.Transactions[I];
    const TRawTransaction& R = Raw[I];
    const int No = static_cast<int>(I) + 1;
    const auto Fail = [&](const std::string& What, std::string_view Element, std::string_view Value) {
      throw TStatementError("Transaction " + std::to_string(No) + ": " + What, No,
                            "<" + std::string(Element) + ">" + std::string(Value));
    };
    TStatementLine L;
    L.SourceLine = No;
    if (R.Amount.empty()) Fail("it has no amount (TRNAMT).", "TRNAMT", R.Amount);
    if (!ParseStatementAmount(R.Amount, '.', 0, L.Amount) && !ParseStatementAmount(R.Amount, ',', 0, L.Amount))
      Fail("\"" + std::string(R.Amount) + "\" is not an amount.", "TRNAMT", R.Amount);
    const auto Digits = [&](std::size_t From, std::size_t N) {
      int V = 0;
      for (std::size_t K = From; K < From + N; ++K) V = V * 10 + (R.Posted[K] - '0');
      return V;
    };
    bool DateOk = R.Posted.size() >= 8;
    for (std::size_t K = 0; DateOk && K < 8; ++K) DateOk = R.Posted[K] >= '0' && R.Posted[K] <= '9';
    if (!DateOk || !MakeStatementDate(Digits(0, 4), Digits(4, 2), Digits(6, 2), L.Date))
      Fail(R.Posted.empty() ? std::string("it has no posting date (DTPOSTED).")
                            : "\"" + std::string(R.Posted) + "\" is not a date.",
           "DTPOSTED", R.Posted);
    if (T.fi_id_valid) L.FitId = Utf8(T.fi_id);
    if (T.check_number_valid) L.Reference = Utf8(T.check_number);
    if (L.Reference.empty() && T.reference_number_valid) L.Reference = Utf8(T.reference_number);
    L.Description = JoinDescription(T.name_valid ? Utf8(T.name) : std::string(), T.memo_valid ? Utf8(T.memo) : std::string());
    Result.Lines.push_back(std::move(L));
  }
  return Result;
}
