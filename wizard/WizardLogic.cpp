/*
 * Holds the state and rules of a six-page new-file wizard built on the template list. Page 2 marks
 * main accounts InTree and adds typed-in ones, page 3 gives typed-in accounts a category, page 4
 * edits SubTree (a sorted copy of the tree's main accounts and their sub accounts), page 5
 * collects books and page 6 the file name. Enter sets each page's starting state, while Next and
 * Back check the page and route around page 3 when nothing was typed in. Messages and
 * confirmations go through Prompts. BuildFile then writes SubTree and Books into a new file,
 * removing it again on failure.
 */
#include "WizardLogic.h"

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <memory>

#include "ChangeBatch.h"
#include "FileManager.h"
#include "FixedText.h"
#include "MoneyFormat.h"

namespace {
// Shown by Next on page 4 when any main account in SubTree has no sub accounts; any answer but Yes
// keeps the page.
const char* const ConfirmNoSubs =
    "Some of your Main Accounts don't have Sub Accounts.  This is OK, its easy to create new Sub Accounts later as "
    "you enter your transactions.\r\rDo you want to continue without creating Sub Accounts for each Main Account?";
const char* const ConfirmLooseChanges =
    "If you go back now you will loose the changes you have made on this page.  Do you want to go back now?";

// Income (1) sorts before expense (2), then names sort in byte order, so "Zinc" comes before
// "apple".
bool ByKindThenName(const TAccountTemplate& A, const TAccountTemplate& B) {
  if (A.Kind != B.Kind) return A.Kind < B.Kind;
  return A.Name < B.Name;
}
}  // namespace

// LoadError keeps the reading message so the caller can show it.
TWizardLogic::TWizardLogic(TWizardData Data, TPrompts& Prompts)
    : Templates(std::move(Data.Templates)), LoadError(std::move(Data.Error)), Prompts(Prompts) {}

// Capitalises only the first code point. ASCII a–z and Latin-1 0xE0–0xFE, except 0xF7, move down
// by 0x20, so "ébène" becomes "Ébène"; Pos then marks where the unchanged rest begins.
std::string TWizardLogic::UpperFirst(const std::string& Text) {
  if (Text.empty()) return Text;
  std::size_t Pos = 0;
  char32_t Ch = NextCodePoint(Text, Pos);
  if ((Ch >= U'a' && Ch <= U'z') || (Ch >= 0xE0 && Ch <= 0xFE && Ch != 0xF7)) Ch -= 0x20;
  std::string Out;
  AppendCodePoint(Out, Ch);
  return Out + Text.substr(Pos);
}

void TWizardLogic::InUse(const std::string& Name) {
  Prompts.ShowMessage(TMsgKind::Information, "The name '" + Name + "' is already being used");
}

// --- Navigation -------------------------------------------------------------------------------

void TWizardLogic::Enter(int NewPage) {
  // Page 3 opens on income only if a typed-in income account exists. Page 4 rebuilds SubTree only
  // while no edit is pending, so edits survive going on to page 5 and coming back.
  Page = NewPage;
  switch (Page) {
    case 2: Page2Kind = 1; break;
    case 3: Page3Kind = HasTypedIn(1) ? 1 : 2; break;
    case 4:
      if (!Page4Changed) BuildSubTree();
      break;
    default: break;
  }
}

// Pages 1 and 4 are always enabled; their checks happen in Next.
bool TWizardLogic::NextEnabled() const {
  switch (Page) {
    case 2: return !TreeAccounts().empty();
    case 3: return AllCategorised();
    case 5: return !Books.empty();
    case 6: return CanFinish();
    default: return true;
  }
}

