/*
 * Builds the account selection dialog: income and expense main lists on the left, the sub accounts
 * of the highlighted main account in the middle, and the "Selected Accounts" tree with the buttons
 * on the right. Each list callback passes the change to TActSelectLogic (Sel), which holds the
 * pending ticks and the highlighted main account, then rebuilds the tree through FillTree and
 * refreshes OK and the sub list's ticks through UpdateButtons. paintEvent draws the link from the
 * highlighted main row to the ticked sub rows, and the lists ask for a repaint whenever they
 * scroll, change highlight or tick. ShowAccountSelection runs the dialog modally, and only OK
 * calls Commit.
 */
#include "ActSelectForm.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QScreen>
#include <QScrollBar>
#include <QStyleOptionButton>
#include <QTreeWidget>
#include <QVBoxLayout>

#include "CatSelectForm.h"
#include "CentreOnWorkArea.h"
#include "DialogHelpers.h"
#include "SelectBoxes.h"
#include "SelectListBoxes.h"
#include "SelectionLook.h"

namespace {
// Also places the link's vertical line, half of this gap (14 px) to the right of the main list's
// edge.
constexpr int LinkGap = 28;  // room between the main lists and the sub list for the link drawing

// The tick column shows a check box on every row, empty while unticked, so each row shows
// where a click ticks it.
std::vector<QPixmap> TickBoxImages(QWidget* List) {
  // Index 0 is the unticked image and index 1 the ticked one; the constructor centres index 0 in
  // the tick column.
  std::vector<QPixmap> Images;
  for (QStyle::StateFlag Tick : {QStyle::State_Off, QStyle::State_On}) {
    QStyleOptionButton Box;
    Box.initFrom(List);
    // Sized from the style's indicator width, so the box matches the platform's own check boxes.
    const int S = List->style()->pixelMetric(QStyle::PM_IndicatorWidth, &Box, List);
    Box.rect = QRect(0, 0, S, S);
    Box.state = QStyle::State_Enabled | Tick;
    QPixmap Pm(S, S);
    // Transparent, so only the style-drawn box shows over the row background.
    Pm.fill(Qt::transparent);
    QPainter P(&Pm);
    List->style()->drawPrimitive(QStyle::PE_IndicatorCheckBox, &Box, &P, List);
    Images.push_back(Pm);
  }
  return Images;
}

// Tree images: a square in the kind's colour, a small one for sub accounts.
QIcon KindIcon(int Kind, bool Sub) {
  QPixmap Pm(16, 16);
  Pm.fill(Qt::transparent);
  QPainter P(&Pm);
  P.setPen(Qt::black);
  P.setBrush(KindColour(Kind));
  if (Sub) P.drawEllipse(4, 4, 8, 8);
  else P.drawRect(2, 2, 11, 11);
  return QIcon(Pm);
}
}  // namespace

