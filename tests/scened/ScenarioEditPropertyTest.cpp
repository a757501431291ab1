// Seeded random sequences of the editor's edits on the demo scenario, at the level of the
// battle object: placements of free units, moves, removals, reinforcements and support
// entries of free units, map shifts and waypoint clicks. After each edit the scenario
// file written, read back and written again gives the same bytes and reads back the same
// units; and no unit of the order of battle is held twice by the stacks (carried units
// included), the scheduled reinforcements and the support entries.

#include <gtest/gtest.h>

#include <fstream>
#include <functional>
#include <map>
#include <random>
#include <set>
#include <sstream>

#include "common/FormationNode.h"
#include "common/GameTables.h"
#include "common/ProgramSettings.h"
#include "rules/PhaseControl.h"
#include "scened/HeldUnits.h"
#include "scened/ScenarioFileLines.h"

namespace {

const std::string kRunDir = KV_BUILD_DIR "/run";

// The ids of the units a palette offers: those that nothing of the scenario holds.
using UnitIds = std::set<std::int32_t>;
// What a palette model offers for a scenario; compared with the free units when given.
using PaletteOffer = std::function<UnitIds(const PhaseControl&)>;

// Every unit of the order of battle, depth first (a vehicle's mounted weapons go with it).
void CollectUnits(const OobNodeList& nodes, std::vector<const UnitNode*>& out) {
    for (const auto& node : nodes) {
        if (const UnitNode* unit = node->AsUnit())
            out.push_back(unit);
        else if (const auto* f = dynamic_cast<const FormationNode*>(node.get()))
            CollectUnits(f->Children(), out);
    }
}

// Every node of the order of battle, formations included.
void CollectNodes(const OobNodeList& nodes, std::vector<const OobNode*>& out) {
    for (const auto& node : nodes) {
        out.push_back(node.get());
        if (const auto* f = dynamic_cast<const FormationNode*>(node.get()))
            CollectNodes(f->Children(), out);
    }
}

// How often each unit id is held: a unit of a stack, of a reinforcement's group or of a
// group waiting to enter, or the type of a support entry.
std::map<std::int32_t, int> HeldUnits(const PhaseControl& s) {
    std::map<std::int32_t, int> held;
    const auto hold = [&](const OobNode* type) { ++held[type ? type->Id() : -1]; };
    for (const UnitStack& stack : s.stacks)
        for (const PlacedUnit& u : stack)
            hold(u.type);
    for (const ReinforcementEntry& r : s.reinforcements)
        for (const PlacedUnit& u : r.group.units)
            hold(u.type);
    for (const ArrivedGroupList& groups : s.arrived)
        for (const UnitGroup& g : groups)
            for (const PlacedUnit& u : g.units)
                hold(u.type);
    for (const SupportEntry& e : s.support)
        hold(e.type);
    return held;
}

class ScenarioEditPropertyTest : public ::testing::Test {
protected:
    void SetUp() override { ProgramSettings::Current().dataFolder = kRunDir.c_str(); }
    void TearDown() override { ProgramSettings::Reset(); }

    static std::unique_ptr<PhaseControl> Battle() {
        auto b = std::make_unique<PhaseControl>();
        b->SetDataFolder(kRunDir);
        b->SetScenarioFolder(kRunDir);
        return b;
    }
    static std::unique_ptr<PhaseControl> Read(const std::string& text, ScenarioFileLines& lines) {
        auto b = Battle();
        std::istringstream in(text);
        if (!lines.Read(*b, in))
            return nullptr;
        return b;
    }
    static std::string Written(PhaseControl& s, const ScenarioFileLines& lines) {
        std::ostringstream out;
        EXPECT_TRUE(lines.Write(s, out));
        return out.str();
    }

    // The units no stack, reinforcement or support entry holds.
    static std::vector<const UnitNode*> FreeUnits(const PhaseControl& s) {
        std::vector<const UnitNode*> all, free;
        CollectUnits(s.oob.TopNodes(), all);
        const auto held = HeldUnits(s);
        for (const UnitNode* u : all)
            if (!held.contains(u->Id()))
                free.push_back(u);
        return free;
    }

