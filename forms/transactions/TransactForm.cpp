// TTransact: the controls, the combos and how a part is shown and stored. The commands are in
// TransactActions.cpp.
#include "TransactForm.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QStyleOptionComboBox>
#include <QStyledItemDelegate>
#include <QTabBar>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>
#include <algorithm>
#include <cmath>

#include "CentreOnWorkArea.h"
#include "DateBox.h"
#include "InputCheck.h"
#include "FixedText.h"
#include "AccountImage.h"
#include "FormColours.h"
#include "Helpers.h"
#include "Keybd.h"
#include "MemoBox.h"
#include "MoneyFormat.h"
#include "NumPad.h"
#include "NumberBox.h"
#include "PasswordGate.h"

namespace {

// Split tabs: upright letters centred in a 10-point font, the selected one bold in blue.
class TSplitTabs : public QTabBar {
 public:
  // RoundedWest stacks the tabs down the left edge. Without expanding, each tab keeps the fixed
  // size from tabSizeHint, and no base line is drawn beside them.
  explicit TSplitTabs(QWidget* Parent) : QTabBar(Parent) {
    setShape(QTabBar::RoundedWest);
    setExpanding(false);
    setDrawBase(false);
  }

 protected:
  // Every tab is the same 30 by 30 square whatever its text. The bar is fixed at 32 pixels wide in
  // BuildControls so the tabs fit with a small margin.
  QSize tabSizeHint(int) const override { return QSize(30, 30); }
  // Replaces the style's drawing entirely. Each tab rectangle is shrunk by one pixel, filled with
  // Window when selected or Button otherwise, and outlined in Mid. The text is drawn straight onto
  // it, so it stays upright instead of being turned with the west-facing shape.
  void paintEvent(QPaintEvent*) override {
    QPainter P(this);
    for (int I = 0; I < count(); ++I) {
      QRect R = tabRect(I).adjusted(1, 1, -1, -1);
      bool Sel = I == currentIndex();
      P.fillRect(R, Sel ? palette().color(QPalette::Window) : palette().color(QPalette::Button));
      P.setPen(palette().color(QPalette::Mid));
      P.drawRect(R);
      QFont F = font();
      F.setPointSize(10);
      F.setBold(Sel);
      P.setFont(F);
      P.setPen(Sel ? QColor(Qt::blue) : palette().color(QPalette::WindowText));
      P.drawText(R, Qt::AlignCenter, tabText(I));
    }
  }
};

// Book entries on the book's colour, white bold text when selected.
class TBookDelegate : public QStyledItemDelegate {
 public:
  // The book lists are held by reference, so they must outlive this delegate. The delegate is
  // parented to the book combo and is deleted with it.
  TBookDelegate(TBookLists& L, QObject* Parent) : QStyledItemDelegate(Parent), L(L) {}
  void paint(QPainter* P, const QStyleOptionViewItem& Option, const QModelIndex& Index) const override {
    // Only the selected row is drawn here; all other rows keep the default look.
    if (!(Option.state & QStyle::State_Selected)) {
      QStyledItemDelegate::paint(P, Option, Index);
      return;
    }
    // The item data is the book number that FillBookCombo stores. If no book has that number, the
    // palette's highlight colour is used instead.
    const TBookRec* Book = L.Books.FindPtr(Index.data(Qt::UserRole).toInt());
    P->fillRect(Option.rect, Book ? ColourOf(static_cast<TColor>(Book->Colour)) : Option.palette.highlight().color());
    QFont F = Option.font;
    F.setBold(true);
    P->setFont(F);
    P->setPen(Qt::white);
    // Three pixels of padding on each side. Text too long for the row is cut with an ellipsis at
    // the right.
    QRect R = Option.rect.adjusted(3, 0, -3, 0);
    P->drawText(R, Qt::AlignVCenter | Qt::AlignLeft | Qt::TextSingleLine,
                QFontMetrics(F).elidedText(Index.data().toString(), Qt::ElideRight, R.width()));
  }

 private:
  TBookLists& L;
};

// The book box: while it has the focus the chosen book shows on its own colour, as in the list.
class TBookCombo : public QComboBox {
 public:
  // Keeps the lists by reference so the current book's colour can be looked up at paint time.
  TBookCombo(TBookLists& L, QWidget* Parent) : QComboBox(Parent), L(L) {}

 protected:
  // Paints normally first, then overpaints the edit field. This happens only when the box has the
  // focus, an entry is chosen and its book number is found. Otherwise the standard look stays.
  void paintEvent(QPaintEvent* Event) override {
    QComboBox::paintEvent(Event);
    if (!hasFocus() || currentIndex() < 0) return;
    const TBookRec* Book = L.Books.FindPtr(currentData().toInt());
    if (!Book) return;
    QStyleOptionComboBox Opt;
    initStyleOption(&Opt);
    // The style supplies the edit-field rectangle, so the drop-down arrow is left as drawn.
    QRect R = style()->subControlRect(QStyle::CC_ComboBox, &Opt, QStyle::SC_ComboBoxEditField, this);
    QPainter P(this);
    P.fillRect(R, ColourOf(static_cast<TColor>(Book->Colour)));
    QFont F = font();
    F.setBold(true);
    P.setFont(F);
    P.setPen(Qt::white);
    R.adjust(3, 0, -3, 0);
    P.drawText(R, Qt::AlignVCenter | Qt::AlignLeft | Qt::TextSingleLine,
               QFontMetrics(F).elidedText(currentText(), Qt::ElideRight, R.width()));
  }

