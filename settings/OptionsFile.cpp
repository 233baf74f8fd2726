/*
 * Keeps column layouts and grid appearance in a compound file with two storages, "Default" and
 * "User", each holding one column stream per worksheet plus a grid record stream.
 * CreateOptionsFile lays out the empty structure; WriteOptionsSet opens one set read-write and
 * rewrites every stream, cutting off leftovers. ReadOptionsSet opens read-only, reads columns into
 * a copy, and falls back to built-in columns when a read layout does not fit the worksheet. The
 * grid record is a fixed little-endian layout built by EncodeGridRecord and parsed by
 * DecodeGridRecord.
 */
#include "OptionsFile.h"

#include "CfbStorage.h"
#include "Cp1252.h"
#include "DefaultColumnSets.h"

#include <algorithm>
#include <cstring>

const char* const OptionsSetNames[OptionsSetCount] = {"Default", "User"};
// The worksheet column streams come first and GridProperties last, so index OptionsWorksheetCount
// means the grid stream in the loops below.
const char* const OptionsStreamNames[OptionsWorksheetCount + 1] = {
    "TransactColumns", "MainActColumns", "SubActColumns", "GroupColumns", "CatColumns", "GridProperties"};

namespace {

// Little-endian: 0x11223344 is stored as 44 33 22 11.
void PutInt32(std::uint8_t* p, std::uint32_t v) {
  for (int i = 0; i < 4; ++i) p[i] = std::uint8_t(v >> (8 * i));
}

std::uint32_t GetUInt32(const std::uint8_t* p) {
  return std::uint32_t(p[0]) | std::uint32_t(p[1]) << 8 | std::uint32_t(p[2]) << 16 | std::uint32_t(p[3]) << 24;
}

// Column records go straight to and from a compound-file stream.
class TCfbColumnStream : public TColumnStream {
 public:
  explicit TCfbColumnStream(cfb::Stream& s) : s_(s) {}
  bool Write(const std::uint8_t* data, std::size_t size) override { return s_.write(data, size) == cfb::Result::Ok; }
  bool Read(std::uint8_t* data, std::size_t size) override {
    std::size_t got = 0;
    // A short read counts as failure, not only an error result.
    return s_.read(data, size, &got) == cfb::Result::Ok && got == size;
  }

 private:
  cfb::Stream& s_;
};

bool OpenSet(const std::string& path, int set, cfb::OpenMode mode, cfb::Storage& root, cfb::Storage& storage) {
  if (set < 0 || set >= OptionsSetCount) return false;
  return cfb::Storage::openFile(path, mode, root) == cfb::Result::Ok &&
         root.openStorage(OptionsSetNames[set], storage) == cfb::Result::Ok;
}

// The built-in columns of a worksheet as a new options file holds them.
void LoadStoredBuiltIns(int worksheet, TColumns& columns) {
  TColumns builtIn;
  LoadDefaultColumns(worksheet, builtIn);
  // The round trip through WriteColumns at cmHighColour and ReadColumns gives the columns as a
  // newly written file stores them, not the in-memory defaults as such.
  ReadColumns(columns, WriteColumns(builtIn, cmHighColour));
}

}  // namespace

bool GridSettingsInRange(const TGridSettings& grid) {
  return IsKnownColour(grid.LineColour) && grid.FontSize >= MinGridFontSize && grid.FontSize <= MaxGridFontSize;
}

TGridRecord EncodeGridRecord(const TGridSettings& grid) {
  TGridRecord r{};
  PutInt32(&r[0], grid.LineColour);
  std::string name = Utf8ToCp1252(grid.FontName);
  // The length is one byte at offset 4, so the name is cut to 255 bytes at offsets 5 to 259; the
  // size follows at 260 and the style at 264.
  if (name.size() > 255) name.resize(255);
  r[4] = std::uint8_t(name.size());
  std::memcpy(&r[5], name.data(), name.size());
  PutInt32(&r[260], std::uint32_t(grid.FontSize));
  // Only the low four style bits are kept, on writing and on reading.
  r[264] = grid.FontStyle & 0x0F;
  return r;
}

