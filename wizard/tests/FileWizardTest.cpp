// The wizard's window driven as a user would: a whole run to a file that reopens with exactly
// what was chosen and that qbtool finds sound; the back-navigation rules; a broken template file.
#include "DateBox.h"
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QProcess>
#include <QPushButton>
#include <QStackedWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QTextBrowser>
#include <QTimer>
#include <QToolButton>
#include <QTreeWidget>

#include "BookDialogRetry.h"
#include "FileManager.h"
#include "FileWizard.h"
#include "LoadSequence.h"
#include "MoneyFormat.h"
#include "NewEditBookForm.h"
#include "NumberBox.h"
#include "ScriptedPrompts.h"
#include "WizardHelpPanel.h"

namespace {

// The shipped template file and help pages; the help test expects each help page as
// pg<page>_<button>.htm in this folder.
const QString DataFolder = QStringLiteral(QB_SOURCE_DATA_DIR "/wizard");

// The pieces one wizard needs: book lists, scripted prompts, a file manager bound to both, and a
// temporary books folder. FM is declared after L and P because members are built in declaration
// order and it takes references to them.
struct TRig {
  TBookLists L;
  TScriptedPrompts P;
  TFileManager FM{L, P};
  QTemporaryDir Books;
  TRig() {
    // Every path is reported as a fixed drive and writes are not synced, so the file manager takes
    // the same branch on any test machine; the write-through is installed after both settings are
    // made.
    FM.DriveKindProbe = [](const std::string&) { return dkFixed; };
    FM.SyncWrites = false;
    FM.InstallWriteThrough();
  }
};

// The text input dialog answered with these names in turn; its check runs as the dialog's would.
void ScriptNames(TFileWizard& F, QStringList& Names) {
  // Names is captured by reference, so a test can refill it between clicks. An empty list answers
  // false, as a cancelled dialog would. Otherwise the next name is handed to the wizard's own
  // check, and its result becomes the dialog's answer, so a refused name shows its message just as
  // in real use.
  F.AskText = [&Names](const std::string&, const std::string&, std::string& Text,
                       const std::function<bool(std::string&)>& Check) {
    if (Names.isEmpty()) return false;
    Text = Names.takeFirst().toStdString();
    return Check(Text);
  };
}

// The first exact match, or nullptr; callers also use the nullptr to assert that a text has left
// the list.
QListWidgetItem* ListItem(QListWidget* List, const QString& Text) {
  const auto Found = List->findItems(Text, Qt::MatchExactly);
  return Found.isEmpty() ? nullptr : Found.first();
}

// Only the single root row (the company) is searched. The first main account with the text is
// used, then its first sub account with the text. Returns nullptr when there is no root or no
// match.
QTreeWidgetItem* Node(QTreeWidget* Tree, const QString& Main, const QString& Sub = {}) {
  QTreeWidgetItem* Root = Tree->topLevelItem(0);
  for (int I = 0; Root && I < Root->childCount(); ++I) {
    QTreeWidgetItem* M = Root->child(I);
    if (M->text(0) != Main) continue;
    if (Sub.isEmpty()) return M;
    for (int J = 0; J < M->childCount(); ++J)
      if (M->child(J)->text(0) == Sub) return M->child(J);
  }
  return nullptr;
}

// Without Main this gives the root's children, which are the main accounts. With a Main that
// cannot be found it gives an empty list.
QStringList Children(QTreeWidget* Tree, const QString& Main = {}) {
  QTreeWidgetItem* Parent = Main.isEmpty() ? Tree->topLevelItem(0) : Node(Tree, Main);
  QStringList Out;
  for (int I = 0; Parent && I < Parent->childCount(); ++I) Out << Parent->child(I)->text(0);
  return Out;
}

// The old selection is cleared first, so only these texts are added. A text missing from the list
// fails the test and names the text.
void Pick(QListWidget* List, const QStringList& Texts) {
  List->clearSelection();
  for (const QString& T : Texts) {
    QListWidgetItem* Item = ListItem(List, T);
    QVERIFY2(Item, qPrintable(T));
    Item->setSelected(true);
  }
}

}  // namespace

