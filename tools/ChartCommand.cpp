/*
 * Produces one chart (cash flow, accounts, summary, groups or books) from a book without a window.
 * Parse checks the command line into TOptions. The caller's loader opens the book, the shared
 * selection flags are reset, the load sequence runs, and an optional date range is applied with a
 * recalculation. Each chart kind then fills the JSON text, the sheet table and the picture model
 * together, and the one output that was chosen decides which of them is written. A QGuiApplication
 * is created, offscreen unless a platform is already set, only when a PNG or SVG has to be drawn.
 */
#include "ChartCommand.h"

#include <QGuiApplication>
#include <cstdio>
#include <cstdlib>
#include <iostream>
#include <memory>
#include <sstream>

#include "BookJson.h"
#include "BookLists.h"
#include "CashFlowData.h"
#include "ChartSheet.h"
#include "SheetWriter.h"
#include "ChartImage.h"
#include "CliPrompts.h"
#include "CliUsage.h"
#include "FileManager.h"
#include "JournalText.h"
#include "LoadSequence.h"
#include "MoneyFormat.h"
#include "TotalsData.h"

// Shown for --help and after any command line Parse refuses.
const char* const ChartUsage =
    "usage: qbtool chart cashflow|accounts|summary|groups|books FILE [--range daily|weekly|monthly|quarterly]\n"
    "                    [--kind income|expense] [--main NO] [--from YYYY-MM-DD --to YYYY-MM-DD] [--password P]\n"
    "                    [--exclude-disabled] (--png OUT | --svg OUT | --xlsx OUT | --csv OUT | --format json)\n";

namespace {
// Writes one "qbtool: FILE: TEXT" line to stderr and returns Code, which is 1 unless given.
int Fail(const std::string& File, const std::string& Text, int Code = 1) {
  std::fprintf(stderr, "qbtool: %s: %s\n", File.c_str(), Text.c_str());
  return Code;
}

// Every command-line error exits with ExitUsage and prints the chart usage.
int Usage(const std::string& What) { return UsageError(What, ChartUsage); }

// The trailing %c must stay unmatched: exactly three conversions means nothing follows the day, so
// a trailing letter is refused. The widths allow fewer digits, so "5-1-1" is read as year 5.
bool ParseIsoDate(const std::string& Text, TDateTime& Out) {
  int Y = 0, M = 0, D = 0;
  char Tail = 0;
  if (std::sscanf(Text.c_str(), "%4d-%2d-%2d%c", &Y, &M, &D, &Tail) != 3 || Y < 1 || M < 1 || M > 12 || D < 1 ||
      D > 31)
    return false;
  // The date is encoded and decoded again. A day the month does not have (a 31st in a 30-day
  // month) is refused when the decoded parts differ from the ones typed.
  Out = EncodeDate(Y, M, D);
  int Y2, M2, D2;
  DecodeDate(Out, Y2, M2, D2);
  return Y2 == Y && M2 == M && D2 == D;
}

std::string Hex(TColor C) {
  char B[8];
  // The low byte of C is written first, as red. Example: C = 0x0000FF gives "#ff0000". The 8-byte
  // buffer holds '#', six digits and the terminator.
  std::snprintf(B, sizeof B, "#%02x%02x%02x", C & 0xFF, (C >> 8) & 0xFF, (C >> 16) & 0xFF);
  return B;
}

// Kind 0 means not given, 1 income, 2 expense. MainNo -1 means no --main. Range is the position in
// Parse's range list.
struct TOptions {
  std::string Chart, File, Password, Png, Svg, Format, Sheet;  // Sheet: an .xlsx or .csv file
  bool PasswordGiven = false, ExcludeDisabled = false;
  int Range = rkWeekly, Kind = 0;
  long MainNo = -1;
  bool HasFrom = false, HasTo = false;
  TDateTime From = 0, To = 0;
};

// Returns false for anything it cannot accept, and the caller reports one common usage error.
// Every option except --exclude-disabled takes the next argument as its value.
bool Parse(int Argc, char** Argv, TOptions& O) {
  if (Argc < 4) return false;
  O.Chart = Argv[2];
  O.File = Argv[3];
  const char* const Charts[] = {"cashflow", "accounts", "summary", "groups", "books"};
  if (std::find(std::begin(Charts), std::end(Charts), O.Chart) == std::end(Charts)) return false;
  for (int I = 4; I < Argc; ++I) {
    const std::string Opt = Argv[I];
    if (Opt == "--exclude-disabled") {
      O.ExcludeDisabled = true;
      continue;
    }
    if (I + 1 >= Argc) return false;
    const std::string V = Argv[++I];
    if (Opt == "--range") {
      const char* const R[] = {"daily", "weekly", "monthly", "quarterly"};
      auto It = std::find(std::begin(R), std::end(R), V);
      if (It == std::end(R)) return false;
      // The range is stored as its index in the list above.
      O.Range = int(It - std::begin(R));
    } else if (Opt == "--kind" && (V == "income" || V == "expense")) {
      O.Kind = V == "income" ? 1 : 2;
    } else if (Opt == "--main") {
      char* End = nullptr;
      O.MainNo = std::strtol(V.c_str(), &End, 10);
      // Both checks are needed: an empty value converts to 0, and *End stops at any trailing
      // character, as in "12a".
      if (V.empty() || *End) return false;
    } else if (Opt == "--from") {
      if (!(O.HasFrom = ParseIsoDate(V, O.From))) return false;
    } else if (Opt == "--to") {
      if (!(O.HasTo = ParseIsoDate(V, O.To))) return false;
    } else if (Opt == "--password") {
      O.Password = V;
      O.PasswordGiven = true;
    } else if (Opt == "--png") {
      O.Png = V;
    } else if (Opt == "--svg") {
      O.Svg = V;
    } else if ((Opt == "--xlsx" || Opt == "--csv") && O.Sheet.empty()) {
      // The writer goes by the suffix: the option decides it.
      O.Sheet = V;
      O.Format = Opt.substr(2);
    } else if (Opt == "--format" && V == "json") {
      O.Format = V;
    } else {
      return false;
    }
  }
  // --from and --to must be given together.
  if (O.HasFrom != O.HasTo) return false;
  // Format counts as an output only when no sheet was named, because --xlsx and --csv set both
  // fields. Example: --png with --format json counts 2 and fails.
  const int Outputs = !O.Png.empty() + !O.Svg.empty() + (!O.Format.empty() && O.Sheet.empty()) + !O.Sheet.empty();
  // --main is only allowed with the accounts chart.
  return Outputs == 1 && (O.MainNo < 0 || O.Chart == "accounts");
}

std::string Json(const std::string& S) { return JsonString(S); }

void CashFlowJson(std::ostream& Out, const TCashFlowData& D) {
  Out << "{\"range\": " << Json(RangeText(D.Kind)) << ",\n \"periods\": [";
  for (int I = 0; I < D.Income->Count(); ++I) {
    const TPeriod& P = D.Income->Period(I);
    Out << (I ? ",\n  " : "\n  ") << "{\"start\": " << Json(IsoDate(P.Start)) << ", \"end\": " << Json(IsoDate(P.End))
        << ", \"label\": " << Json(D.Income->Label(I)) << ", \"income\": " << P.Amount
        << ", \"expense\": " << D.Expense->Period(I).Amount << ", \"average_balance\": " << D.Balance->Period(I).Amount << "}";
  }
  Out << "],\n \"average_income\": " << D.AverageIncome << ", \"average_expense\": " << D.AverageExpense
      << ", \"average_balance\": " << D.AverageBalance << ",\n \"income_share\": " << D.IncomeShare
      << ", \"expense_share\": " << D.ExpenseShare << "}\n";
}
}  // namespace

