/*
 * Builds a new book file from a six-page dialog: a company name, main accounts taken from
 * templates, categories, sub accounts, books and a file name. The dialog itself only shows and
 * forwards. Each command hands the user's choice to W, refills the affected view from W's lists
 * and then calls RefreshButtons so that the buttons match the new state. EnterPage fills whichever
 * page W.Page names, and NextClick and BackClick move through W.Next and W.Back. Finish asks W for
 * a checked path and builds the file through the file manager and lists given to the constructor.
 * A help panel beside the pages shows numbered help texts, and a pointer follows the control each
 * text is about.
 */
#include "FileWizard.h"

#include <QApplication>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QScreen>
#include <QStackedWidget>
#include <QTextBrowser>
#include <QTimer>
#include <QTreeWidget>
#include <QVBoxLayout>
#include <algorithm>
#include <exception>

#include "CentreOnWorkArea.h"
#include "FileManager.h"
#include "FixedText.h"
#include "AppPaths.h"
#include "NewEditBookForm.h"
#include "TextInputForm.h"
#include "WizardHelpPanel.h"

namespace {
// These are short converters between Qt and standard strings, used wherever W's text meets a
// widget.
QString Q(const std::string& S) { return QString::fromStdString(S); }
std::string S(const QString& T) { return T.toStdString(); }
// Holds the number of help texts for pages 1 to 6. EnterPage hands it to the help panel, and
// HelpTarget treats a page's last text as being about Next; for example, page 2 has 5 texts, so
// its fifth points at Next.
const int HelpCounts[6] = {3, 5, 5, 4, 3, 2};
}  // namespace

// The wizard's data and help files are looked for in a wizard folder under the install directory.
QString WizardFilesFolder() { return QString::fromStdString(FindInstDir()) + QStringLiteral("/wizard"); }