    // One run of `steps` random edits from the seed; the palette's offer is compared with
    // the free units after each edit when a palette model is given.
    void RunEdits(unsigned seed, int steps, const PaletteOffer& palette) {
        std::ifstream file(kRunDir + "/demo.scn");
        ScenarioFileLines lines;
        auto s = Battle();
        ASSERT_TRUE(lines.Read(*s, file));
        std::mt19937 rng(seed);
        const auto pick = [&](int n) { return std::uniform_int_distribution<int>(0, n - 1)(rng); };
        const auto randomHex = [&] { return HexPos(pick(s->Width()), pick(s->Height())); };
        const auto takeFree = [&]() -> const UnitNode* {
            const auto free = FreeUnits(*s);
            return free.empty() ? nullptr : free[static_cast<std::size_t>(pick(int(free.size())))];
        };
        std::vector<const OobNode*> nodes;
        CollectNodes(s->oob.TopNodes(), nodes);
        ASSERT_FALSE(nodes.empty());
        for (int step = 0; step < steps; ++step) {
            std::string edit;
            switch (pick(8)) {
            case 0: { // a free unit placed on an empty hex or one of its side
                const UnitNode* u = takeFree();
                const HexPos h = randomHex();
                if (u && (!s->HexHasUnits(h.x, h.y) ||
                          s->HexOwnerSide(h.x, h.y) == NationSide(u->Nation()))) {
                    s->PlaceUnit(PlacedUnit::PlacedUnitOfType(u), h.x, h.y);
                    edit = "place";
                }
                break;
            }
            case 1:
            case 2: { // some units of a hex moved, or one removed
                std::vector<HexPos> occupied;
                for (int x = 0; x < s->Width(); ++x)
                    for (int y = 0; y < s->Height(); ++y)
                        if (s->HexHasUnits(x, y))
                            occupied.emplace_back(x, y);
                if (occupied.empty())
                    break;
                const HexPos from = occupied[static_cast<std::size_t>(pick(int(occupied.size())))];
                const int count = static_cast<int>(s->StackAt(from.x, from.y).Count());
                std::vector<std::int32_t> positions;
                for (int p = 1; p <= count; ++p)
                    if (pick(2) == 0)
                        positions.push_back(p);
                if (positions.empty())
                    positions.push_back(1 + pick(count));
                const HexPos to = randomHex();
                if (to == from)
                    break;
                if (pick(3) == 0) {
                    s->RemoveUnits(from.x, from.y, positions.data(), 1);
                    edit = "remove";
                } else {
                    s->MoveUnits(from.x, from.y, to.x, to.y, positions.data(),
                                 static_cast<std::int32_t>(positions.size()), false);
                    edit = "move";
                }
                break;
            }
            case 3: { // a reinforcement of up to three free units of one side
                ReinforcementEntry r;
                r.arrival = s->turn.date;
                r.arrival.hour = pick(24);
                r.probability = 1 + pick(100);
                r.group.entry = randomHex();
                r.group.scatter = pick(4);
                std::set<const UnitNode*> taken;
                for (int i = 1 + pick(3); i > 0; --i)
                    if (const UnitNode* u = takeFree();
                        u && !taken.contains(u) &&
                        (r.group.units.IsEmpty() || NationSide(u->Nation()) == r.group.Side())) {
                        taken.insert(u);
                        r.group.units.Append(PlacedUnit::PlacedUnitOfType(u));
                    }
                if (!r.group.units.IsEmpty()) {
                    s->reinforcements.Append(std::move(r));
                    edit = "reinforcement";
                }
                break;
            }
            case 4: // a support entry of a free unit's type
                if (const UnitNode* u = takeFree()) {
                    SupportEntry e;
                    e.type = u;
                    e.number = 1 + pick(3);
                    e.minimumDelay = pick(3);
                    e.maximumDelay = e.minimumDelay + pick(3);
                    e.missions = 1 + pick(3);
                    s->support.Append(e);
                    edit = "support";
                }
                break;
            case 5: // a shift by up to two columns and rows
                s->ShiftMap(pick(5) - 2, pick(5) - 2);
                edit = "shift";
                break;
            default: { // a waypoint click of an owner or of none, or the stranded dropped
                const OobNode* owner =
                    pick(4) == 0 ? nullptr
                                 : nodes[static_cast<std::size_t>(pick(int(nodes.size())))];
                const HexPos h =
                    pick(10) == 0 ? HexPos(s->Width(), pick(s->Height())) : randomHex();
                const int kind = pick(5);
                if (kind < 3)
                    s->AddOrRaiseWaypoint(owner, h.x, h.y);
                else if (kind == 3)
                    s->LowerOrRemoveWaypoint(owner, h.x, h.y);
                else
                    s->DropStrandedWaypoints();
                edit = "waypoint";
                break;
            }
            }
            if (edit.empty())
                continue;
            const std::string where =
                "seed " + std::to_string(seed) + " step " + std::to_string(step) + " " + edit;
            const auto held = HeldUnits(*s);
            for (const auto& [id, n] : held)
                ASSERT_EQ(n, 1) << where << ": unit " << id << " held " << n << " times";
            if (palette) {
                UnitIds free;
                for (const UnitNode* u : FreeUnits(*s))
                    free.insert(u->Id());
                ASSERT_EQ(palette(*s), free) << where;
            }
            const std::string once = Written(*s, lines);
            ScenarioFileLines again;
            auto reopened = Read(once, again);
            ASSERT_NE(reopened, nullptr) << where;
            ASSERT_EQ(Written(*reopened, again), once) << where;
            ASSERT_EQ(HeldUnits(*reopened), held) << where;
        }
    }
};

TEST_F(ScenarioEditPropertyTest, SavedReopenedAndSavedAgainTheSameAndNoUnitHeldTwice) {
    // The palette's model is compared with the free units after each edit.
    const PaletteOffer palette = [](const PhaseControl& s) {
        UnitIds ids;
        for (const OobNode* node : AvailableUnits(s))
            ids.insert(node->Id());
        return ids;
    };
    for (unsigned seed = 1; seed <= 12; ++seed)
        RunEdits(seed, 80, palette);
}

} // namespace
