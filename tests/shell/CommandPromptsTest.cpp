/*
 * Parses a small prompt table and checks that a number followed by two quoted texts becomes an
 * entry, while comments, blank lines and malformed lines are dropped without ending the parse.
 */
#include "shell/CommandPrompts.h"

#include <gtest/gtest.h>

namespace {

TEST(CommandPrompts, EachLineGivesAStatusHelpAndATooltip) {
    const CommandPrompts p = CommandPrompts::Parse(
        "# a comment\n"
        "1601 \"Toggle between move and place mode\" \"Move/Place Mode\"\n"
        "401   \"Add or remove Objective in current hot spot hex\"  \"Add/Remove Objective\"\n"
        "\n"
        "x \"not a number\" \"skipped\"\n"
        "5 \"only one half\"\n"
        "6 \"unclosed \"half\n"
        "7 \"\" \"No help\"\n");
    // Only 1601, 401 and 7 count: an empty first text still makes a complete entry.
    EXPECT_EQ(p.Size(), 3u);
    EXPECT_EQ(p.Prompt(1601), "Toggle between move and place mode\nMove/Place Mode");
    EXPECT_EQ(p.StatusHelp(401), "Add or remove Objective in current hot spot hex");
    EXPECT_EQ(p.Tooltip(401), "Add/Remove Objective");
    EXPECT_EQ(p.StatusHelp(7), "");
    EXPECT_EQ(p.Tooltip(7), "No help");
    // An id without an entry answers with empty texts, whether its line was dropped or never
    // existed.
    for (const int id : {5, 6, 999}) {
        EXPECT_FALSE(p.Has(id)) << id;
        EXPECT_EQ(p.Prompt(id), "") << id;
        EXPECT_EQ(p.StatusHelp(id), "") << id;
        EXPECT_EQ(p.Tooltip(id), "") << id;
    }
    EXPECT_EQ(CommandPrompts::Load("NoSuchResource").Size(), 0u);
}

} // namespace