// The template data is read from Wizdata.dat in the wizard folder while W is constructed, before
// any page exists. A read fault stays in W.LoadError until showEvent reports it.
TFileWizard::TFileWizard(TFileManager& FM, TBookLists& Lists, TPrompts& Prompts, const QString& WizardFolder,
                         const QString& BooksFolder, QWidget* Parent)
    : QDialog(Parent),
      FM(FM),
      Lists(Lists),
      Prompts(Prompts),
      W(ReadWizardData(S(WizardFolder + QStringLiteral("/Wizdata.dat"))), Prompts),
      FFolder(WizardFolder),
      FBooksFolder(BooksFolder) {
  setObjectName("FileWizard");
  setWindowTitle("New File Wizard");
  // Text entry and the book dialog are reached through these function members. The account, sub
  // account and book commands call them rather than the forms directly.
  AskText = [this](const std::string& Caption, const std::string& Prompt, std::string& Text,
                   const std::function<bool(std::string&)>& Check) {
    return ShowTextInput(Caption, Prompt, Text, Check, this);
  };
  BookDialog = [this](bool New, TBookDetails& D, int Count, const std::function<bool(TBookDetails&)>& Check) {
    return ShowBookDialog(this, New, D, Count, {}, Check);
  };

  // Pages are added in order, so the stack index is W.Page minus 1, as EnterPage assumes. The Make
  // functions also create the controls that the help targets and button states refer to.
  Pages = new QStackedWidget(this);
  Pages->addWidget(MakePage1());
  Pages->addWidget(MakePage2());
  Pages->addWidget(MakePage3());
  Pages->addWidget(MakePage4());
  Pages->addWidget(MakePage5());
  Pages->addWidget(MakePage6());
  Help = new TWizardHelpPanel(WizardFolder, this);
  Help->setFixedWidth(260);
  HtmlViewer = Help->Viewer;
  auto* Panel = new QFrame(this);
  Panel->setFrameShape(QFrame::StyledPanel);
  auto* PanelLay = new QVBoxLayout(Panel);
  PanelLay->setContentsMargins(0, 0, 0, 0);
  PanelLay->addWidget(Help);

  BackBtn = new QPushButton("&Back", this);
  NextBtn = new QPushButton("&Next", this);
  CancelBtn = new QPushButton("&Cancel", this);
  // Next is the default button, so Enter moves on a page.
  NextBtn->setDefault(true);
  auto* Line = new QFrame(this);
  Line->setFrameShape(QFrame::HLine);
  Line->setFrameShadow(QFrame::Sunken);
  auto* Buttons = new QHBoxLayout;
  Buttons->addStretch(1);
  Buttons->addWidget(BackBtn);
  Buttons->addWidget(NextBtn);
  Buttons->addSpacing(12);
  Buttons->addWidget(CancelBtn);
  auto* Body = new QHBoxLayout;
  Body->addWidget(Pages, 1);
  Body->addWidget(Panel);
  auto* Top = new QVBoxLayout(this);
  Top->addLayout(Body, 1);
  Top->addWidget(Line);
  Top->addLayout(Buttons);

  Pointer = new TWizardPointer(this);
  Help->OnHelp = [this](int K) {
    FHelpButton = K;
    // The help button takes the user to the control its text is about.
    // Per page, the control each help button moves the focus to (none: 0).
    QWidget* const Targets[6][5] = {
        {nullptr, CompanyEdit, NextBtn},
        {nullptr, TemplateList, nullptr, ExpenseBtn2, NextBtn},
        {MainActBox, nullptr, CatListView, ExpenseBtn3, NextBtn},
        {nullptr, SubTreeView, nullptr, NextBtn},
        {nullptr, nullptr, NextBtn},
        {FileNameEdit, NextBtn},
    };
    // Only help buttons 1 to 5 map to a control. A null entry or a disabled control leaves the
    // focus where it is, and the pointer is placed either way. For example, page 2 with button 4
    // focuses ExpenseBtn2.
    QWidget* Focus = K >= 1 && K <= 5 ? Targets[W.Page - 1][K - 1] : nullptr;
    if (Focus && Focus->isEnabled()) Focus->setFocus();
    PlacePointer();
  };

  // Help contexts: F1 opens the guide's page on the wizard (its own help is the panel); each page
  // and the panel have one, the controls on them share it.
  setProperty("HelpContext", 19000);
  // Page contexts count up by 100 from 19100, so page 1 is 19100 and page 6 is 19600.
  for (int Page = 0; Page < Pages->count(); ++Page) Pages->widget(Page)->setProperty("HelpContext", 19100 + 100 * Page);
  for (const auto& [W, Context] : {std::pair<QWidget*, int>{Help, 19010}, {BackBtn, 19020}, {NextBtn, 19030}, {CancelBtn, 20}})
    W->setProperty("HelpContext", Context);
  connect(BackBtn, &QPushButton::clicked, this, [this] { BackClick(); });
  connect(NextBtn, &QPushButton::clicked, this, [this] { NextClick(); });
  // Cancel rejects the dialog, so Run returns false and nothing is built.
  connect(CancelBtn, &QPushButton::clicked, this, &QDialog::reject);

  const QScreen* Screen = QGuiApplication::primaryScreen();
  // On a primary screen at most 480 pixels high the dialog is 440 high instead of 540; the width
  // stays 740 either way.
  resize(740, Screen && Screen->geometry().height() <= 480 ? 440 : 540);
  // The first page is entered here, so its controls are filled before the dialog is shown.
  EnterPage();
}

TFileWizard::~TFileWizard() = default;

// Path is set only when Finish has built the file and accepted the dialog; on cancel it is left
// unchanged.
bool TFileWizard::Run(QString& Path) {
  CentreOnWorkArea(this);
  if (exec() != QDialog::Accepted) return false;
  Path = FPath;
  return true;
}

void TFileWizard::showEvent(QShowEvent* Event) {
  QDialog::showEvent(Event);
  // The pointer is placed once the dialog is visible, because PlacePointer hides it while it is
  // not.
  PlacePointer();
  if (!W.LoadError.empty()) {
    // Once, after the window is up: the wizard runs with the templates read before the fault.
    const std::string Text = W.LoadError;
    // The error is cleared before it is shown, so a later showEvent does not warn again. The
    // message is queued to run after the window appears.
    W.LoadError.clear();
    QTimer::singleShot(0, this, [this, Text] { Prompts.ShowMessage(TMsgKind::Warning, Text); });
  }
}

void TFileWizard::resizeEvent(QResizeEvent* Event) {
  QDialog::resizeEvent(Event);
  // Placement waits for the event loop so that the layout has given the controls their new
  // geometry first.
  QTimer::singleShot(0, this, [this] { PlacePointer(); });
}

