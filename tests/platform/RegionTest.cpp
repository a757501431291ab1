#include "platform/Region.h"

#include <gtest/gtest.h>

namespace {

int Area(const Region& g) {
    int a = 0;
    for (const Rect& r : g.Rects())
        a += r.Width() * r.Height();
    return a;
}

TEST(RegionTest, IntersectSubtractUnion) {
    const Region a = Region::FromRect({0, 0, 10, 10});
    const Region b = Region::FromRect({5, 5, 15, 15});
    const Region both = a.Intersect(b);
    EXPECT_EQ(both.Rects(), (std::vector<Rect>{{5, 5, 10, 10}}));
    const Region cut = a.Subtract(b);
    EXPECT_EQ(Area(cut), 75);
    EXPECT_TRUE(cut.Contains(4, 9));
    EXPECT_FALSE(cut.Contains(5, 5));
    EXPECT_EQ(Area(a.Union(b)), 175);
    EXPECT_TRUE(a.Subtract(a).IsEmpty());
    EXPECT_TRUE(a.Intersect(Region::FromRect({20, 20, 30, 30})).IsEmpty());
    // A rectangle with a hole gives disjoint rectangles that cover it exactly.
    const Region ring = a.Subtract(Region::FromRect({3, 3, 7, 7}));
    EXPECT_EQ(ring.Rects().size(), 4u);
    EXPECT_EQ(Area(ring), 84);
}

TEST(RegionTest, PolygonCoversPixelCentres) {
    // A right triangle with legs of 4 pixels covers the pixels whose centres lie inside.
    const Region t = Region::FromPolygon({{0, 0}, {4, 0}, {0, 4}});
    // Row 0 has centres 0.5 to 2.5 inside (3.5 lies on the slanted edge): 3 + 2 + 1.
    EXPECT_EQ(Area(t), 6);
    EXPECT_TRUE(t.Contains(0, 0));
    EXPECT_TRUE(t.Contains(2, 0));
    EXPECT_FALSE(t.Contains(3, 0));
    EXPECT_TRUE(t.Contains(0, 2));
    EXPECT_FALSE(t.Contains(0, 3));
    // A polygon with the points of a rectangle equals the rectangle.
    EXPECT_EQ(Region::FromPolygon({{2, 3}, {8, 3}, {8, 9}, {2, 9}}),
              Region::FromRect({2, 3, 8, 9}));
    EXPECT_TRUE(Region::FromPolygon({{0, 0}, {5, 0}}).IsEmpty());
}

TEST(RegionTest, OffsetAndBoundingBox) {
    Region g = Region::FromRect({0, 0, 2, 2}).Union(Region::FromRect({5, 6, 7, 8}));
    g.Offset(10, -1);
    EXPECT_EQ(g.BoundingBox(), (Rect{10, -1, 17, 7}));
    EXPECT_TRUE(g.Contains(16, 6));
    EXPECT_FALSE(g.Contains(13, 3));
}

} // namespace
