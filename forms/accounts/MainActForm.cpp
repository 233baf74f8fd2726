/*
 * A dialog for browsing main accounts one at a time in number order and editing the sub accounts
 * under the one on show. Prepare sorts both lists and picks the starting records; ShowMain fills
 * the header panels and the selection list with that account's sub accounts, and a highlight
 * change loads the chosen sub account into detail fields that stay locked until Edit or New
 * unlocks them. SubIdx holds the sub-account state: an index into L.SubActs, -1 for none, or -2
 * for a new entry not yet saved. Each action that leaves the current entry first calls
 * ResolvePending to save or drop unsaved work. Flags set here tell ShowAccountEditor which lists
 * to recount once the dialog closes.
 */
#include "MainActForm.h"

#include <QFormLayout>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPushButton>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>

#include "AccountPrompts.h"
#include "AccountRules.h"
#include "ActSearchForm.h"
#include "CatForm.h"
#include "CentreOnWorkArea.h"
#include "DialogHelpers.h"
#include "FixedText.h"
#include "Helpers.h"
#include "MemoBox.h"
#include "NewMainActForm.h"
#include "SelectBoxes.h"

namespace {

// Shown by showEvent when the dialog opens with no main accounts, and by DeleteMainClicked after
// the last one is removed.
const char* const NoAccountsText = "There a no Accounts.  Click the 'New' button to create some";

// The length limit matches the length WriteFields cuts that field to.
QLineEdit* Edit(int MaxLength, QWidget* Parent) {
  auto* E = new QLineEdit(Parent);
  E->setMaxLength(MaxLength);
  return E;
}

// A sunken read-only label; plain text, so account and category names are never read as rich text.
QLabel* Panel(QWidget* Parent) {
  auto* P = new QLabel(Parent);
  P->setTextFormat(Qt::PlainText);
  P->setFrameStyle(QFrame::Panel | QFrame::Sunken);
  P->setMargin(3);
  return P;
}

}  // namespace

