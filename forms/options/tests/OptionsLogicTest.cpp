// The Options dialog's rules on a real book file and a real options file, without a window.
#include "OptionsLogic.h"

#include <gtest/gtest.h>

#include <QTemporaryDir>
#include <memory>

#include "BookLists.h"
#include "DefaultColumnSets.h"
#include "FileManager.h"
#include "OptionsManager.h"
#include "PasswordGate.h"
#include "ScriptedPrompts.h"
#include "SettingsStore.h"
#include "TransList.h"

namespace {

class TFakeGrid : public TOptionsGrid {
 public:
  TGridSettings Settings{0x00808080u, "Arial", 8, 0};
  TGridSettings Appearance() const override { return Settings; }
  void SetAppearance(const TGridSettings& s) override { Settings = s; }
};

// The password question answered from a script, counting how often it was asked.
class TCountingAsker : public TPasswordAsker {
 public:
  bool Answer = true;
  int Asked = 0;
  bool AskPassword(const std::string&) override {
    ++Asked;
    return Answer;
  }
  bool AskNewPassword(std::string&) override { return false; }
};

class OptionsLogicTest : public ::testing::Test {
 protected:
  void SetUp() override {
    SetSettingsStoreFile((dir.path() + "/settings.conf").toStdString());
    book = (dir.path() + "/book.qbk").toStdString();
    {
      TBookLists tmp;
      TFileManager maker(tmp, prompts);
      ASSERT_TRUE(maker.NewFile(book));
      maker.Close(true, false);
    }
    OpenBook();
    options = MakeOptions();
    UseOpenBalInSel = false;
    IncludeDisabledInCalc = NewTransDisabled = BalanceEndDay = true;
  }
  void TearDown() override {
    if (file) file->Close(true, false);
    SetSettingsStoreFile({});
  }

  void OpenBook() {
    if (file) file->Close(true, false);
    file = std::make_unique<TFileManager>(lists, prompts);
    file->AutoBackup = false;
    ASSERT_TRUE(file->Open(book, true));
  }

  // A manager as the program makes one at start-up, over the same options file and settings.
  std::unique_ptr<TOptionsManager> MakeOptions() {
    TOptionsEnvironment env;
    env.InstDir = (dir.path() + "/inst").toStdString();
    env.UserDataDir = (dir.path() + "/user").toStdString();
    env.ScreenWidth = [] { return 1024; };
    env.RegisterFileType = [] {};
    env.FontAvailable = [] { return true; };
    env.Messenger = &prompts;
    for (int i = 0; i < 5; ++i) LoadDefaultColumns(i, cols[i]);
    auto m = std::make_unique<TOptionsManager>(env);
    for (int i = 0; i < 5; ++i) m->Columns[std::size_t(i)] = &cols[i];
    m->Grid = &grid;
    m->StartUp();
    return m;
  }

  TOptionsLogic Logic() {
    TOptionsContext c;
    c.Options = options.get();
    c.File = file.get();
    c.Prompts = &prompts;
    c.CheckPassword = [this](int op) {
      TFileProtection p;
      p.Password = file->Settings.Password;
      p.ProtectWorksheet = file->Settings.ProtectWorksheet;
      p.ProtectEditing = file->Settings.ProtectEditing;
      return CheckPassword(op, p, asker);
    };
    c.RedrawWorksheet = [this] { ++redraws; };
    c.SetGradients = [this](bool on) { gradients = on; };
    c.UnsavedSettings = &unsaved;
    return TOptionsLogic(c);
  }

