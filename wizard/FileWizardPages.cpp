// The six pages of the new file wizard: their controls and how each is filled from the rules.
#include <QButtonGroup>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPainter>
#include <QPushButton>
#include <QScrollBar>
#include <QStyledItemDelegate>
#include <QTextBrowser>
#include <QTreeWidget>
#include <QValidator>
#include <QVBoxLayout>

#include "FileWizard.h"
#include "FormColours.h"
#include "MoneyFormat.h"
#include "WizardHelpPanel.h"

namespace {
// Turns the logic layer's std::string values into QString; fromStdString reads the bytes as UTF-8.
QString Q(const std::string& S) { return QString::fromStdString(S); }

// Income colour. It is the same green as the page 3 style sheet and the join arrow.
const QColor Lime(0, 255, 0);
// Room left of every page for the help pointer beside its leftmost controls.
const int PointerRoom = 34;
// Expense colour, used wherever a kind other than 1 is drawn.
const QColor Red(255, 0, 0);

// Kind pictures: a main account is a square, a sub account a dot; lime for income, red for expense.
QIcon KindIcon(int Kind, bool Sub) {
  // A 16 by 16 transparent pixmap, so only the drawn shape shows against the row or button behind
  // it.
  QPixmap Pix(16, 16);
  Pix.fill(Qt::transparent);
  QPainter P(&Pix);
  P.setRenderHint(QPainter::Antialiasing);
  P.setPen(QPen(Qt::black, 1));
  // Only kind 1 is lime; every other kind, 2 included, is drawn red.
  P.setBrush(Kind == 1 ? Lime : Red);
  if (Sub) {
    // A 7 pixel dot centred on (8, 8). The half-pixel offsets put the 1 pixel pen on pixel
    // centres, so the antialiased edge stays sharp.
    P.drawEllipse(QRectF(4.5, 4.5, 7, 7));
  } else {
    P.drawRoundedRect(QRectF(1.5, 1.5, 13, 13), 2, 2);
    // The sign is black on lime and white on red so it stays readable. The horizontal bar alone is
    // a minus for expense; kind 1 adds the vertical bar on the next line to make a plus.
    P.setPen(QPen(Kind == 1 ? Qt::black : Qt::white, 2));
    P.drawLine(QPointF(4.5, 8), QPointF(11.5, 8));
    if (Kind == 1) P.drawLine(QPointF(8, 4.5), QPointF(8, 11.5));
  }
  return QIcon(Pix);
}

// The arrow that joins the selected account to the selected category, in the kind's colour.
QPixmap JoinPixmap(const QColor& Colour) {
  // 34 by 20, which fits the 36 pixel fixed width of JoinArrow on page 3.
  QPixmap Pix(34, 20);
  Pix.fill(Qt::transparent);
  QPainter P(&Pix);
  P.setRenderHint(QPainter::Antialiasing);
  P.setPen(QPen(Qt::black, 1));
  P.setBrush(Colour);
  // Seven points in order: the shaft runs from x 1 to 20 between y 6 and 14, and the head widens
  // to y 1..19 and ends at the tip (33, 10). Both are centred on row 10 of the 20 pixel height.
  const QPointF Arrow[] = {{1, 6}, {20, 6}, {20, 1}, {33, 10}, {20, 19}, {20, 14}, {1, 14}};
  P.drawPolygon(Arrow, 7);
  return Pix;
}

// Page title: bold, at 1.25 times the label's default point size, so 8 pt becomes 10 pt.
QLabel* Heading(const QString& Text, QWidget* Parent) {
  auto* L = new QLabel(Text, Parent);
  QFont F = L->font();
  F.setBold(true);
  F.setPointSizeF(F.pointSizeF() * 1.25);
  L->setFont(F);
  return L;
}

// Bold label at the default size, placed above each box.
QLabel* Caption(const QString& Text, QWidget* Parent) {
  auto* L = new QLabel(Text, Parent);
  QFont F = L->font();
  F.setBold(true);
  L->setFont(F);
  return L;
}

// Checkable and auto-exclusive, so checkable buttons with the same parent page act as a radio
// pair. Checking Income unchecks Expense, and clicking the checked one leaves it checked.
QPushButton* Toggle(const QString& Text, QWidget* Parent) {
  auto* B = new QPushButton(Text, Parent);
  B->setCheckable(true);
  B->setAutoExclusive(true);
  return B;
}

// Only column 0 is bolded; the trees on pages 2 and 4 have just that column.
void Bold(QTreeWidgetItem* Item) {
  QFont F = Item->font(0);
  F.setBold(true);
  Item->setFont(0, F);
}

// The file name box refuses the characters a file name cannot hold.
class TFileNameValidator : public QValidator {
 public:
  using QValidator::QValidator;
  // One disallowed character makes the whole input Invalid, so QLineEdit rejects that keystroke or
  // paste and keeps the previous text. Empty input passes the loop as Acceptable; whether an empty
  // name may go on is left to RefreshButtons, which the textChanged connection on page 6 calls.
  State validate(QString& Input, int&) const override {
    for (QChar C : Input)
      if (!TWizardLogic::AllowedFileChar(C.unicode())) return Invalid;
    return Acceptable;
  }
};

// Book rows as the books form draws them: the name with a swatch of the book's colour at the
// right end of its column, the balance right-aligned; a selected row in the book's colour.
class TBookRowDelegate : public QStyledItemDelegate {
 public:
  // Holds a reference to W.Books, not a copy, so rows always draw the current books. Row N of the
  // view must be Books[N]. The vector is a member of the wizard and outlives this delegate, which
  // is owned by BookListView.
  explicit TBookRowDelegate(const std::vector<TWizardBook>& Books, QObject* Parent)
      : QStyledItemDelegate(Parent), Books(Books) {}
  // Height is the bold font's height plus 7, so a selected row, drawn bold, fits. The width comes
  // from the base delegate.
  QSize sizeHint(const QStyleOptionViewItem& Option, const QModelIndex& Index) const override {
    QFont F = Option.font;
    F.setBold(true);
    return {QStyledItemDelegate::sizeHint(Option, Index).width(), QFontMetrics(F).height() + 7};
  }
  void paint(QPainter* P, const QStyleOptionViewItem& Option, const QModelIndex& Index) const override {
    const int Row = Index.row();
    // A row with no matching book draws nothing instead of reading past the end of Books.
    if (Row < 0 || Row >= static_cast<int>(Books.size())) return;
    const TWizardBook& B = Books[Row];
    const bool Selected = Option.state & QStyle::State_Selected;
    const QColor Colour = ColourOf(B.Colour);
    P->save();
    QFont F = Option.font;
    // A selected row is filled with the book's own colour; other rows use the palette's button
    // colour, not the list's base colour.
    P->fillRect(Option.rect, Selected ? Colour : Option.palette.button().color());
    QRect Text = Option.rect.adjusted(4, 0, -4, 0);
    if (Selected) {
      F.setBold(true);
      P->setPen(Qt::white);
    } else {
      P->setPen(Qt::black);
    }
    P->setFont(F);
    if (Index.column() == 0) {
      if (!Selected) {
        // The swatch is 30 wide, inset 3 from the top and bottom, with its left edge at right()
        // minus 33. For a column whose right() is 199, it covers x 166..195 and the name is
        // clipped at x 162.
        const QRect Swatch(Option.rect.right() - 30 - 3, Option.rect.top() + 3, 30, Option.rect.height() - 6);
        P->fillRect(Swatch, Colour);
        // QRect outlines reach one pixel past the right and bottom, so shrinking by one keeps the
        // border on the filled swatch.
        P->drawRect(Swatch.adjusted(0, 0, -1, -1));
        Text.setRight(Swatch.left() - 4);
      }
      // A selected row has no swatch, since the whole row already shows the colour; its name gets
      // the full width.
      P->drawText(Text, Qt::AlignLeft | Qt::AlignVCenter, Q(B.Name));
    } else {
      // The balance comes from Books through FormatMoney, not from the item's own text.
      P->drawText(Text, Qt::AlignRight | Qt::AlignVCenter, Q(FormatMoney(B.Balance)));
    }
    // Restores the painter's pen and font so the next item starts from the view's state.
    P->restore();
  }