TMainActForm::TMainActForm(TBookLists& Lists, QWidget* Parent) : QDialog(Parent), L(Lists) {
  setWindowTitle("Accounts");
  NewBtn = new QPushButton("&New", this);
  NewBtn->setToolTip("Create a new Main Account");
  FindBtn = new QPushButton("&Find", this);
  FindBtn->setToolTip("Find an Account");
  EditBtn = new QPushButton("&Edit", this);
  EditBtn->setToolTip("Edit this Main Account");
  DeleteBtn = new QPushButton("&Delete", this);
  DeleteBtn->setToolTip("Delete this Main Account");
  CatBtn = new QPushButton("&Categories...", this);
  CatBtn->setToolTip("Create & edit Categories");
  BackBtn = new QToolButton(this);
  BackBtn->setArrowType(Qt::LeftArrow);
  BackBtn->setToolTip("Previous Main Account");
  ForwardBtn = new QToolButton(this);
  ForwardBtn->setArrowType(Qt::RightArrow);
  ForwardBtn->setToolTip("Next Main Account");
  // Auto-repeat lets a held arrow step through main accounts through repeated Navigate calls.
  for (QToolButton* B : {BackBtn, ForwardBtn}) {
    B->setAutoRepeat(true);
    B->setFixedSize(28, 28);
  }
  ActNoPanel = Panel(this);
  ActNoPanel->setMinimumWidth(70);
  ActNamePanel = Panel(this);
  ActCatPanel = Panel(this);

  SelectBox = new TActBox(this);
  SelectBox->SetSelectAllBtnWidth(0);
  SelectBox->SetNumberCaption("No.");
  SelectBox->SetNameCaption("Name");
  SelectBox->SetNumberBtnWidth(70);
  SelectBox->setMinimumWidth(250);
  NewSubBtn = new QPushButton("New Sub &Account", this);
  NewSubBtn->setToolTip("Create a new Sub Account");
  EditSubBtn = new QPushButton("Ed&it", this);
  EditSubBtn->setToolTip("Edit Sub Account");
  DelSubBtn = new QPushButton("Dele&te", this);
  DelSubBtn->setToolTip("Delete Sub Account");
  SubOKBtn = new QPushButton("&Save Changes", this);
  SubCancelBtn = new QPushButton("&Cance&l", this);

  DetailPanel = new QWidget(this);
  NumberLabel = new QLabel(DetailPanel);
  NameEdit = Edit(40, DetailPanel);
  auto* DetailLay = new QFormLayout(DetailPanel);
  DetailLay->addRow("Account Number", NumberLabel);
  DetailLay->addRow("Name", NameEdit);
  ContactPanel = new QWidget(this);
  ContactEdit = Edit(40, ContactPanel);
  AddressEdit = Edit(50, ContactPanel);
  SuburbEdit = Edit(35, ContactPanel);
  StateEdit = Edit(3, ContactPanel);
  PostCodeEdit = Edit(6, ContactPanel);
  PhoneEdit = Edit(18, ContactPanel);
  FaxEdit = Edit(18, ContactPanel);
  MobileEdit = Edit(18, ContactPanel);
  NotesMemo = new TMemoBox(ContactPanel, MemoChars::Notes);
  NotesMemo->setFixedHeight(60);
  auto* StateRow = new QHBoxLayout;
  StateRow->addWidget(StateEdit);
  StateRow->addWidget(new QLabel("Post #", ContactPanel));
  StateRow->addWidget(PostCodeEdit);
  StateRow->addStretch();
  StateEdit->setMaximumWidth(50);
  PostCodeEdit->setMaximumWidth(70);
  auto* ContactLay = new QFormLayout(ContactPanel);
  ContactLay->addRow("Contact", ContactEdit);
  ContactLay->addRow("Address", AddressEdit);
  ContactLay->addRow("Suburb", SuburbEdit);
  ContactLay->addRow("State", StateRow);
  ContactLay->addRow("Phone", PhoneEdit);
  ContactLay->addRow("Fax", FaxEdit);
  ContactLay->addRow("Mobile", MobileEdit);
  ContactLay->addRow("Notes", NotesMemo);

  OKBtn = new QPushButton("&OK", this);
  OKBtn->setDefault(true);
  CancelBtn = new QPushButton("&Cancel", this);
  HelpBtn = new QPushButton("&Help", this);
  // OK is the only default button; without auto-default on the others, Enter never presses
  // whichever button has focus.
  for (QPushButton* B : {NewBtn, FindBtn, EditBtn, DeleteBtn, CatBtn, NewSubBtn, EditSubBtn, DelSubBtn, SubOKBtn,
                         SubCancelBtn, CancelBtn, HelpBtn})
    B->setAutoDefault(false);
  // Made once and reused: NewMainClicked runs it in mode 0 and EditMainClicked in mode 1, reading
  // the answers back from its fields.
  MainDialog = new TNewMainActForm(L, this);

  auto* Top = new QHBoxLayout;
  for (QPushButton* B : {NewBtn, FindBtn, EditBtn, DeleteBtn, CatBtn}) Top->addWidget(B);
  Top->addStretch();
  auto* Panels = new QHBoxLayout;
  Panels->addWidget(BackBtn);
  Panels->addWidget(ActNoPanel);
  Panels->addWidget(ActNamePanel, 2);
  Panels->addWidget(ActCatPanel, 1);
  Panels->addWidget(ForwardBtn);
  auto* SubButtons = new QGridLayout;
  SubButtons->addWidget(NewSubBtn, 0, 0);
  SubButtons->addWidget(EditSubBtn, 0, 1);
  SubButtons->addWidget(DelSubBtn, 0, 2);
  SubButtons->addWidget(SubOKBtn, 1, 0, 1, 2);
  SubButtons->addWidget(SubCancelBtn, 1, 2);
  auto* Left = new QVBoxLayout;
  Left->addWidget(SelectBox, 1);
  Left->addLayout(SubButtons);
  auto* Right = new QVBoxLayout;
  Right->addWidget(DetailPanel);
  Right->addWidget(ContactPanel);
  Right->addStretch();
  auto* Middle = new QHBoxLayout;
  Middle->addLayout(Left);
  // The gap is where paintEvent draws the connector, whose bend sits 10 pixels right of the list.
  Middle->addSpacing(24);  // room for the connector to the selected sub account
  Middle->addLayout(Right, 1);
  auto* Bottom = new QHBoxLayout;
  Bottom->addStretch();
  for (QPushButton* B : {OKBtn, CancelBtn, HelpBtn}) Bottom->addWidget(B);
  auto* Lay = new QVBoxLayout(this);
  Lay->addLayout(Top);
  Lay->addLayout(Panels);
  Lay->addLayout(Middle, 1);
  Lay->addLayout(Bottom);
  resize(680, 470);

  connect(NewBtn, &QPushButton::clicked, this, [this] { NewMainClicked(); });
  connect(FindBtn, &QPushButton::clicked, this, [this] { FindClicked(); });
  connect(EditBtn, &QPushButton::clicked, this, [this] { EditMainClicked(); });
  connect(DeleteBtn, &QPushButton::clicked, this, [this] { DeleteMainClicked(); });
  connect(CatBtn, &QPushButton::clicked, this, [this] { CatClicked(); });
  connect(BackBtn, &QToolButton::clicked, this, [this] { Navigate(-1); });
  connect(ForwardBtn, &QToolButton::clicked, this, [this] { Navigate(1); });
  connect(NewSubBtn, &QPushButton::clicked, this, [this] { NewSubClicked(); });
  connect(EditSubBtn, &QPushButton::clicked, this, [this] { EditSubClicked(); });
  connect(DelSubBtn, &QPushButton::clicked, this, [this] { DeleteSubClicked(); });
  connect(SubOKBtn, &QPushButton::clicked, this, [this] { SaveSubClicked(); });
  connect(SubCancelBtn, &QPushButton::clicked, this, [this] { CancelSubClicked(); });
  connect(OKBtn, &QPushButton::clicked, this, [this] { OKClicked(); });
  connect(CancelBtn, &QPushButton::clicked, this, [this] { CancelClicked(); });
  connect(HelpBtn, &QPushButton::clicked, this, [] { ShowAccountHelp(10000); });
  connect(NameEdit, &QLineEdit::textChanged, this, [this] { NameTyped(); });
  SelectBox->OnSelectedPointChange() = [this] { SelectionMoved(); };
  // The list asks before moving its highlight; a Cancel in ResolvePending's prompt keeps the
  // highlight where it is.
  SelectBox->OnAllowChange() = [this](QObject*, bool& Allow) { Allow = ResolvePending(true); };
  // The form starts locked with the save buttons hidden; Prepare repeats this for a reused form.
  Lock(true);
  ShowSaveButtons(false);
}

