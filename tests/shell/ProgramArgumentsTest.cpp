// The command-line words the programs take as bytes: those main received, less the options
// GTK takes for itself from its own copy.
#include "shell/ProgramArguments.h"

#include <gtest/gtest.h>

namespace {

TEST(ProgramArguments, TheToolkitsOptionsGoAndEveryOtherWordStaysAsBytes) {
    using Words = std::vector<std::string>;
    const struct {
        const char* label;
        Words raw;
        Words words;
    } cases[] = {
        {"none", {}, {}},
        {"a name that is not UTF-8", {"-o", "\xE9t\xE9.btl"}, {"-o", "\xE9t\xE9.btl"}},
        {"a newline", {"a\nb.scn"}, {"a\nb.scn"}},
        {"a display with '='", {"--display=:3", "demo.scn"}, {"demo.scn"}},
        {"a display and its value", {"--display", ":3", "-t", "demo.scn"}, {"-t", "demo.scn"}},
        {"a flag without value", {"--g-fatal-warnings", "demo.oob"}, {"demo.oob"}},
        {"a name that only starts like one", {"--displayed.scn"}, {"--displayed.scn"}},
        {"an option last, without its value", {"demo.scn", "--name"}, {"demo.scn"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.label);
        EXPECT_EQ(WithoutToolkitOptions(c.raw), c.words);
    }
}

} // namespace
