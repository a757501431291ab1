// Reads the generated art set back through the bitmap reader and checks it against the
// layouts its readers cut it into.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <string>
#include <tuple>
#include <vector>

#include "common/HexMap.h"
#include "common/HexsideSet.h"
#include "common/MapTables.h"
#include "display/DibImage.h"
#include "display/HexGeometryView.h"
#include "display/OpeningTileTable3D.h"
#include "display/Terrain3DPlan.h"
#include "shell/TurnBoxPainter.h"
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
    {"Map/2DUnits100.bmp", 44, 36, 5, 60, 38, 2, true},
    {"Map/2DUnits50.bmp", 22, 18, 5, 60, 19, 1, true},
    {"Map/2DUnitsAlt100.bmp", 44, 36, 5, 60, 38, 2, true},
    {"Map/2DMisc100.bmp", 34, 34, 5, 10, 34, 0, true},
    {"Map/2DGuns100.bmp", 56, 26, 2, 10, 26, 0, true},
    {"Map/2DHvyWeapons100.bmp", 34, 20, 3, 15, 20, 0, true},
    {"Map/2DWeapons100.bmp", 10, 34, 10, 30, 34, 0, true},
    {"Map/2DVehicles100.bmp", 50, 24, 4, 24, 24, 0, true},
    {"Info/Units.bmp", 108, 94, 5, 60, 94, 0, true},
    {"Info/UnitsAlt.bmp", 108, 94, 5, 60, 94, 0, true},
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
    // The 3D map.
    {"Map/3DNormal100.bmp", 200, 124, 6, 18 * 6, 124, 0, true},
    {"Map/3DSoft100.bmp", 200, 124, 6, 18 * 6, 124, 0, true},
    {"Map/3DMud100.bmp", 200, 124, 6, 18 * 6, 124, 0, true},
    {"Map/3DSnow100.bmp", 200, 124, 6, 18 * 6, 124, 0, true},
    {"Map/3DNormal50.bmp", 100, 62, 6, 18 * 6, 62, 0, true},
    {"Map/3DWater100.bmp", 200, 124, 6, 12, 124, 0, true},
    {"Map/3DWater50.bmp", 100, 62, 6, 12, 62, 0, true},
    {"Map/3DTrees100.bmp", 200, 125, 6, 36, 125, 0, true},
    {"Map/3DSnowTrees100.bmp", 200, 125, 6, 36, 125, 0, true},
    {"Map/3DTrees50.bmp", 100, 62, 6, 36, 62, 0, true},
    {"Map/3DTerrain100.bmp", 200, 125, 6, 19 * 6, 125, 0, true},
    {"Map/3DTerrain50.bmp", 100, 62, 6, 19 * 6, 62, 0, true},
    {"Map/3DTrails100.bmp", 164, 86, 6, 63, 86, 0, true},
    {"Map/3DSecondary100.bmp", 164, 86, 6, 63, 86, 0, true},
    {"Map/3DPrimary100.bmp", 164, 86, 6, 63, 86, 0, true},
    {"Map/3DRail100.bmp", 164, 86, 6, 63, 86, 0, true},
    {"Map/3DStreams100.bmp", 164, 86, 6, 63, 86, 0, true},
    {"Map/3DGully100.bmp", 164, 86, 6, 63, 86, 0, true},
    {"Map/3DTrench100.bmp", 164, 86, 6, 63, 86, 0, true},
    {"Map/3DTrench50.bmp", 82, 43, 6, 63, 43, 0, true},
    {"Map/3DBridges100.bmp", 200, 124, 3, 6, 124, 0, true},
    {"Map/3DEdges100.bmp", 690, 176, 1, 1, 176, 0, true},
    {"Map/3DEdges50.bmp", 345, 88, 1, 1, 88, 0, true},
    {"Map/3DHexSides100.bmp", 126, 100, 3, 18, 100, 0, true},
    {"Map/3DSides100.bmp", 108, 64, 3, 36, 64, 0, true},
    {"Map/3DSides50.bmp", 54, 32, 3, 36, 32, 0, true},
    {"Map/3DExplosions100.bmp", 64, 64, 20, 4 * 20, 64, 0, true},
    {"Map/3DExplosions50.bmp", 32, 32, 20, 4 * 20, 32, 0, true},
    {"Map/3DSymbols100.bmp", 128, 128, 12, 22, 128, 0, true},
    {"Map/3DSymbols50.bmp", 64, 64, 12, 22, 64, 0, true},
    {"Map/3DVehicles100.bmp", 140, 108, 6, 24 * 6, 108, 0, true},
    {"Map/3DVehicles50.bmp", 70, 54, 6, 24 * 6, 54, 0, true},
    {"American/3DBases100.bmp", 128, 128, 2, 2, 128, 0, true},
    {"Russian/3DBases50.bmp", 64, 64, 2, 2, 64, 0, true},
    {"American/3DInfantry100a.bmp", 100, 100, 12, 48, 100, 0, true},
    {"North-Kalvaroese/3DInfantry50g.bmp", 50, 50, 12, 48, 50, 0, true},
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