// ---- showing -----------------------------------------------------------------------------

TMainActRec* TMainActForm::CurrentMain() const {
  // Null when MainIdx is out of range, which includes every case with no main accounts.
  return MainIdx >= 0 && MainIdx < L.MainActs.Count() ? &L.MainActs.Items(MainIdx) : nullptr;
}

// The row's text, not the stored record, so prompts name the pending entry or a name still being
// typed.
std::string TMainActForm::EntryText() const {
  const TSelectionItem* It = SelectBox->Item(SelectBox->HighlightedIndex());
  return It ? It->Name : std::string();
}

void TMainActForm::ShowMain() {
  // FieldsLoaded stays false while the list and fields are rebuilt, so NameTyped renames no rows
  // along the way.
  FieldsLoaded = false;
  // Clamps to the list: with 3 accounts, 5 becomes 2; with none, 0, and CurrentMain then returns
  // null.
  MainIdx = std::clamp(MainIdx, 0, std::max(0, L.MainActs.Count() - 1));
  TMainActRec* R = CurrentMain();
  for (QLabel* P : {ActNoPanel, ActNamePanel, ActCatPanel}) P->setVisible(R != nullptr);
  SelectBox->Clear();
  if (R) {
    const QString Style =
        QString("QLabel { background-color: %1; color: %2; font-weight: bold; }")
            .arg(KindColour(R->Kind).name(), KindTextColour(R->Kind).name());
    ActNoPanel->setText(Q("#" + std::to_string(R->ActNo)));
    ActNamePanel->setText(Q(R->Name));
    const TCatRec* Cat = L.Cats.FindPtr(static_cast<std::int16_t>(R->CatID));
    ActCatPanel->setText(Cat ? Q(Cat->Name) : QString());
    for (QLabel* P : {ActNoPanel, ActNamePanel, ActCatPanel}) P->setStyleSheet(Style);
    SelectBox->SetListColours(NoteColour(), KindColour(R->Kind), KindTextColour(R->Kind));
    SelectBox->BeginUpdate();
    for (TSubActRec* S : L.SubActs.MasterList())
      if (S->MainActNo == R->ActNo) SelectBox->AddItem(S, S->Name, true, S->ActNo, R->ActNo);
    SelectBox->EndUpdate();
  }
  // The list was rebuilt, so no sub account is selected until a caller picks one, usually through
  // SelectFirstSub.
  SubIdx = -1;
  SelSubNo = -1;
  ClearFields();
  FieldsLoaded = true;
  UpdateButtons();
  update();
}

void TMainActForm::UpdateButtons() {
  const bool Any = L.MainActs.Count() > 0;
  for (QPushButton* B : {FindBtn, EditBtn, DeleteBtn, NewSubBtn}) B->setEnabled(Any);
  // Editing or deleting a sub account is offered only while locked and only when the list has
  // rows.
  EditSubBtn->setEnabled(FieldsLocked && SelectBox->ItemCount() > 0);
  DelSubBtn->setEnabled(FieldsLocked && SelectBox->ItemCount() > 0);
  BackBtn->setEnabled(MainIdx > 0);
  // With no main accounts Count() - 1 is -1, so both arrows are disabled.
  ForwardBtn->setEnabled(MainIdx < L.MainActs.Count() - 1);
}

void TMainActForm::SelectFirstSub() {
  if (SelectBox->ItemCount() > 0)
    SelectBox->SetHighlightedIndex(0);
  else {
    SubIdx = -1;
    ClearFields();
  }
}

void TMainActForm::SelectSubByNumbers(std::int32_t MainNo, std::int32_t SubNo) {
  // A negative result means no row has these numbers; the first row is chosen instead.
  if (SelectBox->HighlightByNumbers(MainNo, SubNo) < 0) SelectFirstSub();
}

void TMainActForm::SelectionMoved() {
  update();  // the connector follows the selected row
  const TSelectionItem* It = SelectBox->Item(SelectBox->HighlightedIndex());
  // While a new entry is pending (SubIdx -2) highlight moves load nothing; rows without a record
  // are never loaded.
  if (!It || !It->Record || SubIdx == -2) return;
  const int Idx = L.SubActs.IndexOfNo(It->Number, It->SecondNumber);
  // Reselecting the record already loaded does not reload it, which would overwrite fields being
  // edited.
  if (Idx == SubIdx) return;
  SubIdx = Idx;
  SelSubNo = It->SecondNumber;
  LoadFields();
}

