#include "platform/wx/FileSettings.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>

namespace {

namespace fs = std::filesystem;

TEST(FileSettingsTest, ValuesSurviveInOneSharedFile) {
    const fs::path dir = fs::temp_directory_path() / ("kv-settings-" + std::to_string(::getpid()));
    fs::remove_all(dir);
    ::setenv("XDG_CONFIG_HOME", dir.c_str(), 1);
    EXPECT_EQ(FileSettings::DefaultPath(), (dir / "kv" / "settings.ini").string());
    {
        FileSettings s;
        EXPECT_EQ(s.GetInt("Options", "intro", 1), 1);
        s.SetInt("Options", "intro", 0);
        s.SetInt("Options", "rules", -65536);
        s.SetText("Install", "sounds", "Media/$HOME sounds");
        EXPECT_TRUE(s.Flush());
    }
    ASSERT_TRUE(fs::exists(dir / "kv" / "settings.ini"));
    {
        FileSettings s; // a second program reading the same file
        EXPECT_EQ(s.GetInt("Options", "intro", 1), 0);
        EXPECT_EQ(s.GetInt("Options", "rules", 0), -65536);
        EXPECT_EQ(s.GetText("Install", "sounds", ""), "Media/$HOME sounds");
        EXPECT_EQ(s.GetText("Install", "videos", "Media"), "Media");
    }
    fs::remove_all(dir);
}

} // namespace
