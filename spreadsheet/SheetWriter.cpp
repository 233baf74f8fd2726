/*
 * Writes sheet sources to an .xlsx workbook through libxlsxwriter or to CSV text. WriteXlsx opens
 * the workbook in constant-memory mode and builds one shared set of formats. It then streams each
 * sheet through WriteSheet under a unique valid name and deletes the file on any failure. The CSV
 * path prints the same cells as plain text through CsvCell and CsvField. Money and date pictures
 * are translated from the regional settings. A definition of minizip's entry-opening call sets
 * deflated entries to the fastest level before handing them on to the library's own.
 */
#include "SheetWriter.h"

#include <dlfcn.h>
#include <minizip/zip.h>
#include <xlsxwriter.h>

#include <cctype>
#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <set>

#include "FixedText.h"
#include "MoneyFormat.h"

namespace {

// Counts the header row too, so a source may hold at most 1048575 data rows.
constexpr std::size_t MaxRows = 1048576;  // rows of an .xlsx sheet, the header included
constexpr std::size_t MaxCols = 16384;

// Wraps a literal in double quotes for a number format and doubles any quote inside: a"b becomes
// "a""b".
std::string Quoted(const std::string& Literal) {
  std::string Out = "\"";
  for (char C : Literal) Out += C == '"' ? std::string("\"\"") : std::string(1, C);
  return Out + "\"";
}

// The formats of one workbook: each kind of cell plain and bold, and the header.
struct TFormats {
  // Indexed by TCellKind value and by bold (0 or 1); the constructor fills every entry.
  lxw_format* Cell[6][2] = {};
  lxw_format* Indented[4][2] = {};  // text cells by indent
  lxw_format* Header = nullptr;

  lxw_format* For(const TCell& C, bool Bold) const {
    // Indented text keeps its indent format in plain and bold rows alike.
    if (C.Kind == TCellKind::Text && C.Indent > 0) return Indented[C.Indent][Bold];
    // Plain text and numbers take the workbook's default format: a format given with every cell
    // costs the writer a lookup per cell.
    if (!Bold && (C.Kind == TCellKind::Text || C.Kind == TCellKind::Number || C.Kind == TCellKind::Empty)) return nullptr;
    // Reached by bold cells of any kind and by plain money, date and percent cells, which need
    // their number format.
    return Cell[int(C.Kind)][Bold];
  }