TGridSettings DecodeGridRecord(const std::uint8_t* r) {
  TGridSettings g;
  g.LineColour = GetUInt32(r);
  // Takes r[4] bytes, which stays inside the 255 bytes reserved for the name.
  g.FontName = Cp1252ToUtf8(std::string_view(reinterpret_cast<const char*>(r + 5), r[4]));
  g.FontSize = std::int32_t(GetUInt32(r + 260));
  g.FontStyle = r[264] & 0x0F;
  return g;
}

TOptionsFileResult CreateOptionsFile(const std::string& path) {
  cfb::Storage root;
  if (cfb::Storage::createFile(path, root) != cfb::Result::Ok) return TOptionsFileResult::FileFailed;
  for (const char* setName : OptionsSetNames) {
    cfb::Storage set;
    if (root.createStorage(setName, set) != cfb::Result::Ok) return TOptionsFileResult::SubFileFailed;
    for (const char* streamName : OptionsStreamNames) {
      cfb::Stream s;
      if (set.createStream(streamName, s) != cfb::Result::Ok) return TOptionsFileResult::SubFileFailed;
    }
  }
  if (root.flush() != cfb::Result::Ok) return TOptionsFileResult::FileFailed;
  return TOptionsFileResult::Ok;
}

bool WriteOptionsSet(const std::string& path, int set, const TColumnSetRefs& columns, const TGridSettings& grid,
                     TColourMode mode) {
  cfb::Storage root, storage;
  if (!OpenSet(path, set, cfb::OpenMode::ReadWrite, root, storage)) return false;
  for (int i = 0; i <= OptionsWorksheetCount; ++i) {
    cfb::Stream s;
    // A stream missing from an older or damaged file is made anew.
    if (storage.openStream(OptionsStreamNames[i], s) != cfb::Result::Ok &&
        storage.createStream(OptionsStreamNames[i], s) != cfb::Result::Ok)
      return false;
    if (i < OptionsWorksheetCount) {
      if (!columns[i]) return false;
      TCfbColumnStream out(s);
      if (!WriteColumns(*columns[i], out, mode)) return false;
    } else {
      const TGridRecord r = EncodeGridRecord(grid);
      if (s.write(r.data(), r.size()) != cfb::Result::Ok) return false;
    }
    // Nothing of a longer earlier content may stay behind the records.
    if (s.setSize(s.position()) != cfb::Result::Ok) return false;
  }
  return root.flush() == cfb::Result::Ok;
}

TOptionsReadResult ReadOptionsSet(const std::string& path, int set, const TColumnSetRefs& columns) {
  TOptionsReadResult result;
  cfb::Storage root, storage;
  // Read-only: the settings can be loaded from a file the user cannot write.
  if (!OpenSet(path, set, cfb::OpenMode::ReadOnly, root, storage)) return result;
  // ColumnsRead counts worksheets finished, so an early return shows how far reading got while Ok
  // stays false.
  for (int i = 0; i < OptionsWorksheetCount; ++i) {
    cfb::Stream s;
    if (!columns[i] || storage.openStream(OptionsStreamNames[i], s) != cfb::Result::Ok) return result;
    // Read aside: a damaged record must not reach the worksheet, not even in part.
    TColumns read = *columns[i];
    TCfbColumnStream in(s);
    if (!ReadColumns(read, in)) return result;
    if (FitsColumnSet(i, read)) {
      *columns[i] = std::move(read);
    } else {
      LoadStoredBuiltIns(i, *columns[i]);
      // FellBack marks which worksheets got built-ins instead of the stored layout.
      result.FellBack[std::size_t(i)] = true;
    }
    ++result.ColumnsRead;
  }
  cfb::Stream s;
  if (storage.openStream(OptionsStreamNames[OptionsWorksheetCount], s) != cfb::Result::Ok) return result;
  TGridRecord r{};
  std::size_t got = 0;
  // A short grid record returns with Ok false, though the column sets are already applied.
  if (s.read(r.data(), r.size(), &got) != cfb::Result::Ok || got != r.size()) return result;
  result.Grid = DecodeGridRecord(r.data());
  // Out-of-range values still decode into Grid but set GridRead false and GridFellBack true; Ok is
  // true either way.
  result.GridRead = GridSettingsInRange(result.Grid);
  result.GridFellBack = !result.GridRead;
  result.Ok = true;
  return result;
}