void TMainActForm::LoadFields() {
  // Nothing loads without a selected sub account, so the fields keep whatever they show.
  if (SubIdx < 0) return;
  const TSubActRec& R = L.SubActs.Items(SubIdx);
  FieldsLoaded = false;
  NumberLabel->setText(Q(std::to_string(R.MainActNo) + " - " + std::to_string(R.ActNo)));
  NameEdit->setText(Q(R.Name));
  ContactEdit->setText(Q(R.Contact));
  AddressEdit->setText(Q(R.Address));
  SuburbEdit->setText(Q(R.Suburb));
  StateEdit->setText(Q(R.State));
  PostCodeEdit->setText(Q(R.PostCode));
  PhoneEdit->setText(Q(R.Phone));
  FaxEdit->setText(Q(R.Fax));
  MobileEdit->setText(Q(R.Mobile));
  NotesMemo->setPlainText(Q(R.Notes));
  FieldsLoaded = true;
}

void TMainActForm::ClearFields() {
  // The earlier FieldsLoaded is restored afterwards; clearing NameEdit with it set would rename
  // the highlighted row through NameTyped.
  const bool Was = FieldsLoaded;
  FieldsLoaded = false;
  NumberLabel->clear();
  for (QLineEdit* E : {NameEdit, ContactEdit, AddressEdit, SuburbEdit, StateEdit, PostCodeEdit, PhoneEdit, FaxEdit,
                       MobileEdit})
    E->clear();
  NotesMemo->clear();
  FieldsLoaded = Was;
}

void TMainActForm::Lock(bool On) {
  FieldsLocked = On;
  DetailPanel->setEnabled(!On);
  ContactPanel->setEnabled(!On);
  if (On) {
    NameEdit->setStyleSheet("QLineEdit { background-color: rgb(249,249,196); color: black; border: none; }");
    ContactPanel->setStyleSheet(
        "QLineEdit, QPlainTextEdit { background-color: rgb(200,232,210); color: black; } QLabel { color: black; }");
    DetailPanel->setStyleSheet("QLabel { color: black; }");
  } else {
    NameEdit->setStyleSheet(QString());
    ContactPanel->setStyleSheet(QString());
    DetailPanel->setStyleSheet(QString());
  }
  // The list asks before changing rows only while unlocked, the only time edits can be pending.
  SelectBox->SetAskBeforeChange(!On);
  // Only locking refreshes the buttons; callers that unlock set the buttons they want themselves.
  if (On) UpdateButtons();
}

void TMainActForm::ShowSaveButtons(bool On) {
  SubOKBtn->setVisible(On);
  SubCancelBtn->setVisible(On);
}

void TMainActForm::NameTyped() {
  // Renames the highlighted row live while unlocked; cancelling or answering No later puts the
  // stored name back.
  if (FieldsLoaded && !FieldsLocked)
    SelectBox->RenameItem(SelectBox->HighlightedIndex(), TrimText(S(NameEdit->text())));
}

void TMainActForm::paintEvent(QPaintEvent* E) {
  QDialog::paintEvent(E);
  const TMainActRec* R = CurrentMain();
  const int Point = SelectBox->SelectedPoint();
  // Nothing is drawn without a main account, a selected point or a visible list.
  if (!R || Point < 0 || !SelectBox->isVisible()) return;
  // Connector from the selected sub account to its details.
  const QPoint From = SelectBox->mapTo(this, QPoint(SelectBox->width(), Point));
  const QPoint To = DetailPanel->mapTo(this, QPoint(0, NameEdit->geometry().center().y()));
  const int MidX = From.x() + 10;
  QPainter P(this);
  P.setRenderHint(QPainter::Antialiasing);
  // Kind 1 darkens the kind's colour by a factor of 150, every other kind by 110.
  QPen Pen(KindColour(R->Kind).darker(R->Kind == 1 ? 150 : 110), 3);
  P.setPen(Pen);
  // The line leaves the list's right edge, bends at MidX to the height of the name field and ends
  // at the detail panel; the triangle below points back at the row.
  P.drawPolyline(QPolygon({From + QPoint(6, 0), QPoint(MidX, From.y()), QPoint(MidX, To.y()), To - QPoint(4, 0)}));
  P.setPen(Qt::NoPen);
  P.setBrush(Pen.color());
  P.drawPolygon(QPolygon({From + QPoint(1, 0), From + QPoint(8, -5), From + QPoint(8, 5)}));
}

void TMainActForm::showEvent(QShowEvent* E) {
  QDialog::showEvent(E);
  // A zero timer shows the message after the dialog has appeared rather than before it opens.
  if (L.MainActs.Count() == 0)
    QTimer::singleShot(0, this, [] { AccountPrompts().Inform(NoAccountsText); });
}