 private:
  TBookLists& L;
};

// The name combos sort as the program's other name lists do: ignoring letter case.
template <class TRec>
void SortByName(std::vector<const TRec*>& Recs) {
  // A stable sort keeps names that compare equal, ignoring case, in their master-list order. For
  // example, "rent" and "Rent" stay in the order the list holds them.
  std::stable_sort(Recs.begin(), Recs.end(),
                   [](const TRec* A, const TRec* B) { return CompareTextNoCase(A->Name, B->Name) < 0; });
}

// Combos made here show up to 16 entries in their popup before it scrolls.
QComboBox* MakeCombo(QWidget* Parent, int Width) {
  auto* C = new QComboBox(Parent);
  C->setMinimumWidth(Width);
  C->setMaxVisibleItems(16);
  return C;
}

// The entry whose item data is Value, -1 when none.
int FindData(QComboBox* C, int Value) { return C->findData(Value); }

}  // namespace

// A CheckPassword callback set on the host takes precedence; without one, the global check
// decides.
bool TTransactHost::Password(int Op) const {
  if (CheckPassword) return CheckPassword(Op);
  return ::CheckPassword(Op);
}

// BuildControls must run before ConnectControls, because every connection uses a widget pointer
// that BuildControls creates.
TTransact::TTransact(TTransactHost& Host, QWidget* Parent) : QDialog(Parent), H(Host), L(Host.Lists) {
  BuildControls();
  ConnectControls();
}

TTransact::~TTransact() = default;

