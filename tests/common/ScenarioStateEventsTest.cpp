/*
 * Checks what happens to a battle's state between moves: reinforcements, releases and withdrawals
 * at the start of a phase, and also entry scatter, support delays, illumination and computer
 * waypoints. Each test builds a small state, appends entries to its lists and calls one of the
 * state's methods, then looks at the text, the recorded positions, the touched hexes and what is
 * left in the lists. Chance is made repeatable by a scripted generator installed for the scope of
 * the test, or by a fixed seed source for scatter. The recorded positions get special care, as
 * another machine replays them on its own copy of the schedule.
 */
#include <gtest/gtest.h>

#include <vector>

#include "common/ScenarioState.h"
#include "common/SeedSource.h"
#include "tests/common/ScenarioStateTestSupport.h"

using namespace state_test;

namespace {
using Ids_ = std::vector<std::int32_t>;

// Only the hour of the arrival is replaced; the day and minute are the state's own. With the
// default of 7 an entry is due once a test sets the clock to 8.
ReinforcementEntry Reinforcement(const ScenarioState& s, std::int32_t id, std::int32_t probability,
                                 std::int32_t hour = 7) {
    ReinforcementEntry e;
    e.arrival = s.turn.date;
    e.arrival.hour = hour;
    e.probability = probability;
    e.group.entry = HexPos(0, 0);
    e.group.units.Append(Unit(s, id));
    return e;
}

// The pointer leads into the order of battle of s, so entries that keep it must not outlive that
// state.
const OobNode* Node(const ScenarioState& s, std::int32_t id) {
    return s.oob.FindNode(id);
}

// What a remote machine does with the recorded positions: each removes entry n of its
// copy of the schedule as it stands then, in order. False when an entry is missing.
template <class List>
bool RemoveRecorded(List& schedule, const std::vector<std::int32_t>& positions) {
    // Positions count from 1 and refer to the list as already shortened by the earlier removals,
    // so they have to be applied in the recorded order. The test for p < 1 comes first because 0 -
    // 1 cast to an unsigned index would become a huge number.
    for (std::int32_t p : positions) {
        if (p < 1 || !schedule.At(static_cast<std::size_t>(p - 1)))
            return false;
        schedule.Remove(schedule.At(static_cast<std::size_t>(p - 1)));
    }
    return true;
}

template <class List>
bool SameEntries(const List& a, const List& b) {
    auto p = a.Head();
    auto q = b.Head();
    for (; p && q; p = p->next, q = q->next)
        if (!(p->value == q->value))
            return false;
    // Both lists must end together; otherwise a list would equal any longer one that starts with
    // the same entries.
    return !p && !q;
}
} // namespace

TEST(ScenarioStateEvents, RecordedPositionsReplayOnACopyOfTheSchedule) {
    auto s = MakeState();
    s->turn.date.hour = 8;
    s->turn.side = 1;
    // Three due entries arrive, around one that stays and one of the other side.
    s->reinforcements.Append(Reinforcement(*s, 3, 100));
    s->reinforcements.Append(Reinforcement(*s, 21, 100));
    s->reinforcements.Append(Reinforcement(*s, 5, 100));
    s->reinforcements.Append(Reinforcement(*s, 6, 0));
    s->reinforcements.Append(Reinforcement(*s, 7, 100));
    // The copy is taken before anything arrives, as it plays the other machine's schedule.
    ReinforcementList remote = s->reinforcements;
    // The single value 0.5 serves for several draws here: it passes a probability of 100 and fails
    // one of 0.
    ScriptedRandom random({0.5});
    ScopedGlobalRandom scoped(random);
    String text;
    std::vector<std::int32_t> arrived;
    s->ArriveReinforcements(text, arrived);
    // Unit 3 leaves from place 1. In the rest, 21 5 6 7, unit 5 is second, and in 21 6 7 unit 7 is
    // third, so the positions are 1, 2, 3 and not the original 1, 3, 5.
    EXPECT_EQ(arrived, (Ids_{1, 2, 3}));
    EXPECT_EQ(s->reinforcements.Count(), 2u);
    EXPECT_TRUE(RemoveRecorded(remote, arrived));
    EXPECT_TRUE(SameEntries(remote, s->reinforcements));

    // Releases: three fire by date around one whose chance fails.
    for (std::int32_t id : {3, 5, 2, 6}) {
        ReleaseEntry e;
        e.date = s->turn.date;
        e.chance = id == 2 ? 0 : 100;
        e.formation = Node(*s, id);
        s->releases.Append(e);
    }
    ReleaseList remoteReleases = s->releases;
    std::vector<std::int32_t> released;
    HexList hexes;
    s->ApplyReleases(text, released, hexes);
    // Formations 3 and 5 each stand first when they fire. Formation 2 fails and stays in first
    // place, so 6 is removed from place 2.
    EXPECT_EQ(released, (Ids_{1, 1, 2}));
    EXPECT_EQ(s->releases.Count(), 1u);
    EXPECT_TRUE(RemoveRecorded(remoteReleases, released));
    EXPECT_TRUE(SameEntries(remoteReleases, s->releases));
}

