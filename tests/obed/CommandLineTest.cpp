// The file name the editor takes from its command line.
#include "obed/CommandLine.h"

#include <gtest/gtest.h>

namespace {

TEST(CommandLine, TheWholeRestAfterLeadingBlanksIsTheName) {
    struct Case {
        std::vector<std::string> args;
        const char* name;
    };
    const Case cases[] = {
        {{}, ""},
        {{"demo.oob"}, "demo.oob"},
        {{"my", "battle.oob"}, "my battle.oob"}, // split by the shell: joined again
        {{"  /tmp/a b.oob"}, "/tmp/a b.oob"},    // leading blanks skipped
        {{"-x", "\"q.oob\""}, "-x \"q.oob\""},   // no switches, no quotes removed
        {{"   "}, ""},
        {{"", "late.oob"}, "late.oob"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(CommandLineFileName(c.args), c.name);
}

} // namespace
