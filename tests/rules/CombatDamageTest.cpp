#include <gtest/gtest.h>

#include "RulesFixture.h"
#include "common/MapTables.h"
#include "common/ParameterData.h"

namespace {

using Strings = std::vector<std::string>;

class CombatDamageTest : public RulesFixture {
protected:
    void SetUp() override { NewMap(8, 8); }
};

TEST_F(CombatDamageTest, DestroyedTruckOnWaterLosesEveryoneAboard) {
    b.map.Cell(3, 3).terrain = kTerrainWater;
    Node* t = Place(3, 3, truck[0].get());
    Node* s = Place(3, 3, squad[0].get());
    Node* w = Place(3, 3, mg.get());
    t->value.SetStatus(UnitStatus::kDestroyed);
    std::int32_t losses = 0;
    EXPECT_FALSE(b.CargoLoss(s, 3, 3, false, losses));
    EXPECT_FALSE(b.CargoLoss(w, 3, 3, false, losses));
    EXPECT_EQ(losses, 6);
    EXPECT_EQ(Contents(3, 3), Strings({"Truck:2"}));
    EXPECT_EQ(b.eliminated.Count(), 1u); // the squad; weapons are not listed
    EXPECT_EQ(b.lossCounts[ScenarioState::kMenLoss * 2 + 0], 6);
}

TEST_F(CombatDamageTest, RidersOfATruckOnLandLoseMenAndGetOff) {
    Place(3, 3, leader[0].get());
    Node* t = Place(3, 3, truck[0].get());
    Node* s = Place(3, 3, squad[0].get());
    Node* w = Place(3, 3, mg.get());
    t->value.SetStatus(UnitStatus::kDestroyed);
    ScriptedRandom draws({0.5, 0.99}); // 3 of 6 men; then no light piece to drop
    ScopedGlobalRandom scope(draws);
    std::int32_t losses = 0;
    EXPECT_TRUE(b.CargoLoss(s, 3, 3, false, losses));
    EXPECT_EQ(losses, 3);
    EXPECT_EQ(s->value.strength, 3);
    EXPECT_TRUE(s->value.HasStatus(UnitStatus::kDemoralized));
    // The squad stands before the vehicle block, right after the leader; the weapon
    // follows once it gets off too, and the caller's node pointers still hold.
    EXPECT_EQ(Contents(3, 3), Strings({"Leader:1", "Squad:3", "Truck:2", "MG:1"}));
    EXPECT_TRUE(b.CargoLoss(w, 3, 3, false, losses));
    EXPECT_EQ(Contents(3, 3), Strings({"Leader:1", "Squad:3", "MG:1", "Truck:2"}));

    // A draw of no men leaves a unit where it is.
    NewMap(8, 8);
    Place(3, 3, truck[0].get());
    Node* s2 = Place(3, 3, squad[0].get());
    ScriptedRandom none({0.0});
    ScopedGlobalRandom scope2(none);
    EXPECT_TRUE(b.CargoLoss(s2, 3, 3, false, losses));
    EXPECT_EQ(Contents(3, 3), Strings({"Truck:2", "Squad:6"}));
    // Flying when destroyed: all lost.
    EXPECT_FALSE(b.CargoLoss(s2, 3, 3, true, losses));
    EXPECT_EQ(Contents(3, 3), Strings({"Truck:2"}));
}

TEST_F(CombatDamageTest, WreckKeepsNoStrengthAndSpendsItsAllowance) {
    Node* t = Place(3, 3, truck[0].get(), -1, UnitStatus::kConcealed | UnitStatus::kImmobile);
    UnitList wrecks;
    wrecks.Append(t->value);
    b.StackAt(3, 3).Remove(t);
    b.AddWrecks(wrecks, 3, 3);
    const PlacedUnit& wreck = b.StackAt(3, 3).Head()->value;
    EXPECT_TRUE(wreck.HasStatus(UnitStatus::kDestroyed));
    EXPECT_FALSE(wreck.HasStatus(UnitStatus::kConcealed | UnitStatus::kImmobile));
    EXPECT_EQ(wreck.strength, 0);
    EXPECT_EQ(wreck.condition, 0);
    EXPECT_EQ(wreck.movementUsed, 3); // speed 6 at condition 0
}

// The piece split off is a unit of its own (a serial no other unit has); the group that a
// later piece joins stays who it was.
TEST_F(CombatDamageTest, SplitOffMakesOrJoinsAGroupBeforeTheUnits) {
    Node* squadNode = Place(3, 3, squad[0].get());
    Node* mortars = Place(3, 3, mortar.get(), 3);
    const std::uint64_t squadSerial = squadNode->value.serial, groupSerial = mortars->value.serial;
    Node* piece = b.SplitOff(mortars, 3, 3, 40);
    ASSERT_NE(piece, nullptr);
    EXPECT_EQ(piece->value.condition, 40);
    EXPECT_EQ(Contents(3, 3), Strings({"Mortar:1", "Squad:6", "Mortar:2"}));
    const std::uint64_t pieceSerial = piece->value.serial;
    EXPECT_NE(pieceSerial, groupSerial);
    EXPECT_NE(pieceSerial, squadSerial);
    EXPECT_EQ(mortars->value.serial, groupSerial);
    // The next piece joins the group on the ground.
    EXPECT_EQ(b.SplitOff(mortars, 3, 3, 40), piece);
    EXPECT_EQ(Contents(3, 3), Strings({"Mortar:2", "Squad:6", "Mortar:1"}));
    EXPECT_EQ(piece->value.serial, pieceSerial);
    EXPECT_EQ(mortars->value.serial, groupSerial);
    // Concealed when fog of war is on and the terrain hides.
    b.params.SetValue(Param::kTerrainHeight + kTerrainTrees, 10);
    b.map.Cell(3, 3).terrain = kTerrainTrees;
    b.fog[1] = true;
    Node* last = b.SplitOff(mortars, 3, 3, 40);
    EXPECT_EQ(last, piece);
    EXPECT_EQ(mortars->value.strength, 0);
    // Nothing to split from an empty group.
    EXPECT_EQ(b.SplitOff(mortars, 3, 3, 40), nullptr);
}

TEST_F(CombatDamageTest, WeaponsDroppedAndPickedUpAgainByTheGroupOnTheGround) {
    // A squad reduced to one man carries two mortars of crew 2: weight 4 over crew 1.
    Node* s = Place(3, 3, squad[0].get(), 1);
    Place(3, 3, mortar.get(), 2);
    ScriptedRandom draws({0.99});
    ScopedGlobalRandom scope(draws);
    b.ShedWeapons(s, 3, 3, true);
    // One piece is left on the ground; the last man keeps the other, since a crew-served
    // piece is only given up by a unit with no men left.
    EXPECT_EQ(Contents(3, 3), Strings({"Mortar:1", "Squad:1", "Mortar:1"}));
    EXPECT_EQ(b.HeavyWeight(s), 2);
    // With no men left the last piece joins the group on the ground.
    s->value.strength = 0;
    b.ShedWeapons(s, 3, 3, true);
    EXPECT_EQ(Contents(3, 3), Strings({"Mortar:2", "Squad:0", "Mortar:0"}));

    // Without leaving them behind the pieces are lost.
    NewMap(8, 8);
    Node* s2 = Place(3, 3, squad[0].get(), 1);
    Place(3, 3, mortar.get(), 2);
    Place(3, 3, mg.get(), 1);
    b.ShedWeapons(s2, 3, 3, false);
    // Man-portable pieces go first, then one mortar; the item left without pieces stays
    // for the caller to remove.
    EXPECT_EQ(Contents(3, 3), Strings({"Squad:1", "Mortar:1", "MG:0"}));
}

TEST_F(CombatDamageTest, GliderLandingMayCrashAndHarmItsCargo) {
    b.params.SetValue(Param::kStackingMax, 40);
    // Half its movement unspent: a draw below one half crashes it.
    Node* g = Place(3, 3, glider.get(), -1, UnitStatus::kOnGround);
    g->value.movementUsed = 4;
    Place(3, 3, squad[0].get());
    std::int32_t positions[1] = {1};
    std::int32_t count = 1;
    std::int32_t losses = 0;
    {
        ScriptedRandom draws({0.99, 0.6});
        ScopedGlobalRandom scope(draws);
        b.LandAircraft(3, 3, positions, count, losses);
    }
    EXPECT_EQ(count, 1);
    EXPECT_FALSE(b.ImpactFlag());
    EXPECT_EQ(g->value.movementUsed, 8);
    EXPECT_EQ(b.StackAt(3, 3).At(1)->value.movementUsed, 24); // the share is passed on

    NewMap(8, 8);
    Node* g2 = Place(3, 3, glider.get(), -1, UnitStatus::kOnGround);
    g2->value.movementUsed = 4;
    Place(3, 3, squad[0].get());
    count = 1;
    {
        ScriptedRandom draws({0.99, 0.4, 0.5, 0.99});
        ScopedGlobalRandom scope(draws);
        b.LandAircraft(3, 3, positions, count, losses);
    }
    EXPECT_EQ(count, 0);
    EXPECT_TRUE(b.ImpactFlag());
    EXPECT_EQ(losses, 3);
    EXPECT_EQ(Contents(3, 3), Strings({"Squad:3", "Glider:0"}));
    EXPECT_TRUE(b.StackAt(3, 3).Tail()->value.HasStatus(UnitStatus::kDestroyed));

    // A parachute into water always comes to grief.
    NewMap(8, 8);
    b.map.Cell(3, 3).terrain = kTerrainWater;
    Place(3, 3, parachute.get(), -1, UnitStatus::kOnGround);
    Place(3, 3, squad[0].get());
    count = 1;
    losses = 0;
    b.LandAircraft(3, 3, positions, count, losses);
    EXPECT_EQ(count, 0);
    EXPECT_EQ(losses, 6);
    EXPECT_EQ(Contents(3, 3), Strings({"Parachute:1"}));
}

TEST_F(CombatDamageTest, CarriedUnitsKeepTheCarriersShareOfMovement) {
    Node* t = Place(3, 3, truck[0].get());
    Node* s = Place(3, 3, squad[0].get());
    b.params.SetValue(Param::kInfantryAllowance, 10);
    t->value.movementUsed = 3; // half of 6
    s->value.movementUsed = 2;
    b.MatchUsedShare(t, s);
    EXPECT_EQ(s->value.movementUsed, 5);
    s->value.movementUsed = 7; // already above: unchanged
    b.SyncCarriedMovement(t);
    EXPECT_EQ(s->value.movementUsed, 7);
}

} // namespace
