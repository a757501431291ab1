// The map view's repaints on a headless 1920 x 1080 window, against a plain copy of a
// buffer of the composite buffer's size in the same run: a full redraw with terrain in the
// 2D and 3D full-size views, and one move's two hex repaints against a full redraw, on the
// demo map and the large benchmark map. Goals: a full redraw within 12 copies in 2D and 20
// in 3D; a move under 2 % of a full redraw, not growing with the map.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <memory>
#include <string>

#include "bench/BenchSupport.h"
#include "common/HexMap.h"
#include "display/TerrainView.h"
#include "platform/HeadlessHost.h"

namespace {

constexpr int kWidth = 1920, kHeight = 1080;

// A view of a map of the run folder, created on its own headless host.
struct Viewed {
    HexMap map;
    HeadlessHost host{kWidth, kHeight};
    std::unique_ptr<TerrainView> view;

    Viewed(const char* mapFile, ViewMode mode) {
        ProgramSettings::Current().dataFolder = bench::RunDir();
        if (!map.ReadFile(bench::RunDir() + "/" + mapFile))
            std::fprintf(stderr, "cannot read %s/%s\n", bench::RunDir().c_str(), mapFile);
        view = std::make_unique<TerrainView>(map);
        view->Create(host);
        view->SetViewMode(mode, map.Width() / 2, map.Height() / 2);
    }
};

Viewed& View(const char* mapFile, ViewMode mode) {
    static std::unique_ptr<Viewed> views[2][4];
    auto& v = views[std::string(mapFile) == "bench.map"][static_cast<int>(mode)];
    if (!v)
        v = std::make_unique<Viewed>(mapFile, mode);
    return *v;
}

void BM_PlainCopy(benchmark::State& state) {
    const Surface src(kWidth, kHeight, Rgb(1, 2, 3));
    Surface dst(kWidth, kHeight);
    for (auto _ : state) {
        dst.Blit(dst.Bounds(), src, {0, 0});
        benchmark::DoNotOptimize(dst.Data());
        benchmark::ClobberMemory();
    }
}

void FullRedraw(benchmark::State& state, const char* mapFile, ViewMode mode) {
    TerrainView& view = *View(mapFile, mode).view;
    for (auto _ : state)
        view.Redraw(true);
}

// A unit steps from the hex in the middle of the view to its neighbour: both repainted.
void Move(benchmark::State& state, const char* mapFile) {
    Viewed& v = View(mapFile, ViewMode::Normal2D);
    int columns = 0, rows = 0;
    v.view->VisibleHexCount(columns, rows);
    const int x = v.view->HPos() + columns / 2, y = v.view->VPos() + rows / 2;
    for (auto _ : state) {
        v.view->RedrawHex(x, y);
        v.view->RedrawHex(x, y + 1);
    }
}

void BM_FullRedraw2D(benchmark::State& s) {
    FullRedraw(s, "bench.map", ViewMode::Normal2D);
}
void BM_FullRedraw3D(benchmark::State& s) {
    FullRedraw(s, "bench.map", ViewMode::Normal3D);
}
void BM_FullRedrawDemo(benchmark::State& s) {
    FullRedraw(s, "demo.map", ViewMode::Normal2D);
}
void BM_MoveDemo(benchmark::State& s) {
    Move(s, "demo.map");
}
void BM_MoveLarge(benchmark::State& s) {
    Move(s, "bench.map");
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
