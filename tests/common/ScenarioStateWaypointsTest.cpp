// The editing of the computer opponent's waypoints: the clicks that add, raise, lower and
// remove them, the latest waypoint of an owner, and the removal of stranded scripts.

#include <gtest/gtest.h>

#include <limits>
#include <vector>

#include "common/ScenarioState.h"
#include "tests/common/ScenarioStateTestSupport.h"

using namespace state_test;

namespace {

// Adding 1 to this would overflow a signed 32-bit number, so the cases that start from it expect a
// refused click and an unchanged list.
constexpr std::int32_t kMax = std::numeric_limits<std::int32_t>::max();

// A waypoint by owner letter: 'A' the Russian company (20), 'B' the German platoon (2),
// '-' none.
struct Wp {
    // A letter, not a node pointer: the case table below is built before the battle exists, and so
    // before there are nodes to point at.
    char owner;
    std::int32_t order;
    HexPos hex;
    // Compares all three fields, so comparing two vectors of these also checks the order of the
    // list.
    friend bool operator==(const Wp&, const Wp&) = default;
};

std::ostream& operator<<(std::ostream& out, const Wp& w) {
    return out << w.owner << w.order << '@' << w.hex.x << ',' << w.hex.y;
}

// The pointer fits only the battle it was looked up in. A letter other than A or B gives null,
// which stands for no chosen owner.
const OobNode* Owner(const ScenarioState& s, char c) {
    return c == 'A' ? s.oob.FindNode(20) : c == 'B' ? s.oob.FindNode(2) : nullptr;
}

// Replaces the whole list and keeps the given order, which matters where waypoints share a hex or
// a number.
void SetWaypoints(ScenarioState& s, const std::vector<Wp>& list) {
    s.waypoints.Clear();
    for (const Wp& w : list)
        s.waypoints.Append(AiWaypoint{Owner(s, w.owner), w.order, w.hex});
}

// The reverse of SetWaypoints, matching formations by pointer. A formation that is neither of the
// two nodes also comes out as '-', not just a null one.
std::vector<Wp> Waypoints(const ScenarioState& s) {
    std::vector<Wp> out;
    for (const AiWaypoint& w : s.waypoints)
        out.push_back({w.formation == Owner(s, 'A')   ? 'A'
                       : w.formation == Owner(s, 'B') ? 'B'
                                                      : '-',
                       w.order, w.hex});
    return out;
}

// Adding raises the owner's waypoint on the hex by one unless the next one has that number: 1
// stays before 2 but becomes 2 before 3. With none on the hex it appends one numbered after the
// latest, at least 1. Lowering takes one off, but removes the waypoint if the lower number exists
// or would fall below 1: 5 after 3 becomes 4, while 3 after 2 goes.
TEST(ScenarioStateWaypoints, ClicksAddRaiseLowerAndRemove) {
    enum Op { kAdd, kLower };
    const struct {
        const char* name;
        std::vector<Wp> before;
        Op op;
        char owner;
        HexPos click;
        bool changed;
        std::vector<Wp> after;
    } cases[] = {
        {"first waypoint of an owner is 1", {}, kAdd, 'A', {1, 1}, true, {{'A', 1, {1, 1}}}},
        {"raising 1 would reach the next 2",
         {{'A', 1, {1, 1}}, {'A', 2, {2, 1}}},
         kAdd,
         'A',
         {1, 1},
         false,
         {{'A', 1, {1, 1}}, {'A', 2, {2, 1}}}},
        {"raised into a gap",
         {{'A', 1, {1, 1}}, {'A', 3, {2, 1}}},
         kAdd,
         'A',
         {1, 1},
         true,
         {{'A', 2, {1, 1}}, {'A', 3, {2, 1}}}},
        {"the last one rises freely",
         {{'A', 1, {1, 1}}, {'A', 2, {2, 1}}},
         kAdd,
         'A',
         {2, 1},
         true,
         {{'A', 1, {1, 1}}, {'A', 3, {2, 1}}}},
        {"a new one follows the latest",
         {{'A', 5, {3, 3}}, {'B', 7, {0, 0}}},
         kAdd,
         'A',
         {1, 1},
         true,
         {{'A', 5, {3, 3}}, {'B', 7, {0, 0}}, {'A', 6, {1, 1}}}},
        {"another owner's waypoint on the hex is left alone",
         {{'B', 1, {1, 1}}},
         kAdd,
         'A',
         {1, 1},
         true,
         {{'B', 1, {1, 1}}, {'A', 1, {1, 1}}}},
        {"of several on the hex the last in the list",
         {{'A', 1, {1, 1}}, {'A', 4, {1, 1}}},
         kAdd,
         'A',
         {1, 1},
         true,
         {{'A', 1, {1, 1}}, {'A', 5, {1, 1}}}},
        {"no owner: nothing added on an empty hex", {}, kAdd, '-', {1, 1}, false, {}},
        {"no owner: any owner's waypoint rises",
         {{'B', 1, {1, 1}}},
         kAdd,
         '-',
         {1, 1},
         true,
         {{'B', 2, {1, 1}}}},
        {"no owner: nor when it would reach the next",
         {{'B', 1, {1, 1}}, {'B', 2, {2, 2}}},
         kAdd,
         '-',
         {1, 1},
         false,
         {{'B', 1, {1, 1}}, {'B', 2, {2, 2}}}},
        {"off the map nothing is added", {}, kAdd, 'A', {6, 1}, false, {}},
        {"the largest number does not wrap",
         {{'A', kMax, {1, 1}}},
         kAdd,
         'A',
         {1, 1},
         false,
         {{'A', kMax, {1, 1}}}},
        {"nor does a new one after it",
         {{'A', kMax, {1, 1}}},
         kAdd,
         'A',
         {2, 2},
         false,
         {{'A', kMax, {1, 1}}}},
        {"after a file's number below 1 the new one is 1",
         {{'A', -3, {1, 1}}},
         kAdd,
         'A',
         {2, 2},
         true,
         {{'A', -3, {1, 1}}, {'A', 1, {2, 2}}}},

        {"3 goes when 2 exists",
         {{'A', 1, {1, 1}}, {'A', 2, {2, 1}}, {'A', 3, {3, 1}}},
         kLower,
         'A',
         {3, 1},
         true,
         {{'A', 1, {1, 1}}, {'A', 2, {2, 1}}}},
        {"5 drops to 4 after 3",
         {{'A', 3, {1, 1}}, {'A', 5, {2, 1}}},
         kLower,
         'A',
         {2, 1},
         true,
         {{'A', 3, {1, 1}}, {'A', 4, {2, 1}}}},
        {"1 goes", {{'A', 1, {1, 1}}}, kLower, 'A', {1, 1}, true, {}},
        {"a first one above 1 drops",
         {{'A', 4, {1, 1}}},
         kLower,
         'A',
         {1, 1},
         true,
         {{'A', 3, {1, 1}}}},
        {"nothing on the hex", {{'A', 2, {1, 1}}}, kLower, 'A', {2, 1}, false, {{'A', 2, {1, 1}}}},
        {"only another owner's on the hex",
         {{'B', 2, {1, 1}}},
         kLower,
         'A',
         {1, 1},
         false,
         {{'B', 2, {1, 1}}}},
        {"no owner: any owner's lowers",
         {{'B', 2, {1, 1}}},
         kLower,
         '-',
         {1, 1},
         true,
         {{'B', 1, {1, 1}}}},
        {"a file's number below 1 goes", {{'A', 0, {1, 1}}}, kLower, 'A', {1, 1}, true, {}},
    };
    // The default map is 6 hexes wide, columns 0 to 5, which puts the click at (6, 1) just outside
    // it.
    auto s = MakeState();
    for (const auto& c : cases) {
        SetWaypoints(*s, c.before);
        const OobNode* owner = Owner(*s, c.owner);
        const bool changed = c.op == kAdd ? s->AddOrRaiseWaypoint(owner, c.click.x, c.click.y)
                                          : s->LowerOrRemoveWaypoint(owner, c.click.x, c.click.y);
        EXPECT_EQ(changed, c.changed) << c.name;
        // Checked for refused clicks too: a false result must come with an untouched list.
        EXPECT_EQ(Waypoints(*s), c.after) << c.name;
    }
}

TEST(ScenarioStateWaypoints, ThreeClicksNumberOneTwoThreeAndMoveClicksUndoThem) {
    auto s = MakeState();
    const OobNode* a = Owner(*s, 'A');
    for (const HexPos h : {HexPos(1, 1), HexPos(2, 1), HexPos(3, 1)})
        EXPECT_TRUE(s->AddOrRaiseWaypoint(a, h.x, h.y));
    EXPECT_EQ(Waypoints(*s),
              (std::vector<Wp>{{'A', 1, {1, 1}}, {'A', 2, {2, 1}}, {'A', 3, {3, 1}}}));
    // Order 2 is taken, so 1 can't rise, and the refused click must not change which waypoint is
    // the latest.
    EXPECT_FALSE(s->AddOrRaiseWaypoint(a, 1, 1));
    EXPECT_EQ(s->LatestWaypoint(a)->hex, HexPos(3, 1));
    // The order of these clicks matters: 3 goes because 2 is still there, 1 goes as the lowest
    // number, and 2 then finds no 1 in its way. Clicking 2 before 1 would remove it instead.
    for (const HexPos h : {HexPos(3, 1), HexPos(1, 1), HexPos(2, 1)})
        EXPECT_TRUE(s->LowerOrRemoveWaypoint(a, h.x, h.y));
    // 2 had no earlier waypoint left and dropped to 1; a second click removes it.
    EXPECT_EQ(Waypoints(*s), (std::vector<Wp>{{'A', 1, {2, 1}}}));
    EXPECT_TRUE(s->LowerOrRemoveWaypoint(a, 2, 1));
    EXPECT_TRUE(s->waypoints.IsEmpty());
}

// A tie goes to the first in the list here, unlike a click on a hex with several of the owner's
// waypoints, which takes the last.
TEST(ScenarioStateWaypoints, LatestIsTheHighestNumberTheFirstAmongEqualOnes) {
    auto s = MakeState();
    // For A the orders are 2, 4 and 4, so the 4 at (2, 0) wins; the 9 of B must not count for A.
    SetWaypoints(*s, {{'A', 2, {0, 0}}, {'B', 9, {1, 0}}, {'A', 4, {2, 0}}, {'A', 4, {3, 0}}});
    EXPECT_EQ(s->LatestWaypoint(Owner(*s, 'A'))->hex, HexPos(2, 0));
    EXPECT_EQ(s->LatestWaypoint(Owner(*s, 'B'))->order, 9);
    // Gruppe A has no waypoint itself, and that of its platoon, B, isn't taken in its place. The
    // result is then null, so a caller must test it before use.
    EXPECT_EQ(s->LatestWaypoint(s->oob.FindNode(3)), nullptr);
}

// Owners keep their waypoints while a unit of theirs is on the map, in a group waiting to
// enter onto the map or in a scheduled reinforcement (the group has not arrived, but its
// script must not vanish).
TEST(ScenarioStateWaypoints, StrandedOwnersLoseTheirWaypoints) {
    auto s = MakeState();
    Stack(*s, 1, 1, {7, 3}); // a truck carrying Gruppe A of the German platoon
    s->reinforcements.Append(ReinforcementEntry{});
    // Fills the entry just appended, which is the head only because the new battle's list was
    // empty.
    s->reinforcements.Head()->value.group.units.Append(Unit(*s, 22)); // Russian Otdelenie 2
    UnitGroup waiting;
    waiting.entry = HexPos(2, 2);
    waiting.units.Append(Unit(*s, 23)); // the Russian lieutenant, entering at (2, 2)
    s->arrived[0].Append(waiting);
    UnitGroup nowhere;
    nowhere.entry = HexPos(); // no entry hex: nothing of it can be steered
    nowhere.units.Append(Unit(*s, 24));
    s->arrived[0].Append(nowhere);
    // Presence passes upward: Gruppe A on the map keeps its platoon and company too. It doesn't
    // pass down, so Gruppe B is dropped although its platoon stays.
    const struct {
        std::int32_t owner; // -1: no owner
        bool kept;
    } cases[] = {
        {3, true},               // carried on the map
        {7, true},               // its carrier
        {2, true},               // their platoon
        {1, true},               // and company
        {5, false},              // Gruppe B: nowhere
        {22, true},              // scheduled only
        {20, true},              // the Russian company through it
        {23, true},              // waiting to enter
        {24, false},             // waiting without an entry hex
        {21, false}, {-1, true}, // an id the order of battle lacks: kept as read
    };
    // Number and hex are the same for every waypoint, so only the owner can decide which ones go.
    for (const auto& c : cases)
        s->waypoints.Append(
            AiWaypoint{c.owner < 0 ? nullptr : s->oob.FindNode(c.owner), 1, HexPos(0, 0)});
    s->DropStrandedWaypoints();
    std::vector<const OobNode*> left;
    for (const AiWaypoint& w : s->waypoints)
        left.push_back(w.formation);
    // Built in case order, so the comparison also fails if the removal reorders the survivors.
    std::vector<const OobNode*> expected;
    for (const auto& c : cases)
        if (c.kept)
            expected.push_back(c.owner < 0 ? nullptr : s->oob.FindNode(c.owner));
    EXPECT_EQ(left, expected);
}

} // namespace
