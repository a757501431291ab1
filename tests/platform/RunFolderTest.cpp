#include "platform/RunFolder.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>

namespace {

TEST(RunFolder, BaseFollowsTheXdgFolders) {
    EXPECT_EQ(RunFolder::BaseFor("/run/user/7", "/s", "/h"), "/run/user/7");
    EXPECT_EQ(RunFolder::BaseFor("", "/s", "/h"), "/s/kv");
    EXPECT_EQ(RunFolder::BaseFor(nullptr, nullptr, "/h"), "/h/.local/state/kv");
    EXPECT_EQ(RunFolder::BaseFor(nullptr, "", ""), "");
}

TEST(RunFolder, IsPrivateAndGoesWithItsFiles) {
    const std::filesystem::path base =
        std::filesystem::temp_directory_path() / ("kv-runtime-" + std::to_string(::getpid()));
    std::filesystem::create_directories(base);
    const char* old = std::getenv("XDG_RUNTIME_DIR");
    const std::string saved = old ? old : "";
    ::setenv("XDG_RUNTIME_DIR", base.c_str(), 1);
    std::string path;
    {
        RunFolder folder;
        path = folder.Path();
        ASSERT_FALSE(path.empty());
        EXPECT_EQ(folder.Path(), path);
        EXPECT_EQ(std::filesystem::path(path).parent_path(), base);
        struct stat st {};
        ASSERT_EQ(::stat(path.c_str(), &st), 0);
        EXPECT_EQ(st.st_mode & 0777, 0700u);
        std::ofstream(path + "/pbemail.yyy") << "s0\n|\n";
    }
    EXPECT_FALSE(std::filesystem::exists(path));
    if (old)
        ::setenv("XDG_RUNTIME_DIR", saved.c_str(), 1);
    else
        ::unsetenv("XDG_RUNTIME_DIR");
    std::filesystem::remove_all(base);
}

} // namespace