 private:
  const std::vector<TWizardBook>& Books;
};
}  // namespace

// --- Page 1 -----------------------------------------------------------------------------------

QWidget* TFileWizard::MakePage1() {
  auto* Page = new QWidget(this);
  auto* Lay = new QVBoxLayout(Page);
  // Every page leaves PointerRoom on its left, so the help pointer placed beside the leftmost
  // controls does not cover them.
  Lay->setContentsMargins(PointerRoom, 6, 6, 6);
  Lay->addWidget(Heading("Welcome to the New File Wizard", Page));
  auto* Intro = new QLabel(
      "This wizard builds a new Quimbel Books file for you: your main accounts and their sub accounts, "
      "a category for each account, your cash books with their opening balances, and the file's name.",
      Page);
  Intro->setWordWrap(true);
  Lay->addWidget(Intro);
  Lay->addSpacing(24);
  Lay->addWidget(Caption("Your Company Name", Page));
  CompanyEdit = new QLineEdit(Page);
  CompanyEdit->setObjectName("CompanyEdit");
  // The company name is capped at 60 characters as typed.
  CompanyEdit->setMaxLength(60);
  Lay->addWidget(CompanyEdit);
  Lay->addStretch(1);
  return Page;
}

// --- Page 2 -----------------------------------------------------------------------------------

