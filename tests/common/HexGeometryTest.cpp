/*
 * Checks hex-grid arithmetic against hand-made tables and against slower, independent
 * calculations. Columns are x, rows are y growing downward, and even columns sit half a row lower
 * than odd ones, so most cases come in an even and an odd form. Neighbour steps are the base: a
 * breadth-first search over them confirms HexDistance, and trying all six of them confirms
 * FromAdjacent. Toward is compared with angles between hex centres. The last tests cover
 * HexsideSet itself, where each side is one bit and a value can hold a single direction or a whole
 * set.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <deque>
#include <sstream>
#include <vector>

#include "common/HexGeometry.h"
#include "common/HexsideSet.h"

namespace {

using D = HexsideSet;

struct NeighbourCase {
    int x, y;
    std::int32_t dir;
    int nx, ny;
};

TEST(HexGeometry, NeighbourTableForEvenAndOddColumns) {
    const NeighbourCase cases[] = {
        // even column 2: sits lower, so its east and west neighbours share or follow its row
        {2, 5, D::N, 2, 4},
        {2, 5, D::NE, 3, 5},
        {2, 5, D::SE, 3, 6},
        {2, 5, D::S, 2, 6},
        {2, 5, D::SW, 1, 6},
        {2, 5, D::NW, 1, 5},
        // odd column 3
        {3, 5, D::N, 3, 4},
        {3, 5, D::NE, 4, 4},
        {3, 5, D::SE, 4, 5},
        {3, 5, D::S, 3, 6},
        {3, 5, D::SW, 2, 5},
        {3, 5, D::NW, 2, 4},
    };
    for (const auto& c : cases) {
        HexPos n;
        ASSERT_TRUE(AdjacentHex(c.x, c.y, c.dir, n)) << c.dir;
        EXPECT_EQ(n, HexPos(c.nx, c.ny)) << "from " << c.x << "," << c.y << " dir " << c.dir;
        // The way back is the opposite side.
        EXPECT_EQ(HexsideSet::FromAdjacent(c.nx, c.ny, c.x, c.y), HexsideSet(c.dir).Opposite());
        EXPECT_EQ(HexsideSet::FromAdjacent(c.x, c.y, c.nx, c.ny), HexsideSet(c.dir));
    }
    // A direction must be exactly one side: 0, the two-side set 3, 64 and values outside the mask
    // are refused. The output hex then keeps its old content, so callers must look at the return
    // value.
    HexPos n(7, 7);
    for (std::int32_t bad : {0, 3, 64, -1, 128})
        EXPECT_FALSE(AdjacentHex(2, 2, bad, n)) << bad;
    EXPECT_EQ(n, HexPos(7, 7));
}

TEST(HexGeometry, FromAdjacentOfHexesThatAreNotNeighbours) {
    EXPECT_EQ(HexsideSet::FromAdjacent(2, 5, 4, 5), D::NoDirection);
    EXPECT_EQ(HexsideSet::FromAdjacent(2, 5, 2, 5), D::NoDirection);
    EXPECT_EQ(HexsideSet::FromAdjacent(2, 5, 3, 4),
              D::NoDirection); // even column: (3,4) is two away
    EXPECT_EQ(HexsideSet::FromAdjacent(3, 5, 4, 6), D::NoDirection);
}

// Every pair of hexes in a window around columns of both parities (negative ones too): the
// direction is the one whose neighbour is the second hex, and none when no neighbour is.
TEST(HexGeometry, FromAdjacentAgreesWithTheNeighbours) {
    // Negative columns matter because x % 2 is -1 for x = -1 in C++, so a parity test written as x
    // % 2 == 1 would take that column for an even one. The window of two hexes each way holds all
    // neighbours and a ring of near misses.
    for (std::int32_t x1 = -3; x1 <= 3; ++x1)
        for (std::int32_t y1 = -2; y1 <= 2; ++y1)
            for (std::int32_t x2 = x1 - 2; x2 <= x1 + 2; ++x2)
                for (std::int32_t y2 = y1 - 2; y2 <= y1 + 2; ++y2) {
                    // Starting from no direction covers the pairs that no step connects, including
                    // a hex paired with itself.
                    HexsideSet expected = D::NoDirection;
                    for (HexsideSet d = D::N; d.IsValid(); d.Next()) {
                        HexPos n;
                        if (AdjacentHex(x1, y1, d, n) && n == HexPos(x2, y2))
                            expected = d;
                    }
                    EXPECT_EQ(HexsideSet::FromAdjacent(x1, y1, x2, y2), expected)
                        << x1 << "," << y1 << " to " << x2 << "," << y2;
                }
}

TEST(HexGeometry, HexNeighbourStaysOnTheMap) {
    struct Case {
        std::int32_t dir;
        int x, y;
        bool ok;
        int nx, ny;
    };
    const int w = 4, h = 3;
    // Valid hexes run from 0 to w - 1 and from 0 to h - 1. The parity decides at the top and
    // bottom rows: from the last row SE leaves the map in even column 0 but stays on it in odd
    // column 1.
    const Case cases[] = {
        {D::NE, 3, 0, false, 0, 0}, // last column
        {D::NE, 2, 0, true, 3, 0},  // even column, top row: the odd neighbour is level
        {D::NE, 1, 0, false, 0, 0}, // odd column, top row
        {D::NW, 1, 0, false, 0, 0}, {D::N, 2, 0, false, 0, 0},
        {D::S, 1, 2, false, 0, 0},  {D::SE, 0, 2, false, 0, 0}, // even column, last row
        {D::SW, 2, 2, false, 0, 0}, {D::SE, 1, 2, true, 2, 2},  // odd column, last row
        {D::SW, 0, 1, false, 0, 0}, {D::NW, 0, 1, false, 0, 0},
        {D::SE, 0, 0, true, 1, 1},  {D::N | D::S, 1, 1, false, 0, 0},
    };
    for (const auto& c : cases) {
        HexPos n;
        EXPECT_EQ(HexNeighbour(c.dir, c.x, c.y, n, w, h), c.ok)
            << c.dir << " " << c.x << "," << c.y;
        // The position is compared only when there is a neighbour; in the failing rows nx and ny
        // carry no expectation.
        if (c.ok) {
            EXPECT_EQ(n, HexPos(c.nx, c.ny));
        }
    }
}

TEST(HexGeometry, DistanceExamples) {
    struct Case {
        int x1, y1, x2, y2, d;
    };
    // Sideways steps also gain rows, about one for every two columns. From (0,5) to (4,3) the four
    // column steps cover both rows, so the distance is 4; to (4,2) one row is left over, giving 5.
    // From (5,0) to (0,10) five steps cover two rows and eight remain: 5 + 8 = 13.
    const Case cases[] = {
        {0, 0, 0, 0, 0}, {0, 0, 1, 0, 1}, {0, 0, 1, 1, 1}, {1, 0, 2, 0, 1}, {1, 0, 2, 1, 2},
        {0, 0, 0, 5, 5}, {0, 5, 4, 3, 4}, {0, 5, 4, 2, 5}, {3, 3, 0, 0, 4}, {5, 0, 0, 10, 13},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(HexDistance(c.x1, c.y1, c.x2, c.y2), c.d)
            << c.x1 << "," << c.y1 << " -> " << c.x2 << "," << c.y2;
        EXPECT_EQ(HexDistance(c.x2, c.y2, c.x1, c.y1), c.d) << "symmetric";
    }
}

TEST(HexGeometry, DistanceEqualsBreadthFirstStepsOnAGrid) {
    const int w = 12, h = 11;
    for (int sx = 0; sx < 3; ++sx) {
        for (int sy : {0, 5}) {
            // Distances are stored column by column at x * h + y, with -1 for a hex not reached
            // yet. As each step costs 1, the first visit to a hex already has the shortest count,
            // so no entry is ever updated.
            std::vector<int> dist(w * h, -1);
            std::deque<HexPos> queue{HexPos(sx, sy)};
            dist[sx * h + sy] = 0;
            while (!queue.empty()) {
                const HexPos p = queue.front();
                queue.pop_front();
                for (HexsideSet d = D::N; d.IsValid(); d.Next()) {
                    HexPos n;
                    if (HexNeighbour(d, p.x, p.y, n, w, h) && dist[n.x * h + n.y] < 0) {
                        dist[n.x * h + n.y] = dist[p.x * h + p.y] + 1;
                        queue.push_back(n);
                    }
                }
            }
            for (int x = 0; x < w; ++x)
                for (int y = 0; y < h; ++y)
                    ASSERT_EQ(HexDistance(sx, sy, x, y), dist[x * h + y])
                        << sx << "," << sy << " -> " << x << "," << y;
        }
    }
}

TEST(HexGeometry, CentresAndCentreLine) {
    EXPECT_DOUBLE_EQ(HexCentreX(2), 2 * 0.8660254037844386);
    EXPECT_DOUBLE_EQ(HexCentreY(2, 3), 3.5); // even column sits lower
    EXPECT_DOUBLE_EQ(HexCentreY(3, 3), 3.0);
    double slope = 0, intercept = 0;
    // The centres are (0, 0.5) and (0.866, 0), as even column 0 sits half a row lower. The line
    // therefore falls by 0.5 over one column width and meets x = 0 at 0.5.
    HexCentreLine(0, 0, 1, 0, slope, intercept);
    EXPECT_NEAR(slope, -0.5 / 0.8660254037844386, 1e-12);
    EXPECT_DOUBLE_EQ(intercept, 0.5);
    HexCentreLine(1, 2, 3, 2, slope, intercept);
    EXPECT_DOUBLE_EQ(slope, 0.0);
    EXPECT_DOUBLE_EQ(intercept, 2.0);
}

TEST(HexGeometry, SpineRows) {
    // Even column 0: the NE corner line meets column 1 one row up and column 2 three rows up.
    EXPECT_EQ(SpineRowsUp(0, 1), 1);
    // The line climbs 1.5 rows per column. From the centre of row r in an even column, at r + 0.5,
    // two columns on it is at r - 2.5, the centre of row r - 3. One column down it reaches r + 2,
    // the centre of an odd hex two rows lower. From an odd column the half row counts the other
    // way, so up and down swap: 2 and 1.
    EXPECT_EQ(SpineRowsUp(0, 2), 3);
    EXPECT_EQ(SpineRowsDown(0, 1), 2);
    EXPECT_EQ(SpineRowsDown(0, 2), 3);
    EXPECT_EQ(SpineRowsUp(1, 2), 2);
    EXPECT_EQ(SpineRowsDown(1, 2), 1);
    EXPECT_EQ(SpineRowsUp(3, 0), SpineRowsUp(3, 6)); // west and east alike
}

// The side a ray from centre 1 to centre 2 leaves hex 1 through, worked out from angles:
// side N spans 60..120 degrees, NE 0..60, and so on; a ray through a corner gives both
// sides that meet there, in clockwise order.
void TowardByAngle(int x1, int y1, int x2, int y2, HexsideSet& a, HexsideSet& b) {
    if (x1 == x2 && y1 == y2) {
        a = b = D::NoDirection;
        return;
    }
    const double dx = HexCentreX(x2) - HexCentreX(x1);
    // Rows grow downward but angles are measured with up as positive, so the subtraction is
    // reversed compared with dx.
    const double dy = HexCentreY(x1, y1) - HexCentreY(x2, y2); // up is positive
    double deg = std::atan2(dy, dx) * 180.0 / M_PI;
    if (deg < 0)
        deg += 360.0;
    // Corners at 0, 60, ..., 300 degrees; sides clockwise from N: N at 90.
    const std::int32_t ccwFromNE[] = {D::NE, D::N, D::NW, D::SW, D::S, D::SE};
    for (int k = 0; k < 6; ++k) {
        const double corner = 60.0 * k;
        // atan2 is inexact, so corners are matched with a small tolerance. The second test catches
        // an angle just under 360, which belongs to corner 0.
        if (std::fabs(deg - corner) < 1e-7 || std::fabs(deg - corner - 360.0) < 1e-7) {
            // The side above the corner (counter-clockwise of it) comes first.
            a = ccwFromNE[k];
            // The array runs counter-clockwise, so the entry before k is the next side clockwise;
            // + 5 steps back by one without going negative. At corner 0 this gives NE, then SE.
            b = ccwFromNE[(k + 5) % 6];
            return;
        }
    }
    const int sector = static_cast<int>(deg / 60.0) % 6;
    a = b = ccwFromNE[sector];
}

TEST(HexGeometry, TowardMatchesTheAngleOfTheCentreLine) {
    // One start column of each parity, with targets on all sides of it, so that both the sector
    // and the corner branches are reached.
    for (int x1 : {4, 5}) {
        for (int x2 = 0; x2 < 10; ++x2) {
            for (int y2 = 0; y2 < 16; ++y2) {
                const int y1 = 8;
                HexsideSet first, second, wantFirst, wantSecond;
                HexsideSet::Toward(x1, y1, x2, y2, first, second);
                TowardByAngle(x1, y1, x2, y2, wantFirst, wantSecond);
                ASSERT_EQ(first, wantFirst) << x1 << "," << y1 << " -> " << x2 << "," << y2;
                ASSERT_EQ(second, wantSecond) << x1 << "," << y1 << " -> " << x2 << "," << y2;
            }
        }
    }
}

TEST(HexGeometry, TowardExamples) {
    struct Case {
        int x1, y1, x2, y2;
        std::int32_t first, second;
    };
    // Two different sides mean that the ray runs through a corner. From (0,5) to (2,5) it is level
    // and gives NE and SE; from (0,5) to (1,4) it rises 1.5 rows over one column, which is 60
    // degrees, and gives N and NE. Otherwise both results are the same side.
    const Case cases[] = {
        {0, 5, 2, 5, D::NE, D::SE}, {0, 5, 0, 5, D::NoDirection, D::NoDirection},
        {0, 5, 0, 9, D::S, D::S},   {0, 5, 0, 1, D::N, D::N},
        {0, 5, 1, 5, D::NE, D::NE}, {1, 5, 2, 5, D::SE, D::SE},
        {1, 5, 0, 5, D::SW, D::SW}, {0, 5, 1, 4, D::N, D::NE},
        {4, 5, 2, 5, D::SW, D::NW}, {4, 5, 2, 2, D::NW, D::N},
        {4, 5, 2, 8, D::S, D::SW},  {4, 5, 6, 8, D::SE, D::S},
        {4, 5, 2, 1, D::N, D::N},   {4, 5, 3, 7, D::S, D::SW},
        {4, 5, 3, 6, D::SW, D::SW},
    };
    for (const auto& c : cases) {
        HexsideSet first, second;
        HexsideSet::Toward(c.x1, c.y1, c.x2, c.y2, first, second);
        EXPECT_EQ(first, HexsideSet(c.first))
            << c.x1 << "," << c.y1 << " -> " << c.x2 << "," << c.y2;
        EXPECT_EQ(second, HexsideSet(c.second))
            << c.x1 << "," << c.y1 << " -> " << c.x2 << "," << c.y2;
    }
}

TEST(HexGeometry, TurnTowardSides) {
    struct Case {
        std::int32_t a, b, facing, result;
    };
    // The first side is counted clockwise from the facing and the second counter-clockwise, and
    // the smaller count wins. So from NE, SE as second side counts five although it is next door
    // clockwise, and SW wins with three. If one of the three values is not a direction, the facing
    // comes back unchanged.
    const Case cases[] = {
        {D::SE, D::SW, D::N, D::SE},  // two steps each way: the first argument wins
        {D::S, D::NW, D::N, D::NW},   // one step counter-clockwise
        {D::NE, D::NW, D::N, D::NE},  // one step each: A wins the tie
        {D::N, D::S, D::N, D::N},     // already facing A
        {D::SE, D::N, D::N, D::N},    // already facing B
        {D::SW, D::SE, D::NE, D::SW}, // three steps clockwise beat five counter-clockwise
        {D::NoDirection, D::S, D::N, D::N},
        {D::S, D::NoDirection, D::NE, D::NE},
        {D::S, D::N, D::NoDirection, D::NoDirection},
        {0, D::S, D::N, D::N}, // not a direction: no endless turning
    };
    for (const auto& c : cases)
        EXPECT_EQ(TurnTowardSides(c.a, c.b, c.facing), HexsideSet(c.result))
            << c.a << " " << c.b << " " << c.facing;
}

TEST(HexsideSet, DirectionArithmetic) {
    // Opposite, clockwise, counter-clockwise, index for every direction and for 64.
    struct Case {
        std::int32_t d, opposite, cw, ccw;
        int index;
    };
    const Case cases[] = {
        {D::N, D::S, D::NE, D::NW, 0},
        {D::NE, D::SW, D::SE, D::N, 1},
        {D::SE, D::NW, D::S, D::NE, 2},
        {D::S, D::N, D::SW, D::SE, 3},
        {D::SW, D::NE, D::NW, D::S, 4},
        {D::NW, D::SE, D::N, D::SW, 5},
        {D::NoDirection, D::NoDirection, D::NoDirection, D::NoDirection, 6},
    };
    for (const auto& c : cases) {
        const HexsideSet d(c.d);
        EXPECT_EQ(d.Opposite(), HexsideSet(c.opposite)) << c.d;
        EXPECT_EQ(d.Clockwise(), HexsideSet(c.cw)) << c.d;
        EXPECT_EQ(d.CounterClockwise(), HexsideSet(c.ccw)) << c.d;
        EXPECT_EQ(d.IndexOf(), c.index) << c.d;
        EXPECT_EQ(HexsideSet::FromIndex(c.index), d);
    }
    // 3 is N and NE together. Opposite and IndexOf work on a single side, so a set or an empty
    // value gives the "none" result, 64 or index 6.
    EXPECT_EQ(HexsideSet(3).Opposite(), HexsideSet(64));
    EXPECT_EQ(HexsideSet(0).IndexOf(), 6);
    // Indexes outside 0 to 6 are clamped, not wrapped: -3 gives N and 9 gives 64.
    EXPECT_EQ(HexsideSet::FromIndex(-3), HexsideSet(D::N));
    EXPECT_EQ(HexsideSet::FromIndex(9), HexsideSet(64));

    EXPECT_EQ(HexsideSet(D::N).Rotated(2), HexsideSet(D::SE));
    EXPECT_EQ(HexsideSet(D::N).Rotated(-1), HexsideSet(D::NW));
    // Rotation counts clockwise steps modulo 6: SW has index 4, and 4 + 8 = 12 is a full turn back
    // to 0, N. Negative counts wrap as well: NE with -13 is 1 - 13 = -12, again N.
    EXPECT_EQ(HexsideSet(D::SW).Rotated(8), HexsideSet(D::N));
    EXPECT_EQ(HexsideSet(D::NE).Rotated(-13), HexsideSet(D::N));
    EXPECT_EQ(HexsideSet(D::NoDirection).Rotated(3), HexsideSet(64));
    EXPECT_EQ(HexsideSet(D::N | D::NW).Rotated(1), HexsideSet(D::N | D::NE)); // sets turn whole

    std::vector<std::int32_t> order;
    // Next does not wrap: after NW it leaves the valid range, which is what ends loops of this
    // form. Clockwise goes from NW to N, and with it the loop would never stop.
    for (HexsideSet d = D::N; d.IsValid(); d.Next())
        order.push_back(d.Value());
    EXPECT_EQ(order, (std::vector<std::int32_t>{1, 2, 4, 8, 16, 32}));
}

TEST(HexsideSet, SetsAndText) {
    HexsideSet s;
    EXPECT_TRUE(s.IsEmpty());
    s.Add(D::N);
    s.Add(D::SE | D::S);
    EXPECT_EQ(s.Value(), 13);
    EXPECT_TRUE(s.Contains(D::S));
    EXPECT_TRUE(s.Contains(D::S | D::NW)); // any common side
    EXPECT_FALSE(s.Contains(D::NW));
    // NW is not in the set and is ignored; SE goes, so 13 - 4 = 9 remains.
    s.Remove(D::SE | D::NW);
    EXPECT_EQ(s.Value(), 9);
    EXPECT_TRUE(s.Differs(HexsideSet(8)));
    EXPECT_TRUE(s.Equals(HexsideSet(9)));
    s.Clear();
    EXPECT_TRUE(s.IsEmpty());
    // IsValid accepts the empty set, so it does not prove that a value is a single side.
    EXPECT_TRUE(HexsideSet(0).IsValid());
    EXPECT_FALSE(HexsideSet(64).IsValid());

    std::istringstream in("37 x");
    ASSERT_TRUE(s.Read(in));
    EXPECT_EQ(s.Value(), 37);
    std::ostringstream out;
    s.Write(out);
    EXPECT_EQ(out.str(), "37");
    // The first read stopped at the blank, so this one meets the x, which is not a number.
    EXPECT_FALSE(s.Read(in));

    // A mask is stored as one character, its value plus 32, so the 64 possible sets run from blank
    // to underscore; '!' is 33 and gives 1, the N bit.
    s.ReadMaskChar(' ');
    EXPECT_EQ(s.Value(), 0);
    s.ReadMaskChar('_'); // 95 - 32: all six sides
    EXPECT_EQ(s.Value(), 63);
    s.ReadMaskChar('!');
    EXPECT_EQ(s.Value(), D::N);
}

TEST(HexGeometry, FormatHexPosAppends) {
    String text("Blocked");
    FormatHexPos(text, 3, 12);
    EXPECT_EQ(text, "Blocked at (3, 12)");
}

} // namespace
