/*
 * Builds and drives the transaction selection dialog: a quick page of on/off switches with entry
 * boxes, and a detailed page of exclusive kind, state and transfer rows, operator combos with two
 * boxes each, and a notes filter. Each user edit follows one cycle: ReadControls copies every
 * control into FState, the edit is applied to FState, and ShowState rewrites every control from
 * it. FShowing is set during that rewrite, so the signals it raises are ignored. OK validates
 * FState, keeps its criteria in FRemembered and applies them; any other close resets the controls
 * to defaults.
 */
#include "TransFindForm.h"

#include <QButtonGroup>
#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QTabWidget>
#include <QVBoxLayout>
#include <utility>

#include "BookLists.h"
#include "CentreOnWorkArea.h"
#include "InputCheck.h"
#include "Keybd.h"
#include "NumPad.h"
#include "NumberBox.h"

namespace {
// A checkable push button used as an on/off switch; the detailed page also puts these into
// exclusive groups.
QPushButton* MakeToggle(const QString& Text, QWidget* Parent, const char* Name) {
  auto* B = new QPushButton(Text, Parent);
  B->setCheckable(true);
  B->setObjectName(QLatin1String(Name));
  return B;
}

// Bold blue marks an active label; off restores the normal weight and an empty style sheet.
void SetLabelOn(QLabel* Label, bool On) {
  QFont F = Label->font();
  F.setBold(On);
  Label->setFont(F);
  Label->setStyleSheet(On ? QStringLiteral("color: blue;") : QString());
}

// An unused box takes the button face, a used one the window colour.
void SetBoxLook(TNumberBox* Box, bool Enabled) {
  Box->setEnabled(Enabled);
  QPalette P = Box->palette();
  // Only the Disabled Base role is changed, and the palette stays on the box, so later enable
  // changes keep this look.
  P.setColor(QPalette::Disabled, QPalette::Base, P.color(QPalette::Active, QPalette::Button));
  Box->setPalette(P);
}

// KeybdOffset: where the keyboard opens, from the box's left edge (the detailed page's boxes sit
// at the right of the dialog, so their keyboard opens further left).
TNumberBox* MakeBox(TBoxState Kind, QWidget* Parent, const char* Name, int KeybdOffset = 0) {
  auto* B = new TNumberBox(Parent, Kind);
  // Text boxes are limited to 20 characters; number and currency boxes get no limit set here.
  if (Kind == bsText) B->SetMaxTextLength(20);
  B->setObjectName(QLatin1String(Name));
  if (Kind == bsText) {
    // The box's button opens ShowKeyboard above the box for text, and ShowNumPad for the other
    // kinds. Using B as context ends the connection when the box is destroyed.
    QObject::connect(B, &TEditBtn::BtnClick, B, [B, KeybdOffset] { ShowKeyboard(B, TPopupPlace::Above, KeybdOffset); });
  } else {
    QObject::connect(B, &TEditBtn::BtnClick, B, [B] { ShowNumPad(B); });
  }
  return B;
}

// The combo index is stored and compared directly as the operator value (ReadControls,
// ShowOperator), so the item order must match the fo values; only the wording differs.
void SetOperatorItems(QComboBox* Combo, bool Amount) {
  if (Amount) Combo->addItems({"All", "Is Equal To", "Greater than", "Less than", "Between"});
  else Combo->addItems({"All", "Equal To", "Greater Than", "Less Than", "Between"});
}
}  // namespace

