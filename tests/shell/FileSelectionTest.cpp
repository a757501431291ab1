/*
 * Checks the file selection in three parts: listing a folder by status, mode and order, reading
 * the header fields shown for a chosen file, and naming its companion sound. The listing tests
 * work on a folder of one-byte files rebuilt for each test, while the header tests read from
 * strings, so damaged and huge files need no disk. The last test runs both steps on the scenarios
 * in the build's run folder.
 */
#include "shell/FileSelection.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <fstream>
#include <sstream>

namespace {

namespace fs = std::filesystem;

std::vector<std::string> Names(const std::vector<FileSelection::Entry>& entries) {
    std::vector<std::string> names;
    for (const auto& e : entries)
        names.push_back(e.name);
    return names;
}

struct FileSelectionTest : ::testing::Test {
    // The process id keeps test processes that run at the same time out of each other's folder.
    fs::path root = fs::temp_directory_path() / ("kv-filesel-" + std::to_string(::getpid()));
    void SetUp() override {
        // A folder whose name matches the battle pattern, to show that only files are listed.
        fs::create_directories(root / "sub.btl");
        const auto now = fs::file_time_type::clock::now();
        int age = 0;
        // Written in this order: the later in the list, the older the file.
        for (const char* name : {"zulu.btl", "Alpha.BTL", "mike.btl", "a.scn", "B.Scn", "e.bte",
                                 "h.btt", "n.btx", "notes.txt", "btl"}) {
            // The temporary stream closes at the end of this statement. The file time must be set
            // after that, since a later write would replace it.
            std::ofstream(root / name) << "x";
            // Each file is an hour older than the one before: zulu.btl one hour, Alpha.BTL two,
            // mike.btl three.
            fs::last_write_time(root / name, now - std::chrono::hours(++age));
        }
    }
    void TearDown() override { fs::remove_all(root); }
    std::vector<std::string> List(bool newScenario, int mode,
                                  FileSelection::Order order = FileSelection::Order::Name) {
        return Names(FileSelection::List(root.string(), newScenario, mode, order));
    }
};

TEST_F(FileSelectionTest, PatternsByStatusAndModeIgnoringCase) {
    using V = std::vector<std::string>;
    // The name order ignores case too: comparing bytes would put B.Scn before a.scn.
    EXPECT_EQ(List(true, 0), (V{"a.scn", "B.Scn"}));
    EXPECT_EQ(List(true, 2), V{});                                       // the caller lists nothing
    EXPECT_EQ(List(false, 0), (V{"Alpha.BTL", "mike.btl", "zulu.btl"})); // no folders
    EXPECT_EQ(List(false, 1), (V{"n.btx"}));
    EXPECT_EQ(List(false, 2), V{});
    EXPECT_EQ(List(false, 3), (V{"e.bte"}));
    EXPECT_EQ(List(false, 5), (V{"h.btt"}));
    EXPECT_EQ(List(false, 4), (V{"a.scn", "B.Scn"}));
    // A folder that does not exist gives an empty list, not an exception.
    EXPECT_EQ(Names(FileSelection::List((root / "missing").string(), true, 0,
                                        FileSelection::Order::Name)),
              V{});
}

// The expected order differs from the name order, where zulu.btl comes last, so a list that
// ignores the requested order fails.
TEST_F(FileSelectionTest, ByDateNewestFirst) {
    EXPECT_EQ(List(false, 0, FileSelection::Order::Date),
              (std::vector<std::string>{"zulu.btl", "Alpha.BTL", "mike.btl"}));
}

FileSelection::Header Read(const std::string& text, bool newScenario, int mode) {
    std::istringstream in(text);
    return FileSelection::ReadHeader(in, newScenario, mode);
}

// The title is the second line and the turns are the last word of the third. The designer is the
// thirteenth line, and everything after it is the description.
const char kScenario[] = "7\nCrossing\n1966 6 14 5 30 0 1 12 12\n1\n2\n3\n4\n5\n6\n7\n"
                         "1 2 3\n0\nA Designer\nFirst line\nsecond\\third\n\\fourth\n\nlast";

TEST(FileSelectionHeaderTest, ScenarioHeader) {
    const FileSelection::Header h = Read(kScenario, true, 0);
    EXPECT_EQ(h.title, "Crossing");
    EXPECT_EQ(h.turns, "12");
    EXPECT_EQ(h.designer, "A Designer");
    // A line end becomes one blank and a backslash becomes a line break. No blank is added before
    // a line that starts with a backslash, and the empty line leaves two blanks before "last".
    EXPECT_EQ(h.description, "First line second\r\nthird\r\nfourth  last");
    EXPECT_FALSE(h.enciphered);
}

TEST(FileSelectionHeaderTest, BattlesByMode) {
    // A battle shows title and turns only; a network battle nothing.
    FileSelection::Header h = Read(kScenario, false, 0);
    EXPECT_EQ(h.title, "Crossing");
    EXPECT_EQ(h.turns, "12");
    EXPECT_EQ(h.designer, "");
    // The same text as above, so the empty fields come from the mode alone.
    h = Read(kScenario, false, 1);
    EXPECT_EQ(h.title, "");
    EXPECT_EQ(h.turns, "");
    // E-mail and hot-seat battles start with their own line.
    h = Read("----- PEMX Header -----\nkey\n7\nSecret\n1 2 3\n", false, 3);
    EXPECT_TRUE(h.enciphered);
    EXPECT_EQ(h.title, "*** Encrypted ***");
    EXPECT_EQ(h.turns, "");
    // However soon an enciphered file ends, its title says so; a plain one that ends
    // before its title shows none.
    for (const char* cut : {"----- PEMX Header -----", "----- PEMX Header -----\n",
                            "----- PEMX Header -----\nkey\n", "----- PEMX Header -----\nkey\n7\n"})
        for (const int mode : {3, 5}) {
            // Each cut ends before a title line could be read, so the fixed title can depend only
            // on the first line.
            h = Read(cut, false, mode);
            EXPECT_TRUE(h.enciphered) << cut;
            EXPECT_EQ(h.title, "*** Encrypted ***") << cut << " mode " << mode;
            EXPECT_EQ(h.turns, "") << cut;
        }
    EXPECT_EQ(Read("plain\nextra\n7\n", false, 3).title, "");
    // Without the marker the two leading lines are still skipped: the title is the fourth line and
    // the turns are the last word of the fifth.
    h = Read("plain\nextra\n7\nOpen\n1 2 9\n", false, 5);
    EXPECT_FALSE(h.enciphered);
    EXPECT_EQ(h.title, "Open");
    EXPECT_EQ(h.turns, "9");
}

TEST(FileSelectionHeaderTest, ShortDamagedAndHugeFiles) {
    for (const char* text : {"", "7\n", "7\nT", "\0\0\0\n\n", "7\nT\n1 2\n\n\n"}) {
        const FileSelection::Header h = Read(text, true, 0);
        EXPECT_EQ(h.designer, "") << text;
    }
    // The last word counts even when the file ends without a newline, and a line without a blank
    // is taken whole.
    EXPECT_EQ(Read("7\nT\n1 2", true, 0).turns, "2");
    EXPECT_EQ(Read("7\nT\nnoblank", true, 0).turns, "noblank");
    // The description is capped; a huge line is cut to the reader's width.
    std::string big = std::string(kScenario) + "\n";
    for (int i = 0; i < 2000; ++i)
        big += std::string(100, 'x') + "\n";
    big += std::string(1 << 20, 'y');
    const FileSelection::Header h = Read(big, true, 0);
    EXPECT_EQ(h.description.size(), FileSelection::kMaxDescription);
    // A title line of 1048576 characters comes back as its first 10239.
    EXPECT_EQ(Read("7\n" + std::string(1 << 20, 't') + "\n", false, 0).title.size(), 10239u);
}

TEST(FileSelectionHeaderTest, CompanionSound) {
    EXPECT_EQ(FileSelection::SoundName("demo.scn"), "demo.wav");
    EXPECT_EQ(FileSelection::SoundName("my.old.btl"), "my.wav");
    // Only dots in the file name count, and the first one cuts it: the dot in the folder "a.b" is
    // left alone.
    EXPECT_EQ(FileSelection::SoundName("/a.b/demo.scn"), "/a.b/demo.wav");
    EXPECT_EQ(FileSelection::SoundName("noext"), "noext.wav");
}

} // namespace

