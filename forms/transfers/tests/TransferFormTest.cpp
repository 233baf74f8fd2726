// "Transfer" and its dialog on a real book file, reopened after the changes.
#include "DateBox.h"
#include <QListWidget>
#include <QPushButton>
#include <QTest>
#include <QTreeView>

#include "FormColours.h"
#include "NewEditTransfer.h"
#include "NumberBox.h"
#include "TransferForm.h"
#include "TransferModel.h"
#include "TransferTestBook.h"

namespace {

const TDateTime Jan1 = EncodeDate(2024, 1, 1);

// Two books: "Cashbook 1" (number 0, opening balance 100) and "Tin" (number 1, 20); sales of 10
// in the first book numbered 41.
void TwoBooks(TTestBook& B) {
  B.StandardAccounts();
  B.SetOpenBal(0, Jan1, Money(100));
  AddBook(B, 1, "Tin", RGBColour(0, 128, 0), Jan1, Money(20));
  B.AddRaw(tkIncome, 41, EncodeDate(2024, 2, 1), Money(10), 0, 100, 1);
  RecalcAll(*B.L);
}

// The transfer dialog answers from a script of details; an empty script cancels.
void ScriptDialog(TTransfer& F, std::deque<TTransferDetails>& Script, std::vector<TTransferDetails>* Offered = nullptr) {
  F.TransferDialog = [&Script, Offered](QWidget*, bool, TTransferDetails& D) {
    if (Offered) Offered->push_back(D);
    if (Script.empty()) return false;
    D = Script.front();
    Script.pop_front();
    return true;
  };
}

TTransferDetails Transfer(TBookRec& From, TBookRec& To, double Amount, TDateTime Date, const std::string& Ref = {},
                          const std::string& Notes = {}) {
  TTransferDetails D;
  D.From = &From;
  D.To = &To;
  D.Amount = Money(Amount);
  D.Date = Date;
  D.Reference = Ref;
  D.Notes = Notes;
  return D;
}

const TTransRec* RecordNo(TTestBook& B, int No) {
  for (const TTransRec* R : B.L->Trans.MasterList())
    if (R->TransNo == No) return R;
  return nullptr;
}

// The two records of transfer N -> N+1 from book FromNo to book ToNo, as the file must hold them.
void CheckPair(TTestBook& B, int N, int FromNo, int ToNo, Currency Amount, TDateTime Date, const std::string& Ref,
               const std::string& Notes) {
  const TTransRec* Out = RecordNo(B, N);
  const TTransRec* In = RecordNo(B, N + 1);
  QVERIFY(Out && In);
  QCOMPARE(int(Out->Kind), int(tkTransferTo));
  QCOMPARE(int(In->Kind), int(tkTransferFrom));
  QCOMPARE(Out->MainActNo, N + 1);
  QCOMPARE(In->MainActNo, N);
  QCOMPARE(int(Out->BookNo), FromNo);
  QCOMPARE(int(Out->GroupNo), ToNo);
  QCOMPARE(int(In->BookNo), ToNo);
  QCOMPARE(int(In->GroupNo), FromNo);
  for (const TTransRec* R : {Out, In}) {
    QCOMPARE(R->Amount, Amount);
    QCOMPARE(R->Date, Date);
    QCOMPARE(R->Reference, Ref);
    QCOMPARE(R->SubActNo, 0);
    QCOMPARE(R->SplitLetter, '0');
    QVERIFY(R->Enabled);
  }
  QCOMPARE(Out->Details, Notes);
  QCOMPARE(In->Details, std::string());
  // The worksheet texts.
  QCOMPARE(Out->ColumnText(4), std::string("Transfer To"));
  QCOMPARE(In->ColumnText(4), std::string("Transfer From"));
  QCOMPARE(Out->ColumnText(6), B.L->Books.FindByNo(ToNo).Name);
  QCOMPARE(In->ColumnText(6), B.L->Books.FindByNo(FromNo).Name);
  // The transfer list pairs them.
  const int Pair = TransferIndexOf(B.L->Transfers, Out);
  QVERIFY(Pair >= 0);
  QVERIFY(B.L->Transfers.Get(Pair)->FromTrans == In);
}

QStringList RowTexts(const TTransfer& F, int Row) {
  QStringList T;
  for (int C = 0; C < 4; ++C) T << F.TransferRows->index(Row, C).data().toString();
  return T;
}

}  // namespace

