/*
 * Matches statement descriptions against a book's ordered import rules, and keeps those rules, the
 * remembered bank numbers (FITIDs) and the CSV column mappings in the program's settings store.
 * Each rule's pattern is prepared once and cached by kind and text: a lower-cased string for
 * "contains", a case-insensitive regex for "regex". MatchFrom then walks Items in order and can
 * resume after a hit. Rules and bank numbers live under a key made from the book file's absolute
 * path, so each book file keeps its own; CSV profiles share one key. Saves write numbered values,
 * a count, then delete numbered values past the count.
 */
#include "ImportRules.h"

#include <filesystem>
#include <regex>
#include <sstream>

#include "ImportText.h"
#include "Registry.h"

// ---------------------------------------------------------------- matching

struct TImportRules::TCompiled {
  std::string Lower;                    // contains: the pattern lower-cased
  std::unique_ptr<const std::regex> Re;  // regex: null when the pattern does not compile
};

// The cache is made on first use. The "r:"/"c:" prefix keeps a pattern used both as contains and
// as regex in separate entries. A regex that fails to compile is cached too, with Re null, so it
// is not compiled again on every call.
const TImportRules::TCompiled& TImportRules::Compiled(const TImportRule& Rule) const {
  if (!Cache) Cache = std::make_shared<std::map<std::string, std::shared_ptr<const TCompiled>>>();
  const std::string Key = (Rule.IsRegex ? "r:" : "c:") + Rule.Pattern;
  auto It = Cache->find(Key);
  if (It != Cache->end()) return *It->second;
  auto C = std::make_shared<TCompiled>();
  if (Rule.IsRegex) {
    try {
      C->Re = std::make_unique<const std::regex>(Rule.Pattern, std::regex::ECMAScript | std::regex::icase);
    } catch (const std::regex_error&) {
      // A bad pattern never matches; the rules list shows it as it was typed.
    }
  } else {
    C->Lower = LowerAscii(TrimSpace(Rule.Pattern));
  }
  // The key was not found above, so this inserts. The returned reference points into the
  // shared_ptr's heap object, which stays put while the entry lives.
  return *Cache->emplace(Key, std::move(C)).first->second;
}

// Returns the first index at or after From (negative From counts as 0) whose pattern hits, else
// -1. Callers see every match in order with I = MatchFrom(Text, I + 1). The description is
// lower-cased at most once, and only when a contains rule is reached.
int TImportRules::MatchFrom(const std::string& Description, int From) const {
  std::string Lower;
  for (int I = std::max(From, 0); I < static_cast<int>(Items.size()); ++I) {
    const TImportRule& R = Items[I];
    const TCompiled& C = Compiled(R);
    if (R.IsRegex) {
      if (!C.Re) continue;
      try {
        // The regex sees the description as given; its icase flag handles letter case.
        if (std::regex_search(Description, *C.Re)) return I;
      } catch (const std::regex_error&) {
        // Too complex for this text (the library gives up): no match.
      }
    } else {
      if (C.Lower.empty()) continue;  // an empty pattern would match everything
      if (Lower.empty()) Lower = LowerAscii(Description);
      // An ASCII-lower-cased substring test: a pattern "  Tesco " is trimmed to "tesco" and
      // matches "TESCO STORES 12".
      if (Lower.find(C.Lower) != std::string::npos) return I;
    }
  }
  return -1;
}

// The first matching rule, or nullptr when none matches.
const TImportRule* TImportRules::Match(const std::string& Description) const {
  const int I = MatchFrom(Description, 0);
  return I < 0 ? nullptr : &Items[I];
}

// ---------------------------------------------------------------- the settings store