// Builds four rows: commands, the kind and number header, the middle band (tabs, detail grid,
// split column) and the closing buttons. Every widget has the dialog or DetailArea as parent, so
// Qt deletes them with the dialog.
void TTransact::BuildControls() {
  setWindowTitle("Transactions");
  auto* Top = new QVBoxLayout(this);

  // Commands.
  auto* Cmds = new QHBoxLayout;
  NewBtn = new QPushButton("&New", this);
  FindBtn = new QPushButton("&Find", this);
  DeleteBtn = new QPushButton("&Delete", this);
  EditBtn = new QPushButton("&Unlock", this);
  // Turning off auto-default leaves OK as the only button that Enter presses.
  for (QPushButton* B : {NewBtn, FindBtn, DeleteBtn, EditBtn}) {
    B->setAutoDefault(false);
    Cmds->addWidget(B);
  }
  Cmds->addStretch(1);
  Top->addLayout(Cmds);

  // Kind and number.
  auto* Head = new QHBoxLayout;
  // autoFillBackground is needed for the Window colour set by SetKindColours to be painted behind
  // the caption.
  TransKindPanel = new QLabel(this);
  TransKindPanel->setAutoFillBackground(true);
  TransKindPanel->setAlignment(Qt::AlignCenter);
  TransKindPanel->setFrameShape(QFrame::Panel);
  TransKindPanel->setFrameShadow(QFrame::Sunken);
  TransKindPanel->setMinimumHeight(26);
  // One bold font, two points larger, is shared by the kind panel, the number panel and the total
  // label.
  QFont Bold = TransKindPanel->font();
  Bold.setBold(true);
  Bold.setPointSize(Bold.pointSize() + 2);
  TransKindPanel->setFont(Bold);
  TransNoPanel = new QLabel(this);
  TransNoPanel->setAutoFillBackground(true);
  TransNoPanel->setAlignment(Qt::AlignCenter);
  TransNoPanel->setFrameShape(QFrame::Panel);
  TransNoPanel->setFrameShadow(QFrame::Sunken);
  TransNoPanel->setFont(Bold);
  TransNoPanel->setMinimumWidth(90);
  Head->addWidget(TransKindPanel, 1);
  Head->addWidget(TransNoPanel);
  Top->addLayout(Head);

  // Tabs on the left, the detail area, split buttons on the right.
  auto* Middle = new QHBoxLayout;
  TabControl = new TSplitTabs(this);
  auto* TabCol = new QVBoxLayout;
  TabCol->addWidget(TabControl);
  TabCol->addStretch(1);
  TabControl->setFixedWidth(32);
  Middle->addLayout(TabCol);

  // DetailArea's enabled state is one of the tests showEvent uses before announcing that there are
  // no transactions.
  DetailArea = new QWidget(this);
  auto* G = new QGridLayout(DetailArea);
  G->setContentsMargins(4, 4, 4, 4);
  int Row = 0;
  // Grid columns: 0 holds labels, 1 number combos, 2 name combos, 3 the New buttons and 4 the
  // account pictures.
  G->addWidget(new QLabel("Book:", DetailArea), Row, 0);
  BookCombo = new TBookCombo(L, DetailArea);
  BookCombo->setMinimumWidth(180);
  BookCombo->setItemDelegate(new TBookDelegate(L, BookCombo));
  G->addWidget(BookCombo, Row, 1, 1, 2);
  ++Row;
  G->addWidget(new QLabel("Main Account:", DetailArea), Row, 0);
  ComboMainNum = MakeCombo(DetailArea, 80);
  ComboMainName = MakeCombo(DetailArea, 220);
  G->addWidget(ComboMainNum, Row, 1);
  G->addWidget(ComboMainName, Row, 2);
  ++Row;
  G->addWidget(new QLabel("Sub Account:", DetailArea), Row, 0);
  ComboSubNum = MakeCombo(DetailArea, 80);
  ComboSubName = MakeCombo(DetailArea, 220);
  NewSubBtn = new QPushButton("New", DetailArea);
  NewSubBtn->setAutoDefault(false);
  G->addWidget(ComboSubNum, Row, 1);
  G->addWidget(ComboSubName, Row, 2);
  G->addWidget(NewSubBtn, Row, 3);
  MainActImage = new TAccountImage(DetailArea);
  MainActImage->setObjectName("MainActImage");
  SubActImage = new TAccountImage(DetailArea);
  SubActImage->setObjectName("SubActImage");
  // The main picture is placed on the main account's row and the sub picture on the sub account's
  // row, both in column 4.
  G->addWidget(MainActImage, Row - 1, 4, Qt::AlignCenter);
  G->addWidget(SubActImage, Row, 4, Qt::AlignCenter);
  // Rows are kept at least 8 pixels apart, or more if the style already asks for more.
  G->setVerticalSpacing(std::max(G->verticalSpacing(), 8));
  // Parented to DetailArea, so it is deleted with the area. It is given the main and sub widgets
  // of each pair: number combos, name combos and pictures.
  new TAccountConnectors(DetailArea, {{ComboMainNum, ComboSubNum}, {ComboMainName, ComboSubName}, {MainActImage, SubActImage}});
  ++Row;
  G->addWidget(new QLabel("Group:", DetailArea), Row, 0);
  ComboGrpNum = MakeCombo(DetailArea, 80);
  ComboGrpName = MakeCombo(DetailArea, 220);
  NewGrpBtn = new QPushButton("New", DetailArea);
  NewGrpBtn->setAutoDefault(false);
  G->addWidget(ComboGrpNum, Row, 1);
  G->addWidget(ComboGrpName, Row, 2);
  G->addWidget(NewGrpBtn, Row, 3);
  ++Row;
  // Plain text, so account names are shown exactly as stored, with no rich-text parsing.
  DetailLabel = new QLabel(DetailArea);
  DetailLabel->setTextFormat(Qt::PlainText);
  G->addWidget(DetailLabel, Row, 0, 1, 4);
  ++Row;
  G->addWidget(new QLabel("Date:", DetailArea), Row, 0);
  DateEditBtn = new TDateBox(DetailArea);
  G->addWidget(DateEditBtn, Row, 1, 1, 1);
  DisableCheck = new QCheckBox("Disable Transaction", DetailArea);
  G->addWidget(DisableCheck, Row, 2);
  ++Row;
  G->addWidget(new QLabel("Amount:", DetailArea), Row, 0);
  NbrBoxAmount = new TNumberBox(DetailArea, bsCurrency);
  G->addWidget(NbrBoxAmount, Row, 1);
  ++Row;
  G->addWidget(new QLabel("Reference:", DetailArea), Row, 0);
  EditReference = new TEditBtn(DetailArea);
  // The 20-character limit matches the truncation StorePart applies when saving the reference.
  EditReference->setMaxLength(20);
  G->addWidget(EditReference, Row, 1, 1, 2);
  ++Row;
  G->addWidget(new QLabel("Notes:", DetailArea), Row, 0, Qt::AlignTop);
  MemoMemo = new TMemoBox(DetailArea, MemoChars::Details);
  // The Tab key moves focus to the next control instead of inserting a tab into the notes.
  MemoMemo->setTabChangesFocus(true);
  MemoMemo->setFixedHeight(60);
  G->addWidget(MemoMemo, Row, 1, 1, 3);
  Middle->addWidget(DetailArea, 1);

  auto* SplitCol = new QVBoxLayout;
  SplitBtn = new QPushButton("&Split", this);
  AddSplitBtn = new QPushButton("&Add Split", this);
  DeleteSplitBtn = new QPushButton("D&elete Split", this);
  for (QPushButton* B : {SplitBtn, AddSplitBtn, DeleteSplitBtn}) {
    B->setAutoDefault(false);
    SplitCol->addWidget(B);
  }
  // The total panel starts hidden. UpdateTotal writes to its label only while split tabs exist.
  TotalAmountPanel = new QFrame(this);
  TotalAmountPanel->setFrameShape(QFrame::Panel);
  TotalAmountPanel->setFrameShadow(QFrame::Sunken);
  auto* TotalLay = new QVBoxLayout(TotalAmountPanel);
  TotalLay->addWidget(new QLabel("Total Amount", TotalAmountPanel), 0, Qt::AlignHCenter);
  TotalAmountLabel = new QLabel(TotalAmountPanel);
  TotalAmountLabel->setAlignment(Qt::AlignCenter);
  TotalAmountLabel->setFont(Bold);
  TotalLay->addWidget(TotalAmountLabel);
  SplitCol->addWidget(TotalAmountPanel);
  TotalAmountPanel->hide();
  SplitCol->addStretch(1);
  Middle->addLayout(SplitCol);
  Top->addLayout(Middle);

  // Arrows and closing buttons.
  auto* Bottom = new QHBoxLayout;
  BackBtn = new QToolButton(this);
  BackBtn->setArrowType(Qt::LeftArrow);
  // With auto-repeat, holding an arrow button keeps stepping through transactions.
  BackBtn->setAutoRepeat(true);
  ForwardBtn = new QToolButton(this);
  ForwardBtn->setArrowType(Qt::RightArrow);
  ForwardBtn->setAutoRepeat(true);
  Bottom->addWidget(BackBtn);
  Bottom->addWidget(ForwardBtn);
  Bottom->addStretch(1);
  OKBtn = new QPushButton("&OK", this);
  // OK is the default button, so Enter in most fields confirms the dialog.
  OKBtn->setDefault(true);
  CancelBtn = new QPushButton("&Cancel", this);
  CancelBtn->setAutoDefault(false);
  HelpBtn = new QPushButton("&Help", this);
  HelpBtn->setAutoDefault(false);
  Bottom->addWidget(OKBtn);
  Bottom->addWidget(CancelBtn);
  Bottom->addWidget(HelpBtn);
  Top->addLayout(Bottom);
}

