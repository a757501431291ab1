/*
 * Checks the reading, editing and querying of a hex map through HexMap's public calls. Map text
 * comes from fixture files on disk or is put together in memory by a builder that does its own
 * checksum arithmetic, so an error in the reader's sum cannot hide itself. Tests share a fixture
 * that sets a known map key before each test, since the key is part of the checksum, and that can
 * serve base files from memory to derived maps. Later tests alter maps cell by cell and compare
 * the results with values worked out by hand.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "common/HexMap.h"
#include "common/MapTables.h"
#include "common/ProgramSettings.h"

namespace {

using D = HexsideSet;
namespace fs = std::filesystem;

// KV_TEST_DIR must be defined by the build. Joining it here makes the fixture paths independent of
// the folder the tests run in.
const fs::path kMaps = fs::path(KV_TEST_DIR) / "fixtures" / "maps";

// Binary mode keeps the line ends as stored, which matters to tests that cut or rewrite the text
// by position. A file that cannot be opened gives an empty string, not an error.
std::string Slurp(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// Terrain codes of the map letters, written out here apart from the reader's table.
int LetterCode(char c) {
    // The codes do not follow the alphabet throughout: 'j' is 9 and 'i' is 10, and 'k' and 's'
    // have no entry. A change to the reader's letters must be made here by hand too.
    static const std::map<char, int> codes = {
        {' ', 0},  {'a', 1},  {'b', 2},  {'c', 3},  {'d', 4},  {'e', 5},  {'f', 6},
        {'g', 7},  {'h', 8},  {'j', 9},  {'i', 10}, {'l', 11}, {'m', 12}, {'n', 13},
        {'o', 14}, {'p', 15}, {'q', 16}, {'r', 17}, {'t', 18}, {'u', 19}, {'v', 20}};
    // Letters without an entry, such as 'k', 's' and '#', count as 21, the code the terrain test
    // expects to be impassible.
    auto it = codes.find(c);
    return it == codes.end() ? 21 : it->second;
}

// Builds the text of a version-1 map file; its checksum is summed here from the letters
// and mask characters, independently of HexMap::Checksum.
struct MapText {
    int width = 2, height = 2;
    // The list of level heights ends at -1, so this default lists none and the map keeps its
    // built-in heights of 50 per level.
    std::string heights = "-1";
    std::string compassClimate = "0 0";
    // Each terrain row needs at least width characters, because Build indexes it up to width - 1
    // without a check.
    std::vector<std::string> terrain, elevation;
    // A vector of pairs writes the sections in the order given, so a test can put 't' before 'c'
    // or use a letter that names no layer.
    std::vector<std::pair<char, std::vector<std::string>>> sections;
    bool endMark = true;
    std::string labels;
    int checksumDelta = 0;

    // The sum has to be complete before anything is written, because it stands on the second line,
    // ahead of the rows it covers. For BaseMap with key "Kv" it is 4 + 3 for the size, 193 for the
    // key, 10 + 26 + 42 for the terrain and 8 for the one trail mask: 286.
    std::string Build() const {
        long sum = width + height;
        // The cast makes key bytes above 127 count as negative on platforms where plain char is
        // unsigned as well.
        for (char c : ProgramSettings::Current().mapKey.str())
            sum += static_cast<signed char>(c);
        for (const auto& row : terrain)
            for (int x = 0; x < width; ++x)
                sum += LetterCode(row[x]);
        // A mask is stored as its value plus 32, so a space is no side, '(' (40) is 8 and '_' (95)
        // is 63, all six sides. The section letter itself is not summed.
        for (const auto& [letter, rows] : sections)
            for (const auto& row : rows)
                for (int x = 0; x < width; ++x)
                    sum += row[x] - 32;
        std::ostringstream out;
        // The order is fixed: version, then size with checksum, level heights, compass with
        // climate, terrain rows, elevation rows, lettered sections, end mark, labels.
        out << "1\n"
            << width << ' ' << height << ' ' << sum + checksumDelta << '\n'
            << heights << '\n'
            << compassClimate << '\n';
        for (const auto& row : terrain)
            out << row << '\n';
        for (const auto& row : elevation)
            out << row << '\n';
        for (const auto& [letter, rows] : sections) {
            out << letter << '\n';
            for (const auto& row : rows)
                out << row << '\n';
        }
        if (endMark)
            out << "x\n";
        // Labels are copied as they are, so each one has to bring its own newline.
        out << labels;
        return out.str();
    }
};

// A 4 × 3 base map: terrain letters show where each cell came from.
MapText BaseMap() {
    // No terrain letter and no elevation digit occurs twice, so after a cut a single cell tells
    // which column and row it was taken from.
    MapText m;
    m.width = 4;
    m.height = 3;
    m.terrain = {"abcd", "efgh", "ijlm"};
    m.elevation = {"0123", "4567", "89ab"};
    // The only mask lies at column 2, row 1: '(' is 8, the S side, on the trail layer 'a'.
    m.sections = {{'a', {"    ", "  ( ", "    "}}};
    // The three labels differ in font, alignment and colour as well as in place, so an edit that
    // names a style can match just one of them.
    m.labels = "0.5 0.5 0 0 0 Bravo\n"
               "2.5 1.5 1 1 1 Delta\n"
               "3.5 2.5 2 2 2 Echo\n";
    return m;
}

// Gives each test freshly reset settings with the key "Kv", and holds the in-memory files and the
// log of requested paths for derived maps. googletest builds a new fixture object per test, so
// both start empty.
class HexMapTest : public ::testing::Test {
protected:
    // The reset comes first so that the key set after it is the one in force; the expected
    // checksum 226 depends on it.
    void SetUp() override {
        ProgramSettings::Reset();
        ProgramSettings::Current().mapKey = "Kv";
    }
    // The settings are shared by the whole process, so the key is dropped again before tests
    // elsewhere run.
    void TearDown() override { ProgramSettings::Reset(); }

    // Passes neither a folder nor an opener, so it suits version-1 text, which names no other
    // file.
    static bool ReadText(HexMap& map, const std::string& text) {
        std::istringstream in(text);
        return map.Read(in);
    }

    // An opener over in-memory files; it records every path it was asked for.
    HexMap::FileOpener MemoryFiles(std::map<std::string, std::string> files) {
        // The opener captures this and looks in files_ when it is called, so it must not outlive
        // the fixture, and a second call to MemoryFiles changes what earlier openers find. The log
        // asked_ is not cleared here.
        files_ = std::move(files);
        // The return type is spelled out because the two returns, a null pointer and a unique_ptr
        // to istringstream, would not deduce to one type.
        return [this](const fs::path& path) -> std::unique_ptr<std::istream> {
            // The path is logged before the lookup, so failed requests show up too. The generic
            // form uses forward slashes on every platform, which the keys in files_ rely on.
            asked_.push_back(path.generic_string());
            auto it = files_.find(path.generic_string());
            if (it == files_.end())
                return nullptr;
            return std::make_unique<std::istringstream>(it->second);
        };
    }

    std::map<std::string, std::string> files_;
    std::vector<std::string> asked_;
};

// Keeps the list's order, so comparing the result checks the sorting of labels as well as which
// ones are present.
std::vector<std::string> LabelTexts(const HexMap& map) {
    std::vector<std::string> texts;
    for (const MapLabel& l : map.Labels())
        texts.push_back(l.text.str());
    return texts;
}

// The checksum of fixtures/maps/tiny.map, added up by hand with the key "Kv":
//   width 2 + height 2                                       =   4
//   key: 'K' 75 + 'v' 118                                    = 193
//   terrain: 'f' Trees 6 + 'a' Water 1 + ' ' Clear 0 + 'p' Town 15 = 22
//   trail masks '!' 1 + '"' 2, stream mask '$' 4              =   7
//                                                            = 226
// Elevation, level heights, compass, climate and labels are not summed.
TEST_F(HexMapTest, ReadsTheHandMadeFixture) {
    HexMap map;
    ASSERT_TRUE(map.ReadFile(kMaps / "tiny.map"));
    EXPECT_EQ(map.Checksum(), 226);
    EXPECT_EQ(map.Version(), 1);
    EXPECT_EQ(map.Width(), 2);
    EXPECT_EQ(map.Height(), 2);
    EXPECT_EQ(map.Compass(), 3);
    EXPECT_EQ(map.Climate(), 2);
    EXPECT_EQ(map.TerrainAt(0, 0), kTerrainTrees);
    EXPECT_EQ(map.TerrainAt(1, 0), kTerrainWater);
    EXPECT_EQ(map.TerrainAt(0, 1), kTerrainClear);
    EXPECT_EQ(map.TerrainAt(1, 1), kTerrainTown);
    EXPECT_EQ(map.ElevationLevelAt(1, 0), 1);
    EXPECT_EQ(map.ElevationLevelAt(0, 1), 10);
    EXPECT_EQ(map.ElevationAt(1, 1), 100); // level 2 from the file's heights
    EXPECT_EQ(map.ElevationAt(0, 1), 500); // level 10 keeps its default
    // The mask characters minus 32 give the side bits: '!' is 1 for N, '"' is 2 for NE and '$' is
    // 4 for SE.
    EXPECT_EQ(map.HexsideMask(0, 0, kLayerTrail), HexsideSet(D::N));
    EXPECT_EQ(map.HexsideMask(1, 0, kLayerTrail), HexsideSet(D::NE));
    EXPECT_EQ(map.HexsideMask(0, 1, kLayerStream), HexsideSet(D::SE));
    EXPECT_TRUE(map.HexsideMask(0, 1, kLayerTrail).IsEmpty());
    // The trail of (0, 0) runs north off the map; a version-1 map is not mirrored.
    EXPECT_TRUE(map.HexsideMask(1, 0, kLayerTrail).Equals(D::NE));

    // This must be an ASSERT: Head() and Tail() are dereferenced below, which an empty list would
    // not allow.
    ASSERT_EQ(map.Labels().Count(), 2u);
    const MapLabel& hill = map.Labels().Head()->value;
    EXPECT_DOUBLE_EQ(hill.x, 0.5);
    EXPECT_DOUBLE_EQ(hill.y, 1.0);
    EXPECT_EQ(hill.font, 1);
    EXPECT_EQ(hill.alignment, 1);
    EXPECT_EQ(hill.colour, 2);
    EXPECT_EQ(hill.text, "Hill 203");
    EXPECT_EQ(map.Labels().Tail()->value.text, "Ford");

    // Another key makes the same file a map of another program.
    ProgramSettings::Current().mapKey = "Kw";
    // "Kw" sums to 75 + 119 = 194 in place of 193, so the contents now add up to 227 while the
    // file still says 226.
    EXPECT_FALSE(map.ReadFile(kMaps / "tiny.map"));
}

// A failed open must be noticed before the old map is cleared. That differs from a file that opens
// but has bad contents, which leaves a reset map.
TEST_F(HexMapTest, AFileThatCannotBeOpenedKeepsTheMap) {
    HexMap map;
    ASSERT_TRUE(map.ReadFile(kMaps / "tiny.map"));
    // The second path is a folder: it exists, but it has to be refused like the missing file.
    for (const fs::path& path : {kMaps / "no-such.map", kMaps}) {
        EXPECT_FALSE(map.ReadFile(path)) << path;
        EXPECT_EQ(map.Width(), 2) << path;
        EXPECT_EQ(map.TerrainAt(1, 1), kTerrainTown) << path;
        EXPECT_EQ(map.Labels().Count(), 2u) << path;
    }
}

TEST_F(HexMapTest, ChecksumOffByOneFailsAndLeavesAResetMap) {
    std::string text = Slurp(kMaps / "tiny.map");
    HexMap map;
    ASSERT_TRUE(ReadText(map, text));
    // Only the stated sum changes; all the cells stay valid, so the checksum comparison alone can
    // refuse the text.
    text.replace(text.find("226"), 3, "227");
    EXPECT_FALSE(ReadText(map, text));
    // The good map read before is gone: what is left is one clear cell with default level heights,
    // where level 3 is 3 * 50 = 150.
    EXPECT_EQ(map.Width(), 1);
    EXPECT_EQ(map.Height(), 1);
    EXPECT_EQ(map.TerrainAt(0, 0), kTerrainClear);
    EXPECT_EQ(map.Compass(), 0);
    EXPECT_EQ(map.LevelHeight(3), 150);
}

TEST_F(HexMapTest, WindowsLineEndsAndAMissingLastNewline) {
    std::string text = Slurp(kMaps / "tiny.map");
    std::string crlf;
    for (char c : text) {
        if (c == '\n')
            crlf += '\r';
        crlf += c;
    }
    HexMap map;
    ASSERT_TRUE(ReadText(map, crlf));
    // The '\r' must not end up in the label texts, nor be taken for a cell at the end of a terrain
    // or mask row.
    EXPECT_EQ(LabelTexts(map), (std::vector<std::string>{"Hill 203", "Ford"}));
    EXPECT_EQ(map.HexsideMask(0, 1, kLayerStream), HexsideSet(D::SE));

    text.pop_back(); // the last label has no newline
    ASSERT_TRUE(ReadText(map, text));
    EXPECT_EQ(LabelTexts(map), (std::vector<std::string>{"Hill 203", "Ford"}));
}

TEST_F(HexMapTest, HeaderFailures) {
    struct Case {
        const char* why;
        std::string text;
    };
    // In the last two cases 197 is the right sum for an all-clear 2 × 2 map (2 + 2 + 193), so it
    // is the missing rows that matter there. The huge sizes have to be refused before any cells
    // are allocated, since their product does not fit in 32 bits.
    const Case cases[] = {
        {"empty", ""},
        {"version 2", "2\n2 2 0\n"},
        {"no size", "1\n"},
        {"width 0", "1\n0 2 0\n-1\n0 0\n"},
        {"height -3", "1\n2 -3 0\n-1\n0 0\n"},
        {"width beyond 1000", "1\n1001 2 0\n-1\n0 0\n"},
        {"height beyond 1000", "1\n2 5000000 0\n-1\n0 0\n"},
        {"huge both", "1\n2147483647 2147483647 0\n"},
        {"no compass", "1\n2 2 0\n-1\n"},
        {"heights not numbers", "1\n2 2 0\n0 50 hill\n0 0\n"},
        {"no rows", "1\n2 2 197\n-1\n0 0\n"},
        {"short terrain", "1\n2 2 197\n-1\n0 0\n  \n "},
    };
    for (const auto& c : cases) {
        // Starting 6 wide makes the upper bound of 2 below meaningful: a map that kept its old
        // size would fail it.
        HexMap map(6, 4);
        EXPECT_FALSE(ReadText(map, c.text)) << c.why;
        EXPECT_EQ(map.Version(), 1) << c.why;
        EXPECT_GE(map.Width(), 1) << c.why;
        EXPECT_LE(map.Width(), 2) << c.why;
    }
}

// Widths from 2 upward are even: a whole, correctly summed file of odd width 3 is refused,
// while widths 1, 2 and 4 read. A derived map's width is rounded up instead (see the
// derived-map tests).
TEST_F(HexMapTest, OddWidthAboveOneFailsTheRead) {
    struct Case {
        int width;
        bool reads;
    } const cases[] = {{1, true}, {2, true}, {3, false}, {4, true}, {5, false}};
    for (const Case& c : cases) {
        MapText m;
        m.width = c.width;
        m.height = 2;
        m.terrain = {std::string(c.width, 'a'), std::string(c.width, 'b')};
        m.elevation = {std::string(c.width, '1'), std::string(c.width, '2')};
        HexMap map(6, 4);
        EXPECT_EQ(ReadText(map, m.Build()), c.reads) << c.width;
        if (c.reads) {
            EXPECT_EQ(map.Width(), c.width);
            // Reads the last column of the bottom row, filled with 'b' (code 2), to show that the
            // full width and both rows arrived.
            EXPECT_EQ(map.TerrainAt(c.width - 1, 1), 2);
        } else {
            EXPECT_LE(map.Width(), 2) << c.width;
        }
    }
}

TEST_F(HexMapTest, LevelHeightsBeyondFourteenAreDropped) {
    MapText m;
    m.terrain = {"  ", "  "};
    m.elevation = {"0d", "00"};
    // The default "-1" would end the list before its first height, so the list is started empty.
    m.heights = "";
    // Twenty heights, 0 to 190, go into a table of fourteen. The reader has to skip the six extra
    // ones up to the -1, or the compass line after them would be misread.
    for (int i = 0; i < 20; ++i)
        m.heights += std::to_string(10 * i) + " ";
    m.heights += "-1";
    HexMap map;
    ASSERT_TRUE(ReadText(map, m.Build()));
    for (int i = 0; i < kLevelCount; ++i)
        EXPECT_EQ(map.LevelHeight(i), 10 * i);
    // The elevation character 'd' is level 13, the last one in the table, so the height is 13 * 10
    // = 130.
    EXPECT_EQ(map.ElevationAt(1, 0), 130);
    EXPECT_EQ(map.LevelHeight(14), 0); // outside the table
}

TEST_F(HexMapTest, ElevationOutsideTheHeightTableFailsTheRead) {
    // 'e' would be level 14, one past the table; '/' is the character just below '0'; '~' lies
    // beyond the letters; and capitals do not stand for levels.
    for (const char* row : {"0e", "0~", "/0", "0A"}) {
        MapText m;
        m.terrain = {"  ", "  "};
        m.elevation = {row, "00"};
        HexMap map;
        EXPECT_FALSE(ReadText(map, m.Build())) << row;
    }
}

TEST_F(HexMapTest, TerrainLetters) {
    // The leading space puts 'a' at column 1, and the closing '#' brings the width to 28, which
    // meets the rule that widths above 1 are even.
    const std::string letters = " abcdefghijklmnopqrstuvwxyz#";
    MapText m;
    m.width = static_cast<int>(letters.size());
    m.height = 1;
    m.terrain = {letters};
    m.elevation = {std::string(letters.size(), '0')};
    HexMap map;
    ASSERT_TRUE(ReadText(map, m.Build()));
    for (int x = 0; x < m.width; ++x)
        EXPECT_EQ(map.TerrainAt(x, 0), LetterCode(letters[x])) << letters[x];
    // The codes of 'i' and 'j' are crossed against their columns: column 9 holds code 10 and
    // column 10 holds code 9.
    EXPECT_EQ(map.TerrainAt(9, 0), kTerrainHard);        // 'i'
    EXPECT_EQ(map.TerrainAt(10, 0), kTerrainJungle);     // 'j'
    EXPECT_EQ(map.TerrainAt(11, 0), kTerrainImpassible); // 'k'
    EXPECT_EQ(map.TerrainAt(19, 0), kTerrainImpassible); // 's'
    EXPECT_EQ(map.TerrainAt(0, 0), kTerrainClear);
    EXPECT_STREQ(TerrainName(kTerrainRicePaddy), "Rice Paddy");
    EXPECT_STREQ(TerrainName(22), "Unknown");
}

TEST_F(HexMapTest, HexsideSections) {
    MapText m;
    m.terrain = {"  ", "  "};
    m.elevation = {"00", "00"};
    // The sections stand out of letter order on purpose of the check: 't' is layer 19 and 'c'
    // layer 2, and each must reach its own layer. '_' sets all six sides.
    m.sections = {{'t', {"! ", "  "}}, {'c', {" _", "  "}}};
    m.labels = "1.0 1.0 0 0 0 After\n";
    HexMap map;
    ASSERT_TRUE(ReadText(map, m.Build()));
    EXPECT_EQ(map.HexsideMask(0, 0, kLayerFence), HexsideSet(D::N));
    EXPECT_EQ(map.HexsideMask(1, 0, kLayerPrimary), HexsideSet(HexsideSet::All));
    EXPECT_TRUE(map.HexsideMask(1, 0, kLayerTrail).IsEmpty()); // a missing section stays empty
    EXPECT_EQ(LabelTexts(map), (std::vector<std::string>{"After"}));

    // Without the end mark the labels follow the sections directly.
    m.endMark = false;
    // With the labels emptied as well, the text stops after the last mask row, and the end of the
    // stream takes the place of the mark.
    m.labels = "";
    ASSERT_TRUE(ReadText(map, m.Build()));

    // The rows are blank and add nothing to the sum, so the unknown letter is what makes the read
    // fail. Layer letters run from 'a' to 't'.
    m.sections.push_back({'u', {"  ", "  "}});
    EXPECT_FALSE(ReadText(map, m.Build())) << "no layer u";

    MapText cut;
    cut.terrain = {"  ", "  "};
    cut.elevation = {"00", "00"};
    // Build sums just the rows it is given, so the stated checksum matches this shortened text and
    // the failure comes from the missing second row.
    cut.sections = {{'a', {"!!"}}}; // one row of two
    cut.endMark = false;
    cut.height = 2;
    EXPECT_FALSE(ReadText(map, cut.Build())) << "section ends early";
}

TEST_F(HexMapTest, EveryTruncationFailsCleanlyOrKeepsWhatWasRead) {
    const std::string text = Slurp(kMaps / "tiny.map");
    // Everything up to the last row of the last section is needed: the end of the stream
    // may stand for the end mark, and the labels are optional.
    const std::size_t needed = text.find("$ \n") + 2;
    for (std::size_t n = 0; n < text.size(); ++n) {
        HexMap map;
        const bool ok = ReadText(map, text.substr(0, n));
        EXPECT_EQ(ok, n >= needed) << n;
        EXPECT_GE(map.Width(), 1);
        if (ok) {
            // Holds at every later cut too, because labels are not part of the sum.
            EXPECT_EQ(map.Checksum(), 226);
        }
    }
}

// What is derived from a map may be kept while its revision stays: every change gives a
// revision that no map has had, a copy keeps the revision only while it is the same map,
// and queries change nothing.
TEST_F(HexMapTest, EveryChangeGivesANewRevision) {
    HexMap map(6, 4);
    std::vector<std::uint64_t> seen{map.Revision()};
    // Compares with all revisions recorded so far and not just the latest one, so a number that
    // came back after a reset or a read would be caught.
    auto changed = [&](const char* what) {
        EXPECT_EQ(std::count(seen.begin(), seen.end(), map.Revision()), 0) << what;
        seen.push_back(map.Revision());
    };
    // The write happens after Cell has returned, so the new revision has to be given when the
    // writable cell is handed out. A reference kept and written to later would change the map
    // without a further revision.
    map.Cell(1, 1).sides[kLayerTrail] = D::N;
    changed("a cell taken for writing");
    map.MirrorHexsidesOf(1, 1, D::N);
    changed("a hexside mirrored");
    const std::uint64_t mirrored = map.Revision();
    map.MirrorHexsidesOf(1, 1, D::N);
    // Row 3 is the bottom row of this map, so the S neighbour is off the map and there is nothing
    // to write.
    map.MirrorHexsidesOf(4, 3, D::S);
    EXPECT_EQ(map.Revision(), mirrored) << "mirroring what is already there changes nothing";
    map.SetLevelHeight(2, 75);
    changed("a level height");
    map.Shift(2, 1);
    changed("a shift");
    map.Resize(8, 5);
    changed("a resize");
    map.MirrorHexsides();
    map.Reset();
    changed("a reset");
    ASSERT_TRUE(map.ReadFile(kMaps / "tiny.map"));
    changed("a read");
    EXPECT_FALSE(map.ReadFile(kMaps / "no such file.map"));
    EXPECT_EQ(map.Revision(), seen.back()) << "a file that cannot be opened keeps the map";

    // Queries keep the revision.
    const HexMap& view = map;
    const std::uint64_t before = map.Revision();
    (void)view.Cell(0, 0);
    (void)map.TerrainUnderConditions(0, 0, kConditionsSnow);
    (void)map.LayersWithSides(0, 0, D::All, kConditionsFrozen);
    (void)map.Checksum();
    EXPECT_EQ(map.Revision(), before);

    // A copy is the same map until either changes; an assigned map brings its revision.
    HexMap copy = map;
    EXPECT_EQ(copy.Revision(), map.Revision());
    copy.Cell(0, 0).terrain = kTerrainCity;
    EXPECT_NE(copy.Revision(), map.Revision());
    EXPECT_EQ(std::count(seen.begin(), seen.end(), copy.Revision()), 0);
    HexMap other(2, 2);
    // Assignment takes over the other map's revision along with its contents, so anything derived
    // from that map holds for this one as well.
    map = other;
    EXPECT_EQ(map.Revision(), other.Revision());
}

TEST_F(HexMapTest, ConstructionAndReset) {
    struct Case {
        int w, h, wantW, wantH;
    };
    // Odd widths above 1 are rounded up, as 5 becomes 6, and sizes below 1 become 1. Width 1 is
    // left as it is.
    const Case cases[] = {{5, 3, 6, 3}, {1, 0, 1, 1}, {0, 5, 1, 5}, {-4, -4, 1, 1}, {2, 1, 2, 1}};
    for (const auto& c : cases) {
        HexMap map(c.w, c.h);
        EXPECT_EQ(map.Width(), c.wantW) << c.w << "x" << c.h;
        EXPECT_EQ(map.Height(), c.wantH) << c.w << "x" << c.h;
        EXPECT_EQ(map.Version(), 1);
        EXPECT_EQ(map.LevelHeight(13), 650);
        EXPECT_TRUE(map.Labels().IsEmpty());
    }
    HexMap map(4, 4);
    map.Cell(0, 0).terrain = kTerrainCity;
    map.SetCompass(2);
    map.SetLevelHeight(1, 7);
    map.Reset();
    EXPECT_EQ(map.Width(), 1);
    EXPECT_EQ(map.TerrainAt(0, 0), kTerrainClear);
    EXPECT_EQ(map.Compass(), 0);
    EXPECT_EQ(map.LevelHeight(1), 50);
}

// Callers may ask about cells beyond the edge, or about layer 20, one past the last, and get clear
// terrain, height 0 and no sides.
TEST_F(HexMapTest, QueriesOffTheMapAnswerAsClearedCells) {
    HexMap map(2, 2);
    map.Cell(1, 1).terrain = kTerrainCity;
    map.Cell(1, 1).level = 3;
    EXPECT_EQ(map.TerrainAt(1, 1), kTerrainCity);
    EXPECT_EQ(map.ElevationAt(1, 1), 150);
    EXPECT_EQ(map.TerrainAt(2, 0), kTerrainClear);
    EXPECT_EQ(map.TerrainAt(-1, 0), kTerrainClear);
    EXPECT_EQ(map.ElevationAt(0, 9), 0);
    EXPECT_TRUE(map.HexsideMask(5, 5, 0).IsEmpty());
    EXPECT_TRUE(map.HexsideMask(0, 0, 20).IsEmpty());
    EXPECT_FALSE(map.Contains(2, 0));
    EXPECT_TRUE(map.Contains(1, 1));
}

TEST_F(HexMapTest, NeighbourAndClampedBox) {
    HexMap map(4, 3);
    std::int32_t nx = -9, ny = -9;
    // In an even column the NE neighbour lies in the same row, and in an odd column one row up. So
    // (2, 0) leads to (3, 0), while (1, 0) would need row -1.
    EXPECT_FALSE(map.Neighbour(D::NE, 3, 0, nx, ny));
    EXPECT_TRUE(map.Neighbour(D::NE, 2, 0, nx, ny));
    EXPECT_EQ(nx, 3);
    EXPECT_EQ(ny, 0);
    EXPECT_FALSE(map.Neighbour(D::NE, 1, 0, nx, ny)); // odd column, top row

    std::int32_t x0, x1, y0, y1;
    // Radius 2 around (1, 1) spans -1 to 3 both ways; clamped to the 4 × 3 map that is columns 0
    // to 3 and rows 0 to 2. Both ends are inclusive.
    map.ClampedBox(1, 1, 2, x0, x1, y0, y1);
    EXPECT_EQ(x0, 0);
    EXPECT_EQ(x1, 3);
    EXPECT_EQ(y0, 0);
    EXPECT_EQ(y1, 2);
    map.ClampedBox(2, 1, 0, x0, x1, y0, y1);
    EXPECT_EQ(x0, 2);
    EXPECT_EQ(x1, 2);
    map.ClampedBox(0, 0, 2147483647, x0, x1, y0, y1);
    EXPECT_EQ(x1, 3);
    EXPECT_EQ(y1, 2);
}

// Odd and even columns are offset from each other, so moving by an odd number of columns would
// change which cells touch. Odd shifts are therefore rounded away from zero to an even number.
TEST_F(HexMapTest, ShiftKeepsColumnParity) {
    HexMap map(8, 3);
    for (int x = 0; x < 8; ++x)
        map.Cell(x, 0).terrain = x + 1;
    map.Labels().Append(MapLabel{1.5, 0.5, 0, 0, 0, "Stays"});
    map.Labels().Append(MapLabel{4.5, 0.5, 0, 0, 0, "Leaves"});
    map.Shift(3, 0); // rounded to 4
    for (int x = 0; x < 4; ++x)
        EXPECT_EQ(map.TerrainAt(x, 0), kTerrainClear) << x;
    // Column 4 now holds what column 0 held, the value 1, hence x - 3. Of the labels, 1.5 moves to
    // 5.5, while 4.5 would reach 8.5, beyond the width of 8.
    for (int x = 4; x < 8; ++x)
        EXPECT_EQ(map.TerrainAt(x, 0), x - 3) << x;
    EXPECT_EQ(map.Width(), 8);
    ASSERT_EQ(LabelTexts(map), (std::vector<std::string>{"Stays"}));
    EXPECT_DOUBLE_EQ(map.Labels().Head()->value.x, 5.5);

    // The two shifts add up to +2 columns and +1 row, so the values 1 to 4 now stand in columns 2
    // to 5 of row 1.
    map.Shift(-1, 1); // rounded to -2
    EXPECT_EQ(map.TerrainAt(2, 1), 1);
    EXPECT_EQ(map.TerrainAt(5, 1), 4);
    EXPECT_EQ(map.TerrainAt(2, 0), kTerrainClear);
    EXPECT_DOUBLE_EQ(map.Labels().Head()->value.x, 3.5);
    EXPECT_DOUBLE_EQ(map.Labels().Head()->value.y, 1.5);

    map.Shift(0, -5); // everything leaves
    EXPECT_EQ(map.TerrainAt(2, 1), kTerrainClear);
    EXPECT_TRUE(map.Labels().IsEmpty());
    // Rounding the largest 32-bit number up to an even one would overflow if it were done in 32
    // bits.
    map.Shift(2147483647, 0); // no overflow
    EXPECT_EQ(map.Width(), 8);
}

TEST_F(HexMapTest, ResizeKeepsTheOverlapAndMirrors) {
    HexMap map(4, 4);
    map.Cell(1, 1).terrain = kTerrainCity;
    map.Cell(3, 3).terrain = kTerrainCity;
    map.Cell(0, 0).sides[kLayerTrail] = D::SE; // toward (1, 1)
    map.Labels().Append(MapLabel{1.0, 1.0, 0, 0, 0, "In"});
    map.Labels().Append(MapLabel{2.5, 0.5, 0, 0, 0, "Out"});
    // Shrinking discards cells for good, so growing again below brings back clear cells and not
    // the old city at (1, 1).
    map.Resize(1, 2); // width 1 stays 1: a one-column map
    EXPECT_EQ(map.Width(), 1);
    map.Resize(3, 5); // width 3 becomes 4
    EXPECT_EQ(map.Width(), 4);
    EXPECT_EQ(map.Height(), 5);
    EXPECT_EQ(map.TerrainAt(1, 1), kTerrainClear); // lost when the map was one column wide
    EXPECT_EQ(map.TerrainAt(3, 3), kTerrainClear);
    EXPECT_TRUE(map.Labels().IsEmpty());

    HexMap other(4, 4);
    other.Cell(1, 1).terrain = kTerrainCity;
    other.Cell(0, 0).sides[kLayerTrail] = D::SE;
    other.Labels().Append(MapLabel{1.0, 1.0, 0, 0, 0, "In"});
    other.Labels().Append(MapLabel{2.5, 0.5, 0, 0, 0, "Out"});
    // The city and the label "In" lie inside the new 2 × 3 area, while "Out" at x 2.5 is past its
    // right edge. Resizing also mirrors hexsides, so the trail SE of (0, 0) appears as NW on (1,
    // 1).
    other.Resize(2, 3);
    EXPECT_EQ(other.TerrainAt(1, 1), kTerrainCity);
    EXPECT_EQ(LabelTexts(other), (std::vector<std::string>{"In"}));
    EXPECT_EQ(other.HexsideMask(1, 1, kLayerTrail), HexsideSet(D::NW)); // mirrored
}

TEST_F(HexMapTest, MirrorHexsides) {
    HexMap map(4, 4);
    // (2, 1) even: its NE neighbour is (3, 1), its S neighbour (2, 2).
    map.Cell(2, 1).sides[kLayerStream] = D::NE | D::S;
    map.Cell(3, 1).sides[kLayerGully] = D::SW; // same group: the stream replaces it
    map.Cell(2, 1).sides[kLayerCliff] = D::N;  // one-sided: not copied
    map.Cell(2, 1).sides[kLayerWall] = D::NW;
    map.Cell(0, 0).sides[kLayerRail] = D::N; // off the map: nothing
    // Each side of a symmetric layer is copied to the opposite side of the neighbour: NE gives SW
    // on (3, 1), S gives N on (2, 2), and NW gives SE on (1, 1).
    map.MirrorHexsides();
    EXPECT_EQ(map.HexsideMask(3, 1, kLayerStream), HexsideSet(D::SW));
    EXPECT_TRUE(map.HexsideMask(3, 1, kLayerGully).IsEmpty());
    EXPECT_EQ(map.HexsideMask(2, 2, kLayerStream), HexsideSet(D::N));
    EXPECT_TRUE(map.HexsideMask(2, 0, kLayerCliff).IsEmpty());
    EXPECT_EQ(map.HexsideMask(1, 1, kLayerWall), HexsideSet(D::SE));
    EXPECT_EQ(map.HexsideMask(0, 0, kLayerRail), HexsideSet(D::N));

    MapCell cell;
    cell.sides[kLayerHedge] = D::N | D::S;
    cell.sides[kLayerFence] = D::NE;
    cell.sides[kLayerTrail] = D::N;
    // Setting the wall takes the same sides away from the other layers of its group: the hedge on
    // N and S keeps S, and the fence on NE is left empty. Sides that are not named stay as they
    // were.
    cell.SetHexsideExclusive(D::N | D::NE, kLayerWall);
    EXPECT_EQ(cell.sides[kLayerHedge], HexsideSet(D::S));
    EXPECT_TRUE(cell.sides[kLayerFence].IsEmpty());
    EXPECT_EQ(cell.sides[kLayerWall], HexsideSet(D::N | D::NE));
    EXPECT_EQ(cell.sides[kLayerTrail], HexsideSet(D::N)); // another group
}

TEST_F(HexMapTest, LayerTable) {
    const char* letters = "abcdefghijklmnopqrst";
    // Indexed by layer. Layers with the same number exclude each other on a hexside, as stream and
    // gully (1) do when mirrored.
    const int groups[] = {0, 0, 0, 0, 1, 1, 4, 4, 4, 2, 2, 3, 3, 3, 3, 4, 5, 4, 3, 4};
    const char* names[] = {"Trail", "Secondary", "Primary", "Rail",       "Stream",
                           "Gully", "Hedge Row", "Hedge",   "Tank Ditch", "",
                           "",      "Dune",      "Embank",  "Dike",       "Escarp",
                           "Wall",  "Reef",      "High",    "Cliff",      "Fence"};
    for (int layer = 0; layer < kHexsideLayerCount; ++layer) {
        EXPECT_EQ(HexsideLayerIndex(letters[layer]), layer);
        EXPECT_EQ(HexsideLayerGroup(layer), groups[layer]) << layer;
        EXPECT_STREQ(HexsideFeatureName(layer), names[layer]);
        // Embank, escarp and cliff belong to one cell only, so mirroring must leave them alone.
        EXPECT_EQ(IsSymmetricLayer(layer), layer != 12 && layer != 14 && layer != 18) << layer;
        EXPECT_EQ(IsRoadLayer(layer), layer <= 3);
        EXPECT_EQ(IsWaterwayLayer(layer), layer == 4 || layer == 5);
    }
    EXPECT_EQ(HexsideLayerIndex('u'), -1);
    EXPECT_EQ(HexsideLayerIndex('A'), -1);
    EXPECT_STREQ(ClimateName(1), "Jungle");
    EXPECT_STREQ(ClimateName(5), "Severe");
    EXPECT_STREQ(ClimateName(0), "");
    EXPECT_STREQ(ClimateName(6), "");
}

TEST_F(HexMapTest, GroundConditions) {
    // One column per terrain code, so in the cases below the terrain code also serves as the x
    // coordinate.
    HexMap map(22, 1);
    for (int t = 0; t < 22; ++t)
        map.Cell(t, 0).terrain = t;
    struct Case {
        int terrain, conditions, result;
    };
    const Case cases[] = {
        {kTerrainWater, kConditionsFrozen, kTerrainClear},
        {kTerrainWater, kConditionsSnow, kTerrainWater},
        {kTerrainShallow, kConditionsFrozen, kTerrainClear},
        {kTerrainField, kConditionsSnow, kTerrainClear},
        {kTerrainField, kConditionsFrozen, kTerrainClear},
        {kTerrainField, kConditionsMud, kTerrainField},
        {kTerrainMarsh, kConditionsSnow, kTerrainClear},
        {kTerrainSwamp, kConditionsSnow, kTerrainTrees},
        {kTerrainSwamp, kConditionsFrozen, kTerrainTrees},
        {kTerrainSwamp, kConditionsSoft, kTerrainSwamp},
        {kTerrainTown, kConditionsFrozen, kTerrainTown},
        {kTerrainWater, 9, kTerrainWater},
    };
    for (const auto& c : cases)
        EXPECT_EQ(map.TerrainUnderConditions(c.terrain, 0, c.conditions), c.result)
            << c.terrain << " " << c.conditions;

    // The left cell has a gully and no stream, the right one has both on different sides, so the
    // frozen answers show which layer each side came from.
    HexMap gully(2, 2);
    gully.Cell(0, 0).sides[kLayerGully] = D::N;
    gully.Cell(0, 0).sides[kLayerTrail] = D::S;
    gully.Cell(1, 0).sides[kLayerGully] = D::N;
    gully.Cell(1, 0).sides[kLayerStream] = D::SE;
    // Frozen: a gully without a stream reads empty; the stream shows in the gully query.
    EXPECT_TRUE(gully.HexsideMaskUnderConditions(0, 0, kLayerGully, kConditionsFrozen).IsEmpty());
    EXPECT_EQ(gully.HexsideMaskUnderConditions(1, 0, kLayerGully, kConditionsFrozen),
              HexsideSet(D::SE));
    // The SE side is reported once: when frozen it moves from the stream query to the gully query,
    // so code that asks for both does not see it twice.
    EXPECT_TRUE(gully.HexsideMaskUnderConditions(1, 0, kLayerStream, kConditionsFrozen).IsEmpty());
    EXPECT_EQ(gully.HexsideMaskUnderConditions(1, 0, kLayerStream, kConditionsSnow),
              HexsideSet(D::SE));
    EXPECT_EQ(gully.HexsideMaskUnderConditions(0, 0, kLayerGully, kConditionsSnow),
              HexsideSet(D::N));
    // Trails read as empty under snow and frost alike. The stored mask is untouched, as the query
    // for mud shows.
    EXPECT_TRUE(gully.HexsideMaskUnderConditions(0, 0, kLayerTrail, kConditionsSnow).IsEmpty());
    EXPECT_TRUE(gully.HexsideMaskUnderConditions(0, 0, kLayerTrail, kConditionsFrozen).IsEmpty());
    EXPECT_EQ(gully.HexsideMaskUnderConditions(0, 0, kLayerTrail, kConditionsMud),
              HexsideSet(D::S));
}

TEST_F(HexMapTest, Bridges) {
    // A bridge needs both water or shallow terrain and a side in one of the road layers, which
    // include rail. The four cells try each half: road over water, rail over shallow, trail on
    // land, and water with just a stream.
    HexMap map(4, 2);
    map.Cell(0, 0).terrain = kTerrainWater;
    map.Cell(0, 0).sides[kLayerSecondary] = D::N | D::S;
    map.Cell(1, 0).terrain = kTerrainShallow;
    map.Cell(1, 0).sides[kLayerRail] = D::NE;
    map.Cell(2, 0).terrain = kTerrainClear;
    map.Cell(2, 0).sides[kLayerTrail] = D::N;
    map.Cell(3, 0).terrain = kTerrainWater;
    map.Cell(3, 0).sides[kLayerStream] = D::N;
    EXPECT_TRUE(map.IsBridgeHex(0, 0));
    EXPECT_TRUE(map.IsSecondaryBridge(0, 0));
    EXPECT_FALSE(map.IsTrailBridge(0, 0));
    EXPECT_TRUE(map.HasRoadSide(0, 0, D::S));
    EXPECT_FALSE(map.HasRoadSide(0, 0, D::SE));
    EXPECT_TRUE(map.IsRailBridge(1, 0));
    EXPECT_FALSE(map.IsPrimaryBridge(1, 0));
    EXPECT_FALSE(map.IsBridgeHex(2, 0)); // a road on dry land
    EXPECT_FALSE(map.IsBridgeHex(3, 0)); // water without a road
}

TEST_F(HexMapTest, DerivedMapCutsTheBaseAndEditsLabels) {
    // A derived file starts with 0, then names its base, then gives the cut as column, row, width
    // and height. Label edits follow, in the coordinates of the cut map; an edit with a text adds
    // a label, and one without deletes.
    const std::string derived = "0 cut of the base\n"
                                "base.map\n"
                                "2 1 2 2\n"
                                "0.5 0.5 0 0 0 Alpha\n"   // sorts first
                                "0.5 0.5 2 2 2 Charlie\n" // before Delta
                                "0.5 0.5 1 1 1 Zulu\n"    // last
                                "0.5 0.50000001 1 1 1 \n" // deletes the old Delta
                                "0.5 0.5 0 0 1 \n";       // no label has that colour
    HexMap map;
    std::istringstream in(derived);
    // The folder "maps" is put in front of the base's name, which is why the file is stored under
    // "maps/base.map".
    ASSERT_TRUE(map.Read(in, "maps", MemoryFiles({{"maps/base.map", BaseMap().Build()}})));
    EXPECT_EQ(map.Version(), 1);
    EXPECT_EQ(map.Width(), 2);
    EXPECT_EQ(map.Height(), 2);
    // Column 2, row 1 of the base becomes (0, 0).
    EXPECT_EQ(map.TerrainAt(0, 0), LetterCode('g'));
    EXPECT_EQ(map.TerrainAt(1, 0), LetterCode('h'));
    EXPECT_EQ(map.TerrainAt(0, 1), LetterCode('l'));
    EXPECT_EQ(map.TerrainAt(1, 1), LetterCode('m'));
    EXPECT_EQ(map.ElevationLevelAt(1, 1), 11);
    // The base's trail on the S side of (2, 1) (mask '(' is 8) is now on (0, 0), and the
    // resize mirrors it onto the N side of (0, 1).
    EXPECT_EQ(map.HexsideMask(0, 0, kLayerTrail), HexsideSet(D::S));
    EXPECT_EQ(map.HexsideMask(0, 1, kLayerTrail), HexsideSet(D::N));
    // Bravo left the map, Echo moved to (1.5, 1.5), Delta moved to (0.5, 0.5) and was
    // deleted by the edit of its place, font, alignment and colour.
    EXPECT_EQ(LabelTexts(map), (std::vector<std::string>{"Alpha", "Charlie", "Echo", "Zulu"}));
    EXPECT_EQ(map.Labels().At(1)->value.colour, 2);
    EXPECT_DOUBLE_EQ(map.Labels().At(2)->value.x, 1.5);
}

TEST_F(HexMapTest, DerivedLabelDeleteNeedsEqualStyle) {
    // The cut takes the whole base from (0, 0), so labels keep their places and the style alone
    // decides the first edit.
    const std::string derived = "0\nbase.map\n0 0 4 3\n"
                                "2.5 1.5 1 1 2 \n"  // Delta has colour 1: kept
                                "0.5 0.5 0 0 0 \n"; // Bravo: deleted
    HexMap map;
    std::istringstream in(derived);
    ASSERT_TRUE(map.Read(in, "", MemoryFiles({{"base.map", BaseMap().Build()}})));
    EXPECT_EQ(LabelTexts(map), (std::vector<std::string>{"Delta", "Echo"}));
}

TEST_F(HexMapTest, BaseIsLookedForBesideTheNamingFileFirst) {
    // The fixture's base sits only beside it, and the tests run in another folder.
    HexMap map;
    // A base.map in the working folder would let the read succeed even if the folder of the naming
    // file were never tried.
    ASSERT_FALSE(fs::exists("base.map"));
    ASSERT_TRUE(map.ReadFile(kMaps / "sub" / "cut.map"));
    EXPECT_EQ(map.Checksum(), 226);
    EXPECT_EQ(map.TerrainAt(0, 0), kTerrainTrees);
    // Mirrored: the trail N of (0, 0) leaves the map, NE of (1, 0) too.
    EXPECT_EQ(LabelTexts(map), (std::vector<std::string>{"Hill 203", "Ford"}));

    // Beside the naming file first, then as named; backslashes separate folders.
    std::istringstream in("0\nold\\base.map\n0 0 2 2\n");
    EXPECT_TRUE(map.Read(in, "here", MemoryFiles({{"old/base.map", BaseMap().Build()}})));
    // The first request finds nothing in memory, so the name is tried again without the folder.
    EXPECT_EQ(asked_, (std::vector<std::string>{"here/old/base.map", "old/base.map"}));
    // The log grows over the whole test, so it is cleared before the next list of paths is
    // compared.
    asked_.clear();
    std::istringstream absolute("0\n/maps/base.map\n0 0 2 2\n");
    EXPECT_FALSE(map.Read(absolute, "here", MemoryFiles({})));
    // An absolute name is asked for once, without the folder in front.
    EXPECT_EQ(asked_, (std::vector<std::string>{"/maps/base.map"}));
}

TEST_F(HexMapTest, DerivedChainsThatLoopOrRunTooDeepFail) {
    HexMap map;
    EXPECT_FALSE(map.ReadFile(kMaps / "self.map"));
    EXPECT_EQ(map.Width(), 1);
    EXPECT_FALSE(map.ReadFile(kMaps / "loop-a.map"));

    // A chain m0 -> m1 -> ... -> base.
    auto chain = [&](int depth) {
        std::map<std::string, std::string> files{{"base.map", BaseMap().Build()}};
        for (int i = 0; i < depth; ++i) {
            const std::string next = i + 1 < depth ? "m" + std::to_string(i + 1) : "base.map";
            files["m" + std::to_string(i)] = "0\n" + next + "\n0 0 4 3\n";
        }
        std::istringstream in("0\nm0\n0 0 4 3\n");
        HexMap m;
        return m.Read(in, "", MemoryFiles(files));
    };
    EXPECT_TRUE(chain(HexMap::kMaxDerivedDepth - 1));
    EXPECT_FALSE(chain(HexMap::kMaxDerivedDepth + 1));

    // A stream that names a file which names itself in memory.
    std::istringstream in("0\nloop\n0 0 2 2\n");
    // These names exist in the opener alone, so ending the loop cannot depend on files on disk.
    EXPECT_FALSE(map.Read(in, "", MemoryFiles({{"loop", "0\nloop\n0 0 2 2\n"}})));
}

TEST_F(HexMapTest, DerivedHeaderFailures) {
    const std::string base = BaseMap().Build();
    const char* cases[] = {
        "0\n",                                        // no name
        "0\n\n0 0 2 2\n",                             // empty name
        "0\nbase.map\n0 0 2\n",                       // three numbers
        "0\nbase.map\n0 0 0 2\n",                     // width 0
        "0\nbase.map\n0 0 2 1001\n",                  // absurd height
        "0\nmissing.map\n0 0 2 2\n",                  // no such file
        "0\nbad.map\n0 0 2 2\n",                      // base fails its checksum
        "0\nbase.map\n-2147483648 -2147483648 2 2\n", // extreme offsets read, map cleared
    };
    std::string bad = base;
    // Searching from index 2 skips the version line and finds the end of the size line, so the
    // last digit of the checksum is replaced: 286 becomes 289.
    bad.replace(bad.find('\n', 2) - 1, 1, "9");
    for (const char* text : cases) {
        HexMap map;
        std::istringstream in(text);
        const bool ok = map.Read(in, "", MemoryFiles({{"base.map", base}, {"bad.map", bad}}));
        // The case with the extreme offsets is the one that must succeed. Negating -2147483648
        // does not fit in 32 bits, so moving the cut into place must avoid overflow.
        EXPECT_EQ(ok, std::string(text).find("-2147483648") != std::string::npos) << text;
        EXPECT_GE(map.Width(), 1);
    }
}

TEST_F(HexMapTest, ChecksumCountsTheKeyAsSignedBytes) {
    HexMap map(2, 1);
    ProgramSettings::Current().mapKey = "";
    // With no key and two clear cells, only the size counts: 2 + 1 = 3.
    EXPECT_EQ(map.Checksum(), 3);
    ProgramSettings::Current().mapKey = "\xff";
    // The byte 0xff counts as -1, giving 3 - 1 = 2.
    EXPECT_EQ(map.Checksum(), 2);
    map.Cell(1, 0).level = 5; // levels are not summed
    map.Cell(1, 0).sides[19] = -40;
    map.Cell(0, 0).terrain = 21;
    // The mask is summed as the signed value stored, not cut down to six bits, so the result is 2
    // - 40 + 21 = -17.
    EXPECT_EQ(map.Checksum(), 2 - 40 + 21);
}

} // namespace
