// Reads the generated art set back through the bitmap reader and checks it against the
// layouts its readers cut it into.

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "display/DibImage.h"
#include "tools/artgen/Families.h"
#include "tools/artgen/Output.h"

namespace {

constexpr Colour kKey = Rgb(255, 0, 255);

class ArtSetTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        root_ = new std::string((std::filesystem::temp_directory_path() /
                                 ("kv_artgen_test_" + std::to_string(::getpid())))
                                    .string());
        set_ = new artgen::ArtSet(artgen::MakeArtSet());
        std::string error;
        ASSERT_TRUE(artgen::WriteArtSet(*set_, *root_, error)) << error;
    }
    static void TearDownTestSuite() {
        std::filesystem::remove_all(*root_);
        delete set_;
        delete root_;
    }
    static DibImage Read(const std::string& path) {
        DibImage img;
        EXPECT_TRUE(img.Load(*root_ + "/" + path)) << path;
        return img;
    }
    static std::string* root_;
    static artgen::ArtSet* set_;
};

std::string* ArtSetTest::root_ = nullptr;
artgen::ArtSet* ArtSetTest::set_ = nullptr;

struct Layout {
    const char* path;
    int cellW, cellH, cols,
        cells; // cells that must fit: n at (pitchX (n % cols), pitchY (n / cols) + y0)
    int pitchY, y0;
    bool keyed;
};

// Cell sizes and counts as the map view, the unit panel and the dialogs read them.
const Layout kLayouts[] = {
    {"Map/2DSymbols100.bmp", 64, 64, 12, 84, 64, 0, true},
    {"Map/2DSymbols50.bmp", 32, 32, 12, 84, 32, 0, true},
    {"Map/2DTerrain100.bmp", 76, 62, 6, 35 * 6, 62, 0, true},
    {"Map/2DTerrain50.bmp", 38, 31, 6, 35 * 6, 31, 0, true},
    {"Map/2DNormal100.bmp", 76, 62, 6, 14 * 6, 62, 0, true},
    {"Map/2DSoft100.bmp", 76, 62, 6, 14 * 6, 62, 0, true},
    {"Map/2DMud100.bmp", 76, 62, 6, 14 * 6, 62, 0, true},
    {"Map/2DSnow50.bmp", 38, 31, 6, 14 * 6, 31, 0, true},
    {"Map/2DTrees100.bmp", 76, 62, 6, 67, 62, 0, true},
    {"Map/2DJungle100.bmp", 76, 62, 6, 67, 62, 0, true},
    {"Map/2DVillages100.bmp", 76, 62, 6, 67, 62, 0, true},
    {"Map/2DTrails100.bmp", 76, 62, 6, 67, 62, 0, true},
    {"Map/2DSecondary100.bmp", 76, 62, 6, 67, 62, 0, true},
    {"Map/2DPrimary100.bmp", 76, 62, 6, 67, 62, 0, true},
    {"Map/2DRail100.bmp", 76, 62, 6, 67, 62, 0, true},
    {"Map/2DStreams100.bmp", 76, 62, 6, 67, 62, 0, true},
    {"Map/2DGully100.bmp", 76, 62, 6, 67, 62, 0, true},
    {"Map/2DTrench100.bmp", 76, 62, 6, 67, 62, 0, true},
    {"Map/2DSides100.bmp", 76, 62, 6, 13 * 6, 62, 0, true},
    {"Map/2DExplosions100.bmp", 64, 64, 20, 4 * 20, 64, 0, true},
    {"Map/2DExplosions50.bmp", 32, 32, 20, 4 * 20, 32, 0, true},
    {"Map/2DUnits100.bmp", 44, 36, 5, 50, 38, 2, true},
    {"Map/2DUnits50.bmp", 22, 18, 5, 50, 19, 1, true},
    {"Map/2DUnitsAlt100.bmp", 44, 36, 5, 50, 38, 2, true},
    {"Map/2DMisc100.bmp", 34, 34, 5, 10, 34, 0, true},
    {"Map/2DGuns100.bmp", 56, 26, 2, 10, 26, 0, true},
    {"Map/2DHvyWeapons100.bmp", 34, 20, 3, 15, 20, 0, true},
    {"Map/2DWeapons100.bmp", 10, 34, 10, 30, 34, 0, true},
    {"Map/2DVehicles100.bmp", 50, 24, 4, 24, 24, 0, true},
    {"Info/Units.bmp", 108, 94, 5, 50, 94, 0, true},
    {"Info/UnitsAlt.bmp", 108, 94, 5, 50, 94, 0, true},
    {"Info/Vehicles.bmp", 260, 120, 4, 24, 120, 0, true},
    {"Info/Guns.bmp", 260, 120, 2, 10, 120, 0, true},
    {"Info/Aircraft.bmp", 260, 120, 2, 6, 120, 0, true},
    {"Info/Misc.bmp", 108, 110, 5, 10, 110, 0, true},
    {"Info/HvyWeapons.bmp", 179, 110, 3, 15, 110, 0, true},
    {"Info/Weapons.bmp", 38, 130, 10, 30, 130, 0, true},
    {"Info/VehWeapons.bmp", 38, 130, 10, 30, 130, 0, true},
    {"Info/Clouds.bmp", 260, 120, 2, 6, 120, 0, false},
    {"Info/Firebase0.bmp", 260, 120, 2, 6, 120, 0, false},
    {"TurnBox.bmp", 266, 137, 1, 2, 137, 0, false},
    {"American/2DSymbols100.bmp", 64, 64, 12, 7, 64, 0, true},
    {"North-Kalvaroese/2DSymbols50.bmp", 32, 32, 12, 7, 32, 0, true},
};

