// The account and group selection dialogs driven through their lists and buttons as a user would:
// rows clicked, ticked, Select All, Reset, OK and Cancel.
#include <QAbstractButton>
#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QScrollBar>
#include <QStyleOptionButton>
#include <QTreeWidget>
#include <QtTest>
#include <stdexcept>

#include "ActSelectForm.h"
#include "BookFixture.h"
#include "GrpSelectForm.h"
#include "SelectBoxes.h"

namespace {
class Book : public BookFixture {
 public:
  Book() {
    AddBook(1, "Bank");
    AddMain(100, "Sales", 1, 0);
    AddSub(100, 1, "Shop", 1);
    AddSub(100, 2, "Online", 1);
    AddMain(300, "Rent", 2, 6);
    AddSub(300, 1, "Office", 2);
    AddGroup(0, "Home");
    AddGroup(1, "Work");
    AddGroup(2, "Car");
    AddTrans({1, '0', tkIncome, D0, 1, "", 100, 1, 0, 100});
    AddTrans({2, '0', tkIncome, D1, 1, "", 100, 2, 1, 40});
    AddTrans({3, '0', tkExpense, D1, 1, "", 300, 1, 2, 30});
    Open();
  }
};

template <typename T>
T* Child(QWidget& F, const char* Name) {
  T* W = F.findChild<T*>(QLatin1String(Name));
  if (!W) throw std::runtime_error(Name);
  return W;
}

// The row of Box that shows Name.
int RowOf(TSelectionBox* Box, const std::string& Name) {
  for (int I = 0; I < Box->ItemCount(); ++I)
    if (Box->Item(I)->Name == Name) return I;
  throw std::runtime_error(Name);
}
// A click on the row's tick column, or on its text (which highlights it).
void ClickRow(TSelectionBox* Box, const std::string& Name, bool TickColumn) {
  TSelectionListBox* List = Box->ListBox();
  const int Row = RowOf(Box, Name);
  const int Y = (Row - List->TopRow()) * List->ItemHeight() + List->ItemHeight() / 2;
  QTest::mouseClick(List->viewport(), Qt::LeftButton, {}, QPoint(TickColumn ? 4 : List->CheckWidth + 30, Y));
}
QStringList TreeTexts(QTreeWidget* Tree) {
  QStringList Out;
  for (QTreeWidgetItemIterator It(Tree); *It; ++It) Out << (*It)->text(0);
  return Out;
}
}  // namespace

// Twenty-four income accounts of two sub accounts each: a tree taller than its window.
class ManyAccounts : public BookFixture {
 public:
  ManyAccounts() {
    AddBook(1, "Bank");
    for (int I = 1; I <= 24; ++I) {
      AddMain(I * 100, "Account " + std::string(I < 10 ? "0" : "") + std::to_string(I), 1, 0);
      AddSub(I * 100, 1, "First", 1);
      AddSub(I * 100, 2, "Second", 1);
    }
    Open();
  }
};

// Whether the picture holds Part at some place whose left edge lies between X0 and X1.
bool Holds(const QImage& Picture, const QImage& Part, int X0, int X1, int Y0, int Y1) {
  for (int Y = Y0; Y + Part.height() <= std::min(Y1, Picture.height()); ++Y)
    for (int X = X0; X <= X1 && X + Part.width() <= Picture.width(); ++X)
      if (Picture.copy(X, Y, Part.width(), Part.height()) == Part) return true;
  return false;
}

