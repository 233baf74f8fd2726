#include "ReportCommand.h"

#include <QGuiApplication>
#include <QPdfWriter>

#include <cstdio>
#include <iostream>
#include <memory>
#include <sstream>

#include "BookJson.h"
#include "BookLists.h"
#include "CliUsage.h"
#include "CliPrompts.h"
#include "FileManager.h"
#include "Helpers.h"
#include "LineReport.h"
#include "LoadSequence.h"
#include "MoneyFormat.h"
#include "PageRun.h"
#include "ReportsLogic.h"

const char* const ReportUsage =
    "usage: qbtool report pl|asset FILE [--detailed] [--from YYYY-MM-DD --to YYYY-MM-DD] [--zero] [--numbers]\n"
    "                     [--sort-numbers] [--password P] [--exclude-disabled] (--pdf OUT | --format text|csv|json)\n";

namespace {

int Fail(const std::string& File, const std::string& Text, int Code = 1) {
  std::fprintf(stderr, "qbtool: %s: %s\n", File.c_str(), Text.c_str());
  return Code;
}

int Usage(const std::string& What) { return UsageError(What, ReportUsage); }

bool ParseIsoDate(const std::string& Text, TDateTime& Out) {
  int Y = 0, M = 0, D = 0;
  char Tail = 0;
  if (Text.size() != 10 || std::sscanf(Text.c_str(), "%4d-%2d-%2d%c", &Y, &M, &D, &Tail) != 3) return false;
  if (Y < 1900 || M < 1 || M > 12 || D < 1 || D > 31) return false;
  Out = EncodeDate(Y, M, D);
  int Y2, M2, D2;
  DecodeDate(Out, Y2, M2, D2);
  return Y2 == Y && M2 == M && D2 == D;  // no 31 February
}

std::string CsvField(const std::string& Text) {
  if (Text.find_first_of(",\"\r\n") == std::string::npos) return Text;
  std::string Out = "\"";
  for (char C : Text) {
    if (C == '"') Out += '"';
    Out += C;
  }
  return Out + "\"";
}

std::string AmountField(const TReportLine& Line) { return Line.Amount ? std::to_string(*Line.Amount) : std::string(); }

// Label from its indent, amount ending its indent short of the right edge, as on the page.
void WriteText(std::ostream& Out, const TLineReport& R) {
  constexpr int Width = 80;
  auto Centre = [&](const std::string& Text) {
    Out << std::string(Text.size() < Width ? (Width - Text.size()) / 2 : 0, ' ') << Text << '\n';
  };
  Centre(R.Content().Title);
  Centre(R.SubTitle.toStdString());
  Out << '\n';
  for (const TReportLine& Line : R.Content().Lines) {
    std::string Row = std::string(Line.LabelIndent, ' ') + Line.Label;
    if (!Line.Text.empty()) {
      const int End = Width - Line.ValueIndent;
      const int Start = std::max(int(Row.size()) + 1, End - int(Line.Text.size()));
      Row += std::string(Start - Row.size(), ' ') + Line.Text;
    }
    while (!Row.empty() && Row.back() == ' ') Row.pop_back();
    Out << Row << '\n';
  }
}

void WriteCsv(std::ostream& Out, const TLineReport& R) {
  Out << "kind,label,amount,text,label_indent,value_indent\r\n";
  for (const TReportLine& Line : R.Content().Lines)
    Out << LineKindName(Line.Kind) << ',' << CsvField(Line.Label) << ',' << AmountField(Line) << ','
        << CsvField(Line.Text) << ',' << Line.LabelIndent << ',' << Line.ValueIndent << "\r\n";
}

void WriteJson(std::ostream& Out, const TLineReport& R) {
  Out << "{\"title\": " << JsonString(R.Content().Title) << ", \"subtitle\": " << JsonString(R.SubTitle.toStdString())
      << ", \"lines\": [";
  bool First = true;
  for (const TReportLine& Line : R.Content().Lines) {
    Out << (First ? "\n  " : ",\n  ") << "{\"kind\": \"" << LineKindName(Line.Kind) << "\", \"label\": "
        << JsonString(Line.Label) << ", \"amount\": " << (Line.Amount ? std::to_string(*Line.Amount) : "null")
        << ", \"text\": " << JsonString(Line.Text) << ", \"indent\": [" << Line.LabelIndent << ", "
        << Line.ValueIndent << "]}";
    First = false;
  }
  Out << "\n]}\n";
}

bool WritePdf(const TLineReport& R, const std::string& Path) {
  // Pages are drawn with fonts: a GUI application without a screen, unless one runs already.
  std::unique_ptr<QGuiApplication> App;
  if (!QGuiApplication::instance()) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    static int Argc = 1;
    static char Name[] = "qbtool";
    static char* Argv[] = {Name, nullptr};
    App = std::make_unique<QGuiApplication>(Argc, Argv);
  }
  QPdfWriter Writer(QString::fromStdString(Path));
  Writer.setTitle(QString::fromStdString(R.Content().Title));
  TPageRun Run(R, R.Setup);
  return Run.RunToEnd(&Writer);
}

}  // namespace