QWidget* TFileWizard::MakePage2() {
  auto* Page = new QWidget(this);
  auto* Lay = new QGridLayout(Page);
  Lay->setContentsMargins(PointerRoom, 6, 6, 6);
  Lay->addWidget(Heading("Choose your Main Accounts", Page), 0, 0, 1, 2);
  Lay->addWidget(Caption("Template Accounts", Page), 1, 0);
  Lay->addWidget(Caption("Selected Accounts", Page), 1, 1);
  TemplateList = new QListWidget(Page);
  TemplateList->setObjectName("TemplateList");
  // Several templates can be picked with Ctrl or Shift and moved together by a double click or a
  // drag.
  TemplateList->setSelectionMode(QAbstractItemView::ExtendedSelection);
  TemplateList->setDragDropMode(QAbstractItemView::DragDrop);
  // Mouse and drop events reach the viewport, not the view itself, so the filter is installed
  // there for eventFilter to see drags between the list and the tree.
  TemplateList->viewport()->installEventFilter(this);
  AccountTree = new QTreeWidget(Page);
  AccountTree->setObjectName("AccountTree");
  AccountTree->setHeaderHidden(true);
  AccountTree->setDragDropMode(QAbstractItemView::DragDrop);
  // Editing starts only with the platform's edit key or the Rename button, because a double click
  // removes the account instead.
  AccountTree->setEditTriggers(QAbstractItemView::EditKeyPressed);
  // With items not expandable, the user cannot collapse the root; FillAccountTree opens it after
  // each refill.
  AccountTree->setItemsExpandable(false);  // the root stays open
  AccountTree->setRootIsDecorated(false);
  AccountTree->viewport()->installEventFilter(this);
  Lay->addWidget(TemplateList, 2, 0);
  // The tree spans rows 2 to 4, so it runs beside the list, the kind buttons and the description.
  Lay->addWidget(AccountTree, 2, 1, 3, 1);

  auto* Kinds = new QHBoxLayout;
  IncomeBtn2 = Toggle("&Income", Page);
  ExpenseBtn2 = Toggle("&Expense", Page);
  IncomeBtn2->setIcon(KindIcon(1, false));
  ExpenseBtn2->setIcon(KindIcon(2, false));
  Kinds->addWidget(IncomeBtn2);
  Kinds->addWidget(ExpenseBtn2);
  Lay->addLayout(Kinds, 3, 0);
  auto* DescBox = new QVBoxLayout;
  DescBox->addWidget(Caption("Template Account Description", Page));
  DescriptionBox = new QTextBrowser(Page);
  DescriptionBox->setObjectName("DescriptionBox");
  DescriptionBox->setMaximumHeight(110);
  DescBox->addWidget(DescriptionBox);
  Lay->addLayout(DescBox, 4, 0);

  auto* Buttons = new QHBoxLayout;
  NewActBtn = new QPushButton("&New", Page);
  RemoveActBtn = new QPushButton("&Remove", Page);
  ClearBtn = new QPushButton("&Clear", Page);
  RenameActBtn = new QPushButton("&Rename", Page);
  for (QPushButton* B : {NewActBtn, RemoveActBtn, ClearBtn, RenameActBtn}) {
    B->setAutoDefault(false);
    B->setMinimumWidth(64);  // narrower than their hint, so the list and the tree share the width
    Buttons->addWidget(B);
  }
  Lay->addLayout(Buttons, 5, 1);
  // Only row 2, the list and the tree, takes spare height; the two columns split the width evenly.
  Lay->setRowStretch(2, 1);
  Lay->setColumnStretch(0, 1);
  Lay->setColumnStretch(1, 1);

  connect(IncomeBtn2, &QPushButton::clicked, this, [this] { SetPage2Kind(1); });
  connect(ExpenseBtn2, &QPushButton::clicked, this, [this] { SetPage2Kind(2); });
  connect(TemplateList, &QListWidget::itemDoubleClicked, this, [this] { AddSelectedTemplates(); });
  // The item's UserRole holds its index into W.Templates. A null item, as when the list is
  // cleared, leaves the box empty.
  connect(TemplateList, &QListWidget::currentItemChanged, this, [this](QListWidgetItem* Item) {
    DescriptionBox->clear();
    if (!Item) return;
    const std::vector<std::string> Lines = W.Description(Item->data(Qt::UserRole).toInt());
    QString Html;
    for (std::size_t I = 0; I < Lines.size(); ++I)
      Html += I == 0 ? QStringLiteral("<b>%1</b>").arg(Q(Lines[I]).toHtmlEscaped())
                     : QStringLiteral("<br>%1").arg(Q(Lines[I]).toHtmlEscaped().replace(' ', "&nbsp;"));
    DescriptionBox->setHtml(Html);
  });
  connect(AccountTree, &QTreeWidget::itemDoubleClicked, this, [this](QTreeWidgetItem* Node) {
    // The root has no parent, so double clicking it never removes anything.
    if (Node && Node->parent()) RemoveAccountNode();
  });
  connect(AccountTree, &QTreeWidget::itemSelectionChanged, this, [this] { RefreshButtons(); });
  // itemChanged also fires for text, icon and flag changes made while FillAccountTree builds
  // nodes. FFilling screens those out, so only the user's edits reach RenameAccountNode.
  connect(AccountTree, &QTreeWidget::itemChanged, this, [this](QTreeWidgetItem* Node) {
    if (!FFilling) RenameAccountNode(Node, Node->text(0));
  });
  connect(NewActBtn, &QPushButton::clicked, this, [this] { NewAccountClick(); });
  connect(RemoveActBtn, &QPushButton::clicked, this, [this] { RemoveAccountNode(); });
  connect(ClearBtn, &QPushButton::clicked, this, [this] { ClearAccounts(); });
  connect(RenameActBtn, &QPushButton::clicked, this, [this] {
    // editItem opens an editor only for editable items, so only the typed-in accounts flagged in
    // FillAccountTree can be renamed. The root is skipped by the parent test.
    if (QTreeWidgetItem* Node = AccountTree->currentItem(); Node && Node->parent()) AccountTree->editItem(Node, 0);
  });
  return Page;
}