// Each private slot is one test. The _data slot feeds rows to the slot of the same name.
class FileWizardTest : public QObject {
  Q_OBJECT
 private slots:
  void wholeRunMakesASoundFile();
  void backNavigationSkipsPage3AndAsksOnPage4();
  void helpButtonsShowTheirPagesAndPointAtTheirControls();
  void brokenTemplateFileIsReportedAndTheWizardRuns_data();
  void brokenTemplateFileIsReportedAndTheWizardRuns();
  void aBookNameInUseKeepsTheBookDialogOpen();
};

// One full run through all six pages. The file it makes is then reopened and checked record by
// record, and the external tool must call it sound.
void FileWizardTest::wholeRunMakesASoundFile() {
  TRig R;
  QVERIFY(R.Books.isValid());
  TFileWizard F(R.FM, R.L, R.P, DataFolder, R.Books.path());
  QStringList Names;
  ScriptNames(F, Names);
  F.show();
  QVERIFY(QTest::qWaitForWindowExposed(&F));
  QCOMPARE(F.windowTitle(), QString("New File Wizard"));

  // Page 1: the first help page is up.
  QCOMPARE(F.Pages->currentIndex(), 0);
  QVERIFY(!F.BackBtn->isEnabled());
  QVERIFY(F.Help->Button(1)->isChecked());
  QVERIFY(F.HtmlViewer->toPlainText().contains("Welcome"));
  // The spaces are typed on purpose: leaving page 1 trims the name, as the check below shows.
  QTest::keyClicks(F.CompanyEdit, "  Corner Shop  ");
  QTest::mouseClick(F.NextBtn, Qt::LeftButton);

  // Page 2: templates of both kinds, and an account of our own.
  QCOMPARE(F.Pages->currentIndex(), 1);
  QCOMPARE(F.CompanyEdit->text(), QString("Corner Shop"));
  // The root shows the company in upper case and in bold.
  QCOMPARE(F.AccountTree->topLevelItem(0)->text(0), QString("CORNER SHOP"));
  QVERIFY(F.AccountTree->topLevelItem(0)->font(0).bold());
  // Next stays off until the tree holds at least one account.
  QVERIFY(!F.NextBtn->isEnabled());
  QVERIFY(F.IncomeBtn2->isChecked());
  F.TemplateList->setCurrentItem(ListItem(F.TemplateList, "Sales"));
  // Making a template current shows its description: the name, then each sub account prefixed with
  // "-".
  QVERIFY(F.DescriptionBox->toPlainText().contains("-Cash Sales"));
  Pick(F.TemplateList, {"Sales", "Interest Received"});
  F.AddSelectedTemplates();
  QVERIFY(!ListItem(F.TemplateList, "Sales"));  // out of the list once in the tree
  QTest::mouseClick(F.ExpenseBtn2, Qt::LeftButton);
  Pick(F.TemplateList, {"Motor Vehicle", "Bank Charges", "Travel"});
  F.AddSelectedTemplates();
  F.AccountTree->setCurrentItem(Node(F.AccountTree, "Travel"));
  QVERIFY(F.RemoveActBtn->isEnabled());
  // A file template can be removed but not renamed; only typed-in accounts take Rename.
  QVERIFY(!F.RenameActBtn->isEnabled());  // a template keeps its name
  QTest::mouseClick(F.RemoveActBtn, Qt::LeftButton);
  QVERIFY(ListItem(F.TemplateList, "Travel"));  // back in the list
  QTest::mouseClick(F.IncomeBtn2, Qt::LeftButton);
  // "sales" clashes with "Sales" because the check ignores case. "donations" then goes in as
  // "Donations", with its first letter raised.
  Names = {"sales", "donations"};
  QTest::mouseClick(F.NewActBtn, Qt::LeftButton);  // refused: Sales is there
  QVERIFY(R.P.Saw("The name 'sales' is already being used"));
  QTest::mouseClick(F.NewActBtn, Qt::LeftButton);
  // The tree lists income accounts first, then expense accounts, each group by name; Travel was
  // removed above.
  QCOMPARE(Children(F.AccountTree),
           QStringList({"Donations", "Interest Received", "Sales", "Bank Charges", "Motor Vehicle"}));
  QVERIFY(F.NextBtn->isEnabled());
  // A typed-in account exists, so Next goes to page 3 and does not skip it.
  QTest::mouseClick(F.NextBtn, Qt::LeftButton);

  // Page 3: the typed-in account gets its category.
  QCOMPARE(F.Pages->currentIndex(), 2);
  // Only income was typed in, so the expense kind is disabled.
  QVERIFY(F.IncomeBtn3->isEnabled() && F.IncomeBtn3->isChecked());
  QVERIFY(!F.ExpenseBtn3->isEnabled());
  QVERIFY(!F.NextBtn->isEnabled());
  QCOMPARE(F.CatBox->count(), 4);
  F.MainActBox->setCurrentItem(ListItem(F.MainActBox, "Donations"));
  // Add needs both an account and a category to be chosen; the join arrow appears only then.
  QVERIFY(!F.AddCatBtn->isEnabled());
  F.CatBox->setCurrentItem(ListItem(F.CatBox, "Other Income"));
  QVERIFY(F.AddCatBtn->isEnabled());
  QVERIFY(F.JoinArrow->isVisible());
  QTest::mouseClick(F.AddCatBtn, Qt::LeftButton);
  // The categorised account leaves the left list. Column 1 of the categorised view holds the
  // category.
  QCOMPARE(F.MainActBox->count(), 0);
  QCOMPARE(F.CatListView->topLevelItem(0)->text(1), QString("Other Income"));
  QVERIFY(F.NextBtn->isEnabled());
  QTest::mouseClick(F.NextBtn, Qt::LeftButton);

  // Page 4: a sub account renamed, one removed, one added.
  QCOMPARE(F.Pages->currentIndex(), 3);
  QCOMPARE(Children(F.SubTreeView, "Motor Vehicle"),
           QStringList({"Fuel", "Parking and Tolls", "Registration and Insurance", "Repairs and Servicing"}));
  QTreeWidgetItem* Fuel = Node(F.SubTreeView, "Motor Vehicle", "Fuel");
  QVERIFY(Fuel->flags() & Qt::ItemIsEditable);
  // Changing the text stands in for the inline editor's commit. The wizard raises the first letter
  // and re-sorts, which may happen later, so the check below retries until it matches.
  Fuel->setText(0, "petrol");  // what the F2 editor commits
  QTRY_COMPARE(Children(F.SubTreeView, "Motor Vehicle"),
               QStringList({"Parking and Tolls", "Petrol", "Registration and Insurance", "Repairs and Servicing"}));
  F.SubTreeView->setCurrentItem(Node(F.SubTreeView, "Motor Vehicle", "Parking and Tolls"));
  QVERIFY(F.RemoveSubBtn->isEnabled());
  QTest::mouseClick(F.RemoveSubBtn, Qt::LeftButton);
  F.SubTreeView->setCurrentItem(Node(F.SubTreeView, "Donations"));
  // A main account is selected here, and only sub accounts can be removed.
  QVERIFY(!F.RemoveSubBtn->isEnabled());  // only sub accounts are removed
  Names = {"church"};
  QTest::mouseClick(F.NewSubBtn, Qt::LeftButton);
  QCOMPARE(Children(F.SubTreeView, "Donations"), QStringList({"Church"}));
  // Answering No to the "loose the changes" question keeps page 4, and the new sub account stays.
  R.P.Answers = {mbNo};  // "...loose the changes..." - stay
  QTest::mouseClick(F.BackBtn, Qt::LeftButton);
  QCOMPARE(F.Pages->currentIndex(), 3);
  QVERIFY(R.P.Saw("If you go back now you will loose the changes you have made on this page.  Do you want to go "
                  "back now?"));
  QCOMPARE(Children(F.SubTreeView, "Donations"), QStringList({"Church"}));
  R.P.ClearShown();
  // Each main account now has at least one sub account (Donations has Church), so the "no sub
  // accounts" question is not asked.
  QTest::mouseClick(F.NextBtn, Qt::LeftButton);  // every main account has a sub account: no question
  QVERIFY(R.P.Shown.empty());

  // Page 5: two books, the first through the real book dialog.
  QCOMPARE(F.Pages->currentIndex(), 4);
  QVERIFY(!F.NextBtn->isEnabled());
  // Clicking New Book blocks inside the modal dialog's exec. This timer polls every 10 ms for the
  // dialog and fills it in. Answered makes sure it is filled only once, even if the timer fires
  // again before the dialog closes.
  QTimer Dialog;
  bool Answered = false;
  QObject::connect(&Dialog, &QTimer::timeout, [&] {
    auto* D = qobject_cast<TNewEditBookForm*>(QApplication::activeModalWidget());
    if (!D || Answered) return;
    Answered = true;
    D->NameEdit->setText("Cheque Account");
    D->BalanceBox->SetValue(CurrencyFromDouble(1520.75));
    D->DateEdit->setDate(QDate(2025, 7, 1));
    D->OKBtn->click();
  });
  Dialog.start(10);
  QTest::mouseClick(F.NewBookBtn, Qt::LeftButton);
  Dialog.stop();
  QVERIFY(Answered);
  // From here the dialog is replaced by a script that ignores the check function. The refusal of
  // "cheque account" therefore comes from the wizard's own name check, which ignores case.
  std::deque<TBookDetails> Script;
  Script.push_back({"cheque account", 0x0000FF, EncodeDate(2025, 7, 1), 0});
  Script.push_back({"Cash Tin", 0x008080, EncodeDate(2025, 7, 2), CurrencyFromDouble(-40)});
  F.BookDialog = [&Script](bool, TBookDetails& D, int, const std::function<bool(TBookDetails&)>&) {
    if (Script.empty()) return false;
    D = Script.front();
    Script.pop_front();
    return true;
  };
  QTest::mouseClick(F.NewBookBtn, Qt::LeftButton);  // refused
  QVERIFY(R.P.Saw("The Book name 'cheque account' is already in use.  Please choose a different Book name."));
  QTest::mouseClick(F.NewBookBtn, Qt::LeftButton);
  QCOMPARE(F.BookListView->topLevelItemCount(), 2);
  // The balance column shows the amount in the program's money format, negative amounts included.
  QCOMPARE(F.BookListView->topLevelItem(1)->text(1), QString::fromStdString(FormatMoney(CurrencyFromDouble(-40))));
  QVERIFY(F.EditBookBtn->isEnabled());
  QTest::mouseClick(F.NextBtn, Qt::LeftButton);

  // Page 6: the name, a clash, then the file.
  QCOMPARE(F.Pages->currentIndex(), 5);
  QCOMPARE(F.NextBtn->text(), QString("&Finish"));
  QVERIFY(!F.NextBtn->isEnabled());
  // ':' and '?' are dropped as they are typed, because they are characters a file name cannot
  // hold.
  QTest::keyClicks(F.FileNameEdit, "Tak:en?");
  QCOMPARE(F.FileNameEdit->text(), QString("Taken"));  // the characters a file name cannot hold
  // An empty Taken.qbk is made, so Finish hits the name clash and the wizard stays open.
  QFile Taken(R.Books.filePath("Taken.qbk"));
  QVERIFY(Taken.open(QIODevice::WriteOnly));
  Taken.close();
  QTest::mouseClick(F.NextBtn, Qt::LeftButton);
  QVERIFY(R.P.Saw("The filename 'Taken' is already being used.  Please choose a different file name."));
  QVERIFY(F.isVisible());
  F.FileNameEdit->setText("Corner Shop");
  QTest::mouseClick(F.NextBtn, Qt::LeftButton);
  // The wizard closes only after the file is built, so the check retries.
  QTRY_VERIFY(!F.isVisible());
  QCOMPARE(F.result(), int(QDialog::Accepted));
  const QString Path = R.Books.filePath("Corner Shop.qbk");
  QCOMPARE(F.CreatedPath(), Path);
  // The wizard leaves the new file closed.
  QVERIFY(!R.FM.FileOpen);

  // The file holds exactly what was chosen.
  QVERIFY(R.FM.Open(Path.toStdString(), true));
  QVERIFY(RunLoadSequence(R.L));
  // Main account numbers run 100, 200, 300 for income and start at 2000 for expense, in the tree's
  // order. Cat is the CatID the file stores.
  struct TMain {
    int No;
    const char* Name;
    int Kind, Cat;
    QStringList Subs;
  } Expected[] = {
      {100, "Donations", 1, 1, {"Church"}},
      {200, "Interest Received", 1, 1, {"Bank Interest", "Term Deposits"}},
      {300, "Sales", 1, 0, {"Card Sales", "Cash Sales", "Invoiced Sales", "Online Sales"}},
      {2000, "Bank Charges", 2, 6, {"Account Fees", "Card Merchant Fees", "Interest Paid"}},
      {2100, "Motor Vehicle", 2, 6, {"Petrol", "Registration and Insurance", "Repairs and Servicing"}},
  };
  QCOMPARE(R.L.MainActs.Count(), int(std::size(Expected)));
  int SubCount = 0;
  for (const TMain& E : Expected) {
    const TMainActRec* M = R.L.MainActs.FindByNo(E.No);
    QVERIFY2(M, E.Name);
    QCOMPARE(QString::fromStdString(M->Name), QString(E.Name));
    QCOMPARE(int(M->Kind), E.Kind);
    QCOMPARE(M->CatID, E.Cat);
    // Sub account numbers start at 1 and follow the sorted names. Parking and Tolls was removed,
    // so Petrol is first under Motor Vehicle.
    for (int S = 0; S < E.Subs.size(); ++S) {
      const TSubActRec* Sub = R.L.SubActs.FindByNo(E.No, S + 1);
      QVERIFY(Sub);
      QCOMPARE(QString::fromStdString(Sub->Name), E.Subs[S]);
      QCOMPARE(int(Sub->Kind), E.Kind);
    }
    SubCount += E.Subs.size();
  }
  // The total count matches, so no sub account beyond the expected ones was written.
  QCOMPARE(R.L.SubActs.Count(), SubCount);
  QCOMPARE(R.L.Cats.Count(), 11);
  QCOMPARE(R.L.Groups.Count(), 1);
  QCOMPARE(R.L.Books.Count(), 2);
  // Books are numbered from 0 in the order they were added.
  const TBookRec& Cheque = R.L.Books.Items(0);
  QCOMPARE(Cheque.BookNo, 0);
  QCOMPARE(QString::fromStdString(Cheque.Name), QString("Cheque Account"));
  QVERIFY(Cheque.OpenBal);
  QCOMPARE(Cheque.OpenBal->Amount, CurrencyFromDouble(1520.75));
  QCOMPARE(Cheque.OpenBal->Date, EncodeDate(2025, 7, 1));
  const TBookRec& Tin = R.L.Books.Items(1);
  QCOMPARE(Tin.BookNo, 1);
  QCOMPARE(QString::fromStdString(Tin.Name), QString("Cash Tin"));
  QCOMPARE(Tin.Colour, 0x008080);
  QVERIFY(Tin.OpenBal);
  QCOMPARE(Tin.OpenBal->Amount, CurrencyFromDouble(-40));
  QCOMPARE(Tin.OpenBal->Date, EncodeDate(2025, 7, 2));
  // One transaction per book, its opening balance.
  QCOMPARE(R.L.Trans.Count(), 2);
  // The file is closed so that qbtool reads it as it lies on disk.
  R.FM.Close(true, false);

  QProcess Tool;
  Tool.start(QStringLiteral(QBTOOL_PATH), {"check", Path});
  // Waits with no time limit. Both the exit code and the word "sound" in the output are required.
  QVERIFY(Tool.waitForFinished(-1));
  const QString Out = QString::fromUtf8(Tool.readAllStandardOutput());
  QVERIFY2(Tool.exitCode() == 0, qPrintable(Out));
  QVERIFY2(Out.contains("sound"), qPrintable(Out));
}

