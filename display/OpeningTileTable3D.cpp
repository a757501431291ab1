/*
 * Answers which opening tiles fit the lines that cross a hex. A direction mask is first turned
 * into a row number, and the row lists the tiles of a kind whose open sides include that mask. The
 * rows are worked out from the two sets of constants on first use and then kept, so the spans
 * handed out stay valid while the program runs.
 */
#include "display/OpeningTileTable3D.h"

#include <array>
#include <vector>

namespace {

// The position of a mask is its tile index, so moving an entry renumbers the tiles. The fixed rows
// 0, 1 and 62 rely on masks 3, 5 and 63 standing where they do. Each mask from 1 to 63 occurs
// once.
constexpr int kMaskTable[OpeningTileTable3D::kMaskTiles] = {
    3,  5,  9,  17, 33, 1,  6,  10, 18, 34, 12, 2,  20, 36, 24, 40, 48, 4,  25, 13, 11,
    41, 50, 8,  19, 22, 26, 38, 37, 16, 52, 44, 21, 42, 49, 32, 35, 7,  14, 28, 56, 54,
    27, 45, 43, 23, 46, 29, 58, 53, 15, 30, 60, 57, 51, 39, 61, 59, 55, 47, 31, 62, 63};

constexpr int N = 1, NE = 2, SE = 4, S = 8, SW = 16, NW = 32, All = 63;

// The open sides of every tile. The last six tiles of woods and villages and every orchard
// tile are open all round (the rows of an orchard leave lanes everywhere).
constexpr int kTreeSides[18] = {N | S,
                                N | NE,
                                NE | SW,
                                N | NE | SW,
                                SE | NW,
                                NE | SE | S,
                                SE | S | SW,
                                N | NE | SE | S,
                                N | S | SW | NW,
                                N | NE | NW,
                                N | NE | SE | NW,
                                SE | S | SW | NW,
                                All,
                                All,
                                All,
                                All,
                                All,
                                All};
constexpr int kVillageSides[12] = {
    N | S, N | NE | SW, SE | NW, N | NE | S, NE | SE | SW | NW, SE | S | SW | NW, All, All,
    All,   All,         All,     All};
constexpr int kOrchardSides[6] = {All, All, All, All, All, All};

std::span<const int> SidesOf(OpeningTileTable3D::Kind kind) {
    switch (kind) {
    case OpeningTileTable3D::Kind::Trees:
        return kTreeSides;
    case OpeningTileTable3D::Kind::Village:
        return kVillageSides;
    case OpeningTileTable3D::Kind::Orchard:
        return kOrchardSides;
    }
    return {};
}

using Rows = std::array<std::vector<std::int8_t>, OpeningTileTable3D::kMaskTiles>;

// Rows 0, 1 and 62 are fixed lists; every other row holds the tiles whose open sides cover
// the row's mask.
Rows MakeRows(OpeningTileTable3D::Kind kind, std::vector<std::int8_t> row0,
              std::vector<std::int8_t> row1, std::vector<std::int8_t> row62) {
    Rows rows;
    const std::span<const int> sides = SidesOf(kind);
    for (int r = 0; r < OpeningTileTable3D::kMaskTiles; ++r) {
        const int mask = kMaskTable[r];
        // Row 2 has mask 9 (N and S): for villages this keeps tile 0, tile 3 (which also opens NE)
        // and the all-open tiles 6 to 11.
        for (std::size_t t = 0; t < sides.size(); ++t)
            if ((sides[t] & mask) == mask)
                rows[r].push_back(static_cast<std::int8_t>(t));
    }
    // These replace what the loop found. For trees the rule alone would fill row 1 (mask 5) with
    // 7, 10 and 12 to 17; the fixed list keeps just 10, 16 and 17.
    rows[0] = std::move(row0);
    rows[1] = std::move(row1);
    rows[62] = std::move(row62);
    return rows;
}

const Rows& RowsOf(OpeningTileTable3D::Kind kind) {
    using K = OpeningTileTable3D::Kind;
    // Built once, for all three kinds together, at the first call.
    static const Rows trees = MakeRows(K::Trees, {1, 3, 7, 9, 10, 13, 15, 16, 17}, {10, 16, 17},
                                       {12, 13, 14, 15, 16, 17});
    static const Rows village =
        MakeRows(K::Village, {1, 3, 7, 9, 10, 11}, {10, 11}, {6, 7, 8, 9, 10, 11});
    static const Rows orchard = MakeRows(K::Orchard, {1, 3, 4, 5}, {4, 5}, {0, 1, 2, 3, 4, 5});
    switch (kind) {
    case K::Village:
        return village;
    case K::Orchard:
        return orchard;
    default:
        return trees;
    }
}

} // namespace

int OpeningTileTable3D::TileCount(Kind kind) {
    return static_cast<int>(SidesOf(kind).size());
}

int OpeningTileTable3D::MaskOfTile(int index) {
    return index >= 0 && index < kMaskTiles ? kMaskTable[index] : 0;
}

// Index 0 is also the tile of mask 3, so a result of 0 does not by itself mean that nothing
// matched.
int OpeningTileTable3D::MaskTile(int mask) {
    for (int i = 0; i < kMaskTiles; ++i)
        if (kMaskTable[i] == mask)
            return i;
    return 0;
}

int OpeningTileTable3D::OpenSides(Kind kind, int tile) {
    const std::span<const int> sides = SidesOf(kind);
    return tile >= 0 && tile < static_cast<int>(sides.size()) ? sides[tile] : 0;
}

std::span<const std::int8_t> OpeningTileTable3D::Candidates(Kind kind, int row) {
    if (row < 0 || row >= kMaskTiles)
        return {};
    return RowsOf(kind)[row];
}
