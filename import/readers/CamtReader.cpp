// CAMT.053 statements (ISO 20022 bank-to-customer statement, camt.053.001.02 and later) through
// libxml2: the XML syntax and its character sets are the library's, which entries count and how
// they read is ours. Only booked entries are lines; the sign is the entry's credit/debit
// indicator, the day its booking date, the bank's reference of the entry its duplicate key, the
// counterparty and the remittance text its description. An entry that books a batch with a detail
// per payment becomes a split line when the details add up to it.
#include <libxml/parser.h>
#include <libxml/tree.h>

#include <algorithm>
#include <memory>
#include <mutex>

#include "Statement.h"
#include "StatementText.h"

namespace {

using TNode = const xmlNode*;

bool Named(TNode N, std::string_view Name) {
  return N && N->type == XML_ELEMENT_NODE && std::string_view(reinterpret_cast<const char*>(N->name)) == Name;
}

// Element children by local name (namespaces differ between versions; the names do not).
std::vector<TNode> Children(TNode Parent, std::string_view Name) {
  std::vector<TNode> Out;
  if (!Parent) return Out;
  for (TNode C = Parent->children; C; C = C->next)
    if (Named(C, Name)) Out.push_back(C);
  return Out;
}

TNode Child(TNode Parent, std::string_view Name) {
  if (!Parent) return nullptr;
  for (TNode C = Parent->children; C; C = C->next)
    if (Named(C, Name)) return C;
  return nullptr;
}

// The element at a path of names below Parent, or null.
TNode At(TNode Parent, std::initializer_list<std::string_view> Path) {
  TNode N = Parent;
  for (std::string_view Name : Path) N = Child(N, Name);
  return N;
}

std::string Text(TNode N) {
  if (!N) return {};
  xmlChar* C = xmlNodeGetContent(N);
  if (!C) return {};
  std::string S = SimplifyText(reinterpret_cast<const char*>(C));
  xmlFree(C);
  return S;
}

std::string TextAt(TNode Parent, std::initializer_list<std::string_view> Path) { return Text(At(Parent, Path)); }

int LineOf(TNode N) { return N ? static_cast<int>(xmlGetLineNo(N)) : 0; }

// The status: <Sts>BOOK</Sts> up to version 08, <Sts><Cd>BOOK</Cd></Sts> from 09 on.
std::string StatusOf(TNode Entry) {
  const TNode Sts = Child(Entry, "Sts");
  if (const TNode Cd = Child(Sts, "Cd")) return Text(Cd);
  return Text(Sts);
}

// A day from an ISO date or date-time ("2024-03-05", "2024-03-05T10:00:00+01:00").
bool DayOf(const std::string& Iso, TDateTime& Day) { return ParseStatementDate(Iso.substr(0, 10), "yyyy-MM-dd", Day); }

// The other party of a movement: the debtor of money in, the creditor of money out (its name sits
// in <Pty> from version 08 on).
std::string PartyOf(TNode Details, bool MoneyIn) {
  const TNode Parties = Child(Details, "RltdPties");
  const TNode Party = Child(Parties, MoneyIn ? "Dbtr" : "Cdtr");
  std::string Name = TextAt(Party, {"Nm"});
  if (Name.empty()) Name = TextAt(Party, {"Pty", "Nm"});
  return Name;
}

// What the payer wrote: the unstructured lines, else the structured creditor reference.
std::string RemittanceOf(TNode Details) {
  const TNode Rmt = Child(Details, "RmtInf");
  std::string Out;
  for (TNode U : Children(Rmt, "Ustrd")) {
    const std::string T = Text(U);
    if (!T.empty()) Out += (Out.empty() ? "" : " ") + T;
  }
  if (Out.empty())
    for (TNode S : Children(Rmt, "Strd"))
      if (std::string Ref = TextAt(S, {"CdtrRefInf", "Ref"}); !Ref.empty()) Out += (Out.empty() ? "" : " ") + Ref;
  if (Out.empty()) Out = TextAt(Details, {"AddtlTxInf"});
  return Out;
}

// The reference the user sees: a cheque number, else the payer's end-to-end reference.
std::string ReferenceOf(TNode Details) {
  const TNode Refs = Child(Details, "Refs");
  std::string R = TextAt(Refs, {"ChqNb"});
  if (R.empty()) R = TextAt(Refs, {"EndToEndId"});
  return R == "NOTPROVIDED" ? std::string() : R;
}

struct TPart {
  bool HasAmount = false;
  Currency Amount = 0;  // signed
  std::string Text;
};

// libxml2 keeps global state that is set up once.
std::once_flag XmlInit;

struct TDocFree {
  void operator()(xmlDoc* D) const { xmlFreeDoc(D); }
};
struct TCtxtFree {
  void operator()(xmlParserCtxt* C) const { xmlFreeParserCtxt(C); }
};

}  // namespace