TActSelect::TActSelect(TBookLists& Lists, bool NewSelection, QWidget* Parent)
    : QDialog(Parent), L(Lists), Sel(Lists) {
  setObjectName(QStringLiteral("ActSelect"));
  setWindowTitle(QStringLiteral("Account Selection"));
  // The lambda reads ShowHelp when it runs, so a value set after construction, as
  // ShowAccountSelection does, is used.
  ChooseCategories = [this] { return ShowCategorySelection(L, this, ShowHelp); };
  InSelectBox = MakeSelectBox(this, "InSelectBox", QStringLiteral("No."), QStringLiteral("Account Name"),
                              KindColour(1), KindTextColour(1), 24010);
  ExSelectBox = MakeSelectBox(this, "ExSelectBox", QStringLiteral("No."), QStringLiteral("Account Name"),
                              KindColour(2), KindTextColour(2), 24020);
  SubSelectBox = MakeSelectBox(this, "SubSelectBox", QStringLiteral("No."), QStringLiteral("Account Name"),
                               KindColour(1), KindTextColour(1), 24030);
  SubSelectBox->ListBox()->BoxType = btSub;
  SubPanel = CaptionPanel(QStringLiteral("Sub Accounts"), KindColour(1), KindTextColour(1), this);
  // Stays hidden until a main account is highlighted; paintEvent draws no link while it is hidden.
  SubPanel->setVisible(false);
  TreeView = new QTreeWidget(this);
  TreeView->setObjectName(QStringLiteral("TreeView"));
  TreeView->setProperty("HelpContext", 24040);
  TreeView->header()->hide();
  // FillTree expands every node, and with this no node can then be collapsed.
  TreeView->setItemsExpandable(false);  // no node can be collapsed
  TreeView->setRootIsDecorated(false);
  CatSelBtn = DialogButton(QStringLiteral("Category &Selection"), this, "CatSelBtn", 24050);
  ResetBtn = DialogButton(QStringLiteral("&Reset"), this, "ResetBtn", 24060);
  OKBtn = DialogButton(QStringLiteral("&OK"), this, "OKBtn", 10);
  OKBtn->setDefault(true);
  CancelBtn = DialogButton(QStringLiteral("&Cancel"), this, "CancelBtn", 20);
  HelpBtn = DialogButton(QStringLiteral("&Help"), this, "HelpBtn", 40);

  auto* Mains = new QVBoxLayout;
  Mains->setSpacing(0);
  Mains->addWidget(CaptionPanel(QStringLiteral("Income Accounts"), KindColour(1), KindTextColour(1), this));
  Mains->addWidget(InSelectBox, 1);
  Mains->addSpacing(10);
  Mains->addWidget(CaptionPanel(QStringLiteral("Expense Accounts"), KindColour(2), KindTextColour(2), this));
  Mains->addWidget(ExSelectBox, 1);
  auto* Subs = new QVBoxLayout;
  Subs->setSpacing(0);
  Subs->addWidget(SubPanel);
  Subs->addWidget(SubSelectBox, 1);
  auto* Buttons = new QGridLayout;
  Buttons->addWidget(CatSelBtn, 0, 0, 1, 2);
  Buttons->addWidget(ResetBtn, 1, 0);
  Buttons->addWidget(HelpBtn, 1, 1);
  Buttons->addWidget(OKBtn, 2, 0);
  Buttons->addWidget(CancelBtn, 2, 1);
  auto* Tree = new QVBoxLayout;
  Tree->setSpacing(0);
  Tree->addWidget(CaptionPanel(QStringLiteral("Selected Accounts"), SelectedBlue(), Qt::white, this));
  Tree->addWidget(TreeView, 1);
  Tree->addSpacing(3);
  Tree->addLayout(Buttons);
  auto* Lay = new QHBoxLayout(this);
  Lay->setSpacing(0);
  // The 5 : 5 : 4 stretch factors share the width between main lists, sub list and tree.
  Lay->addLayout(Mains, 5);
  Lay->addSpacing(LinkGap);
  Lay->addLayout(Subs, 5);
  Lay->addSpacing(8);
  Lay->addLayout(Tree, 4);
  const QScreen* S = screen();
  // 530 px high when the screen's available height is at least 600 px or no screen is known, else
  // 458 px.
  resize(760, !S || S->availableGeometry().height() >= 600 ? 530 : 458);

  for (TSelectionBox* Box : {InSelectBox, ExSelectBox}) {
    Box->ListBox()->OnItemChange = [this, Box](void*) { MainHighlighted(Box); };
    Box->ListBox()->OnItemToggle = [this](void* Rec, bool On) { MainToggled(static_cast<TMainActRec*>(Rec), On); };
    Box->OnSelectAll = [this, Box] { MainsAll(Box, true); };
    Box->OnUnSelectAll = [this, Box] { MainsAll(Box, false); };
  }
  // A sub account tick changes only its node in the tree, so FillTree keeps the scroll position.
  SubSelectBox->ListBox()->OnItemToggle = [this](void* Rec, bool On) {
    Sel.TickSub(static_cast<TSubActRec*>(Rec), On);
    FillTree(nullptr, true);
    UpdateButtons();
  };
  SubSelectBox->OnSelectAll = [this] { SubsAll(true); };
  SubSelectBox->OnUnSelectAll = [this] { SubsAll(false); };
  // The link follows every scroll, highlight and tick of the three lists.
  for (TSelectionBox* Box : {InSelectBox, ExSelectBox, SubSelectBox}) {
    TSelectionListBox* List = Box->ListBox();
    List->ItemImages = TickBoxImages(List);
    // Centres the tick image in the check column, e.g. CheckWidth 20 and a 13 px image give offset
    // 3; a wider image gives 0.
    List->ImageXOffset = std::max(0, (List->CheckWidth - List->ItemImages[0].width()) / 2);
    Box->ListBox()->OnDrawLink = [this] { update(); };
    Box->ListBox()->OnSelectedPointChange = [this] { update(); };
  }
  connect(CatSelBtn, &QPushButton::clicked, this, [this] { CategoryClicked(); });
  connect(ResetBtn, &QPushButton::clicked, this, [this] { ResetClicked(); });
  connect(OKBtn, &QPushButton::clicked, this, [this] { OKClicked(); });
  connect(CancelBtn, &QPushButton::clicked, this, &QDialog::reject);
  connect(HelpBtn, &QPushButton::clicked, this, [this] {
    if (ShowHelp) ShowHelp(24000);
  });

  // Must come before Fill, which reads the SelPending that Open sets up; Open also clears the
  // highlight.
  Sel.Open(NewSelection);
  Fill();
  CentreOnWorkArea(this);
}