class SelectDialogsTest : public QObject {
  Q_OBJECT
 private slots:
  void accountSelectionDrivenThroughItsLists() {
    Book B;
    TActSelect F(B.L, true);
    F.show();
    QVERIFY(QTest::qWaitForWindowExposed(&F));
    auto* In = Child<TSelectionBox>(F, "InSelectBox");
    auto* Sub = Child<TSelectionBox>(F, "SubSelectBox");
    auto* Tree = Child<QTreeWidget>(F, "TreeView");
    auto* OK = Child<QPushButton>(F, "OKBtn");
    QVERIFY(!OK->isEnabled());
    QCOMPARE(Child<TSelectionBox>(F, "ExSelectBox")->ItemCount(), 1);

    // Highlighting Sales lists its sub accounts, which take no ticks while Sales is unticked.
    ClickRow(In, "Sales", false);
    QCOMPARE(Sub->ItemCount(), 2);
    QVERIFY(!Sub->EnableChecks());
    ClickRow(In, "Sales", true);
    QVERIFY(Sub->EnableChecks());
    QVERIFY(OK->isEnabled());
    QCOMPARE(TreeTexts(Tree), (QStringList{"", "Sales", "Online", "Shop"}));
    ClickRow(Sub, "Shop", true);
    QCOMPARE(TreeTexts(Tree), (QStringList{"", "Sales", "Online"}));
    if (const QByteArray Dir = qgetenv("QB_SHOTS_DIR"); !Dir.isEmpty())
      F.grab().save(QString::fromLocal8Bit(Dir) + QStringLiteral("/account_selection.png"));

    // Reset unticks everything and hides the sub list; nothing is committed before OK.
    Child<QPushButton>(F, "ResetBtn")->click();
    QVERIFY(!OK->isEnabled());
    QCOMPARE(TreeTexts(Tree), QStringList{""});
    QCOMPARE(In->TickedCount(), 0);
    QVERIFY(!AccountSelActive);

    ClickRow(In, "Sales", true);
    ClickRow(In, "Sales", false);
    ClickRow(Sub, "Shop", true);
    OK->click();
    QCOMPARE(F.result(), int(QDialog::Accepted));
    QVERIFY(AccountSelActive);
    QVERIFY(!B.L.SubActs.FindByNo(100, 1)->InSelection);
    QVERIFY(B.L.SubActs.FindByNo(100, 2)->InSelection);
    QVERIFY(!B.L.SubActs.FindByNo(300, 1)->InSelection);
  }

  // A tick changes one node of "Selected Accounts": the tree stays where the user scrolled it,
  // and a main account ticked is brought into view. Every row shows a box to click, empty until
  // the row is ticked.
  void treeKeepsItsScrollAndUntickedRowsShowTheirBox() {
    ManyAccounts B;
    TActSelect F(B.L, true);
    F.show();
    QVERIFY(QTest::qWaitForWindowExposed(&F));
    auto* In = Child<TSelectionBox>(F, "InSelectBox");
    auto* Sub = Child<TSelectionBox>(F, "SubSelectBox");
    auto* Tree = Child<QTreeWidget>(F, "TreeView");

    // The box: an unticked row shows the empty check box of the style, a ticked row another.
    QStyleOptionButton Box;
    Box.initFrom(In->ListBox());
    const int S = In->ListBox()->style()->pixelMetric(QStyle::PM_IndicatorWidth, &Box, In->ListBox());
    Box.rect = QRect(0, 0, S, S);
    Box.state = QStyle::State_Enabled | QStyle::State_Off;
    QImage Empty(S, S, QImage::Format_ARGB32_Premultiplied);
    Empty.fill(In->ListBox()->palette().color(QPalette::Button));
    {
      QPainter P(&Empty);
      In->ListBox()->style()->drawPrimitive(QStyle::PE_IndicatorCheckBox, &Box, &P, In->ListBox());
    }
    const auto RowPicture = [&](const std::string& Name) {
      TSelectionListBox* List = In->ListBox();
      const int Row = RowOf(In, Name) - List->TopRow();
      const QImage All = List->viewport()->grab().toImage().convertToFormat(QImage::Format_ARGB32_Premultiplied);
      return All.copy(0, Row * List->ItemHeight(), List->CheckWidth, List->ItemHeight());
    };
    const int Column = In->ListBox()->CheckWidth;
    QVERIFY(Holds(RowPicture("Account 01"), Empty, 0, Column - S, 0, In->ListBox()->ItemHeight()));

    for (int I = 1; I <= 24; ++I) ClickRow(In, "Account " + std::string(I < 10 ? "0" : "") + std::to_string(I), true);
    QVERIFY(!Holds(RowPicture("Account 01"), Empty, 0, Column - S, 0, In->ListBox()->ItemHeight()));
    QScrollBar* Bar = Tree->verticalScrollBar();
    QVERIFY(Bar->maximum() > 20);
    Bar->setValue(Bar->maximum() / 2);
    const int Middle = Bar->value();

    ClickRow(In, "Account 20", false);  // highlighted: its sub accounts listed
    ClickRow(Sub, "First", true);       // unticked
    QCOMPARE(TreeTexts(Tree).count("First"), 23);
    QCOMPARE(Bar->value(), Middle);
    ClickRow(In, "Account 22", true);  // a main account unticked
    QVERIFY(!TreeTexts(Tree).contains("Account 22"));
    QCOMPARE(Bar->value(), Middle);

    // Ticked again, at the foot of the tree: scrolled into view, not back to the top.
    ClickRow(In, "Account 22", true);
    QTreeWidgetItem* Node = Tree->findItems("Account 22", Qt::MatchExactly | Qt::MatchRecursive).value(0);
    QVERIFY(Node);
    QVERIFY(Tree->viewport()->rect().intersects(Tree->visualItemRect(Node)));
    QVERIFY(Bar->value() >= Middle);
  }