bool NearKey(Colour c) {
    return std::abs(RedOf(c) - 255) < 12 && GreenOf(c) < 12 && std::abs(BlueOf(c) - 255) < 12;
}

TEST_F(ArtSetTest, EverySheetReadsBackWithItsGridAndKey) {
    for (const Layout& l : kLayouts) {
        SCOPED_TRACE(l.path);
        const DibImage img = Read(l.path);
        ASSERT_FALSE(img.IsEmpty());
        EXPECT_EQ(img.BitCount(), 24);
        const int lastRow = (l.cells - 1) / l.cols;
        EXPECT_GE(img.Width(), l.cellW * std::min(l.cols, l.cells));
        EXPECT_GE(img.Height(), l.y0 + l.pitchY * lastRow + l.cellH);
        if (!l.keyed)
            continue;
        EXPECT_EQ(img.PixelAt(0, 0) & kColourMask, kKey);
        int keyless = 0;
        for (int y = 0; y < img.Height(); ++y)
            for (int x = 0; x < img.Width(); ++x) {
                const Colour c = img.PixelAt(x, y) & kColourMask;
                if (c != kKey && NearKey(c))
                    ++keyless;
            }
        EXPECT_EQ(keyless, 0) << "art drawn in a colour next to the key";
    }
}

// Cells the readers draw must hold art: a cell of nothing but key draws nothing.
TEST_F(ArtSetTest, CellsThatAreReadHoldArt) {
    struct Cells {
        const char* path;
        int cellW, cellH, cols;
        std::vector<int> cells;
    };
    const Cells sets[] = {
        {"Map/2DSymbols100.bmp", 64, 64, 12, {0,  1,  2,  3,  4,  5,  6,  7,  8,  9,  10, 11,
                                              12, 17, 18, 23, 24, 27, 28, 29, 30, 35, 37, 39,
                                              40, 41, 42, 45, 46, 47, 48, 53, 54, 55, 57, 58,
                                              59, 60, 65, 66, 67, 68, 71, 72, 78, 83}},
        {"Map/2DTerrain100.bmp", 76, 62, 6, {0,   6,   12,  18,  24,  30,  48,  60,  84,
                                             90,  96,  102, 114, 120, 126, 132, 138, 139,
                                             140, 144, 150, 156, 180, 186, 192, 198, 204}},
        {"American/2DSymbols100.bmp", 64, 64, 12, {0, 1, 2, 3, 4, 5, 6}},
    };
    for (const Cells& s : sets) {
        const DibImage img = Read(s.path);
        for (int n : s.cells) {
            int art = 0;
            for (int y = 0; y < s.cellH; ++y)
                for (int x = 0; x < s.cellW; ++x)
                    art += (img.PixelAt(s.cellW * (n % s.cols) + x, s.cellH * (n / s.cols) + y) &
                            kColourMask) != kKey;
            EXPECT_GT(art, 20) << s.path << " cell " << n;
        }
    }
}

