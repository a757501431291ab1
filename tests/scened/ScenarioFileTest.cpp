// The editor's scenario file: the game's text and the author and description lines behind
// its end record.

#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <sstream>

#include "common/ProgramSettings.h"
#include "rules/PhaseControl.h"
#include "scened/ScenarioFileLines.h"
#include "tests/support/TextLines.h"

namespace {

const std::string kRunDir = KV_BUILD_DIR "/run";

TEST(ScenarioFileLines, TrailingLinesAsTheyAreRead) {
    const struct {
        const char* name;
        const char* after; // what follows the end record's "0"
        const char* author;
        std::vector<String> lines;
    } cases[] = {
        {"end record only", "", "", {}},
        {"end record's newline only", "\n", "", {}},
        {"empty author", "\n\n", "", {}},
        {"author, no newline", "\nAnn", "Ann", {}},
        {"author and lines", "\nAnn\none\ntwo\n", "Ann", {"one", "two"}},
        {"last line without newline", "\nAnn\none\ntwo", "Ann", {"one", "two"}},
        {"CR LF lines", "\r\nAnn\r\none\r\ntwo\r\n", "Ann", {"one", "two"}},
        {"empty line inside", "\nAnn\none\n\ntwo\n", "Ann", {"one", "", "two"}},
        {"rest of the end line dropped", " junk\nAnn\n", "Ann", {}},
        // A CR inside a line is a blank, as the writer makes it.
        {"CR inside the author", "\nA\rnn\none\n", "A nn", {"one"}},
        {"CR inside a line", "\nAnn\no\rne\r\ntwo\r\r\n", "Ann", {"o ne", "two "}},
        {"lone CR line", "\n\r\r\n", " ", {}},
    };
    for (const auto& c : cases) {
        std::istringstream in(c.after);
        ScenarioFileLines f;
        f.author = "old";
        f.description = {"old"};
        f.ReadTrailing(in);
        EXPECT_EQ(f.author, c.author) << c.name;
        EXPECT_EQ(f.description, c.lines) << c.name;
    }
}

TEST(ScenarioFileLines, WrittenLinesEndInNewlinesAndHoldNoLineBreaks) {
    ScenarioFileLines f;
    std::ostringstream empty;
    f.WriteTrailing(empty);
    EXPECT_EQ(empty.str(), "\n");
    f.author = "Ann\nBee";
    f.description = {"one", "two\r"};
    std::ostringstream out;
    f.WriteTrailing(out);
    EXPECT_EQ(out.str(), "Ann Bee\none\ntwo \n");
}

// Author and description lines with CRs of every kind: the lines read are the lines a
// save writes, so writing what was read and reading it again gives the same lines and the
// same bytes.
TEST(ScenarioFileLines, WhatIsReadIsWhatASaveWrites) {
    for (const char* after : {"\nA\rnn\none\n", "\nAnn\r\no\rne\r\r\n\r", "\n\r\rAnn\n\r"}) {
        std::istringstream in(after);
        ScenarioFileLines first;
        first.ReadTrailing(in);
        std::ostringstream once;
        first.WriteTrailing(once);
        std::istringstream back("\n" + once.str());
        ScenarioFileLines second;
        second.ReadTrailing(back);
        EXPECT_EQ(second.author, first.author) << after;
        EXPECT_EQ(second.description, first.description) << after;
        std::ostringstream twice;
        second.WriteTrailing(twice);
        EXPECT_EQ(twice.str(), once.str()) << after;
    }
}

class DemoFileTest : public ::testing::Test {
protected:
    void SetUp() override { ProgramSettings::Current().dataFolder = kRunDir.c_str(); }
    void TearDown() override { ProgramSettings::Reset(); }
    std::unique_ptr<PhaseControl> Battle() {
        auto b = std::make_unique<PhaseControl>();
        b->SetDataFolder(kRunDir);
        b->SetScenarioFolder(kRunDir);
        return b;
    }
    static std::string Slurp(const std::string& path) {
        std::ifstream in(path, std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), {});
    }
};

TEST_F(DemoFileTest, TheDemoReadsAndWritesBackWithItsAuthorAndDescription) {
    auto battle = Battle();
    ScenarioFileLines f;
    std::ifstream in(kRunDir + "/demo.scn");
    ASSERT_TRUE(f.Read(*battle, in));
    EXPECT_EQ(f.author, "The kv project");
    ASSERT_GE(f.description.size(), 2u);
    EXPECT_EQ(f.description.back(), "the east in the tenth turn.");
    std::ostringstream once;
    ASSERT_TRUE(f.Write(*battle, once));
    // What was written reads back and writes the same bytes.
    auto again = Battle();
    ScenarioFileLines g;
    std::istringstream in2(once.str());
    ASSERT_TRUE(g.Read(*again, in2));
    std::ostringstream twice;
    ASSERT_TRUE(g.Write(*again, twice));
    EXPECT_EQ(twice.str(), once.str());
    EXPECT_EQ(g.author, f.author);
    EXPECT_EQ(g.description, f.description);
    // The trailing lines are the demo file's own.
    const std::string demo = Slurp(kRunDir + "/demo.scn");
    const std::string tail = demo.substr(demo.rfind("\n0\n"));
    EXPECT_TRUE(once.str().ends_with(tail));
}

