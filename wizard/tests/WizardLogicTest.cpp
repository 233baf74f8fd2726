// The wizard's rules without a window: reading Wizdata.dat, navigation with its questions, the
// name refusals, and the file it builds.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "FixedText.h"
#include "LoadSequence.h"
#include "MoneyFormat.h"
#include "TestBook.h"
#include "WizardLogic.h"

namespace {
// Shorthand for amounts written as units.
Currency Money(double Units) { return CurrencyFromDouble(Units); }
}  // namespace

namespace {

// Parses text as the content of a template file, without touching the disk.
TWizardData Parse(const std::string& Text) {
  std::istringstream In(Text);
  return ParseWizardData(In);
}

const char* const SmallData =
    "*Sales,1,I,T,General Income\n"
    "Cash Sales\n"
    "Card Sales\n"
    "*Interest,2,I,,Other Income\n"
    "*Travel,3,E,,Overheads\n"
    "Fuel\n"
    "*Rent,4,E,,Overheads\n"
    "*Wages,5,E,,Wages\n"
    "Staff\n";

// Prompts is declared before W because W keeps a reference to it.
struct TLogicFixture : ::testing::Test {
  TScriptedPrompts Prompts;
  TWizardLogic W{Parse(SmallData), Prompts};
  // Returns the first template with the name; typed-in accounts are added to Templates after the
  // file's templates.
  int Find(const std::string& Name) const {
    for (int I = 0; I < static_cast<int>(W.Templates.size()); ++I)
      if (W.Templates[I].Name == Name) return I;
    return -1;
  }
  // Tells a typed-in account apart from a file template with the same name, such as the two
  // Travels below.
  int FindTyped(const std::string& Name) const {
    for (int I = 0; I < static_cast<int>(W.Templates.size()); ++I)
      if (W.Templates[I].Name == Name && W.Templates[I].TypedIn()) return I;
    return -1;
  }
  // An index into SubTree by name, the first match, or -1.
  int Main(const std::string& Name) const {
    for (int I = 0; I < static_cast<int>(W.SubTree.size()); ++I)
      if (W.SubTree[I].Name == Name) return I;
    return -1;
  }
  // Names in tree order: income first, then expense, each by name.
  std::vector<std::string> TreeNames() const {
    std::vector<std::string> Out;
    for (int I : W.TreeAccounts()) Out.push_back(W.Templates[I].Name);
    return Out;
  }
};

}  // namespace

TEST(WizardData, ReadsTemplatesAndStopsAtTheFirstMalformedLine) {
  struct TCase {
    const char* Text;
    int Templates;           // read before the stop
    const char* ErrorPart;   // empty: no error
  } Cases[] = {
      {"*Sales,1,I,T,General Income\r\nCash, card and cheque\r\n\r\n~\r\n*Ignored,2,I,,Other Income\r\n", 1, ""},
      {"Cash Sales\n*Sales,1,I,T,General Income\n", 0, "line 1: the first line must be a main account line"},
      {"", 0, ""},
      {"*Sales,1,I,T,General Income\nCash\n*Rent,2,E,,Overheeds\n*Wages,3,E,,Wages\n", 1,
       "line 3: 'Overheeds' is not a category name"},
      {"*Sales,1,I,T,General Income\n*Rent,two,E,,Overheads\n", 1, "line 2: the template number 'two' is not a number"},
      {"*Sales,1,I,T,General Income\n*Rent,-1,E,,Overheads\n", 1, "line 2: the template number '-1'"},
      {"*Sales,,I,T,General Income\n", 0, "line 1: the template number '' is not a number"},
      {"*Sales,1\n", 0, "line 1: '' is not a category name"},
  };
  for (const TCase& C : Cases) {
    SCOPED_TRACE(C.Text);
    TWizardData D = Parse(C.Text);
    EXPECT_EQ(static_cast<int>(D.Templates.size()), C.Templates);
    if (*C.ErrorPart) EXPECT_NE(D.Error.find(C.ErrorPart), std::string::npos) << D.Error;
    else EXPECT_EQ(D.Error, "");
  }
  // Fields and sub account names as the file gives them: a name keeps its commas, an empty line
  // is an empty name.
  TWizardData D = Parse(Cases[0].Text);
  ASSERT_EQ(D.Templates.size(), 1u);
  const TAccountTemplate& T = D.Templates[0];
  EXPECT_EQ(T.Name, "Sales");
  EXPECT_EQ(T.TemplateNo, 1);
  EXPECT_EQ(T.Kind, 1);
  EXPECT_TRUE(T.Flag);
  EXPECT_EQ(T.Category, "General Income");
  EXPECT_EQ(T.SubAccounts, (std::vector<std::string>{"Cash, card and cheque", ""}));
  // The third field alone sets Kind, with 'E' giving 2; the flag field 'x' has no effect on it.
  EXPECT_EQ(Parse("*Rent,7,E,x,Overheads\n").Templates.at(0).Kind, 2);

  // The error names the path that could not be read.
  EXPECT_NE(ReadWizardData("/nonexistent/Wizdata.dat").Error.find("/nonexistent/Wizdata.dat"), std::string::npos);
}