// Key-free pixels in a rectangle of an image.
int ArtIn(const DibImage& img, int x0, int y0, int w, int h) {
    int art = 0;
    for (int y = y0; y < y0 + h; ++y)
        for (int x = x0; x < x0 + w; ++x)
            art += (img.PixelAt(x, y) & kColourMask) != kKey;
    return art;
}

// Every cell the 3D layers draw holds art: the ground, water, object, line, bridge, face,
// side, symbol and vehicle cells, each nation's base plates and the figures of every
// letter the weapon lists and the leaders, squads and radios reach.
TEST_F(ArtSetTest, Cells3DThatAreReadHoldArt) {
    struct Cells {
        std::string path;
        int cellW, cellH, cols;
        std::vector<int> cells;
    };
    auto range = [](int first, int last, std::vector<int> more = {}) {
        for (int i = first; i <= last; ++i)
            more.push_back(i);
        return more;
    };
    std::vector<Cells> sets = {
        {"Map/3DNormal100.bmp", 200, 124, 6, range(0, 16 * 6 + 5, {102, 103, 104})},
        {"Map/3DSnow100.bmp", 200, 124, 6, range(0, 16 * 6 + 5, {102, 103, 104})},
        {"Map/3DWater100.bmp", 200, 124, 6, range(0, 11)},
        {"Map/3DTrees100.bmp", 200, 125, 6, range(0, 35)},
        {"Map/3DSnowTrees100.bmp", 200, 125, 6, range(0, 35)},
        {"Map/3DTerrain100.bmp", 200, 125, 6, range(12, 19 * 6 - 1, {0, 1, 2, 3, 4, 5})},
        {"Map/3DBridges100.bmp", 200, 124, 3, range(0, 5)},
        {"Map/3DHexSides100.bmp", 126, 100, 3, range(0, 17)},
        {"Map/3DSides100.bmp", 108, 64, 3, range(0, 23, range(27, 35))},
        {"Map/3DSymbols100.bmp", 128, 128, 12, range(1, 9, range(12, 21))},
        {"Map/3DVehicles100.bmp", 140, 108, 6, range(0, 24 * 6 - 1)},
    };
    for (const char* line :
         {"Trails", "Secondary", "Primary", "Rail", "Streams", "Gully", "Trench"})
        sets.push_back({std::string("Map/3D") + line + "100.bmp", 164, 86, 6, range(0, 62)});
    for (const char* nation :
         {"American", "North-Kalvaroese", "South-Kalvaroese", "Kalvaro-Cong", "Russian"}) {
        sets.push_back({std::string(nation) + "/3DBases100.bmp", 128, 128, 2, {0, 1}});
        for (char letter = 'a'; letter <= 'g'; ++letter)
            sets.push_back({std::string(nation) + "/3DInfantry100" + letter + ".bmp", 100, 100, 12,
                            range(0, 47)});
    }
    for (const Cells& s : sets) {
        const DibImage img = Read(s.path);
        ASSERT_FALSE(img.IsEmpty()) << s.path;
        for (int n : s.cells)
            EXPECT_GT(ArtIn(img, s.cellW * (n % s.cols), s.cellH * (n / s.cols), s.cellW, s.cellH),
                      20)
                << s.path << " cell " << n;
    }
}

// The shore pieces are cut from fixed rectangles of the edges sheet; each holds shore.
// The 3D view's shore pieces on the edges sheet and the land sides whose bank each shows.
struct ShorePiece {
    int x, y, w, h;
    int sides; // 1 N, 2 NE, 4 SE, 8 S, 16 SW, 32 NW
};
const ShorePiece kShorePieces[] = {
    {230, 28, 100, 78, 1 | 2}, {576, 67, 114, 88, 1}, {131, 28, 100, 78, 1 | 32},
    {462, 67, 114, 88, 1},     {26, 131, 90, 44, 2},  {345, 131, 90, 44, 32},
    {41, 0, 100, 88, 16 | 32}, {277, 87, 70, 88, 16}, {491, 0, 84, 88, 8 | 16},
    {115, 81, 116, 88, 8},     {227, 82, 100, 88, 8}, {575, 0, 84, 88, 8 | 4},
    {327, 87, 100, 44, 16},    {34, 87, 100, 44, 4},  {336, 0, 100, 88, 2 | 4},
    {135, 81, 50, 88, 4}};