TEST(ScenarioStateEvents, ReinforcementsArriveByDateSideAndDraw) {
    auto s = MakeState();
    s->turn.date.hour = 8;
    s->turn.side = 1;                                       // German
    s->reinforcements.Append(Reinforcement(*s, 3, 0));      // never arrives
    s->reinforcements.Append(Reinforcement(*s, 5, 100));    // always arrives
    s->reinforcements.Append(Reinforcement(*s, 21, 100));   // the other side's
    s->reinforcements.Append(Reinforcement(*s, 6, 100, 9)); // not yet due
    s->reinforcements.Append(Reinforcement(*s, 7, 50));     // draws 0.6: stays

    // One draw for each due entry of side 1, in list order. 0.0 still fails against probability 0,
    // so the draw has to be strictly below the chance; 0.99 passes 100, and 0.6 fails 50.
    ScriptedRandom random({0.0, 0.99, 0.6});
    // Declared after the generator it installs, so it is destroyed first, while the generator
    // still exists.
    ScopedGlobalRandom scoped(random);
    String text;
    std::vector<std::int32_t> arrived;
    s->ArriveReinforcements(text, arrived);
    EXPECT_EQ(text, "*** Reinforcements have arrived ***\n");
    EXPECT_EQ(arrived, (Ids_{2}));
    EXPECT_EQ(random.Draws(), 3u); // only due entries of the side to move draw
    EXPECT_EQ(s->reinforcements.Count(), 4u);
    EXPECT_TRUE(s->HasArrivedGroups());
    EXPECT_EQ(Ids(s->ArrivedGroups().Head()->value.units), (Ids_{5}));

    // The waiting group is placed where the player chooses.
    std::vector<std::int32_t> positions;
    Stack(*s, 2, 2, {3});
    // The positions are places in the hex's stack, counted from 1: unit 3 is already there, so the
    // newcomer gets 2. The group's units move to the map, but the emptied group itself stays in
    // the arrived list.
    s->PlaceGroup(s->ArrivedGroups().Head()->value, positions, 2, 2);
    EXPECT_EQ(positions, (Ids_{2}));
    EXPECT_TRUE(s->ArrivedGroups().Head()->value.units.IsEmpty());

    // Side 0's turn: its entry (now second in the schedule) arrives; a failed draw of
    // side 1's entries is taken again in side 1's next phase.
    s->turn.side = 0;
    ScriptedRandom next({0.99});
    ScopedGlobalRandom again(next);
    // The schedule is now 3, 21, 6, 7, which puts side 0's entry second. The vector is started
    // afresh by each call: it holds one position here and none after the next call, which finds
    // nothing due.
    s->ArriveReinforcements(text, arrived);
    EXPECT_EQ(arrived, (Ids_{2}));
    String none;
    s->ArriveReinforcements(none, arrived);
    EXPECT_EQ(none, "");
    EXPECT_TRUE(arrived.empty());
}