namespace {

// The scenarios the game ships, as a new player's file selection shows them: the demo first
// (the dialog selects the first entry), then the large battle with the title, turns,
// designer and description of a real scenario.
TEST(ShippedScenarios, TheDemoComesFirstAndTheLargeBattleIsARealScenario) {
    const std::string run = std::string(KV_BUILD_DIR) + "/run";
    const auto entries = FileSelection::List(run, true, 0, FileSelection::Order::Name);
    std::vector<std::string> names;
    for (const auto& e : entries)
        names.push_back(e.name);
    // The list must match exactly, so any further scenario in the run folder fails here. The
    // assertion also stops the test before it reads a file that is not there.
    ASSERT_EQ(names, (std::vector<std::string>{"demo.scn", "valley.scn"}));
    std::ifstream in(run + "/valley.scn");
    const FileSelection::Header h = FileSelection::ReadHeader(in, true, 0);
    EXPECT_EQ(h.title, "Battle for the Dal Valley");
    EXPECT_EQ(h.turns, "20");
    EXPECT_EQ(h.designer, "The kv project");
    EXPECT_NE(h.description.find("Dal River"), std::string::npos) << h.description;
    EXPECT_EQ(h.description.find('\n'), std::string::npos) << "its lines join into one text";
}

} // namespace
