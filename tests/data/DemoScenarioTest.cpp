// The demo scenario read record by record with the model's record readers, checked for
// what a player would notice: both sides on the map, stacks in a legal order, every unit
// bound to the unit database, the objectives and the scheduled events.
#include <gtest/gtest.h>

#include <fstream>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "common/AiWaypoint.h"
#include "common/GameTables.h"
#include "common/HexMap.h"
#include "common/ObjectiveCell.h"
#include "common/OrderOfBattle.h"
#include "common/PlacedUnit.h"
#include "common/ReinforcementEntry.h"
#include "common/ReleaseEntry.h"
#include "common/RuleParams.h"
#include "common/SupportEntry.h"
#include "common/UnitDatabase.h"
#include "common/UnitNode.h"
#include "common/VehicleRecord.h"
#include "common/WeaponRecord.h"
#include "common/WithdrawalEntry.h"

namespace {

const std::string kRunDir = std::string(KV_BUILD_DIR) + "/run";

// What the scenario file holds, read with the record readers of the model.
struct ScenarioFile {
    int version = 0;
    std::string title, mapPath, oobPath, pdtPath;
    std::int32_t lastTurn = 0;
    std::int32_t allowances[5] = {}; // smoke 0, smoke 1, berserk, illumination 0, 1
    // Keyed by hex. Each vector keeps the order of the records in the file, and the stack-order
    // test depends on it.
    std::map<std::pair<int, int>, std::vector<PlacedUnit>> stacks;
    std::vector<int> objectiveKinds;
    // Records seen for each tag. Looking up a tag that never occurred through operator[] gives 0,
    // so the event test can ask for any tag.
    std::map<int, int> tagCounts;
    std::vector<std::int32_t> supportTypes;
    std::vector<PlacedUnit> reinforcementUnits;
    std::string author;
    std::vector<std::string> description;
};

class DemoScenario : public ::testing::Test {
protected:
    // The order matters: the order of battle needs the unit database, and the scenario's records
    // look units up in the order of battle and check their hexes against the map. GoogleTest makes
    // a new fixture for each test, so all of this is read again each time.
    void SetUp() override {
        UnitDatabase database;
        database.ReadFiles(kRunDir);
        oob_ = std::make_unique<OrderOfBattle>(std::move(database));
        std::ifstream oobFile(kRunDir + "/demo.oob");
        ASSERT_TRUE(oob_->Read(oobFile));
        std::ifstream mapFile(kRunDir + "/demo.map");
        ASSERT_TRUE(map_.Read(mapFile));
        std::ifstream in(kRunDir + "/demo.scn");
        ASSERT_TRUE(in);
        ASSERT_TRUE(ReadScenario(in)) << "stopped after tag counts " << file_.tagCounts.size();
    }

