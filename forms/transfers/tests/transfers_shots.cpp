// Grabs the transfers form, the transfer dialog and the reconcile form to PNG files for a look:
// formstransfers_shots <folder>
#include <QApplication>
#include <QDir>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTreeView>

#include "FormColours.h"
#include "NewEditTransfer.h"
#include "NumberBox.h"
#include "ReconcileForm.h"
#include "TransferForm.h"
#include "TransferTestBook.h"

// Showing the widget and running the event loop once lets it lay out and paint before grab; hiding
// it afterwards keeps only one form on screen per picture.
static void Save(QWidget& W, const QString& Folder, const QString& Name) {
  W.show();
  QApplication::processEvents();
  W.grab().save(QDir(Folder).filePath(Name));
  W.hide();
}

int main(int argc, char** argv) {
  QApplication App(argc, argv);
  // With no folder argument the pictures go to the current directory.
  QString Folder = argc > 1 ? argv[1] : ".";
  InitMoneyFormat(TRegionalSettings{});
  TTestBook B;
  B.StandardAccounts();
  TBookRec& Bank = B.L->Books.FindByNo(0);
  Bank.Name = "Business Account";
  Bank.Colour = static_cast<std::int32_t>(RGBColour(0, 0, 160));
  B.SetOpenBal(0, EncodeDate(2024, 1, 1), Money(1250));
  TBookRec& Tin = AddBook(B, 1, "Cash Tin", DefaultBookColour(1), EncodeDate(2024, 1, 1), Money(75));
  TBookRec& Safe = AddBook(B, 2, "Office Safe", DefaultBookColour(3), EncodeDate(2024, 1, 1), 0);
  // T books one transfer between two books through AddTransfer and returns the stored transaction,
  // which lets the third one be preselected in the transfer list.
  auto T = [&](TBookRec& F, TBookRec& To, double A, TDateTime D, const char* Ref) -> const TTransRec& {
    TTransferDetails X;
    X.From = &F;
    X.To = &To;
    X.Amount = Money(A);
    X.Date = D;
    X.Reference = Ref;
    return AddTransfer(*B.L, X);
  };
  T(Tin, Bank, 340, EncodeDate(2024, 3, 4), "BANKED-1");
  T(Bank, Safe, 1000, EncodeDate(2024, 3, 9), "");
  const TTransRec& Third = T(Tin, Bank, 86.4, EncodeDate(2024, 3, 30), "BANKED-2");
  // The raw income and expense rows on book 0 give the forms non-transfer entries; three of them
  // have Enabled cleared.
  B.AddRaw(tkIncome, 20, EncodeDate(2024, 3, 4), Money(1234.5), 0, 100, 1).Reference = "INV-0042";
  B.AddRaw(tkExpense, 21, EncodeDate(2024, 3, 5), Money(950), 0, 200, 1).Enabled = false;
  B.AddRaw(tkExpense, 22, EncodeDate(2024, 3, 6), Money(120), 0, 300, 1).Enabled = false;
  TTransRec& Web = B.AddRaw(tkIncome, 23, EncodeDate(2024, 3, 7), Money(310.25), 0, 100, 2);
  Web.Enabled = false;
  Web.Reference = "WEB-77";
  // Totals are recalculated after the raw rows so every form built below sees them.
  RecalcAll(*B.L);
  {
    TTransfer F(*B.Host);
    F.Prepare(&Third);
    Save(F, Folder, "transfer_list.png");
  }
  {
    TTransferDetails D;
    D.From = &Tin;
    D.To = &Bank;
    D.Amount = Money(86.4);
    D.Date = EncodeDate(2024, 3, 30);
    D.Reference = "BANKED-2";
    D.Notes = "Till takings of the last week";
    TNewEditTransfer F(*B.L, B.Prompts, false, D);
    Save(F, Folder, "transfer_edit.png");
    TTransferDetails N;
    N.Date = EncodeDate(2024, 4, 2);
    // A new-transfer dialog with only a date set, so neither From nor To is chosen yet.
    TNewEditTransfer G(*B.L, B.Prompts, true, N);
    Save(G, Folder, "transfer_new_no_to.png");
  }
  {
    TReconcile F(*B.Host);
    F.Prepare();
    F.ToggleRow(0);
    F.ToggleRow(2);
    F.StatementBox->setText("1000");
    Save(F, Folder, "reconcile.png");
    // The cleared balance is divided by 10000 and written with two decimals, so the box holds the
    // amount the toggled rows add up to for the matched picture.
    F.StatementBox->setText(QString::number((F.Logic().ClearedBalance()) / 10000.0, 'f', 2));
    Save(F, Folder, "reconcile_matched.png");
  }
  {
    // Setting Enabled on every transaction and recalculating gives the state pictured as
    // reconcile_empty.png.
    for (TTransRec* R : B.L->Trans.MasterList()) R->Enabled = true;
    RecalcAll(*B.L);
    TReconcile F(*B.Host);
    F.Prepare();
    Save(F, Folder, "reconcile_empty.png");
  }
  return 0;
}