// --- Navigation -------------------------------------------------------------------------------

void TFileWizard::EnterPage() {
  // Each page is refilled from W on entry, so changes made on other pages appear.
  Pages->setCurrentIndex(W.Page - 1);
  Help->SetPage(W.Page, HelpCounts[W.Page - 1]);
  switch (W.Page) {
    case 1: CompanyEdit->setText(Q(W.CompanyName)); break;
    case 2:
      SetPage2Kind(W.Page2Kind);
      FillAccountTree();
      break;
    case 3: FillPage3(); break;
    case 4: {
      // The wait cursor is shown only while the sub account tree is filled.
      QApplication::setOverrideCursor(Qt::WaitCursor);
      FillSubTree();
      QApplication::restoreOverrideCursor();
      break;
    }
    // The first book is selected when there is any; otherwise none is (-1).
    case 5: FillBookList(W.Books.empty() ? -1 : 0); break;
    case 6: FileNameEdit->setText(Q(W.FileName)); break;
  }
  NextBtn->setText(W.Page == 6 ? "&Finish" : "&Next");
  RefreshButtons();
  // Every page opens on its first help text.
  Help->ShowHelp(1);
}

void TFileWizard::NextClick() {
  // Edits on pages 1 and 6 are copied into W before W.Next judges them.
  if (W.Page == 1) W.CompanyName = S(CompanyEdit->text());
  if (W.Page == 6) W.FileName = S(FileNameEdit->text());
  const int From = W.Page;
  const TWizardLogic::TStep Step = W.Next();
  if (From == 1) CompanyEdit->setText(Q(W.CompanyName));  // the edit takes the trimmed name
  if (Step == TWizardLogic::stFinish) {
    Finish();
    return;
  }
  // Any other step leaves the page and its controls as they were.
  if (Step == TWizardLogic::stMoved) EnterPage();
}

void TFileWizard::BackClick() {
  if (W.Back()) EnterPage();
}

void TFileWizard::Finish() {
  // An empty path means the name was refused. The focus goes back to the file name and the dialog
  // stays open.
  const std::string Path = W.CheckedPath(S(FBooksFolder));
  if (Path.empty()) {
    FileNameEdit->setFocus();
    return;
  }
  // CloseOpenBook, when set, may refuse, and a refusal cancels the finish before anything is
  // built.
  if (CloseOpenBook && !CloseOpenBook()) return;
  bool Built = false;
  QApplication::setOverrideCursor(Qt::WaitCursor);
  // An exception from building is shown as an error and counts as not built. The catch does not
  // rethrow, so the cursor is restored on both paths.
  try {
    Built = W.BuildFile(FM, Lists, Path);
  } catch (const std::exception& E) {
    Prompts.ShowMessage(TMsgKind::Error, std::string("Unable to create the new file: ") + E.what());
  }
  QApplication::restoreOverrideCursor();
  if (!Built) return;
  FPath = Q(Path);
  // FPath is set before accept so that Run can hand it back.
  accept();
}

// --- Help pointer -----------------------------------------------------------------------------

QWidget* TFileWizard::HelpTarget(int Page, int Button) const {
  // Rows shorter than 4 leave null entries, and buttons past 4 give null unless they are the
  // page's last. For example, page 6 has 2 texts: text 1 points at FileNameEdit and text 2 at
  // Next.
  if (Button == HelpCounts[Page - 1]) return NextBtn;  // a page's last help page is about going on
  QWidget* const Targets[6][4] = {
      {nullptr, CompanyEdit},
      {AccountTree, TemplateList, NewActBtn, ExpenseBtn2},
      {MainActBox, CatBox, CatListView, ExpenseBtn3},
      {SubTreeView, SubTreeView, NewSubBtn},
      {BookListView, NewBookBtn},
      {FileNameEdit},
  };
  return Button >= 1 && Button <= 4 ? Targets[Page - 1][Button - 1] : nullptr;
}

void TFileWizard::PlacePointer() {
  // The pointer is hidden while the dialog is not visible or while the panel shows no help text
  // (0).
  if (!isVisible() || Help->Current() == 0) {
    Pointer->hide();
    return;
  }
  QWidget* Target = HelpTarget(W.Page, Help->Current());
  Pointer->PointAt(Target, Target == NextBtn);
}

