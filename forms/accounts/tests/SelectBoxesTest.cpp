// The account list boxes and the account search, driven through their widgets.
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QScrollBar>
#include <QtTest>

#include "ActSearchForm.h"
#include "NumberBox.h"
#include "AccountsTestSupport.h"
#include "SelectBoxes.h"

namespace {

// Joins the box's names in row order, each followed by a comma.
std::string Names(const TBasicSelectBox& Box) {
  std::string S;
  for (int I = 0; I < Box.ItemCount(); ++I) S += Box.Item(I)->Name + ",";
  return S;
}

// Addresses of these ints serve as distinct record pointers in row order, so FillBox takes at most
// 20 rows.
int Records[20];

// Refills the box in one batch. AddItem takes the second number before the first, so each row
// becomes main number No with sub number 0.
void FillBox(TBasicSelectBox& Box, const std::vector<std::pair<int, std::string>>& Rows) {
  Box.Clear();
  Box.BeginUpdate();
  int I = 0;
  for (const auto& [No, Name] : Rows) Box.AddItem(&Records[I++], Name, true, 0, No);
  Box.EndUpdate();
}

// Returns the viewport point at x, halfway down the given row, allowing for the rows scrolled off
// the top.
QPoint RowPoint(TSpecialDataListBox* List, int Row, int X) {
  return QPoint(X, (Row - List->TopRow()) * List->ItemHeight() + List->ItemHeight() / 2);
}

// Left and right x (box coordinates) of the dark pixels of the first row, or {-1, -1}.
std::pair<int, int> FirstRowInk(TBasicSelectBox& Box, TSpecialDataListBox* List) {
  // Scans the first item-height band of the viewport image for pixels darker than gray 100, then
  // maps both edges into box coordinates using the viewport's offset.
  const QImage Img = List->viewport()->grab().toImage();
  int Left = -1, Right = -1;
  for (int X = 0; X < Img.width(); ++X)
    for (int Y = 0; Y < List->ItemHeight() && Y < Img.height(); ++Y)
      if (qGray(Img.pixel(X, Y)) < 100) {
        if (Left < 0) Left = X;
        Right = X;
      }
  const int Dx = List->viewport()->mapTo(&Box, QPoint(0, 0)).x();
  return Left < 0 ? std::pair{-1, -1} : std::pair{Left + Dx, Right + Dx};
}

}  // namespace

class SelectBoxesTest : public QObject {
  Q_OBJECT

 private slots:
  void RefillSortsByNameAndHeadersResort() {
    TActBox Box;
    Box.resize(300, 200);
    FillBox(Box, {{300, "beta"}, {100, "Alpha"}, {200, "gamma"}});
    // Filling sorts by name ascending, and only the active header shows a glyph.
    QCOMPARE(Names(Box), std::string("Alpha,beta,gamma,"));
    QVERIFY(Box.SortColumn() == TSortColumn::Name && Box.SortAscending());
    QVERIFY(!Box.NameButton()->Glyph.isNull());
    QVERIFY(Box.NumberButton()->Glyph.isNull());
    QTest::mouseClick(Box.NameButton(), Qt::LeftButton);
    // Clicking the active header again reverses the order.
    QCOMPARE(Names(Box), std::string("gamma,beta,Alpha,"));
    QTest::mouseClick(Box.NumberButton(), Qt::LeftButton);  // direction kept: descending
    // Switching to the number header keeps descending: 300 beta, 200 gamma, 100 Alpha.
    QCOMPARE(Names(Box), std::string("beta,gamma,Alpha,"));
    QVERIFY(!Box.NumberButton()->Glyph.isNull() && Box.NameButton()->Glyph.isNull());
  }

  void SortKeepsTheHighlightedRecord() {
    TActBox Box;
    Box.resize(300, 200);
    FillBox(Box, {{300, "beta"}, {100, "Alpha"}, {200, "gamma"}});
    Box.SetHighlightedIndex(1);  // beta
    int Fired = 0;
    Box.OnSelectedPointChange() = [&] { ++Fired; };
    Box.PressNumberButton();
    // Sorting moves beta's row, but the highlight follows the record and the selected-point event
    // fires.
    QCOMPARE(Box.Item(Box.HighlightedIndex())->Name, std::string("beta"));
    QVERIFY(Fired > 0);
  }

