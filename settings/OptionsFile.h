#pragma once
// The options file: a compound file whose root holds the storages "Default" and "User", each with
// the five column streams of the worksheets and the 268-byte "GridProperties" record.
#include "ColumnRecord.h"

#include <array>
#include <cstdint>
#include <string>

constexpr int OptionsSetCount = 2;  // 0 "Default", 1 "User"
constexpr int OptionsWorksheetCount = 5;
extern const char* const OptionsSetNames[OptionsSetCount];
// The five column streams in worksheet order, then "GridProperties".
extern const char* const OptionsStreamNames[OptionsWorksheetCount + 1];

// Font style bits of the grid record.
enum : std::uint8_t { fsBold = 1, fsItalic = 2, fsUnderline = 4, fsStrikeOut = 8 };

// The worksheet grid's part of a settings set: line colour and font.
struct TGridSettings {
  TColor LineColour = 0;
  std::string FontName;  // UTF-8
  std::int32_t FontSize = 8;
  std::uint8_t FontStyle = 0;
  bool operator==(const TGridSettings&) const = default;
};

// Font sizes a grid record may hold: the font dialog offers 6 to 20 points; beyond 72 a
// worksheet row could not show a letter, and the glyph caches would grow without need.
constexpr std::int32_t MinGridFontSize = 1;
constexpr std::int32_t MaxGridFontSize = 72;
// A known line colour and a font size within the limits above.
bool GridSettingsInRange(const TGridSettings& grid);

constexpr std::size_t GridRecordSize = 268;
using TGridRecord = std::array<std::uint8_t, GridRecordSize>;
// The font name is stored in Windows-1252, cut to 255 characters.
TGridRecord EncodeGridRecord(const TGridSettings& grid);
TGridSettings DecodeGridRecord(const std::uint8_t* record);

using TColumnSetRefs = std::array<TColumns*, OptionsWorksheetCount>;

enum class TOptionsFileResult { Ok, FileFailed, SubFileFailed };
// Creates (replacing) the file with both storages and their six empty streams.
TOptionsFileResult CreateOptionsFile(const std::string& path);

// Writes the five collections (widths become default widths, see WriteColumns) and the grid
// record into the storage of the set, each stream from its start and cut to what was written.
bool WriteOptionsSet(const std::string& path, int set, const TColumnSetRefs& columns, const TGridSettings& grid,
                     TColourMode mode);

// Reads the set into the collections in worksheet order, as many records as each collection
// has columns, and the grid record. Stops at the first failure (missing file, storage or stream,
// short stream); the worksheets read before it keep what was read, the others keep their columns.
// ColumnsRead tells how many collections were read completely.
// Values no writer produces (see FitsColumnSet, GridSettingsInRange) are damage but not a failure:
// such a worksheet takes its built-in columns as a new file holds them (FellBack), and such a
// grid record is not used (GridRead false, GridFellBack).
struct TOptionsReadResult {
  bool Ok = false;
  int ColumnsRead = 0;
  bool GridRead = false;
  TGridSettings Grid;
  std::array<bool, OptionsWorksheetCount> FellBack{};
  bool GridFellBack = false;
};
TOptionsReadResult ReadOptionsSet(const std::string& path, int set, const TColumnSetRefs& columns);
