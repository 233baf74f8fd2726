/*
 * Derives names under the backups folder: a book's folder name from its stem and the low 32 bits
 * of a hash of its resolved path, and each copy's file name from the stem, a time and a sequence
 * number. ParseCopyFileName reverses CopyFileName, so a folder listing alone tells when each copy
 * was made.
 */
#include "BackupNames.h"

#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <system_error>

namespace fs = std::filesystem;

namespace {
// Only S is lowered, and only ASCII letters, so Tail must be given in lower case: "X.QBK" ends
// with ".qbk".
bool EndsWithNoCase(const std::string& S, const std::string& Tail) {
  if (S.size() < Tail.size()) return false;
  for (std::size_t I = 0; I < Tail.size(); ++I) {
    char C = S[S.size() - Tail.size() + I];
    if (C >= 'A' && C <= 'Z') C = static_cast<char>(C - 'A' + 'a');
    if (C != Tail[I]) return false;
  }
  return true;
}

// FNV-1a, 64 bits: stable across builds and machines, unlike std::hash.
std::uint64_t Fnv1a(const std::string& S) {
  std::uint64_t H = 14695981039346656037ull;
  for (unsigned char C : S) {
    H ^= C;
    H *= 1099511628211ull;
  }
  return H;
}
}  // namespace

// When absolute fails the path is used as given; when weakly_canonical fails too, the lexically
// normal form is returned, so "a/./b/../c" still gives "a/c".
std::string BookKeyPath(const std::string& Book) {
  std::error_code Ec;
  fs::path P = fs::absolute(fs::path(Book), Ec);
  if (Ec) P = fs::path(Book);
  fs::path C = fs::weakly_canonical(P, Ec);
  return (Ec ? P.lexically_normal() : C).string();
}

std::string BookStem(const std::string& Book) {
  std::string Name = fs::path(Book).filename().string();
  if (EndsWithNoCase(Name, ".qbk")) Name.resize(Name.size() - 4);
  // A name that is just ".qbk" would leave an empty stem; "book" is used then.
  return Name.empty() ? std::string("book") : Name;
}

std::string BackupFolderName(const std::string& Book) {
  char Hex[9];
  // Only the low 32 bits of the hash are printed, as eight zero-padded hex digits.
  std::snprintf(Hex, sizeof Hex, "%08x", static_cast<unsigned>(Fnv1a(BookKeyPath(Book)) & 0xFFFFFFFFu));
  std::string Stem = BookStem(Book);
  // Stem is never empty here, since BookStem gives "book" for an empty name.
  if (Stem[0] == '.') Stem[0] = '_';  // not a hidden folder
  return Stem + "-" + Hex;
}

std::string CopyFileName(const std::string& Stem, const TCivilTime& Stamp, int Sequence) {
  char Buf[48];
  std::snprintf(Buf, sizeof Buf, " %04d-%02d-%02d %02d-%02d-%02d", Stamp.Year, Stamp.Month, Stamp.Day, Stamp.Hour,
                Stamp.Minute, Stamp.Second);
  std::string Name = Stem + Buf;
  // Sequence 1 has no suffix; sequence 3 gives "Shop 2024-05-03 14-30-12-3.qbk".
  if (Sequence > 1) Name += "-" + std::to_string(Sequence);
  return Name + ".qbk";
}

bool ParseCopyFileName(const std::string& FileName, TCivilTime& Stamp, int& Sequence) {
  if (!EndsWithNoCase(FileName, ".qbk")) return false;
  const std::string Base = FileName.substr(0, FileName.size() - 4);
  // " YYYY-MM-DD HH-MM-SS" at the end of Base.
  auto TimeAtEnd = [](const std::string& B, TCivilTime& T) {
    // The time is 19 characters with a space before it, so Base needs at least 20 and that space
    // is at size minus 20.
    if (B.size() < 20 || B[B.size() - 20] != ' ') return false;
    const std::string Time = B.substr(B.size() - 19);
    // Position 13 is the mark between hour and minute; requiring '-' there refuses the colon form
    // that Parse also accepts.
    return Time[13] == '-' && TCivilTime::Parse(Time, T);
  };
  TCivilTime T;
  if (TimeAtEnd(Base, T)) {
    Stamp = T;
    Sequence = 1;
    return true;
  }
  // Then a sequence: "-" and up to five digits after the time.
  const std::size_t Dash = Base.find_last_of('-');
  // Size minus Dash above 6 would mean more than five digits, so stoi cannot overflow; no digits,
  // or anything but digits, after the dash means no copy name.
  if (Dash == std::string::npos || Dash + 1 == Base.size() || Base.size() - Dash > 6 ||
      Base.find_first_not_of("0123456789", Dash + 1) != std::string::npos)
    return false;
  const int Seq = std::stoi(Base.substr(Dash + 1));
  // The first copy of a second is written without a suffix, so "-0" and "-1" are refused and each
  // copy has exactly one name.
  if (Seq < 2 || !TimeAtEnd(Base.substr(0, Dash), T)) return false;
  Stamp = T;
  Sequence = Seq;
  return true;
}