TEST(WizardData, TheShippedFileReadsWholeWithBothKinds) {
  TWizardData D = ReadWizardData(QB_SOURCE_DATA_DIR "/wizard/Wizdata.dat");
  EXPECT_EQ(D.Error, "");
  int Income = 0, Expense = 0, Subs = 0;
  for (const TAccountTemplate& T : D.Templates) {
    (T.Kind == 1 ? Income : Expense)++;
    Subs += static_cast<int>(T.SubAccounts.size());
    // The shipped file has no empty sub account lines.
    for (const std::string& S : T.SubAccounts) EXPECT_FALSE(S.empty()) << T.Name;
  }
  EXPECT_GE(Income, 5);
  EXPECT_GE(Expense, 15);
  EXPECT_GE(Subs, 40);
}

// The company is trimmed and raised to "ACME". Next stays put while the tree is empty.
TEST_F(TLogicFixture, WithoutTypedInAccountsPage3IsSkippedBothWays) {
  EXPECT_FALSE(W.BackEnabled());
  W.CompanyName = "  acme  ";
  EXPECT_EQ(W.Next(), TWizardLogic::stMoved);
  EXPECT_EQ(W.RootCaption(), "ACME");
  EXPECT_FALSE(W.NextEnabled());  // no account yet
  EXPECT_EQ(W.Next(), TWizardLogic::stStay);
  W.AddToTree({Find("Sales")});
  W.Page2Kind = 2;
  ASSERT_TRUE(W.NewAccount("bank fees"));  // typed in...
  // Removing a typed-in account marks its TemplateNo as RemovedNo, so it no longer counts as typed
  // in and page 3 is skipped.
  W.RemoveFromTree(Find("Bank fees"));     // ...and removed again: no longer counts
  EXPECT_EQ(W.Templates[Find("Bank fees")].TemplateNo, RemovedNo);
  EXPECT_EQ(W.Next(), TWizardLogic::stMoved);
  EXPECT_EQ(W.Page, 4);
  ASSERT_EQ(W.SubTree.size(), 1u);
  // Sub accounts are sorted: Card before Cash.
  EXPECT_EQ(W.SubTree[0].Subs, (std::vector<std::string>{"Card Sales", "Cash Sales"}));
  EXPECT_TRUE(W.Back());
  EXPECT_EQ(W.Page, 2);
  // Back from page 4 skips page 3 and asks nothing, because nothing was changed.
  EXPECT_EQ(W.Page2Kind, 1);  // entering page 2 shows the income templates
  EXPECT_TRUE(Prompts.Shown.empty());
}

TEST_F(TLogicFixture, TypedInAccountsNeedACategoryOnPage3) {
  W.Next();
  W.Page2Kind = 2;
  ASSERT_TRUE(W.NewAccount("bank fees"));
  EXPECT_EQ(TreeNames(), (std::vector<std::string>{"Bank fees"}));
  W.Next();
  EXPECT_EQ(W.Page, 3);
  // Page 3 opens on expense because no income account was typed in.
  EXPECT_EQ(W.Page3Kind, 2);  // no income account was typed in
  EXPECT_FALSE(W.NextEnabled());
  ASSERT_EQ(W.Uncategorised(), (std::vector<int>{Find("Bank fees")}));
  W.SetCategory(Find("Bank fees"), "Overheads");
  EXPECT_TRUE(W.Uncategorised().empty());
  EXPECT_EQ(W.Categorised(), (std::vector<int>{Find("Bank fees")}));
  EXPECT_EQ(W.Next(), TWizardLogic::stMoved);
  EXPECT_EQ(W.Page, 4);
  EXPECT_TRUE(W.Back());
  // With a typed-in account, Back from page 4 returns to page 3.
  EXPECT_EQ(W.Page, 3);  // back to the categories while a typed-in account exists
  W.ClearCategory(Find("Bank fees"));
  EXPECT_FALSE(W.AllCategorised());
}