void TFileWizard::ShowHelpPage(int Button) { Help->ShowHelp(Button); }

// --- Drag and drop between the template list and the tree --------------------------------------

bool TFileWizard::eventFilter(QObject* Watched, QEvent* Event) {
  // Only the viewports of the account tree and the template list are filtered; every other event
  // goes to QDialog.
  const bool ToTree = Watched == AccountTree->viewport();
  const bool ToList = Watched == TemplateList->viewport();
  if (!ToTree && !ToList) return QDialog::eventFilter(Watched, Event);
  switch (Event->type()) {
    case QEvent::DragEnter:
    case QEvent::DragMove: {
      auto* E = static_cast<QDropEvent*>(Event);
      QTreeWidgetItem* Node = AccountTree->currentItem();
      // A drop onto the tree is allowed only from the template list. A drop onto the list is
      // allowed only from the tree, and only when W.CanDragBack accepts the tree's current node.
      const bool Ok = ToTree ? E->source() == TemplateList
                             : E->source() == AccountTree && Node &&
                                   W.CanDragBack(Node->data(0, Qt::UserRole).toInt());
      if (Ok) {
        E->setDropAction(Qt::MoveAction);
        E->accept();
      } else {
        E->ignore();
      }
      // The event is consumed whether it is accepted or ignored, so the views' own drag handling
      // never runs.
      return true;
    }
    case QEvent::Drop: {
      auto* E = static_cast<QDropEvent*>(Event);
      if (ToTree && E->source() == TemplateList) AddSelectedTemplates();
      else if (ToList && E->source() == AccountTree) DragBackToList(AccountTree->currentItem());
      // The views must not move items themselves: the lists are refilled from the rules.
      E->setDropAction(Qt::IgnoreAction);
      E->accept();
      return true;
    }
    default: return QDialog::eventFilter(Watched, Event);
  }
}

// --- Commands: page 2 -------------------------------------------------------------------------

int TFileWizard::SelectedTemplate() const {
  // Only a selected child node counts as a template; a top-level node has no parent and gives -1.
  QTreeWidgetItem* Node = AccountTree->currentItem();
  if (!Node || !Node->parent() || !Node->isSelected()) return -1;
  return Node->data(0, Qt::UserRole).toInt();
}

void TFileWizard::SetPage2Kind(int Kind) {
  W.Page2Kind = Kind;
  // Kind 1 checks the income button; any other value checks the expense button.
  IncomeBtn2->setChecked(Kind == 1);
  ExpenseBtn2->setChecked(Kind != 1);
  FillTemplateList();
  DescriptionBox->clear();
}

void TFileWizard::AddSelectedTemplates() {
  std::vector<int> Chosen;
  // Each template list item carries its template index in UserRole.
  for (QListWidgetItem* Item : TemplateList->selectedItems()) Chosen.push_back(Item->data(Qt::UserRole).toInt());
  if (Chosen.empty()) return;
  W.AddToTree(Chosen);
  // Both views are refilled from W after the change, so items leave the list and appear in the
  // tree together.
  FillTemplateList();
  FillAccountTree();
  DescriptionBox->clear();
  RefreshButtons();
}

void TFileWizard::DragBackToList(QTreeWidgetItem* Node) {
  if (!Node || !Node->parent()) return;
  const int Index = Node->data(0, Qt::UserRole).toInt();
  // The drop repeats the check made while dragging, so a node that W refuses is never removed.
  if (!W.CanDragBack(Index)) return;
  W.RemoveFromTree(Index);
  FillTemplateList();
  FillAccountTree();
  RefreshButtons();
}

void TFileWizard::RemoveAccountNode() {
  const int Index = SelectedTemplate();
  if (Index < 0) return;
  W.RemoveFromTree(Index);
  FillTemplateList();
  FillAccountTree();
  RefreshButtons();
}

void TFileWizard::ClearAccounts() {
  W.ClearTree();
  FillTemplateList();
  FillAccountTree();
  RefreshButtons();
}

void TFileWizard::NewAccountClick() {
  std::string Text;
  if (!AskText("New Main Account", "Enter new Main Account name", Text,
               [this](std::string& T) { return W.AccountNameFree(T); }))
    return;
  if (!W.NewAccount(Text)) return;
  // The new account is the last template, so its index is passed to FillAccountTree.
  FillAccountTree(static_cast<int>(W.Templates.size()) - 1);
  RefreshButtons();
}

