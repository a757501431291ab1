// The map view's repaints on a headless 1920 x 1080 window, against a plain copy of a
// buffer of the composite buffer's size in the same run: a full redraw with terrain in the
// 2D and 3D full-size views, and one move's two hex repaints against a full redraw, on the
// demo battle and the large benchmark battle. Goals: a full redraw within 12 copies in 2D
// and 20 in 3D; a move under 2 % of a full redraw, not growing with the map.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <memory>
#include <string>

#include "bench/BenchSupport.h"
#include "bench/PlainCopy.h"
#include "display/MapView.h"
#include "platform/HeadlessHost.h"
#include "rules/PhaseControl.h"

namespace {

constexpr int kWidth = 1920, kHeight = 1080;

// A map view of a battle of the run folder, created on its own headless host: the large
// benchmark battle, or the demo scenario.
struct Viewed {
    std::unique_ptr<PhaseControl> battle;
    HeadlessHost host{kWidth, kHeight};
    std::unique_ptr<MapView> view;

    Viewed(const char* scenario, ViewMode mode) {
        ProgramSettings::Current().dataFolder = bench::RunDir();
        if (std::string(scenario) == "valley.scn") {
            battle = bench::LoadBenchBattle<PhaseControl>();
        } else {
            battle = std::make_unique<PhaseControl>();
            battle->SetDataFolder(bench::RunDir());
            if (!battle->StartScenarioFile(bench::RunDir() + "/" + scenario, 0))
                std::fprintf(stderr, "cannot read %s/%s\n", bench::RunDir().c_str(), scenario);
        }
        if (!battle)
            battle = std::make_unique<PhaseControl>();
        view = std::make_unique<MapView>(*battle);
        view->Create(host);
        view->SetBlinkHotSpot(false);
        view->MoveHotSpot(battle->map.Width() / 2, battle->map.Height() / 2);
        view->SetViewMode(mode, false);
    }
};

Viewed& View(const char* scenario, ViewMode mode) {
    static std::unique_ptr<Viewed> views[2][4];
    auto& v = views[std::string(scenario) == "valley.scn"][static_cast<int>(mode)];
    if (!v)
        v = std::make_unique<Viewed>(scenario, mode);
    return *v;
}

void BM_PlainCopy(benchmark::State& state) {
    bench::PlainCopy(state, kWidth, kHeight);
}

void FullRedraw(benchmark::State& state, const char* scenario, ViewMode mode) {
    MapView& view = *View(scenario, mode).view;
    for (auto _ : state)
        view.Redraw(true);
}

// A unit steps from the hex in the middle of the view to its neighbour: both repainted.
void Move(benchmark::State& state, const char* scenario) {
    Viewed& v = View(scenario, ViewMode::Normal2D);
    int columns = 0, rows = 0;
    v.view->VisibleHexCount(columns, rows);
    const int x = v.view->HPos() + columns / 2, y = v.view->VPos() + rows / 2;
    for (auto _ : state) {
        v.view->RedrawHex(x, y);
        v.view->RedrawHex(x, y + 1);
    }
}

void BM_FullRedraw2D(benchmark::State& s) {
    FullRedraw(s, "valley.scn", ViewMode::Normal2D);
}
void BM_FullRedraw3D(benchmark::State& s) {
    FullRedraw(s, "valley.scn", ViewMode::Normal3D);
}
void BM_FullRedrawDemo(benchmark::State& s) {
    FullRedraw(s, "demo.scn", ViewMode::Normal2D);
}
void BM_MoveDemo(benchmark::State& s) {
    Move(s, "demo.scn");
}
void BM_MoveLarge(benchmark::State& s) {
    Move(s, "valley.scn");
}

BENCHMARK(BM_PlainCopy)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_FullRedraw2D)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_FullRedraw3D)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_FullRedrawDemo)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_MoveDemo)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_MoveLarge)->Unit(benchmark::kMicrosecond);

} // namespace

int main(int argc, char** argv) {
    return bench::RunAndPrintRatios(
        argc, argv,
        {{"full redraw 2D / plain copy", "BM_FullRedraw2D", "BM_PlainCopy", " (goal <= 12)"},
         {"full redraw 3D / plain copy", "BM_FullRedraw3D", "BM_PlainCopy", " (goal <= 20)"},
         {"move / full redraw, demo map", "BM_MoveDemo", "BM_FullRedrawDemo", " (goal < 0.02)"},
         {"move / full redraw, large map", "BM_MoveLarge", "BM_FullRedraw2D", " (goal < 0.02)"}});
}