TEST_F(TLogicFixture, Page4AsksBeforeGoingOnWithoutSubAccountsAndBeforeLosingChanges) {
  W.Next();
  W.AddToTree({Find("Sales"), Find("Interest")});
  W.Next();
  ASSERT_EQ(W.Page, 4);
  // No to the "no sub accounts" question keeps page 4.
  Prompts.Answers = {mbNo};  // "Interest" has no sub account
  EXPECT_EQ(W.Next(), TWizardLogic::stStay);
  EXPECT_EQ(W.Page, 4);
  EXPECT_TRUE(Prompts.Saw("Some of your Main Accounts don't have Sub Accounts.  This is OK, its easy to create new "
                          "Sub Accounts later as you enter your transactions.\r\rDo you want to continue without "
                          "creating Sub Accounts for each Main Account?"));
  ASSERT_TRUE(W.NewSub(Main("Interest"), "bank interest"));
  EXPECT_EQ(W.SubTree[Main("Interest")].Subs, (std::vector<std::string>{"Bank interest"}));
  Prompts.ClearShown();
  EXPECT_EQ(W.Next(), TWizardLogic::stMoved);  // nothing left to ask
  EXPECT_TRUE(Prompts.Shown.empty());
  EXPECT_TRUE(W.Back());
  // Coming back from page 5 keeps the sub tree as it was; it is not rebuilt.
  EXPECT_EQ(W.SubTree[Main("Interest")].Subs, (std::vector<std::string>{"Bank interest"}));  // kept coming back from page 5

  const char* const Loose =
      "If you go back now you will loose the changes you have made on this page.  Do you want to go back now?";
  Prompts.Answers = {mbNo};
  EXPECT_FALSE(W.Back());
  EXPECT_EQ(W.Page, 4);
  EXPECT_TRUE(Prompts.Saw(Loose));
  Prompts.Answers = {mbYes};
  EXPECT_TRUE(W.Back());
  // Yes goes back, past page 3, to page 2.
  EXPECT_EQ(W.Page, 2);
  W.Next();
  // Entering page 4 from page 2 rebuilds the sub tree, so the added sub account is gone.
  EXPECT_TRUE(W.SubTree[Main("Interest")].Subs.empty());  // rebuilt from the templates
  Prompts.ClearShown();
  EXPECT_TRUE(W.Back());  // nothing changed: no question
  EXPECT_TRUE(Prompts.Shown.empty());

  // A removal is a change too.
  W.Next();
  // Removing sub 0 of Sales (Card Sales) counts as a change too.
  W.RemoveSub(Main("Sales"), 0);
  EXPECT_EQ(W.SubTree[Main("Sales")].Subs, (std::vector<std::string>{"Cash Sales"}));
  EXPECT_TRUE(W.Page4Changed);
}