    // Reads by position, so each header value has to be taken in file order even when nothing uses
    // it afterwards. Returns false at the first record that cannot be read or lies off the map.
    bool ReadScenario(std::istream& in) {
        std::string line;
        in >> file_.version;
        // The extraction above stops before the line end. This call takes the remainder of that
        // line; without it the title would come out empty.
        std::getline(in, line);
        std::getline(in, file_.title);
        std::int32_t date[5], side, turn, finalTurn;
        for (std::int32_t& v : date)
            in >> v;
        in >> side >> turn >> file_.lastTurn >> finalTurn;
        // Passes over 4 + 16 = 20 numbers, reusing side as a place to drop them.
        for (int i = 0; i < 4 + 16; ++i)
            in >> side; // victory levels and losses
        std::int32_t victorySide, visibility, conditions, soundSet;
        std::uint32_t options;
        in >> victorySide >> options >> visibility >> conditions >> soundSet;
        for (std::int32_t& v : file_.allowances)
            in >> v;
        // Clears the end of the last number line, so that the next three calls get the three file
        // names.
        std::getline(in, line);
        std::getline(in, file_.mapPath);
        std::getline(in, file_.oobPath);
        std::getline(in, file_.pdtPath);
        // One check covers the whole header, because a stream that has failed stays failed through
        // the later reads.
        if (!in)
            return false;
        int tag = 0;
        // Tag 0 closes the list of records; the number in front of each record chooses its layout.
        while (in >> tag && tag != 0) {
            // Counted before the record is read, so the tag of a record that fails is included in
            // the message from SetUp.
            ++file_.tagCounts[tag];
            int x = 0, y = 0;
            switch (tag) {
            case 1: {
                PlacedUnit unit;
                // The tests run left to right: the hex is read and checked first, and the unit is
                // read only when the hex is on the map.
                if (!(in >> x >> y) || !map_.Contains(x, y) || !unit.Read(in, *oob_, true))
                    return false;
                file_.stacks[{x, y}].push_back(unit);
                break;
            }
            case 2: {
                ObjectiveCell objective;
                if (!(in >> x >> y) || !map_.Contains(x, y) || !objective.Read(in, true))
                    return false;
                file_.objectiveKinds.push_back(objective.kind);
                break;
            }
            case 4:
            case 10:
            // Tags 4, 10 and 16 share one layout, a hex and a value. The value is read to reach
            // the next record and is not kept.
            case 16: {
                std::int64_t value = 0;
                if (!(in >> x >> y >> value) || !map_.Contains(x, y))
                    return false;
                break;
            }
            case 7: {
                ReleaseEntry entry;
                if (!entry.Read(in, *oob_))
                    return false;
                break;
            }
            case 9: {
                ReinforcementEntry entry;
                if (!entry.Read(in, *oob_, true))
                    return false;
                // Flattens the group into one list, so that its units take part in the placed-once
                // test.
                for (const PlacedUnit& unit : entry.group.units)
                    file_.reinforcementUnits.push_back(unit);
                break;
            }
            case 11: {
                SupportEntry entry;
                if (!entry.Read(in, *oob_))
                    return false;
                // Keeps the unit's id, so support units can be checked for double use together
                // with those on the map.
                file_.supportTypes.push_back(entry.type->Id());
                break;
            }
            case 12: {
                AiWaypoint waypoint;
                // A waypoint has to lead to a formation; one that reads well but leaves the
                // pointer null is refused.
                if (!waypoint.Read(in, *oob_) || waypoint.formation == nullptr)
                    return false;
                break;
            }
            case 13: {
                WithdrawalEntry entry;
                if (!entry.Read(in, *oob_))
                    return false;
                break;
            }
            // The length of an unknown record cannot be told, so it cannot be skipped and reading
            // stops here.
            default:
                return false;
            }
        }
        if (tag != 0)
            return false;
        // Takes the rest of the line holding the closing 0. The author is the next line, and
        // everything after it is description.
        std::getline(in, line);
        std::getline(in, file_.author);
        while (std::getline(in, line))
            file_.description.push_back(line);
        return true;
    }

    // Declared before file_, so it is destroyed after it; the units kept in file_ were read
    // against this order of battle.
    std::unique_ptr<OrderOfBattle> oob_;
    HexMap map_;
    ScenarioFile file_;
};

// With kind 3 for weapons and 0 for vehicles, the stack test treats every other kind as men.
bool IsWeapon(const PlacedUnit& u) {
    return u.type->Kind() == 3;
}
bool IsVehicle(const PlacedUnit& u) {
    return u.type->Kind() == 0;
}

} // namespace

TEST_F(DemoScenario, HeaderNamesTheDemoFilesAndAboutTwelveTurns) {
    EXPECT_EQ(file_.version, 7);
    EXPECT_FALSE(file_.title.empty());
    EXPECT_EQ(file_.mapPath, "demo.map");
    EXPECT_EQ(file_.oobPath, "demo.oob");
    EXPECT_EQ(file_.pdtPath, "demo.pdt");
    EXPECT_GE(file_.lastTurn, 10);
    EXPECT_LE(file_.lastTurn, 15);
    EXPECT_GT(file_.allowances[0], 0); // smoke
    EXPECT_GT(file_.allowances[3], 0); // illumination
    EXPECT_FALSE(file_.author.empty());
    EXPECT_GE(file_.description.size(), 2u);
}

TEST_F(DemoScenario, BothSidesHaveUnitsOnTheMap) {
    int stacksOfSide[2] = {};
    for (const auto& [hex, stack] : file_.stacks) {
        std::set<int> sides;
        // A set with one entry means that the whole stack is on one side. It cannot be empty,
        // because a hex enters the map only when a unit is added to it.
        for (const PlacedUnit& u : stack)
            sides.insert(NationSide(u.type->Nation()));
        EXPECT_EQ(sides.size(), 1u) << "mixed hex " << hex.first << "," << hex.second;
        ++stacksOfSide[*sides.begin()];
    }
    EXPECT_GE(stacksOfSide[0], 15);
    EXPECT_GE(stacksOfSide[1], 15);
}