TWizardLogic::TStep TWizardLogic::Next() {
  // NextEnabled is checked again, so a call made while the button should be disabled keeps the
  // page.
  if (!NextEnabled()) return stStay;
  switch (Page) {
    case 1:
      CompanyName = TrimText(CompanyName);
      Enter(2);
      return stMoved;
    // Page 3 is skipped when there are no typed-in accounts.
    case 2: Enter(HasTypedIn() ? 3 : 4); return stMoved;
    case 3: Enter(4); return stMoved;
    case 4: {
      const bool Bare = std::any_of(SubTree.begin(), SubTree.end(), [](const TSubTreeMain& M) { return M.Subs.empty(); });
      if (Bare && Prompts.Ask(TMsgKind::Confirmation, ConfirmNoSubs, mbYes | mbNo) != mbYes) return stStay;
      Enter(5);
      return stMoved;
    }
    case 5: Enter(6); return stMoved;
    // Page stays 6; building the file is left to the caller.
    case 6: return stFinish;
    default: return stStay;
  }
}

bool TWizardLogic::Back() {
  switch (Page) {
    case 2: Enter(1); return true;
    case 3: Enter(2); return true;
    case 4:
      // After a Yes the flag is cleared, so the next Enter(4) rebuilds SubTree and the page's
      // edits are dropped.
      if (Page4Changed) {
        if (Prompts.Ask(TMsgKind::Confirmation, ConfirmLooseChanges, mbYes | mbNo) != mbYes) return false;
        Page4Changed = false;
      }
      Enter(HasTypedIn() ? 3 : 2);
      return true;
    case 5: Enter(4); return true;
    case 6: Enter(5); return true;
    default: return false;
  }
}

// --- Page 1 and 2 -----------------------------------------------------------------------------

std::string TWizardLogic::RootCaption() const {
  // Uppercases every code point with the same rule as UpperFirst; an empty name gives the
  // placeholder caption.
  if (CompanyName.empty()) return "YOUR COMPANY";
  std::string Out;
  for (std::size_t Pos = 0; Pos < CompanyName.size();) {
    char32_t Ch = NextCodePoint(CompanyName, Pos);
    if ((Ch >= U'a' && Ch <= U'z') || (Ch >= 0xE0 && Ch <= 0xFE && Ch != 0xF7)) Ch -= 0x20;
    AppendCodePoint(Out, Ch);
  }
  return Out;
}

std::vector<int> TWizardLogic::ListTemplates() const {
  std::vector<int> Out;
  for (int I = 0; I < static_cast<int>(Templates.size()); ++I) {
    const TAccountTemplate& T = Templates[I];
    // Returns indexes of file templates of the current kind that are not yet in the tree, in file
    // order.
    if (T.FromFile() && !T.InTree && T.Kind == Page2Kind) Out.push_back(I);
  }
  return Out;
}

std::vector<int> TWizardLogic::TreeAccounts() const {
  std::vector<int> Out;
  for (int I = 0; I < static_cast<int>(Templates.size()); ++I)
    if (Templates[I].InTree && Templates[I].TemplateNo != RemovedNo) Out.push_back(I);
  // A stable sort keeps accounts of equal kind and name in index order.
  std::stable_sort(Out.begin(), Out.end(), [this](int A, int B) { return ByKindThenName(Templates[A], Templates[B]); });
  return Out;
}

bool TWizardLogic::HasTypedIn() const {
  return std::any_of(Templates.begin(), Templates.end(), [](const TAccountTemplate& T) { return T.TypedIn(); });
}

bool TWizardLogic::HasTypedIn(int Kind) const {
  return std::any_of(Templates.begin(), Templates.end(),
                     [Kind](const TAccountTemplate& T) { return T.TypedIn() && T.Kind == Kind; });
}

// The comparison ignores case and covers only the given kind, so an income and an expense account
// may share a name; Except skips the account being renamed.
bool TWizardLogic::NameInTree(const std::string& Name, int Kind, int Except) const {
  for (int I : TreeAccounts())
    if (I != Except && Templates[I].Kind == Kind && SameTextNoCase(Templates[I].Name, Name)) return true;
  return false;
}

