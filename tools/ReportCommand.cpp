/*
 * Builds a profit-and-loss or asset report from a book file and writes it as a PDF, an XLSX or CSV
 * sheet file, or text, CSV or JSON on standard output. ReportCommand first checks every option,
 * then sets the money format, loads the book file through the given loader and runs the load
 * sequence. Only after that does it apply the report dates and any comparison and prepare the
 * report. Before preparing, it sets global selection flags and marks every book shown, so the
 * report covers all books. The file-local writers only read the prepared TLineReport and its
 * Content().
 */
#include "ReportCommand.h"

#include <QGuiApplication>
#include <QPdfWriter>

#include <cmath>
#include <cstdio>
#include <iostream>
#include <memory>
#include <sstream>

#include "BookJson.h"
#include "BookLists.h"
#include "CliUsage.h"
#include "CliPrompts.h"
#include "FileManager.h"
#include "JournalText.h"
#include "Helpers.h"
#include "LineReport.h"
#include "LoadSequence.h"
#include "MoneyFormat.h"
#include "PageRun.h"
#include "ReportSheet.h"
#include "ReportsLogic.h"
#include "SheetWriter.h"

const char* const ReportUsage =
    "usage: qbtool report pl|asset FILE [--detailed] [--from YYYY-MM-DD --to YYYY-MM-DD] [--zero] [--numbers]\n"
    "                     [--sort-numbers] [--compare previous|last-year|YYYY-MM-DD..YYYY-MM-DD]\n"
    "                     [--password P] [--exclude-disabled] [--landscape]\n"
    "                     (--pdf OUT | --xlsx OUT | --csv OUT | --format text|csv|json)\n";

