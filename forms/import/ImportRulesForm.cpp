/*
 * Builds two dialogs over TImportRulesLogic: a list of the rules with buttons that edit, delete
 * and reorder them, and an editor for a single rule. The list dialog works on its own copy of the
 * rules held in the logic object. Each button calls one logic method and passes the row that
 * method returns to Fill, which rebuilds the whole table and sets which buttons are enabled. The
 * editor starts from a given rule and builds a new one from its widgets in Rule(). The list
 * replaces the row only when the editor is accepted, and ShowImportRules copies the list back to
 * the caller only on OK after a change.
 */
#include "ImportRulesForm.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>
#include <algorithm>

#include "CentreOnWorkArea.h"

namespace {
QString Q(const std::string& S) { return QString::fromStdString(S); }

QPushButton* Button(const QString& Text, QWidget* Parent, const char* Name) {
  auto* B = new QPushButton(Text, Parent);
  B->setObjectName(QLatin1String(Name));
  // Off so that Enter goes to the button marked default (OK) and not to whichever button has
  // focus.
  B->setAutoDefault(false);
  return B;
}
}  // namespace

TImportRulesForm::TImportRulesForm(const TBookLists& Lists, const TImportRules& Rules, QWidget* Parent)
    : QDialog(Parent), L(Lists), Edit(Lists, Rules) {
  setObjectName(QStringLiteral("ImportRules"));
  setWindowTitle(QStringLiteral("Import Rules"));
  setProperty("HelpContext", 33200);  // F1 opens the guide's import page there
  // Starts with no rows; Fill sets the row count and the cells each time the rules change.
  RulesTable = new QTableWidget(0, 2, this);
  RulesTable->setObjectName(QStringLiteral("RulesTable"));
  RulesTable->setHorizontalHeaderLabels({QStringLiteral("Rule"), QStringLiteral("Assigns to")});
  // Cells are read only, so a rule changes only through the editor dialog, where Problem is
  // checked.
  RulesTable->setEditTriggers(QAbstractItemView::NoEditTriggers);
  RulesTable->setSelectionBehavior(QAbstractItemView::SelectRows);
  RulesTable->setSelectionMode(QAbstractItemView::SingleSelection);
  RulesTable->horizontalHeader()->setSectionResizeMode(QHeaderView::Stretch);
  RulesTable->verticalHeader()->setDefaultSectionSize(RulesTable->fontMetrics().height() + 8);
  EditBtn = Button(QStringLiteral("&Edit..."), this, "EditBtn");
  DeleteBtn = Button(QStringLiteral("&Delete"), this, "DeleteBtn");
  UpBtn = Button(QStringLiteral("Move &Up"), this, "UpBtn");
  DownBtn = Button(QStringLiteral("Move D&own"), this, "DownBtn");
  OKBtn = Button(QStringLiteral("OK"), this, "OKBtn");
  OKBtn->setDefault(true);
  OKBtn->setProperty("HelpContext", 10);
  CancelBtn = Button(QStringLiteral("Cancel"), this, "CancelBtn");
  CancelBtn->setProperty("HelpContext", 20);

  auto* Side = new QVBoxLayout;
  for (QPushButton* B : {EditBtn, DeleteBtn, UpBtn, DownBtn}) Side->addWidget(B);
  Side->addStretch(1);
  Side->addWidget(OKBtn);
  Side->addWidget(CancelBtn);
  auto* Lay = new QHBoxLayout(this);
  auto* Left = new QVBoxLayout;
  Left->addWidget(new QLabel(QStringLiteral("The first rule whose text the description holds assigns the line."), this));
  Left->addWidget(RulesTable, 1);
  Lay->addLayout(Left, 1);
  Lay->addLayout(Side);

  connect(EditBtn, &QPushButton::clicked, this, [this] { EditCurrent(); });
  connect(RulesTable, &QTableWidget::cellDoubleClicked, this, [this] { EditCurrent(); });
  // Each logic call returns the row to show next. For example, deleting row 2 of three rules
  // selects row 1, and deleting the only rule selects none.
  connect(DeleteBtn, &QPushButton::clicked, this, [this] { Fill(Edit.Delete(Current())); });
  connect(UpBtn, &QPushButton::clicked, this, [this] { Fill(Edit.MoveUp(Current())); });
  connect(DownBtn, &QPushButton::clicked, this, [this] { Fill(Edit.MoveDown(Current())); });
  // A new selection re-runs Fill only to enable the buttons for that row. Fill blocks the table's
  // signals, so its own setCurrentCell does not call back here.
  connect(RulesTable, &QTableWidget::currentCellChanged, this, [this] { Fill(Current()); });
  connect(OKBtn, &QPushButton::clicked, this, &QDialog::accept);
  connect(CancelBtn, &QPushButton::clicked, this, &QDialog::reject);

  // An empty list starts with no current row, which leaves Edit, Delete and both move buttons
  // disabled.
  Fill(Edit.Count() > 0 ? 0 : -1);
  resize(720, 380);
  CentreOnWorkArea(this);
}