// Each index is checked just before it is added, so of two templates with the same name only the
// first goes in. Skipped ones give no message; the return value counts those added.
int TWizardLogic::AddToTree(const std::vector<int>& Indexes) {
  int Added = 0;
  for (int I : Indexes) {
    if (I < 0 || I >= static_cast<int>(Templates.size())) continue;
    TAccountTemplate& T = Templates[I];
    if (T.InTree || !T.FromFile() || NameInTree(T.Name, T.Kind)) continue;
    T.InTree = true;
    ++Added;
  }
  return Added;
}

// Only file templates of the current page's kind may go back to the list.
bool TWizardLogic::CanDragBack(int Index) const {
  return Index >= 0 && Index < static_cast<int>(Templates.size()) && Templates[Index].FromFile() &&
         Templates[Index].Kind == Page2Kind;
}

void TWizardLogic::RemoveFromTree(int Index) {
  if (Index < 0 || Index >= static_cast<int>(Templates.size())) return;
  TAccountTemplate& T = Templates[Index];
  // A removed typed-in account becomes RemovedNo, so TypedIn and FromFile are both false. It is
  // never listed again and no longer counts for HasTypedIn or AllCategorised.
  if (T.TypedIn()) T.TemplateNo = RemovedNo;
  T.InTree = false;
}

void TWizardLogic::ClearTree() {
  // The index list is taken before any removal, so clearing InTree does not disturb the loop.
  for (int I : TreeAccounts()) RemoveFromTree(I);
}

bool TWizardLogic::AccountNameFree(const std::string& Name) {
  const std::string Text = TrimText(Name);
  if (!NameInTree(Text, Page2Kind)) return true;
  InUse(Text);
  return false;
}

bool TWizardLogic::SubNameFree(int Main, const std::string& Name) {
  const std::string Text = TrimText(Name);
  // An out-of-range Main counts as free; NewSub checks the range first.
  if (Main < 0 || Main >= static_cast<int>(SubTree.size()) || !SubNameInUse(SubTree[Main], Text, -1)) return true;
  InUse(Text);
  return false;
}

// A new account goes straight into the tree, of the page's current kind, with an empty category
// that page 3 must fill.
bool TWizardLogic::NewAccount(const std::string& Name) {
  const std::string Text = TrimText(Name);
  if (Text.empty() || !AccountNameFree(Text)) return false;
  TAccountTemplate T;
  T.Name = UpperFirst(Text);
  T.Kind = Page2Kind;
  T.InTree = true;
  T.TemplateNo = TypedInNo;
  Templates.push_back(std::move(T));
  return true;
}

bool TWizardLogic::RenameAccount(int Index, const std::string& Text) {
  if (Index < 0 || Index >= static_cast<int>(Templates.size()) || !Templates[Index].TypedIn()) return false;
  const std::string Name = TrimText(Text);
  // Text identical to the stored name is refused quietly. A case change passes: "wages" for
  // "Wages" is not a clash, because the account itself is skipped, and is stored again as "Wages".
  if (Name.empty() || Name == Templates[Index].Name) return false;
  if (NameInTree(Name, Templates[Index].Kind, Index)) {
    InUse(Name);
    return false;
  }
  Templates[Index].Name = UpperFirst(Name);
  return true;
}

std::vector<std::string> TWizardLogic::Description(int Index) const {
  std::vector<std::string> Out;
  if (Index < 0 || Index >= static_cast<int>(Templates.size())) return Out;
  Out.push_back(Templates[Index].Name);
  // Each sub account follows its main account, prefixed by four spaces and '-'.
  for (const std::string& S : Templates[Index].SubAccounts) Out.push_back("    -" + S);
  return Out;
}

// --- Page 3 -----------------------------------------------------------------------------------