class TransferFormTest : public QObject {
  Q_OBJECT
 private slots:
  void newTransferIsTwoRecordsThatMoveMoneyBetweenBooks();
  void editSwapsTheBooksAndDeleteTakesBothRecords();
  void openingAtARecordAndRefusedPasswords();
  void dialogBookListsAndChecksInOrder();
  void oneBookOnlyKeepsOkDisabled();
  void bothRecordsInOneBatch();
  void referenceAndNotesCutByCharacters();
};

void TransferFormTest::newTransferIsTwoRecordsThatMoveMoneyBetweenBooks() {
  TTestBook B;
  TwoBooks(B);
  const Currency AllBefore = AllBooksTotal(*B.L);
  const Currency BankBefore = BookTotal(B.L->Books.FindByNo(0));
  const Currency TinBefore = BookTotal(B.L->Books.FindByNo(1));
  const TDateTime Mar1 = EncodeDate(2024, 3, 1);

  TTransfer F(*B.Host);
  std::deque<TTransferDetails> Script{
      Transfer(B.L->Books.FindByNo(0), B.L->Books.FindByNo(1), 25.5, Mar1, "BANKED", "till to tin")};
  std::vector<TTransferDetails> Offered;
  ScriptDialog(F, Script, &Offered);
  F.Prepare(nullptr);
  QCOMPARE(F.SelectedRow(), -1);
  QVERIFY(!F.EditBtn->isEnabled() && !F.DeleteBtn->isEnabled());
  F.NewClick();
  // A new transfer starts today with nothing in it.
  QCOMPARE(Offered.at(0).Date, Today());
  QCOMPARE(Offered.at(0).Amount, Currency(0));
  QVERIFY(Offered.at(0).Reference.empty() && Offered.at(0).Notes.empty());
  QVERIFY(F.Changed());
  QCOMPARE(F.TransferRows->rowCount(), 1);
  QCOMPARE(F.SelectedRow(), 0);
  QVERIFY(F.EditBtn->isEnabled());
  QCOMPARE(RowTexts(F, 0), (QStringList{"Cashbook 1", "Tin", QString::fromStdString(FormatDate(Mar1)),
                                        QString::fromStdString(FormatMoney(Money(25.5)))}));
  // The highest number was 41: the records are 42 and 43.
  CheckPair(B, 42, 0, 1, Money(25.5), Mar1, "BANKED", "till to tin");
  // The master order stays by date: the transfer after the sale of February.
  QVERIFY(B.L->Trans.IndexOf(RecordNo(B, 42)) > B.L->Trans.IndexOf(RecordNo(B, 41)));

  B.Reopen();
  QCOMPARE(B.L->Transfers.Count(), 1);
  CheckPair(B, 42, 0, 1, Money(25.5), Mar1, "BANKED", "till to tin");
  // Out of the first book into the second; all books together unchanged; accounts untouched.
  QCOMPARE(AllBooksTotal(*B.L), AllBefore);
  QCOMPARE(BookTotal(B.L->Books.FindByNo(0)), BankBefore - Money(25.5));
  QCOMPARE(BookTotal(B.L->Books.FindByNo(1)), TinBefore + Money(25.5));
  QCOMPARE(B.L->MainActs.FindByNo(100)->Total, Money(10));
  QCOMPARE(B.L->Trans.Items(B.L->Trans.Count() - 1).Balance, Money(130));
}

