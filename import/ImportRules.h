#pragma once
// What the import remembers per book file, in the settings store: the rules that assign a
// statement line to an account, and the OFX FITIDs already imported into each book.
#include <cstdint>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "Statement.h"

struct TImportRule {
  std::string Pattern;       // text the description contains (case-insensitive), or a regex
  bool IsRegex = false;
  int MainActNo = 0;
  int SubActNo = 0;
  int GroupNo = -1;
};

class TImportRules {
 public:
  std::vector<TImportRule> Items;  // first match wins

  // The first rule matching Description, or nullptr. A bad regex never matches.
  const TImportRule* Match(const std::string& Description) const;
  // The first rule from index From on that matches, or -1 (the review skips rules whose account
  // is of the wrong kind for the line's sign).
  int MatchFrom(const std::string& Description, int From) const;

  // Kept under the program key, per book file (the file's absolute path).
  static TImportRules Load(const std::string& BookFile);
  bool Save(const std::string& BookFile) const;  // false when the store cannot be written

 private:
  // Patterns as matched: lower-cased text, or the compiled regex (null for a bad one), by
  // pattern, so a statement of thousands of lines compiles each rule once.
  struct TCompiled;
  mutable std::shared_ptr<std::map<std::string, std::shared_ptr<const TCompiled>>> Cache;
  const TCompiled& Compiled(const TImportRule& Rule) const;
};

// The bank numbers (OFX FITIDs, CAMT entry references) imported into each book, and the
// transaction each became: a transaction imported with a bank number is not taken for a later
// statement line that has another (the bank numbered them apart), while one typed or imported
// from a CSV file may be.
class TFitIdMemory {
 public:
  bool Seen(int BookNo, const std::string& FitId) const;
  void Add(int BookNo, const std::string& FitId, std::int32_t TransNo = 0);
  // Transaction TransNo of book BookNo was imported with a bank number.
  bool CameWithId(int BookNo, std::int32_t TransNo) const;

  bool Empty() const { return Ids.empty(); }

  static TFitIdMemory Load(const std::string& BookFile);
  bool Save(const std::string& BookFile) const;

 private:
  std::map<std::pair<int, std::string>, std::int32_t> Ids;  // 0: the transaction is not known
  std::set<std::pair<int, std::int32_t>> Transactions;
};

// Named CSV mappings ("profiles"), shared by all book files.
struct TCsvProfile {
  std::string Name;
  TCsvMapping Mapping;
};
std::vector<TCsvProfile> LoadCsvProfiles();
// Replaces every stored profile by Profiles; false when the store cannot be written.
bool SaveCsvProfiles(const std::vector<TCsvProfile>& Profiles);
