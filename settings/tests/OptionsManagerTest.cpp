/*
 * Tests TOptionsManager against a temporary settings store. Worksheets plays the main window: five
 * column collections loaded with the built-ins, a fake grid and a fake window. The fixture's Make
 * wires a manager to them, to injectable callbacks (screen width, font check, font warning,
 * welcome) and to a recording messenger. The tests follow the program's order of calls: StartUp
 * creates or reads the options file; SelectSet, SaveSet and StoreCurrentSet change and keep a set;
 * a second manager on the same store then checks what survived. Other tests patch bytes inside the
 * compound file, and also cover registry options, window placement, screen-size files, colour
 * modes and messages.
 */
#include "OptionsManager.h"

#include "ColourPalette.h"
#include "CfbStorage.h"
#include "DefaultColumnSets.h"
#include "Registry.h"
#include "TestSupport.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

namespace {

// The main window's side: five column sets loaded with the built-ins, the grid and the window.
struct Worksheets {
  // Worksheet indexes 0 to 4 each get their built-in columns.
  Worksheets() {
    for (int i = 0; i < 5; ++i) LoadDefaultColumns(i, cols[i]);
  }
  std::array<TColumns*, 5> Refs() {
    std::array<TColumns*, 5> r{};
    for (int i = 0; i < 5; ++i) r[i] = &cols[i];
    return r;
  }
  TColumns cols[5];
  TFakeGrid grid;
  TFakeWindow window;
};

class OptionsManagerTest : public ::testing::Test {
 protected:
  // The screen width, the font check and the "don't show" answer are read from fixture fields each
  // time they are called, so a test can change them after Make. Registering the file type does
  // nothing here, and the welcome callback always answers 3.
  std::unique_ptr<TOptionsManager> Make(Worksheets& w, TColourMode mode = cmHighColour) {
    TOptionsEnvironment env;
    env.InstDir = temp.Path("inst");
    env.UserDataDir = temp.UserDir();
    env.ScreenWidth = [this] { return screenWidth; };
    env.RegisterFileType = [] {};
    env.FontAvailable = [this] { return fontAvailable; };
    // Counts each warning shown and returns whether the user ticked "don't show again".
    env.ShowFontWarning = [this] {
      ++fontWarnings;
      return tickDontShow;
    };
    env.ShowWelcome = [] { return 3; };
    env.Messenger = &messages;
    auto m = std::make_unique<TOptionsManager>(env);
    m->Columns = w.Refs();
    m->Grid = &w.grid;
    m->MainForm = &w.window;
    m->ColourMode = mode;
    return m;
  }
  // Reads a value from the application key; the result is empty when the value was never written.
  std::optional<std::int32_t> Stored(const char* name) {
    std::unique_ptr<TRegistry> reg;
    OpenAppKey(reg);
    return reg->ReadInteger(name);
  }

