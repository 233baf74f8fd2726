// OFX statements (1.x SGML and 2.x XML) through libofx. libofx checks the layout and decodes the
// texts; the amount and the posting day are taken from the file's own text, so that money stays
// exact and the day is the bank's day whatever the local time zone. Our own scan of that text also
// finds each account's statement, and says whether libofx read the transactions right when it
// reports a fault (real bank files have many it does not like).
#include <libofx/libofx.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <dlfcn.h>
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

// One <STMTRS> or <CCSTMTRS> block.
struct TRawStatement {
  std::string_view AccountId, Currency;
  std::vector<TRawTransaction> Transactions;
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

// The statements of the file in their order, each from its opening tag to the next one's.
std::vector<TRawStatement> RawStatements(std::string_view Bytes) {
  std::vector<std::size_t> Starts;
  for (std::string_view Tag : {std::string_view("<STMTRS>"), std::string_view("<CCSTMTRS>")})
    for (std::size_t At = FindNoCase(Bytes, Tag); At != std::string_view::npos; At = FindNoCase(Bytes, Tag, At + 1))
      Starts.push_back(At);
  std::sort(Starts.begin(), Starts.end());
  std::vector<TRawStatement> Out;
  for (std::size_t I = 0; I < Starts.size(); ++I) {
    const std::size_t End = I + 1 < Starts.size() ? Starts[I + 1] : Bytes.size();
    const std::string_view Block = Bytes.substr(Starts[I], End - Starts[I]);
    const std::size_t List = FindNoCase(Block, "<BANKTRANLIST>");
    const std::string_view Head = Block.substr(0, List);
    Out.push_back({ElementValue(Head, "<ACCTID>"), ElementValue(Head, "<CURDEF>"),
                   List == std::string_view::npos ? std::vector<TRawTransaction>() : RawTransactions(Block.substr(List))});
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

// libofx is loaded when the first OFX file is read, not at start: with the SGML parser it brings
// it takes about 1.5 MB of memory, which a session without an OFX import does without.
struct TLibofx {
  decltype(&libofx_get_new_context) GetNewContext = nullptr;
  decltype(&libofx_free_context) FreeContext = nullptr;
  decltype(&ofx_set_account_cb) SetAccountCallback = nullptr;
  decltype(&ofx_set_transaction_cb) SetTransactionCallback = nullptr;
  decltype(&libofx_proc_file) ProcessFile = nullptr;
  std::vector<int*> Messages;  // its message switches, all turned off before a file
  std::string Error;           // why it could not be loaded; empty when it was
};

template <typename T>
void Resolve(void* Handle, const char* Name, T& Into, std::string& Error) {
  Into = reinterpret_cast<T>(dlsym(Handle, Name));
  if (!Into && Error.empty()) Error = std::string("it has no ") + Name;
}

const TLibofx& Libofx() {
  static const TLibofx Lib = [] {
    TLibofx L;
    void* Handle = dlopen(QB_LIBOFX_SONAME, RTLD_NOW | RTLD_LOCAL);  // kept loaded for the session
    if (!Handle) {
      const char* Why = dlerror();
      L.Error = Why ? Why : "it was not found";
      return L;
    }
    Resolve(Handle, "libofx_get_new_context", L.GetNewContext, L.Error);
    Resolve(Handle, "libofx_free_context", L.FreeContext, L.Error);
    Resolve(Handle, "ofx_set_account_cb", L.SetAccountCallback, L.Error);
    Resolve(Handle, "ofx_set_transaction_cb", L.SetTransactionCallback, L.Error);
    Resolve(Handle, "libofx_proc_file", L.ProcessFile, L.Error);
    for (const char* Name : {"ofx_PARSER_msg", "ofx_DEBUG_msg", "ofx_DEBUG1_msg", "ofx_DEBUG2_msg", "ofx_DEBUG3_msg",
                             "ofx_DEBUG4_msg", "ofx_DEBUG5_msg", "ofx_STATUS_msg", "ofx_INFO_msg", "ofx_WARNING_msg",
                             "ofx_ERROR_msg", "ofx_show_position"}) {
      int* Switch = nullptr;
      Resolve(Handle, Name, Switch, L.Error);
      L.Messages.push_back(Switch);
    }
    return L;
  }();
  return Lib;
}

TParsed ParseWithLibofx(std::string_view Bytes, int& Status) {
  TParsed Parsed;
  TTempFile File(Bytes);
  std::lock_guard Lock(LibofxMutex);
  const TLibofx& Ofx = Libofx();
  if (!Ofx.Error.empty())
    throw TStatementError("The OFX file cannot be read: the OFX library (" QB_LIBOFX_SONAME ") cannot be loaded: " +
                          Ofx.Error);
  for (int* Switch : Ofx.Messages) *Switch = 0;
  LibofxContextPtr Context = Ofx.GetNewContext();
  Ofx.SetAccountCallback(Context, OnAccount, &Parsed);
  Ofx.SetTransactionCallback(Context, OnTransaction, &Parsed);
  Status = Ofx.ProcessFile(Context, File.Path.c_str(), OFX);
  Ofx.FreeContext(Context);
  return Parsed;
}

// libofx's transaction agrees with what the file writes: the same amount (libofx keeps a double), a
// day at most one off (libofx moves the time to its own zone), the same FITID (the duplicate key).
bool Agrees(const OfxTransactionData& T, Currency Amount, TDateTime Day, std::string_view FitId) {
  if (!T.amount_valid || !T.date_posted_valid) return false;
  if (!FitId.empty() && (!T.fi_id_valid || (FitId.find('&') == std::string_view::npos && FitId != T.fi_id))) return false;
  const double Diff = T.amount * CurrencyScale - static_cast<double>(Amount);
  const double TheirDay = std::floor(static_cast<double>(T.date_posted) / 86400.0) + 25569.0;  // 1970-01-01
  return std::fabs(Diff) < 50 && std::fabs(TheirDay - Day) <= 1;
}

}  // namespace

TStatement ReadOfx(std::string_view Bytes) {
  // Blank lines and a byte-order mark before the header are no part of it.
  while (!Bytes.empty()) {
    if (Bytes.starts_with("\xEF\xBB\xBF")) Bytes.remove_prefix(3);
    else if (static_cast<unsigned char>(Bytes.front()) <= ' ') Bytes.remove_prefix(1);
    else break;
  }
  const std::size_t Open = FindNoCase(Bytes, "<OFX>");
  if (Open == std::string_view::npos)
    throw TStatementError("The file is not an OFX file.");
  if (FindNoCase(Bytes, "</OFX>", Open) == std::string_view::npos)
    throw TStatementError("The OFX file is cut short: it ends before its closing </OFX> tag.");
  if (FindNoCase(Bytes, "<STMTRS>") == std::string_view::npos && FindNoCase(Bytes, "<CCSTMTRS>") == std::string_view::npos)
    throw TStatementError("The OFX file holds no bank or credit card statement.");

  int Status = 0;
  const TParsed Parsed = ParseWithLibofx(Bytes, Status);
  const std::vector<TRawStatement> Raw = RawStatements(Bytes);

  TStatement Result;
  Result.Format = TStatementFormat::Ofx;
  std::vector<const TRawTransaction*> RawAll;
  std::vector<int> AccountOf;
  for (std::size_t A = 0; A < Raw.size(); ++A) {
    Result.Accounts.push_back({Utf8(std::string(Raw[A].AccountId).c_str()), std::string(Raw[A].Currency)});
    for (const TRawTransaction& T : Raw[A].Transactions) {
      RawAll.push_back(&T);
      AccountOf.push_back(static_cast<int>(A));
    }
  }
  Result.AccountId = Result.Accounts.empty() ? Parsed.AccountId : Result.Accounts.front().Id;
  if (Result.Accounts.empty()) Result.Accounts.emplace_back();
  const auto Damaged = [] {
    return TStatementError("The OFX file is damaged: it does not follow the OFX layout, so its transactions cannot "
                           "be read reliably.");
  };
  if (RawAll.size() != Parsed.Transactions.size()) throw Damaged();

  for (std::size_t I = 0; I < RawAll.size(); ++I) {
    const OfxTransactionData& T = Parsed.Transactions[I];
    const TRawTransaction& R = *RawAll[I];
    const int No = static_cast<int>(I) + 1;
    const auto Fail = [&](const std::string& What, std::string_view Element, std::string_view Value) {
      throw TStatementError("Transaction " + std::to_string(No) + ": " + What, No,
                            "<" + std::string(Element) + ">" + std::string(Value));
    };
    TStatementLine L;
    L.SourceLine = No;
    L.Account = AccountOf[I];
    if (R.Amount.empty()) Fail("it has no amount (TRNAMT).", "TRNAMT", R.Amount);
    TAmountRead A = ReadStatementAmount(R.Amount, '.', 0);
    if (!A.Ok) A = ReadStatementAmount(R.Amount, ',', 0);
    if (!A.Ok) Fail("\"" + std::string(R.Amount) + "\" is not an amount.", "TRNAMT", R.Amount);
    L.Amount = A.Amount;
    if (A.Rounded) L.Note = RoundedAmountNote(R.Amount, A.Amount);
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
    // libofx goes on after a fault in the layout and may then lose or reorder fields: a file it
    // faults is read only when each of its transactions agrees with the file's own text (a FITID
    // with an entity in it is left to libofx to decode).
    if (Status != 0 && !Agrees(T, L.Amount, L.Date, R.FitId)) throw Damaged();
    if (T.fi_id_valid) L.FitId = Utf8(T.fi_id);
    if (T.check_number_valid) L.Reference = Utf8(T.check_number);
    if (L.Reference.empty() && T.reference_number_valid) L.Reference = Utf8(T.reference_number);
    L.Description = JoinDescription(T.name_valid ? Utf8(T.name) : std::string(), T.memo_valid ? Utf8(T.memo) : std::string());
    Result.Lines.push_back(std::move(L));
  }
  if (Status != 0)
    Result.Warnings.push_back("The OFX library found a fault in the file's layout; every transaction was checked "
                              "against the file's own text and agrees with it.");
  return Result;
}