void TransferFormTest::editSwapsTheBooksAndDeleteTakesBothRecords() {
  TTestBook B;
  TwoBooks(B);
  AddBook(B, 2, "Safe", RGBColour(128, 0, 0), Jan1, Money(0));  // number 42
  const Currency AllBefore = AllBooksTotal(*B.L);
  TBookRec& Bank = B.L->Books.FindByNo(0);
  TBookRec& Tin = B.L->Books.FindByNo(1);
  const TDateTime Mar1 = EncodeDate(2024, 3, 1), Apr2 = EncodeDate(2024, 4, 2);
  std::deque<TTransferDetails> Script{Transfer(Bank, Tin, 30, Mar1, "R1", "first"),
                                      Transfer(Tin, Bank, 12.75, Apr2, "R2", "swapped")};
  std::vector<TTransferDetails> Offered;
  {
    TTransfer F(*B.Host);
    ScriptDialog(F, Script, &Offered);
    F.Prepare(nullptr);
    F.NewClick();
    CheckPair(B, 43, 0, 1, Money(30), Mar1, "R1", "first");
    F.EditClick();
    // The dialog was filled from the kind-5 record (From, amount, notes) and its partner (To).
    QCOMPARE(Offered.at(1).From, &Bank);
    QCOMPARE(Offered.at(1).To, &Tin);
    QCOMPARE(Offered.at(1).Amount, Money(30));
    QCOMPARE(Offered.at(1).Notes, std::string("first"));
    QCOMPARE(Offered.at(1).Reference, std::string("R1"));
    QCOMPARE(F.TransferRows->index(0, 0).data().toString(), QString("Tin"));
  }
  // Each record keeps its number and role: 43 is still the money going out, now of Tin.
  CheckPair(B, 43, 1, 0, Money(12.75), Apr2, "R2", "swapped");
  QCOMPARE(B.L->Transfers.Count(), 1);
  B.Reopen();
  CheckPair(B, 43, 1, 0, Money(12.75), Apr2, "R2", "swapped");
  QCOMPARE(AllBooksTotal(*B.L), AllBefore);
  QCOMPARE(BookTotal(BookNamed(B, "Tin")), Money(20) - Money(12.75));

  TTransfer G(*B.Host);
  G.Prepare(nullptr);
  QCOMPARE(G.SelectedRow(), 0);
  B.Prompts.Answers = {mbNo};
  G.DeleteClick();
  QCOMPARE(B.Prompts.Texts().back(), std::string("Are you sure you want to delete this Transfer?"));
  QCOMPARE(B.L->Transfers.Count(), 1);
  QVERIFY(!G.Changed());
  B.Prompts.Answers = {mbYes};
  G.DeleteClick();
  QVERIFY(G.Changed());
  QCOMPARE(G.TransferRows->rowCount(), 0);
  QVERIFY(!G.EditBtn->isEnabled() && !G.DeleteBtn->isEnabled());
  QCOMPARE(B.L->Transfers.Count(), 0);
  B.Reopen();
  QCOMPARE(B.CountKind(tkTransferTo) + B.CountKind(tkTransferFrom), 0);
  QCOMPARE(B.L->Transfers.Count(), 0);
  QCOMPARE(B.CountKind(tkIncome), 1);
  QCOMPARE(AllBooksTotal(*B.L), AllBefore);
}

void TransferFormTest::openingAtARecordAndRefusedPasswords() {
  TTestBook B;
  TwoBooks(B);
  TBookRec& Bank = B.L->Books.FindByNo(0);
  TBookRec& Tin = B.L->Books.FindByNo(1);
  AddTransfer(*B.L, Transfer(Bank, Tin, 1, EncodeDate(2024, 3, 1)));
  const TTransRec& Second = AddTransfer(*B.L, Transfer(Tin, Bank, 2, EncodeDate(2024, 3, 2)));
  const TTransRec* SecondIn = B.L->Transfers.Get(TransferIndexOf(B.L->Transfers, &Second))->FromTrans;
  struct TCase {
    const TTransRec* Record;
    int Row;
  } Cases[] = {{nullptr, 0}, {&Second, 1}, {SecondIn, 1}, {RecordNo(B, 41), -1}};
  for (const TCase& C : Cases) {
    TTransfer F(*B.Host);
    F.Prepare(C.Record);
    QCOMPARE(F.SelectedRow(), C.Row);
    QCOMPARE(F.EditBtn->isEnabled(), C.Row >= 0);
  }
  {
    // A double-click on a row edits that transfer.
    TTransfer F(*B.Host);
    std::deque<TTransferDetails> None;
    std::vector<TTransferDetails> Offered;
    ScriptDialog(F, None, &Offered);
    F.Prepare(nullptr);
    F.show();
    QVERIFY(QTest::qWaitForWindowExposed(&F));
    QTreeView* View = F.TransferListView;
    const QPoint At = View->visualRect(F.TransferRows->index(1, 0)).center();
    QTest::mouseClick(View->viewport(), Qt::LeftButton, {}, At);
    QTest::mouseDClick(View->viewport(), Qt::LeftButton, {}, At);
    QCOMPARE(Offered.size(), std::size_t(1));
    QVERIFY(Offered[0].From == &Tin && Offered[0].Amount == Money(2));
    QVERIFY(!F.Changed());  // cancelled
  }
  // A refused password does nothing, and the dialog is not even asked.
  B.PasswordOk = false;
  TTransfer F(*B.Host);
  std::deque<TTransferDetails> Script{Transfer(Bank, Tin, 9, EncodeDate(2024, 3, 3))};
  std::vector<TTransferDetails> Offered;
  ScriptDialog(F, Script, &Offered);
  F.Prepare(nullptr);
  B.Prompts.Answers = {mbYes};
  F.NewClick();
  F.EditClick();
  F.DeleteClick();
  QVERIFY(Offered.empty());
  QVERIFY(B.Prompts.Shown.empty());
  QCOMPARE(B.L->Transfers.Count(), 2);
  QVERIFY(!F.Changed());
}