TEST_F(TLogicFixture, NameClashesAreRefusedWithTheirTexts) {
  W.Next();
  W.AddToTree({Find("Travel")});
  W.Page2Kind = 2;
  // "travel" clashes with the expense template Travel, ignoring case. Under income the same name
  // is free.
  EXPECT_FALSE(W.NewAccount("travel"));
  EXPECT_TRUE(Prompts.Saw("The name 'travel' is already being used"));
  W.Page2Kind = 1;
  EXPECT_TRUE(W.NewAccount("travel"));  // an income Travel beside the expense one
  EXPECT_EQ(TreeNames(), (std::vector<std::string>{"Travel", "Travel"}));
  // Only Rent goes in: Find returns the file template Travel, which is already in the tree.
  EXPECT_EQ(W.AddToTree({Find("Rent"), Find("Travel")}), 1);  // Travel is in already
  ASSERT_TRUE(W.NewAccount("Donations"));
  Prompts.ClearShown();
  EXPECT_FALSE(W.RenameAccount(Find("Donations"), "TRAVEL"));
  EXPECT_TRUE(Prompts.Saw("The name 'TRAVEL' is already being used"));
  // A blank name after trimming is refused, and so is renaming a file template.
  EXPECT_FALSE(W.RenameAccount(Find("Donations"), "   "));
  EXPECT_FALSE(W.RenameAccount(Find("Rent"), "Premises"));  // only typed-in accounts are renamed
  // " gifts " is trimmed and its first letter raised, giving "Gifts".
  EXPECT_TRUE(W.RenameAccount(Find("Donations"), " gifts "));
  EXPECT_NE(Find("Gifts"), -1);

  // The page is set directly so both typed-in income accounts can be categorised before Next.
  W.Page = 3;
  W.SetCategory(Find("Gifts"), "Other Income");
  W.SetCategory(FindTyped("Travel"), "Other Income");
  W.Next();
  ASSERT_EQ(W.Page, 4);
  Prompts.ClearShown();
  // Tree: income Gifts, Travel; expense Rent, Travel.
  const int ExpenseTravel = 3;
  ASSERT_EQ(W.SubTree[ExpenseTravel].Name, "Travel");
  // "FUEL" clashes, ignoring case, with the Fuel under this same main account.
  EXPECT_FALSE(W.NewSub(ExpenseTravel, "FUEL"));
  EXPECT_TRUE(Prompts.Saw("The name 'FUEL' is already being used"));
  EXPECT_TRUE(W.NewSub(Main("Gifts"), "fuel"));  // another main account
  EXPECT_FALSE(W.RenameMain(ExpenseTravel, "RENT"));
  EXPECT_TRUE(Prompts.Saw("The name 'RENT' is already being used"));
  EXPECT_TRUE(W.RenameMain(ExpenseTravel, "gifts"));  // an income name is free for an expense account
  // Renamed to Gifts, the account sorts before Rent among the expense accounts and carries its
  // subs to index 2.
  EXPECT_EQ(W.SubTree[2].Name, "Gifts");              // re-sorted among the expense accounts
  EXPECT_EQ(W.SubTree[2].Subs, (std::vector<std::string>{"Fuel"}));
  EXPECT_TRUE(W.RenameSub(2, 0, "diesel"));
  EXPECT_EQ(W.SubTree[2].Subs, (std::vector<std::string>{"Diesel"}));
  Prompts.ClearShown();

  TWizardBook B = W.NewBookDefaults();
  EXPECT_EQ(B.Colour, 0x008000u);
  B.Name = "Cheque Account";
  // The 0.75 of a day is a time of day; AddBook keeps only the whole day.
  B.Date = EncodeDate(2025, 7, 1) + 0.75;
  ASSERT_TRUE(W.AddBook(B));
  EXPECT_EQ(W.Books[0].Date, EncodeDate(2025, 7, 1));  // a whole day
  B.Name = " cheque account ";
  // The name is trimmed and compared ignoring case, so it is refused.
  EXPECT_FALSE(W.AddBook(B));
  EXPECT_TRUE(Prompts.Saw("The Book name 'cheque account' is already in use.  Please choose a different Book name."));
  B.Name = "Cash Tin";
  ASSERT_TRUE(W.AddBook(B));
  B.Name = "CHEQUE ACCOUNT";
  // Book 1 cannot take book 0's name, but book 0 may keep its own name in other letters.
  EXPECT_FALSE(W.EditBook(1, B));
  EXPECT_TRUE(W.EditBook(0, B));  // its own name in other letters
  W.DeleteBook(0);
  EXPECT_EQ(W.Books.size(), 1u);

  const std::string Dir = MakeTempDir();
  std::ofstream(Dir + "/Shop.qbk") << "x";
  W.FileName = "  Shop ";
  Prompts.ClearShown();
  // The name is trimmed before the check. An existing Shop.qbk gives an empty path and the
  // message.
  EXPECT_EQ(W.CheckedPath(Dir), "");
  EXPECT_TRUE(Prompts.Saw("The filename 'Shop' is already being used.  Please choose a different file name."));
  W.FileName = "Shop 2";
  EXPECT_EQ(W.CheckedPath(Dir), Dir + "/Shop 2.qbk");
  // Each of these characters is refused, while '.' is allowed inside a name.
  for (char32_t Ch : std::u32string(U"\"*/:<>?\\|")) EXPECT_FALSE(TWizardLogic::AllowedFileChar(Ch));
  EXPECT_TRUE(TWizardLogic::AllowedFileChar(U'.'));
}

