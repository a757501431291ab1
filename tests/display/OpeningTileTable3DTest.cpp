// The 3D tile tables: the mask table numbers every non-empty mask once, and every opening
// tile a row lists leaves lanes open on all sides of the row's mask.

#include <gtest/gtest.h>

#include <set>
#include <vector>

#include "display/OpeningTileTable3D.h"

namespace {

using Kind = OpeningTileTable3D::Kind;

// Copies the candidates into a vector so that a row can be compared with a literal list, order
// included.
std::vector<int> Row(Kind kind, int row) {
    const auto c = OpeningTileTable3D::Candidates(kind, row);
    return {c.begin(), c.end()};
}

TEST(OpeningTileTable3D, MaskTableHoldsEveryMaskOnce) {
    std::set<int> masks;
    for (int i = 0; i < OpeningTileTable3D::kMaskTiles; ++i) {
        const int m = OpeningTileTable3D::MaskOfTile(i);
        // The insertion reports false for a mask already seen, which names the tile that repeats
        // it.
        EXPECT_TRUE(masks.insert(m).second) << i;
        EXPECT_EQ(OpeningTileTable3D::MaskTile(m), i);
    }
    // 63 different whole numbers with least 1 and greatest 63 must be exactly 1 to 63, so no mask
    // is missing.
    EXPECT_EQ(masks.size(), 63u);
    EXPECT_EQ(*masks.begin(), 1);
    EXPECT_EQ(*masks.rbegin(), 63);
    EXPECT_EQ(OpeningTileTable3D::MaskOfTile(0), 3);
    EXPECT_EQ(OpeningTileTable3D::MaskOfTile(62), 63);
    EXPECT_EQ(OpeningTileTable3D::MaskOfTile(63), 0);
    EXPECT_EQ(OpeningTileTable3D::MaskOfTile(-1), 0);
    // Masks outside 1 to 63 give 0, which is also the valid tile of mask 3. A caller has to check
    // the mask first, as the result cannot tell the two apart.
    EXPECT_EQ(OpeningTileTable3D::MaskTile(0), 0);
    EXPECT_EQ(OpeningTileTable3D::MaskTile(64), 0);
}

TEST(OpeningTileTable3D, FixedRowsAreTheGivenLists) {
    // Row 0 belongs to mask 3 and row 62 to mask 63. A row need not list every tile that fits:
    // orchard row 62 holds all six tiles, so each is open on all sides, yet row 1 names just 4 and
    // 5.
    EXPECT_EQ(Row(Kind::Trees, 0), (std::vector<int>{1, 3, 7, 9, 10, 13, 15, 16, 17}));
    EXPECT_EQ(Row(Kind::Village, 0), (std::vector<int>{1, 3, 7, 9, 10, 11}));
    EXPECT_EQ(Row(Kind::Orchard, 0), (std::vector<int>{1, 3, 4, 5}));
    EXPECT_EQ(Row(Kind::Trees, 1), (std::vector<int>{10, 16, 17}));
    EXPECT_EQ(Row(Kind::Village, 1), (std::vector<int>{10, 11}));
    EXPECT_EQ(Row(Kind::Orchard, 1), (std::vector<int>{4, 5}));
    EXPECT_EQ(Row(Kind::Trees, 62), (std::vector<int>{12, 13, 14, 15, 16, 17}));
    EXPECT_EQ(Row(Kind::Village, 62), (std::vector<int>{6, 7, 8, 9, 10, 11}));
    EXPECT_EQ(Row(Kind::Orchard, 62), (std::vector<int>{0, 1, 2, 3, 4, 5}));
}

TEST(OpeningTileTable3D, EveryListedTileIsOpenOnTheRowsSidesWithinTheBounds) {
    struct Bounds {
        Kind kind;
        int tiles, fewest, most;
    };
    for (const Bounds& b : {Bounds{Kind::Trees, 18, 3, 15}, Bounds{Kind::Village, 12, 2, 10},
                            Bounds{Kind::Orchard, 6, 2, 6}}) {
        EXPECT_EQ(OpeningTileTable3D::TileCount(b.kind), b.tiles);
        for (int row = 0; row < OpeningTileTable3D::kMaskTiles; ++row) {
            SCOPED_TRACE(testing::Message() << "kind " << int(b.kind) << " row " << row);
            const std::vector<int> tiles = Row(b.kind, row);
            EXPECT_GE(int(tiles.size()), b.fewest);
            EXPECT_LE(int(tiles.size()), b.most);
            const int mask = OpeningTileTable3D::MaskOfTile(row);
            for (int t : tiles) {
                EXPECT_GE(t, 0);
                EXPECT_LT(t, b.tiles);
                // Extra open sides are allowed, missing ones are not: for mask 3, a tile open on 7
                // passes (7 & 3 = 3) and one open on 5 fails (5 & 3 = 1).
                EXPECT_EQ(OpeningTileTable3D::OpenSides(b.kind, t) & mask, mask) << "tile " << t;
            }
        }
        // Row 63 is one past the last; rows out of range come back empty, and a tile number equal
        // to the count has no open sides.
        EXPECT_TRUE(OpeningTileTable3D::Candidates(b.kind, 63).empty());
        EXPECT_TRUE(OpeningTileTable3D::Candidates(b.kind, -1).empty());
        EXPECT_EQ(OpeningTileTable3D::OpenSides(b.kind, b.tiles), 0);
    }
}

} // namespace
