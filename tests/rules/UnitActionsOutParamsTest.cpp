// What the unload and ground-mode orders hand back to the frame besides their refusal: the
// hex the units went to and whether some unit went up.

#include <string>

#include "BattleScript.h"

namespace battle_script {
namespace {

// Runs the unload and ground orders and checks the arguments they write back next to the refusal
// text. Before each call the output argument holds something other than the expected answer, so an
// order that left it untouched would fail the test. The fixture adds a boat for unloading across a
// hexside.
class UnitActionsOutParamsTest : public Fixture {
public:
    UnitActionsOutParamsTest() {
        boatRecord = truckRecord;
        // Assigned, not or-ed: whatever flags the copied truck record brings are dropped and only
        // the naval one is left.
        boatRecord.flags = VehicleFlags::kNaval;
        boatRecord.name = "Boat";
        boat = MakeVehicle(kAmerican, boatRecord);
    }
    // Members are destroyed in reverse order, so the record outlives the node made from it.
    VehicleRecord boatRecord;
    std::unique_ptr<VehicleNode> boat;
};

TEST_F(UnitActionsOutParamsTest, UnloadGivesTheHexTheUnitsWentTo) {
    b.map.Cell(2, 3).terrain = 1;
    Place(2, 3, boat.get())->value.facing = HexsideSet::N;
    Place(2, 3, squad[0].get());
    // Positions count from 1 at the head of the stack, so 2 is the squad behind its boat.
    int positions[8] = {2};
    int count = 1;
    String result;
    HexPos to(9, 9);
    b.UnloadUnits(result, 2, 3, positions, count, to);
    EXPECT_EQ(result, "");
    EXPECT_EQ(to, HexPos(2, 2));

    // In place: the hex itself.
    Place(1, 1, truck[0].get());
    Place(1, 1, squad[0].get());
    positions[0] = 2;
    count = 1;
    b.UnloadUnits(result, 1, 1, positions, count, to);
    EXPECT_EQ(result, "");
    EXPECT_EQ(to, HexPos(1, 1));

    // Every refusal leaves the hex itself, also those before the rule's checks.
    struct Case {
        std::int32_t x, y;
        int selected;
        const char* refusal;
    } cases[] = {
        {1, 1, 0, "No units have been selected to load/unload"},
        {1, 1, 1, "No valid units have been selected to load/unload"},
        {3, 3, 1, "Cannot load/unload units from other side"},
    };
    // An enemy squad for the last row. The second row needs no setup: position 1 of (1, 1) is the
    // squad that has just got off.
    Place(3, 3, squad[1].get());
    for (const Case& c : cases) {
        SCOPED_TRACE(c.refusal);
        positions[0] = 1;
        count = c.selected;
        to = HexPos(9, 9);
        b.UnloadUnits(result, c.x, c.y, positions, count, to);
        EXPECT_EQ(result, c.refusal);
        EXPECT_EQ(to, HexPos(c.x, c.y));
    }
}

TEST_F(UnitActionsOutParamsTest, GroundToggleTellsWhetherSomeUnitWentUp) {
    Place(1, 1, squad[0].get());
    int positions[4] = {1};
    int count = 1;
    String result;
    bool wentUp = true;
    b.ToggleGround(result, 1, 1, positions, count, wentUp);
    EXPECT_EQ(result, "");
    EXPECT_FALSE(wentUp);
    b.ToggleGround(result, 1, 1, positions, count, wentUp);
    EXPECT_EQ(result, "");
    EXPECT_TRUE(wentUp);
    EXPECT_EQ(count, 1);

    // A refusal answers false.
    b.StackAt(1, 1).Head()->value.status = UnitStatus::kOnGround | UnitStatus::kPinned;
    wentUp = true;
    b.ToggleGround(result, 1, 1, positions, count, wentUp);
    EXPECT_EQ(result, "Cannot change Pinned units from ground");
    EXPECT_FALSE(wentUp);
    // An empty selection is a refusal too; the flag goes back to true because the one above left
    // it false.
    count = 0;
    wentUp = true;
    b.ToggleGround(result, 1, 1, positions, count, wentUp);
    EXPECT_EQ(result, "No units have been selected to toggle ground");
    EXPECT_FALSE(wentUp);
}

} // namespace
} // namespace battle_script
