#pragma once
// The rollback journal of a book: before a change that rewrites records in place writes anything
// that counts, the records it will overwrite are written to a file beside the book (its folder,
// BaseName, ".~jn"), made durable with its folder; then the change is written and synced, and the
// journal is emptied (truncated and synced) and removed. Opening a book that has a journal puts the
// old records back (the change was cut short) or, when the book already holds every record as the
// change left it, only removes the journal.
//
// Format (ours; integers little-endian):
//   0   4  magic "QBJN"
//   4   4  version, 1
//   8   4  number of entries N
//   12  4  length L of the book's file name (the last part of its path: a journal beside
//          "Shop.qbk" with another name in it belongs to another file, e.g. "Shop.~bk")
//   16  L  the name, UTF-8
//   .. 24  counts record ("QB2FileInfo") before the change
//   .. 24  counts record after it
//   ..  8  digest of the change complete: FNV-1a 64 over the after bytes of every entry in order,
//          then the counts after
//   then N entries:
//       1  list (0 transactions, 1 main accounts, 2 sub accounts, 3 groups, 4 categories, 5 books)
//       3  zero
//       8  byte position of the record's slot in its stream
//       R  the slot's bytes before the change (R: the list's record size)
//   8  checksum: FNV-1a 64 over every byte before it. A journal that is shorter, longer, or whose
//      checksum does not match is damaged (torn by a power loss, or not ours) and never used.
// An empty file is no journal (one whose removal was cut short after it was emptied).
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

struct TJournalEntry {
  int List = 0;
  std::uint64_t Pos = 0;
  std::string Before;  // the slot's bytes before the change
  std::string After;   // and after it (only digested into the file)
};

struct TJournal {
  std::string BookName;
  std::string CountsBefore, CountsAfter;  // 24 bytes each
  std::uint64_t AfterDigest = 0;          // filled by decoding; EncodeJournal computes it
  std::vector<TJournalEntry> Entries;
};

std::uint64_t Fnv1a64(const void* Data, std::size_t Size, std::uint64_t Hash = 0xcbf29ce484222325ull);

// The record size of a list of the journal, 0 for a list number that does not exist.
std::size_t JournalRecordSize(int List);

std::string EncodeJournal(const TJournal& J);
enum class TJournalRead { Ok, Empty, Damaged };
// Entries come back without their After bytes; AfterDigest tells them.
TJournalRead DecodeJournal(const std::string& Bytes, TJournal& Out);
// The digest of a change complete, from the bytes each entry's slot holds and the counts record.
std::uint64_t JournalDigest(const std::vector<std::string>& SlotBytes, const std::string& Counts);