  void AskBeforeChangeCanRefuse() {
    TActBox Box;
    Box.resize(300, 200);
    Box.show();
    FillBox(Box, {{1, "a"}, {2, "b"}, {3, "c"}});
    Box.SetHighlightedIndex(0);
    Box.SetAskBeforeChange(true);
    bool Allow = false;
    int Asked = 0;
    Box.OnAllowChange() = [&](QObject*, bool& A) {
      ++Asked;
      A = Allow;
    };
    auto* List = Box.ListBox();
    // A click on another row asks once, and the refusal keeps row 0.
    QTest::mouseClick(List->viewport(), Qt::LeftButton, {}, RowPoint(List, 2, 60));
    QCOMPARE(Asked, 1);
    QCOMPARE(Box.HighlightedIndex(), 0);
    QTest::mouseClick(List->viewport(), Qt::LeftButton, {}, RowPoint(List, 0, 60));  // the highlighted row
    // A click on the already highlighted row does not ask at all.
    QCOMPARE(Asked, 1);
    QTest::keyClick(List, Qt::Key_Down);  // keys ask as well
    QCOMPARE(Asked, 2);
    QCOMPARE(Box.HighlightedIndex(), 0);
    Allow = true;
    QTest::mouseClick(List->viewport(), Qt::LeftButton, {}, RowPoint(List, 2, 60));
    QCOMPARE(Box.HighlightedIndex(), 2);
    QTest::keyClick(List, Qt::Key_Up);
    QCOMPARE(Box.HighlightedIndex(), 1);
  }

  void KeysAndSelectedPoint() {
    TActBox Box;
    // Twenty one-letter rows in a box sized to five visible rows.
    Box.SetNumberBtnWidth(50);
    std::vector<std::pair<int, std::string>> Rows;
    for (int I = 0; I < 20; ++I) Rows.push_back({I, std::string(1, char('a' + I))});
    FillBox(Box, Rows);
    Box.SizeToRows(5);
    Box.resize(300, Box.height());
    Box.show();
    auto* List = Box.ListBox();
    QCOMPARE(List->VisibleRows(), 5);
    QCOMPARE(Box.SelectedPoint(), -1);
    QTest::keyClick(List, Qt::Key_Down);  // nothing highlighted: the caret row, not a move
    QCOMPARE(Box.HighlightedIndex(), 0);
    const int H = List->ItemHeight();
    // The selected point is in box coordinates: below the header buttons, at the middle of the
    // highlighted row.
    QCOMPARE(Box.SelectedPoint(), Box.BtnHeight() + H / 2);
    // PageDown moves v - 1 rows, so with 5 visible rows it goes from 0 to 4.
    QTest::keyClick(List, Qt::Key_PageDown);  // v - 1 rows
    QCOMPARE(Box.HighlightedIndex(), 4);
    QTest::keyClick(List, Qt::Key_Right);
    QCOMPARE(Box.HighlightedIndex(), 5);
    // Right steps one row like Down; row 5 scrolls into the last visible slot, 4H + H/2 from the
    // top.
    QCOMPARE(List->SelectedPoint(), 4 * H + H / 2);  // scrolled by one row
    List->verticalScrollBar()->setValue(10);
    // A highlight scrolled above the view reports 0.
    QCOMPARE(List->SelectedPoint(), 0);  // above the view
    List->verticalScrollBar()->setValue(0);
    Box.SetHighlightedIndex(17);
    List->verticalScrollBar()->setValue(0);
    // A highlight below the view reports the viewport height.
    QCOMPARE(List->SelectedPoint(), List->viewport()->height());  // below the view
    QTest::keyClick(List, Qt::Key_PageDown);  // no more than v rows below: to the last
    QCOMPARE(Box.HighlightedIndex(), 19);
    QTest::keyClick(List, Qt::Key_PageUp);
    // PageUp also moves v - 1 rows, from 19 to 15.
    QCOMPARE(Box.HighlightedIndex(), 15);
  }

