/*
 * Gives tests a TBookLists filled through Add helpers that copy row values into records field by
 * field. Open then links, sorts and recalculates it, and ByNo and MasterNos read back from the
 * master list. The constructor and destructor both clear the selection and calculation switches
 * that live outside the fixture, so each test starts and ends with them off.
 */
#pragma once
// A small book built from tables, linked and recomputed the way the program does after opening.
#include <string>
#include <vector>

#include "BookLists.h"
#include "TestSupport.h"

// One transaction as plain values. AddTrans narrows BookNo and GroupNo to 16 bits and Kind to 8
// bits, and converts Amount through Money.
struct TTransRow {
  int TransNo;
  char Letter;
  int Kind;
  TDateTime Date;
  int BookNo;
  const char* Reference;
  int MainActNo;  // transfers: partner TransNo
  int SubActNo;
  int GroupNo;    // transfers: other book
  double Amount;
  bool Enabled = true;
};

class BookFixture {
 public:
  TBookLists L;
  static constexpr TDateTime D0 = 45000, D1 = 45001, D2 = 45002;

  BookFixture() {
    DateRangeActive = AccountSelActive = GroupSelActive = TransSelActive = false;
    UseOpenBalInSel = IncludeDisabledInCalc = NewTransDisabled = BalanceEndDay = false;
    L.Cats.AddDefaults();
  }
  ~BookFixture() {
    DateRangeActive = AccountSelActive = GroupSelActive = TransSelActive = false;
    UseOpenBalInSel = IncludeDisabledInCalc = NewTransDisabled = BalanceEndDay = false;
  }

  void AddBook(int No, const std::string& Name) {
    auto B = std::make_unique<TBookRec>();
    B->BookNo = No;
    B->Name = Name;
    L.Books.Add(std::move(B));
    L.Books.Renumber();
  }
  void AddMain(int No, const std::string& Name, int Kind, int Cat) {
    auto M = std::make_unique<TMainActRec>();
    M->ActNo = No;
    M->Name = Name;
    M->Kind = static_cast<std::uint8_t>(Kind);
    M->CatID = Cat;
    L.MainActs.Add(std::move(M));
  }
  void AddSub(int Main, int No, const std::string& Name, int Kind) {
    auto S = std::make_unique<TSubActRec>();
    S->MainActNo = Main;
    S->ActNo = No;
    S->Name = Name;
    S->Kind = static_cast<std::uint8_t>(Kind);
    L.SubActs.Add(std::move(S));
  }
  void AddGroup(int No, const std::string& Name) {
    auto G = std::make_unique<TGroupRec>();
    G->GroupNo = No;
    G->Name = Name;
    L.Groups.Add(std::move(G));
  }
  // Transactions from the list's arena, as loading makes them (in order of adding), when set.
  bool FromArena = false;
  TTransRec* AddTrans(const TTransRow& Row) {
    std::unique_ptr<TTransRec> T(FromArena ? L.Trans.NewRecord() : new TTransRec);
    T->TransNo = Row.TransNo;
    T->SplitLetter = Row.Letter;
    T->Kind = static_cast<std::uint8_t>(Row.Kind);
    T->Date = Row.Date;
    T->BookNo = static_cast<std::int16_t>(Row.BookNo);
    T->Reference = Row.Reference;
    T->MainActNo = Row.MainActNo;
    T->SubActNo = Row.SubActNo;
    T->GroupNo = static_cast<std::int16_t>(Row.GroupNo);
    T->Amount = Money(Row.Amount);
    T->Enabled = Row.Enabled;
    // The pointer is taken before the move, so the caller can still reach the record once the list
    // owns it.
    TTransRec* Raw = T.get();
    L.Trans.Add(std::move(T));
    return Raw;
  }
  // What the main window does after loading a file.
  void Open() {
    // Order matters: links are resolved first, then both sorts run, then the date range is taken
    // from the sorted records, and RecalcAll comes last.
    ResolveLinks(L);
    L.Trans.SortBy(1);
    L.Trans.SortMasterByDate();
    L.Trans.SetDateRange(2);
    RecalcAll(L);
  }
  // Linear search of the master list. Letter defaults to '0', the letter of an unsplit
  // transaction, so split parts must be asked for by their letter.
  TTransRec& ByNo(int TransNo, char Letter = '0') {
    for (TTransRec* R : L.Trans.MasterList())
      if (R->TransNo == TransNo && R->SplitLetter == Letter) return *R;
    // Throws on a miss, so a test asking for an absent transaction fails instead of holding a
    // reference to nothing.
    throw std::runtime_error("no transaction " + std::to_string(TransNo));
  }
  std::vector<int> MasterNos() const {
    std::vector<int> Out;
    for (TTransRec* R : L.Trans.MasterList()) Out.push_back(R->TransNo);
    return Out;
  }
};