TEST_F(ArtSetTest, EveryShorePieceHoldsShore) {
    const DibImage img = Read("Map/3DEdges100.bmp");
    for (const ShorePiece& p : kShorePieces) {
        const int art = ArtIn(img, p.x, p.y, p.w, p.h);
        EXPECT_GT(art, 60) << p.x << ", " << p.y;
        // A piece lies over the water block: it never covers it whole.
        EXPECT_LT(art, p.w * p.h * 3 / 4) << p.x << ", " << p.y;
    }
}

// A water hex laid out with the shore pieces the 3D view picks for each mix of land and
// water neighbours, in the full and the half size, shows bank only along its land sides and
// the same bank all along each of them. The pieces reach past the face over the N, NE and
// NW neighbours, which are drawn before the hex: a bit of bank there, away from the land
// sides, lies in the open water of the hex above when that is water too (as where a river
// turns into the next column). Below the face's lower edges the later SW, S and SE
// neighbours cover the pieces.
TEST_F(ArtSetTest, ShorePiecesShowBankOnlyAlongLandSides) {
    class View : public HexGeometryView, public Terrain3DPlan::Queries {
    public:
        using HexGeometryView::HexGeometryView;
        int TileVariant(int, int, int) const override { return 0; }
        bool UsesAltTerrainArt(int, int) const override { return false; }
        bool HasHexOverlay(int, int) const override { return false; }
        std::int32_t GroundCondition() const override { return kConditionsNormal; }
        void SetMode(ViewMode mode) { viewMode = mode; }
    };
    // The face's corners from its centre in full-size pixels; side d runs from corner d to
    // corner d + 1 (N, NE, SE, S, SW, NW).
    const double corner[7][2] = {{-50, -43}, {50, -43}, {100, 0},  {50, 43},
                                 {-50, 43},  {-100, 0}, {-50, -43}};
    const auto distance = [&](int d, double x, double y) {
        const double ax = corner[d][0], ay = corner[d][1];
        const double bx = corner[d + 1][0] - ax, by = corner[d + 1][1] - ay;
        double t = ((x - ax) * bx + (y - ay) * by) / (bx * bx + by * by);
        t = t < 0 ? 0 : (t > 1 ? 1 : t);
        return std::hypot(x - ax - t * bx, y - ay - t * by);
    };
    for (const auto& [path, mode, f] : {std::tuple{"Map/3DEdges100.bmp", ViewMode::Normal3D, 1},
                                        std::tuple{"Map/3DEdges50.bmp", ViewMode::Half3D, 2}}) {
        const DibImage img = Read(path);
        for (int land = 0; land < 64; ++land) {
            HexMap map(5, 5);
            View view(map);
            view.SetMode(mode);
            map.Cell(2, 2).terrain = kTerrainWater;
            for (int d = 0; d < 6; ++d) {
                int nx, ny;
                ASSERT_TRUE(map.Neighbour(HexsideSet::FromIndex(d), 2, 2, nx, ny));
                map.Cell(nx, ny).terrain = (land >> d & 1) ? kTerrainClear : kTerrainWater;
            }
            const Point c{view.HexCentreX(2, 2), view.HexCentreY(2, 2)};
            // Bank pixels of this size by their place from the hex centre, over (-110, -100)
            // to (110, 50) in full-size pixels.
            const int kW = 220 / f, kH = 150 / f, kX = 110 / f, kY = 100 / f;
            // Which pixels hold bank, and where lie pieces that show the bank of side d.
            std::vector<bool> bank(kW * kH);
            std::vector<std::vector<bool>> covered(6, std::vector<bool>(kW * kH));
            for (const Terrain3DPlan::Sprite& s : Terrain3DPlan(view, view).Hex(2, 2)) {
                if (s.sheet != Terrain3DPlan::Sheet::Edges)
                    continue;
                const int w = s.width / f, h = s.height / f, sx = s.sx / f, sy = s.sy / f;
                const auto piece =
                    std::find_if(std::begin(kShorePieces), std::end(kShorePieces),
                                 [&](const ShorePiece& p) { return p.x == s.sx && p.y == s.sy; });
                ASSERT_NE(piece, std::end(kShorePieces)) << s.sx << ", " << s.sy;
                for (int y = 0; y < h; ++y)
                    for (int x = 0; x < w; ++x) {
                        const int px = s.centre.x - w / 2 + x - c.x + kX;
                        const int py = s.centre.y - h / 2 + y - c.y + kY;
                        if (px < 0 || px >= kW || py < 0 || py >= kH)
                            continue;
                        for (int d = 0; d < 6; ++d)
                            if (piece->sides >> d & 1)
                                covered[d][py * kW + px] = true;
                        if ((img.PixelAt(sx + x, sy + y) & kColourMask) != kKey)
                            bank[py * kW + px] = true;
                    }
            }
            const auto at = [&](const std::vector<bool>& pixels, double x, double y) {
                const int px = static_cast<int>(std::floor(x / f)) + kX;
                const int py = static_cast<int>(std::floor(y / f)) + kY;
                return px >= 0 && px < kW && py >= 0 && py < kH && pixels[py * kW + px];
            };
            int strays = 0;
            for (int py = 0; py < kH; ++py)
                for (int px = 0; px < kW; ++px) {
                    const double x = (px - kX + 0.5) * f, y = (py - kY + 0.5) * f;
                    const double ax = std::fabs(x);
                    const bool belowFace = y >= (ax <= 50    ? 43
                                                 : ax <= 100 ? 43 * (100 - ax) / 50
                                                             : 0);
                    bool nearLand = false;
                    for (int d = 0; d < 6; ++d)
                        nearLand = nearLand || ((land >> d & 1) && distance(d, x, y) < 11);
                    strays += !belowFace && !nearLand && bank[py * kW + px];
                }
            EXPECT_EQ(strays, 0) << path << ", land sides mask " << land;
            // Across the middle of each land side the bank reaches equally far into the
            // water, and over the N, NE and NW neighbours equally far onto the land: no
            // piece loses its part of the bank nor shows it doubled. (Where no piece that
            // shows a side's bank lies over it, as over the lower end of a NE or NW side
            // with water to the N and SE or SW, there is nothing to compare.)
            for (int d = 0; d < 6; ++d) {
                if (!(land >> d & 1))
                    continue;
                const double ax = corner[d][0], ay = corner[d][1];
                const double bx = corner[d + 1][0] - ax, by = corner[d + 1][1] - ay;
                const double len = std::hypot(bx, by);
                // The outward normal: the face lies on the side of the centre.
                const double nx = by / len, ny = -bx / len;
                int minIn = 99, maxIn = -1, minOut = 99, maxOut = -1;
                for (double t = 0.25; t <= 0.75; t += 0.05) {
                    const double x = ax + bx * t, y = ay + by * t;
                    if (!at(covered[d], x, y))
                        continue;
                    // Bank samples a full-size pixel apart on either side of the line.
                    int in = 0, out = 0;
                    for (double o = 0.5; o < 16; ++o) {
                        in += at(bank, x - nx * o, y - ny * o);
                        out += at(bank, x + nx * o, y + ny * o);
                    }
                    minIn = std::min(minIn, in);
                    maxIn = std::max(maxIn, in);
                    minOut = std::min(minOut, out);
                    maxOut = std::max(maxOut, out);
                }
                const std::string where = std::string(path) + ", land sides mask " +
                                          std::to_string(land) + ", side " + std::to_string(d);
                ASSERT_GE(maxIn, 0) << where;
                EXPECT_GE(minIn, 4) << where;
                EXPECT_LE(maxIn - minIn, 2 * f) << where;
                // Over the lower sides the later neighbours cover the outer half.
                if (d == 0 || d == 1 || d == 5) {
                    EXPECT_LE(maxOut - minOut, 2 * f) << where;
                }
            }
        }
    }
}

