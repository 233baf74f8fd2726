#pragma once
// The template accounts the new file wizard offers, read from Wizdata.dat.
//
// Format, line by line: "*name,number,kind,flag,category" starts a main account ("I" income,
// anything else expense; flag "T" true; category one of the eleven default category names);
// any other line is one sub account name of the main account above it; a line starting with "~"
// ends the data. The first line must be a main account line.
#include <istream>
#include <string>
#include <vector>

// Template numbers of accounts the user typed in: still in the tree, or removed again.
constexpr int TypedInNo = -1;
constexpr int RemovedNo = -2;

struct TAccountTemplate {
  std::string Name;
  int Kind = 1;             // 1 income, 2 expense
  std::string Category;     // a default category name; typed-in accounts: chosen on page 3
  bool InTree = false;      // among the selected accounts of page 2
  std::vector<std::string> SubAccounts;  // file order
  int TemplateNo = 0;       // from the file; TypedInNo / RemovedNo for typed-in accounts
  bool Flag = false;        // "T" in the fourth field; kept, no further effect
  bool TypedIn() const { return TemplateNo == TypedInNo; }
  bool FromFile() const { return TemplateNo != TypedInNo && TemplateNo != RemovedNo; }
};

struct TWizardData {
  std::vector<TAccountTemplate> Templates;
  // Empty when the whole file was read; otherwise one message naming the line that stopped the
  // reading (the templates before it are kept).
  std::string Error;
};

TWizardData ParseWizardData(std::istream& In);
// A file that cannot be opened gives no templates and a message naming it.
TWizardData ReadWizardData(const std::string& Path);

// The eleven default categories in their number order (CatID 0..10).
const std::vector<std::string>& DefaultCategoryNames();
// The CatID of a default category name; any other text gives 0.
int DefaultCategoryID(const std::string& Name);
