/*
 * Wraps the file manager for the main window. The constructor builds, in order, the prompts (its
 * own TQtPrompts when none are given), the file manager, the write-through hooks, the undo history
 * and the password gate. A book adopted in memory overrides FileOpen, FileName, ReadOnly and
 * Changed without any file behind it. Each storage call runs inside a TOperationScope marked true.
 * Step and batch calls nest through depth counters, so only the outermost pair acts.
 */
#include "BookSession.h"

#include <exception>
#include <utility>

#include "BookLists.h"
#include "FileManager.h"
#include "Helpers.h"
#include "PasswordGate.h"
#include "QtPasswordAsker.h"
#include "QBApplication.h"
#include "QtPrompts.h"
#include "UndoHistory.h"

namespace {
// The gate asks for the stored password through the same prompts as the file manager (dialogs
// in the program, a script in tests); a new password always through the dialog.
class TPromptsAsker : public TPasswordAsker {
 public:
  // Holds the prompts by reference; the session owns both, and ownPrompts_ is destroyed after
  // asker_.
  explicit TPromptsAsker(TPrompts& p) : prompts_(p) {}
  bool AskPassword(const std::string& Stored) override { return prompts_.AskPassword(Stored); }
  // A new TQtPasswordAsker is made for each call.
  bool AskNewPassword(std::string& Password) override { return TQtPasswordAsker().AskNewPassword(Password); }

 private:
  TPrompts& prompts_;
};

TFileProtection ProtectionOf(const TFileSettings& s) {
  TFileProtection p;
  p.Password = s.Password;
  p.ProtectOpening = s.ProtectOpening;
  p.ProtectDeleting = s.ProtectDeleting;
  p.ProtectAdding = s.ProtectAdding;
  p.ProtectEditing = s.ProtectEditing;
  p.ProtectReports = s.ProtectReports;
  p.ProtectPrinting = s.ProtectPrinting;
  p.ProtectWorksheet = s.ProtectWorksheet;
  return p;
}
}  // namespace

TBookSession::TBookSession(TBookLists& lists, TPrompts* prompts) : lists_(lists) {
  if (!prompts) ownPrompts_ = std::make_unique<TQtPrompts>();
  prompts_ = prompts ? prompts : ownPrompts_.get();
  // The file manager needs *prompts_, so the prompts must be chosen first.
  fm_ = std::make_unique<TFileManager>(lists_, *prompts_);
  InstallWriteThrough();
  InstallTotalsHooks(lists_);
  history_ = std::make_unique<TUndoHistory>(lists_, *fm_);
  asker_ = std::make_unique<TPromptsAsker>(*prompts_);
  // The gate reads the file's settings only while a file is open; otherwise it gets a default
  // TFileProtection.
  SetPasswordGate([this] { return fm_->FileOpen ? ProtectionOf(fm_->Settings) : TFileProtection(); }, asker_.get());
}

TBookSession::~TBookSession() {
  // The gate's callback captures this, so it is removed before any member is destroyed.
  SetPasswordGate(nullptr, nullptr);
  history_.reset();  // stops recording before the file manager goes
}

// A memory book counts as open and read-only, and Changed is always false for it.
bool TBookSession::FileOpen() const { return memoryBook_ || fm_->FileOpen; }
QString TBookSession::FileName() const {
  return memoryBook_ ? memoryName_ : QString::fromStdString(fm_->FileName);
}
bool TBookSession::ReadOnly() const { return memoryBook_ || fm_->ReadOnly; }
bool TBookSession::Changed() const { return !memoryBook_ && fm_->Changed; }

QString TBookSession::BaseName() const {
  // The name as the file system spells it.
  return QString::fromStdString(BaseFileName(LongPathName(FileName().toStdString())));
}

int TBookSession::CheckFile(const QString& name) {
  // The same storage scope wraps each file manager call below.
  TOperationScope storage({}, true);
  return fm_->CheckFile(name.toStdString());
}
int TBookSession::CheckAndConvert(const QString& name) {
  TOperationScope storage({}, true);
  return fm_->CheckAndConvert(name.toStdString());
}
bool TBookSession::Open(const QString& name) {
  TOperationScope storage({}, true);
  return fm_->Open(name.toStdString(), true);
}

