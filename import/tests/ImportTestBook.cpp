/*
 * Builds the fixed book that the import tests check against and the statements they feed in.
 * FillImportBook adds groups, categories, accounts, seed transactions and the two books to a
 * TBookLists. TMemoryBook then renumbers the books and runs the load sequence, as if the file had
 * just been opened. TFileBook::Create writes the same content into a new file through a
 * TFileManager, and the TFileBook constructor opens that file for writing and loads it. Line,
 * BookDefaults and StatementOf build the statement side in code.
 */
#include "ImportTestBook.h"

#include <stdlib.h>

#include <stdexcept>

#include "LoadSequence.h"
#include "MoneyFormat.h"

namespace {

void AddTrans(TBookLists& L, std::int32_t No, TDateTime Date, int Kind, int Main, int Sub, int Group, int Book,
              Currency Amount, const std::string& Ref, char Letter = '0') {
  auto T = std::make_unique<TTransRec>();
  T->TransNo = No;
  T->Date = Date;
  T->Kind = static_cast<std::uint8_t>(Kind);
  T->MainActNo = Main;
  T->SubActNo = Sub;
  T->GroupNo = static_cast<std::int16_t>(Group);
  T->BookNo = static_cast<std::int16_t>(Book);
  T->Amount = Amount;
  T->Reference = Ref;
  T->Details = "Seed";
  T->SplitLetter = Letter;
  L.Trans.Add(std::move(T));
}

}  // namespace

void FillImportBook(TBookLists& L, TDateTime OpeningDay) {
  L.Groups.NewGroup("General");
  L.Groups.NewGroup("Household");
  L.Cats.AddDefaults();
  auto Main = [&](std::int32_t No, const char* Name, int Kind) {
    auto M = std::make_unique<TMainActRec>();
    M->ActNo = No;
    M->Name = Name;
    M->Kind = static_cast<std::uint8_t>(Kind);
    // Kind 1 accounts get CatID 0, and every other kind gets 6.
    M->CatID = Kind == 1 ? 0 : 6;
    L.MainActs.Add(std::move(M));
  };
  auto Sub = [&](std::int32_t MainNo, std::int32_t No, const char* Name, int Kind) {
    auto S = std::make_unique<TSubActRec>();
    S->MainActNo = MainNo;
    S->ActNo = No;
    S->Name = Name;
    S->Kind = static_cast<std::uint8_t>(Kind);
    L.SubActs.Add(std::move(S));
  };
  Main(100, "Sales", 1);
  Main(110, "Interest", 1);
  Main(500, "Shopping", 2);
  Main(600, "Housing", 2);
  Sub(100, 1, "Salary Acme", 1);
  Sub(100, 2, "Refund Desk", 1);
  Sub(110, 1, "Bank Interest", 1);
  Sub(500, 1, "Tesco Stores", 2);
  Sub(500, 2, "Hardware Store", 2);
  Sub(600, 1, "Rent Landlord", 2);
  // An OpeningDay of 0 keeps the default day for each book. Transactions 1 and 2 are the opening
  // balances of books 0 and 1, and the OpenBalNo values set at the end of this function refer to
  // them.
  AddTrans(L, 1, OpeningDay ? OpeningDay : EncodeDate(2025, 12, 1), tkOpenBal, 0, 0, 0, 0, 1000000, "");
  AddTrans(L, 2, OpeningDay ? OpeningDay : EncodeDate(2026, 1, 1), tkOpenBal, 0, 0, 0, 1, 500000, "");
  AddTrans(L, 3, EncodeDate(2025, 12, 10), tkExpense, 500, 1, 1, 0, 125000, "R1");
  AddTrans(L, 4, EncodeDate(2026, 1, 10), tkExpense, 500, 1, 1, 1, 125000, "R1");
  // Both records of transaction 5 carry the same number and reference, with letters 'A' and 'B'.
  AddTrans(L, 5, EncodeDate(2025, 12, 20), tkExpense, 600, 1, 0, 0, 200000, "S1", 'A');
  AddTrans(L, 5, EncodeDate(2025, 12, 20), tkExpense, 600, 1, 0, 0, 100000, "S1", 'B');
  for (auto [No, Name, OB] : {std::tuple{0, "Cheque", 1}, std::tuple{1, "Savings", 2}}) {
    auto B = std::make_unique<TBookRec>();
    B->BookNo = No;
    B->Name = Name;
    B->OpenBalNo = OB;
    L.Books.Add(std::move(B));
  }
}