void TFileWizard::RenameAccountNode(QTreeWidgetItem* Node, const QString& Text) {
  if (!Node || !Node->parent()) return;
  const int Index = Node->data(0, Qt::UserRole).toInt();
  W.RenameAccount(Index, S(Text));
  // Refilled once the editor has let go of the item; a refused name shows the old one again.
  QTimer::singleShot(0, this, [this, Index] {
    FillAccountTree(Index);
    RefreshButtons();
  });
}

// --- Commands: page 3 -------------------------------------------------------------------------

void TFileWizard::SetPage3Kind(int Kind) {
  W.Page3Kind = Kind;
  FillPage3();
  RefreshButtons();
}

void TFileWizard::AddCategoryClick() {
  QListWidgetItem* Act = MainActBox->currentItem();
  QListWidgetItem* Cat = CatBox->currentItem();
  if (!Act || !Cat || !Act->isSelected() || !Cat->isSelected()) return;
  // The category is passed by its text and the main account by its index.
  W.SetCategory(Act->data(Qt::UserRole).toInt(), S(Cat->text()));
  FillPage3();
  RefreshButtons();
}

void TFileWizard::RemoveCategoryClick() {
  QTreeWidgetItem* Row = CatListView->currentItem();
  if (!Row || !Row->isSelected()) return;
  W.ClearCategory(Row->data(0, Qt::UserRole).toInt());
  FillPage3();
  RefreshButtons();
}

// --- Commands: page 4 -------------------------------------------------------------------------

void TFileWizard::NewSubClick() {
  QTreeWidgetItem* Node = SubTreeView->currentItem();
  if (!Node || !Node->parent()) return;
  // Nodes of SubTreeView carry the main index in UserRole and the sub index in UserRole+1, which
  // is negative for a main node. Top-level nodes are skipped.
  const int Main = Node->data(0, Qt::UserRole).toInt();
  std::string Text;
  if (!AskText("New Sub Account", "Enter new Sub Account name", Text,
               [this, Main](std::string& T) { return W.SubNameFree(Main, T); }))
    return;
  if (!W.NewSub(Main, Text)) return;
  // The tree is refilled by name rather than index. The new name is trimmed and given an
  // upper-case first letter before it is looked up.
  FillSubTree(W.SubTree[Main].Name, TWizardLogic::UpperFirst(TrimText(Text)));
  RefreshButtons();
}

void TFileWizard::RemoveSubClick() {
  QTreeWidgetItem* Node = SubTreeView->currentItem();
  // Only sub nodes, whose sub index is at least 0, can be removed.
  if (!Node || Node->data(0, Qt::UserRole + 1).toInt() < 0) return;
  const int Main = Node->data(0, Qt::UserRole).toInt();
  W.RemoveSub(Main, Node->data(0, Qt::UserRole + 1).toInt());
  FillSubTree(W.SubTree[Main].Name);
  RefreshButtons();
}

void TFileWizard::RenameSubNode(QTreeWidgetItem* Node, const QString& Text) {
  if (!Node || !Node->parent()) return;
  const int Main = Node->data(0, Qt::UserRole).toInt();
  const int Sub = Node->data(0, Qt::UserRole + 1).toInt();
  // A negative sub index renames the main account; otherwise the sub account is renamed.
  bool Done = Sub < 0 ? W.RenameMain(Main, S(Text)) : W.RenameSub(Main, Sub, S(Text));
  std::string MainName, SubName;
  if (Done) {
    // Find the renamed node again after the sort.
    const std::string NewName = TWizardLogic::UpperFirst(TrimText(S(Text)));
    for (const TSubTreeMain& M : W.SubTree) {
      if (Sub < 0 ? M.Name == NewName : std::find(M.Subs.begin(), M.Subs.end(), NewName) != M.Subs.end()) {
        MainName = M.Name;
        if (Sub >= 0) SubName = NewName;
        break;
      }
    }
  }
  // When the rename was refused both names stay empty, and the refill is given no names to select.
  QTimer::singleShot(0, this, [this, MainName, SubName] {
    FillSubTree(MainName, SubName);
    RefreshButtons();
  });
}

