// A column mapping proposed for a CSV statement: from the words of its header, in the languages of
// the banks whose files users bring, and from what its data cells look like.
#include <algorithm>
#include <array>
#include <map>

#include "MoneyFormat.h"
#include "Statement.h"
#include "StatementText.h"

namespace {

enum TRole { rDate, rValueDate, rAmount, rDebit, rCredit, rDescription, rPayee, rMemo, rReference, rBalance, rFlag,
             rCurrency, RoleCount };

// Header words, folded (FoldWords), by role; earlier words are the better ones. A word matches a
// header cell that is just that word, or (when longer than three letters) holds it as a word.
struct TRoleWords {
  TRole Role;
  std::vector<std::string_view> Words;
};

const std::vector<TRoleWords>& HeaderWords() {
  static const std::vector<TRoleWords> Table = {
      {rDate, {"date", "transaction date", "trans date", "booking date", "posting date", "posted date", "date posted",
               "date processed", "completed date", "datum", "buchungsdatum", "buchungstag", "umsatzdatum",
               "transaktionsdatum", "belegdatum", "date operation", "date d operation", "date de l operation",
               "date comptable", "boekdatum", "transactiedatum", "fecha", "fecha operacion", "fecha de operacion",
               "fecha contable"}},
      {rValueDate, {"value date", "valuta", "valutadatum", "wertstellung", "date de valeur", "date valeur",
                    "rentedatum", "fecha valor", "fecha de valor"}},
      {rAmount, {"amount", "transaction amount", "betrag", "buchungsbetrag", "umsatz", "montant", "bedrag", "importe",
                 "monto", "cantidad", "valor"}},
      {rDebit, {"debit", "debits", "debit amount", "withdrawal", "withdrawals", "money out", "paid out", "outflow",
                "soll", "belastung", "ausgang", "ausgaben", "debet", "af", "cargo", "cargos", "debito", "retiros"}},
      {rCredit, {"credit", "credits", "credit amount", "deposit", "deposits", "money in", "paid in", "inflow", "haben",
                 "gutschrift", "eingang", "einnahmen", "bij", "abono", "abonos", "credito", "ingreso", "ingresos"}},
      {rDescription, {"description", "details", "transaction details", "narrative", "particulars", "beschreibung",
                      "transaktionsbeschreibung", "libelle", "libelle de l operation", "detail", "omschrijving",
                      "concepto", "descripcion", "detalle"}},
      {rPayee, {"payee", "name", "merchant", "counterparty", "beguenstigter zahlungspflichtiger", "empfaenger",
                "auftraggeber empfaenger", "zahlungsempfaenger", "auftraggeber", "beneficiaire", "tiers", "naam",
                "naam tegenpartij", "tegenpartij", "beneficiario", "nombre"}},
      {rMemo, {"memo", "notes", "note", "verwendungszweck", "buchungstext", "info", "mededelingen", "vrije mededeling",
               "communication", "observaciones"}},
      {rReference, {"reference", "ref", "ref no", "reference number", "check number", "checknumber", "cheque number",
                    "check no", "cheque no", "check", "cheque", "chq", "transaction id", "referenz", "kundenreferenz",
                    "buchungsreferenz", "numero de cheque", "n de cheque", "n de transaction", "referentie", "kenmerk",
                    "betalingskenmerk", "volgnr", "referencia", "numero de documento", "n documento"}},
      {rBalance, {"balance", "running balance", "runningbalance", "available balance", "saldo", "solde",
                  "kontostand", "saldo na trn"}},
      {rFlag, {"af bij", "soll haben", "s h", "cr dr", "dr cr", "debit credit", "credit debit", "d c", "c d",
               "credit debit indicator"}},
      {rCurrency, {"currency", "ccy", "waehrung", "munt", "monn", "devise", "moneda", "divisa"}},
  };
  return Table;
}

// How well a header cell names a role: 0 the cell is the word, 1 it holds the word; then the
// word's place in its list. -1 when it does not.
struct TMatch {
  int Rank = -1, Word = 0;
  bool Better(const TMatch& O) const { return O.Rank < 0 || (Rank >= 0 && (Rank < O.Rank || (Rank == O.Rank && Word < O.Word))); }
};

TMatch MatchRole(const std::string& Folded, const TRoleWords& R) {
  TMatch Best;
  const std::string Padded = " " + Folded + " ";
  for (std::size_t I = 0; I < R.Words.size(); ++I) {
    const std::string_view W = R.Words[I];
    TMatch M;
    if (Folded == W) M = {0, static_cast<int>(I)};
    else if (W.size() > 3 && Padded.find(" " + std::string(W) + " ") != std::string::npos) M = {1, static_cast<int>(I)};
    if (M.Rank >= 0 && M.Better(Best)) Best = M;
  }
  return Best;
}

constexpr std::string_view DateFormats[] = {
    "dd/MM/yyyy", "MM/dd/yyyy", "yyyy-MM-dd", "dd.MM.yyyy", "dd-MM-yyyy", "yyyy/MM/dd", "yyyy.MM.dd",
    "dd.MM.yy",   "dd/MM/yy",   "MM/dd/yy",   "dd-MM-yy",   "yyyyMMdd",   "dd-MMM-yyyy", "dd MMM yyyy",
    "dd-MMM-yy",  "dd MMM yy",  "dd.MMM.yyyy", "MMM dd, yyyy", "dd MMMM yyyy", "MMMM dd, yyyy"};

bool MonthFirst(std::string_view Format) { return Format.starts_with("MM"); }

// The format that reads most of Cells (ties: the regional order of day and month, then the list's
// order); empty when none reads any.
std::string BestDateFormat(const std::vector<std::string>& Cells, int& Read) {
  const bool RegionalMonthFirst = Regional().ShortDateFormat.find('M') < Regional().ShortDateFormat.find('d');
  std::string Best;
  Read = 0;
  bool BestPreferred = false;
  for (std::string_view F : DateFormats) {
    int N = 0;
    TDateTime D;
    for (const std::string& C : Cells) N += ParseStatementDate(C, F, D);
    const bool Preferred = MonthFirst(F) == RegionalMonthFirst;
    if (N > Read || (N == Read && N > 0 && Preferred && !BestPreferred)) {
      Best = std::string(F);
      Read = N;
      BestPreferred = Preferred;
    }
  }
  return Best;
}

bool HasDigit(const std::string& S) { return std::any_of(S.begin(), S.end(), [](char C) { return C >= '0' && C <= '9'; }); }

// The decimal separator the cells show: the last '.' or ',' followed by one or two digits (and
// nothing more of the number) is one; more votes win, the regional one on a tie.
char DecimalOf(const std::vector<std::string>& Cells) {
  int Point = 0, Comma = 0;
  for (const std::string& C : Cells) {
    const std::size_t At = C.find_last_of(".,");
    if (At == std::string::npos) continue;
    std::size_t Digits = 0;
    while (At + 1 + Digits < C.size() && C[At + 1 + Digits] >= '0' && C[At + 1 + Digits] <= '9') ++Digits;
    if (Digits == 1 || Digits == 2 || (Digits == 3 && C.find(C[At] == '.' ? ',' : '.') < At)) (C[At] == '.' ? Point : Comma)++;
  }
  if (Point != Comma) return Point > Comma ? '.' : ',';
  return Regional().DecimalSeparator == "," ? ',' : '.';
}

char ThousandsFor(char Decimal, const std::vector<std::string>& Cells) {
  for (const std::string& C : Cells) {
    if (C.find('\'') != std::string::npos) return '\'';
    for (std::size_t I = 1; I + 1 < C.size(); ++I)
      if (C[I] == ' ' && HasDigit(C.substr(I - 1, 1)) && HasDigit(C.substr(I + 1, 1))) return ' ';
  }
  return Decimal == '.' ? ',' : '.';
}

int CountColumns(const std::vector<TCsvPreviewRecord>& Rows) {
  std::size_t N = 0;
  for (const TCsvPreviewRecord& R : Rows) N = std::max(N, R.Cells.size());
  return static_cast<int>(N);
}

}  // namespace