int ReportCommand(int Argc, char** Argv, const TBookLoader& Load, const TRegionalSettings& Regional) {
  if (Argc < 4) return Usage(Argc < 3 ? "missing the report and FILE" : "missing FILE");
  const std::string Which = Argv[2], File = Argv[3];
  if (Which != "pl" && Which != "asset") return Usage("the report is pl or asset");
  std::string Format, Pdf, Password, FromText, ToText;
  bool PasswordGiven = false, ExcludeDisabled = false;
  TReportOptions O;
  O.ShowZero = false;
  for (int I = 4; I < Argc; ++I) {
    const std::string Opt = Argv[I];
    const bool HasValue = I + 1 < Argc;
    if (Opt == "--detailed") O.Detailed = true;
    else if (Opt == "--zero") O.ShowZero = true;
    else if (Opt == "--numbers") O.ShowNumbers = true;
    else if (Opt == "--sort-numbers") O.SortByNumbers = true;
    else if (Opt == "--exclude-disabled") ExcludeDisabled = true;
    else if (Opt == "--from" && HasValue) FromText = Argv[++I];
    else if (Opt == "--to" && HasValue) ToText = Argv[++I];
    else if (Opt == "--pdf" && HasValue) Pdf = Argv[++I];
    else if (Opt == "--format" && HasValue) Format = Argv[++I];
    else if (Opt == "--password" && HasValue) Password = Argv[++I], PasswordGiven = true;
    else return Usage("unknown option or missing value '" + Opt + "'");
  }
  if (Pdf.empty() == Format.empty()) return Usage("give either --pdf OUT or --format");
  if (!Format.empty() && Format != "text" && Format != "csv" && Format != "json") return Usage("--format is text, csv or json");
  if (O.SortByNumbers && !O.ShowNumbers) return Usage("--sort-numbers needs --numbers");
  TDateTime From = 0, To = 0;
  if (FromText.empty() != ToText.empty()) return Usage("give --from and --to together");
  if (!FromText.empty() && (!ParseIsoDate(FromText, From) || !ParseIsoDate(ToText, To)))
    return Usage("dates are YYYY-MM-DD");
  if (!FromText.empty() && From > To) return Usage("--from is after --to");

  InitMoneyFormat(Regional);
  TBookLists L;
  TCliPrompts P;
  TFileManager FM(L, P);
  if (int E = Load(File, Password, PasswordGiven, L, P, FM)) return E;
  if (FM.Damaged) return Fail(File, "damaged: a list stream ends before its count of records");

  // As qbtool dump: every book shown, nothing selected.
  DateRangeActive = AccountSelActive = GroupSelActive = TransSelActive = false;
  IncludeDisabledInCalc = !ExcludeDisabled;
  for (TBookRec* B : L.Books.MasterList()) B->Shown = true;
  std::unique_ptr<TLineReport> R;
  if (Which == "pl") R = std::make_unique<TProfitLossRep>();
  else R = std::make_unique<TAssetRep>();
  try {
    if (!RunLoadSequence(L)) return Fail(File, "damaged: a record refers to a missing record (run qbtool check)");
    if (FromText.empty()) {
      From = L.Trans.DateFrom;
      To = L.Trans.DateTo;
    }
    ApplyReportDates(L, From, To);
    R->Options = O;
    R->FileName = QString::fromStdString(BaseFileName(File));
    R->SubTitle = QString::fromStdString(ReportSubTitle(false, std::floor(From), std::floor(To)));
    PrepareReport(L, *R);
  } catch (const std::exception& E) {
    return Fail(File, std::string("damaged: ") + E.what() + " (run qbtool check)");
  }

  if (!Pdf.empty()) return WritePdf(*R, Pdf) ? 0 : Fail(Pdf, "cannot write the PDF");
  std::ostringstream Out;
  if (Format == "text") WriteText(Out, *R);
  else if (Format == "csv") WriteCsv(Out, *R);
  else WriteJson(Out, *R);
  std::cout << Out.str();
  std::cout.flush();
  return std::cout.good() ? 0 : Fail(File, "cannot write the output");
}
