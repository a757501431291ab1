#pragma once
// Short battle scripts for the tests of orders: a battle object of the most derived rules
// layer so far, unit types built in memory, hand-made maps, and a driver that plays orders
// the way the game's frame does (after a move: mines, then opportunity fire, then the undo
// record is dropped; at a phase's end: advance and begin the next phase). The mine and
// opportunity-fire steps run once the battle object has them.

#include <gtest/gtest.h>

#include <cstdint>
#include <initializer_list>
#include <memory>
#include <string>
#include <vector>

#include "common/HexMap.h"
#include "common/LeaderNode.h"
#include "common/LoadRecord.h"
#include "common/Random.h"
#include "common/SeedSource.h"
#include "common/SquadNode.h"
#include "common/VehicleNode.h"
#include "common/VehicleRecord.h"
#include "common/WeaponNode.h"
#include "common/WeaponRecord.h"
#include "rules/FireCombat.h"
#include "tests/rules/StackHelpers.h"
#include "tests/support/FogAnswered.h"
#include "tests/support/ScriptedRandom.h"

namespace battle_script {

// The most derived rules layer so far, with fog of war answered by the test.
using Battle = test_support::FogAnswered<FireCombat>;

// A generator that gives the scripted values in order and counts the draws; once the
// script runs out the test fails and 0.5 is given.
using DrawScript = test_support::StrictScriptedRandom;

// Plays orders as the frame does.
template <class B>
class Driver {
public:
    explicit Driver(B& battle) : b_(battle) {}

    std::string Move(std::int32_t x1, std::int32_t y1, std::int32_t x2, std::int32_t y2,
                     std::vector<int> positions) {
        positions.resize(64, 0);
        int count = CountOf(positions);
        String result;
        b_.MoveUnits(result, x1, y1, x2, y2, positions.data(), count);
        if (result.IsEmpty())
            AfterMove(x2, y2, positions.data(), count);
        return result.c_str();
    }

    // Validation, then resolution, as the frame's fire command.
    std::string Fire(std::int32_t x1, std::int32_t y1, std::int32_t x2, std::int32_t y2,
                     std::vector<int> positions) {
        const int count = static_cast<int>(positions.size());
        String result;
        b_.ValidateFire(result, positions.data(), count, x1, y1, x2, y2);
        if (!result.IsEmpty())
            return "refused: " + std::string(result.c_str());
        b_.Fire(result, x1, y1, x2, y2, positions.data(), count);
        return result.c_str();
    }

    // The hook of the hazards that follow a move; it does what the battle object offers.
    void AfterMove(std::int32_t x, std::int32_t y, int* positions, int count) {
        if constexpr (requires(B & b, String & s) {
                          b.MinesTriggered(positions, count, x, y);
                          b.ResolveMines(s, positions, count, x, y);
                      }) {
            if (b_.MinesTriggered(positions, count, x, y)) {
                String text;
                b_.ResolveMines(text, positions, count, x, y);
            }
        }
        if constexpr (requires(B & b, String & s, int& r) {
                          b.CheckAfterMove(x, y);
                          b.ResolvePendingFire(s, r);
                      }) {
            if (b_.CheckAfterMove(x, y)) {
                String text;
                int radius = 0;
                b_.ResolvePendingFire(text, radius);
            }
        }
        HexList changed;
        b_.ChangedHexes(changed);
        b_.Clear();
    }

    // The phase ends: advance, then begin the next one; false when the turn limit is passed
    // (the battle is over and no phase begins).
    bool EndPhase() {
        if constexpr (requires(B & b) { b.AdvancePhase(); }) {
            if (!b_.AdvancePhase())
                return false;
        } else {
            if (!b_.NextPhase(0, b_.params[Param::kTurnDelta]))
                return false;
        }
        String text;
        std::vector<std::int32_t> arrived, released;
        HexList hexes;
        b_.BeginPhase(text, arrived, released, hexes);
        return true;
    }

private:
    static int CountOf(const std::vector<int>& positions) {
        int n = 0;
        while (n < static_cast<int>(positions.size()) && positions[static_cast<std::size_t>(n)])
            ++n;
        return n;
    }
    B& b_;
};

constexpr std::int32_t kAmerican = 15; // side 0
constexpr std::int32_t kGerman = 0;    // side 1

// Unit types of both sides and a battle on an open map.
class Fixture : public ::testing::Test {
public:
    using Node = UnitStack::Node;

