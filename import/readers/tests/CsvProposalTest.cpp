// The mapping proposed for a CSV file: the columns its header names in five languages, and what
// its data shows where no header names them.
#include <gtest/gtest.h>

#include "ReaderTestSupport.h"

namespace {

// One case per file, holding the mapping the proposal must produce; column fields are zero-based,
// so "Amount" as the third header cell is 2, and -1 marks a role the file has no column for.
struct TProposalCase {
  const char* Name;
  const char* Csv;
  char Delimiter;
  // Lines before the first data row: 1 for a lone header, and 5 in the preamble case, where four
  // lines, the blank one among them, come before the header.
  int Skip;
  int Date;
  const char* Format;
  int Amount, Debit, Credit, Description, Reference, Flag;
  // The expected separators; the French case expects ' ' between thousands, as its balance "1
  // 234,56" shows.
  char Decimal, Thousands;
  // Defaults to false so the cases can leave it out; only the card statement case sets it.
  bool MoneyOut = false;
};

TEST(CsvProposal, ColumnsFromTheHeaderInFiveLanguagesAndFromTheData) {
  const TProposalCase Cases[] = {
      {"English", "Date,Description,Amount,Balance\n01/12/2025,Shop,-12.50,\"1,100.00\"\n13/12/2025,Pay,2.00,1.00\n",
       ',', 1, 0, "dd/MM/yyyy", 2, -1, -1, 1, -1, -1, '.', ','},
      {"English, the amount in column 4", "Reference,Date,Description,Amount\nDEP-1001,12/01/2025,Deposit,100.00\n"
       "CHQ 3001,12/15/2025,Cheque,-30.00\n", ',', 1, 1, "MM/dd/yyyy", 3, -1, -1, 2, 0, -1, '.', ','},
      {"German", "Buchungstag;Valutadatum;Buchungstext;Verwendungszweck;Beguenstigter/Zahlungspflichtiger;Betrag;W\xC3\xA4hrung\n"
       "02.12.25;02.12.25;Lastschrift;Miete Dezember;Vermieter GmbH;-1.100,00;EUR\n",
       ';', 1, 0, "dd.MM.yy", 5, -1, -1, 4, -1, -1, ',', '.'},
      {"French", "Date op\xC3\xA9ration;Libell\xC3\xA9;D\xC3\xA9" "bit;Cr\xC3\xA9" "dit;Solde\n13/12/2025;Caf\xC3\xA9;4,50;;1 234,56\n",
       ';', 1, 0, "dd/MM/yyyy", -1, 2, 3, 1, -1, -1, ',', ' '},
      {"Dutch", "\"Datum\",\"Naam / Omschrijving\",\"Rekening\",\"Code\",\"Af Bij\",\"Bedrag (EUR)\",\"Mededelingen\"\n"
       "\"20251203\",\"Albert Heijn\",\"NL01\",\"BA\",\"Af\",\"12,50\",\"Pasvolgnr 1\"\n"
       "\"20251204\",\"Salaris\",\"NL01\",\"OV\",\"Bij\",\"2500,00\",\"December\"\n",
       ',', 1, 0, "yyyyMMdd", 5, -1, -1, 1, -1, 4, ',', '.'},
      {"Spanish", "Fecha Operaci\xC3\xB3n;Fecha Valor;Concepto;Importe;Saldo\n15/12/2025;15/12/2025;Recibo luz;-45,30;1.200,00\n",
       ';', 1, 0, "dd/MM/yyyy", 3, -1, -1, 2, -1, -1, ',', '.'},
      {"no header", "2025-12-01;-12,50;Shop in town\n2025-12-02;1.234,56;Salary\n", ';', 0, 0, "yyyy-MM-dd", 1, -1, -1, 2,
       -1, -1, ',', '.'},
      {"a preamble before the header",
       "Account details for:,FRANK 666\nAvailable Balance,\"6,666.66\"\n\nTransaction History\n"
       "Transaction date,Value date,Description,Withdrawals (SGD),Deposits (SGD)\n18/04/2018,18/04/2018,PURCHASE,6.66,\n"
       ",,UBER EATS\n",
       ',', 5, 0, "dd/MM/yyyy", -1, 3, 4, 2, -1, -1, '.', ','},
      {"a card statement", "Date Processed,Description,Amount,\nPending,SHOP,\xC2\xA3" "67.40,\n12-Dec-2019,INSURANCE,\"\xC2\xA3"
       "1,183.23\",\n02-Dec-2019,PAYMENT,\"+ \xC2\xA3" "1,100.00\",CR\n",
       ',', 1, 0, "dd-MMM-yyyy", 2, -1, -1, 1, -1, 3, '.', ',', true},
  };
  for (const TProposalCase& C : Cases) {
    // Names the case in every failure message raised within this iteration.
    SCOPED_TRACE(C.Name);
    // The proposal gets only the file's text, so every field checked below is derived from the
    // header and data alone.
    const TCsvMapping M = ProposeCsvMapping(C.Csv);
    EXPECT_EQ(M.Delimiter, C.Delimiter);
    EXPECT_EQ(M.SkipLines, C.Skip);
    EXPECT_EQ(M.DateColumn, C.Date);
    EXPECT_EQ(M.DateFormat, C.Format);
    EXPECT_EQ(M.AmountColumn, C.Amount);
    EXPECT_EQ(M.DebitColumn, C.Debit);
    EXPECT_EQ(M.CreditColumn, C.Credit);
    EXPECT_EQ(M.DescriptionColumn, C.Description);
    EXPECT_EQ(M.ReferenceColumn, C.Reference);
    EXPECT_EQ(M.FlagColumn, C.Flag);
    EXPECT_EQ(M.DecimalSeparator, C.Decimal);
    EXPECT_EQ(M.ThousandsSeparator, C.Thousands);
    EXPECT_EQ(M.AmountsAreMoneyOut, C.MoneyOut);
    // What it proposes reads the file.
    const TStatement S = ReadCsv(C.Csv, M);
    // Rows the reader skips, such as the "Pending" row or a continuation row, are not in Lines, so
    // this and the next check look only at transaction rows: there must be at least one, and none
    // may be refused.
    EXPECT_FALSE(S.Lines.empty());
    for (const TStatementLine& L : S.Lines) EXPECT_EQ(L.Refusal, "");
  }
  // A file read in Windows-1252 is proposed so.
  EXPECT_TRUE(ProposeCsvMapping("Datum;Betrag;Empf\xE4nger\n01.02.2025;1,00;M\xFCller\n").Windows1252);
  // Plain ASCII text is valid UTF-8, so the flag stays off.
  EXPECT_FALSE(ProposeCsvMapping("Datum;Betrag\n01.02.2025;1,00\n").Windows1252);
}

}  // namespace
