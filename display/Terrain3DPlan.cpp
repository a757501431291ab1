/*
 * Turns a map hex into the list of sprites that show it in 3D, without drawing anything. Hex reads
 * the terrain under the current ground condition and passes one vector through the helpers; each
 * appends to its end, so the order of the calls is the order of drawing and later sprites cover
 * earlier ones. Centres are map pixels already scaled for the view, while cell sizes and source
 * points stay full-size. The plan holds references to the view and the queries, so both must
 * outlive it.
 */
#include "display/Terrain3DPlan.h"

#include "common/HexMap.h"
#include "common/HexsideSet.h"
#include "common/MapTables.h"
#include "display/HexGeometryView.h"
#include "display/OpeningTileTable3D.h"

namespace {

// Direction indexes run clockwise from north; HexsideSet::FromIndex takes them, and Shores uses
// them to index its land array.
constexpr int N = 0, NE = 1, SE = 2, S = 3, SW = 4, NW = 5;

// Cells of the full-size sheets.
constexpr int kBlockW = 200, kBlockH = 124, kObjectH = 125;
constexpr int kLineW = 164, kLineH = 86;
constexpr int kFaceW = 126, kFaceH = 100;
constexpr int kSideW = 108, kSideH = 64;

// Rows of the 3D ground sheets and the 3D terrain sheet.
constexpr int kMarshRow = 14, kRoughRow = 15, kSandRow = 16, kMarksRow = 17;
constexpr int kOverlayRow = 9;
constexpr int kIndustrialRow = 2, kIndustrialAltRow = 7;
constexpr int kTreesOpeningRow = 2, kOrchardOpeningRow = 5, kVillageOpeningRow = 5;

bool IsWet(int terrain) {
    return terrain == kTerrainWater || terrain == kTerrainShallow;
}

} // namespace

Terrain3DPlan::Terrain3DPlan(const HexGeometryView& view, const Queries& queries)
    : view_(view), queries_(queries) {}

std::vector<HexPos> Terrain3DPlan::PaintOrder(int firstX, int firstY, int columns, int rows) {
    std::vector<HexPos> order;
    // Leaving early also keeps a negative count from being cast to a huge size for reserve.
    if (columns <= 0 || rows <= 0)
        return order;
    order.reserve(static_cast<std::size_t>(columns) * static_cast<std::size_t>(rows));
    // For columns 0 to 3 each row gives x = 1, 3, 0, 2. Testing x & 1 rather than x % 2 keeps the
    // parity right for a negative x too.
    for (int y = firstY; y < firstY + rows; ++y)
        for (int parity = 1; parity >= 0; --parity)
            for (int x = firstX; x < firstX + columns; ++x)
                if ((x & 1) == parity)
                    order.push_back({x, y});
    return order;
}

// The half-size offset is its own value: SpriteScale(19) would give 9, not 10.
int Terrain3DPlan::ObjectOffset() const {
    return view_.GetViewMode() == ViewMode::Half3D ? 10 : 19;
}

// Division truncates toward zero, so offsets to either side of a centre shrink alike: 75 becomes
// 37 and -75 becomes -37.
int Terrain3DPlan::SpriteScale(int n) const {
    const ViewMode mode = view_.GetViewMode();
    return mode == ViewMode::Half2D || mode == ViewMode::Half3D ? n / 2 : n;
}

int Terrain3DPlan::MaskTile(int mask) {
    return OpeningTileTable3D::MaskTile(mask);
}

Point Terrain3DPlan::Centre(int x, int y) const {
    return {view_.HexCentreX(x, y), view_.HexCentreY(x, y)};
}

bool Terrain3DPlan::NeighbourOf(int x, int y, int direction, int& nx, int& ny) const {
    return view_.Map().Neighbour(HexsideSet::FromIndex(direction), x, y, nx, ny);
}