TStatement ReadCamt(std::string_view Bytes) {
  std::call_once(XmlInit, [] { xmlInitParser(); });
  if (Bytes.size() > static_cast<std::size_t>(INT32_MAX)) throw TStatementError("The CAMT file is too large.");
  std::unique_ptr<xmlParserCtxt, TCtxtFree> Ctxt(xmlNewParserCtxt());
  if (!Ctxt) throw TStatementError("The CAMT file cannot be read: out of memory.");
  // No network, no external entities or DTDs, no messages on the terminal.
  const int Options = XML_PARSE_NONET | XML_PARSE_NOERROR | XML_PARSE_NOWARNING | XML_PARSE_NOCDATA;
  std::unique_ptr<xmlDoc, TDocFree> Doc(
      xmlCtxtReadMemory(Ctxt.get(), Bytes.data(), static_cast<int>(Bytes.size()), nullptr, nullptr, Options));
  if (!Doc || !Ctxt->wellFormed) {
    const xmlError* E = xmlCtxtGetLastError(Ctxt.get());
    std::string Why = E && E->message ? SimplifyText(E->message) : std::string();
    throw TStatementError("The CAMT file is not well-formed XML" + (Why.empty() ? std::string(".") : ": " + Why + "."),
                          E ? E->line : 0);
  }
  const TNode Root = xmlDocGetRootElement(Doc.get());
  const TNode Statements = Child(Root, "BkToCstmrStmt");
  if (!Named(Root, "Document") || !Statements) {
    std::string Kind;
    if (Child(Root, "BkToCstmrAcctRpt")) Kind = " (it is an account report, camt.052)";
    if (Child(Root, "BkToCstmrDbtCdtNtfctn")) Kind = " (it is a debit/credit notification, camt.054)";
    throw TStatementError("The file is not a CAMT.053 bank statement" + Kind + ".");
  }
  if (Root->ns && Root->ns->href) {
    const std::string Ns = reinterpret_cast<const char*>(Root->ns->href);
    if (Ns.find("camt.053.001.01") != std::string::npos)
      throw TStatementError("The CAMT.053 file is of version camt.053.001.01; versions from camt.053.001.02 on are read.");
  }

  TStatement Result;
  Result.Format = TStatementFormat::Camt;
  for (TNode Stmt : Children(Statements, "Stmt")) {
    // Statements of one account (a day each, say) are one statement here.
    const TNode Acct = Child(Stmt, "Acct");
    std::string Id = TextAt(Acct, {"Id", "IBAN"});
    if (Id.empty()) Id = TextAt(Acct, {"Id", "Othr", "Id"});
    const std::string Ccy = TextAt(Acct, {"Ccy"});
    auto Known = std::find_if(Result.Accounts.begin(), Result.Accounts.end(),
                              [&](const TStatementAccount& A) { return A.Id == Id && A.Currency == Ccy; });
    const int Account = static_cast<int>(Known - Result.Accounts.begin());
    if (Known == Result.Accounts.end()) Result.Accounts.push_back({Id, Ccy});

    for (TNode Entry : Children(Stmt, "Ntry")) {
      const int Line = LineOf(Entry);
      const std::string Status = StatusOf(Entry);
      if (Status != "BOOK") {
        const std::string What = TextAt(Entry, {"Amt"}) + " " + TextAt(Entry, {"CdtDbtInd"}) + " " + TextAt(Entry, {"AddtlNtryInf"});
        Result.Skipped.push_back({Line, SimplifyText(What),
                                  Status.empty() ? "the entry has no status" : "not booked (status " + Status + ")"});
        continue;
      }
      TStatementLine L;
      L.SourceLine = Line;
      L.Account = Account;
      const std::string AmountText = TextAt(Entry, {"Amt"});
      const std::string Indicator = TextAt(Entry, {"CdtDbtInd"});
      const TAmountRead A = ReadStatementAmount(AmountText, '.', 0);
      std::string Booked = TextAt(Entry, {"BookgDt", "Dt"});
      if (Booked.empty()) Booked = TextAt(Entry, {"BookgDt", "DtTm"});
      if (!A.Ok || A.Amount < 0) L.Refusal = "\"" + AmountText + "\" is not an amount.";
      else if (Indicator != "CRDT" && Indicator != "DBIT")
        L.Refusal = "The entry says neither credit nor debit (CdtDbtInd \"" + Indicator + "\").";
      else if (!DayOf(Booked, L.Date))
        L.Refusal = Booked.empty() ? "The entry has no booking date." : "\"" + Booked + "\" is not a booking date.";
      const bool MoneyIn = Indicator == "CRDT";
      if (L.Refusal.empty()) {
        L.Amount = MoneyIn ? A.Amount : -A.Amount;
        if (A.Rounded) L.Note = RoundedAmountNote(AmountText, L.Amount);
      } else {
        L.Date = 0;
      }

      std::vector<TNode> Details;
      for (TNode D : Children(Entry, "NtryDtls"))
        for (TNode T : Children(D, "TxDtls")) Details.push_back(T);
      L.FitId = TextAt(Entry, {"AcctSvcrRef"});
      if (L.FitId.empty() && Details.size() == 1) L.FitId = TextAt(Details.front(), {"Refs", "AcctSvcrRef"});
      const std::string EntryInfo = TextAt(Entry, {"AddtlNtryInf"});
      const bool Reversal = TextAt(Entry, {"RvslInd"}) == "true" || TextAt(Entry, {"RvslInd"}) == "1";

      if (Details.size() <= 1) {
        const TNode D = Details.empty() ? nullptr : Details.front();
        L.Reference = ReferenceOf(D);
        std::string Remittance = RemittanceOf(D);
        if (Remittance.empty()) Remittance = EntryInfo;
        L.Description = JoinDescription(PartyOf(D, MoneyIn), Remittance);
      } else {
        // A batch: one part per detail when every detail has its amount and they add up.
        std::vector<TPart> Parts;
        Currency Sum = 0;
        bool Whole = L.Refusal.empty();
        for (TNode D : Details) {
          TPart P;
          std::string Amt = TextAt(D, {"Amt"});
          if (Amt.empty()) Amt = TextAt(D, {"AmtDtls", "TxAmt", "Amt"});
          const std::string Ind = TextAt(D, {"CdtDbtInd"});
          const TAmountRead PA = ReadStatementAmount(Amt, '.', 0);
          const bool In = Ind.empty() ? MoneyIn : Ind == "CRDT";
          P.HasAmount = PA.Ok && PA.Amount > 0 && !PA.Rounded;
          P.Amount = In ? PA.Amount : -PA.Amount;
          P.Text = JoinDescription(PartyOf(D, In), RemittanceOf(D));
          Sum += P.Amount;
          Whole = Whole && P.HasAmount && In == MoneyIn;
          Parts.push_back(std::move(P));
        }
        L.Description = EntryInfo.empty() ? "Batch of " + std::to_string(Parts.size()) + " payments" : EntryInfo;
        if (Whole && Sum == L.Amount) {
          for (const TPart& P : Parts) L.Splits.push_back({P.Amount, {}, P.Text});
        } else if (L.Refusal.empty() && L.Note.empty()) {
          L.Note = "Its " + std::to_string(Parts.size()) +
                   " transaction details do not add up to the entry; it is read as one line.";
        }
      }
      if (Reversal) L.Description = L.Description.empty() ? "Reversal" : "Reversal - " + L.Description;
      Result.Lines.push_back(std::move(L));
    }
  }
  if (Result.Accounts.empty()) Result.Accounts.emplace_back();
  Result.AccountId = Result.Accounts.front().Id;
  return Result;
}
