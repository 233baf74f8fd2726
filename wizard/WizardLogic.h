#pragma once
// The new file wizard's rules and page state machine, without a window: the template accounts
// and the page 2 tree, the categories of typed-in accounts, the sub account tree, the books, the
// file name, next/back with their questions, and the building of the file. TFileWizard shows it.
#include <string>
#include <vector>

#include "BookLists.h"
#include "Prompts.h"
#include "Types.h"
#include "WizardData.h"

class TFileManager;

// A main account of the page 4 tree with its sub accounts (kept sorted).
struct TSubTreeMain {
  int Template = -1;  // index into Templates
  std::string Name;
  int Kind = 1;
  std::vector<std::string> Subs;
};

// A book of page 5; it becomes a book record with its opening balance when the file is built.
struct TWizardBook {
  std::string Name;
  TColor Colour = 0x008000;  // green
  TDateTime Date = 0;        // whole day
  Currency Balance = 0;
};

class TWizardLogic {
 public:
  TWizardLogic(TWizardData Data, TPrompts& Prompts);

  std::vector<TAccountTemplate> Templates;
  std::string LoadError;  // why reading the template file stopped early (shown once)

  // Navigation. Next on page 6 answers stFinish: the caller checks the name and builds the file.
  enum TStep { stStay, stMoved, stFinish };
  int Page = 1;
  TStep Next();
  bool Back();
  bool NextEnabled() const;
  bool BackEnabled() const { return Page > 1; }

  // Page 1.
  std::string CompanyName;
  std::string RootCaption() const;  // the company in upper case, "YOUR COMPANY" when empty

  // Page 2.
  int Page2Kind = 1;
  std::vector<int> ListTemplates() const;  // file templates of Page2Kind not in the tree, file order
  std::vector<int> TreeAccounts() const;   // by kind (income first), then name (ordinal)
  bool HasTypedIn() const;
  bool HasTypedIn(int Kind) const;
  // Adds the templates whose name is free among the tree's accounts of their kind; returns how many.
  int AddToTree(const std::vector<int>& Indexes);
  bool CanDragBack(int Index) const;  // a file template of the kind on show
  void RemoveFromTree(int Index);
  void ClearTree();
  bool NameInTree(const std::string& Name, int Kind, int Except = -1) const;
  // The name checks of the text input dialogs: false, with the message, when the name is taken.
  bool AccountNameFree(const std::string& Name);
  bool SubNameFree(int Main, const std::string& Name);
  // "&New": false (with the message when the name is in use) when nothing was added.
  bool NewAccount(const std::string& Name);
  // "&Rename" of a typed-in account; false when the old name stays.
  bool RenameAccount(int Index, const std::string& Text);
  std::vector<std::string> Description(int Index) const;  // name, then "    -" + each sub account

  // Page 3.
  int Page3Kind = 1;
  std::vector<int> Uncategorised() const;  // typed-in accounts of Page3Kind without a category
  std::vector<int> Categorised() const;    // every typed-in account with one, by kind then name
  static const std::vector<std::string>& CategoriesFor(int Kind);
  void SetCategory(int Index, const std::string& Category);
  void ClearCategory(int Index);
  bool AllCategorised() const;

  // Page 4.
  std::vector<TSubTreeMain> SubTree;
  bool Page4Changed = false;
  void BuildSubTree();
  bool NewSub(int Main, const std::string& Name);
  void RemoveSub(int Main, int Sub);
  bool RenameMain(int Main, const std::string& Text);
  bool RenameSub(int Main, int Sub, const std::string& Text);

  // Page 5.
  std::vector<TWizardBook> Books;
  TWizardBook NewBookDefaults() const;
  bool AddBook(TWizardBook Book);
  bool EditBook(int Index, TWizardBook Book);
  // The name check of the book dialog's OK: false, with the message, when another book of the
  // list (not Index; -1 for a new one) has the name; a book keeping its own name passes.
  bool BookNameFree(int Index, const std::string& Name);
  void DeleteBook(int Index);

  // Page 6.
  std::string FileName;
  static bool AllowedFileChar(char32_t Ch);
  // A name that makes one ordinary, visible file beside the others: no folder parts, no leading
  // dot (".." would climb out, ".x" hide the file), no control characters, and short enough for
  // the file system with ".qbk" added.
  static bool PlainFileName(const std::string& Name);
  bool CanFinish() const;
  // Books folder + name + ".qbk"; empty (after the warning) when the name is no plain file name
  // or that file exists.
  std::string CheckedPath(const std::string& BooksFolder);
  // Creates the file through the file manager and fills it (accounts, categories, books); false
  // when the file manager could not create, open, fill or close it. A file made here and left
  // half built is closed and removed (with its backup), so the next try starts clean.
  bool BuildFile(TFileManager& FM, TBookLists& L, const std::string& Path);

  // The first character in upper case.
  static std::string UpperFirst(const std::string& Text);

 private:
  TPrompts& Prompts;
  void Enter(int NewPage);
  void InUse(const std::string& Name);
  bool SubNameInUse(const TSubTreeMain& Main, const std::string& Name, int Except) const;
  void SortSubTree();
  bool FillFile(TFileManager& FM, TBookLists& L, const std::string& Path);
};