namespace {

// Key of a book file below the program key: the hex of its absolute path, so a path's slashes
// and letter case survive the store's key rules.
std::string BookKey(const std::string& BookFile) {
  std::error_code Ec;
  // weakly_canonical resolves "..", "." and links for the parts that exist, so one book reached by
  // different paths gets one key.
  std::filesystem::path P = std::filesystem::weakly_canonical(std::filesystem::absolute(BookFile, Ec), Ec);
  // When resolving fails, a purely lexical normal form still gives a stable key.
  if (Ec) P = std::filesystem::absolute(BookFile, Ec).lexically_normal();
  const std::string Path = P.string();
  static const char Hex[] = "0123456789abcdef";
  std::string Key = "\\Import\\Book Files\\";
  // Each byte becomes two lower-case hex digits, high nibble first, so the key holds only 0-9 and
  // a-f and is twice the path's length.
  for (unsigned char C : Path) {
    Key += Hex[C >> 4];
    Key += Hex[C & 15];
  }
  return Key;
}

// Null when the program key or the key below it cannot be opened. With Create false, a book that
// never saved anything gives null, and the loaders return empty results.
std::unique_ptr<TRegistry> OpenKeyBelowApp(const std::string& Below, bool Create) {
  std::unique_ptr<TRegistry> Reg;
  if (!OpenAppKey(Reg)) return nullptr;
  if (!Reg->OpenKey(std::string(AppKeyPath) + Below, Create)) return nullptr;
  return Reg;
}

// Always returns at least one part: "" gives one empty part, and "a,,b" gives three with an empty
// middle, so callers skip empty parts themselves.
std::vector<std::string> SplitOn(const std::string& Text, char Sep) {
  std::vector<std::string> Parts;
  std::string Cur;
  for (char C : Text) {
    if (C == Sep) {
      Parts.push_back(Cur);
      Cur.clear();
    } else {
      Cur += C;
    }
  }
  Parts.push_back(Cur);
  return Parts;
}

int ToInt(const std::string& Text, int Default) {
  try {
    std::size_t Used = 0;
    // The whole text must be used: "12x" gives Default, and so do "" and out-of-range values,
    // which make stoi throw.
    int V = std::stoi(Text, &Used);
    return Used == Text.size() ? V : Default;
  } catch (const std::exception&) {
    return Default;
  }
}

// Removes the numbered values From..Count-1 a longer list left behind.
void DropFrom(TRegistry& Reg, const std::string& Prefix, int From) {
  // Stops at the first missing number, so only a run of values right after the list is removed.
  for (int I = From; Reg.ValueExists(Prefix + std::to_string(I)); ++I) Reg.DeleteValue(Prefix + std::to_string(I));
}

}  // namespace

// A rule as one value: "contains" or "regex", main, sub, group, then the pattern (last, so it may
// hold any character but a line break).
TImportRules TImportRules::Load(const std::string& BookFile) {
  TImportRules Rules;
  auto Reg = OpenKeyBelowApp(BookKey(BookFile), false);
  if (!Reg) return Rules;
  // A missing count reads as 0: no rules.
  const int Count = Reg->ReadInteger("Rule Count").value_or(0);
  for (int I = 0; I < Count; ++I) {
    const auto Text = Reg->ReadString("Rule " + std::to_string(I));
    if (!Text) continue;
    std::vector<std::string> F = SplitOn(*Text, '\t');
    // Values that are missing or have fewer than five fields are skipped, so a rule's index in
    // Items can differ from its stored number.
    if (F.size() < 5) continue;
    TImportRule R;
    R.IsRegex = F[0] == "regex";
    R.MainActNo = ToInt(F[1], 0);
    R.SubActNo = ToInt(F[2], 0);
    // A missing or bad group reads as -1, "not assigned"; accounts read as 0.
    R.GroupNo = ToInt(F[3], -1);
    std::string Pattern = F[4];
    // The split cut at every tab, so the rest is joined again: "contains\t1\t2\t0\ta\tb" gives the
    // pattern "a\tb".
    for (std::size_t K = 5; K < F.size(); ++K) Pattern += '\t' + F[K];
    R.Pattern = Pattern;
    Rules.Items.push_back(std::move(R));
  }
  return Rules;
}