void TFileWizard::FillTemplateList() {
  TemplateList->clear();
  // Only templates from ListTemplates are listed. Each item keeps its W.Templates index in
  // UserRole, so selections map back whatever order the list shows.
  for (int I : W.ListTemplates()) {
    auto* Item = new QListWidgetItem(KindIcon(W.Templates[I].Kind, false), Q(W.Templates[I].Name), TemplateList);
    Item->setData(Qt::UserRole, I);
  }
}

void TFileWizard::FillAccountTree(int SelectTemplate) {
  FFilling = true;
  AccountTree->clear();
  // The root stores -1, so SelectedTemplate can tell it from an account; each child stores its
  // template index.
  auto* Root = new QTreeWidgetItem(AccountTree, {Q(W.RootCaption())});
  Bold(Root);
  Root->setData(0, Qt::UserRole, -1);
  for (int I : W.TreeAccounts()) {
    auto* Node = new QTreeWidgetItem(Root, {Q(W.Templates[I].Name)});
    Node->setIcon(0, KindIcon(W.Templates[I].Kind, false));
    Node->setData(0, Qt::UserRole, I);
    // Only typed-in accounts get the editable flag, so accounts taken from templates keep their
    // names.
    if (W.Templates[I].TypedIn()) Node->setFlags(Node->flags() | Qt::ItemIsEditable);
    // The node is found again by template index after the rebuild; -1 selects nothing.
    if (I == SelectTemplate) AccountTree->setCurrentItem(Node);
  }
  // Since the user cannot expand items, the root must be opened here, or the accounts would be
  // hidden.
  Root->setExpanded(true);
  FFilling = false;
}

