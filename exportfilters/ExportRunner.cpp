/*
 * Runs one export through a UI the caller passes in: RunExport checks the index and the hand-over,
 * asks for the lists, calls WriteExport and shows the message it returns. The .xlsx path hands
 * sheet sources to the workbook writer, which supplies its own error text. Text and HTML stream
 * into a TExportFile, which is finished on success or discarded on an exception, and failures
 * there map to fixed messages.
 */
#include "ExportRunner.h"

#include <exception>

#include "HtmlExport.h"
#include "SheetWriter.h"
#include "WorksheetSheets.h"
#include "TextExport.h"

const char* const ExportFilterText = "|Text file (*.TXT)|*.txt|HTML file (*.HTM)|*.htm|Excel Workbook (*.XLSX)|*.xlsx";

namespace {

// Only DiskFull has its own wording, and it is used for every kind; any other failure gets the
// generic text of the kind.
std::string FailureText(TExportKind Kind, TExportFailure Failure) {
  if (Failure == TExportFailure::DiskFull) return "Unable to save the text file: Disk is full";
  return Kind == ekText ? "An error was encountered while saving the text file."
                        : "An error was encountered while saving the file.";
}

}  // namespace

TExportResult WriteExport(TExportKind Kind, const TQBInfo& Info, unsigned Choice, const std::string& FileName) {
  TExportResult Result;
  if (Kind == ekXlsx) {
    // The workbook writer makes its own file and removes what it could not finish.
    const auto Sheets = WorksheetSheets(Info, Choice);
    // These are raw pointers borrowed from Sheets, which must outlive the WriteXlsx call.
    std::vector<const TSheetSource*> List;
    for (const auto& S : Sheets) List.push_back(S.get());
    std::string Error;
    Result.Written = WriteXlsx(List, FileName, Error);
    Result.Kind = Result.Written ? TMsgKind::Information : TMsgKind::Error;
    Result.Message = Result.Written ? "Spreadsheet file exported." : Error;
    return Result;
  }
  TExportFile File;
  if (File.Open(FileName)) {
    try {
      if (Kind == ekText)
        WriteTextExport(File, Info, Choice);
      else
        WriteHtmlExport(File, Info, Choice);
      // Written comes only from Finish; an exception leaves it false.
      Result.Written = File.Finish();
    } catch (const std::exception&) {
      File.Discard(TExportFailure::Other);
    }
  }
  if (Result.Written) {
    Result.Message = Kind == ekText ? "Text file exported." : "HTML file exported.";
  } else {
    Result.Kind = TMsgKind::Error;
    Result.Message = FailureText(Kind, File.Failure());
  }
  return Result;
}

bool RunExport(int FilterIndex, const std::string& FileName, const TQBInfo& Info, TExportUI& UI) {
  if (FilterIndex != ekText && FilterIndex != ekHtml && FilterIndex != ekXlsx) return false;
  if (!Info.Complete()) return false;  // nothing was handed over
  TExportKind Kind = static_cast<TExportKind>(FilterIndex);
  unsigned Choice = 0;
  // A cancel returns false before anything is written or shown.
  if (!UI.ChooseSections(Kind, Info.SelectionActive, Choice)) return false;
  TExportResult Result = WriteExport(Kind, Info, Choice, FileName);
  UI.ShowMessage(Result.Kind, Result.Message);
  return Result.Written;
}