TTransFindForm::TTransFindForm(QWidget* Parent) : QDialog(Parent) {
  setObjectName(QStringLiteral("TransFindForm"));
  setWindowTitle(QStringLiteral("Transaction Selection"));
  // The default information box can be replaced by the caller; OKClick checks that ShowInfo is set
  // before using it.
  ShowInfo = [this](const QString& Text) { QMessageBox::information(this, QStringLiteral("Information"), Text); };

  auto* Outer = new QVBoxLayout(this);
  Pages = new QTabWidget(this);
  auto* Quick = new QWidget;
  auto* Detailed = new QWidget;
  // Both pages must be built before the connects and the help loop below, which dereference the
  // widgets the Build functions create.
  BuildQuickPage(Quick);
  BuildDetailedPage(Detailed);
  Pages->addTab(Quick, QStringLiteral("&Quick Selection"));
  Pages->addTab(Detailed, QStringLiteral("&Detailed Selection"));
  Outer->addWidget(Pages);

  auto* Buttons = new QHBoxLayout;
  HelpBtn = new QPushButton(QStringLiteral("&Help"), this);
  NewSearchBtn = new QPushButton(QStringLiteral("&Reset"), this);
  FindBtn = new QPushButton(QStringLiteral("&OK"), this);
  CancelBtn = new QPushButton(QStringLiteral("&Cancel"), this);
  HelpBtn->setObjectName(QStringLiteral("HelpBtn"));
  NewSearchBtn->setObjectName(QStringLiteral("NewSearchBtn"));
  FindBtn->setObjectName(QStringLiteral("FindBtn"));
  CancelBtn->setObjectName(QStringLiteral("CancelBtn"));
  // Enter presses FindBtn, which runs OKClick.
  FindBtn->setDefault(true);
  for (QPushButton* B : {HelpBtn, NewSearchBtn, FindBtn, CancelBtn}) Buttons->addWidget(B);
  Outer->addLayout(Buttons);

  connect(HelpBtn, &QPushButton::clicked, this, [this] {
    // The help context follows the open tab; index 0 is the quick page.
    if (ShowHelp) ShowHelp(Pages->currentIndex() == 0 ? 22000 : 22001);
  });
  connect(NewSearchBtn, &QPushButton::clicked, this, [this] {
    // SetDefaults keeps the current page, so Reset clears the criteria without switching tabs.
    // ShowState then repaints every control.
    FState.SetDefaults();
    ShowState();
  });
  connect(FindBtn, &QPushButton::clicked, this, [this] { OKClick(); });
  connect(CancelBtn, &QPushButton::clicked, this, &QDialog::reject);
  connect(Pages, &QTabWidget::currentChanged, this, [this](int Index) {
    // A tab switch made by ShowState is ignored; a switch by the user records the page, which
    // decides what AnyCriterion tests.
    if (FShowing) return;
    FState.DetailedPage = Index == 1;
    UpdateButtons();
  });
  // Help context numbers (RefEdit1 has 22240, not 22140).
  const std::pair<QWidget*, int> Contexts[] = {
      {QNumEdit, 22010},    {NumToggle, 22010},   {QRefEdit, 22020},    {RefToggle, 22020},
      {QAmountEdit, 22030}, {AmountToggle, 22030}, {DisableToggle, 22040}, {TransferToggle, 22050},
      {NewSearchBtn, 22060}, {NumCombo, 22100},   {NumEdit1, 22110},    {NumEdit2, 22120},
      {RefCombo, 22130},    {RefEdit1, 22240},    {RefEdit2, 22150},    {AmountCombo, 22160},
      {AmountEdit1, 22170}, {AmountEdit2, 22180}, {FindBtn, 10},        {CancelBtn, 20},
      {HelpBtn, 40}};
  for (const auto& [W, Context] : Contexts) W->setProperty("HelpContext", Context);
  // The three buttons of each detailed row share one context per row.
  for (int C = 0; C < 3; ++C) {
    Kind[C]->setProperty("HelpContext", 22070);
    State_[C]->setProperty("HelpContext", 22080);
    Transfers[C]->setProperty("HelpContext", 22090);
  }
  // The fixed size is taken after ShowState has filled the controls, so it fits their contents.
  ShowState();
  setFixedSize(sizeHint());
}