  QTemporaryDir dir;
  std::string book;
  TScriptedPrompts prompts;
  TBookLists lists;
  std::unique_ptr<TFileManager> file;
  TColumns cols[5];
  TFakeGrid grid;
  std::unique_ptr<TOptionsManager> options;
  TCountingAsker asker;
  bool unsaved = false;
  bool gradients = false;
  int redraws = 0;
};

TEST_F(OptionsLogicTest, PasswordAndWorksheetPagesAskTheGateOnlyWhenTheFileNeedsIt) {
  struct Case {
    const char* password;
    bool protectWorksheet;
    int page;
    bool asks;
  } cases[] = {
      {"", false, opPassword, false},     // no password: the page opens at once
      {"", false, opWorksheet, false},
      {"abc", false, opPassword, true},   // a password always guards its own page
      {"abc", false, opWorksheet, false}, // the worksheet only when it is protected
      {"abc", true, opWorksheet, true},
      {"abc", true, opGeneral, false},
      {"abc", true, opFile, false},
  };
  for (const Case& c : cases) {
    file->Settings.Password = c.password;
    file->Settings.ProtectWorksheet = c.protectWorksheet;
    TOptionsLogic l = Logic();
    l.Load();
    asker.Asked = 0;
    asker.Answer = false;
    EXPECT_EQ(l.MayOpen(c.page), !c.asks) << c.password << " page " << c.page;
    EXPECT_EQ(l.MaySelectPage(c.page), !c.asks) << c.password << " page " << c.page;
    EXPECT_EQ(asker.Asked, c.asks ? 2 : 0) << c.password << " page " << c.page;
  }
}

TEST_F(OptionsLogicTest, PasswordProtectionsAndCommentReachTheFile) {
  TOptionsLogic l = Logic();
  l.Load();
  EXPECT_EQ(l.ChangeCaption(), "Create a new Password");
  EXPECT_FALSE(l.ProtectionEnabled());
  EXPECT_FALSE(l.ClearEnabled());
  l.NewPassword("Secret1234");  // ten characters: the file keeps eight
  EXPECT_EQ(l.ChangeCaption(), "Change Password");
  EXPECT_TRUE(l.ProtectionEnabled());
  l.Protections[prEditing] = true;
  l.Protections[prWorksheet] = true;
  EXPECT_FALSE(l.ClearEnabled());  // not while a protection is ticked
  l.EditComment(std::string(300, 'x'));
  EXPECT_EQ(l.Comment.size(), 255u);
  l.EditComment("Books of the corner shop");
  l.Ok();

  OpenBook();  // read back from the file itself
  EXPECT_EQ(file->Settings.Password, "Secret12");
  EXPECT_TRUE(file->Settings.ProtectEditing);
  EXPECT_TRUE(file->Settings.ProtectWorksheet);
  EXPECT_FALSE(file->Settings.ProtectOpening);
  EXPECT_FALSE(file->Settings.ProtectReports);
  EXPECT_EQ(file->ReadComment(), "Books of the corner shop");

  // A protection alone is a change of the file settings too.
  TOptionsLogic p = Logic();
  p.Load();
  p.Protections[prReports] = true;
  p.Ok();
  OpenBook();
  EXPECT_TRUE(file->Settings.ProtectReports);
  EXPECT_EQ(file->Settings.Password, "Secret12");

  // Clearing: asked first; No keeps the password, Yes clears it.
  TOptionsLogic c = Logic();
  c.Load();
  c.Protections = {};
  prompts.Answers = {mbNo, mbYes};
  c.ClearPassword();
  EXPECT_EQ(c.PendingPassword, "Secret12");
  c.ClearPassword();
  EXPECT_EQ(c.PendingPassword, "");
  EXPECT_TRUE(prompts.Saw(MsgClearPassword));
  c.Ok();
  OpenBook();
  EXPECT_EQ(file->Settings, TFileSettings{});
}

TEST_F(OptionsLogicTest, ReadOnlyFileKeepsTheChangesInMemoryAndSaysSo) {
  file->ReadOnly = true;
  TOptionsLogic l = Logic();
  l.Load();
  l.NewPassword("pw");
  l.Ok();
  EXPECT_TRUE(prompts.Saw(MsgReadOnlyOptions));
  EXPECT_EQ(file->Settings.Password, "pw");
  file->ReadOnly = false;
  OpenBook();
  EXPECT_EQ(file->Settings.Password, "");

  // Nothing of the file changed: no message.
  prompts.ClearShown();
  file->ReadOnly = true;
  TOptionsLogic u = Logic();
  u.Load();
  u.Ok();
  EXPECT_FALSE(prompts.Saw(MsgReadOnlyOptions));
}

TEST_F(OptionsLogicTest, GeneralOptionsAreStoredAndTheAnswerSaysWhatToRecompute) {
  struct Case {
    const char* what;
    std::function<void(TGeneralOptions&)> change;
    int answer;
  } cases[] = {
      {"nothing", [](TGeneralOptions&) {}, oaRefresh},
      {"no auto backup", [](TGeneralOptions& g) { g.AutoBak = false; }, oaRefresh},
      {"new transaction date", [](TGeneralOptions& g) { g.NewTransDate = false; }, oaRefresh},
      {"new transactions unreconciled", [](TGeneralOptions& g) { g.NewTransDisabled = false; }, oaRefresh},
      {"include disabled", [](TGeneralOptions& g) { g.IncludeDisabled = false; }, oaRecalc},
      {"balance at day end", [](TGeneralOptions& g) { g.BalanceEndDay = false; }, oaRecalc},
      {"opening balances in selections", [](TGeneralOptions& g) { g.UseOpenBalInSel = true; }, oaSelBalance},
  };
  for (const Case& c : cases) {
    for (int i = 0; i < OptionCount; ++i) options->SetOption(i, true);
    UseOpenBalInSel = false;
    IncludeDisabledInCalc = NewTransDisabled = BalanceEndDay = true;
    TOptionsLogic l = Logic();
    l.Load();
    c.change(l.General);
    const TGeneralOptions chosen = l.General;
    EXPECT_EQ(l.Ok(), c.answer) << c.what;
    // What the next dialog shows is what was chosen, read back from where it is kept.
    TOptionsLogic again = Logic();
    again.Load();
    EXPECT_EQ(again.General, chosen) << c.what;
    EXPECT_EQ(options->GetOption(optIncludeDisabledInCalc), chosen.IncludeDisabled) << c.what;
    EXPECT_EQ(options->GetOption(optNewTransDisabled), chosen.NewTransDisabled) << c.what;
    EXPECT_EQ(options->GetOption(optBalanceEndDay), chosen.BalanceEndDay) << c.what;
    EXPECT_EQ(options->GetOption(optNewTransDate), chosen.NewTransDate) << c.what;
    EXPECT_EQ(file->AutoBackup, chosen.AutoBak) << c.what;  // the open file follows at once
  }
}

TEST_F(OptionsLogicTest, WorksheetSetSavedAsUserSurvivesARestartOfTheOptionsManager) {
  TOptionsLogic l = Logic();
  l.Load();
  EXPECT_EQ(l.SetChoice, 0);
  EXPECT_FALSE(l.ApplyEnabled);
  l.ChangeGrid({0x000000FFu, "DejaVu Sans", 11, fsBold});
  EXPECT_EQ(l.SetChoice, -1);
  EXPECT_TRUE(l.SaveEnabled);
  EXPECT_TRUE(l.ApplyEnabled);
  cols[0].Items(2).Visible = false;  // as the column editor leaves it
  l.SaveAsUser();
  EXPECT_EQ(l.SetChoice, 1);
  EXPECT_FALSE(l.SaveEnabled);
  EXPECT_EQ(grid.Settings.FontName, "DejaVu Sans");
  l.Ok();

  // A new start: the user set is in force, with its font, colour and hidden column.
  grid.Settings = {0x00808080u, "Arial", 8, 0};
  options = MakeOptions();
  EXPECT_EQ(options->CurrentSet, 1);
  EXPECT_EQ(grid.Settings, (TGridSettings{0x000000FFu, "DejaVu Sans", 11, fsBold}));
  EXPECT_FALSE(cols[0].Items(2).Visible);

  // Choosing the default set and applying it brings the built-ins back, and that choice is kept.
  TOptionsLogic d = Logic();
  d.Load();
  EXPECT_EQ(d.SetChoice, 1);
  d.ChooseSet(1);
  EXPECT_FALSE(d.ApplyEnabled);  // the set in force: nothing to apply
  d.ChooseSet(0);
  EXPECT_TRUE(d.ApplyEnabled);
  d.Apply();
  EXPECT_TRUE(cols[0].Items(2).Visible);
  EXPECT_EQ(grid.Settings.FontName, "Arial");
  EXPECT_EQ(d.Grid, grid.Settings);  // the dialog's controls follow the grid
  EXPECT_GT(redraws, 0);
  options = MakeOptions();
  EXPECT_EQ(options->CurrentSet, 0);
}

TEST_F(OptionsLogicTest, UnsavedSettingsClearTheRadioGroupAndOkAppliesTheDialogFont) {
  unsaved = true;  // columns dragged in the worksheet
  TOptionsLogic l = Logic();
  l.Load();
  EXPECT_EQ(l.SetChoice, -1);
  EXPECT_TRUE(l.SaveEnabled);
  l.ChangeGrid({0x00FF0000u, "Arial", 14, 0});
  l.Ok();
  EXPECT_EQ(grid.Settings.FontSize, 14);
  EXPECT_TRUE(unsaved);  // still saved in neither set
  // Choosing a set while unsaved settings are in force may apply even the set named current.
  TOptionsLogic s = Logic();
  s.Load();
  s.ChooseSet(options->CurrentSet);
  EXPECT_TRUE(s.ApplyEnabled);
  s.Apply();
  EXPECT_FALSE(unsaved);
  EXPECT_EQ(grid.Settings.FontSize, 8);
}

TEST_F(OptionsLogicTest, SavingRefusedWhenTheOptionsFileIsInErrorAndDefaultSaveWritesSetZero) {
  TOptionsLogic l = Logic();
  l.Load();
  l.ChangeGrid({0x0000FF00u, "Arial", 12, 0});
  options->OptionsError = true;
  l.SaveAsUser();
  EXPECT_TRUE(prompts.Saw(MsgSaveOptionsError));
  EXPECT_EQ(l.SetChoice, -1);
  options->OptionsError = false;

  // The hidden button writes what is in force into the default set.
  grid.Settings = {0x0000FF00u, "Arial", 12, 0};
  l.SaveDefault();
  EXPECT_TRUE(prompts.Saw(MsgDefaultOptionsSaved));
  grid.Settings = {};
  options = MakeOptions();
  EXPECT_EQ(options->CurrentSet, 0);
  EXPECT_EQ(grid.Settings.FontSize, 12);
}

TEST_F(OptionsLogicTest, GradientOptionTakesEffectAndIsStoredAtOnce) {
  TOptionsLogic l = Logic();
  l.Load();
  l.SetGradientOption(false);
  EXPECT_FALSE(gradients);
  EXPECT_FALSE(options->GetOption(optGradients));  // even if the dialog is cancelled now
}

}  // namespace
