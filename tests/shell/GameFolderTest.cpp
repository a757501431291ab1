/*
 * Checks how the game folder is chosen: the start folder if it holds a scenario or battle file,
 * else the player's folder, which is created and filled with the shipped scenarios it lacks. Every
 * test gets fresh data and start folders under one temporary root, and the player's folder is left
 * uncreated so its creation can be observed.
 */
#include "shell/GameFolder.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>

namespace {

namespace fs = std::filesystem;

std::string ReadAll(const fs::path& p) {
    std::ifstream in(p);
    // A file that cannot be opened reads as empty, so a missing copy shows up as a failed
    // comparison.
    return std::string(std::istreambuf_iterator<char>(in), {});
}

struct GameFolderTest : ::testing::Test {
    fs::path root = fs::temp_directory_path() / ("kv-gamefolder-" + std::to_string(::getpid()));
    fs::path data = root / "data", start = root / "start", player = root / "home/kv";
    void SetUp() override {
        fs::create_directories(data);
        fs::create_directories(start);
        std::ofstream(data / "demo.scn") << "shipped";
        std::ofstream(data / "Other.SCN") << "shipped other";
        std::ofstream(data / "demo.oob") << "oob";
    }
    void TearDown() override { fs::remove_all(root); }
};

TEST_F(GameFolderTest, StartFolderWithGameFilesIsTheGameFolder) {
    for (const char* name : {"a.scn", "b.BTL", "c.bte", "d.btt", "e.btx"}) {
        // Emptied for each name, so that one extension alone must decide the choice.
        fs::remove_all(start);
        fs::create_directories(start);
        std::ofstream(start / name) << "x";
        EXPECT_EQ(GameFolder::Choose(start.string(), data.string(), player.string()),
                  start.string())
            << name;
    }
    // Choosing the start folder must not create the player's folder as a side effect.
    EXPECT_FALSE(fs::exists(player));
}

TEST_F(GameFolderTest, ElsePlayerFolderCreatedWithMissingScenarios) {
    std::ofstream(start / "notes.txt") << "x";
    fs::create_directories(start / "folder.scn"); // a folder is no scenario
    EXPECT_EQ(GameFolder::Choose(start.string(), data.string(), player.string()), player.string());
    EXPECT_EQ(ReadAll(player / "demo.scn"), "shipped");
    EXPECT_EQ(ReadAll(player / "Other.SCN"), "shipped other");
    EXPECT_FALSE(fs::exists(player / "demo.oob")); // found in the data folder when needed
    // The player's own file of a shipped name is never replaced.
    std::ofstream(player / "demo.scn") << "mine";
    fs::remove(player / "Other.SCN");
    // Only Other.SCN is missing, so one file is copied. The count leaves out the demo.scn that was
    // kept.
    EXPECT_EQ(GameFolder::CopyMissingScenarios(data.string(), player.string()), 1);
    EXPECT_EQ(ReadAll(player / "demo.scn"), "mine");
}

TEST_F(GameFolderTest, PlayerFolderFromEnvironmentAndUnwritableFolder) {
    EXPECT_EQ(GameFolder::PlayerFolder("/x/data", "/home/p"), "/x/data/kv");
    EXPECT_EQ(GameFolder::PlayerFolder("", "/home/p"), "/home/p/.local/share/kv");
    EXPECT_EQ(GameFolder::PlayerFolder(nullptr, "/home/p"), "/home/p/.local/share/kv");
    // A plain file stands where a parent folder is needed, so creating the folder fails whatever
    // rights the user running the test has. The choice is then the empty string.
    std::ofstream(root / "file") << "x";
    EXPECT_EQ(GameFolder::Choose(start.string(), data.string(), (root / "file/kv").string()), "");
}

} // namespace