std::vector<Terrain3DPlan::Sprite> Terrain3DPlan::Hex(int x, int y) const {
    std::vector<Sprite> out;
    const HexMap& map = view_.Map();
    if (!map.Contains(x, y))
        return out;
    // This terrain picks the block, shores and objects. LinearFeatures and Bridges read the map's
    // own terrain instead, so a change of ground condition does not switch a hex between lines and
    // a bridge.
    const int terrain = map.TerrainUnderConditions(x, y, queries_.GroundCondition());
    if (IsWet(terrain))
        Water(x, y, terrain == kTerrainShallow, out);
    else
        Ground(x, y, terrain, out);
    // These come after this hex's ground block, which may have covered part of the art standing on
    // the two upper side neighbours, and before this hex's own lines and objects.
    IndustrialOverlap(x, y, NW, out);
    IndustrialOverlap(x, y, NE, out);
    LinearFeatures(x, y, out);
    Bridges(x, y, out);
    if (queries_.HasHexOverlay(x, y)) {
        const Point c = Centre(x, y);
        out.push_back({Sheet::Terrain,
                       {c.x, c.y - ObjectOffset()},
                       kBlockW,
                       kObjectH,
                       kBlockW * ((x + y) % 4),
                       kObjectH * kOverlayRow});
    }
    // Varies the hedge row and reef cells by position: at (4, 3) v3 is 1, which gives rows 6 and
    // 10.
    const int v3 = (x + y) % 3;
    const struct {
        int layer, row;
    } sides[] = {{kLayerTankDitch, 0}, {kLayerFence, 1}, {kLayerHedge, 2},
                 {kLayerWall, 3},      {kLayerHigh, 4},  {kLayerHedgeRow, 5 + v3},
                 {kLayerReef, 9 + v3}};
    for (const auto& side : sides)
        HexsideFeatures(x, y, side.layer, side.row, out);
    Objects(x, y, terrain, out);
    return out;
}

void Terrain3DPlan::Ground(int x, int y, int terrain, std::vector<Sprite>& out) const {
    // Plain ground takes its row from the elevation level. The cases below replace that row, so
    // marsh, swamp, rough, sand and impassible ground look the same at each level.
    int row = view_.Map().ElevationLevelAt(x, y), column = queries_.TileVariant(x, y, 6);
    switch (terrain) {
    case kTerrainMarsh:
    case kTerrainSwamp:
        row = kMarshRow;
        break;
    case kTerrainRough:
        row = kRoughRow;
        break;
    case kTerrainSand:
        row = kSandRow;
        break;
    case kTerrainImpassible:
        row = kMarksRow;
        column = 0;
        break;
    default:
        break;
    }
    const Point c = Centre(x, y);
    out.push_back({Sheet::Ground,
                   {c.x, c.y + ObjectOffset()},
                   kBlockW,
                   kBlockH,
                   kBlockW * column,
                   kBlockH * row});
    CliffFaces(x, y, kLayerEscarp, out);
    CliffFaces(x, y, kLayerCliff, out);
    TerrainObjects(x, y, terrain, false, out);
}

void Terrain3DPlan::Water(int x, int y, bool shallow, std::vector<Sprite>& out) const {
    const Point c = Centre(x, y);
    out.push_back({Sheet::Water,
                   {c.x, c.y + ObjectOffset()},
                   kBlockW,
                   kBlockH,
                   kBlockW * queries_.TileVariant(x, y, 6),
                   shallow ? kBlockH : 0});
    // Faces go over the water block and shores over the faces; swapping these calls would let a
    // cliff face cover the shoreline at its foot.
    CliffFaces(x, y, kLayerEscarp, out);
    CliffFaces(x, y, kLayerCliff, out);
    Shores(x, y, out);
}

void Terrain3DPlan::CliffFaces(int x, int y, int layer, std::vector<Sprite>& out) const {
    const HexMap& map = view_.Map();
    const HexsideSet mask = map.HexsideMask(x, y, layer);
    const int level = map.ElevationLevelAt(x, y);
    const Point c = Centre(x, y);
    // A face is drawn by the lower hex, on its upper three sides, where the neighbour behind rises
    // above it. A drop toward one of these neighbours gives no face.
    for (const int d : {N, NW, NE}) {
        int nx, ny;
        if (!mask.Contains(HexsideSet::FromIndex(d)) || !NeighbourOf(x, y, d, nx, ny))
            continue;
        const int rise = map.ElevationLevelAt(nx, ny) - level;
        if (rise <= 0)
            continue;
        const int sx = d == N ? 0 : d == NE ? kFaceW : 2 * kFaceW;
        // Cliff rows follow three escarp rows, and a rise other than 2 or 3 uses the first row of
        // its group. A cliff of rise 2 on the NE side gives sx = 126 and sy = 300 + 100 = 400.
        const int sy = (layer == kLayerCliff ? 3 * kFaceH : 0) + (rise == 2   ? kFaceH
                                                                  : rise == 3 ? 2 * kFaceH
                                                                              : 0);
        const int px = d == N ? c.x : d == NE ? c.x + SpriteScale(75) : c.x - SpriteScale(75);
        const int py = c.y - view_.HalfHexHeight() + SpriteScale(12) -
                       (rise == 3 ? SpriteScale(4) : 0) - (d == N ? SpriteScale(24) : 0);
        out.push_back({Sheet::HexSides, {px, py}, kFaceW, kFaceH, sx, sy});
    }
}

