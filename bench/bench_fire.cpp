// Fire and movement orders on the large benchmark battle (the run folder's "valley.scn").
//
// - Validating one fire order, against its floor: the bare line-of-sight trace between the
//   same two hexes, which validation cannot do without.
// - Resolving one fire order (the target stack and the firing weapon are put back between
//   iterations, outside the timing), against the same floor.
// - Costing one move into the next hex, against its floor: reading the terrain cost of the
//   target hex from the parameter table.

#include <benchmark/benchmark.h>

#include "bench/BenchSupport.h"
#include "bench/Goals.h"

#include <cstdio>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "common/GameTables.h"
#include "common/HexGeometry.h"
#include "common/ParameterData.h"
#include "rules/FireCombat.h"

namespace {

class BenchBattle : public FireCombat {};

struct Order {
    HexPos from, to;
    int position = 0; // the weapon (fire) or the unit (move)
};

struct World {
    std::unique_ptr<BenchBattle> battle;
    Order fire, move;
    bool ok = false;
};

World& TheWorld() {
    static World w = [] {
        World world;
        world.battle = bench::LoadBenchBattle<BenchBattle>();
        if (!world.battle)
            return world;
        BenchBattle& b = *world.battle;
        bool foundFire = false, foundMove = false;
        const UnitNode* enemy = nullptr;
        for (std::int32_t x = 0; x < b.map.Width() && !enemy; ++x)
            for (std::int32_t y = 0; y < b.map.Height() && !enemy; ++y)
                for (const PlacedUnit& u : b.StackAt(x, y))
                    if (!enemy && u.type->Kind() == 1 && NationSide(u.type->Nation()) == 1)
                        enemy = u.type;
        for (std::int32_t x = 0; x < b.map.Width() && !(foundFire && foundMove); ++x) {
            for (std::int32_t y = 0; y < b.map.Height() && !(foundFire && foundMove); ++y) {
                if (b.HexOwnerSide(x, y) != 0)
                    continue;
                int p = 1;
                for (const auto* n = b.StackAt(x, y).Head(); n; n = n->next, ++p) {
                    if (!foundMove && n->value.type->Kind() == 1) {
                        HexPos to;
                        int sel[64] = {p};
                        if (HexNeighbour(HexsideSet::N, x, y, to, b.map.Width(), b.map.Height()) &&
                            b.CanMoveUnits(x, y, to.x, to.y, sel, 1)) {
                            world.move = {HexPos(x, y), to, p};
                            foundMove = true;
                        }
                    }
                    if (foundFire || n->value.type->Kind() != 3)
                        continue;
                    // Fire at an enemy squad set three hexes away in an empty hex.
                    const LoadRecord* load = RuleParams::CurrentLoad(n);
                    if (!enemy || !load || load->effectiveRange < 3)
                        continue;
                    for (std::int32_t ty : {y - 3, y + 3}) {
                        if (foundFire || !b.map.Contains(x, ty) || b.HexHasUnits(x, ty))
                            continue;
                        b.PlaceUnit(PlacedUnit::PlacedUnitOfType(enemy), x, ty);
                        if (b.WeaponCanFireAt(n, x, y, x, ty)) {
                            world.fire = {HexPos(x, y), HexPos(x, ty), p};
                            foundFire = true;
                        } else {
                            b.StackAt(x, ty).Clear();
                        }
                    }
                }
            }
        }
        world.ok = foundFire && foundMove;
        if (!world.ok)
            std::fprintf(stderr, "no %s order found\n", foundFire ? "move" : "fire");
        return world;
    }();
    return w;
}

bool Ready(benchmark::State& state) {
    if (TheWorld().ok)
        return true;
    state.SkipWithError("the benchmark battle is missing or has no fire and move orders");
    return false;
}

// One validation of the fire order.
void ValidateFire() {
    World& w = TheWorld();
    const Order& o = w.fire;
    static String result;
    w.battle->ValidateFire(result, &o.position, 1, o.from.x, o.from.y, o.to.x, o.to.y);
    benchmark::DoNotOptimize(result);
}

// The fire order resolved; PutBackFire sets the target stack and the firing weapon back as
// they stood before the first.
void ResolveFire() {
    World& w = TheWorld();
    const Order& o = w.fire;
    static String result;
    w.battle->Fire(result, o.from.x, o.from.y, o.to.x, o.to.y, &o.position, 1);
    benchmark::DoNotOptimize(result);
}
void PutBackFire() {
    World& w = TheWorld();
    BenchBattle& b = *w.battle;
    const Order& o = w.fire;
    static const UnitStack target = b.StackAt(o.to.x, o.to.y);
    static const UnitStack firing = b.StackAt(o.from.x, o.from.y);
    b.StackAt(o.to.x, o.to.y) = target;
    b.StackAt(o.from.x, o.from.y) = firing;
}

// The floor of both fire benchmarks: the line of sight they rest on.
void FireFloor() {
    World& w = TheWorld();
    const Order& o = w.fire;
    benchmark::DoNotOptimize(w.battle->TracePath(o.from.x, o.from.y, o.to.x, o.to.y, 0, false));
}

void MoveCost() {
    World& w = TheWorld();
    BenchBattle& b = *w.battle;
    const Order& o = w.move;
    const auto* unit = ScenarioState::NodeAt(b.StackAt(o.from.x, o.from.y), o.position);
    const int points = b.UnitStackPoints(unit);
    benchmark::DoNotOptimize(
        b.MoveCost(unit, o.from.x, o.from.y, o.to.x, o.to.y, 1, points, 1.0, false));
}

// The floor: the terrain cost of the target hex, read from the parameter table.
void MoveFloor() {
    World& w = TheWorld();
    BenchBattle& b = *w.battle;
    const Order& o = w.move;
    const std::int32_t t = b.map.TerrainUnderConditions(o.to.x, o.to.y, b.groundConditions);
    benchmark::DoNotOptimize(b.params[Param::kInfantryTerrainCost + t]);
}

void BM_ValidateFire(benchmark::State& state) {
    if (!Ready(state))
        return;
    for (auto _ : state)
        ValidateFire();
}
BENCHMARK(BM_ValidateFire);

void BM_ResolveFire(benchmark::State& state) {
    if (!Ready(state))
        return;
    PutBackFire();
    for (auto _ : state) {
        ResolveFire();
        state.PauseTiming();
        PutBackFire();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_ResolveFire);

void BM_FireFloor(benchmark::State& state) {
    if (!Ready(state))
        return;
    for (auto _ : state)
        FireFloor();
}
BENCHMARK(BM_FireFloor);

void BM_MoveCost(benchmark::State& state) {
    if (!Ready(state))
        return;
    for (auto _ : state)
        MoveCost();
}
BENCHMARK(BM_MoveCost);

void BM_MoveFloor(benchmark::State& state) {
    if (!Ready(state))
        return;
    for (auto _ : state)
        MoveFloor();
}
BENCHMARK(BM_MoveFloor);

} // namespace

int main(int argc, char** argv) {
    bench::Goals goals;
    return bench::RunWithGoals(argc, argv, goals, [](bench::Goals& g) {
        if (!TheWorld().ok) {
            g.Value(
                "fire and move orders found (1 yes, 0 no)", [] { return 0.0; },
                bench::Bound::kAtLeast, 1, "");
            return;
        }
        PutBackFire();
        const int validate = g.Add("validate one fire order", ValidateFire);
        const int resolve = g.Add("resolve one fire order", ResolveFire, PutBackFire);
        const int trace = g.Add("line of sight between the same hexes", FireFloor);
        const int move = g.Add("cost of one move", MoveCost);
        const int table = g.Add("terrain cost read from the table", MoveFloor);
        g.Ratio("validate / line of sight", validate, trace);
        g.Ratio("resolve / line of sight", resolve, trace);
        g.Ratio("move cost / table read", move, table);
    });
}
