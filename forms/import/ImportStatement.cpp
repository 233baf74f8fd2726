/*
 * Runs the import of one statement file. It asks for a file, reads its bytes and detects the
 * format; for a CSV file the user maps columns until the reader accepts them. It then picks a
 * book, or a book per account, builds a single review from them, shows it, and writes the ticked
 * lines. The rules and the FITID memory are loaded under BookFile before the review and saved back
 * under it. Reader errors and other std::exceptions are caught and shown as one warning.
 */
#include "ImportStatement.h"

#include <QFile>
#include <QFileDialog>
#include <QInputDialog>
#include <QMessageBox>

#include "BookLists.h"
#include "CsvMappingForm.h"
#include "ImportAccountsForm.h"
#include "ImportFlowLogic.h"
#include "ImportReviewForm.h"
#include "ImportRulesForm.h"

namespace {
QString Q(const std::string& S) { return QString::fromStdString(S); }

QString AskStatementFile(QWidget* Parent) {
  QFileDialog Dlg(Parent, QStringLiteral("Import Statement"), QString(),
                  QStringLiteral("Bank statements (*.ofx *.qfx *.qif *.csv *.txt *.xml);;OFX statements (*.ofx *.qfx);;"
                                 "CAMT.053 statements (*.xml);;QIF statements (*.qif);;CSV files (*.csv *.txt);;All files (*)"));
  Dlg.setObjectName(QStringLiteral("ImportFileDialog"));
  Dlg.setFileMode(QFileDialog::ExistingFile);
  if (Dlg.exec() != QDialog::Accepted) return QString();
  // No selected file gives an empty string, which the caller treats as cancel.
  return Dlg.selectedFiles().value(0);
}

// The book to import into; -1 when cancelled. One book needs no question.
int AskBook(QWidget* Parent, const TBookLists& L) {
  const int First = DefaultImportBook(L);
  // With one book or none there is no question, and DefaultImportBook's answer is returned as it
  // is.
  if (L.Books.Count() <= 1) return First;
  QStringList Names;
  int Current = 0;
  for (const TBookRec* B : L.Books.MasterList()) {
    // Preselects the default book in the list.
    if (B->BookNo == First) Current = int(Names.size());
    Names << Q(B->Name);
  }
  bool Ok = false;
  const QString Name = QInputDialog::getItem(Parent, QStringLiteral("Import Statement"), QStringLiteral("Import into the book:"),
                                             Names, Current, false, &Ok);
  if (!Ok) return -1;
  // indexOf finds the first entry with the chosen name, so two books with the same name both
  // resolve to the earlier one.
  return L.Books.Items(int(Names.indexOf(Name))).BookNo;
}

void Warn(QWidget* Parent, const std::string& Text) {
  QMessageBox::warning(Parent, QStringLiteral("Warning"), Q(Text));
}
}  // namespace

TImportOutcome ImportStatement(QWidget* Parent, TBookLists& L, const std::string& BookFile) {
  TImportOutcome Out;
  try {
    const QString Path = AskStatementFile(Parent);
    if (Path.isEmpty()) return Out;
    QFile F(Path);
    if (!F.open(QIODevice::ReadOnly)) {
      Warn(Parent, "The file could not be read: " + Path.toStdString());
      return Out;
    }
    const QByteArray Raw = F.readAll();
    const std::string Bytes(Raw.constData(), std::size_t(Raw.size()));

    const TStatementFormat Format = FormatForFile(Path.toStdString(), Bytes);
    // A CSV file seen the first time: the columns its header names (or its data shows).
    TCsvMapping Mapping = Format == TStatementFormat::Csv ? ProposeCsvMapping(Bytes) : TCsvMapping{};
    TStatement Statement;
    // For a CSV file the mapping dialog reopens after each reader error with the mapping kept,
    // until the file reads or the user cancels. Any other format gets one try.
    for (;;) {
      if (Format == TStatementFormat::Csv && !ShowCsvMapping(Parent, Bytes, Path, Mapping)) return Out;
      try {
        Statement = ReadStatementBytes(Bytes, Format, Format == TStatementFormat::Csv ? &Mapping : nullptr);
        break;
      } catch (const TStatementError& E) {
        Warn(Parent, StatementErrorText(E));
        // A CSV file may read once its columns are mapped otherwise.
        if (Format != TStatementFormat::Csv) return Out;
      }
    }
    // A statement with nothing to import ends with an information message rather than a warning.
    if (const std::string Empty = EmptyStatementText(Statement); !Empty.empty()) {
      QMessageBox::information(Parent, QStringLiteral("Information"), Q(Empty));
      return Out;
    }

    // The book: one question, or a book per account of a file of several.
    std::vector<std::pair<int, int>> Targets;  // account (-1: the whole statement), book
    // With more than one account holding lines, each account gets its own book. An empty result
    // means the user cancelled.
    if (AccountsWithLines(Statement).size() > 1) {
      Targets = AskStatementAccounts(Parent, L, Statement, DefaultImportBook(L));
    } else if (const int BookNo = AskBook(Parent, L); BookNo >= 0) {
      Targets.emplace_back(-1, BookNo);
    }
    if (Targets.empty()) return Out;

    TImportRules Rules = TImportRules::Load(BookFile);
    TFitIdMemory Seen = TFitIdMemory::Load(BookFile);
    TImportReview Built;
    for (const auto& [Account, BookNo] : Targets)
      AppendReview(Built, BuildImportReview(L, BookNo, Account < 0 ? Statement : StatementOfAccount(Statement, Account), Rules, Seen));
    // The lambda captures BookFile by reference, which holds because Review does not outlive this
    // function.
    TImportReviewLogic Review(L, std::move(Built), Rules, [&BookFile](const TImportRules& R) { return R.Save(BookFile); });
    TImportReviewForm Form(L, Review, Parent);
    Form.EditRules = [&] {
      // Works on a copy, so rules that were cancelled or could not be saved never reach Rules,
      // which Review holds by reference.
      TImportRules Edited = Rules;
      if (!ShowImportRules(&Form, L, Edited)) return false;
      if (!Edited.Save(BookFile)) {
        Warn(&Form, "The rules could not be saved.");
        return false;
      }
      Rules = std::move(Edited);
      return true;
    };
    if (Form.exec() != QDialog::Accepted) return Out;

    // Taken before the write, this is the number the first written transaction receives.
    Out.FirstNew = L.Trans.NextTransNo();
    const TImportResult Result = Review.Write(Seen);
    // Written is reported, and the FITID memory saved, only when the write gave no error.
    if (Result.Error.empty()) {
      Out.Written = Result.Written;
      if (!Seen.Save(BookFile)) Warn(Parent, "The imported lines could not be remembered; importing the file again finds them as duplicates only.");
    }
    if (Result.Error.empty()) QMessageBox::information(Parent, QStringLiteral("Information"), Q(ImportResultText(Result)));
    else Warn(Parent, ImportResultText(Result));
  } catch (const TStatementError& E) {
    Warn(Parent, StatementErrorText(E));
  } catch (const std::exception& E) {
    Warn(Parent, std::string("The statement could not be imported: ") + E.what());
  }
  return Out;
}
