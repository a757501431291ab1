// The editor's start-up logic: which title it serves and what its command line opens.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "common/GameTables.h"
#include "common/ProgramSettings.h"
#include "common/TitleSettings.h"
#include "scened/EditorCommandLine.h"
#include "scened/FindMainProgram.h"

namespace fs = std::filesystem;

namespace {

// Tests the search for the game program in a list of folders, the copying of a title's row into
// the settings, and the cutting of the file name out of the command line. The folder tests work on
// a directory tree made anew for each of them. As the settings and side names are shared by the
// whole process, TearDown puts them back so that no test sees another's title.
class FolderTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The process id keeps test processes that run at the same time out of each other's
        // folders; remove_all clears what a crashed run with the same id left behind.
        root = fs::temp_directory_path() / ("scened_start_" + std::to_string(::getpid()));
        fs::remove_all(root);
        fs::create_directories(root / "start");
        fs::create_directories(root / "bin");
    }
    void TearDown() override {
        fs::remove_all(root);
        ProgramSettings::Reset();
        SetSideNames("Allied", "Axis");
    }
    void Touch(const fs::path& p) { std::ofstream(p) << "x"; }
    fs::path root;
};

TEST_F(FolderTest, TheGameProgramIsSoughtInTheStartFolderThenBesideTheEditor) {
    const std::vector<std::string> folders = {(root / "start").string(), (root / "bin").string()};
    EXPECT_EQ(FindMainProgram(folders), -1);
    Touch(root / "bin" / "kv");
    // The 0 is not the folder's index: the file lies in the second folder here and in the first
    // one below, and both give 0.
    EXPECT_EQ(FindMainProgram(folders), 0);
    fs::remove(root / "bin" / "kv");
    Touch(root / "start" / "kv");
    EXPECT_EQ(FindMainProgram(folders), 0);
    // A folder named like the program is not the program.
    fs::remove(root / "start" / "kv");
    fs::create_directories(root / "start" / "kv");
    EXPECT_EQ(FindMainProgram(folders), -1);
}

TEST_F(FolderTest, TheRowFillsTheProgramSettings) {
    ApplyTitleRow(0);
    const TitleSettings& row = TitleSettings::Table()[0];
    const ProgramSettings& p = ProgramSettings::Current();
    EXPECT_EQ(p.mapKey, row.title);
    EXPECT_EQ(p.title, row.title);
    EXPECT_EQ(p.firstYear, row.firstYear);
    EXPECT_EQ(p.lastYear, row.lastYear);
    EXPECT_EQ(p.defaultYear, row.firstYear);
    EXPECT_EQ(p.views3D, row.views3D);
    EXPECT_EQ(p.sideSwap, row.sideSwap);
    EXPECT_EQ(p.groundConditionsKind, row.groundConditionsKind);
    String side;
    SideName(side, 1);
    EXPECT_EQ(side, row.sideNames[1]);
    // Rows that do not exist change nothing.
    ProgramSettings::Reset();
    ApplyTitleRow(-1);
    ApplyTitleRow(99);
    EXPECT_EQ(ProgramSettings::Current().firstYear, 0);
}

// Leading blanks and groups that begin with a dash are dropped up to the first other group; from
// there quotes, inner blanks and later dashes stay. So "  -a -bc  my battle.scn" gives "my
// battle.scn".
TEST(EditorCommandLine, SwitchGroupsAreSkippedAndTheRestIsTheFileName) {
    const struct {
        const char* line;
        const char* file;
    } cases[] = {
        {"", ""},
        {"   ", ""},
        {"demo.scn", "demo.scn"},
        {"  -a -bc  my battle.scn", "my battle.scn"},
        {"-x -y", ""},
        {"-x -y  ", ""},
        {"\"quoted name.scn\"", "\"quoted name.scn\""},
        // A name is bytes: a newline and bytes that are not UTF-8 stay in it.
        {"one.scn\nsecond line", "one.scn\nsecond line"},
        {"-x \xE9t\xE9.scn", "\xE9t\xE9.scn"},
        {"name - with -dash.scn", "name - with -dash.scn"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(EditorCommandLine::Parse(c.line), c.file) << '"' << c.line << '"';
}

} // namespace