  explicit TFormats(lxw_workbook* Book) {
    const std::string Money = XlsxMoneyFormat(), Date = XlsxDateFormat();
    for (int Bold = 0; Bold < 2; ++Bold) {
      for (int K = 0; K < 6; ++K) {
        lxw_format* F = workbook_add_format(Book);
        if (Bold) format_set_bold(F);
        switch (TCellKind(K)) {
          case TCellKind::Money: format_set_num_format(F, Money.c_str()); break;
          case TCellKind::Date: format_set_num_format(F, Date.c_str()); break;
          // Percent values are fractions, which this format shows times 100: 0.125 reads 12.50%.
          case TCellKind::Percent: format_set_num_format(F, "0.00%"); break;
          default: break;
        }
        Cell[K][Bold] = F;
      }
      // Indents 1 to 3 only, since indent 0 text goes through the plain or bold text format.
      for (int I = 1; I < 4; ++I) {
        lxw_format* F = workbook_add_format(Book);
        if (Bold) format_set_bold(F);
        format_set_indent(F, uint8_t(I));
        Indented[I][Bold] = F;
      }
    }
    Header = workbook_add_format(Book);
    format_set_bold(Header);
    format_set_bottom(Header, LXW_BORDER_THIN);
  }
};

bool WriteSheet(lxw_workbook* Book, const TFormats& Formats, const TSheetSource& Sheet, const std::string& Name,
                std::string& Error) {
  const std::vector<TSheetColumn> Columns = Sheet.Columns();
  const std::size_t Rows = Sheet.RowCount();
  // Checked before the worksheet is added, so an oversized sheet leaves nothing in the book; Rows
  // + 1 counts the header.
  if (Rows + 1 > MaxRows || Columns.size() > MaxCols) {
    Error = "The sheet \"" + Name + "\" holds " + std::to_string(Rows) + " rows; a spreadsheet sheet takes at most " +
            std::to_string(MaxRows - 1) + ".";
    return false;
  }
  lxw_worksheet* Ws = workbook_add_worksheet(Book, Name.c_str());
  if (!Ws) {
    Error = "The sheet \"" + Name + "\" could not be added.";
    return false;
  }
  // Column widths and the frozen header go first: in constant-memory mode rows leave at once.
  for (std::size_t C = 0; C < Columns.size(); ++C)
    worksheet_set_column(Ws, lxw_col_t(C), lxw_col_t(C), Columns[C].Width, nullptr);
  // Row 1, column 0: the header row stays in view while scrolling.
  worksheet_freeze_panes(Ws, 1, 0);
  for (std::size_t C = 0; C < Columns.size(); ++C)
    worksheet_write_string(Ws, 0, lxw_col_t(C), Columns[C].Title.c_str(), Formats.Header);
  std::vector<TCell> Cells;
  for (std::size_t R = 0; R < Rows; ++R) {
    bool Bold = false;
    Cells.clear();
    Sheet.Row(R, Cells, Bold);
    const lxw_row_t Row = lxw_row_t(R + 1);
    for (std::size_t C = 0; C < Cells.size() && C < Columns.size(); ++C) {
      const TCell& Cell = Cells[C];
      lxw_format* F = Formats.For(Cell, Bold);
      lxw_error E = LXW_NO_ERROR;
      switch (Cell.Kind) {
        case TCellKind::Empty:
          // Plain empty cells are skipped; a bold row writes a blank cell so the bold format still
          // shows.
          if (Bold) E = worksheet_write_blank(Ws, Row, lxw_col_t(C), F);
          break;
        case TCellKind::Text: E = worksheet_write_string(Ws, Row, lxw_col_t(C), Cell.Text.c_str(), F); break;
        default:
          // Only finite values are written; NaN or infinity leaves the cell empty.
          if (std::isfinite(Cell.Value)) E = worksheet_write_number(Ws, Row, lxw_col_t(C), Cell.Value, F);
          break;
      }
      if (E != LXW_NO_ERROR) {
        Error = std::string("A cell could not be written: ") + lxw_strerror(E);
        return false;
      }
    }
  }
  return true;
}

void CsvField(std::string& Out, const std::string& Text) {
  // Quoted only when it holds a comma, quote, CR or LF, with quotes inside doubled: a"b becomes
  // "a""b".
  if (Text.find_first_of(",\"\r\n") == std::string::npos) {
    Out += Text;
    return;
  }
  Out += '"';
  for (char C : Text) {
    if (C == '"') Out += '"';
    Out += C;
  }
  Out += '"';
}

std::string PlainNumber(double Value, int Decimals) {
  char Buf[64];
  std::snprintf(Buf, sizeof Buf, "%.*f", Decimals, Value);
  std::string T = Buf;
  // A result made only of zeros, a point and a minus loses the minus: -0.001 with 2 decimals gives
  // 0.00.
  if (T.find_first_not_of("-0.") == std::string::npos && T[0] == '-') T.erase(0, 1);  // no "-0.00"
  return T;
}

void CsvCell(std::string& Out, const TCell& C) {
  switch (C.Kind) {
    case TCellKind::Empty: break;
    case TCellKind::Text: CsvField(Out, C.Text); break;
    case TCellKind::Money: Out += PlainNumber(C.Value, 2); break;
    // Whole numbers print without decimals and others with two: 42 gives 42, 2.5 gives 2.50.
    case TCellKind::Number: Out += PlainNumber(C.Value, C.Value == std::floor(C.Value) ? 0 : 2); break;
    case TCellKind::Percent: Out += PlainNumber(C.Value * 100, 2) + "%"; break;
    case TCellKind::Date: {
      int Y = 0, M = 0, D = 0;
      DecodeDate(C.Value, Y, M, D);
      char Buf[16];
      // ISO form, whatever the regional short date picture: 45352 gives 2024-03-01.
      std::snprintf(Buf, sizeof Buf, "%04d-%02d-%02d", Y, M, D);
      Out += Buf;
      break;
    }
  }
}

}  // namespace