// A run with no typed-in account left: page 3 is skipped both ways, and the page 4 sub tree is
// rebuilt after going back.
void FileWizardTest::backNavigationSkipsPage3AndAsksOnPage4() {
  TRig R;
  TFileWizard F(R.FM, R.L, R.P, DataFolder, R.Books.path());
  QStringList Names;
  ScriptNames(F, Names);
  F.show();
  QVERIFY(QTest::qWaitForWindowExposed(&F));
  QTest::mouseClick(F.NextBtn, Qt::LeftButton);
  // With no company typed, the root reads "YOUR COMPANY".
  QCOMPARE(F.AccountTree->topLevelItem(0)->text(0), QString("YOUR COMPANY"));
  Pick(F.TemplateList, {"Sales"});
  F.AddSelectedTemplates();
  QTest::mouseClick(F.ExpenseBtn2, Qt::LeftButton);
  Names = {"Gifts Given"};
  QTest::mouseClick(F.NewActBtn, Qt::LeftButton);
  F.AccountTree->setCurrentItem(Node(F.AccountTree, "Gifts Given"));
  QVERIFY(F.RenameActBtn->isEnabled());
  // The typed-in account is removed without ever going back to the template list, and it no longer
  // counts, so page 3 is skipped.
  QTest::mouseClick(F.RemoveActBtn, Qt::LeftButton);  // typed in and removed: page 3 is not needed
  QVERIFY(!ListItem(F.TemplateList, "Gifts Given"));
  QTest::mouseClick(F.NextBtn, Qt::LeftButton);
  QCOMPARE(F.Pages->currentIndex(), 3);
  QVERIFY(F.Help->Button(1)->isChecked());  // each page opens at its first help page
  QCOMPARE(F.Help->Button(5), nullptr);     // page 4 has four

  F.SubTreeView->setCurrentItem(Node(F.SubTreeView, "Sales", "Online Sales"));
  QTest::mouseClick(F.RemoveSubBtn, Qt::LeftButton);
  // Yes to the "loose the changes" question. Back skips page 3 and lands on page 2, showing
  // income.
  R.P.Answers = {mbYes};
  QTest::mouseClick(F.BackBtn, Qt::LeftButton);
  QCOMPARE(F.Pages->currentIndex(), 1);  // straight back to page 2
  QVERIFY(F.IncomeBtn2->isChecked());
  QTest::mouseClick(F.NextBtn, Qt::LeftButton);
  QCOMPARE(F.Pages->currentIndex(), 3);
  // Going forward again rebuilds the sub tree from the templates, so the removed Online Sales is
  // back.
  QVERIFY(Children(F.SubTreeView, "Sales").contains("Online Sales"));  // rebuilt: the removal was given up

  QTest::mouseClick(F.CancelBtn, Qt::LeftButton);
  QCOMPARE(F.result(), int(QDialog::Rejected));
  // Cancel leaves no file in the books folder.
  QVERIFY(QDir(R.Books.path()).entryList(QDir::Files).isEmpty());  // no file left behind
}

