// The terrain layer's 3D views: the 3D sheets, the painter's order and the drawing of
// each hex from its plan, and the clip regions that let a higher hex in front cover what
// is drawn on the hexes behind it.

#include <memory>

#include "common/HexsideSet.h"
#include "common/WaitCursor.h"
#include "display/Terrain3DPlan.h"
#include "display/TerrainView.h"

namespace {

// The plan's questions, answered by the view.
class ViewQueries : public Terrain3DPlan::Queries {
public:
    explicit ViewQueries(const TerrainView& view) : view_(view) {}
    int TileVariant(int x, int y, int n) const override { return view_.TileVariant(x, y, n); }
    bool UsesAltTerrainArt(int x, int y) const override { return view_.UsesAltTerrainArt(x, y); }
    bool HasHexOverlay(int x, int y) const override { return view_.HasHexOverlay(x, y); }
    std::int32_t GroundCondition() const override { return view_.GroundCondition(); }

private:
    // Borrowed, not owned, so the view must outlive this object. DrawHex3D keeps it on the stack
    // for the length of one hex's drawing.
    const TerrainView& view_;
};

} // namespace

// Loads the sheets once: later calls return at the flag, and a call before the window exists
// leaves the flag clear, so a later one can still load. Load3DGround has no such guard and loads
// its sheets anew at each call.
void TerrainView::Load3DSheets() {
    if (loaded3D || !IsCreated())
        return;
    WaitCursor wait;
    Load3DGround();
    LoadPair(terrain3D, "3DTerrain");
    LoadPair(trails3D, "3DTrails");
    LoadPair(secondary3D, "3DSecondary");
    LoadPair(primary3D, "3DPrimary");
    LoadPair(rail3D, "3DRail");
    LoadPair(streams3D, "3DStreams");
    LoadPair(gully3D, "3DGully");
    LoadPair(trench3D, "3DTrench");
    LoadPair(bridges3D, "3DBridges");
    LoadPair(hexSides3D, "3DHexSides");
    LoadPair(sides3D, "3DSides");
    loaded3D = true;
}

void TerrainView::Load3DGround() {
    switch (groundCondition) {
    case 1:
        LoadPair(ground3D, "3DSoft");
        break;
    case 2:
        // Condition 2 takes the mud sheets only if the 3DMud100.bmp sheet is found; otherwise it
        // shares the soft ground of condition 1.
        LoadPair(ground3D, FindMapSheet("3DMud100.bmp") ? "3DMud" : "3DSoft");
        break;
    case 3:
    case 4:
        LoadPair(ground3D, "3DSnow");
        break;
    default:
        LoadPair(ground3D, "3DNormal");
        break;
    }
    LoadPair(water3D, "3DWater");
    LoadPair(trees3D, groundCondition == 3 || groundCondition == 4 ? "3DSnowTrees" : "3DTrees");
    LoadPair(edges3D, "3DEdges");
}

int TerrainView::ObjectOffset3D() const {
    return viewMode == ViewMode::Half3D ? 10 : 19;
}

// Integer division drops the half pixel, so 19 becomes 9 at half size.
int TerrainView::SpriteScale(int n) const {
    return HalfSize() ? n / 2 : n;
}

// Sides, and a number that matches no case, leave the switch and give sides3D, so a caller always
// gets a usable reference.
const SpriteSheetPair& TerrainView::Sheet3D(int sheet) const {
    using S = Terrain3DPlan::Sheet;
    switch (static_cast<S>(sheet)) {
    case S::Ground:
        return ground3D;
    case S::Water:
        return water3D;
    case S::Trees:
        return trees3D;
    case S::Terrain:
        return terrain3D;
    case S::Trails:
        return trails3D;
    case S::SecondaryRoad:
        return secondary3D;
    case S::PrimaryRoad:
        return primary3D;
    case S::Rail:
        return rail3D;
    case S::Streams:
        return streams3D;
    case S::Gully:
        return gully3D;
    case S::Trench:
        return trench3D;
    case S::Bridges:
        return bridges3D;
    case S::Edges:
        return edges3D;
    case S::HexSides:
        return hexSides3D;
    case S::Sides:
        break;
    }
    return sides3D;
}

// The order is part of the result: a hex drawn later paints over what it overlaps, so the hexes
// must be drawn in the sequence PaintOrder gives.
void TerrainView::DrawHexRange3D(int firstX, int firstY, int columns, int rows) {
    for (const HexPos& h : Terrain3DPlan::PaintOrder(firstX, firstY, columns, rows))
        DrawHex3D(h.x, h.y);
}

void TerrainView::DrawHex3D(int x, int y) {
    const ViewQueries queries(*this);
    const Terrain3DPlan plan(*this, queries);
    for (const Terrain3DPlan::Sprite& s : plan.Hex(x, y)) {
        // A sprite whose clip hex is off the map is drawn unclipped. The clip is set and dropped
        // around each sprite, so one sprite's region does not cut the next.
        const bool clip = hexMap->Contains(s.clipHex.x, s.clipHex.y);
        if (clip)
            PushClipRegion(HexClipRegion3D(s.clipHex.x, s.clipHex.y), true);
        DrawSprite(Sheet3D(static_cast<int>(s.sheet)), s.centre.x, s.centre.y, s.width, s.height,
                   s.sx, s.sy, true);
        if (clip)
            PushClipRegion(nullptr, true);
    }
}

// Cuts from the region the blocks of the three neighbours in front that stand higher than this
// hex. The region must already be in window coordinates. With this hex at level 1, a southern
// neighbour at level 2 is cut out, while one at level 1 is not.
void TerrainView::SubtractRaisedNeighbours(int x, int y, Region& region) const {
    const int level = Level(x, y);
    // Outlines come in map coordinates: with a scroll of 120, a point at 500 moves to 380 in the
    // window.
    const int dx = -ScrollOffsetX(), dy = -ScrollOffsetY();
    for (const HexsideSet side : {HexsideSet::SW, HexsideSet::S, HexsideSet::SE}) {
        int nx = 0, ny = 0;
        if (!hexMap->Neighbour(side, x, y, nx, ny) || Level(nx, ny) <= level)
            continue;
        std::vector<Point> block = BlockOutline(nx, ny);
        for (Point& p : block)
            p = {p.x + dx, p.y + dy};
        region = region.Subtract(Region::FromPolygon(block));
    }
}

// Builds the hex's own outline in window coordinates, less the higher blocks in front. The caller
// owns the result.
std::unique_ptr<Region> TerrainView::HexClipRegion3D(int x, int y) const {
    std::vector<Point> outline = HexOutline(x, y);
    for (Point& p : outline)
        p = {p.x - ScrollOffsetX(), p.y - ScrollOffsetY()};
    auto region = std::make_unique<Region>(Region::FromPolygon(outline));
    SubtractRaisedNeighbours(x, y, *region);
    return region;
}

std::unique_ptr<Region> TerrainView::UnitClipRegion3D(int x, int y) const {
    const int cx = HexCentreX(x, y) - ScrollOffsetX(), cy = HexCentreY(x, y) - ScrollOffsetY();
    // The starting box is two column pitches wide and two hex heights high around the centre, so
    // it reaches beyond the hex's own outline before the higher neighbours are cut away.
    const int P = ColumnPitch(), H = HexHeight();
    auto region = std::make_unique<Region>(Region::FromRect({cx - P, cy - H, cx + P, cy + H}));
    SubtractRaisedNeighbours(x, y, *region);
    return region;
}
