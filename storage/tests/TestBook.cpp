/*
 * Helpers the storage tests share. They make a unique temporary folder, and read or write the raw
 * streams of a compound file through cfb. They fill a TBookLists with a small sample book, and
 * build a sample file through a TTestManager's file manager. They read a stream of a file that may
 * be held open by reading a copy. They also make multi-record edits the way the forms do. Each
 * edit helper holds one TChangeBatch for its whole body, so every NotifyChanged it makes falls
 * inside that one batch.
 */
#include "TestBook.h"

#include <gtest/gtest.h>
#include <stdlib.h>

#include <stdexcept>

#include "CfbStorage.h"
#include "ChangeBatch.h"

// In the test framework's temporary folder (TEST_TMPDIR or TMPDIR when set).
std::string MakeTempDir() {
  // mkdtemp replaces the trailing six X's in place and creates the folder, so Tmpl is the created
  // path on success.
  std::string Tmpl = ::testing::TempDir() + "qbstorage-XXXXXX";
  if (!mkdtemp(Tmpl.data())) throw std::runtime_error("mkdtemp in " + ::testing::TempDir());
  return Tmpl;
}

bool ReadRawStream(const std::string& File, const std::string& Stream, std::string& Out) {
  cfb::Storage Root;
  cfb::Stream S;
  // Cleared first so that any failure below leaves Out empty.
  Out.clear();
  if (cfb::Storage::openFile(File, cfb::OpenMode::ReadOnly, Root) != cfb::Result::Ok) return false;
  if (Root.openStream(Stream, S) != cfb::Result::Ok) return false;
  Out.resize(S.size());
  std::size_t Got = 0;
  // A short read counts as failure, as does any error result.
  return S.read(Out.data(), Out.size(), &Got) == cfb::Result::Ok && Got == Out.size();
}

// The streams are created in the map's key order; any failed create or write throws with the
// stream's name.
void WriteRawFile(const std::string& File, const std::map<std::string, std::string>& Streams) {
  cfb::Storage Root;
  if (cfb::Storage::createFile(File, Root) != cfb::Result::Ok) throw std::runtime_error("create " + File);
  for (const auto& [Name, Bytes] : Streams) {
    cfb::Stream S;
    if (Root.createStream(Name, S) != cfb::Result::Ok || S.write(Bytes.data(), Bytes.size()) != cfb::Result::Ok)
      throw std::runtime_error("stream " + Name);
  }
}

namespace {
// Builds one transaction and adds it to L.Trans. The Reference is derived from the number (No 3
// gives "Ref 3"). It returns the raw pointer, which stays valid while the list keeps the record.
TTransRec* AddTrans(TBookLists& L, std::int32_t No, TDateTime Date, int Kind, std::int32_t Main, std::int32_t Sub,
                    std::int16_t Group, std::int16_t Book, Currency Amount, const std::string& Details,
                    char Split = '0', bool Enabled = true) {
  auto R = std::make_unique<TTransRec>();
  R->TransNo = No;
  R->Date = Date;
  R->Kind = static_cast<std::uint8_t>(Kind);
  R->MainActNo = Main;
  R->SubActNo = Sub;
  R->GroupNo = Group;
  R->BookNo = Book;
  R->Amount = Amount;
  R->Details = Details;
  R->Reference = "Ref " + std::to_string(No);
  R->SplitLetter = Split;
  R->Enabled = Enabled;
  TTransRec* P = R.get();
  L.Trans.Add(std::move(R));
  return P;
}
}  // namespace

// Books are added last because each one needs the pointer to its opening-balance transaction made
// above.
void FillSampleBook(TBookLists& L) {
  L.Groups.NewGroup("General");
  L.Groups.NewGroup("Caf\xC3\xA9 \xE2\x82\xAC");  // "Café €"
  L.Cats.AddDefaults();
  L.Cats.AddCategory("Consulting", 1, 1, false);
  auto Main = [&](std::int32_t No, const char* Name, int Kind, std::int32_t Cat) {
    auto M = std::make_unique<TMainActRec>();
    M->ActNo = No;
    M->Name = Name;
    M->Kind = static_cast<std::uint8_t>(Kind);
    M->CatID = Cat;
    L.MainActs.Add(std::move(M));
  };
  Main(100, "Sales", 1, 0);
  Main(200, "Rent", 2, 6);
  auto Sub = [&](std::int32_t MainNo, std::int32_t No, const char* Name, int Kind) {
    auto S = std::make_unique<TSubActRec>();
    S->MainActNo = MainNo;
    S->ActNo = No;
    S->Name = Name;
    S->Kind = static_cast<std::uint8_t>(Kind);
    S->Address = "1 High St";
    S->Suburb = "Springfield";
    S->PostCode = "3000";
    S->State = "VIC";
    S->Phone = "03 9999 0000";
    S->Notes = "Na\xC3\xAFve notes";
    L.SubActs.Add(std::move(S));
  };
  Sub(100, 1, "Shop", 1);
  Sub(200, 1, "Landlord", 2);
  // One opening balance per book: number 0 (+1000000) for book 0 and number 1 (-2500000) for book
  // 1.
  TTransRec* OB0 = AddTrans(L, 0, 45000, tkOpenBal, 0, 0, 0, 0, 1000000, "");
  TTransRec* OB1 = AddTrans(L, 1, 45000, tkOpenBal, 0, 0, 0, 1, -2500000, "");
  AddTrans(L, 2, 45001, tkIncome, 100, 1, 0, 0, 150000, "Sale one");
  // Transaction 3 is split into parts A and B under one number; part B is disabled.
  AddTrans(L, 3, 45002, tkExpense, 200, 1, 1, 0, 70000, "Rent part", 'A');
  AddTrans(L, 3, 45002, tkExpense, 200, 1, 0, 0, 30000, "Rent part", 'B', false);
  // The transfer pair: each half's MainActNo holds the other half's TransNo (4 and 5).
  AddTrans(L, 4, 45003, tkTransferTo, 5, 0, 1, 0, 20000, "To savings");
  AddTrans(L, 5, 45003, tkTransferFrom, 4, 0, 0, 1, 20000, "From cheque");
  auto Book = [&](std::int32_t No, const char* Name, TTransRec* OB, std::int32_t Colour) {
    auto B = std::make_unique<TBookRec>();
    B->BookNo = No;
    B->Name = Name;
    B->OpenBal = OB;
    // The number is taken from the linked record, so the link and OpenBalNo agree.
    B->OpenBalNo = OB->TransNo;
    B->Colour = Colour;
    L.Books.Add(std::move(B));
  };
  Book(0, "Cheque", OB0, 0xFF0000);
  Book(1, "Savings", OB1, 0x00FF00);
}

