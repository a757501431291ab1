// Composing a 1920 x 1080 back buffer from colour-keyed sprite cells, against a plain copy
// of a buffer of the same size (the floor) and against the same cells copied without the
// key, measured in the same run. Goal: the keyed composition within 1.5 times the plain
// copy. The cells overlap as terrain cells do, so the composition writes about 1.9 times
// the pixels of the copy; the second ratio is the cost of the key test alone.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>

#include "bench/BenchSupport.h"

#include "platform/Surface.h"

namespace {

constexpr int kWidth = 1920, kHeight = 1080;
constexpr int kCellW = 76, kCellH = 62; // a terrain cell
constexpr Colour kKey = Rgb(255, 0, 255);

// A sheet of 6 x 4 cells, each a hexagon-like blob on the key colour.
Surface MakeSheet() {
    Surface s(6 * kCellW, 4 * kCellH, kKey);
    for (int cy = 0; cy < 4; ++cy)
        for (int cx = 0; cx < 6; ++cx)
            for (int y = 0; y < kCellH; ++y) {
                const int inset = std::abs(y - kCellH / 2) / 2;
                s.Fill({cx * kCellW + inset, cy * kCellH + y, (cx + 1) * kCellW - inset,
                        cy * kCellH + y + 1},
                       Rgb(40 * cx, 60 * cy, y * 4));
            }
    return s;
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

// The pixels the composition writes, in buffers of the copy's size.
double& CellPixels() {
    static double buffers = 0;
    return buffers;
}

// Hex cells at the map view's pitch (52 x 60), overlapping as terrain cells do.
void ComposeCells(benchmark::State& state, bool keyedCells) {
    const Surface sheet = MakeSheet();
    Surface dst(kWidth, kHeight);
    BlitOptions options;
    options.keyed = keyedCells;
    options.key = kKey;
    long long pixels = 0;
    for (auto _ : state) {
        int n = 0;
        pixels = 0;
        for (int col = -1; col * 52 < kWidth + kCellW; ++col)
            for (int row = -1; row * 60 < kHeight + kCellH; ++row, ++n) {
                const int x = col * 52 - kCellW / 2 + 26;
                const int y = row * 60 + (col % 2 ? 0 : 30) - kCellH / 2;
                const int cell = n % 24;
                const Rect r = Rect::FromSize(x, y, kCellW, kCellH);
                dst.Blit(r, sheet, {(cell % 6) * kCellW, (cell / 6) * kCellH}, options);
                const Rect in = r.Intersect(dst.Bounds());
                pixels += in.IsEmpty() ? 0 : static_cast<long long>(in.Width()) * in.Height();
            }
        benchmark::DoNotOptimize(dst.Data());
        benchmark::ClobberMemory();
    }
    state.counters["pixels"] = static_cast<double>(pixels);
    CellPixels() = static_cast<double>(pixels) / (static_cast<double>(kWidth) * kHeight);
}
void BM_ComposeKeyedCells(benchmark::State& state) {
    ComposeCells(state, true);
}
void BM_ComposePlainCells(benchmark::State& state) {
    ComposeCells(state, false);
}

BENCHMARK(BM_PlainCopy)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ComposeKeyedCells)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ComposePlainCells)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv) {
    return bench::RunAndPrintRatios(argc, argv,
                                    {{"keyed composition / plain copy", "BM_ComposeKeyedCells",
                                      "BM_PlainCopy", " (goal at most 1.5)"},
                                     {"keyed composition / plain copy, per pixel written",
                                      "BM_ComposeKeyedCells", "BM_PlainCopy", "", &CellPixels()},
                                     {"keyed composition / the same cells without the key",
                                      "BM_ComposeKeyedCells", "BM_ComposePlainCells"}});
}