void TTransFindForm::BuildQuickPage(QWidget* Page) {
  auto* G = new QGridLayout(Page);
  NumToggle = MakeToggle(QStringLiteral("Off"), Page, "NumToggle");
  RefToggle = MakeToggle(QStringLiteral("Off"), Page, "RefToggle");
  AmountToggle = MakeToggle(QStringLiteral("Off"), Page, "AmountToggle");
  DisableToggle = MakeToggle(QStringLiteral("Off"), Page, "DisableToggle");
  TransferToggle = MakeToggle(QStringLiteral("Off"), Page, "TransferToggle");
  NumLabel = new QLabel(QStringLiteral("Number"), Page);
  RefLabel = new QLabel(QStringLiteral("Reference"), Page);
  AmountLabel = new QLabel(QStringLiteral("Amount"), Page);
  DisableLabel = new QLabel(QStringLiteral("Disabled Only"), Page);
  TransferLabel = new QLabel(QStringLiteral("Transfers Only"), Page);
  QNumEdit = MakeBox(bsNumber, Page, "QNumEdit");
  QRefEdit = MakeBox(bsText, Page, "QRefEdit");
  QAmountEdit = MakeBox(bsCurrency, Page, "QAmountEdit");
  QAbstractButton* Toggles[] = {NumToggle, RefToggle, AmountToggle, DisableToggle, TransferToggle};
  QLabel* Labels[] = {NumLabel, RefLabel, AmountLabel, DisableLabel, TransferLabel};
  // The two Only switches have no box, so rows 3 and 4 leave column 2 empty.
  TNumberBox* Boxes[] = {QNumEdit, QRefEdit, QAmountEdit, nullptr, nullptr};
  for (int R = 0; R < 5; ++R) {
    G->addWidget(Toggles[R], R, 0);
    G->addWidget(Labels[R], R, 1);
    if (Boxes[R]) G->addWidget(Boxes[R], R, 2);
  }
  // A switch turned on starts its box empty and focused.
  auto Wire = [this](QAbstractButton* T, TNumberBox* Box, bool TTransFindState::*On) {
    connect(T, &QAbstractButton::toggled, this, [this, Box, On](bool Down) {
      if (FShowing) return;
      // Reading first keeps what was typed in the other boxes, since ShowState below rewrites
      // every control from FState.
      ReadControls();
      FState.*On = Down;
      if (Down) {
        // The value is cleared in FState, not in the box, because ShowState writes the box from
        // FState and shows zero as an empty box.
        if (Box == QNumEdit) FState.Values.QuickNumber = 0;
        if (Box == QRefEdit) FState.Values.QuickReference.clear();
        if (Box == QAmountEdit) FState.Values.QuickAmount = 0;
      }
      ShowState();
      // Focus comes after ShowState, which enables the box only once its switch is on.
      if (Down) Box->setFocus();
    });
  };
  Wire(NumToggle, QNumEdit, &TTransFindState::NumOn);
  Wire(RefToggle, QRefEdit, &TTransFindState::RefOn);
  Wire(AmountToggle, QAmountEdit, &TTransFindState::AmountOn);
  connect(DisableToggle, &QAbstractButton::toggled, this, [this](bool Down) {
    if (FShowing) return;
    ReadControls();
    // Turning DisabledOnly on clears TransfersOnly in FState; ShowState then unchecks
    // TransferToggle to match.
    FState.SetDisabledOnly(Down);
    ShowState();
  });
  connect(TransferToggle, &QAbstractButton::toggled, this, [this](bool Down) {
    if (FShowing) return;
    ReadControls();
    FState.SetTransfersOnly(Down);
    ShowState();
  });
}