void TMainActForm::Prepare(int MainIndex, int SubIndex) {
  // Flags and deleted rows are reset each time, so a form reused by FindAccountAndEdit starts
  // clean.
  MainResortFlag = SubResortFlag = CatRecomputeFlag = ChangedFlag = false;
  Deleted = TDeletedRows();
  // Browsing goes in number order: sort the master lists, keeping the records asked for.
  const TMainActRec* Main = MainIndex >= 0 && MainIndex < L.MainActs.Count() ? &L.MainActs.Items(MainIndex) : nullptr;
  const TSubActRec* Sub = SubIndex >= 0 && SubIndex < L.SubActs.Count() ? &L.SubActs.Items(SubIndex) : nullptr;
  L.MainActs.SortByID();
  L.SubActs.SortByID();
  MainIdx = Main ? L.MainActs.IndexOf(Main) : 0;
  // A sub account under a different main account wins: that main account is shown instead.
  if (Sub && (!Main || Sub->MainActNo != Main->ActNo)) MainIdx = L.MainActs.IndexOfNo(Sub->MainActNo);
  Lock(true);
  ShowSaveButtons(false);
  ShowMain();
  // The requested sub account is selected only if it belongs to the main account actually shown.
  if (Sub && CurrentMain() && Sub->MainActNo == CurrentMain()->ActNo)
    SelectSubByNumbers(Sub->MainActNo, Sub->ActNo);
  else
    SelectFirstSub();
  UpdateButtons();
  CentreOnWorkArea(this);
}

// ---- sub accounts -----------------------------------------------------------------------------

bool TMainActForm::FieldsDiffer(const TSubActRec& R) const {
  // The name is compared trimmed, as WriteFields stores it; the other fields are compared exactly
  // as typed.
  return TrimText(S(NameEdit->text())) != R.Name || S(ContactEdit->text()) != R.Contact ||
         S(AddressEdit->text()) != R.Address || S(SuburbEdit->text()) != R.Suburb ||
         S(StateEdit->text()) != R.State || S(PostCodeEdit->text()) != R.PostCode ||
         S(PhoneEdit->text()) != R.Phone || S(FaxEdit->text()) != R.Fax || S(MobileEdit->text()) != R.Mobile ||
         S(NotesMemo->toPlainText()) != R.Notes;
}

void TMainActForm::WriteFields(TSubActRec& R) const {
  // Each cut matches its edit's length limit; the notes are cut to 255 characters.
  R.Name = CutToChars(TrimText(S(NameEdit->text())), 40);
  R.Contact = CutToChars(S(ContactEdit->text()), 40);
  R.Address = CutToChars(S(AddressEdit->text()), 50);
  R.Suburb = CutToChars(S(SuburbEdit->text()), 35);
  R.State = CutToChars(S(StateEdit->text()), 3);
  R.PostCode = CutToChars(S(PostCodeEdit->text()), 6);
  R.Phone = CutToChars(S(PhoneEdit->text()), 18);
  R.Fax = CutToChars(S(FaxEdit->text()), 18);
  R.Mobile = CutToChars(S(MobileEdit->text()), 18);
  R.Notes = CutToChars(S(NotesMemo->toPlainText()), 255);
}

void TMainActForm::RemovePendingEntry() {
  // The pending entry is the only row without a record; the first such row found is removed.
  for (int I = 0; I < SelectBox->ItemCount(); ++I)
    if (!SelectBox->Item(I)->Record) {
      SelectBox->DeleteItem(I);
      break;
    }
  SubIdx = -1;
}

bool TMainActForm::CreatePendingSub() {
  TMainActRec* Main = CurrentMain();
  const std::string Name = TrimText(S(NameEdit->text()));
  // A non-empty error rejects the name; the name field gets focus with its text selected for
  // retyping, and the form stays unlocked.
  const std::string Error = SubNameError(L.SubActs, Main->ActNo, Name);
  if (!Error.empty()) {
    AccountPrompts().Inform(Error);
    NameEdit->setFocus();
    NameEdit->selectAll();
    return false;
  }
  auto Rec = std::make_unique<TSubActRec>();
  WriteFields(*Rec);
  Rec->MainActNo = Main->ActNo;
  Rec->MainAct = Main;
  // PendingNo is the number NewSubClicked reserved and already showed in NumberLabel.
  Rec->ActNo = PendingNo;
  Rec->Kind = Main->Kind;
  Rec->InSelection = true;
  TSubActRec* Raw = Rec.get();
  // L.SubActs takes ownership; Raw still finds the new record after the sort moves it.
  L.SubActs.Add(std::move(Rec));
  L.SubActs.SortByID();
  SubResortFlag = ChangedFlag = true;
  // The list again, with the new record in place of the pending entry.
  SubIdx = -1;
  const int Keep = MainIdx;
  ShowMain();
  MainIdx = Keep;
  SelectSubByNumbers(Raw->MainActNo, Raw->ActNo);
  ShowSaveButtons(false);
  Lock(true);
  return true;
}

