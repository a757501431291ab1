// The Shade menu's modes and which hexes each leaves clear.

#include "display/MapShading.h"

#include <gtest/gtest.h>

#include <memory>

#include "common/IlluminationZone.h"
#include "common/LoadRecord.h"
#include "common/SquadNode.h"
#include "common/WeaponNode.h"
#include "common/WeaponRecord.h"
#include "rules/PhaseControl.h"

namespace {

// Checks, hex by hex, which hexes a shading mode leaves clear (HexPassesShade returns true) and
// which it shades. The fixture holds a battle on a 12 by 14 map, a mortar with a load for ranges 2
// to 10, a bare squad, and a MapShading tied to that same battle, so light and sight set up there
// show in its answers. Each test chooses a mode, supplies the unit, zone or list it depends on,
// then asks about single hexes.
struct MapShadingTest : ::testing::Test {
    MapShadingTest() {
        battle.map = HexMap(12, 14);
        battle.LoadData();
        load.minimumRange = 2;
        load.effectiveRange = 10;
        mortarRecord.crew = 3;
        mortarRecord.loads.Append(load);
        mortar = std::make_unique<WeaponNode>(15, nullptr);
        mortar->SetWeaponRecord(&mortarRecord);
        squad = std::make_unique<SquadNode>(15, nullptr);
    }
    PhaseControl battle;
    MapShading shading{battle};
    LoadRecord load;
    // Declared before the mortar, which is given its address: members are destroyed in reverse
    // order, so the record outlives the node.
    WeaponRecord mortarRecord;
    std::unique_ptr<WeaponNode> mortar;
    std::unique_ptr<SquadNode> squad;
    const HexPos hotSpot{0, 0};
};

TEST_F(MapShadingTest, ChoosingAModeTwiceTurnsShadingOff) {
    struct Step {
        std::int32_t choose, mode;
        bool redraw;
    };
    // Each step starts from the mode the one before it left. Redraw is false where a mode still
    // waits for its unit or its list.
    const Step steps[] = {
        {MapShading::kHexesInRange, 2, false}, // no source yet
        {MapShading::kHexesInRange, 0, true},     {MapShading::kVisibleHexes, 1, true},
        {MapShading::kIlluminatedHexes, 4, true}, {MapShading::kReachableHexes, 5, false},
        {MapShading::kCommandRadius, 3, false},   {MapShading::kCommandRadius, 0, true},
    };
    for (const Step& s : steps) {
        EXPECT_EQ(shading.SetShadeMode(s.choose), s.redraw) << s.choose;
        EXPECT_EQ(shading.ShadeMode(), s.mode) << s.choose;
    }
    // The table ended with shading off, so the next choice turns the command radius on, and with a
    // unit set it asks for a redraw at once.
    shading.SetRangeSource(PlacedUnit::PlacedUnitOfType(squad.get()), 3, 3);
    EXPECT_TRUE(shading.SetShadeMode(MapShading::kCommandRadius));
}

TEST_F(MapShadingTest, RangeShadesHexesNearerThanTheMinimumAndBeyondTheEffectiveRange) {
    EXPECT_FALSE(shading.SetShadeMode(MapShading::kHexesInRange));
    EXPECT_TRUE(shading.HexPassesShade(0, 13, hotSpot)); // no source: nothing shaded
    shading.SetRangeSource(PlacedUnit::PlacedUnitOfType(mortar.get()), 0, 0);
    // Both limits count as in range: rows 1 and 11 are shaded, rows 2 and 10 are clear.
    for (int d = 0; d < 14; ++d)
        EXPECT_EQ(shading.HexPassesShade(0, d, hotSpot), d >= 2 && d <= 10) << d;
    // A unit with no load shades nothing.
    shading.SetRangeSource(PlacedUnit::PlacedUnitOfType(squad.get()), 0, 0);
    EXPECT_TRUE(shading.HexPassesShade(0, 13, hotSpot));
}

TEST_F(MapShadingTest, CommandRadiusIlluminationAndReachableHexes) {
    shading.SetShadeMode(MapShading::kCommandRadius);
    shading.SetRangeSource(PlacedUnit::PlacedUnitOfType(squad.get()), 4, 4);
    EXPECT_TRUE(shading.HexPassesShade(4, 5, hotSpot)); // a unit without formation: 1 hex
    EXPECT_FALSE(shading.HexPassesShade(4, 6, hotSpot));

    shading.SetShadeMode(MapShading::kIlluminatedHexes);
    battle.AddIllumination(IlluminationZone(0, 6, 6, 1));
    // Agreement alone would also hold if both said dark, so the next check requires the hex to be
    // lit.
    EXPECT_EQ(shading.HexPassesShade(6, 6, hotSpot), battle.IsHexLit(6, 6));
    EXPECT_TRUE(shading.HexPassesShade(6, 6, hotSpot));
    EXPECT_FALSE(shading.HexPassesShade(0, 13, hotSpot));

    EXPECT_FALSE(shading.SetShadeMode(MapShading::kReachableHexes));
    EXPECT_TRUE(shading.HexPassesShade(9, 9, hotSpot)); // an empty list shades nothing
    HexList reachable;
    reachable.Append(HexPos{1, 1});
    reachable.Append(HexPos{2, 2});
    // The list brings the redraw that choosing the mode held back.
    EXPECT_TRUE(shading.SetReachableHexes(reachable));
    EXPECT_TRUE(shading.HexPassesShade(2, 2, hotSpot));
    EXPECT_FALSE(shading.HexPassesShade(9, 9, hotSpot));
    // Choosing the mode again (after another) empties the list for the caller to fill.
    shading.SetShadeMode(MapShading::kVisibleHexes);
    shading.SetShadeMode(MapShading::kReachableHexes);
    EXPECT_TRUE(shading.ReachableHexes().IsEmpty());
}

TEST_F(MapShadingTest, ResetLeavesNoShadingAndNoRangeSource) {
    shading.SetRangeSource(PlacedUnit::PlacedUnitOfType(mortar.get()), 0, 0);
    shading.SetShadeMode(MapShading::kHexesInRange);
    shading.Reset();
    EXPECT_EQ(shading.ShadeMode(), MapShading::kOff);
    EXPECT_EQ(shading.RangeUnit().type, nullptr);
    EXPECT_EQ(shading.RangeHex(), (HexPos{-1, -1}));
    EXPECT_TRUE(shading.ReachableHexes().IsEmpty());
    // Reset left the mode off, so this turns range shading on again; row 13, beyond the mortar's
    // reach, stays clear because the unit is gone.
    shading.SetShadeMode(MapShading::kHexesInRange);
    EXPECT_TRUE(shading.HexPassesShade(0, 13, hotSpot));
}

TEST_F(MapShadingTest, VisibleHexesAreSeenFromTheHotSpot) {
    shading.SetShadeMode(MapShading::kVisibleHexes);
    EXPECT_TRUE(shading.HexPassesShade(0, 1, hotSpot)); // neighbours always see each other
    EXPECT_EQ(shading.HexPassesShade(5, 5, hotSpot), battle.CanSee(0, 0, 5, 5, 0));
    // The blocked-hex marker of the last check is left as it was.
    battle.SetBlockedHex(HexPos{3, 4});
    // The answer is ignored: the call matters only for its effect on the marker.
    shading.HexPassesShade(9, 9, hotSpot);
    EXPECT_EQ(battle.BlockedHex(), (HexPos{3, 4}));
}

} // namespace
