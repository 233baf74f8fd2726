// Grabs the import dialogs to PNG (not a test): formsimport_shots <folder>
// A small book with a statement overlapping it, so the review shows what the engine finds.
#include <QApplication>
#include <QDir>
#include <QTableView>
#include <fstream>
#include <sstream>

#include "BookFixture.h"
#include "CsvMappingForm.h"
#include "ImportReviewForm.h"
#include "ImportRulesForm.h"

namespace {
std::string Fixture(const char* Name) {
  std::ifstream In(std::string(QB_IMPORT_DATA) + "/" + Name, std::ios::binary);
  std::ostringstream S;
  S << In.rdbuf();
  return S.str();
}

struct TShotBook : BookFixture {
  TShotBook() {
    AddBook(0, "Cheque Account");
    AddMain(100, "Sales", 1, 0);
    AddMain(150, "Interest", 1, 0);
    AddMain(200, "Rent", 2, 2);
    AddMain(300, "Office Supplies", 2, 2);
    AddMain(400, "Groceries", 2, 2);
    AddSub(100, 1, "Salary", 1);
    AddSub(150, 1, "Bank Interest", 1);
    AddSub(200, 1, "Premises", 2);
    AddSub(300, 1, "Stationery", 2);
    AddSub(300, 2, "Printer Ink", 2);
    AddSub(400, 1, "Supermarket", 2);
    AddGroup(0, "General");
    AddGroup(1, "Household");
    AddTrans({1, '0', tkOpenBal, EncodeDate(2025, 11, 1), 0, "", 0, 0, 0, 1000});
    L.Books.Items(0).OpenBalNo = 1;
    AddTrans({2, '0', tkIncome, EncodeDate(2025, 12, 1), 0, "BGC 0112", 100, 1, 0, 2500});
    AddTrans({3, '0', tkExpense, EncodeDate(2025, 12, 7), 0, "SO 1208", 200, 1, 0, 1200});
    Open();
  }
};

TStatementLine Line(int Y, int M, int D, double Amount, const char* Ref, const char* Text) {
  TStatementLine S;
  S.Date = EncodeDate(Y, M, D);
  S.Amount = CurrencyFromDouble(Amount);
  S.Reference = Ref;
  S.Description = Text;
  return S;
}
}  // namespace

int main(int argc, char** argv) {
  QApplication App(argc, argv);
  const QString Dir = argc > 1 ? QString::fromLocal8Bit(argv[1]) : QStringLiteral(".");
  QDir().mkpath(Dir);

  TCsvMapping German;
  German.Delimiter = ';';
  German.SkipLines = 2;
  German.DateFormat = "dd.MM.yyyy";
  German.AmountColumn = -1;
  German.DescriptionColumn = 1;
  German.DebitColumn = 2;
  German.CreditColumn = 3;
  German.DecimalSeparator = ',';
  German.ThousandsSeparator = '.';
  std::vector<TCsvProfile> Profiles = {{"Sparkasse", German}};
  TCsvProfileStore Store{[&] { return Profiles; }, [](const std::vector<TCsvProfile>&) { return true; }};
  {
    TCsvMappingForm F(Fixture("debit_credit_semicolon.csv"), QStringLiteral("debit_credit_semicolon.csv"), German, nullptr, Store);
    F.show();
    App.processEvents();
    F.grab().save(Dir + "/import_csv_mapping.png");
  }

  TShotBook B;
  TImportRules Rules;
  Rules.Items = {{"TESCO", false, 400, 1, 1}, {"SALARY", false, 100, 1, 0}, {"^OFFICE (WORLD|DEPOT)", true, 300, 1, 0},
                 {"interest", false, 150, 1, 0}, {"RENT", false, 200, 1, 0}};
  TStatement St;
  St.Format = TStatementFormat::Csv;
  St.Lines = {Line(2025, 10, 28, -12.00, "POS 1028", "PARKING CITY CENTRE"),
              Line(2025, 12, 1, 2500.00, "BGC 0112", "SALARY ACME LTD"),
              Line(2025, 12, 3, -45.20, "POS 3391", "TESCO STORES 2231"),
              Line(2025, 12, 8, -1200.00, "SO 1208", "RENT DECEMBER"),
              Line(2025, 12, 12, -89.90, "POS 4410", "OFFICE WORLD"),
              Line(2025, 12, 15, -9.99, "DD 1215", "STREAMING SERVICE"),
              Line(2025, 12, 19, -23.75, "POS 5120", "TESCO EXPRESS"),
              Line(2025, 12, 31, 0.35, "", "INTEREST")};
  for (std::size_t I = 0; I < St.Lines.size(); ++I) St.Lines[I].SourceLine = int(I) + 2;
  TFitIdMemory Seen;
  {
    TImportReviewLogic Logic(B.L, BuildImportReview(B.L, 0, St, Rules, Seen), Rules, {});
    TImportReviewForm F(B.L, Logic);
    F.show();
    F.ReviewTable->setCurrentIndex(F.Model()->index(0, TImportReviewModel::colState));
    App.processEvents();
    F.grab().save(Dir + "/import_review.png");
  }
  {
    TImportRulesForm F(B.L, Rules);
    F.show();
    App.processEvents();
    F.grab().save(Dir + "/import_rules.png");
  }
  return 0;
}
