/*
 * Converts the book's records between their in-memory structs and the fixed byte slots of the
 * file. Each Decode reads back the offsets its Encode writes. Numbers go as little-endian bytes
 * through memcpy. Texts pass through the Windows-1252 conversion in PutText, GetText and PoolText.
 * The pooled DecodeTrans serves loading and skips conversion for plain ASCII text.
 */
#include "BookRecords.h"

#include <algorithm>
#include <bit>
#include <cstring>

#include "Cp1252.h"

namespace {
// memcpy stores and loads at any offset, whatever its alignment, without reading through a cast
// pointer.
template <class T>
void Put(unsigned char* Out, std::size_t Off, T V) {
  std::memcpy(Out + Off, &V, sizeof V);  // little-endian host
}
template <class T>
T Get(const unsigned char* In, std::size_t Off) {
  T V;
  std::memcpy(&V, In + Off, sizeof V);
  return V;
}
static_assert(std::endian::native == std::endian::little, "records are little-endian");

// string[N] at Off: length byte, text, zeros.
void PutText(unsigned char* Out, std::size_t Off, std::size_t N, const std::string& Text) {
  // All N+1 bytes are zeroed first, so a short text leaves zeros after it: "Rent" in a string[20]
  // becomes length 4, the four letters, then 16 zeros.
  std::memset(Out + Off, 0, N + 1);
  // The conversion's returned count becomes the length byte.
  Out[Off] = static_cast<unsigned char>(Utf8ToCp1252(Text, reinterpret_cast<char*>(Out + Off + 1), N));
}
std::string GetText(const unsigned char* In, std::size_t Off, std::size_t N) {
  std::size_t Len = std::min<std::size_t>(In[Off], N);  // a length beyond the field is cut to it
  std::string S;
  Cp1252ToUtf8(reinterpret_cast<const char*>(In + Off + 1), Len, S);
  return S;
}
}  // namespace

void EncodeTrans(const TTransRec& R, unsigned char* Out) {
  // Zeroing first keeps padding at zero. TransNo takes 0-3, Date 4-11, Reference 12-32, zeros
  // 33-35, the account numbers 36-43, GroupNo and BookNo two bytes each at 44 and 46, Kind 48,
  // Amount 52-59, Details 60-315, Enabled 316, SplitLetter 317, zeros to 320.
  std::memset(Out, 0, TransRecSize);
  Put<std::int32_t>(Out, 0, R.TransNo);
  Put<double>(Out, 4, R.Date);
  PutText(Out, 12, 20, R.Reference);
  Put<std::int32_t>(Out, 36, R.MainActNo);
  Put<std::int32_t>(Out, 40, R.SubActNo);
  Put<std::int16_t>(Out, 44, R.GroupNo);
  Put<std::int16_t>(Out, 46, R.BookNo);
  Out[48] = R.Kind;
  Put<std::int64_t>(Out, 52, R.Amount);
  PutText(Out, 60, 255, R.Details);
  Out[316] = R.Enabled ? 1 : 0;
  Out[317] = static_cast<unsigned char>(R.SplitLetter);
}

namespace {
// Shared by both DecodeTrans overloads, which differ only in where the two texts are kept.
void DecodeTransNumbers(const unsigned char* In, TTransRec& R) {
  R.TransNo = Get<std::int32_t>(In, 0);
  R.Date = Get<double>(In, 4);
  R.MainActNo = Get<std::int32_t>(In, 36);
  R.SubActNo = Get<std::int32_t>(In, 40);
  R.GroupNo = Get<std::int16_t>(In, 44);
  R.BookNo = Get<std::int16_t>(In, 46);
  R.Kind = In[48];
  R.Amount = Get<std::int64_t>(In, 52);
  R.Enabled = In[316] != 0;
  R.SplitLetter = static_cast<char>(In[317]);
}

// Eight bytes at a time: every transaction loaded has two texts to look at.
bool IsAscii(const char* Bytes, std::size_t Len) {
  std::uint64_t Or = 0;
  std::size_t I = 0;
  // Any byte with its high bit set leaves that bit in Or; a 20-byte text is read as two 8-byte
  // words and then four single bytes, never past Len.
  for (; I + 8 <= Len; I += 8) Or |= Get<std::uint64_t>(reinterpret_cast<const unsigned char*>(Bytes), I);
  for (; I < Len; ++I) Or |= static_cast<unsigned char>(Bytes[I]);
  return (Or & 0x8080808080808080ull) == 0;
}

// string[N] at Off into a pool; text in plain ASCII (most of it) needs no conversion.
void PoolText(const unsigned char* In, std::size_t Off, std::size_t N, TTextPool& Pool, TCompactText& Field) {
  const std::size_t Len = std::min<std::size_t>(In[Off], N);
  const char* Bytes = reinterpret_cast<const char*>(In + Off + 1);
  // ASCII bytes are the same in Windows-1252 and UTF-8, so they are kept as they stand.
  if (IsAscii(Bytes, Len)) {
    Pool.Keep(std::string_view(Bytes, Len), Field);
    return;
  }
  // One buffer per thread is reused from record to record, cleared first so the previous record's
  // text does not remain.
  thread_local std::string Utf8;
  Utf8.clear();
  Cp1252ToUtf8(Bytes, Len, Utf8);
  Pool.Keep(Utf8, Field);
}
}  // namespace

