// The greedy path searches against the reference step that scans the whole list at every
// step: on the demo and the large battle of the run folder, thousands of seeded random
// queries from every kind of mover (squads, leaders, each class of vehicle, units lying on
// the ground), with and without retries and for unit types, then with walls that box walks
// in and with terrain of negative cost, must give the same paths, the same results, the same
// marks in the cost grid and leave both tie-break generators in the same state; and the
// reachable hexes of the same units must be those of a flood that scans the whole list.
// The reference works out every hexside crossing anew, while the search asked first keeps
// what earlier searches worked out, across changes of the map and the ground conditions.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <tuple>
#include <vector>

#include "common/GameTables.h"
#include "common/HexFeature.h"
#include "common/MapTables.h"
#include "common/ParameterData.h"
#include "common/ProgramSettings.h"
#include "common/Random.h"
#include "common/SeedSource.h"
#include "common/VehicleNode.h"
#include "rules/UnitTraits.h"
#include "tests/support/FogAnswered.h"
#include "tests/support/ReferenceGreedyStep.h"

namespace {

const std::string kRunDir = std::string(KV_BUILD_DIR) + "/run";

class Battle : public test_support::ReferenceGreedyStep<test_support::FogAnswered<MovePath>> {
public:
    using MovePath::ForgetStepCosts;
    using MovePath::GridAt;
    using MovePath::NearestTies;
    using MovePath::StepTies;
    // The refusal text a search leaves when it meets no refusal.
    void ClearRefusal() { UnitActions::Refuse(""); }
    // Greedy steps asked for, by kind: [0] plain, [1] fallback.
    int stepsAsked[2] = {};

protected:
    bool GreedyStep(PathList& list, std::int32_t& best, PathEntry& next,
                    std::int32_t slack) override {
        ++stepsAsked[slack > 0 ? 1 : 0];
        return ReferenceGreedyStep::GreedyStep(list, best, next, slack);
    }
};

// What a query leaves behind.
struct Answer {
    std::int32_t result = 0;
    std::vector<HexPos> path;
    std::int32_t stepSeed = 0;
    std::int32_t nearestSeed = 0;
    std::vector<std::int32_t> grid;
};

// The movement class of a unit: its kind, for vehicles the flags that change how they move,
// and whether it lies on the ground.
std::string MovementClass(const PlacedUnit& u) {
    using namespace UnitTraits;
    std::string c = IsVehicle(u) ? "vehicle" : IsLeader(u) ? "leader" : "squad";
    if (IsVehicle(u)) {
        const std::uint32_t flags = VehicleRecordOf(u) ? VehicleRecordOf(u)->flags : 0;
        c += flags & VehicleFlags::kTracked ? " tracked" : " wheeled";
        if (flags & VehicleFlags::kAmphibious)
            c += " amphibious";
        if (flags & VehicleFlags::kNaval)
            c += " naval";
        if (flags & (VehicleFlags::kFlying | VehicleFlags::kAircraft))
            c += " flying";
    }
    if (u.HasStatus(UnitStatus::kOnGround))
        c += " on ground";
    return c;
}

// A reachable-hex list as hexes, costs and the index of each entry's parent (-1 none).
std::vector<std::tuple<HexPos, std::int32_t, int>> Entries(const PathList& list) {
    std::vector<std::tuple<HexPos, std::int32_t, int>> out;
    std::map<const PathEntry*, int> index;
    for (const PathEntry& e : list) {
        index[&e] = static_cast<int>(out.size());
        out.emplace_back(HexPos(e.x, e.y), e.cost, e.parent ? index.at(e.parent) : -1);
    }
    return out;
}

struct Mover {
    HexPos hex;
    int position = 0;
    const UnitNode* type = nullptr;
};

class PathReference : public ::testing::TestWithParam<const char*> {
protected:
    void SetUp() override {
        ProgramSettings::Current().dataFolder = kRunDir.c_str();
        b = std::make_unique<Battle>();
        b->SetDataFolder(kRunDir);
        ASSERT_TRUE(b->StartScenarioFile(kRunDir + "/" + GetParam(), 0))
            << "cannot read " << GetParam() << " from " << kRunDir;
        for (std::int32_t x = 0; x < b->map.Width(); ++x)
            for (std::int32_t y = 0; y < b->map.Height(); ++y) {
                int p = 1;
                for (const PlacedUnit& u : b->StackAt(x, y)) {
                    if (!UnitTraits::IsWeapon(u))
                        movers[MovementClass(u)].push_back(Mover{HexPos(x, y), p, u.type});
                    ++p;
                }
            }
    }
    void TearDown() override { ProgramSettings::Reset(); }