void TTransact::ConnectControls() {
  connect(NewBtn, &QPushButton::clicked, this, [this] { NewClick(); });
  connect(FindBtn, &QPushButton::clicked, this, [this] { FindClick(); });
  connect(DeleteBtn, &QPushButton::clicked, this, [this] { DeleteClick(); });
  connect(EditBtn, &QPushButton::clicked, this, [this] { EditClick(); });
  connect(SplitBtn, &QPushButton::clicked, this, [this] { SplitClick(); });
  connect(AddSplitBtn, &QPushButton::clicked, this, [this] { AddSplitClick(); });
  connect(DeleteSplitBtn, &QPushButton::clicked, this, [this] { DeleteSplitClick(); });
  connect(BackBtn, &QToolButton::clicked, this, [this] { BackClick(); });
  connect(ForwardBtn, &QToolButton::clicked, this, [this] { ForwardClick(); });
  connect(OKBtn, &QPushButton::clicked, this, [this] { OKClick(); });
  // Cancel closes the dialog directly with reject, without asking anything.
  connect(CancelBtn, &QPushButton::clicked, this, [this] { reject(); });
  connect(HelpBtn, &QPushButton::clicked, this, [this] {
    // Help does nothing unless the host supplied ShowHelp; the value 5000 is passed to it
    // unchanged.
    if (H.ShowHelp) H.ShowHelp(5000);
  });
  connect(NewSubBtn, &QPushButton::clicked, this, [this] { NewSubClick(); });
  connect(NewGrpBtn, &QPushButton::clicked, this, [this] { NewGrpClick(); });
  connect(TabControl, &QTabBar::currentChanged, this, [this](int I) { TabChanged(I); });

  // Both combos of a pair feed the same handler and pass themselves in, so the handler knows which
  // one to mirror from.
  for (QComboBox* C : {ComboMainNum, ComboMainName})
    connect(C, &QComboBox::currentIndexChanged, this, [this, C] { MainChanged(C); });
  for (QComboBox* C : {ComboSubNum, ComboSubName})
    connect(C, &QComboBox::currentIndexChanged, this, [this, C] { SubChanged(C); });
  for (QComboBox* C : {ComboGrpNum, ComboGrpName})
    connect(C, &QComboBox::currentIndexChanged, this, [this, C] { GroupChanged(C); });
  // Book, date, reference, notes and the disable box all go through FieldEdited. That writes each
  // edit into the shown part at once.
  connect(BookCombo, &QComboBox::currentIndexChanged, this, [this] { FieldEdited(); });
  connect(DateEditBtn, &TDateBox::dateChanged, this, [this] { FieldEdited(); });
  connect(DateEditBtn, &QLineEdit::textEdited, this, [this] { FieldEdited(); });
  // Change fires while typing and keeps the stored amount and the total current. editingFinished
  // recomputes the total once more when the field is left.
  connect(NbrBoxAmount, &TNumberBox::Change, this, [this] { AmountEdited(); });
  connect(NbrBoxAmount, &TNumberBox::editingFinished, this, [this] { UpdateTotal(); });
  connect(NbrBoxAmount, &TEditBtn::BtnClick, this, [this] { ShowNumPad(NbrBoxAmount, TPopupPlace::Above); });
  connect(EditReference, &QLineEdit::textChanged, this, [this] { FieldEdited(); });
  connect(EditReference, &TEditBtn::BtnClick, this, [this] { ShowKeyboard(EditReference, TPopupPlace::Above); });
  connect(MemoMemo, &QPlainTextEdit::textChanged, this, [this] {
    // Notes are capped at 255 characters; pasting 300 keeps the first 255. setPlainText fires
    // textChanged again, but that nested call finds exactly 255 and trims nothing. The cursor is
    // moved to the end because setPlainText resets it.
    if (MemoMemo->toPlainText().size() > 255) {
      QString T = MemoMemo->toPlainText().left(255);
      MemoMemo->setPlainText(T);
      MemoMemo->moveCursor(QTextCursor::End);
    }
    FieldEdited();
  });
  connect(DisableCheck, &QCheckBox::toggled, this, [this] { FieldEdited(); });
}