int TImportRulesForm::Current() const { return RulesTable->currentRow(); }

void TImportRulesForm::Fill(int Row) {
  // Without the blocker, setRowCount, setItem and setCurrentCell could emit currentCellChanged and
  // re-enter Fill from the handler above.
  QSignalBlocker B(RulesTable);
  RulesTable->setRowCount(Edit.Count());
  for (int I = 0; I < Edit.Count(); ++I) {
    const TImportRule& R = Edit.Rule(I);
    RulesTable->setItem(I, 0, new QTableWidgetItem(Q(TImportRulesLogic::PatternText(R))));
    RulesTable->setItem(I, 1, new QTableWidgetItem(Q(Edit.TargetText(R))));
  }
  // A negative Row selects nothing, and the buttons then follow whatever row the table still has
  // as current.
  if (Row >= 0) RulesTable->setCurrentCell(Row, 0);
  const int Cur = Current();
  EditBtn->setEnabled(Cur >= 0);
  DeleteBtn->setEnabled(Cur >= 0);
  // Up is off on the first row and Down on the last. For example, with three rules and row 2
  // current, 2 < 2 fails, so Down is off.
  UpBtn->setEnabled(Cur > 0);
  DownBtn->setEnabled(Cur >= 0 && Cur < Edit.Count() - 1);
}

void TImportRulesForm::EditCurrent() {
  const int Row = Current();
  if (Row < 0) return;
  TImportRuleEdit D(Edit, L, Edit.Rule(Row), this);
  // Replace leaves the list alone for a rule that Problem rejects but still returns Row. The
  // editor's OK is enabled only while Problem is empty.
  if (D.exec() == QDialog::Accepted) Fill(Edit.Replace(Row, D.Rule()));
}

// ---------------------------------------------------------------- one rule

TImportRuleEdit::TImportRuleEdit(const TImportRulesLogic& TheLogic, const TBookLists& Lists, const TImportRule& Rule,
                                 QWidget* Parent)
    : QDialog(Parent), Logic(TheLogic), L(Lists) {
  setObjectName(QStringLiteral("ImportRuleEdit"));
  setWindowTitle(QStringLiteral("Edit Rule"));
  PatternEdit = new QLineEdit(Q(Rule.Pattern), this);
  PatternEdit->setObjectName(QStringLiteral("PatternEdit"));
  RegexCheck = new QCheckBox(QStringLiteral("The text is a &regular expression"), this);
  RegexCheck->setObjectName(QStringLiteral("RegexCheck"));
  RegexCheck->setChecked(Rule.IsRegex);
  MainCombo = new QComboBox(this);
  MainCombo->setObjectName(QStringLiteral("MainCombo"));
  SubCombo = new QComboBox(this);
  SubCombo->setObjectName(QStringLiteral("SubCombo"));
  GroupCombo = new QComboBox(this);
  GroupCombo->setObjectName(QStringLiteral("GroupCombo"));
  // Copied into a vector so that the combo's order can be sorted without touching the master list.
  std::vector<const TMainActRec*> Mains(L.MainActs.MasterList().begin(), L.MainActs.MasterList().end());
  // Kind 1 (shown as income) sorts before the other kinds, and each kind sorts by name.
  // stable_sort keeps the master list's order among equal names.
  std::stable_sort(Mains.begin(), Mains.end(), [](auto* A, auto* B) { return A->Kind != B->Kind ? A->Kind < B->Kind : A->Name < B->Name; });
  for (const TMainActRec* M : Mains)
    MainCombo->addItem(Q(M->Name) + (M->Kind == 1 ? QStringLiteral(" (income)") : QStringLiteral(" (expense)")), M->ActNo);
  // Each item carries the account number as data, so findData maps the rule's number to a row. A
  // number that is not offered gives -1 and leaves the combo empty, which Rule() reads as 0.
  MainCombo->setCurrentIndex(MainCombo->findData(Rule.MainActNo));
  for (const TGroupRec* G : L.Groups.MasterList()) GroupCombo->addItem(Q(G->Name), G->GroupNo);
  // A group that is not found leaves no selection, which Rule() reads as -1.
  GroupCombo->setCurrentIndex(GroupCombo->findData(Rule.GroupNo));
  // Must run after MainCombo is set, because FillSubs lists the sub accounts of the main account
  // that is current. The handler below is connected only later, so this initial setting does not
  // call FillSubs(0) and lose the rule's sub account.
  FillSubs(Rule.SubActNo);
  ProblemLabel = new QLabel(this);
  ProblemLabel->setObjectName(QStringLiteral("ProblemLabel"));
  ProblemLabel->setStyleSheet(QStringLiteral("color: #b00000"));
  OKBtn = Button(QStringLiteral("OK"), this, "OKBtn");
  OKBtn->setDefault(true);
  OKBtn->setProperty("HelpContext", 10);
  CancelBtn = Button(QStringLiteral("Cancel"), this, "CancelBtn");
  CancelBtn->setProperty("HelpContext", 20);

  auto* Form = new QFormLayout;
  Form->addRow(QStringLiteral("Description &contains:"), PatternEdit);
  Form->addRow(QString(), RegexCheck);
  Form->addRow(QStringLiteral("&Main account:"), MainCombo);
  Form->addRow(QStringLiteral("&Sub account:"), SubCombo);
  Form->addRow(QStringLiteral("&Group:"), GroupCombo);
  auto* Buttons = new QHBoxLayout;
  Buttons->addWidget(ProblemLabel, 1);
  Buttons->addWidget(OKBtn);
  Buttons->addWidget(CancelBtn);
  auto* Lay = new QVBoxLayout(this);
  Lay->addLayout(Form);
  Lay->addLayout(Buttons);

  // Refills the sub list for the new main account without carrying over the old sub account's
  // number, then re-checks the rule.
  connect(MainCombo, &QComboBox::currentIndexChanged, this, [this] {
    FillSubs(0);
    Check();
  });
  for (QComboBox* C : {SubCombo, GroupCombo}) connect(C, &QComboBox::currentIndexChanged, this, [this] { Check(); });
  connect(PatternEdit, &QLineEdit::textChanged, this, [this] { Check(); });
  connect(RegexCheck, &QCheckBox::toggled, this, [this] { Check(); });
  connect(OKBtn, &QPushButton::clicked, this, &QDialog::accept);
  connect(CancelBtn, &QPushButton::clicked, this, &QDialog::reject);
  // Sets the problem text and the OK state for the rule as it was given, before any edit.
  Check();
  setMinimumWidth(460);
  CentreOnWorkArea(this);
}