std::string SheetName(const std::string& Wanted) {
  std::string Out;
  for (std::size_t Pos = 0; Pos < Wanted.size();) {
    const std::size_t Start = Pos;
    NextCodePoint(Wanted, Pos);
    std::string Char = Wanted.substr(Start, Pos - Start);
    if (Char.size() == 1 && std::strchr("[]:*?/\\", Char[0])) Char = "-";
    Out += Char;
    std::size_t Count = 0;
    // Counts characters, not bytes, and stops once 31 are copied.
    for (unsigned char Ch : Out) Count += (Ch & 0xC0) != 0x80;
    if (Count >= 31) break;
  }
  while (!Out.empty() && Out.front() == '\'') Out.erase(0, 1);
  while (!Out.empty() && Out.back() == '\'') Out.pop_back();
  // A name left empty after the apostrophes are stripped becomes Sheet.
  return Out.empty() ? "Sheet" : Out;
}

std::string XlsxMoneyFormat() {
  const std::string& Symbol = Regional().CurrencySymbol;
  const std::string& Picture = MoneyFormat;  // "$#,##0.00;($#,##0.00)"
  if (Symbol.empty()) return Picture;
  std::string Out;
  for (std::size_t Pos = 0; Pos < Picture.size();) {
    // Each occurrence of the symbol is quoted so the format shows it as literal text: € becomes
    // "€".
    if (Picture.compare(Pos, Symbol.size(), Symbol) == 0) {
      Out += Quoted(Symbol);
      Pos += Symbol.size();
    } else {
      Out += Picture[Pos++];
    }
  }
  return Out;
}

std::string XlsxDateFormat() {
  // The short date picture: d and y as they are, M for months; anything else literal.
  const std::string& Picture = Regional().ShortDateFormat;
  std::string Out;
  // dd.MM.yyyy becomes dd\.mm\.yyyy: d and y are kept, M is lowered to m, and every other
  // character is escaped with a backslash.
  for (std::size_t I = 0; I < Picture.size(); ++I) {
    const char C = Picture[I];
    if (C == 'd' || C == 'y') {
      Out += C;
    } else if (C == 'M') {
      Out += 'm';
    } else if (C == '\'') {
      // Text between apostrophes is copied as a quoted literal; an unclosed one runs to the end,
      // and '' adds nothing.
      std::string Literal;
      for (++I; I < Picture.size() && Picture[I] != '\''; ++I) Literal += Picture[I];
      if (!Literal.empty()) Out += Quoted(Literal);
    } else {
      Out += '\\';
      Out += C;
    }
  }
  // An empty picture falls back to year, month and day with escaped hyphens.
  return Out.empty() ? "yyyy\\-mm\\-dd" : Out;
}

bool WriteXlsx(const std::vector<const TSheetSource*>& Sheets, const std::string& Path, std::string& Error) {
  Error.clear();
  lxw_workbook_options Options{};
  // Constant-memory mode flushes each row once the next one starts. Rows must therefore go in
  // order, with column settings before them.
  Options.constant_memory = LXW_TRUE;
  // The temporary files go beside the workbook, where there is room for it.
  std::string TmpDir = std::filesystem::path(Path).parent_path().string();
  if (TmpDir.empty()) TmpDir = ".";
  // TmpDir lives until this function returns, after workbook_close, so the pointer stays valid
  // while the library works.
  Options.tmpdir = TmpDir.data();
  lxw_workbook* Book = workbook_new_opt(Path.c_str(), &Options);
  if (!Book) {
    Error = "The file \"" + Path + "\" could not be created.";
    return false;
  }
  const TFormats Formats(Book);
  std::set<std::string> Used;
  bool Ok = true;
  for (const TSheetSource* Sheet : Sheets) {
    std::string Name = SheetName(Sheet->Name());
    // A clash takes the cleaned name cut to 27 bytes plus " (2)", then " (3)" and so on: a second
    // Profit/(Loss) [2024] gives Profit-(Loss) -2024- (2).
    for (int N = 2; Used.count(Name); ++N) Name = SheetName(Sheet->Name()).substr(0, 27) + " (" + std::to_string(N) + ")";
    Used.insert(Name);
    // The first failing sheet stops the loop, leaving its message in Error.
    if (!(Ok = WriteSheet(Book, Formats, *Sheet, Name, Error))) break;
  }
  // An empty list still gets one sheet with the library's default name.
  if (Sheets.empty()) workbook_add_worksheet(Book, nullptr);
  // Closing writes out the file and frees the workbook, so it runs even after a failed sheet. Its
  // error counts only when no earlier one was recorded.
  const lxw_error E = workbook_close(Book);
  if (Ok && E != LXW_NO_ERROR) {
    Ok = false;
    Error = "The file \"" + Path + "\" could not be written: " + lxw_strerror(E);
  }
  if (!Ok) {
    std::error_code Ignored;
    // Removal errors are ignored, since the file may never have been created.
    std::filesystem::remove(Path, Ignored);
  }
  return Ok;
}