// An opening tile keeps a lane free along each of its declared open sides, so the road
// or stream underneath shows: the pixels on the way from the hex centre to the side's
// middle are key. The hex centre lies at (100, 81) of every 200 x 125 object cell.
TEST_F(ArtSetTest, OpeningTilesShowTheirDeclaredOpenings) {
    using Kind = OpeningTileTable3D::Kind;
    struct Sheet3D {
        const char* path;
        Kind kind;
        int firstRow;
    };
    const double mids[6][2] = {{0, -43}, {75, -21.5}, {75, 21.5},
                               {0, 43},  {-75, 21.5}, {-75, -21.5}};
    for (const Sheet3D& s : {Sheet3D{"Map/3DTrees100.bmp", Kind::Trees, 2},
                             Sheet3D{"Map/3DSnowTrees100.bmp", Kind::Trees, 2},
                             Sheet3D{"Map/3DTrees100.bmp", Kind::Orchard, 5},
                             Sheet3D{"Map/3DTerrain100.bmp", Kind::Village, 5}}) {
        const DibImage img = Read(s.path);
        for (int tile = 0; tile < OpeningTileTable3D::TileCount(s.kind); ++tile) {
            const int left = 200 * (tile % 6), top = 125 * (s.firstRow + tile / 6);
            const int open = OpeningTileTable3D::OpenSides(s.kind, tile);
            EXPECT_GT(ArtIn(img, left, top, 200, 125), 200) << s.path << " tile " << tile;
            for (int d = 0; d < 6; ++d) {
                if (!(open & (1 << d)))
                    continue;
                int blocked = 0;
                for (double t = 0.2; t <= 0.95; t += 0.05) {
                    const int x = left + 100 + int(mids[d][0] * t);
                    const int y = top + 81 + int(mids[d][1] * t);
                    blocked += (img.PixelAt(x, y) & kColourMask) != kKey;
                }
                EXPECT_EQ(blocked, 0) << s.path << " tile " << tile << " side " << d;
            }
        }
    }
}