    Fixture() : drive(b), seeds(ScopedSeedProvider::Counting(7)) {
        rifle.lethality = 10;
        rifle.penetration = 1;
        rifle.effectiveRange = 6;
        rifleRecord.crew = 1;
        rifleRecord.name = "Rifle";
        rifleRecord.reliability = 4;
        rifleRecord.loads.Append(rifle);
        mortarShell.lethality = 20;
        mortarShell.penetration = 2;
        mortarShell.effectiveRange = 20;
        mortarShell.minimumRange = 2;
        mortarShell.flags = LoadFlags::kIndirectFire;
        mortarRecord.crew = 2;
        mortarRecord.name = "Mortar";
        mortarRecord.flags = WeaponFlags::kIndirectFire;
        mortarRecord.loads.Append(mortarShell);
        grenadeRecord.crew = 1; // no lethal load: a light piece
        grenadeRecord.name = "Grenade";
        skisRecord.crew = 1;
        skisRecord.flags = WeaponFlags::kSkis;
        skisRecord.name = "Skis";
        tankShell.lethality = 100;
        tankShell.penetration = 40;
        tankShell.effectiveRange = 10;
        tankShell.flags = LoadFlags::kVehicleTargetsOnly;
        tankGunRecord.crew = 1;
        tankGunRecord.flags = WeaponFlags::kOnVehicle;
        tankGunRecord.name = "Tank Gun";
        tankGunRecord.reliability = 4;
        tankGunRecord.loads.Append(tankShell);
        gunShell = tankShell;
        gunShell.flags = 0;
        atGunRecord.crew = 4;
        atGunRecord.flags = WeaponFlags::kTowedGun;
        atGunRecord.name = "AT Gun";
        atGunRecord.loads.Append(gunShell);
        truckRecord.crew = 2;
        truckRecord.speed = 12;
        truckRecord.capacity = 12;
        truckRecord.stacking = 2;
        truckRecord.flags = VehicleFlags::kCarriesArtillery;
        truckRecord.name = "Truck";
        tankRecord.armor = 30;
        tankRecord.crew = 4;
        tankRecord.speed = 12;
        tankRecord.stacking = 3;
        tankRecord.flags = VehicleFlags::kTracked;
        tankRecord.name = "Tank";
        tankRecord.weapons.Append(tankGunRecord);
        for (int side = 0; side < 2; ++side) {
            const std::int32_t nation = side == 0 ? kAmerican : kGerman;
            squad[side] = std::make_unique<SquadNode>(nation, nullptr);
            squad[side]->SetStrength(6);
            squad[side]->SetQuality(4);
            squad[side]->SetName("Squad");
            leader[side] = std::make_unique<LeaderNode>(nation, nullptr);
            leader[side]->SetName("Leader");
            truck[side] = MakeVehicle(nation, truckRecord);
            tank[side] = MakeVehicle(nation, tankRecord);
            tankGun[side] = MakeWeapon(nation, tankGunRecord);
            rifleType[side] = MakeWeapon(nation, rifleRecord);
        }
        mortar = MakeWeapon(kAmerican, mortarRecord);
        grenade = MakeWeapon(kAmerican, grenadeRecord);
        skis = MakeWeapon(kAmerican, skisRecord);
        atGun = MakeWeapon(kAmerican, atGunRecord);
        NewMap(8, 8);
    }

    // A fresh open map of clear terrain at level 0, every grid sized to it; infantry pays 4
    // a clear hex of its 24, vehicles 2 of their allowance.
    void NewMap(std::int32_t width, std::int32_t height) {
        b.map = HexMap(width, height);
        ASSERT_TRUE(b.LoadData());
        b.params = ParameterData();
        b.groundConditions = 0;
        for (int t = 0; t < Param::kTerrainCount; ++t) {
            b.params.SetValue(Param::kInfantryTerrainCost + t, 4);
            b.params.SetValue(Param::kWheeledTerrainCost + t, 2);
            b.params.SetValue(Param::kTrackedTerrainCost + t, 2);
        }
        b.turn.side = 0;
    }

    Node* Place(std::int32_t x, std::int32_t y, const UnitNode* type, std::int32_t strength = -1,
                std::uint32_t status = 0) {
        return rules_test::PlaceUnit(b, x, y, type, strength, status);
    }
    std::vector<std::string> Contents(std::int32_t x, std::int32_t y) {
        return rules_test::StackContents(b, x, y);
    }
    static std::unique_ptr<VehicleNode> MakeVehicle(std::int32_t nation,
                                                    const VehicleRecord& record) {
        return rules_test::MakeVehicle(nation, record);
    }
    static std::unique_ptr<WeaponNode> MakeWeapon(std::int32_t nation, const WeaponRecord& record) {
        return rules_test::MakeWeapon(nation, record);
    }

    LoadRecord rifle, mortarShell, tankShell, gunShell;
    WeaponRecord rifleRecord, mortarRecord, grenadeRecord, skisRecord, tankGunRecord, atGunRecord;
    VehicleRecord truckRecord, tankRecord;
    std::unique_ptr<SquadNode> squad[2];
    std::unique_ptr<LeaderNode> leader[2];
    std::unique_ptr<VehicleNode> truck[2], tank[2];
    std::unique_ptr<WeaponNode> tankGun[2], rifleType[2];
    std::unique_ptr<WeaponNode> mortar, grenade, skis, atGun;

    Battle b;
    Driver<Battle> drive;
    ScopedSeedProvider seeds;
};

} // namespace battle_script