bool TBookSession::Close(bool clearLists, bool save) {
  // A memory book has no file to save; closing only clears the lists if asked and puts back the
  // write-through that AdoptLists removed.
  if (memoryBook_) {
    if (clearLists) lists_.Clear();
    memoryBook_ = false;
    memoryName_.clear();
    InstallWriteThrough();
    return true;
  }
  TOperationScope storage({}, true);
  return fm_->Close(clearLists, save);
}

int TBookSession::AskSaveReadOnly() { return memoryBook_ ? 0 : fm_->AskSaveReadOnly(); }

void TBookSession::AdoptLists(const QString& name) {
  // With write-through removed, edits to the adopted lists reach no file.
  fm_->RemoveWriteThrough();
  memoryBook_ = true;
  memoryName_ = name;
}

bool TBookSession::WorksheetLocked() const { return fm_->FileOpen && fm_->Settings.ProtectWorksheet; }

bool TBookSession::CheckPassword(int op) { return ::CheckPassword(op); }

void TBookSession::TransactionChanged(int masterIndex) {
  // A negative index is ignored.
  if (masterIndex >= 0) lists_.Trans.NotifyChanged(masterIndex);
}

void TBookSession::BeginStep() {
  // What was written outside any command is a step of its own.
  if (stepDepth_++ == 0) history_->Seal();
}

void TBookSession::EndStep(TStepKind kind) {
  // An EndStep with no open step is ignored.
  if (stepDepth_ > 0 && --stepDepth_ == 0) history_->Seal(kind);
}

bool TBookSession::CheckStepPassword(unsigned ops) {
  const TFileSettings& s = fm_->Settings;
  // Each pair links an op number to whether the file protects it; the array order picks the one
  // asked. Example: ops 0b110 with adding and editing protected asks for op 1 only and returns
  // that answer.
  const std::pair<int, bool> gates[] = {{0, s.ProtectDeleting}, {1, s.ProtectAdding}, {2, s.ProtectEditing},
                                        {6, !s.Password.empty()}};
  for (const auto& [op, protectedOp] : gates)
    if ((ops & (1u << op)) && protectedOp) return CheckPassword(op);
  return true;
}

void TBookSession::KeepInMemory() {
  // Applies only to an open, writable, file-backed book.
  if (fm_->FileOpen && !fm_->ReadOnly && !memoryBook_) fm_->KeepInMemory();
}

namespace {
template <class TList>
void MarkAsStorage(TList& list) {
  auto inner = list.OnChange;
  if (!inner) return;
  // The existing hook is wrapped so each call runs under a storage scope; a list with no hook
  // keeps none.
  list.OnChange = [inner](auto&&... args) {
    TOperationScope storage({}, true);
    inner(std::forward<decltype(args)>(args)...);
  };
}
}  // namespace

void TBookSession::InstallWriteThrough() {
  // The file manager's hooks must be in place before MarkAsStorage wraps them; in the other order
  // there would be nothing to wrap.
  fm_->InstallWriteThrough();
  MarkAsStorage(lists_.Trans);
  MarkAsStorage(lists_.MainActs);
  MarkAsStorage(lists_.SubActs);
  MarkAsStorage(lists_.Groups);
  MarkAsStorage(lists_.Cats);
  MarkAsStorage(lists_.Books);
  // A batch an exception cut short must not have its counts written: that would make half of a
  // confirmed change part of the file. The file goes read-only before the batch ends.
  const TChangeBatchHooks inner = lists_.Batch;
  lists_.Batch.Begin = [this, inner] {
    // The outermost Begin records how many exceptions are in flight at that moment.
    if (batchDepth_++ == 0) batchUncaught_ = std::uncaught_exceptions();
    TOperationScope storage({}, true);
    if (inner.Begin) inner.Begin();
  };
  lists_.Batch.End = [this, inner] {
    // At the outermost End, a higher count than at Begin means an exception is unwinding through
    // the batch.
    if (batchDepth_ > 0 && --batchDepth_ == 0 && std::uncaught_exceptions() > batchUncaught_) {
      KeepInMemory();
      NoteStorageFailure();
    }
    TOperationScope storage({}, true);
    if (inner.End) inner.End();
  };
}
