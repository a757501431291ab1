/*
 * Writes random battles as text, reads them back and expects the same text and the same state.
 * BuildRandomBattle changes a fresh state through its own operations, such as placing, moving,
 * eliminating and exiting units, and fills the event lists and map cells directly. The test then
 * writes the battle, reads it into a second state of the same size and compares the two. One
 * generator with a fixed seed drives all rounds, so an added or removed draw changes the battles
 * that follow.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <sstream>
#include <vector>

#include "common/ScenarioState.h"
#include "tests/common/ScenarioStateTestSupport.h"

using namespace state_test;

namespace {

// Builds a random battle through the stack operations and the event lists.
void BuildRandomBattle(ScenarioState& s, std::mt19937& rng) {
    // Gives a number from 0 to n - 1. n must be above 0, since the remainder by 0 is undefined.
    auto pick = [&rng](int n) {
        return static_cast<std::int32_t>(rng() % static_cast<unsigned>(n));
    };
    // Seventeen ids; the support entries further down draw from them with pick(17), so that number
    // must follow the length of this list.
    const std::int32_t units[] = {3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 21, 22, 23, 24};
    const std::int32_t formations[] = {1, 2, 20};
    const std::int32_t w = s.Width();
    const std::int32_t h = s.Height();
    // Each unit stands in one place only: on the map or in one reinforcement.
    std::vector<std::int32_t> unplaced(std::begin(units), std::end(units));
    std::shuffle(unplaced.begin(), unplaced.end(), rng);
    // At most 11 units are placed here, and at most 3 reinforcements take up to 2 each, 17
    // together, which is exactly the number of ids. Raising one of these limits without adding ids
    // could call back() on an empty vector.
    for (int i = pick(12); i > 0; --i) {
        PlacedUnit u = Unit(s, unplaced.back(), HexsideSet::FromIndex(pick(6)));
        unplaced.pop_back();
        u.condition = 50 + pick(51);
        u.movementUsed = pick(5);
        if (pick(4) == 0)
            u.SetStatus(UnitStatus::kConcealed | UnitStatus::kFixed);
        s.PlaceUnit(u, pick(w), pick(h));
    }
    for (int i = pick(20); i > 0; --i) {
        const std::int32_t x = pick(w), y = pick(h);
        const std::int32_t n = static_cast<std::int32_t>(s.StackAt(x, y).Count());
        if (n == 0)
            continue;
        std::vector<std::int32_t> sel;
        // Draws 1 to n values from 0 to n, so a selection can repeat a value or hold n itself,
        // which is no index in the stack. With n = 2 it might be 2 and 2.
        for (int k = 1 + pick(n); k > 0; --k)
            sel.push_back(pick(n + 1));
        HexsideSet d = HexsideSet::FromIndex(pick(6));
        std::int32_t nx = x, ny = y;
        // The move is made only when there is a neighbour on that side, so hexes at the map's edge
        // are skipped.
        if (s.map.Neighbour(d, x, y, nx, ny))
            s.MoveUnits(x, y, nx, ny, sel.data(), static_cast<std::int32_t>(sel.size()), pick(2));
    }
    for (int i = pick(10); i > 0; --i) {
        const std::int32_t x = pick(w), y = pick(h);
        s.features.At(x, y) = static_cast<std::uint32_t>(rng() & 0x7ffff);
        s.SightingAt(pick(2), x, y) = pick(3);
        s.smoke.At(x, y) = pick(3) - 1;
        s.fortificationOwner.At(x, y) = pick(3) - 1;
        s.fortificationFacing.At(x, y) = HexsideSet::FromIndex(pick(7));
        ObjectiveCell& cell = s.objectives.At(x, y);
        // Kinds run from -1 to 2 and values from -10 to 29.
        cell.kind = pick(4) - 1;
        cell.value = pick(40) - 10;
        cell.owner = pick(3) == 0 ? -1 : NationIndex(pick(2) ? "German" : "Russian");
        // Whole cells are compared after the read, so a cell without an objective gets a fixed
        // value and owner instead of random leftovers.
        if (cell.kind == ObjectiveKind::kNone) {
            cell.value = 0;
            cell.owner = -1;
        }
        // The text cannot tell a normal objective of negative value from the exit objective
        // of older files; play never makes one (only capture objectives turn negative).
        if (cell.kind == ObjectiveKind::kNormal && cell.value < 0)
            cell.value = -cell.value;
    }
    for (int i = pick(4); i > 0; --i) {
        ReinforcementEntry e;
        e.arrival.hour = pick(24);
        e.probability = pick(101);
        e.group.entry = HexPos(pick(w), pick(h));
        e.group.scatter = pick(4);
        for (int k = 1 + pick(2); k > 0; --k) {
            // Takes ids from the same pool as the map units, because a unit found in two places
            // can make the read fail.
            e.group.units.Append(Unit(s, unplaced.back()));
            unplaced.pop_back();
        }
        s.reinforcements.Append(e);
        // About half of the entries arrive at once, so that both the waiting and the arrived lists
        // get written.
        if (pick(2))
            s.ArriveReinforcement(s.reinforcements.Tail());
    }
    for (int i = pick(3); i > 0; --i) {
        ReleaseEntry r;
        // The chance is 1 to 100 and never 0.
        r.chance = pick(100) + 1;
        r.triggered = pick(2);
        r.formation = s.oob.FindNode(formations[pick(3)]);
        s.releases.Append(r);
        WithdrawalEntry wd;
        wd.turn = pick(10);
        wd.formation = r.formation;
        s.withdrawals.Append(wd);
        AiWaypoint wp;
        wp.formation = r.formation;
        wp.order = pick(5);
        wp.hex = HexPos(pick(w), pick(h));
        s.waypoints.Append(wp);
        s.AddIllumination(IlluminationZone(pick(2), pick(w), pick(h), pick(3)));
        SupportEntry sp;
        sp.type = Type(s, units[pick(17)]);
        sp.number = pick(3);
        s.support.Append(sp);
    }
    for (int i = pick(4); i > 0; --i) {
        const std::int32_t x = pick(w), y = pick(h);
        if (s.StackAt(x, y).IsEmpty())
            continue;
        if (pick(2))
            s.TallyAndEliminate(s.StackAt(x, y).Head(), x, y);
        else {
            // A selection of one index, 0, passed with its length of 1.
            std::int32_t last = 0;
            s.ExitUnits(x, y, &last, 1);
        }
    }
    s.title = "Random";
    s.turn.turn = 1 + pick(9);
    s.turn.lastTurn = s.turn.finalTurn = 10; // play never runs past the final turn
    s.turn.side = pick(2);
    s.groundConditions = pick(5);
    s.berserkLeft = pick(5);
}

} // namespace

// Sixty battles from one running generator, so each round gets a different one.
TEST(ScenarioStateRoundTrip, RandomBattlesWriteReadAndWriteTheSame) {
    std::mt19937 rng(20240611);
    for (int round = 0; round < 60; ++round) {
        auto s = MakeState(6, 4);
        BuildRandomBattle(*s, rng);
        const std::string first = Written(*s);

        auto back = MakeState(6, 4);
        std::istringstream in(first);
        ASSERT_TRUE(back->ReadBattle(in)) << first;
        // Equal texts cannot show a value that the writer leaves out, so the states themselves are
        // compared below.
        EXPECT_EQ(Written(*back), first) << "round " << round;

        for (std::int32_t x = 0; x < 6; ++x)
            for (std::int32_t y = 0; y < 4; ++y) {
                // This has to be an assertion that stops the test: the iterator a advances in step
                // with the other stack and would run past its end if the counts differed.
                ASSERT_EQ(back->StackAt(x, y).Count(), s->StackAt(x, y).Count());
                auto a = s->StackAt(x, y).begin();
                for (const PlacedUnit& u : back->StackAt(x, y)) {
                    // Each battle has its own order of battle: compare types by id.
                    PlacedUnit expected = *a++;
                    EXPECT_EQ(u.type->Id(), expected.type->Id());
                    // expected is a copy, so its type can be replaced without touching the first
                    // battle. After that, the comparison covers the remaining members.
                    expected.type = u.type;
                    EXPECT_EQ(u, expected);
                }
                EXPECT_EQ(back->objectives.At(x, y), s->objectives.At(x, y));
                EXPECT_EQ(back->features.At(x, y), s->features.At(x, y));
            }
        EXPECT_EQ(back->reinforcements.Count(), s->reinforcements.Count());
        EXPECT_EQ(back->arrived[0].Count() + back->arrived[1].Count(),
                  s->arrived[0].Count() + s->arrived[1].Count());
        EXPECT_EQ(back->eliminated.Count(), s->eliminated.Count());
        EXPECT_EQ(back->turn, s->turn);
    }
}