const std::vector<std::string>& TWizardLogic::CategoriesFor(int Kind) {
  static const std::vector<std::string> Income{"General Income", "Other Income", "Assets Sold", "Funds Injection"};
  static const std::vector<std::string> Expense{"Assets Purchased", "Overheads",      "Stock Purchased",
                                                "Wages",            "Company Tax",    "Other Expenses",
                                                "Funds Repayment"};
  // These texts are all default category names, so a category set from them gets a real CatID in
  // FillFile.
  return Kind == 1 ? Income : Expense;
}

std::vector<int> TWizardLogic::Uncategorised() const {
  std::vector<int> Out;
  for (int I = 0; I < static_cast<int>(Templates.size()); ++I)
    if (Templates[I].TypedIn() && Templates[I].Kind == Page3Kind && Templates[I].Category.empty()) Out.push_back(I);
  std::stable_sort(Out.begin(), Out.end(), [this](int A, int B) { return Templates[A].Name < Templates[B].Name; });
  return Out;
}

std::vector<int> TWizardLogic::Categorised() const {
  std::vector<int> Out;
  for (int I = 0; I < static_cast<int>(Templates.size()); ++I)
    if (Templates[I].TypedIn() && !Templates[I].Category.empty()) Out.push_back(I);
  std::stable_sort(Out.begin(), Out.end(), [this](int A, int B) { return ByKindThenName(Templates[A], Templates[B]); });
  return Out;
}

void TWizardLogic::SetCategory(int Index, const std::string& Category) {
  // Only typed-in accounts take a category; the text is not checked against the lists.
  if (Index >= 0 && Index < static_cast<int>(Templates.size()) && Templates[Index].TypedIn())
    Templates[Index].Category = Category;
}

void TWizardLogic::ClearCategory(int Index) { SetCategory(Index, std::string()); }

bool TWizardLogic::AllCategorised() const {
  // Checks all kinds, so page 3's Next stays disabled while either kind still has an account
  // without a category.
  return std::none_of(Templates.begin(), Templates.end(),
                      [](const TAccountTemplate& T) { return T.TypedIn() && T.Category.empty(); });
}

// --- Page 4 -----------------------------------------------------------------------------------

void TWizardLogic::SortSubTree() {
  // Indexes into SubTree and into a main account's Subs change after each sort, so callers must
  // look positions up again after an add or rename.
  std::stable_sort(SubTree.begin(), SubTree.end(), [](const TSubTreeMain& A, const TSubTreeMain& B) {
    return A.Kind != B.Kind ? A.Kind < B.Kind : A.Name < B.Name;
  });
  for (TSubTreeMain& M : SubTree) std::stable_sort(M.Subs.begin(), M.Subs.end());
}

void TWizardLogic::BuildSubTree() {
  SubTree.clear();
  for (int I : TreeAccounts()) {
    TSubTreeMain M;
    M.Template = I;
    M.Name = Templates[I].Name;
    M.Kind = Templates[I].Kind;
    // Names and sub accounts are copied, so page 4 edits never touch Templates; Template keeps the
    // link used for the CatID.
    M.Subs = Templates[I].SubAccounts;
    SubTree.push_back(std::move(M));
  }
  SortSubTree();
  Page4Changed = false;
}

bool TWizardLogic::SubNameInUse(const TSubTreeMain& Main, const std::string& Name, int Except) const {
  for (int I = 0; I < static_cast<int>(Main.Subs.size()); ++I)
    if (I != Except && SameTextNoCase(Main.Subs[I], Name)) return true;
  return false;
}

bool TWizardLogic::NewSub(int Main, const std::string& Name) {
  if (Main < 0 || Main >= static_cast<int>(SubTree.size())) return false;
  const std::string Text = TrimText(Name);
  if (Text.empty() || !SubNameFree(Main, Text)) return false;
  SubTree[Main].Subs.push_back(UpperFirst(Text));
  // The sort happens after the append, so the new sub account's position is not its last one.
  SortSubTree();
  Page4Changed = true;
  return true;
}