TCsvMapping ProposeCsvMapping(std::string_view Bytes) {
  TCsvMapping M;
  M.DateColumn = M.AmountColumn = M.DescriptionColumn = M.ReferenceColumn = -1;
  M.SkipLines = 0;
  // The start of the file says enough; cut where a character ends.
  std::string_view Head = Utf8Prefix(Bytes, 65536);
  if (Head.starts_with("\xEF\xBB\xBF")) Head.remove_prefix(3);
  M.Windows1252 = !IsWellFormedUtf8(Head);

  // The delimiter that splits most rows into the same number of cells (two or more); of two that
  // split as many, the one that gives more cells.
  std::pair<int, std::size_t> Best{-1, 0};
  for (char D : {',', ';', '\t', '|'}) {
    std::map<std::size_t, int> Widths;
    for (const TCsvPreviewRecord& R : CsvPreviewRecords(Head, D, M.Windows1252, 40))
      if (R.Cells.size() > 1) ++Widths[R.Cells.size()];
    for (const auto& [Width, Rows] : Widths)
      if (std::pair{Rows, Width} > Best) {
        Best = {Rows, Width};
        M.Delimiter = D;
      }
  }
  const std::vector<TCsvPreviewRecord> Rows = CsvPreviewRecords(Head, M.Delimiter, M.Windows1252, 60);
  const int Columns = CountColumns(Rows);

  // The header: the first of the first rows whose cells name two roles or more.
  const auto& Words = HeaderWords();
  int HeaderRow = -1;
  std::vector<std::array<TMatch, RoleCount>> Named;
  for (std::size_t R = 0; R < Rows.size() && R < 20 && HeaderRow < 0; ++R) {
    std::vector<std::array<TMatch, RoleCount>> Cells(Rows[R].Cells.size());
    int Naming = 0;
    for (std::size_t C = 0; C < Rows[R].Cells.size(); ++C) {
      const std::string F = FoldWords(Rows[R].Cells[C]);
      bool Any = false;
      for (const TRoleWords& W : Words) {
        Cells[C][W.Role] = MatchRole(F, W);
        Any = Any || Cells[C][W.Role].Rank >= 0;
      }
      Naming += Any;
    }
    if (Naming >= 2) {
      HeaderRow = static_cast<int>(R);
      Named = std::move(Cells);
    }
  }
  // Each column plays the role it names best; a role goes to the column that names it best.
  std::vector<int> RoleColumn(RoleCount, -1);
  std::vector<bool> Taken(static_cast<std::size_t>(Columns), false);
  if (HeaderRow >= 0) {
    M.SkipLines = Rows[HeaderRow].Line;
    std::vector<int> ColumnRole(Named.size(), -1);
    for (std::size_t C = 0; C < Named.size(); ++C)
      for (int Role = 0; Role < RoleCount; ++Role)
        if (Named[C][Role].Rank >= 0 && (ColumnRole[C] < 0 || Named[C][Role].Better(Named[C][ColumnRole[C]])))
          ColumnRole[C] = Role;
    for (std::size_t C = 0; C < Named.size(); ++C) {
      const int Role = ColumnRole[C];
      if (Role < 0) continue;
      int& Current = RoleColumn[Role];
      if (Current < 0 || Named[C][Role].Better(Named[Current][Role])) Current = static_cast<int>(C);
    }
    for (int C : RoleColumn)
      if (C >= 0) Taken[C] = true;
  }
  const int FirstData = HeaderRow + 1;
  const auto DataCells = [&](int Column) {
    std::vector<std::string> Out;
    for (std::size_t R = FirstData; R < Rows.size(); ++R)
      if (Column < static_cast<int>(Rows[R].Cells.size()))
        if (std::string T = SimplifyText(Rows[R].Cells[Column]); !T.empty()) Out.push_back(std::move(T));
    return Out;
  };

  // The date: the named column, else the value date, else the first column of dates.
  int DateColumn = RoleColumn[rDate] >= 0 ? RoleColumn[rDate] : RoleColumn[rValueDate];
  int Read = 0;
  if (DateColumn >= 0) {
    M.DateFormat = BestDateFormat(DataCells(DateColumn), Read);
  } else {
    for (int C = 0; C < Columns && DateColumn < 0; ++C) {
      if (Taken[C]) continue;
      const std::vector<std::string> Cells = DataCells(C);
      const std::string F = BestDateFormat(Cells, Read);
      if (Read > 0 && Read * 5 >= static_cast<int>(Cells.size()) * 3) {
        DateColumn = C;
        M.DateFormat = F;
        Taken[C] = true;
      }
    }
  }
  if (M.DateFormat.empty()) M.DateFormat = "dd/MM/yyyy";
  M.DateColumn = DateColumn;
  if (HeaderRow < 0 && DateColumn >= 0) {
    // No header: the data starts with the first row whose date reads.
    TDateTime D;
    for (const TCsvPreviewRecord& R : Rows)
      if (DateColumn < static_cast<int>(R.Cells.size()) && ParseStatementDate(R.Cells[DateColumn], M.DateFormat, D)) {
        M.SkipLines = R.Line - 1;
        break;
      }
  }

  // Money: one amount column before a debit and a credit column, as the header names them.
  std::vector<std::string> MoneyCells;
  for (int Role : {rAmount, rDebit, rCredit, rBalance})
    if (RoleColumn[Role] >= 0)
      for (std::string& C : DataCells(RoleColumn[Role])) MoneyCells.push_back(std::move(C));
  if (RoleColumn[rAmount] >= 0) {
    M.AmountColumn = RoleColumn[rAmount];
  } else if (RoleColumn[rDebit] >= 0 || RoleColumn[rCredit] >= 0) {
    M.DebitColumn = RoleColumn[rDebit];
    M.CreditColumn = RoleColumn[rCredit];
  }
  if (MoneyCells.empty())  // nothing named: every cell with a digit tells the separators
    for (int C = 0; C < Columns; ++C)
      if (C != DateColumn)
        for (std::string& Cell : DataCells(C))
          if (HasDigit(Cell)) MoneyCells.push_back(std::move(Cell));
  M.DecimalSeparator = DecimalOf(MoneyCells);
  M.ThousandsSeparator = ThousandsFor(M.DecimalSeparator, MoneyCells);
  if (M.AmountColumn < 0 && M.DebitColumn < 0 && M.CreditColumn < 0) {
    // The first free column of amounts with decimals after the date.
    for (int C = std::max(DateColumn + 1, 0); C < Columns && M.AmountColumn < 0; ++C) {
      if (Taken[C]) continue;
      const std::vector<std::string> Cells = DataCells(C);
      int Amounts = 0, Decimals = 0;
      for (const std::string& Cell : Cells) {
        const TAmountRead A = ReadStatementAmount(Cell, M.DecimalSeparator, M.ThousandsSeparator);
        Amounts += A.Ok;
        Decimals += A.Ok && Cell.find(M.DecimalSeparator) != std::string::npos;
      }
      if (!Cells.empty() && Amounts == static_cast<int>(Cells.size()) && Decimals * 2 >= Amounts) {
        M.AmountColumn = C;
        Taken[C] = true;
      }
    }
  }

  M.ReferenceColumn = RoleColumn[rReference];
  for (int Role : {rDescription, rPayee, rMemo})
    if (M.DescriptionColumn < 0) M.DescriptionColumn = RoleColumn[Role];
  if (M.DescriptionColumn < 0) {
    // The free column with the longest texts that hold letters.
    std::size_t Longest = 0;
    for (int C = 0; C < Columns; ++C) {
      if (Taken[C] || C == DateColumn || C == M.AmountColumn) continue;
      std::size_t Sum = 0;
      for (const std::string& Cell : DataCells(C))
        if (std::any_of(Cell.begin(), Cell.end(), [](char Ch) { return (Ch | 0x20) >= 'a' && (Ch | 0x20) <= 'z'; }))
          Sum += Cell.size();
      if (Sum > Longest) {
        Longest = Sum;
        M.DescriptionColumn = C;
      }
    }
    if (M.DescriptionColumn >= 0) Taken[M.DescriptionColumn] = true;
  }

  // A column of debit/credit flags: named so, or a free one whose every cell is a flag. A card
  // statement flags only its credits ("CR") and writes the rest, money out, as positive amounts.
  const int Amount = M.AmountColumn;
  for (int C = 0; C < Columns && M.FlagColumn < 0 && Amount >= 0; ++C) {
    if (C == Amount || C == DateColumn || C == M.DescriptionColumn || C == M.ReferenceColumn) continue;
    if (Taken[C] && C != RoleColumn[rFlag]) continue;
    const std::vector<std::string> Cells = DataCells(C);
    if (Cells.empty()) continue;
    bool AllFlags = true, AnyDebitFlag = false;
    for (const std::string& Cell : Cells) {
      const TCsvFlag F = ReadCsvFlag(Cell);
      AllFlags = AllFlags && F != TCsvFlag::Unknown;
      AnyDebitFlag = AnyDebitFlag || F == TCsvFlag::Debit;
    }
    if (!AllFlags) continue;
    M.FlagColumn = C;
    if (!AnyDebitFlag) {
      // Only credits flagged: the unflagged lines are money out if they are written positive.
      bool AllPositive = true;
      for (std::size_t R = FirstData; R < Rows.size(); ++R) {
        TCsvMapping Plain = M;
        Plain.FlagColumn = -1;
        const TCsvRowResult Row = ReadCsvRow(Rows[R].Cells, Plain);
        if (Row.Kind == TCsvRowResult::rkLine && Row.Line.Refusal.empty() && Row.Line.Amount < 0) AllPositive = false;
      }
      M.AmountsAreMoneyOut = AllPositive;
    }
  }
  return M;
}