namespace {

// Prints "qbtool: FILE: text" to stderr and returns the exit code, 1 unless told otherwise, so
// callers can return it directly.
int Fail(const std::string& File, const std::string& Text, int Code = 1) {
  std::fprintf(stderr, "qbtool: %s: %s\n", File.c_str(), Text.c_str());
  return Code;
}

int Usage(const std::string& What) { return UsageError(What, ReportUsage); }

// The input must be exactly 10 characters, and sscanf must fill exactly three fields, so trailing
// characters are refused. The decode round trip then rejects any day that does not come back as
// given, such as 2023-02-30.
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

// Quotes only when needed and doubles inner quotes, so a"b becomes "a""b".
std::string CsvField(const std::string& Text) {
  if (Text.find_first_of(",\"\r\n") == std::string::npos) return Text;
  std::string Out = "\"";
  for (char C : Text) {
    if (C == '"') Out += '"';
    Out += C;
  }
  return Out + "\"";
}

// A missing amount is an empty CSV field or a JSON null, which keeps it apart from a real zero.
std::string AmountField(const std::optional<Currency>& Amount) { return Amount ? std::to_string(*Amount) : std::string(); }
std::string AmountJson(const std::optional<Currency>& Amount) { return Amount ? std::to_string(*Amount) : "null"; }

// The change in percent to two decimals, as a JSON or CSV number; null or empty where the
// comparison is zero.
std::string PercentField(const TReportLine& Line, const char* None) {
  const std::optional<double> P = LinePercent(Line);
  if (!P) return None;
  char Buf[32];
  // Rounds the percent to two decimals. For example, 12.3456 becomes 1234.56, which rounds to 1235
  // and prints as 12.35.
  std::snprintf(Buf, sizeof Buf, "%.2f", std::round(*P * 100) / 100);
  return Buf;
}

// The keywords set only Mode. A range needs "..", two valid dates and From not after To, for
// example 2024-01-01..2024-03-31. On failure the caller stops with a usage error, so a Mode
// already set to Range is never used.
bool ParseCompare(const std::string& Text, TCompareMode& Mode, TDateSpan& Range) {
  if (Text == "previous") return Mode = TCompareMode::PreviousPeriod, true;
  if (Text == "last-year") return Mode = TCompareMode::LastYear, true;
  const auto Dots = Text.find("..");
  if (Dots == std::string::npos) return false;
  Mode = TCompareMode::Range;
  return ParseIsoDate(Text.substr(0, Dots), Range.From) && ParseIsoDate(Text.substr(Dots + 2), Range.To) &&
         Range.From <= Range.To;
}

// Label from its indent, amount ending its indent short of the right edge, as on the page.
void WriteText(std::ostream& Out, const TLineReport& R) {
  // Centre pads by half of what is left of the 80 columns: a 20-character title gets 30 spaces. A
  // title of 80 or more characters is not padded.
  constexpr int Width = 80;
  auto Centre = [&](const std::string& Text) {
    Out << std::string(Text.size() < Width ? (Width - Text.size()) / 2 : 0, ' ') << Text << '\n';
  };
  Centre(R.Content().Title);
  Centre(R.SubTitle.toStdString());
  Out << '\n';
  const bool Compared = R.Content().Compared;
  if (Compared) {
    // The label, then the four figures right-aligned in columns of their own.
    constexpr int Label = 44, Money = 24, Change = 10;
    // Right-aligns text in a column of W characters. Text that fills or overflows the column still
    // gets one space, so the columns never run together.
    auto Right = [](const std::string& T, int W) { return std::string(T.size() < std::size_t(W) ? W - T.size() : 1, ' ') + T; };
    Out << std::string(Label, ' ') << Right(R.Content().AmountTitle, Money) << Right(R.Content().CompareTitle, Money)
        << Right("Difference", Money) << Right("Change", Change) << '\n';
    for (const TReportLine& Line : R.Content().Lines) {
      std::string Row = std::string(Line.LabelIndent, ' ') + Line.Label;
      if (Line.Amount) {
        // Lines without an amount, such as headings, print only their label. Otherwise the figures
        // start at column 44, or one space after a longer label.
        Row += std::string(Row.size() < std::size_t(Label) ? Label - Row.size() : 1, ' ');
        Row += Right(Line.Text, Money) + Right(Line.CompareText, Money) + Right(DifferenceText(Line), Money) +
               Right(PercentChangeText(Line), Change);
      }
      while (!Row.empty() && Row.back() == ' ') Row.pop_back();
      Out << Row << '\n';
    }
    return;
  }
  for (const TReportLine& Line : R.Content().Lines) {
    std::string Row = std::string(Line.LabelIndent, ' ') + Line.Label;
    if (!Line.Text.empty()) {
      // The figure ends ValueIndent columns short of 80. With ValueIndent 4 and an 8-character
      // text it spans columns 68 to 76, but it always starts at least one space after the label.
      const int End = Width - Line.ValueIndent;
      const int Start = std::max(int(Row.size()) + 1, End - int(Line.Text.size()));
      Row += std::string(Start - Row.size(), ' ') + Line.Text;
    }
    while (!Row.empty() && Row.back() == ' ') Row.pop_back();
    Out << Row << '\n';
  }
}

// Rows end in CRLF. The four comparison columns are added to the header and to every row only when
// the report is compared.
void WriteCsv(std::ostream& Out, const TLineReport& R) {
  const bool Compared = R.Content().Compared;
  Out << "kind,label,amount,text,label_indent,value_indent";
  if (Compared) Out << ",compare_amount,compare_text,difference,percent";
  Out << "\r\n";
  for (const TReportLine& Line : R.Content().Lines) {
    Out << LineKindName(Line.Kind) << ',' << CsvField(Line.Label) << ',' << AmountField(Line.Amount) << ','
        << CsvField(Line.Text) << ',' << Line.LabelIndent << ',' << Line.ValueIndent;
    if (Compared)
      Out << ',' << AmountField(Line.Compare) << ',' << CsvField(Line.CompareText) << ','
          << AmountField(LineDifference(Line)) << ',' << PercentField(Line, "");
    Out << "\r\n";
  }
}

// Writes one object per line, with both indents as a two-element array. First decides whether a
// comma goes before the next object.
void WriteJson(std::ostream& Out, const TLineReport& R) {
  const TReportContent& C = R.Content();
  Out << "{\"title\": " << JsonString(C.Title) << ", \"subtitle\": " << JsonString(R.SubTitle.toStdString());
  if (C.Compared)
    Out << ", \"amount_title\": " << JsonString(C.AmountTitle) << ", \"compare_title\": " << JsonString(C.CompareTitle);
  Out << ", \"lines\": [";
  bool First = true;
  for (const TReportLine& Line : C.Lines) {
    Out << (First ? "\n  " : ",\n  ") << "{\"kind\": \"" << LineKindName(Line.Kind) << "\", \"label\": "
        << JsonString(Line.Label) << ", \"amount\": " << AmountJson(Line.Amount)
        << ", \"text\": " << JsonString(Line.Text) << ", \"indent\": [" << Line.LabelIndent << ", "
        << Line.ValueIndent << "]";
    if (C.Compared)
      Out << ", \"compare_amount\": " << AmountJson(Line.Compare) << ", \"compare_text\": " << JsonString(Line.CompareText)
          << ", \"difference\": " << AmountJson(LineDifference(Line)) << ", \"percent\": " << PercentField(Line, "null");
    Out << "}";
    First = false;
  }
  Out << "\n]}\n";
}

// Creates an application only when none exists, and it is destroyed when this function returns.
// QT_QPA_PLATFORM is set to offscreen only if the user has not set it. Qt requires argc and argv
// to outlive the application, hence the statics.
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
  // TPageRun lays out and draws every page into the writer. Its result is the command's success.
  TPageRun Run(R, R.Setup);
  return Run.RunToEnd(&Writer);
}

}  // namespace