void DecodeTrans(const unsigned char* In, TTransRec& R) {
  DecodeTransNumbers(In, R);
  R.Reference = GetText(In, 12, 20);
  R.Details = GetText(In, 60, 255);
}

void DecodeTrans(const unsigned char* In, TTransRec& R, TTextPool& Pool) {
  DecodeTransNumbers(In, R);
  PoolText(In, 12, 20, Pool, R.Reference);
  PoolText(In, 60, 255, Pool, R.Details);
}

void EncodeMainAct(const TMainActRec& R, unsigned char* Out) {
  // Name takes 4-44 with its length byte, Kind 45, then two zero bytes and CatID at 48.
  std::memset(Out, 0, MainActRecSize);
  Put<std::int32_t>(Out, 0, R.ActNo);
  PutText(Out, 4, 40, R.Name);
  Out[45] = R.Kind;
  Put<std::int32_t>(Out, 48, R.CatID);
}

void DecodeMainAct(const unsigned char* In, TMainActRec& R) {
  R.ActNo = Get<std::int32_t>(In, 0);
  R.Name = GetText(In, 4, 40);
  R.Kind = In[45];
  R.CatID = Get<std::int32_t>(In, 48);
}

void EncodeSubAct(const TSubActRec& R, unsigned char* Out) {
  // Text fields follow one another without alignment, each right after the N+1 bytes of the one
  // before: Address 52-102, Suburb 103-138, PostCode 139-145, and so on to Notes 248-503.
  std::memset(Out, 0, SubActRecSize);
  Put<std::int32_t>(Out, 0, R.ActNo);
  PutText(Out, 4, 40, R.Name);
  Out[45] = R.Kind;
  Put<std::int32_t>(Out, 48, R.MainActNo);
  PutText(Out, 52, 50, R.Address);
  PutText(Out, 103, 35, R.Suburb);
  PutText(Out, 139, 6, R.PostCode);
  PutText(Out, 146, 3, R.State);
  PutText(Out, 150, 40, R.Contact);
  PutText(Out, 191, 18, R.Phone);
  PutText(Out, 210, 18, R.Fax);
  PutText(Out, 229, 18, R.Mobile);
  PutText(Out, 248, 255, R.Notes);
}

void DecodeSubAct(const unsigned char* In, TSubActRec& R) {
  R.ActNo = Get<std::int32_t>(In, 0);
  R.Name = GetText(In, 4, 40);
  R.Kind = In[45];
  R.MainActNo = Get<std::int32_t>(In, 48);
  R.Address = GetText(In, 52, 50);
  R.Suburb = GetText(In, 103, 35);
  R.PostCode = GetText(In, 139, 6);
  R.State = GetText(In, 146, 3);
  R.Contact = GetText(In, 150, 40);
  R.Phone = GetText(In, 191, 18);
  R.Fax = GetText(In, 210, 18);
  R.Mobile = GetText(In, 229, 18);
  R.Notes = GetText(In, 248, 255);
}

void EncodeGroup(const TGroupRec& R, unsigned char* Out) {
  // Note starts at 45, right after Name's 41 bytes; 301-303 stay zero.
  std::memset(Out, 0, GroupRecSize);
  Put<std::int32_t>(Out, 0, R.GroupNo);
  PutText(Out, 4, 40, R.Name);
  PutText(Out, 45, 255, R.Note);
}

void DecodeGroup(const unsigned char* In, TGroupRec& R) {
  R.GroupNo = Get<std::int32_t>(In, 0);
  R.Name = GetText(In, 4, 40);
  R.Note = GetText(In, 45, 255);
}

