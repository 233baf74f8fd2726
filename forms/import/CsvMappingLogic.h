#pragma once
// What the CSV mapping dialog does without its widgets: the mapping being edited, the first rows
// of the file with each one's parsed date and amount (or why it does not parse), which column
// plays which part, and the named profiles.
#include <functional>
#include <string>
#include <vector>

#include "ImportRules.h"
#include "Statement.h"

enum TCsvColumnRole { crNone, crDate, crAmount, crDebit, crCredit, crReference, crDescription, crFlag };

struct TCsvPreviewRow {
  int Line = 0;             // the line of the file the row starts on
  std::vector<std::string> Cells;
  bool Header = false;      // one of the lines skipped before the data
  bool Parsed = false;      // Date and Amount hold the reader's result
  std::string Date, Amount; // as the book shows them
  std::string Error;        // why the reader refuses the row (the line will be refused)
  std::string Skip;         // why the row is no transaction (it will be skipped)
  std::string Note;         // what reading it changed (an amount rounded)
};

// Where the profiles are kept; the settings store unless a test gives its own.
struct TCsvProfileStore {
  std::function<std::vector<TCsvProfile>()> Load = LoadCsvProfiles;
  std::function<bool(const std::vector<TCsvProfile>&)> Save = SaveCsvProfiles;
};

class TCsvMappingLogic {
 public:
  static constexpr int PreviewRows = 20;

  explicit TCsvMappingLogic(std::string FileBytes, TCsvProfileStore Store = {});

  TCsvMapping Mapping;
  // Change Mapping, then Refresh: the rows are read again and parsed with the new mapping.
  void Refresh();
  // A whole mapping (a profile, the last one used): its amount columns say which way it reads.
  void SetMapping(const TCsvMapping& M);

  // One signed amount column, or a debit and a credit column.
  bool SignedAmount() const { return FSigned; }
  void SetSignedAmount(bool On);  // the columns move over: amount <-> debit

  const std::vector<TCsvPreviewRow>& Rows() const { return FRows; }
  int ColumnCount() const { return FColumns; }
  TCsvColumnRole RoleOf(int Column) const;
  // What keeps the mapping from being used (a column missing or beyond the file's), else empty.
  std::string Problem() const;
  // Data rows of the preview that the reader refuses, that it skips, that it reads.
  int ErrorCount() const;
  int SkipCount() const;
  int ParsedCount() const;
  // The mapping proposed from the file's header and data (ProposeCsvMapping), taken whole.
  void Propose();

  // Profiles, by name (compared exactly).
  std::vector<std::string> ProfileNames() const;
  bool LoadProfile(const std::string& Name);    // false when there is none of that name
  bool SaveProfile(const std::string& Name);    // adds or replaces; false: empty name or store failed
  bool DeleteProfile(const std::string& Name);  // false: none of that name or store failed

 private:
  std::string FBytes;
  TCsvProfileStore FStore;
  std::vector<TCsvProfile> FProfiles;
  std::vector<TCsvPreviewRow> FRows;
  int FColumns = 0;
  bool FSigned = true;
};