bool TMainActForm::SaveExistingSub() {
  TSubActRec& R = L.SubActs.Items(SubIdx);
  const std::string Name = TrimText(S(NameEdit->text()));
  // The duplicate-name check runs only when the name really changed; a change of case alone would
  // otherwise be rejected against itself.
  if (Name != R.Name && !SameTextNoCase(Name, R.Name)) {
    const std::string Error = SubNameError(L.SubActs, R.MainActNo, Name);
    if (!Error.empty()) {
      AccountPrompts().Inform(Error);
      NameEdit->setFocus();
      NameEdit->selectAll();
      return false;
    }
  }
  SelectBox->RenameItem(SelectBox->HighlightedIndex(), Name);
  WriteFields(R);
  L.SubActs.NotifyChanged(SubIdx);
  ChangedFlag = true;
  ShowSaveButtons(false);
  Lock(true);
  return true;
}

bool TMainActForm::ResolvePending(bool FromNewOrList) {
  (void)FromNewOrList;  // a saved new sub account always refills the list (see CreatePendingSub)
  // Locked means nothing can be pending, so the change is allowed at once.
  if (FieldsLocked) return true;
  const QString Trimmed = Q(TrimText(S(NameEdit->text())));
  // Trims the field itself so the prompt, the list row and the saved name agree.
  if (NameEdit->text() != Trimmed) NameEdit->setText(Trimmed);
  // Pending new entry: Yes creates it and fails if the name is rejected, No drops the entry,
  // Cancel keeps it and stops the caller.
  if (SubIdx == -2) {
    switch (AccountPrompts().Confirm("Save New Sub Account  - '" + EntryText() + "'", true)) {
      case TAskResult::Cancel: return false;
      case TAskResult::No:
        RemovePendingEntry();
        ShowSaveButtons(false);
        Lock(true);
        SelectFirstSub();
        return true;
      case TAskResult::Yes:
        if (!CreatePendingSub()) return false;
        SelectFirstSub();
        return true;
    }
  }
  // Edited existing record: No puts the stored name back in the list and reloads the fields from
  // the record.
  if (SubIdx >= 0 && FieldsDiffer(L.SubActs.Items(SubIdx))) {
    switch (AccountPrompts().Confirm("Save changes to Sub Account  - '" + EntryText() + "'", true)) {
      case TAskResult::Cancel: return false;
      case TAskResult::No:
        SelectBox->RenameItem(SelectBox->HighlightedIndex(), L.SubActs.Items(SubIdx).Name);
        ShowSaveButtons(false);
        Lock(true);
        LoadFields();
        return true;
      case TAskResult::Yes: return SaveExistingSub();
    }
  }
  // Unlocked with nothing changed, or with no sub account selected: just lock again.
  ShowSaveButtons(false);
  Lock(true);
  return true;
}

void TMainActForm::NewSubClicked() {
  TMainActRec* Main = CurrentMain();
  if (!Main) return;
  if (!AccountPasswordCheck(poAdding)) return;
  if (!ResolvePending(true)) return;
  // Read again because ResolvePending may have rebuilt the form while saving a pending entry.
  Main = CurrentMain();
  FieldsLoaded = false;
  ClearFields();
  Lock(false);
  EditSubBtn->setEnabled(false);
  DelSubBtn->setEnabled(false);
  SubOKBtn->setText("&Save New Sub Account");
  ShowSaveButtons(true);
  // The number is reserved now, shown in NumberLabel and used when CreatePendingSub saves the
  // entry.
  PendingNo = L.SubActs.NextSubNo(Main->ActNo);
  // SubIdx -2 marks a pending entry, which makes SelectionMoved ignore highlight changes until it
  // is saved or dropped.
  SubIdx = -2;
  SelSubNo = -2;
  // A null record marks this row as the pending entry for RemovePendingEntry and SelectionMoved.
  SelectBox->AddItem(nullptr, "<New Sub Account>", true, PendingNo, Main->ActNo);
  SelectBox->SetHighlightedIndex(SelectBox->ItemCount() - 1);
  NumberLabel->setText(Q(std::to_string(Main->ActNo) + " - " + std::to_string(PendingNo)));
  FieldsLoaded = true;
  NameEdit->setFocus();
}

void TMainActForm::EditSubClicked() {
  // Only an existing sub account can be edited; a pending entry is already unlocked.
  if (SubIdx < 0) return;
  if (!AccountPasswordCheck(poEditing)) return;
  Lock(false);
  EditSubBtn->setEnabled(false);
  NewSubBtn->setEnabled(false);
  DelSubBtn->setEnabled(false);
  SubOKBtn->setText("&Save Changes");
  ShowSaveButtons(true);
  NameEdit->setFocus();
}

void TMainActForm::SaveSubClicked() {
  // Save creates a pending entry or saves an existing one; on a rejected name the form stays
  // unlocked.
  if (SubIdx == -2)
    CreatePendingSub();
  else if (SubIdx >= 0)
    SaveExistingSub();
}

