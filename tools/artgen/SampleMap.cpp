/*
 * Builds a fixed 16 by 9 hex battlefield in memory and paints it with cells taken from the sheets
 * of an ArtSet. RenderSampleMap first fills an array of Hex records from seeded noise and
 * hand-placed features, then walks the whole array in several passes, one layer after another, and
 * a Composer copies the cells into the output picture. The order of the passes matters, because a
 * 76 by 62 cell is wider than the 52-pixel column step and so overlaps its neighbours. Units and
 * markers go on last, and the finished surface is moved out to the caller.
 */
#include "tools/artgen/SampleMap.h"

#include <cmath>

#include "tools/artgen/Geometry.h"
#include "tools/artgen/Rng.h"

namespace artgen {

namespace {

constexpr int kW = 16, kH = 9;

// The order is tied to the rows table in RenderSampleMap, which is indexed by these values. A new
// terrain needs an entry at the same place there.
enum T {
    Clear,
    Water,
    Field,
    Brush,
    Vineyard,
    Orchard,
    Trees,
    Marsh,
    Swamp,
    Jungle,
    Hard,
    Broken,
    Sand,
    Rough,
    Village,
    Town,
    City,
    Industrial,
    Paddy,
    Shallow,
    HighGrass,
    Impassible
};

// Roads, stream and side features are bit masks: bit d stands for direction d, counted clockwise
// from the top, so 1 is the upper hexside, 8 the lower one and 2 | 4 the two on the right. Zero
// means the feature is absent.
struct Hex {
    int terrain = Clear;
    int level = 0;
    int roads[4] = {0, 0, 0, 0}; // trail, secondary, primary, rail
    int stream = 0;
    int hedge = 0, wall = 0, cliff = 0;
};

// Holds the set by reference, so the set must outlive the composer.
struct Composer {
    const ArtSet& set;
    Surface out;