int ChartCommand(int Argc, char** Argv, const TBookLoader& Load, const TRegionalSettings& Regional) {
  TOptions O;
  if (!Parse(Argc, Argv, O)) return Usage("the command line cannot be understood");
  // The regional money and date format is put in force before the book is loaded.
  InitMoneyFormat(Regional);

  TBookLists L;
  TCliPrompts P;
  TFileManager FM(L, P);
  if (int E = Load(O.File, O.Password, O.PasswordGiven, L, P, FM)) return E;
  if (FM.Damaged) return Fail(O.File, DamagedText(FM));
  // Shared selection flags are cleared before the load sequence so the book is charted as on a
  // first start. Disabled transactions are counted unless --exclude-disabled is given.
  DateRangeActive = AccountSelActive = GroupSelActive = TransSelActive = UseOpenBalInSel = false;
  IncludeDisabledInCalc = !O.ExcludeDisabled;
  for (TBookRec* B : L.Books.MasterList()) B->Shown = true;
  try {
    // A failing load sequence or a thrown exception are both reported as damage with exit 1.
    if (!RunLoadSequence(L)) return Fail(O.File, "damaged: a record refers to a missing record (run qbtool check)");
    if (O.HasFrom) {
      DateRangeActive = true;
      // Limit 1 takes --from and limit 2 takes --to. RecalcAll then recomputes the lists under the
      // active range.
      L.Trans.SetDateLimit(1, O.From);
      L.Trans.SetDateLimit(2, O.To);
      RecalcAll(L);
    }
  } catch (const std::exception& E) {
    return Fail(O.File, std::string("damaged: ") + E.what() + " (run qbtool check)");
  }

  TChartPicture Pic;
  std::ostringstream Out;
  TSheetTable Sheet;
  if (O.Chart == "cashflow") {
    // The window refuses an empty selection; so does the command.
    if (L.Trans.VisibleCount == 0) return Fail(O.File, "No Transactions selected to chart");
    TCashFlowData D = BuildCashFlow(L.Trans, O.Range, Today());
    // As the window: only transfers and opening balances are nothing to chart. The figures are
    // still there to read; no picture is drawn.
    if (!D.HasData() && O.Format.empty()) return Fail(O.File, NothingToChartText);
    CashFlowJson(Out, D);
    Sheet = CashFlowSheet(D, CashFlowTitle(L));
    Pic.Model = MakeCashFlowModel(D, QString::fromStdString(CashFlowTitle(L)), true, true, true, true);
    Pic.Legend = MakeCashFlowLegend(D);
  } else if (O.Chart == "accounts" || O.Chart == "summary") {
    TCatChartChoice C;
    C.Mode = O.Chart == "summary" ? ccQuickSummary : ccAccounts;
    // Without --kind, income is used when it is available or when expense is not. Example: a book
    // with only expense data gets kind 2.
    C.Kind = O.Kind ? O.Kind : (CatKindAvailable(L, C.Mode, 1) || !CatKindAvailable(L, C.Mode, 2) ? 1 : 2);
    // --main switches to that main account's sub accounts and takes the account's own kind,
    // overriding --kind.
    if (O.MainNo >= 0) {
      const TMainActRec* M = L.MainActs.FindByNo(std::int32_t(O.MainNo));
      // An unknown main account number is a usage error (exit 2), not a book failure.
      if (!M) return Fail(O.File, "no main account " + std::to_string(O.MainNo), ExitUsage);
      C.SubAccounts = true;
      C.MainActNo = M->ActNo;
      C.Kind = M->Kind;
    }
    const auto Points = CatChartPoints(L, C);
    const std::string Title = CatChartTitle(L, C);
    Sheet = CatChartSheet(Points, Title);
    Out << "{\"chart\": " << Json(O.Chart) << ", \"title\": " << Json(Title) << ", \"kind\": "
        << Json(C.Kind == 1 ? "income" : "expense") << ",\n \"items\": [";
    for (std::size_t I = 0; I < Points.size(); ++I)
      Out << (I ? ",\n  " : "\n  ") << "{\"label\": " << Json(Points[I].Label) << ", \"value\": " << Points[I].Value
          << ", \"colour\": " << Json(Hex(Points[I].Colour)) << "}";
    Out << "]}\n";
    Pic.Model = MakeCatModel(Points, QString::fromStdString(Title), true, C.Kind == 1 ? QColor(0, 255, 0) : QColor(255, 0, 0));
    Pic.View.Depth = 15;
    Pic.View.Orthogonal = false;
    Pic.View.Elevation = 315;
    Pic.View.Rotation = 360;
  } else {
    // groups and books share one path; Books picks which points, title and colour are used.
    const bool Books = O.Chart == "books";
    const auto Points = GrpChartPoints(L, Books);
    const std::string Title = GrpChartTitle(L, Books);
    Sheet = GrpChartSheet(Points, Title);
    Out << "{\"chart\": " << Json(O.Chart) << ", \"title\": " << Json(Title) << ",\n \"items\": [";
    for (std::size_t I = 0; I < Points.size(); ++I)
      Out << (I ? ",\n  " : "\n  ") << "{\"label\": " << Json(Points[I].Label) << ", \"income\": " << Points[I].Income
          << ", \"expense\": " << Points[I].Expense << ", \"difference\": " << Points[I].Difference() << "}";
    Out << "]}\n";
    Pic.Model = MakeGrpModel(Points, QString::fromStdString(Title), Books ? QColor(231, 151, 3) : QColor(28, 162, 132),
                             true, true, true);
    Pic.View.Depth = 15;
  }

  // Sheet output wins over the others. Format "xlsx" chooses the XLSX writer; anything else goes
  // to CSV.
  if (!O.Sheet.empty()) {
    std::string Error;
    const bool Ok = O.Format == "xlsx" ? WriteXlsx({&Sheet}, O.Sheet, Error) : WriteCsv({&Sheet}, O.Sheet, Error);
    return Ok ? 0 : Fail(O.Sheet, Error);
  }
  // Only json reaches here with Format set. Flushing before checking good() catches a failed write
  // to stdout.
  if (!O.Format.empty()) {
    std::cout << Out.str();
    std::cout.flush();
    return std::cout.good() ? 0 : Fail(O.File, "cannot write the output");
  }
  // Nothing to chart: the window's message, and no picture.
  if (!Pic.Model.HasPoints())
    return Fail(O.File, Pic.Model.EmptyText.isEmpty() ? NothingToChartText : Pic.Model.EmptyText.toStdString());
  // Drawing needs a GUI application; no screen is needed.
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  // QArgc and QArgv are declared before App, so they outlive it as QGuiApplication needs for its
  // argument count.
  int QArgc = 1;
  char Name[] = "qbtool";
  char* QArgv[] = {Name, nullptr};
  std::unique_ptr<QGuiApplication> App;
  // An existing application instance is reused; the one made here is destroyed on return.
  if (!QGuiApplication::instance()) App = std::make_unique<QGuiApplication>(QArgc, QArgv);
  // Parse allows only one output, so exactly one of the PNG and SVG paths is set here.
  const QString Path = QString::fromStdString(O.Png.empty() ? O.Svg : O.Png);
  QString Error;
  // The image is always 1200 by 800 pixels; the file type follows the path.
  if (!SaveChartImage(Pic, Path, QSize(1200, 800), &Error)) return Fail(Path.toStdString(), Error.toStdString());
  return 0;
}
