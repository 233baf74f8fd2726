// The rows the worksheet measures its number and money columns by: the same whether the records
// are walked in one piece or in two halves on two cores, ties going to the first in master order.
#include <QtTest>

#include <memory>

#include "WidestRows.h"

namespace {
struct TRecs {
  std::vector<std::unique_ptr<TTransRec>> Own;
  std::vector<TTransRec*> Master;
  TTransRec& Add(int no, std::uint8_t kind, Currency amount, Currency balance, char letter = '0', bool shown = true) {
    Own.push_back(std::make_unique<TTransRec>());
    TTransRec& r = *Own.back();
    r.TransNo = no;
    r.Kind = kind;
    r.Amount = amount;
    r.Balance = balance;
    r.SplitLetter = letter;
    r.ViewIndex = shown ? int(Master.size()) : -1;
    Master.push_back(&r);
    return r;
  }
};
}  // namespace

class WidestRowsTest : public QObject {
  Q_OBJECT
 private slots:
  void halvesGiveWhatOneWalkGives() {
    TRecs t;
    // First half (records 0-5).
    TTransRec& lowFirst = t.Add(1, tkOpenBal, -500, -500);
    t.Add(2, tkIncome, 900, 400);
    TTransRec& outFirst = t.Add(3, tkExpense, 700, -300);
    t.Add(9, tkIncome, 5, -295, '0', false);  // hidden: counts for nothing
    t.Add(4, tkExpense, 10, -305, 'a');
    TTransRec& highFirst = t.Add(5, tkIncome, 905, 600);
    // Second half (records 6-11): equals of the first half's, which must not take their place,
    // and a higher number, which must.
    const TTransRec& splitB = t.Add(4, tkExpense, 700, -500, 'b');
    t.Add(6, tkIncome, 900, 600);
    const TTransRec& splitLast = t.Add(6, tkTransferTo, 700, -500, 'a');
    TTransRec& noLast = t.Add(7, tkTransferFrom, 905, 0);
    t.Add(7, tkExpense, 1, -1, '0', false);
    t.Add(8, tkIncome, 1, 1, 'z', false);
    // Number, income, expense, highest and lowest balance, then each split letter's highest.
    const std::vector<const TTransRec*> expected = {&noLast, &highFirst, &outFirst, &highFirst, &lowFirst, &splitLast, &splitB};
    for (std::size_t splitFrom : {std::size_t(2), std::size_t(1000)})
      QCOMPARE(WidestTransactions(t.Master, splitFrom), expected);
  }

  void everySplitLetterHasItsHighestNumber() {
    // "899652C" is wider than "999990A" in the grid's font: both must be measured.
    TRecs t;
    const TTransRec& c = t.Add(899652, tkIncome, 1, 1, 'C');
    t.Add(899652, tkIncome, 1, 1, 'A');
    const TTransRec& a = t.Add(999990, tkIncome, 1, 1, 'A');
    t.Add(999990, tkIncome, 1, 1, 'B', false);
    const std::vector<const TTransRec*> rows = WidestTransactions(t.Master, 1000);
    // Number, income, highest and lowest balance (no expense here), then letters A and C.
    QCOMPARE(rows, (std::vector<const TTransRec*>{&a, &c, &c, &c, &a, &c}));
  }

  void nothingShownGivesNoRows() {
    TRecs t;
    t.Add(1, tkIncome, 10, 10, '0', false);
    t.Add(2, tkIncome, 10, 10, '0', false);
    QVERIFY(WidestTransactions(t.Master, 2).empty());
    QVERIFY(WidestTransactions({}, 2).empty());
  }
};

QTEST_GUILESS_MAIN(WidestRowsTest)
#include "WidestRowsTest.moc"