int ReportCommand(int Argc, char** Argv, const TBookLoader& Load, const TRegionalSettings& Regional) {
  // Argv[2] is the report kind and Argv[3] the book file; options start at Argv[4].
  if (Argc < 4) return Usage(Argc < 3 ? "missing the report and FILE" : "missing FILE");
  const std::string Which = Argv[2], File = Argv[3];
  if (Which != "pl" && Which != "asset") return Usage("the report is pl or asset");
  std::string Format, Pdf, Xlsx, Csv, Password, FromText, ToText, CompareText;
  bool PasswordGiven = false, ExcludeDisabled = false, Landscape = false;
  TReportOptions O;
  // Zero lines are hidden unless --zero is given.
  O.ShowZero = false;
  for (int I = 4; I < Argc; ++I) {
    const std::string Opt = Argv[I];
    // An option that needs a value but comes last falls through to the usage error that names it.
    const bool HasValue = I + 1 < Argc;
    if (Opt == "--detailed") O.Detailed = true;
    else if (Opt == "--zero") O.ShowZero = true;
    else if (Opt == "--numbers") O.ShowNumbers = true;
    else if (Opt == "--sort-numbers") O.SortByNumbers = true;
    else if (Opt == "--exclude-disabled") ExcludeDisabled = true;
    else if (Opt == "--landscape") Landscape = true;
    else if (Opt == "--from" && HasValue) FromText = Argv[++I];
    else if (Opt == "--to" && HasValue) ToText = Argv[++I];
    else if (Opt == "--pdf" && HasValue) Pdf = Argv[++I];
    else if (Opt == "--xlsx" && HasValue) Xlsx = Argv[++I];
    else if (Opt == "--csv" && HasValue) Csv = Argv[++I];
    else if (Opt == "--compare" && HasValue) CompareText = Argv[++I];
    else if (Opt == "--format" && HasValue) Format = Argv[++I];
    else if (Opt == "--password" && HasValue) Password = Argv[++I], PasswordGiven = true;
    else return Usage("unknown option or missing value '" + Opt + "'");
  }
  // Exactly one output target must be given: a second target is refused, and so is none at all.
  if (int(!Pdf.empty()) + int(!Xlsx.empty()) + int(!Csv.empty()) + int(!Format.empty()) != 1)
    return Usage("give one of --pdf OUT, --xlsx OUT, --csv OUT or --format");
  TCompareMode CompareMode = TCompareMode::None;
  TDateSpan CompareRange;
  if (!CompareText.empty() && !ParseCompare(CompareText, CompareMode, CompareRange))
    return Usage("--compare is previous, last-year or YYYY-MM-DD..YYYY-MM-DD (from no later than to)");
  if (!Format.empty() && Format != "text" && Format != "csv" && Format != "json") return Usage("--format is text, csv or json");
  if (O.SortByNumbers && !O.ShowNumbers) return Usage("--sort-numbers needs --numbers");
  // Both dates or neither. A span whose start is after its end is refused before anything is
  // loaded.
  TDateTime From = 0, To = 0;
  if (FromText.empty() != ToText.empty()) return Usage("give --from and --to together");
  if (!FromText.empty() && (!ParseIsoDate(FromText, From) || !ParseIsoDate(ToText, To)))
    return Usage("dates are YYYY-MM-DD");
  if (!FromText.empty() && From > To) return Usage("--from is after --to");

  // Set before loading, so that all later amount texts use the regional format.
  InitMoneyFormat(Regional);
  TBookLists L;
  TCliPrompts P;
  TFileManager FM(L, P);
  // A nonzero result from the loader, for example the password exit code 2, is passed on
  // unchanged.
  if (int E = Load(File, Password, PasswordGiven, L, P, FM)) return E;
  if (FM.Damaged) return Fail(File, DamagedText(FM));

  // As qbtool dump: every book shown, nothing selected.
  DateRangeActive = AccountSelActive = GroupSelActive = TransSelActive = false;
  // --exclude-disabled clears IncludeDisabledInCalc; without the option, disabled items are
  // counted.
  IncludeDisabledInCalc = !ExcludeDisabled;
  for (TBookRec* B : L.Books.MasterList()) B->Shown = true;
  std::unique_ptr<TLineReport> R;
  if (Which == "pl") R = std::make_unique<TProfitLossRep>();
  else R = std::make_unique<TAssetRep>();
  try {
    // Any exception from the load sequence, the date steps or report preparation is reported as
    // damage, with exit code 1.
    if (!RunLoadSequence(L)) return Fail(File, "damaged: a record refers to a missing record (run qbtool check)");
    // Without --from and --to, the report spans the transactions' own DateFrom..DateTo.
    if (FromText.empty()) {
      From = L.Trans.DateFrom;
      To = L.Trans.DateTo;
    }
    ApplyReportDates(L, From, To);
    // Flooring drops the time-of-day fraction, so the report range covers whole days.
    R->Range = {std::floor(From), std::floor(To)};
    if (CompareMode != TCompareMode::None) {
      const TDateSpan Other = ComparisonSpan(CompareMode, R->Range, CompareRange);
      // CompareColumns also receives the first listed transaction's date as its earliest date, or
      // From when the book has no transactions.
      R->Compare = CompareColumns(R->ReportKind(), R->Range, Other, L.Trans.Count() ? L.Trans.Items(0).Date : From);
    }
    R->Options = O;
    R->SetOrientation(Landscape);
    R->FileName = QString::fromStdString(BaseFileName(File));
    R->SubTitle = QString::fromStdString(ReportSubTitle(false, std::floor(From), std::floor(To)));
    PrepareReport(L, *R);
  } catch (const std::exception& E) {
    return Fail(File, std::string("damaged: ") + E.what() + " (run qbtool check)");
  }

  // Sheet files go through ReportSheet and the sheet-list WriteCsv/WriteXlsx overloads, not the
  // stream writers above.
  if (!Pdf.empty()) return WritePdf(*R, Pdf) ? 0 : Fail(Pdf, "cannot write the PDF");
  if (!Xlsx.empty() || !Csv.empty()) {
    const TSheetTable Sheet = ReportSheet(R->Content(), R->SubTitle.toStdString());
    std::string Error;
    const bool Ok = Xlsx.empty() ? WriteCsv({&Sheet}, Csv, Error) : WriteXlsx({&Sheet}, Xlsx, Error);
    return Ok ? 0 : Fail(Xlsx.empty() ? Csv : Xlsx, Error);
  }
  // The whole output is built in memory first. A failed write to stdout then shows in cout.good()
  // and gives exit code 1.
  std::ostringstream Out;
  if (Format == "text") WriteText(Out, *R);
  else if (Format == "csv") WriteCsv(Out, *R);
  else WriteJson(Out, *R);
  std::cout << Out.str();
  std::cout.flush();
  return std::cout.good() ? 0 : Fail(File, "cannot write the output");
}