// --- Page 3 -----------------------------------------------------------------------------------

QWidget* TFileWizard::MakePage3() {
  auto* Page = new QWidget(this);
  auto* Lay = new QGridLayout(Page);
  Lay->setContentsMargins(PointerRoom, 6, 6, 6);
  Lay->addWidget(Heading("Categories for your own accounts", Page), 0, 0, 1, 3);
  Lay->addWidget(Caption("Main Accounts", Page), 1, 0);
  Lay->addWidget(Caption("Categories", Page), 1, 2);
  MainActBox = new QListWidget(Page);
  MainActBox->setObjectName("MainActBox");
  CatBox = new QListWidget(Page);
  CatBox->setObjectName("CatBox");
  JoinArrow = new QLabel(Page);
  JoinArrow->setObjectName("JoinArrow");
  // Fixed to 36 so the 34 pixel arrow fits and the two lists share the rest of the width.
  JoinArrow->setFixedWidth(36);
  JoinArrow->setAlignment(Qt::AlignCenter);
  Lay->addWidget(MainActBox, 2, 0);
  Lay->addWidget(JoinArrow, 2, 1);
  Lay->addWidget(CatBox, 2, 2);

  auto* Row = new QHBoxLayout;
  IncomeBtn3 = Toggle("&Income", Page);
  ExpenseBtn3 = Toggle("&Expense", Page);
  IncomeBtn3->setIcon(KindIcon(1, false));
  ExpenseBtn3->setIcon(KindIcon(2, false));
  AddCatBtn = new QPushButton("&Add", Page);
  RemoveCatBtn = new QPushButton("&Remove", Page);
  AddCatBtn->setAutoDefault(false);
  RemoveCatBtn->setAutoDefault(false);
  Row->addWidget(IncomeBtn3);
  Row->addWidget(ExpenseBtn3);
  Row->addStretch(1);
  Row->addWidget(AddCatBtn);
  Row->addWidget(RemoveCatBtn);
  Lay->addLayout(Row, 3, 0, 1, 3);

  CatListView = new QTreeWidget(Page);
  CatListView->setObjectName("CatListView");
  CatListView->setHeaderLabels({"Main Account", "Category"});
  CatListView->setRootIsDecorated(false);
  Lay->addWidget(CatListView, 4, 0, 1, 3);
  Lay->setRowStretch(2, 1);
  // Rows 2 and 4, the three boxes and the pairings list, share any spare height.
  Lay->setRowStretch(4, 1);

  connect(IncomeBtn3, &QPushButton::clicked, this, [this] { SetPage3Kind(1); });
  connect(ExpenseBtn3, &QPushButton::clicked, this, [this] { SetPage3Kind(2); });
  connect(MainActBox, &QListWidget::itemSelectionChanged, this, [this] { RefreshButtons(); });
  connect(CatBox, &QListWidget::itemSelectionChanged, this, [this] { RefreshButtons(); });
  connect(CatListView, &QTreeWidget::itemSelectionChanged, this, [this] { RefreshButtons(); });
  connect(AddCatBtn, &QPushButton::clicked, this, [this] { AddCategoryClick(); });
  connect(RemoveCatBtn, &QPushButton::clicked, this, [this] { RemoveCategoryClick(); });
  return Page;
}