// The hex mark lets the terrain through: about half its hex is key.
TEST_F(ArtSetTest, HexMarkIsADitherWithKeyHoles) {
    // 2D: row 23 of the terrain sheet; 3D: the face (the cell's top 86 of 124 lines) of
    // row 17 of the ground sheets.
    for (const auto& [path, w, h, col, top] :
         {std::tuple{"Map/2DTerrain100.bmp", 76, 62, 1, 23 * 62},
          std::tuple{"Map/2DTerrain50.bmp", 38, 31, 2, 23 * 31},
          std::tuple{"Map/3DNormal100.bmp", 200, 86, 1, 17 * 124},
          std::tuple{"Map/3DSnow50.bmp", 100, 43, 2, 17 * 62}}) {
        const DibImage img = Read(path);
        int key = 0, shade = 0;
        for (int y = h / 4; y < 3 * h / 4; ++y)
            for (int x = w / 4; x < 3 * w / 4; ++x)
                ((img.PixelAt(col * w + x, top + y) & kColourMask) == kKey ? key : shade)++;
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

// The game prints the turn numbers on the turn box's strips: on both sides' strips they
// stand on the dark field drawn for them, every pixel around them dark.
TEST_F(ArtSetTest, TheTurnBoxNumbersStandOnTheirField) {
    const artgen::Sheet* sheet = set_->Find("TurnBox.bmp");
    ASSERT_NE(sheet, nullptr);
    for (std::int32_t side = 0; side < 2; ++side) {
        SCOPED_TRACE(side);
        Surface bare(TurnBoxPainter::kWidth, TurnBoxPainter::kHeight);
        bare.Blit(bare.Bounds(), sheet->pixels, Point{0, side * TurnBoxPainter::kHeight});
        Surface painted(TurnBoxPainter::kWidth, TurnBoxPainter::kHeight);
        TurnBoxPainter::Paint(painted, sheet->pixels, side, 88, 88);
        // Each number apart: the word between them is art.
        const int middle = (TurnBoxPainter::kTurnAt.x + TurnBoxPainter::kLastTurnAt.x) / 2;
        for (const Rect half :
             {Rect{0, 0, middle, bare.Height()}, Rect{middle, 0, bare.Width(), bare.Height()}}) {
            Rect number{half.right, half.bottom, half.left, half.top};
            for (int y = half.top; y < half.bottom; ++y)
                for (int x = half.left; x < half.right; ++x)
                    if (painted.Pixel(x, y) != bare.Pixel(x, y))
                        number =
                            Rect{std::min(number.left, x), std::min(number.top, y),
                                 std::max(number.right, x + 1), std::max(number.bottom, y + 1)};
            ASSERT_LT(number.left, number.right) << half.left;
            EXPECT_GE(number.top, TurnBoxPainter::kTurnAt.y);
            for (int y = number.top - 2; y < number.bottom + 2; ++y)
                for (int x = number.left - 2; x < number.right + 2; ++x) {
                    const Colour c = bare.Pixel(x, y);
                    ASSERT_TRUE(RedOf(c) < 70 && GreenOf(c) < 70 && BlueOf(c) < 70)
                        << "light art under the numbers at " << x << ',' << y;
                }
        }
    }
}

// The contact sheet of make art-preview holds every sheet on one picture.
TEST_F(ArtSetTest, ContactSheetIsWritten) {
    const std::string path = *root_ + "/contact.png";
    std::string error;
    EXPECT_TRUE(artgen::WriteContactSheet(*set_, path, error)) << error;
    EXPECT_GT(std::filesystem::file_size(path), 1000u);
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