// Called twice for a land hex without openings: from Ground with tall false, before the lines, and
// from Objects with tall true, after them. That puts fields under a road and houses over it. A
// terrain that has no case for the given flag keeps row -1 and adds nothing.
void Terrain3DPlan::TerrainObjects(int x, int y, int terrain, bool tall,
                                   std::vector<Sprite>& out) const {
    const bool alt = queries_.UsesAltTerrainArt(x, y);
    Sheet sheet = Sheet::Terrain;
    int row = -1;
    if (!tall) {
        switch (terrain) {
        case kTerrainField:
            row = 0;
            break;
        case kTerrainBrush:
            row = 14;
            break;
        case kTerrainVineyard:
            row = 13;
            break;
        case kTerrainBroken:
            row = 11;
            break;
        case kTerrainHighGrass:
            row = 12;
            break;
        default:
            break;
        }
    } else {
        switch (terrain) {
        case kTerrainOrchard:
            sheet = alt ? Sheet::Terrain : Sheet::Trees;
            row = alt ? 15 : 1;
            break;
        case kTerrainTrees:
        case kTerrainSwamp:
            sheet = alt ? Sheet::Terrain : Sheet::Trees;
            row = alt ? 15 : 0;
            break;
        case kTerrainVillage:
            row = alt ? 17 : 5;
            break;
        case kTerrainTown:
            row = alt ? 16 : 4;
            break;
        case kTerrainCity:
            row = alt ? 18 : 3;
            break;
        case kTerrainIndustrial:
            row = alt ? kIndustrialAltRow : kIndustrialRow;
            break;
        default:
            break;
        }
    }
    if (row < 0)
        return;
    const Point c = Centre(x, y);
    out.push_back({sheet,
                   {c.x, c.y - ObjectOffset()},
                   kBlockW,
                   kObjectH,
                   kBlockW * queries_.TileVariant(x, y, 6),
                   kObjectH * row});
}

void Terrain3DPlan::Objects(int x, int y, int terrain, std::vector<Sprite>& out) const {
    const HexMap& map = view_.Map();
    // The openings follow the lines this view draws, which are the map's own.
    int lines = 0;
    // Relies on the line layers being numbered consecutively from kLayerTrail to kLayerGully; a
    // layer added between them would open the trees as well.
    for (int layer = kLayerTrail; layer <= kLayerGully; ++layer)
        lines |= map.HexsideMask(x, y, layer).Value();
    const bool opening = terrain == kTerrainOrchard || terrain == kTerrainTrees ||
                         terrain == kTerrainSwamp || terrain == kTerrainJungle ||
                         terrain == kTerrainVillage;
    // Without lines, or with the alternate art, the closed cell is used; otherwise a cell with
    // gaps is chosen so the lines stay visible.
    if (lines == 0 || !opening || queries_.UsesAltTerrainArt(x, y)) {
        TerrainObjects(x, y, terrain, true, out);
        return;
    }
    if (terrain == kTerrainJungle)
        return;
    using Kind = OpeningTileTable3D::Kind;
    const Kind kind = terrain == kTerrainOrchard   ? Kind::Orchard
                      : terrain == kTerrainVillage ? Kind::Village
                                                   : Kind::Trees;
    const auto candidates = OpeningTileTable3D::Candidates(kind, MaskTile(lines));
    if (candidates.empty())
        return;
    const int k = static_cast<int>(candidates.size());
    const int pick = queries_.TileVariant(x, y, k);
    // A pick outside 0..k-1 falls back to the first candidate, so the index stays valid whatever
    // the query returns.
    const int tile = candidates[static_cast<std::size_t>(pick >= 0 && pick < k ? pick : 0)];
    const int firstRow = kind == Kind::Orchard   ? kOrchardOpeningRow
                         : kind == Kind::Village ? kVillageOpeningRow
                                                 : kTreesOpeningRow;
    const Point c = Centre(x, y);
    // Opening tiles lie six to a row from firstRow on: trees tile 8 is column 2 of row 3, so sx =
    // 400 and sy = 375.
    out.push_back({kind == Kind::Village ? Sheet::Terrain : Sheet::Trees,
                   {c.x, c.y - ObjectOffset()},
                   kBlockW,
                   kObjectH,
                   kBlockW * (tile % 6),
                   kObjectH * (firstRow + tile / 6)});
}

