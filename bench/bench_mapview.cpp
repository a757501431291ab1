// The map view's repaints on a headless 1920 x 1080 window, against a plain copy of a
// buffer of the composite buffer's size, measured interleaved: a full redraw with terrain in the
// 2D and 3D full-size views, and one move's two hex repaints against a full redraw, on the
// demo battle and the large benchmark battle. Goals: a full redraw within 12 copies in 2D
// and 20 in 3D; a move under 2 % of a full redraw, not growing with the map.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <memory>
#include <string>

#include "bench/BenchSupport.h"
#include "bench/Goals.h"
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

bench::PlainCopier& Copier() {
    static bench::PlainCopier copier(kWidth, kHeight);
    return copier;
}

void BM_PlainCopy(benchmark::State& state) {
    for (auto _ : state)
        Copier().Run();
}

// A full redraw of one view.
struct Full {
    const char* scenario;
    ViewMode mode;
    void Run() const { View(scenario, mode).view->Redraw(true); }
};

// A unit steps from the hex in the middle of the view to its neighbour: both repainted.
struct Move {
    const char* scenario;
    void Run() const {
        Viewed& v = View(scenario, ViewMode::Normal2D);
        int columns = 0, rows = 0;
        v.view->VisibleHexCount(columns, rows);
        const int x = v.view->HPos() + columns / 2, y = v.view->VPos() + rows / 2;
        v.view->RedrawHex(x, y);
        v.view->RedrawHex(x, y + 1);
    }
};

const Full full2D{"valley.scn", ViewMode::Normal2D};
const Full full3D{"valley.scn", ViewMode::Normal3D};
const Full fullDemo{"demo.scn", ViewMode::Normal2D};
const Move moveDemo{"demo.scn"};
const Move moveLarge{"valley.scn"};

template <class Work>
void Repeat(benchmark::State& state, const Work& work) {
    for (auto _ : state)
        work.Run();
}

void BM_FullRedraw2D(benchmark::State& s) {
    Repeat(s, full2D);
}
void BM_FullRedraw3D(benchmark::State& s) {
    Repeat(s, full3D);
}
void BM_FullRedrawDemo(benchmark::State& s) {
    Repeat(s, fullDemo);
}
void BM_MoveDemo(benchmark::State& s) {
    Repeat(s, moveDemo);
}
void BM_MoveLarge(benchmark::State& s) {
    Repeat(s, moveLarge);
}

BENCHMARK(BM_PlainCopy)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_FullRedraw2D)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_FullRedraw3D)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_FullRedrawDemo)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_MoveDemo)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_MoveLarge)->Unit(benchmark::kMicrosecond);

} // namespace

int main(int argc, char** argv) {
    bench::Goals goals;
    return bench::RunWithGoals(argc, argv, goals, [](bench::Goals& g) {
        using bench::Bound;
        const int copy = g.Add("plain copy of the window", [] { Copier().Run(); });
        const int f2 = g.Add("full redraw 2D, large map", [] { full2D.Run(); });
        const int f3 = g.Add("full redraw 3D, large map", [] { full3D.Run(); });
        const int fd = g.Add("full redraw 2D, demo map", [] { fullDemo.Run(); });
        const int md = g.Add("move, demo map", [] { moveDemo.Run(); });
        const int ml = g.Add("move, large map", [] { moveLarge.Run(); });
        g.Ratio("full redraw 2D / plain copy", f2, copy, Bound::kAtMost, 12);
        g.Ratio("full redraw 3D / plain copy", f3, copy, Bound::kAtMost, 20);
        g.Ratio("move / full redraw, demo map", md, fd, Bound::kBelow, 0.02);
        g.Ratio("move / full redraw, large map", ml, f2, Bound::kBelow, 0.02);
    });
}
