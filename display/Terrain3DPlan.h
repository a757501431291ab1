#pragma once
// What the 3D terrain of a hex is drawn from: the sprites of its block, cliff faces,
// shores, lines, bridges, marks, hexside features and tall objects, in drawing order, and
// the painter's order in which hexes are drawn so that those nearer the viewer cover those
// behind them. The terrain view draws the sprites from its 3D sheet pairs; keeping the
// choice of cells here, apart from the window, lets it be checked hex by hex.

#include <cstdint>
#include <vector>

#include "common/HexPos.h"
#include "platform/Rect.h"

class HexGeometryView;

class Terrain3DPlan {
public:
    enum class Sheet {
        Ground,
        Water,
        Trees,
        Terrain,
        Trails,
        SecondaryRoad,
        PrimaryRoad,
        Rail,
        Streams,
        Gully,
        Trench,
        Bridges,
        Edges,
        HexSides,
        Sides,
    };

    // One cell drawn centred on a map pixel. The size and source point are full-size
    // pixels; the half-size view halves them on its half sheet.
    struct Sprite {
        Sheet sheet;
        Point centre;
        int width, height;
        int sx, sy;
        // When on the map, the sprite is drawn inside that hex's 3D clip region.
        HexPos clipHex{-1, -1};
        friend bool operator==(const Sprite&, const Sprite&) = default;
    };

    // What the plan asks of the view it plans for.
    class Queries {
    public:
        // The seeded tile variant of a hex, 0..n-1.
        virtual int TileVariant(int x, int y, int n) const = 0;
        virtual bool UsesAltTerrainArt(int x, int y) const = 0;
        virtual bool HasHexOverlay(int x, int y) const = 0;
        virtual std::int32_t GroundCondition() const = 0;

    protected:
        ~Queries() = default;
    };

    // The view gives the map, the view mode (2 or 3) and the hex geometry.
    Terrain3DPlan(const HexGeometryView& view, const Queries& queries);

    // The hexes of a range in painter's order: row by row from the top, in each row first
    // the odd columns, then the even ones, each left to right.
    static std::vector<HexPos> PaintOrder(int firstX, int firstY, int columns, int rows);

    // Everything the terrain buffer gets for one hex, in drawing order.
    std::vector<Sprite> Hex(int x, int y) const;

    // 19 pixels in the full-size view, 10 in the half-size one: ground blocks lie this far
    // below the hex centre, objects this far above it.
    int ObjectOffset() const;
    // A fixed offset of the full-size art in the current view: n, or n / 2 in half size.
    int SpriteScale(int n) const;

    // The tile of a direction mask in the 3D line sheets (the 3D mask table).
    static int MaskTile(int mask);

private:
    void Ground(int x, int y, int terrain, std::vector<Sprite>& out) const;
    void Water(int x, int y, bool shallow, std::vector<Sprite>& out) const;
    void CliffFaces(int x, int y, int layer, std::vector<Sprite>& out) const;
    void TerrainObjects(int x, int y, int terrain, bool tall, std::vector<Sprite>& out) const;
    void Shores(int x, int y, std::vector<Sprite>& out) const;
    void IndustrialOverlap(int x, int y, int direction, std::vector<Sprite>& out) const;
    void LinearFeatures(int x, int y, std::vector<Sprite>& out) const;
    void Bridges(int x, int y, std::vector<Sprite>& out) const;
    void HexsideFeatures(int x, int y, int layer, int row, std::vector<Sprite>& out) const;
    void Objects(int x, int y, int terrain, std::vector<Sprite>& out) const;

    Point Centre(int x, int y) const;
    bool NeighbourOf(int x, int y, int direction, int& nx, int& ny) const;

    const HexGeometryView& view_;
    const Queries& queries_;
};