  void DeleteRenameAndHighlightByNumbers() {
    TActBox Box;
    Box.resize(300, 200);
    Box.Clear();
    Box.BeginUpdate();
    // The name sort on EndUpdate puts Group, Shop, Web in that order, and Group's negative sub
    // number prints as G7.
    Box.AddItem(&Records[0], "Shop", true, 1, 300);
    Box.AddItem(&Records[1], "Web", true, 2, 300);
    Box.AddItem(&Records[2], "Group", true, -71, 7);
    Box.EndUpdate();
    QCOMPARE(Box.Item(0)->NumberText(), std::string("G7"));
    // Web (300-2) is at index 2 and is highlighted.
    QCOMPARE(Box.HighlightByNumbers(300, 2), 2);
    Box.RenameItem(2, "Online");
    QCOMPARE(Box.Item(2)->Name, std::string("Online"));
    int Fired = 0;
    Box.OnSelectedPointChange() = [&] { ++Fired; };
    // Deleting the first row fires the selected-point event once, and the highlight follows Online
    // to index 1.
    Box.DeleteItem(0);
    QCOMPARE(Fired, 1);
    QCOMPARE(Box.ItemCount(), 2);
    QCOMPARE(Box.Item(Box.HighlightedIndex())->Name, std::string("Online"));
    // An index past the end gives nullptr.
    QVERIFY(Box.Item(5) == nullptr);
  }

  // The number is drawn right-aligned under the number header, whether or not the "Select All"
  // button takes room in front of it.
  void NumberColumnLiesUnderItsHeader_data() {
    QTest::addColumn<bool>("Ticks");
    QTest::addColumn<int>("SelectAllWidth");
    QTest::newRow("account box without select-all") << false << 0;
    QTest::newRow("account box with select-all") << false << 18;
    QTest::newRow("selection box without select-all") << true << 0;
    QTest::newRow("selection box with a wide select-all") << true << 30;
  }
  void NumberColumnLiesUnderItsHeader() {
    QFETCH(bool, Ticks);
    QFETCH(int, SelectAllWidth);
    std::unique_ptr<TBasicSelectBox> Box;
    TSpecialDataListBox* List;
    if (Ticks) {
      auto* S = new TSelectionBox;
      S->ListBox()->ShowUnSelImage = false;  // nothing drawn in the tick column of an unticked row
      S->ListBox()->ButtonBackGnd = false;
      List = S->ListBox();
      Box.reset(S);
    } else {
      auto* A = new TActBox;
      List = A->ListBox();
      Box.reset(A);
    }
    Box->SetSelectAllBtnWidth(SelectAllWidth);
    Box->SetNumberBtnWidth(70);
    Box->SetListColours(Qt::white, Qt::white, Qt::black);
    Box->resize(300, 150);
    Box->Clear();
    Box->BeginUpdate();
    // White background and black text with no name mean every dark pixel in the first row belongs
    // to the number.
    Box->AddItem(&Records[0], "", false, 0, 88888);  // no name: every dark pixel is the number
    Box->EndUpdate();
    Box->show();
    QVERIFY(QTest::qWaitForWindowExposed(Box.get()));
    const QRect Header = Box->NumberButton()->geometry();
    // The number header starts right after the Select All width.
    QCOMPARE(Header.left(), Box->contentsRect().left() + SelectAllWidth);
    const auto [Left, Right] = FirstRowInk(*Box, List);
    QVERIFY2(Left >= Header.left() && Right <= Header.right(),
             qPrintable(QString("number drawn at %1..%2, header at %3..%4")
                            .arg(Left).arg(Right).arg(Header.left()).arg(Header.right())));
    // Ink ending within 8 pixels of the header's right edge shows the number is right-aligned.
    QVERIFY2(Right >= Header.right() - 8, qPrintable(QString("not right-aligned: ends at %1").arg(Right)));
  }

  // The tick column is as wide as the "Select All" button above it.
  void TickColumnFollowsTheSelectAllButton() {
    struct TCase { int Width, ClickX; bool Toggles; };
    // A click at x 25 lies inside a 30-pixel tick column and toggles, while x 35 lies outside it.
    // With width 0 there is no tick column, and x 10 within width 18 toggles.
    for (const TCase& C : {TCase{30, 25, true}, TCase{30, 35, false}, TCase{0, 5, false}, TCase{18, 10, true}}) {
      TSelectionBox Box;
      Box.SetSelectAllBtnWidth(C.Width);
      Box.resize(300, 150);
      Box.show();
      Box.Clear();
      Box.BeginUpdate();
      Box.AddItem(&Records[0], "a", false, 0, 1);
      Box.EndUpdate();
      auto* List = Box.ListBox();
      QTest::mouseClick(List->viewport(), Qt::LeftButton, {}, RowPoint(List, 0, C.ClickX));
      QVERIFY2(Box.TickedCount() == (C.Toggles ? 1 : 0), qPrintable(QString("width %1, x %2").arg(C.Width).arg(C.ClickX)));
      QCOMPARE(Box.HighlightedIndex(), C.Toggles ? -1 : 0);  // a click on the text highlights instead
    }
  }