TEST_F(DemoScenario, EveryStackIsInStackOrder) {
    for (const auto& [hex, stack] : file_.stacks) {
        SCOPED_TRACE("hex " + std::to_string(hex.first) + "," + std::to_string(hex.second));
        std::set<std::int32_t> displaySides;
        std::int32_t stackPoints = 0;
        for (std::size_t i = 0; i < stack.size(); ++i) {
            const PlacedUnit& u = stack[i];
            // A unit that something earlier in the stack can carry takes up no display side and
            // adds no stacking points.
            bool carried = false;
            for (std::size_t j = 0; j < i; ++j)
                carried = carried || CanCarry(stack[j].type, u.type);
            if (!carried) {
                EXPECT_TRUE(displaySides.insert(u.displaySide.Value()).second)
                    << "two counters on one side";
                // Vehicles count by their stacking value, men by strength and weapons not at all.
                // Two uncarried squads of strength 6 with a vehicle of stacking 10 make 22, within
                // the limit of 40 checked below.
                if (IsVehicle(u))
                    stackPoints += u.type->VehicleRecord()->stacking;
                else if (!IsWeapon(u))
                    stackPoints += u.type->Strength();
            }
            EXPECT_TRUE(u.facing.IsSingleDirection());
            if (IsWeapon(u)) {
                // A weapon belongs to the nearest unit before it: vehicle weapons to
                // their vehicle, the others to the men who carry them.
                const PlacedUnit* owner = nullptr;
                // The index is compared before it is lowered, so an unsigned j runs from i - 1
                // down to 0 without wrapping. For i = 3 it visits 2, 1, 0 and stops early at the
                // first unit that is not a weapon.
                for (std::size_t j = i; j-- > 0 && owner == nullptr;)
                    if (!IsWeapon(stack[j]))
                        owner = &stack[j];
                // Fails for a weapon at the head of a stack, which has nothing before it to belong
                // to.
                ASSERT_NE(owner, nullptr) << u.type->Name().str() << " has no owner";
                const bool onVehicle = u.type->WeaponRecord()->HasFlag(0x4);
                EXPECT_EQ(IsVehicle(*owner), onVehicle) << u.type->Name().str();
            } else if (IsVehicle(u)) {
                const VehicleRecord* record = u.type->VehicleRecord();
                EXPECT_EQ(map_.TerrainAt(hex.first, hex.second) == 1, record->HasFlag(0x8))
                    << "boats on water, vehicles on land";
                std::int32_t riders = 0;
                // Adds up the men between this vehicle and the next one, passing over weapons. A
                // squad of 6, a weapon and a man of strength 1 make 7 riders.
                for (std::size_t j = i + 1; j < stack.size() && !IsVehicle(stack[j]); ++j)
                    if (!IsWeapon(stack[j]))
                        riders += stack[j].strength;
                EXPECT_LE(riders, record->capacity);
            } else {
                // The men can carry their weapons without dropping any.
                std::int32_t weight = 0;
                // Covers just the weapons directly behind these men, up to the next unit that is
                // not a weapon. Two weapons with a crew of 2 weigh 2 * 2 = 4; a weapon without a
                // lethal load, such as a radio, weighs nothing.
                for (std::size_t j = i + 1; j < stack.size() && IsWeapon(stack[j]); ++j) {
                    const WeaponRecord* w = stack[j].type->WeaponRecord();
                    if (!w->LacksLethalLoad())
                        weight += stack[j].strength * w->crew;
                }
                // A unit of kind 1 may carry as much weight as it has strength; a unit of another
                // kind, such as a leader, may carry 1.
                EXPECT_LE(weight, u.type->Kind() == 1 ? u.strength : 1) << u.type->Name().str();
            }
        }
        EXPECT_LE(stackPoints, 40);
    }
}