void WriteCsv(const std::vector<const TSheetSource*>& Sheets, std::ostream& Out) {
  std::string Line;
  std::vector<TCell> Cells;
  bool FirstSheet = true;
  for (const TSheetSource* Sheet : Sheets) {
    // An empty line separates each sheet from the one before it.
    if (!FirstSheet) Out << "\r\n";
    FirstSheet = false;
    const std::vector<TSheetColumn> Columns = Sheet->Columns();
    Line.clear();
    for (std::size_t C = 0; C < Columns.size(); ++C) {
      if (C) Line += ',';
      CsvField(Line, Columns[C].Title);
    }
    Out << Line << "\r\n";
    for (std::size_t R = 0; R < Sheet->RowCount(); ++R) {
      bool Bold = false;
      Cells.clear();
      Sheet->Row(R, Cells, Bold);
      Line.clear();
      for (std::size_t C = 0; C < Columns.size(); ++C) {
        if (C) Line += ',';
        // Rows with fewer cells than columns get empty fields, so every line has as many commas as
        // the header.
        if (C < Cells.size()) CsvCell(Line, Cells[C]);
      }
      Out << Line << "\r\n";
    }
  }
}

bool WriteCsv(const std::vector<const TSheetSource*>& Sheets, const std::string& Path, std::string& Error) {
  Error.clear();
  {
    // Binary mode keeps the CR LF line ends untranslated, and trunc replaces any old file.
    std::ofstream Out(Path, std::ios::binary | std::ios::trunc);
    if (Out) {
      WriteCsv(Sheets, Out);
      Out.flush();
      if (Out) return true;
    }
    Error = "The file \"" + Path + "\" could not be written: " + std::strerror(errno);
  }
  // The stream was closed at the end of the block above, so the partial file can be removed.
  std::error_code Ignored;
  std::filesystem::remove(Path, Ignored);
  return false;
}

bool WriteSpreadsheet(const std::vector<const TSheetSource*>& Sheets, const std::string& Path, std::string& Error) {
  std::string Ext = std::filesystem::path(Path).extension().string();
  // Lower-cased so that .CSV and .Csv also choose CSV.
  for (char& C : Ext) C = char(std::tolower(static_cast<unsigned char>(C)));
  return Ext == ".csv" ? WriteCsv(Sheets, Path, Error) : WriteXlsx(Sheets, Path, Error);
}

// The workbook library packs its parts through the system's zip library at zlib's default level
// and has no setting for it; deflating is then half the time of a big export (a million rows:
// about 6 of 11.5 s). The program defines the zip library's call that opens an entry, so the
// dynamic linker binds the workbook library to this one, which passes it on at the fastest level:
// a third of the deflate time for a file about a quarter larger. The workbooks are the only zip
// files the program writes.
extern "C" __attribute__((visibility("default"))) int zipOpenNewFileInZip4_64(
    zipFile File, const char* FileName, const zip_fileinfo* Info, const void* ExtraLocal, uInt ExtraLocalSize,
    const void* ExtraGlobal, uInt ExtraGlobalSize, const char* Comment, int Method, int Level, int Raw,
    int WindowBits, int MemLevel, int Strategy, const char* Password, uLong CrcForCrypting, uLong VersionMadeBy,
    uLong FlagBase, int Zip64) {
  using TOpenEntry = decltype(&zipOpenNewFileInZip4_64);
  // RTLD_NEXT finds the next definition after this one in the lookup order; the lookup runs once,
  // on the first call.
  static const auto Real = reinterpret_cast<TOpenEntry>(dlsym(RTLD_NEXT, "zipOpenNewFileInZip4_64"));
  if (!Real) return ZIP_INTERNALERROR;
  // Only deflated, non-raw entries change level; all others pass through as asked.
  if (Method == Z_DEFLATED && !Raw) Level = Z_BEST_SPEED;
  return Real(File, FileName, Info, ExtraLocal, ExtraLocalSize, ExtraGlobal, ExtraGlobalSize, Comment, Method, Level,
              Raw, WindowBits, MemLevel, Strategy, Password, CrcForCrypting, VersionMadeBy, FlagBase, Zip64);
}