void TActSelect::showEvent(QShowEvent* E) {
  QDialog::showEvent(E);
  (InSelectBox->ItemCount() > 0 ? InSelectBox : ExSelectBox)->FocusList();
}

void TActSelect::Fill() {
  SubSelectBox->Clear();
  SubPanel->setVisible(false);
  for (TSelectionBox* Box : {InSelectBox, ExSelectBox}) {
    Box->Clear();
    Box->BeginUpdate();
  }
  for (TMainActRec* M : L.MainActs.MasterList()) {
    // Accounts of any kind other than 1 (income) or 2 (expense) are not listed.
    TSelectionBox* Box = M->Kind == 1 ? InSelectBox : M->Kind == 2 ? ExSelectBox : nullptr;
    if (Box) Box->AddItem(M, M->Name, M->SelPending, 0, M->ActNo);
  }
  for (TSelectionBox* Box : {InSelectBox, ExSelectBox}) Box->EndUpdate();
  FillTree();
  UpdateButtons();
}

void TActSelect::FillTree(const TMainActRec* ScrollTo, bool Keep) {
  // A tick changes one node: the tree stays where the user scrolled it.
  const int Kept = TreeView->verticalScrollBar()->value();
  // Painting is held off so the clear and the rebuild appear as one change.
  TreeView->setUpdatesEnabled(false);
  TreeView->clear();
  // One root item with a folder icon holds every ticked main account.
  auto* Root = new QTreeWidgetItem(TreeView);
  Root->setIcon(0, style()->standardIcon(QStyle::SP_DirIcon));
  QTreeWidgetItem* Target = nullptr;
  for (const TSelectedMain& Node : Sel.Tree()) {
    auto* Item = new QTreeWidgetItem(Root, {QString::fromStdString(Node.Main->Name)});
    QFont F = Item->font(0);
    F.setBold(true);
    Item->setFont(0, F);
    Item->setIcon(0, KindIcon(Node.Main->Kind, false));
    for (TSubActRec* S : Node.Subs) {
      auto* SubItem = new QTreeWidgetItem(Item, {QString::fromStdString(S->Name)});
      SubItem->setIcon(0, KindIcon(S->Kind, true));
    }
    // Matched by pointer; an account not ticked has no node, so nothing is scrolled to.
    if (Node.Main == ScrollTo) Target = Item;
  }
  TreeView->expandAll();
  TreeView->setUpdatesEnabled(true);
  // The old position is restored first, then a just-ticked account is scrolled into view; without
  // Keep the tree goes back to its root.
  if (Keep) TreeView->verticalScrollBar()->setValue(Kept);
  if (Target) TreeView->scrollToItem(Target);
  else if (!Keep) TreeView->scrollToItem(Root);
}

void TActSelect::MainHighlighted(TSelectionBox* Box) {
  auto* Main = static_cast<TMainActRec*>(Box->HighlightedRecord());
  // No highlighted record leaves the sub list and highlight as they were.
  if (!Main) return;
  (Box == InSelectBox ? ExSelectBox : InSelectBox)->SetHighlightedIndex(-1);
  Sel.Highlight(Main);
  const QColor Back = KindColour(Main->Kind), Fore = KindTextColour(Main->Kind);
  SubSelectBox->setUpdatesEnabled(false);
  SubSelectBox->SetListColours(SelectListBackground(), Back, Fore);
  SubPanel->setStyleSheet(QStringLiteral("QLabel { background-color: %1; color: %2; font-weight: bold; }")
                              .arg(Back.name(), Fore.name()));
  SubPanel->setVisible(true);
  SubSelectBox->Clear();
  SubSelectBox->BeginUpdate();
  for (TSubActRec* S : Sel.SubsOf(Main)) SubSelectBox->AddItem(S, S->Name, S->SelPending, S->ActNo, S->MainActNo);
  SubSelectBox->EndUpdate();
  SubSelectBox->setUpdatesEnabled(true);
  UpdateButtons();
  update();
}

void TActSelect::MainToggled(TMainActRec* Main, bool On) {
  Sel.TickMain(Main, On);
  // Only a newly ticked account is scrolled to, since an unticked one has left the tree.
  FillTree(On ? Main : nullptr, true);
  UpdateButtons();
}

void TActSelect::MainsAll(TSelectionBox* Box, bool On) {
  // The box picks the kind: InSelectBox 1 (income), anything else 2 (expense).
  Sel.SetAllMains(Box == InSelectBox ? 1 : 2, On);
  FillTree();
  UpdateButtons();
}

void TActSelect::SubsAll(bool On) {
  Sel.SetAllSubs(On);
  FillTree(nullptr, true);
  UpdateButtons();
}

void TActSelect::CategoryClicked() {
  // Nothing changes when there is no chooser or it was closed without OK.
  if (!ChooseCategories || !ChooseCategories()) return;
  Sel.ApplyCategories();
  // The lists are refilled from the category ticks; the sub list is cleared and hidden, since the
  // highlight was dropped.
  Fill();
}

