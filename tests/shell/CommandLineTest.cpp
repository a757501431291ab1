#include "shell/CommandLine.h"

#include <gtest/gtest.h>

namespace {

struct LineCase {
    std::vector<std::string> arguments; // after the program's name
    std::int32_t mode;
    bool openBattle;
    std::string fileName;
};

TEST(CommandLineTest, ArgumentVectors) {
    const LineCase cases[] = {
        {{}, kStartNone, false, ""},
        {{"-t", "demo.scn"}, kStartHotSeat, false, "demo.scn"},
        {{"-hc", "demo.scn"}, kStartCaller, false, "demo.scn"}, // the last letter wins
        {{"-h", "-c"}, kStartCaller, false, ""},
        {{"-o", "battle.btl"}, kStartNone, true, "battle.btl"},
        {{"-x", "demo.scn"}, kStartNone, false, "demo.scn"}, // unknown letters are ignored
        {{"-ox", "-e"}, kStartEmail, true, ""},
        {{"-l"}, kStartLobby, false, ""},
        {{"-H", "-T", "a.scn"}, kStartNone, false, "a.scn"}, // upper case is no option
        {{"my battle.btl"}, kStartNone, false, "my battle.btl"},
        {{"-o", "my", "old", "battle.btl"}, kStartNone, true, "my old battle.btl"},
        {{"\"demo.scn\""}, kStartNone, false, "\"demo.scn\""},  // quotes stay
        {{"demo.scn", "-o"}, kStartNone, false, "demo.scn -o"}, // options come first
        {{"-", "demo.scn"}, kStartNone, false, "demo.scn"},
    };
    for (const LineCase& c : cases) {
        const std::string text = CommandLine::Join(c.arguments);
        const CommandLine line = CommandLine::Parse(text);
        EXPECT_EQ(line.startMode, c.mode) << text;
        EXPECT_EQ(line.openBattle, c.openBattle) << text;
        EXPECT_EQ(line.fileName, c.fileName) << text;
    }
}

TEST(CommandLineTest, BlanksNewlinesAndLength) {
    EXPECT_EQ(CommandLine::Parse("   -t    -o   a  b.btl").fileName, "a  b.btl");
    EXPECT_EQ(CommandLine::Parse("   -t    -o   a  b.btl").startMode, kStartHotSeat);
    // A name is bytes: a newline and bytes that are not UTF-8 stay in it.
    EXPECT_EQ(CommandLine::Parse("-o a.scn\nrest").fileName, "a.scn\nrest");
    EXPECT_EQ(CommandLine::Parse("-o \xE9t\xE9.btl").fileName, "\xE9t\xE9.btl");
    EXPECT_EQ(CommandLine::Parse("\tx").fileName, "\tx"); // only the space is a blank
    EXPECT_EQ(CommandLine::Parse(std::string(20000, 'a')).fileName.size(),
              CommandLine::kMaxFileName);
    EXPECT_EQ(CommandLine::Join({"a", "", "b"}), "a  b");
}

} // namespace