void TFileWizard::FillPage3() {
  // Any Page3Kind other than 1 shows the expense view.
  const bool Income = W.Page3Kind == 1;
  // A kind button is enabled only when typed-in accounts of that kind exist.
  IncomeBtn3->setEnabled(W.HasTypedIn(1));
  ExpenseBtn3->setEnabled(W.HasTypedIn(2));
  IncomeBtn3->setChecked(Income);
  ExpenseBtn3->setChecked(!Income);
  // The page takes the colours of the kind on show.
  const QString Style = Income ? QStringLiteral("background: rgb(0,255,0); color: black;")
                               : QStringLiteral("background: rgb(255,0,0); color: white;");
  // These colours match Lime and Red and the sign colours KindIcon uses for each kind.
  MainActBox->setStyleSheet(QStringLiteral("QListWidget { %1 }").arg(Style));
  CatBox->setStyleSheet(QStringLiteral("QListWidget { %1 }").arg(Style));
  JoinArrow->setPixmap(JoinPixmap(Income ? Lime : Red));

  MainActBox->clear();
  // Only accounts still without a category are offered, each with its template index.
  for (int I : W.Uncategorised()) {
    auto* Item = new QListWidgetItem(Q(W.Templates[I].Name), MainActBox);
    Item->setData(Qt::UserRole, I);
  }
  CatBox->clear();
  // Category items carry no data; their text is the category name.
  for (const std::string& C : TWizardLogic::CategoriesFor(W.Page3Kind)) new QListWidgetItem(Q(C), CatBox);
  CatListView->clear();
  // The lower list shows the pairings already made, with the account's kind icon.
  for (int I : W.Categorised()) {
    auto* Row = new QTreeWidgetItem(CatListView, {Q(W.Templates[I].Name), Q(W.Templates[I].Category)});
    Row->setIcon(0, KindIcon(W.Templates[I].Kind, false));
    Row->setData(0, Qt::UserRole, I);
  }
  // Column 0 is sized to the longest account name after each refill.
  CatListView->resizeColumnToContents(0);
}

// --- Page 4 -----------------------------------------------------------------------------------