  // A row without a record (the editor's pending new sub account) keeps its highlight through
  // the header sorts.
  void RowWithoutRecordKeepsItsHighlightThroughSorts() {
    TActBox Box;
    Box.resize(300, 200);
    FillBox(Box, {{300, "beta"}, {100, "Alpha"}, {200, "gamma"}});
    // A row with no record, numbered 100-4, is highlighted at index 3.
    Box.AddItem(nullptr, "<New>", true, 4, 100);
    Box.SetHighlightedIndex(3);
    for (int Press = 0; Press < 3; ++Press) {
      // The presses alternate number, name, number, and each time the row is found again by its
      // numbers.
      Press == 1 ? Box.PressNameButton() : Box.PressNumberButton();
      const TSelectionItem* It = Box.Item(Box.HighlightedIndex());
      QVERIFY2(It && It->Name == "<New>", qPrintable(QString("after press %1").arg(Press)));
    }
  }

  // Allowing a change may refill the rows (the editor saves or drops a pending row): the row
  // that was clicked is highlighted, wherever it is now, or nothing when it is gone.
  void ClickedRowIsFoundAgainAfterTheAllowAnswer() {
    TActBox Box;
    Box.resize(300, 200);
    Box.show();
    auto Fill = [&](bool Pending) {
      Box.Clear();
      Box.BeginUpdate();
      Box.AddItem(&Records[0], "Bank", true, 1, 100);
      Box.AddItem(&Records[1], "Cash", true, 2, 100);
      Box.AddItem(&Records[2], "Till", true, 3, 100);
      if (Pending) Box.AddItem(nullptr, "<New>", true, 4, 100);
      Box.EndUpdate();
    };
    auto* List = Box.ListBox();
    void* Loaded = nullptr;
    // Loaded records the record under the highlight each time the selected point changes.
    Box.OnSelectedPointChange() = [&] {
      const TSelectionItem* It = Box.Item(Box.HighlightedIndex());
      Loaded = It ? It->Record : nullptr;
    };
    // Number descending puts the pending row on top; the answer drops it and refills by name.
    Fill(true);
    Box.PressNumberButton();
    Box.PressNumberButton();
    Box.SetHighlightedIndex(0);
    Box.SetAskBeforeChange(true);
    bool Gone = false;
    Box.OnAllowChange() = [&](QObject*, bool& Allow) {
      Fill(false);
      if (Gone) Box.DeleteItem(0);
      Box.SetHighlightedIndex(0);
      Allow = true;
    };
    // Descending by number gives <New>, Till, Cash, Bank, so the click below lands on Bank at row
    // 3.
    QCOMPARE(Box.Item(3)->Name, std::string("Bank"));
    QTest::mouseClick(List->viewport(), Qt::LeftButton, {}, RowPoint(List, 3, 60));
    QCOMPARE(Box.HighlightedIndex(), 0);  // Bank, first by name
    QCOMPARE(Loaded, static_cast<void*>(&Records[0]));
    QCOMPARE(Box.Item(1)->Name, std::string("Cash"));
    Box.SetAskBeforeChange(false);
    Fill(true);
    Box.PressNameButton();  // descending: Till, Cash, Bank, <New>
    Box.SetHighlightedIndex(3);
    Box.SetAskBeforeChange(true);
    QTest::mouseClick(List->viewport(), Qt::LeftButton, {}, RowPoint(List, 0, 60));
    // Till is highlighted wherever the refill put it, not at the row 0 the answer chose.
    QCOMPARE(Box.Item(Box.HighlightedIndex())->Name, std::string("Till"));
    QCOMPARE(Loaded, static_cast<void*>(&Records[2]));
    // The clicked row went away with the refill: the highlight the answer chose stays.
    Box.SetAskBeforeChange(false);
    Fill(true);
    Box.SetHighlightedIndex(3);  // <New>
    Box.SetAskBeforeChange(true);
    // From here the answer also deletes Bank after refilling, so the clicked row no longer exists.
    Gone = true;
    QTest::mouseClick(List->viewport(), Qt::LeftButton, {}, RowPoint(List, 0, 60));  // Bank
    QCOMPARE(Box.ItemCount(), 2);
    QCOMPARE(Box.Item(Box.HighlightedIndex())->Name, std::string("Cash"));
    // The answer's highlight at row 0 stays, now on Cash.
    QCOMPARE(Loaded, static_cast<void*>(&Records[1]));
  }