void TWizardLogic::RemoveSub(int Main, int Sub) {
  if (Main < 0 || Main >= static_cast<int>(SubTree.size())) return;
  auto& Subs = SubTree[Main].Subs;
  if (Sub < 0 || Sub >= static_cast<int>(Subs.size())) return;
  Subs.erase(Subs.begin() + Sub);
  // A removal is lost by rebuilding the tree as much as an addition, so it counts as a change.
  Page4Changed = true;
}

bool TWizardLogic::RenameMain(int Main, const std::string& Text) {
  if (Main < 0 || Main >= static_cast<int>(SubTree.size())) return false;
  const std::string Name = TrimText(Text);
  // Renames change only the SubTree copy; a same-name clash is checked among main accounts of the
  // same kind.
  if (Name.empty() || Name == SubTree[Main].Name) return false;
  for (int I = 0; I < static_cast<int>(SubTree.size()); ++I)
    if (I != Main && SubTree[I].Kind == SubTree[Main].Kind && SameTextNoCase(SubTree[I].Name, Name)) {
      InUse(Name);
      return false;
    }
  SubTree[Main].Name = UpperFirst(Name);
  SortSubTree();
  Page4Changed = true;
  return true;
}

bool TWizardLogic::RenameSub(int Main, int Sub, const std::string& Text) {
  if (Main < 0 || Main >= static_cast<int>(SubTree.size())) return false;
  auto& Subs = SubTree[Main].Subs;
  if (Sub < 0 || Sub >= static_cast<int>(Subs.size())) return false;
  const std::string Name = TrimText(Text);
  if (Name.empty() || Name == Subs[Sub]) return false;
  if (SubNameInUse(SubTree[Main], Name, Sub)) {
    InUse(Name);
    return false;
  }
  Subs[Sub] = UpperFirst(Name);
  SortSubTree();
  Page4Changed = true;
  return true;
}

// --- Page 5 and 6 -----------------------------------------------------------------------------

TWizardBook TWizardLogic::NewBookDefaults() const {
  TWizardBook B;
  // A new book starts dated today; other fields keep TWizardBook's defaults.
  B.Date = Today();
  return B;
}

// An index of -1 tells EditBook to append.
bool TWizardLogic::AddBook(TWizardBook Book) { return EditBook(-1, std::move(Book)); }

bool TWizardLogic::BookNameFree(int Index, const std::string& Name) {
  const std::string Trimmed = TrimText(Name);
  // A book keeping its own exact name passes. For "Cash" renamed to "cash", the loop skips the
  // book itself, so it also passes.
  if (Index >= 0 && Index < static_cast<int>(Books.size()) && Trimmed == Books[Index].Name) return true;
  for (int I = 0; I < static_cast<int>(Books.size()); ++I)
    if (I != Index && SameTextNoCase(Books[I].Name, Trimmed)) {
      Prompts.ShowMessage(TMsgKind::Information, "The Book name '" + Trimmed + "' is already in use.  Please choose " +
                                                     "a different Book name.");
      return false;
    }
  return true;
}

bool TWizardLogic::EditBook(int Index, TWizardBook Book) {
  const bool New = Index < 0;
  if (!New && Index >= static_cast<int>(Books.size())) return false;
  Book.Name = TrimText(Book.Name);
  if (Book.Name.empty() || !BookNameFree(Index, Book.Name)) return false;
  // Any fraction is dropped, so 45123.75 becomes 45123.
  Book.Date = std::trunc(Book.Date);
  if (New) Books.push_back(std::move(Book));
  else Books[Index] = std::move(Book);
  return true;
}

void TWizardLogic::DeleteBook(int Index) {
  if (Index >= 0 && Index < static_cast<int>(Books.size())) Books.erase(Books.begin() + Index);
}

bool TWizardLogic::AllowedFileChar(char32_t Ch) {
  return std::u32string_view(U"\"*/:<>?\\|").find(Ch) == std::u32string_view::npos;
}

