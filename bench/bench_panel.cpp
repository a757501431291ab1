// One refresh of a 1920-pixel unit panel for a hex of 8 and of 50 units, against a plain
// copy of the panel's area (the floor), measured interleaved. The panel shows as many
// cards as fit, so the crowded hex should cost little more than the small one. Goal: the
// crowded hex within 1.2 times the small one.
#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

#include "bench/BenchSupport.h"
#include "bench/Goals.h"
#include "bench/PlainCopy.h"
#include "common/LeaderNode.h"
#include "common/SquadNode.h"
#include "common/VehicleNode.h"
#include "common/WeaponNode.h"
#include "display/UnitPanel.h"
#include "platform/HeadlessHost.h"
#include "rules/FireCheck.h"

namespace {

constexpr int kWidth = 1920, kHeight = 125;
constexpr std::int32_t kNation = 15; // American: the art set has its boxes

// A battle with a hex of 8 units at (1, 1) and one of 50 at (2, 1). Both start with the
// same 8 units (half-tracks with their squads, then tanks), more than the panel shows; the
// crowded hex goes on with every kind of unit.
struct PanelBench {
    LoadRecord load;
    WeaponRecord rifle, mortar;
    VehicleRecord truck;
    std::vector<std::unique_ptr<UnitNode>> types;
    FireCheck battle;
    HeadlessHost host{kWidth, kHeight};
    std::unique_ptr<UnitPanel> panel;

    PanelBench() {
        ProgramSettings::Current().dataFolder = bench::RunDir().c_str();
        load.lethality = 8;
        load.effectiveRange = 6;
        load.name = "HE";
        rifle.crew = 1;
        rifle.picture = 2;
        rifle.name = "Rifle";
        rifle.loads.Append(load);
        mortar = rifle;
        mortar.crew = 3;
        mortar.picture = 1;
        mortar.name = "Mortar";
        truck.crew = 2;
        truck.speed = 8;
        truck.capacity = 12;
        truck.picture = 3;
        truck.name = "Truck";
        auto squad = std::make_unique<SquadNode>(kNation, nullptr);
        squad->SetStrength(9);
        squad->SetName("Rifle Squad");
        squad->SetPicture(4);
        auto leader = std::make_unique<LeaderNode>(kNation, nullptr);
        leader->SetName("Lt Moss");
        auto vehicle = std::make_unique<VehicleNode>(kNation, nullptr);
        vehicle->SetVehicleRecord(&truck);
        auto rifleType = std::make_unique<WeaponNode>(kNation, nullptr);
        rifleType->SetWeaponRecord(&rifle);
        auto mortarType = std::make_unique<WeaponNode>(kNation, nullptr);
        mortarType->SetWeaponRecord(&mortar);
        const UnitNode* first[8] = {vehicle.get(), squad.get(), squad.get(),   vehicle.get(),
                                    squad.get(),   squad.get(), vehicle.get(), vehicle.get()};
        const UnitNode* rest[5] = {vehicle.get(), squad.get(), rifleType.get(), leader.get(),
                                   mortarType.get()};
        for (auto* t :
             {static_cast<UnitNode*>(squad.release()), static_cast<UnitNode*>(leader.release()),
              static_cast<UnitNode*>(vehicle.release()),
              static_cast<UnitNode*>(rifleType.release()),
              static_cast<UnitNode*>(mortarType.release())})
            types.emplace_back(t);
        battle.map = HexMap(4, 4);
        battle.LoadData();
        for (const UnitNode* t : first) {
            battle.PlaceUnit(PlacedUnit::PlacedUnitOfType(t), 1, 1);
            battle.PlaceUnit(PlacedUnit::PlacedUnitOfType(t), 2, 1);
        }
        for (int i = 8; i < 50; ++i)
            battle.PlaceUnit(PlacedUnit::PlacedUnitOfType(rest[i % 5]), 2, 1);
        host.SetScreenSize({kWidth, kHeight});
        panel = std::make_unique<UnitPanel>(battle);
        panel->Create(host);
    }
};

PanelBench& Bench() {
    static PanelBench bench;
    return bench;
}

bench::PlainCopier& Copier() {
    static bench::PlainCopier copier(kWidth, kHeight);
    return copier;
}

void BM_PlainCopy(benchmark::State& state) {
    for (auto _ : state)
        Copier().Run();
}

// The panel shows the hex (1, 1) or (2, 1).
void Show(std::int32_t x) {
    Bench().panel->ShowHex(x, 1);
}
void Refresh() {
    PanelBench& b = Bench();
    b.panel->Refresh();
    benchmark::DoNotOptimize(b.host.Screen().Data());
}

void RefreshHex(benchmark::State& state, std::int32_t x) {
    Show(x);
    for (auto _ : state)
        Refresh();
    const UnitPanel& panel = *Bench().panel;
    state.counters["cards"] = static_cast<double>(panel.ShownUnits().size() -
                                                  panel.FirstShownCard() - panel.HiddenOnRight());
}

void BM_Refresh8Units(benchmark::State& state) {
    RefreshHex(state, 1);
}
void BM_Refresh50Units(benchmark::State& state) {
    RefreshHex(state, 2);
}

BENCHMARK(BM_PlainCopy);
BENCHMARK(BM_Refresh8Units);
BENCHMARK(BM_Refresh50Units);

} // namespace

int main(int argc, char** argv) {
    bench::Goals goals;
    return bench::RunWithGoals(argc, argv, goals, [](bench::Goals& g) {
        const int copy = g.Add("plain copy of the panel", [] { Copier().Run(); });
        const int small = g.Add("refresh, 8 units", Refresh, {}, [] { Show(1); });
        const int crowded = g.Add("refresh, 50 units", Refresh, {}, [] { Show(2); });
        g.Ratio("50-unit refresh / 8-unit refresh", crowded, small, bench::Bound::kAtMost, 1.2);
        g.Ratio("8-unit refresh / plain copy of the panel", small, copy);
    });
}
