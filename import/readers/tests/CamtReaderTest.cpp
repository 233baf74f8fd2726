// CAMT.053 statements of our own: booked and pending entries, several statements, a batch entry
// with a detail per payment, a reversal, both ways of writing the status, and what is refused.
#include <gtest/gtest.h>

#include "ReaderTestSupport.h"

namespace {

TEST(CamtReader, BookedEntriesOnlyWithTheirSignDayReferenceAndText) {
  const TStatement S = ReadCamt(ReadData("camt053_v02.xml"));
  EXPECT_EQ(S.Format, TStatementFormat::Camt);
  EXPECT_EQ(S.AccountId, "DE89370400440532013000");
  ASSERT_EQ(S.Accounts.size(), 1u);
  EXPECT_EQ(S.Accounts[0].Currency, "EUR");
  const TExpectLine Want[] = {{2025, 12, 1, 250000, "SAL-2025-12", "ACME GmbH - Gehalt Dezember 2025"},
                              {2025, 12, 4, -4520, "", "Supermarkt Filiale 12 - Kartenzahlung Karte 4711"},
                              {2025, 12, 5, -9900, "", "SAMMLER-UEBERWEISUNG"},
                              {2025, 12, 6, 4520, "", "Reversal - Supermarkt Filiale 12 - Storno Kartenzahlung"}};
  ASSERT_EQ(S.Lines.size(), std::size(Want));
  for (std::size_t I = 0; I < S.Lines.size(); ++I) {
    EXPECT_EQ(Show(S.Lines[I]), Show(Want[I]));
    EXPECT_TRUE(S.Lines[I].Refusal.empty());
  }
  // The bank's reference of the entry is the duplicate key.
  EXPECT_EQ(S.Lines[0].FitId, "2025120100001");
  EXPECT_EQ(S.Lines[3].FitId, "2025120600005");
  EXPECT_EQ(S.Lines[0].SourceLine, 21);  // the <Ntry> line
  // The pending entry is passed over and said.
  ASSERT_EQ(S.Skipped.size(), 1u);
  EXPECT_EQ(S.Skipped[0].Why, "not booked (status PDNG)");
  EXPECT_EQ(S.Skipped[0].Text, "120.00 DBIT Vormerkung Lastschrift");
  // The batch: a part per payment, each with its payee and text.
  const TStatementLine& Batch = S.Lines[2];
  ASSERT_EQ(Batch.Splits.size(), 3u);
  EXPECT_EQ(Batch.Splits[0].Amount, -500000);
  EXPECT_EQ(Batch.Splits[0].Memo, "Hardware Store - Invoice 1");
  EXPECT_EQ(Batch.Splits[2].Amount, -190000);
  EXPECT_EQ(Batch.Splits[2].Memo, "Tesco Stores - Invoice 3");
}

TEST(CamtReader, SeveralStatementsLaterVersionsAndOtherCharsets) {
  const TStatement S = ReadCamt(ReadData("camt053_v10.xml"));
  // Three statements, two accounts: the second statement of an account joins its first.
  ASSERT_EQ(S.Accounts.size(), 2u);
  EXPECT_EQ(S.Accounts[0].Id, "CH9300762011623852957");
  EXPECT_EQ(S.Accounts[1].Id, "0532013000");
  ASSERT_EQ(S.Lines.size(), 3u);
  EXPECT_EQ(S.Lines[0].Account, 0);
  EXPECT_EQ(S.Lines[1].Account, 1);
  EXPECT_EQ(S.Lines[2].Account, 0);
  EXPECT_EQ(Show(S.Lines[0]), Show(TExpectLine{2024, 4, 1, -123450, "3001", "Vermieter M\xC3\xBCller - RF18539007547034"}));
  EXPECT_EQ(S.Lines[2].Amount, 3500);
  EXPECT_EQ(S.Lines[2].Description, "Zins");
  // Details that do not add up to the entry: one line, and the review says why.
  EXPECT_TRUE(S.Lines[1].Splits.empty());
  EXPECT_EQ(S.Lines[1].Amount, 600000);
  EXPECT_EQ(S.Lines[1].Note, "Its 2 transaction details do not add up to the entry; it is read as one line.");
  ASSERT_EQ(S.Skipped.size(), 1u);
  EXPECT_EQ(S.Skipped[0].Why, "not booked (status INFO)");
  EXPECT_EQ(DetectStatementFormat(ReadData("camt053_v10.xml")), TStatementFormat::Camt);
  EXPECT_EQ(StatementOfAccount(S, 0).Lines.size(), 2u);
}

TEST(CamtReader, RefusesWhatIsNoCamt053Statement) {
  const std::string V02 = ReadData("camt053_v02.xml");
  const auto Replaced = [&](const std::string& From, const std::string& To) {
    std::string S = V02;
    S.replace(S.find(From), From.size(), To);
    return S;
  };
  const struct {
    const char* Name;
    std::string Xml;
    const char* Message;
  } Cases[] = {
      {"cut short", V02.substr(0, 600), "The CAMT file is not well-formed XML"},
      {"not XML", "Date,Amount\n", "The CAMT file is not well-formed XML"},
      {"a notification", "<Document><BkToCstmrDbtCdtNtfctn/></Document>",
       "The file is not a CAMT.053 bank statement (it is a debit/credit notification, camt.054)."},
      {"version 01", Replaced("camt.053.001.02", "camt.053.001.01"),
       "The CAMT.053 file is of version camt.053.001.01; versions from camt.053.001.02 on are read."},
  };
  for (const auto& C : Cases) {
    SCOPED_TRACE(C.Name);
    try {
      ReadCamt(C.Xml);
      ADD_FAILURE() << "no error";
    } catch (const TStatementError& E) {
      EXPECT_EQ(std::string(E.what()).substr(0, std::string(C.Message).size()), C.Message);
    }
  }
  // An entry that cannot be read is refused on its own.
  const TStatement S = ReadCamt(Replaced("<CdtDbtInd>DBIT</CdtDbtInd>\n        <Sts>BOOK</Sts>\n        <BookgDt><DtTm>",
                                         "<CdtDbtInd>XXXX</CdtDbtInd>\n        <Sts>BOOK</Sts>\n        <BookgDt><DtTm>"));
  ASSERT_EQ(S.Lines.size(), 4u);
  EXPECT_EQ(S.Lines[1].Refusal, "The entry says neither credit nor debit (CdtDbtInd \"XXXX\").");
  EXPECT_EQ(S.Lines[1].Amount, 0);
  // Entities of a document type are not fetched or expanded from outside.
  const std::string External =
      "<?xml version=\"1.0\"?><!DOCTYPE Document [<!ENTITY x SYSTEM \"file:///etc/passwd\">]>"
      "<Document><BkToCstmrStmt><Stmt><Ntry><Amt>1.00</Amt><CdtDbtInd>CRDT</CdtDbtInd><Sts>BOOK</Sts>"
      "<BookgDt><Dt>2024-01-01</Dt></BookgDt><AddtlNtryInf>&x;</AddtlNtryInf></Ntry></Stmt></BkToCstmrStmt></Document>";
  const TStatement E = ReadCamt(External);
  ASSERT_EQ(E.Lines.size(), 1u);
  EXPECT_EQ(E.Lines[0].Description.find("root"), std::string::npos);
}

}  // namespace