void TTransFindForm::BuildDetailedPage(QWidget* Page) {
  auto* G = new QGridLayout(Page);
  const char* Names[3][3] = {{"KindAllToggle", "KindInToggle", "KindExToggle"},
                             {"StateAllToggle", "StateEnaToggle", "StateDisToggle"},
                             {"IncTransToggle", "ExcTransToggle", "OnlyTransToggle"}};
  const QString Texts[3][3] = {{"All", "&Income", "&Expense"},
                               {"All", "E&nabled", "&Disabled"},
                               {"Include Transfers", "Exclude Transfers", "Transfers Only"}};
  const QString Captions[3] = {"Transaction Kind", "Transaction State", "Transfers"};
  // Rows points at the member arrays Kind, State_ and Transfers, so the loop fills them; ShowState
  // and ReadControls index each one 0 to 2.
  QAbstractButton** Rows[3] = {Kind, State_, Transfers};
  for (int R = 0; R < 3; ++R) {
    G->addWidget(new QLabel(Captions[R], Page), R, 0);
    auto* Group = new QButtonGroup(Page);
    // An exclusive group keeps one button of a row checked. The column index C is both the button
    // id and the value ReadControls stores for the row.
    Group->setExclusive(true);
    auto* Line = new QHBoxLayout;
    for (int C = 0; C < 3; ++C) {
      Rows[R][C] = MakeToggle(Texts[R][C], Page, Names[R][C]);
      Group->addButton(Rows[R][C], C);
      Line->addWidget(Rows[R][C]);
    }
    G->addLayout(Line, R, 1, 1, 3);
    // idToggled fires for the button going off as well as the one going on. Only the call for the
    // button going on reads and repaints.
    connect(Group, &QButtonGroup::idToggled, this, [this](int, bool Down) {
      if (!FShowing && Down) {
        ReadControls();
        ShowState();
      }
    });
  }
  // Only Income and Expense get a checked colour; the All button keeps the normal look.
  Kind[1]->setStyleSheet(QStringLiteral("QPushButton:checked { background: lime; color: black; }"));
  Kind[2]->setStyleSheet(QStringLiteral("QPushButton:checked { background: red; color: white; }"));

  NumCombo = new QComboBox(Page);
  RefCombo = new QComboBox(Page);
  AmountCombo = new QComboBox(Page);
  NumCombo->setObjectName(QStringLiteral("NumCombo"));
  RefCombo->setObjectName(QStringLiteral("RefCombo"));
  AmountCombo->setObjectName(QStringLiteral("AmountCombo"));
  SetOperatorItems(NumCombo, false);
  SetOperatorItems(RefCombo, false);
  SetOperatorItems(AmountCombo, true);
  NumEdit1 = MakeBox(bsNumber, Page, "NumEdit1");
  NumEdit2 = MakeBox(bsNumber, Page, "NumEdit2");
  RefEdit1 = MakeBox(bsText, Page, "RefEdit1", -151);
  RefEdit2 = MakeBox(bsText, Page, "RefEdit2", -151);
  AmountEdit1 = MakeBox(bsCurrency, Page, "AmountEdit1");
  AmountEdit2 = MakeBox(bsCurrency, Page, "AmountEdit2");
  struct {
    const char* Caption;
    QComboBox* Combo;
    TNumberBox *Box1, *Box2;
  } Ops[] = {{"Transaction Number", NumCombo, NumEdit1, NumEdit2},
             {"Reference Number", RefCombo, RefEdit1, RefEdit2},
             {"Amount", AmountCombo, AmountEdit1, AmountEdit2}};
  // Operator rows start at grid row 3, under the three rows of exclusive buttons.
  int R = 3;
  for (auto& Op : Ops) {
    G->addWidget(new QLabel(QLatin1String(Op.Caption), Page), R, 0);
    G->addWidget(Op.Combo, R, 1);
    auto* Line = new QHBoxLayout;
    Line->addWidget(Op.Box1);
    Line->addWidget(new QLabel(QStringLiteral("and"), Page));
    Line->addWidget(Op.Box2);
    G->addLayout(Line, R, 2, 1, 2);
    // The box pointer is copied out because Ops is a local array; capturing Op would leave a
    // dangling reference once the function returns.
    TNumberBox* First = Op.Box1;
    connect(Op.Combo, &QComboBox::currentIndexChanged, this, [this, First](int Index) {
      if (FShowing) return;
      ReadControls();
      ShowState();
      // Any operator but All enables the first box (see ShowOperator), so focus moves there for
      // the value.
      if (Index != foAll) First->setFocus();
    });
    ++R;
  }
  G->addWidget(new QLabel(QStringLiteral("Notes contain"), Page), R, 0);
  NotesEdit = new QLineEdit(Page);
  NotesEdit->setObjectName(QStringLiteral("NotesEdit"));
  NotesEdit->setMaxLength(255);
  G->addWidget(NotesEdit, R, 1, 1, 3);
  // textEdited fires only for user edits, not for ShowState's setText, so no FShowing check is
  // needed. Notes only affect AnyCriterion, so only the buttons are refreshed.
  connect(NotesEdit, &QLineEdit::textEdited, this, [this] {
    ReadControls();
    UpdateButtons();
  });
}

// fbNone and any unlisted value give nullptr, which OKClick treats as no box to focus.
TNumberBox* TTransFindForm::BoxOf(TFindBox Box) const {
  switch (Box) {
    case fbQuickNumber: return QNumEdit;
    case fbQuickRef: return QRefEdit;
    case fbQuickAmount: return QAmountEdit;
    case fbNumber1: return NumEdit1;
    case fbNumber2: return NumEdit2;
    case fbRef1: return RefEdit1;
    case fbRef2: return RefEdit2;
    case fbAmount1: return AmountEdit1;
    case fbAmount2: return AmountEdit2;
    default: return nullptr;
  }
}

// An off box is disabled, centred and reads All. An on box is left-aligned, and its text is left
// for ShowState to write.
void TTransFindForm::ShowQuickBox(QLabel* Label, TNumberBox* Box, bool On, bool) {
  SetLabelOn(Label, On);
  SetBoxLook(Box, On);
  Box->SetAlignment(On ? Qt::AlignLeft : Qt::AlignHCenter);
  if (!On) Box->setText(QStringLiteral("All"));
}

// Box1 serves every operator but All, and Box2 only Between. A box that is not used is emptied as
// well as disabled.
void TTransFindForm::ShowOperator(QComboBox* Combo, TNumberBox* Box1, TNumberBox* Box2) {
  const int Op = Combo->currentIndex();
  SetBoxLook(Box1, Op != foAll);
  SetBoxLook(Box2, Op == foBetween);
  if (Op == foAll) Box1->clear();
  if (Op != foBetween) Box2->clear();
}

