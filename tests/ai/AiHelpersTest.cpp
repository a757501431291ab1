// The computer opponent's small helpers: the draw bag, the eight scan orders, the distance
// grid, the step states in their order, the speed keys and the control lines.
#include <gtest/gtest.h>

#include <limits>
#include <memory>
#include <set>
#include <sstream>
#include <vector>

#include "ai/AiControlLines.h"
#include "ai/AiSpeed.h"
#include "ai/AiStepState.h"
#include "ai/DistanceGrid.h"
#include "ai/DrawBag.h"
#include "ai/ScanCursor.h"
#include "common/HexGeometry.h"
#include "common/HexMap.h"
#include "common/SeedSource.h"
#include "tests/support/ScriptedRandom.h"

namespace {

// Every draw gives the same value.
using FixedRandom = test_support::ScriptedRandom;

TEST(DrawBag, GivesEverySlotOnceThenMinusOne) {
    // A provided seed makes the shuffled order the same on each run, so a failure can be repeated.
    ScopedSeedProvider seeds(ScopedSeedProvider::Counting(7));
    DrawBag bag(6);
    std::set<int> seen;
    for (int i = 0; i < 6; ++i) {
        const int slot = bag.Draw();
        ASSERT_GE(slot, 0);
        ASSERT_LT(slot, 6);
        EXPECT_TRUE(seen.insert(slot).second) << "slot " << slot << " drawn twice";
    }
    // An empty bag keeps answering -1; it does not refill itself.
    EXPECT_EQ(bag.Draw(), -1);
    EXPECT_EQ(bag.Draw(), -1);
    EXPECT_EQ(DrawBag(0).Size(), 0);
    // A negative size behaves as an empty bag.
    EXPECT_EQ(DrawBag(-3).Draw(), -1);
}

TEST(DrawBag, ReservoirDrawsFollowTheGenerator) {
    // A generator that is always 0.99: only the first slot in the bag is ever chosen (every
    // later one needs a draw below 1/m), so the slots come out in order.
    DrawBag high(4, std::make_unique<FixedRandom>(0.99));
    // With four slots, 0.99 is not below 1/2, 1/3 or 1/4, so slot 0 stays chosen; the next draw
    // starts from slot 1 in the same way.
    for (int i = 0; i < 4; ++i)
        EXPECT_EQ(high.Draw(), i);
    // Always 0: every later slot replaces the choice, so they come out in reverse.
    DrawBag low(4, std::make_unique<FixedRandom>(0.0));
    // With four slots the choice moves from 0 to 1, 2 and then 3, so 3 leaves first and the next
    // draw ends on 2.
    for (int i = 3; i >= 0; --i)
        EXPECT_EQ(low.Draw(), i);
}

TEST(DrawBag, SameSeedSameOrderAndRoughlyUniform) {
    std::vector<int> a, b;
    {
        // Each block has its own provider with the same seed, so the two bags must agree draw by
        // draw.
        ScopedSeedProvider seeds([] { return 1234; });
        DrawBag bag(6);
        for (int i = 0; i < 6; ++i)
            a.push_back(bag.Draw());
    }
    {
        ScopedSeedProvider seeds([] { return 1234; });
        DrawBag bag(6);
        for (int i = 0; i < 6; ++i)
            b.push_back(bag.Draw());
    }
    EXPECT_EQ(a, b);
    // A new bag is made for each of the 3000 draws below, so the seeds must differ; one constant
    // seed would give the same slot every time.
    ScopedSeedProvider seeds(ScopedSeedProvider::Counting(1));
    int firstCounts[3] = {};
    for (int i = 0; i < 3000; ++i)
        ++firstCounts[DrawBag(3).Draw()];
    // The expected count is 3000 / 3 = 1000 with a standard deviation of about 26, so 150 leaves
    // wide room for chance.
    for (int c : firstCounts)
        EXPECT_NEAR(c, 1000, 150);
}

// Every order visits every hex once; the order of visits agrees with ComesFirst.
TEST(ScanCursor, EachOrderVisitsEveryHexOnceInItsSequence) {
    const std::int32_t w = 4, h = 3;
    // The two tables pin down the numbering. Odd orders start at the right edge, orders 2, 3, 6
    // and 7 at the bottom, and orders 4 to 7 step along a column first where the others step along
    // a row. Order 5, for example, starts at (3, 0) and goes on to (3, 1).
    const HexPos firsts[8] = {{0, 0}, {3, 0}, {0, 2}, {3, 2}, {0, 0}, {3, 0}, {0, 2}, {3, 2}};
    const HexPos seconds[8] = {{1, 0}, {2, 0}, {1, 2}, {2, 2}, {0, 1}, {3, 1}, {0, 1}, {3, 1}};
    for (int order = 0; order < 8; ++order) {
        ScanCursor c;
        c.Start(order, w, h);
        EXPECT_EQ(c.Hex(), firsts[order]) << "order " << order;
        std::vector<HexPos> visits;
        while (!c.Done()) {
            visits.push_back(c.Hex());
            c.Advance(w, h);
            // Stops the loop if a cursor never reports that it is done; the map has 4 x 3 = 12
            // hexes.
            ASSERT_LE(visits.size(), 12u);
        }
        ASSERT_EQ(visits.size(), 12u) << "order " << order;
        EXPECT_EQ(visits[1], seconds[order]) << "order " << order;
        std::set<std::pair<int, int>> distinct;
        for (const HexPos& p : visits)
            distinct.insert({p.x, p.y});
        EXPECT_EQ(distinct.size(), 12u);
        for (std::size_t i = 0; i < visits.size(); ++i) {
            for (std::size_t j = 0; j < visits.size(); ++j) {
                // A hex counts as coming first against itself, hence i <= j rather than i < j.
                EXPECT_EQ(ScanCursor::ComesFirst(visits[i].x, visits[i].y, visits[j].x, visits[j].y,
                                                 order),
                          i <= j)
                    << "order " << order << " i " << i << " j " << j;
            }
        }
    }
}

TEST(ScanCursor, EmptyMapEndsAtOnceAndAStrayCursorEnds) {
    ScanCursor c;
    // With a width of 0 there is no first hex, so the cursor is done before any Advance.
    c.Start(3, 0, 5);
    EXPECT_TRUE(c.Done());
    c.Start(0, 2, 2);
    c.MoveTo(7, 7); // a hex off the map after the map shrank
    c.Advance(2, 2);
    EXPECT_TRUE(c.Done());
    // 9 is taken modulo 8, which gives order 1.
    c.Start(9, 2, 2); // orders wrap
    EXPECT_EQ(c.order, 1);
}

// AdvanceWhile stops where Advance, called while the hex is one to skip, would: every order
// (and orders beyond 0..7), maps of one line up to several, sparse and full, from every
// hex and from cursors that are done or off the map.
TEST(ScanCursor, AdvanceWhileStopsWhereAdvanceOneByOneWould) {
    // The fixed seed makes all 400 trials repeatable, and the failure message below names the
    // trial.
    Random random(2029);
    const auto pick = [&](std::int32_t n) { return static_cast<std::int32_t>(random.Next() * n); };
    for (int trial = 0; trial < 400; ++trial) {
        const std::int32_t w = pick(9), h = pick(9); // 0 to 8: empty maps too
        // The share of hexes not to skip: at 0.0 all are skipped and the cursor must run off the
        // end, at 1.0 none are and it must stay where it starts.
        const double density = std::vector<double>{0.0, 0.02, 0.2, 0.7, 1.0}[pick(5)];
        std::vector<char> skip(static_cast<std::size_t>(w * h));
        for (char& c : skip)
            c = random.Next() >= density;
        // Gives -6 to 13, so negative orders and orders above 7 are tried too.
        const std::int32_t order = pick(20) - 6;
        // These three lie outside the map whatever its size, and on an empty map they are the only
        // starts.
        std::vector<HexPos> starts = {HexPos(-1, -1), HexPos(w, 0), HexPos(0, h + 2)};
        for (std::int32_t x = 0; x < w; ++x)
            for (std::int32_t y = 0; y < h; ++y)
                starts.emplace_back(x, y);
        for (const HexPos& start : starts) {
            ScanCursor one, many;
            one.Start(order, w, h);
            many.Start(order, w, h);
            one.MoveTo(start.x, start.y);
            many.MoveTo(start.x, start.y);
            // The reference walk. The bounds are tested before skip is read, because a stray
            // cursor has no valid index. Hexes are stored column by column, x * h + y, and
            // AdvanceWhile must hand its callback the same index.
            while (!one.Done() && one.x >= 0 && one.y >= 0 && one.x < w && one.y < h &&
                   skip[static_cast<std::size_t>(one.x * h + one.y)])
                one.Advance(w, h);
            int asked = 0;
            many.AdvanceWhile(w, h, [&](std::size_t i) {
                ++asked;
                // Checked access, so an index outside the map throws instead of reading stray
                // memory.
                return skip.at(i) != 0;
            });
            ASSERT_EQ(many.Hex(), one.Hex())
                << "trial " << trial << " order " << order << " map " << w << "x" << h << " from "
                << start.x << "," << start.y;
            EXPECT_EQ(many.order, one.order);
            // No more questions than hexes, which rules out going round the map twice.
            EXPECT_LE(asked, w * h);
        }
    }
}

// Over random maps (even and odd widths) and seeds, every hex holds the distance that a
// search over the map's own neighbour question gives.
TEST(DistanceGrid, AgreesWithASearchOverTheMapsNeighbours) {
    Random random(77);
    const auto pick = [&](std::int32_t n) { return static_cast<std::int32_t>(random.Next() * n); };
    for (int trial = 0; trial < 40; ++trial) {
        // Sizes run from 1 to 30, so single rows and columns occur.
        HexMap map(1 + pick(30), 1 + pick(30));
        const std::int32_t w = map.Width(), h = map.Height();
        std::vector<HexPos> seeds;
        // Takes 0 to 5 seeds with coordinates from -1 to the width or height, so some fall just
        // off the map, and some trials have no seed at all.
        for (int i = pick(6); i > 0; --i)
            seeds.emplace_back(pick(w + 2) - 1, pick(h + 2) - 1);
        HexGrid<std::int32_t> expected;
        expected.Reshape(w, h, DistanceGrid::kUnreached);
        std::vector<HexPos> queue;
        // Seeds off the map are dropped, and a repeated seed is queued once, since its hex already
        // holds 0.
        for (const HexPos& s : seeds)
            if (expected.Contains(s.x, s.y) && expected.At(s.x, s.y) != 0) {
                expected.At(s.x, s.y) = 0;
                queue.push_back(s);
            }
        // The queue grows while it is read, so the loop goes by index and copies the hex; a
        // reference could dangle after emplace_back.
        for (std::size_t head = 0; head < queue.size(); ++head) {
            const HexPos p = queue[head];
            for (HexsideSet d = HexsideSet::N; d.IsValid(); d.Next()) {
                std::int32_t nx = 0, ny = 0;
                if (map.Neighbour(d, p.x, p.y, nx, ny) &&
                    expected.At(nx, ny) == DistanceGrid::kUnreached) {
                    // Hexes leave the queue in order of distance, so the first value written to a
                    // hex is its shortest and is never replaced.
                    expected.At(nx, ny) = expected.At(p.x, p.y) + 1;
                    queue.emplace_back(nx, ny);
                }
            }
        }
        DistanceGrid g;
        g.Resize(w, h);
        g.Compute(seeds, map);
        for (std::int32_t x = 0; x < w; ++x)
            for (std::int32_t y = 0; y < h; ++y)
                ASSERT_EQ(g.At(x, y), expected.At(x, y))
                    << "trial " << trial << " map " << w << "x" << h << " hex " << x << "," << y;
    }
}

TEST(DistanceGrid, BreadthFirstOverAdjacencyFromEverySeed) {
    HexMap map(8, 6);
    DistanceGrid g;
    g.Resize(8, 6);
    // Without seeds nothing is reached, so every hex keeps the unreached value.
    g.Compute({}, map);
    for (int x = 0; x < 8; ++x)
        for (int y = 0; y < 6; ++y)
            EXPECT_EQ(g.At(x, y), DistanceGrid::kUnreached);
    // The third seed is off the 8 x 6 map and must be ignored; each hex then holds its distance to
    // the nearer of the other two.
    g.Compute({HexPos(2, 2), HexPos(7, 5), HexPos(99, 0)}, map);
    for (int x = 0; x < 8; ++x) {
        for (int y = 0; y < 6; ++y) {
            const int expected = std::min(HexDistance(x, y, 2, 2), HexDistance(x, y, 7, 5));
            EXPECT_EQ(g.At(x, y), expected) << x << "," << y;
        }
    }
    // Asking outside the grid gives the unreached value, so callers may probe past the edges.
    EXPECT_EQ(g.At(-1, 0), DistanceGrid::kUnreached);
    EXPECT_EQ(g.At(8, 0), DistanceGrid::kUnreached);
    // A new shape starts unreached.
    g.Resize(10, 6);
    // This hex was a seed and held 0, so a value kept from the old shape would show here.
    EXPECT_EQ(g.At(2, 2), DistanceGrid::kUnreached);
}

TEST(AiStepState, TheTurnRunsInItsOrderAndTheManualActivationStays) {
    AiStepState s = AiStepState::kSupport;
    const AiStepState order[] = {AiStepState::kFirePass0, AiStepState::kMovement,
                                 AiStepState::kFirePass1, AiStepState::kAssault,
                                 AiStepState::kFirePass2};
    for (AiStepState next : order) {
        EXPECT_TRUE(AdvanceStepState(s));
        EXPECT_EQ(s, next);
    }
    // False marks the end of the turn, and the state is back at support, ready for the next one.
    EXPECT_FALSE(AdvanceStepState(s));
    EXPECT_EQ(s, AiStepState::kSupport);
    s = AiStepState::kManualActivation;
    // Manual activation is not part of the sequence: advancing leaves it as it is and reports no
    // further step.
    EXPECT_FALSE(AdvanceStepState(s));
    EXPECT_EQ(s, AiStepState::kManualActivation);
    EXPECT_EQ(FirePassOf(AiStepState::kFirePass1), 1);
    // Manual activation fires under the rules of pass 2, while a state without fire, such as the
    // assault, gives -1.
    EXPECT_EQ(FirePassOf(AiStepState::kManualActivation), 2);
    EXPECT_EQ(FirePassOf(AiStepState::kAssault), -1);
    // A number outside the known states falls back to support.
    EXPECT_EQ(StepStateFromInt(9), AiStepState::kSupport);
}

TEST(AiSpeed, KeysMoveAllThreeDelaysTogether) {
    AiSpeed s;
    EXPECT_EQ(s.StepDelay(), 500);
    s.Faster();
    EXPECT_EQ(s.StepDelay(), 250);
    EXPECT_EQ(s.TracerDelay(), 25);
    EXPECT_EQ(s.ExplosionDelay(), 50);
    s.Faster();
    s.Faster(); // 62, 6, 12 after integer halving
    EXPECT_EQ(s.StepDelay(), 62);
    EXPECT_EQ(s.TracerDelay(), 6);
    // Doubling does not bring back what halving cut off: 500 went to 250, 125 and 62, and now
    // becomes 124, not 125.
    s.Slower();
    EXPECT_EQ(s.StepDelay(), 124);
    EXPECT_EQ(s.ExplosionDelay(), 24);
    s.Fastest();
    EXPECT_TRUE(s.IsFast());
    // Doubling 0 gives 0, so from the fastest setting only ToggleFast or Normal leads back.
    s.Slower(); // zero stays zero
    EXPECT_EQ(s.StepDelay(), 0);
    s.ToggleFast();
    EXPECT_EQ(s.StepDelay(), 500);
    EXPECT_EQ(s.TracerDelay(), 50);
    s.ToggleFast();
    EXPECT_EQ(s.StepDelay(), 0);
    s.Normal();
    // With both animation delays at 0, the step delay is 0 as well once the battle has loaded,
    // even right after Normal.
    s.SetAnimationDelays(0, 0);
    s.OnBattleLoaded();
    EXPECT_EQ(s.StepDelay(), 0);
}

TEST(AiSpeed, SlowerManyTimesStaysWithinBounds) {
    AiSpeed s;
    // Without a cap, the 23rd doubling of 500 would overflow 32 bits; each delay must stop at its
    // normal value times kMaxFactor.
    for (int i = 0; i < 100; ++i)
        s.Slower();
    EXPECT_EQ(s.StepDelay(), AiSpeed::kNormalStep * AiSpeed::kMaxFactor);
    EXPECT_EQ(s.TracerDelay(), AiSpeed::kNormalTracer * AiSpeed::kMaxFactor);
    EXPECT_EQ(s.ExplosionDelay(), AiSpeed::kNormalExplosion * AiSpeed::kMaxFactor);
    for (int i = 0; i < 100; ++i)
        s.Faster();
    EXPECT_EQ(s.StepDelay(), 0);
    // Values set directly are held to the same range: a negative one becomes 0 and a huge one the
    // cap.
    s.SetStepDelay(-5);
    EXPECT_EQ(s.StepDelay(), 0);
    s.SetStepDelay(std::numeric_limits<std::int32_t>::max());
    EXPECT_EQ(s.StepDelay(), AiSpeed::kNormalStep * AiSpeed::kMaxFactor);
}

TEST(AiControlLines, WrittenAndReadBack) {
    const AiSideControl written[2] = {{1, 1}, {0, 0}};
    std::ostringstream out;
    ASSERT_TRUE(AiControlLines::Write(out, written));
    // One line per side, side 0 first, with the control flag before the fog flag; the reader
    // depends on this order.
    EXPECT_EQ(out.str(), "1 1\n0 0\n");
    std::istringstream in(out.str());
    AiSideControl read[2];
    ASSERT_TRUE(AiControlLines::Read(in, read));
    EXPECT_EQ(read[0], written[0]);
    EXPECT_EQ(read[1], written[1]);
}

TEST(AiControlLines, AnyNonZeroFogCountsAndMissingLinesFail) {
    struct Case {
        const char* text;
        bool ok;
        AiSideControl side0, side1;
    };
    // The fog values 7 and -2 are both stored as 1. In the failing cases a 9 marks a side that was
    // not written: with only "1 0" present, side 0 is already changed when the read fails, and
    // side 1 keeps its old value.
    const Case cases[] = {
        {"1 7\n0 0\n", true, {1, 1}, {0, 0}},  {"0 0\n1 -2\n", true, {0, 0}, {1, 1}},
        {"", false, {9, 0}, {9, 0}},           {"1 0\n", false, {1, 0}, {9, 0}},
        {"1 0\nx y\n", false, {1, 0}, {9, 0}},
    };
    for (const Case& c : cases) {
        std::istringstream in(c.text);
        // Starts from a value no case text contains, so an untouched side can be told from one
        // that was read.
        AiSideControl read[2] = {{9, 0}, {9, 0}};
        EXPECT_EQ(AiControlLines::Read(in, read), c.ok) << c.text;
        EXPECT_EQ(read[0], c.side0) << c.text;
        EXPECT_EQ(read[1], c.side1) << c.text;
    }
}

} // namespace