  void TicksMenuAndEvents() {
    TSelectionBox Box;
    Box.resize(300, 200);
    Box.show();
    int SelectAllFired = 0, Toggles = 0;
    void* Toggled = nullptr;
    bool TickedNow = false;
    Box.OnSelectAll = [&] { ++SelectAllFired; };
    Box.ListBox()->OnItemToggle = [&](void* R, bool T) {
      ++Toggles;
      Toggled = R;
      TickedNow = T;
    };
    // On an empty box SelectAll changes nothing and fires no event.
    Box.SelectAll();  // empty box: nothing, no event
    QCOMPARE(SelectAllFired, 0);
    Box.Clear();
    Box.BeginUpdate();
    for (int I = 0; I < 3; ++I) Box.AddItem(&Records[I], std::string(1, char('a' + I)), false, 0, I);
    Box.EndUpdate();
    auto* List = Box.ListBox();
    // x 5 lies in the tick column, so the click ticks Records[1] and reports the record and its
    // new state.
    QTest::mouseClick(List->viewport(), Qt::LeftButton, {}, RowPoint(List, 1, 5));  // tick column
    QCOMPARE(Toggles, 1);
    QCOMPARE(Toggled, static_cast<void*>(&Records[1]));
    QVERIFY(TickedNow);
    QCOMPARE(Box.TickedCount(), 1);
    QCOMPARE(Box.HighlightedIndex(), -1);  // ticking does not move the highlight
    // A double click on the text also toggles the tick.
    QTest::mouseDClick(List->viewport(), Qt::LeftButton, {}, RowPoint(List, 2, 80));  // text: toggles
    QCOMPARE(Box.TickedCount(), 2);
    QTest::keyClick(List, Qt::Key_Down);  // highlights the caret row
    // Down highlights the caret row 0, then Space ticks it.
    QTest::keyClick(List, Qt::Key_Space);
    QCOMPARE(Box.TickedCount(), 3);
    QCOMPARE(Box.HighlightedRecord(), static_cast<void*>(&Records[0]));
    Toggles = 0;
    // UnSelectAll and SelectAll change every tick; SelectAll fires OnSelectAll once and neither
    // fires OnItemToggle.
    Box.UnSelectAll();
    QCOMPARE(Box.TickedCount(), 0);
    Box.SelectAll();
    QCOMPARE(Box.TickedCount(), 3);
    QCOMPARE(SelectAllFired, 1);
    QCOMPARE(Toggles, 0);  // the menu commands fire no OnItemToggle
  }

  void ChecksOffIgnoresEveryTickGesture() {
    TSelectionBox Box;
    Box.resize(300, 200);
    Box.show();
    Box.Clear();
    Box.BeginUpdate();
    for (int I = 0; I < 3; ++I) Box.AddItem(&Records[I], std::string(1, char('a' + I)), false, 0, I);
    Box.EndUpdate();
    Box.SetEnableChecks(false);
    auto* List = Box.ListBox();
    // With checks off, the tick-column click, the double click and Space all leave every row
    // unticked.
    QTest::mouseClick(List->viewport(), Qt::LeftButton, {}, RowPoint(List, 1, 5));
    QTest::mouseDClick(List->viewport(), Qt::LeftButton, {}, RowPoint(List, 2, 80));
    QTest::keyClick(List, Qt::Key_Down);
    QTest::keyClick(List, Qt::Key_Space);
    QCOMPARE(Box.TickedCount(), 0);
    QVERIFY(!Box.SelectAllButton()->isEnabled());
    // The right-click menu stays hidden while checks are off and appears once they are on again.
    QTest::mouseClick(List->viewport(), Qt::RightButton, {}, RowPoint(List, 1, 80));
    QVERIFY(!Box.Menu()->isVisible());
    Box.SetEnableChecks(true);
    QTest::mouseClick(List->viewport(), Qt::RightButton, {}, RowPoint(List, 1, 80));
    QVERIFY(Box.Menu()->isVisible());
    Box.Menu()->hide();
  }

