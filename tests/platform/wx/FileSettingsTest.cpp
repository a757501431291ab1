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

TEST(FileSettingsTest, TwoProgramsOpenAtOnceKeepEachOthersChanges) {
    const fs::path dir = fs::temp_directory_path() / ("kv-settings2-" + std::to_string(::getpid()));
    fs::remove_all(dir);
    const std::string path = (dir / "settings.ini").string();
    {
        FileSettings first(path);
        first.SetInt("Options", "intro", 1);
        first.SetInt("Options", "nato", 0);
        ASSERT_TRUE(first.Flush());
    }
    {
        FileSettings game(path);
        FileSettings editor(path);
        game.SetInt("Options", "intro", 0);
        editor.SetInt("Options", "nato", 1);
        editor.SetText("Install", "sounds", "Sounds");
        EXPECT_TRUE(game.Flush());
        // The editor read the file before the game wrote it; its close must not undo that.
        EXPECT_TRUE(editor.Flush());
        EXPECT_EQ(editor.GetInt("Options", "intro", 9), 0);
        // Nothing changed since: the destructors write nothing.
        game.SetInt("Options", "intro", 0);
    }
    FileSettings after(path);
    EXPECT_EQ(after.GetInt("Options", "intro", 9), 0);
    EXPECT_EQ(after.GetInt("Options", "nato", 9), 1);
    EXPECT_EQ(after.GetText("Install", "sounds", ""), "Sounds");
    for (const auto& entry : fs::directory_iterator(dir))
        EXPECT_EQ(entry.path().filename(), "settings.ini"); // no temporary file left
    fs::remove_all(dir);
}

// A file edited by hand: numbers beyond int, texts where numbers belong and keys without
// values read as the defaults, never as a number wrapped round; the other keys still read.
TEST(FileSettingsTest, DamagedValuesReadAsTheDefaults) {
    const fs::path dir = fs::temp_directory_path() / ("kv-settings4-" + std::to_string(::getpid()));
    fs::remove_all(dir);
    fs::create_directories(dir);
    const fs::path path = dir / "settings.ini";
    {
        std::ofstream out(path);
        out << "[Options]\nintro=4294967296\nbeep=4294967297\nblink=abc\nsmooth=\n"
               "initial=-2147483649\nrules=  7 \nnato=1x\n[Network]\nport=99999999999\n"
               "host=far.example\n[Install]\nsounds=My Sounds\n";
        // A long tail of lines that are no settings.
        for (int i = 0; i < 20000; ++i)
            out << "line " << i << " without an equals sign\n";
    }
    FileSettings s(path.string());
    EXPECT_EQ(s.GetInt("Options", "intro", 5), 5);
    EXPECT_EQ(s.GetInt("Options", "beep", 5), 5);
    EXPECT_EQ(s.GetInt("Options", "blink", 5), 5);
    EXPECT_EQ(s.GetInt("Options", "smooth", 5), 5);
    EXPECT_EQ(s.GetInt("Options", "initial", 5), 5);
    EXPECT_EQ(s.GetInt("Options", "rules", 5), 7);
    EXPECT_EQ(s.GetInt("Options", "nato", 5), 5);
    EXPECT_EQ(s.GetInt("Options", "missing", 5), 5);
    EXPECT_EQ(s.GetInt("Network", "port", 5), 5);
    EXPECT_EQ(s.GetText("Network", "host", ""), "far.example");
    EXPECT_EQ(s.GetText("Install", "sounds", ""), "My Sounds");
    fs::remove_all(dir);
}

// A NUL byte inside a line makes that value damaged, nothing more: setting it writes the
// whole line again and the keys after it stay.
TEST(FileSettingsTest, ANulByteDamagesOnlyItsOwnValue) {
    const fs::path dir = fs::temp_directory_path() / ("kv-settings5-" + std::to_string(::getpid()));
    fs::remove_all(dir);
    fs::create_directories(dir);
    const fs::path path = dir / "settings.ini";
    {
        std::ofstream out(path, std::ios::binary);
        out << std::string("[Options]\nrules=999\0\0xx\nnato=1\nbeep=0\n", 38);
    }
    {
        FileSettings s(path.string());
        EXPECT_EQ(s.GetInt("Options", "rules", 5), 5);
        EXPECT_EQ(s.GetInt("Options", "nato", 5), 1);
        s.SetInt("Options", "rules", 12);
        ASSERT_TRUE(s.Flush());
    }
    FileSettings s(path.string());
    EXPECT_EQ(s.GetInt("Options", "rules", 5), 12);
    EXPECT_EQ(s.GetInt("Options", "nato", 5), 1);
    EXPECT_EQ(s.GetInt("Options", "beep", 5), 0);
    // A folder in the file's place reads as no settings.
    FileSettings folder(dir.string());
    EXPECT_EQ(folder.GetInt("Options", "nato", 5), 5);
    fs::remove_all(dir);
}

TEST(FileSettingsTest, AFailedWriteKeepsTheChangesAndTheOldFile) {
    const fs::path dir = fs::temp_directory_path() / ("kv-settings3-" + std::to_string(::getpid()));
    fs::remove_all(dir);
    const fs::path path = dir / "settings.ini";
    FileSettings s(path.string());
    s.SetInt("Options", "beep", 0);
    ASSERT_TRUE(s.Flush());
    // The folder is replaced by a file: nothing can be written there.
    fs::remove_all(dir);
    { std::ofstream(dir.string()) << "not a folder"; }
    s.SetInt("Options", "beep", 1);
    EXPECT_FALSE(s.Flush());
    fs::remove(dir);
    fs::create_directories(dir);
    EXPECT_TRUE(s.Flush());
    EXPECT_EQ(FileSettings(path.string()).GetInt("Options", "beep", 9), 1);
    fs::remove_all(dir);
}

} // namespace
