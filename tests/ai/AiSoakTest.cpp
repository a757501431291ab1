// Computer against computer on the demo scenario to the turn limit, for a few fixed seeds
// (one with a side under fog of war).
// After every step: no unit is lost or duplicated, every stack keeps the stack-order
// rules, every stack with units is marked in the stack grid (which the computer's walks
// along the rows pass over unmarked hexes by), and the battle saves and reads back
// identical. The battle ends every time.
#include <gtest/gtest.h>

#include <map>
#include <set>
#include <sstream>
#include <string>

#include "AiTestSupport.h"
#include "common/ProgramSettings.h"
#include "rules/UnitTraits.h"

namespace ai_test {
namespace {

const std::string kRunDir = std::string(KV_BUILD_DIR) + "/run";

using namespace UnitTraits;

// Where each vehicle, squad and leader of the battle is: on the map, exited, waiting (an
// arrived group or a scheduled reinforcement), or lost. A lost unit counts once whether the
// eliminated list holds it, a wreck of it stands on the map, or both (a vehicle destroyed
// by fire leaves a wreck and is listed as eliminated).
std::map<const UnitNode*, int> CountUnits(const AiControl& b) {
    std::map<const UnitNode*, int> n;
    std::set<const UnitNode*> lost;
    auto add = [&](const PlacedUnit& u) {
        if (!u.type || IsWeapon(u))
            return;
        if (u.HasStatus(UnitStatus::kDestroyed))
            lost.insert(u.type);
        else
            ++n[u.type];
    };
    for (const UnitStack& s : b.stacks)
        for (const PlacedUnit& u : s)
            add(u);
    for (const PlacedUnit& u : b.exited)
        add(u);
    for (int side = 0; side < 2; ++side)
        for (const UnitGroup& g : b.arrived[side])
            for (const PlacedUnit& u : g.units)
                add(u);
    for (const ReinforcementEntry& r : b.reinforcements)
        for (const PlacedUnit& u : r.group.units)
            add(u);
    for (const PlacedUnit& u : b.eliminated)
        if (u.type && !IsWeapon(u))
            lost.insert(u.type);
    for (const UnitNode* type : lost)
        ++n[type];
    return n;
}

// The stack-order rules: every facing is one direction, an item without owner stands only
// at the head of its stack, every top-level unit's counter stands at one side of the hex,
// and the live combat units of a hex belong to one side.
std::string StackOrderFault(const AiControl& b) {
    for (std::int32_t x = 0; x < b.Width(); ++x) {
        for (std::int32_t y = 0; y < b.Height(); ++y) {
            const UnitStack& s = b.StackAt(x, y);
            std::set<std::int32_t> sides;
            bool unitSeen = false;
            for (const UnitStack::Node* n = s.Head(); n; n = n->next) {
                const PlacedUnit& u = n->value;
                const std::string where = " in " + std::to_string(x) + "," + std::to_string(y);
                if (!u.facing.IsSingleDirection())
                    return "facing " + std::to_string(u.facing.Value()) + where;
                if (IsWeapon(u)) {
                    if (!unitSeen && n != s.Head() && !IsWeapon(s.Head()->value))
                        return "weapon without owner" + where;
                    continue;
                }
                unitSeen = true;
                if (!ScenarioState::IsCarried(n) && !u.displaySide.IsSingleDirection())
                    return "counter on no side" + where;
                const VehicleRecord* v = VehicleRecordOf(u);
                const bool live = !u.HasStatus(UnitStatus::kDestroyed) && !(v && v->crew == 0);
                if (live)
                    sides.insert(NationSide(NationOf(u)));
            }
            if (sides.size() > 1)
                return "both sides in " + std::to_string(x) + "," + std::to_string(y);
        }
    }
    return "";
}

// The first stack with units that the stack grid has not marked.
std::string UnmarkedStack(const AiControl& b) {
    for (std::int32_t x = 0; x < b.Width(); ++x)
        for (std::int32_t y = 0; y < b.Height(); ++y)
            if (b.HexHasUnits(x, y) && !b.stacks.IsMarked(x, y))
                return "units unmarked in " + std::to_string(x) + "," + std::to_string(y);
    return "";
}

std::string Saved(const AiControl& b) {
    std::ostringstream out;
    EXPECT_TRUE(b.WriteBattle(out));
    return out.str();
}

class DemoSoak : public ::testing::TestWithParam<int> {};

TEST_P(DemoSoak, ComputerAgainstComputerToTheTurnLimit) {
    const int seed = GetParam();
    ProgramSettings::Current().dataFolder = kRunDir.c_str();
    SeedRandom(seed);
    ScopedSeedProvider seeds(ScopedSeedProvider::Counting(seed * 1000));
    AiControl b;
    b.SetDataFolder(kRunDir);
    // The last seed plays side 0 under fog of war.
    const std::uint8_t fog = seed == 4 ? 1 : 0;
    const AiSideControl sides[2] = {{1, fog}, {1, 0}};
    ASSERT_TRUE(b.StartScenarioFile(kRunDir + "/demo.scn", sides, 0));
    RecorderView view(b);
    AiStepLoop loop(b, view);
    loop.Speed().Fastest();

    std::map<const UnitNode*, int> before = CountUnits(b);
    // Units of a formation that withdraws leave the battle at the start of a phase.
    auto withdraws = [&](const UnitNode* type) {
        for (const WithdrawalEntry& w : b.withdrawals)
            if (w.formation && type->IsWithin(w.formation))
                return true;
        return false;
    };
    ASSERT_FALSE(before.empty());
    const std::int32_t finalTurn = b.turn.finalTurn;
    int steps = 0;
    const int maxSteps = 20000;
    while (!view.ended && steps < maxSteps) {
        const int phaseBefore = view.phaseEnds;
        const AiStepState state = loop.State();
        loop.RunAiSteps();
        ++steps;
        const std::string at = "step " + std::to_string(steps) + " (" + StepStateName(state) +
                               ", turn " + std::to_string(b.turn.turn) + ")";
        const std::map<const UnitNode*, int> now = CountUnits(b);
        for (auto entry = before.begin(); entry != before.end();) {
            const UnitNode* type = entry->first;
            const int n = entry->second;
            const auto it = now.find(type);
            if (it == now.end() && view.phaseEnds != phaseBefore && withdraws(type)) {
                entry = before.erase(entry);
                continue;
            }
            ++entry;
            ASSERT_TRUE(it != now.end()) << type->Name().str() << " lost at " << at;
            ASSERT_EQ(it->second, n) << type->Name().str() << " at " << at;
        }
        ASSERT_EQ(now.size(), before.size()) << at;
        ASSERT_EQ(StackOrderFault(b), "") << at;
        ASSERT_EQ(UnmarkedStack(b), "") << at;
        const std::string text = Saved(b);
        AiControl copy;
        copy.SetDataFolder(kRunDir);
        std::istringstream in(text);
        ASSERT_TRUE(copy.ReadBattle(in, true)) << at;
        ASSERT_EQ(Saved(copy), text) << at;
    }
    EXPECT_TRUE(view.ended) << "still turn " << b.turn.turn << " after " << steps << " steps";
    EXPECT_EQ(b.turn.turn, finalTurn);
    EXPECT_GT(view.phaseEnds, 1);
}

INSTANTIATE_TEST_SUITE_P(Seeds, DemoSoak, ::testing::Values(1, 2, 3, 4));

} // namespace
} // namespace ai_test
