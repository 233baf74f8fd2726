/*
 * Exports a book's worksheets without a window, in two command-line forms: FILE OUT --format
 * text|html, or FILE with --xlsx OUT or --csv OUT. The book is loaded read-only through the
 * caller's loader. The shared selection flags are reset, each list is sorted by its default
 * worksheet order, and TQBInfo is filled with pointers to the lists and grid settings.
 * Spreadsheets go through WorksheetSheets to the sheet writers; text and HTML go through
 * WriteExport. TQBInfo points into L and Grids, so both must outlive the write.
 */
#include "ExportCommand.h"

#include <cstdio>
#include <exception>
#include <filesystem>

#include "BookLists.h"
#include "CliPrompts.h"
#include "CliUsage.h"
#include "DefaultColumnSets.h"
#include "ExportRunner.h"
#include "FileManager.h"
#include "JournalText.h"
#include "Helpers.h"
#include "LoadSequence.h"
#include "MoneyFormat.h"
#include "SheetWriter.h"
#include "WorksheetSheets.h"

const char* const ExportUsage =
    "usage: qbtool export FILE OUT --format text|html [--sections transactions,main,sub,groups,categories]\n"
    "                     [--password P] [--exclude-disabled]\n"
    "       qbtool export FILE (--xlsx OUT | --csv OUT) [--sections ...] [--password P] [--exclude-disabled]\n";

namespace {

// Writes one "qbtool: FILE: TEXT" line to stderr and returns Code, which is 1 unless given.
int Fail(const std::string& File, const std::string& Text, int Code = 1) {
  std::fprintf(stderr, "qbtool: %s: %s\n", File.c_str(), Text.c_str());
  return Code;
}

int Usage(const std::string& What) { return UsageError(What, ExportUsage); }

}  // namespace

int ExportCommand(int Argc, char** Argv, const TBookLoader& Load, const TRegionalSettings& Regional) {
  // Example: "qbtool export" with only FILE gives Argc 3 and "missing OUT".
  if (Argc < 4) return Usage(Argc < 3 ? "missing FILE and OUT" : "missing OUT");
  const std::string File = Argv[2];
  // A spreadsheet names its file with its option: then no OUT comes after FILE.
  const bool Positional = std::string(Argv[3]).rfind("--", 0) != 0;
  std::string Out = Positional ? Argv[3] : std::string();
  std::string Format, Password;
  bool PasswordGiven = false, ExcludeDisabled = false;
  unsigned Choice = esAll;
  for (int I = Positional ? 4 : 3; I < Argc; ++I) {
    std::string Opt = Argv[I];
    bool HasValue = I + 1 < Argc;
    if (Opt == "--format" && HasValue) {
      Format = Argv[++I];
    } else if ((Opt == "--xlsx" || Opt == "--csv") && HasValue && !Positional && Format.empty()) {
      Format = Opt.substr(2);
      Out = Argv[++I];
    } else if (Opt == "--sections" && HasValue) {
      if (!ParseSectionList(Argv[++I], Choice)) return Usage(std::string("unknown section in '") + Argv[I] + "'");
    } else if (Opt == "--password" && HasValue) {
      Password = Argv[++I];
      PasswordGiven = true;
    } else if (Opt == "--exclude-disabled") {
      ExcludeDisabled = true;
    } else {
      // Reached for options refused in the branches above. A value-taking option that does have a
      // value was refused because it mixes the two forms. Example: "export b out --format text
      // --xlsx x".
      const bool TakesValue = Opt == "--format" || Opt == "--sections" || Opt == "--password" || Opt == "--xlsx" ||
                              Opt == "--csv";
      if (TakesValue && HasValue) return Usage("give OUT with --format, or --xlsx OUT or --csv OUT alone");
      return Usage(TakesValue ? Opt + " needs a value" : "unknown option '" + Opt + "'");
    }
  }
  const bool Spreadsheet = !Positional;
  if (Spreadsheet && Out.empty()) return Usage("missing OUT");
  // The positional form needs --format text or html.
  if (!Spreadsheet && Format != "text" && Format != "html") return Usage(Format.empty() ? "--format text|html is needed" : "unknown format '" + Format + "'");

  // The book is never overwritten by its own export (the program's "Save As" refuses it too).
  std::error_code Ec;
  // The error_code overload does not throw. A missing OUT just compares as not equivalent.
  if (std::filesystem::equivalent(File, Out, Ec)) return Fail(Out, "Can't save a file as its self!");

  InitMoneyFormat(Regional);

  TBookLists L;
  TCliPrompts P;
  TFileManager FM(L, P);
  if (int E = Load(File, Password, PasswordGiven, L, P, FM)) return E;
  if (FM.Damaged) return Fail(File, DamagedText(FM));

  // The worksheets as on a first start: nothing selected, every book shown, default columns and orders.
  DateRangeActive = AccountSelActive = GroupSelActive = TransSelActive = UseOpenBalInSel = false;
  IncludeDisabledInCalc = !ExcludeDisabled;
  for (TBookRec* B : L.Books.MasterList()) B->Shown = true;
  // Grids is indexed by column set: 0 transactions, 1 main accounts, 2 sub accounts, 3 groups, 4
  // categories.
  TGridInfo Grids[ColumnSetCount];
  for (int S = 0; S < ColumnSetCount; ++S) LoadDefaultGridInfo(S, Grids[S]);
  try {
    if (!RunLoadSequence(L)) return Fail(File, "damaged: a record refers to a missing record (run qbtool check)");
    // Sorting is inside the try because, like the load sequence, it can throw on a damaged book.
    L.Trans.SortBy(Grids[0].SortIndex);
    L.MainActs.SortBy(Grids[1].SortIndex);
    L.SubActs.SortBy(Grids[2].SortIndex);
    L.Groups.SortBy(Grids[3].SortIndex);
    L.Cats.SortBy(Grids[4].SortIndex);
  } catch (const std::exception& E) {
    return Fail(File, std::string("damaged: ") + E.what() + " (run qbtool check)");
  }

  TQBInfo Info;
  Info.IncludeDisabledInCalc = IncludeDisabledInCalc;
  // Set only when the transaction grid's default order is sort index 1 in ascending direction.
  Info.SortedByDateAscending = Grids[0].SortIndex == 1 && Grids[0].SortDirection == sdAscending;
  Info.Trans = &L.Trans;
  Info.MainActs = &L.MainActs;
  Info.SubActs = &L.SubActs;
  Info.Groups = &L.Groups;
  Info.Cats = &L.Cats;
  Info.TransGrid = &Grids[0];
  Info.MainActGrid = &Grids[1];
  Info.SubActGrid = &Grids[2];
  Info.GroupGrid = &Grids[3];
  Info.CatGrid = &Grids[4];
  Info.BaseName = BaseFileName(File);
  if (Spreadsheet) {
    const auto Sheets = WorksheetSheets(Info, Choice);
    std::vector<const TSheetSource*> List;
    // List holds raw pointers to sheets owned by Sheets, which lives until the write returns.
    for (const auto& S : Sheets) List.push_back(S.get());
    std::string Error;
    const bool Ok = Format == "xlsx" ? WriteXlsx(List, Out, Error) : WriteCsv(List, Out, Error);
    return Ok ? 0 : Fail(Out, Error);
  }
  // Any format other than "text" can only be "html" here, as checked above.
  TExportResult R = WriteExport(Format == "text" ? ekText : ekHtml, Info, Choice, Out);
  return R.Written ? 0 : Fail(Out, R.Message);
}