void TTransact::showEvent(QShowEvent* Event) {
  QDialog::showEvent(Event);
  // The dialog is re-centred each time it is shown. New mode focuses the main account name so
  // entry can start at once; other modes focus the New button.
  CentreOnWorkArea(this);
  if (FMode == tmNew)
    ComboMainName->setFocus();
  else
    NewBtn->setFocus();
  // The empty-list notice appears at most once per dialog object. The zero-delay timer lets the
  // dialog finish showing before the message opens.
  if (!AnyNormal() && !DetailArea->isEnabled() && !FAskedEmpty) {
    FAskedEmpty = true;
    QTimer::singleShot(0, this, [this] { Inform("There are no Transactions.  Click the 'New' button to create some."); });
  }
}

// ---------------------------------------------------------------- combos

void TTransact::FillMainCombos() {
  // The old flag is saved and restored so a call nested inside another load does not end that
  // outer load early. The signal blockers stop MainChanged from running for every item added.
  const bool Was = FLoading;
  FLoading = true;
  QSignalBlocker B1(ComboMainNum), B2(ComboMainName);
  ComboMainNum->clear();
  ComboMainName->clear();
  std::vector<const TMainActRec*> Names;
  // Only accounts of the current kind are listed. The number combo keeps master-list order and the
  // name combo is sorted by name. Both store ActNo as item data so the two can be matched.
  for (const TMainActRec* M : L.MainActs.MasterList()) {
    if (M->Kind != FKind) continue;
    ComboMainNum->addItem(QString::number(M->ActNo), M->ActNo);
    Names.push_back(M);
  }
  SortByName(Names);
  for (const TMainActRec* M : Names) ComboMainName->addItem(QString::fromStdString(M->Name), M->ActNo);
  // Both combos start with nothing chosen. MainChanged runs after the flag is restored, so it
  // empties and disables the sub boxes. If the caller was not loading, it also marks the form
  // modified.
  ComboMainNum->setCurrentIndex(-1);
  ComboMainName->setCurrentIndex(-1);
  FLoading = Was;
  MainChanged(ComboMainNum);
}

// Lists only sub accounts of the main account chosen in the number combo; with no main chosen, the
// loop adds nothing. The blockers keep SubChanged quiet while the list is rebuilt.
void TTransact::FillSubCombos() {
  QSignalBlocker B1(ComboSubNum), B2(ComboSubName);
  ComboSubNum->clear();
  ComboSubName->clear();
  const int Main = ComboMainNum->currentData().isValid() ? ComboMainNum->currentData().toInt() : 0;
  std::vector<const TSubActRec*> Names;
  for (const TSubActRec* S : L.SubActs.MasterList()) {
    if (S->MainActNo != Main || ComboMainNum->currentIndex() < 0) continue;
    ComboSubNum->addItem(QString::fromStdString(S->NumberText()), S->ActNo);
    Names.push_back(S);
  }
  SortByName(Names);
  for (const TSubActRec* S : Names) ComboSubName->addItem(QString::fromStdString(S->Name), S->ActNo);
  ComboSubNum->setCurrentIndex(-1);
  ComboSubName->setCurrentIndex(-1);
}

void TTransact::FillGroupCombos() {
  QSignalBlocker B1(ComboGrpNum), B2(ComboGrpName);
  ComboGrpNum->clear();
  ComboGrpName->clear();
  // The number combo is filled before sorting, so it stays in master-list order while only the
  // names are sorted. The first group is then inserted at index 0 of both combos, which is where
  // ClearFields looks for the default. For groups 1, 2 and 3, the number list reads 1, 2, 3 and
  // the name list starts with group 1's name plus " <default>".
  const auto& Groups = L.Groups.MasterList();
  // An empty group list leaves both combos empty.
  if (Groups.empty()) return;
  std::vector<const TGroupRec*> Rest(Groups.begin() + 1, Groups.end());
  for (const TGroupRec* G : Rest) ComboGrpNum->addItem(QString::fromStdString(G->NumberText()), G->GroupNo);
  SortByName(Rest);
  for (const TGroupRec* G : Rest) ComboGrpName->addItem(QString::fromStdString(G->Name), G->GroupNo);
  // The lowest-numbered group is always the first entry: the default of a new part.
  const TGroupRec* First = Groups.front();
  ComboGrpNum->insertItem(0, QString::fromStdString(First->NumberText()), First->GroupNo);
  ComboGrpName->insertItem(0, QString::fromStdString(First->Name) + " <default>", First->GroupNo);
  ComboGrpNum->setCurrentIndex(-1);
  ComboGrpName->setCurrentIndex(-1);
}

void TTransact::FillBookCombo() {
  QSignalBlocker B(BookCombo);
  BookCombo->clear();
  std::vector<const TBookRec*> Books(L.Books.MasterList().begin(), L.Books.MasterList().end());
  // Books are ordered by book number, not by name.
  std::stable_sort(Books.begin(), Books.end(), [](auto* A, auto* B) { return A->BookNo < B->BookNo; });
  for (const TBookRec* Bk : Books) BookCombo->addItem(QString::fromStdString(Bk->Name), Bk->BookNo);
  BookCombo->setCurrentIndex(-1);
}