void TActSelect::ResetClicked() {
  SubSelectBox->Clear();
  for (TSelectionBox* Box : {InSelectBox, ExSelectBox}) {
    Box->SetHighlightedIndex(-1);
    // The widgets' ticks are cleared here; Sel.Reset then resets the pending data.
    Box->ListBox()->SetAllTicks(false);
  }
  Sel.Reset();
  SubPanel->setVisible(false);
  FillTree();
  UpdateButtons();
  update();
}

void TActSelect::UpdateButtons() {
  // The sub list takes ticks only while the highlighted main account is itself ticked.
  SubSelectBox->SetEnableChecks(Sel.SubTicksEnabled());
  OKBtn->setEnabled(Sel.OKEnabled());
}

void TActSelect::OKClicked() {
  Sel.Commit();
  accept();
}

// A line from the highlighted main account down or up to its ticked sub accounts in view, with a
// mark at each end and at the sub list's edge for ticked rows scrolled out of view.
void TActSelect::paintEvent(QPaintEvent* E) {
  QDialog::paintEvent(E);
  const TMainActRec* Main = Sel.Highlighted();
  if (!Main || !SubPanel->isVisible()) return;
  TSelectionBox* MainBox = Main->Kind == 1 ? InSelectBox : ExSelectBox;
  const int MainPoint = MainBox->SelectedPoint();
  // A negative point, or a sub list with no ticked rows, draws no link.
  if (MainPoint < 0 || SubSelectBox->TickedCount() == 0) return;
  std::vector<int> Ends;
  const int SubTop = SubSelectBox->mapTo(this, QPoint(0, 0)).y();
  // Each ticked row in view gives an end, in dialog coordinates.
  for (int N = 0; N < SubSelectBox->TickedRowsInView(); ++N) Ends.push_back(SubTop + SubSelectBox->TickedRowPos(N));
  const int ListTop = SubTop + SubSelectBox->BtnHeight() + 2;
  const int ListBottom = SubTop + SubSelectBox->height() - 2;
  // Ticked rows scrolled out of view get one end at the list's top (below its button strip) or
  // bottom.
  if (SubSelectBox->TickedAbove() > 0) Ends.push_back(ListTop);
  if (SubSelectBox->TickedBelow() > 0) Ends.push_back(ListBottom);
  if (Ends.empty()) return;
  const QPoint From = MainBox->mapTo(this, QPoint(MainBox->width(), MainPoint));
  const int ToX = SubSelectBox->mapTo(this, QPoint(0, 0)).x();
  const int X = From.x() + LinkGap / 2;
  // The vertical line spans the main row and every end, e.g. main at y 100 and ends at 60 and 140
  // give 60 to 140.
  int Lo = From.y(), Hi = From.y();
  for (int Y : Ends) {
    Lo = std::min(Lo, Y);
    Hi = std::max(Hi, Y);
  }
  // Green for income accounts, red for expense accounts.
  const QColor Line = Main->Kind == 1 ? QColor(0, 160, 0) : QColor(220, 0, 0);
  QPainter P(this);
  // Drawn first, 2 px right and 1 px down, so the line covers all but its edge.
  P.setPen(QPen(palette().color(QPalette::Dark), 1));  // the shadow beside the line
  P.drawLine(X + 2, Lo + 1, X + 2, Hi + 1);
  P.setPen(QPen(Line, 3, Qt::SolidLine, Qt::FlatCap));
  P.drawLine(X, Lo, X, Hi);
  P.drawLine(From.x() + 5, From.y(), X, From.y());
  P.setPen(Qt::NoPen);
  P.setBrush(Line);
  // An arrowhead pointing left at the main list's edge: tip 1 px right of it, base 7 px right.
  P.drawPolygon(QPolygon({From + QPoint(1, 0), From + QPoint(7, -4), From + QPoint(7, 4)}));
  for (int Y : Ends) {
    P.setPen(QPen(Line, 3, Qt::SolidLine, Qt::FlatCap));
    P.drawLine(X, Y, ToX - 5, Y);
    P.setPen(Qt::NoPen);
    // An arrowhead pointing right, its tip 1 px short of the sub list's left edge.
    P.drawPolygon(QPolygon({QPoint(ToX - 1, Y), QPoint(ToX - 7, Y - 4), QPoint(ToX - 7, Y + 4)}));
  }
}

bool ShowAccountSelection(TBookLists& Lists, bool NewSelection, QWidget* Parent,
                          const std::function<void(int)>& ShowHelp) {
  TActSelect Form(Lists, NewSelection, Parent);
  Form.ShowHelp = ShowHelp;
  return Form.exec() == QDialog::Accepted;
}
