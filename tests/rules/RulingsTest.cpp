// What the rules engine rules on small battles where a step of a rule could be read more
// than one way: the line of sight of remote control with tall ground near one end, a unit
// of one movement point, what an assault's losses leave behind, and whom a mine strikes and
// how. One row a battle, each played on a fresh map and read back as a line of text.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "common/HexFeature.h"
#include "common/MapTables.h"
#include "common/ParameterData.h"
#include "tests/rules/WholeBattle.h"

namespace whole_battle {
namespace {

class Rulings : public Fixture {
protected:
    Rulings() {
        droneRecord.crew = 0;
        droneRecord.speed = 12;
        droneRecord.stacking = 1;
        droneRecord.flags = VehicleFlags::kHelicopter | VehicleFlags::kRemoteControl;
        droneRecord.name = "Drone";
        drone = battle_script::Fixture::MakeVehicle(kAmerican, droneRecord);
        drone->SetParent(platoon[0][0].get());
        controlLoad.effectiveRange = 10;
        controlRecord.crew = 1;
        controlRecord.flags = WeaponFlags::kRemoteControl;
        controlRecord.name = "Control";
        controlRecord.loads.Append(controlLoad);
        control = battle_script::Fixture::MakeWeapon(kAmerican, controlRecord);
        control->SetParent(platoon[0][0].get());
        heliRecord = truckRecord;
        heliRecord.flags = VehicleFlags::kHelicopter;
        heliRecord.name = "Helicopter";
        heli = battle_script::Fixture::MakeVehicle(kAmerican, heliRecord);
    }

    // The remote-controlled drone flies at (4, 1), 100 m up; its controller stands four
    // hexes south with a squad, and 30 m of trees grow in `trees`. The drone's move north.
    std::string DroneMovesWithTreesAt(HexPos trees) {
        b->params.SetValue(Param::kFlyingHeight, 100);
        b->params.SetValue(Param::kTerrainHeight + kTerrainTrees, 30);
        b->params.SetValue(Param::kFlyingMoveCost, 1);
        b->map.Cell(trees.x, trees.y).terrain = kTerrainTrees;
        Place(4, 1, drone.get());
        Place(4, 5, squad[0].get());
        Place(4, 5, control.get());
        const std::string refusal = drive.Move(4, 1, 4, 0, {1});
        return refusal.empty() ? "moved" : refusal;
    }

    std::string Statuses(const PlacedUnit& u) {
        std::string s = std::string(u.type->Name().c_str()) + ":" + std::to_string(u.strength);
        if (u.HasStatus(UnitStatus::kPinned))
            s += " pinned";
        if (u.HasStatus(UnitStatus::kDemoralized))
            s += " demoralized";
        if (u.HasStatus(UnitStatus::kDisrupted))
            s += " disrupted";
        if (u.HasStatus(UnitStatus::kDestroyed))
            s += " destroyed";
        return s;
    }
    std::string Stack(std::int32_t x, std::int32_t y) {
        std::string s;
        for (const PlacedUnit& u : b->StackAt(x, y))
            s += (s.empty() ? "" : ", ") + Statuses(u);
        return s;
    }

    // The mines of `features` in (2, 2) strike the selection there.
    std::string MinesStrike(std::uint32_t features, std::vector<int> positions) {
        b->SetHexFeature(2, 2, features);
        String result;
        b->ResolveMines(result, positions.data(), static_cast<int>(positions.size()), 2, 2);
        return std::string(result.c_str()) + " lost: " + Stack(2, 2);
    }

    LoadRecord controlLoad;
    WeaponRecord controlRecord;
    VehicleRecord droneRecord, heliRecord;
    std::unique_ptr<VehicleNode> drone, heli;
    std::unique_ptr<WeaponNode> control;
};

TEST_F(Rulings, EachOnItsOwnBattle) {
    struct Case {
        const char* name;
        double draw; // every draw of the game's generator
        std::function<std::string()> play;
        std::string outcome;
    };
    const Case cases[] = {
        // The drone looks at its controller from its own height: trees beside it are far
        // below the line; trees beside the controller stand in the line as it comes down.
        {"remote control, tall trees beside the flying vehicle", 0.0,
         [&] { return DroneMovesWithTreesAt(HexPos(4, 2)); }, "moved"},
        {"remote control, tall trees beside its controller", 0.0,
         [&] { return DroneMovesWithTreesAt(HexPos(4, 4)); },
         "Vehicle cannot move without remote control"},
        // Two thirds of one point is no point, yet the first hex of a phase is never refused
        // for points: the hex costs one, and the next one is too many.
        {"a squad of one movement point", 0.0,
         [&] {
             b->params.SetValue(Param::kInfantryAllowance, 1);
             Place(3, 4, squad[0].get());
             const std::string first = drive.Move(3, 4, 3, 3, {1});
             const std::string second = drive.Move(3, 3, 3, 2, {1});
             return (first.empty() ? "moved" : first) + ", then " + second;
         },
         "moved, then Movement allowance exceeded"},
        // The attackers take the hex; of what they leave behind the squad without men goes,
        // the wreck stays.
        {"an assault leaves a squad of no men behind", 0.99,
         [&] {
             const HexPos a(3, 3), d(3, 2);
             Place(a.x, a.y, squad[0].get());
             Place(a.x, a.y, squad[0].get());
             Place(a.x, a.y, otherSquad[0].get(), 0);
             b->MakeWreck(Place(a.x, a.y, truck[0].get()));
             Place(d.x, d.y, squad[1].get(), 1);
             int positions[2] = {1, 2};
             String result;
             b->Validate(result, a.x, a.y, positions, 2, d.x, d.y);
             if (!result.IsEmpty())
                 return std::string("refused: ") + result.c_str();
             b->Resolve(result);
             return std::string(result.c_str()) + " left: " + Stack(a.x, a.y);
         },
         "0/1 left: Truck:0 destroyed"},
        // Disrupted on top of pinned or demoralized.
        {"an AP mine strikes a pinned squad", 0.0,
         [&] {
             Place(2, 2, squad[0].get(), -1, UnitStatus::kPinned);
             return MinesStrike(HexFeature::kApMine, {1});
         },
         "1 lost: Squad:5 pinned disrupted"},
        {"an AP mine strikes a demoralized squad", 0.0,
         [&] {
             Place(2, 2, squad[0].get(), -1, UnitStatus::kDemoralized);
             return MinesStrike(HexFeature::kApMine, {1});
         },
         "1 lost: Squad:5 demoralized disrupted"},
        // Everything after the victim left at strength 0 goes with it; the wreck stays.
        {"a mine's victim and what is left at strength 0 after it", 0.0,
         [&] {
             Place(2, 2, squad[0].get(), 2);
             Place(2, 2, mortar[0].get(), 0);
             Place(2, 2, otherSquad[0].get(), 0);
             b->MakeWreck(Place(2, 2, truck[0].get()));
             return MinesStrike(HexFeature::kApMine, {1});
         },
         "1 lost: Squad:1 disrupted, Truck:0 destroyed"},
        // A flame mine burns what stands on the ground, a gun as well; the helicopter flies
        // above it.
        {"a flame mine under a gun and a flying helicopter", 0.0,
         [&] {
             Place(2, 2, mortar[0].get(), 2);
             Place(2, 2, heli.get());
             return MinesStrike(HexFeature::kFlameMine, {1, 2});
         },
         "1 lost: Helicopter:2"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        NewMap(8, 8);
        SteadyDraws draws(c.draw);
        ScopedGlobalRandom scoped(draws);
        EXPECT_EQ(c.play(), c.outcome);
    }
}

} // namespace
} // namespace whole_battle
