#pragma once
// A small battle for the rules tests: an open map of a given size, a handful of unit types
// built in memory, and a battle object whose fog of war the test sets.

#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <vector>

#include "common/LeaderNode.h"
#include "common/LoadRecord.h"
#include "common/Random.h"
#include "common/SquadNode.h"
#include "common/VehicleNode.h"
#include "common/VehicleRecord.h"
#include "common/WeaponNode.h"
#include "common/WeaponRecord.h"
#include "rules/CombatDamage.h"
#include "tests/rules/StackHelpers.h"
#include "tests/support/FogAnswered.h"
#include "tests/support/ScriptedRandom.h"

// The most derived rules layer so far, with fog of war answered by the test.
using TestBattle = test_support::FogAnswered<CombatDamage>;

// A generator that gives scripted values, then repeats the last one.
using ScriptedRandom = test_support::ScriptedRandom;

constexpr std::int32_t kAmerican = 15; // side 0
constexpr std::int32_t kGerman = 0;    // side 1

class RulesFixture : public ::testing::Test {
protected:
    using Node = UnitStack::Node;

    RulesFixture() {
        lethal.lethality = 10;
        mortarRecord.crew = 2;
        mortarRecord.name = "Mortar";
        mortarRecord.loads.Append(lethal);
        mgRecord.crew = 1;
        mgRecord.name = "MG";
        mgRecord.loads.Append(lethal);
        grenadeRecord.crew = 1; // no lethal load: a light piece
        grenadeRecord.name = "Grenade";
        truckRecord.crew = 2;
        truckRecord.speed = 6;
        truckRecord.capacity = 12;
        truckRecord.stacking = 2;
        truckRecord.name = "Truck";
        gliderRecord = truckRecord;
        gliderRecord.crew = 1;
        gliderRecord.speed = 8;
        gliderRecord.flags = VehicleFlags::kGlider;
        gliderRecord.name = "Glider";
        parachuteRecord = gliderRecord;
        parachuteRecord.flags = VehicleFlags::kParachute;
        parachuteRecord.name = "Parachute";
        for (int side = 0; side < 2; ++side) {
            const std::int32_t nation = side == 0 ? kAmerican : kGerman;
            squad[side] = std::make_unique<SquadNode>(nation, nullptr);
            squad[side]->SetStrength(6);
            squad[side]->SetName("Squad");
            leader[side] = std::make_unique<LeaderNode>(nation, nullptr);
            leader[side]->SetName("Leader");
            truck[side] = MakeVehicle(nation, truckRecord);
        }
        glider = MakeVehicle(kAmerican, gliderRecord);
        parachute = MakeVehicle(kAmerican, parachuteRecord);
        mortar = MakeWeapon(kAmerican, mortarRecord);
        mg = MakeWeapon(kAmerican, mgRecord);
        grenade = MakeWeapon(kAmerican, grenadeRecord);
    }

    // A fresh open map of clear terrain at level 0; every grid of every layer sized to it.
    void NewMap(std::int32_t width, std::int32_t height) {
        b.map = HexMap(width, height);
        ASSERT_TRUE(b.LoadData());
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

    LoadRecord lethal;
    WeaponRecord mortarRecord, mgRecord, grenadeRecord;
    VehicleRecord truckRecord, gliderRecord, parachuteRecord;
    std::unique_ptr<SquadNode> squad[2];
    std::unique_ptr<LeaderNode> leader[2];
    std::unique_ptr<VehicleNode> truck[2];
    std::unique_ptr<VehicleNode> glider, parachute;
    std::unique_ptr<WeaponNode> mortar, mg, grenade;

    TestBattle b;
};
