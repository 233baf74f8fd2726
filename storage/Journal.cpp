/*
 * Builds and parses the byte image of a book's rollback journal. EncodeJournal writes the header,
 * the book name, both counts records and a digest of the after state, then each entry's list,
 * position and before bytes, and ends with an FNV-1a checksum of everything before it.
 * DecodeJournal checks that trailing checksum first, then reads the fields in the same order
 * through TReader, so a short or padded file comes back Damaged instead of being read past its
 * end. After bytes are never stored: JournalDigest lets the opener compare the slots the book now
 * holds with AfterDigest.
 */
#include "Journal.h"

#include <cstring>

#include "BookRecords.h"

namespace {
constexpr char Magic[4] = {'Q', 'B', 'J', 'N'};
constexpr std::uint32_t Version = 1;

void PutU32(std::string& Out, std::uint32_t V) {
  for (int I = 0; I < 4; ++I) Out.push_back(static_cast<char>((V >> (8 * I)) & 0xFF));
}
void PutU64(std::string& Out, std::uint64_t V) {
  for (int I = 0; I < 8; ++I) Out.push_back(static_cast<char>((V >> (8 * I)) & 0xFF));
}

// Reads from a byte string without ever passing its end.
struct TReader {
  const std::string& S;
  std::size_t At = 0;
  bool Ok = true;
  bool Take(std::size_t N) {
    // Written as a subtraction so At + N cannot overflow; once a read fails, Ok stays false and
    // every later Uint or Bytes returns 0 or empty.
    if (!Ok || S.size() - At < N) return Ok = false;
    At += N;
    return true;
  }
  std::uint64_t Uint(int Bytes) {
    if (!Take(static_cast<std::size_t>(Bytes))) return 0;
    std::uint64_t V = 0;
    // Little-endian: the bytes 01 02 read with Bytes 2 give 0x0201.
    for (int I = 0; I < Bytes; ++I) V |= static_cast<std::uint64_t>(static_cast<unsigned char>(S[At - Bytes + I])) << (8 * I);
    return V;
  }
  std::string Bytes(std::size_t N) {
    if (!Take(N)) return {};
    return S.substr(At - N, N);
  }
};
}  // namespace

std::uint64_t Fnv1a64(const void* Data, std::size_t Size, std::uint64_t Hash) {
  const auto* P = static_cast<const unsigned char*>(Data);
  for (std::size_t I = 0; I < Size; ++I) {
    Hash ^= P[I];
    Hash *= 0x100000001b3ull;
  }
  return Hash;
}

std::size_t JournalRecordSize(int List) {
  static constexpr std::size_t Sizes[6] = {TransRecSize, MainActRecSize, SubActRecSize, GroupRecSize, CatRecSize, BookRecSize};
  // A list outside 0..5 gives 0, which DecodeJournal treats as damage.
  return List >= 0 && List < 6 ? Sizes[List] : 0;
}

std::uint64_t JournalDigest(const std::vector<std::string>& SlotBytes, const std::string& Counts) {
  // Starts from the default offset basis and chains the entries in order, then the counts, so
  // reordering the entries changes the digest.
  std::uint64_t H = Fnv1a64(nullptr, 0);
  for (const std::string& B : SlotBytes) H = Fnv1a64(B.data(), B.size(), H);
  return Fnv1a64(Counts.data(), Counts.size(), H);
}

std::string EncodeJournal(const TJournal& J) {
  std::string Out(Magic, sizeof Magic);
  PutU32(Out, Version);
  PutU32(Out, static_cast<std::uint32_t>(J.Entries.size()));
  PutU32(Out, static_cast<std::uint32_t>(J.BookName.size()));
  Out += J.BookName;
  Out += J.CountsBefore;
  Out += J.CountsAfter;
  std::vector<std::string> After;
  After.reserve(J.Entries.size());
  for (const TJournalEntry& E : J.Entries) After.push_back(E.After);
  PutU64(Out, JournalDigest(After, J.CountsAfter));
  for (const TJournalEntry& E : J.Entries) {
    Out.push_back(static_cast<char>(E.List));
    // Three zero bytes keep each entry header at 12 bytes.
    Out.append(3, '\0');
    PutU64(Out, E.Pos);
    Out += E.Before;
  }
  PutU64(Out, Fnv1a64(Out.data(), Out.size()));
  return Out;
}

TJournalRead DecodeJournal(const std::string& Bytes, TJournal& Out) {
  Out = TJournal{};
  if (Bytes.empty()) return TJournalRead::Empty;
  if (Bytes.size() < 8) return TJournalRead::Damaged;
  // Body is everything except the trailing 8-byte checksum.
  const std::size_t Body = Bytes.size() - 8;
  TReader Sum{Bytes, Body};
  if (Sum.Uint(8) != Fnv1a64(Bytes.data(), Body)) return TJournalRead::Damaged;
  TReader R{Bytes};
  if (R.Bytes(4) != std::string(Magic, sizeof Magic) || R.Uint(4) != Version) return TJournalRead::Damaged;
  const std::uint64_t Count = R.Uint(4);
  const std::uint64_t NameLen = R.Uint(4);
  if (!R.Ok || NameLen > Body) return TJournalRead::Damaged;
  Out.BookName = R.Bytes(static_cast<std::size_t>(NameLen));
  Out.CountsBefore = R.Bytes(CountsRecSize);
  Out.CountsAfter = R.Bytes(CountsRecSize);
  Out.AfterDigest = R.Uint(8);
  // Each entry takes at least 12 bytes, so a count above Body cannot be genuine; the check also
  // bounds the reserve.
  if (!R.Ok || Count > Body) return TJournalRead::Damaged;
  Out.Entries.reserve(static_cast<std::size_t>(Count));
  for (std::uint64_t I = 0; I < Count && R.Ok; ++I) {
    TJournalEntry E;
    E.List = static_cast<int>(R.Uint(1));
    R.Take(3);
    E.Pos = R.Uint(8);
    const std::size_t Size = JournalRecordSize(E.List);
    // With a record size of 64, a position of 128 is accepted and 130 is rejected.
    if (Size == 0 || E.Pos % Size != 0) return TJournalRead::Damaged;
    E.Before = R.Bytes(Size);
    Out.Entries.push_back(std::move(E));
  }
  // The reader must stop exactly at the checksum, so extra bytes after the last entry also mean
  // damage.
  if (!R.Ok || R.At != Body) return TJournalRead::Damaged;
  return TJournalRead::Ok;
}