TEST_F(DemoFileTest, AnEmptyAuthorAndNoDescriptionEndTheFileWithOneEmptyLine) {
    auto battle = Battle();
    ScenarioFileLines f;
    std::ostringstream out;
    ASSERT_TRUE(f.Write(*battle, out));
    EXPECT_TRUE(out.str().ends_with("\n0\n\n")) << out.str().substr(out.str().size() - 10);
}

TEST_F(DemoFileTest, AFailedReadGivesNoAuthorOrDescription) {
    std::string text = Slurp(kRunDir + "/demo.scn");
    // Cut inside the records: the reader fails before the end record.
    text.resize(text.size() / 2);
    auto battle = Battle();
    ScenarioFileLines f;
    f.author = "stale";
    std::istringstream in(text);
    EXPECT_FALSE(f.Read(*battle, in));
    EXPECT_EQ(f.author, "");
    EXPECT_TRUE(f.description.empty());
}

// A stray word among the records, or a file cut short after a whole line or inside one:
// the game reads what there is as it always has, the editor holds the file damaged and
// names the line, so that a Save never writes the part over the whole file.
TEST_F(DemoFileTest, AFileThatDoesNotEndAtItsEndRecordIsDamagedForTheEditor) {
    const std::string demo = Slurp(kRunDir + "/demo.scn");
    std::string stray = demo;
    stray.insert(LineStart(demo, 61), "garbled\n");
    const std::string endLine = demo.substr(0, demo.rfind("\n0\n") + 1);
    const int endRecordLine =
        static_cast<int>(std::count(endLine.begin(), endLine.end(), '\n')) + 1;
    struct Case {
        std::string name;
        std::string text;
        bool gameReads;
        std::string failure; // the editor's; empty: it reads
    };
    const std::vector<Case> cases = {
        {"a stray word as line 61", stray, true,
         "line 61, a line that is neither a record nor the end record"},
        {"a stray word in place of the end record",
         demo.substr(0, LineStart(demo, endRecordLine)) + "garbled\n" +
             demo.substr(LineStart(demo, endRecordLine + 1)),
         true,
         "line " + std::to_string(endRecordLine) +
             ", a line that is neither a record nor the end record"},
        {"cut after line 100", demo.substr(0, LineStart(demo, 101)), true,
         "line 101, the file ends before its end record \"0\""},
        {"cut before the end record", demo.substr(0, LineStart(demo, endRecordLine)), true,
         "line " + std::to_string(endRecordLine) + ", the file ends before its end record \"0\""},
        {"cut inside a unit record", demo.substr(0, LineStart(demo, 101) - 5), false,
         "line 100, a unit record"},
        // The ordinary file, and one without author and description, read in both.
        {"the demo", demo, true, ""},
        {"ends at the end record", endLine + "0\n", true, ""},
        {"ends at the end record without newline", endLine + "0", true, ""},
    };
    for (const Case& c : cases) {
        auto game = Battle();
        std::istringstream forGame(c.text);
        EXPECT_EQ(game->ReadBattle(forGame, true), c.gameReads) << c.name;
        auto battle = Battle();
        ScenarioFileLines f;
        std::istringstream in(c.text);
        EXPECT_EQ(f.Read(*battle, in), c.failure.empty()) << c.name;
        EXPECT_EQ(f.Failure(), c.failure) << c.name;
        if (!c.failure.empty()) {
            EXPECT_EQ(f.author, "") << c.name;
            EXPECT_TRUE(f.description.empty()) << c.name;
        }
    }
}

TEST_F(DemoFileTest, LineEndsInTheTitleAndFileNamesBecomeBlanks) {
    auto battle = Battle();
    battle->title = "Two\nlines";
    battle->mapPath = "odd\r.map";
    ScenarioFileLines f;
    std::ostringstream out;
    ASSERT_TRUE(f.Write(*battle, out));
    EXPECT_EQ(battle->title, "Two lines");
    EXPECT_EQ(battle->mapPath, "odd .map");
    EXPECT_NE(out.str().find("Two lines"), std::string::npos);
}

} // namespace