// Each page's help buttons load their own help page. The last button always points at Next, and
// some buttons move the focus to the control they describe.
void FileWizardTest::helpButtonsShowTheirPagesAndPointAtTheirControls() {
  TRig R;
  TFileWizard F(R.FM, R.L, R.P, DataFolder, R.Books.path());
  // "Gifts" is typed in on page 2, so page 3 has an account to categorise. The scripted book
  // dialog supplies "Bank", so page 5 can go on.
  QStringList Names{"Gifts"};
  ScriptNames(F, Names);
  F.BookDialog = [](bool, TBookDetails& D, int, const std::function<bool(TBookDetails&)>&) {
    D.Name = "Bank";
    return true;
  };
  F.show();
  QApplication::setActiveWindow(&F);
  QVERIFY(QTest::qWaitForWindowActive(&F));
  auto* Pointer = F.findChild<QWidget*>("HelpPointer");
  QVERIFY(Pointer);
  // The number of help buttons on each of the six pages. The button after the last one must not
  // exist.
  const int Counts[6] = {3, 5, 5, 4, 3, 2};
  for (int Page = 1; Page <= 6; ++Page) {
    QCOMPARE(F.Pages->currentIndex(), Page - 1);
    QVERIFY(F.Help->Button(1)->isChecked());
    QVERIFY(!F.Help->Button(Counts[Page - 1] + 1));
    for (int K = 1; K <= Counts[Page - 1]; ++K) {
      QTest::mouseClick(F.Help->Button(K), Qt::LeftButton);
      const QString File = QStringLiteral("%1/pg%2_%3.htm").arg(DataFolder).arg(Page).arg(K);
      QCOMPARE(F.HtmlViewer->source().toLocalFile(), File);
      // Every help page must have a title, which catches a missing or empty file.
      QVERIFY2(!F.HtmlViewer->documentTitle().isEmpty(), qPrintable(File));
    }
    // The last help page of every page is about going on: the pointer sits over the button.
    QVERIFY(Pointer->isVisible());
    const QRect Next(F.NextBtn->mapTo(&F, QPoint(0, 0)), F.NextBtn->size());
    QVERIFY(Pointer->geometry().bottom() < Next.top() && Pointer->geometry().right() > Next.left() &&
            Pointer->geometry().left() < Next.right());
    // Page 6 has no file name yet, so Next is disabled there and no focus is expected.
    if (F.NextBtn->isEnabled()) QTRY_VERIFY(F.NextBtn->hasFocus());
    switch (Page) {
      case 1:
        QTest::mouseClick(F.Help->Button(2), Qt::LeftButton);
        QTRY_VERIFY(F.CompanyEdit->hasFocus());
        // The pointer must stand beside the company edit, left or right of it within 5 pixels, and
        // not over it.
        QVERIFY(Pointer->geometry().right() < F.CompanyEdit->mapTo(&F, QPoint(0, 0)).x() + 5 ||
                Pointer->geometry().left() > F.CompanyEdit->mapTo(&F, QPoint(F.CompanyEdit->width(), 0)).x() - 5);
        break;
      case 2:
        QTest::mouseClick(F.Help->Button(2), Qt::LeftButton);
        QTRY_VERIFY(F.TemplateList->hasFocus());
        Pick(F.TemplateList, {"Sales"});
        F.AddSelectedTemplates();
        QTest::mouseClick(F.NewActBtn, Qt::LeftButton);
        break;
      case 3:
        QTest::mouseClick(F.Help->Button(1), Qt::LeftButton);
        QTRY_VERIFY(F.MainActBox->hasFocus());
        // The first account and the first category are joined, which categorises Gifts.
        F.MainActBox->setCurrentRow(0);
        F.CatBox->setCurrentRow(0);
        F.AddCategoryClick();
        break;
      case 5: F.NewBookClick(); break;
      case 6:
        QTest::mouseClick(F.Help->Button(1), Qt::LeftButton);
        QTRY_VERIFY(F.FileNameEdit->hasFocus());
        break;
    }
    if (Page < 6) {
      // Gifts has no sub account, so page 4 asks before going on. This default answer lets it go
      // on.
      R.P.DefaultAnswer = mbYes;  // page 4: go on without sub accounts for Gifts
      QTest::mouseClick(F.NextBtn, Qt::LeftButton);
    }
  }
}