void TTransFindForm::ShowState() {
  // FShowing stays set until every control is written. The toggled, idToggled, currentChanged and
  // currentIndexChanged handlers fired by these setters then return early, instead of reading
  // half-written controls back into FState.
  FShowing = true;
  const TTransFindCriteria& V = FState.Values;
  Pages->setCurrentIndex(FState.DetailedPage ? 1 : 0);
  NumToggle->setChecked(FState.NumOn);
  RefToggle->setChecked(FState.RefOn);
  AmountToggle->setChecked(FState.AmountOn);
  DisableToggle->setChecked(V.QuickDisabledOnly);
  TransferToggle->setChecked(V.QuickTransfersOnly);
  // Switch captions follow their checked state.
  for (QAbstractButton* T : {NumToggle, RefToggle, AmountToggle, DisableToggle, TransferToggle})
    T->setText(T->isChecked() ? QStringLiteral("On") : QStringLiteral("Off"));
  ShowQuickBox(NumLabel, QNumEdit, FState.NumOn, false);
  ShowQuickBox(RefLabel, QRefEdit, FState.RefOn, false);
  ShowQuickBox(AmountLabel, QAmountEdit, FState.AmountOn, false);
  if (FState.NumOn) {
    // A zero value shows as an empty box, the same as a switch just turned on.
    if (V.QuickNumber) QNumEdit->SetIntValue(V.QuickNumber);
    else QNumEdit->clear();
  }
  if (FState.RefOn) QRefEdit->setText(QString::fromStdString(V.QuickReference));
  if (FState.AmountOn) {
    if (V.QuickAmount) QAmountEdit->SetValue(V.QuickAmount);
    else QAmountEdit->clear();
  }
  SetLabelOn(DisableLabel, V.QuickDisabledOnly);
  SetLabelOn(TransferLabel, V.QuickTransfersOnly);

  // A stored choice above 2 falls back to the row's first button, so each row still ends with one
  // button checked.
  Kind[V.Kind < 3 ? V.Kind : 0]->setChecked(true);
  State_[V.State < 3 ? V.State : 0]->setChecked(true);
  Transfers[V.Transfers < 3 ? V.Transfers : 0]->setChecked(true);
  // The combos must be set before ShowOperator, which reads their index to enable and clear the
  // boxes. The value lambdas below then skip disabled boxes.
  NumCombo->setCurrentIndex(V.NumberOp);
  RefCombo->setCurrentIndex(V.RefOp);
  AmountCombo->setCurrentIndex(V.AmountOp);
  ShowOperator(NumCombo, NumEdit1, NumEdit2);
  ShowOperator(RefCombo, RefEdit1, RefEdit2);
  ShowOperator(AmountCombo, AmountEdit1, AmountEdit2);
  // Only enabled boxes are written; ShowOperator has already cleared the disabled ones.
  auto ShowInt = [](TNumberBox* B, std::int32_t N) {
    if (!B->isEnabled()) return;
    if (N) B->SetIntValue(N);
    else B->clear();
  };
  auto ShowMoney = [](TNumberBox* B, Currency A) {
    if (!B->isEnabled()) return;
    if (A) B->SetValue(A);
    else B->clear();
  };
  ShowInt(NumEdit1, V.Number1);
  ShowInt(NumEdit2, V.Number2);
  if (RefEdit1->isEnabled()) RefEdit1->setText(QString::fromStdString(V.Ref1));
  if (RefEdit2->isEnabled()) RefEdit2->setText(QString::fromStdString(V.Ref2));
  ShowMoney(AmountEdit1, V.Amount1);
  ShowMoney(AmountEdit2, V.Amount2);
  NotesEdit->setText(QString::fromStdString(V.NotesContain));
  FShowing = false;
  UpdateButtons();
}