// Income numbers run 100, 200, ... and expense numbers step 100 from a later start. By these cases
// the start is 2000 after 300 or 1000, 3000 after 1200, and 1000 with no income. The main accounts
// are put straight into SubTree, with names that sort in the order they are added.
TEST(WizardBuild, MainAccountNumbersLeaveAGapBeforeTheExpenseAccounts) {
  struct TCase {
    int Income, Expense;
    std::vector<int> Numbers;
  } Cases[] = {
      {3, 2, {100, 200, 300, 2000, 2100}},
      {10, 1, {100, 200, 300, 400, 500, 600, 700, 800, 900, 1000, 2000}},
      {0, 2, {1000, 1100}},
      {12, 1, {100, 200, 300, 400, 500, 600, 700, 800, 900, 1000, 1100, 1200, 3000}},
  };
  const std::string Dir = MakeTempDir();
  int N = 0;
  for (const TCase& C : Cases) {
    SCOPED_TRACE(N);
    TTestManager M;
    TWizardLogic W(TWizardData{}, M.Prompts);
    for (int I = 0; I < C.Income + C.Expense; ++I) {
      TSubTreeMain Main;
      Main.Name = "Account " + std::to_string(10 + I);
      Main.Kind = I < C.Income ? 1 : 2;
      W.SubTree.push_back(Main);
    }
    W.Books.push_back({"Bank", 0x0000FF, EncodeDate(2025, 1, 1), 0});
    const std::string Path = Dir + "/n" + std::to_string(N++) + ".qbk";
    ASSERT_TRUE(W.BuildFile(M.FM, M.Lists, Path));
    ASSERT_TRUE(M.FM.Open(Path, true));
    std::vector<int> Got;
    for (const TMainActRec* R : M.Lists.MainActs.MasterList()) Got.push_back(R->ActNo);
    EXPECT_EQ(Got, C.Numbers);
    M.FM.Close(true, false);
  }
}

TEST(WizardBuild, OneBookKeepsTheNewFilesBookAndItsOpeningBalance) {
  TTestManager M;
  bool Progressed = false;
  // Set so the test can see whether any progress was shown during the build.
  M.FM.ShowProgress = [&](int) { Progressed = true; };
  TWizardLogic W(Parse(SmallData), M.Prompts);
  W.Next();
  W.AddToTree({0});
  W.Next();
  W.Books.push_back({"Savings", 0x123456, EncodeDate(2025, 3, 1), Money(-12.5)});
  const std::string Path = MakeTempDir() + "/One.qbk";
  ASSERT_TRUE(W.BuildFile(M.FM, M.Lists, Path));
  // No progress is shown during the build. Afterwards the callback is given back, AutoBackup is
  // restored, and a backup file exists.
  EXPECT_FALSE(Progressed);  // quiet while building
  ASSERT_TRUE(M.FM.ShowProgress);  // and given back
  EXPECT_FALSE(M.FM.AutoBackup);   // the option is restored
  EXPECT_TRUE(std::filesystem::exists(TFileManager::BackupName(Path)));
  ASSERT_TRUE(M.FM.Open(Path, true));
  ASSERT_TRUE(RunLoadSequence(M.Lists));
  ASSERT_EQ(M.Lists.Books.Count(), 1);
  const TBookRec& B = M.Lists.Books.Items(0);
  EXPECT_EQ(B.BookNo, 0);
  EXPECT_EQ(B.Name, "Savings");
  EXPECT_EQ(B.Colour, 0x123456);
  ASSERT_EQ(M.Lists.Trans.Count(), 1);
  const TTransRec& OB = M.Lists.Trans.Items(0);
  EXPECT_EQ(OB.TransNo, 0);
  EXPECT_EQ(OB.Kind, tkOpenBal);
  EXPECT_EQ(OB.Date, EncodeDate(2025, 3, 1));
  EXPECT_EQ(OB.Amount, Money(-12.5));
  // The book's OpenBal points at its opening balance transaction, number 0.
  EXPECT_EQ(B.OpenBal, &OB);
}