// --- Commands: page 5 -------------------------------------------------------------------------

namespace {
// These copy between the wizard's book record and the book dialog's details, field for field over
// the same four fields.
TBookDetails DetailsOf(const TWizardBook& B) {
  TBookDetails D;
  D.Name = B.Name;
  D.Colour = B.Colour;
  D.Date = B.Date;
  D.Balance = B.Balance;
  return D;
}
TWizardBook BookOf(const TBookDetails& D) { return TWizardBook{D.Name, D.Colour, D.Date, D.Balance}; }
}  // namespace

void TFileWizard::NewBookClick() {
  TBookDetails D = DetailsOf(W.NewBookDefaults());
  const auto Check = [this](TBookDetails& Out) { return W.BookNameFree(-1, Out.Name); };
  // The name check runs inside the dialog with -1, meaning there is no existing book whose own
  // name may be kept.
  if (!BookDialog(true, D, static_cast<int>(W.Books.size()), Check)) return;
  if (!W.AddBook(BookOf(D))) return;
  FillBookList(static_cast<int>(W.Books.size()) - 1);
  RefreshButtons();
}

void TFileWizard::EditBookClick() {
  QTreeWidgetItem* Row = BookListView->currentItem();
  if (!Row || !Row->isSelected()) return;
  // The row's position in the list is used as the index in W.Books, which relies on FillBookList
  // listing the books in that order.
  const int Index = BookListView->indexOfTopLevelItem(Row);
  TBookDetails D = DetailsOf(W.Books[Index]);
  // Passing Index lets the edited book keep its own name.
  const auto Check = [this, Index](TBookDetails& Out) { return W.BookNameFree(Index, Out.Name); };
  if (!BookDialog(false, D, static_cast<int>(W.Books.size()), Check)) return;
  if (!W.EditBook(Index, BookOf(D))) return;
  FillBookList(Index);
  RefreshButtons();
}

void TFileWizard::DeleteBookClick() {
  QTreeWidgetItem* Row = BookListView->currentItem();
  if (!Row || !Row->isSelected()) return;
  W.DeleteBook(BookListView->indexOfTopLevelItem(Row));
  // After a delete no row is selected.
  FillBookList(-1);
  RefreshButtons();
}

// --- Button states ----------------------------------------------------------------------------

void TFileWizard::RefreshButtons() {
  // On page 6 the file name is read first, so W.NextEnabled judges what is typed now.
  if (W.Page == 6) W.FileName = S(FileNameEdit->text());
  BackBtn->setEnabled(W.BackEnabled());
  NextBtn->setEnabled(W.NextEnabled());
  switch (W.Page) {
    case 2: {
      const int Index = SelectedTemplate();
      const bool HasAccounts = !W.TreeAccounts().empty();
      RemoveActBtn->setEnabled(Index >= 0);
      // Only a template whose TypedIn reports true can be renamed.
      RenameActBtn->setEnabled(Index >= 0 && W.Templates[Index].TypedIn());
      ClearBtn->setEnabled(HasAccounts);
      break;
    }
    case 3: {
      QListWidgetItem* Act = MainActBox->currentItem();
      QListWidgetItem* Cat = CatBox->currentItem();
      const bool Both = Act && Cat && Act->isSelected() && Cat->isSelected();
      AddCatBtn->setEnabled(Both);
      // The arrow between the lists shows only while both an account and a category are selected.
      JoinArrow->setVisible(Both);
      QTreeWidgetItem* Row = CatListView->currentItem();
      RemoveCatBtn->setEnabled(Row && Row->isSelected());
      break;
    }
    case 4: {
      QTreeWidgetItem* Node = SubTreeView->currentItem();
      const bool NotRoot = Node && Node->isSelected() && Node->parent();
      NewSubBtn->setEnabled(NotRoot);
      // Remove needs a sub node, while New and Rename also work on main nodes.
      RemoveSubBtn->setEnabled(NotRoot && Node->data(0, Qt::UserRole + 1).toInt() >= 0);
      RenameSubBtn->setEnabled(NotRoot);
      break;
    }
    case 5: {
      QTreeWidgetItem* Row = BookListView->currentItem();
      EditBookBtn->setEnabled(Row && Row->isSelected());
      DeleteBookBtn->setEnabled(Row && Row->isSelected());
      break;
    }
  }
}