void TTransFindForm::ReadControls() {
  TTransFindCriteria& V = FState.Values;
  FState.DetailedPage = Pages->currentIndex() == 1;
  // A quick box is read only while its switch is on; an off box reads All and must not overwrite
  // the stored value.
  if (FState.NumOn) V.QuickNumber = QNumEdit->IntValue();
  if (FState.RefOn) V.QuickReference = QRefEdit->text().toStdString();
  if (FState.AmountOn) V.QuickAmount = QAmountEdit->Value();
  // Each exclusive row has one checked button, so each loop leaves that column's index in V.
  for (std::uint8_t C = 0; C < 3; ++C) {
    if (Kind[C]->isChecked()) V.Kind = C;
    if (State_[C]->isChecked()) V.State = C;
    if (Transfers[C]->isChecked()) V.Transfers = C;
  }
  V.NumberOp = static_cast<std::uint8_t>(NumCombo->currentIndex());
  V.RefOp = static_cast<std::uint8_t>(RefCombo->currentIndex());
  V.AmountOp = static_cast<std::uint8_t>(AmountCombo->currentIndex());
  // A disabled box contributes 0 or an empty string, so leftovers from an unused operator never
  // reach the criteria.
  V.Number1 = NumEdit1->isEnabled() ? NumEdit1->IntValue() : 0;
  V.Number2 = NumEdit2->isEnabled() ? NumEdit2->IntValue() : 0;
  V.Ref1 = RefEdit1->isEnabled() ? RefEdit1->text().toStdString() : std::string();
  V.Ref2 = RefEdit2->isEnabled() ? RefEdit2->text().toStdString() : std::string();
  V.Amount1 = AmountEdit1->isEnabled() ? AmountEdit1->Value() : 0;
  V.Amount2 = AmountEdit2->isEnabled() ? AmountEdit2->Value() : 0;
  V.NotesContain = NotesEdit->text().toStdString();
}

void TTransFindForm::UpdateButtons() {
  const bool Any = FState.AnyCriterion();
  // OK and Reset are enabled together, from FState rather than from the widgets, so callers must
  // keep FState current first.
  FindBtn->setEnabled(Any);
  NewSearchBtn->setEnabled(Any);
}

void TTransFindForm::Prepare(TBookLists& L, bool Quick, bool FileOpen) {
  // FLists and FFileOpen are kept for OKClick, which applies the criteria to these lists.
  FLists = &L;
  FFileOpen = FileOpen;
  FState.Open(Quick, FRemembered);
  ShowState();
  // Focus goes to the first control of whichever page Open chose.
  if (FState.DetailedPage) Kind[0]->setFocus();
  else NumToggle->setFocus();
}

bool TTransFindForm::Execute(TBookLists& L, bool Quick, bool FileOpen) {
  Prepare(L, Quick, FileOpen);
  CentreOnWorkArea(this);
  // True only when OKClick reached accept; every other close returns Rejected.
  return exec() == QDialog::Accepted;
}

void TTransFindForm::OKClick() {
  // When RefuseUnreadable returns true, the dialog stays open and nothing is read or validated.
  if (RefuseUnreadable(this, ShowInfo)) return;
  ReadControls();
  // Validate reports the first invalid box of the page shown. Its message is shown, that box is
  // focused with its text selected, and the dialog stays open.
  const TFindProblem Problem = FState.Validate();
  if (!Problem.Message.empty()) {
    if (ShowInfo) ShowInfo(QString::fromStdString(Problem.Message));
    if (TNumberBox* Box = BoxOf(Problem.Box)) {
      Box->setFocus();
      Box->selectAll();
    }
    return;
  }
  // FRemembered is updated first, so the next non-quick Prepare reopens these criteria. If Prepare
  // was never called, FLists is null and they are remembered without being applied.
  FRemembered = FState.Criteria();
  if (FLists) ApplyTransactionSelection(FLists->Trans, FRemembered, FFileOpen, Progress);
  accept();
}

void TTransFindForm::Reapply(TBookLists& L, bool FileOpen) {
  // Uses FState's criteria, not FRemembered. After OK the two agree, but after any other close
  // done has set FState to defaults.
  ComputeFindMatch(L.Trans, FState.Criteria(), FileOpen, Progress);
}

void TTransFindForm::done(int Result) {
  // Cancel (or the close box) puts every control back to its default; OK keeps them.
  if (Result != QDialog::Accepted) {
    FState.SetDefaults();
    ShowState();
  }
  // The base done still runs, so exec returns Result.
  QDialog::done(Result);
}

TTransFindForm& TransFindFormOf(QWidget* Owner) {
  // Only the owner's direct children named TransFindForm are searched. A new dialog is parented to
  // Owner, so later calls find the same instance with its remembered criteria.
  if (auto* F = Owner->findChild<TTransFindForm*>(QStringLiteral("TransFindForm"), Qt::FindDirectChildrenOnly))
    return *F;
  return *new TTransFindForm(Owner);
}
