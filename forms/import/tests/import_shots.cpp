// Grabs the import dialogs to PNG (not a test): formsimport_shots <folder>
// A small book with a statement overlapping it, so the review shows what the engine finds: a
// duplicate, a refused line, a split line whose parts find their accounts, a transfer the book has
// and one the description names, rows of the file that are no transactions. Run it under Xvfb
// with a 1024x768 screen (QT_QPA_PLATFORM=xcb) to see the windows as they open there; the whole
// screen is grabbed too.
#include <QApplication>
#include <QScreen>
#include <QDir>
#include <QTableView>
#include <fstream>
#include <sstream>

#include "BookFixture.h"
#include "CsvMappingForm.h"
#include "ImportAccountsForm.h"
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
    AddBook(1, "Savings");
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
    AddTrans({4, '0', tkOpenBal, EncodeDate(2025, 11, 1), 1, "", 0, 0, 0, 500});
    L.Books.Items(1).OpenBalNo = 4;
    // 250.00 moved to Savings on 10 Dec, typed in the transfer form.
    AddTrans({5, '0', tkTransferTo, EncodeDate(2025, 12, 10), 0, "", 6, 0, 1, 250});
    AddTrans({6, '0', tkTransferFrom, EncodeDate(2025, 12, 10), 1, "", 5, 0, 0, 250});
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

// A card statement as UK banks write it: a pound sign, month names, purchases positive, the payment
// flagged "CR", rows not yet booked.
const char* const CardCsv =
    "\xEF\xBB\xBF" "Date Processed,Description,Amount,\n"
    "Pending,CORNER CAFE            LONDON       GBR,\xC2\xA3" "7.40,\n"
    "Pending,NEWSAGENT              LONDON       GBR,\xC2\xA3" "2.99,\n"
    "12-Dec-2019,ROYAL INSURANCE             01222 61234  GBR,\"\xC2\xA3" "1,183.23\",\n"
    "12-Dec-2019,DELIVERY FOOD          LONDON        LND,\xC2\xA3" "18.89,\n"
    "03-Dec-2019,TRAVEL CHARGE          TFL.GOV.UK/CP GBR,\xC2\xA3" "1.50,\n"
    "02-Dec-2019,SUPERMARKET 0602       LADBROKE GROV GBR,\xC2\xA3" "8.20,\n"
    "02-Dec-2019,PAYMENT RECEIVED - THANK YOU,\"+ \xC2\xA3" "1,100.00\",CR\n";

void Save(QWidget& W, const QString& File) {
  W.show();
  QApplication::processEvents();
  W.grab().save(File);
}