    enum class Query { kToward, kWithRetries, kUnitType };

    Answer Ask(bool reference, Query query, const Mover& m, HexPos to, bool keepGround,
               std::int32_t seed, bool withGrid) {
        b->reference = reference;
        if (reference)
            (void)b->map.Cell(0, 0); // a change: nothing kept from earlier searches is used
        b->StepTies().Seed(seed);
        b->NearestTies().Seed(seed ^ 0x5a5a);
        Answer a;
        HexPath path;
        const int positions[1] = {m.position};
        switch (query) {
        case Query::kToward:
            a.result = b->PathToward(m.hex.x, m.hex.y, to.x, to.y, positions, 1, path, keepGround);
            break;
        case Query::kWithRetries:
            a.result = b->PathTowardWithRetries(m.hex.x, m.hex.y, to.x, to.y, positions, 1, path,
                                                keepGround);
            break;
        case Query::kUnitType:
            a.result = b->PathForUnitType(m.hex.x, m.hex.y, to.x, to.y, m.type, path);
            break;
        }
        for (const HexPos& h : path)
            a.path.push_back(h);
        a.stepSeed = b->StepTies().CurrentSeed();
        a.nearestSeed = b->NearestTies().CurrentSeed();
        if (withGrid)
            for (std::int32_t x = 0; x < b->map.Width(); ++x)
                for (std::int32_t y = 0; y < b->map.Height(); ++y)
                    a.grid.push_back(b->GridAt(x, y));
        return a;
    }