void TransferFormTest::dialogBookListsAndChecksInOrder() {
  TTestBook B;
  TwoBooks(B);
  const TDateTime Jun1 = EncodeDate(2024, 6, 1);
  B.SetOpenBal(1, Jun1, Money(20));  // Tin starts later than the first book
  AddBook(B, 2, "Safe", RGBColour(128, 0, 0), Jan1, 0);
  TBookRec& Bank = B.L->Books.FindByNo(0);
  TBookRec& Tin = B.L->Books.FindByNo(1);
  TBookRec& Safe = B.L->Books.FindByNo(2);
  auto Names = [](QListWidget* Box) {
    QStringList N;
    for (int I = 0; I < Box->count(); ++I) N << Box->item(I)->text();
    return N;
  };

  TTransferDetails In;
  In.Date = EncodeDate(2024, 3, 1) + 0.75;
  TNewEditTransfer D(*B.L, B.Prompts, true, In);
  QCOMPARE(D.windowTitle(), QString("New Transfer"));
  QCOMPARE(D.FromBook(), &Bank);  // a new transfer starts from the first book
  QCOMPARE(Names(D.ToListBox), (QStringList{"Tin", "Safe"}));
  QVERIFY(!D.ToBook());
  QVERIFY(!D.OKBtn->isEnabled());
  QVERIFY(D.DescImageBox->isHidden());
  D.ChooseTo(&Tin);
  QVERIFY(D.OKBtn->isEnabled());
  QVERIFY(!D.DescImageBox->isHidden());
  // From becomes the book that was chosen as To: the To list loses it and its choice.
  D.ChooseFrom(&Tin);
  QCOMPARE(Names(D.ToListBox), (QStringList{"Cashbook 1", "Safe"}));
  QVERIFY(!D.ToBook());
  QVERIFY(!D.OKBtn->isEnabled());
  D.ChooseTo(&Bank);

  // 1 March lies before Tin's opening balance: the later of the two dates is named and taken.
  D.OKClick();
  QCOMPARE(D.result(), int(QDialog::Rejected));
  QCOMPARE(B.Prompts.Shown.back().Text,
           "The Transfer Date you have entered is less than the Opening Balance Date for the 'Tin' Book.  You must "
           "use a date greater than or equal to " + FormatDate(Jun1) + ".");
  QVERIFY(B.Prompts.Shown.back().Kind == TMsgKind::Information);
  QCOMPARE(D.DateEdit->date(), QDateOf(Jun1));
  // Now the date passes and the amount is next.
  D.OKClick();
  QCOMPARE(D.result(), int(QDialog::Rejected));
  QCOMPARE(B.Prompts.Shown.back().Text, std::string("You must enter an amount grater than $0.00 for a Transfer"));
  QCOMPARE(B.Prompts.Shown.size(), std::size_t(2));
  D.AmountBox->SetValue(Money(7.5));
  D.RefEdit->setText("REF");
  D.OKClick();
  QCOMPARE(D.result(), int(QDialog::Accepted));
  QCOMPARE(B.Prompts.Shown.size(), std::size_t(2));
  const TTransferDetails Out = D.Details();
  QCOMPARE(Out.From, &Tin);
  QCOMPARE(Out.To, &Bank);
  QCOMPARE(Out.Date, Jun1);
  QCOMPARE(Out.Amount, Money(7.5));
  QCOMPARE(Out.Reference, std::string("REF"));

  // Editing: the books of the transfer are chosen.
  TTransferDetails Ed;
  Ed.From = &Safe;
  Ed.To = &Tin;
  Ed.Date = Jun1;
  Ed.Amount = Money(3);
  Ed.Notes = "kept";
  TNewEditTransfer E(*B.L, B.Prompts, false, Ed);
  QCOMPARE(E.windowTitle(), QString("Edit Transfer"));
  QCOMPARE(E.FromBook(), &Safe);
  QCOMPARE(E.ToBook(), &Tin);
  QCOMPARE(Names(E.ToListBox), (QStringList{"Cashbook 1", "Tin"}));
  QVERIFY(E.OKBtn->isEnabled());
  QCOMPARE(E.Details().Notes, std::string("kept"));
}

