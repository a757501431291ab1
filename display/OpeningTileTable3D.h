#pragma once
// The tiles of the 3D map: the mask table that numbers the road, rail and river tiles by
// the hexsides they run to, and the opening tiles of woods, villages and orchards that leave
// lanes free for those lines. Each opening tile declares its open sides here; the terrain
// view picks among the tiles whose open sides cover a hex's lines, and the art generator
// draws every tile with exactly these lanes, so a picked tile always shows its openings.

#include <cstdint>
#include <span>

class OpeningTileTable3D {
public:
    // Entries of the 3D mask table (index 0 to 62), one per non-empty direction mask
    // (1 N, 2 NE, 4 SE, 8 S, 16 SW, 32 NW).
    static constexpr int kMaskTiles = 63;

    enum class Kind { Trees, Village, Orchard };
    // Tiles per kind: trees 18, village 12, orchard 6.
    static int TileCount(Kind kind);

    // The direction mask of a tile index; 0 outside 0..62.
    static int MaskOfTile(int index);
    // The first index whose mask equals the mask; 0 when none.
    static int MaskTile(int mask);

    // The sides on which a tile of the kind leaves a lane open; 0 outside the kind's tiles.
    static int OpenSides(Kind kind, int tile);

    // The candidate tiles of a row of the mask table (a row per mask index), in tile order;
    // never empty for a row in 0..62, empty outside.
    static std::span<const std::int8_t> Candidates(Kind kind, int row);
};
