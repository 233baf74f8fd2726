// Statement import on the 1,000,000-transaction example book: 50,000-line CSV and CAMT.053
// statements read, their reviews built (proposals and duplicate detection against the whole book),
// and all of the CSV's lines written through to a copy of the book file in one change batch with
// the recomputation. Goals: each review at most 1 s median, the write at most 2 s.
// The book is made by `qbtool example` when missing (QB_BENCH_BOOK overrides its path); every
// write works on a fresh copy.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <random>
#include <sstream>
#include <string>

#include "BenchBook.h"
#include "FileManager.h"
#include "ImportReview.h"
#include "LoadSequence.h"
#include "MoneyFormat.h"
#include "ScriptedPrompts.h"

namespace {

constexpr int StatementLines = 50000;

// Opens a book file through the file manager with write-through installed, then runs the load
// sequence. Writable picks the drive kind the probe reports: fixed for a copy that will be
// written, CD-ROM for the shared book that is only read. Every prompt answers No.
struct TOpenBook {
  TBookLists Lists;
  TScriptedPrompts Prompts;
  // FM is built from references to Lists and Prompts, so both must stay declared above it, because
  // members are constructed in declaration order.
  TFileManager FM{Lists, Prompts};
  TOpenBook(const std::string& Name, bool Writable) {
    FM.DriveKindProbe = [Writable](const std::string&) { return Writable ? dkFixed : dkCDROM; };
    FM.AutoBackup = false;
    Prompts.DefaultAnswer = mbNo;
    FM.InstallWriteThrough();
    // A failed open or load ends the process, so no benchmark ever times an empty or half-loaded
    // book.
    if (!FM.Open(Name, true) || !RunLoadSequence(Lists)) std::abort();
  }
  ~TOpenBook() { FM.Close(true, false); }
};

// The shared book is opened on the first call. The pointer is returned by reference so
// BM_ImportWrite50kInto1M can reset it to free memory; a later call then opens the book again.
std::unique_ptr<TOpenBook>& ReadBook() {
  static std::unique_ptr<TOpenBook> B;
  if (!B) B = std::make_unique<TOpenBook>(Book(), false);
  return B;
}

// Wraps the text in double quotes and doubles each inner quote, CSV style: a"b becomes "a""b".
std::string Quoted(const std::string& Text) {
  std::string Out = "\"";
  for (char C : Text) Out += C == '"' ? std::string("\"\"") : std::string(1, C);
  return Out + "\"";
}

// One statement line, kept apart from any file format so the CSV and the CAMT texts carry the same
// lines.
struct TBenchLine {
  TDateTime Date;
  Currency Amount;
  std::string Ref, Text;
};

// Every 20th line repeats a transaction of book 0 (date, amount, reference, details), so the review
// finds duplicates; the others are new, their texts partly the book's sub account names.
const std::vector<TBenchLine>& BenchLines() {
  // Built once with a fixed seed, so every run sees the same lines. The first use also opens the
  // shared book. Own keeps book 0's normal transactions whose SplitLetter is '0'.
  static const std::vector<TBenchLine> Lines = [] {
    const TBookLists& L = ReadBook()->Lists;
    std::mt19937 Rng(7);
    std::vector<const TTransRec*> Own;
    for (const TTransRec* T : L.Trans.MasterList())
      if (T->IsNormal() && T->BookNo == 0 && T->SplitLetter == '0') Own.push_back(T);
    std::vector<std::string> Names;
    for (const TSubActRec* S : L.SubActs.MasterList()) Names.push_back(S->Name);
    const char* Words[] = {"POS", "CARD", "DIRECT DEBIT", "TRANSFER", "ONLINE", "PAYMENT"};
    const TDateTime First = L.Trans.DateFrom;
    std::vector<TBenchLine> Out;
    for (int I = 0; I < StatementLines; ++I) {
      TBenchLine B;
      // Indexes 0, 20, 40 and so on copy a book transaction, 2,500 of the 50,000 lines. Income
      // keeps its sign and every other kind is negated. If Own is empty, no line is a copy.
      if (I % 20 == 0 && !Own.empty()) {
        const TTransRec& T = *Own[Rng() % Own.size()];
        B = {T.Date, T.Kind == tkIncome ? T.Amount : -T.Amount, T.Reference, T.Details};
      } else {
        // A new line falls 1 to 1,200 days after the book's first date. About a third of the new
        // amounts are positive.
        B.Date = First + 1 + Rng() % 1200;
        B.Amount = static_cast<Currency>(1 + Rng() % 500000) * 100 * (Rng() % 3 == 0 ? 1 : -1);
        if (I % 3 == 0) B.Ref = "R", B.Ref += std::to_string(I);
        // The text is one of six words, then either a sub account name or SHOP with a number below
        // 5,000.
        B.Text = std::string(Words[Rng() % 6]) + " " + (Rng() % 2 ? Names[Rng() % Names.size()] : "SHOP " + std::to_string(Rng() % 5000));
      }
      Out.push_back(std::move(B));
    }
    return Out;
  }();
  return Lines;
}

// A format starting with 'd' gives the CSV's 05/03/2024; any other gives CAMT's 2024-03-05.
// Sixteen bytes hold ten characters and the terminator.
std::string Day(TDateTime Date, const char* Format) {
  int Y, M, D;
  DecodeDate(Date, Y, M, D);
  char Text[16];
  if (Format[0] == 'd') std::snprintf(Text, sizeof Text, "%02d/%02d/%04d", D, M, Y);
  else std::snprintf(Text, sizeof Text, "%04d-%02d-%02d", Y, M, D);
  return Text;
}

// The minus sign is written only when Signed is true. CAMT passes false because its CdtDbtInd
// carries the direction. The two decimals come from the remainder divided by 100, truncated.
std::string Money(Currency Amount, bool Signed) {
  const Currency Abs = Amount < 0 ? -Amount : Amount;
  char Text[40];
  std::snprintf(Text, sizeof Text, "%s%lld.%02lld", Signed && Amount < 0 ? "-" : "", static_cast<long long>(Abs / CurrencyScale),
                static_cast<long long>(Abs % CurrencyScale / 100));
  return Text;
}

// Escapes only & and <, which is enough for element text: A&B<C becomes A&amp;B&lt;C.
std::string Xml(const std::string& Text) {
  std::string Out;
  for (char C : Text) Out += C == '&' ? std::string("&amp;") : C == '<' ? std::string("&lt;") : std::string(1, C);
  return Out;
}

// Columns are Date, Reference, Description, Amount at indexes 0 to 3, matching Mapping's 1, 2 and
// 3. The text is built once and reused by every benchmark.
const std::string& StatementCsv() {
  static const std::string Text = [] {
    std::ostringstream S;
    S << "Date,Reference,Description,Amount\n";
    for (const TBenchLine& B : BenchLines())
      S << Day(B.Date, "d") << "," << Quoted(B.Ref) << "," << Quoted(B.Text) << "," << Money(B.Amount, true) << "\n";
    return S.str();
  }();
  return Text;
}

// The same lines as a bank's CAMT.053 document: one statement, each line a booked entry with the
// bank's reference, the other party and the payment's text.
const std::string& StatementCamt() {
  // Each amount is written unsigned, with CRDT for positive lines and DBIT otherwise. AcctSvcrRef
  // numbers the entries E1, E2 and so on. The other party is Dbtr for incoming lines and Cdtr for
  // outgoing ones, and an empty reference becomes NOTPROVIDED.
  static const std::string Text = [] {
    std::ostringstream S;
    S << "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
         "<Document xmlns=\"urn:iso:std:iso:20022:tech:xsd:camt.053.001.08\"><BkToCstmrStmt>\n"
         "<GrpHdr><MsgId>BENCH</MsgId><CreDtTm>2025-01-01T00:00:00</CreDtTm></GrpHdr>\n"
         "<Stmt><Id>1</Id><Acct><Id><IBAN>DE89370400440532013000</IBAN></Id><Ccy>EUR</Ccy></Acct>\n";
    int No = 0;
    for (const TBenchLine& B : BenchLines()) {
      const bool In = B.Amount > 0;
      ++No;
      S << "<Ntry><Amt Ccy=\"EUR\">" << Money(B.Amount, false) << "</Amt><CdtDbtInd>" << (In ? "CRDT" : "DBIT")
        << "</CdtDbtInd><Sts>BOOK</Sts><BookgDt><Dt>" << Day(B.Date, "y") << "</Dt></BookgDt><AcctSvcrRef>E" << No
        << "</AcctSvcrRef><BkTxCd/><NtryDtls><TxDtls><Refs><EndToEndId>" << (B.Ref.empty() ? "NOTPROVIDED" : Xml(B.Ref))
        << "</EndToEndId></Refs><RltdPties><" << (In ? "Dbtr" : "Cdtr") << "><Pty><Nm>" << Xml(B.Text) << "</Nm></Pty></"
        << (In ? "Dbtr" : "Cdtr") << "></RltdPties><RmtInf><Ustrd>Invoice " << No << "</Ustrd></RmtInf></TxDtls></NtryDtls></Ntry>\n";
    }
    S << "</Stmt></BkToCstmrStmt></Document>\n";
    return S.str();
  }();
  return Text;
}

TCsvMapping Mapping() {
  TCsvMapping M;
  M.ReferenceColumn = 1;
  M.DescriptionColumn = 2;
  M.AmountColumn = 3;
  return M;
}

// For income (Kind 1) and expense (any other kind), the first sub account in master-list order
// fills that side's main account, sub account and group; the group is always the first one's.
// Binding Main by reference lets one branch choose the side. A side stays open while its main
// account number is 0.
TImportDefaults Defaults(const TBookLists& L) {
  TImportDefaults D;
  for (const TSubActRec* S : L.SubActs.MasterList()) {
    int& Main = S->Kind == 1 ? D.IncomeMainActNo : D.ExpenseMainActNo;
    if (Main) continue;
    Main = S->MainActNo;
    (S->Kind == 1 ? D.IncomeSubActNo : D.ExpenseSubActNo) = S->ActNo;
    (S->Kind == 1 ? D.IncomeGroupNo : D.ExpenseGroupNo) = L.Groups.Items(0).GroupNo;
  }
  return D;
}

void BM_ReadCsv50k(benchmark::State& State) {
  const std::string& Csv = StatementCsv();
  for (auto _ : State) {
    TStatement S = ReadCsv(Csv, Mapping());
    benchmark::DoNotOptimize(S.Lines.data());
  }
  State.counters["lines"] = StatementLines;
}

// Fails the run unless all 50,000 entries came back.
void BM_ReadCamt50k(benchmark::State& State) {
  const std::string& Camt = StatementCamt();
  for (auto _ : State) {
    TStatement S = ReadCamt(Camt);
    benchmark::DoNotOptimize(S.Lines.data());
    if (S.Lines.size() != StatementLines) State.SkipWithError("the CAMT statement did not read whole");
  }
  State.counters["lines"] = StatementLines;
}

// Only BuildImportReview is timed; counting writable, unassigned and likely-duplicate lines is
// paused. The counters hold the last iteration's figures.
void Review50kInto1M(benchmark::State& State, const TStatement& S) {
  const TBookLists& L = ReadBook()->Lists;
  const TImportDefaults D = Defaults(L);
  TReviewCounts C;
  int Duplicates = 0;
  for (auto _ : State) {
    TImportReview R = BuildImportReview(L, 0, S, {}, {}, D);
    State.PauseTiming();
    C = CountReview(R);
    Duplicates = 0;
    for (const TReviewLine& Line : R.Lines) Duplicates += Line.State == TLineState::LikelyDuplicate;
    State.ResumeTiming();
  }
  State.counters["writable"] = C.Writable;
  State.counters["duplicates"] = Duplicates;
  State.counters["unassigned"] = C.Unassigned;
  State.counters["book_transactions"] = L.Trans.Count();
}

// Each statement is parsed once before the loop, so these time the review alone.
// BM_CamtReadAndReview50kInto1M also times the read.
void BM_ImportReview50kInto1M(benchmark::State& State) { Review50kInto1M(State, ReadCsv(StatementCsv(), Mapping())); }
void BM_CamtReview50kInto1M(benchmark::State& State) { Review50kInto1M(State, ReadCamt(StatementCamt())); }

// What the user waits for after choosing the file: reading it and the review.
void BM_CamtReadAndReview50kInto1M(benchmark::State& State) {
  const TBookLists& L = ReadBook()->Lists;
  const std::string& Camt = StatementCamt();
  const TImportDefaults D = Defaults(L);
  for (auto _ : State) {
    TImportReview R = BuildImportReview(L, 0, ReadCamt(Camt), {}, {}, D);
    benchmark::DoNotOptimize(R.Lines.data());
  }
}

void BM_ImportWrite50kInto1M(benchmark::State& State) {
  // Dropping the shared book keeps only one large book in memory. Any later ReadBook call opens it
  // again.
  ReadBook().reset();  // one big book in memory at a time
  const std::string Copy = Book() + ".import-copy.qbk";
  const TStatement S = ReadCsv(StatementCsv(), Mapping());
  int Written = 0;
  for (auto _ : State) {
    State.PauseTiming();
    // Each iteration writes to a fresh copy of the book, so imports never pile up. The copy, the
    // open, the review and the close are all paused; only WriteImportReview is timed.
    std::filesystem::copy_file(Book(), Copy, std::filesystem::copy_options::overwrite_existing);
    auto B = std::make_unique<TOpenBook>(Copy, true);
    const TImportReview R = BuildImportReview(B->Lists, 0, S, {}, {}, Defaults(B->Lists));
    TFitIdMemory Seen;
    State.ResumeTiming();
    const TImportResult W = WriteImportReview(B->Lists, R, Seen);
    State.PauseTiming();
    // A non-empty error, or a file manager left read-only, counts as a failed write.
    if (!W.Error.empty() || B->FM.ReadOnly) State.SkipWithError("the write failed");
    Written = W.Written;
    B.reset();
    State.ResumeTiming();
  }
  std::filesystem::remove(Copy);
  State.counters["written"] = Written;
}

}  // namespace

BENCHMARK(BM_ReadCsv50k)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_ReadCamt50k)->Unit(benchmark::kMillisecond)->Iterations(3);
// Each repetition is one iteration, and the single runs are reported alongside the aggregates.
BENCHMARK(BM_ImportReview50kInto1M)->Unit(benchmark::kMillisecond)->Iterations(1)->Repetitions(5)->ReportAggregatesOnly(false);
BENCHMARK(BM_CamtReview50kInto1M)->Unit(benchmark::kMillisecond)->Iterations(1)->Repetitions(5)->ReportAggregatesOnly(false);
BENCHMARK(BM_CamtReadAndReview50kInto1M)->Unit(benchmark::kMillisecond)->Iterations(1)->Repetitions(3);
BENCHMARK(BM_ImportWrite50kInto1M)->Unit(benchmark::kMillisecond)->Iterations(1)->Repetitions(3);

BENCHMARK_MAIN();
