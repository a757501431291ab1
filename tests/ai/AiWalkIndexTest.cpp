// The shortcuts of the computer's walks, each against the plain walk it stands for: the
// scan cursor passed over the hexes without units, and the index of the formations' first
// waypoints, over seeded random battles and edits.
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "ai/FirstWaypointIndex.h"
#include "tests/ai/AiTestSupport.h"

namespace ai_test {
namespace {

class AiWalkIndexTest : public AiFixture {
protected:
    std::int32_t Pick(std::int32_t n) { return static_cast<std::int32_t>(random_.Next() * n); }

    Random random_{29};
};

// From every hex in every order, SkipEmptyHexes stops where Advance while the hex holds
// no units would; after units come, go and move, again.
TEST_F(AiWalkIndexTest, SkipEmptyHexesStopsWhereTheStepByStepWalkWould) {
    NewMap(13, 7);
    const std::int32_t w = b.Width(), h = b.Height(); // the map rounds its width up
    for (int round = 0; round < 12; ++round) {
        // A few units more, a stack emptied, a stack moved.
        for (int i = 0; i < 3; ++i)
            Place(Pick(w), Pick(h), squad[Pick(2)].get());
        const std::int32_t ex = Pick(w), ey = Pick(h);
        b.StackAt(ex, ey).Clear();
        const std::int32_t mx = Pick(w), my = Pick(h), tx = Pick(w), ty = Pick(h);
        if (b.StackAt(tx, ty).IsEmpty())
            b.StackAt(tx, ty).Swap(b.StackAt(mx, my));
        for (std::int32_t order = 0; order < ScanCursor::kOrderCount; ++order) {
            for (std::int32_t x = -1; x <= w; ++x) {
                for (std::int32_t y = 0; y < h; ++y) {
                    ScanCursor plain;
                    plain.Start(order, w, h);
                    plain.MoveTo(x, y);
                    b.scanCursor = plain;
                    while (!plain.Done() && b.OnMap(plain.x, plain.y) &&
                           !b.HexHasUnits(plain.x, plain.y))
                        plain.Advance(w, h);
                    b.SkipEmptyHexes();
                    ASSERT_EQ(b.scanCursor.Hex(), plain.Hex())
                        << "round " << round << " order " << order << " from " << x << "," << y;
                }
            }
        }
    }
}

// The index answers as FirstWaypoint does (the same waypoint of the list, or none) for
// every formation, over random lists: equal and negative numbers, formations without one,
// the null formation, lists long enough to fill and grow the table, removals and
// renumbering between builds.
TEST_F(AiWalkIndexTest, FirstWaypointIndexAnswersAsTheListWalk) {
    NewMap(10, 10);
    std::vector<std::unique_ptr<FormationNode>> pool;
    for (int i = 0; i < 70; ++i)
        pool.push_back(std::make_unique<FormationNode>(kAmerican, nullptr, OobLevel::kPlatoon));
    std::vector<const OobNode*> formations = {nullptr};
    for (const auto& f : pool)
        formations.push_back(f.get());
    FirstWaypointIndex index;
    EXPECT_FALSE(index.IsBuilt());
    for (int round = 0; round < 300; ++round) {
        const std::int32_t used =
            1 + Pick(round < 150 ? 6 : static_cast<std::int32_t>(formations.size()));
        switch (Pick(4)) {
        case 0:
        case 1:
            b.waypoints.Append(AiWaypoint{formations[static_cast<std::size_t>(Pick(used))],
                                          Pick(6) - 2, HexPos(Pick(10), Pick(10))});
            break;
        case 2:
            if (WaypointList::Node* n = b.waypoints.Head()) {
                for (std::int32_t k = Pick(static_cast<std::int32_t>(b.waypoints.Count()));
                     k > 0 && n->next; --k)
                    n = n->next;
                b.waypoints.Remove(n);
            }
            break;
        default:
            for (AiWaypoint& w : b.waypoints)
                if (Pick(4) == 0)
                    w.order += Pick(3) - 1;
            break;
        }
        index.Build(b.waypoints);
        ASSERT_TRUE(index.IsBuilt());
        for (const OobNode* f : formations)
            ASSERT_EQ(index.Find(f), b.FirstWaypoint(f)) << "round " << round;
    }
    index.Clear();
    EXPECT_FALSE(index.IsBuilt());
    b.waypoints.Clear();
    index.Build(b.waypoints);
    for (const OobNode* f : formations)
        EXPECT_EQ(index.Find(f), nullptr);
}

} // namespace
} // namespace ai_test