// Each row holds the file content (empty means no file is written at all), the income templates
// that should still be offered, and part of the expected message. Reading stops at the bad line:
// the templates before it are kept, and the bad one and everything after it are dropped.
void FileWizardTest::brokenTemplateFileIsReportedAndTheWizardRuns_data() {
  QTest::addColumn<QByteArray>("Data");
  QTest::addColumn<QStringList>("Offered");
  QTest::addColumn<QString>("Message");
  QTest::newRow("first line") << QByteArray("Cash\n*Sales,1,I,T,General Income\n") << QStringList()
                              << "Wizdata.dat, line 1: the first line must be a main account line";
  QTest::newRow("category") << QByteArray("*Sales,1,I,T,General Income\nCash\n*Gifts,2,I,,Presents\n*Fees,3,I,,Other Income\n")
                            << QStringList({"Sales"}) << "Wizdata.dat, line 3: 'Presents' is not a category name";
  QTest::newRow("number") << QByteArray("*Sales,1,I,T,General Income\n*Fees,3,I,,Other Income\n*Gifts,x2,I,,Other Income\n")
                          << QStringList({"Sales", "Fees"})
                          << "Wizdata.dat, line 3: the template number 'x2' is not a number";
  QTest::newRow("missing") << QByteArray() << QStringList() << "Unable to read the template accounts file";
}