TMemoryBook::TMemoryBook() {
  FillImportBook(L);
  // A book that fails the load sequence throws, so no test runs on a half-loaded book.
  L.Books.Renumber();
  if (!RunLoadSequence(L)) throw std::runtime_error("the test book does not load");
}

void TFileBook::Create(const std::string& File, TDateTime OpeningDay) {
  TBookLists L;
  TScriptedPrompts P;
  TFileManager FM(L, P);
  // Every path is reported as a fixed drive, and synced writes are off while the file is created.
  FM.DriveKindProbe = [](const std::string&) { return dkFixed; };
  FM.SyncWrites = false;
  FM.InstallWriteThrough();
  if (!FM.NewFile(File) || !FM.Open(File, true)) throw std::runtime_error("cannot create " + File);
  while (L.Trans.Count()) L.Trans.Delete(0);
  while (L.Books.Count()) L.Books.Delete(0);
  while (L.Groups.Count()) L.Groups.Delete(0);
  while (L.SubActs.Count()) L.SubActs.Delete(0);
  while (L.MainActs.Count()) L.MainActs.Delete(0);
  while (L.Cats.Count()) L.Cats.Delete(0);
  // NewFile's own content has just been deleted list by list, so the file ends up holding only
  // FillImportBook's content.
  FillImportBook(L, OpeningDay);
  FM.AutoBackup = false;
  // This queues a "no" for the prompt that Close may raise. The backup file Close may leave is
  // removed afterwards.
  P.Answers.push_back(mbNo);
  if (!FM.Close(true, true)) throw std::runtime_error("cannot close " + File);
  std::remove(TFileManager::BackupName(File).c_str());
}

TFileBook::TFileBook(const std::string& Name) : File(Name) {
  FM = std::make_unique<TFileManager>(L, Prompts);
  FM->DriveKindProbe = [](const std::string&) { return dkFixed; };
  FM->InstallWriteThrough();
  // The file must pass CheckFile and open for writing; a load failure after that counts as a
  // damaged file.
  if (FM->CheckFile(File) != TFileManager::cfOk || !FM->Open(File, true)) throw std::runtime_error("cannot open " + File);
  if (!RunLoadSequence(L)) throw std::runtime_error("damaged " + File);
}

TFileBook::~TFileBook() { Close(); }

void TFileBook::Close() {
  // Closing a book that was never opened, or is already closed, does nothing, so the destructor
  // can run after an explicit Close.
  if (!FM || !FM->FileOpen) return;
  FM->AutoBackup = false;
  // Any prompt during Close is answered "no".
  Prompts.DefaultAnswer = mbNo;
  FM->Close(true, true);
}

TStatementLine Line(int Y, int M, int D, Currency Cents, std::string Description, std::string Reference,
                    std::string FitId) {
  TStatementLine S;
  S.Date = EncodeDate(Y, M, D);
  // The amount is given in cents and multiplied by CurrencyScale / 100 to reach the book's
  // currency units.
  S.Amount = Cents * (CurrencyScale / 100);
  S.Description = std::move(Description);
  S.Reference = std::move(Reference);
  S.FitId = std::move(FitId);
  return S;
}

TImportDefaults BookDefaults() {
  TImportDefaults D;
  D.IncomeMainActNo = 110, D.IncomeSubActNo = 1, D.IncomeGroupNo = 0;
  D.ExpenseMainActNo = 600, D.ExpenseSubActNo = 1, D.ExpenseGroupNo = 1;
  return D;
}

TStatement StatementOf(std::vector<TStatementLine> Lines) {
  TStatement S;
  // Each line's SourceLine is its 1-based position in the list. A single default account is added,
  // so the statement has one account.
  for (std::size_t I = 0; I < Lines.size(); ++I) Lines[I].SourceLine = static_cast<int>(I) + 1;
  S.Lines = std::move(Lines);
  S.Accounts.emplace_back();
  return S;
}

std::string TempDir() {
  // mkdtemp replaces the XXXXXX in place, so the pattern must be a writable array. A null result
  // means the directory was not created.
  char Pattern[] = "/tmp/qbimportXXXXXX";
  const char* Dir = mkdtemp(Pattern);
  if (!Dir) throw std::runtime_error("mkdtemp");
  return Dir;
}