void TMainActForm::CancelSubClicked() {
  // Cancel drops a pending entry, or puts back the stored name and fields of an existing one.
  if (SubIdx == -2) {
    RemovePendingEntry();
    ShowSaveButtons(false);
    Lock(true);
    SelectFirstSub();
    return;
  }
  if (SubIdx >= 0) {
    SelectBox->RenameItem(SelectBox->HighlightedIndex(), L.SubActs.Items(SubIdx).Name);
    LoadFields();
  }
  ShowSaveButtons(false);
  Lock(true);
}

void TMainActForm::DeleteSubClicked() {
  const bool Pending = SubIdx == -2;
  // A pending entry skips ResolvePending, which would first ask whether to save the very entry
  // being deleted.
  if (!Pending && !ResolvePending()) return;
  if (SelectBox->HighlightedIndex() < 0) return;
  if (!AccountPasswordCheck(poDeleting)) return;
  if (AccountPrompts().Confirm("Delete Sub Account - '" + EntryText() + "'", true) != TAskResult::Yes) return;
  if (Pending) {
    RemovePendingEntry();
    ShowSaveButtons(false);
    Lock(true);
  } else {
    const TSubActRec& R = L.SubActs.Items(SubIdx);
    // A sub account used by any transaction is refused and nothing changes.
    if (TransUseSub(L.Trans, R.MainActNo, R.ActNo)) {
      AccountPrompts().Inform("Sub Account - " + R.Name +
                              " - can't be deleted because its being used by one or more transactions.");
      return;
    }
    // The row of this record, wherever the list has it now; the record is freed below.
    TSelectionItem Key;
    // The key is filled with a non-const pointer; the row is found by record before Delete frees
    // it.
    Key.Record = const_cast<TSubActRec*>(&R);
    const int Row = SelectBox->FindItem(Key);
    // The view index goes into Deleted, which ShowAccountEditor hands to the caller.
    Deleted.SubActs.push_back(R.ViewIndex);
    L.SubActs.Delete(SubIdx);
    L.SubActs.Recount();
    SubIdx = -1;
    SelectBox->DeleteItem(Row);
    ChangedFlag = true;
  }
  SelectFirstSub();
  SelectBox->FocusList();
  UpdateButtons();
}

// ---- main accounts ------------------------------------------------------------------------------

void TMainActForm::Navigate(int Step) {
  // Navigation stops if the user cancels the save prompt.
  if (!ResolvePending()) return;
  Lock(true);
  const int To = MainIdx + Step;
  // A step past either end leaves the shown account as it is.
  if (To < 0 || To >= L.MainActs.Count()) return;
  MainIdx = To;
  ShowMain();
  SelectFirstSub();
}

void TMainActForm::NewMainClicked() {
  if (!ResolvePending()) return;
  if (!AccountPasswordCheck(poAdding)) return;
  // Mode 0 with no account index asks for a new main account; false means cancelled.
  if (!MainDialog->Execute(0, -1)) return;
  auto Rec = std::make_unique<TMainActRec>();
  Rec->ActNo = MainDialog->Number;
  Rec->Name = CutToChars(MainDialog->Name, 40);
  Rec->Kind = static_cast<std::uint8_t>(MainDialog->Kind);
  Rec->CatID = MainDialog->CatID;
  Rec->InSelection = true;
  TMainActRec* Raw = Rec.get();
  L.MainActs.Add(std::move(Rec));
  L.MainActs.SortByID();
  // After sorting, the new account is shown at its sorted position.
  MainIdx = L.MainActs.IndexOf(Raw);
  ShowMain();
  MainResortFlag = ChangedFlag = true;
}

void TMainActForm::EditMainClicked() {
  if (!ResolvePending()) return;
  if (!AccountPasswordCheck(poEditing)) return;
  TMainActRec* R = CurrentMain();
  if (!R || !MainDialog->Execute(1, MainIdx)) return;
  TNewMainActForm& D = *MainDialog;
  bool Store = false;
  // A changed name or category needs confirmation unless the account was renumbered, which stores
  // them without asking.
  if (D.NameChanged || D.CatChanged) {
    // With a confirmed new number the name and category typed in the same dialog are kept too.
    Store = D.Renumbered ||
            AccountPrompts().Confirm("Save Changes to Current Main Account?", true) == TAskResult::Yes;
    // Declined and not renumbered: nothing was changed, so nothing is redrawn.
    if (!Store && !D.Renumbered) return;
  }
  if (Store) {
    R->Name = CutToChars(D.Name, 40);
    if (D.CatChanged) {
      R->CatID = D.CatID;
      CatRecomputeFlag = true;
    }
    L.MainActs.NotifyChanged(L.MainActs.IndexOf(R));
  }
  if (D.Renumbered) {
    L.MainActs.SortByID();
    L.SubActs.SortByID();
    SubResortFlag = true;
  }
  if (!Store && !D.Renumbered) return;
  MainResortFlag = ChangedFlag = true;
  // The selected sub account is kept by number unless the account was renumbered, when the first
  // one is chosen.
  const int KeepSub = SubIdx >= 0 && !D.Renumbered ? L.SubActs.Items(SubIdx).ActNo : -1;
  MainIdx = L.MainActs.IndexOf(R);
  ShowMain();
  if (KeepSub >= 0)
    SelectSubByNumbers(R->ActNo, KeepSub);
  else
    SelectFirstSub();
}