void TTestManager::CreateSample(const std::string& Name) {
  if (!FM.NewFile(Name)) throw std::runtime_error("NewFile");
  // Each failing step throws, naming the step.
  if (!FM.Open(Name, true)) throw std::runtime_error("Open");
  // Replace the blank book's content by the sample (through the lists: write-through).
  while (Lists.Trans.Count()) Lists.Trans.Delete(0);
  while (Lists.Books.Count()) Lists.Books.Delete(0);
  while (Lists.Groups.Count()) Lists.Groups.Delete(0);
  while (Lists.Cats.Count()) Lists.Cats.Delete(0);
  // The deletes above go through the lists one record at a time, removing index 0 until each list
  // is empty.
  FillSampleBook(Lists);
  FM.AutoBackup = false;
  Prompts.Answers.push_back(mbNo);  // no backup
  if (!FM.Close(true, true)) throw std::runtime_error("Close");
}

#include <filesystem>

// The copy is removed before any throw, so no ".peek" file is left behind.
std::string StreamOfLockedFile(const std::string& File, const std::string& Stream) {
  std::string Copy = File + ".peek";
  std::filesystem::copy_file(File, Copy, std::filesystem::copy_options::overwrite_existing);
  std::string Out;
  bool Ok = ReadRawStream(Copy, Stream, Out);
  std::filesystem::remove(Copy);
  if (!Ok) throw std::runtime_error("no stream " + Stream);
  return Out;
}

TFileCounts CountsOfLockedFile(const std::string& File) {
  std::string B = StreamOfLockedFile(File, "QB2FileInfo");
  TFileCounts C;
  // A stream shorter than one counts record yields default TFileCounts instead of being decoded.
  if (B.size() >= CountsRecSize) DecodeCounts(reinterpret_cast<const unsigned char*>(B.data()), C);
  return C;
}

// Scans in master order and returns the first match, so for a split it is whichever part comes
// first.
int IndexOfTrans(const TBookLists& L, std::int32_t No) {
  for (int I = 0; I < L.Trans.Count(); ++I)
    if (L.Trans.Items(I).TransNo == No) return I;
  return -1;
}

// Expects transactions 4 and 5 to be present, as FillSampleBook makes them. Both get the same date
// and amount, so the pair stays matched.
void EditSampleTransfer(TBookLists& L, TDateTime Date, Currency Amount) {
  TChangeBatch Batch(L.Batch);
  for (std::int32_t No : {4, 5}) {
    const int I = IndexOfTrans(L, No);
    L.Trans.Items(I).Date = Date;
    L.Trans.Items(I).Amount = Amount;
    L.Trans.NotifyChanged(I);
  }
}

void EnableAllNormal(TBookLists& L, bool Enabled) {
  TChangeBatch Batch(L.Batch);
  for (int I = 0; I < L.Trans.Count(); ++I) {
    TTransRec& R = L.Trans.Items(I);
    // Non-normal records, and records already in the wanted state, are skipped, so only real
    // changes are notified.
    if (!R.IsNormal() || R.Enabled == Enabled) continue;
    R.Enabled = Enabled;
    L.Trans.NotifyChanged(I);
  }
}

// From must name an existing main account.
void RenumberMain(TBookLists& L, std::int32_t From, std::int32_t To) {
  TChangeBatch Batch(L.Batch);
  const int M = L.MainActs.IndexOfNo(From);
  L.MainActs.Items(M).ActNo = To;
  L.MainActs.NotifyChanged(M);
  for (int I = 0; I < L.SubActs.Count(); ++I)
    if (L.SubActs.Items(I).MainActNo == From) {
      L.SubActs.Items(I).MainActNo = To;
      // The sub account's link is pointed at the renumbered main record.
      L.SubActs.Items(I).MainAct = &L.MainActs.Items(M);
      L.SubActs.NotifyChanged(I);
    }
  for (int I = 0; I < L.Trans.Count(); ++I)
    if (L.Trans.Items(I).IsNormal() && L.Trans.Items(I).MainActNo == From) {
      L.Trans.Items(I).MainActNo = To;
      L.Trans.NotifyChanged(I);
    }
}