  void categorySelectionReplacesTheTicks() {
    Book B;
    TActSelect F(B.L, true);
    bool Asked = false;
    // The category dialog's choice stands in for a user's: only Overheads (Rent's category).
    F.ChooseCategories = [&] {
      Asked = true;
      for (TCatRec* C : B.L.Cats.MasterList()) C->SelPending = C->CatID == 6;
      return true;
    };
    ClickRow(Child<TSelectionBox>(F, "InSelectBox"), "Sales", true);
    Child<QPushButton>(F, "CatSelBtn")->click();
    QVERIFY(Asked);
    QCOMPARE(TreeTexts(Child<QTreeWidget>(F, "TreeView")), (QStringList{"", "Rent", "Office"}));
    QCOMPARE(Child<TSelectionBox>(F, "InSelectBox")->TickedCount(), 0);
    QCOMPARE(Child<TSelectionBox>(F, "ExSelectBox")->TickedCount(), 1);
    Child<QPushButton>(F, "CancelBtn")->click();
    QVERIFY(!AccountSelActive);
    QVERIFY(B.L.MainActs.FindByNo(100)->InSelection);
  }

  void groupSelectionDrivenThroughItsList() {
    Book B;
    TGrpSelect F(B.L, true);
    F.show();
    QVERIFY(QTest::qWaitForWindowExposed(&F));
    auto* Box = Child<TSelectionBox>(F, "GrpSelectBox");
    auto* OK = Child<QPushButton>(F, "OKBtn");
    QCOMPARE(Box->Item(0)->NumberText(), std::string("G2"));  // Car, sorted by name
    QVERIFY(!OK->isEnabled());
    Box->SelectAll();
    QVERIFY(OK->isEnabled());
    Box->UnSelectAll();
    QVERIFY(!OK->isEnabled());
    ClickRow(Box, "Work", true);
    ClickRow(Box, "Car", true);
    Child<QPushButton>(F, "ResetBtn")->click();
    QCOMPARE(Box->TickedCount(), 0);
    QVERIFY(!OK->isEnabled());
    ClickRow(Box, "Work", true);
    OK->click();
    QVERIFY(GroupSelActive);
    QVERIFY(!B.L.Groups.FindPtr(0)->InSelection && B.L.Groups.FindPtr(1)->InSelection);

    // Edit: the choice in force is ticked; Cancel after a change commits nothing.
    TGrpSelect Edit(B.L, false);
    auto* EditBox = Child<TSelectionBox>(Edit, "GrpSelectBox");
    QCOMPARE(EditBox->TickedCount(), 1);
    ClickRow(EditBox, "Home", true);
    Child<QPushButton>(Edit, "CancelBtn")->click();
    QVERIFY(!B.L.Groups.FindPtr(0)->InSelection);
  }
};

QTEST_MAIN(SelectDialogsTest)
#include "SelectDialogsTest.moc"
