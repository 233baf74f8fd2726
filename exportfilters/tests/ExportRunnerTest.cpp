// One export end to end: filter indexes, the option dialog's answer, messages, and failures that
// must leave no file behind.
#include <gtest/gtest.h>

#include <csignal>
#include <sys/resource.h>

#include "ExportFixture.h"
#include "ExportRunner.h"
#include "TestFiles.h"

namespace {

// Answers the option dialog from a script and records what the export showed.
struct TFakeUI : TExportUI {
  // When false, ChooseSections reports the dialog as cancelled and leaves the caller's Choice
  // untouched.
  bool Accept = true;
  // Section bits copied into Choice when the dialog is accepted; esAll unless a test sets another
  // answer.
  unsigned Answer = esAll;
  // Counts dialog openings, so a test can check that an index which exports nothing never asked
  // anything.
  int Dialogs = 0;
  TExportKind DialogKind = ekText;
  bool NoteShown = false;
  // Every message the export showed, in order; each finished or failed export below is expected to
  // show exactly one.
  std::vector<std::pair<TMsgKind, std::string>> Messages;

  bool ChooseSections(TExportKind Kind, bool ShowSelectionNote, unsigned& Choice) override {
    ++Dialogs;
    DialogKind = Kind;
    NoteShown = ShowSelectionNote;
    if (Accept) Choice = Answer;
    return Accept;
  }
  void ShowMessage(TMsgKind Kind, const std::string& Text) override { Messages.emplace_back(Kind, Text); }
};

TEST(ExportRunner, FilterIndexesOtherThanTextAndHtmlDoNothing) {
  TExportBook B;
  TTempDir Dir;
  // None of these indexes may open the dialog, show a message or write anything, and each call
  // must return false.
  for (int Index : {-1, 0, 1, 5}) {
    TFakeUI UI;
    EXPECT_FALSE(RunExport(Index, Dir.File("x"), B.Info(), UI));
    EXPECT_EQ(UI.Dialogs, 0);
    EXPECT_TRUE(UI.Messages.empty());
  }
  EXPECT_TRUE(std::filesystem::is_empty(Dir.Path));
  // Pins the exact filter string, including its leading bar, so any change to the list of kinds
  // shows up here.
  EXPECT_STREQ(ExportFilterText, "|Text file (*.TXT)|*.txt|HTML file (*.HTM)|*.htm|Excel Workbook (*.XLSX)|*.xlsx");
}

TEST(ExportRunner, DialogAnswerDecidesWhatIsWritten) {
  TExportBook B;
  TTempDir Dir;
  {
    TFakeUI UI;
    UI.Accept = false;
    // The argument of Info decides whether the dialog shows the selection note: true here, false
    // in the text case below.
    EXPECT_FALSE(RunExport(ekHtml, Dir.File("a.htm"), B.Info(true), UI));
    EXPECT_EQ(UI.DialogKind, ekHtml);
    EXPECT_TRUE(UI.NoteShown);
    EXPECT_TRUE(UI.Messages.empty());
    EXPECT_FALSE(std::filesystem::exists(Dir.File("a.htm")));
  }
  {
    TFakeUI UI;
    UI.Answer = esGroups;
    EXPECT_TRUE(RunExport(ekText, Dir.File("b.txt"), B.Info(false), UI));
    EXPECT_FALSE(UI.NoteShown);
    ASSERT_EQ(UI.Messages.size(), 1u);
    EXPECT_EQ(UI.Messages[0].first, TMsgKind::Information);
    EXPECT_EQ(UI.Messages[0].second, "Text file exported.");
    // rfind with position 0 is a starts-with test: with only esGroups chosen, the file begins with
    // the groups header.
    EXPECT_EQ(ReadAll(Dir.File("b.txt")).rfind("Group Number,", 0), 0u);
  }
  {
    TFakeUI UI;
    EXPECT_TRUE(RunExport(ekHtml, Dir.File("c.htm"), B.Info(), UI));
    EXPECT_EQ(UI.Messages.at(0).second, "HTML file exported.");
  }
  {
    // A workbook: a zip archive; its cells are read back in the qbtool and spreadsheet tests.
    TFakeUI UI;
    UI.Answer = esGroups | esCategories;
    EXPECT_TRUE(RunExport(ekXlsx, Dir.File("d.xlsx"), B.Info(), UI));
    EXPECT_EQ(UI.DialogKind, ekXlsx);
    EXPECT_EQ(UI.Messages.at(0).second, "Spreadsheet file exported.");
    // An xlsx workbook is a zip archive, and zip data begins with the bytes "PK".
    EXPECT_EQ(ReadAll(Dir.File("d.xlsx")).rfind("PK", 0), 0u);
  }
  {
    TFakeUI UI;
    // The folder "missing" does not exist, so the save fails with one Error message and creates
    // nothing.
    EXPECT_FALSE(RunExport(ekXlsx, Dir.File("missing/d.xlsx"), B.Info(), UI));
    ASSERT_EQ(UI.Messages.size(), 1u);
    EXPECT_EQ(UI.Messages[0].first, TMsgKind::Error);
    EXPECT_FALSE(std::filesystem::exists(Dir.File("missing/d.xlsx")));
  }
}

TEST(ExportRunner, OverwritesAnExistingFile) {
  TExportBook B;
  TTempDir Dir;
  std::string Name = Dir.File("old.txt");
  // Prefill with 100000 bytes, so output written without truncating the file would leave trailing
  // x's and fail the exact comparison below.
  std::ofstream(Name) << std::string(100000, 'x');
  // WriteExport skips the dialog and messages; esCategories alone gives the category table only,
  // with CRLF line ends and money as dollars with two decimals.
  ASSERT_TRUE(WriteExport(ekText, B.Info(), esCategories, Name).Written);
  EXPECT_EQ(ReadAll(Name), "Category Name,Kind,Total\r\n\"General Income\",\"Income\",$250.50\r\n"
                           "\"Wages\",\"Expense\",$80.00\r\n");
}

TEST(ExportRunner, UnwritablePathFailsWithItsMessageAndLeavesNoFile) {
  TExportBook B;
  TTempDir Dir;
  struct {
    TExportKind Kind;
    std::string Name;
    const char* Message;
  } Cases[] = {
      {ekText, Dir.File("missing/out.txt"), "An error was encountered while saving the text file."},
      {ekHtml, Dir.File("missing/out.htm"), "An error was encountered while saving the file."},
      {ekText, Dir.Path.string(), "An error was encountered while saving the text file."},  // a folder
  };
  for (const auto& C : Cases) {
    TFakeUI UI;
    EXPECT_FALSE(RunExport(C.Kind, C.Name, B.Info(), UI));
    ASSERT_EQ(UI.Messages.size(), 1u);
    EXPECT_EQ(UI.Messages[0].first, TMsgKind::Error);
    EXPECT_EQ(UI.Messages[0].second, C.Message);
  }
  EXPECT_TRUE(std::filesystem::is_empty(Dir.Path));
}

TEST(ExportRunner, FullDiskReportsDiskFull) {
  TExportBook B;
  // /dev/full refuses every write with "no space left"; it is not a regular file, so it is not removed.
  for (TExportKind Kind : {ekText, ekHtml}) {
    TExportResult R = WriteExport(Kind, B.Info(), esAll, "/dev/full");
    EXPECT_FALSE(R.Written);
    EXPECT_EQ(R.Kind, TMsgKind::Error);
    // Text and HTML exports report a full disk with the same message.
    EXPECT_EQ(R.Message, "Unable to save the text file: Disk is full");
  }
  EXPECT_TRUE(std::filesystem::exists("/dev/full"));
}

TEST(ExportRunner, FileThatStopsGrowingHalfWayIsRemoved) {
  // A file size limit makes the writes fail part way through, as a full disk would.
  TExportBook B;
  TTempDir Dir;
  std::string Name = Dir.File("big.htm");
  std::ofstream(Name) << "an older export";
  // Going past RLIMIT_FSIZE raises SIGXFSZ, which ends the process by default; ignoring it makes
  // the write fail instead, so the export sees an error.
  auto OldHandler = std::signal(SIGXFSZ, SIG_IGN);
  rlimit Old{};
  getrlimit(RLIMIT_FSIZE, &Old);
  rlimit Small = Old;
  // Only the soft limit drops to 1000 bytes, so restoring Old afterwards is allowed.
  Small.rlim_cur = 1000;
  ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &Small), 0);
  TExportResult R = WriteExport(ekHtml, B.Info(), esAll, Name);
  // Limit and handler are put back before the checks, so a failing expectation cannot leave later
  // tests with a 1000-byte limit.
  setrlimit(RLIMIT_FSIZE, &Old);
  std::signal(SIGXFSZ, OldHandler);
  EXPECT_FALSE(R.Written);
  EXPECT_EQ(R.Message, "Unable to save the text file: Disk is full");
  // The older file is gone as well: a failed export removes the target rather than leaving partial
  // or old contents.
  EXPECT_FALSE(std::filesystem::exists(Name));
}

TEST(ExportRunner, SectionListOfTheCommandLine) {
  // Names match without regard to case, spaces around them are ignored and a repeated name is
  // accepted; an empty list, an empty item or an unknown name fails.
  struct {
    const char* Text;
    bool Ok;
    unsigned Choice;
  } Cases[] = {
      {"transactions,main,sub,groups,categories", true, esAll},
      {"Groups", true, esGroups},
      {" categories , main ", true, esCategories | esMainAccounts},
      {"main,main", true, esMainAccounts},
      {"", false, 0},
      {"main,", false, 0},
      {"accounts", false, 0},
  };
  for (const auto& C : Cases) {
    // Choice starts at 99 so a failed parse can be seen to leave it untouched and a successful one
    // to overwrite it.
    unsigned Choice = 99;
    EXPECT_EQ(ParseSectionList(C.Text, Choice), C.Ok) << C.Text;
    EXPECT_EQ(Choice, C.Ok ? C.Choice : 99u) << C.Text;
  }
}

}  // namespace