TEST(WizardBuild, AFileThatCannotBeCreatedLeavesTheWizardOpen) {
  TTestManager M;
  TWizardLogic W(Parse(SmallData), M.Prompts);
  W.Books.push_back({"Bank", 0, EncodeDate(2025, 1, 1), 0});
  // Cancel answers the retry question, so the build gives up and leaves no file open.
  M.Prompts.DefaultAnswer = mbCancel;  // give up the retry question
  EXPECT_FALSE(W.BuildFile(M.FM, M.Lists, "/nonexistent-folder/x.qbk"));
  EXPECT_FALSE(M.FM.FileOpen);
}

// Only a name that makes one ordinary file in the books folder is taken; ".." would make a
// hidden "...qbk" and a book named "".
TEST(WizardFileName, OnlyAPlainFileNameIsTaken) {
  const std::string Dir = MakeTempDir();
  TScriptedPrompts Prompts;
  TWizardLogic W(TWizardData{}, Prompts);
  std::string Long;
  // é takes two bytes in UTF-8, so 230 of them make 460 bytes. That is refused, while 200
  // single-byte characters are accepted.
  for (int I = 0; I < 230; ++I) Long += "\u00E9";  // 230 characters, 460 bytes
  struct TCase {
    std::string Name;
    bool Taken;
  } Cases[] = {{"..", false},         {".", false},         {".hidden", false},  {"a\tb", false},
               {Long, false},         {"Shop 2", true},     {"Shop.2025", true}, {"Caf\u00E9 Books", true},
               {std::string(200, 'x'), true}};
  for (const TCase& C : Cases) {
    SCOPED_TRACE(C.Name);
    EXPECT_EQ(TWizardLogic::PlainFileName(C.Name), C.Taken);
    W.FileName = C.Name;
    Prompts.ClearShown();
    const std::string Path = W.CheckedPath(Dir);
    if (C.Taken) {
      EXPECT_EQ(Path, Dir + "/" + C.Name + ".qbk");
      EXPECT_TRUE(Prompts.Shown.empty());
    } else {
      EXPECT_EQ(Path, "");
      // The message quotes the trimmed name.
      EXPECT_TRUE(Prompts.Saw("The filename '" + TrimText(C.Name) + "' is not valid.  Please choose a different file name."));
    }
  }
  // CheckedPath only checks the name; it never creates a file.
  EXPECT_TRUE(std::filesystem::is_empty(Dir));
}

// A write that fails while the file is being filled: the half-built file is closed and removed,
// and the next "&Finish" builds the whole file under the same name.
TEST(WizardBuild, AFailurePartWayRemovesTheHalfBuiltFileAndTheNextTryStartsClean) {
  TTestManager M;
  TWizardLogic W(Parse(SmallData), M.Prompts);
  W.Next();
  W.AddToTree({0, 2});
  W.Next();
  W.Books.push_back({"Bank", 0x0000FF, EncodeDate(2025, 1, 1), Money(10)});
  W.Books.push_back({"Tin", 0x00FF00, EncodeDate(2025, 1, 1), Money(5)});
  const std::string Path = MakeTempDir() + "/Half.qbk";
  // Once the accounts are going in, every write fails; the retry question is given up.
  M.FM.FailHook = [&M](const char* Op) {
    return std::string(Op) == "write" && M.Lists.MainActs.Count() > 0 ? cfb::Result::WriteFault : cfb::Result::Ok;
  };
  M.Prompts.DefaultAnswer = mbCancel;
  EXPECT_FALSE(W.BuildFile(M.FM, M.Lists, Path));
  EXPECT_FALSE(M.FM.FileOpen);
  EXPECT_FALSE(std::filesystem::exists(Path));
  EXPECT_FALSE(std::filesystem::exists(TFileManager::BackupName(Path)));
  // The half-built file and its backup are removed, and the lists are emptied of its main
  // accounts.
  EXPECT_EQ(M.Lists.MainActs.Count(), 0);

  M.FM.FailHook = nullptr;
  // With the hook cleared, a second build under the same path makes the whole file: two main
  // accounts, two books, and two opening balances.
  ASSERT_TRUE(W.BuildFile(M.FM, M.Lists, Path));
  ASSERT_TRUE(M.FM.Open(Path, true));
  ASSERT_TRUE(RunLoadSequence(M.Lists));
  EXPECT_EQ(M.Lists.MainActs.Count(), 2);
  EXPECT_EQ(M.Lists.Books.Count(), 2);
  EXPECT_EQ(M.Lists.Trans.Count(), 2);
  M.FM.Close(true, false);
}
