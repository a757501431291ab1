#pragma once
// Battle scripts on the whole rules engine: the battle object up to movement paths, unit
// types of both sides in a small order of battle (a company of two platoons a side), an
// open map, and the driver that plays orders as the frame does.

#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "common/FormationNode.h"
#include "common/HexGeometry.h"
#include "common/Random.h"
#include "common/SeedSource.h"
#include "rules/MovePath.h"
#include "tests/rules/BattleScript.h"
#include "tests/support/FogAnswered.h"
#include "tests/support/ScriptedRandom.h"

namespace whole_battle {

using battle_script::kAmerican;
using battle_script::kGerman;

// The whole rules engine, with fog of war answered by the test.
using FullBattle = test_support::FogAnswered<MovePath>;

// Every draw gives the same value.
using SteadyDraws = test_support::ScriptedRandom;

class Fixture : public ::testing::Test {
public:
    using Node = UnitStack::Node;

    Fixture()
        : seeds(ScopedSeedProvider::Counting(11)), b(std::make_unique<FullBattle>()), drive(*b) {
        rifle.lethality = 10;
        rifle.penetration = 1;
        rifle.effectiveRange = 6;
        rifleRecord.crew = 1;
        rifleRecord.assault = 5;
        rifleRecord.reliability = 4;
        rifleRecord.name = "Rifle";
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
        motivatorRecord.crew = 0;
        motivatorRecord.flags = WeaponFlags::kMotivator;
        motivatorRecord.name = "Banner";
        truckRecord.crew = 2;
        truckRecord.speed = 12;
        truckRecord.capacity = 12;
        truckRecord.stacking = 2;
        truckRecord.name = "Truck";
        tankRecord.armor = 30;
        tankRecord.crew = 4;
        tankRecord.speed = 12;
        tankRecord.stacking = 3;
        tankRecord.flags = VehicleFlags::kTracked;
        tankRecord.name = "Tank";
        for (int side = 0; side < 2; ++side) {
            const std::int32_t nation = side == 0 ? kAmerican : kGerman;
            company[side] = std::make_unique<FormationNode>(nation, nullptr, OobLevel::kCompany);
            for (int p = 0; p < 2; ++p)
                platoon[side][p] = std::make_unique<FormationNode>(nation, company[side].get(),
                                                                   OobLevel::kPlatoon);
            squad[side] = MakeSquad(nation, platoon[side][0].get());
            otherSquad[side] = MakeSquad(nation, platoon[side][1].get());
            leader[side] = std::make_unique<LeaderNode>(nation, platoon[side][0].get());
            leader[side]->SetQuality(4);
            leader[side]->SetName("Leader");
            captain[side] = std::make_unique<LeaderNode>(nation, company[side].get());
            captain[side]->SetQuality(5);
            captain[side]->SetName("Captain");
            truck[side] = battle_script::Fixture::MakeVehicle(nation, truckRecord);
            tank[side] = battle_script::Fixture::MakeVehicle(nation, tankRecord);
            rifleType[side] = battle_script::Fixture::MakeWeapon(nation, rifleRecord);
            mortar[side] = battle_script::Fixture::MakeWeapon(nation, mortarRecord);
            motivator[side] = battle_script::Fixture::MakeWeapon(nation, motivatorRecord);
        }
        NewMap(8, 8);
    }

    static std::unique_ptr<SquadNode> MakeSquad(std::int32_t nation, OobNode* parent) {
        auto s = std::make_unique<SquadNode>(nation, parent);
        s->SetStrength(6);
        s->SetQuality(4);
        s->SetName("Squad");
        return s;
    }

    // A fresh open map of clear terrain at level 0; infantry pays 4 a hex of its 24.
    void NewMap(std::int32_t width, std::int32_t height) {
        b->map = HexMap(width, height);
        ASSERT_TRUE(b->LoadData());
        b->params = ParameterData();
        for (int t = 0; t < Param::kTerrainCount; ++t) {
            b->params.SetValue(Param::kInfantryTerrainCost + t, 4);
            b->params.SetValue(Param::kWheeledTerrainCost + t, 2);
            b->params.SetValue(Param::kTrackedTerrainCost + t, 2);
        }
        b->turn.side = 0;
    }

    Node* Place(std::int32_t x, std::int32_t y, const UnitNode* type, std::int32_t strength = -1,
                std::uint32_t status = 0) {
        PlacedUnit u = PlacedUnit::PlacedUnitOfType(type);
        if (strength >= 0)
            u.strength = strength;
        u.status = status;
        b->PlaceUnit(u, x, y);
        return b->StackAt(x, y).Tail();
    }

    // The neighbour of (x, y) in a direction (the test keeps it on the map).
    static HexPos Next(std::int32_t x, std::int32_t y, HexsideSet d) {
        HexPos h;
        AdjacentHex(x, y, d, h);
        return h;
    }

    std::vector<std::string> Contents(std::int32_t x, std::int32_t y) {
        std::vector<std::string> out;
        for (const PlacedUnit& u : b->StackAt(x, y))
            out.push_back(std::string(u.type->Name().c_str()) + ":" + std::to_string(u.strength));
        return out;
    }

    LoadRecord rifle, mortarShell;
    WeaponRecord rifleRecord, mortarRecord, motivatorRecord;
    VehicleRecord truckRecord, tankRecord;
    std::unique_ptr<FormationNode> company[2];
    std::unique_ptr<FormationNode> platoon[2][2];
    std::unique_ptr<SquadNode> squad[2], otherSquad[2];
    std::unique_ptr<LeaderNode> leader[2], captain[2];
    std::unique_ptr<VehicleNode> truck[2], tank[2];
    std::unique_ptr<WeaponNode> rifleType[2], mortar[2], motivator[2];

    // The seeds come first: the battle's own generators take theirs when it is made.
    ScopedSeedProvider seeds;
    std::unique_ptr<FullBattle> b;
    battle_script::Driver<FullBattle> drive;
};

} // namespace whole_battle
