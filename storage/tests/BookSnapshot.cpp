/*
 * Turns a book into a map from list tag plus record key to the record's encoded bytes, so two
 * books compare with one equality test. Snap walks the six lists in turn; FileSnap copies the
 * file, opens the copy through a test manager, snapshots it with its encoded settings and comment,
 * then closes and deletes the copy.
 */
#include "BookSnapshot.h"

#include <filesystem>
#include <stdexcept>

#include "TestBook.h"

namespace {
std::string KeyOf(const TTransRec& R) { return std::to_string(R.TransNo) + R.SplitLetter; }
std::string KeyOf(const TMainActRec& R) { return std::to_string(R.ActNo); }
// Sub account numbers repeat under different main accounts, so both go in the key, as in "200/1".
std::string KeyOf(const TSubActRec& R) { return std::to_string(R.MainActNo) + "/" + std::to_string(R.ActNo); }
std::string KeyOf(const TGroupRec& R) { return std::to_string(R.GroupNo); }
std::string KeyOf(const TCatRec& R) { return std::to_string(R.CatID); }
std::string KeyOf(const TBookRec& R) { return std::to_string(R.BookNo); }

template <class TList>
void SnapList(const TList& L, char Tag, TSnapshot& Out) {
  using TRec = typename TList::TRecord;
  for (const TRec* R : L.MasterList()) {
    std::string Bytes(TRecordLayout<TRec>::RecSize, '\0');
    TRecordLayout<TRec>::Encode(*R, reinterpret_cast<unsigned char*>(Bytes.data()));
    std::string& Slot = Out[std::string(1, Tag) + KeyOf(*R)];
    // A second record with the same key is appended after "|twice|" rather than replacing the
    // first, so a duplicate changes the snapshot.
    Slot += Slot.empty() ? Bytes : "|twice|" + Bytes;
  }
}
}  // namespace

TSnapshot Snap(const TBookLists& L) {
  TSnapshot S;
  SnapList(L.Trans, 'T', S);
  SnapList(L.MainActs, 'M', S);
  SnapList(L.SubActs, 'S', S);
  SnapList(L.Groups, 'G', S);
  SnapList(L.Cats, 'C', S);
  SnapList(L.Books, 'B', S);
  return S;
}

TSnapshot FileSnap(const std::string& Book) {
  const std::string Copy = Book + ".snap.qbk";
  std::filesystem::copy_file(Book, Copy, std::filesystem::copy_options::overwrite_existing);
  TTestManager T;
  if (!T.FM.Open(Copy, true)) throw std::runtime_error("cannot open a copy of " + Book);
  TSnapshot S = Snap(T.Lists);
  std::string Settings(SettingsRecSize, '\0');
  EncodeSettings(T.FM.Settings, reinterpret_cast<unsigned char*>(Settings.data()));
  S["settings"] = Settings;
  S["comment"] = T.FM.CommentText;
  T.FM.Close(true, false);
  std::filesystem::remove(Copy);
  return S;
}
