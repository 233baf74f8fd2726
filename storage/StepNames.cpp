/*
 * Names an undo step and works out its gate bits from the before and after images in a change
 * record. Each image's verb comes from which side is present: no before image is a new record, no
 * after image a deleted one, both an edit. Each per-list name function returns an empty string
 * when it cannot name the step. StepName then falls back to ContentName, which picks a name from
 * which lists the change touched. StepGateOps sets one bit per verb found in any list, plus bits
 * for settings, comment and reordering.
 */
#include "StepNames.h"

#include <set>

#include "BookRecords.h"

namespace {
enum TVerb { vNew, vDelete, vEdit };

template <class TRec>
TVerb VerbOf(const TSlotImage<TRec>& I) {
  // No before image means the slot held nothing before the step, so the record was added.
  if (!I.Before) return vNew;
  if (!I.After) return vDelete;
  return vEdit;
}

// One verb for images that all did the same, else an edit.
template <class TRec>
TVerb VerbOfAll(const std::vector<const TSlotImage<TRec>*>& Images) {
  // An empty list counts as an edit.
  if (Images.empty()) return vEdit;
  const TVerb First = VerbOf(*Images.front());
  for (const auto* I : Images)
    if (VerbOf(*I) != First) return vEdit;
  return First;
}

const char* Word(TVerb V) {
  switch (V) {
    case vNew: return "New ";
    case vDelete: return "Delete ";
    case vEdit: break;
  }
  return "Edit ";
}

template <class TRec>
const TRec& Shown(const TSlotImage<TRec>& I) {
  // The after image is preferred, so a deleted record is still named by what it was before.
  return I.After ? *I.After : *I.Before;
}

std::string Plural(std::size_t N, const char* One, const char* Many) {
  return std::to_string(N) + " " + (N == 1 ? One : Many);
}

std::string TransNumber(const TTransRec& R) {
  std::string Text = std::to_string(R.TransNo);
  // A split letter other than '0' is appended; number 2681 with letter 'b' gives "2681b".
  if (R.SplitLetter != '0') Text += R.SplitLetter;
  return Text;
}

template <class TRec>
std::vector<const TSlotImage<TRec>*> All(const TSlotImages<TRec>& S) {
  std::vector<const TSlotImage<TRec>*> Out;
  for (const auto& I : S.Images()) Out.push_back(&I);
  return Out;
}

std::string TransactionName(const TChangeRecord& C) {
  std::set<std::int32_t> Numbers;
  // A set, so the split lines sharing one number count as one transaction.
  for (const auto& I : C.Trans.Images()) Numbers.insert(Shown(I).TransNo);
  if (Numbers.empty()) return {};
  // Three distinct numbers give "Changes to 3 Transactions".
  if (Numbers.size() > 1) return "Changes to " + Plural(Numbers.size(), "Transaction", "Transactions");
  return Word(VerbOfAll(All(C.Trans))) + std::string("Transaction ") + std::to_string(*Numbers.begin());
}

std::string TransferName(const TChangeRecord& C) {
  std::vector<const TSlotImage<TTransRec>*> Halves;
  std::set<std::int32_t> Numbers;
  int ToHalves = 0;
  for (const auto& I : C.Trans.Images()) {
    const TTransRec& R = Shown(I);
    if (R.Kind != tkTransferFrom && R.Kind != tkTransferTo) continue;
    Halves.push_back(&I);
    Numbers.insert(R.TransNo);
    // Only To halves are counted, so a From and To pair of one transfer counts once.
    ToHalves += R.Kind == tkTransferTo;
  }
  if (Halves.empty()) return {};
  if (ToHalves > 1) return "Changes to " + Plural(static_cast<std::size_t>(ToHalves), "Transfer", "Transfers");
  // With at most one To half, the step is named by the smallest number among the halves.
  return Word(VerbOfAll(Halves)) + std::string("Transfer ") + std::to_string(*Numbers.begin());
}

std::string AccountName(const TChangeRecord& C) {
  const auto& Mains = C.MainActs.Images();
  const auto& Subs = C.SubActs.Images();
  if (Mains.size() == 1) {
    const auto& I = Mains.front();
    // A renumber is recognised only when both images exist and their account numbers differ.
    if (I.Before && I.After && I.Before->ActNo != I.After->ActNo)
      return "Renumber Main Account " + std::to_string(I.Before->ActNo) + " to " + std::to_string(I.After->ActNo);
    return Word(VerbOf(I)) + std::string("Main Account ") + std::to_string(Shown(I).ActNo);
  }
  if (Mains.empty() && Subs.size() == 1)
    return Word(VerbOf(Subs.front())) + std::string("Sub Account ") + Shown(Subs.front()).NumberText();
  if (Mains.empty() && !Subs.empty()) return "Changes to " + Plural(Subs.size(), "Sub Account", "Sub Accounts");
  if (!Mains.empty()) return "Changes to " + Plural(Mains.size(), "Main Account", "Main Accounts");
  return {};
}

std::string GroupName(const TChangeRecord& C) {
  const auto& G = C.Groups.Images();
  if (G.size() == 1) return Word(VerbOf(G.front())) + std::string("Group ") + Shown(G.front()).NumberText();
  if (G.size() > 1) return "Changes to " + Plural(G.size(), "Group", "Groups");
  return {};
}

std::string CategoryName(const TChangeRecord& C) {
  const auto& K = C.Cats.Images();
  if (K.size() == 1) return Word(VerbOf(K.front())) + std::string("Category ") + Shown(K.front()).Name;
  if (K.size() > 1) return "Changes to " + Plural(K.size(), "Category", "Categories");
  return {};
}

std::string BookName(const TChangeRecord& C) {
  const auto& B = C.Books.Images();
  if (B.size() == 1) return Word(VerbOf(B.front())) + std::string("Book ") + Shown(B.front()).Name;
  if (B.size() > 1) return "Changes to " + Plural(B.size(), "Book", "Books");
  // Books put in another order without any book record changing.
  if (C.OrderBefore[lkBooks] != C.OrderAfter[lkBooks]) return "Reorder Books";
  for (const auto& I : C.Trans.Images())
    if (Shown(I).Kind == tkOpenBal) return "Edit Opening Balance";
  return {};
}

std::string OptionsName(const TChangeRecord& C) {
  std::vector<std::string> Parts;
  if (C.SettingsBefore && C.SettingsAfter) {
    TFileSettings Before, After;
    DecodeSettings(reinterpret_cast<const unsigned char*>(C.SettingsBefore->data()), Before);
    DecodeSettings(reinterpret_cast<const unsigned char*>(C.SettingsAfter->data()), After);
    if (Before.Password != After.Password) Parts.push_back("Password");
    // The password is equalised so that the comparison below sees only the other settings.
    After.Password = Before.Password;
    if (!(Before == After)) Parts.push_back("Protection");
  }
  if (C.CommentAfter) Parts.push_back("Comment");
  if (Parts.empty()) return {};
  // Two parts, password and protection or either with a comment, give one general name.
  if (Parts.size() > 1) return "File Settings Change";
  return Parts.front() + " Change";
}

// Named from the records alone.
std::string ContentName(const TChangeRecord& C) {
  // Main and sub accounts count as one list.
  const bool Trans = C.Trans.Size() > 0, Accounts = C.MainActs.Size() + C.SubActs.Size() > 0,
             Groups = C.Groups.Size() > 0, Cats = C.Cats.Size() > 0, Books = C.Books.Size() > 0;
  const int Lists = Trans + Accounts + Groups + Cats + Books;
  if (Lists == 0) {
    std::string Name = OptionsName(C);
    return Name.empty() ? BookName(C) : Name;
  }
  if (Books) return BookName(C);  // a book deleted with its transactions, a new one with its opening balance
  // Transactions may ride along with accounts and still get an account name.
  if (Accounts && !Groups && !Cats) return AccountName(C);  // renumbering takes transactions along
  if (Lists == 1) {
    if (Trans) {
      std::string Name = TransferName(C);
      // More than two transaction images are named as transactions even when a transfer is among
      // them.
      return Name.empty() || C.Trans.Size() > 2 ? TransactionName(C) : Name;
    }
    if (Groups) return GroupName(C);
    if (Cats) return CategoryName(C);
  }
  // A mix of lists, for example groups with categories, falls back to a record count.
  return "Changes to " + Plural(C.RecordCount(), "Record", "Records");
}
}  // namespace

