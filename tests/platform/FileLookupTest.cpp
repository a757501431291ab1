/*
 * Checks that file names written with backslashes or in the wrong letter case resolve to the names
 * on disk. The fixture builds a small tree in the temp folder before each test and deletes it
 * afterwards, so expected results can be spelled exactly as the files were created. Lookups run on
 * absolute names, then on names relative to the current folder, then through a fallback folder.
 * The current folder and the fallback are shared by the whole process, so the tests that change
 * them put them back.
 */
#include "platform/FileLookup.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

namespace {

namespace fs = std::filesystem;

struct FileLookupTest : ::testing::Test {
    // The process id keeps test processes running at once out of each other's trees.
    fs::path root = fs::temp_directory_path() / ("kv-lookup-" + std::to_string(::getpid()));
    void SetUp() override {
        fs::create_directories(root / "Map" / "Winter");
        std::ofstream(root / "Map" / "Winter" / "2DTrees100.bmp") << "x";
        std::ofstream(root / "sounds.dat") << "x";
    }
    void TearDown() override { fs::remove_all(root); }
};

TEST_F(FileLookupTest, BackslashesAndLetterCase) {
    const std::string base = root.string() + "/";
    EXPECT_EQ(FileLookup::Normalise("Map\\Winter\\a.bmp"), "Map/Winter/a.bmp");
    EXPECT_EQ(FileLookup::Find(base + "Map\\Winter\\2DTrees100.bmp"),
              base + "Map/Winter/2DTrees100.bmp");
    EXPECT_EQ(FileLookup::Find(base + "map\\WINTER\\2dtrees100.BMP"),
              base + "Map/Winter/2DTrees100.bmp");
    EXPECT_EQ(FileLookup::Find(base + "SOUNDS.DAT"), base + "sounds.dat");
    EXPECT_FALSE(FileLookup::Find(base + "Map\\Summer\\2DTrees100.bmp"));
    EXPECT_FALSE(FileLookup::Exists(""));
}

TEST_F(FileLookupTest, ExactNameWinsOverOtherCase) {
    // On a case-sensitive file system this is a second file beside sounds.dat, so each spelling
    // must find its own.
    std::ofstream(root / "Sounds.dat") << "y";
    EXPECT_EQ(FileLookup::Find(root.string() + "/Sounds.dat"), root.string() + "/Sounds.dat");
    EXPECT_EQ(FileLookup::Find(root.string() + "/sounds.dat"), root.string() + "/sounds.dat");
}

TEST_F(FileLookupTest, RelativeNamesFromTheCurrentFolder) {
    const fs::path old = fs::current_path();
    fs::current_path(root);
    EXPECT_EQ(FileLookup::Find("MAP\\winter\\2DTREES100.bmp"), "Map/Winter/2DTrees100.bmp");
    fs::current_path(old);
}

} // namespace

namespace {

TEST_F(FileLookupTest, RelativeNamesFallBackToTheDataFolder) {
    FileLookup::SetFallbackFolder(root.string());
    const auto previous = fs::current_path();
    // Leaves root, so that a match can come only from the fallback folder; the result is then the
    // full path, not a relative one.
    fs::current_path(fs::temp_directory_path());
    EXPECT_EQ(FileLookup::Find("map\\winter\\2DTREES100.bmp"),
              (root / "Map/Winter/2DTrees100.bmp").string());
    EXPECT_FALSE(FileLookup::Find("/sounds.dat")); // absolute names are not looked for there
    EXPECT_FALSE(FileLookup::Find("missing.dat"));
    FileLookup::SetFallbackFolder("");
    EXPECT_FALSE(FileLookup::Find("sounds.dat"));
    fs::current_path(previous);
}

} // namespace