bool TWizardLogic::PlainFileName(const std::string& Name) {
  constexpr std::size_t MaxFileNameBytes = 255;  // what Linux file systems hold, ".qbk" included
  // The length is in bytes with room for ".qbk": a 251-byte name passes, and a 252-byte one (256
  // in all) fails.
  if (Name.empty() || Name.front() == '.' || Name.size() + 4 > MaxFileNameBytes) return false;
  for (std::size_t Pos = 0; Pos < Name.size();) {
    const char32_t Ch = NextCodePoint(Name, Pos);
    // Control characters below 0x20 and DEL are refused as well.
    if (Ch < 0x20 || Ch == 0x7F || !AllowedFileChar(Ch)) return false;
  }
  return true;
}

// Checks only for a non-empty name; the full checks run in CheckedPath.
bool TWizardLogic::CanFinish() const { return !TrimText(FileName).empty(); }

// An empty result means a message was shown. For example, folder "Books" and name "Shop" give
// "Books/Shop.qbk".
std::string TWizardLogic::CheckedPath(const std::string& BooksFolder) {
  const std::string Name = TrimText(FileName);
  if (!PlainFileName(Name)) {
    Prompts.ShowMessage(TMsgKind::Warning, "The filename '" + Name + "' is not valid.  " +
                                               "Please choose a different file name.");
    return std::string();
  }
  std::string Path = BooksFolder;
  if (!Path.empty() && Path.back() != '/') Path += '/';
  Path += Name + ".qbk";
  std::error_code Ec;
  // With the error-code form, a failed check counts as "does not exist".
  if (std::filesystem::exists(Path, Ec)) {
    Prompts.ShowMessage(TMsgKind::Warning, "The filename '" + Name + "' is already being used.  " +
                                               "Please choose a different file name.");
    return std::string();
  }
  return Path;
}

// --- Building the file ------------------------------------------------------------------------

bool TWizardLogic::BuildFile(TFileManager& FM, TBookLists& L, const std::string& Path) {
  std::error_code Ec;
  // This is taken before building, so a file that already existed is never removed.
  const bool Existed = std::filesystem::exists(Path, Ec);
  // Half a file would be taken for a file of the user's and block the name; only one made here
  // is removed.
  const auto Discard = [&] {
    // An open file is closed before its parts are removed.
    if (FM.FileOpen) FM.Close(true, false);
    if (Existed) return;
    // Removal errors are ignored through Ec.
    for (const std::string& Name : {Path, TFileManager::BackupName(Path), TFileManager::BackupTempName(Path),
                                    TFileManager::CompactTempName(Path)})
      std::filesystem::remove(Name, Ec);
  };
  bool Built = false;
  try {
    Built = FillFile(FM, L, Path);
  } catch (...) {
    // The partial file is removed first, then the exception goes on to the caller.
    Discard();
    throw;
  }
  if (!Built) Discard();
  return Built;
}