bool TImportRules::Save(const std::string& BookFile) const {
  auto Reg = OpenKeyBelowApp(BookKey(BookFile), true);
  if (!Reg) return false;
  // The plain path is stored beside the hex key, so the key can be told apart.
  bool Ok = Reg->WriteString("File", BookFile);
  for (std::size_t I = 0; I < Items.size(); ++I) {
    const TImportRule& R = Items[I];
    std::string Pattern = R.Pattern;
    // Line breaks become spaces, as the format allows none in the pattern.
    for (char& C : Pattern)
      if (C == '\n' || C == '\r') C = ' ';
    // Ok is and-ed after the write, so every rule is still written after a failure, and the result
    // is false if any write failed.
    Ok = Reg->WriteString("Rule " + std::to_string(I), std::string(R.IsRegex ? "regex" : "contains") + '\t' +
                                                           std::to_string(R.MainActNo) + '\t' + std::to_string(R.SubActNo) +
                                                           '\t' + std::to_string(R.GroupNo) + '\t' + Pattern) &&
         Ok;
  }
  Ok = Reg->WriteInteger("Rule Count", static_cast<int>(Items.size())) && Ok;
  // Removes rules a longer, earlier list left behind.
  DropFrom(*Reg, "Rule ", static_cast<int>(Items.size()));
  return Ok;
}

bool TFitIdMemory::Seen(int BookNo, const std::string& FitId) const {
  // An empty bank number is never seen.
  return !FitId.empty() && Ids.count({BookNo, FitId}) != 0;
}

void TFitIdMemory::Add(int BookNo, const std::string& FitId, std::int32_t TransNo) {
  if (FitId.empty()) return;
  // Adding again with TransNo 0 keeps the number already known. Only a non-zero number is put in
  // Transactions, which CameWithId reads.
  std::int32_t& No = Ids[{BookNo, FitId}];
  if (TransNo != 0) No = TransNo;
  if (No != 0) Transactions.insert({BookNo, No});
}

bool TFitIdMemory::CameWithId(int BookNo, std::int32_t TransNo) const { return Transactions.count({BookNo, TransNo}) != 0; }

// One value per book, "FITIDs <BookNo>", the ids one a line, each followed by a tab and the
// transaction it became when known; "FITID Books" lists the books.
TFitIdMemory TFitIdMemory::Load(const std::string& BookFile) {
  TFitIdMemory M;
  auto Reg = OpenKeyBelowApp(BookKey(BookFile), false);
  if (!Reg) return M;
  // Only books listed in "FITID Books" are read; entries that are not non-negative numbers are
  // skipped.
  for (const std::string& B : SplitOn(Reg->ReadString("FITID Books").value_or(""), ',')) {
    if (B.empty()) continue;
    const int BookNo = ToInt(B, -1);
    if (BookNo < 0) continue;
    for (const std::string& Id : SplitOn(Reg->ReadString("FITIDs " + B).value_or(""), '\n')) {
      // The last tab splits the id from its transaction number; a line without a tab is an id
      // whose transaction is unknown. Blank lines add nothing, since Add ignores an empty id.
      const std::size_t Tab = Id.rfind('\t');
      if (Tab == std::string::npos) M.Add(BookNo, Id);
      else M.Add(BookNo, Id.substr(0, Tab), ToInt(Id.substr(Tab + 1), 0));
    }
  }
  return M;
}

bool TFitIdMemory::Save(const std::string& BookFile) const {
  auto Reg = OpenKeyBelowApp(BookKey(BookFile), true);
  if (!Reg) return false;
  // A std::map, so "FITID Books" lists the book numbers in ascending order.
  std::map<int, std::string> ByBook;
  for (const auto& [Key, TransNo] : Ids) {
    std::string& Text = ByBook[Key.first];
    if (!Text.empty()) Text += '\n';
    Text += Key.second;
    if (TransNo != 0) Text += '\t' + std::to_string(TransNo);
  }
  bool Ok = Reg->WriteString("File", BookFile);
  std::string Books;
  for (const auto& [Book, Text] : ByBook) {
    Ok = Reg->WriteString("FITIDs " + std::to_string(Book), Text) && Ok;
    Books += (Books.empty() ? "" : ",") + std::to_string(Book);
  }
  return Reg->WriteString("FITID Books", Books) && Ok;
}

// ---------------------------------------------------------------- CSV profiles

