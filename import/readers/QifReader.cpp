// QIF statements, the bank-statement subset: !Type:Bank, CCard, Cash and the other-asset and
// other-liability types; D T U N P M L S E $ fields, ^ between transactions. Other sections
// (categories, classes, memorised payees, investments) are passed over.
#include <algorithm>
#include <optional>

#include "Statement.h"
#include "StatementText.h"

namespace {

struct TQifField {
  int Line;
  char Code;
  std::string_view Value;
  std::string_view Text;  // the whole line
};

struct TQifDate {
  int A = 0, B = 0, Year = 0;  // A and B are day and month in an order decided for the file
  bool Iso = false;            // year first: A is the month, B the day
  char Separator = '/';
};

std::string_view Trim(std::string_view S) {
  while (!S.empty() && static_cast<unsigned char>(S.front()) <= ' ') S.remove_prefix(1);
  while (!S.empty() && static_cast<unsigned char>(S.back()) <= ' ') S.remove_suffix(1);
  return S;
}

// A number of 1..4 digits, spaces before it allowed (" 2" as banks pad days and months).
bool ReadPart(std::string_view S, std::size_t& P, int& Value, int& Digits) {
  while (P < S.size() && S[P] == ' ') ++P;
  Value = 0;
  Digits = 0;
  while (P < S.size() && S[P] >= '0' && S[P] <= '9' && Digits < 5) {
    Value = Value * 10 + (S[P++] - '0');
    ++Digits;
  }
  return Digits > 0 && Digits <= 4;
}

// Dates as banks write them in QIF: 12/31/2025, 31/12/2025, 12/31/25, 12/31'25, 1/ 2' 5,
// 31.12.2025, 12-31-2025, 2025-12-31; 03/25/099 (years since 1900, as some programs wrote them
// around 2000). Text run on after the year ("03/25/099Share Withdrawal") is passed over.
std::optional<TQifDate> ParseQifDate(std::string_view Text) {
  std::string_view S = Trim(Text);
  for (std::size_t I = 0; I < S.size(); ++I)
    if ((S[I] | 0x20) >= 'a' && (S[I] | 0x20) <= 'z') {
      if (I == 0) return std::nullopt;
      S = Trim(S.substr(0, I));
      break;
    }
  std::size_t P = 0;
  int V1, D1, V2, D2, V3, D3;
  if (!ReadPart(S, P, V1, D1) || P >= S.size()) return std::nullopt;
  const char Sep1 = S[P++];
  if (Sep1 != '/' && Sep1 != '-' && Sep1 != '.') return std::nullopt;
  if (!ReadPart(S, P, V2, D2) || P >= S.size() || D2 > 2) return std::nullopt;
  const char Sep2 = S[P++];
  const bool Apostrophe = Sep2 == '\'';
  if (Sep2 != Sep1 && !(Apostrophe && Sep1 == '/')) return std::nullopt;
  if (!ReadPart(S, P, V3, D3) || P != S.size()) return std::nullopt;
  TQifDate D;
  D.Separator = Sep1;
  if (D1 == 4) {  // year first
    if (Apostrophe || D3 > 2) return std::nullopt;
    D.Iso = true;
    D.Year = V1;
    D.A = V2;
    D.B = V3;
    return D;
  }
  if (D1 > 2) return std::nullopt;
  D.A = V1;
  D.B = V2;
  if (D3 == 4) {
    if (Apostrophe) return std::nullopt;
    D.Year = V3;
  } else if (D3 <= 2) {
    // The apostrophe marks the years from 2000; two digits otherwise pivot at 1970.
    D.Year = V3 + (Apostrophe || V3 < 70 ? 2000 : 1900);
  } else if (D3 == 3 && !Apostrophe && V3 < 200) {
    D.Year = 1900 + V3;
  } else {
    return std::nullopt;
  }
  return D;
}

}  // namespace