void TransferFormTest::oneBookOnlyKeepsOkDisabled() {
  TTestBook B;
  TTransferDetails In;
  In.Date = EncodeDate(2024, 3, 1);
  In.Amount = Money(5);
  TNewEditTransfer D(*B.L, B.Prompts, true, In);
  QCOMPARE(D.FromListBox->count(), 1);
  QCOMPARE(D.ToListBox->count(), 0);
  QVERIFY(!D.OKBtn->isEnabled());
  D.OKClick();
  QCOMPARE(D.result(), int(QDialog::Rejected));
  QVERIFY(B.Prompts.Shown.empty());
}

// A program killed between the two records of a transfer must not leave one of them counted in
// the file: each change of a transfer is one batch, whose counts follow both records.
void TransferFormTest::bothRecordsInOneBatch() {
  TTestBook B;
  TwoBooks(B);
  TWriteLog Log(*B.L);
  TBookRec& Bank = B.L->Books.FindByNo(0);
  TBookRec& Tin = B.L->Books.FindByNo(1);
  TTransfer F(*B.Host);
  std::deque<TTransferDetails> Script{Transfer(Bank, Tin, 5, EncodeDate(2024, 3, 1)),
                                      Transfer(Tin, Bank, 6, EncodeDate(2024, 3, 2))};
  ScriptDialog(F, Script);
  F.Prepare(nullptr);
  F.NewClick();
  QCOMPARE(Log.Events, std::string("{++}"));
  F.EditClick();
  QCOMPARE(Log.Events, std::string("{++}{~~}"));
  B.Prompts.Answers = {mbYes};
  F.DeleteClick();
  QCOMPARE(Log.Events, std::string("{++}{~~}{--}"));
}

// Reference and notes keep whole characters: a letter outside ASCII is one character, not two
// bytes, and a cut never leaves half of one.
void TransferFormTest::referenceAndNotesCutByCharacters() {
  TTestBook B;
  TwoBooks(B);
  const std::string Ref = "\u00DCberweisung Nr. 1234";  // 20 characters, 21 bytes
  std::string Notes;
  for (int I = 0; I < 300; ++I) Notes += "\u00E9";  // 300 characters
  std::string Notes255;
  for (int I = 0; I < 255; ++I) Notes255 += "\u00E9";
  TTransfer F(*B.Host);
  std::deque<TTransferDetails> Script{
      Transfer(B.L->Books.FindByNo(0), B.L->Books.FindByNo(1), 5, EncodeDate(2024, 3, 1), Ref + "X", Notes)};
  ScriptDialog(F, Script);
  F.Prepare(nullptr);
  F.NewClick();
  CheckPair(B, 42, 0, 1, Money(5), EncodeDate(2024, 3, 1), Ref, Notes255);
  B.Reopen();
  CheckPair(B, 42, 0, 1, Money(5), EncodeDate(2024, 3, 1), Ref, Notes255);

  // Editing cuts the same way; the twentieth character is the "3", not half of a letter.
  TTransfer E(*B.Host);
  Script = {Transfer(B.L->Books.FindByNo(0), B.L->Books.FindByNo(1), 5, EncodeDate(2024, 3, 1), "\u00E9" + Ref, Notes)};
  ScriptDialog(E, Script);
  E.Prepare(RecordNo(B, 42));
  E.EditClick();
  CheckPair(B, 42, 0, 1, Money(5), EncodeDate(2024, 3, 1), "\u00E9\u00DCberweisung Nr. 123", Notes255);
}

QTEST_MAIN(TransferFormTest)
#include "TransferFormTest.moc"