void TTransact::MainChanged(QComboBox* From) {
  QComboBox* Other = From == ComboMainNum ? ComboMainName : ComboMainNum;
  // The partner combo is moved to the entry with the same ActNo, and its signal is blocked so it
  // does not call back here. Choosing the name whose ActNo is 12 selects the number entry whose
  // data is 12.
  const int Idx = From->currentIndex();
  {
    QSignalBlocker B(Other);
    Other->setCurrentIndex(Idx < 0 ? -1 : FindData(Other, From->itemData(Idx).toInt()));
  }
  const bool Chosen = Idx >= 0;
  // With nothing chosen, both combos are set to -1 so the pair stays in step.
  if (!Chosen) {
    QSignalBlocker B1(ComboMainNum), B2(ComboMainName);
    ComboMainNum->setCurrentIndex(-1);
    ComboMainName->setCurrentIndex(-1);
  }
  // The sub list is rebuilt on every main change, which drops any previous sub choice. Callers
  // that need a particular sub must choose it afterwards, as ShowPart does.
  FillSubCombos();
  for (QWidget* W : {static_cast<QWidget*>(ComboSubNum), static_cast<QWidget*>(ComboSubName),
                     static_cast<QWidget*>(NewSubBtn)})
    W->setEnabled(Chosen);
  SetFieldColours();
  UpdateDetailLabel();
  // Changes made while FLoading is set come from code, not the user, so they do not count as
  // edits.
  if (!FLoading) FModified = true;
}

// Mirrors the sub pair in the same way as MainChanged, then refreshes the detail label, which
// includes the sub name.
void TTransact::SubChanged(QComboBox* From) {
  QComboBox* Other = From == ComboSubNum ? ComboSubName : ComboSubNum;
  const int Idx = From->currentIndex();
  {
    QSignalBlocker B(Other);
    Other->setCurrentIndex(Idx < 0 ? -1 : FindData(Other, From->itemData(Idx).toInt()));
  }
  UpdateDetailLabel();
  if (!FLoading) FModified = true;
}

// Mirrors the group pair. The group is not part of the detail label, so the label is left alone.
void TTransact::GroupChanged(QComboBox* From) {
  QComboBox* Other = From == ComboGrpNum ? ComboGrpName : ComboGrpNum;
  const int Idx = From->currentIndex();
  {
    QSignalBlocker B(Other);
    Other->setCurrentIndex(Idx < 0 ? -1 : FindData(Other, From->itemData(Idx).toInt()));
  }
  if (!FLoading) FModified = true;
}

void TTransact::UpdateDetailLabel() {
  // Produces "main name" or "main name, sub name", for example "Rent, Flat 2". With no main
  // account chosen, the label is empty.
  if (ComboMainName->currentIndex() < 0) {
    DetailLabel->clear();
    return;
  }
  // A plain-text label shows "&" as it is; the doubling keeps the text as the program writes it.
  QString Text = ComboMainName->currentText();
  if (ComboSubName->currentIndex() >= 0) Text += ", " + ComboSubName->currentText();
  DetailLabel->setText(Text);
}

bool TTransact::ChooseMain(int ActNo) {
  // Signals are not blocked, so MainChanged runs: it mirrors the name combo and refills the sub
  // list. If no entry has ActNo, it returns false and leaves the selection as it was.
  int I = FindData(ComboMainNum, ActNo);
  if (I < 0) return false;
  ComboMainNum->setCurrentIndex(I);
  return true;
}

bool TTransact::ChooseSub(int SubNo) {
  // Must come after ChooseMain, because the sub combos hold only the subs of the main account
  // currently chosen.
  int I = FindData(ComboSubNum, SubNo);
  if (I < 0) return false;
  ComboSubNum->setCurrentIndex(I);
  return true;
}

bool TTransact::ChooseGroup(int GroupNo) {
  int I = FindData(ComboGrpNum, GroupNo);
  if (I < 0) return false;
  ComboGrpNum->setCurrentIndex(I);
  return true;
}

bool TTransact::ChooseBook(int BookNo) {
  // The index change reaches FieldEdited, which writes to the record unless FLoading is set.
  int I = FindData(BookCombo, BookNo);
  if (I < 0) return false;
  BookCombo->setCurrentIndex(I);
  return true;
}

// ---------------------------------------------------------------- colours

void TTransact::SetKindColours() {
  // Income shows black text on the income colour and expense shows white text on the expense
  // colour. The colours go to the header panels' background and to the account combos' selection
  // highlight.
  const bool Income = FKind == tkIncome;
  const QColor Back = Income ? IncomeColour() : ExpenseColour();
  const QColor Text = Income ? QColor(Qt::black) : QColor(Qt::white);
  for (QLabel* P : {TransKindPanel, TransNoPanel}) {
    QPalette Pal = P->palette();
    Pal.setColor(QPalette::Window, Back);
    Pal.setColor(QPalette::WindowText, Text);
    P->setPalette(Pal);
  }
  for (QComboBox* C : {ComboMainNum, ComboMainName, ComboSubNum, ComboSubName}) {
    QPalette Pal = C->palette();
    Pal.setColor(QPalette::Highlight, Back);
    Pal.setColor(QPalette::HighlightedText, Text);
    C->setPalette(Pal);
  }
  SetKindCaption();
  UpdateAccountImages();
}

