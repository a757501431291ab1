// Placing units from the palette, the placement rules in their order, attached followers,
// the held units the palette leaves out, and the refused move into the other side's hex.
// On the demo scenario with its map emptied, so every unit of its order of battle is free.

#include <gtest/gtest.h>

#include <algorithm>

#include "UnitsFixture.h"
#include "common/ScenarioState.h"
#include "common/WeaponNode.h"
#include "scened/HeldUnits.h"
#include "scened/UnitPlacement.h"

namespace {

using scened_test::ListPalette;
using scened_test::UnitsTest;

// Ids of the demo's order of battle.
constexpr std::int32_t kTruck = 102, kGunCrew = 103, kHowitzer = 104, kCarbine = 105;
constexpr std::int32_t kCarrier = 125, kLieutenant = 126, kSecondCarrier = 131;
constexpr std::int32_t kRifleSquad = 11, kRifle = 12, kLightMg = 13, kRocket = 14;
constexpr std::int32_t kSecondSquad = 15;
constexpr std::int32_t kHelicopter = 140, kAircraft = 144;
constexpr std::int32_t kEnemySquad = 158;

TEST_F(UnitsTest, ATruckTakesItsCrewAndGunInOneClickAndTheNextUnitStaysSelected) {
    ListPalette palette(*b, {kTruck, kGunCrew, kHowitzer, kCarbine, kCarrier});
    UnitPlacement placement;
    placement.facing = HexsideSet(HexsideSet::SE);
    const UnitPlacement::Result r = placement.PlaceFromPalette(*b, palette, 5, 5);
    ASSERT_TRUE(r.Placed()) << r.message;
    EXPECT_EQ(Ids(5, 5), (std::vector<std::int32_t>{kTruck, kGunCrew, kHowitzer, kCarbine}));
    EXPECT_EQ(r.indexes, (std::vector<int>{0, 1, 2, 3}));
    // The next unit of the formation list is the carrier, which a truck cannot carry.
    ASSERT_NE(palette.Selected(), nullptr);
    EXPECT_EQ(palette.Selected()->Id(), kCarrier);
    // Followers that are not weapons get the placement facing.
    const UnitStack& s = b->StackAt(5, 5);
    EXPECT_EQ(ScenarioState::NodeAt(s, 1)->value.facing, HexsideSet(HexsideSet::SE));
    EXPECT_EQ(ScenarioState::NodeAt(s, 2)->value.facing, HexsideSet(HexsideSet::SE));
}

TEST_F(UnitsTest, ACarrierTakesEveryoneUpToTheNextVehicleWithItsMountedWeapons) {
    ListPalette palette(*b);
    palette.Select(kCarrier);
    UnitPlacement placement;
    const UnitPlacement::Result r = placement.PlaceFromPalette(*b, palette, 5, 5);
    ASSERT_TRUE(r.Placed()) << r.message;
    const std::vector<std::int32_t> ids = Ids(5, 5);
    ASSERT_FALSE(ids.empty());
    EXPECT_EQ(ids.front(), kCarrier);
    // The carrier's mounted weapons come right behind it, each its own record.
    const UnitNode* carrier = Type(kCarrier);
    std::size_t mounted = 0;
    for (const auto& w : *carrier->MountedWeapons()) {
        ++mounted;
        ASSERT_GT(ids.size(), mounted);
        EXPECT_EQ(ids[mounted], w->Id());
    }
    EXPECT_EQ(std::vector<std::int32_t>(ids.begin() + 1 + static_cast<std::ptrdiff_t>(mounted),
                                        ids.end()),
              (std::vector<std::int32_t>{kLieutenant, 127, 128, 129, 130}));
    EXPECT_EQ(r.indexes.size(), ids.size());
    EXPECT_EQ(palette.Selected()->Id(), kSecondCarrier);
}

TEST_F(UnitsTest, ASquadTakesItsWeaponsButNotTheNextSquad) {
    ListPalette palette(*b);
    palette.Select(kRifleSquad);
    UnitPlacement placement;
    placement.placeOnGround = true;
    ASSERT_TRUE(placement.PlaceFromPalette(*b, palette, 5, 5).Placed());
    EXPECT_EQ(Ids(5, 5), (std::vector<std::int32_t>{kRifleSquad, kRifle, kLightMg, kRocket}));
    EXPECT_EQ(palette.Selected()->Id(), kSecondSquad);
    // Men placed with the place-on-ground byte on start on the ground; their weapons do not.
    const UnitStack& s = b->StackAt(5, 5);
    EXPECT_TRUE(ScenarioState::NodeAt(s, 1)->value.HasStatus(UnitStatus::kOnGround));
    EXPECT_EQ(ScenarioState::NodeAt(s, 2)->value.SelectedLoad(), 0);
}

TEST_F(UnitsTest, RefusalsPlaceNothingAndKeepThePaletteSelection) {
    const struct {
        const char* name;
        std::int32_t select; // 0: a formation (no unit)
        std::initializer_list<std::int32_t> inHex;
        bool enemyWreck;
        std::int32_t stackingMax;
        std::int32_t x;
        const char* message;
    } cases[] = {
        {"formation item", 0, {}, false, 40, 5, "Invalid Unit"},
        {"aircraft", kAircraft, {}, false, 40, 5, "Aircraft cannot be placed on map"},
        {"enemy squad",
         kRifleSquad,
         {kEnemySquad},
         false,
         40,
         5,
         "Cannot mix units from different sides in same hex"},
        // The side rule comes before the stacking rule.
        {"enemy squad over the limit",
         kRifleSquad,
         {kEnemySquad},
         false,
         1,
         5,
         "Cannot mix units from different sides in same hex"},
        {"over the limit",
         kRifleSquad,
         {kSecondSquad},
         false,
         12,
         5,
         "Placement exceeds maximum stack limitation"},
        {"helicopter over a helicopter",
         kHelicopter,
         {kHelicopter},
         false,
         40,
         5,
         "Cannot fly into hex containing flying aircraft"},
        {"enemy weapons only", kRifleSquad, {160}, false, 40, 5, ""},
        {"enemy wreck only", kRifleSquad, {}, true, 40, 5, ""},
        {"exit hex over the limit", kRifleSquad, {kSecondSquad}, false, 12, 0, ""},
    };
    for (const auto& c : cases) {
        SetUp();
        b->params.SetValue(Param::kStackingMax, c.stackingMax);
        const std::int32_t y = 5;
        for (const std::int32_t id : c.inHex)
            Put(c.x, y, id);
        if (c.enemyWreck) {
            Put(c.x, y, 245); // the enemy's heavy tank, wrecked
            b->StackAt(c.x, y).Head()->value.SetStatus(UnitStatus::kDestroyed);
        }
        ASSERT_EQ(b->IsExitHex(c.x, y), c.x == 0) << c.name;
        const std::vector<std::int32_t> before = Ids(c.x, y);
        ListPalette palette(*b);
        if (c.select)
            palette.Select(c.select);
        else
            palette.SelectNothing();
        const OobNode* selected = palette.Selected();
        UnitPlacement placement;
        const UnitPlacement::Result r = placement.PlaceFromPalette(*b, palette, c.x, y);
        EXPECT_EQ(r.message, c.message) << c.name;
        if (r.Placed()) {
            EXPECT_GT(Ids(c.x, y).size(), before.size()) << c.name;
        } else {
            EXPECT_EQ(Ids(c.x, y), before) << c.name;
            EXPECT_EQ(palette.Selected(), selected) << c.name;
            EXPECT_TRUE(r.indexes.empty()) << c.name;
        }
    }
}

TEST(IsAttachedFollower, OnlyCarriedUnitsRightBehindInTheSameFormation) {
    UnitsTest::Demo demo;
    PhaseControl& b = *demo.battle;
    const auto t = [&](std::int32_t id) { return b.oob.FindNode(id); };
    const struct {
        std::int32_t placed, candidate;
        bool follows;
    } cases[] = {
        {kTruck, kGunCrew, true},
        {kTruck, kCarbine, true},           // past the crew and the gun, all carried
        {kCarrier, kSecondCarrier, false},  // a vehicle it cannot carry
        {kCarrier, 132, false},             // behind the second carrier
        {kGunCrew, kHowitzer, true},        // men carry weapons
        {kGunCrew, kTruck, false},          // before it in the formation
        {kRifleSquad, kSecondSquad, false}, // squads carry no squads
        {kRifleSquad, 16, false},           // a weapon behind another squad
        {kTruck, kRifleSquad, false},       // another formation
    };
    for (const auto& c : cases)
        EXPECT_EQ(ScenarioState::IsAttachedFollower(t(c.placed), t(c.candidate)), c.follows)
            << c.placed << " then " << c.candidate;
    // A unit without a parent formation follows nobody and is followed by nobody.
    OrderOfBattle& oob = b.oob;
    const OobNode* top = oob.TopNodes().Head()->value.get();
    EXPECT_FALSE(ScenarioState::IsAttachedFollower(top, t(kGunCrew)));
    EXPECT_FALSE(ScenarioState::IsAttachedFollower(nullptr, t(kGunCrew)));
}

TEST_F(UnitsTest, TheHeldUnitsAreThoseOfStacksReinforcementsAndSupport) {
    Put(3, 3, kTruck);
    Put(3, 3, kGunCrew); // carried by the truck
    ReinforcementEntry r;
    r.group.units.Append(PlacedUnit::PlacedUnitOfType(Type(kRifleSquad)));
    b->reinforcements.Append(r);
    SupportEntry e;
    e.type = Type(kAircraft);
    e.number = 2;
    b->support.Append(e);
    const HeldUnitSet held = HeldUnits(*b);
    EXPECT_EQ(held.size(), 4u);
    for (const std::int32_t id : {kTruck, kGunCrew, kRifleSquad, kAircraft})
        EXPECT_TRUE(held.contains(b->oob.FindNode(id))) << id;
    const std::vector<const OobNode*> available = AvailableUnits(*b);
    for (const OobNode* n : available)
        EXPECT_FALSE(held.contains(n));
    EXPECT_EQ(std::find(available.begin(), available.end(), b->oob.FindNode(kHowitzer)) !=
                  available.end(),
              true);
}

TEST_F(UnitsTest, HeldUnitsAreFoundAlsoWhenTheIdsAreSparseOrRepeated) {
    Put(3, 3, kTruck);
    Put(3, 3, kGunCrew);
    const std::vector<const OobNode*> dense = AvailableUnits(*b);
    const UnitNode* truck = Type(kTruck);
    const UnitNode* crew = Type(kGunCrew);
    const UnitNode* carbine = Type(kCarbine);
    OobNode* howitzer = b->oob.FindNode(kHowitzer);
    // A huge id, then an id given twice: the lookup by id gives way to the sorted list.
    for (const std::int32_t id : {2000000000, kTruck}) {
        howitzer->SetId(id);
        const HeldUnitSet held = HeldUnits(*b);
        EXPECT_EQ(held.size(), 2u) << id;
        EXPECT_TRUE(held.contains(truck)) << id;
        EXPECT_TRUE(held.contains(crew)) << id;
        EXPECT_FALSE(held.contains(carbine)) << id;
        EXPECT_FALSE(held.contains(howitzer)) << id;
        EXPECT_EQ(AvailableUnits(*b), dense) << id;
    }
}

TEST_F(UnitsTest, AMoveIntoTheOtherSidesCombatUnitsIsRefused) {
    Put(4, 4, kRifleSquad);
    Put(5, 4, kEnemySquad);
    Put(6, 4, 160); // an enemy weapon alone
    Put(7, 4, kSecondSquad);
    EXPECT_EQ(UnitPlacement::CheckMove(*b, 4, 4, 5, 4),
              "Cannot mix units from different sides in same hex");
    EXPECT_EQ(UnitPlacement::CheckMove(*b, 4, 4, 6, 4), "");
    EXPECT_EQ(UnitPlacement::CheckMove(*b, 4, 4, 7, 4), "");
    EXPECT_EQ(UnitPlacement::CheckMove(*b, 4, 4, 8, 4), "");
}

} // namespace