namespace {

const char* const ProfilesKey = "\\Import\\CSV Profiles";

// A mapping as "name=value" fields separated by tabs; characters as their codes.
std::string MappingText(const TCsvMapping& M) {
  std::ostringstream S;
  // Separators are written as unsigned byte codes, so a tab or "=" as the delimiter cannot break
  // the tab-and-equals format; ";" is stored as 59.
  S << "delimiter=" << int(static_cast<unsigned char>(M.Delimiter)) << "\tskip=" << M.SkipLines
    << "\tdate=" << M.DateColumn << "\tdateformat=" << M.DateFormat << "\tamount=" << M.AmountColumn
    << "\tdebit=" << M.DebitColumn << "\tcredit=" << M.CreditColumn
    << "\tdecimal=" << int(static_cast<unsigned char>(M.DecimalSeparator))
    << "\tthousands=" << int(static_cast<unsigned char>(M.ThousandsSeparator)) << "\treference=" << M.ReferenceColumn
    << "\tdescription=" << M.DescriptionColumn << "\tcp1252=" << (M.Windows1252 ? 1 : 0) << "\tflag=" << M.FlagColumn
    << "\tmoneyout=" << (M.AmountsAreMoneyOut ? 1 : 0);
  return S.str();
}

TCsvMapping MappingFrom(const std::string& Text) {
  TCsvMapping M;
  for (const std::string& Field : SplitOn(Text, '\t')) {
    const std::size_t Eq = Field.find('=');
    // Fields without "=" and unknown names are ignored. Fields that are absent keep TCsvMapping's
    // defaults.
    if (Eq == std::string::npos) continue;
    const std::string Name = Field.substr(0, Eq), Value = Field.substr(Eq + 1);
    auto Int = [&](int Default) { return ToInt(Value, Default); };
    // A bad number falls back to the field's current value, but the delimiter falls back to ',',
    // the decimal to '.' and thousands to none.
    if (Name == "delimiter") M.Delimiter = static_cast<char>(Int(','));
    else if (Name == "skip") M.SkipLines = Int(M.SkipLines);
    else if (Name == "date") M.DateColumn = Int(M.DateColumn);
    else if (Name == "dateformat") M.DateFormat = Value;
    else if (Name == "amount") M.AmountColumn = Int(M.AmountColumn);
    else if (Name == "debit") M.DebitColumn = Int(M.DebitColumn);
    else if (Name == "credit") M.CreditColumn = Int(M.CreditColumn);
    else if (Name == "decimal") M.DecimalSeparator = static_cast<char>(Int('.'));
    else if (Name == "thousands") M.ThousandsSeparator = static_cast<char>(Int(0));
    else if (Name == "reference") M.ReferenceColumn = Int(M.ReferenceColumn);
    else if (Name == "description") M.DescriptionColumn = Int(M.DescriptionColumn);
    else if (Name == "cp1252") M.Windows1252 = Int(0) != 0;
    else if (Name == "flag") M.FlagColumn = Int(M.FlagColumn);
    else if (Name == "moneyout") M.AmountsAreMoneyOut = Int(0) != 0;
  }
  return M;
}

}  // namespace

std::vector<TCsvProfile> LoadCsvProfiles() {
  std::vector<TCsvProfile> Profiles;
  auto Reg = OpenKeyBelowApp(ProfilesKey, false);
  if (!Reg) return Profiles;
  const int Count = Reg->ReadInteger("Count").value_or(0);
  for (int I = 0; I < Count; ++I) {
    const auto Name = Reg->ReadString("Profile " + std::to_string(I));
    const auto Mapping = Reg->ReadString("Mapping " + std::to_string(I));
    // A profile missing its name or its mapping is skipped.
    if (!Name || !Mapping) continue;
    Profiles.push_back({*Name, MappingFrom(*Mapping)});
  }
  return Profiles;
}

bool SaveCsvProfiles(const std::vector<TCsvProfile>& Profiles) {
  auto Reg = OpenKeyBelowApp(ProfilesKey, true);
  if (!Reg) return false;
  bool Ok = true;
  for (std::size_t I = 0; I < Profiles.size(); ++I) {
    Ok = Reg->WriteString("Profile " + std::to_string(I), Profiles[I].Name) && Ok;
    Ok = Reg->WriteString("Mapping " + std::to_string(I), MappingText(Profiles[I].Mapping)) && Ok;
  }
  Ok = Reg->WriteInteger("Count", static_cast<int>(Profiles.size())) && Ok;
  // Names and mappings past the new count are removed separately, as each is its own numbered
  // value.
  DropFrom(*Reg, "Profile ", static_cast<int>(Profiles.size()));
  DropFrom(*Reg, "Mapping ", static_cast<int>(Profiles.size()));
  return Ok;
}
