#pragma once
// "New File Wizard": six pages that build a ready-to-use book file from a few answers. The rules
// and the page state machine are TWizardLogic's; this window shows them and asks its dialogs.
#include <QDialog>
#include <functional>
#include <string>

#include "TransactLogic.h"  // TBookDetails
#include "WizardLogic.h"

class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;
class QStackedWidget;
class QTextBrowser;
class QTreeWidget;
class QTreeWidgetItem;
class TFileManager;
class TWizardHelpPanel;
class TWizardPointer;

class TFileWizard : public QDialog {
  Q_OBJECT
 public:
  // WizardFolder holds Wizdata.dat and the help pages; the file is made in BooksFolder through
  // FM, which fills Lists while it builds.
  TFileWizard(TFileManager& FM, TBookLists& Lists, TPrompts& Prompts, const QString& WizardFolder,
              const QString& BooksFolder, QWidget* Parent = nullptr);
  ~TFileWizard() override;

  // Shows the wizard modally; true with the created file's full path when it finished.
  bool Run(QString& Path);
  QString CreatedPath() const { return FPath; }
  TWizardLogic& Logic() { return W; }

  // Dialogs, replaceable by tests: the text input (caption, prompt, the accepted text; Check
  // refuses a name with its own message) and the book dialog of the books form.
  std::function<bool(const std::string& Caption, const std::string& Prompt, std::string& Text,
                     const std::function<bool(std::string&)>& Check)>
      AskText;
  // Check runs at the dialog's OK; false keeps it open with what was typed.
  std::function<bool(bool New, TBookDetails& Details, int BookCount, const std::function<bool(TBookDetails&)>& Check)>
      BookDialog;
  // Run by "&Finish" once the name is accepted, before the file is built through FM: closes the
  // book open in the program (false: it stayed open, nothing is built). Unset: nothing to close.
  // Until then the book stays open, so "&Cancel" leaves it as it was.
  std::function<bool()> CloseOpenBook;

  // Buttons of every page.
  QPushButton* BackBtn;
  QPushButton* NextBtn;
  QPushButton* CancelBtn;
  QStackedWidget* Pages;
  TWizardHelpPanel* Help;
  QTextBrowser* HtmlViewer;

  // Page 1.
  QLineEdit* CompanyEdit;
  // Page 2.
  QListWidget* TemplateList;
  QTreeWidget* AccountTree;
  QTextBrowser* DescriptionBox;
  QPushButton* IncomeBtn2;
  QPushButton* ExpenseBtn2;
  QPushButton* NewActBtn;
  QPushButton* RemoveActBtn;
  QPushButton* ClearBtn;
  QPushButton* RenameActBtn;
  // Page 3.
  QListWidget* MainActBox;
  QListWidget* CatBox;
  QLabel* JoinArrow;
  QPushButton* AddCatBtn;
  QPushButton* RemoveCatBtn;
  QTreeWidget* CatListView;
  QPushButton* IncomeBtn3;
  QPushButton* ExpenseBtn3;
  // Page 4.
  QTreeWidget* SubTreeView;
  QPushButton* NewSubBtn;
  QPushButton* RemoveSubBtn;
  QPushButton* RenameSubBtn;
  // Page 5.
  QTreeWidget* BookListView;
  QPushButton* NewBookBtn;
  QPushButton* EditBookBtn;
  QPushButton* DeleteBookBtn;
  // Page 6.
  QLineEdit* FileNameEdit;

  // Commands (the buttons call them; tests too).
  void NextClick();
  void BackClick();
  void AddSelectedTemplates();        // double click or drag from the list to the tree
  void DragBackToList(QTreeWidgetItem* Node);
  void RemoveAccountNode();
  void ClearAccounts();
  void NewAccountClick();
  void RenameAccountNode(QTreeWidgetItem* Node, const QString& Text);
  void SetPage2Kind(int Kind);
  void SetPage3Kind(int Kind);
  void AddCategoryClick();
  void RemoveCategoryClick();
  void NewSubClick();
  void RemoveSubClick();
  void RenameSubNode(QTreeWidgetItem* Node, const QString& Text);
  void NewBookClick();
  void EditBookClick();
  void DeleteBookClick();
  void ShowHelpPage(int Button);  // 1-based help button of the current page

  void RefreshButtons();

 protected:
  void showEvent(QShowEvent* Event) override;
  void resizeEvent(QResizeEvent* Event) override;
  bool eventFilter(QObject* Watched, QEvent* Event) override;

 private:
  TFileManager& FM;
  TBookLists& Lists;
  TPrompts& Prompts;
  TWizardLogic W;
  QString FFolder, FBooksFolder, FPath;
  TWizardPointer* Pointer;
  int FHelpButton = 1;
  bool FFilling = false;  // trees being refilled: their change signals are ours

  QWidget* MakePage1();
  QWidget* MakePage2();
  QWidget* MakePage3();
  QWidget* MakePage4();
  QWidget* MakePage5();
  QWidget* MakePage6();
  void EnterPage();
  void FillTemplateList();
  void FillAccountTree(int SelectTemplate = -1);
  void FillPage3();
  void FillSubTree(const std::string& SelectMain = {}, const std::string& SelectSub = {});
  void FillBookList(int Select = -1);
  void Finish();
  QWidget* HelpTarget(int Page, int Button) const;
  void PlacePointer();
  int SelectedTemplate() const;  // of the page 2 tree, -1 for none or the root
};

// The wizard files folder: "wizard" in the program's read-only data folder.
QString WizardFilesFolder();