QWidget* TFileWizard::MakePage4() {
  auto* Page = new QWidget(this);
  auto* Lay = new QVBoxLayout(Page);
  Lay->setContentsMargins(PointerRoom, 6, 6, 6);
  Lay->addWidget(Heading("Sub Accounts", Page));
  SubTreeView = new QTreeWidget(Page);
  SubTreeView->setObjectName("SubTreeView");
  SubTreeView->setHeaderHidden(true);
  SubTreeView->setEditTriggers(QAbstractItemView::EditKeyPressed);
  SubTreeView->setItemsExpandable(false);
  SubTreeView->setRootIsDecorated(false);
  Lay->addWidget(SubTreeView, 1);
  auto* Buttons = new QHBoxLayout;
  NewSubBtn = new QPushButton("Ne&w", Page);
  RemoveSubBtn = new QPushButton("Re&move", Page);
  RenameSubBtn = new QPushButton("&Rename", Page);
  Buttons->addStretch(1);
  for (QPushButton* B : {NewSubBtn, RemoveSubBtn, RenameSubBtn}) {
    B->setAutoDefault(false);
    Buttons->addWidget(B);
  }
  Lay->addLayout(Buttons);
  connect(SubTreeView, &QTreeWidget::itemSelectionChanged, this, [this] { RefreshButtons(); });
  connect(SubTreeView, &QTreeWidget::itemChanged, this, [this](QTreeWidgetItem* Node) {
    if (!FFilling) RenameSubNode(Node, Node->text(0));
  });
  connect(NewSubBtn, &QPushButton::clicked, this, [this] { NewSubClick(); });
  connect(RemoveSubBtn, &QPushButton::clicked, this, [this] { RemoveSubClick(); });
  connect(RenameSubBtn, &QPushButton::clicked, this, [this] {
    if (QTreeWidgetItem* Node = SubTreeView->currentItem(); Node && Node->parent()) SubTreeView->editItem(Node, 0);
  });
  return Page;
}

void TFileWizard::FillSubTree(const std::string& SelectMain, const std::string& SelectSub) {
  // While FFilling is set, itemChanged from building nodes does not reach RenameSubNode.
  FFilling = true;
  SubTreeView->clear();
  auto* Root = new QTreeWidgetItem(SubTreeView, {Q(W.RootCaption())});
  Bold(Root);
  for (int M = 0; M < static_cast<int>(W.SubTree.size()); ++M) {
    const TSubTreeMain& Main = W.SubTree[M];
    auto* Node = new QTreeWidgetItem(Root, {Q(Main.Name)});
    Bold(Node);
    Node->setIcon(0, KindIcon(Main.Kind, false));
    // UserRole holds the main account's index in W.SubTree, and UserRole + 1 holds the sub's
    // index, with -1 for a main node. The root carries neither.
    Node->setData(0, Qt::UserRole, M);
    Node->setData(0, Qt::UserRole + 1, -1);
    // Unlike page 2, every main account and sub account here is editable.
    Node->setFlags(Node->flags() | Qt::ItemIsEditable);
    // Selection goes by names rather than indexes. With no SelectSub the main node is chosen;
    // otherwise the sub with that name under that main is chosen.
    if (Main.Name == SelectMain && SelectSub.empty()) SubTreeView->setCurrentItem(Node);
    for (int S = 0; S < static_cast<int>(Main.Subs.size()); ++S) {
      auto* Sub = new QTreeWidgetItem(Node, {Q(Main.Subs[S])});
      Sub->setIcon(0, KindIcon(Main.Kind, true));
      Sub->setData(0, Qt::UserRole, M);
      Sub->setData(0, Qt::UserRole + 1, S);
      Sub->setFlags(Sub->flags() | Qt::ItemIsEditable);
      if (Main.Name == SelectMain && Main.Subs[S] == SelectSub) SubTreeView->setCurrentItem(Sub);
    }
  }
  // Items cannot be expanded by hand, so the whole tree is opened after each refill.
  SubTreeView->expandAll();
  FFilling = false;
}

// --- Page 5 -----------------------------------------------------------------------------------

