// Grabs the selection dialogs to PNG: formsselection_shots <folder>
#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QTabWidget>
#include <QAbstractButton>
#include <QDir>
#include <QTest>

#include "ActSelectForm.h"
#include "BookLists.h"
#include "CatSelectForm.h"
#include "GrpSelectForm.h"
#include "SelectBoxes.h"
#include "NumberBox.h"
#include "TransFindForm.h"

// Takes the output folder as its only argument, defaulting to the current one, and creates it if
// needed.
int main(int argc, char** argv) {
  QApplication App(argc, argv);
  const QString Dir = argc > 1 ? QString::fromLocal8Bit(argv[1]) : QStringLiteral(".");
  QDir().mkpath(Dir);
  // The find dialog needs no records; the book is filled after it has been grabbed.
  TBookLists L;
  TTransFindForm F;
  F.Prepare(L, true, false);
  F.findChild<QAbstractButton*>("NumToggle")->click();
  F.findChild<TNumberBox*>("QNumEdit")->setText("12");
  F.findChild<QAbstractButton*>("TransferToggle")->click();
  F.show();
  F.grab().save(Dir + "/transfind_quick.png");
  F.findChild<QTabWidget*>()->setCurrentIndex(1);
  F.findChild<QAbstractButton*>("KindExToggle")->click();
  F.findChild<QComboBox*>("AmountCombo")->setCurrentIndex(4);
  F.findChild<TNumberBox*>("AmountEdit1")->setText("10.00");
  F.findChild<TNumberBox*>("AmountEdit2")->setText("250.00");
  F.findChild<QLineEdit*>("NotesEdit")->setText("rent");
  F.grab().save(Dir + "/transfind_detailed.png");

  // A small book for the account, category and group selections.
  L.Cats.AddDefaults();
  // Each main account is given the category with the matching name; if none matches, CatID keeps
  // its default.
  const struct {
    int No, Kind;
    const char* Name;
    const char* Cat;
    std::vector<const char*> Subs;
  } Mains[] = {{100, 1, "Sales", "General Income", {"Shop Counter", "Online Orders", "Markets"}},
               {200, 1, "Interest", "Other Income", {"Term Deposit"}},
               {300, 2, "Rent", "Overheads", {"Premises", "Storage Unit"}},
               {400, 2, "Office Supplies", "Overheads", {"Stationery", "Printer Ink"}},
               {500, 2, "Wages", "Wages", {"Casual Staff", "Part Time"}}};
  for (const auto& M : Mains) {
    auto R = std::make_unique<TMainActRec>();
    R->ActNo = M.No;
    R->Kind = static_cast<std::uint8_t>(M.Kind);
    R->Name = M.Name;
    for (const TCatRec* C : L.Cats.MasterList())
      if (C->Name == M.Cat) R->CatID = C->CatID;
    L.MainActs.Add(std::move(R));
    int No = 1;
    for (const char* Sub : M.Subs) {
      auto S = std::make_unique<TSubActRec>();
      S->MainActNo = M.No;
      // Sub accounts are numbered from 1 within each main account.
      S->ActNo = No++;
      S->Kind = static_cast<std::uint8_t>(M.Kind);
      S->Name = Sub;
      L.SubActs.Add(std::move(S));
    }
  }
  for (const char* Name : {"Household", "Business", "Car", "Holiday"}) {
    auto G = std::make_unique<TGroupRec>();
    // GroupNo is the count before the add, so the four groups get the numbers 0 to 3.
    G->GroupNo = L.Groups.Count();
    G->Name = Name;
    L.Groups.Add(std::move(G));
  }
  // Links between the records are resolved only after every list is filled.
  ResolveLinks(L);

  // Account selection: Sales and Rent ticked, Markets unticked, Sales highlighted.
  TActSelect A(L, true);
  A.show();
  // Clicks every row showing Name: with Highlight, on its text at CheckWidth + 30, and otherwise
  // on the tick column at x = 4. The y is the middle of the row, counted from the top visible row.
  auto Tick = [](TSelectionBox* Box, const std::string& Name, bool Highlight) {
    for (int R = 0; R < Box->ItemCount(); ++R)
      if (Box->Item(R)->Name == Name) {
        TSelectionListBox* List = Box->ListBox();
        const int Y = (R - List->TopRow()) * List->ItemHeight() + List->ItemHeight() / 2;
        QTest::mouseClick(List->viewport(), Qt::LeftButton, {}, QPoint(Highlight ? List->CheckWidth + 30 : 4, Y));
      }
  };
  auto* In = A.findChild<TSelectionBox*>("InSelectBox");
  auto* Ex = A.findChild<TSelectionBox*>("ExSelectBox");
  auto* Sub = A.findChild<TSelectionBox*>("SubSelectBox");
  Tick(In, "Sales", false);
  Tick(Ex, "Rent", false);
  // Clicking the text of Sales highlights it, which fills the sub-account list that Markets is
  // then unticked from.
  Tick(In, "Sales", true);
  Tick(Sub, "Markets", false);
  A.grab().save(Dir + "/account_selection.png");

  TCatSelection C(L);
  C.show();
  Tick(C.findChild<TSelectionBox*>("ExSelBox"), "Wages", false);
  Tick(C.findChild<TSelectionBox*>("InSelBox"), "Other Income", false);
  C.grab().save(Dir + "/category_selection.png");

  TGrpSelect G(L, true);
  G.show();
  Tick(G.findChild<TSelectionBox*>("GrpSelectBox"), "Business", false);
  Tick(G.findChild<TSelectionBox*>("GrpSelectBox"), "Car", true);
  G.grab().save(Dir + "/group_selection.png");
  // Returns without App.exec(), because each grab has already been saved by the time it returns.
  return 0;
}