TStatement ReadQif(std::string_view Bytes) {
  const std::string Text = DecodeGuessedBytes(Bytes);
  TStatement Result;
  Result.Format = TStatementFormat::Qif;

  // Lines into records of the transaction sections, each with the account it belongs to: the
  // last one an "!Account" section named before its "!Type:" line.
  struct TRecord {
    int Account;
    std::vector<TQifField> Fields;
  };
  std::vector<TRecord> Records;
  std::vector<TQifField> Current;
  enum { NoSection, Transactions, Account, Other } Section = NoSection;
  bool AnyTransactionSection = false;
  std::string AccountName;
  int AccountNo = 0;
  const auto EndRecord = [&] {
    if (Section == Transactions && !Current.empty()) Records.push_back({AccountNo, std::move(Current)});
    if (Section == Account)
      for (const TQifField& F : Current)
        if (F.Code == 'N') AccountName = SimplifyText(F.Value);
    Current.clear();
  };
  int LineNo = 0;
  for (std::size_t Pos = 0; Pos < Text.size();) {
    std::size_t End = Text.find_first_of("\r\n", Pos);
    if (End == std::string::npos) End = Text.size();
    const std::string_view Line(Text.data() + Pos, End - Pos);
    Pos = End;
    if (Pos < Text.size()) Pos += (Text[Pos] == '\r' && Pos + 1 < Text.size() && Text[Pos + 1] == '\n') ? 2 : 1;
    ++LineNo;
    const std::string_view L = Trim(Line);
    if (L.empty()) continue;
    if (L.front() == '!') {
      if (StartsWithNoCase(L, "!Option:") || StartsWithNoCase(L, "!Clear:")) continue;
      EndRecord();
      if (StartsWithNoCase(L, "!Account")) {
        Section = Account;
      } else if (StartsWithNoCase(L, "!Type:")) {
        const std::string_view Type = Trim(L.substr(6));
        static constexpr std::string_view Bank[] = {"Bank", "CCard", "Cash", "Oth A", "Oth L"};
        Section = Other;
        for (std::string_view B : Bank)
          if (Type.size() == B.size() && StartsWithNoCase(Type, B)) Section = Transactions;
        if (Section == Transactions) {
          AnyTransactionSection = true;
          const auto Known = std::find_if(Result.Accounts.begin(), Result.Accounts.end(),
                                          [&](const TStatementAccount& A) { return A.Id == AccountName; });
          AccountNo = static_cast<int>(Known - Result.Accounts.begin());
          if (Known == Result.Accounts.end()) Result.Accounts.push_back({AccountName, {}});
        }
      } else {
        Section = Other;
      }
      continue;
    }
    if (Section == NoSection)
      throw TStatementError("The file is not a QIF file: it does not begin with a \"!Type:\" line.", LineNo,
                            std::string(Line));
    if (L.front() == '^') {
      EndRecord();
      continue;
    }
    Current.push_back({LineNo, L.front(), L.substr(1), Line});
  }
  EndRecord();
  if (!AnyTransactionSection)
    throw TStatementError("The QIF file holds no bank, credit card or cash transactions.");
  Result.AccountId = Result.Accounts.front().Id;

  // Day or month first: decided by the file as a whole, by a first or second part above 12.
  // A record whose date cannot be read is refused on its own.
  bool DayFirst = false, MonthFirst = false, Dotted = false;
  std::vector<std::optional<TQifDate>> Dates(Records.size());
  std::vector<std::string> Refusals(Records.size());
  std::vector<int> RefusedAt(Records.size(), 0);
  for (std::size_t R = 0; R < Records.size(); ++R) {
    const TQifField* DateField = nullptr;
    for (const TQifField& F : Records[R].Fields)
      if (F.Code == 'D') DateField = &F;
    if (!DateField) {
      Refusals[R] = "The transaction has no date (\"D\" line).";
      continue;
    }
    Dates[R] = ParseQifDate(DateField->Value);
    if (!Dates[R]) {
      Refusals[R] = "The date \"" + std::string(Trim(DateField->Value)) + "\" is in a form this reader does not know.";
      RefusedAt[R] = DateField->Line;
      continue;
    }
    const TQifDate& D = *Dates[R];
    if (D.Iso) continue;
    if (D.A > 12) DayFirst = true;
    if (D.B > 12) MonthFirst = true;
    if (D.Separator == '.') Dotted = true;
  }
  if (DayFirst && MonthFirst)
    throw TStatementError("The QIF file mixes dates written day first and month first; the order of its dates "
                          "cannot be told.");
  if (!DayFirst && !MonthFirst) DayFirst = Dotted;  // dotted dates are day first where they are written

  for (std::size_t R = 0; R < Records.size(); ++R) {
    const std::vector<TQifField>& Fields = Records[R].Fields;
    TStatementLine Out;
    Out.SourceLine = Fields.front().Line;
    Out.Account = Records[R].Account;
    const auto Refuse = [&](std::string Why, int Line) {
      Out.Refusal = std::move(Why);
      if (Line > 0) Out.SourceLine = Line;
    };
    if (!Refusals[R].empty()) Refuse(Refusals[R], RefusedAt[R]);
    if (Dates[R]) {
      const TQifDate& D = *Dates[R];
      const int Day = D.Iso ? D.B : DayFirst ? D.A : D.B;
      const int Month = D.Iso ? D.A : DayFirst ? D.B : D.A;
      if (!MakeStatementDate(D.Year, Month, Day, Out.Date)) {
        Out.Date = 0;
        for (const TQifField& F : Fields)
          if (F.Code == 'D') Refuse("The date \"" + std::string(Trim(F.Value)) + "\" is not a day of the calendar.", F.Line);
      }
    }
    // Decimal point first; a decimal comma where that does not read ("12,50", "1.234,56").
    const auto Amount = [&](const TQifField& F, Currency& Value) {
      for (const auto& [Dec, Thou] : {std::pair{'.', ','}, std::pair{',', '.'}}) {
        const TAmountRead A = ReadStatementAmount(F.Value, Dec, Thou);
        if (!A.Ok) continue;
        Value = A.Amount;
        if (A.Rounded && Out.Note.empty()) Out.Note = RoundedAmountNote(F.Value, A.Amount);
        return;
      }
      if (Out.Refusal.empty()) Refuse("\"" + std::string(Trim(F.Value)) + "\" is not an amount.", F.Line);
    };
    bool HasT = false, HasU = false, SplitHasAmount = false;
    Currency U = 0;
    std::string Payee, Memo;
    for (const TQifField& F : Fields) {
      switch (F.Code) {
        case 'T': Amount(F, Out.Amount); HasT = true; break;
        case 'U': Amount(F, U); HasU = true; break;
        case 'N': Out.Reference = SimplifyText(F.Value); break;
        case 'P': Payee = F.Value; break;
        case 'M': Memo = F.Value; break;
        case 'L': Out.Category = SimplifyText(F.Value); break;
        case 'S':
          Out.Splits.push_back({0, SimplifyText(F.Value), {}});
          SplitHasAmount = false;
          break;
        case 'E':
          if (Out.Splits.empty() || !Out.Splits.back().Memo.empty() || SplitHasAmount) {
            Out.Splits.emplace_back();
            SplitHasAmount = false;
          }
          Out.Splits.back().Memo = SimplifyText(F.Value);
          break;
        case '$':
          if (Out.Splits.empty() || SplitHasAmount) Out.Splits.emplace_back();
          Amount(F, Out.Splits.back().Amount);
          SplitHasAmount = true;
          break;
        default: break;  // D read above; A (address), C (cleared), % and the rest carry nothing here
      }
    }
    if (!HasT && HasU) Out.Amount = U;
    if (!HasT && !HasU && Out.Refusal.empty()) Refuse("The transaction has no amount (\"T\" line).", 0);
    Out.Description = JoinDescription(Payee, Memo);
    if (!Out.Refusal.empty()) Out.Amount = 0;
    Result.Lines.push_back(std::move(Out));
  }
  return Result;
}