QWidget* TFileWizard::MakePage5() {
  auto* Page = new QWidget(this);
  auto* Lay = new QVBoxLayout(Page);
  Lay->setContentsMargins(PointerRoom, 6, 6, 6);
  Lay->addWidget(Heading("Your Books", Page));
  BookListView = new QTreeWidget(Page);
  BookListView->setObjectName("BookListView");
  BookListView->setHeaderLabels({"Book Name", "Opening Balance"});
  BookListView->setRootIsDecorated(false);
  BookListView->setUniformRowHeights(true);
  // The delegate draws from W.Books directly; see TBookRowDelegate.
  BookListView->setItemDelegate(new TBookRowDelegate(W.Books, BookListView));
  BookListView->header()->setStretchLastSection(false);
  BookListView->header()->setSectionResizeMode(0, QHeaderView::Stretch);
  // The name column takes the spare width. The balance column keeps the fixed width set in
  // FillBookList.
  BookListView->header()->setSectionResizeMode(1, QHeaderView::Fixed);
  Lay->addWidget(BookListView, 1);
  auto* Buttons = new QHBoxLayout;
  NewBookBtn = new QPushButton("Ne&w", Page);
  EditBookBtn = new QPushButton("&Edit", Page);
  DeleteBookBtn = new QPushButton("&Delete", Page);
  Buttons->addStretch(1);
  for (QPushButton* B : {NewBookBtn, EditBookBtn, DeleteBookBtn}) {
    B->setAutoDefault(false);
    Buttons->addWidget(B);
  }
  Lay->addLayout(Buttons);
  connect(BookListView, &QTreeWidget::itemSelectionChanged, this, [this] { RefreshButtons(); });
  connect(BookListView, &QTreeWidget::itemDoubleClicked, this, [this] { EditBookClick(); });
  connect(NewBookBtn, &QPushButton::clicked, this, [this] { NewBookClick(); });
  connect(EditBookBtn, &QPushButton::clicked, this, [this] { EditBookClick(); });
  connect(DeleteBookBtn, &QPushButton::clicked, this, [this] { DeleteBookClick(); });
  return Page;
}

void TFileWizard::FillBookList(int Select) {
  BookListView->clear();
  for (const TWizardBook& B : W.Books) {
    // One row per book in W.Books order, which is what the delegate's row-to-book lookup needs.
    auto* Row = new QTreeWidgetItem(BookListView, {Q(B.Name), Q(FormatMoney(B.Balance))});
    Row->setTextAlignment(1, Qt::AlignRight | Qt::AlignVCenter);
  }
  // With 8 or more books a vertical scroll bar is assumed, so the balance column gives up the
  // bar's width. With a 17 pixel bar it becomes 133 instead of 150.
  const int Scroll = W.Books.size() >= 8 ? BookListView->verticalScrollBar()->sizeHint().width() : 0;
  BookListView->header()->resizeSection(1, 150 - Scroll);
  // An out-of-range Select, including the default -1, leaves no row current.
  if (Select >= 0 && Select < BookListView->topLevelItemCount())
    BookListView->setCurrentItem(BookListView->topLevelItem(Select));
}

// --- Page 6 -----------------------------------------------------------------------------------

QWidget* TFileWizard::MakePage6() {
  auto* Page = new QWidget(this);
  auto* Lay = new QVBoxLayout(Page);
  Lay->setContentsMargins(PointerRoom, 6, 6, 6);
  Lay->addWidget(Heading("Name your file", Page));
  Lay->addSpacing(24);
  Lay->addWidget(Caption("Enter a name for your new file", Page));
  FileNameEdit = new QLineEdit(Page);
  FileNameEdit->setObjectName("FileNameEdit");
  // The name is capped at 230 characters.
  FileNameEdit->setMaxLength(230);
  // The validator is owned by the line edit and deleted with it.
  FileNameEdit->setValidator(new TFileNameValidator(FileNameEdit));
  Lay->addWidget(FileNameEdit);
  // FBooksFolder must already be set when this page is built; the label is not updated afterwards.
  auto* Where = new QLabel(QStringLiteral("The file is made in your Books folder:\n%1").arg(FBooksFolder), Page);
  Where->setWordWrap(true);
  Lay->addWidget(Where);
  Lay->addStretch(1);
  // Every change to the name refreshes the buttons, so their state follows the text as it is
  // typed.
  connect(FileNameEdit, &QLineEdit::textChanged, this, [this] { RefreshButtons(); });
  return Page;
}