TEST(ScenarioStateEvents, ReleasesByDateAndWhenSpotted) {
    auto s = MakeState();
    s->turn.side = 1;
    PlacedUnit fixedA = Unit(*s, 3);
    fixedA.SetStatus(UnitStatus::kFixed);
    PlacedUnit fixedB = Unit(*s, 5);
    fixedB.SetStatus(UnitStatus::kFixed);
    s->StackAt(1, 1).Append(fixedA);
    s->StackAt(4, 2).Append(fixedB);

    ReleaseEntry byDate;
    byDate.date = s->turn.date;
    byDate.chance = 100;
    byDate.formation = Node(*s, 3); // a single unit
    ReleaseEntry triggered;
    triggered.date.year = 9999; // never by date
    triggered.triggered = true;
    // Formation 2 contains unit 5, so this release waits on the unit in (4, 2).
    triggered.formation = Node(*s, 2);
    s->releases.Append(byDate);
    s->releases.Append(triggered);

    String text;
    std::vector<std::int32_t> released;
    HexList hexes;
    s->ApplyReleases(text, released, hexes);
    EXPECT_EQ(text, "Units have been released\n");
    EXPECT_EQ(released, (Ids_{1}));
    EXPECT_FALSE(s->StackAt(1, 1).Head()->value.HasStatus(UnitStatus::kFixed));
    EXPECT_TRUE(s->StackAt(4, 2).Head()->value.HasStatus(UnitStatus::kFixed));
    ASSERT_EQ(hexes.Count(), 1u);
    EXPECT_EQ(hexes.Head()->value, HexPos(1, 1));

    // Unseen, the triggered release waits; spotted by the enemy, it fires without a draw.
    String none;
    s->ApplyTriggeredReleases(none, released, hexes);
    EXPECT_EQ(none, "");
    // Side 0 is the enemy of the German formation; its sighting of (4, 2) is what sets the release
    // off.
    s->SightingAt(0, 4, 2) = 2;
    String spotted;
    s->ApplyTriggeredReleases(spotted, released, hexes);
    EXPECT_EQ(spotted, "Units have been released\n    Zug\n");
    // The dated release is gone, so the triggered one is now first and is recorded as 1. The
    // positions start afresh with each call, while the hexes add up: (1, 1) is still in the list,
    // which makes two below.
    EXPECT_EQ(released, (Ids_{1}));
    EXPECT_TRUE(s->releases.IsEmpty());
    EXPECT_FALSE(s->StackAt(4, 2).Head()->value.HasStatus(UnitStatus::kFixed));
    EXPECT_EQ(hexes.Count(), 2u);
}

TEST(ScenarioStateEvents, WithdrawalsTakeMobileUnitsWithTheirCargo) {
    auto s = MakeState();
    s->turn.side = 1;
    s->turn.turn = 3;
    // Unit 21 belongs to the other side and must stay in the hex when the rest of the stack
    // leaves.
    Stack(*s, 1, 1, {21, 7, 3, 4});
    PlacedUnit stuck = Unit(*s, 8);
    stuck.SetStatus(UnitStatus::kImmobile);
    s->StackAt(3, 3).Append(stuck);
    WithdrawalEntry e;
    e.turn = 3;
    e.formation = Node(*s, 1);
    s->withdrawals.Append(e);
    EXPECT_TRUE(s->HasWithdrawalsForSideToMove());

    String text;
    HexList hexes;
    s->ApplyWithdrawals(text, hexes);
    EXPECT_EQ(text, "Units have been withdrawn\n");
    EXPECT_EQ(Ids(s->StackAt(1, 1)), (Ids_{21}));
    EXPECT_EQ(s->StackAt(3, 3).Count(), 1u); // immobile stays
    // Only the hex that lost units is reported, not (3, 3), where the immobile unit stayed.
    EXPECT_EQ(hexes.Count(), 1u);
    EXPECT_EQ(s->withdrawals.Count(), 1u); // entries stay after their turn
    // Withdrawn units are not entered among those that exited the map.
    EXPECT_TRUE(s->exited.IsEmpty());

    String nothing;
    // The entry is still due in turn 3, but the text depends on units really leaving, so a second
    // call says nothing.
    s->ApplyWithdrawals(nothing, hexes);
    EXPECT_EQ(nothing, ""); // only the immobile unit is left
}