  TTempSettings temp;
  TRecordingMessenger messages;
  int screenWidth = 1024;
  bool fontAvailable = true;
  bool tickDontShow = false;
  int fontWarnings = 0;
};

// Builds the expected columns from the built-ins. Reading copies each stored colour into both the
// colour in force and the kept Hi colour, so the Hi fields are expected to equal them.
void ExpectBuiltIn(const TColumns& cols, int set) {
  TColumns builtIn;
  LoadDefaultColumns(set, builtIn);
  ASSERT_EQ(cols.Count(), builtIn.Count());
  for (int i = 0; i < cols.Count(); ++i) {
    TColProperty expected = builtIn.Items(i);
    // Reading gives the stored colours to both the colours in force and the kept ones.
    expected.ColorHi = expected.Color;
    expected.FontColHi = expected.FontCol;
    EXPECT_EQ(cols.Items(i), expected) << "set " << set << " column " << i;
  }
}

TEST_F(OptionsManagerTest, FirstStartCreatesTheFileWithBothSetsAsTheBuiltIns) {
  Worksheets w;
  w.cols[0].Items(0).Width = 99;  // what the worksheets show does not matter for a new file
  auto m = Make(w);
  EXPECT_EQ(m->OptionsFileName, temp.UserDir() + "/Options.Dat");
  ASSERT_FALSE(std::filesystem::exists(m->OptionsFileName));
  m->StartUp();
  EXPECT_TRUE(messages.Messages.empty());
  EXPECT_FALSE(m->OptionsError);
  EXPECT_TRUE(std::filesystem::exists(m->OptionsFileName));
  // A stored value of 0 selects the "Default" set.
  EXPECT_EQ(Stored("Options"), 0);
  EXPECT_EQ(m->CurrentSet, 0);
  for (int set = 0; set < 2; ++set) {
    Worksheets fresh;
    for (auto& c : fresh.cols)
      for (int i = 0; i < c.Count(); ++i) c.Items(i) = TColProperty{};
    auto r = ReadOptionsSet(m->OptionsFileName, set, fresh.Refs());
    ASSERT_TRUE(r.Ok) << "set " << set;
    for (int i = 0; i < 5; ++i) ExpectBuiltIn(fresh.cols[i], i);
    EXPECT_EQ(r.Grid, w.grid.Settings);
  }
  for (int i = 0; i < 5; ++i) ExpectBuiltIn(w.cols[i], i);  // loaded back from the file
}

TEST_F(OptionsManagerTest, ChangedUserSetSurvivesARestartAndDefaultStaysBuiltIn) {
  {
    Worksheets w;
    auto m = Make(w);
    m->StartUp();
    m->SelectSet(1);
    w.cols[0].Items(2).Title = "Ref.";
    w.cols[0].Items(2).Width = 77;
    w.cols[3].Items(4).Visible = false;
    // Moves the column in place 0 ("No.") to place 3. Columns 1 to 3 shift down one, so "Ref."
    // goes from place 2 to place 1.
    w.cols[0].MoveVisible(0, 3);
    w.grid.Settings = TGridSettings{0x00112233u, "DejaVu Sans", 11, fsBold | fsItalic};
    m->SaveSet(1);
    // Stores set 1 as the current set, so the restart selects it.
    m->StoreCurrentSet();
    EXPECT_FALSE(m->OptionsError);
  }
  Worksheets w;
  auto m = Make(w);
  m->StartUp();
  EXPECT_EQ(m->CurrentSet, 1);
  EXPECT_EQ(w.cols[0].Items(3).Title, "No.");  // moved to the fourth place
  EXPECT_EQ(w.cols[0].Items(1).Title, "Ref.");
  EXPECT_EQ(w.cols[0].Items(1).Width, 77);
  // Writing turns widths into default widths, so the stored 77 also comes back as DefaultWidth.
  EXPECT_EQ(w.cols[0].Items(1).DefaultWidth, 77);
  EXPECT_FALSE(w.cols[3].Items(4).Visible);
  EXPECT_EQ(w.grid.Settings, (TGridSettings{0x00112233u, "DejaVu Sans", 11, fsBold | fsItalic}));
  // Changing the "User" set left the "Default" set with its built-in columns and the Arial font.
  m->SelectSet(0);
  for (int i = 0; i < 5; ++i) ExpectBuiltIn(w.cols[i], i);
  EXPECT_EQ(w.grid.Settings.FontName, "Arial");
  EXPECT_TRUE(messages.Messages.empty());
}

TEST_F(OptionsManagerTest, EveryOptionReadsTrueOnAnEmptyStoreAndIsWritten) {
  Worksheets w;
  auto m = Make(w);
  // No option exists yet. GetOption on a missing value returns true and writes 1, as the next
  // check shows.
  for (int i = 0; i < OptionCount; ++i) {
    EXPECT_FALSE(Stored(OptionValueNames[i]).has_value());
    EXPECT_TRUE(m->GetOption(i)) << OptionValueNames[i];
    EXPECT_EQ(Stored(OptionValueNames[i]), 1) << OptionValueNames[i];
  }
  m->SetOption(optAutoBak, false);
  EXPECT_FALSE(m->GetOption(optAutoBak));
  EXPECT_EQ(Stored("AutoBak"), 0);
  EXPECT_TRUE(m->GetOption(optBalanceEndDay));
  // Indexes outside 0..OptionCount-1 return false.
  EXPECT_FALSE(m->GetOption(OptionCount));  // no such option, nothing written
  EXPECT_FALSE(m->GetOption(-1));
}

TEST_F(OptionsManagerTest, WindowPlacementFirstUseMaximizedAndMinimized) {
  Worksheets w;
  auto m = Make(w);
  // With an empty store the designed bounds (X 10, height 480) are written and the window is not
  // maximized.
  m->RestoreWindow();  // first use: the designed bounds are written
  EXPECT_EQ(Stored("WindowState"), 0);
  EXPECT_EQ(Stored("WindowX"), 10);
  EXPECT_EQ(Stored("WindowHeight"), 480);
  EXPECT_FALSE(w.window.Maximized);

  w.window.Bounds = {50, 60, 900, 700};
  m->StoreWindow();
  w.window.State = TWindowShowState::Maximized;
  // After maximizing, the stored X and width are still the normal bounds stored before (50 and
  // 900), not the 0, 0, 1920, 1080 the window reports.
  w.window.Bounds = {0, 0, 1920, 1080};  // what Qt may report while maximized
  m->StoreWindow();
  EXPECT_EQ(Stored("WindowState"), 2);
  EXPECT_EQ(Stored("WindowX"), 50);
  EXPECT_EQ(Stored("WindowWidth"), 900);

  w.window.State = TWindowShowState::Minimized;
  m->StoreWindow();
  // After minimizing, the stored state is still 2 (maximized).
  EXPECT_EQ(Stored("WindowState"), 2);

  Worksheets next;
  auto again = Make(next);
  again->RestoreWindow();
  // The next start gets the normal bounds back and maximizes over them.
  EXPECT_EQ(next.window.Bounds, (TWindowBounds{50, 60, 900, 700}));
  EXPECT_TRUE(next.window.Maximized);
}

TEST_F(OptionsManagerTest, ScreenSizeSwitchesOptionsFiles) {
  Worksheets w;
  // At 800 wide the manager uses Options.Dat. At 640 CheckScreenSize switches to Options640.Dat,
  // creates it and reloads the columns, so the unsaved width of 61 becomes the built-in 50. It
  // returns true only when it switched, so a second call at the same width returns false.
  screenWidth = 800;
  auto m = Make(w);
  m->StartUp();
  w.cols[1].Items(0).Width = 61;  // not stored: a reload would undo it
  EXPECT_FALSE(m->CheckScreenSize());
  EXPECT_EQ(w.cols[1].Items(0).Width, 61);

  screenWidth = 640;
  EXPECT_TRUE(m->CheckScreenSize());
  EXPECT_EQ(m->OptionsFileName, temp.UserDir() + "/Options640.Dat");
  EXPECT_TRUE(std::filesystem::exists(m->OptionsFileName));
  EXPECT_EQ(w.cols[1].Items(0).Width, 50);
  EXPECT_FALSE(m->CheckScreenSize());
  EXPECT_TRUE(messages.Messages.empty());

  Worksheets small;
  auto m640 = Make(small);
  // A manager created while the screen is 640 wide picks Options640.Dat from the start.
  EXPECT_EQ(m640->OptionsFileName, temp.UserDir() + "/Options640.Dat");
}

TEST_F(OptionsManagerTest, ColoursFollowTheDisplayMode) {
  {
    Worksheets w;
    auto m = Make(w);
    m->StartUp();
  }
  Worksheets w16;
  // In 16-colour mode each column read gets a clWindow background and a text colour that depends
  // on its data link, as the table lists.
  auto m16 = Make(w16, cm16Colour);
  m16->StartUp();
  struct Case {
    int sheet, column;
    TColor background, text;
  } cases[] = {
      {0, 0, clWindow, clWindowText},  // "No.", link 0
      {0, 9, clWindow, clGreen},       // "Income", link 9
      {0, 10, clWindow, clRed},
      {0, 11, clWindow, clBlue},
      {1, 4, clWindow, clBlue},   // "% of Total", link 4
      {3, 4, clWindow, clBlue},   // "Difference", link 4
      {3, 5, clWindow, clGreen},  // "% of Total Income", link 5
      {3, 6, clWindow, clRed},
      {4, 0, clWindow, clWindowText},
      {4, 3, clWindow, clBlue},
  };
  for (const Case& c : cases) {
    const TColProperty& col = w16.cols[c.sheet].Items(c.column);
    EXPECT_EQ(col.Color, c.background) << c.sheet << "/" << c.column;
    EXPECT_EQ(col.FontCol, c.text) << c.sheet << "/" << c.column;
  }
  EXPECT_EQ(w16.cols[0].Items(9).ColorHi, PaletteRGB(185, 255, 192));  // the stored colour is kept

  Worksheets w256;
  auto m256 = Make(w256, cmPalette256);
  m256->StartUp();
  const TColProperty& income = w256.cols[0].Items(9);
  // In 256-colour mode the colours in force are palette entries, while ColorHi still holds the
  // stored RGB colour.
  EXPECT_EQ(income.Color, PaletteColour(38));
  EXPECT_EQ(income.FontCol, PaletteColour(39));
  EXPECT_EQ(income.ColorHi, PaletteRGB(185, 255, 192));  // the stored colour is kept
  EXPECT_TRUE(messages.Messages.empty());
}

TEST_F(OptionsManagerTest, DamagedFileGivesTheReadingMessageAndStandardColoursOnAPalette) {
  Worksheets w;
  auto m = Make(w, cmPalette256);
  std::filesystem::create_directories(temp.UserDir());
  // Puts plain text where the compound file should be. StartUp finds a file and so does not make a
  // new one, the read fails, and exactly one error message is shown.
  std::ofstream(m->OptionsFileName) << "not a compound file";
  m->StartUp();  // the file exists, so it is not made anew
  EXPECT_TRUE(m->OptionsError);
  ASSERT_EQ(messages.Messages.size(), 1u);
  EXPECT_EQ(messages.Messages[0].first, TMsgKind::Error);
  EXPECT_EQ(messages.Messages[0].second, MsgOptionsReadError);
  // After the failed read on a palette display, the columns get the standard colours.
  EXPECT_EQ(w.cols[0].Items(9).Color, clWindow);
  EXPECT_EQ(w.cols[0].Items(9).FontCol, clGreen);

  messages.Messages.clear();
  // The file is still not a compound file, so saving reports the write error.
  m->SaveSet(1);
  ASSERT_EQ(messages.Messages.size(), 1u);
  EXPECT_EQ(messages.Messages[0].second, MsgOptionsWriteError);
}

TEST_F(OptionsManagerTest, ShortStreamKeepsWhatWasReadBeforeIt) {
  Worksheets w;
  auto m = Make(w);
  m->StartUp();
  m->SelectSet(1);
  w.cols[0].Items(0).Title = "Number";
  w.cols[4].Items(0).Title = "Cat";
  m->SaveSet(1);
  m->StoreCurrentSet();
  {
    cfb::Storage root, user;
    ASSERT_EQ(cfb::Storage::openFile(m->OptionsFileName, cfb::OpenMode::ReadWrite, root), cfb::Result::Ok);
    ASSERT_EQ(root.openStorage("User", user), cfb::Result::Ok);
    cfb::Stream s;
    ASSERT_EQ(user.openStream("GroupColumns", s), cfb::Result::Ok);
    // Cuts GroupColumns to three 68-byte records. Reading stops at this stream: worksheet 0 keeps
    // the "Number" read before it, worksheet 4 keeps its built-in "Category", and the grid record
    // is never applied (Sets stays 0). These objects go out of scope before the restart opens the
    // file.
    ASSERT_EQ(s.setSize(68 * 3), cfb::Result::Ok);
  }
  Worksheets fresh;
  auto again = Make(fresh);
  again->StartUp();
  EXPECT_TRUE(again->OptionsError);
  EXPECT_EQ(fresh.cols[0].Items(0).Title, "Number");
  EXPECT_EQ(fresh.cols[4].Items(0).Title, "Category");  // never reached
  EXPECT_EQ(fresh.grid.Sets, 0);
  ASSERT_EQ(messages.Messages.size(), 1u);
  EXPECT_EQ(messages.Messages[0].second, MsgOptionsReadError);
}

// Writes one little-endian value of Size bytes into a stream of the "User" set.
void PatchUserSet(const std::string& file, const char* stream, std::size_t offset, std::uint32_t value, int size) {
  cfb::Storage root, user;
  ASSERT_EQ(cfb::Storage::openFile(file, cfb::OpenMode::ReadWrite, root), cfb::Result::Ok);
  ASSERT_EQ(root.openStorage("User", user), cfb::Result::Ok);
  cfb::Stream s;
  ASSERT_EQ(user.openStream(stream, s), cfb::Result::Ok);
  ASSERT_EQ(s.seek(std::int64_t(offset), cfb::SeekOrigin::Begin), cfb::Result::Ok);
  std::uint8_t bytes[4];
  for (int i = 0; i < 4; ++i) bytes[i] = std::uint8_t(value >> (8 * i));
  ASSERT_EQ(s.write(bytes, std::size_t(size)), cfb::Result::Ok);
  ASSERT_EQ(root.flush(), cfb::Result::Ok);
}

TEST_F(OptionsManagerTest, ValueOutOfRangeGivesThatWorksheetItsBuiltInColumnsAlone) {
  // A user set whose every worksheet differs from the built-ins, stored and kept aside.
  const TGridSettings storedGrid{0x00112233u, "DejaVu Sans", 11, fsBold};
  std::string optionsFile;
  Worksheets stored;
  {
    auto m = Make(stored);
    m->StartUp();
    m->SelectSet(1);
    for (int i = 0; i < 5; ++i) {
      stored.cols[i].Items(0).Title = "Sheet " + std::to_string(i);
      stored.cols[i].Items(0).Width = 45;
    }
    stored.cols[0].MoveVisible(0, 3);
    stored.grid.Settings = storedGrid;
    m->SaveSet(1);
    m->StoreCurrentSet();
    // Reading the set back makes stored.cols hold what a read produces, such as default widths
    // equal to widths, so the comparisons below are like for like.
    m->LoadSet();  // what the worksheets hold after reading the set back
    ASSERT_FALSE(m->OptionsError);
    optionsFile = m->OptionsFileName;
  }
  const std::string good = temp.Path("good.dat");
  // Kept aside so each damage case starts from the undamaged file.
  std::filesystem::copy_file(optionsFile, good);

  // Sentinel values for the sheet field, outside the worksheet range 0..4.
  enum { Grid = -1, None = -2 };
  struct Damage {
    const char* what;
    int sheet;  // worksheet 0..4, the grid record, or no damage
    int column;
    std::size_t offset;  // in the 68-byte column record or the grid record
    int size;
    std::uint32_t value;
  } cases[] = {
      {"nothing damaged", None, 0, 0, 0, 0},
      {"max width near the int32 limit", 0, 4, 40, 4, 0x7FFFFFFFu},
      {"max width of a hidden column", 0, 6, 40, 4, 0x40000000u},
      {"negative stored width", 1, 0, 44, 4, std::uint32_t(-5)},
      {"stored width beyond any column", 1, 3, 44, 4, 5000},
      {"min width above max width", 2, 1, 36, 4, 150},
      {"data link past the row texts", 3, 2, 52, 4, 99},
      {"one data link twice", 3, 0, 52, 4, 1},
      {"sort code of no column", 4, 1, 48, 4, 77},
      {"background colour of no kind", 0, 11, 60, 4, 0x12345678u},
      {"system colour number past the last", 1, 2, 56, 4, 0xFF000040u},
      {"palette entry past the palette", 2, 4, 60, 4, 0x01000100u},
      {"alignment past centred", 2, 0, 66, 1, 9},
      {"grid font size", Grid, 0, 260, 4, 100000},
      {"negative grid font size", Grid, 0, 260, 4, std::uint32_t(-8)},
      {"grid line colour", Grid, 0, 0, 4, 0x7F000000u},
  };
  for (const Damage& d : cases) {
    SCOPED_TRACE(d.what);
    // Each case patches one value at column*68 + offset; column 4 with offset 40 gives byte 312.
    std::filesystem::copy_file(good, optionsFile, std::filesystem::copy_options::overwrite_existing);
    if (d.sheet == Grid)
      PatchUserSet(optionsFile, "GridProperties", d.offset, d.value, d.size);
    else if (d.sheet != None)
      PatchUserSet(optionsFile, OptionsStreamNames[d.sheet], std::size_t(d.column) * 68 + d.offset, d.value,
                   d.size);
    // The worksheets hold something else before the load, as after showing the other set.
    Worksheets w;
    for (auto& c : w.cols)
      for (int i = 0; i < c.Count(); ++i) c.Items(i).Title = "other set";
    messages.Messages.clear();
    auto m = Make(w);
    m->StartUp();
    EXPECT_EQ(m->CurrentSet, 1);
    // Out-of-range values are treated as damage, not a failure: no error flag and no message.
    EXPECT_FALSE(m->OptionsError);
    EXPECT_TRUE(messages.Messages.empty());
    for (int i = 0; i < 5; ++i) {
      // Only the damaged worksheet falls back to its built-in columns; the others keep their
      // stored columns.
      if (i == d.sheet)
        ExpectBuiltIn(w.cols[i], i);
      else
        EXPECT_EQ(w.cols[i], stored.cols[i]) << "worksheet " << i;
      // Even with a max width such as 0x7FFFFFFF in the file, the sum of max widths stays within
      // Count()*MaxColumnWidth.
      EXPECT_LE(w.cols[i].MaxWidthSum(), w.cols[i].Count() * MaxColumnWidth) << "worksheet " << i;
    }
    if (d.sheet == Grid)
      EXPECT_EQ(w.grid.Sets, 0);  // the grid keeps the look it has
    else
      EXPECT_EQ(w.grid.Settings, storedGrid);
  }
}

TEST_F(OptionsManagerTest, UnwritableFolderGivesTheCreateAndWriteMessages) {
  Worksheets w;
  TOptionsEnvironment env;
  env.InstDir = temp.Path("inst");
  // A folder under /proc cannot be created. StartUp reports the create failure first, then the
  // write error, and the read error last; other messages may come in between, hence the lower
  // bound of 3.
  env.UserDataDir = "/proc/no-such-folder";
  env.RegisterFileType = [] {};
  env.Messenger = &messages;
  TOptionsManager m(env);
  m.Columns = w.Refs();
  m.StartUp();
  ASSERT_GE(messages.Messages.size(), 3u);
  EXPECT_EQ(messages.Messages[0].second, MsgCreateFileFailed);
  EXPECT_EQ(messages.Messages[1].second, MsgOptionsWriteError);
  EXPECT_EQ(messages.Messages.back().second, MsgOptionsReadError);
  EXPECT_TRUE(m.OptionsError);
}

TEST_F(OptionsManagerTest, MissingInstallationFolderIsReported) {
  // The constructor reads QB_DATA_DIR, so the variable is set only around the construction.
  setenv("QB_DATA_DIR", "/nonexistent", 1);
  TOptionsEnvironment env;
  env.UserDataDir = temp.UserDir();
  env.RegisterFileType = [] {};
  env.Messenger = &messages;
  TOptionsManager m(env);
  unsetenv("QB_DATA_DIR");
  // Built from the source tree, the data folder is found there; only without it the message shows.
  if (m.InstDir.empty()) {
    ASSERT_EQ(messages.Messages.size(), 1u);
    EXPECT_EQ(messages.Messages[0].second, MsgNoInstDir);
  } else {
    EXPECT_TRUE(std::filesystem::exists(m.InstDir + "/quimbelbooks.desktop")) << m.InstDir;
    EXPECT_TRUE(messages.Messages.empty());
  }
  // The example folder is made under the user data folder.
  EXPECT_EQ(m.WizardFolder(), m.InstDir + "/Wizard Files");
  EXPECT_TRUE(std::filesystem::is_directory(m.ExampleFolder()));
  EXPECT_EQ(m.ExampleFolder(), temp.UserDir() + "/Books/Example Files");
}

TEST_F(OptionsManagerTest, FontWarningAndWelcomeFollowTheirOptions) {
  Worksheets w;
  auto m = Make(w);
  // A warning appears only while the font is missing and optFontWarn is set. Ticking "don't show"
  // clears the option, so the fourth call shows nothing.
  m->CheckFont();  // the font is there
  EXPECT_EQ(fontWarnings, 0);

  fontAvailable = false;
  m->CheckFont();
  EXPECT_EQ(fontWarnings, 1);
  EXPECT_TRUE(m->GetOption(optFontWarn));
  tickDontShow = true;
  m->CheckFont();
  EXPECT_EQ(fontWarnings, 2);
  EXPECT_FALSE(m->GetOption(optFontWarn));
  m->CheckFont();
  EXPECT_EQ(fontWarnings, 2);

  // WelcomeWanted passes on the welcome callback's 3 while optShowWelcome is set, and returns -1
  // once it is cleared.
  EXPECT_EQ(m->WelcomeWanted(), 3);
  m->SetOption(optShowWelcome, false);
  EXPECT_EQ(m->WelcomeWanted(), -1);
}

}  // namespace