bool TWizardLogic::FillFile(TFileManager& FM, TBookLists& L, const std::string& Path) {
  // The progress bar stays quiet while the file is built.
  struct TQuiet {
    TFileManager& FM;
    std::function<void(int)> Saved;
    // The callback is restored in the destructor, so it comes back on every exit, including early
    // returns and exceptions.
    explicit TQuiet(TFileManager& F) : FM(F), Saved(std::move(F.ShowProgress)) { FM.ShowProgress = nullptr; }
    ~TQuiet() { FM.ShowProgress = std::move(Saved); }
  } Quiet(FM);

  // Failing to create or open the file returns false, and BuildFile then discards it.
  if (!FM.NewFile(Path) || !FM.Open(Path, true)) return false;
  {
    // The batch ends at this block's closing brace, before the file is closed below.
    TChangeBatch Batch(L.Batch);
    std::int32_t No = 0;
    bool FirstExpense = true;
    for (const TSubTreeMain& M : SubTree) {
      if (M.Kind == 1) {
        No += 100;
      } else if (FirstExpense) {
        // Expense accounts start on a fresh thousand, a clear gap after the income accounts.
        No = No % 1000 == 0 ? No + 1000 : No / 1000 * 1000 + 2000;
        FirstExpense = false;
      } else {
        No += 100;
      }
      auto Main = std::make_unique<TMainActRec>();
      Main->ActNo = No;
      Main->Name = CutToChars(M.Name, 40);
      Main->Kind = static_cast<std::uint8_t>(M.Kind);
      // A typed-in account gets its chosen category; a file template gets the category from the
      // file; a bad link gives 0.
      Main->CatID = M.Template >= 0 && M.Template < static_cast<int>(Templates.size())
                        ? DefaultCategoryID(Templates[M.Template].Category)
                        : 0;
      // The pointer is kept before ownership moves into the list, so sub accounts can point at
      // their main account.
      TMainActRec* MainRec = Main.get();
      L.MainActs.Add(std::move(Main));
      std::int32_t SubNo = 0;
      for (const std::string& S : M.Subs) {
        auto Sub = std::make_unique<TSubActRec>();
        // Sub account numbers restart at 1 under each main account.
        Sub->ActNo = ++SubNo;
        Sub->Name = CutToChars(S, 40);
        Sub->Kind = MainRec->Kind;
        Sub->MainActNo = No;
        Sub->MainAct = MainRec;
        L.SubActs.Add(std::move(Sub));
      }
    }
    L.MainActs.SortByID();
    L.SubActs.SortByID();

    for (std::size_t I = 0; I < Books.size(); ++I) {
      const TWizardBook& W = Books[I];
      // The first book reuses book 0 of the new file rather than adding a book.
      if (I == 0) {
        // The first book takes the place of the new file's own book and its opening balance.
        const int BookIndex = L.Books.IndexOfNo(0);
        if (BookIndex >= 0) {
          TBookRec& B = L.Books.Items(BookIndex);
          B.Name = W.Name;
          B.Colour = static_cast<std::int32_t>(W.Colour);
          L.Books.NotifyChanged(BookIndex);
        }
        for (int T = 0; T < L.Trans.Count(); ++T) {
          TTransRec& OB = L.Trans.Items(T);
          // Only the first opening balance of book 0 is changed.
          if (OB.Kind != tkOpenBal || OB.BookNo != 0) continue;
          OB.Date = W.Date;
          OB.Amount = W.Balance;
          L.Trans.NotifyChanged(T);
          break;
        }
      } else {
        auto Book = std::make_unique<TBookRec>();
        TBookRec& B = *Book;
        // The book and its opening balance point at each other, by number and by pointer.
        B.BookNo = L.Books.NextBookNo();
        B.Name = W.Name;
        B.Colour = static_cast<std::int32_t>(W.Colour);
        B.Shown = true;
        auto OB = std::make_unique<TTransRec>();
        OB->TransNo = L.Trans.NextTransNo();
        OB->Date = W.Date;
        OB->Kind = tkOpenBal;
        OB->BookNo = static_cast<std::int16_t>(B.BookNo);
        OB->Book = &B;
        OB->Amount = W.Balance;
        OB->Enabled = true;
        OB->SplitLetter = '0';
        B.OpenBalNo = OB->TransNo;
        B.OpenBal = OB.get();
        // The book reaches the file before its opening balance, so a file cut short between the
        // two never holds an opening balance of a book it does not know.
        L.Books.Add(std::move(Book));
        L.Trans.Add(std::move(OB));
      }
      L.Books.Renumber();
    }
    L.Trans.SortMasterByDate();
    L.Books.SortByID();
  }
  // A read-only file is never closed with saving, so the result is false and BuildFile discards
  // the file.
  const bool Written = !FM.ReadOnly;
  const bool SavedBackup = FM.AutoBackup;
  // Backup is forced on for this close only and then set back.
  FM.AutoBackup = true;
  const bool Closed = Written && FM.Close(true, true);
  FM.AutoBackup = SavedBackup;
  return Closed;
}