    void Draw(const char* path, int cx, int cy, int sx, int sy, int w, int h) {
        // A sheet that is not in the set leaves its layer blank instead of stopping the picture.
        const Sheet* s = set.Find(path);
        if (!s)
            return;
        BlitOptions opt;
        opt.keyed = true;
        opt.key = kKey;
        // The target is given by its middle, so half the cell is taken off: a 76 by 62 cell
        // centred on (52, 90) starts at (14, 59). The key colour lets lower layers show through.
        out.Blit(Rect::FromSize(cx - w / 2, cy - h / 2, w, h), s->pixels, {sx, sy}, opt);
    }
    void Cell(const char* path, int cx, int cy, int col, int row) {
        Draw(path, cx, cy, 76 * col, 62 * row, 76, 62);
    }
    // Mask sheets run six tiles to a row: index 8 is column 2, row 1, read from (152, 62).
    void Tile(const char* path, int cx, int cy, int index) {
        Cell(path, cx, cy, index % 6, index / 6);
    }
    void Symbol(const char* path, int cx, int cy, int n) {
        Draw(path, cx, cy, 64 * (n % 12), 64 * (n / 12), 64, 64);
    }
};

// Turns a direction mask into the tile that shows it by searching MaskOfTile backwards. A mask
// without a tile falls back to tile 0.
int TileOf(int mask) {
    for (int i = 0; i < kMaskTiles; ++i)
        if (MaskOfTile(i) == mask)
            return i;
    return 0;
}

int Centre(int x) {
    return 52 * (x + 1);
}
// Odd columns sit half a hex higher: row 0 is centred at y = 90 in column 0 and at y = 60 in
// column 1. The road masks below depend on this stagger.
int CentreY(int x, int y) {
    return (x % 2 ? 30 : 60) + y * 60 + 30;
}

} // namespace

Surface RenderSampleMap(const ArtSet& set) {
    Hex map[kW][kH];
    for (int x = 0; x < kW; ++x)
        for (int y = 0; y < kH; ++y) {
            Hex& h = map[x][y];
            // Noise in [0, 1] times 7, cut to a whole number, gives 0 to 7. The ground pass uses
            // it directly as a sheet row.
            h.level = static_cast<int>(FractalNoise(x * 0.35, y * 0.35, 5, 2) * 7);
            const double n = FractalNoise(x * 0.5 + 9, y * 0.5, 17, 2);
            h.terrain = n < 0.3    ? Field
                        : n < 0.42 ? Clear
                        : n < 0.55 ? Brush
                        : n < 0.7  ? Trees
                                   : HighGrass;
        }
    const int kinds[] = {Orchard, Vineyard, Marsh, Swamp, Jungle, Hard, Broken, Sand, Rough, Paddy};
    // Overwrites the noise terrain in columns 1 to 5 of rows 6 and 7, so each kind appears once: i
    // = 7 puts Sand at (3, 7).
    for (int i = 0; i < 10; ++i)
        map[1 + i % 5][6 + i / 5].terrain = kinds[i];
    map[6][6].terrain = Impassible;
    map[12][1].terrain = Village;
    map[13][1].terrain = Village;
    map[12][2].terrain = Town;
    map[13][2].terrain = City;
    map[14][2].terrain = Industrial;
    map[14][1].terrain = City;
    for (int y = 0; y < kH; ++y) {
        map[9][y].terrain = y < 5 ? Water : Shallow;
        map[9][y].level = 0;
    }
    for (int y = 0; y < 4; ++y)
        map[4][y].terrain = Trees;
    // A primary road along row 4, a rail along row 7, a trail through the wood.
    for (int x = 0; x < kW; ++x) {
        // An odd column sits higher, so its neighbours in the same row lie at the lower left and
        // lower right (16 | 4); from an even column they lie at the upper left and upper right (32
        // | 2). Swapping the two would break the line at each hexside.
        map[x][4].roads[2] = x % 2 ? (16 | 4) : (32 | 2);
        map[x][7].roads[3] = x % 2 ? (16 | 4) : (32 | 2);
    }
    // The end hexes drop the arm that would point off the map.
    for (int y = 0; y < kH; ++y)
        map[4][y].roads[0] |= (y > 0 ? 1 : 0) | (y < kH - 1 ? 8 : 0);
    for (int y = 0; y < 4; ++y)
        map[11][y].stream = (y > 0 ? 1 : 0) | 8;
    for (int x = 5; x < 8; ++x)
        map[x][2].hedge = 1;
    map[2][2].wall = 1 | 2;
    map[7][5].cliff = 2 | 4;

    Composer c{set, Surface(Centre(kW - 1) + 40, CentreY(0, kH - 1) + 34, Rgb(0, 0, 0))};
    // Picks a picture from the position alone, so neighbours differ but a hex gets the same one in
    // each pass: (2, 3) gives 14 + 39 + 6 = 59, and 59 % 6 = 5.
    auto variant = [](int x, int y, int n) { return int((x * 7 + y * 13 + x * y) % n); };
    for (int x = 0; x < kW; ++x)
        for (int y = 0; y < kH; ++y) {
            const Hex& h = map[x][y];
            const int cx = Centre(x), cy = CentreY(x, y), v = variant(x, y, 6);
            if (h.terrain == Water || h.terrain == Shallow) {
                c.Cell("Map/2DTerrain100.bmp", cx, cy, v, h.terrain == Water ? 2 : 1);
                continue;
            }
            c.Cell("Map/2DNormal100.bmp", cx, cy + 1, v, h.level);
            // Sheet row of the ground pattern by terrain, in the order of the enum; -1 leaves the
            // plain level ground. Trees and buildings are -1 because their cells come in the cover
            // pass, above the roads.
            const int rows[] = {-1, -1, 8,  33, 34, -1, -1, 22, 22, -1, 20,
                                14, 0,  -1, -1, -1, -1, -1, 10, -1, 11, -1};
            if (rows[h.terrain] >= 0)
                c.Cell("Map/2DTerrain100.bmp", cx, cy, v, rows[h.terrain]);
        }
    for (int x = 0; x < kW; ++x)
        for (int y = 0; y < kH; ++y) {
            const Hex& h = map[x][y];
            const int cx = Centre(x), cy = CentreY(x, y);
            if (h.terrain == Water || h.terrain == Shallow) {
                // Shore cells towards land on either side.
                const int cells[6] = {1, 5, 3, 0, 4, 2};
                for (int d : {1, 2, 4, 5}) {
                    // Water lies only in column 9, so nx is 8 or 10. Water in column 0 or 15 would
                    // read outside the array here.
                    const int nx = x + (d < 3 ? 1 : -1);
                    const bool land = map[nx][y].terrain != Water && map[nx][y].terrain != Shallow;
                    if (land) {
                        const int cell = cells[d];
                        c.Cell("Map/2DSides100.bmp", cx,
                               cy + (cell == 0 || cell == 3 || cell == 4 ? 10 : -10), cell, 4);
                    }
                }
                continue;
            }
            const char* sheets[] = {"Map/2DTrails100.bmp", "Map/2DSecondary100.bmp",
                                    "Map/2DPrimary100.bmp"};
            // Stops before index 3, since the rail waits for the next pass and so lies over roads
            // and streams. Where the trail meets the primary road at (4, 4), the primary is drawn
            // on top.
            for (int k = 0; k < 3; ++k)
                if (h.roads[k])
                    c.Tile(sheets[k], cx, cy, TileOf(h.roads[k]));
        }
    for (int x = 0; x < kW; ++x)
        for (int y = 0; y < kH; ++y) {
            const Hex& h = map[x][y];
            const int cx = Centre(x), cy = CentreY(x, y);
            if (h.stream)
                c.Tile("Map/2DStreams100.bmp", cx, cy, TileOf(h.stream));
            // Side cell for each direction, the inverse of kCellDirection in SideArt.cpp. The
            // 10-pixel shift undoes the offset at which DrawSide places the hexside within its
            // cell.
            const int cells[6] = {1, 5, 3, 0, 4, 2};
            for (int d = 0; d < 6; ++d) {
                const int cell = cells[d], dy = (cell == 0 || cell == 3 || cell == 4) ? 10 : -10;
                if (h.hedge & (1 << d))
                    c.Cell("Map/2DSides100.bmp", cx, cy + dy, cell, 1);
                if (h.wall & (1 << d))
                    c.Cell("Map/2DSides100.bmp", cx, cy + dy, cell, 2);
            }
            if (h.roads[3] && h.terrain != Water && h.terrain != Shallow)
                c.Tile("Map/2DRail100.bmp", cx, cy, TileOf(h.roads[3]));
        }
    for (int x = 0; x < kW; ++x)
        for (int y = 0; y < kH; ++y) {
            const Hex& h = map[x][y];
            const int cx = Centre(x), cy = CentreY(x, y), v = variant(x, y, 6);
            const int lin = h.roads[0] | h.roads[1] | h.roads[2] | h.roads[3] | h.stream;
            // Woods and villages crossed by a line take a tile chosen by the joint mask of all
            // roads and the stream, in place of the full cover cell, which would be painted over
            // the line.
            if (lin && (h.terrain == Trees || h.terrain == Village)) {
                c.Tile(h.terrain == Trees ? "Map/2DTrees100.bmp" : "Map/2DVillages100.bmp", cx, cy,
                       TileOf(lin));
                continue;
            }
            int row = -1;
            switch (h.terrain) {
            case Orchard:
                row = 21;
                break;
            case Trees:
            // Swamp already has its marsh ground from the first pass and gets tree cover on top of
            // it here.
            case Swamp:
                row = 3 + variant(x, y, 2);
                break;
            case Jungle:
                row = 12;
                break;
            case Rough:
                row = 32;
                break;
            case Village:
                row = 6;
                break;
            case Town:
                row = 7;
                break;
            case City:
                row = 5;
                break;
            case Industrial:
                row = 19;
                break;
            case Impassible:
                c.Cell("Map/2DTerrain100.bmp", cx, cy, 0, 23);
                break;
            default:
                break;
            }
            if (row >= 0)
                c.Cell("Map/2DTerrain100.bmp", cx, cy, v, row);
        }
    // Cliffs come after the cover, so trees or buildings of a neighbouring hex cannot hide them.
    for (int x = 0; x < kW; ++x)
        for (int y = 0; y < kH; ++y)
            for (int d = 0; d < 6; ++d)
                if (map[x][y].cliff & (1 << d)) {
                    const int cells[6] = {1, 5, 3, 0, 4, 2};
                    const int cell = cells[d];
                    c.Cell("Map/2DSides100.bmp", Centre(x),
                           CentreY(x, y) + ((cell == 0 || cell == 3 || cell == 4) ? 10 : -10), cell,
                           5);
                }
    // A bridge where the road crosses the river.
    c.Cell("Map/2DTerrain100.bmp", Centre(9), CentreY(9, 4), 1, 16);
    // Shading of one hex and the impassable mark.
    c.Cell("Map/2DTerrain100.bmp", Centre(3), CentreY(3, 1), 1, 23);
    // Units and markers of both sides.
    struct Unit {
        const char* nation;
        int x, y, base, art;
        const char* sheet;
        int cellW, cellH, cols, pitchY, y0;
    };
    const Unit units[] = {
        {"American", 2, 4, 0, 0, "Map/2DUnits100.bmp", 44, 36, 5, 38, 2},
        {"American", 3, 4, 3, 0, "Map/2DVehicles100.bmp", 50, 24, 4, 24, 0},
        {"American", 5, 3, 0, 2, "Map/2DUnits100.bmp", 44, 36, 5, 38, 2},
        {"North-Kalvaroese", 12, 3, 0, 10, "Map/2DUnits100.bmp", 44, 36, 5, 38, 2},
        {"North-Kalvaroese", 13, 4, 3, 8, "Map/2DVehicles100.bmp", 50, 24, 4, 24, 0},
        {"North-Kalvaroese", 10, 6, 0, 11, "Map/2DUnits100.bmp", 44, 36, 5, 38, 2},
    };
    for (const Unit& u : units) {
        const int cx = Centre(u.x), cy = CentreY(u.x, u.y);
        const std::string nat = std::string(u.nation) + "/2DSymbols100.bmp";
        c.Symbol(nat.c_str(), cx, cy, u.base);
        // pitchY is the step between rows and may exceed the cell height: art 11 with 5 columns is
        // column 1, row 2, read from x = 44 and y = 38 * 2 + 2 = 78.
        c.Draw(u.sheet, cx, cy, u.cellW * (u.art % u.cols), u.pitchY * (u.art / u.cols) + u.y0,
               u.cellW, u.cellH);
        if (u.base == 3)
            c.Symbol("Map/2DSymbols100.bmp", cx, cy, 30 + (u.x % 6));
    }
    c.Symbol("Map/2DSymbols100.bmp", Centre(5), CentreY(5, 3), 28);
    c.Symbol("American/2DSymbols100.bmp", Centre(12), CentreY(12, 6), 6);
    c.Symbol("Map/2DSymbols100.bmp", Centre(7), CentreY(7, 4), 6);
    c.Symbol("Map/2DSymbols100.bmp", Centre(8), CentreY(8, 2), 62);
    c.Symbol("Map/2DSymbols100.bmp", Centre(14), CentreY(14, 5), 9);
    c.Symbol("Map/2DSymbols100.bmp", Centre(1), CentreY(1, 1), 39);
    // A member is not moved implicitly on return; without std::move the whole picture would be
    // copied.
    return std::move(c.out);
}

} // namespace artgen
