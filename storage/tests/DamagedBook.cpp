/*
 * Writes a small compound book file, stream by stream, from encoded records: two books, two main
 * accounts each with one sub account, one group, the default categories and up to six
 * transactions, with one fault chosen by the TDamage value. Streams are first gathered in a map
 * keyed by stream name, then each becomes one stream of a new file. DamageCases pairs each fault
 * with a name and the text a check reports.
 */
#include "DamagedBook.h"

#include <map>
#include <tuple>

#include <stdexcept>

#include "BookLists.h"
#include "BookRecords.h"
#include "CfbStorage.h"

// Nine entries, one for each fault but None.
const TDamageCase DamageCases[9] = {
    {TDamage::MainAct, "dangling main account", "transaction 3 refers to missing main account 999"},
    {TDamage::SubAct, "dangling sub account", "transaction 3 refers to missing sub account 200-9"},
    {TDamage::Group, "dangling group", "transaction 3 refers to missing group 7"},
    {TDamage::Book, "dangling book", "transaction 3 refers to missing book 5"},
    {TDamage::Category, "unknown category", "main account 200 refers to missing category 77"},
    {TDamage::TransferPartner, "transfer without partner", "transaction 4 is a transfer without its other half"},
    {TDamage::TransferHalves, "transfer halves that disagree",
     "transaction 4 is a transfer whose halves disagree on date, amount or books"},
    {TDamage::NegativeCount, "negative count", "the counts record holds a negative count"},
    {TDamage::CountAboveStream, "count above the stream", "a list stream ends before its count of records"},
};

namespace {
template <class TRec, class TEnc>
void Put(std::string& Stream, const TRec& R, std::size_t Size, TEnc Enc) {
  std::string S(Size, '\0');
  Enc(R, reinterpret_cast<unsigned char*>(S.data()));
  Stream += S;
}

// Dates run 45000 + No, so each transaction has its own date unless set otherwise.
TTransRec Trans(std::int32_t No, int Kind, std::int16_t Book, std::int32_t Main, std::int32_t Sub, std::int16_t Group,
                Currency Amount) {
  TTransRec T;
  T.TransNo = No;
  T.Date = 45000 + No;
  T.Kind = static_cast<std::uint8_t>(Kind);
  T.BookNo = Book;
  T.MainActNo = Main;
  T.SubActNo = Sub;
  T.GroupNo = Group;
  T.Amount = Amount;
  T.Details = "row " + std::to_string(No);
  return T;
}
}  // namespace

void WriteDamagedBook(const std::string& File, TDamage D) {
  std::map<std::string, std::string> S;
  TFileCounts C;

  // Each book's OpenBalNo equals its number, pointing at opening-balance transactions 0 and 1
  // below.
  for (auto [No, Name] : {std::pair{0, "Bank"}, std::pair{1, "Cash"}}) {
    TBookRec B;
    B.BookNo = No;
    B.Name = Name;
    B.OpenBalNo = No;
    B.Colour = 0xFF0000;
    Put(S[StreamName::Books], B, BookRecSize, EncodeBook);
  }
  C.Books = 2;
  // Main account 100 (kind 1) uses category 0; 200 (kind 2) uses 3, or 77 for the Category fault.
  // Each gets sub account 1 of its own kind.
  for (auto [No, Kind, Cat] : {std::tuple{100, 1, 0}, std::tuple{200, 2, D == TDamage::Category ? 77 : 3}}) {
    TMainActRec M;
    M.ActNo = No;
    M.Name = Kind == 1 ? "Sales" : "Rent";
    M.Kind = static_cast<std::uint8_t>(Kind);
    M.CatID = Cat;
    Put(S[StreamName::MainActs], M, MainActRecSize, EncodeMainAct);
    TSubActRec Sub;
    Sub.MainActNo = No;
    Sub.ActNo = 1;
    Sub.Name = Kind == 1 ? "Shop" : "Landlord";
    Sub.Kind = M.Kind;
    Put(S[StreamName::SubActs], Sub, SubActRecSize, EncodeSubAct);
  }
  C.MainActs = C.SubActs = 2;
  TGroupRec G;
  G.Name = "General";
  Put(S[StreamName::Groups], G, GroupRecSize, EncodeGroup);
  C.Groups = 1;
  TCatList Cats;
  Cats.AddDefaults();
  // The categories are the list's defaults, so their count follows TCatList rather than a fixed
  // number.
  for (const TCatRec* Cat : Cats.MasterList()) Put(S[StreamName::Categories], *Cat, CatRecSize, EncodeCat);
  C.Cats = Cats.Count();

  std::string& T = S[StreamName::Transactions];
  Put(T, Trans(0, tkOpenBal, 0, 0, 0, 0, 1000000), TransRecSize, EncodeTrans);
  Put(T, Trans(1, tkOpenBal, 1, 0, 0, 0, 0), TransRecSize, EncodeTrans);
  Put(T, Trans(2, tkIncome, 0, 100, 1, 0, 50000), TransRecSize, EncodeTrans);
  TTransRec Odd = Trans(3, tkExpense, 0, 200, 1, 0, 20000);
  switch (D) {
    case TDamage::MainAct: Odd.MainActNo = 999; break;
    case TDamage::SubAct: Odd.SubActNo = 9; break;
    case TDamage::Group: Odd.GroupNo = 7; break;
    case TDamage::Book: Odd.BookNo = 5; break;
    default: break;
  }
  Put(T, Odd, TransRecSize, EncodeTrans);
  // Transfer half 4 names transaction 5 and book 1 in its main account and group fields, and half
  // 5 names 4 and book 0.
  Put(T, Trans(4, tkTransferTo, 0, 5, 0, 1, 30000), TransRecSize, EncodeTrans);
  C.Trans = 5;
  if (D != TDamage::TransferPartner) {
    // For TransferHalves the second half holds 20000 against the first's 30000.
    TTransRec From = Trans(5, tkTransferFrom, 1, 4, 0, 0, D == TDamage::TransferHalves ? 20000 : 30000);
    From.Date = 45004;  // the halves of a transfer share their date
    Put(T, From, TransRecSize, EncodeTrans);
    C.Trans = 6;
  }
  if (D == TDamage::NegativeCount) C.Trans = -1;
  if (D == TDamage::CountAboveStream) {
    // Five slots keep transactions 0 to 4; transaction 5 is cut off, and the count of 9 exceeds
    // the stream.
    T.resize(5 * TransRecSize);  // the transfer's second half is cut off with the stream
    C.Trans = 9;
  }

  std::string Counts(CountsRecSize, '\0');
  EncodeCounts(C, reinterpret_cast<unsigned char*>(Counts.data()));
  S[StreamName::FileInfo] = Counts;
  S[StreamName::FileSettings] = std::string(SettingsRecSize, '\0');
  // The comment stream ends in a zero byte after "damaged".
  S[StreamName::Comments] = std::string("damaged\0", 8);
  cfb::Storage Root;
  if (cfb::Storage::createFile(File, Root) != cfb::Result::Ok) throw std::runtime_error("create " + File);
  // Streams are created in the map's name order; any failed create or write throws with the
  // stream's name.
  for (const auto& [Name, Bytes] : S) {
    cfb::Stream St;
    if (Root.createStream(Name, St) != cfb::Result::Ok || St.write(Bytes.data(), Bytes.size()) != cfb::Result::Ok)
      throw std::runtime_error("stream " + Name);
  }
}