void FileWizardTest::brokenTemplateFileIsReportedAndTheWizardRuns() {
  QFETCH(QByteArray, Data);
  QFETCH(QStringList, Offered);
  QFETCH(QString, Message);
  TRig R;
  QTemporaryDir Folder;
  // An empty row writes no file, which gives the "cannot read" case rather than an empty file.
  if (!Data.isEmpty()) {
    QFile File(Folder.filePath("Wizdata.dat"));
    QVERIFY(File.open(QIODevice::WriteOnly));
    File.write(Data);
  }
  // The folder holds only the template file, so the help pages cannot be found either.
  TFileWizard F(R.FM, R.L, R.P, Folder.path(), R.Books.path());
  F.show();
  QVERIFY(QTest::qWaitForWindowExposed(&F));
  // The load error is shown exactly once after the window appears; the wait retries until it is
  // shown.
  QTRY_COMPARE(R.P.Shown.size(), size_t(1));  // once
  QVERIFY2(QString::fromStdString(R.P.Shown[0].Text).contains(Message), R.P.Shown[0].Text.c_str());
  QVERIFY(F.HtmlViewer->toPlainText().contains("could not be found"));  // no help pages in that folder
  QTest::mouseClick(F.NextBtn, Qt::LeftButton);
  QStringList Listed;
  for (int I = 0; I < F.TemplateList->count(); ++I) Listed << F.TemplateList->item(I)->text();
  // Only the income templates that were read before the stop are offered.
  QCOMPARE(Listed, Offered);
  // The wizard goes on: an account of one's own still makes a file.
  QStringList Names{"Takings"};
  ScriptNames(F, Names);
  QTest::mouseClick(F.NewActBtn, Qt::LeftButton);
  QCOMPARE(Children(F.AccountTree), QStringList({"Takings"}));
  QTest::mouseClick(F.CancelBtn, Qt::LeftButton);
  // Going on and cancelling show no further message.
  QCOMPARE(R.P.Shown.size(), size_t(1));
}

