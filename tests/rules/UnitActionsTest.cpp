// Unit actions: loading and unloading with carriers of each kind, restacking of weapon
// groups, removal at exit hexes, turning, ground mode and placing arrived groups.

#include <string>
#include <vector>

#include "BattleScript.h"
#include "common/HexFeature.h"
#include "common/HexGeometry.h"

namespace battle_script {
namespace {

using Stack = std::vector<std::string>;

// Plays orders on small stacks and checks stack contents, refusal texts and single unit fields
// afterwards. Load and Unload turn a list of positions into the zero-padded array and the count
// that the orders take, and return the refusal, which is empty on success. Positions count from 1
// at the head of the stack, and an order can rearrange the stack, so a later selection in the same
// test must follow the new arrangement.
class UnitActionsTest : public Fixture {
public:
    UnitActionsTest() {
        jeepRecord = truckRecord;
        // Room for exactly two mortars of weight 2, which the test of the split group builds on.
        jeepRecord.capacity = 4;
        jeepRecord.name = "Jeep";
        jeep = MakeVehicle(kAmerican, jeepRecord);
        boatRecord = truckRecord;
        boatRecord.flags = VehicleFlags::kNaval;
        boatRecord.name = "Boat";
        boat = MakeVehicle(kAmerican, boatRecord);
    }

    // The list is taken by value so that it can be padded with zeros to 32 entries. The count loop
    // stops only at a zero, so a caller must pass fewer than 32 positions. Afterwards the array
    // and count, as the order left them, are kept in selection.
    std::string Load(std::int32_t x, std::int32_t y, std::vector<int> positions) {
        positions.resize(32, 0);
        int count = 0;
        while (positions[static_cast<std::size_t>(count)])
            ++count;
        String result;
        b.LoadUnits(result, x, y, positions.data(), count);
        selection.assign(positions.begin(), positions.begin() + count);
        return result.c_str();
    }
    // Pads and counts as Load does, but drops the selection that the order leaves.
    std::string Unload(std::int32_t x, std::int32_t y, std::vector<int> positions) {
        positions.resize(32, 0);
        int count = 0;
        while (positions[static_cast<std::size_t>(count)])
            ++count;
        String result;
        b.UnloadUnits(result, x, y, positions.data(), count);
        return result.c_str();
    }