    std::unique_ptr<Battle> b;
    std::map<std::string, std::vector<Mover>> movers;
};

TEST_P(PathReference, EverySearchMatchesTheFullScan) {
    ASSERT_GE(movers.size(), 3u) << "squads, leaders and vehicles at least";
    Random r(20240);
    const std::int32_t w = b->map.Width(), h = b->map.Height();
    int queries = 0, reached = 0, tieDraws = 0, floods = 0, keptLonger = 0, keptShorter = 0;
    PathList kept;
    const std::int32_t conditions = b->groundConditions;
    std::map<std::string, int> byClass;
    for (int round = 0; round < 300; ++round) {
        // Half way, walls of impassable hexes go up across the map to box walks in.
        if (round == 150)
            for (int wall = 0; wall < 60; ++wall) {
                const auto x = static_cast<std::int32_t>(r.Next() * w);
                const auto y0 = static_cast<std::int32_t>(r.Next() * h);
                for (std::int32_t y = y0; y < std::min(h, y0 + 8); ++y)
                    b->SetHexFeature(x, y, HexFeature::kImpassible);
            }
        // Then hedges, walls and roads come and go across the map, under changing ground
        // conditions.
        if (round >= 200 && round < 250 && round % 5 == 0) {
            for (int edit = 0; edit < 400; ++edit) {
                const auto x = static_cast<std::int32_t>(r.Next() * w);
                const auto y = static_cast<std::int32_t>(r.Next() * h);
                const int layers[] = {kLayerTrail, kLayerPrimary, 6, 15, 18};
                const int layer = layers[static_cast<std::size_t>(r.Next() * 5)];
                HexsideSet& mask = b->map.Cell(x, y).sides[layer];
                mask = HexsideSet(mask.Value() ^ (1 << static_cast<int>(r.Next() * 6)));
            }
            b->groundConditions = static_cast<std::int32_t>(r.Next() * Param::kConditionCount);
        }
        if (round == 250)
            b->groundConditions = conditions;
        // For the last rounds some terrain costs turn negative, as odd parameter data may
        // make them: steps then cost less than one point.
        if (round == 250)
            for (int t = 3; t < Param::kTerrainCount; t += 5)
                for (int table : {Param::kInfantryTerrainCost, Param::kWheeledTerrainCost,
                                  Param::kTrackedTerrainCost})
                    b->params.SetValue(table + t, -2);
        for (const auto& [name, list] : movers) {
            const Mover& m = list[static_cast<std::size_t>(r.Next() * list.size())];
            const auto query = static_cast<Query>(round % 3);
            // Mostly targets within a short march, now and then one across the map or off it.
            HexPos to;
            const double kind = r.Next();
            if (kind < 0.05) {
                to = HexPos(-1, m.hex.y);
            } else if (kind < 0.15) {
                to = HexPos(static_cast<std::int32_t>(r.Next() * w),
                            static_cast<std::int32_t>(r.Next() * h));
            } else {
                const auto dx = static_cast<std::int32_t>(r.Next() * 31) - 15;
                const auto dy = static_cast<std::int32_t>(r.Next() * 31) - 15;
                to = HexPos(std::clamp(m.hex.x + dx, 0, w - 1), std::clamp(m.hex.y + dy, 0, h - 1));
            }
            b->turn.side = static_cast<std::int32_t>(r.Next() * 2);
            const bool keepGround = r.Next() < 0.5;
            const auto seed = static_cast<std::int32_t>(r.Next() * 2147483647.0);
            const bool withGrid = queries % 8 == 0;
            const Answer got = Ask(false, query, m, to, keepGround, seed, withGrid);
            const Answer want = Ask(true, query, m, to, keepGround, seed, withGrid);
            SCOPED_TRACE(::testing::Message()
                         << name << " from " << m.hex << " to " << to << " query "
                         << static_cast<int>(query) << " round " << round);
            ASSERT_EQ(got.result, want.result);
            ASSERT_EQ(got.path, want.path);
            ASSERT_EQ(got.stepSeed, want.stepSeed);
            ASSERT_EQ(got.nearestSeed, want.nearestSeed);
            ASSERT_TRUE(got.grid == want.grid);
            if (round % 6 == 2 && m.position > 0) {
                // The reachable hexes of the same unit, against the scan of the whole list.
                const int positions[1] = {m.position};
                PathList flood, scan;
                b->ReachableHexes(m.hex.x, m.hex.y, positions, 1, flood);
                (void)b->map.Cell(0, 0);
                b->ReferenceReachable(m.hex.x, m.hex.y, positions, 1, scan);
                ASSERT_EQ(Entries(flood), Entries(scan));
                floods += flood.Count() > 1 ? 1 : 0;
                // Into a list still holding an earlier unit's flood, longer or shorter: the
                // same entries, each pointing to one before it in the list.
                const std::size_t before = kept.Count();
                b->ReachableHexes(m.hex.x, m.hex.y, positions, 1, kept);
                ASSERT_EQ(Entries(kept), Entries(flood));
                keptLonger += before > flood.Count() ? 1 : 0;
                keptShorter += before < flood.Count() ? 1 : 0;
            }
            ++queries;
            ++byClass[name];
            reached += want.result == 0 ? 1 : 0;
            tieDraws += want.stepSeed != seed ? 1 : 0;
        }
    }
    EXPECT_GE(queries, 900);
    EXPECT_GT(reached, queries / 4) << "most short marches arrive";
    EXPECT_GT(tieDraws, queries / 4) << "equal costs are common enough to test the draws";
    EXPECT_GT(b->stepsAsked[1], 0) << "some walks were boxed in and tried fallback steps";
    EXPECT_GT(floods, queries / 20) << "units that can still move flood beyond their hex";
    EXPECT_GT(keptLonger, 0) << "a flood went into a list that held a longer one";
    EXPECT_GT(keptShorter, 0) << "a flood went into a list that held a shorter one";
    for (const auto& [name, n] : byClass)
        EXPECT_EQ(n, 300) << name;
    std::printf("%d queries, %d reached, %d drew ties, %d fallback steps, %d floods, %zu classes\n",
                queries, reached, tieDraws, b->stepsAsked[1], floods, byClass.size());
}

// The searches keep the costs of steps for the next searches of the same movers. After a
// change of each thing those costs read (features coming and going, the ground conditions,
// the parameters, hexsides, terrain and levels of the map, stacks moving in and out, joining
// other stacks, trading hexes and changing sides, the strength of units, aircraft landing and
// taking off, bridge vehicles coming, turning and destroyed, the mover's own status and
// facing), searches that use what was kept must answer as searches that cost every step
// anew: the same paths, results, tie draws, grid marks, reachable hexes and the same refusal
// text left behind.
TEST_P(PathReference, KeptStepCostsFollowEveryChange) {
    Random r(4711);
    const std::int32_t w = b->map.Width(), h = b->map.Height();
    std::vector<const std::vector<Mover>*> classes;
    for (const auto& [name, list] : movers)
        classes.push_back(&list);
    auto nearHex = [&](HexPos c, int radius) {
        const auto dx = static_cast<std::int32_t>(r.Next() * (2 * radius + 1)) - radius;
        const auto dy = static_cast<std::int32_t>(r.Next() * (2 * radius + 1)) - radius;
        return HexPos(std::clamp(c.x + dx, 0, w - 1), std::clamp(c.y + dy, 0, h - 1));
    };
    // A bridge vehicle of the first mover's nation, owned here while it stands on the map.
    VehicleRecord bridgeRecord;
    bridgeRecord.flags = VehicleFlags::kBridge | VehicleFlags::kTracked;
    bridgeRecord.speed = 12;
    bridgeRecord.crew = 2;
    VehicleNode bridgeType(classes.front()->front().type->Nation(), nullptr);
    bridgeType.SetVehicleRecord(&bridgeRecord);
    // The squad types of each side.
    std::vector<const UnitNode*> squadTypes[2];
    for (const auto& [name, list] : movers)
        for (const Mover& m : list) {
            const PlacedUnit* u = nullptr;
            for (const PlacedUnit& v : b->StackAt(m.hex.x, m.hex.y))
                if (v.type == m.type)
                    u = &v;
            const std::int32_t side = NationSide(m.type->Nation());
            if (u && UnitTraits::IsSquad(*u) && side >= 0 && side <= 1 &&
                std::find(squadTypes[side].begin(), squadTypes[side].end(), m.type) ==
                    squadTypes[side].end())
                squadTypes[side].push_back(m.type);
        }
    // An aircraft of the same nation, placed flying or on the ground.
    VehicleRecord aircraftRecord;
    aircraftRecord.flags = VehicleFlags::kFlying | VehicleFlags::kAircraft;
    aircraftRecord.speed = 30;
    aircraftRecord.crew = 1;
    aircraftRecord.stacking = 3;
    VehicleNode aircraftType(classes.front()->front().type->Nation(), nullptr);
    aircraftType.SetVehicleRecord(&aircraftRecord);
    // Low stacking limits, so that a stack moving in beside a mover often closes its hex.
    b->params.SetValue(Param::kStackingMax, 12);
    b->params.SetValue(Param::kRoadStacking, 6);

    std::vector<HexPos> chosen; // the hexes of this round's movers, never moved
    std::vector<HexPos> starts; // an empty hex near each, for paths of their unit types
    auto isChosen = [&](HexPos hex) {
        return std::find(chosen.begin(), chosen.end(), hex) != chosen.end();
    };
    // Each unit of the stacks near a mover (not its own hex).
    auto forNearUnits = [&](const Mover& m, int radius, const std::function<void(PlacedUnit&)>& f) {
        for (std::int32_t x = std::max(0, m.hex.x - radius); x <= std::min(w - 1, m.hex.x + radius);
             ++x)
            for (std::int32_t y = std::max(0, m.hex.y - radius);
                 y <= std::min(h - 1, m.hex.y + radius); ++y)
                if (!isChosen(HexPos(x, y)))
                    for (PlacedUnit& u : b->StackAt(x, y))
                        f(u);
    };
    auto moveStack = [&](HexPos from, HexPos to) {
        std::vector<std::int32_t> all;
        for (std::size_t k = 1; k <= b->StackAt(from.x, from.y).Count(); ++k)
            all.push_back(static_cast<std::int32_t>(k));
        b->ScenarioState::MoveUnits(from.x, from.y, to.x, to.y, all.data(),
                                    static_cast<std::int32_t>(all.size()), true);
    };
    auto moverNode = [&](const Mover& m) {
        return Battle::NodeAt(b->StackAt(m.hex.x, m.hex.y), m.position);
    };
    using Change = std::function<void(const Mover&)>;
    auto toggleFeature = [&](std::uint32_t bits) {
        return Change([&, bits](const Mover& m) {
            for (int i = 0; i < 12; ++i) {
                const HexPos hex = nearHex(m.hex, 6);
                b->features.At(hex.x, hex.y) ^= bits;
            }
        });
    };
    const std::vector<std::pair<const char*, Change>> changes = {
        {"impassable hexes", toggleFeature(HexFeature::kImpassible)},
        {"barriers", toggleFeature(HexFeature::kBarriers)},
        {"destroyed bridges", toggleFeature(HexFeature::kDestroyed)},
        {"grappling hooks", toggleFeature(HexFeature::kGrappling)},
        {"obstacles", toggleFeature(HexFeature::kObstacles)},
        {"mines", toggleFeature(0x4801C)},
        {"ground conditions",
         [&](const Mover&) {
             b->groundConditions = static_cast<std::int32_t>(r.Next() * Param::kConditionCount);
         }},
        {"parameters",
         [&](const Mover&) {
             const int t = static_cast<int>(r.Next() * Param::kTerrainCount);
             for (int table : {Param::kInfantryTerrainCost, Param::kWheeledTerrainCost,
                               Param::kTrackedTerrainCost})
                 b->params.SetValue(table + t, b->params[table + t] + 1);
             b->params.SetValue(Param::kElevationCost, b->params[Param::kElevationCost] + 3);
         }},
        {"hexsides and roads",
         [&](const Mover& m) {
             for (int i = 0; i < 40; ++i) {
                 const HexPos hex = nearHex(m.hex, 6);
                 const int layers[] = {kLayerTrail, kLayerPrimary, kLayerStream, 6, 15, 18};
                 const int layer = layers[static_cast<std::size_t>(r.Next() * 6)];
                 HexsideSet& mask = b->map.Cell(hex.x, hex.y).sides[layer];
                 mask = HexsideSet(mask.Value() ^ (1 << static_cast<int>(r.Next() * 6)));
             }
         }},
        {"terrain and levels",
         [&](const Mover& m) {
             for (int i = 0; i < 12; ++i) {
                 const HexPos hex = nearHex(m.hex, 6);
                 MapCell& cell = b->map.Cell(hex.x, hex.y);
                 if (r.Next() < 0.5)
                     cell.terrain = static_cast<std::int32_t>(r.Next() * Param::kTerrainCount);
                 else
                     cell.level = static_cast<std::int32_t>(r.Next() * 4);
             }
         }},
        {"stacks moving",
         [&](const Mover& m) {
             for (int i = 0; i < 40; ++i) {
                 const HexPos from = nearHex(m.hex, 8), to = nearHex(m.hex, 3);
                 if (isChosen(from) || isChosen(to) || b->StackAt(from.x, from.y).IsEmpty() ||
                     !b->StackAt(to.x, to.y).IsEmpty())
                     continue;
                 moveStack(from, to);
             }
         }},
        {"stacks joining stacks",
         [&](const Mover& m) {
             for (int i = 0; i < 20; ++i) {
                 const HexPos from = nearHex(m.hex, 8), to = nearHex(m.hex, 3);
                 if (from == to || isChosen(from) || isChosen(to) ||
                     b->StackAt(from.x, from.y).IsEmpty() || b->StackAt(to.x, to.y).IsEmpty())
                     continue;
                 moveStack(from, to);
             }
         }},
        {"stacks trading hexes",
         [&](const Mover& m) {
             // A stack near the mover leaves, and one from farther off, often of the other
             // side, takes its hex.
             for (int i = 0; i < 30; ++i) {
                 const HexPos near = nearHex(m.hex, 3), far = nearHex(m.hex, 10);
                 const HexPos spare = nearHex(m.hex, 10);
                 if (near == far || isChosen(near) || isChosen(far) || isChosen(spare) ||
                     b->StackAt(near.x, near.y).IsEmpty() || b->StackAt(far.x, far.y).IsEmpty() ||
                     !b->StackAt(spare.x, spare.y).IsEmpty())
                     continue;
                 moveStack(near, spare);
                 moveStack(far, near);
             }
         }},
        {"stacks changing sides",
         [&](const Mover& m) {
             // The squads of a stack near the mover become squads of the other side with
             // the same strength: the hex's side changes, its stack points do not.
             for (int i = 0; i < 12; ++i) {
                 const HexPos hex = nearHex(m.hex, 3);
                 UnitStack& stack = b->StackAt(hex.x, hex.y);
                 if (isChosen(hex) || stack.IsEmpty() ||
                     !std::all_of(stack.begin(), stack.end(), [](const PlacedUnit& u) {
                         return UnitTraits::IsSquad(u) || UnitTraits::IsWeapon(u);
                     }))
                     continue;
                 const std::int32_t side = NationSide(b->HexOwnerNation(hex.x, hex.y));
                 if (side < 0 || side > 1 || squadTypes[1 - side].empty())
                     continue;
                 const UnitNode* type =
                     squadTypes[1 - side]
                               [static_cast<std::size_t>(r.Next() * squadTypes[1 - side].size())];
                 for (PlacedUnit& u : stack)
                     if (UnitTraits::IsSquad(u))
                         u.type = type;
             }
         }},
        {"strength of units",
         [&](const Mover& m) {
             forNearUnits(m, 4, [&](PlacedUnit& u) {
                 if (r.Next() < 0.5)
                     u.strength = std::max(0, u.strength + static_cast<int>(r.Next() * 9) - 4);
             });
         }},
        {"aircraft",
         [&](const Mover& m) {
             for (int i = 0, placed = 0; i < 20 && placed < 4; ++i) {
                 const HexPos hex = nearHex(m.hex, 3);
                 if (isChosen(hex))
                     continue;
                 PlacedUnit plane = PlacedUnit::PlacedUnitOfType(&aircraftType);
                 if (r.Next() < 0.3)
                     plane.SetStatus(UnitStatus::kOnGround);
                 b->PlaceUnit(plane, hex.x, hex.y);
                 ++placed;
             }
             // Those of earlier rounds land or take off.
             forNearUnits(m, 4, [&](PlacedUnit& u) {
                 if (u.type == &aircraftType && r.Next() < 0.5)
                     u.status ^= UnitStatus::kOnGround;
             });
         }},
        {"a bridge vehicle",
         [&](const Mover& m) {
             for (int i = 0, placed = 0; i < 20 && placed < 4; ++i) {
                 const HexPos hex = nearHex(m.hex, 2);
                 if (isChosen(hex) || !b->StackAt(hex.x, hex.y).IsEmpty())
                     continue;
                 PlacedUnit bridge = PlacedUnit::PlacedUnitOfType(&bridgeType);
                 bridge.facing = HexsideSet::FromIndex(static_cast<int>(r.Next() * 6));
                 b->PlaceUnit(bridge, hex.x, hex.y);
                 ++placed;
             }
         }},
        {"bridge vehicles turning or destroyed",
         [&](const Mover& m) {
             for (int i = 0, placed = 0; i < 20 && placed < 3; ++i) {
                 const HexPos hex = nearHex(m.hex, 2);
                 if (isChosen(hex) || b->StackAt(hex.x, hex.y).IsEmpty())
                     continue;
                 PlacedUnit bridge = PlacedUnit::PlacedUnitOfType(&bridgeType);
                 bridge.facing = HexsideSet::FromIndex(static_cast<int>(r.Next() * 6));
                 b->PlaceUnit(bridge, hex.x, hex.y);
                 ++placed;
             }
             forNearUnits(m, 4, [&](PlacedUnit& u) {
                 if (u.type != &bridgeType)
                     return;
                 if (r.Next() < 0.6)
                     u.TurnClockwise();
                 else if (r.Next() < 0.5)
                     u.status ^= UnitStatus::kDestroyed;
             });
         }},
        {"the mover's status",
         [&](const Mover& m) {
             const std::uint32_t bits[] = {UnitStatus::kDisrupted, UnitStatus::kOnGround,
                                           UnitStatus::kPinned};
             moverNode(m)->value.status ^= bits[static_cast<std::size_t>(r.Next() * 3)];
         }},
        {"the mover's facing", [&](const Mover& m) { moverNode(m)->value.TurnClockwise(); }},
    };

    struct Result {
        Answer answer;
        std::vector<std::tuple<HexPos, std::int32_t, int>> reachable;
        std::string refusal;
    };
    auto ask = [&](const std::vector<Mover>& round, const std::vector<HexPos>& targets,
                   std::int32_t seed, bool keepGround) {
        std::vector<Result> out;
        for (std::size_t i = 0; i < round.size(); ++i) {
            const Mover& m = round[i];
            const int positions[1] = {m.position};
            for (const Query query : {Query::kWithRetries, Query::kToward, Query::kUnitType}) {
                Result res;
                b->ClearRefusal();
                res.answer = Ask(false, query, m, targets[i], keepGround, seed, true);
                res.refusal = b->ActionMessage();
                out.push_back(std::move(res));
            }
            // A fresh unit of the type from an empty hex, facing as a new unit faces.
            Mover fresh = m;
            fresh.hex = starts[i];
            Result typed;
            b->ClearRefusal();
            typed.answer = Ask(false, Query::kUnitType, fresh, targets[i], false, seed, true);
            typed.refusal = b->ActionMessage();
            out.push_back(std::move(typed));
            Result flood;
            PathList list;
            b->ClearRefusal();
            b->ReachableHexes(m.hex.x, m.hex.y, positions, 1, list);
            flood.reachable = Entries(list);
            flood.refusal = b->ActionMessage();
            out.push_back(std::move(flood));
        }
        return out;
    };
    auto same = [](const Result& a, const Result& b) {
        return a.answer.result == b.answer.result && a.answer.path == b.answer.path &&
               a.answer.stepSeed == b.answer.stepSeed &&
               a.answer.nearestSeed == b.answer.nearestSeed && a.answer.grid == b.answer.grid &&
               a.reachable == b.reachable && a.refusal == b.refusal;
    };
    int compared = 0;
    for (int round = 0; round < 9 * static_cast<int>(changes.size()); ++round) {
        const auto& [what, change] = changes[static_cast<std::size_t>(round) % changes.size()];
        // One mover of a random class a round: its searches use at most two tables (its own
        // and its unit type's), which the searches keep.
        std::vector<Mover> roundMovers;
        chosen.clear();
        while (roundMovers.empty()) {
            const auto& list = *classes[static_cast<std::size_t>(r.Next() * classes.size())];
            const Mover& m = list[static_cast<std::size_t>(r.Next() * list.size())];
            // Stacks moved in earlier rounds leave some movers of the list elsewhere.
            const auto* node = Battle::NodeAt(b->StackAt(m.hex.x, m.hex.y), m.position);
            if (isChosen(m.hex) || m.position <= 0 || !node || node->value.type != m.type)
                continue;
            roundMovers.push_back(m);
            chosen.push_back(m.hex);
        }
        std::vector<HexPos> targets;
        starts.clear();
        for (const Mover& m : roundMovers) {
            targets.push_back(nearHex(m.hex, 12));
            HexPos start = nearHex(m.hex, 4);
            for (int i = 0; i < 20 && !b->StackAt(start.x, start.y).IsEmpty(); ++i)
                start = nearHex(m.hex, 4);
            starts.push_back(start);
        }
        b->turn.side = static_cast<std::int32_t>(r.Next() * 2);
        const auto seed = static_cast<std::int32_t>(r.Next() * 2147483647.0);
        // Costs kept for these movers (from the second search of each on).
        const bool keepGround = round % 2 == 0;
        ask(roundMovers, targets, seed, keepGround);
        ask(roundMovers, targets, seed, keepGround);
        for (const Mover& m : roundMovers)
            change(m);
        const std::vector<Result> kept = ask(roundMovers, targets, seed, keepGround);
        b->ForgetStepCosts();
        const std::vector<Result> fresh = ask(roundMovers, targets, seed, keepGround);
        ASSERT_EQ(kept.size(), fresh.size());
        for (std::size_t i = 0; i < kept.size(); ++i) {
            SCOPED_TRACE(::testing::Message()
                         << "after " << what << ", round " << round << ", answer " << i);
            ASSERT_TRUE(same(kept[i], fresh[i]));
            ++compared;
        }
    }
    EXPECT_EQ(compared, 9 * static_cast<int>(changes.size()) * 5);
}

INSTANTIATE_TEST_SUITE_P(RunFolderBattles, PathReference,
                         ::testing::Values("demo.scn", "valley.scn"),
                         [](const ::testing::TestParamInfo<const char*>& info) {
                             const std::string name = info.param;
                             return name.substr(0, name.find('.'));
                         });

} // namespace