void TImportRuleEdit::FillSubs(int SubActNo) {
  // Clearing and refilling would otherwise call Check once per step, with a half-built list.
  QSignalBlocker B(SubCombo);
  SubCombo->clear();
  const int Main = MainCombo->currentData().toInt();
  for (const TSubActRec* S : L.SubActs.MasterList())
    if (S->MainActNo == Main) SubCombo->addItem(Q(S->Name), S->ActNo);
  const int I = SubCombo->findData(SubActNo);
  // Keeps the requested sub account if the new list offers it. Otherwise it picks the only sub
  // account when there is exactly one, or none when there are two or more.
  SubCombo->setCurrentIndex(I >= 0 ? I : (SubCombo->count() == 1 ? 0 : -1));
}

TImportRule TImportRuleEdit::Rule() const {
  TImportRule R;
  // Surrounding spaces are dropped, so Problem and the stored rule see the trimmed text.
  R.Pattern = PatternEdit->text().trimmed().toStdString();
  R.IsRegex = RegexCheck->isChecked();
  // No selection becomes 0 for either account and -1 for the group. Problem then judges these
  // numbers like any other.
  R.MainActNo = MainCombo->currentIndex() >= 0 ? MainCombo->currentData().toInt() : 0;
  R.SubActNo = SubCombo->currentIndex() >= 0 ? SubCombo->currentData().toInt() : 0;
  R.GroupNo = GroupCombo->currentIndex() >= 0 ? GroupCombo->currentData().toInt() : -1;
  return R;
}

void TImportRuleEdit::Check() {
  // Runs after every widget change. While Problem gives text, OK stays disabled, so an accepted
  // editor hands back a rule that Replace keeps.
  const std::string Problem = Logic.Problem(Rule());
  ProblemLabel->setText(Q(Problem));
  OKBtn->setEnabled(Problem.empty());
}

bool ShowImportRules(QWidget* Parent, const TBookLists& Lists, TImportRules& Rules) {
  TImportRulesForm Form(Lists, Rules, Parent);
  // Cancel, or OK without any change, leaves the caller's Rules untouched and returns false.
  if (Form.exec() != QDialog::Accepted || !Form.Logic().Changed()) return false;
  Rules = Form.Logic().Rules();
  return true;
}
