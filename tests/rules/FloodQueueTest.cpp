// The reachable flood's queue against a sort of the same candidates by cost, entry and
// direction: with costs in the range of its lists (few, or spread over thousands of costs so
// that the lists' bitmap is skipped a word at a time), with negative costs arriving part way
// (it moves to a heap), and with limits beyond its lists.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <tuple>
#include <vector>

#include "common/Random.h"
#include "rules/FloodQueue.h"

namespace {

using Key = std::tuple<std::int32_t, std::uint32_t, int>;

struct Case {
    const char* name;
    std::int32_t limit;
    std::int32_t lowestCost;  // the lowest cost drawn
    int negativeAfter;        // pushes before negative costs may arrive (-1 never)
    std::int32_t spread = 60; // costs drawn up to min(limit, spread) + 5
};

TEST(FloodQueue, GivesCandidatesInKeyOrder) {
    const Case cases[] = {
        {"lists", 40, 0, -1},
        {"negative part way", 40, -10, 200},
        {"negative limit", -3, -20, 0},
        {"limit beyond the lists", 100000, 0, -1},
        {"zero limit", 0, 0, -1},
        {"costs over many words", 4000, 0, -1, 3990},
        {"words and a heap", 4000, -10, 300, 3990},
    };
    Random r(11);
    FloodQueue q;
    for (const Case& c : cases) {
        for (int round = 0; round < 20; ++round) {
            q.Reset(c.limit);
            std::vector<Key> pending; // pushed, not yet taken
            std::uint32_t entry = 0;
            int pushes = 0;
            for (int op = 0; op < 600; ++op) {
                if (r.Next() < 0.6) {
                    // The next entry's candidates, directions ascending.
                    ++entry;
                    for (int d = 0; d < 6; ++d) {
                        if (r.Next() < 0.4)
                            continue;
                        const bool negative = c.negativeAfter >= 0 && pushes >= c.negativeAfter;
                        const std::int32_t low =
                            negative ? c.lowestCost : std::max(c.lowestCost, 0);
                        const std::int32_t high = std::min(c.limit, c.spread) + 5;
                        const auto cost =
                            low + static_cast<std::int32_t>(r.Next() * (high - low + 1));
                        q.Push(cost, entry, d, HexPos(d, op));
                        ++pushes;
                        if (cost <= c.limit)
                            pending.emplace_back(cost, entry, d);
                    }
                    continue;
                }
                FloodQueue::Candidate got;
                const auto first = std::min_element(pending.begin(), pending.end());
                if (first == pending.end()) {
                    ASSERT_FALSE(q.Pop(got)) << c.name;
                    continue;
                }
                ASSERT_TRUE(q.Pop(got)) << c.name;
                EXPECT_EQ(Key(got.cost, got.entry, got.direction), *first) << c.name;
                EXPECT_EQ(got.to.x, got.direction) << c.name;
                pending.erase(first);
            }
        }
    }
}

} // namespace