// The real book dialog: a name already in the list is refused with its message while the dialog
// stays open with the balance typed; another name then goes in with that balance.
void FileWizardTest::aBookNameInUseKeepsTheBookDialogOpen() {
  TRig R;
  TFileWizard F(R.FM, R.L, R.P, DataFolder, R.Books.path());
  // A book already in the list, whose name the dialog will clash with.
  F.Logic().Books.push_back({"Bank", 0x0000FF, EncodeDate(2025, 1, 1), 0});
  TBookDialogRetry Retry;
  Retry.Run(" bank ", "Savings", CurrencyFromDouble(77.5), [&] { F.NewBookClick(); });
  QCOMPARE(Retry.Step, 2);
  // The typed " bank " is trimmed before the check, so the message quotes 'bank'.
  QVERIFY(R.P.Saw("The Book name 'bank' is already in use.  Please choose a different Book name."));
  QVERIFY(Retry.StayedOpen);
  QCOMPARE(F.Logic().Books.size(), std::size_t(2));
  QCOMPARE(F.Logic().Books[1].Name, std::string("Savings"));
  QCOMPARE(F.Logic().Books[1].Balance, CurrencyFromDouble(77.5));
  // The new book keeps the balance typed before the refusal, and the date the dialog showed.
  QCOMPARE(F.Logic().Books[1].Date, Retry.DateShown);
}

// This creates the application and runs every private slot. The moc include is needed because the
// Q_OBJECT class is defined in this .cpp file.
QTEST_MAIN(FileWizardTest)
#include "FileWizardTest.moc"