TEST_F(DemoScenario, EveryUnitIsPlacedOnceAndBoundToTheUnitDatabase) {
    // A multiset keeps repeated ids, so count can show that a unit was placed twice; a plain set
    // would hide it.
    std::multiset<std::int32_t> placed;
    for (const auto& [hex, stack] : file_.stacks)
        for (const PlacedUnit& u : stack)
            placed.insert(u.type->Id());
    for (const PlacedUnit& u : file_.reinforcementUnits)
        placed.insert(u.type->Id());
    for (std::int32_t id : file_.supportTypes)
        placed.insert(id);
    for (std::int32_t id : placed) {
        EXPECT_EQ(placed.count(id), 1u) << "unit " << id << " placed twice";
        const UnitNode* unit = oob_->FindNode(id)->AsUnit();
        ASSERT_NE(unit, nullptr);
        // Each equality works both ways: a weapon must have a weapon record and nothing else may
        // have one. The next line asks the same of vehicles.
        EXPECT_EQ(unit->Kind() == 3, unit->WeaponRecord() != nullptr);
        EXPECT_EQ(unit->Kind() == 0, unit->VehicleRecord() != nullptr);
    }
    EXPECT_GE(placed.size(), 200u);
}

TEST_F(DemoScenario, ObjectivesAndEventsAreScheduled) {
    const std::set<int> kinds(file_.objectiveKinds.begin(), file_.objectiveKinds.end());
    EXPECT_EQ(kinds, (std::set<int>{0, 1, 2}));
    EXPECT_GE(file_.tagCounts[9], 1);  // reinforcement
    EXPECT_GE(file_.tagCounts[7], 1);  // release
    EXPECT_GE(file_.tagCounts[13], 1); // withdrawal
    EXPECT_GE(file_.tagCounts[11], 2); // air and artillery support
    EXPECT_GE(file_.tagCounts[12], 2); // computer-opponent waypoints
    EXPECT_GE(file_.tagCounts[4], 3);  // mines, trench, bunker
    EXPECT_GE(file_.tagCounts[16], 1); // the bunker's facing
    EXPECT_FALSE(file_.reinforcementUnits.empty());
}

// The whole scenario through the battle state's own reader, as the game starts it.
TEST(DemoScenarioThroughBattleState, LoadsThroughTheScenarioReader) {
    UnitDatabase database;
    database.ReadFiles(kRunDir);
    RuleParams state(std::move(database));
    ASSERT_TRUE(state.StartScenarioFile(kRunDir + "/demo.scn", 0));
    EXPECT_EQ(state.map.Width(), 40);
    // Entry 15 + 6 = 21 is the line-of-sight value for trees.
    EXPECT_EQ(state.params[15 + 6], 12); // the demo parameter data, not the defaults
    int stacksOfSide[2] = {};
    std::set<int> kinds;
    for (std::int32_t x = 0; x < state.map.Width(); ++x) {
        for (std::int32_t y = 0; y < state.map.Height(); ++y) {
            // Taken for every hex, including those without an objective, which report -1. That is
            // why the expected set below holds -1 besides 0, 1 and 2.
            kinds.insert(state.objectives.At(x, y).kind);
            const UnitStack& stack = state.StackAt(x, y);
            if (stack.IsEmpty())
                continue;
            // The first unit speaks for the whole stack; the fixture test above checks that sides
            // do not share a hex.
            const PlacedUnit& first = *stack.begin();
            ++stacksOfSide[NationSide(first.type->Nation())];
        }
    }
    EXPECT_GE(stacksOfSide[0], 15);
    EXPECT_GE(stacksOfSide[1], 15);
    EXPECT_EQ(kinds, (std::set<int>{-1, 0, 1, 2}));
    // These counts are exact, so adding or removing an event in the demo scenario means changing
    // them here.
    EXPECT_EQ(state.reinforcements.Count(), 1u);
    EXPECT_EQ(state.releases.Count(), 1u);
    EXPECT_EQ(state.withdrawals.Count(), 1u);
    EXPECT_EQ(state.support.Count(), 3u);
    EXPECT_GE(state.waypoints.Count(), 2u);
    EXPECT_EQ(state.fortificationFacing.At(24, 15), HexsideSet(HexsideSet::NW));
}

TEST(DemoScenarioThroughBattleState, BenchmarkBattleLoadsThroughTheScenarioReader) {
    UnitDatabase database;
    database.ReadFiles(kRunDir);
    RuleParams state(std::move(database));
    ASSERT_TRUE(state.StartScenarioFile(kRunDir + "/valley.scn", 0));
    // The size of the benchmark map at scale 1, the scale the run folder's battle is checked for
    // in DefaultDataTest.cpp.
    EXPECT_EQ(state.map.Width(), 200);
    EXPECT_EQ(state.map.Height(), 100);
}