// Repeats the neighbour's industrial cell, clipped to this hex, when both stand at the same
// elevation level. Variant and art style are asked for the neighbour's position, so the part drawn
// here matches the cell the neighbour draws for itself.
void Terrain3DPlan::IndustrialOverlap(int x, int y, int direction, std::vector<Sprite>& out) const {
    const HexMap& map = view_.Map();
    int nx, ny;
    if (!NeighbourOf(x, y, direction, nx, ny) ||
        map.ElevationLevelAt(nx, ny) != map.ElevationLevelAt(x, y) ||
        map.TerrainAt(nx, ny) != kTerrainIndustrial)
        return;
    const Point n = Centre(nx, ny);
    const int row = queries_.UsesAltTerrainArt(nx, ny) ? kIndustrialAltRow : kIndustrialRow;
    out.push_back({Sheet::Terrain,
                   {n.x, n.y - ObjectOffset()},
                   kBlockW,
                   kObjectH,
                   kBlockW * queries_.TileVariant(nx, ny, 6),
                   kObjectH * row,
                   HexPos{x, y}});
}

void Terrain3DPlan::LinearFeatures(int x, int y, std::vector<Sprite>& out) const {
    const HexMap& map = view_.Map();
    if (IsWet(map.TerrainAt(x, y)))
        return;
    const struct {
        int a, b;
        Sheet sheet;
    } lines[] = {{kLayerTrail, kLayerSecondary, Sheet::Trails},
                 {kLayerSecondary, kLayerPrimary, Sheet::SecondaryRoad},
                 {kLayerPrimary, kLayerPrimary, Sheet::PrimaryRoad},
                 {kLayerGully, kLayerStream, Sheet::Gully},
                 {kLayerStream, kLayerStream, Sheet::Streams},
                 {kLayerRail, kLayerRail, Sheet::Rail}};
    const Point c = Centre(x, y);
    for (const auto& line : lines) {
        const int a = map.HexsideMask(x, y, line.a).Value() & HexsideSet::All;
        if (a == 0)
            continue;
        // Layer b lends its exits so that a trail joins the secondary road it meets, but b alone
        // draws nothing here. Primary roads, streams and rail name themselves twice and so gain no
        // extra exits.
        const int tile = MaskTile(a | (map.HexsideMask(x, y, line.b).Value() & HexsideSet::All));
        out.push_back({line.sheet, c, kLineW, kLineH, kLineW * (tile % 6), kLineH * (tile / 6)});
    }
}

void Terrain3DPlan::Bridges(int x, int y, std::vector<Sprite>& out) const {
    const HexMap& map = view_.Map();
    if (!IsWet(map.TerrainAt(x, y)))
        return;
    int roads = 0;
    for (int layer = kLayerTrail; layer <= kLayerRail; ++layer)
        roads |= map.HexsideMask(x, y, layer).Value();
    // The first match wins, so a hex with roads on both N and SE gets the N axis, column 0. The
    // cells hold one bridge each, so crossing roads still give a single sprite.
    const int axis = roads & HexsideSet::N    ? 0
                     : roads & HexsideSet::NE ? 1
                     : roads & HexsideSet::SE ? 2
                                              : -1;
    if (axis < 0)
        return;
    const Point c = Centre(x, y);
    out.push_back({Sheet::Bridges,
                   {c.x, c.y - ObjectOffset()},
                   kBlockW,
                   kBlockH,
                   kBlockW * axis,
                   queries_.UsesAltTerrainArt(x, y) ? kBlockH : 0});
}