  void SearchByNameAndNumber() {
    TSmallBook B;
    B.AddMain(100, "Cash sales", 1, 0);
    B.AddMain(110, "CAR", 1, 0);
    B.AddMain(1000, "Acar", 1, 0);
    B.AddMain(210, "Card fees", 2, 5);
    B.AddMain(120, "Interest", 1, 1);
    TActSearchForm F(B.L);
    F.Prepare(false);
    QVERIFY(F.NatureBtn1->isChecked() && F.TypeBtn1->isChecked() && F.SearchForBtn1->isChecked());
    // Card fees (kind 2) is left out, and the rest are sorted by name.
    QCOMPARE(Names(*F.SelectBox), std::string("Acar,CAR,Cash sales,Interest,"));
    QVERIFY(!F.DispBtn->isEnabled());
    QTest::keyClicks(F.SearchSrc, "ca");
    // "ca" is a case-insensitive prefix, so Acar is dropped.
    QCOMPARE(Names(*F.SelectBox), std::string("CAR,Cash sales,"));
    F.ToggleSwitch4->click();  // expense accounts
    QCOMPARE(Names(*F.SelectBox), std::string("Card fees,"));
    F.TypeBtn1->click();
    // Switching to numbers empties the text and right-aligns it.
    F.ToggleSwitch6->click();  // numbers: the text is emptied, the box right-aligned
    QVERIFY(F.SearchSrc->text().isEmpty());
    QVERIFY(F.SearchSrc->alignment() & Qt::AlignRight);
    QTest::keyClicks(F.SearchSrc, "1x");  // the number box takes digits only
    QCOMPARE(F.SearchSrc->text(), QString("1"));
    // All four income numbers (100, 110, 120, 1000) begin with "1".
    QCOMPARE(Names(*F.SelectBox), std::string("Acar,CAR,Cash sales,Interest,"));
    QTest::keyClicks(F.SearchSrc, "1");
    // "11" leaves only 110.
    QCOMPARE(Names(*F.SelectBox), std::string("CAR,"));
    // FoundIndex stays -1 until Display is pressed.
    QCOMPARE(FoundIndex, -1);
    F.SelectBox->SetHighlightedIndex(0);
    QVERIFY(F.DispBtn->isEnabled());
    F.DispBtn->click();
    QCOMPARE(F.result(), int(QDialog::Accepted));
    QVERIFY(FoundIsMain);
    // FoundIndex 1 is CAR's place in the main accounts, and FoundIsMain marks it as a main
    // account.
    QCOMPARE(FoundIndex, 1);
  }

  void SearchOnSubAccountsAndReset() {
    TSmallBook B;
    B.AddMain(100, "Sales", 1, 0);
    B.AddMain(200, "Fees", 1, 0);
    B.AddSub(200, 2, "Shop");
    B.AddSub(100, 1, "Shop");
    B.AddSub(100, 2, "Web");
    WhenModal<TActSearchForm>([](TActSearchForm* F) {
      QVERIFY(F->ToggleSwitch2->isChecked());
      // The form opens on sub accounts, with rows sorted by name.
      QCOMPARE(Names(*F->SelectBox), std::string("Shop,Shop,Web,"));
      F->SelectBox->PressNumberButton();  // sub rows: main number, then sub number
      QCOMPARE(F->SelectBox->Item(0)->NumberText(), std::string("100-1"));
      QCOMPARE(F->SelectBox->Item(1)->NumberText(), std::string("100-2"));
      F->ToggleSwitch6->click();
      QTest::keyClicks(F->SearchSrc, "2");  // a sub account's own number
      // "2" matches the sub numbers 100-2 and 200-2, and the refilled rows come back sorted by
      // name.
      QCOMPARE(Names(*F->SelectBox), std::string("Shop,Web,"));
      F->SelectBox->SetHighlightedIndex(0);
      F->DispBtn->click();
    });
    // ShowAccountSearch runs the form modally and reports whether an account was chosen.
    QVERIFY(ShowAccountSearch(B.L, true));
    QVERIFY(!FoundIsMain);
    QCOMPARE(FoundIndex, B.L.SubActs.IndexOfNo(200, 2));  // "Shop" sorts before "Web"

    TActSearchForm F(B.L);
    F.Prepare(true);
    QTest::keyClicks(F.SearchSrc, "w");
    // Reset returns to the first choices: the text is emptied and the list shows the main accounts
    // Fees and Sales, although the form was prepared for sub accounts.
    F.Reset();
    QVERIFY(F.NatureBtn1->isChecked());
    QVERIFY(F.SearchSrc->text().isEmpty());
    QCOMPARE(Names(*F.SelectBox), std::string("Fees,Sales,"));
  }
};

QTEST_MAIN(SelectBoxesTest)
#include "SelectBoxesTest.moc"
