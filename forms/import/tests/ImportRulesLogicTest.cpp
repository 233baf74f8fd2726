// The rules list's editing and the import flow's small decisions.
#include <gtest/gtest.h>

#include "BookFixture.h"
#include "ImportFlowLogic.h"
#include "ImportRulesLogic.h"

namespace {
class RulesLogic : public ::testing::Test, public BookFixture {
 protected:
  void SetUp() override {
    AddBook(0, "Cheque");
    AddMain(200, "Groceries", 2, 2);
    AddMain(300, "Rent", 2, 2);
    AddSub(200, 1, "Tesco", 2);
    AddSub(300, 1, "Landlord", 2);
    AddGroup(0, "General");
    Open();
  }
  TImportRules Three() {
    TImportRules R;
    R.Items = {{"A", false, 200, 1, 0}, {"B", false, 300, 1, 0}, {"C", true, 200, 1, 0}};
    return R;
  }
  static std::string Order(const TImportRulesLogic& E) {
    std::string S;
    for (int I = 0; I < E.Count(); ++I) S += E.Rule(I).Pattern;
    return S;
  }
};
}  // namespace

// Each move or delete returns the row that should be current next, tracked here from "ABC": moving
// row 0 down gives "BAC" and row 1; moving the last row down leaves it at 2; a delete on an empty
// list, and a move from -1, both give -1.
TEST_F(RulesLogic, MovingAndDeletingKeepTheCurrentRowOnTheRule) {
  TImportRulesLogic E(L, Three());
  EXPECT_EQ(E.MoveUp(0), 0);  // already first: nothing changes
  EXPECT_FALSE(E.Changed());
  EXPECT_EQ(E.MoveDown(0), 1);
  EXPECT_EQ(Order(E), "BAC");
  EXPECT_TRUE(E.Changed());
  EXPECT_EQ(E.MoveDown(2), 2);
  EXPECT_EQ(E.MoveUp(2), 1);
  EXPECT_EQ(Order(E), "BCA");
  EXPECT_EQ(E.Delete(2), 1);  // the last one gone: the one before it
  EXPECT_EQ(E.Delete(0), 0);
  EXPECT_EQ(Order(E), "C");
  EXPECT_EQ(E.Delete(0), -1);
  EXPECT_EQ(E.Delete(0), -1);
  EXPECT_EQ(E.MoveUp(-1), -1);
}

// Problem gives an empty string for a rule that can assign, otherwise the first message for its
// pattern, main account, sub account or group; Replace refuses a rule with a problem but still
// returns the row; TargetText writes "main - sub / group" with "?" for accounts the book lacks.
TEST_F(RulesLogic, ARuleIsKeptOnlyWhenItCanAssign) {
  TImportRulesLogic E(L, Three());
  const std::pair<TImportRule, const char*> Cases[] = {
      {{"TESCO", false, 200, 1, 0}, ""},
      {{"^TESCO [0-9]+$", true, 200, 1, 0}, ""},
      {{" ", false, 200, 1, 0}, "Enter the text the description contains."},
      {{"TESCO (", true, 200, 1, 0}, "The pattern is not a valid regular expression."},
      {{"TESCO (", false, 200, 1, 0}, ""},  // plain text: a bracket is just a bracket
      {{"TESCO", false, 999, 1, 0}, "Choose a main account."},
      {{"TESCO", false, 300, 2, 0}, "Choose a sub account."},
      {{"TESCO", false, 200, 1, 5}, "Choose a group."},
  };
  // The pattern is streamed after a failure so the failing case can be told apart.
  for (const auto& [Rule, Problem] : Cases) EXPECT_EQ(E.Problem(Rule), Problem) << Rule.Pattern;
  EXPECT_EQ(E.Replace(1, {"", false, 200, 1, 0}), 1);
  EXPECT_EQ(E.Rule(1).Pattern, "B");  // refused: the old rule stays
  EXPECT_EQ(E.Replace(1, {"LIDL", false, 200, 1, 0}), 1);
  EXPECT_EQ(E.Rule(1).Pattern, "LIDL");
  EXPECT_EQ(E.TargetText(E.Rule(1)), "Groceries - Tesco / General");
  EXPECT_EQ(E.TargetText({"X", false, 999, 1, 0}), "? - ? / General");
  EXPECT_EQ(TImportRulesLogic::PatternText(E.Rule(2)), "Description matches C");
}

// A known extension decides regardless of case (".QFX" is OFX, ".TXT" is CSV), even against the
// content; without one, as for "statement" or ".dat", the bytes decide, and a dot inside a folder
// name is no extension.
TEST(ImportFlowLogic, TheFilesNameSaysWhichReaderReadsIt) {
  const std::string Ofx = "OFXHEADER:100\nDATA:OFXSGML\n<OFX>";
  const std::tuple<const char*, std::string, TStatementFormat> Cases[] = {
      {"/tmp/a.ofx", "", TStatementFormat::Ofx},
      {"/tmp/A.QFX", "", TStatementFormat::Ofx},
      {"/tmp/a.qif", "", TStatementFormat::Qif},
      {"/tmp/a.csv", Ofx, TStatementFormat::Csv},  // claims CSV: its reader refuses it
      {"/tmp/a.TXT", "", TStatementFormat::Csv},
      {"/tmp/statement", Ofx, TStatementFormat::Ofx},
      {"/tmp/v1.2/statement", "!Type:Bank\n", TStatementFormat::Qif},
      {"/tmp/statement.dat", "Date,Amount\n", TStatementFormat::Csv},
      {"/tmp/camt.xml", "<?xml version=\"1.0\"?><Document xmlns=\"urn:iso:std:iso:20022:tech:xsd:camt.053.001.02\">",
       TStatementFormat::Camt},
  };
  // Path is streamed after a failure so the failing case can be told apart.
  for (const auto& [Path, Bytes, Format] : Cases) EXPECT_EQ(FormatForFile(Path, Bytes), Format) << Path;
}

// A reader error that carries a line number gets a blank line and "Line N: text" appended; an
// empty statement with skipped rows gives their count and the first row's reason followed by
// "...".
TEST(ImportFlowLogic, AReadersErrorNamesItsLine) {
  EXPECT_EQ(StatementErrorText(TStatementError("Not an OFX file.")), "Not an OFX file.");
  EXPECT_EQ(StatementErrorText(TStatementError("The amount does not parse.", 7, "03/12/2025,abc,TESCO")),
            "The amount does not parse.\n\nLine 7: 03/12/2025,abc,TESCO");
  // A statement of nothing but rows that are no transactions says so.
  TStatement Pending;
  Pending.Skipped = {{3, "x", "not booked (status PDNG)"}, {4, "y", "not booked (status PDNG)"}};
  EXPECT_EQ(EmptyStatementText(Pending),
            "The statement holds no transactions: 2 rows of it are no transaction (not booked (status PDNG), ...).");
  EXPECT_EQ(EmptyStatementText(TStatement{}), "The statement holds no transactions.");
}

// The first book marked Shown is offered; when no book is shown the choice falls back to book 0,
// and with no books at all it is -1.
TEST_F(RulesLogic, TheFirstBookShownIsOfferedFirst) {
  AddBook(1, "Cash");
  EXPECT_EQ(DefaultImportBook(L), 0);
  L.Books.Items(0).Shown = false;
  EXPECT_EQ(DefaultImportBook(L), 1);
  L.Books.Items(1).Shown = false;
  EXPECT_EQ(DefaultImportBook(L), 0);
  TBookLists None;
  EXPECT_EQ(DefaultImportBook(None), -1);
}