int main(int argc, char** argv) {
  QApplication App(argc, argv);
  const QString Dir = argc > 1 ? QString::fromLocal8Bit(argv[1]) : QStringLiteral(".");
  QDir().mkpath(Dir);
  const QString Screen = QStringLiteral("%1x%2").arg(App.primaryScreen()->size().width()).arg(App.primaryScreen()->size().height());

  std::vector<TCsvProfile> Profiles = {{"Sparkasse", TCsvMapping{}}, {"Card", TCsvMapping{}}};
  TCsvProfileStore Store{[&] { return Profiles; }, [](const std::vector<TCsvProfile>&) { return true; }};
  {
    // The columns as proposed for a file seen the first time.
    TCsvMappingForm F(CardCsv, QStringLiteral("statement_dec_2019.csv"), ProposeCsvMapping(CardCsv), nullptr, Store);
    Save(F, Dir + "/import_csv_mapping.png");
  }

  TShotBook B;
  TImportRules Rules;
  Rules.Items = {{"TESCO", false, 400, 1, 1}, {"SALARY", false, 100, 1, 0}, {"^OFFICE (WORLD|DEPOT)", true, 300, 1, 0},
                 {"interest", false, 150, 1, 0}, {"RENT", false, 200, 1, 0}, {"MARKET HALL", false, 400, 1, 1}};
  TStatement St;
  St.Format = TStatementFormat::Csv;
  St.Accounts.emplace_back();
  St.Lines = {Line(2025, 10, 28, -12.00, "POS 1028", "PARKING CITY CENTRE"),
              Line(2025, 12, 1, 2500.00, "BGC 0112", "SALARY ACME LTD"),
              Line(2025, 12, 3, -45.20, "POS 3391", "TESCO STORES 2231"),
              Line(2025, 12, 8, -1200.00, "SO 1208", "RENT DECEMBER"),
              Line(2025, 12, 11, -250.00, "TFR 1211", "ONLINE TRANSFER 4471"),
              Line(2025, 12, 12, -89.90, "POS 4410", "OFFICE WORLD"),
              Line(2025, 12, 14, -61.30, "POS 4470", "MARKET HALL"),
              Line(2025, 12, 15, -9.99, "DD 1215", "STREAMING SERVICE"),
              Line(2025, 12, 19, -23.75, "POS 5120", "TESCO EXPRESS"),
              Line(2025, 12, 20, -100.00, "SO 1220", "STANDING ORDER TO SAVINGS"),
              Line(2025, 12, 31, 0.35, "", "INTEREST")};
  St.Lines[6].Splits = {{CurrencyFromDouble(-35.10), "Groceries:Supermarket", "fruit and veg"},
                        {CurrencyFromDouble(-20.00), "Office Supplies:Printer Ink", "cartridge"},
                        {CurrencyFromDouble(-6.20), "Flowers", ""}};
  for (std::size_t I = 0; I < St.Lines.size(); ++I) St.Lines[I].SourceLine = int(I) + 2;
  St.Skipped = {{13, "Pending,CORNER CAFE,7.40", "\"Pending\" in column 1 is no date"},
                {14, "Pending,NEWSAGENT,2.99", "\"Pending\" in column 1 is no date"},
                {15, "Closing balance,,1234.56", "\"Closing balance\" in column 1 is no date"}};
  TFitIdMemory Seen;
  {
    TImportReviewLogic Logic(B.L, BuildImportReview(B.L, 0, St, Rules, Seen), Rules, {});
    TImportReviewForm F(B.L, Logic);
    F.ReviewTable->setCurrentIndex(F.Model()->index(F.Model()->RowOfLine(4), TImportReviewModel::colDescription));
    Save(F, Dir + "/import_review.png");
    App.primaryScreen()->grabWindow(0).save(Dir + "/import_review_screen_" + Screen + ".png");
  }
  {
    // A split line as the QIF reader gives it: each part on the account its category names, the
    // part no account matches on the line's proposal, marked.
    const std::string Qif =
        "!Type:Bank\nD12/14/2025\nT-61.30\nPMARKET HALL\nN4470\nSGroceries:Supermarket\nEfruit and veg\n$-35.10\n"
        "SOffice Supplies:Printer Ink\nEcartridge\n$-20.00\nSFlowers\n$-6.20\n^\n"
        "D12/19/2025\nT-23.75\nPTESCO EXPRESS\nLGroceries:Supermarket\n^\n";
    TImportReviewLogic Logic(B.L, BuildImportReview(B.L, 0, ReadQif(Qif), Rules, Seen), Rules, {});
    TImportReviewForm F(B.L, Logic);
    Save(F, Dir + "/import_review_qif_split.png");
  }
  {
    TImportRulesForm F(B.L, Rules);
    Save(F, Dir + "/import_rules.png");
  }
  {
    TStatement Many;
    Many.Accounts = {{"1111111111", "USD"}, {"2222222222", "USD"}, {"5555555555555555", "USD"}};
    for (int A : {0, 0, 0, 1, 1, 2, 2}) {
      TStatementLine L;
      L.Account = A;
      Many.Lines.push_back(L);
    }
    TImportAccountsLogic Logic(B.L, Many, 0);
    TImportAccountsForm F(B.L, Logic);
    Save(F, Dir + "/import_accounts.png");
  }
  return 0;
}