void TTransact::UpdateAccountImages() {
  // With nothing to show or enter the pictures stay plain button face.
  const auto Look = !AnyNormal() && FMode != tmNew ? TAccountImage::alBlank
                    : FKind == tkExpense           ? TAccountImage::alExpense
                                                   : TAccountImage::alIncome;
  MainActImage->SetLook(Look);
  SubActImage->SetLook(Look);
}

void TTransact::SetKindCaption() {
  QString Caption = FKind == tkExpense ? "Expense Transaction" : "Income Transaction";
  // Any tabs at all mark the transaction as split, for example "Split Expense Transaction".
  if (TabControl->count() > 0) Caption = "Split " + Caption;
  TransKindPanel->setText(Caption);
}

// When FLocked is set, combos and fields get the locked tints; otherwise they use the dialog's
// Base colour.
void TTransact::SetFieldColours() {
  const QColor Window = palette().color(QPalette::Base);
  QColor ComboTint = FLocked ? LockedComboColour() : Window;
  QColor FieldTint = FLocked ? LockedFieldColour() : Window;
  auto Paint = [](QWidget* W, const QColor& C) {
    QPalette Pal = W->palette();
    Pal.setColor(QPalette::Base, C);
    Pal.setColor(QPalette::Button, C);
    W->setPalette(Pal);
  };
  for (QComboBox* C : {BookCombo, ComboMainNum, ComboMainName, ComboGrpNum, ComboGrpName}) Paint(C, ComboTint);
  // Sub account boxes without a main account are painted like buttons.
  const QColor SubTint = ComboMainNum->currentIndex() < 0 ? palette().color(QPalette::Button) : ComboTint;
  for (QComboBox* C : {ComboSubNum, ComboSubName}) Paint(C, SubTint);
  for (QWidget* W : {static_cast<QWidget*>(DateEditBtn), static_cast<QWidget*>(NbrBoxAmount),
                     static_cast<QWidget*>(EditReference), static_cast<QWidget*>(MemoMemo)})
    Paint(W, FieldTint);
}

// ---------------------------------------------------------------- parts

int TTransact::LivePart(int Tab) const {
  // Maps a tab index to a position in FParts, skipping deleted parts. For parts A, B (deleted) and
  // C, tab 1 gives 2. A tab beyond the live parts gives -1.
  int Seen = 0;
  for (int I = 0; I < static_cast<int>(FParts.size()); ++I) {
    if (FParts[I].Deleted) continue;
    if (Seen == Tab) return I;
    ++Seen;
  }
  return -1;
}

int TTransact::PartCount() const {
  // Counts the parts not marked Deleted.
  return static_cast<int>(std::count_if(FParts.begin(), FParts.end(), [](const TPart& P) { return !P.Deleted; }));
}

// With no tabs the transaction has one part, which is reported as tab 0.
int TTransact::CurrentTab() const { return TabControl->count() > 0 ? TabControl->currentIndex() : 0; }

// Does no range check; StorePart checks FShownPart before calling it.
TTransRec& TTransact::Shown() { return *FParts[FShownPart].Rec; }

void TTransact::ClearFields() {
  const bool Was = FLoading;
  // FLoading keeps the signals fired below from marking the form modified or storing into the
  // shown part.
  FLoading = true;
  {
    QSignalBlocker B1(ComboMainNum), B2(ComboMainName);
    ComboMainNum->setCurrentIndex(-1);
    ComboMainName->setCurrentIndex(-1);
  }
  // Called directly so the sub boxes are emptied and disabled even when no index changed and no
  // signal fired.
  MainChanged(ComboMainNum);
  {
    QSignalBlocker B1(ComboGrpNum), B2(ComboGrpName);
    // Index 0 is the default group that FillGroupCombos inserts; -1 is used only when there are no
    // groups.
    ComboGrpNum->setCurrentIndex(ComboGrpNum->count() > 0 ? 0 : -1);
    ComboGrpName->setCurrentIndex(ComboGrpName->count() > 0 ? 0 : -1);
  }
  BookCombo->setCurrentIndex(-1);
  NbrBoxAmount->SetValue(0);
  EditReference->clear();
  MemoMemo->clear();
  DetailLabel->clear();
  // A cleared form takes its disabled state from NewTransDisabled.
  DisableCheck->setChecked(NewTransDisabled);
  FLoading = Was;
}

