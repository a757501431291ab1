/*
 * Writes a map book (help project, contents, index, page and picture) for a small battle into a
 * temporary folder and reads the files back as text and pixels. The fixture builds that battle
 * with four labels, chosen so that ordering, escaping, the font rule and a position off the map
 * each show in the output. Further tests take the page of a map without labels and a write that
 * has to fail. The last test uses no fixture: it reads the book in the build's run folder, so the
 * build must have written it first, and then looks it up as the editor does.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <unistd.h>

#include "common/ProgramSettings.h"
#include "common/ScenarioState.h"
#include "display/DibImage.h"
#include "platform/FileLookup.h"
#include "scened/EditorMenuChanges.h"
#include "tools/mapbook/MapBook.h"

namespace fs = std::filesystem;

namespace {

const fs::path kRun = KV_BUILD_DIR "/run";

// A file that cannot be opened gives an empty text, so a check for a phrase fails instead of the
// helper. A check that a phrase is absent would pass on it, so it needs another check before it
// that the text is there.
std::string FileText(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

MapLabel Label(double x, double y, int font, const char* text) {
    MapLabel l;
    l.x = x;
    l.y = y;
    l.font = font;
    l.text = text;
    return l;
}

struct MapBookTest : ::testing::Test {
    // The process id keeps test programs that run side by side out of each other's folder. Tests
    // of one process share the name, hence the clearing in both SetUp and TearDown.
    fs::path dir = fs::temp_directory_path() / ("kv-mapbook-" + std::to_string(::getpid()));
    ScenarioState battle;

    void SetUp() override {
        fs::remove_all(dir);
        ProgramSettings::Current().dataFolder = kRun.string().c_str();
        battle.map = HexMap(12, 8);
        battle.SizeGrids();
        battle.map.Labels().Append(Label(3.0, 2.0, 1, "Hill & Dale"));
        battle.map.Labels().Append(Label(5.0, 5.0, 0, "small print")); // not a location
        battle.map.Labels().Append(Label(40.0, 3.0, 2, "Far Town"));   // off the map
        battle.map.Labels().Append(Label(8.0, 6.0, 2, "Mill"));
    }
    void TearDown() override {
        ProgramSettings::Reset();
        fs::remove_all(dir);
    }
};

TEST_F(MapBookTest, WritesTheBookOfAMapWithItsLocations) {
    std::string error;
    // SetUp removed the folder and did not make it again, so Write has to create it.
    ASSERT_TRUE(MapBook::Write(battle, "ridge.map", dir.string(), "map", error)) << error;
    const std::string project = FileText(dir / "map.hhp");
    for (const char* line : {"Contents file=map.hhc", "Index file=map.hhk", "Default topic=map.htm",
                             "Title=Map Overview"})
        EXPECT_NE(project.find(line), std::string::npos) << line;
    // The page: the picture and the locations in the location list's order and words,
    // the label of the smallest font left out, the text escaped.
    const std::string page = FileText(dir / "map.htm");
    EXPECT_NE(page.find("The map ridge.map: 12 columns by 8 rows"), std::string::npos);
    EXPECT_NE(page.find("<img src=\"map.bmp\""), std::string::npos);
    // The numbers count the locations kept, not the labels: "Far Town" is the third label but
    // location2, because "small print" before it is left out. Its column 40 lies beyond the 12
    // columns, and it is listed all the same.
    const auto first = page.find("<a name=\"location1\">Hill &amp; Dale (3, 2)</a>");
    const auto second = page.find("<a name=\"location2\">Far Town (40, 3)</a>");
    const auto third = page.find("<a name=\"location3\">Mill (8, 6)</a>");
    ASSERT_NE(first, std::string::npos) << page;
    ASSERT_NE(second, std::string::npos);
    ASSERT_NE(third, std::string::npos);
    EXPECT_LT(first, second);
    EXPECT_LT(second, third);
    EXPECT_EQ(page.find("small print"), std::string::npos);
    // The index names every location by its name, each leading to its row.
    const std::string index = FileText(dir / "map.hhk");
    // The link must carry the same number as the anchor on the page, so both files have to count
    // alike: "Mill", the fourth label, is location3 in both.
    EXPECT_NE(index.find("value=\"Hill &amp; Dale\"><param name=\"Local\" "
                         "value=\"map.htm#location1\""),
              std::string::npos)
        << index;
    EXPECT_NE(index.find("value=\"Mill\"><param name=\"Local\" value=\"map.htm#location3\""),
              std::string::npos);
    EXPECT_NE(FileText(dir / "map.hhc").find("map.htm#locations"), std::string::npos);
    // The picture: the jump map's size doubled, drawn (not blank), with a white mark at
    // each location on the map.
    DibImage picture;
    ASSERT_TRUE(picture.Load((dir / "map.bmp").string()));
    const Size size = MapBook::PictureSize(12, 8);
    EXPECT_EQ(picture.Width(), size.width);
    EXPECT_EQ(picture.Height(), size.height);
    const Surface s = picture.ToSurface();
    const Colour white = Rgb(255, 255, 255) & kColourMask;
    int whites = 0, others = 0;
    // Every third pixel each way is enough for a rough count. The checks below want white in less
    // than a fifth of the samples but in at least one, so an all-white picture fails the first and
    // one without marks the second.
    for (int y = 0; y < size.height; y += 3)
        for (int x = 0; x < size.width; x += 3)
            ((s.Pixel(x, y) & kColourMask) == white ? whites : others)++;
    EXPECT_GT(others, whites * 4) << "the terrain is drawn";
    EXPECT_GT(whites, 0) << "the locations are marked";
}

TEST_F(MapBookTest, AMapWithoutLocationsSaysSo) {
    battle.map.Labels().Clear();
    const std::string page = MapBook::Page(battle, "plain.map", "map");
    EXPECT_NE(page.find("The map names no locations."), std::string::npos);
    EXPECT_EQ(page.find("<ol>"), std::string::npos);
}

TEST_F(MapBookTest, AnUnwritableFolderFails) {
    fs::create_directories(dir);
    // The unnamed stream closes at the end of this statement, so the file is on disk before Write
    // tries to use its path as a folder.
    std::ofstream(dir / "file") << "x"; // a file where the folder should be
    std::string error;
    EXPECT_FALSE(MapBook::Write(battle, "ridge.map", (dir / "file").string(), "map", error));
    EXPECT_FALSE(error.empty());
}

TEST(DemoMapBookTest, TheBuildWroteItAndTheEditorFindsIt) {
    const fs::path help = kRun / "help";
    for (const char* name : {"map.hhp", "map.hhc", "map.hhk", "map.htm", "map.bmp"})
        EXPECT_TRUE(fs::exists(help / name)) << name;
    const std::string page = FileText(help / "map.htm");
    for (const char* place : {"Dal River", "Ban Tor", "Kessa", "Hill 45"})
        EXPECT_NE(page.find(place), std::string::npos) << place;
    // Sought as the editor seeks it: the working folder, then the data folder.
    const fs::path before = fs::current_path();
    // Away from the run folder the lookup must miss at first; only then does the hit after setting
    // the fallback prove that the fallback found it. The working folder belongs to the whole
    // process, so it is put back below.
    fs::current_path(fs::temp_directory_path());
    EXPECT_FALSE(FileLookup::Exists(EditorMenuChanges::kMapBookProject));
    FileLookup::SetFallbackFolder(kRun.string());
    EXPECT_TRUE(FileLookup::Exists(EditorMenuChanges::kMapBookProject));
    FileLookup::SetFallbackFolder("");
    fs::current_path(before);
    const EditorMenuChanges changes = EditorMenuChanges::For("Allied", "Axis", true, true, true);
    EXPECT_EQ(std::count(changes.removed.begin(), changes.removed.end(), 1304), 0);
}

} // namespace