TEST(ScenarioStateEvents, ScatterUsesItsOwnSeededGeneratorAndKeepsToWaterOrLand) {
    // Column 2 is water; everything else is land.
    auto s = MakeState(6, 4, {"  a   ", "  a   ", "  a   ", "  a   "});
    HexPos hex(2, 1);
    // With a scatter of 0 the hex must not move at all.
    EXPECT_EQ(s->ScatterEntryHex(hex, 0), 0);
    EXPECT_EQ(hex, HexPos(2, 1));

    ScriptedRandom global({0.5});
    ScopedGlobalRandom scoped(global);
    {
        ScopedSeedProvider seeds(ScopedSeedProvider::Counting(7));
        // Repeated because a single scatter could end on water by luck; on a map six columns wide
        // a distance of 6 reaches land easily.
        for (int i = 0; i < 20; ++i) {
            HexPos h(2, 1);
            s->ScatterEntryHex(h, 6);
            EXPECT_EQ(h.x, 2); // water never scatters onto land
        }
    }
    // The scripted generator was installed only to count: a single draw from it would shift later
    // results of the battle.
    EXPECT_EQ(global.Draws(), 0u); // the global generator is untouched

    // Two battle objects with the same seed scatter alike.
    auto a = MakeState();
    auto b = MakeState();
    {
        ScopedSeedProvider seeds(ScopedSeedProvider::Counting(11));
        HexPos ha(3, 2);
        a->ScatterEntryHex(ha, 5);
        // Starts the seeds at 11 again before b scatters; continuing the first source could give b
        // a different seed from a's.
        ScopedSeedProvider same(ScopedSeedProvider::Counting(11));
        HexPos hb(3, 2);
        b->ScatterEntryHex(hb, 5);
        EXPECT_EQ(ha, hb);
    }
    // The index is (4 + 6) % 6 = 4, from the same numbers as the 6 by 4 map above.
    EXPECT_EQ(s->FixedScatterDirection(), HexsideSet::FromIndex((4 + 6) % 6));
}

TEST(ScenarioStateEvents, SupportDelayAndSide) {
    auto s = MakeState();
    SupportEntry e;
    e.type = Type(*s, 24);
    e.number = 2;
    e.minimumDelay = 1;
    e.maximumDelay = 3;
    s->support.Append(e);
    s->turn.turn = 4;
    // The entry names no side; it counts for the side of its unit type, so it is there for one
    // side and not for the other.
    EXPECT_TRUE(s->HasSupportForSideToMove());
    s->turn.side = 1;
    EXPECT_FALSE(s->HasSupportForSideToMove());
    ScriptedRandom random({0.0, 0.99});
    ScopedGlobalRandom scoped(random);
    // The result is a turn number, not a delay: in turn 4 the lowest draw gives 4 + 1 = 5 and the
    // highest 4 + 3 = 7, so both ends of the range can occur.
    EXPECT_EQ(s->RollSupportDelay(e), 5);
    EXPECT_EQ(s->RollSupportDelay(e), 7);
}