std::string StepName(const TChangeRecord& C, TStepKind Kind) {
  std::string Name;
  switch (Kind) {
    case skTransaction: Name = TransactionName(C); break;
    case skToggle:
      // A toggle is named only when exactly one transaction image exists and it has an after
      // image.
      if (C.Trans.Size() == 1 && C.Trans.Images().front().After) {
        const TTransRec& R = *C.Trans.Images().front().After;
        Name = (R.Enabled ? "Reconcile Transaction " : "Disable Transaction ") + TransNumber(R);
      }
      break;
    case skTransfer: Name = TransferName(C); break;
    case skReconcile:
      if (C.Trans.Size() > 0) Name = "Reconcile of " + Plural(C.Trans.Size(), "Transaction", "Transactions");
      break;
    case skImport: {
      std::set<std::int32_t> Lines;
      for (const auto& I : C.Trans.Images())
        if (!I.Before && I.After) Lines.insert(I.After->TransNo);
      if (!Lines.empty()) Name = "Import of " + Plural(Lines.size(), "line", "lines");
      break;
    }
    case skAccounts: Name = AccountName(C); break;
    case skGroups: Name = GroupName(C); break;
    case skCategories: Name = CategoryName(C); break;
    case skBooks: Name = BookName(C); break;
    case skOptions: Name = OptionsName(C); break;
    case skChange: break;
  }
  // Whatever the kind, an empty name is replaced by one from the records alone.
  return Name.empty() ? ContentName(C) : Name;
}

namespace {
template <class TRec>
void GateOf(const TSlotImages<TRec>& S, unsigned& Ops) {
  // Adding sets bit 1, deleting bit 0, editing bit 2.
  for (const auto& I : S.Images()) Ops |= 1u << (VerbOf(I) == vNew ? 1 : VerbOf(I) == vDelete ? 0 : 2);
}
}  // namespace

unsigned StepGateOps(const TChangeRecord& C) {
  unsigned Ops = 0;
  GateOf(C.Trans, Ops);
  GateOf(C.MainActs, Ops);
  GateOf(C.SubActs, Ops);
  GateOf(C.Groups, Ops);
  GateOf(C.Cats, Ops);
  GateOf(C.Books, Ops);
  if (C.SettingsAfter || C.CommentAfter) Ops |= 1u << 6;
  // Records put in another order (books reordered) without being added or deleted.
  const std::size_t Images[lkCount] = {C.Trans.Size(), C.MainActs.Size(), C.SubActs.Size(),
                                       C.Groups.Size(), C.Cats.Size(),    C.Books.Size()};
  for (int K = 0; K < lkCount; ++K)
    if (C.OrderBefore[K] != C.OrderAfter[K] && Images[K] == 0) Ops |= 1u << 2;
  return Ops;
}