// A side shared by two hexes is drawn once, by the hex for which it is a back side (NW, N or NE).
// The row picks the kind of feature and sx its slant.
void Terrain3DPlan::HexsideFeatures(int x, int y, int layer, int row,
                                    std::vector<Sprite>& out) const {
    const HexMap& map = view_.Map();
    const HexsideSet mask = map.HexsideMask(x, y, layer);
    if (mask.IsEmpty())
        return;
    const Point c = Centre(x, y);
    const int half = view_.HalfColumnPitch(), hh = view_.HalfHexHeight(), up = SpriteScale(32);
    const int level = map.ElevationLevelAt(x, y), sy = kSideH * row;
    const auto add = [&](int sx, Point at) {
        out.push_back({Sheet::Sides, at, kSideW, kSideH, sx, sy});
    };
    // The back sides stand on this hex, or on the higher neighbour's edge.
    const struct {
        int d, sx, dx;
    } back[] = {{NW, 0, -half}, {N, kSideW, 0}, {NE, 2 * kSideW, half}};
    for (const auto& b : back) {
        if (!mask.Contains(HexsideSet::FromIndex(b.d)))
            continue;
        int nx, ny;
        // A higher neighbour's edge is found from that neighbour's own centre, where the offsets
        // run the opposite way: its bottom edge for N, its lower right for NW and its lower left
        // for NE.
        if (NeighbourOf(x, y, b.d, nx, ny) && map.ElevationLevelAt(nx, ny) > level) {
            const Point n = Centre(nx, ny);
            add(b.sx, b.d == N ? Point{n.x, n.y + hh} : Point{n.x - b.dx, n.y - up + hh});
        } else {
            add(b.sx, b.d == N ? Point{c.x, c.y - hh} : Point{c.x + b.dx, c.y - up});
        }
    }
    // The front sides only on the map's border, where no neighbour draws them.
    const struct {
        // Opposite sides are parallel and share a cell: SE uses the NW cell, SW the NE cell and S
        // the N cell.
        int d, sx;
        Point at;
    } front[] = {{SE, 0, {c.x + half, c.y + hh - up}},
                 {SW, 2 * kSideW, {c.x - half, c.y + hh - up}},
                 {S, kSideW, {c.x, c.y + hh}}};
    for (const auto& f : front) {
        int nx, ny;
        if (mask.Contains(HexsideSet::FromIndex(f.d)) && !NeighbourOf(x, y, f.d, nx, ny))
            add(f.sx, f.at);
    }
}

void Terrain3DPlan::Shores(int x, int y, std::vector<Sprite>& out) const {
    const HexMap& map = view_.Map();
    const std::int32_t condition = queries_.GroundCondition();
    bool land[6];
    for (int d = 0; d < 6; ++d) {
        int nx, ny;
        if (!NeighbourOf(x, y, d, nx, ny)) {
            land[d] = false;
            continue;
        }
        const int t = map.TerrainUnderConditions(nx, ny, condition);
        // Sand counts as no land, so a beach gets no shore piece; a side at the map's edge gets
        // none either.
        land[d] = !IsWet(t) && t != kTerrainSand;
    }
    const Point c = Centre(x, y);
    // Offsets are scaled to the view here, but w, h, sx and sy are passed full-size, because the
    // sheet pair halves them when drawing.
    const auto piece = [&](int ox, int oy, int w, int h, int sx, int sy) {
        out.push_back({Sheet::Edges, {c.x + SpriteScale(ox), c.y + SpriteScale(oy)}, w, h, sx, sy});
    };
    // The shoreline is built in left and right halves, each chosen by whether the adjoining side
    // is land too, so corners join and open ends taper off. With land on N alone, this adds the
    // two pieces at (57, -51) and (-57, -51) and the rest adds nothing.
    if (land[N]) {
        if (land[NE])
            piece(50, -6, 100, 78, 230, 28);
        else
            piece(57, -51, 114, 88, 576, 67);
        if (land[NW])
            piece(-50, -6, 100, 78, 131, 28);
        else
            piece(-57, -51, 114, 88, 462, 67);
    } else {
        if (land[NE])
            piece(34, -22, 90, 44, 26, 131);
        if (land[NW])
            piece(-32, -22, 90, 44, 345, 131);
    }
    if (land[SW]) {
        if (land[NW])
            piece(-58, 0, 100, 88, 41, 0);
        else
            piece(-63, -12, 70, 88, 277, 87);
    }
    if (land[S]) {
        if (land[SW])
            piece(-42, 28, 84, 88, 491, 0);
        else
            piece(-58, 22, 116, 88, 115, 81);
        // The piece after this block belongs to the SE side, so both branches return when SE is
        // not land. With land on S alone the result is the pieces at (-58, 22) and (46, 23).
        if (!land[SE]) {
            piece(46, 23, 100, 88, 227, 82);
            return;
        }
        piece(42, 28, 84, 88, 575, 0);
    } else {
        if (land[SW])
            piece(-47, 22, 100, 44, 327, 87);
        if (!land[SE])
            return;
        piece(46, 22, 100, 44, 34, 87);
    }
    if (land[NE])
        piece(74, 0, 100, 88, 336, 0);
    else
        piece(73, -18, 50, 88, 135, 81);
}