TEST(ScenarioStateEvents, IlluminationZonesGrowAndLight) {
    auto s = MakeState();
    // The numbers are side, x, y and radius. One side keeps one zone for each centre hex, the
    // largest, so a smaller one is dropped and a larger one takes its place without raising the
    // count.
    s->AddIllumination(IlluminationZone(0, 2, 2, 1));
    s->AddIllumination(IlluminationZone(0, 2, 2, 0)); // smaller: dropped
    s->AddIllumination(IlluminationZone(1, 2, 2, 0)); // other side: its own zone
    EXPECT_EQ(s->illumination.Count(), 2u);
    EXPECT_TRUE(s->IsHexLit(2, 3));
    EXPECT_FALSE(s->IsHexLit(4, 2));
    s->AddIllumination(IlluminationZone(0, 2, 2, 2)); // larger: replaces
    EXPECT_EQ(s->illumination.Count(), 2u);
    EXPECT_TRUE(s->IsHexLit(4, 2));
    EXPECT_TRUE(s->HasIlluminationAt(2, 2));
    // This asks for the centre of a zone only. Hex (2, 3) is lit by the zone around (2, 2) but has
    // none of its own, while IsHexLit also accepts the hex feature set below.
    EXPECT_FALSE(s->HasIlluminationAt(2, 3));
    s->SetHexFeature(5, 0, HexFeature::kIlluminated);
    EXPECT_TRUE(s->IsHexLit(5, 0));
}

TEST(ScenarioStateEvents, WaypointsInOrderAndPruned) {
    auto s = MakeState();
    const OobNode* rota = Node(*s, 20);
    const OobNode* zug = Node(*s, 2);
    auto add = [&](const OobNode* f, std::int32_t order, HexPos hex) {
        AiWaypoint w;
        w.formation = f;
        w.order = order;
        w.hex = hex;
        s->waypoints.Append(w);
    };
    // Appended out of order and mixed with another formation's, so the search has to go by the
    // order number and the formation, not by place in the list.
    add(rota, 3, {3, 0});
    add(rota, 1, {1, 0});
    add(zug, 2, {0, 0});
    add(rota, 2, {2, 0});
    const AiWaypoint* first = s->FirstWaypoint(rota);
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->hex, HexPos(1, 0));
    const AiWaypoint* second = s->NextWaypoint(first);
    EXPECT_EQ(second->hex, HexPos(2, 0));
    EXPECT_EQ(s->NextWaypoint(second)->hex, HexPos(3, 0));
    // Compares addresses: the methods return pointers to the entries in the state's own list. Do
    // not use them after PruneWaypoints, which may remove those entries.
    EXPECT_EQ(s->EarlierWaypoint(second), first);
    EXPECT_EQ(s->EarlierWaypoint(first), nullptr);

    // At turn 2 the first waypoint is passed, unless the enemy holds its hex.
    s->turn.turn = 2;
    Stack(*s, 1, 0, {3}); // German in (1, 0): the enemy of the Russian formation
    s->PruneWaypoints();
    EXPECT_EQ(s->waypoints.Count(), 4u);
    s->StackAt(1, 0).Clear();
    s->PruneWaypoints();
    // Only the waypoint of order 1 lies before turn 2. The two of order 2 and the one of order 3
    // stay.
    EXPECT_EQ(s->waypoints.Count(), 3u);
    EXPECT_EQ(s->FirstWaypoint(rota)->hex, HexPos(2, 0));
}

TEST(ScenarioStateEvents, BeginPhaseJoinsTheTextsInOrder) {
    auto s = MakeState();
    s->turn.side = 1;
    // Hour 0 makes the entry due whatever hour the new state starts at.
    s->reinforcements.Append(Reinforcement(*s, 5, 100, 0));
    ReleaseEntry r;
    r.date = s->turn.date;
    r.formation = Node(*s, 2);
    s->releases.Append(r);
    // The withdrawal needs a unit on the map to remove, or its line would be absent from the text.
    Stack(*s, 4, 3, {6});
    WithdrawalEntry w;
    w.turn = 1;
    w.formation = Node(*s, 6);
    s->withdrawals.Append(w);
    ScriptedRandom random({0.0});
    ScopedGlobalRandom scoped(random);
    String text;
    std::vector<std::int32_t> arrived, released;
    HexList hexes;
    s->BeginPhase(text, arrived, released, hexes);
    // The text also fixes the order of the steps: arrivals first, then releases, then withdrawals.
    EXPECT_EQ(text, "*** Reinforcements have arrived ***\nUnits have been released\n"
                    "Units have been withdrawn\n");
}