void EncodeCat(const TCatRec& R, unsigned char* Out) {
  std::memset(Out, 0, CatRecSize);
  // CatID is two bytes here, which is why IsDeletedSlot reads an int16 for categories.
  Put<std::int16_t>(Out, 0, R.CatID);
  Put<std::int16_t>(Out, 2, R.ReportClass);
  PutText(Out, 4, 40, R.Name);
  Out[45] = R.Kind;
  Out[46] = R.IsDefault ? 1 : 0;
}

void DecodeCat(const unsigned char* In, TCatRec& R) {
  R.CatID = Get<std::int16_t>(In, 0);
  R.ReportClass = Get<std::int16_t>(In, 2);
  R.Name = GetText(In, 4, 40);
  R.Kind = In[45];
  R.IsDefault = In[46] != 0;
}

void EncodeBook(const TBookRec& R, unsigned char* Out) {
  std::memset(Out, 0, BookRecSize);
  Put<std::int32_t>(Out, 0, R.BookNo);
  PutText(Out, 4, 100, R.Name);
  // A linked opening balance supplies the number unless the book's own number is DeletedNo; then
  // the stored OpenBalNo is written.
  Put<std::int32_t>(Out, 108, R.OpenBal && R.BookNo != DeletedNo ? R.OpenBal->TransNo : R.OpenBalNo);
  Put<std::int32_t>(Out, 112, R.Colour);
}

void DecodeBook(const unsigned char* In, TBookRec& R) {
  R.BookNo = Get<std::int32_t>(In, 0);
  R.Name = GetText(In, 4, 100);
  R.OpenBalNo = Get<std::int32_t>(In, 108);
  R.Colour = Get<std::int32_t>(In, 112);
}

void EncodeSettings(const TFileSettings& S, unsigned char* Out) {
  std::memset(Out, 0, SettingsRecSize);
  PutText(Out, 0, 8, S.Password);
  // Each flag takes one byte; decoding takes any nonzero byte as set.
  Out[9] = S.ProtectOpening;
  Out[10] = S.ProtectDeleting;
  Out[11] = S.ProtectAdding;
  Out[12] = S.ProtectEditing;
  Out[13] = S.ProtectReports;
  Out[14] = S.ProtectPrinting;
  Out[15] = S.ProtectWorksheet;
}

void DecodeSettings(const unsigned char* In, TFileSettings& S) {
  S.Password = GetText(In, 0, 8);
  S.ProtectOpening = In[9] != 0;
  S.ProtectDeleting = In[10] != 0;
  S.ProtectAdding = In[11] != 0;
  S.ProtectEditing = In[12] != 0;
  S.ProtectReports = In[13] != 0;
  S.ProtectPrinting = In[14] != 0;
  S.ProtectWorksheet = In[15] != 0;
}

void EncodeCounts(const TFileCounts& C, unsigned char* Out) {
  // No memset is needed: the six int32 fields fill all 24 bytes.
  Put<std::int32_t>(Out, 0, C.Trans);
  Put<std::int32_t>(Out, 4, C.MainActs);
  Put<std::int32_t>(Out, 8, C.SubActs);
  Put<std::int32_t>(Out, 12, C.Groups);
  Put<std::int32_t>(Out, 16, C.Cats);
  Put<std::int32_t>(Out, 20, C.Books);
}

void DecodeCounts(const unsigned char* In, TFileCounts& C) {
  C.Trans = Get<std::int32_t>(In, 0);
  C.MainActs = Get<std::int32_t>(In, 4);
  C.SubActs = Get<std::int32_t>(In, 8);
  C.Groups = Get<std::int32_t>(In, 12);
  C.Cats = Get<std::int32_t>(In, 16);
  C.Books = Get<std::int32_t>(In, 20);
}

bool IsDeletedSlot(const unsigned char* Slot, std::size_t RecSize) {
  // The record size picks the width, which relies on CatRecSize, 48, differing from every other
  // record size.
  if (RecSize == CatRecSize) return Get<std::int16_t>(Slot, 0) == -1;
  return Get<std::int32_t>(Slot, 0) == DeletedNo;
}

std::string EncodeComment(const std::string& Text) {
  std::string Out = Utf8ToCp1252(Text);
  // The trailing zero ends the text for DecodeComment.
  Out.push_back('\0');
  return Out;
}

std::string DecodeComment(const std::string& Bytes) {
  std::size_t End = Bytes.find('\0');
  // Without a zero byte the whole stream is text; an empty stream gives an empty string.
  return Cp1252ToUtf8(std::string_view(Bytes).substr(0, End == std::string::npos ? Bytes.size() : End));
}
