#pragma once
// A small battle for the report and reinforcement builders: a 6 x 5 map, and an order of
// battle built in memory: an American company (side 0) with a platoon of a squad, a leader
// and a machine gun, and a German company (side 1) with one squad. Fog of war is set by the
// test.

#include <gtest/gtest.h>

#include <memory>

#include "common/FormationNode.h"
#include "common/LeaderNode.h"
#include "common/SquadNode.h"
#include "common/WeaponNode.h"
#include "common/WeaponRecord.h"
#include "rules/PhaseControl.h"
#include "tests/support/FogAnswered.h"

class ShellBattleFixture : public ::testing::Test {
protected:
    static constexpr std::int32_t kAmerican = 15; // side 0, "Allied"
    static constexpr std::int32_t kGerman = 0;    // side 1, "Axis"

    ShellBattleFixture() {
        b.map = HexMap(6, 5);
        EXPECT_TRUE(b.LoadData());
        company = AddTop(kAmerican, "A Company", OobLevel::kCompany, 1);
        platoon = AddChild<FormationNode>(company, "1st Platoon", 2, OobLevel::kPlatoon);
        squad = AddChild<SquadNode>(platoon, "Rifle Squad", 3);
        squad->SetStrength(9);
        leader = AddChild<LeaderNode>(platoon, "Lt Smith", 4);
        mgRecord.name = "MG";
        mgRecord.crew = 2;
        mg = AddChild<WeaponNode>(platoon, "MG", 5);
        mg->SetWeaponRecord(&mgRecord);
        mg->SetStrength(1);
        kompanie = AddTop(kGerman, "2. Kompanie", OobLevel::kCompany, 6);
        gruppe = AddChild<SquadNode>(kompanie, "Gruppe", 7);
        gruppe->SetStrength(8);
        b.turn.date = GameDate(1944, 6, 6, 8, 0);
    }

    FormationNode* AddTop(std::int32_t nation, const char* name, std::int32_t level,
                          std::int32_t id) {
        auto node = std::make_unique<FormationNode>(nation, nullptr, level);
        node->SetName(name);
        node->SetId(id);
        FormationNode* raw = node.get();
        b.oob.TopNodes().Append(std::move(node));
        return raw;
    }
    template <class T, class... Extra>
    T* AddChild(FormationNode* parent, const char* name, std::int32_t id, Extra... extra) {
        auto node = std::make_unique<T>(parent->Nation(), parent, extra...);
        node->SetName(name);
        node->SetId(id);
        T* raw = node.get();
        parent->Children().Append(std::move(node));
        return raw;
    }
    PlacedUnit Unit(const UnitNode* type, std::int32_t strength = -1) {
        PlacedUnit u = PlacedUnit::PlacedUnitOfType(type);
        if (strength >= 0)
            u.strength = strength;
        return u;
    }

    test_support::FogAnswered<PhaseControl> b;
    WeaponRecord mgRecord;
    FormationNode* company = nullptr;
    FormationNode* platoon = nullptr;
    SquadNode* squad = nullptr;
    LeaderNode* leader = nullptr;
    WeaponNode* mg = nullptr;
    FormationNode* kompanie = nullptr;
    SquadNode* gruppe = nullptr;
};
