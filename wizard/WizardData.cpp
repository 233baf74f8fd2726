/*
 * Reads the template accounts file line by line into a TWizardData. A line starting with '*'
 * becomes a new template, any other line is added as a sub account name of the last template, and
 * a line starting with '~' ends the reading. The first line that breaks the format stops the
 * reading, sets Error and keeps the templates read before it. The default category list serves two
 * purposes: it checks the category field, and a name's position in it gives its CatID.
 */
#include "WizardData.h"

#include <charconv>
#include <fstream>

#include "Helpers.h"

const std::vector<std::string>& DefaultCategoryNames() {
  static const std::vector<std::string> Names{"General Income",   "Other Income",    "Assets Sold", "Funds Injection",
                                              "Assets Purchased", "Stock Purchased", "Overheads",   "Wages",
                                              "Company Tax",      "Other Expenses",  "Funds Repayment"};
  return Names;
}

// Looks the name up by exact, case-sensitive comparison, and its position is the CatID. An unknown
// name gives 0, the same result as "General Income", so a caller cannot tell the two apart.
int DefaultCategoryID(const std::string& Name) {
  const auto& Names = DefaultCategoryNames();
  for (std::size_t I = 0; I < Names.size(); ++I)
    if (Names[I] == Name) return static_cast<int>(I);
  return 0;
}

namespace {
bool IsDefaultCategory(const std::string& Name) {
  for (const std::string& N : DefaultCategoryNames())
    if (N == Name) return true;
  return false;
}

// A decimal integer, nothing else (no blanks, no trailing text).
bool ParseInt(const std::string& Text, int& Value) {
  if (Text.empty()) return false;
  const char* End = Text.data() + Text.size();
  // from_chars accepts a leading '-' but skips no blanks. For example, "12" passes, while " 12"
  // and "12a" fail because Ptr stops before End.
  auto [Ptr, Ec] = std::from_chars(Text.data(), End, Value);
  return Ec == std::errc() && Ptr == End;
}

std::string LineError(int Line, const std::string& Why) {
  return "Wizdata.dat, line " + std::to_string(Line) + ": " + Why +
         ".  The template accounts after it are not offered.";
}
}  // namespace

TWizardData ParseWizardData(std::istream& In) {
  TWizardData D;
  std::string Line;
  int LineNo = 0;
  while (std::getline(In, Line)) {
    ++LineNo;
    // The '\r' is removed before any check, so a line "~\r" still ends the data and a last field
    // "Wages\r" still matches a category name.
    if (!Line.empty() && Line.back() == '\r') Line.pop_back();  // written on Windows
    if (!Line.empty() && Line[0] == '~') break;
    // An empty line is not a main account line, so once a template exists it is added as an empty
    // sub account name.
    if (Line.empty() || Line[0] != '*') {
      if (D.Templates.empty()) {
        D.Error = LineError(LineNo, "the first line must be a main account line (\"*name,number,kind,flag,category\")");
        break;
      }
      D.Templates.back().SubAccounts.push_back(Line);
      continue;
    }
    // Field numbers are counted after the leading '*'.
    const std::string_view Fields = std::string_view(Line).substr(1);
    TAccountTemplate T;
    T.Name = CommaField(Fields, 0);
    const std::string Number = CommaField(Fields, 1);
    // "-1" and "-2" would parse, so they are refused here; this keeps file templates apart from
    // typed-in and removed ones.
    if (!ParseInt(Number, T.TemplateNo) || T.TemplateNo == TypedInNo || T.TemplateNo == RemovedNo) {
      D.Error = LineError(LineNo, "the template number '" + Number + "' is not a number");
      break;
    }
    // Only "I" gives income (1); any other text gives expense (2).
    T.Kind = CommaField(Fields, 2) == "I" ? 1 : 2;
    T.Flag = CommaField(Fields, 3) == "T";
    T.Category = CommaField(Fields, 4);
    if (!IsDefaultCategory(T.Category)) {
      D.Error = LineError(LineNo, "'" + T.Category + "' is not a category name");
      break;
    }
    D.Templates.push_back(std::move(T));
  }
  return D;
}

TWizardData ReadWizardData(const std::string& Path) {
  // The file is opened in binary mode, so line endings reach the parser unchanged and are trimmed
  // there.
  std::ifstream In(Path, std::ios::binary);
  if (!In) {
    TWizardData D;
    D.Error = "Unable to read the template accounts file '" + Path + "'.  No template accounts are offered.";
    return D;
  }
  return ParseWizardData(In);
}