void TTransact::ShowPart(int Part) {
  // An index outside FParts is ignored, and the shown part stays as it was.
  if (Part < 0 || Part >= static_cast<int>(FParts.size())) return;
  FShownPart = Part;
  const TTransRec& R = *FParts[Part].Rec;
  const bool Was = FLoading;
  FLoading = true;
  // The main account is chosen before the sub, because choosing it rebuilds the sub list. If the
  // main is not found, MainChanged is called directly so the sub boxes are emptied even when the
  // index was already -1.
  if (!ChooseMain(R.MainActNo)) {
    ComboMainNum->setCurrentIndex(-1);
    MainChanged(ComboMainNum);
  }
  if (!ChooseSub(R.SubActNo)) ComboSubNum->setCurrentIndex(-1);
  if (!ChooseGroup(R.GroupNo)) ComboGrpNum->setCurrentIndex(-1);
  QString No = QString::number(R.TransNo);
  // A split letter of '0' means no letter is shown: TransNo 42 with letter 'b' reads "42b", and
  // with '0' reads "42".
  if (R.SplitLetter != '0') No += QChar(R.SplitLetter);
  TransNoPanel->setText(No);
  DateEditBtn->setDate(QDateOf(R.Date));
  NbrBoxAmount->SetValue(R.Amount);
  EditReference->setText(QString::fromStdString(R.Reference));
  MemoMemo->setPlainText(QString::fromStdString(R.Details));
  DisableCheck->setChecked(!R.Enabled);
  // The book is chosen only when the record has a resolved Book pointer.
  BookCombo->setCurrentIndex(R.Book ? FindData(BookCombo, R.BookNo) : -1);
  UpdateDetailLabel();
  FLoading = Was;
}

// Copies every control into the shown record. Because FieldEdited calls this on each edit, the
// record keeps matching the form.
void TTransact::StorePart() {
  if (FShownPart < 0 || FShownPart >= static_cast<int>(FParts.size())) return;
  TTransRec& R = Shown();
  // std::floor drops any fractional part of the date value before it is stored.
  R.Date = std::floor(DateTimeOf(DateEditBtn->date()));
  R.Kind = static_cast<std::uint8_t>(FKind);
  R.Reference = EditReference->text().left(20).toStdString();
  // Unchosen combos store 0, and the record's pointer is then looked up with 0.
  R.MainActNo = ComboMainNum->currentIndex() >= 0 ? ComboMainNum->currentData().toInt() : 0;
  R.MainAct = L.MainActs.FindByNo(R.MainActNo);
  // The index is read from the name combo and the data from the number combo. SubChanged keeps the
  // two on the same account; the group line below works the same way.
  R.SubActNo = ComboSubName->currentIndex() >= 0 ? ComboSubNum->currentData().toInt() : 0;
  R.SubAct = L.SubActs.FindByNo(R.MainActNo, R.SubActNo);
  R.GroupNo = static_cast<std::int16_t>(ComboGrpName->currentIndex() >= 0 ? ComboGrpNum->currentData().toInt() : 0);
  R.Group = L.Groups.FindPtr(R.GroupNo);
  if (BookCombo->currentIndex() >= 0) {
    R.BookNo = static_cast<std::int16_t>(BookCombo->currentData().toInt());
    R.Book = L.Books.FindPtr(R.BookNo);
  } else {
    R.BookNo = 0;
    R.Book = nullptr;
  }
  R.Amount = NbrBoxAmount->Value();
  // Balance is reset to 0 and InSelection is set on every store.
  R.Balance = 0;
  // Capped at 255 characters, the same limit the notes box enforces.
  R.Details = MemoMemo->toPlainText().left(255).toStdString();
  R.InSelection = true;
  R.Enabled = !DisableCheck->isChecked();
}

void TTransact::TabChanged(int Index) {
  // Index -1 occurs when the tabs are emptied, and there is no part to show then.
  if (FLoading || Index < 0) return;
  // A date or amount that cannot be read stays on its part until it is mended.
  if (RefuseUnreadable(DetailArea, H.Prompts)) {
    // Counts the live parts before FShownPart to find its tab, then moves back to it with signals
    // blocked so this handler is not re-entered.
    int Tab = 0;
    for (int I = 0; I < FShownPart; ++I)
      if (!FParts[I].Deleted) ++Tab;
    QSignalBlocker B(TabControl);
    TabControl->setCurrentIndex(Tab);
    return;
  }
  // The outgoing part is stored before the incoming one is shown, so no edits are lost. update
  // repaints the custom-drawn tabs.
  StorePart();
  ShowPart(LivePart(Index));
  TabControl->update();
}

void TTransact::FieldEdited() {
  if (FLoading) return;
  // Every edit is written straight into the shown record.
  FModified = true;
  StorePart();
}

void TTransact::AmountEdited() {
  if (FLoading) return;
  FModified = true;
  // FAmountsChanged records that an amount was edited, and the total is refreshed at once.
  FAmountsChanged = true;
  StorePart();
  UpdateTotal();
}

void TTransact::UpdateTotal() {
  // The total is meaningful only for split transactions. It sums the live parts: 10.00, 5.50 and a
  // deleted 3.00 give 15.50.
  if (TabControl->count() == 0) return;
  Currency Total = 0;
  for (const TPart& P : FParts)
    if (!P.Deleted) Total += P.Rec->Amount;
  TotalAmountLabel->setText(QString::fromStdString(FormatMoney(Total)));
}

// Messages go through the host's prompts object, not directly to message boxes.
void TTransact::Warn(const std::string& Text) { H.Prompts.ShowMessage(TMsgKind::Warning, Text); }
void TTransact::Inform(const std::string& Text) { H.Prompts.ShowMessage(TMsgKind::Information, Text); }

// Asks with Yes, No and Cancel and returns the button chosen.
TMsgButton TTransact::Ask(const std::string& Text) {
  return H.Prompts.Ask(TMsgKind::Confirmation, Text, mbYes | mbNo | mbCancel);
}