// The hex mark lets the terrain through: about half its hex is key.
TEST_F(ArtSetTest, HexMarkIsADitherWithKeyHoles) {
    for (const auto& [path, w, h, col] : {std::tuple{"Map/2DTerrain100.bmp", 76, 62, 1},
                                          std::tuple{"Map/2DTerrain50.bmp", 38, 31, 2}}) {
        const DibImage img = Read(path);
        int key = 0, shade = 0;
        for (int y = h / 4; y < 3 * h / 4; ++y)
            for (int x = w / 4; x < 3 * w / 4; ++x)
                ((img.PixelAt(col * w + x, 23 * h + y) & kColourMask) == kKey ? key : shade)++;
        EXPECT_GT(shade, 0) << path;
        EXPECT_NEAR(double(key) / (key + shade), 0.5, 0.1) << path;
    }
}

// Where the jump map samples ground and water, the sheets are opaque.
TEST_F(ArtSetTest, JumpMapSamplePointsAreOpaque) {
    const DibImage terrain = Read("Map/2DTerrain50.bmp");
    const DibImage ground = Read("Map/2DNormal50.bmp");
    for (int v = 0; v < 6; ++v)
        for (int y : {77, 635, 46})
            for (int dy = 0; dy < 4; ++dy)
                for (int dx = 0; dx < 4; ++dx)
                    EXPECT_NE(terrain.PixelAt((76 * v + 38) / 2 + dx, y + dy) & kColourMask, kKey);
    for (int level = 0; level < 14; ++level)
        EXPECT_NE(ground.PixelAt(19, (62 * level + 31) / 2) & kColourMask, kKey);
    EXPECT_NE(terrain.PixelAt(19, 728) & kColourMask, kKey);
}

TEST_F(ArtSetTest, NationFoldersHoldFlagsAndCardBoxes) {
    for (const char* nation : {"American", "North-Kalvaroese"}) {
        SCOPED_TRACE(nation);
        const std::string dir = nation;
        const DibImage flag = Read(dir + "/Flag.bmp");
        EXPECT_EQ(flag.Width(), 18);
        EXPECT_EQ(flag.Height(), 12);
        for (const char* box :
             {"/Unitbox.bmp", "/Leaderbox.bmp", "/Weaponbox.bmp", "/VehicleBox.bmp"}) {
            const DibImage img = Read(dir + box);
            EXPECT_LE(img.Height(), 125) << box;
            EXPECT_EQ(img.Width() % 2, 0) << box;
        }
        // Card contents: the unit picture and the value column at x 106..206 fit the unit
        // box; the vehicle picture's value column at 140..240 fits the vehicle box.
        EXPECT_GE(Read(dir + "/Unitbox.bmp").Width() / 2, 206);
        EXPECT_GE(Read(dir + "/VehicleBox.bmp").Width() / 2, 240);
        EXPECT_GE(Read(dir + "/Leaderbox.bmp").Width() / 2, 108);
    }
    EXPECT_EQ(Read("TurnBox.bmp").Width(), 266);
    EXPECT_EQ(Read("TurnBox.bmp").Height(), 274);
}

TEST_F(ArtSetTest, TheSameSourceGivesTheSameBytes) {
    const artgen::ArtSet again = artgen::MakeArtSet();
    ASSERT_EQ(again.Sheets().size(), set_->Sheets().size());
    for (std::size_t i = 0; i < again.Sheets().size(); ++i) {
        const Surface& a = again.Sheets()[i].pixels;
        const Surface& b = set_->Sheets()[i].pixels;
        ASSERT_EQ(a.GetSize(), b.GetSize()) << again.Sheets()[i].path;
        EXPECT_TRUE(std::equal(a.Data(), a.Data() + a.Width() * a.Height(), b.Data()))
            << again.Sheets()[i].path;
    }
}

} // namespace