void TMainActForm::DeleteMainClicked() {
  if (!ResolvePending()) return;
  if (!AccountPasswordCheck(poDeleting)) return;
  TMainActRec* R = CurrentMain();
  if (!R) return;
  const std::string Name = R->Name;
  // The user confirms before the usage check, which may then refuse the delete.
  if (AccountPrompts().Confirm("Delete Account - " + Name, true) != TAskResult::Yes) return;
  if (TransUseMain(L.Trans, R->ActNo)) {
    AccountPrompts().Inform("Main Account - " + Name +
                            " - can't be deleted because its being used by one or more transactions.");
    return;
  }
  // Removed rows are added to Deleted for the caller.
  DeleteMainAccount(L, MainIdx, &Deleted);
  MainResortFlag = SubResortFlag = ChangedFlag = true;
  // Shows the previous account, or the first when index 0 was deleted.
  MainIdx = MainIdx > 0 ? MainIdx - 1 : 0;
  ShowMain();
  SelectFirstSub();
  if (L.MainActs.Count() == 0) AccountPrompts().Inform(NoAccountsText);
}

void TMainActForm::FindClicked() {
  if (!ResolvePending()) return;
  if (!ShowAccountSearch(L, false, this)) return;
  // FoundIsMain and FoundIndex are read only after a successful search.
  if (FoundIsMain) {
    MainIdx = FoundIndex;
    ShowMain();
    SelectFirstSub();
  } else {
    const TSubActRec& Sub = L.SubActs.Items(FoundIndex);
    MainIdx = L.MainActs.IndexOfNo(Sub.MainActNo);
    const std::int32_t MainNo = Sub.MainActNo, SubNo = Sub.ActNo;
    ShowMain();
    SelectSubByNumbers(MainNo, SubNo);
  }
}

void TMainActForm::CatClicked() {
  if (!ResolvePending()) return;
  if (!ShowCategoryEditor(L, -1, this, &Deleted)) return;
  ChangedFlag = true;
  // The sub account is kept by number, since the category editor may have changed the lists.
  const int Keep = SubIdx >= 0 ? L.SubActs.Items(SubIdx).ActNo : -1;
  ShowMain();  // the category of the account on show may have been renamed
  if (Keep >= 0 && CurrentMain())
    SelectSubByNumbers(CurrentMain()->ActNo, Keep);
  else
    SelectFirstSub();
}

void TMainActForm::OKClicked() {
  // The dialog closes only if pending work was resolved; Cancel in the prompt keeps it open.
  if (ResolvePending()) accept();
}

void TMainActForm::CancelClicked() {
  // Cancel drops a pending entry without asking; changes saved earlier stay in the lists.
  if (SubIdx == -2) RemovePendingEntry();
  ShowSaveButtons(false);
  Lock(true);
  reject();
}

bool ShowAccountEditor(TBookLists& Lists, int Mode, int MainIndex, int SubIndex, QWidget* Parent,
                       TDeletedRows* Deleted) {
  TMainActForm Form(Lists, Parent);
  return ShowAccountEditor(Form, Mode, MainIndex, SubIndex, Deleted);
}

bool ShowAccountEditor(TMainActForm& Form, int /*Mode*/, int MainIndex, int SubIndex, TDeletedRows* Deleted) {
  TBookLists& Lists = Form.Lists();
  Form.Prepare(MainIndex, SubIndex);
  const bool Ok = Form.exec() == QDialog::Accepted;
  // Deleted rows are copied out whether the dialog was accepted or cancelled.
  if (Deleted) *Deleted = Form.Deleted;
  if (Form.MainResort()) Lists.MainActs.Recount();
  if (Form.SubResort()) Lists.SubActs.Recount();
  if (Form.CatRecompute()) {
    RecalcCategoryTotals(Lists);
    Lists.Cats.Recount();
  }
  // Saves change L directly, so true also when cancelled after any change.
  return Ok || Form.Changed();
}

bool FindAccountAndEdit(TBookLists& Lists, bool SubAccounts, QWidget* Parent, TDeletedRows* Deleted,
                        TMainActForm* Editor) {
  // A search with no result edits nothing.
  if (!ShowAccountSearch(Lists, SubAccounts, Parent) || FoundIndex < 0) return false;
  const int Main = FoundIsMain ? FoundIndex : Lists.MainActs.IndexOfNo(Lists.SubActs.Items(FoundIndex).MainActNo);
  const int Sub = FoundIsMain ? -1 : FoundIndex;
  // A form passed in is reused; otherwise a temporary one is made for this edit.
  if (Editor) return ShowAccountEditor(*Editor, 1, Main, Sub, Deleted);
  return ShowAccountEditor(Lists, 1, Main, Sub, Parent, Deleted);
}
