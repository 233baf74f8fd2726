// Grabs the six pages of the new file wizard, each with a help page and its pointer, to PNG:
//   wizard_shots <folder>
#include <QApplication>
#include <QDir>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QStackedWidget>
#include <QTemporaryDir>
#include <QTreeWidget>
#include <cstdio>

#include "FileManager.h"
#include "FileWizard.h"
#include "MoneyFormat.h"
#include "ScriptedPrompts.h"
#include "WizardHelpPanel.h"

int main(int argc, char** argv) {
  QApplication App(argc, argv);
  // The output folder comes from the first argument, or the current directory if none is given;
  // mkpath also creates any missing parent folders.
  const QString Out = argc > 1 ? QString::fromLocal8Bit(argv[1]) : QStringLiteral(".");
  QDir().mkpath(Out);
  TBookLists L;
  TScriptedPrompts P;
  TFileManager FM(L, P);
  P.DefaultAnswer = mbYes;
  // The temporary folder is deleted when main returns, so books the wizard creates do not outlive
  // the run.
  QTemporaryDir Books;
  TFileWizard F(FM, L, P, WizardFilesFolder(), Books.path());
  QStringList Names{"Donations"};
  // Each text request takes the next name from Names and returns false once the list is empty; the
  // first request gets "Donations".
  F.AskText = [&Names](const std::string&, const std::string&, std::string& Text, const std::function<bool(std::string&)>&) {
    if (Names.isEmpty()) return false;
    Text = Names.takeFirst().toStdString();
    return true;
  };
  F.show();
  // processEvents lets the help page and layout settle before grab. A failed save goes to stderr
  // and a saved path to stdout.
  auto Shot = [&](const char* Name, int Help) {
    F.ShowHelpPage(Help);
    App.processEvents();
    const QString File = Out + "/" + Name;
    if (!F.grab().save(File)) std::fprintf(stderr, "cannot write %s\n", qPrintable(File));
    else std::printf("%s\n", qPrintable(File));
  };
  // Selection is cleared first, then every item whose text matches exactly is selected; texts with
  // no match are skipped.
  auto Pick = [](QListWidget* List, QStringList Texts) {
    List->clearSelection();
    for (const QString& T : Texts)
      for (QListWidgetItem* I : List->findItems(T, Qt::MatchExactly)) I->setSelected(true);
  };

  F.CompanyEdit->setText("Corner Shop");
  Shot("wizard_page1.png", 2);
  F.NextClick();
  Pick(F.TemplateList, {"Sales", "Interest Received"});
  F.AddSelectedTemplates();
  F.SetPage2Kind(2);
  Pick(F.TemplateList, {"Motor Vehicle", "Bank Charges"});
  F.AddSelectedTemplates();
  // value(0) gives a null item when "Advertising" is absent, which clears the current item.
  F.TemplateList->setCurrentItem(F.TemplateList->findItems("Advertising", Qt::MatchExactly).value(0));
  F.SetPage2Kind(1);
  F.NewAccountClick();
  F.SetPage2Kind(2);
  F.TemplateList->setCurrentItem(F.TemplateList->findItems("Advertising", Qt::MatchExactly).value(0));
  Shot("wizard_page2.png", 2);
  F.NextClick();
  F.MainActBox->setCurrentRow(0);
  F.CatBox->setCurrentRow(1);
  Shot("wizard_page3.png", 2);
  F.AddCategoryClick();
  F.NextClick();
  F.SubTreeView->setCurrentItem(F.SubTreeView->topLevelItem(0)->child(3));
  Shot("wizard_page4.png", 3);
  F.NextClick();  // asks about Donations without sub accounts: the script says Yes
  // NewBookClick consumes these in order: the first click gets the cheque account, the second the
  // cash tin.
  std::deque<TBookDetails> Script{{"Cheque Account", 0x008000, EncodeDate(2025, 7, 1), CurrencyFromDouble(1520.75)},
                                  {"Cash Tin", 0x800080, EncodeDate(2025, 7, 1), CurrencyFromDouble(-40)}};
  F.BookDialog = [&Script](bool, TBookDetails& D, int, const std::function<bool(TBookDetails&)>&) {
    if (Script.empty()) return false;
    D = Script.front();
    Script.pop_front();
    return true;
  };
  F.NewBookClick();
  F.NewBookClick();
  F.BookListView->setCurrentItem(F.BookListView->topLevelItem(0));
  Shot("wizard_page5.png", 2);
  F.NextClick();
  F.FileNameEdit->setText("Corner Shop");
  Shot("wizard_page6.png", 2);
  // Returns 0 even if a screenshot failed to save.
  return 0;
}
