/*
 * Checks how the data folder is chosen: a non-empty environment value wins, then a program inside
 * the build tree gets its run folder, and otherwise the install path is taken relative to the
 * program's folder.
 */
#include "platform/DataFolder.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

namespace {

struct LocateCase {
    const char* env;
    const char* program;
    const char* expected;
};

TEST(DataFolderTest, LocatesFromEnvironmentBuildTreeOrInstall) {
    const DataFolder::Layout layout{"../share/kv", "/home/p/kv/build"};
    const LocateCase cases[] = {
        {"/data/kv", "/usr/bin/kv", "/data/kv"},
        {"/data/kv/", "/home/p/kv/build/shell/kv", "/data/kv"},
        {"", "/usr/bin/kv", "/usr/share/kv"}, // empty means unset
        {nullptr, "/usr/local/bin/kv", "/usr/local/share/kv"},
        {nullptr, "/opt/moved/bin/obed", "/opt/moved/share/kv"},
        {nullptr, "/home/p/kv/build/shell/kv", "/home/p/kv/build/run"},
        {nullptr, "/home/p/kv/build/./obed/../shell/kv", "/home/p/kv/build/run"},
        {nullptr, "/home/p/kv/build2/shell/kv", "/home/p/kv/build2/share/kv"}, // not the build tree
        {nullptr, "/home/p/kv/build", "/home/p/share/kv"},                     // the tree itself
    };
    // For "/usr/bin/kv" the folder "/usr/bin" joined with "../share/kv" is tidied to
    // "/usr/share/kv". The build tree must match by whole folder names, which is why "build2"
    // falls through to the install rule.
    for (const LocateCase& c : cases)
        EXPECT_EQ(DataFolder::Locate(c.env, c.program, layout), c.expected)
            << (c.env ? c.env : "(unset)") << " " << c.program;
}

TEST(DataFolderTest, BuildTreeWithTrailingSlashAndUnknownProgram) {
    EXPECT_EQ(DataFolder::Locate(nullptr, "/b/tests/t", {"../share/kv", "/b/"}), "/b/run");
    // No program path (no /proc): the install layout from the current folder.
    EXPECT_EQ(DataFolder::Locate(nullptr, "", {"../share/kv", "/b"}), "../share/kv");
}

// The variable is cleared first because it would override the build tree. Find reads it anew on
// each call, so the value set midway takes effect.
TEST(DataFolderTest, ThisTestProgramUsesTheBuildRunFolder) {
    ::unsetenv("KV_DATA_DIR");
    EXPECT_EQ(std::filesystem::path(DataFolder::Find()),
              std::filesystem::path(KV_BUILD_DIR "/run").lexically_normal());
    ::setenv("KV_DATA_DIR", "/somewhere/else", 1);
    EXPECT_EQ(DataFolder::Find(), "/somewhere/else");
    ::unsetenv("KV_DATA_DIR");
}

} // namespace