    // Declared before the nodes made from them, so they are destroyed after them. LoadingRefusals
    // also changes jeepRecord when the jeep is already placed and expects the rule to see it.
    VehicleRecord jeepRecord, boatRecord;
    std::unique_ptr<VehicleNode> jeep, boat;
    std::vector<int> selection;
};

TEST_F(UnitActionsTest, SquadsGoOneToEachTruckOrAllToTheLast) {
    Place(1, 1, squad[0].get());
    // A strength other than 6 lets the contents show which squad went to which truck.
    Place(1, 1, squad[0].get(), 4);
    Place(1, 1, truck[0].get());
    Place(1, 1, truck[0].get());
    EXPECT_EQ(Load(1, 1, {1, 2, 3, 4}), "");
    EXPECT_EQ(Contents(1, 1), (Stack{"Truck:2", "Squad:6", "Truck:2", "Squad:4"}));
    EXPECT_EQ(selection, (std::vector<int>{1, 2, 3, 4})); // carrier, passenger pairs
    // Loading costs a third of the squad's allowance; the truck keeps the same share.
    EXPECT_EQ(b.StackAt(1, 1).At(1)->value.movementUsed, 8);
    // Each unit is charged by its own allowance: 8 is a third of 24 and 4 a third of 12.
    EXPECT_EQ(b.StackAt(1, 1).Head()->value.movementUsed, 4);

    // One truck: both squads go to it and its capacity counts both.
    Place(3, 3, squad[0].get());
    Place(3, 3, squad[0].get(), 6);
    Place(3, 3, truck[0].get());
    EXPECT_EQ(Load(3, 3, {1, 2, 3}), "");
    EXPECT_EQ(Contents(3, 3), (Stack{"Truck:2", "Squad:6", "Squad:6"}));
    Place(5, 5, squad[0].get());
    // 6 + 6 = 12 just fitted above and 6 + 7 = 13 does not, which pins the limit of the truck.
    Place(5, 5, squad[0].get(), 7);
    Place(5, 5, truck[0].get());
    EXPECT_EQ(Load(5, 5, {1, 2, 3}), "Loading requirements exceed capacity");
    // A refused order moves nobody: the squad of 6 would fit alone, yet it stays where it was.
    EXPECT_EQ(Contents(5, 5), (Stack{"Squad:6", "Squad:7", "Truck:2"}));
}

TEST_F(UnitActionsTest, AVehicleWithoutCapacityTakesExactlyOneSquadOfAnySize) {
    Place(1, 1, squad[0].get(), 12);
    Place(1, 1, squad[0].get(), 3);
    Place(1, 1, tank[0].get());
    // In one order: the first squad rides, the second is refused.
    EXPECT_EQ(Load(1, 1, {1, 2, 3}), "Loading requirements exceed capacity");
    // The refusal changed nothing, so the tank is still at position 3 and position 1 is the squad
    // of 12.
    EXPECT_EQ(Load(1, 1, {1, 3}), "");
    // The squad of 12 now stands behind the tank, which makes the squad of 3 the head; the next
    // order therefore selects it as 1 and the tank as 2.
    EXPECT_EQ(Contents(1, 1), (Stack{"Squad:3", "Tank:4", "Squad:12"}));
    // In a later order the tank already carries someone.
    EXPECT_EQ(Load(1, 1, {1, 2}), "Loading requirements exceed capacity");
}

// The pieces that go aboard are a group of their own: the part left behind stays who it was,
// the part aboard is a new unit.
TEST_F(UnitActionsTest, AWeaponGroupThatDoesNotFitWholeIsSplit) {
    const std::uint64_t group = Place(1, 1, mortar.get(), 4)->value.serial; // weight 2 each
    const std::uint64_t jeepSerial = Place(1, 1, jeep.get())->value.serial; // room for 4
    EXPECT_EQ(Load(1, 1, {1, 2}), "");
    // Room for 4 at weight 2 takes 4 / 2 = 2 pieces; they stand behind the jeep and the other 2
    // stay ahead of it.
    EXPECT_EQ(Contents(1, 1), (Stack{"Mortar:2", "Jeep:2", "Mortar:2"}));
    const UnitStack& stack = b.StackAt(1, 1);
    EXPECT_EQ(stack.At(0)->value.serial, group);
    EXPECT_EQ(stack.At(1)->value.serial, jeepSerial);
    EXPECT_NE(stack.At(2)->value.serial, group);
    EXPECT_NE(stack.At(2)->value.serial, jeepSerial);
}

// The group that takes the pieces stays who it was; the picked-up piece is gone.
TEST_F(UnitActionsTest, APickedUpWeaponJoinsTheEqualGroupTheSquadCarries) {
    Place(1, 1, rifleType[0].get(), 1); // lying unmanned at the head
    Place(1, 1, squad[0].get());
    const std::uint64_t carried = Place(1, 1, rifleType[0].get(), 2)->value.serial;
    // Selects the loose rifle and the squad only. The group behind the squad is not selected and
    // still takes the piece: 2 + 1 = 3.
    EXPECT_EQ(Load(1, 1, {1, 2}), "");
    EXPECT_EQ(Contents(1, 1), (Stack{"Squad:6", "Rifle:3"}));
    EXPECT_EQ(b.StackAt(1, 1).At(1)->value.serial, carried);
}

TEST_F(UnitActionsTest, LoadingRefusals) {
    Place(1, 1, squad[0].get());
    // A destroyed truck does not count as a carrier, so the squad has nothing to board.
    Place(1, 1, truck[0].get(), -1, UnitStatus::kDestroyed);
    EXPECT_EQ(Load(1, 1, {1, 2}), "No valid units have been selected to load/unload");
    Place(3, 3, atGun.get());
    Place(3, 3, jeep.get());
    jeepRecord.flags = 0; // cannot tow
    EXPECT_EQ(Load(3, 3, {1, 2}), "Vehicle cannot tow artillery piece");
    b.map.Cell(4, 4).terrain = 1;
    Place(4, 4, squad[0].get());
    // There is no carrier here either, so this also shows that water is reported ahead of a
    // selection without a valid pair.
    EXPECT_EQ(Load(4, 4, {1}), "Cannot load or unload in water");
    b.turn.side = 1;
    EXPECT_EQ(Load(3, 3, {1, 2}), "Cannot load/unload units from other side");
    // The stack still belongs to the other side, so the empty selection must be reported before
    // the side is.
    EXPECT_EQ(Load(3, 3, {}), "No units have been selected to load/unload");
}

TEST_F(UnitActionsTest, UnloadingInPlaceStandsTheSquadBeforeItsTruckWithItsWeapons) {
    Place(1, 1, truck[0].get());
    Place(1, 1, squad[0].get());
    Place(1, 1, rifleType[0].get());
    // Only the squad is selected; the rifle behind it gets off with it.
    EXPECT_EQ(Unload(1, 1, {2}), "");
    EXPECT_EQ(Contents(1, 1), (Stack{"Squad:6", "Rifle:1", "Truck:2"}));
    // The squad is now at position 1 and on foot, so there is nothing to unload.
    EXPECT_EQ(Unload(1, 1, {1}), "No valid units have been selected to load/unload");
}

TEST_F(UnitActionsTest, UnloadingFromABoatFacingLandPaysTheLandHex) {
    b.map.Cell(2, 3).terrain = 1;
    b.map.Cell(2, 2).terrain = 6;
    // The infantry costs are indexed by terrain, so this entry is the price of terrain 6. The 8
    // comes back below as the movement the squad has used.
    b.params.SetValue(Param::kInfantryTerrainCost + 6, 8);
    Place(2, 3, boat.get())->value.facing = HexsideSet::N;
    Place(2, 3, squad[0].get());
    EXPECT_EQ(Unload(2, 3, {2}), "");
    EXPECT_EQ(Contents(2, 2), (Stack{"Squad:6"}));
    EXPECT_EQ(Contents(2, 3), (Stack{"Boat:2"}));
    EXPECT_EQ(b.StackAt(2, 2).Head()->value.movementUsed, 8);
    // Facing more water: refused.
    Place(2, 3, squad[0].get());
    b.map.Cell(2, 2).terrain = 1;
    EXPECT_EQ(Unload(2, 3, {2}), "Boats are not facing non-Water hex");
}

TEST_F(UnitActionsTest, UnitsLeaveOnlyAtExitHexes) {
    auto remove = [&](std::int32_t x, std::int32_t y, std::vector<int> positions) {
        positions.resize(16, 0);
        int count = 0;
        while (positions[static_cast<std::size_t>(count)])
            ++count;
        String result;
        b.RemoveUnits(result, x, y, positions.data(), count);
        return std::string(result.c_str());
    };
    Place(3, 3, squad[0].get());
    EXPECT_EQ(remove(3, 3, {1}), "Units are not on a valid exit hex");
    // Column 0 is the edge of the map, so only the status can stand in the way here.
    Place(0, 3, squad[0].get(), -1, UnitStatus::kFixed);
    EXPECT_EQ(remove(0, 3, {1}), "Fixed unit cannot be removed");
    b.StackAt(0, 3).Head()->value.status = 0;
    Place(0, 3, rifleType[0].get());
    EXPECT_EQ(remove(0, 3, {1}), "");
    EXPECT_TRUE(b.StackAt(0, 3).IsEmpty());
    // Two units left although one was selected: the rifle behind the squad went with it.
    EXPECT_EQ(b.exited.Count(), 2u);
    // An impassible neighbour makes an exit hex inside the map too.
    b.SetHexFeature(4, 3, HexFeature::kImpassible);
    // This is the squad that was refused at the start; only its neighbour hex has changed.
    EXPECT_EQ(remove(3, 3, {1}), "");
}

TEST_F(UnitActionsTest, TurningIsFreeForMenAndCostsVehiclesTheirHex) {
    Place(1, 1, squad[0].get());
    Place(1, 1, tank[0].get());
    int positions[4] = {1, 2};
    int count = 2;
    String result;
    b.TurnClockwise(result, 1, 1, positions, count);
    EXPECT_EQ(result, "");
    EXPECT_EQ(b.StackAt(1, 1).Head()->value.facing, HexsideSet::NE);
    EXPECT_EQ(b.StackAt(1, 1).Head()->value.movementUsed, 0);
    EXPECT_EQ(b.StackAt(1, 1).Tail()->value.movementUsed, 2);
    EXPECT_TRUE(b.HasUndoRecord());
    b.StackAt(1, 1).Tail()->value.status = UnitStatus::kImmobile;
    // One immobile unit in the selection is enough to have the order refused, although the squad
    // beside it could turn.
    b.TurnCounterclockwise(result, 1, 1, positions, count);
    EXPECT_EQ(result, "Immobile unit cannot turn");
}

TEST_F(UnitActionsTest, GroundModeGoingDownIsFreeAndGettingUpCosts) {
    Place(1, 1, squad[0].get());
    int positions[4] = {1};
    int count = 1;
    bool wentUp = false;
    // Asserted, because the steps below start from a squad that is already down.
    ASSERT_TRUE(b.TryToggleGround(1, 1, positions, count, wentUp));
    EXPECT_FALSE(wentUp);
    EXPECT_TRUE(b.StackAt(1, 1).Head()->value.HasStatus(UnitStatus::kOnGround));
    ASSERT_TRUE(b.TryToggleGround(1, 1, positions, count, wentUp));
    EXPECT_TRUE(wentUp);
    // The whole sum equals the price of getting up, so going down has added nothing.
    EXPECT_EQ(b.StackAt(1, 1).Head()->value.movementUsed, b.params[Param::kFromGroundCost]);
    b.StackAt(1, 1).Head()->value.status = UnitStatus::kOnGround | UnitStatus::kPinned;
    EXPECT_FALSE(b.TryToggleGround(1, 1, positions, count, wentUp));
    EXPECT_STREQ(b.ActionMessage(), "Cannot change Pinned units from ground");
}

TEST_F(UnitActionsTest, ArrivingUnitsPushEnemySquadsOutOfTheirEntryHex) {
    Place(3, 3, squad[1].get());
    UnitGroup group;
    group.units.Append(PlacedUnit::PlacedUnitOfType(squad[0].get()));
    group.units.Append(PlacedUnit::PlacedUnitOfType(leader[0].get()));
    group.protection = 2;
    group.entry = HexPos(3, 3);
    // Both start empty: the order itself fills in the selection of the units that arrived.
    int positions[8] = {};
    int count = 0;
    HexPos hex;
    bool pushed = false;
    HexList redraw;
    String result;
    b.PlaceEntry(result, group, positions, count, hex, pushed, redraw);
    EXPECT_EQ(result, "");
    EXPECT_TRUE(pushed);
    EXPECT_EQ(hex, HexPos(3, 3));
    EXPECT_EQ(Contents(3, 3), (Stack{"Squad:6", "Leader:1"}));
    EXPECT_EQ(count, 2);
    EXPECT_TRUE(b.StackAt(3, 3).Head()->value.HasStatus(UnitStatus::kMoved));
    // The enemy squad went demoralized to a neighbour.
    int found = 0;
    // Which neighbour the squad goes to is left open, so the whole 8 by 8 map is searched and only
    // the distance is checked.
    for (std::int32_t x = 0; x < 8; ++x) {
        for (std::int32_t y = 0; y < 8; ++y) {
            for (const PlacedUnit& u : b.StackAt(x, y)) {
                if (u.type == squad[1].get()) {
                    ++found;
                    EXPECT_EQ(HexDistance(x, y, 3, 3), 1);
                    EXPECT_TRUE(u.HasStatus(UnitStatus::kDemoralized));
                }
            }
        }
    }
    // Without this count the loop would also pass if the squad had vanished; it catches a doubled
    // one as well.
    EXPECT_EQ(found, 1);
}

} // namespace
} // namespace battle_script
